/*
 * Runs the settings panel of three games: numbered buttons whose frames show the sound and guild
 * chat switches. A show fits the panel to the screen, sets the frames from the local setting
 * record and adds the listeners; a release takes the listeners off. A click changes the record and
 * sets the frames again from it, and button 0 has the settings saved and the page left. The race
 * game also counts its buttons on each show and shows the state of the account link.
 */
#include "OrbAPI/SettingViewBase.h"

#include <algorithm>
#include <cstdlib>

#include "BasicClient/InlineFont.h"
#include "OrbAPI/LanguageText.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/net/Url.h"
#include "runtime/text/TextField.h"

namespace OrbAPI {

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kPress = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kOutside = rt::MouseEvent::RELEASE_OUTSIDE;
// Levels are kept as text, so both switching and testing use these strings and not numbers.
constexpr const char* kOn = "3";
constexpr const char* kOff = "0";
constexpr const char* kAccountLogin = "LOGIN_FROM_ACCOUNT_PASSWORD";

// The number between "Fun" and "_mc" of a button's name, or -1.
int32_t ButtonNumber(std::string_view sName) {
    if (sName.substr(0, 3) != "Fun") return -1;
    const size_t end = sName.find("_mc");
    // "Fun12_mc" has "_mc" at 5 and gives 12; "Fun_mc" has it at 3, with no digits between, and
    // gives -1.
    if (end == std::string_view::npos || end <= 3) return -1;
    int32_t n = 0;
    for (char c : sName.substr(3, end - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Only the text "3" is on. A number 3, another level or a missing field counts as off, so the next
// flip sets it to "3".
bool IsOn(const rt::Value& level) { return level.isString() && level.toString() == kOn; }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

SettingViewBase::SettingViewBase(Game eGame, std::string_view sTag)
    : g_iFunBtnMax(eGame == Game::Dice ? 3 : 4), eGame_(eGame), sTag_(sTag) {
    if (eGame_ == Game::Race) return;  // counted and made whole on each show
    // With mouse children off, the mouse events come from the button clip itself and not from what
    // is drawn inside it.
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (auto b = Button(i)) b->setMouseChildren(false);
    if (eGame_ != Game::Dice) return;
    // The field carries a number in the design, so it is hidden from the player and kept out of
    // the mouse's way.
    if (auto code = childAs<rt::TextField>("GameCode_txt")) {
        code->setVisible(false);
        code->setMouseEnabled(false);
        const std::string text = code->text();
        // The empty test is needed because all_of is true for an empty text. Text with anything
        // but digits gives 0.
        g_iGameCode = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; })
                          ? std::atoi(text.c_str())
                          : 0;
    }
    // Game code 2 has no guild chat switch on show; UIScreenModify treats its leave button
    // differently as well.
    if (g_iGameCode == 2)
        if (auto guild = Button(2)) guild->setVisible(false);
}

void SettingViewBase::bindMembers(rt::ClassBinder<SettingViewBase>& b) {
    using C = SettingViewBase;
    b.method("BuildSWFUI", &C::BuildSWFUI)
        .method("UpdateUIData", &C::UpdateUIData)
        .method("Pkt_GCT2WEB_ACCOUNT_INFO", &C::Pkt_GCT2WEB_ACCOUNT_INFO)
        .field("g_iFunBtnMax", &C::g_iFunBtnMax)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify)
        .field("g_iGameCode", &C::g_iGameCode);
}

// Gives null when the design lacks the button, so callers test the result.
std::shared_ptr<rt::MovieClip> SettingViewBase::Button(int32_t iIndex) const {
    return childAs<rt::MovieClip>("FunUI_mc.Fun" + std::to_string(iIndex) + "_mc");
}

// ---- show, hide, release ----------------------------------------------------------------------

void SettingViewBase::ezDoInit() {
    if (eGame_ == Game::Race) {
        // Counted before the calls below, because SetListen walks g_iFunBtnMax. Dice and poker
        // have their count from the constructor.
        CountButtons();
    } else if (ezGetOrbParam().isNull()) {
        ezPushDebugMeg("Proc == DoInit Error : No Lobby" + sTag_);
        // Returns before any listener is added, so without a lobby the buttons do not react.
        return;
    }
    // The frames are set before the listeners go on, so the first click meets buttons that already
    // show the record.
    UIScreenModify();
    UpdateUIData();
    SetListen(true);
    if (eGame_ == Game::Race) AccountLinkPart();
}

void SettingViewBase::ezDoRelease() {
    // Walks the same button count as the adding did, so g_iFunBtnMax must not change between a
    // show and its release.
    SetListen(false);
    ezPrintListenList(sTag_);
}

void SettingViewBase::DisposeUI(std::string_view sName) {
    EasyUI::DisposeUI(sName);
    // Lets the next BuildSWFUI through.
    bDisposed_ = true;
}

void SettingViewBase::BuildSWFUI() {
    // Acts once for each disposal: a build without a DisposeUI before it, or a second one in a
    // row, does nothing.
    if (!bDisposed_) return;
    bDisposed_ = false;
    ezDoCheckAddStage();
}

void SettingViewBase::CountButtons() {
    auto panel = childAs<rt::DisplayObjectContainer>("FunUI_mc");
    int32_t count = 0;
    // Stops at the first gap in the numbers: Fun0, Fun1 and Fun3 give 2, and Fun3 gets no
    // listener.
    while (panel && count < panel->numChildren() &&
           panel->getChildByName("Fun" + std::to_string(count) + "_mc"))
        ++count;
    g_iFunBtnMax = count;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (auto b = Button(i)) b->setMouseChildren(false);
}

// ---- screen fit ---------------------------------------------------------------------------------

void SettingViewBase::RedoScreenFit() {
    // Without this reset UIScreenModify would return at once.
    g_bIsScreenModify = false;
    UIScreenModify();
}

void SettingViewBase::UIScreenModify() {
    // The clips are shifted from where they stand, so a second run would shift them again; the
    // flag prevents that. Returning here leaves it unset, and a later show tries again.
    if (g_bIsScreenModify || !ezGetMainLoop()) return;
    const rt::Value gct = ezGetGCTParam();
    if (gct.isNull()) return;
    auto panel = childAs<rt::DisplayObject>("FunUI_mc");
    auto leave = childAs<rt::DisplayObject>("FunUI_mc.Fun0_mc");
    auto title = childAs<rt::DisplayObject>("FunUI_mc.Title_mc");
    auto bg = childAs<rt::DisplayObject>("BG_mc");
    // Must come before the moves below, while the clips are still where they were.
    screenFit.Keep({panel.get(), leave.get(), title.get(), bg.get()});
    const double fitX = RecordField(gct, "iMobileModifyPosX").toDouble();
    const double fitY = RecordField(gct, "iMobileModifyPosY").toDouble();
    // -1 means no shift on that axis. A wide screen with fitX at -1 still goes on to the vertical
    // test.
    if (RecordField(gct, "bIsWidthScreen").toBool() && fitX != -1) {
        // The panel is centred; the leave button stays where it is on the screen.
        if (panel) panel->setX(fitX);
        const bool back = eGame_ != Game::Dice || g_iGameCode != 2;
        // The button lies inside the panel, so the panel's shift is taken off again: with the
        // panel at 100, a button at 20 goes to -80 and still shows at 20. In dice with game code 2
        // it moves with the panel.
        if (leave && back) leave->setX(leave->x() - fitX);
        if (bg && eGame_ == Game::Poker) bg->setX(bg->x() + fitX);
    } else if (fitY != -1) {
        // The leave button and the title both lie in the panel, so both are moved back by the same
        // amount.
        if (panel) panel->setY(fitY);
        if (leave) leave->setY(leave->y() - fitY);
        if (title) title->setY(title->y() - fitY);
    }
    bc::InlineFont::SetUIInlineFont(panel.get());
    bc::InlineFont::SetUIInlineFont(title.get());
    g_bIsScreenModify = true;
}

// ---- state display and switches -----------------------------------------------------------

void SettingViewBase::UpdateUIData() {
    if (!ezGetMainLoop()) return;
    const rt::Value setting = ezGetLocalSetting();
    if (setting.isNull()) return;
    auto frame = [this](int32_t iButton, bool bOn) {
        // Frame 1 shows a switch that is on, frame 2 one that is off.
        if (auto b = Button(iButton)) b->gotoAndStop(rt::Value(bOn ? 1 : 2));
    };
    const bool music = IsOn(RecordField(setting, "sBGMusic"));
    const bool effects = IsOn(RecordField(setting, "sSoundEff"));
    const bool guild = RecordField(setting, "bShowGuildChat").toBool();
    // The button numbers differ by game: music is 1 in dice and poker but 3 in race. OnClick has
    // the same table, and the two must change together.
    switch (eGame_) {
        case Game::Dice:
            // One button stands for all sound in dice: it shows the music level, and OnClick sets
            // the other two levels to match.
            frame(1, music);
            frame(2, guild);
            break;
        case Game::Poker:
            frame(1, music);
            frame(2, effects);
            frame(3, IsOn(RecordField(setting, "sVoice")));
            break;
        case Game::Race:
            frame(1, guild);
            frame(2, effects);
            frame(3, music);
            break;
    }
}

void SettingViewBase::SetListen(bool bAdd) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        auto b = Button(i);
        if (!b) continue;
        ezSetUIMCListen(bAdd, *b, kClick, rt::Listener(this, &SettingViewBase::OnClick), true);
        // Only button 0 reacts to press and release outside, because its frames show it pressed or
        // not. The frames of the others show their switch and must not change on a press.
        if (i != 0) continue;
        ezSetUIMCListen(bAdd, *b, kPress, rt::Listener(this, &SettingViewBase::OnPress), true);
        ezSetUIMCListen(bAdd, *b, kOutside, rt::Listener(this, &SettingViewBase::OnOut), true);
    }
}

void SettingViewBase::OnPress(rt::Event& e) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(2));
}

void SettingViewBase::OnOut(rt::Event& e) {
    // Needed because a release outside the button brings no click to set the frame back.
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(1));
}

void SettingViewBase::OnClick(rt::Event& e) {
    auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!mc) return;
    // A name that does not fit gives -1, which matches no branch below: the sound plays and no
    // setting changes.
    const int32_t index = ButtonNumber(mc->name());
    auto shell = ezGetMainLoop();
    // The sound plays at the effect level from before the click.
    if (shell && !shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")}))
        ezPushDebugMeg("Proc == onBtnClick : No PlayLobbySE" + sTag_);
    const rt::Value setting = ezGetLocalSetting();
    // Null when the setting is no object; the switches then change nothing.
    auto record = setting.toObject();
    auto flip = [&](const char* sLevel) {
        if (record)
            record->setProperty(sLevel, rt::Value(IsOn(RecordField(setting, sLevel)) ? kOff : kOn));
    };
    auto flipGuild = [&] {
        if (record)
            record->setProperty("bShowGuildChat",
                                rt::Value(!RecordField(setting, "bShowGuildChat").toBool()));
    };
    // Saving is asked for here and not at each switch, and comes before the lobby is told to
    // leave. The return skips the frame update, since no switch was changed.
    if (index == 0) {
        mc->gotoAndStop(rt::Value(1));
        if (shell && !shell->tryCallMethod("SaveLocalSetting"))
            ezPushDebugMeg("Proc == onBtnClick : No SaveLocalSetting" + sTag_);
        auto lobby = ezGetInterface("LobbyUI");
        if (!lobby || !lobby->tryCallMethod("LeaveSetting"))
            ezPushDebugMeg("Proc == onBtnClick : No LeaveSetting" + sTag_);
        return;
    }
    switch (eGame_) {
        case Game::Dice:
            if (index == 1) {
                // Worked out once, before the loop, so the three levels end up equal: with music
                // "3" and effects "0", all become "0". Flipping each by itself would keep them
                // apart.
                const char* all = IsOn(RecordField(setting, "sBGMusic")) ? kOff : kOn;
                for (const char* level : {"sBGMusic", "sSoundEff", "sVoice"})
                    if (record) record->setProperty(level, rt::Value(all));
            } else if (index == 2) {
                flipGuild();
            }
            break;
        case Game::Poker:
            if (index == 1) flip("sBGMusic");
            if (index == 2) flip("sSoundEff");
            if (index == 3) flip("sVoice");
            break;
        case Game::Race:
            if (index == 1) flipGuild();
            if (index == 2) flip("sSoundEff");
            if (index == 3) flip("sBGMusic");
            break;
    }
    // Reads the setting again, so the frames show what was stored and not what the click meant to
    // store.
    UpdateUIData();
}

// ---- account link (race) --------------------------------------------------------------------

void SettingViewBase::AccountLinkPart() {
    const rt::Value player = ezGetPlayerParam();
    if (player.isNull()) return;
    const std::string link = RecordField(player, "sIsAccountLink").toString();
    // Players who logged in with an account and password get neither the texts nor the request.
    if (RecordField(player, "sLoginFrom").toString() == kAccountLogin) return;
    // Anything but "0" asks the web for the account details, an empty link field included. Only
    // "0" goes on to the texts and button 7.
    if (link != "0") {
        Pkt_GCT2WEB_ACCOUNT_INFO();
        return;
    }
    const rt::Value lang = ezGetLanguageObj();
    const std::string nickname = RecordField(ezGetGCTParam(), "sNickname").toString();
    if (auto status = childAs<rt::TextField>("FunUI_mc.Status_txt"))
        status->setText(LanguageText(lang, "SettingMsg1"));
    // "&p0" marks the place of the nickname: "Hello &p0" becomes "Hello Ann" for a player called
    // Ann.
    if (auto info = childAs<rt::TextField>("FunUI_mc.Info_txt"))
        info->setText(ReplaceAll(LanguageText(lang, "SettingMsg0"), "&p0", nickname));
    if (auto link7 = Button(7)) link7->setVisible(true);
}

void SettingViewBase::Pkt_GCT2WEB_ACCOUNT_INFO() {
    auto shell = ezGetMainLoop();
    const rt::Value player = ezGetPlayerParam();
    const rt::Value paths = ezGetLobbyPathList();
    // All three are needed to build and send the request; without one it is dropped with no log
    // line.
    if (!shell || player.isNull() || paths.isNull()) return;
    const rt::Value key = ezGetSessionKey();
    const rt::Value query =
        ezMakeWebURLEncode("hstID1=" + std::to_string(RecordField(player, "iHstID").toInt()),
                           key.isNull() ? "" : key.toString());
    // The two parts are joined with nothing between them, so a separator has to come from one of
    // them.
    const std::string url = RecordField(paths, "sAccountLinkInfoUrl").toString() +
                            (query.isNull() ? "" : query.toString());
    // The query is signed with the session: the line shows the address without it.
    ezPushDebugMeg("Proc == Pkt_GCT2WEB_ACCOUNT_INFO : " + rt::addressForLog(url) + sTag_);
    if (!shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0),
                                                rt::Value(sTag_),
                                                rt::Value("GCT2WEB_ACCOUNT_INFO")}))
        ezPushDebugMeg("Proc == Pkt_GCT2WEB_ACCOUNT_INFO : No bcSendHTTPReq" + sTag_);
}

}  // namespace OrbAPI
