/*
 * Keeps the chat lines in two parallel vectors, g_aChatList and g_aMsgPosY, ordered from the top
 * row to the bottom one. ezDoInit asks for the first page and starts the drag gesture; entries of
 * a page come in through AddGuildMsgByFront, and SetMsgPos ends the page by laying the rows out
 * again. Reaching the top of the list asks for an older page through onListEvent, while
 * g_bReqNoRsp blocks further requests until an answer comes. AddGuildMsg adds live lines at the
 * bottom. ezDoRelease empties the vectors and resets the paging fields in the player data.
 */
#include "lobby_screens/GuildChatUI.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "lobby_screens/ChatRecord.h"
#include "lobby_screens/RewardClips.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;
using MobileLobby::LobbyData::PlayerParam;

const ScreenRegistration<GuildChatUI> kRegistration("GuildChatUI");

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kUp = rt::MouseEvent::MOUSE_UP;
constexpr std::string_view kOut = rt::MouseEvent::ROLL_OUT;
constexpr std::string_view kGuild = "guild";
// The area of the panel within which the list is dragged and thrown.
const std::vector<double> kDragArea = {7, 34, 464, 364};
constexpr double kPanelCloseLift = 34;

}  // namespace

GuildChatUI::GuildChatUI() = default;
GuildChatUI::~GuildChatUI() {
    // The gesture's callbacks hold a bare this, so it is disposed before the window goes. After
    // ezDoRelease the pointer is already null and nothing is left to do.
    if (g_mListGesture) g_mListGesture->Dispose(kTag);
}

void GuildChatUI::bindMembers(rt::ClassBinder<GuildChatUI>& b) {
    using C = GuildChatUI;
    b.method("AddGuildMsg", &C::AddGuildMsg)
        .method("AddGuildMsgByFront", &C::AddGuildMsgByFront)
        .method("SetMsgPos", &C::SetMsgPos)
        .field("g_bReqNoRsp", &C::g_bReqNoRsp)
        .field("g_iViewX", &C::g_iViewX);
}

std::shared_ptr<rt::MovieClip> GuildChatUI::Child(const std::string& sPath) const {
    return childAs<rt::MovieClip>(sPath);
}

void GuildChatUI::CallShell(std::string_view sName, const rt::Args& args) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->tryCallMethod(sName, args))
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No shell operation" + ezUITag());
}

// ---- opening and closing ------------------------------------------------------------------------

void GuildChatUI::ezDoInit() {
    EasyUI::ezDoInit();
    // Without the shell the window does not count as open: open_ stays false, and
    // AddGuildMsgByFront then drops its entries.
    if (!ezGetMainLoop()) return;
    open_ = true;
    if (!fitted_) {
        fitted_ = true;
        FitToScreen();
    }
    // Every opening starts from the newest page, whatever a page that came late left behind.
    if (g_aChatList.empty()) {
        if (auto player = ezAs<PlayerParam>(ezGetPlayerParam())) {
            // AskPage reads the index and the date from the player data, so both have to be reset
            // before it is called.
            player->iGuildChatIndex = 0;
            player->sGuildChatDate.clear();
        }
        AskPage();
    }
    ArmControls(true);
    auto list = Child("GuildChat_mc.LineList_mc");
    auto panel = Child("GuildChat_mc");
    if (list && panel) {
        // The gesture lives for one opening: it is made here and ezDoRelease disposes of it.
        g_mListGesture = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s); });
        g_mListGesture->ListGestureInit(list, panel, kDragArea,
                                        [this](const std::string& e) { onListEvent(e); });
    } else {
        ezPushDebugMeg("Proc == ezDoInit : No LineList_mc" + ezUITag());
    }
}

void GuildChatUI::ezDoRelease() {
    ArmControls(false);
    if (g_mListGesture) {
        g_mListGesture->Dispose(kTag);
        g_mListGesture.reset();
    }
    // The rows are taken off their parent before the vectors are cleared. Clearing the vectors
    // alone would leave the rows on the display list, showing at the next opening.
    auto list = Child("GuildChat_mc.LineList_mc");
    for (const auto& row : g_aChatList)
        if (row->parent()) row->parent()->removeChild(row.get());
    g_aChatList.clear();
    g_aMsgPosY.clear();
    // Dragging and SetListPos move the list itself, so its y goes back to 43 for the next opening.
    if (list) list->setY(kListY);
    // Only a window that was really opened touches the paging fields; a release without an opening
    // leaves the player data as it is.
    if (open_) {
        if (auto player = ezAs<PlayerParam>(ezGetPlayerParam())) {
            player->iGuildChatIndex = -1;
            player->sGuildChatDate.clear();
        }
    }
    open_ = false;
    EasyUI::ezDoRelease();
}

void GuildChatUI::FitToScreen() {
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!gct) return;
    auto panel = Child("GuildChat_mc");
    auto input = Child("ImputBG_mc");
    auto close = Child("GuildChat_mc.Fun0_mc");
    // On a wide screen the panel and the input bar move sideways, and an x of -1 means no
    // adjustment. Otherwise the panel moves down and the y is the value tested for -1.
    if (gct->bIsWidthScreen) {
        if (gct->iMobileModifyPosX == -1) return;
        if (panel) panel->setX(gct->iMobileModifyPosX);
        if (input) input->setX(gct->iMobileModifyPosX);
        if (close) close->setY(gct->iMobileModifyPosY);
    } else if (gct->iMobileModifyPosY != -1) {
        if (panel) panel->setY(gct->iMobileModifyPosY);
        if (input) {
            input->setX(gct->iMobileModifyPosX);
            // Rests the input bar on the bottom edge of the stage, whatever its own height is.
            if (rt::Stage* s = stage()) input->setY(s->stageHeight() - input->height());
        }
        // The close button stands 34 above the panel's offset: with an offset of 60 it gets y 26.
        if (close) close->setY(gct->iMobileModifyPosY - kPanelCloseLift);
    }
}

void GuildChatUI::ArmControls(bool bOn) {
    // Repeating the current state changes nothing, so listeners are not added twice when ezDoInit
    // runs again without a release.
    if (armed_ == bOn) return;
    armed_ = bOn;
    auto arm = [&](const std::shared_ptr<rt::MovieClip>& button) {
        if (!button) return;
        button->setMouseChildren(false);
        button->setButtonMode(bOn);
        // Frame 1 is set on disarming as well, so a button held down while the window closes does
        // not come back pressed.
        button->gotoAndStop(rt::Value(1));
        Arm(button, kDown, this, &GuildChatUI::onCloseDown, bOn);
        Arm(button, kOut, this, &GuildChatUI::onCloseOut, bOn);
        Arm(button, kClick, this, &GuildChatUI::onCloseClick, bOn);
    };
    auto panelClose = Child("GuildChat_mc.Fun0_mc");
    if (bOn) {
        // Remembers whether the panel's close button was armed. Disarming follows this flag and
        // not the visibility at that time, or a button hidden in between would keep its listeners.
        panelCloseArmed_ = panelClose && panelClose->visible();
        if (panelCloseArmed_) arm(panelClose);
    } else if (panelCloseArmed_) {
        arm(panelClose);
        panelCloseArmed_ = false;
    }
    arm(Child("Title_mc.Fun0_mc"));
    if (auto send = Child("ImputBG_mc.SendMsg_mc")) {
        send->setMouseChildren(false);
        send->setButtonMode(bOn);
        send->gotoAndStop(rt::Value(1));
        // The line is sent on the press, not on a click; the release only puts the frame back.
        Arm(send, kDown, this, &GuildChatUI::onSendDown, bOn);
        Arm(send, kUp, this, &GuildChatUI::onSendUp, bOn);
    }
}

void GuildChatUI::onCloseDown(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(2));
}

void GuildChatUI::onCloseOut(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(1));
}

void GuildChatUI::onCloseClick(rt::Event& e) {
    CallShell("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(1));
    // The window does not release itself here. The shell does the closing.
    CallShell("LeaveGuildChat");
}

// ---- sending ------------------------------------------------------------------------------------

void GuildChatUI::onSendDown(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(2));
    auto field = childAs<rt::TextField>("ImputBG_mc.Input_mc.Input_txt");
    if (!field) return;
    const std::string text = field->text();
    // A field holding just a carriage return counts as empty, so pressing Enter alone sends
    // nothing.
    if (text.empty() || text == "\r") return;
    // The line goes as typed; it shows when a history page brings it back.
    CallShell("Pkt_GCT2GWY_NTF_CHAT", {rt::Value(kGuild), rt::Value(kGuild), rt::Value(kGuild),
                                       rt::Value(text)});
    field->setText("");
}

void GuildChatUI::onSendUp(rt::Event& e) {
    if (auto* b = dynamic_cast<rt::MovieClip*>(e.currentTarget())) b->gotoAndStop(rt::Value(1));
}

// ---- pages --------------------------------------------------------------------------------------

void GuildChatUI::AskPage() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (!player) return;
    CallShell("Pkt_GCT2GWY_REQ_GUILD_LINE",
              {rt::Value(player->iGuildID), rt::Value(player->sGuildChatDate),
               rt::Value(player->iGuildChatIndex)});
}

void GuildChatUI::onListEvent(const std::string& sEvent) {
    // An older page is asked only at the top of the list, and not while the index is 0, while a
    // request is open, or from 201 rows on: 200 rows still ask, 201 do not.
    if (sEvent != bc::VTweenList::LIST_GESTURE_TOP) return;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (!player || player->iGuildChatIndex == 0 || g_aChatList.size() >= kPagingStop ||
        g_bReqNoRsp)
        return;
    AskPage();
    // Stays set until AddGuildMsgByFront or SetMsgPos clears it, so repeated pulls at the top send
    // one request.
    g_bReqNoRsp = true;
}

std::string GuildChatUI::ShownTime(const std::string& sTime, bool bNowWhenEmpty) {
    if (sTime.empty()) {
        if (!bNowWhenEmpty) return sTime;
        const rt::LocalTime now = rt::EventLoop::current().clock().localTime();
        // Nine hours and five minutes give "9:5".
        return std::to_string(now.hours) + ":" + std::to_string(now.minutes);
    }
    // Cuts at the second colon: "12:34:56" becomes "12:34". A text with one colon or none is
    // returned whole.
    const size_t first = sTime.find(':');
    if (first == std::string::npos) return sTime;
    const size_t second = sTime.find(':', first + 1);
    return second == std::string::npos ? sTime : sTime.substr(0, second);
}

std::shared_ptr<ChatRowBG> GuildChatUI::MakeRow(const std::string& sSender,
                                                const std::string& sTime, const std::string& sMsg,
                                                double y, bool bFront) {
    auto list = Child("GuildChat_mc.LineList_mc");
    if (!list) {
        ezPushDebugMeg("Proc == MakeRow : No LineList_mc" + ezUITag());
        return nullptr;
    }
    std::string sClass, sRecord;
    // The sender picks the row class. An empty sender means a date line, whose text is the message
    // and whose time is not used; the system sender gets its own class, and other names get a
    // player's text row.
    if (sSender.empty()) {
        sClass = "ChatDateBG";
        sRecord = chat_record::DateRecord(sMsg);
    } else if (sSender == kSystemSender) {
        sClass = "ChatSystemBG";
        sRecord = chat_record::SystemRecord(sTime, sMsg);
    } else {
        sClass = "ChatTextBG";
        sRecord = chat_record::TextRecord(sSender, sTime, sMsg);
    }
    auto row = std::dynamic_pointer_cast<ChatRowBG>(rt::ClassRegistry::create(sClass));
    if (!row) {
        ezPushDebugMeg("Proc == MakeRow : No " + sClass + ezUITag());
        return nullptr;
    }
    row->setX(g_iViewX);
    row->setY(y);
    // An upper row stands over the rows below it: the time under its name reaches past the
    // row pitch and would otherwise be covered by the next row.
    if (bFront) {
        list->addChild(row);
    } else {
        list->addChildAt(row, 0);
    }
    row->setCacheAsBitmap(true);
    // Both vectors change at the same end and before SetText runs, so an exception from SetText
    // still leaves them equally long. SetMsgPos depends on that, as it uses one index for both.
    if (bFront) {
        g_aChatList.insert(g_aChatList.begin(), row);
        g_aMsgPosY.insert(g_aMsgPosY.begin(), y);
    } else {
        g_aChatList.push_back(row);
        g_aMsgPosY.push_back(y);
    }
    row->SetText(sRecord);
    return row;
}

void GuildChatUI::AddGuildMsgByFront(const std::string& sSender, const std::string& sTime,
                                     const std::string& sMsg) {
    // Cleared before the open_ test, so an entry that arrives after closing also ends the wait and
    // does not block paging in the next opening.
    g_bReqNoRsp = false;
    // A page that comes after the window closed adds nothing: the next opening asks anew.
    if (!open_) return;
    try {
        // Entries stack upwards: on an empty list the first stands at 210, the next at 176, then
        // 142. These places hold only until SetMsgPos lays the rows out from 0.
        const double y = g_aMsgPosY.empty() ? kFirstPageY : g_aMsgPosY.front() - kRowPitch;
        // A date entry, which has no sender, keeps an empty time; other entries without a time get
        // the present one.
        MakeRow(sSender, ShownTime(sTime, !sSender.empty()), sMsg, y, true);
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == AddGuildMsgByFront Error : " + std::string(e.what()) + ezUITag());
    }
}

void GuildChatUI::AddGuildMsg(const std::string& sSender, const std::string& sTime,
                              const std::string& sMsg) {
    try {
        // From 200 rows on, each live line first drops the top row from the display and from both
        // vectors, so live lines do not lengthen a full list.
        if (g_aChatList.size() >= kLiveMax) {
            auto oldest = g_aChatList.front();
            if (oldest->parent()) oldest->parent()->removeChild(oldest.get());
            g_aChatList.erase(g_aChatList.begin());
            g_aMsgPosY.erase(g_aMsgPosY.begin());
        }
        // The first live line on an empty list stands at 40 and the next at 74; later ones follow
        // the last row by the same pitch of 34.
        const double y = g_aMsgPosY.empty() ? kFirstLiveY : g_aMsgPosY.back() + kRowPitch;
        MakeRow(sSender, ShownTime(sTime, true), sMsg, y, false);
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == AddGuildMsg Error : " + std::string(e.what()) + ezUITag());
    }
}

void GuildChatUI::SetMsgPos(double, double iOffset) {
    // Every page ends the wait, an empty one too, or paging would stop for this opening.
    g_bReqNoRsp = false;
    for (size_t i = 0; i < g_aChatList.size(); ++i) {
        // Rows get 0, 34, 68 and so on, which replaces the provisional places, negative ones
        // included, given while the page came in.
        g_aMsgPosY[i] = static_cast<double>(i) * kRowPitch;
        g_aChatList[i]->setY(g_aMsgPosY[i]);
    }
    if (g_aChatList.empty() || !g_mListGesture) return;
    bool bFirstPage = false;
    if (auto shell = ezGetMainLoop()) bFirstPage = shell->getProperty("g_bSetGuildpos").toBool();
    auto list = Child("GuildChat_mc.LineList_mc");
    const double now = list ? list->y() : kListY;
    // The first page sets the list to the negative offset itself; a later page moves it from where
    // it stands, so the reader's place is kept. With the list at 43 and an offset of 340 it goes
    // to -297.
    g_mListGesture->SetListPos(bFirstPage ? -iOffset : now - iOffset);
}

}  // namespace lobby_screens
