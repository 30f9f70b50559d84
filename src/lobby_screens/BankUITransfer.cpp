// The bank's command menu and the four value-moving functions: the confirm, waiting and result
// windows, the count-down, the completion and the error path; and the mark an incoming offer
// sets while the screen is shown. Offers are answered on the real-time banner with their own
// seq; the screen's own answer is kept for callers by name.
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "lobby_screens/BankUI.h"
#include "lobby_screens/BankUIParts.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

using MobileLobby::LobbyData::PlayerParam;

namespace {

// What each command button chooses.
constexpr const char* kCommandFun[] = {"send_to_friend",  "chip_to_coin",  "send_to_member",
                                       "send_to_guild",   "modify_password", "point_to_coin",
                                       "logout"};

// CommandKey(3) gives "Command_mc.CommandFun3_btn". onCommandBtn reads the number back from the
// clip's own name, so the "CommandFun" and "_btn" parts must stay the same in both places.
std::string CommandKey(int32_t n) {
    return "Command_mc.CommandFun" + std::to_string(n) + "_btn";
}

}  // namespace

// The gate for MegWinConfirm and CancelToCommandPage. "withdraw_from_guild" counts although no
// command button chooses it; an empty kind, "enter_bank" or "logout" does not.
bool BankUI::IsTransferKind(std::string_view s) {
    return s == "send_to_friend" || s == "send_to_member" || s == "send_to_guild" ||
           s == "withdraw_from_guild";
}

// ---- the command page ------------------------------------------------------------------------

void BankUI::CommandPageStatus(bool bShow) {
    // Arming, disarming and hiding all name this same object and method, so the listener taken off
    // is the one that was put on.
    const rt::Listener fn(this, &BankUI::onCommandBtn);
    auto page = Clip("Command_mc");
    if (!bShow) {
        SetText("Command_mc.Rule_txt", "");
        for (int32_t n = 0; n < 7; ++n)
            if (auto c = Clip(CommandKey(n))) Disarm(*c, fn);
        if (page) page->setVisible(false);
        return;
    }
    SetText("Command_mc.Rule_txt", "");
    SetText("Command_mc.Rule_txt", BankText(16));
    // With the kind empty, IsTransferKind fails, so confirm and cancel do nothing until a transfer
    // kind is chosen again.
    g_sSelectBankFunType = "";
    for (int32_t n = 0; n < 7; ++n) {
        // Button 5 is neither shown nor armed here, though the closing branch above disarms all
        // seven.
        if (n == 5) continue;
        auto c = Clip(CommandKey(n));
        if (!c) continue;
        // This sets visibility from the control flags alone. The hide calls must stay after the
        // loop, because they only take buttons away and this line could show them again.
        c->setVisible(g_bBankFunControl[static_cast<size_t>(n)]);
        ArmClick(*c, fn);
    }
    auto hide = [&](int32_t n) {
        if (auto c = Clip(CommandKey(n))) HideKey(*c, fn);
    };
    // Sending to a friend (0) or to the guild (3) needs at least g_iRetainCoinMax coins: with a
    // limit of 1000, a balance of 999 hides both and 1000 keeps them.
    if (g_iPlayerCoin < g_iRetainCoinMax) {
        hide(0);
        hide(3);
    }
    // Button 2 sends to a member. It goes when the guild total is zero, and also when the guild
    // status is 0 while g_iGuildMaster is above zero; status 0 hides the guild send (3) in either
    // case.
    if (g_iMyGuildTotalCoins == 0) hide(2);
    if (g_iGuildNowStatus == 0) {
        if (g_iGuildMaster > 0) hide(2);
        hide(3);
    }
    // Three times -1 changes no balance and only rewrites the player's line.
    ReflashMyBankData(-1, -1, -1);
    if (page) page->setVisible(true);
}

// A target that is no MovieClip is ignored, and a name of another form gives -1, which
// CommandBtnClick drops.
void BankUI::onCommandBtn(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (c) CommandBtnClick(BankKeyNumber(c->name(), "CommandFun", "_btn"));
}

void BankUI::CommandBtnClick(int32_t n) {
    // The range keeps the index inside kCommandFun, which has seven entries.
    if (n < 0 || n > 6) return;
    const rt::Listener fn(this, &BankUI::onCommandBtn);
    // Buttons 0 to 4 are hidden before any request goes out, so a second click cannot start
    // another one. CommandPageStatus(true) arms them again.
    for (int32_t i = 0; i <= 4; ++i)
        if (auto c = Clip(CommandKey(i))) HideKey(*c, fn);
    PlaySE("BankClick");
    // Must come before the switch: SendCoinToOtherFun sends this stored kind as its remit_type,
    // which is how cases 0 and 3 can share one call.
    g_sSelectBankFunType = kCommandFun[n];
    switch (n) {
    case 0:
    case 3: SendCoinToOtherFun(); break;
    case 2: SendBankSendGulidMember(); break;
    case 4:
        SetPWFunBtnEnable(0);
        SendReqPasswordHint("enter_bank", false);
        break;
    case 6: SendBankLogout(); break;
    default: break;
    }
}

// In each argument -1 means "keep the present value", so 0 is a real balance and is stored. For
// example (500, -1, -1) sets the coins to 500 and leaves points and chips alone. A new coin value
// also goes to the player's parameters, so that both copies agree. Points and chips are stored but
// not part of the line written here.
void BankUI::ReflashMyBankData(int64_t iCoin, int64_t iPoint, int64_t iChip) {
    if (iCoin != -1) {
        g_iPlayerCoin = iCoin;
        if (auto player = ezAs<PlayerParam>(ezGetPlayerParam())) player->iPlayCoin = iCoin;
    }
    if (iPoint != -1) g_iPlayerPoint = iPoint;
    if (iChip != -1) g_iPlayerChip = iChip;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    std::string line = "ชื่อเล่น : " + Nickname() + "\t";
    if (player && !player->sGuildName.empty()) line += "軍團 : " + player->sGuildName + "\t";
    line += "เหรียญ : " + SetMoneyShowFormat(std::to_string(g_iPlayerCoin)) + "\t";
    SetBankMegText(1, line);
}

// ---- the flow of one transfer ----------------------------------------------------------------

void BankUI::SendCoinToOtherFun() {
    ezDoSendPktProc(
        rt::Json{{"proto", "GCT2GWY_REQ_ENTER_TRANSFER_SEND"}, {"remit_type", g_sSelectBankFunType}},
        kTag);
    // The names of an earlier entry are dropped, as the new request may be for another kind.
    g_sFriendNameList.clear();
}

void BankUI::DoSendCoin() {
    // Only the two person kinds carry a receiver id. Both guild kinds send 0 and are told apart by
    // remit_type.
    const bool bToPerson =
        g_sSelectBankFunType == "send_to_friend" || g_sSelectBankFunType == "send_to_member";
    int64_t amount = 0;
    // Reads the typed amount digit by digit: "125" goes 1, 12, 125. The text must hold plain
    // digits only, since nothing is checked here; an empty text gives 0.
    for (char c : g_sInputMoney) amount = amount * 10 + (c - '0');
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_SEND_COIN"},
                             {"receiver_id", bToPerson ? g_iFriendHstID : 0},
                             {"coin_transfer", amount},
                             {"transfer_message", g_sSendCoinMeg},
                             {"remit_type", g_sSelectBankFunType}},
                    kTag);
    if (auto mask = Clip("EnterMoney_mc.MoneyMask_mc")) mask->gotoAndStop(rt::Value(2));
}

void BankUI::SendLeaveTransfer() {
    // The flag allows one leave notice for each use of a transfer. Callers may therefore call this
    // freely, as a second call sends nothing.
    if (!g_bHaveUseFunNow) return;
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_NTF_LEAVE_TRANSFER"}}, kTag);
    g_bHaveUseFunNow = false;
}

// The amount is shown as typed, from the same text that DoSendCoin turns into a number. A
// withdrawal names the player as receiver and has no sender line. Any other kind leaves both texts
// empty.
void BankUI::WriteConfirmTexts() {
    const std::string amount = g_sInputMoney;
    const std::string& kind = g_sSelectBankFunType;
    std::string rule, msg;
    if (kind == "send_to_friend" || kind == "send_to_member") {
        rule = BankText(kind == "send_to_friend" ? 22 : 23);
        msg = "ผู้โอน     " + Nickname() + "\n" + "จำนวนเหรียญ " + amount + "\n" + "ผู้รับ " +
              g_sFriendNickName + "\n" + "ข้อมูลการโอน " + g_sSendCoinMeg + "\n";
    } else if (kind == "send_to_guild") {
        rule = BankText(52);
        msg = "ผู้โอน     " + Nickname() + "\n" + "จำนวนเหรียญ " + amount + "\n" + "ผู้รับ " +
              g_sMyGuildName + "軍團基金" + "\n" + "ข้อมูลการโอน " + g_sSendCoinMeg + "\n";
    } else if (kind == "withdraw_from_guild") {
        rule = BankText(54);
        msg = "ผู้รับ     " + Nickname() + "\n" + "จำนวนเหรียญ " + amount + "\n" +
              "ข้อมูลการโอน " + g_sSendCoinMeg + "\n";
    }
    MegWinRuleTxt(rule);
    SetText("MegWin_mc.Message_txt", msg);
}

void BankUI::WriteWaitTexts() {
    const std::string& kind = g_sSelectBankFunType;
    // The title sets withdrawals apart from the rest, while the message sets persons apart from
    // the guild, so a withdrawal takes title 55 with message 27.
    SetText("MegWin_mc.MegTitle_txt", BankText(kind == "withdraw_from_guild" ? 55 : 29));
    SetText("MegWin_mc.Message_txt",
            BankText(kind == "send_to_friend" || kind == "send_to_member" ? 26 : 27));
}

void BankUI::WriteFinishTexts() {
    const std::string& kind = g_sSelectBankFunType;
    // A waiting error text wins over every success text. It is cleared once shown, otherwise the
    // next successful transfer would be reported with the old error.
    if (!g_sErrorMeg.empty()) {
        SetText("MegWin_mc.MegTitle_txt", BankText(kind == "withdraw_from_guild" ? 58 : 32));
        SetText("MegWin_mc.Message_txt", g_sErrorMeg);
        g_sErrorMeg.clear();
        return;
    }
    SetText("MegWin_mc.MegTitle_txt", BankText(kind == "withdraw_from_guild" ? 56 : 31));
    std::string msg = BankText(34);
    // When the player is the receiver the general text 34 stays, because the stored kind describes
    // the player's own choice and not the incoming offer.
    if (!g_bIsRevicer) {
        if (kind == "send_to_member") msg = BankText(35);
        if (kind == "send_to_guild")
            msg = Nickname() + "匯給" + g_sMyGuildName + "軍團 " + g_sInputMoney + "金幣" +
                  BankText(34);
    }
    SetText("MegWin_mc.Message_txt", msg);
}

// Moves the window to the waiting state without sending the transfer itself. BankTradeFinishProc
// compares g_sWorkPageName with this page name to recognise the player's own transfer.
void BankUI::MegWinConfirm() {
    if (!IsTransferKind(g_sSelectBankFunType)) return;
    SetMegWinFunBtnDisabled(0);
    g_sMegWinStatusType = "WaitResponse";
    SetBankFunPage("WaitMegPage");
}

// Failure uses the same status and page as success; only the non-empty g_sErrorMeg makes
// WriteFinishTexts write the failure title. The text must be stored before the page changes and
// must not be empty.
void BankUI::SetWinErrorMeg(const std::string& sText) {
    g_sErrorMeg = sText;
    g_sMegWinStatusType = "TradeFinish";
    SetBankFunPage("FinishMegPage");
}

// ---- the count-down --------------------------------------------------------------------------

void BankUI::SetTradeTimerStatus(bool bOn) {
    // An earlier run is ended and its listener removed for both values of bOn, so switching on
    // twice still leaves one listener and a fresh count.
    if (g_mSendRevTimer) {
        g_mSendRevTimer->stop();
        g_mSendRevTimer->reset();
        g_mSendRevTimer->removeEventListener(rt::Timer::TIMER,
                                             rt::Listener(this, &BankUI::onTradeTimer));
    }
    if (!bOn) return;
    const rt::Value start = ShellField("g_iBankCountDown");
    // The shell's value sets the length of the wait, and 20 is used when the shell has none.
    g_iSendRevTimerCount = start.isNull() ? 20 : static_cast<int32_t>(start.toInt());
    if (!g_mSendRevTimer) g_mSendRevTimer = std::make_unique<rt::Timer>(1000.0, 0);
    g_mSendRevTimer->addEventListener(rt::Timer::TIMER, rt::Listener(this, &BankUI::onTradeTimer));
    g_mSendRevTimer->start();
}

// The timer is stopped on each tick and restarted only while the count lasts. From 20, twenty
// ticks write 19 down to 0; the next tick finds 0, reloads the count and leaves the timer stopped.
void BankUI::onTradeTimer(rt::Event&) {
    g_mSendRevTimer->stop();
    g_mSendRevTimer->reset();
    if (g_iSendRevTimerCount > 0) {
        --g_iSendRevTimerCount;
        SetText("MegWin_mc.Timer_txt", std::to_string(g_iSendRevTimerCount));
        g_mSendRevTimer->start();
        return;
    }
    // The end of the player's own wait answers no offer: an offer is answered on its banner,
    // with its own seq, and the player's transfer may still complete.
    const rt::Value start = ShellField("g_iBankCountDown");
    g_iSendRevTimerCount = start.isNull() ? 20 : static_cast<int32_t>(start.toInt());
}

// ---- completion, result window, continue and back ---------------------------------------------

void BankUI::BankTradeFinishProc(const rt::Json& mObj) {
    auto f = BankReader(*this, mObj, "BNK2GCT_NTF_TRANSFER_COMPLETE_PL");
    // While the player's own transfer waits, a completion is that transfer's, mark or not.
    const bool bOwnWaiting = g_sWorkPageName == "WaitMegPage";
    // Sending to a member changes the guild balance only. This path returns before the receiver
    // mark is looked at and before any coin balance is read.
    if (g_sSelectBankFunType == "send_to_member") {
        g_iMyGuildTotalCoins = f.Int("guild_balance", g_iMyGuildTotalCoins);
        ShowBankGuildData();
        g_sMegWinStatusType = "TradeFinish";
        SetBankFunPage("FinishMegPage");
        return;
    }
    // A completion for an accepted offer opens no result window here; the lobby is asked for fresh
    // player data instead.
    if (g_bIsRevicer && !bOwnWaiting) {
        CallLobby("SendGetPlayerInfo");
        return;
    }
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    const int64_t coins = f.Int("coin_balance", player ? player->iPlayCoin : g_iPlayerCoin);
    // Written even before the bank login has finished, when the refresh below is skipped, so the
    // player's parameters still get the new balance.
    if (player) player->iPlayCoin = coins;
    if (g_sSelectBankFunType == "send_to_guild" || g_sSelectBankFunType == "withdraw_from_guild")
        g_iMyGuildTotalCoins = f.Int("guild_balance", g_iMyGuildTotalCoins);
    if (g_bBankLoginFinish) ReflashMyBankData(coins, f.Int("point_balance", g_iPlayerPoint), 0);
    g_sMegWinStatusType = "TradeFinish";
    SetBankFunPage("FinishMegPage");
}

void BankUI::MegWinContinue() {
    SetMegWinFunBtnDisabled(4);
    // After an incoming offer the marks are cleared first. A player not yet logged in to the bank
    // is then led to the password request; one who is logged in leaves the transfer and returns to
    // the command page.
    if (g_bIsRevicer) {
        g_bIsRevicer = false;
        g_bIsRevGuildCoin = false;
        g_sSendGuildName.clear();
        if (!g_bBankLoginFinish) {
            g_sSelectBankFunType = "enter_bank";
            SendReqPasswordHint("enter_bank", false);
        } else {
            SendLeaveTransfer();
            SetBankFunPage("CommandPage");
        }
        return;
    }
    // A reference, so the change from "withdraw_from_guild" to "send_to_member" below alters the
    // stored kind, and SendCoinToOtherFun then sends the new one.
    std::string& kind = g_sSelectBankFunType;
    if (kind == "send_to_friend" || kind == "send_to_member" || kind == "withdraw_from_guild") {
        if (kind == "withdraw_from_guild") kind = "send_to_member";
        if (kind == "send_to_member" && !g_bPasswordError) ShowBankGuildData();
        // After a password error no new transfer is requested: the mark is used up and the command
        // page returns.
        if (g_bPasswordError) {
            g_bPasswordError = false;
            ReflashMyBankData(-1, -1, -1);
            SetBankFunPage("CommandPage");
        } else {
            SendCoinToOtherFun();
        }
    } else if (kind == "send_to_guild") {
        SendCoinToOtherFun();
    }
}

void BankUI::CancelToCommandPage() {
    if (!IsTransferKind(g_sSelectBankFunType)) return;
    // Sends nothing when no transfer is in use, so cancelling early is harmless.
    SendLeaveTransfer();
    SetBankFunPage("CommandPage");
}

// ---- incoming offers -------------------------------------------------------------------------

void BankUI::SetRevCoinData(const std::string& sNickName, int64_t iCoin, int64_t iRealCoin,
                            bool bFormGuild, const std::string& sGuildName) {
    g_sSendFriendNickName = sNickName;
    g_iGetTotalCoin = iCoin;
    g_iGetRealCoin = iRealCoin;
    g_bIsRevGuildCoin = bFormGuild;
    // The guild name is replaced only by a guild offer and may otherwise be left from an earlier
    // one, so read it only together with g_bIsRevGuildCoin.
    if (bFormGuild) g_sSendGuildName = sGuildName;
    // From here on BankTradeFinishProc, WriteFinishTexts and MegWinContinue treat the player as
    // receiver, until MegWinContinue clears the mark.
    g_bIsRevicer = true;
}

// Nothing calls this: its one caller, the end of the player's own count-down, answers no offer
// any more, and the banner answers with the seq of the offer it shows, which later bank replies
// may already have replaced in the shell's value sent here.
void BankUI::RevCoinAnswer(const std::string& sAnswer) {
    CallShell("RevBankCoinAnswer",
              {rt::Value(sAnswer), rt::Value(ShellField("g_sBankSeqCheck").toString())});
}

}  // namespace lobby_screens
