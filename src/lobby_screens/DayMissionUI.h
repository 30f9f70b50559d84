// The daily missions panel: three tabs of missions from the operator's web service, fifteen
// footsteps that fill as missions are done and three chests at 5, 10 and 15 footsteps. A row
// leads into play or into the store; a chest tap claims the chest through the shell's one HTTP
// channel. It does not ask for the list itself: the shell sends that request and hands it replies.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "app/RewardReplies.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/ApplicationDomain.h"

namespace lobby_screens {

class DayMissionUI : public OrbAPI::EasyUI {
    RT_OBJECT(DayMissionUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : DayMissionUI";
    static constexpr int32_t kCells = 15;
    static constexpr double kRowHeight = 30.7;
    static constexpr double kListTop = 114;
    static constexpr double kDragX = 93;
    static constexpr double kDraggableHeight = 140;
    static constexpr double kViewHeight = 130;  // the list's bottom stands this far below its top
    static constexpr std::string_view kGoLabel = "ไปทำภารกิจ";
    static constexpr std::string_view kDepositLabel = "เติมเหรียญ";
    static constexpr std::string_view kDoneLabel = "สำเร็จแล้ว";

    DayMissionUI();
    static void bindMembers(rt::ClassBinder<DayMissionUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- lifecycle -------------------------------------------------------------------------
    void ezDoRelease() override;

    // ---- what the shell calls ----------------------------------------------------------------
    // Shows a missions reply on the first tab with its footsteps and chests.
    void dayMission(const app::RewardReplies::DayMission& mReply);
    void changePageQB8();
    void changePageVox();
    void changePageOther();
    void DayMissionUIcloseFun();

    // ---- kept lists and what is on show --------------------------------------------------------
    app::RewardReplies::DayMissionList g_qb8Obj, g_voxObj, g_otherObj;
    int32_t g_missionSteps = 0;
    int32_t g_missionLength = 0;  // rows on show
    int32_t g_iTab = 0;

    // The entries a list shows, by index: open ones first, then done ones, each in list order.
    static std::vector<size_t> ShownOrder(const app::RewardReplies::DayMissionList& mList);
    // The progress bar's x scale; a goal of 0 or less shows an empty bar.
    static double BarScale(int64_t iStatus, int64_t iFinish);
    bool IsDraggable() const { return g_missionLength * kRowHeight > kDraggableHeight; }
    // The strip's and the container's lowest y: the list's bottom at the view's bottom.
    double DragFloor() const { return kListTop - (g_missionLength * kRowHeight - kViewHeight); }

private:
    std::shared_ptr<rt::MovieClip> Child(const std::string& sName) const;
    void SelectTab(int32_t iTab);
    void BuildList(const app::RewardReplies::DayMissionList& mList);
    void AddRow(const app::RewardReplies::DayMissionEntry& mEntry, int32_t iRow);
    void SetTabListen(bool bAdd);
    void SetChestListen(int32_t iCell, bool bAdd);
    void SetDragListen(bool bAdd);
    void CloseWithMenu();
    void onTabClick(rt::Event& e);
    void getPrizeME(rt::Event& e);
    void DayMissionME(rt::Event& e);
    void onBGClick(rt::Event& e);
    void dragDownFun(rt::Event& e);
    void dragMoveFun(rt::Event& e);
    void dragUPFun(rt::Event& e);
    void dragOutFun(rt::Event& e);
    void StopDrag();

    std::shared_ptr<rt::ApplicationDomain> g_mDomain;  // where the rows' symbol comes from
    std::array<bool, kCells> g_bChestArmed{};
    bool g_bTabsArmed = false;
    bool g_bBGArmed = false;
    bool g_bDragArmed = false;
    bool g_bDragging = false;
};

}  // namespace lobby_screens
