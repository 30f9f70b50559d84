// The window's one click handler, acting by the clicked object's instance name, the Enter key,
// the input guards, the sticker and quick-phrase panel and the invitation answers.
#include <charconv>
#include <exception>

#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/text/TextEvent.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SettingParam;

namespace {

// Must match the controls btnSend0 to btnSend4 and the fields sendtxt_0 to sendtxt_4, which are
// numbered from 0.
constexpr int32_t kPhrases = 5;
constexpr uint32_t kEnter = 13;

using C = LbSocialTalkUI;
using Handler = void (*)(C&, rt::DisplayObject&);

// These keys, "saveTxt0" to "saveTxt4", name the phrases in the local settings; with other keys,
// phrases already stored would no longer be found.
std::string PhraseKey(int32_t k) { return "saveTxt" + std::to_string(k); }

// The number that ends a name ("pic_12" -> 12); -1 without one.
int32_t TrailingNumber(std::string_view name) {
    // Walks back from the end over the digits: for "pic_12" it stops at position 4 and the rest,
    // "12", is parsed.
    size_t at = name.size();
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9') --at;
    if (at == name.size()) return -1;
    // from_chars leaves n untouched when the digits do not fit an int32_t, so an oversized number
    // gives -1 as well.
    int32_t n = -1;
    std::from_chars(name.data() + at, name.data() + name.size(), n);
    return n;
}

std::string TextOf(const std::shared_ptr<rt::TextField>& f) { return f ? f->text() : std::string(); }

// The fixed names and what a click on each does.
const std::vector<std::pair<std::string_view, Handler>>& FixedControls() {
    // Built once, at the first call. The lambdas capture nothing, which lets them be stored as
    // plain function pointers; the window comes in as m and the clicked object as the second
    // argument.
    static const std::vector<std::pair<std::string_view, Handler>> table = {
        {"btnGuild", [](C& m, rt::DisplayObject&) { m.EnterGuildPage(); }},
        {"btnTalk", [](C& m, rt::DisplayObject&) { m.EnterTalkPage(); }},
        {"btnRank", [](C& m, rt::DisplayObject&) { m.EnterRankPage(); }},
        {"btnChannel", [](C& m, rt::DisplayObject&) { m.EnterChannelPage(); }},
        {"btnClose", [](C& m, rt::DisplayObject&) { m.controlWindow(false); }},
        {"btnEnter",
         [](C& m, rt::DisplayObject&) {
             if (auto box = m.Part("mcBigMaskWindow")) box->setVisible(false);
         }},
        // The guild page.
        {"mcGuildList",
         [](C& m, rt::DisplayObject&) {
             m.GoSubPage("mcGuild", 2);
             m.HidePlayerPanels();
             m.sendGuildMember();
         }},
        {"mcGuildTalk", [](C& m, rt::DisplayObject&) { m.EnterGuildTalk(); }},
        {"GuildWeb", [](C& m, rt::DisplayObject&) { m.CallGuildPageFun(); }},
        {"mcGuildStatus",
         [](C& m, rt::DisplayObject& t) {
             auto* clip = dynamic_cast<rt::MovieClip*>(&t);
             if (!clip) return;
             // Only the step from frame 1 to 2 asks for the members again; the step back just
             // changes the frame.
             if (clip->currentFrame() == 1) {
                 clip->gotoAndStop(rt::Value(2));
                 m.sendGuildMember();
             } else {
                 clip->gotoAndStop(rt::Value(1));
             }
         }},
        {"btnMakeGuild", [](C& m, rt::DisplayObject&) { m.SpinnerThen([&] { m.showMakeGuild(); }); }},
        {"mcJoinGuild", [](C& m, rt::DisplayObject&) { m.SpinnerThen([&] { m.showJoinGuild(); }); }},
        {"mcJoinNewGuild",
         [](C& m, rt::DisplayObject&) {
             m.SpinnerThen([&] { m.CallShellByName("Pkt_GCT2GWY_REQ_ADD_NEWBIE_GUILD"); });
         }},
        // The talk page.
        {"btnFriendList",
         [](C& m, rt::DisplayObject&) {
             m.GoSubPage("mcTalk", 1);
             m.HidePlayerPanels();
             m.sendFriendMember();
         }},
        {"btnTalkList",
         [](C& m, rt::DisplayObject&) {
             m.GoSubPage("mcTalk", 2);
             m.callNeedHistory("ALL_PERSON");
             m.HidePlayerPanels();
         }},
        {"mcFriendStatus",
         [](C& m, rt::DisplayObject& t) {
             if (auto* clip = dynamic_cast<rt::MovieClip*>(&t))
                 clip->gotoAndStop(rt::Value(clip->currentFrame() == 1 ? 2 : 1));
             // Asked for after the frame has changed, and whether or not the target was a clip.
             m.sendFriendMember();
         }},
        {"mcFriendSort",
         [](C& m, rt::DisplayObject& t) {
             // Steps through the frames and wraps round: with three frames the clicks give 2, 3,
             // 1.
             if (auto* clip = dynamic_cast<rt::MovieClip*>(&t))
                 clip->gotoAndStop(rt::Value(clip->currentFrame() >= clip->totalFrames() ? 1
                                                                                        : clip->currentFrame() + 1));
             m.sendFriendMember();
         }},
        {"btnSearchOpen",
         [](C& m, rt::DisplayObject&) {
             if (auto bar = m.Part("mcTalk.mcTopBar")) bar->setVisible(true);
             if (auto f = m.Part<rt::TextField>("mcTalk.mcTopBar.enter_txt")) f->setText("");
         }},
        {"btnCannel",
         [](C& m, rt::DisplayObject&) {
             if (auto bar = m.Part("mcTalk.mcTopBar")) bar->setVisible(false);
         }},
        {"btnClean",
         [](C& m, rt::DisplayObject&) {
             if (auto f = m.Part<rt::TextField>("mcTalk.mcTopBar.enter_txt")) f->setText("");
         }},
        {"btnSearch",
         [](C& m, rt::DisplayObject&) {
             m.SpinnerThen([&] {
                 auto f = m.Part<rt::TextField>("mcTalk.mcTopBar.enter_txt");
                 // The false leaves the timer alone, since SpinnerThen has already started it.
                 if (!TextOf(f).empty()) m.AskPlayerInfo(TextOf(f), false);
                 if (f) f->setText("");
             });
         }},
        {"mcAvatar",
         [](C& m, rt::DisplayObject& t) {
             // Only a conversation row's picture, on the conversation list.
             auto* row = t.parent();
             // The search is case-sensitive, so pictures in rows named "GuildtalkPersonListUnit_"
             // or "ChanneltalkPersonListUnit_", with a small t, do not pass.
             if (!row || row->name().find("TalkPersonListUnit_") == std::string::npos) return;
             if (m.SubPage("mcTalk") != 2) return;
             const std::string name = TextOf(row->childAs<rt::TextField>("txtName"));
             if (!name.empty()) m.AskPlayerInfo(name);
         }},
        {"mcTitleName",
         [](C& m, rt::DisplayObject&) {
             // The title names a player only inside a conversation, which is sub-page 3 of page 2.
             if (m.CurrentPage() != 2 || m.SubPage("mcTalk") != 3) return;
             const std::string name = TextOf(m.Part<rt::TextField>("mcTalk.mcTitleName.txtName"));
             if (!name.empty()) m.AskPlayerInfo(name);
         }},
        {"btnBackToTalkList",
         [](C& m, rt::DisplayObject&) {
             // On the list already, the click does nothing, so the history is not requested again.
             if (m.SubPage("mcTalk") == 2) return;
             m.ReleaseTitlePicture();
             m.GoSubPage("mcTalk", 2);
             m.callNeedHistory("ALL_PERSON");
         }},
        {"txtEnterText",
         [](C& m, rt::DisplayObject& t) {
             // Only the one-to-one input; the other inputs take clicks as inputs only.
             if (!t.parent() || t.parent()->name() != "mcTalk") return;
             // Each click in the field puts mcSendText back to frame 1 and sets the input guard
             // again.
             if (auto send = m.Part("mcTalk.mcSendText")) send->gotoAndStop(rt::Value(1));
             m.SetInputGuard("mcTalk");
         }},
        {"btnYes", [](C& m, rt::DisplayObject& t) { m.AnswerInvitation(t, true); }},
        {"btnNo", [](C& m, rt::DisplayObject& t) { m.AnswerInvitation(t, false); }},
        // The channel page.
        {"btnMsgBoard", [](C& m, rt::DisplayObject&) { m.CallmsgBoardPageFun(); }},
        // The player information pop-up.
        {"btnInfoWindowTalk", [](C& m, rt::DisplayObject&) { m.TalkToShownPlayer(); }},
        {"btnInfoWindowPlayerInfo", [](C& m, rt::DisplayObject&) { m.ShowPlayerinfoWeb(); }},
        {"btnInfoWindowInvFriend", [](C& m, rt::DisplayObject&) { m.sendInvFriend(m.g_iHstID); }},
        {"btnInfoWindowInvGuild", [](C& m, rt::DisplayObject&) { m.sendInvGuild(m.g_iHstID); }},
        {"btnInfoWindowReport", [](C& m, rt::DisplayObject&) { m.sendReport(m.g_reportSeq); }},
        {"btnInfoWindowMark", [](C& m, rt::DisplayObject&) { m.sendMark(m.g_reportSeq); }},
        {"btnInfoWindowCLose", [](C& m, rt::DisplayObject&) { m.HidePlayerPanels(); }},
        {"mcBGPlayerinfo", [](C& m, rt::DisplayObject&) { m.HidePlayerPanels(); }},
        // The chat panes' input and panel.
        {"btnSend", [](C& m, rt::DisplayObject&) { m.SendPaneInput(); }},
        {"btnPic", [](C& m, rt::DisplayObject&) { m.TogglePicPanel(); }},
        {"picClose", [](C& m, rt::DisplayObject&) { m.TogglePicPanel(); }},
        {"picSwitch0", [](C& m, rt::DisplayObject&) { m.ShowStickerView(); }},
        {"picSwitch1", [](C& m, rt::DisplayObject&) { m.ShowPhraseView(); }},
        {"btnSend0", [](C& m, rt::DisplayObject&) { m.SendPhrase(0); }},
        {"btnSend1", [](C& m, rt::DisplayObject&) { m.SendPhrase(1); }},
        {"btnSend2", [](C& m, rt::DisplayObject&) { m.SendPhrase(2); }},
        {"btnSend3", [](C& m, rt::DisplayObject&) { m.SendPhrase(3); }},
        {"btnSend4", [](C& m, rt::DisplayObject&) { m.SendPhrase(4); }},
    };
    return table;
}

}  // namespace

// Says whether a name belongs to a control rather than to a list row. "btnSend" gives true,
// "RankDataItem_3" false. txtEnterText and mcAvatar have handlers in the table but still give
// false.
bool LbSocialTalkUI::IsWindowControl(std::string_view sName) {
    for (const auto& [name, handler] : FixedControls())
        if (name == sName && name != "txtEnterText" && name != "txtName" && name != "mcAvatar") return true;
    // The prefix alone decides here and the number is not checked: "pic_99" gives true, though
    // mcMainTalkMouse sends stickers only for 1 to 24.
    for (std::string_view prefix : {"pic_", "mc_social_", "mcTitleBtn_"})
        if (sName.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// Exact names from the table are tried first and end the search. Other names are tested for the
// prefixes of numbered controls and rows, with the trailing number as the index.
void LbSocialTalkUI::mcMainTalkMouse(rt::Event& e) {
    // Uses the object that was hit, not the one listening. A channel row switches off its
    // children's mouse input, so a click on its text arrives with the row's own name.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    const std::string name = target->name();
    Line("Proc == mcMainTalkMouse : " + name);
    // A failure inside one click ends that click quietly; the window stays usable.
    try {
        for (const auto& [fixed, handler] : FixedControls()) {
            if (fixed != name) continue;
            handler(*this, *target);
            return;
        }
        const int32_t index = TrailingNumber(name);
        // Finds the text anywhere in the name, whereas IsWindowControl accepts a prefix only at
        // the start.
        auto has = [&](std::string_view prefix) { return name.find(prefix) != std::string::npos; };
        // The capital T matters: guild and channel row names contain "talkPersonListUnit_" with a
        // small t, so they do not match this test as well.
        if (has("TalkPersonListUnit_") && g_iSocialIndex == 0) enterPersonTalk(index);
        if (has("GuildtalkPersonListUnit_")) TapGuildRow(*target);
        if (has("ChanneltalkPersonListUnit_")) TapChannelRow(index);
        if (has("pic_") && index >= 1 && index <= 24) SendPaneSticker(index);
        // Case decides here too: "mcTitleBtn_2" has a capital B, so it skips this line and reaches
        // only rankInit below.
        if (has("btn_")) onSocialItemClick(e);
        if (has("mc_social_")) setSocail(index);
        if (has("RankDataItem_")) onSocialItemClick(e);
        if (has("mcTitleBtn_")) rankInit(index);
    } catch (const std::exception& ex) {
        Line("Proc == mcMainTalkMouse Error : " + name + " : " + ex.what());
    }
}

// ---- page entries ----------------------------------------------------------------------------

void LbSocialTalkUI::EnterGuildPage() {
    // The index is not the page number: index 0 goes with page 2, 1 with page 1 and 3 with page 5.
    // CurrentPane and SendByPane go by the index, so each page entry has to set it along with the
    // page.
    g_iSocialIndex = 1;
    GoPage(1);
    HidePlayerPanels();
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // Without player data, or with a guild ID of 0 or less, the page stops at sub-page 1 and no
    // guild history is requested.
    if (!player || player->iGuildID <= 0) {
        GoSubPage("mcGuild", 1);
        return;
    }
    EnterGuildTalk();
    if (auto mark = Part("mcNewGuild")) mark->setVisible(false);
}

// Reached from the guild page's entry and from its mcGuildTalk button. It leaves g_iSocialIndex
// alone and so relies on EnterGuildPage having set it to 1; otherwise a line typed here would go
// to another pane's recipient.
void LbSocialTalkUI::EnterGuildTalk() {
    callNeedHistory("GUILD");
    GoSubPage("mcGuild", 3);
    if (auto input = Part<rt::TextField>("mcGuild.txtEnterText")) input->setText("");
    if (auto panel = Part("mcGuild.PicPanel")) panel->setVisible(false);
    SetInputGuard("mcGuild");
    NewStickerPanelScroller("mcGuild");
}

void LbSocialTalkUI::EnterTalkPage() {
    g_iSocialIndex = 0;
    GoPage(2);
    HidePlayerPanels();
    // With no friend message the friend list opens; otherwise the conversation list does, with its
    // history requested.
    if (!g_hasFriendMessage) {
        GoSubPage("mcTalk", 1);
        sendFriendMember();
    } else {
        GoSubPage("mcTalk", 2);
        callNeedHistory("ALL_PERSON");
    }
}

void LbSocialTalkUI::EnterChannelPage() {
    g_iSocialIndex = 3;
    GoPage(5);
    for (std::string_view part : {"mcChannel.PicPanel", "mcChannel.mcPlayerInfo", "mcChannel.mcChannelName",
                                  "mcChannel.mcShowName"})
        if (auto clip = Part(part)) clip->setVisible(false);
    // Set before the call, because the ping handler compares against this name: a ping for
    // "mahjong" then gets a pong instead of another call.
    g_NowChannelName = "mahjong";
    callMgaChannel("mahjong", false);
    NewStickerPanelScroller("mcChannel");
}

void LbSocialTalkUI::TalkToShownPlayer() {
    // Inside an open conversation nothing happens: the pop-up stays and the conversation partner
    // does not change.
    if (CurrentPage() == 2 && SubPage("mcTalk") == 3) return;
    g_iSocialIndex = 0;
    HidePlayerPanels();
    GoPage(2);
    GoSubPage("mcTalk", 3);
    // SendByPane addresses one-to-one messages to this name, so it has to be set before the player
    // can send from the pane.
    sNowTalkPersonName = g_hstName;
    if (auto panel = Part("mcTalk.PicPanel")) panel->setVisible(false);
    SetInputGuard("mcTalk");
    callNeedHistory("PERSON", g_iHstID);
}

// Each page has its own copy of the pop-up, so all four are hidden whichever page is open; a
// missing one is skipped.
void LbSocialTalkUI::HidePlayerPanels() {
    for (std::string_view part : {"mcGuild.mcPlayerInfo", "mcTalk.mcPlayerInfo", "mcMessage.mcPlayerInfo",
                                  "mcChannel.mcPlayerInfo"})
        if (auto clip = Part(part)) clip->setVisible(false);
}

// Runs fn before returning, which is why callers may pass lambdas that capture their locals by
// reference.
void LbSocialTalkUI::SpinnerThen(const std::function<void()>& fn) {
    ShowSpinner(true);
    strtLoadingTime();
    fn();
}

void LbSocialTalkUI::CallShellByName(std::string_view sName) { CallShell(sName); }

void LbSocialTalkUI::AskPlayerInfo(const std::string& sName, bool bTimer) {
    // Callers pass false when no timer should start here: the search button has started it through
    // SpinnerThen, and a search by the Enter key runs without one.
    if (bTimer) strtLoadingTime();
    Pkt_GCT2GWY_REQ_COMMUNITY_LIST_PLAYER_INFO("PLAYER_INFO", {sName});
}

void LbSocialTalkUI::TapGuildRow(rt::DisplayObject& mRow) {
    auto* row = dynamic_cast<rt::DisplayObjectContainer*>(&mRow);
    if (!row) return;
    // Taken before the date check, so tapping a date row also replaces the sequence used for
    // reports.
    g_reportSeq = TextOf(row->childAs<rt::TextField>("seq_txt"));
    // A date row has no name and asks for nothing.
    auto* clip = dynamic_cast<rt::MovieClip*>(row);
    if (clip && clip->currentFrame() == 1) return;
    // Used as it stands, without the cut at ":" that TapChannelRow makes.
    const std::string name = TextOf(row->childAs<rt::TextField>("txtName"));
    if (!name.empty()) AskPlayerInfo(name);
}

// ---- the chat panes ---------------------------------------------------------------------------

std::string LbSocialTalkUI::CurrentPane() const {
    // An index without a chat pane gives an empty string, and callers take that as a sign to do
    // nothing.
    switch (g_iSocialIndex) {
        case 0: return "mcTalk";
        case 1: return "mcGuild";
        case 3: return "mcChannel";
        default: return {};
    }
}

// Picks the recipient by the same index that CurrentPane uses for the input field. A new pane
// needs a case in both, or its text would be read and then sent nowhere.
void LbSocialTalkUI::SendByPane(const std::string& sText) {
    switch (g_iSocialIndex) {
        case 0: send_GCT2GWY_NTF_CHAT(sNowTalkPersonName, sText); break;
        case 1: send_GCT2GWY_NTF_CHAT_Guild(sText); break;
        case 3: send_GCT2MGA_NTF_CHANNEL_SPEAK_PL(sText); break;
        default: break;
    }
}

void LbSocialTalkUI::SendPaneInput() {
    const std::string pane = CurrentPane();
    if (pane.empty()) return;
    auto input = Part<rt::TextField>(pane + ".txtEnterText");
    // An empty field sends nothing. The text is passed on before the field is cleared.
    if (!input || input->text().empty()) return;
    SendByPane(input->text());
    input->setText("");
}

void LbSocialTalkUI::TogglePicPanel() {
    const std::string pane = CurrentPane();
    // The empty-pane test comes first so that no path beginning with "." is looked up.
    if (auto panel = pane.empty() ? nullptr : Part(pane + ".PicPanel")) panel->setVisible(!panel->visible());
}

void LbSocialTalkUI::ShowStickerView() {
    const std::string pane = CurrentPane();
    auto panel = pane.empty() ? nullptr : Part(pane + ".PicPanel");
    if (!panel) return;
    // Frame 1 is the sticker view and frame 2 the phrase view. The icons and the phrase fields are
    // switched as well, so that only one set shows.
    panel->gotoAndStop(rt::Value(1));
    if (auto icons = panel->childAs<rt::DisplayObject>("mcIconMove")) icons->setVisible(true);
    if (auto phrases = panel->childAs<rt::DisplayObject>("mcTxtPanel")) phrases->setVisible(false);
    NewStickerPanelScroller(pane);
}

void LbSocialTalkUI::ShowPhraseView() {
    const std::string pane = CurrentPane();
    auto panel = pane.empty() ? nullptr : Part(pane + ".PicPanel");
    if (!panel) return;
    panel->gotoAndStop(rt::Value(2));
    if (auto icons = panel->childAs<rt::DisplayObject>("mcIconMove")) icons->setVisible(false);
    if (auto phrases = panel->childAs<rt::DisplayObject>("mcTxtPanel")) phrases->setVisible(true);
    // Every opening fills the fields again; without stored phrases they keep the defaults.
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    if (!setting) return;
    for (int32_t k = 0; k < kPhrases; ++k) {
        const auto it = setting->mExtendParam.find(PhraseKey(k));
        // A missing or non-string entry is passed over, and that field keeps the text it has.
        if (it == setting->mExtendParam.end() || !it->is_string()) continue;
        if (auto f = Part<rt::TextField>(pane + ".PicPanel.mcTxtPanel.sendtxt_" + std::to_string(k)))
            f->setText(it->get<std::string>());
    }
}

// Sends one phrase but stores all five. Text edited in field 3 is therefore saved even when the
// player sends phrase 0.
void LbSocialTalkUI::SendPhrase(int32_t iPhrase) {
    const std::string pane = CurrentPane();
    if (pane.empty()) return;
    if (auto panel = Part(pane + ".PicPanel")) panel->setVisible(false);
    const std::string fields = pane + ".PicPanel.mcTxtPanel.sendtxt_";
    // Sent as it stands, an empty phrase included; the sender cuts it.
    SendByPane(TextOf(Part<rt::TextField>(fields + std::to_string(iPhrase))));
    if (auto input = Part<rt::TextField>(pane + ".txtEnterText")) input->setText("");
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    // The phrase has gone out by now; without settings only the saving is left out.
    if (!setting) return;
    for (int32_t k = 0; k < kPhrases; ++k)
        setting->mExtendParam[PhraseKey(k)] = TextOf(Part<rt::TextField>(fields + std::to_string(k)));
    CallShell("SaveLocalSetting");
}

void LbSocialTalkUI::SendPaneSticker(int32_t iNumber) {
    const std::string pane = CurrentPane();
    if (pane.empty()) return;
    if (auto panel = Part(pane + ".PicPanel")) panel->setVisible(false);
    // Whatever was half typed in the pane is dropped when a sticker is sent.
    if (auto input = Part<rt::TextField>(pane + ".txtEnterText")) input->setText("");
    SendSticker(iNumber);
}

// ---- the Enter key and the input guards -------------------------------------------------------

void LbSocialTalkUI::testKeyboard(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
    if (!key || key->keyCode != kEnter || !g_mcTalkMain) return;
    const int32_t page = CurrentPage();
    // Page and index must agree, because SendPaneInput chooses its pane by the index alone; with a
    // stale index Enter would send from a pane that is not on screen.
    if (page == 1 && SubPage("mcGuild") == 3 && g_iSocialIndex == 1) {
        SendPaneInput();
    } else if (page == 2 && g_iSocialIndex == 0) {
        if (SubPage("mcTalk") == 3) {
            // Outside a conversation, Enter serves the search bar, and only while the bar is
            // visible.
            SendPaneInput();
        } else if (auto bar = Part("mcTalk.mcTopBar"); bar && bar->visible()) {
            auto f = Part<rt::TextField>("mcTalk.mcTopBar.enter_txt");
            if (!TextOf(f).empty()) AskPlayerInfo(TextOf(f), false);
            if (f) f->setText("");
        }
    } else if (page == 5 && g_iSocialIndex == 3) {
        SendPaneInput();
    }
}

void LbSocialTalkUI::GuardInput(rt::Event& e) {
    auto* field = dynamic_cast<rt::TextField*>(e.currentTarget());
    if (!field) return;
    // Over the limit: cut back to whole characters and refuse this input.
    if (rt::utf16::length(field->text()) > kSentUnits) {
        field->setText(rt::utf16::cut(field->text(), kSentUnits));
        e.preventDefault();
    }
}

void LbSocialTalkUI::onTextInput(rt::Event& e) { GuardInput(e); }

void LbSocialTalkUI::onTextInput2(rt::Event& e) { GuardInput(e); }

void LbSocialTalkUI::SetInputGuard(std::string_view sPane) {
    auto input = Part<rt::TextField>(std::string(sPane) + ".txtEnterText");
    if (!input) return;
    const bool bGuild = sPane == "mcGuild";
    // The guild input listens with onTextInput2 and the others with onTextInput; both lead to
    // GuardInput, so the limit is the same in all panes.
    ezSetUIObjListen(true, *input, rt::TextEvent::TEXT_INPUT,
                     bGuild ? rt::Listener(this, &LbSocialTalkUI::onTextInput2)
                            : rt::Listener(this, &LbSocialTalkUI::onTextInput),
                     sPane);
}

// ---- invitation answers -----------------------------------------------------------------------

void LbSocialTalkUI::AnswerInvitation(rt::DisplayObject& mButton, bool bAccept) {
    auto* row = mButton.parent();
    // rfind with position 0 matches only at the start of the name, so buttons outside a
    // "talkUnit_" row are ignored.
    if (!row || row->name().rfind("talkUnit_", 0) != 0) return;
    const std::string kind = row->getProperty("sInvKind").toString();
    const std::string idText = TextOf(row->childAs<rt::TextField>("txtHstId"));
    int64_t inviter = 0;
    // Reads the leading digits of the hidden ID text; with none, inviter stays 0.
    std::from_chars(idText.data(), idText.data() + idText.size(), inviter);
    sendInvYesNO(kind, inviter, bAccept);
    // Both buttons go after either answer, so the row cannot be answered a second time.
    for (std::string_view b : {"btnYes", "btnNo"})
        if (auto c = row->childAs<rt::DisplayObject>(b)) c->setVisible(false);
    // Only a row of the loaded history has a stored entry to delete.
    const int64_t entry = row->getProperty("iHistoryIndex").toInt();
    // Checked against the current list, since the index was stored on the row earlier; a negative
    // one ends here with the answer already sent.
    if (entry < 0 || static_cast<size_t>(entry) >= aTalkPersonData.size()) return;
    const rt::Json& m = aTalkPersonData[static_cast<size_t>(entry)];
    // m is const, so operator[] cannot add a missing key; the string test before it makes sure
    // that the key exists. Otherwise the date becomes empty.
    g_created_dt = m.is_object() && m.value("created_dt", rt::Json()).is_string()
                       ? m["created_dt"].get<std::string>()
                       : std::string();
    // Comes last, once g_created_dt holds the date of the answered entry.
    callNeedHistory("REMOVE", g_iHstID);
}

}  // namespace modules::socialtalk
