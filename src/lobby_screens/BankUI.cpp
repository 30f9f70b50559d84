// The bank screen as a whole: its fields, the page switch, the message window's frame, the bank
// login reply, the info line, the layout fit, the screen's buttons and leaving the bank.
#include "lobby_screens/BankUI.h"

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/VTweenList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "lobby_screens/BankHelpPanel.h"
#include "lobby_screens/BankUIParts.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

static const ScreenRegistration<BankUI> kBankUIRegistration("BankUI");

using MobileLobby::LobbyData::PlayerParam;

// The table starts at full size with empty strings, so BankText answers "" for its indices until
// ezDoInit fills it.
BankUI::BankUI() : g_sBankMessageTable(kBankTexts) {
    stop();
}

// Defined here rather than in the header because the header only forward-declares VTweenList, and
// destroying its unique_ptr needs the complete type.
BankUI::~BankUI() = default;

// Publishes the members that other code reaches by string. Renaming a string here breaks such a
// lookup at run time, with no error from the compiler. The typed entry is deliberately absent from
// the fields.
void BankUI::bindMembers(rt::ClassBinder<BankUI>& b) {
    using C = BankUI;
    b.method("SetBankFunPage", &C::SetBankFunPage)
        .method("BankLoginFinish", &C::BankLoginFinish)
        .method("SendBankLogout", &C::SendBankLogout)
        .method("SetBankPasswordHint", &C::SetBankPasswordHint)
        .method("PasswordRuleTxt", &C::PasswordRuleTxt)
        .method("SendReqPasswordHint", &C::SendReqPasswordHint)
        .method("SetBankPublicKey", &C::SetBankPublicKey)
        .method("BankPasswordSetFinish", &C::BankPasswordSetFinish)
        .method("SetWinErrorMeg", &C::SetWinErrorMeg)
        .method("BankTradeFinishProc", &C::BankTradeFinishProc)
        .method("ReceiverListDataProc", &C::ReceiverListDataProc)
        .method("SetRevPlayerCoinLimit", &C::SetRevPlayerCoinLimit)
        .method("CheckConfirmEnable", &C::CheckConfirmEnable)
        .method("SetRevCoinData", &C::SetRevCoinData)
        .method("RevCoinAnswer", &C::RevCoinAnswer)
        .field("g_bPasswordError", &C::g_bPasswordError)
        .field("g_sWorkPageName", &C::g_sWorkPageName)
        .field("g_sSelectBankFunType", &C::g_sSelectBankFunType)
        .field("g_bIsRevicer", &C::g_bIsRevicer)
        .field("g_bBankLoginFinish", &C::g_bBankLoginFinish);
}

// ---- access ----------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> BankUI::Clip(const std::string& sPath) const {
    return childAs<rt::MovieClip>(sPath);
}

void BankUI::SetText(const std::string& sPath, const std::string& sText) {
    if (auto t = childAs<rt::TextField>(sPath)) t->setText(sText);
}

void BankUI::Show(const std::string& sPath, bool bShow) {
    if (auto o = childAs<rt::DisplayObject>(sPath)) o->setVisible(bShow);
}

// Valid indices are 0 to 59; anything else, negative included, gives an empty string instead of
// reading past the table.
std::string BankUI::BankText(int32_t i) const {
    return i >= 0 && i < static_cast<int32_t>(g_sBankMessageTable.size())
               ? g_sBankMessageTable[static_cast<size_t>(i)]
               : std::string();
}

// A language object that is not JSON, a missing key and a value that is not a string all give an
// empty string, so callers cannot tell these cases apart.
std::string BankUI::Lang(std::string_view sKey) {
    const rt::Value lang = ezGetLanguageObj();
    if (!lang.isJson()) return {};
    const rt::Json& j = lang.toJson();
    auto it = j.is_object() ? j.find(sKey) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing shell or a failed call is logged and the result is returned as it stands, so callers
// must cope with an empty value. The line names the method but not its arguments, which matters
// because the keypad passes the plain entry through here for encryption.
rt::Value BankUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    auto shell = ezGetMainLoop();
    rt::Value result;
    if (!shell || !shell->tryCallMethod(sName, aArgs, &result))
        ezPushDebugMeg("Proc == CallShell : No " + std::string(sName) + std::string(kTag));
    return result;
}

rt::Value BankUI::CallLobby(std::string_view sName, const rt::Args& aArgs) {
    return lobby_screens::CallLobby(*this, sName, aArgs);
}

rt::Value BankUI::ShellField(std::string_view sName) {
    auto shell = ezGetMainLoop();
    return shell ? shell->getProperty(sName) : rt::Value();
}

void BankUI::SetShellField(std::string_view sName, const rt::Value& v) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->setProperty(sName, v))
        ezPushDebugMeg("Proc == SetShellField : No " + std::string(sName) + std::string(kTag));
}

void BankUI::PlaySE(std::string_view sName) {
    CallShell("PlayLobbySE", {rt::Value(sName), rt::Value(false)});
}

std::string BankUI::Nickname() {
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    return gct ? gct->sNickname : std::string();
}

// The handler is removed before it is added, so arming twice leaves one. Clearing the filters and
// enabling the mouse undo GreyOut. A hidden control returns before the handler is added, so
// callers must make a control visible first, as SetPWFunBtnEnable does.
void BankUI::ArmClick(rt::MovieClip& c, const rt::Listener& fn) {
    ezSetUIMCListen(false, c, rt::MouseEvent::CLICK, fn);
    c.setFilters({});
    c.setMouseEnabled(true);
    if (!c.visible()) return;
    c.setMouseChildren(false);
    ezSetUIMCListen(true, c, rt::MouseEvent::CLICK, fn, true);
}

void BankUI::Disarm(rt::MovieClip& c, const rt::Listener& fn) {
    ezSetUIMCListen(false, c, rt::MouseEvent::CLICK, fn, true);
}

void BankUI::GreyOut(rt::MovieClip& c, const rt::Listener& fn) {
    // The listener book's "enabled" look is the grey matrix with the control switched off.
    ezSetUIMCListen(false, c, rt::MouseEvent::CLICK, fn, true, true);
}

void BankUI::HideKey(rt::MovieClip& c, const rt::Listener& fn) {
    Disarm(c, fn);
    c.setVisible(false);
}

// ---- lifecycle -------------------------------------------------------------------------------

void BankUI::UIScreenModify() {
    // The shift is relative to the current position, so it may run once per screen: with an offset
    // of 30, x = 100 becomes 130, and a second pass would make it 160. If the parameters are not
    // there yet, the flag stays false and the next init tries again.
    if (g_bIsScreenModify) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!gct) return;
    // An offset of -1 counts as no offset; the screen is then marked as done without moving
    // anything.
    if (gct->bIsWidthScreen && gct->iMobileModifyPosX != -1) {
        for (const char* name : {"Password_mc", "Command_mc", "NameList_mc", "EnterMoney_mc",
                                 "MegWin_mc", "Bank_mc", "Help_btn", "BankMeg1_txt", "Title_mc",
                                 "Fun1_mc", "Msg_mc", "Msgbg_mc", "helpinfo_mc"}) {
            if (auto o = childAs<rt::DisplayObject>(name)) o->setX(o->x() + gct->iMobileModifyPosX);
        }
    }
    g_bIsScreenModify = true;
}

void BankUI::BuildBankTexts() {
    // Rebuilt on each init, so the texts follow the language object of that moment.
    g_sBankMessageTable.assign(kBankTexts, std::string());
    for (int32_t i = 0; i < kBankTexts; ++i)
        g_sBankMessageTable[static_cast<size_t>(i)] = Lang("BankMsg" + std::to_string(i));
}

void BankUI::ezDoInit() {
    UIScreenModify();
    BuildBankTexts();
    g_sSelectBankFunType = "enter_bank";
    // Without a bank password yet, the keypad opens straight away for setting one. Otherwise no
    // page is opened here; SetBankPasswordHint opens the keypad when the hint for "enter_bank"
    // arrives.
    if (ShellField("g_bNoBankPassword").toBool()) {
        SetBankFunPage("PasswordPage");
        // Must follow the page switch, because PasswordPageStatus blanks the rule line.
        PasswordRuleTxt(BankText(0));
        g_iSetPasswordStatus = 0;
    }
    SetScreenBtnListen(true);
    if (auto c = Clip("Command_mc.CommandFun5_btn"))
        HideKey(*c, rt::Listener(this, &BankUI::onCommandBtn));
    BankPageStatus(false);
    // Brings back the forgotten-password key, which CheckBankPassWordStep hides once a new
    // password is sent.
    SetPWFunBtnEnable(0);
}

void BankUI::ezDoRelease() {
    ezPrintListenList(kTag);
    HideAllBankFunPage();
    SetTradeTimerStatus(false);
    // Forgetting the page name lets the next visit open the same page again; SetBankFunPage would
    // otherwise take it as already shown and return.
    g_sWorkPageName.clear();
    SetScreenBtnListen(false);
}

void BankUI::DisposeUI(std::string_view sName) {
    // Handlers, pages and the count-down are stopped first, while the objects they use still
    // exist. Then the list bars, the scroller and the timer go, and the base class is disposed
    // last.
    ezDoRelease();
    RemoveNameListBars();
    if (g_mNameListScroller) g_mNameListScroller->Dispose(kTag);
    g_mNameListScroller.reset();
    g_mSendRevTimer.reset();
    EasyUI::DisposeUI(sName);
}

// ---- screen buttons --------------------------------------------------------------------------

void BankUI::SetScreenBtnListen(bool bAdd) {
    const rt::Listener fn(this, &BankUI::onScreenBtn);
    for (const char* name : {"Fun0_mc", "Fun1_mc", "Help_btn"}) {
        auto c = Clip(name);
        if (!c) continue;
        if (bAdd) {
            ArmClick(*c, fn);
            SetPressLook(*this, *c, true);
        } else {
            Disarm(*c, fn);
            SetPressLook(*this, *c, false);
        }
    }
}

void BankUI::onScreenBtn(rt::Event& e) {
    // One handler serves the three buttons and tells them apart by instance name, so renaming a
    // clip in the layout silently disables its action.
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    c->gotoAndStop(rt::Value(1));
    if (c->name() == "Fun0_mc") {
        PlaySE("BankClick");
        SendBankLogout();
    } else if (c->name() == "Fun1_mc") {
        PlaySE("BankClick");
        CallLobby("EnterWebCoinRecords");
    } else if (c->name() == "Help_btn") {
        // Read with Lang because the message table ends at index 59, and BankText(60) would be
        // empty.
        OpenHelp(2, Lang("BankMsg60"));
    }
}

void BankUI::OpenHelp(int32_t iIndex, const std::string& sMsg) {
    auto panel = childAs<BankHelpPanel>("helpinfo_mc");
    if (!panel) {
        ezPushDebugMeg("Proc == OpenHelp : No helpinfo_mc" + std::string(kTag));
        return;
    }
    // Both fields have to be written before Open, which copies them into the panel's display.
    panel->iIndex = iIndex;
    panel->sMsg = sMsg;
    panel->Open();
}

// ---- pages -----------------------------------------------------------------------------------

void BankUI::SetBankFunPage(const std::string& sPage) {
    // Choosing the page already shown does nothing, so a half-typed entry survives, but the page
    // is not reset either; callers that need a reset do it themselves. FinishMegPage is exempt, so
    // a new result is drawn even over an earlier one.
    if (sPage == g_sWorkPageName && sPage != "FinishMegPage") return;
    HideAllBankFunPage();
    // The name is stored before the page is built, so code run while showing it already sees the
    // new page. An unknown name is stored too: all pages stay hidden and a line is logged.
    g_sWorkPageName = sPage;
    if (sPage == "FinishMegPage") MegWinPageStatus(false);
    if (sPage == "PasswordPage" || sPage == "GuildPasswordPage") {
        PasswordPageStatus(true);
    } else if (sPage == "CommandPage") {
        CommandPageStatus(true);
        BankPageStatus(false);
    } else if (sPage == "NameListPage") {
        NameListPageStatus(true);
    } else if (sPage == "EnterMoneyPage") {
        EnterMoneyPageStatus(true);
    } else if (sPage == "SendMegPage" || sPage == "WaitMegPage" || sPage == "FinishMegPage") {
        MegWinPageStatus(true);
    } else {
        ezPushDebugMeg("Proc == SetBankFunPage : no such page" + std::string(kTag));
    }
}

// Hiding is more than a visual change: the keypad drops its key handlers and its rule text, and
// the message window stops the trade count-down.
void BankUI::HideAllBankFunPage() {
    PasswordPageStatus(false);
    CommandPageStatus(false);
    NameListPageStatus(false);
    EnterMoneyPageStatus(false);
    MegWinPageStatus(false);
}

void BankUI::BankPageStatus(bool bShow) {
    Show("Bank_mc", bShow);
}

// ---- message window --------------------------------------------------------------------------

void BankUI::HideAllMegWinBtn() {
    for (int32_t i = 0; i < g_iMegWinFunBtnMax; ++i)
        Show("MegWin_mc.Fun" + std::to_string(i) + "_btn", false);
}

void BankUI::SetMegWinFunBtnListen(bool bAdd) {
    // ArmClick skips hidden buttons, so the window's buttons must be shown before this is called
    // with true.
    const rt::Listener fn(this, &BankUI::onMegWinBtn);
    for (int32_t i = 0; i < g_iMegWinFunBtnMax; ++i) {
        auto c = Clip("MegWin_mc.Fun" + std::to_string(i) + "_btn");
        if (!c) continue;
        Disarm(*c, fn);
        if (bAdd) ArmClick(*c, fn);
    }
}

void BankUI::SetMegWinFunBtnDisabled(int32_t i) {
    if (auto c = Clip("MegWin_mc.Fun" + std::to_string(i) + "_btn"))
        GreyOut(*c, rt::Listener(this, &BankUI::onMegWinBtn));
}

void BankUI::MegWinRuleTxt(const std::string& sText) {
    SetText("MegWin_mc.Rule_txt", sText);
}

// The content depends on g_sMegWinStatusType and not on the page name, so that field must be set
// before SetBankFunPage opens one of the message pages. An unrecognised type gives a window with
// blank texts and no buttons.
void BankUI::MegWinPageStatus(bool bShow) {
    auto win = Clip("MegWin_mc");
    if (!bShow) {
        SetMegWinFunBtnListen(false);
        SetTradeTimerStatus(false);
        MegWinRuleTxt("");
        if (win) win->setVisible(false);
        return;
    }
    HideAllMegWinBtn();
    for (const char* f : {"Message_txt", "Timer_txt", "MegTitle_txt", "Rule_txt"})
        SetText(std::string("MegWin_mc.") + f, "");
    if (g_sMegWinStatusType == "SenderMeg") {
        WriteConfirmTexts();
        Show("MegWin_mc.Fun0_btn", true);
        Show("MegWin_mc.Fun1_btn", true);
        SetMegWinFunBtnListen(true);
    } else if (g_sMegWinStatusType == "WaitResponse") {
        WriteWaitTexts();
        // Showing the wait window is what starts the transfer: the count-down is switched on and
        // DoSendCoin is called. Any extra pass through this branch would call it again; for
        // WaitMegPage the same-page check in SetBankFunPage prevents that.
        SetTradeTimerStatus(true);
        DoSendCoin();
    } else if (g_sMegWinStatusType == "TradeFinish") {
        WriteFinishTexts();
        Show("MegWin_mc.Fun4_btn", true);
        Show("MegWin_mc.Fun5_btn", true);
        SetMegWinFunBtnListen(true);
    }
    // Made visible last, once texts and buttons are in place, so leftovers of the previous message
    // do not show.
    if (win) win->setVisible(true);
}

void BankUI::onMegWinBtn(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    // The number comes from the clip name, so Fun4_btn gives 4. Keys 0 and 1 belong to the confirm
    // window, 4 and 5 to the finish window; both 1 and 5 lead back to the command page, with
    // different sounds.
    switch (BankKeyNumber(c->name(), "Fun", "_btn")) {
    case 0:
        PlaySE("BankClick");
        MegWinConfirm();
        break;
    case 1:
        PlaySE("BankCancel");
        CancelToCommandPage();
        break;
    case 4:
        PlaySE("BankClick");
        MegWinContinue();
        break;
    case 5:
        PlaySE("BankClick");
        CancelToCommandPage();
        break;
    default: break;
    }
}

// ---- the bank login reply and the info line ---------------------------------------------------

void BankUI::BankLoginFinish(const rt::Json& mObj) {
    auto f = BankReader(*this, mObj, "BNK2GCT_RSP_BANK_LOGIN_PL");
    // Balances and rights are stored before any page is opened below, so the page is built from
    // this reply's values.
    g_iPlayerPoint = f.Int("point");
    g_iPlayerCoin = f.Int("coin_balance");
    g_iPlayerChip = f.Int("chip_balance");
    g_iGuildNowStatus = f.Int32("guild_status");
    g_bBankFunControl[2] = f.Int("send_to_member_flag") == 1;
    g_bBankFunControl[3] = f.Int("send_to_guild_flag") == 1;
    g_sMyGuildName = f.Text("guild_name");
    g_iGuildMaster = f.Int32("is_chairman");
    g_bBankLoginFinish = true;
    const std::string sType = f.Text("login_type");
    // The reply's own login type decides the next step, not the function selected on the screen.
    // The guild balance is read for "enter_bank" alone; a "send_to_member" reply leaves the
    // earlier value.
    if (sType == "enter_bank") {
        g_iMyGuildTotalCoins = f.Int("guild_coin_balance");
        ReflashMyBankData(-1, -1, -1);
        SetBankFunPage("CommandPage");
    } else if (sType == "send_to_member") {
        // The player may have picked another function since the guild login was sent. The transfer
        // goes on only if it is still selected; otherwise the command page opens.
        if (g_sSelectBankFunType == "send_to_member") {
            SendCoinToOtherFun();
        } else {
            SetBankFunPage("CommandPage");
        }
    }
}

void BankUI::SetBankMegText(int32_t i, const std::string& sText) {
    // Slot 1 is the one text field handled; other numbers are ignored.
    if (i == 1) SetText("BankMeg1_txt", sText);
}

void BankUI::ShowBankGuildData() {
    SetBankMegText(1, "軍團 : " + g_sMyGuildName + "\t基金 : " +
                          SetMoneyShowFormat(std::to_string(g_iMyGuildTotalCoins)));
}

std::string BankUI::SetMoneyShowFormat(const std::string& sMoney) {
    const size_t n = sMoney.size();
    if (n <= 3) return sMoney;
    std::string out;
    out.reserve(n + n / 3);
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the number of digits left is a multiple of three, except at the
        // start. For "12345" that is i = 2, with three digits left, giving "12,345"; for "123456"
        // i = 0 would also match, and the first test stops it.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += sMoney[i];
    }
    return out;
}

// ---- leaving ---------------------------------------------------------------------------------

void BankUI::SendBankLogout() {
    // The bank is told first, then the lobby, and then the visit's leftovers are dropped: the
    // sequence check sent with login and password packets, the info line and the receiver list.
    // Several ways out share this method, among them the close button, the keypad's leave key and
    // an unusable bank key.
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_NTF_BANK_LOGOUT"}}, kTag);
    CallLobby("LeaveBankUI");
    SetShellField("g_sBankSeqCheck", rt::Value(""));
    SetBankMegText(1, "");
    g_sFriendNameList.clear();
    RemoveNameListBars();
}

}  // namespace lobby_screens
