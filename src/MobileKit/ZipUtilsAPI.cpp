#include "MobileKit/ZipUtilsAPI.h"

#include <exception>
#include <optional>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/io/Zip.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;

ZipUtilsAPI::ZipUtilsAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("ZipUtilsAPI", n::zip::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void ZipUtilsAPI::bindMembers(rt::ClassBinder<ZipUtilsAPI>& b) {
    b.method("UnZipFile", &ZipUtilsAPI::UnZipFile, {rt::Value(), rt::Value(), rt::Value()})
        .method("CloseService", &ZipUtilsAPI::CloseService);
}

void ZipUtilsAPI::Finish(const std::string& sStatus, const std::string& sWhy) {
    StopListening(n::zip::kComplete);
    StopListening(n::zip::kError);
    Debug(" == UnZipFile : " + sStatus + (sWhy.empty() ? "" : " " + sWhy));
    // The completion stays stored until the next extraction, CloseService or Dispose.
    if (ZipCallback fn = g_mCallbackProc) fn(sStatus);
}

void ZipUtilsAPI::UnZipFile(std::string sSourceZipFilePath, std::string sDestinationDir,
                            ZipCallback mCallbackProc) {
    if (!Ready("UnZipFile")) return;
    g_mCallbackProc = std::move(mCallbackProc);
    rt::ResolvedPath source = rt::Paths::confine(rt::RootKind::Storage, sSourceZipFilePath);
    rt::ResolvedPath target = rt::Paths::confine(rt::RootKind::Storage, sDestinationDir);
    if (!source) return Finish("Error", source.error);
    if (!target) return Finish("Error", target.error);
    // The phone's service is not trusted to confine entry names: a hostile archive is refused
    // here, before the service writes anything.
    std::optional<rt::Bytes> bytes = rt::Files::readBytes(source.native);
    if (!bytes) return Finish("Error", "cannot read archive");
    if (rt::IoResult checked = rt::checkZipEntries(*bytes, target.native); !checked)
        return Finish("Error", checked.error);
    Listen(n::zip::kComplete, [this](const rt::ServiceEvent&) { Finish("Complete", ""); });
    Listen(n::zip::kError,
           [this](const rt::ServiceEvent& e) { Finish("Error", e.text("message")); });
    // The destination folder is made by the extraction itself, once the archive has been
    // checked whole, so a refused archive leaves no folder behind.
    try {
        CallOrThrow("unzip", {rt::Value(source.native.string()), rt::Value(target.native.string()),
                              rt::Value(true)});
    } catch (const std::exception& e) {
        Finish("Error", e.what());
    }
}

void ZipUtilsAPI::CloseService() {
    StopListening(n::zip::kComplete);
    StopListening(n::zip::kError);
    g_mCallbackProc = {};
}

void ZipUtilsAPI::Release() {
    CloseService();
}

}  // namespace MobileKit
