// The phone's unzip service: extracts an archive of the app's storage into a folder of that
// storage and reports the end of the extraction. Both paths are confined under the storage root
// before the service is asked, and the service refuses an archive with a hostile entry name, so
// nothing is written outside the destination. It does not decide what to unzip.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class ZipUtilsAPI : public NativeAPI {
    RT_OBJECT(ZipUtilsAPI, NativeAPI)

public:
    using ZipCallback = std::function<void(std::string)>;

    explicit ZipUtilsAPI(std::string sOS, DebugFunction mDebugFun = {},
                         DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<ZipUtilsAPI>& b);

    // ---- unzip ---------------------------------------------------------------------------
    // The completion hears "Complete" or "Error" once; on an uninitialised or unsupported
    // wrapper it is never called.
    void UnZipFile(std::string sSourceZipFilePath, std::string sDestinationDir,
                   ZipCallback mCallbackProc = {});
    // Stops listening for the end of an extraction and drops the completion.
    void CloseService();

protected:
    void Release() override;

private:
    void Finish(const std::string& sStatus, const std::string& sWhy);
    ZipCallback g_mCallbackProc;
};

}  // namespace MobileKit
