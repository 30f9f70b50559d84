// The phone's mail composer: it opens it with a subject, a recipients text and a body. When the
// service is missing, was never initialised or the device cannot send mail, it writes a debug line
// and does nothing. SMS is not offered: nothing in the system reads it.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class MessageAPI : public NativeAPI {
    RT_OBJECT(MessageAPI, NativeAPI)

public:
    MessageAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun = {});
    // The shell's mail-only form, on the platform the device runs.
    explicit MessageAPI(DebugFunction mDebugFun = {});
    static void bindMembers(rt::ClassBinder<MessageAPI>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    // DoInit as a flag, for the shell's mail-only use.
    bool Init() { return DoInit() == "InitFinish"; }

    // ---- mail ----------------------------------------------------------------------------
    // The recipients text goes to the composer as the caller joined it.
    void SendMail(std::string sSubject, std::string sRecipients, std::string sBody);

protected:
    void ExtraInfo() override;
};

}  // namespace MobileKit
