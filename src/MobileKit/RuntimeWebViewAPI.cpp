#include "MobileKit/RuntimeWebViewAPI.h"

namespace MobileKit {

RuntimeWebViewAPI::RuntimeWebViewAPI(std::string sOS, DebugFunction mDebugFun,
                                     DebugFunction mReportFun)
    : NativeAPI("RuntimeWebViewAPI", "", std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

void RuntimeWebViewAPI::bindMembers(rt::ClassBinder<RuntimeWebViewAPI>&) {}

std::string RuntimeWebViewAPI::DoInit(rt::Json) {
    g_bInit = true;
    return "InitFinish";
}

void RuntimeWebViewAPI::ShowAPIInfo(std::string sLabel) {
    std::string kept = g_sDebugLabel;
    g_sDebugLabel = sLabel;
    std::string rule(20, '=');
    Debug(" " + rule);
    Debug(" == ShowAPIInfo : 使用執行環境內建的WebView");
    Debug(" " + rule);
    g_sDebugLabel = kept;
}

}  // namespace MobileKit
