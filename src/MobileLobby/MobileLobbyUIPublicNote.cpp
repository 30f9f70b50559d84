// The lobby's public note: the note file's reading into the shared texts and banner addresses,
// the once-a-day automatic showing while the zone list is on screen, and the note board with its
// close and banner buttons and its scroller.
#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "MobileLobby/PublicNote.h"
#include "OrbParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace MobileLobby {

using namespace login_text;
using LobbyData::LobbyPathList;

namespace {

constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;

// The local date as the day marks of the local save write it: year, month from 0, day.
std::string TodayMark() {
    // The month is reduced by one and nothing is padded, so 5 March ends in ":2:5". Such marks
    // suit a test for equality, not for order.
    const rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    return std::to_string(t.year) + ":" + std::to_string(t.month - 1) + ":" + std::to_string(t.day);
}

}  // namespace

void MobileLobbyUI::bindPublicNoteMembers(rt::ClassBinder<MobileLobbyUI>& b) {
    using C = MobileLobbyUI;
    // The player-information handler reaches ShowPublicNote through CallSelf with this text, so
    // the bound name and that call must change together.
    b.method("SetPublicNote", &C::SetPublicNote)
        .method("ShowPublicNote", &C::ShowPublicNote);
}

void MobileLobbyUI::SetPublicNote(const rt::Json& Note) {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    // Tested before the note is read, because the reading also fills the path list.
    if (!paths || !orb || !gct) return;
    const std::string today = TodayMark();
    const PublicNoteLevels levels = ReadPublicNote(Note, *paths);
    rt::Object* info = ezGetMainInfo().objectPtr();
    if (!info) return;
    // The texts go into the main info before the decision to show, since ShowPublicNote takes them
    // from there and not from levels.
    SetMainInfo("aAString", rt::Value(levels.aA));
    SetMainInfo("aBString", rt::Value(levels.aB));
    SetMainInfo("aCString", rt::Value(levels.aC));

    auto zone = As<GameLinkData::ZoneParam>(ezGetZoneParam());
    const bool newbie = zone && zone->bNewbieGuide;
    const bool opened = MainInfo("bOpenPublicNote").toBool();
    const std::string going = TextOf(MainInfo("mChangeGameData").toJson(), "sGoGameType");
    const bool zoneList = ZoneListShowing();
    rt::Json marks = MainInfo("mOpenPublicNoteTime").toJson();
    // Marks are kept per game type under its name; anything that is not an object is replaced so
    // that the keyed writes below work.
    if (!marks.is_object()) marks = rt::Json::object();
    // Automatic showing needs the lobby as current work, a first opening of the app, no earlier
    // showing, no newbie guide, no pending game change and the zone list on screen.
    if (gct->sNowWorkName == "LobbyUI" && MainInfo("bFirstOpenApp").toBool() && !opened &&
        !newbie && going.empty() && zoneList) {
        SetMainInfo("bOpenPublicNote", rt::Value(true));
        ShowPublicNote();
        // Only an empty mark is filled and saved. The branch below writes such an empty mark, and
        // it changes the main info without saving the local settings.
        if (TextOf(marks, orb->sGameType).empty()) {
            marks[orb->sGameType] = today;
            SetMainInfo("mOpenPublicNoteTime", rt::Value(marks));
            CallShell("SaveLocalSetting");
        }
    } else if ((newbie || zoneList) && !opened) {
        // Not shown on this arrival: the day still counts as not shown.
        marks[orb->sGameType] = "";
        SetMainInfo("mOpenPublicNoteTime", rt::Value(marks));
    } else {
        ezPushDebugMeg("Proc == SetPublicNote : Not Show" + std::string(kTag));
    }
}

void MobileLobbyUI::ShowPublicNote() {
    if (ezGetMainInfo().isNull()) return;
    auto board = std::dynamic_pointer_cast<rt::MovieClip>(g_mNoteUI_mc);
    // A board without a parent counts as closed. CloseNoteBoard takes it off its layer, which is
    // what allows the next call to read the texts again.
    if (board && !board->parent()) {
        const std::string html = JoinPublicNote(MainInfo("aAString").toJson(),
                                                MainInfo("aBString").toJson(),
                                                MainInfo("aCString").toJson());
        // With no text the board stays off screen, but the banner step at the end still runs.
        if (!html.empty()) {
            AddTo(g_mSecondLayer_mc, board);
            if (auto txt = board->childAs<rt::TextField>("Note_mc.Note_txt")) txt->setHtmlText(html);
            // Removing before adding leaves one set of listeners even if an earlier set is still
            // attached, so one press is handled once.
            SetNoteBtnListen(false);
            SetNoteBtnListen(true);
            SetListGesture();
        }
    } else if (!board) {
        ezPushDebugMeg("Proc == ShowPublicNote : No Build" + std::string(kTag));
        return;
    } else {
        return;  // open already: the text is read again only after a close
    }
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    if (paths && !paths->sBannerPicUrl.empty())
        CallOn(g_mLobbyUI_mc, "Info Bar", "LoadBanner");
    else
        ezPushDebugMeg("Proc == ShowPublicNote : No Banner Pic" + std::string(kTag));
}

// Adding and removing share this path, with the same event, object and method, so that a removal
// names the listener that was added.
void MobileLobbyUI::SetNoteBtnListen(bool bAdd) {
    auto board = std::dynamic_pointer_cast<rt::MovieClip>(g_mNoteUI_mc);
    if (!board) return;
    const rt::Listener on(this, &MobileLobbyUI::onNoteFunBtnDown);
    // The close button may be built as a button or as a clip, and each kind has its own listen
    // call.
    if (auto close = board->childAs<rt::SimpleButton>("Fun0_mc"))
        ezSetUIBtnListen(bAdd, *close, kDown, on);
    else if (auto closeClip = board->childAs<rt::MovieClip>("Fun0_mc"))
        ezSetUIMCListen(bAdd, *closeClip, kDown, on, false, true);
    if (auto banner = board->childAs<rt::MovieClip>("Fun6_mc"))
        ezSetUIMCListen(bAdd, *banner, kDown, on, true);
}

void MobileLobbyUI::SetListGesture(int32_t, int32_t) {
    auto board = std::dynamic_pointer_cast<rt::MovieClip>(g_mNoteUI_mc);
    auto holder = board ? board->child("Note_mc") : nullptr;
    if (!holder) return;
    // One scroller serves until ReleaseListGesture drops it; its set-up below is repeated at each
    // opening.
    if (!g_mListGesture)
        g_mListGesture = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s + std::string(kTag)); });
    holder->setY(39);
    if (auto txt = board->childAs<rt::TextField>("Note_mc.Note_txt")) {
        // CloseNoteBoard leaves the text at 48.85, so its place has to be set again here before
        // the scroller takes over.
        txt->setY(0);
        txt->setHeight(500);
    }
    // The board takes the touches: the scroller keeps its layer alive, so the layer is not the
    // controller that owns the scroller.
    g_mListGesture->ListGestureInit(
        holder, board, {97, 39, 285, 110},
        [this](const std::string& sStatus) { SetListListen(sStatus); },
        rt::Json{{"bBoundEffect", false}});
}

// The scroller's status reports end here and change nothing.
void MobileLobbyUI::SetListListen(const std::string&) {}

void MobileLobbyUI::ReleaseListGesture() {
    // A second release finds no scroller and does nothing. Dispose comes before the reset because
    // it needs the object.
    if (!g_mListGesture) return;
    g_mListGesture->Dispose(kTag);
    g_mListGesture.reset();
}

void MobileLobbyUI::CloseNoteBoard() {
    auto board = std::dynamic_pointer_cast<rt::MovieClip>(g_mNoteUI_mc);
    if (!board) return;
    // Listeners and scroller are released along with the removal, as ShowPublicNote sets both up
    // anew at the next opening.
    RemoveFrom(board);
    SetNoteBtnListen(false);
    ReleaseListGesture();
    if (auto txt = board->childAs<rt::TextField>("Note_mc.Note_txt")) txt->setY(48.85);
}

void MobileLobbyUI::onNoteFunBtnDown(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    // The numbers match the clip names: 0 for Fun0_mc closes the board, 6 for Fun6_mc opens the
    // web banner, and others are ignored.
    const int32_t n = NoteButtonNumber(*target);
    if (n == 0)
        CloseNoteBoard();
    else if (n == 6)
        EnterWebBanner();
}

}  // namespace MobileLobby
