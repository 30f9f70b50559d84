// The daily missions panel: a reply's rows, footsteps and chests, the drag range, the tabs, the
// row taps, and a chest claimed against the web service with a double tap.
#include <gtest/gtest.h>

#include "runtime/render/StageRenderer.h"
#include "tests/app/RewardShell.h"

namespace {

using namespace rewardtest;
using testkit::Reply;
using lobby_screens::DayMissionUI;

// Sends "DailyMission" replies through the shell's router and checks the panel they build: rows in
// bar_container, the cells step_0 to step_14 and the tabs. Show() replaces the panel's content, so
// a test can move from one state to another by sending a new body. Taps are checked by their
// effects: calls logged by the lobby stubs, requests seen by the web service, and message boxes.
// Begin() has to run before the panel is used.
class DayMissionUITest : public RewardShell {
protected:
    void Show(const rt::Json& body) { shell->bcRevHTTPRsp(body.dump(), "DailyMission"); }
    // The index is the place on screen, not in the reply, since the panel reorders the entries.
    // The result is null if the child is not a MovieClip.
    std::shared_ptr<rt::MovieClip> Row(int i) {
        auto container = ClipAt(*Missions(), "bar_container");
        return std::dynamic_pointer_cast<rt::MovieClip>(container->getChildAt(i));
    }
    // Frame 1 is a cell still ahead, 2 one that is reached, 3 a chest already claimed. A chest
    // that is ready to claim is on frame 2 like any reached cell.
    std::vector<int32_t> CellFrames() {
        std::vector<int32_t> out;
        for (int i = 0; i < 15; ++i)
            out.push_back(ClipAt(*Missions(), "step_" + std::to_string(i))->currentFrame());
        return out;
    }
    rt::Json Entries(int n) {
        rt::Json list = rt::Json::array();
        for (int i = 0; i < n; ++i) list.push_back(MissionEntry(false, "m" + std::to_string(i), 0, 1));
        return list;
    }
};

TEST_F(DayMissionUITest, ShowsRowsFootstepsAndChests) {
    Begin();
    // Done missions go last, the others keep their order. Progress is cut to the goal, so 12 of 10
    // shows "10/10"; a goal of 0 shows "0/0" with an empty bar; -2 of 4 keeps its text, but the
    // bar stops at 0.
    const rt::Json qb8 = {MissionEntry(true, "เติม 100 บาท", 1, 1), MissionEntry(false, "a", 12, 10),
                          MissionEntry(std::nullopt, "hidden", 0, 1),
                          MissionEntry(false, "เติม 50 บาท", 3, 0), MissionEntry(false, "b", -2, 4)};
    Show(MissionsBody(7, qb8));
    auto panel = Missions();
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(ClipAt(*panel, "qb8_mc")->currentFrame(), 2);
    EXPECT_EQ(panel->g_missionLength, 4);  // the entry without a state takes no row
    const struct {
        const char* title;
        const char* label;
        const char* schedule;
        double bar;
    } rows[] = {{"a", "ไปทำภารกิจ", "10/10", 1},
                {"เติม 50 บาท", "เติมเหรียญ", "0/0", 0},
                {"b", "ไปทำภารกิจ", "-2/4", 0},
                {"เติม 100 บาท", "สำเร็จแล้ว", "1/1", 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto row = Row(i);
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(row->y(), i * DayMissionUI::kRowHeight);
        EXPECT_EQ(TextAt(*row, "msg_txt"), rows[i].title);
        EXPECT_EQ(TextAt(*ClipAt(*row, "btn"), "txt"), rows[i].label);
        EXPECT_EQ(TextAt(*row, "schedule_txt"), rows[i].schedule);
        EXPECT_DOUBLE_EQ(ClipAt(*row, "schedule_mc")->getChildByName("bar")->scaleX(), rows[i].bar);
        EXPECT_EQ(TextAt(*row, "step_txt"), " ใกล้สมบัติเพิ่ม 3ก้าว");
    }
    EXPECT_EQ(ClipAt(*Row(3), "btn")->currentFrame(), 3);
    // Cell n stands for n + 1 footsteps, so seven footsteps reach step_0 to step_6. Chest step_4
    // is among them, unclaimed.
    EXPECT_EQ(CellFrames(), (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Only the chest at five footsteps can be claimed.
    Click(ClipAt(*panel, "step_9"));
    EXPECT_EQ(ClipAt(*panel, "step_9")->currentFrame(), 1);
    // Twenty footsteps are more than the fifteen cells and simply reach them all. The flag marks
    // the first chest alone as claimed; the chests at step_9 and step_14 stay on frame 2.
    Show(MissionsBody(20, qb8, true));
    EXPECT_EQ(CellFrames(), (std::vector<int32_t>{2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(DayMissionUITest, FootstepCellsShowWhetherTheyAreAheadReachedOrClaimed) {
    Begin();
    // What the panel draws at the middle of each cell, as a person sees it.
    auto seen = [&] {
        rt::RenderOptions look;
        look.clipBoxes = false;
        auto px = rt::renderToBitmap(*Missions(), stage.stageWidth(), stage.stageHeight(), look);
        std::vector<uint32_t> out;
        for (int i = 0; i < 15; ++i) {
            // The bounds are taken against the stage because the bitmap has the stage's size; the
            // pixel in the middle stands for the whole cell.
            const rt::Rectangle box =
                ClipAt(*Missions(), "step_" + std::to_string(i))->getBounds(&stage);
            out.push_back(px->getPixel32(static_cast<int32_t>(box.x + box.width / 2),
                                         static_cast<int32_t>(box.y + box.height / 2)));
        }
        return out;
    };
    // Seven footsteps, the first chest claimed: steps 0-3, 5, 6 reached, 7, 8 ahead; chest 4
    // claimed, chest 9 ahead.
    Show(MissionsBody(7, Entries(1), true));
    auto cells = seen();
    EXPECT_EQ(cells[0], cells[6]);
    EXPECT_EQ(cells[7], cells[8]);
    EXPECT_NE(cells[0], cells[7]) << "a reached footstep looks like one still ahead";
    EXPECT_NE(cells[4], cells[9]) << "a claimed chest looks like one still ahead";
    EXPECT_NE(cells[9], cells[8]) << "a chest looks like a footstep";
    // Kept aside now, because the next reply redraws the panel and cells is overwritten.
    const uint32_t claimed = cells[4], aheadChest = cells[9];
    // Twelve: chest 9 reached and ready to claim, chest 14 still ahead.
    Show(MissionsBody(12, Entries(1)));
    cells = seen();
    // Chest 14 must match what chest 9 looked like earlier, so the look follows the state and not
    // the position.
    EXPECT_EQ(cells[14], aheadChest);
    EXPECT_NE(cells[9], aheadChest) << "a chest ready to claim looks like one still ahead";
    EXPECT_NE(cells[9], claimed) << "a chest ready to claim looks claimed";
    EXPECT_NE(cells[9], cells[8]);
}

TEST_F(DayMissionUITest, ADoneMissionsButtonLooksDone) {
    Begin();
    // The unfinished entry becomes row 0 and the done one row 1, the order in which face() is
    // asked below.
    Show(MissionsBody(0, rt::Json::array({MissionEntry(false, "a", 0, 1),
                                          MissionEntry(true, "b", 1, 1)})));
    rt::RenderOptions look;
    look.clipBoxes = false;
    auto px = rt::renderToBitmap(*Missions(), stage.stageWidth(), stage.stageHeight(), look);
    // Beside the label, inside the button's face.
    auto face = [&](int row) {
        const rt::Rectangle box = ClipAt(*Row(row), "btn")->getBounds(&stage);
        return px->getPixel32(static_cast<int32_t>(box.x + 4),
                              static_cast<int32_t>(box.y + box.height / 2));
    };
    ASSERT_EQ(ClipAt(*Row(1), "btn")->currentFrame(), 3);
    EXPECT_NE(face(1), face(0)) << "the done mission's button looks like one to press";
}

TEST_F(DayMissionUITest, DragRangeAndTabs) {
    Begin();
    rt::Json body = MissionsBody(0, Entries(4));
    body["result"]["other"] = Entries(5);
    Show(body);
    auto panel = Missions();
    EXPECT_FALSE(panel->IsDraggable());  // 4 x 30.7 = 122.8
    panel->changePageOther();
    EXPECT_EQ(ClipAt(*panel, "other_mc")->currentFrame(), 2);
    EXPECT_EQ(ClipAt(*panel, "qb8_mc")->currentFrame(), 1);
    EXPECT_TRUE(panel->IsDraggable());  // 153.5
    // Five rows are 153.5 high and the list rests at y 114. A floor of 90.5 allows 23.5 of travel,
    // which leaves 130 of the list in view.
    EXPECT_NEAR(panel->DragFloor(), 90.5, 1e-9);
    auto strip = ClipAt(*panel, "drag_mc");
    auto container = ClipAt(*panel, "bar_container");
    rt::MouseEvent down("mouseDown");
    strip->dispatchEvent(down);
    strip->setY(40);
    rt::MouseEvent move("mouseMove");
    strip->dispatchEvent(move);
    EXPECT_NEAR(container->y(), 90.5, 1e-9);
    // Pulled far the other way, the list stops at its resting place, as it stopped at the floor
    // before.
    strip->setY(200);
    strip->dispatchEvent(move);
    EXPECT_DOUBLE_EQ(container->y(), 114);
    rt::MouseEvent up("mouseUp");
    strip->dispatchEvent(up);
    // A tab tap goes back to the top and rebuilds from the kept list.
    Click(ClipAt(*panel, "vox_mc"));
    // The single row comes from the reply shown at the start; no new one is sent for the tab.
    EXPECT_EQ(panel->g_missionLength, 1);
    EXPECT_DOUBLE_EQ(container->y(), 114);
}

TEST_F(DayMissionUITest, RowTapsLeadToPlayOrTheStoreAndCloseTheMenu) {
    Begin();
    for (const char* name : {"ezNotifyZoneAction", "EnterMobileStore"}) {
        shell->g_mLobbyUI_mc->setDynamicMethod(name, [name](const rt::Args& a) {
            Reached().push_back(std::string("lobby:") + name + " " +
                                (a.at(0).isJson() ? a.at(0).toJson().dump() : a.at(0).toString()));
            return rt::Value();
        });
    }
    shell->g_mOrbParam->sPatchGamePath = "TXH/";
    const rt::Json qb8 = {MissionEntry(false, "poker", 0, 1, "TXH"),
                          MissionEntry(false, "เติม 50 บาท", 0, 1),
                          MissionEntry(true, "done บาท", 1, 1)};
    Show(MissionsBody(0, qb8));
    // The menu is opened first, so that the tap on a row has something to close besides the panel.
    shell->list_mcBtnClick();
    ASSERT_TRUE(Menu()->g_bOpen);
    Click(ClipAt(*Row(0), "btn"));
    EXPECT_FALSE(Missions()->visible());
    EXPECT_FALSE(Menu()->g_bOpen);
    // The tap has hidden the panel, so it is brought back by hand for the next row.
    Missions()->setVisible(true);
    Click(ClipAt(*Row(1), "btn"));
    EXPECT_FALSE(Missions()->visible());
    Missions()->setVisible(true);
    // A done mission's button does nothing: the panel stays open and the log below holds only the
    // first two calls.
    Click(ClipAt(*Row(2), "btn"));
    EXPECT_TRUE(Missions()->visible());
    EXPECT_EQ(Reached(), (Strings{"lobby:ezNotifyZoneAction {\"proto\":\"AUTOMATCH\"}",
                                  "lobby:EnterMobileStore Lobby"}));
}

TEST_F(DayMissionUITest, ADoubleTapOnAChestClaimsItOnce) {
    web.on("/gf/orb_personal/th/dailyMission/sendFootstepPrize",
           Reply::text(R"({"status":200,"prize":"1000 coins"})"));
    web.on("/gf/orb_personal/th/dailyMission",
           Reply::text(MissionsBody(6, rt::Json::array(), true).dump()));
    Begin();
    // The shown body has the chest reached and unclaimed, while the web service answers the
    // refresh with it claimed. This lets the test tell the two states apart.
    Show(MissionsBody(6, rt::Json::array()));
    auto chest = ClipAt(*Missions(), "step_4");
    Click(chest);
    Click(chest);
    // Nothing has run the loop since the taps, so the chest turns to its claimed frame at once,
    // ahead of the server's answer. The second tap falls in that gap and must not send another
    // request.
    EXPECT_EQ(chest->currentFrame(), 3);
    AwaitReply();
    // The refresh goes out only after the claim is answered, so waiting for one reply is not
    // enough.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 2 && !shell->bcHTTPReqPending(); }));
    const auto reqs = web.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].path, "/gf/orb_personal/th/dailyMission/sendFootstepPrize");
    // The request carries the number of footsteps, not the cell's index: step_4 sends 5.
    EXPECT_NE(reqs[0].query.find("&footstep=5"), std::string::npos) << reqs[0].query;
    EXPECT_EQ(reqs[1].path, "/gf/orb_personal/th/dailyMission");
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sMeg, "ท่านได้รับ 1000 coins");
    EXPECT_EQ(shell->pages, (std::vector<int32_t>{1, 4, 1, 1}));
    // The refresh redraws the chest from the server's flag and leaves it unarmed.
    EXPECT_EQ(chest->currentFrame(), 3);
    EXPECT_TRUE(Missions()->visible());
    Click(chest);
    EXPECT_FALSE(shell->bcHTTPReqPending());
}

TEST_F(DayMissionUITest, ARefusedChestShowsTheErrorAndNoRefresh) {
    web.on("/gf/orb_personal/th/dailyMission/sendFootstepPrize",
           Reply::text(R"({"status":500,"prize":""})"));
    Begin();
    // Ten footsteps are exactly what step_9 needs, so the chest can be claimed at the limit
    // itself.
    Show(MissionsBody(10, rt::Json::array()));
    Click(ClipAt(*Missions(), "step_9"));
    AwaitReply();
    EXPECT_EQ(web.requestCount(), 1u);
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sMeg, "Get The Chest Error");
    // The tap set this frame, and with no refresh after a refusal nothing draws the chest anew.
    EXPECT_EQ(ClipAt(*Missions(), "step_9")->currentFrame(), 3);
}

}  // namespace
