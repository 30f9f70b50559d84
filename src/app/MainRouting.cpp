// The shell's connection hooks and the routing of every received packet: the login replies to the
// login controller, the shell's own list to its Pkt_ handlers by name, and everything else in
// order to the social-talk module, the lobby controller and the table module. Every receiver
// reads the core's own parsed packet, lent to the calls by name (no receiver gets a copy to
// change). Also the ping and load-finish hooks and the three packets of the shell's list that
// belong to routing itself.
#include <algorithm>
#include <array>
#include <exception>
#include <unordered_set>

#include "MobileLobby/LobbyData/Protocol.h"
#include "app/Main.h"
#include "app/MainFields.h"
#include "runtime/kernel/Console.h"

namespace app {

namespace {

using MobileLobby::LobbyData::Protocol;

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// Handlers whose failure is only logged: the feed-like notices, which a bad line must not end.
constexpr std::array<std::string_view, 3> kGuardedHandlers = {
    Protocol::GWY2GCT_NTF_BULLETIN, Protocol::GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT,
    Protocol::GWY2GCT_NTF_JACKPOT};
// Offers that make no sense over a running table.
constexpr std::array<std::string_view, 2> kDroppedAtTable = {
    Protocol::DBA2GCT_NTF_SUPER_DISCOUNT_PL, Protocol::DBA2GCT_NTF_DEPOSIT_PL};
constexpr std::array<std::string_view, 3> kLobbyWorks = {"LobbyUI", "BackLobbyUI", "GameUI"};

template <size_t N>
bool IsIn(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The shell's own list, looked up once per packet: as a set.
bool IsShellPacket(std::string_view name) {
    static const std::unordered_set<std::string_view> names(
        Protocol::MAIN_RSP_PACKET_LIST.begin(), Protocol::MAIN_RSP_PACKET_LIST.end());
    return names.count(name) != 0;
}

// The packet's name, read in place: the packet outlives its routing.
std::string_view ProtoOf(const rt::Json& mPktObj) {
    if (!mPktObj.is_object()) return {};
    auto it = mPktObj.find("proto");
    return it != mPktObj.end() && it->is_string()
               ? std::string_view(it->get_ref<const std::string&>())
               : std::string_view();
}

}  // namespace

void Main::bindRoutingMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.method("Pkt_GWY2GCT_NTF_TRANSFER_TIMEOUT", &C::Pkt_GWY2GCT_NTF_TRANSFER_TIMEOUT)
        .method("Pkt_GWY2GCT_NTF_BANK_IDLE_KICK", &C::Pkt_GWY2GCT_NTF_BANK_IDLE_KICK)
        .method("Pkt_WEB2GCT_NTF_UPDATE_PLAYERINFO_PL", &C::Pkt_WEB2GCT_NTF_UPDATE_PLAYERINFO_PL)
        .method("StartProcTimeout", &C::StartProcTimeout);
}

// ---- routing -----------------------------------------------------------------------------

void Main::bcRevClientPkt(const rt::Json& mPktObj) {
    const std::string_view proto = ProtoOf(mPktObj);
    auto& p = *bc_g_mGCTParam;
    if (Protocol::InList(Protocol::LOGIN_RSP_PACKET_LIST, proto)) {
        // The core marks every login reply as ending the connection; the login controller
        // clears the mark when it accepts the reply, so a reply it refuses keeps the close silent.
        auto login = g_mLoginUI_mc;
        if (p.sNowWorkName != "LoginUI" || !login) {
            bcPushDebugMeg(Tagged("Proc == bcRevClientPkt : Drop " + std::string(proto) +
                                  " Work = " + p.sNowWorkName));
            return;
        }
        const rt::JsonLoan pkt(mPktObj);
        if (!login->tryCallMethod("ezRevProtocol", {pkt.value()}))
            bcPushDebugMeg(
                Tagged("Proc == bcRevClientPkt : Login No ezRevProtocol " + std::string(proto)));
        return;
    }
    if (IsShellPacket(proto)) {
        RouteShellPacket(proto, mPktObj);
        return;
    }
    RouteToModules(proto, mPktObj);
}

void Main::RouteShellPacket(std::string_view sProto, const rt::Json& mPktObj) {
    const std::string work = bc_g_mGCTParam->sNowWorkName;
    const rt::JsonLoan pkt(mPktObj);
    if (work == "GameUI" && IsIn(kDroppedAtTable, sProto)) {
        bcPushDebugMeg(
            Tagged("Proc == bcRevClientPkt : Drop " + std::string(sProto) + " In GameUI"));
        return;
    }
    // The social-talk module shows why a chat line was refused; nothing else reads it.
    if (sProto == Protocol::GWY2GCT_NTF_CHAT_RESULT) {
        rt::Object* social = getProperty("g_mSocialTalkUI_main").objectPtr();
        if (!social || !social->tryCallMethod("ezRevProtocol", {pkt.value()}))
            bcPushDebugMeg(Tagged("Proc == bcRevClientPkt : No Receiver " + std::string(sProto)));
        return;
    }
    const std::string handler = "Pkt_" + std::string(sProto);
    if (!hasMethod(handler)) {
        bcPushDebugMeg(Tagged("Proc == bcRevClientPkt : No Handler " + handler));
    } else if (IsIn(kGuardedHandlers, sProto)) {
        try {
            callMethod(handler, {pkt.value()});
        } catch (const std::exception& e) {
            bcPushDebugMeg(Tagged("Proc == bcRevClientPkt : " + handler + " Error " + e.what()));
        }
    } else {
        // Any other failure is the core's packet error: it pauses the queue and reports.
        callMethod(handler, {pkt.value()});
    }
    if (sProto == Protocol::DBA2GCT_NTF_ACTIVITY_PL && work == "GameUI") {
        if (auto table = TableControl()) table->tryCallMethod("ezRevProtocol", {pkt.value()});
    }
}

void Main::RouteToModules(std::string_view sProto, const rt::Json& mPktObj) {
    const std::string work = bc_g_mGCTParam->sNowWorkName;
    bool bReached = false;
    // One lent packet, in one argument list, for every receiver.
    const rt::JsonLoan pkt(mPktObj);
    rt::ArgsLease lease;  // kept between packets
    rt::Args& args = lease.args();
    args.push_back(pkt.value());
    // Held for the call: the module may be released while it reads.
    if (const auto social = g_mSocialTalkUI_main)
        bReached |= social->tryCallMethod("ezRevProtocol", args);
    if (IsIn(kLobbyWorks, work)) {
        // At a table the rank pages belong to the race table, not to the lobby behind it.
        const bool bTableRank =
            work == "GameUI" && sProto == Protocol::GWY2GCT_RSP_MOBILE_RANK_LIST;
        if (g_mLobbyUI_mc && !bTableRank)
            bReached |= g_mLobbyUI_mc->tryCallMethod("ezRevProtocol", args);
    } else {
        bcPushDebugMeg(Tagged("Proc == bcRevClientPkt : Not Lobby Work " + work + " " +
                              std::string(sProto)));
    }
    if (work == "GameUI") {
        if (auto table = TableControl()) bReached |= table->tryCallMethod("ezRevProtocol", args);
    }
    if (!bReached)
        bcPushDebugMeg(Tagged("Proc == bcRevClientPkt : No Receiver " + std::string(sProto)));
}

// ---- connection hooks ----------------------------------------------------------------------

void Main::bcNetSocketConnected() {
    bcPushDebugMeg(Tagged("Proc == bcNetSocketConnected"));
    SendReportITLog("Connect_GWY_OK", "bcNetSocketConnected");
    g_mMainInfo->bFirstLogin = false;
    auto login = g_mLoginUI_mc;
    if (!login) {
        bcPushDebugMeg(Tagged("Proc == bcNetSocketConnected : No Login Controller"));
        return;
    }
    bool bSent = false;
    if (g_mMainInfo->bHaveDoChangeGame) {
        // The sibling app already holds the gateway's key: the login goes out at once.
        const rt::Json& data = g_mMainInfo->mChangeGameData;
        auto key = data.is_object() ? data.find("key") : data.end();
        const std::string sKey = data.is_object() && key != data.end() && key->is_string()
                                     ? key->get<std::string>()
                                     : "";
        bSent = login->tryCallMethod("Pkt_GCT2GWY_REQ_LOGIN", {rt::Value(sKey)});
    } else {
        bSent = login->tryCallMethod("Pkt_GCT2GWY_REQ_PUBLIC_KEY");
    }
    if (!bSent) bcPushDebugMeg(Tagged("Proc == bcNetSocketConnected : No Login Request"));
}

void Main::bcNetSocketClose() {
    bcPushDebugMeg(Tagged("Proc == bcNetSocketClose"));
    StartRecordITLog("bcNetSocketClose");
    SendReportITLog("Disconnect", "bcNetSocketClose");
    auto& p = *bc_g_mGCTParam;
    if (p.sNowWorkName == "GameUI") {
        auto table = GetInterface("GameUI");
        if (table && table->hasMethod("ezUpdateNetConnectStatus")) {
            const bool bNet = g_mLobbyParam->sPlatform == "pc" || g_mMainInfo->bNetIsConnect;
            // A table that fails here must not keep the client from logging in again.
            try {
                table->callMethod("ezUpdateNetConnectStatus", {rt::Value(bNet), rt::Value(false)});
            } catch (const std::exception& e) {
                bcPushDebugMeg(Tagged("Proc == bcNetSocketClose : ezUpdateNetConnectStatus " +
                                      std::string(e.what())));
            }
        }
    }
    if (p.bSpecialError) {
        // The close followed a kick, a ban or a refused login, whose own box explains it.
        p.bSpecialError = false;
        return;
    }
    bcSetLoadingPage(2);
    bcAutoDoLoginProc(true, SystemMeg("DISCONNECT_ERROR"));
}

void Main::bcWatchManLoadFinish() {
    bcPushDebugMeg(Tagged("Proc == bcWatchManLoadFinish"));
    bcSetLoadingPage(1);
    if (!g_mMainInfo->bFirstLogin) return;
    // The welcome and the lobby music start once per login, when the lobby has loaded.
    if (!tryCallMethod("PlayLobbySE", {rt::Value("WelcomeSE")}))
        bcPushDebugMeg(Tagged("Proc == bcWatchManLoadFinish : No PlayLobbySE"));
    const std::string& music = bc_g_mLocalSetting->sBGMusic;
    const bool bNumber =
        !music.empty() && music.size() < 10 &&
        std::all_of(music.begin(), music.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int64_t level = bNumber ? std::stoll(music) : 0;
    if (!tryCallMethod("PlaySoundMedia",
                       {rt::Value(true), rt::Value("Lobby"), rt::Value("bgmlobby.mp3"),
                        rt::Value(0), rt::Value(level), rt::Value(false)}))
        bcPushDebugMeg(Tagged("Proc == bcWatchManLoadFinish : No PlaySoundMedia"));
    g_mMainInfo->bFirstLogin = false;
}

void Main::bcUpdateRspPingInfo(double iPingTime) {
    g_mMainInfo->iNetPingAverage = iPingTime;
    if (g_mLobbyUI_mc) g_mLobbyUI_mc->tryCallMethod("ezUpdateRspPingInfo", {rt::Value(iPingTime)});
    if (bc_g_mGCTParam->sNowWorkName != "GameUI") return;
    if (auto table = GetInterface("GameUI"))
        table->tryCallMethod("ezUpdateRspPingInfo", {rt::Value(iPingTime)});
}

// ---- the routing's own packets ---------------------------------------------------------------

void Main::Pkt_GWY2GCT_NTF_TRANSFER_TIMEOUT(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    // A result that is missing or no JSON object text (the reader's line says which) shows
    // nothing, nor does an empty one.
    const rt::Json result = f.JsonText("result");
    if (result.empty()) return;
    auto fields = f.Inner(result, "result");
    // The number 0 (or the text "0") is a transfer that went through.
    if (fields.Has("result") && fields.OptInt("result", -1) == 0) return;
    const rt::Json reason = fields.JsonText("reason");
    auto text = reason.find(g_mOrbParam->sDevLang);
    const std::string sText =
        text != reason.end() && text->is_string() ? text->get<std::string>() : std::string();
    if (sText.empty()) {
        bcPushDebugMeg(Tagged("Proc == Pkt_GWY2GCT_NTF_TRANSFER_TIMEOUT : No Reason"));
        return;
    }
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("SetWinErrorMeg", {rt::Value(sText)}))
        bcPushDebugMeg(Tagged("Proc == Pkt_GWY2GCT_NTF_TRANSFER_TIMEOUT : No SetWinErrorMeg"));
}

void Main::Pkt_GWY2GCT_NTF_BANK_IDLE_KICK(const rt::Json&) {
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("LeaveBankUI"))
        bcPushDebugMeg(Tagged("Proc == Pkt_GWY2GCT_NTF_BANK_IDLE_KICK : No LeaveBankUI"));
    bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("BankMsg13"), 0);
}

void Main::Pkt_WEB2GCT_NTF_UPDATE_PLAYERINFO_PL(const rt::Json&) {
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("SendGetPlayerInfo"))
        bcPushDebugMeg(
            Tagged("Proc == Pkt_WEB2GCT_NTF_UPDATE_PLAYERINFO_PL : No SendGetPlayerInfo"));
}

}  // namespace app
