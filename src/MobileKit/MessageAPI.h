// The shell's mail wrapper over the phone's message service: it opens the device's mail composer
// with a subject, a recipients text and a body. When the service is missing, was never opened or
// the device cannot send mail, it writes a debug line and does nothing. It never throws.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace rt {
class ExtensionContext;
}

namespace MobileKit {

class MessageAPI : public rt::Object {
    RT_OBJECT(MessageAPI, rt::Object)

public:
    using DebugFunction = std::function<void(const std::string&)>;

    explicit MessageAPI(DebugFunction debug = {});
    ~MessageAPI() override;
    static void bindMembers(rt::ClassBinder<MessageAPI>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    // Opens the native message service; false when the build has none.
    bool Init();
    void Dispose();
    bool IsInit() const { return context_ != nullptr; }

    // ---- mail ----------------------------------------------------------------------------
    // The recipients text goes to the composer as the caller joined it.
    void SendMail(std::string_view sSubject, std::string_view sRecipients, std::string_view sBody);

private:
    void Debug(const std::string& line) const;

    DebugFunction debug_;
    std::shared_ptr<rt::ExtensionContext> context_;
};

}  // namespace MobileKit
