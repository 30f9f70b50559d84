#include "MobileKit/ZipUtilsAPI.h"

#include <optional>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/io/Zip.h"

namespace MobileKit {

ZipUtilsAPI::ZipUtilsAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("ZipUtilsAPI", "", std::move(sOS), std::move(mDebugFun), std::move(mReportFun)) {}

void ZipUtilsAPI::bindMembers(rt::ClassBinder<ZipUtilsAPI>& b) {
    b.method("UnZipFile", &ZipUtilsAPI::UnZipFile, {rt::Value(), rt::Value(), rt::Value()});
}

// The runtime's own archive reader serves every platform, so there is nothing to probe.
std::string ZipUtilsAPI::DoInit(rt::Json) {
    g_bInit = true;
    return "InitFinish";
}

void ZipUtilsAPI::UnZipFile(std::string sSourceZipFilePath, std::string sDestinationDir,
                            std::function<void(std::string)> mCallbackProc) {
    auto done = [this, &mCallbackProc](const std::string& status, const std::string& why) {
        Debug(" == UnZipFile : " + status + (why.empty() ? "" : " " + why));
        if (mCallbackProc) mCallbackProc(status);
    };
    if (!g_bInit) return done("Error", std::string(kNotReady));
    rt::ResolvedPath source = rt::Paths::confine(rt::RootKind::Storage, sSourceZipFilePath);
    rt::ResolvedPath target = rt::Paths::confine(rt::RootKind::Storage, sDestinationDir);
    if (!source) return done("Error", source.error);
    if (!target) return done("Error", target.error);
    std::optional<rt::Bytes> bytes = rt::Files::readBytes(source.native);
    if (!bytes) return done("Error", "cannot read archive");
    // The archive is checked whole before its first write, the destination folder included.
    rt::IoResult result = rt::unzipTo(*bytes, target.native);
    if (!result.ok) return done("Error", result.error);
    done("Complete", "");
}

}  // namespace MobileKit
