// The dice table as a player reads it once it runs: the exchange menu's amounts, the jackpot
// figure, the round and table counts beside the gold wheel, and the dice against the top bar.
// Judged on the boxes the renderer paints (tests/LayoutCheck.h), in the table's own space.
#include <gtest/gtest.h>

#include "runtime/display/DisplayObjectContainer.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/dice/DiceTableFixture.h"

namespace dicetest {
namespace {

class DiceLayout : public DiceTableFixture {
protected:
    void SetUp() override {
        DiceTableFixture::SetUp();
        root->g_mLanguageObj["GameParam0"] = "1,000=5,000=10,000=50,000";
    }
    // A table past its waiting board: the betting is open.
    std::shared_ptr<modules::dice::DCEGameUI> Betting() {
        auto t = Running();
        DeliverOne(StartBet(501));
        // The board fades out over its frames.
        for (int i = 0; i < 40; ++i) {
            loop.advance(50);
            stage.pulse();
        }
        return t;
    }
    const rt::TextField& Field(const std::shared_ptr<modules::dice::DCEGameUI>& t,
                               const std::string& path) {
        auto f = std::dynamic_pointer_cast<rt::TextField>(t->ViewAt(path));
        if (!f) throw std::runtime_error("no text field " + path);
        return *f;
    }
};

TEST_F(DiceLayout, TheExchangeMenusAmountsAreWhole) {
    auto t = Betting();
    const std::string menu = "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc";
    ASSERT_TRUE(t->ViewAt(menu)->visible()) << "no chips: the menu opens by itself";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layoutcheck::Unlabelled(*t->ViewAt(menu + ".Fun" + std::to_string(i) + "_btn"), *t),
                  "");
    }
}

// The jackpot counter shows its figure digit by digit on its plate; the digits' boxes may touch
// their neighbours', but each digit fits its own box and the plate.
TEST_F(DiceLayout, TheJackpotFigureIsWholeOnItsPlate) {
    auto t = Running();
    auto plate = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        t->ViewAt("TableControl_mc.Bonus_mc"));
    ASSERT_TRUE(plate);
    const rt::Rectangle box = plate->getBounds(t.get());
    int shown = 0;
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(*plate)) {
        const auto* field = dynamic_cast<const rt::TextField*>(p.obj);
        if (!field) continue;
        ++shown;
        EXPECT_LE(field->textHeight(), field->height() + 0.5) << field->text() << " is cut";
        EXPECT_LE(field->textWidth(), field->width() + 0.5) << field->text() << " is cut";
        const rt::Rectangle at = field->getBounds(t.get());
        EXPECT_TRUE(at.y >= box.y - 0.5 && at.bottom() <= box.bottom() + 0.5)
            << field->name() << " stands out of the plate: " << at.y << " to " << at.bottom();
    }
    EXPECT_GE(shown, 7) << "1,234,567 shows its seven digits";
}

// Beside the wheel stand the round counts and the table's players and number: each readable,
// none over another or over the wheel.
TEST_F(DiceLayout, TheCountsBesideTheGoldWheelStandApart) {
    auto t = Betting();
    t->SetChangeChipUIStatus(false);
    const char* paths[] = {"TableInfo_mc.WDRound_txt", "TableInfo_mc.TDRound_txt",
                           "TableControl_mc.Info_mc.Players_txt",
                           "TableControl_mc.Info_mc.TableNo_txt"};
    // What of the wheel paints (its lamps stay hidden until it runs).
    rt::Rectangle wheel;
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(*t->ViewAt("UPAnime_mc.GoldWheel_mc")))
        wheel = wheel.isEmpty() ? p.obj->getBounds(t.get()) : wheel.unite(p.obj->getBounds(t.get()));
    std::vector<rt::Rectangle> boxes;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const rt::TextField& f = Field(t, path);
        EXPECT_EQ(layoutcheck::Unreadable(f, *t), "");
        const rt::Rectangle box = f.getBounds(t.get());
        EXPECT_TRUE(box.intersection(wheel).isEmpty())
            << "at " << box.x << "," << box.y << " over the wheel at " << wheel.x << "," << wheel.y
            << " to " << wheel.right() << "," << wheel.bottom();
        for (const rt::Rectangle& other : boxes)
            EXPECT_TRUE(box.intersection(other).isEmpty()) << "over another at " << other.x << "," << other.y;
        boxes.push_back(box);
    }
}

// The dice of a result lie where the table's dice action puts them in the cup, the cup lifted
// as it opens: each die stands on the stage clear of the top bar's jackpot plate, which is drawn
// over the cup.
TEST_F(DiceLayout, TheDiceOfAResultStandClearOfTheTopBar) {
    auto t = Running();
    const rt::Rectangle plate = t->ViewAt("TableControl_mc.Bonus_mc")->getBounds(t.get());
    auto cup = std::dynamic_pointer_cast<rt::MovieClip>(t->ViewAt("UPAnime_mc.DiceCupAnime_mc"));
    ASSERT_TRUE(cup && t->g_mDiceAction);
    for (const char* label : {"openfin", "resultfin"}) {
        SCOPED_TRACE(label);
        cup->gotoAndStop(rt::Value(label));
        for (int i = 0; i < 3; ++i) {
            auto die = t->ViewAt("UPAnime_mc.DiceCupAnime_mc.DiceCup_mc.Dice" + std::to_string(i) + "_mc");
            // The spot is drawn at random among a die's few: enough draws meet each.
            for (int n = 0; n < 40; ++n) {
                const std::vector<double> spot = t->g_mDiceAction->GetDiceSideAndPos(i);
                die->setX(spot[1]);
                die->setY(spot[2]);
                const rt::Rectangle at = die->getBounds(t.get());
                ASSERT_GE(at.y, 0) << "die " << i << " at " << spot[1] << "," << spot[2]
                                   << " rises off the stage";
                ASSERT_TRUE(at.intersection(plate).isEmpty())
                    << "die " << i << " at " << spot[1] << "," << spot[2] << " meets the plate";
            }
        }
    }
}

}  // namespace
}  // namespace dicetest
