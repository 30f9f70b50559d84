// The dice table as a person reads it on the shell's stage: the texts of the top bar, the gold
// wheel's corner, the jackpot figure and the exchange menu's amounts, each painted whole and
// covered by nothing drawn after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/dice/table/DCEGJPUI.h"
#include "tests/LayoutCheck.h"
#include "tests/lobby_screens/chat/ShellBanner.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

class DiceLayout : public DiceTableFixture {
protected:
    // The table after its first roll: the curtain open and faded, the exchange menu that roll
    // opened closed again.
    std::shared_ptr<modules::dice::DCEGameUI> Open() {
        auto t = Running();
        DeliverOne(Roll());
        for (int i = 0; i < 60; ++i) {
            loop.advance(50);
            stage.pulse();
        }
        EXPECT_FALSE(t->ViewAt("DNInfo_mc.WaitBoard_mc")->visible());
        t->SetChangeChipUIStatus(false);
        return t;
    }
    // Why a text under `part` cannot be read over the whole table; "" when all can.
    static std::string Unreadable(const std::shared_ptr<modules::dice::DCEGameUI>& t, const std::string& part) {
        auto at = t->ViewAt(part);
        if (!at) return part + " is missing";
        for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(*at))
            if (const auto* field = dynamic_cast<const rt::TextField*>(p.obj))
                if (std::string why = layoutcheck::Unreadable(*field, *t); !why.empty()) return part + ": " + why;
        return "";
    }
};

TEST_F(DiceLayout, TheTopBarTheWheelsCornerAndTheJackpotFigureReadWhole) {
    auto t = Open();
    ASSERT_NE(t, nullptr);
    auto jackpot = std::dynamic_pointer_cast<modules::dice::DCEGJPUI>(t->ViewAt("TableControl_mc.Bonus_mc"));
    ASSERT_NE(jackpot, nullptr);
    jackpot->RunBonusAnime(2468000, false);
    for (int i = 0; i < 120; ++i) {
        loop.advance(50);
        stage.pulse();
    }
    for (const char* part : {"TableControl_mc.Bonus_mc", "TableControl_mc.Info_mc", "TableInfo_mc",
                             "UPAnime_mc.GoldWheel_mc"})
        EXPECT_EQ(Unreadable(t, part), "") << part;
}

// Each of the 29 bet blocks names its bet, whole and uncovered: any triple and the six triples,
// the sums 4 to 17, the six pairs, big and small.
TEST_F(DiceLayout, EveryBetBlockNamesItsBet) {
    auto t = Open();
    ASSERT_NE(t, nullptr);
    std::vector<std::string> want = {"Any 3"};
    for (int n = 1; n <= 6; ++n) want.push_back(std::string(3, char('0' + n)));
    for (int s = 4; s <= 17; ++s) want.push_back(std::to_string(s));
    for (int n = 1; n <= 6; ++n) want.push_back(std::string(2, char('0' + n)));
    want.insert(want.end(), {"Big", "Small"});
    ASSERT_EQ(want.size(), 29u);
    for (size_t b = 0; b < want.size(); ++b) {
        const std::string block = "BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(b) + "_mc";
        auto label = std::dynamic_pointer_cast<rt::TextField>(t->ViewAt(block + ".No_txt"));
        ASSERT_NE(label, nullptr) << block;
        EXPECT_EQ(label->text(), want[b]) << block;
        EXPECT_EQ(Unreadable(t, block), "") << block;
    }
}

// Wherever the dice come to rest in the opened cup, they lie on the stage below the top bar's
// jackpot box.
TEST_F(DiceLayout, TheOpenedCupsDiceLieBelowTheTopBar) {
    auto t = Open();
    const rt::Rectangle bar = t->ViewAt("TableControl_mc.Bonus_mc")->getBounds(&stage);
    for (int round = 0; round < 8; ++round) {
        for (int d = 0; d < 3; ++d) t->g_mDCEParam->iDiceSideAndPosInfo[size_t(d)] = t->g_mDiceAction->GetDiceSideAndPos(d);
        t->SetDiceCupAnimeStatus(true, "open", {3, 4, 6}, true);
        for (int i = 0; i < 6; ++i) stage.pulse();
        for (int d = 0; d < 3; ++d) {
            SCOPED_TRACE(d);
            const rt::Rectangle die = t->ViewAt("UPAnime_mc.DiceCupAnime_mc.DiceCup_mc.Dice" + std::to_string(d) + "_mc")->getBounds(&stage);
            EXPECT_GE(die.y, bar.bottom() - 0.5) << "a die at " << die.y << " over the bar down to " << bar.bottom();
            EXPECT_LE(die.bottom(), stage.stageHeight());
        }
    }
}

TEST_F(DiceLayout, TheExchangeMenusAmountsReadWhole) {
    root->g_mLanguageObj["GameParam0"] = "1000=5000=10000=50000";
    auto t = Open();
    ASSERT_NE(t, nullptr);
    t->SetChangeChipUIStatus(true);
    auto menu = t->ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc");
    ASSERT_TRUE(menu && menu->visible());
    EXPECT_EQ(Unreadable(t, "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Title_txt"), "");
    for (int i = 0; i < 4; ++i) {
        const std::string button = "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun" + std::to_string(i) + "_btn";
        EXPECT_EQ(layoutcheck::Unlabelled(*t->ViewAt(button), *t), "") << button;
    }
}

// The shell's banner strip, which the table places at its own height, leaves the player's box and
// the open exchange menu readable: the strip is drawn over the table, so what lies under it is lost
// for as long as a line shows.
TEST_F(DiceLayout, TheBannerStripCoversNeitherThePlayersBoxNorTheExchangeMenu) {
    auto view = chattest::PutRealBanner(*root);
    ASSERT_TRUE(view);
    root->SetRTMsgWorkName("GameUI");
    root->g_mLanguageObj["GameParam0"] = "1000=5000=10000=50000";
    auto t = Open();
    ASSERT_NE(t, nullptr);
    using B = lobby_screens::RealTimeMsgUI::Banner;
    const auto strip = view->Clip(B::Broadcast);
    EXPECT_DOUBLE_EQ(strip->y(), 254);  // the table's own place for the strip holds

    view->AddRealTimerMsg(false, "Weekend jackpot: every table pays double tonight!");
    for (int i = 0; i < 20; ++i) {
        loop.advance(50);
        stage.pulse();
    }
    ASSERT_EQ(view->ShownBanner(), B::Broadcast);
    ASSERT_DOUBLE_EQ(strip->alpha(), 1);
    const std::string box = "DNInfo_mc.PlayerInfo_mc.";
    for (const char* field : {"Coin_txt", "Chip_txt"}) {
        auto f = std::dynamic_pointer_cast<rt::TextField>(t->ViewAt(box + field));
        ASSERT_TRUE(f) << field;
        EXPECT_EQ(layoutcheck::Unreadable(*f, stage), "") << field;
    }
    EXPECT_EQ(layoutcheck::Unlabelled(*t->ViewAt(box + "Fun0_btn"), stage), "");
    // The menu opens above the box while the line still shows.
    t->SetChangeChipUIStatus(true);
    for (int i = 0; i < 4; ++i) {
        const std::string button = box + "ChangeChip_mc.Fun" + std::to_string(i) + "_btn";
        EXPECT_EQ(layoutcheck::Unlabelled(*t->ViewAt(button), stage), "") << button;
    }
    EXPECT_EQ(view->ShownBanner(), B::Broadcast);
}

}  // namespace
}  // namespace dicetest
