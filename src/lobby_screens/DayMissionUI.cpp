/*
 * Shows the daily missions reply and acts on taps in it. dayMission() stores the three lists and
 * sets up footsteps and chests; changing a tab rebuilds the rows from the stored list without a
 * new request. BuildList() sets the row count, on which the strip's height, the drag range and the
 * drag listeners depend. Listeners on tabs, chests, background and strip each have an armed flag,
 * so repeated replies do not stack them and ezDoRelease() can take them off. Claims, play and the
 * store go out through the shell and the lobby by method name.
 */
#include "lobby_screens/DayMissionUI.h"

#include <algorithm>
#include <exception>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "lobby_screens/RewardClips.h"
#include "runtime/package/ClassRegistry.h"

namespace lobby_screens {

RT_REGISTER_CLASS("DayMissionUI", DayMissionUI);

namespace {

using namespace reward_clips;
using app::RewardReplies::DayMissionEntry;
using app::RewardReplies::DayMissionList;

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
// The index is the tab number SelectTab() takes, and the names are also what onTabClick()
// compares, so the order must stay in step with the changePage methods.
constexpr std::array<const char*, 3> kTabs = {"qb8_mc", "vox_mc", "other_mc"};
// The chests: cell index and the footsteps that reach them.
constexpr std::array<int32_t, 3> kChestCells = {4, 9, 14};
// A mission whose title contains this word gets the deposit label on its button, and so leads to
// the store.
constexpr std::string_view kDepositWord = "บาท";

std::string CellName(int32_t i) {
    return "step_" + std::to_string(i);
}

}  // namespace

// The domain current at construction is kept for making rows later; AddRow() falls back to the
// application domain when it is null.
DayMissionUI::DayMissionUI() : g_mDomain(rt::ApplicationDomain::current()) {}

void DayMissionUI::bindMembers(rt::ClassBinder<DayMissionUI>& b) {
    using C = DayMissionUI;
    b.method("changePageQB8", &C::changePageQB8)
        .method("changePageVox", &C::changePageVox)
        .method("changePageOther", &C::changePageOther)
        .method("DayMissionUIcloseFun", &C::DayMissionUIcloseFun)
        .field("g_missionSteps", &C::g_missionSteps)
        .field("g_missionLength", &C::g_missionLength);
}

// Drag and listeners come off before the base class releases the panel. The flags are cleared as
// well, so a later dayMission() arms everything again.
void DayMissionUI::ezDoRelease() {
    StopDrag();
    SetTabListen(false);
    SetDragListen(false);
    for (int32_t cell : kChestCells) SetChestListen(cell, false);
    Arm(Child("BG_mc"), kClick, this, &DayMissionUI::onBGClick, false);
    g_bBGArmed = false;
    EasyUI::ezDoRelease();
}

std::shared_ptr<rt::MovieClip> DayMissionUI::Child(const std::string& sName) const {
    return ClipIn(this, sName);
}

// ---- the reply ---------------------------------------------------------------------------------

void DayMissionUI::dayMission(const app::RewardReplies::DayMission& mReply) {
    SelectTab(0);
    SetTabListen(true);
    // All cells return to frame 1 and all chests are disarmed before the new reply is applied, so
    // nothing from an earlier reply stays filled or claimable.
    for (int32_t i = 0; i < kCells; ++i) {
        if (auto cell = Child(CellName(i))) cell->gotoAndStop(rt::Value(1));
    }
    for (int32_t cell : kChestCells) SetChestListen(cell, false);
    g_missionSteps = mReply.nowSteps;
    g_qb8Obj = mReply.QB8;
    g_voxObj = mReply.VOX;
    g_otherObj = mReply.other;
    BuildList(g_qb8Obj);
    if (!g_bBGArmed) {
        g_bBGArmed = true;
        Arm(Child("BG_mc"), kClick, this, &DayMissionUI::onBGClick, true);
    }
    // The clamp keeps the loop on existing cells: 20 steps fill all 15, and a negative count fills
    // none. The raw value stays in g_missionSteps.
    const int32_t reached = std::clamp(g_missionSteps, 0, kCells);
    for (int32_t i = 0; i < reached; ++i) {
        if (auto cell = Child(CellName(i))) cell->gotoAndStop(rt::Value(2));
    }
    // Same order as kChestCells, since both are walked with one index.
    const std::array<bool, 3> got = {mReply.is_GOT_DAILY_FOOT_5, mReply.is_GOT_DAILY_FOOT_10,
                                     mReply.is_GOT_DAILY_FOOT_15};
    // A claimed chest goes to frame 3 and takes no taps. With 7 steps the chest at cell 4 is
    // armed, as 7 >= 5, while the one at cell 9 needs 10 and stays unarmed.
    for (size_t k = 0; k < kChestCells.size(); ++k) {
        const int32_t cell = kChestCells[k];
        if (got[k]) {
            if (auto c = Child(CellName(cell))) c->gotoAndStop(rt::Value(3));
        } else if (g_missionSteps >= cell + 1) {
            SetChestListen(cell, true);
        }
    }
    setVisible(true);
}

// ---- tabs and the list -------------------------------------------------------------------------

void DayMissionUI::SelectTab(int32_t iTab) {
    g_iTab = iTab;
    for (size_t i = 0; i < kTabs.size(); ++i) {
        if (auto tab = Child(kTabs[i]))
            tab->gotoAndStop(rt::Value(static_cast<int32_t>(i) == iTab ? 2 : 1));
    }
    // A drag in progress has to end before the strip and the container go back to the top, or the
    // pointer would pull the strip away again. Both get the same y because the list copies the
    // strip's position.
    StopDrag();
    for (const char* name : {"drag_mc", "bar_container"}) {
        if (auto c = Child(name)) c->setY(kListTop);
    }
}

void DayMissionUI::changePageQB8() {
    SelectTab(0);
    BuildList(g_qb8Obj);
}

void DayMissionUI::changePageVox() {
    SelectTab(1);
    BuildList(g_voxObj);
}

void DayMissionUI::changePageOther() {
    SelectTab(2);
    BuildList(g_otherObj);
}

// Two passes, open entries and then done ones. is_completed is optional, and an empty optional
// equals neither false nor true, so an entry without it is left out. A list of done, open, unset,
// open gives 1, 3, 0.
std::vector<size_t> DayMissionUI::ShownOrder(const DayMissionList& mList) {
    std::vector<size_t> order;
    for (bool bDone : {false, true}) {
        for (size_t i = 0; i < mList.size(); ++i) {
            if (mList[i].is_completed == bDone) order.push_back(i);
        }
    }
    return order;
}

double DayMissionUI::BarScale(int64_t iStatus, int64_t iFinish) {
    // Besides avoiding a division by zero, this keeps the clamp's bounds in order. A status of 3
    // out of 10 gives 0.3, and 12 out of 10 gives 1.
    if (iFinish <= 0) return 0;
    return static_cast<double>(std::clamp<int64_t>(iStatus, 0, iFinish)) /
           static_cast<double>(iFinish);
}

void DayMissionUI::BuildList(const DayMissionList& mList) {
    auto container = Child("bar_container");
    if (!container) {
        ezPushDebugMeg("Proc == BuildList : No bar_container");
        return;
    }
    container->removeChildren();
    const std::vector<size_t> order = ShownOrder(mList);
    // Entries the list does not show take no room in it.
    g_missionLength = static_cast<int32_t>(order.size());
    for (size_t row = 0; row < order.size(); ++row)
        AddRow(mList[order[row]], static_cast<int32_t>(row));
    if (auto strip = Child("drag_mc")) strip->setHeight(g_missionLength * kRowHeight);
    // Must follow the new row count, which IsDraggable() reads. Four rows are 122.8 high and stay
    // fixed; five are 153.5, above 140, and can be dragged.
    SetDragListen(IsDraggable());
}

void DayMissionUI::AddRow(const DayMissionEntry& mEntry, int32_t iRow) {
    std::shared_ptr<rt::MovieClip> row;
    // Making the symbol can throw. The failure is logged and this row is left out, while the
    // others are still built at their own places.
    try {
        auto domain = g_mDomain ? g_mDomain : rt::ApplicationDomain::application();
        row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("missionBar_mc"));
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == AddRow : " + std::string(e.what()));
    }
    auto container = Child("bar_container");
    if (!row || !container) return;
    row->setY(iRow * kRowHeight);
    // A picture number outside 1 to 4 leaves the clip on the frame it has.
    if (auto pic = ClipIn(row.get(), "pic_mc"); pic && mEntry.pic >= 1 && mEntry.pic <= 4)
        pic->gotoAndStop(rt::Value(mEntry.pic));
    SetTextIn(row.get(), "msg_txt", mEntry.title);
    const bool bDeposit = mEntry.title.find(kDepositWord) != std::string::npos;
    SetTextIn(row.get(), "step_txt", " ใกล้สมบัติเพิ่ม " + std::to_string(mEntry.step) + "ก้าว");
    // Caps the count at the goal, so 12 of 10 reads 10/10, in line with the full bar from
    // BarScale().
    const int64_t shown = std::min(mEntry.status, mEntry.finish);
    SetTextIn(row.get(), "schedule_txt", std::to_string(shown) + "/" + std::to_string(mEntry.finish));
    if (auto schedule = ClipIn(row.get(), "schedule_mc")) {
        if (auto bar = schedule->getChildByName("bar"))
            bar->setScaleX(BarScale(mEntry.status, mEntry.finish));
    }
    // The button itself carries what a tap needs: DayMissionME() reads the game type and the label
    // back from these two texts. A done row gets frame 3 and no listener.
    if (auto btn = ClipIn(row.get(), "btn")) {
        SetTextIn(btn.get(), "game_type", mEntry.game_type);
        if (mEntry.is_completed.value_or(false)) {
            btn->gotoAndStop(rt::Value(3));
            SetTextIn(btn.get(), "txt", kDoneLabel);
        } else {
            SetTextIn(btn.get(), "txt", bDeposit ? kDepositLabel : kGoLabel);
            Arm(btn, kClick, this, &DayMissionUI::DayMissionME, true);
        }
    }
    container->addChild(row);
}

// ---- taps --------------------------------------------------------------------------------------

void DayMissionUI::SetTabListen(bool bAdd) {
    if (bAdd == g_bTabsArmed) return;
    g_bTabsArmed = bAdd;
    for (const char* name : kTabs) Arm(Child(name), kClick, this, &DayMissionUI::onTabClick, bAdd);
}

// iCell is a cell index from 0 to 14 and is used on the flag array without a check; callers pass
// values from kChestCells.
void DayMissionUI::SetChestListen(int32_t iCell, bool bAdd) {
    auto& armed = g_bChestArmed[static_cast<size_t>(iCell)];
    if (bAdd == armed) return;
    armed = bAdd;
    Arm(Child(CellName(iCell)), kClick, this, &DayMissionUI::getPrizeME, bAdd);
}

void DayMissionUI::SetDragListen(bool bAdd) {
    // Runs ahead of the flag test, so turning listening off ends a running drag even if the
    // listeners are already gone.
    if (!bAdd) StopDrag();
    if (bAdd == g_bDragArmed) return;
    g_bDragArmed = bAdd;
    auto strip = Child("drag_mc");
    Arm(strip, rt::MouseEvent::MOUSE_DOWN, this, &DayMissionUI::dragDownFun, bAdd);
    Arm(strip, rt::MouseEvent::MOUSE_MOVE, this, &DayMissionUI::dragMoveFun, bAdd);
    Arm(strip, rt::MouseEvent::MOUSE_UP, this, &DayMissionUI::dragUPFun, bAdd);
    Arm(strip, rt::MouseEvent::MOUSE_OUT, this, &DayMissionUI::dragOutFun, bAdd);
}

void DayMissionUI::onTabClick(rt::Event& e) {
    auto* tab = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    // The clip the listener sits on names the tab. A target that is no display object gives an
    // empty name, which matches none of the three.
    const std::string name = tab ? tab->name() : std::string();
    if (name == kTabs[0]) changePageQB8();
    if (name == kTabs[1]) changePageVox();
    if (name == kTabs[2]) changePageOther();
}

void DayMissionUI::getPrizeME(rt::Event& e) {
    auto* cell = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!cell) return;
    const std::string& name = cell->name();
    // Finds the chest by its clip name: step_9 gives index 9, and any name outside the chest cells
    // leaves -1 and ends the claim.
    int32_t index = -1;
    for (int32_t c : kChestCells)
        if (name == CellName(c)) index = c;
    if (index < 0) return;
    cell->gotoAndStop(rt::Value(3));
    // One claim per tap until the list is shown again: a second tap must not claim twice.
    SetChestListen(index, false);
    auto shell = ezGetMainLoop();
    auto paths = ezAs<MobileLobby::LobbyData::LobbyPathList>(ezGetLobbyPathList());
    if (!shell || !paths || !shell->hasMethod("MakePlayerQuery")) {
        ezPushDebugMeg("Proc == getPrizeME : No shell");
        return;
    }
    // The service counts footsteps from 1, so cell 4 is sent as footstep=5.
    const std::string query = shell->callMethod("MakePlayerQuery").toString() +
                              "&footstep=" + std::to_string(index + 1);
    shell->tryCallMethod("bcSendHTTPReq",
                         {rt::Value(paths->sGetPrize), rt::Value(query), rt::Value(0),
                          rt::Value(std::string(kTag)), rt::Value("GetTheChest")});
    ezSetLoadingPage(4);
    ezStartWatchProcess("Normal", 10, kTag);
}

// Hides the panel and asks the shell's gift list to collapse. If that cannot be done it is logged
// and the caller carries on, so the player still gets to the game or the store.
void DayMissionUI::CloseWithMenu() {
    setVisible(false);
    auto shell = ezGetMainLoop();
    rt::Object* menu = shell ? shell->getProperty("g_GiftList_mc").objectPtr() : nullptr;
    if (!menu || !menu->tryCallMethod("CollapseMenu"))
        ezPushDebugMeg("Proc == CloseWithMenu : No CollapseMenu");
}

void DayMissionUI::DayMissionME(rt::Event& e) {
    auto* btn = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!btn) return;
    // The label decides where the tap leads, so the texts AddRow() writes and the constants
    // compared here must be the same ones. A button with any other label does nothing.
    const std::string label = TextOf(btn, "txt");
    if (label == kGoLabel) {
        const std::string game = TextOf(btn, "game_type");
        CloseWithMenu();
        auto shell = ezGetMainLoop();
        auto orb = ezAs<OrbParam>(ezGetOrbParam());
        if (!shell || !orb) return;
        // An empty game type, or one found anywhere within sPatchGamePath, goes to automatch; any
        // other is handed to the shell by name to enter that game.
        if (game.empty() || orb->sPatchGamePath.find(game) != std::string::npos) {
            shell->tryCallMethod("NotifyZoneAction", {rt::Value(rt::Json{{"proto", "AUTOMATCH"}})});
        } else {
            shell->tryCallMethod("EnterSelectGameProc", {rt::Value(game)});
        }
    } else if (label == kDepositLabel) {
        CloseWithMenu();
        auto lobby = ezGetInterface("LobbyUI");
        if (!lobby || !lobby->tryCallMethod("EnterMobileStore", {rt::Value("Lobby")}))
            ezPushDebugMeg("Proc == DayMissionME : No EnterMobileStore");
    }
}

void DayMissionUI::onBGClick(rt::Event&) {
    DayMissionUIcloseFun();
}

// Hides without tearing down: lists, rows and listeners stay for the next showing. The drag is
// ended so the strip does not keep following the pointer while hidden.
void DayMissionUI::DayMissionUIcloseFun() {
    StopDrag();
    setVisible(false);
}

// ---- dragging the list ---------------------------------------------------------------------------

void DayMissionUI::dragDownFun(rt::Event&) {
    auto strip = Child("drag_mc");
    if (!strip || !IsDraggable()) return;
    g_bDragging = true;
    const double floor = DragFloor();
    // The zero width locks the drag to one x. Ten rows are 307 high, so the floor is 114 - (307 -
    // 130) = -63 and the strip may move 177 between there and 114. IsDraggable() above ensures the
    // floor lies below kListTop in value.
    strip->startDrag(false, rt::Rectangle{kDragX, floor, 0, kListTop - floor});
}

void DayMissionUI::dragMoveFun(rt::Event&) {
    if (!g_bDragging) return;
    auto strip = Child("drag_mc");
    auto container = Child("bar_container");
    if (!strip || !container) return;
    // The strip takes the pointer and the container copies its y, which is what scrolls the rows.
    // The clamp holds both within the drag range.
    const double y = std::clamp(strip->y(), DragFloor(), kListTop);
    strip->setX(kDragX);
    strip->setY(y);
    container->setY(y);
}

void DayMissionUI::dragUPFun(rt::Event&) {
    StopDrag();
}

// The strip is where MOUSE_UP is listened for, so a release outside it could be missed; leaving
// the strip therefore ends the drag too.
void DayMissionUI::dragOutFun(rt::Event&) {
    StopDrag();
}

// Does nothing when no drag is running, so tab changes, closing and release can call it freely.
void DayMissionUI::StopDrag() {
    if (!g_bDragging) return;
    g_bDragging = false;
    if (auto strip = Child("drag_mc")) strip->stopDrag();
}

}  // namespace lobby_screens
