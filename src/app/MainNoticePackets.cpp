// Broadcast lines (bulletins and announcements, with the guild-mission and red-envelope kinds),
// jackpot notices fanned out to the lobby, the zone and the table, the second part of the login
// data, the push token, chat and loudhailer lines, online counts, guild chat history pages, the
// newbie guild and the super-discount offer.
#include <cctype>
#include <optional>
#include <string>

#include "BasicClient/GameOperation.h"
#include "app/Main.h"
#include "app/MainFields.h"

namespace app {

using OrbAPI::PacketReader;
using MobileLobby::LobbyData::Protocol;

namespace {

constexpr int32_t kGuildRowHeight = 34;
constexpr std::string_view kSystemSender = "系統";

std::string ErrorText(const std::exception& e) {
    if (const auto* err = dynamic_cast<const rt::Error*>(&e)) return err->toString();
    return e.what();
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// ---- broadcast lines -------------------------------------------------------------------------

void Main::Pkt_GWY2GCT_NTF_BULLETIN(const rt::Json& mPktObj) {
    try {
        if (TableTakesNotices()) {
            NotifyTable(mPktObj);
        } else {
            // A bulletin that cannot be read is reported to the server (below).
            ShowBannerLine(
                PacketReader::Strict(mPktObj, std::string(Protocol::GWY2GCT_NTF_BULLETIN))
                    .Text("msg"));
        }
    } catch (const std::exception& e) {
        bcNormalErrorHappend(1, "Error Packet : " + std::string(Protocol::GWY2GCT_NTF_BULLETIN) +
                                    " WorkName : " + bc_g_mGCTParam->sNowWorkName +
                                    " Error Msg : " + ErrorText(e));
    }
}

void Main::Pkt_GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const std::string sKind = f.Text("gameType");
    const std::string sMsg = f.Text("msg");
    auto toBanner = [&](const std::string& sLine) {
        if (TableTakesNotices()) {
            NotifyTable(mPktObj);
        } else {
            ShowBannerLine(sLine);
        }
    };
    auto guildRow = [&](const std::string& sLine) {
        if (!g_mMainInfo->bOpenLine) return;
        if (auto chat = ShellMember("g_mGuildChat_mc")) {
            chat->tryCallMethod("AddGuildMsg",
                                {rt::Value(kSystemSender), rt::Value(""), rt::Value(sLine)});
        }
    };
    const bool bShowGuildChat = bc_g_mLocalSetting && bc_g_mLocalSetting->bShowGuildChat;
    if (sKind == "GLDMISSION" || sKind == "GLDACHIEVE") {
        const size_t cut = sMsg.find('<');
        const std::string sText = cut == std::string::npos ? sMsg : sMsg.substr(0, cut);
        if (bShowGuildChat) toBanner(sText);
        guildRow(sText);
        if (cut != std::string::npos) {
            const size_t end = sMsg.find('<', cut + 1);
            const std::string sStatus =
                sMsg.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
            tryCallMethod("PlayLobbySE",
                          {rt::Value(sStatus == "2" ? "GuildMissionSE_FAIL" : "GuildMissionSE")});
        }
    } else if (sKind == "GLDMISSIONSUCCESS") {
        if (bShowGuildChat) toBanner(sMsg);
        guildRow(sMsg);
    } else if (sKind == "REDENVELOPE") {
        tryCallMethod("PlayLobbySE", {rt::Value("RedEnvelope")});
        toBanner(sMsg);
    } else {
        try {
            toBanner(sMsg);
        } catch (const std::exception& e) {
            bcNormalErrorHappend(
                1, "Error Packet : " + std::string(Protocol::GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT) +
                       " WorkName : " + bc_g_mGCTParam->sNowWorkName +
                       " Error Msg : " + ErrorText(e));
        }
    }
}

// ---- jackpots and the second login part ------------------------------------------------------

void Main::Pkt_GWY2GCT_NTF_JACKPOT(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const std::string sType = f.Text("type");
    if (sType == "guild") {
        g_mZoneParam->iGuildBonus = f.Int("jp_money");
    } else if (sType == "master") {
        g_mZoneParam->iMasterBonus = f.Int("jp_money");
    }
    rt::Json notice = mPktObj;
    notice["sCommand"] = "GameListJP";
    const rt::JsonLoan lent(notice);
    if (g_mLobbyUI_mc) {
        const rt::JsonLoan pkt(mPktObj);
        CallLobby("ezUpdateJackpot", {pkt.value()});
        CallLobby("ezNotifyUIAction", {lent.value()});
    } else {
        bcPushDebugMeg("Proc == GWY2GCT_NTF_JACKPOT : No g_mLobbyUI_mc" + std::string(kClassTag));
    }
    if (bc_g_mGCTParam->sNowWorkName != "GameUI") return;
    auto table = GetInterface("GameUI");
    if (!table || !table->tryCallMethod("ezUpdateJackpot", {lent.value()}))
        bcPushDebugMeg("Proc == GWY2GCT_NTF_JACKPOT : No Game ezUpdateJackpot" +
                       std::string(kClassTag));
}

void Main::Pkt_DBA2GCT_RSP_LOGIN_PART_2_PL(const rt::Json& mPktObj) {
    auto& player = *g_mPlayerParam;
    auto f = ShellFields(*this, mPktObj);
    player.iGuildID = f.Int32("guild_id");
    player.sGuildName = f.Text("guild_name");
    player.iGuildPower = f.Int32("guild_power_type");
    player.iPlantTime = f.Int32("planted_time");
    try {
        rt::Value bar;
        if (g_mLobbyUI_mc && g_mLobbyUI_mc->tryCallMethod("GetLobbyUI", {}, &bar)) {
            if (auto lobbyBar = bar.toObject())
                lobbyBar->tryCallMethod("UpdatePlantTime", {rt::Value(player.iPlantTime >= 0),
                                                            rt::Value(player.iPlantTime)});
        }
    } catch (const std::exception&) {
        // The plant counter is cosmetic; nothing of the login data depends on it.
    }
    g_mMainInfo->mLogin2 = mPktObj;
    g_mZoneParam->iEQNBonus = f.Int("jackpot_eqp");
    g_mZoneParam->iEQNBonus_tiny = f.Int("jackpot_eqp_tiny");
    g_mLobbyParam->iOrbNotification = f.Int32("tab_twinkling_type");
    if (g_mLobbyUI_mc) {
        RefreshLobbyBar();
        rt::Value bar;
        if (g_mLobbyUI_mc->tryCallMethod("GetLobbyUI", {}, &bar) && bar.toObject())
            bar.toObject()->tryCallMethod("UpdateGuildChatBtn", {rt::Value(player.iGuildID > 0)});
    }
    rt::Json notice = mPktObj;
    notice["sCommand"] = "GameListLogin2JP";
    CallLobby("ezNotifyUIAction", {rt::Value(notice)});
    Pkt_GCT2DBA_REQ_LUCKY_DRAW_PL();
}

// ---- push token ------------------------------------------------------------------------------

void Main::Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID(const std::string& sRegisterID) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_UPDATE_APP_REGISTER_ID},
                             {"gameType", g_mOrbParam->sGameTypeWeb},
                             {"registerID", sRegisterID},
                             {"OS", Upper(g_mLobbyParam->sPlatform)}},
                    "Main");
}

void Main::Pkt_GWY2GCT_RSP_UPDATE_APP_REGISTER_ID(const rt::Json& mPktObj) {
    if (!ShellFields(*this, mPktObj).ReadResult().ok()) return;
    g_mMainInfo->iNewPushTokenID[g_mOrbParam->sGameType] = g_mPlayerParam->iHstID;
    SaveLocalSetting();
}

// ---- chat, loudhailer and online counts ------------------------------------------------------

void Main::Pkt_GCT2GWY_NTF_CHAT(const std::string& sChannel, const std::string& sChannelName,
                                const std::string& sToNickname, const std::string& sMsg,
                                const std::string& sUIName) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_NTF_CHAT},
                             {"channel", sChannel},
                             {"channel_name", sChannelName},
                             {"to_nickname", sToNickname},
                             {"msg", sMsg}},
                    sUIName.empty() ? std::string("Main") : sUIName);
}

void Main::Pkt_GCT2GWY_REQ_LOUDHAILER(const std::string& sMsg, int32_t iUseFlag) {
    bcDoSendPktProc(
        rt::Json{{"proto", Protocol::GCT2GWY_REQ_LOUDHAILER}, {"msg", sMsg}, {"useflag", iUseFlag}},
        "Main");
}

void Main::Pkt_GWY2GCT_NTF_LOUDHAILER(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const std::string sSender = f.Text("hst_nickname");
    const bool bOwn = sSender == bc_g_mGCTParam->sNickname;
    rt::Value social;
    CallLobby("GetSocialUI", {}, &social);
    if (auto screen = social.toObject()) {
        screen->tryCallMethod("showMsg", {rt::Value("LOUDHAILER"), rt::Value(bOwn ? "" : sSender),
                                          rt::Value(f.Text("msg")), rt::Value(bOwn),
                                          rt::Value(bc::GameOperation::GetNowDateTime(2))});
    }
}

void Main::Pkt_GWY2GCT_RSP_LOUDHAILER(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const rt::Json result = f.NeedJsonText("loudhailer_result");
    const rt::Json reason = f.Inner(result, "loudhailer_result").NeedJsonText("reason");
    rt::Value social;
    CallLobby("GetSocialUI", {}, &social);
    if (auto screen = social.toObject()) {
        screen->tryCallMethod(
            "showMsg",
            {rt::Value("System"), rt::Value(""), rt::Value(PacketReader::TextForLang(reason, "th")),
             rt::Value(false), rt::Value(bc::GameOperation::GetNowDateTime(2))});
    }
}

void Main::Pkt_GCT2GWY_REQ_CCU() {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_CCU}}, "Main");
}

void Main::Pkt_GWY2GCT_RSP_CCU(const rt::Json& mPktObj) {
    rt::Json counts = ShellFields(*this, mPktObj).NeedJsonText("ccu");
    counts["sCommand"] = "GameListCCU";
    CallLobby("ezNotifyUIAction", {rt::Value(counts)});
}

// ---- guild chat history, newbie guild and the discount offer ---------------------------------

void Main::Pkt_GCT2GWY_REQ_GUILD_LINE(int32_t iGuildID, const std::string& sBeginDate,
                                      int32_t iBeginIndex, int32_t iCounts) {
    if (iGuildID <= 0) return;
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_GUILD_LINE},
                             {"guild_id", iGuildID},
                             {"begin_date", sBeginDate},
                             {"begin_index", iBeginIndex},
                             {"counts", iCounts}},
                    "Main");
}

void Main::Pkt_GCL2GCT_RSP_GUILD_LINE_PL(const rt::Json& mPktObj) {
    auto& player = *g_mPlayerParam;
    auto f = ShellFields(*this, mPktObj);
    player.iGuildChatIndex = f.Int32("current_index");
    player.sGuildChatDate = f.Text("current_date");
    const rt::Json& logs = f.Array("chat_logs");
    auto chat = ShellMember("g_mGuildChat_mc");
    for (const rt::Json& entry : logs) {
        // An entry is JSON text; one that cannot be decoded ends the page.
        const rt::Json line =
            entry.is_object()
                ? entry
                : PacketReader::DecodeObject(entry.is_string() ? entry.get<std::string>() : "",
                                             "GCL2GCT_RSP_GUILD_LINE_PL : chat_logs entry");
        auto row = f.Inner(line, "chat_logs entry");
        if (chat)
            chat->tryCallMethod("AddGuildMsgByFront", {rt::Value(row.Text("nickname")),
                                                       rt::Value(row.Text("time")),
                                                       rt::Value(row.Text("msg"))});
    }
    if (!g_mMainInfo->bOpenLine) return;
    if (chat)
        chat->tryCallMethod(
            "SetMsgPos",
            {rt::Value(0), rt::Value(static_cast<int64_t>(logs.size()) * kGuildRowHeight)});
    g_bSetGuildpos = false;
}

void Main::Pkt_GCT2GWY_REQ_ADD_NEWBIE_GUILD() {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_ADD_NEWBIE_GUILD}}, "Main");
}

void Main::Pkt_DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    // The guild the player is put in; a reply that names none changes nothing.
    const std::optional<int64_t> guild = f.Id("guild_id");
    if (!guild) return;
    const auto iGuildID = static_cast<int32_t>(*guild);
    const bool bSocial = LobbySubScreen() == "Social";
    if (iGuildID != -1) {
        g_mPlayerParam->iGuildID = iGuildID;
        if (bSocial) {
            rt::Value social;
            CallLobby("GetSocialUI", {}, &social);
            if (auto screen = social.toObject()) {
                screen->tryCallMethod("ShowNoGuildPage", {rt::Value(false)});
                screen->tryCallMethod("ShowSocialPage", {rt::Value("Guild")});
            }
        }
        rt::Value bar;
        CallLobby("GetLobbyUI", {}, &bar);
        if (auto lobbyBar = bar.toObject())
            lobbyBar->tryCallMethod("UpdateGuildChatBtn", {rt::Value(true)});
    }
    if (bSocial) ShowPacketBox("Normal", f.Text("msg"));
}

void Main::Pkt_DBA2GCT_NTF_SUPER_DISCOUNT_PL(const rt::Json&) {
    if (g_mOrbParam->bOrbapk) {
        bcSetMegBoxStatus(true, "SuperDiscount", GetShownLanguageText("StoreMsg22"), 1);
    } else {
        CallLobby("EnterMobileStore", {rt::Value("SuperDiscount")});
    }
}

}  // namespace app
