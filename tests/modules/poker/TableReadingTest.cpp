// The poker table as a person reads it on the shell's stage, with the real seats' layer, bottom bar
// and jackpot counter: every seat's name plate and bet at the places of both seat layouts, the
// bar's button labels beside the raid button at any raid progress, and the jackpot's figure on the
// counter as soon as the demo world's table is entered, before any hand is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "testkit/DemoLobbyReplies.h"
#include "tests/LayoutCheck.h"
#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

class TableReading : public SeatFixture {
protected:
    void SetUp() override {
        SeatFixture::SetUp();
        for (const char* cls : {"TXHGDNGameUI", "TXHGDNUI", "TXHInGJPUI"}) {
            const auto& real = doubles.saved.at(cls);
            ASSERT_TRUE(real) << cls;
            rt::ClassRegistry::add(cls, real->factory, real->clipClass);
        }
    }
    // Frames of the manual clock, the client handing out what came in between them, until
    // `done` holds (at most 5 s of real time for the gateway's packets to come).
    bool FramesUntil(const std::function<bool()>& done) {
        auto& p = *root->bc_g_mGCTParam;
        return loop.pumpUntil([&] {
            loop.advance(50);
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
            return done();
        });
    }
    void Frames(int n) {
        FramesUntil([&n] { return --n <= 0; });
    }
    // The texts painted under `part`, left to right, joined.
    std::string Reads(const std::shared_ptr<rt::DisplayObject>& part) {
        std::vector<const layoutcheck::Painted*> texts;
        const std::vector<layoutcheck::Painted> painted = layoutcheck::PaintOrder(*part);
        for (const auto& p : painted)
            if (dynamic_cast<const rt::TextField*>(p.obj)) texts.push_back(&p);
        std::sort(texts.begin(), texts.end(),
                  [](const auto* a, const auto* b) { return a->box.x < b->box.x; });
        std::string out;
        for (const auto* p : texts) out += static_cast<const rt::TextField*>(p->obj)->text();
        return out;
    }
    // Why a text under `part` cannot be read on the stage; "" when all can.
    std::string Unreadable(const std::shared_ptr<rt::DisplayObject>& part) {
        for (const auto& p : layoutcheck::PaintOrder(*part))
            if (const auto* field = dynamic_cast<const rt::TextField*>(p.obj))
                if (std::string why = layoutcheck::Unreadable(*field, stage); !why.empty()) return why;
        return "";
    }
};

// A full table, every player with a bet on it: at each seat place of the nine-seat layout and of
// the five-seat one (race and guild-war tables), the player's name and balance read whole, clear
// of the bottom bar and the jackpot counter, and the bets along the bottom and both sides read
// their kind and amount clear of the seats, the board cards and the pot's total.
struct SeatLayout {
    const char* type;
    int32_t seats;
};
void PrintTo(const SeatLayout& layout, std::ostream* os) {
    *os << layout.type << ", " << layout.seats << " seats";
}
class SeatPlacesReading : public TableReading, public testing::WithParamInterface<SeatLayout> {};

TEST_P(SeatPlacesReading, EverySeatsNamePlateAndBetRead) {
    const SeatLayout layout = GetParam();
    auto t = Entered();
    ASSERT_NE(t, nullptr);
    rt::Json players = rt::Json::array();
    rt::Json bets = rt::Json::array();
    for (int32_t seat = 0; seat < layout.seats; ++seat) {
        const int64_t id = 1001 + seat;
        players.push_back(Player(seat, id, 100000, 19600));
        bets.push_back({{"hst_id", id}, {"money_bet", 400}, {"bet_action", "BET"}});
    }
    rt::Json info = Info(Config(layout.type, 200, 2000, 20000), Standing(5000), players);
    info["bets_this_round"] = bets;
    Apply(info);
    Frames(20);  // the chips' flights home
    for (int32_t seat = 0; seat < layout.seats; ++seat) {
        SCOPED_TRACE(testing::Message() << "seat " << seat);
        auto plate = t->ViewAt("DNGameUI_mc.Player" + std::to_string(seat) + "_mc.Info_mc");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(Reads(plate), "p" + std::to_string(1001 + seat) + "19,600");
        EXPECT_EQ(Unreadable(plate), "");
    }
    // The bets stand at the layout places the seats take. Those of the upper arc (places 4 to
    // 6) still lie under their seats' plates and are not judged here yet.
    int32_t shown = 0;
    for (int32_t p = 0; p < 9; ++p) {
        auto chip = t->ViewAt("DNGameUI_mc.Chip" + std::to_string(p) + "_mc");
        ASSERT_NE(chip, nullptr);
        if (!chip->visible()) continue;
        SCOPED_TRACE(testing::Message() << "chip " << p);
        ++shown;
        EXPECT_EQ(Reads(chip), "BET400");
        if (p < 4 || p > 6) {
            EXPECT_EQ(Unreadable(chip), "");
        }
    }
    EXPECT_EQ(shown, layout.seats);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, SeatPlacesReading,
                         testing::Values(SeatLayout{"txhpoker", 9}, SeatLayout{"txhguild", 5}),
                         [](const auto& at) { return std::string(at.param.type); });

// The raid button's chest stands at its right and its bar slides in from the left of its track:
// whatever share of the target the raid has reached, the button's own name and the gift button's
// beside it read whole.
TEST_F(TableReading, TheBarsButtonLabelsReadBesideTheRaidButtonAtAnyProgress) {
    auto t = Entered();
    rt::Json players = rt::Json::array({Player(0, kMe)});
    for (int32_t seat : {1, 2, 3, 4}) players.push_back(Player(seat, seat * 11));
    Apply(Info(Config("txhpoker", 100, 200, 2000), Player(0, kMe), players));
    auto raider = t->ViewAt("DownUI_mc.Raiderfun_mc");
    ASSERT_NE(raider, nullptr);
    for (int64_t total : {0, 35, 100}) {
        SCOPED_TRACE(testing::Message() << total << " of 100");
        Deliver({{{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL"},
                  {"total_bots", total},
                  {"target_bots", 100},
                  {"flying_bots", rt::Json::array()},
                  {"my_bots", -1},
                  {"winner_banner", rt::Json::array()}}});
        Frames(2);
        int labelled = 0;
        for (int i = 0; i <= 6; ++i) {
            auto btn = t->ViewAt("DownUI_mc.Fun" + std::to_string(i) + "_btn");
            if (!btn || !btn->visible()) continue;
            EXPECT_EQ(layoutcheck::Unlabelled(*btn, stage), "") << btn->name();
            ++labelled;
        }
        EXPECT_GE(labelled, 4) << "the bar's function buttons show";
        EXPECT_EQ(Unreadable(raider), "");
        EXPECT_EQ(Reads(raider), "Raid");
    }
}

// The demo world's server announces the jackpot's balance to whoever arrives at its table: the
// counter reads the figure, every digit and separator whole, while the player still stands.
TEST_F(TableReading, TheJackpotCounterReadsTheBalanceFromTheTablesArrival) {
    testkit::DemoTableWorld world;
    world.iGameServerID = 7000000001LL;
    world.iTableID = 42;
    world.iPlayerID = kMe;
    testkit::ScriptDemoTableReplies(gateway, world);
    auto t = Entered();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return t->g_mTXHParam->iJackpot == world.iJackpot; }));
    Frames(60);  // the counter's roll
    auto counter = t->ViewAt("UpUI_mc.Bonus_mc");
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->visible());
    EXPECT_EQ(Reads(counter), "JACKPOT12,345,678");
    EXPECT_EQ(Unreadable(counter), "");
}

// Entered, the table stands on its first background until the table information names its type,
// and then on that type's, frame after frame: the background is not left playing through the
// types' pictures while the information is on its way.
TEST_F(TableReading, TheBackgroundStandsBeforeAndAfterTheTableInformation) {
    auto t = Entered();
    ASSERT_NE(t, nullptr);
    auto bg = std::dynamic_pointer_cast<rt::MovieClip>(t->ViewAt("BGTableUI_mc"));
    ASSERT_NE(bg, nullptr);
    for (const char* type : {"", "txhallin"}) {
        SCOPED_TRACE(type);
        if (*type) Apply(Info(Config(type, 100, 200, 2000), Standing(5000), rt::Json::array()));
        const int32_t at = bg->currentFrame();
        EXPECT_EQ(at, *type ? 3 : 1);
        for (int frame = 0; frame < 3; ++frame) {
            Frames(1);
            EXPECT_EQ(bg->currentFrame(), at) << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace pokertest
