// The zone list's treasure-vault panel, opened by the zone's weekly reply: the vault bar and its
// texts, the weekly lists, its pages and closing, and its touches after the zone comes back.
#include "modules/poker/zone/TXHZRaiderUI.h"
#include "runtime/text/TextField.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

using modules::poker::TXHZRaiderUI;

// Feeds the zone its packets and presses buttons by dispatching clicks, then reads the panel back
// from the zone's display tree by path. A pot notice fills the vault page, while the weekly reply
// opens the panel and supplies the lists. The tests therefore send a notice first where they check
// vault figures. Helpers look views up afresh on each call, so they keep working after the zone is
// hidden and shown again.
class ZoneRaider : public ZoneFixture {
protected:
    std::vector<std::string> RealScreens() const override { return {"TXHZRaiderUI"}; }
    TXHZRaiderUI* Panel() const {
        return dynamic_cast<TXHZRaiderUI*>(Zone()->ViewAt("ZoneList_mc.RaiderUI_mc").get());
    }
    std::string TextAt(const std::string& path) const {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Zone()->ViewAt("ZoneList_mc.RaiderUI_mc." + path));
        return t ? t->text() : std::string("<none>");
    }
    // An empty path clicks the panel itself. The event goes straight to the target without hit
    // testing, and a failed ASSERT here leaves only this helper, not the calling test.
    void Click(const std::string& path) {
        auto target = path.empty() ? Zone()->ViewAt("ZoneList_mc.RaiderUI_mc")
                                   : Zone()->ViewAt("ZoneList_mc.RaiderUI_mc." + path);
        ASSERT_NE(target, nullptr) << path;
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        target->dispatchEvent(click);
    }
    // Row i holds rank i + 1, name "p" + i, score 10 * i and a prize that is nonzero in the second
    // row alone. Week("", 100, 9876500) thus puts the prize in List1_mc; with fewer than two rows
    // the prize is dropped.
    static rt::Json Week(const std::string& rank, size_t rows, int64_t prize = 0) {
        rt::Json top = rt::Json::array();
        for (size_t i = 0; i < rows; ++i) top.push_back({i + 1, "p" + std::to_string(i), 10 * i, i == 1 ? prize : 0});
        return {{"duration", "01/04-01/10"}, {"my_rank", rank}, {"top_rank", top}};
    }
    void Open(const rt::Json& thisWeek, const rt::Json& lastWeek) {
        Packet({{"proto", "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL_IN_LOBBY"}, {"this_week", thisWeek}, {"last_week", lastWeek}});
    }
};

TEST_F(ZoneRaider, TheVaultBarShowsSoldiersAgainstTheTarget) {
    struct Case {
        int64_t iTotal, iTarget;
        std::string sPercent;
        double iBarX;
        std::string sStillNeeded;
    };
    // The bar runs from x -501 when empty to -167 when full, 334 wide: 150/600 gives -501 + 334 *
    // 0.25 = -417.5. Above the target it stays at -167, and a target of 0 must not divide. The
    // amount still needed is target minus total and may go negative, as in 600 - 700 = -100.
    const Case cases[] = {{150, 600, "150/600", -417.5, "450"},
                          {700, 600, "700/600", -167, "-100"},
                          {0, 0, "0/0", -501, "0"},
                          {5, 0, "5/0", -167, "-5"}};
    ShowWithZones();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sPercent);
        Packet({{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL_IN_LOBBY"},
                {"box_seq", 12},
                {"box_prize", 1234567},
                {"total_bots", c.iTotal},
                {"target_bots", c.iTarget},
                {"bot_owners", 3},
                {"last_winner_banner", "Ann won"}});
        Open(Week("", 0), Week("", 0));
        ASSERT_TRUE(Panel()->visible());
        EXPECT_EQ(TextAt("Infor1_mc.Percent_txt"), c.sPercent);
        EXPECT_DOUBLE_EQ(Zone()->ViewAt("ZoneList_mc.RaiderUI_mc.Infor1_mc.ProgressVault_mc.ProgressVault_mc")->x(),
                         c.iBarX);
        EXPECT_EQ(TextAt("Infor1_mc.Info1_txt"),
                  "มีผู้เล่นจำนวน 3 คนส่งพลทหารได้ทั้งหมด " + std::to_string(c.iTotal) + " ยังต้องการอีก " + c.sStillNeeded);
        EXPECT_EQ(TextAt("Infor1_mc.Prize_txt"), "1,234,567");
        EXPECT_EQ(TextAt("Infor1_mc.Info4_txt"), "Ann won");
        // Closing here makes the next case's visibility check prove a reopening.
        Click("Fun0_btn");
        EXPECT_FALSE(Panel()->visible());
    }
}

TEST_F(ZoneRaider, TheListsShowEachWeeksRowsAndEmptyTheRest) {
    ShowWithZones();
    Open(Week("", 100, 9876500), Week("7", 20, 0));
    EXPECT_EQ(TextAt("Infor1_mc.No_txt"), "") << "no vault notice yet: the vault page as it was";
    Click("SwitchFun2_btn");
    EXPECT_EQ(Panel()->g_iPage, 1);
    EXPECT_TRUE(Zone()->ViewAt("ZoneList_mc.RaiderUI_mc.Infor2_mc")->visible());
    EXPECT_EQ(TextAt("TitleFor2_mc.MyRank_txt"), "พลทหาร ：0");
    EXPECT_EQ(TextAt("TitleFor2_mc.Title_txt"), "พลทหารสัปดาห์นี้ ");
    EXPECT_EQ(TextAt("Infor2_mc.List1_mc.Prize_txt"), "9,876,500");
    EXPECT_EQ(TextAt("Infor2_mc.List0_mc.Prize_txt"), "") << "a prize of 0 shows nothing";
    EXPECT_EQ(TextAt("Infor2_mc.List99_mc.Name_txt"), "p99");
    Click("Right_btn");
    EXPECT_EQ(TextAt("TitleFor2_mc.MyRank_txt"), "พลทหาร ：7");
    EXPECT_EQ(TextAt("TitleFor2_mc.Title_txt"), "พลทหารสะสมสัปดาห์ก่อน");
    EXPECT_EQ(TextAt("Infor2_mc.List19_mc.Name_txt"), "p19");
    EXPECT_EQ(TextAt("Infor2_mc.List20_mc.Name_txt"), "") << "rows past the week's list are empty";
    // This row held this week's hundredth entry a moment ago, so switching weeks has to clear it.
    EXPECT_EQ(TextAt("Infor2_mc.List99_mc.No_txt"), "");
    // Closed on last week's list; reopened with a new reply it shows that reply's last week.
    Click("Fun0_btn");
    // Last week has five rows and this week three, so "p4" can come only from last week's list.
    Open(Week("", 3), Week("2", 5));
    EXPECT_EQ(Panel()->g_iPage, 1);
    EXPECT_EQ(TextAt("TitleFor2_mc.MyRank_txt"), "พลทหาร ：2");
    EXPECT_EQ(TextAt("Infor2_mc.List4_mc.Name_txt"), "p4");
    EXPECT_EQ(TextAt("Infor2_mc.List5_mc.Name_txt"), "");
}

TEST_F(ZoneRaider, ItClosesOnItsOwnAreaNotOnItsFrameAndAgainAfterTheZoneCameBack) {
    ShowWithZones();
    Open(Week("", 1), Week("", 1));
    Click("BG_mc");
    EXPECT_TRUE(Panel()->visible()) << "a tap on the frame does not close it";
    Click("");
    EXPECT_FALSE(Panel()->visible());
    // Still showing when the zone leaves the stage: back on it, its close button works.
    Open(Week("", 1), Week("", 1));
    Hide();
    Show();
    // Without this check the final one could pass because the zone's return had already closed the
    // panel.
    ASSERT_TRUE(Panel()->visible());
    Click("Fun0_btn");
    EXPECT_FALSE(Panel()->visible());
}

}  // namespace
}  // namespace zonetest
