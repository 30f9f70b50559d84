// Packets that end or disturb a session (double login, ban, lost game or zone server, system
// message), the friend request and invitation exchange, and the small session operations that
// modules call on the root by name.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainFields.h"
#include "runtime/kernel/EventLoop.h"

namespace app {

using MobileLobby::LobbyData::Protocol;

namespace {

// "year&month&day" with the month from 0, as the rating count keeps it; false when unreadable.
bool ParseCountDate(const std::string& sDate, int32_t out[3]) {
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? sDate.find('&', start) : sDate.size();
        if (end == std::string::npos) return false;
        auto [ptr, ec] = std::from_chars(sDate.data() + start, sDate.data() + end, out[i]);
        if (ec != std::errc() || ptr != sDate.data() + end) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void Main::Pkt_GCT2GWY_NTF_LOGOUT() {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_NTF_LOGOUT}}, "Main");
    SaveLocalSetting();
}

// The gateway closes right after this notice; the core marked that close as expected when the
// notice arrived, so the box stays up and no re-login starts.
void Main::Pkt_GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN(const rt::Json&) {
    StopPacketWatches();
    bcSetMegBoxStatus(true, "Relogin", GetShownLanguageText("MainMsg2"), 0);  // our own text
}

void Main::Pkt_GWY2GCT_NTF_GMS_DISCONNECTED(const rt::Json&) {
    StopPacketWatches();
    bcSetLoadingPage(2);
    bcCriticalErrorHappend("Game Server斷線", false);
    bcAutoDoLoginProc(true, GetShownLanguageText("MainMsg3"));
}

void Main::Pkt_GWY2GCT_NTF_YOU_ARE_BANNED(const rt::Json& mPktObj) {
    StopPacketWatches();
    const OrbAPI::PacketReader::Result result = ShellFields(*this, mPktObj).ReadResult();
    if (result.ok()) {
        // Not a ban: the gateway keeps the connection, so the core's arrival mark must not make
        // the next drop of the session silent.
        bc_g_mGCTParam->bSpecialError = false;
        return;
    }
    ShowPacketBox("Relogin", result.ReasonText(g_mOrbParam->sGateWayLang));
}

void Main::Pkt_GWY2GCT_NTF_ZON_DISCONNECTED(const rt::Json& mPktObj) {
    const bool bAtTable = bc_g_mGCTParam->sNowWorkName == "GameUI";
    // The zone to forget is named only outside the table; without it nothing is reset.
    std::optional<int64_t> zone;
    if (g_mLobbyUI_mc && !bAtTable && !(zone = ShellFields(*this, mPktObj).Id("zone_id"))) return;
    bcCriticalErrorHappend("Zone斷線", false);
    StopPacketWatches();
    if (!g_mLobbyUI_mc) return;
    if (!bAtTable) {
        CallLobby("ResetSelectZone", {rt::Value(false), rt::Value(true), rt::Value(*zone)});
    } else {
        // At the table the zone module only forgets the zone, so it opens on its list later.
        CallLobby("ResetSelectZone", {rt::Value(true)});
    }
}

void Main::Pkt_GMS2GCT_SYSMSG_PL(const rt::Json& mPktObj) {
    if (bc_g_mGCTParam->sNowWorkName == "GameUI") {
        NotifyTable(mPktObj);
        return;
    }
    const rt::Json msg = ShellFields(*this, mPktObj).NeedJsonText("msg");
    ShowPacketBox("Noraml", OrbAPI::PacketReader::TextForLang(msg, g_mOrbParam->sGateWayLang));
}

void Main::Pkt_GCT2GWY_NTF_ADD_FRIEND(int64_t iHstID, const std::string& sNickname,
                                      const std::string& sUIName) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_NTF_ADD_FRIEND},
                             {"hst_id_slave", iHstID},
                             {"slave_nickname", sNickname}},
                    sUIName);
}

void Main::Pkt_GWY2GCT_REQ_BE_ADDED_FRIEND(const rt::Json& mPktObj) {
    try {
        // An invitation names its inviter; one that does not cannot be answered.
        if (!ShellFields(*this, mPktObj).Id("hst_id_master")) return;
        if (TableTakesNotices()) {
            NotifyTable(mPktObj);
        } else if (!tryCallMethod("AskAddFriend", {rt::Value(bcMakeJSONString(mPktObj))})) {
            bcPushDebugMeg("Proc == AskAddFriend : No Function" + std::string(kClassTag));
        }
    } catch (const std::exception& e) {
        bcPushDebugMeg("Proc == Pkt_GWY2GCT_REQ_BE_ADDED_FRIEND Error : " + std::string(e.what()) +
                       std::string(kClassTag));
    }
}

void Main::Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND(int64_t iHstID, const std::string& sNickname,
                                           bool bAnswer, int64_t iKeyTime,
                                           const std::string& sReqType,
                                           const std::string& sUIName) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_RSP_BE_ADDED_FRIEND},
                             {"hst_id_master", iHstID},
                             {"master_nickname", sNickname},
                             {"answer", bAnswer},
                             {"key_time", iKeyTime},
                             {"req_type", sReqType}},
                    sUIName);
}

void Main::JudgeShowRateBox() {
    auto rater = g_mRateAPI;
    if (!rater) {
        bcPushDebugMeg("Proc == JudgeShowRateBox : No g_mRateAPI" + std::string(kClassTag));
        return;
    }
    int32_t days = 99;
    int32_t date[3] = {0, 0, 0};
    const std::string& last = g_mMainInfo->sRateBoxShowDate;
    // A save that cannot be read counts as no count at all.
    if (!last.empty() && ParseCountDate(last, date))
        days = bcGetDifferenceDays(date[0], date[1], date[2]);
    if (days <= 1) return;
    rater->callMethod("IncrementEventCounter");
    const rt::LocalTime today = rt::EventLoop::current().clock().localTime();
    g_mMainInfo->sRateBoxShowDate = std::to_string(today.year) + "&" +
                                    std::to_string(today.month - 1) + "&" +
                                    std::to_string(today.day);
    SaveLocalSetting();
}

void Main::SendGameInviteMsg(const std::string& sType, const std::string& sTitle,
                             const std::string& sMsg, const rt::Value&) {
    auto fb = g_mFBAPI;
    if (!fb) return;
    bcPushDebugMeg("Proc == SendGameInviteMsg : " + sType + " " + sTitle + std::string(kClassTag));
    fb->callMethod("InviteGameDialog", {rt::Value(sMsg)});
}

}  // namespace app
