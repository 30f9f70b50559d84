// The client's side of the coin bank: entering it and asking for keypad layouts, every bank
// reply (kept in the shell's bank fields, then passed on to the bank screen through the lobby
// controller by name), the incoming-transfer question on the banner, finished transfers, red
// envelopes, the deposit hen's coins and the lottery ticket count.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "app/MainFields.h"
#include "BasicClient/Parameters/WatchMan.h"
#include "lobby_screens/BankUI.h"

namespace app {

using Result = OrbAPI::PacketReader::Result;
using MobileLobby::LobbyData::Protocol;

namespace {

// Fills the "%s" places first to last in one pass over the language text: what is put in is
// never searched again, so a nickname holding "%s" cannot take the amounts' places. Places
// beyond the values stay as they are.
std::string FillPlaces(std::string_view sText, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(sText.size() + 32);
    auto next = values.begin();
    size_t pos = 0;
    while (next != values.end()) {
        const size_t at = sText.find("%s", pos);
        if (at == std::string_view::npos) break;
        out.append(sText.substr(pos, at - pos));
        out.append(*next++);
        pos = at + 2;
    }
    out.append(sText.substr(pos));
    return out;
}

bool IsRemitType(std::string_view s) {
    return s == "send_to_friend" || s == "send_to_member" || s == "send_to_guild" ||
           s == "chip_to_coin" || s == "withdraw_from_guild";
}


}  // namespace

// ---- entering the bank and the keypad layout -------------------------------------------------

void Main::Pkt_GCT2GWY_REQ_ENTER_BANK(const std::string& sEnterType) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_ENTER_BANK},
                             {"enter_type", sEnterType},
                             {"public_key", ClientModulus()}},
                    "Main");
    // The lobby has slid its service menu away for a bank that shows only with the reply: a
    // reply that never comes must not leave the player before nothing.
    if (sEnterType == "enter_bank") bcStartWatchProcess(kBankEnterWatch, kBankEnterWatchSeconds, "Main");
}

void Main::BankEnterTimeout() {
    if (LobbySubScreen() != "Bank") return;
    CallLobby("LeaveBankUI");
    bcSetMegBoxStatus(true, "Normal", std::string(lobby_screens::BankUI::kUnavailableText), 0);
}

void Main::Pkt_BNK2GCT_RSP_ENTER_BANK_PL(const rt::Json& mPktObj) {
    if (const auto* w = watchRecord();
        w && w->bWatchProcessTimeOut && w->sWatchProcess == kBankEnterWatch)
        bcKillWatchProcess();
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (result.ok()) {
        const std::string sEnterType = f.Text("enter_type");
        g_sBankInfo = f.Text("password_hint");
        g_sBankSeqCheck = f.Text("seq");
        g_iBankCountDown = f.Int32("transfer_countdown");
        CallLobby("SetBankPublicKey", {rt::Value(f.Text("public_key"))});
        if (sEnterType == "enter_bank") {
            g_bNoBankPassword = f.Flag("is_not_set_password");
            CallLobby("ShowBankPanel");
            if (!g_bNoBankPassword) Pkt_GCT2GWY_REQ_PASSWORD_HINT("enter_bank", false);
        } else if (sEnterType == "send_to_member") {
            g_bNoBankGuildPassword = f.Flag("is_not_set_password");
            CallLobby("SetBankFunPage", {rt::Value("GuildPasswordPage")});
        }
        return;
    }
    const std::string sReason = result.ReasonText(g_mOrbParam->sDevLang);
    const std::string sEnterType = f.OptText("enter_type");
    if (sEnterType == "enter_bank") {
        CallLobby("LeaveBankUI");
        ShowPacketBox("Normal", sReason);
    } else if (sEnterType == "send_to_member") {
        rt::Value bank;
        if (g_mLobbyUI_mc) bank = g_mLobbyUI_mc->getProperty("g_mBank_mc");
        auto screen = bank.toObject();
        if (!screen || !screen->setProperty("g_bPasswordError", rt::Value(true))) {
            bcPushDebugMeg("Proc == BNK2GCT_RSP_ENTER_BANK_PL : No g_mBank_mc.g_bPasswordError" +
                           std::string(kClassTag));
        }
        CallLobby("SetWinErrorMeg", {rt::Value(sReason)});
    }
}

void Main::Pkt_GCT2GWY_REQ_PASSWORD_HINT(const std::string& sEnterType, bool bIsError) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_PASSWORD_HINT},
                             {"enter_type", sEnterType},
                             {"is_error", bIsError},
                             {"public_key", ClientModulus()}},
                    "Main");
}

void Main::Pkt_BNK2GCT_RSP_PASSWORD_HINT_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (result.ok()) {
        CallLobby("SetBankPasswordHint", {rt::Value(mPktObj)});
        g_sBankSeqCheck = f.Text("seq");
        return;
    }
    // Nothing is shown: the keypad keeps its layout and its prompt (after a refused login the
    // prompt holds that refusal's reason).
    bcPushDebugMeg("Proc == BNK2GCT_RSP_PASSWORD_HINT_PL : refused" + std::string(kClassTag));
}

// ---- the bank screen's replies ---------------------------------------------------------------

void Main::Pkt_BNK2GCT_RSP_BANK_LOGIN_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (result.ok()) {
        CallLobby("BankLoginFinish", {rt::Value(mPktObj)});
        return;
    }
    CallLobby("PasswordRuleTxt", {rt::Value(result.ReasonText(g_mOrbParam->sDevLang))});
    CallLobby("SendReqPasswordHint",
              {rt::Value(f.OptText("login_type")), rt::Value(true)});
}

void Main::Pkt_BNK2GCT_RSP_RECEIVER_LIST_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (result.ok()) {
        CallLobby("ReceiverListDataProc", {rt::Value(mPktObj)});
    } else {
        CallLobby("SetWinErrorMeg", {rt::Value(result.ReasonText(g_mOrbParam->sDevLang))});
    }
}

void Main::Pkt_DBA2GCT_RSP_TRANSFER_LIMIT_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (!result.ok()) {
        CallLobby("SetWinErrorMeg", {rt::Value(result.ReasonText(g_mOrbParam->sDevLang))});
        return;
    }
    if (!IsRemitType(f.Text("remit_type"))) return;
    CallLobby("SetRevPlayerCoinLimit", {rt::Value(f.Int("transfer_limit")),
                                        rt::Value(f.Number("chip_to_coin_rate"))});
}

void Main::Pkt_GWY2GCT_RSP_SEND_COIN(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (!result.ok())
        CallLobby("SetWinErrorMeg", {rt::Value(result.ReasonText(g_mOrbParam->sDevLang))});
}

void Main::Pkt_BNK2GCT_RSP_BANK_SET_PASS_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (result.ok()) {
        CallLobby("BankPasswordSetFinish", {rt::Value(f.Text("password_type"))});
    } else {
        // As for a refused login: a new layout uncovers the keypad and the reason stays shown.
        CallLobby("PasswordRuleTxt", {rt::Value(result.ReasonText(g_mOrbParam->sDevLang))});
        CallLobby("SendReqPasswordHint",
                  {rt::Value(f.OptText("password_type")), rt::Value(true)});
    }
}

// ---- incoming transfers ----------------------------------------------------------------------

void Main::Pkt_GWY2GCT_REQ_RECEIVE_COIN(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const std::string sSeq = f.Text("seq");
    g_sBankSeqCheck = sSeq;
    const std::string sPayload = f.Text("payload");
    if (sPayload.empty()) {
        bcPushDebugMeg("Proc == GWY2GCT_REQ_RECEIVE_COIN : No payload" + std::string(kClassTag));
        return;
    }
    try {
        // A payload that does not decode, like a transfer the banner cannot word, is not asked
        // at all: each miss ends it here, and the bank stays as it is.
        const rt::Json payload =
            OrbAPI::PacketReader::DecodeObject(sPayload, "GWY2GCT_REQ_RECEIVE_COIN : payload");
        auto inner = OrbAPI::PacketReader::Strict(payload, f.Context() + " payload");
        const std::string sSender = inner.Text("hst_nickname_sender");
        const int64_t iTransfer = inner.Int("coin_transfer");
        const int64_t iReceived = inner.Int("coin_received");
        const bool bFromGuild = inner.Flag("is_send_to_member");
        const std::string sGuild = inner.OptText("guild_name");
        if (LobbySubScreen() == "Bank") {
            CallLobby("SetRevCoinData",
                      {rt::Value(sSender), rt::Value(iTransfer), rt::Value(iReceived),
                       rt::Value(bFromGuild), rt::Value(sGuild)});
        }
        // The banner answers the question it shows with this seq: it changes only with the
        // question, so an offer that is not asked cannot take over the seq of the one shown.
        if (auto banner = g_mRTMsgUI_mc) banner->tryCallMethod("SetBankSeq", {rt::Value(sSeq)});
        SetAskBankMenuData(sSender, iTransfer, iReceived, bFromGuild, sGuild);
    } catch (const std::exception& e) {
        bcPushDebugMeg("Proc == GWY2GCT_REQ_RECEIVE_COIN Error : " + std::string(e.what()) +
                       std::string(kClassTag));
    }
}

void Main::SetAskBankMenuData(const std::string& sSender, int64_t iCoinTransfer,
                              int64_t iCoinReceived, bool bSendToMember, const std::string&) {
    const std::string sText =
        FillPlaces(GetShownLanguageText(bSendToMember ? "RecoveCoin1" : "RecoveCoin0"),
                   {sSender, std::to_string(iCoinTransfer), std::to_string(iCoinReceived)});
    if (auto banner = g_mRTMsgUI_mc) {
        banner->tryCallMethod("AddRealTimerRecoveCoinMsg", {rt::Value(sText)});
    } else {
        bcPushDebugMeg("Proc == SetAskBankMenuData : No g_mRTMsgUI_mc" + std::string(kClassTag));
    }
    g_iRealCoin = iCoinReceived;
}

void Main::RevBankCoinAnswer(const std::string& sAnswer, const std::string& sSeq) {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_RSP_RECEIVE_COIN},
                             {"answer", sAnswer},
                             {"seq_check", sSeq}},
                    "Main");
}

void Main::Pkt_BNK2GCT_NTF_TRANSFER_COMPLETE_PL(const rt::Json& mPktObj) {
    auto f = ShellFields(*this, mPktObj);
    const Result result = f.ReadResult();
    if (!result.ok()) return;
    const std::string sText =
        FillPlaces(GetShownLanguageText("RecoveCoin2"), {std::to_string(g_iRealCoin)});
    // Without a balance the one the player has stays: no balance is made up.
    g_mPlayerParam->iPlayCoin = f.Int("coin_balance", g_mPlayerParam->iPlayCoin);
    const bool bInBank = LobbySubScreen() == "Bank";
    if (bInBank) {
        CallLobby("BankTradeFinishProc", {rt::Value(mPktObj)});
    } else {
        RefreshLobbyBar();
    }
    if (TableTakesNotices()) {
        NotifyTable(mPktObj);
    } else if (!bInBank) {
        ShowBannerLine(sText);
    }
}

// ---- red envelopes, deposit hen and lottery tickets ------------------------------------------

void Main::Pkt_DBA2GCT_NTF_RED_ENVELOPE_PL(const rt::Json& mPktObj) {
    if (TableTakesNotices()) {
        NotifyTable(mPktObj);
        return;
    }
    auto banner = g_mRTMsgUI_mc;
    if (!banner) return;
    // The term names the offer the answer takes.
    auto f = ShellFields(*this, mPktObj);
    const std::optional<int64_t> term = f.Id("term");
    if (!term) return;
    banner->tryCallMethod("AddRealTimerRedEnvelopMsg",
                          {rt::Value(f.Text("msg")), rt::Value(static_cast<int32_t>(*term))});
}

void Main::RevRedEnvelopAnswer(int32_t iTerm) {
    SendDbaPayload(Protocol::GCT2GWY_NTF_RED_ENVELOPE,
                   rt::Json{{"proto", Protocol::GCT2DBA_NTF_RED_ENVELOPE_PL}, {"term", iTerm}});
}

void Main::Pkt_DBA2GCT_NTF_RED_ENVELOPE_MSG_PL(const rt::Json& mPktObj) {
    if (TableTakesNotices()) {
        NotifyTable(mPktObj);
        return;
    }
    auto banner = g_mRTMsgUI_mc;
    if (!banner) return;
    banner->tryCallMethod("AddRealTimerMsg",
                          {rt::Value(false), rt::Value(ShellFields(*this, mPktObj).Text("msg"))});
}

void Main::Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(int32_t iChickenID) {
    // -1 stands for a hen record without a readable id: there is no hen to claim for.
    if (iChickenID == -1) {
        bcPushDebugMeg("Proc == Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL : No Hen ID" +
                       std::string(kClassTag));
        return;
    }
    SendDbaPayload(
        Protocol::GCT2GWY_REQ_DBAINFO,
        rt::Json{{"proto", Protocol::GCT2DBA_REQ_CHICKEN_COIN_PL}, {"chicken_id", iChickenID}});
}

void Main::Pkt_GCT2DBA_REQ_LUCKY_DRAW_PL() {
    SendDbaPayload(Protocol::GCT2GWY_REQ_GAME2_DBAINFO,
                   rt::Json{{"proto", Protocol::GCT2DBA_REQ_LUCKY_DRAW_PL}, {"page", 1}});
}

void Main::Pkt_DBA2GCT_RSP_LUCKY_DRAW_PL(const rt::Json& mPktObj) {
    CallLobby("ShowLotNum", {rt::Value(ShellFields(*this, mPktObj).Int("total_tickets"))});
}

void Main::Pkt_DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL(const rt::Json& mPktObj) {
    CallLobby("ShowGetLotNum", {rt::Value(ShellFields(*this, mPktObj).Int("amount"))});
    Pkt_GCT2DBA_REQ_LUCKY_DRAW_PL();
}

void Main::Pkt_DBA2GCT_NTF_ACTIVITY_PL(const rt::Json& mPktObj) {
    // The notice arms the lottery button for its activity; without one there is nothing to arm.
    auto f = ShellFields(*this, mPktObj);
    const rt::Json msg = f.JsonText("msg");
    if (!f.Inner(msg, "msg").Id("activity_id")) return;
    CallLobby("ActivityGetLot", {rt::Value(mPktObj)});
}

}  // namespace app
