// The bank's password keypad: the layout the bank server shuffles for every entry (decrypted
// with the client's key), the entry of key indices shown as one "*" per key, the login, the
// two-step password setting and the forgotten-password page. The entry and the layout go to no
// line: the lines below say what happened, never what was typed or shown.
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "lobby_screens/BankUI.h"
#include "lobby_screens/BankUIParts.h"
#include "lobby_screens/ScreenArt.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

namespace {

std::string FunKey(int32_t i) {
    return "Password_mc.PWFun" + std::to_string(i) + "_btn";
}
std::string NumKey(int32_t i) {
    return "Password_mc.PassNum" + std::to_string(i) + "_btn";
}
// The digit shown for a key lives in a clip of its own, apart from the clickable key, and the two
// are paired by index.
std::string Face(int32_t i) {
    return "Password_mc.PasswordOpt" + std::to_string(i) + "_mc";
}

}  // namespace

// ---- showing the page ------------------------------------------------------------------------

void BankUI::PasswordPageStatus(bool bShow) {
    auto page = Clip("Password_mc");
    if (!bShow) {
        // Handlers go before the page is hidden, and the entry itself is wiped on the next showing
        // rather than here.
        SetPWFunBtnListern(false);
        SetPWNumBtnListern(false);
        PasswordRuleTxt("");
        if (page) page->setVisible(false);
        return;
    }
    SetText("Password_mc.Passwords_txt", "");
    PasswordRuleTxt("");
    SetPasswordCtrlMask(false);
    // Key 2 leaves the bank and key 3 goes back to the command page. A player already inside the
    // bank gets key 3, one still entering gets key 2. The visibility has to be settled before the
    // keys are armed below, since hidden keys get no handler.
    if (g_sSelectBankFunType == "send_to_member") {
        Show(FunKey(3), true);
        Show(FunKey(2), false);
        ShowBankGuildData();
        // Only the guild master is asked to set a first guild password; other members see the
        // normal prompt even while none is set.
        if (g_iGuildMaster == 1 && ShellField("g_bNoBankGuildPassword").toBool()) {
            PasswordRuleTxt("第一次使用銀行，請設定" + g_sMyGuildName + "軍團基金密碼(6~12個數字)");
        } else {
            PasswordRuleTxt("請輸入" + g_sMyGuildName + "的軍團基金密碼(6~12個數字)");
        }
    } else if (g_sSelectBankFunType == "modify_password" ||
               g_sSelectBankFunType == "modify_guildpassword") {
        Show(FunKey(3), true);
        Show(FunKey(2), false);
    } else {
        Show(FunKey(2), true);
    }
    // Each showing starts from nothing: an earlier entry is dropped, and so is a password setting
    // that was waiting for its repeat.
    g_sPassword.clear();
    g_iSetPasswordStatus = 0;
    g_sSetPasswordCheckTmp.clear();
    SetPWFunBtnListern(true);
    // Confirm stays hidden until EnterPassword counts enough keys.
    SetPWFunBtnDisabled(1);
    SetPWNumBtnListern(true);
    if (page) page->setVisible(true);
    // Uses the hint the shell already holds. If there is none yet, the faces stay as they are
    // until SetBankPasswordHint lays them out.
    LayOutFromHint();
}

void BankUI::SetPWFunBtnListern(bool bAdd) {
    const rt::Listener fn(this, &BankUI::onPWFun);
    for (int32_t i = 0; i < g_iPasswordFunBtnMax; ++i) {
        auto c = Clip(FunKey(i));
        if (!c) continue;
        Disarm(*c, fn);
        if (bAdd) ArmClick(*c, fn);
    }
}

void BankUI::SetPWNumBtnListern(bool bAdd) {
    const rt::Listener click(this, &BankUI::onPWNum), look(this, &BankUI::onPWNumLook);
    // Each number key carries two handlers: the click adds to the entry, while the four other
    // mouse events only change the look of its face.
    for (int32_t i = 0; i < g_iPasswordNumBtnMax; ++i) {
        auto c = Clip(NumKey(i));
        if (!c) continue;
        c->setMouseChildren(false);
        ezSetUIMCListen(bAdd, *c, rt::MouseEvent::CLICK, click, bAdd);
        for (auto evt : {rt::MouseEvent::MOUSE_OVER, rt::MouseEvent::MOUSE_OUT,
                         rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP})
            ezSetUIMCListen(bAdd, *c, evt, look);
    }
}

// A "disabled" function key is hidden and hears nothing.
void BankUI::SetPWFunBtnDisabled(int32_t i) {
    if (auto c = Clip(FunKey(i))) HideKey(*c, rt::Listener(this, &BankUI::onPWFun));
}

void BankUI::SetPWFunBtnEnable(int32_t i) {
    auto c = Clip(FunKey(i));
    if (!c) return;
    // Visibility comes first because ArmClick adds no handler to a hidden key.
    c->setVisible(true);
    ArmClick(*c, rt::Listener(this, &BankUI::onPWFun));
}

void BankUI::PasswordRuleTxt(const std::string& sText) {
    SetText("Password_mc.Rule_txt", sText);
}

void BankUI::SetPasswordCtrlMask(bool bOn) {
    if (auto mask = Clip("Password_mc.PasswordMask_mc")) mask->gotoAndStop(rt::Value(bOn ? 2 : 1));
}

// ---- the layout ------------------------------------------------------------------------------

std::vector<std::string> BankUI::GetHintInfoSort(const std::string& sHint) {
    // Cuts at each '&' and keeps empty fields, so a field's position still matches its key: "5&&9"
    // gives "5", "" and "9". An empty hint gives one empty field.
    std::vector<std::string> fields;
    size_t from = 0;
    while (true) {
        const size_t amp = sHint.find('&', from);
        fields.push_back(sHint.substr(from, amp == std::string::npos ? std::string::npos : amp - from));
        if (amp == std::string::npos) break;
        from = amp + 1;
    }
    return fields;
}

void BankUI::LayOutFromHint() {
    // The hint is kept encrypted in the shell and decrypted each time it is laid out. If
    // decryption gives nothing, the previous faces stay, and the log line says so without quoting
    // the hint.
    const std::string sHint = ShellField("g_sBankInfo").toString();
    if (sHint.empty()) return;
    const rt::Value plain = CallShell("RSADecrypt", {rt::Value(sHint)});
    if (plain.toString().empty()) {
        ezPushDebugMeg("Proc == LayOutFromHint : the hint could not be read" + std::string(kTag));
        return;
    }
    g_iNumSortValue = GetHintInfoSort(plain.toString());
    SetPasswordNumValue(g_iNumSortValue);
}

void BankUI::SetPasswordNumValue(const std::vector<std::string>& layout) {
    // The mask is on while the faces are rewritten and off afterwards. That last step also lifts
    // the mask left by a sent login or password, so a new layout makes the keypad usable again.
    SetPasswordCtrlMask(true);
    for (int32_t i = 0; i < g_iPasswordNumBtnMax; ++i) {
        if (auto look = Clip(Face(i) + ".Num_mc")) look->gotoAndStop(rt::Value(1));
        // Field i becomes the face of key i; with fewer than ten fields the remaining faces are
        // blank.
        SetText(Face(i) + ".Num_txt",
                static_cast<size_t>(i) < layout.size() ? layout[static_cast<size_t>(i)] : "");
    }
    SetPasswordCtrlMask(false);
}

void BankUI::SetBankPublicKey(const std::string& sKey) {
    g_sBankPublicKey = sKey;
}

void BankUI::SendReqPasswordHint(const std::string& sType, bool bIsError) {
    CallShell("Pkt_GCT2GWY_REQ_PASSWORD_HINT", {rt::Value(sType), rt::Value(bIsError)});
}

void BankUI::SetBankPasswordHint(const rt::Json& mObj) {
    auto f = BankReader(*this, mObj, "BNK2GCT_RSP_PASSWORD_HINT_PL");
    // Stored before anything else because LayOutFromHint reads the hint from the shell, both in
    // the branch below and when a page switch shows the keypad.
    SetShellField("g_sBankInfo", rt::Value(f.Text("password_hint")));
    g_sBankPublicKey = f.Text("public_key");
    const bool bOnPage = g_sWorkPageName == "PasswordPage" || g_sWorkPageName == "GuildPasswordPage";
    // With the keypad already open, SetBankFunPage would return early, so the keys are re-armed
    // and the new layout is applied here. If it is closed, opening it further down does the same
    // work.
    if (bOnPage) {
        SetPWFunBtnListern(false);
        SetPWFunBtnListern(true);
        SetPWFunBtnDisabled(1);
        SetPWNumBtnListern(false);
        SetPWNumBtnListern(true);
        LayOutFromHint();
    }
    const std::string sEnter = f.Text("enter_type");
    // After a refused entry only the typed keys are cleared. The page, the selected function and
    // the rule line stay, so a message written there remains readable.
    if (f.Flag("is_error")) {
        g_sPassword.clear();
        SetText("Password_mc.Passwords_txt", "");
    } else if (sEnter == "enter_bank") {
        if (g_sSelectBankFunType == "modify_password") {
            // Reset by hand, since the page switch is skipped when the keypad is already showing.
            // The rule text follows the switch, which would blank it.
            g_iSetPasswordStatus = 0;
            SetBankFunPage("PasswordPage");
            PasswordRuleTxt(BankText(11));
        } else if (g_sSelectBankFunType == "enter_bank") {
            SetBankFunPage("PasswordPage");
            PasswordRuleTxt(BankText(5));
        } else {
            PasswordRuleTxt(BankText(5));
        }
    } else if (sEnter == "send_to_member") {
        if (g_sSelectBankFunType == "modify_guildpassword") {
            g_iSetPasswordStatus = 0;
            SetBankFunPage("PasswordPage");
            PasswordRuleTxt(BankText(12));
        } else {
            PasswordRuleTxt("請輸入" + g_sMyGuildName + "的軍團基金密碼 (6~12個數字)");
        }
    }
    auto info = ezGetMainInfo().toObject();
    // The flag is turned off and saved before the help opens, so the introduction appears on the
    // first visit alone.
    if (info && info->getProperty("bFirstGoBank").toBool()) {
        info->setProperty("bFirstGoBank", rt::Value(false));
        CallShell("SaveLocalSetting");
        OpenHelp(1, BankText(59));
    }
}

// ---- keys ------------------------------------------------------------------------------------

void BankUI::onPWNumLook(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    const int32_t i = BankKeyNumber(c->name(), "PassNum", "_btn");
    auto look = Clip(Face(i) + ".Num_mc");
    if (!look) return;
    const std::string_view t = e.type();
    // Frame 1 is the resting look, used for leaving and for releasing the key; hovering gives 2
    // and pressing 3.
    int32_t frame = 1;
    if (t == rt::MouseEvent::MOUSE_OVER) frame = 2;
    if (t == rt::MouseEvent::MOUSE_DOWN) frame = 3;
    look->gotoAndStop(rt::Value(frame));
}

void BankUI::onPWNum(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (c) EnterPassword(BankKeyNumber(c->name(), "PassNum", "_btn"));
}

void BankUI::ShowMasked() {
    // The field receives one '*' per key, so the entry itself is never put on display.
    SetText("Password_mc.Passwords_txt", std::string(g_sPassword.size(), '*'));
}

void BankUI::EnterPassword(int32_t i) {
    // Keeps the entry to indices 0 to 9, which GetPassword relies on to turn each into one
    // character. A clip name that yields another number is ignored, as is a thirteenth key.
    if (i < 0 || i >= g_iPasswordNumBtnMax) return;
    if (g_sPassword.size() >= static_cast<size_t>(kPasswordMaxLen)) return;
    PlaySE("BankClick");
    g_sPassword.push_back(i);
    ShowMasked();
    // The sixth key brings up confirm. Later keys repeat the call without harm, because arming
    // replaces the handler.
    if (g_sPassword.size() >= static_cast<size_t>(g_iPasswordMinLen)) SetPWFunBtnEnable(1);
}

void BankUI::RemovePrevNum() {
    // Pressing delete on an empty entry is allowed; the check avoids pop_back on an empty vector,
    // which is undefined. Going from six keys to five hides confirm again.
    if (!g_sPassword.empty()) g_sPassword.pop_back();
    ShowMasked();
    if (g_sPassword.size() < static_cast<size_t>(g_iPasswordMinLen)) SetPWFunBtnDisabled(1);
}

void BankUI::ClearAllNum() {
    g_sPassword.clear();
    ShowMasked();
    SetPWFunBtnDisabled(1);
}

// The string holds key positions, not the digits drawn on the faces: pressing keys 3, 0 and 7
// gives "307" whatever the layout shows there.
std::string BankUI::GetPassword() const {
    std::string s;
    for (int32_t i : g_sPassword) s += static_cast<char>('0' + i);
    return s;
}

void BankUI::onPWFun(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    PlaySE("BankClick");
    switch (BankKeyNumber(c->name(), "PWFun", "_btn")) {
    case 0: PasswordForget(); break;
    case 1: PasswordConfirm(); break;
    case 2: SendBankLogout(); break;
    case 3: PasswordCancel(); break;
    case 4: ClearAllNum(); break;
    case 5: RemovePrevNum(); break;
    default: break;
    }
}

void BankUI::PasswordForget() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    // The web page needs both the player and the path list; without either it is skipped, yet the
    // bank is left all the same.
    if (player && paths) {
        const std::string id = std::to_string(player->iHstID);
        const rt::Value key = ezGetSessionKey();
        const rt::Value query = ezMakeWebURLEncode("hstID1=" + id + "&hstID2=" + id,
                                                   key.isNull() ? "" : key.toString());
        ShowFullStageWebView(*this, paths->sForgetBankPasswordUrl + query.toString(),
                             "PasswordForget");
    }
    SendBankLogout();
}

void BankUI::PasswordCancel() {
    // During bank entry there is no command page to return to, so cancelling leaves the bank
    // altogether.
    if (g_sSelectBankFunType == "enter_bank") {
        SendBankLogout();
    } else {
        SetBankFunPage("CommandPage");
    }
}

// ---- confirm, login and setting ----------------------------------------------------------------

void BankUI::PasswordConfirm() {
    const size_t n = g_sPassword.size();
    const bool bLength = n >= static_cast<size_t>(g_iPasswordMinLen) &&
                         n <= static_cast<size_t>(kPasswordMaxLen);
    // The selected function picks the password kind, and the shell's "no password" flags decide
    // between setting and logging in. The setting routes skip the length test here because their
    // two steps make it themselves and have to reset their own state.
    if (g_sSelectBankFunType == "send_to_member") {
        if (ShellField("g_bNoBankGuildPassword").toBool()) {
            SetBankPassWord("Guild");
        } else if (bLength) {
            SendBankLogin("Guild");
        } else {
            PasswordRuleTxt(BankText(8));
        }
    } else if (g_sSelectBankFunType == "modify_password") {
        SetBankPassWord("Login");
    } else if (g_sSelectBankFunType == "modify_guildpassword") {
        SetBankPassWord("Guild");
    } else if (ShellField("g_bNoBankPassword").toBool()) {
        SetBankPassWord("Login");
    } else if (bLength) {
        SendBankLogin("Login");
    } else {
        PasswordRuleTxt(BankText(7));
    }
}

void BankUI::SetBankPassWord(const std::string& sKind) {
    if (g_sPassword.empty()) {
        PasswordRuleTxt(BankText(2));
        return;
    }
    // Status 0 takes the first typing and status 1 its repeat, so the same confirm key serves both
    // steps.
    if (g_iSetPasswordStatus == 0) {
        FirstBankPassWordStep(sKind);
    } else {
        CheckBankPassWordStep(sKind);
    }
}

void BankUI::FirstBankPassWordStep(const std::string& sKind) {
    const bool bLogin = sKind == "Login";
    // The entry and its length are taken before the clear below. The copy waits in
    // g_sSetPasswordCheckTmp for the repeat, and is wiped again if the length is outside 6 to 12.
    g_sSetPasswordCheckTmp = GetPassword();
    const size_t n = g_sPassword.size();
    g_sPassword.clear();
    SetText("Password_mc.Passwords_txt", "");
    if (n >= static_cast<size_t>(g_iPasswordMinLen) && n <= static_cast<size_t>(kPasswordMaxLen)) {
        g_iSetPasswordStatus = 1;
        SetPWFunBtnDisabled(1);
        PasswordRuleTxt(BankText(bLogin ? 1 : 6));
    } else {
        g_sSetPasswordCheckTmp.clear();
        PasswordRuleTxt(BankText(bLogin ? 7 : 8));
    }
}

void BankUI::CheckBankPassWordStep(const std::string& sKind) {
    const bool bLogin = sKind == "Login";
    const std::string sRepeat = GetPassword();
    const size_t n = g_sPassword.size();
    const bool bLength =
        n >= static_cast<size_t>(g_iPasswordMinLen) && n <= static_cast<size_t>(kPasswordMaxLen);
    // The new password is sent only if the repeat has a valid length and equals the first typing.
    // After "123456", a repeat of "123465" is a mismatch and nothing is sent.
    if (bLength && sRepeat == g_sSetPasswordCheckTmp) {
        SetPWFunBtnDisabled(0);
        SendBankPasswordSet(sKind, sRepeat);
    } else if (bLength) {
        PasswordRuleTxt(BankText(bLogin ? 9 : 10));
        SetPWFunBtnDisabled(1);
    } else {
        PasswordRuleTxt(BankText(bLogin ? 7 : 8));
    }
    // Reached on success and failure alike: both typings are forgotten and the status returns to
    // 0, so after a mismatch the player starts again with the first typing, not with the repeat.
    g_sPassword.clear();
    g_sSetPasswordCheckTmp.clear();
    SetText("Password_mc.Passwords_txt", "");
    g_iSetPasswordStatus = 0;
}

// Encrypts with the key from the last hint reply. An empty result is the sign of failure, and both
// senders test for it before building a packet.
std::string BankUI::Scrumbled(const std::string& sEntry) {
    return CallShell("RSAEncrypt", {rt::Value(g_sBankPublicKey), rt::Value(sEntry)}).toString();
}

void BankUI::KeyUnusable() {
    // An empty cipher would reach the bank as a wrong password. Without a key that encrypts the
    // bank cannot be used: it is left as a refused entry leaves it, and the next entry brings a
    // new key.
    ezPushDebugMeg("Proc == KeyUnusable : the bank's public key cannot encrypt" + ezUITag());
    // The bank is left before the box is shown, so the message appears over the lobby's side of
    // the flow and no packet with an entry has gone out.
    SendBankLogout();
    ezSetMegBoxStatus(true, "Normal", std::string(kUnavailableText), 0);
}

void BankUI::SendBankPasswordSet(const std::string& sKind, const std::string& sEntry) {
    const std::string sScrumbled = Scrumbled(sEntry);
    if (sScrumbled.empty()) return KeyUnusable();
    PasswordRuleTxt(BankText(4));
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_BANK_SET_PASS"},
                             {"seq_check", ShellField("g_sBankSeqCheck").toString()},
                             {"password_scrumbled", sScrumbled},
                             {"password_type", sKind == "Login" ? "enter_bank" : "send_to_member"}},
                    kTag);
    // Masking the pad and hiding confirm keep the same request from being sent twice while the
    // answer is awaited. The next layout or a fresh showing of the page lifts the mask.
    SetPasswordCtrlMask(true);
    SetPWFunBtnDisabled(1);
}

void BankUI::SendBankLogin(const std::string& sKind) {
    const std::string sScrumbled = Scrumbled(GetPassword());
    if (sScrumbled.empty()) return KeyUnusable();
    // The sequence check is read from the shell at the moment of sending; SendBankLogout empties
    // it, so it belongs to one visit.
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_BANK_LOGIN"},
                             {"seq_check", ShellField("g_sBankSeqCheck").toString()},
                             {"password_scrumbled", sScrumbled},
                             {"login_type", sKind == "Login" ? "enter_bank" : "send_to_member"}},
                    kTag);
    SetPasswordCtrlMask(true);
    SetPWFunBtnDisabled(1);
}

void BankUI::BankPasswordSetFinish(const std::string& sType) {
    g_sPassword.clear();
    PasswordRuleTxt(BankText(2));
    SetText("Password_mc.Passwords_txt", "");
    // Clearing the matching flag makes PasswordConfirm take the login route from now on; the other
    // kind's flag is untouched. A new hint is then requested so the player can log in with the
    // password just set.
    if (sType == "enter_bank") SetShellField("g_bNoBankPassword", rt::Value(false));
    if (sType == "send_to_member") SetShellField("g_bNoBankGuildPassword", rt::Value(false));
    SendReqPasswordHint(sType, false);
}

void BankUI::SendBankSendGulidMember() {
    // Set before the request, because the reply's handling and the keypad's prompts are chosen by
    // this field. The forgotten-password key is restored as well, in case an earlier password
    // setting hid it.
    g_sSelectBankFunType = "send_to_member";
    SetPWFunBtnEnable(0);
    CallShell("Pkt_GCT2GWY_REQ_ENTER_BANK", {rt::Value("send_to_member")});
}

}  // namespace lobby_screens
