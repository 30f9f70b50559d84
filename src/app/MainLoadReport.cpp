// The load-time report: any part of the client starts a measurement and closes it under a
// milestone; when the lobby language file turns reports on and the step took long enough, one GET
// line goes to each report address. Also the guest's account-bind prompt and the analytics hook.
#include <cstdlib>

#include "app/Main.h"
#include "runtime/io/TextOps.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

std::string Dotless(const std::string& text) {
    return rt::replaceAll(text, ".", "_");
}

// month/day_hour:minute:second in local time, without leading zeros.
std::string ReportTime() {
    const rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    return std::to_string(t.month) + "/" + std::to_string(t.day) + "_" + std::to_string(t.hours) +
           ":" + std::to_string(t.minutes) + ":" + std::to_string(t.seconds);
}

// Off while the switch text is empty, only blanks, or reads as the number 0.
bool ReportSwitchOn(const std::string& sSwitch) {
    const size_t first = sSwitch.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const size_t last = sSwitch.find_last_not_of(" \t\r\n");
    const std::string trimmed = sSwitch.substr(first, last - first + 1);
    char* end = nullptr;
    const double number = std::strtod(trimmed.c_str(), &end);
    const bool bNumber = end == trimmed.c_str() + trimmed.size();
    return !(bNumber && number == 0);
}

std::string Field(const rt::Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void Main::StartRecordITLog(const std::string& sUIName) {
    bcPushDebugMeg(Tagged("Proc == StartRecordITLog : " + sUIName));
    g_mMainInfo->iReportItLogStartTime =
        static_cast<double>(rt::EventLoop::current().clock().processMs());
    g_mMainInfo->sReportItLogTimeInfo = "&StartTime=" + ReportTime();
}

void Main::SendReportITLog(const std::string& sType, const std::string& sUIName) {
    auto& info = *g_mMainInfo;
    const double now = static_cast<double>(rt::EventLoop::current().clock().processMs());
    const auto iLoadTime = static_cast<int64_t>(now - info.iReportItLogStartTime);
    bcPushDebugMeg(Tagged("Proc == SendReportITLog : " + sType + " " + sUIName +
                          " iLoadTime = " + std::to_string(iLoadTime)));
    // A skipped report leaves its measurement open.
    if (!ReportSwitchOn(info.bIsReportITLog)) return;
    if (iLoadTime < static_cast<int64_t>(info.iNeedReportITLogTime) * 1000) return;
    info.sReportItLogTimeInfo += "&EndTime=" + ReportTime();
    std::string text = "HstID=" + std::to_string(g_mPlayerParam->iHstID) +
                       info.sReportItLogTimeInfo + "&LoadTime=" + std::to_string(iLoadTime) + "ms" +
                       "&Ver=" + Dotless(bc_g_mGCTParam->sClientVer) +
                       "&mobileData=" + ReportDeviceText();
    if (!sType.empty()) text += "&" + sType;
    text += "&Akamai";
    if (info.sReportItLogURL.is_array()) {
        for (const auto& url : info.sReportItLogURL) {
            if (url.is_string() && !url.get<std::string>().empty())
                bcSendWebService(url.get<std::string>(), text, 0, sUIName);
        }
    }
    info.iReportItLogStartTime = 0;
    info.sReportItLogTimeInfo.clear();
}

std::string Main::ReportDeviceText() {
    rt::Object* app = g_mApplicationAPI.get();
    rt::Value device, os;
    if (!app || !app->tryCallMethod("GetDeviceInfo", {}, &device)) return {};
    const rt::Json d = device.toJson();
    if (!d.is_object()) return {};
    std::string text = "name=" + Field(d, "sName") + "&man=" + Field(d, "sManufacturer") +
                       "&model=" + Field(d, "sModel");
    if (!app->tryCallMethod("GetOSInfo", {}, &os)) return text;
    const rt::Json o = os.toJson();
    if (!o.is_object()) return text;
    return text + "&OSname=" + Field(o, "sName") + "&OStype=" + Field(o, "sType") +
           "&OSver=" + Dotless(Field(o, "sVersion"));
}

// ---- account-bind prompt and analytics hook -------------------------------------------------

void Main::EnterServiceUdidGoUI() {
    auto& player = *g_mPlayerParam;
    bcPushDebugMeg(Tagged("Proc == EnterServiceUdidGoUI : continuousLogin = " +
                          std::to_string(player.continuousLogin)));
    if (player.sLoginFrom != "LOGIN_FROM_UDID" || player.sIsAccountLink != "0") return;
    if (player.continuousLogin < 1) return;
    const rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    const std::string today =
        std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
    auto& setting = *bc_g_mLocalSetting;
    if (!isOpen && setting.isOpneDay != today) {
        isOpen = true;
        bcSetMegBoxStatus(true, "EnterServiceUdidGoUI",
                          "เครื่องใหม่บัญชีเดิม!!เพื่อความปลอดภัยและสะดวกในการนำบัญชีไปเล่นกับเครื่องใดก็ได้"
                          "\n"
                          "ท่านสามารถสมัครเป็นสมาชิกถาวร Vexa Ziziva ได้ด้วยวิธีง่ายๆ",
                          1);
    }
    setting.isOpneDay = today;
    SaveLocalSetting();
}

void Main::FirebaseSendLogEven(const std::string& sName) {
    // No analytics service is linked: the event is only written down.
    bcPushDebugMeg(Tagged("Proc == FirebaseSendLogEven : " + sName));
}

// ---- calls by name ------------------------------------------------------------------------------

void Main::bindSaveTalkReportMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.field("g_mSocialTalkUI_pldr", &C::g_mSocialTalkUI_pldr)
        .field("g_mSocialTalkUI_main", &C::g_mSocialTalkUI_main)
        .field("isOpen", &C::isOpen);
    b.method("LoadSocialTalkUI", &C::LoadSocialTalkUI)
        .method("EnterSocialTalkUI", &C::EnterSocialTalkUI)
        .method("ReleaseSocialTalkUI", &C::ReleaseSocialTalkUI)
        .method("SetSocialTalkLoaderListen", &C::SetSocialTalkLoaderListen)
        .method("EnterServiceUdidGoUI", &C::EnterServiceUdidGoUI)
        .method("FirebaseSendLogEven", &C::FirebaseSendLogEven);
}

}  // namespace app
