#include "MobileKit/NativeWebViewAPI.h"

#include <exception>

#include "MobileKit/RuntimeWebViewAPI.h"
#include "MobileKit/WebViewBackend.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace wv = rt::native::webview;

namespace {

// The platform's code for a load stopped by the page itself (a download, a policy): not a failure
// the player should hear about.
constexpr int64_t kInterruptedLoad = 102;

std::string Number(double v) {
    return std::to_string(static_cast<int64_t>(v));
}

double Field(const rt::Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

NativeWebViewAPI::NativeWebViewAPI(std::string sOS, DebugFunction mDebugFun,
                                   DebugFunction mReportFun)
    : NativeAPI("NativeWebViewAPI", wv::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun), "Proc") {}

NativeWebViewAPI::~NativeWebViewAPI() = default;

void NativeWebViewAPI::bindMembers(rt::ClassBinder<NativeWebViewAPI>& b) {
    BindWebViewBackend(b);
}

// ---- lifecycle -------------------------------------------------------------------------------

std::string NativeWebViewAPI::DoInit(rt::Json) {
    if (g_bInit) return "InitFinish";
    bool supported = false;
    try {
        if (!Open()) return "InitError1";
        supported = CallOrThrow(rt::native::kIsSupported).toBool();
    } catch (const std::exception& e) {
        Debug(" == DoInit Error : " + std::string(e.what()));
        return "InitError1";
    }
    if (!supported) return "InitError0";
    Debug(" == DoInit : version " + Call(rt::native::kGetVersion).toString());
    Listen(wv::kInitAnswer, [this](const rt::ServiceEvent& e) {
        g_bInit = e.flag("success");
        Debug(" == DoInit Answer : " + Flag(g_bInit));
    });
    Call("init", {rt::Value(rt::Json::object())});
    return "InitFinish";
}

void NativeWebViewAPI::Release() {
    ResetWebView();
}

void NativeWebViewAPI::ExtraInfo() {
    InfoLine("create", Flag(g_bCreate));
}

// ---- the view --------------------------------------------------------------------------------

std::string NativeWebViewAPI::CreateWebView(const rt::Value& mObj, const rt::Callback& mFun) {
    g_mCallback = mFun;
    if (g_bCreate) {
        Debug(" == CreateWebView : CreateFinish (kept)");
        return "CreateFinish";
    }
    const rt::Json rec = mObj.isNull() ? rt::Json() : mObj.toJson();
    if (!g_bInit || !Supported() || !rec.is_object()) {
        Debug(" == CreateWebView : CreateError");
        return "CreateError";
    }
    try {
        CallOrThrow("create", {rt::Value(Field(rec, "iViewX")), rt::Value(Field(rec, "iViewY")),
                               rt::Value(Field(rec, "iViewW")), rt::Value(Field(rec, "iViewH"))});
    } catch (const std::exception& e) {
        Debug(" == CreateWebView : CreateError " + std::string(e.what()));
        return "CreateError";
    }
    g_bCreate = true;
    Debug(" == CreateWebView : CreateFinish");
    return "CreateFinish";
}

void NativeWebViewAPI::LoadURL(const rt::Value& mObj) {
    const rt::Json load = mObj.isNull() ? rt::Json() : mObj.toJson();
    if (!IsReady() || !load.is_object() || !load.contains("sURL") || !load["sURL"].is_string()) {
        Debug(" == LoadURL Error : " + std::string(g_bCreate ? "No Load Object" : "No View"));
        SendStatus("LoadURLError", DataObject(nullptr));
        return;
    }
    const std::string url = load["sURL"].get<std::string>();
    Debug(" == LoadURL : " + RuntimeWebViewAPI::LocationForLog(url));
    Call("loadURL", {rt::Value(url)});
}

void NativeWebViewAPI::SetViewport(const rt::Value& mRect) {
    const rt::Json r = mRect.isNull() ? rt::Json() : mRect.toJson();
    if (!IsReady() || !r.is_object()) return;
    Call("setViewport", {rt::Value(Field(r, "x")), rt::Value(Field(r, "y")),
                         rt::Value(Field(r, "width")), rt::Value(Field(r, "height"))});
}

void NativeWebViewAPI::SetVisibleStatus(bool bShow) {
    Debug(" == SetVisibleStatus : " + Flag(bShow));
    if (IsReady()) Call("setVisible", {rt::Value(bShow)});
}

void NativeWebViewAPI::SetPosAndSize(double iX, double iY, double iW, double iH) {
    Debug(" == SetPosAndSize : " + Number(iX) + " " + Number(iY) + " " + Number(iW) + " " +
          Number(iH));
    if (!IsReady()) return;
    if (iX != -1) Call("setX", {rt::Value(iX)});
    if (iY != -1) Call("setY", {rt::Value(iY)});
    if (iW != -1) Call("setWidth", {rt::Value(iW)});
    if (iH != -1) Call("setHeight", {rt::Value(iH)});
}

std::string NativeWebViewAPI::GetLocation() {
    return IsReady() ? Call("getLocation").toString() : std::string();
}

void NativeWebViewAPI::ResetWebView() {
    if (g_bInit && Supported()) {
        for (std::string_view type :
             {wv::kLocationChanging, wv::kLocationChange, wv::kComplete, wv::kError})
            StopListening(type);
    }
    if (g_bCreate) Call("dispose");
    g_bCreate = false;
    g_mCallback = {};
}

bool NativeWebViewAPI::CanListen(std::string_view op) {
    if (!g_bCreate) {
        Debug(" == " + std::string(op) + " Error : No View");
        return false;
    }
    if (!g_bInit || !Supported()) {
        Debug(" == " + std::string(op) + " Error : " + std::string(kNotReady));
        return false;
    }
    return true;
}

void NativeWebViewAPI::SetWebViewChangeListen(bool bAdd) {
    if (!CanListen("SetWebViewChangeListen")) return;
    StopListening(wv::kLocationChange);
    if (bAdd) {
        Listen(wv::kLocationChange,
               [this](const rt::ServiceEvent& e) { SendStatus("LocationChange", DataObject(&e)); });
    }
}

void NativeWebViewAPI::SetWebViewLoadURLListen(bool bAdd) {
    if (!CanListen("SetWebViewLoadURLListen")) return;
    StopListening(wv::kComplete);
    StopListening(wv::kError);
    if (!bAdd) return;
    Listen(wv::kComplete,
           [this](const rt::ServiceEvent& e) { SendStatus("Complete", DataObject(&e)); });
    Listen(wv::kError, [this](const rt::ServiceEvent& e) {
        if (e.integer("code") == kInterruptedLoad) {
            Debug(" == onError : 102 dropped");
            return;
        }
        SendStatus("Error", DataObject(&e));
    });
}

// ---- events ----------------------------------------------------------------------------------

bool NativeWebViewAPI::IsReady() {
    return g_bCreate && g_bInit && Supported();
}

rt::Json NativeWebViewAPI::DataObject(const rt::ServiceEvent* e) {
    rt::Json data = {
        {"iCode", -1}, {"sData", ""}, {"sLocation", ""}, {"sUserAgent", ""}, {"iStatusCode", -1}};
    if (!e) return data;
    data["iCode"] = e->integer("code");
    data["sData"] = e->text("data");
    if (IsReady()) {
        data["sLocation"] = Call("getLocation").toString();
        data["sUserAgent"] = Call("getUserAgent").toString();
        data["iStatusCode"] = static_cast<int64_t>(Call("getStatusCode").toDouble());
    }
    return data;
}

void NativeWebViewAPI::SendStatus(const std::string& sStatus, const rt::Json& mData) {
    Debug(" == " + sStatus);
    for (auto it = mData.begin(); it != mData.end(); ++it) {
        // The event's text may be the page's address: both are shown without query or fragment.
        const std::string value = it->is_string()
                                      ? RuntimeWebViewAPI::LocationForLog(it->get<std::string>())
                                      : it->dump();
        Debug(" == " + sStatus + " : " + it.key() + " = " + value);
    }
    // The callback may reset this backend: it runs on a copy.
    if (rt::Callback fn = g_mCallback) fn({rt::Value(sStatus), rt::Value(mData)});
}

}  // namespace MobileKit
