// The table package's places where one text could cover another: each raise preset's name and
// its amount, the pot total against the jackpot counter and its seat lights above it, the bottom
// bar's pop-up panels against the upper layer's jackpot plate, the player card's parts within its
// frame, each seat's speech bubble against the stage's edges and the top bars, the raid panel's
// title against its close button and the gift shop's price labels. Read from the package source,
// in the coordinates of the layers (the layers stand at the table's origin).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/kernel/Value.h"

namespace pokertest {
namespace {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool Meets(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool Holds(const Box& o) const {
        return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
};

class TableLayout : public ::testing::Test {
protected:
    TableLayout() {
        std::ifstream in(std::string(CASINO_SOURCE_DIR) + "/assets/packages/TableMain.json");
        std::stringstream text;
        text << in.rdbuf();
        symbols = rt::Json::parse(text.str())["symbols"];
    }
    const rt::Json& Child(const std::string& sSymbol, const std::string& sName) const {
        for (const rt::Json& c : symbols.at(sSymbol).at("children"))
            if (c.value("name", "") == sName) return c;
        throw std::runtime_error(sSymbol + " has no " + sName);
    }
    // The first rectangle a shape list draws, moved by (dx, dy).
    static Box Drawn(const rt::Json& shape, double dx, double dy) {
        for (const rt::Json& step : shape) {
            const std::string op = step.at(0);
            if (op == "drawRect" || op == "drawRoundRect")
                return {dx + step.at(1).get<double>(), dy + step.at(2).get<double>(),
                        step.at(3).get<double>(), step.at(4).get<double>()};
        }
        return {};
    }
    static Box TextBox(const rt::Json& field, double dx, double dy) {
        return {dx + field.value("x", 0.0), dy + field.value("y", 0.0),
                field.at("text").value("width", 0.0), field.at("text").value("height", 0.0)};
    }
    rt::Json symbols;
};

TEST_F(TableLayout, EachRaisePresetShowsItsNameAndItsAmountApart) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        const rt::Json& place = Child("TXHGDNRaiseMenu", "Fun" + n + "_btn");
        const rt::Json& amount = Child("TXHGDNRaiseMenu", "Value" + n + "_mc");
        const rt::Json& up = symbols.at(place.at("symbol").get<std::string>()).at("up");
        const double bx = place.value("x", 0.0), by = place.value("y", 0.0);
        const Box button = Drawn(up.at(0).at("shape"), bx, by);
        const Box name = TextBox(up.at(1), bx, by);
        const Box value =
            Drawn(symbols.at("TXHGDNValue").at("children").at(0).at("shape"), amount.value("x", 0.0),
                  amount.value("y", 0.0));
        EXPECT_FALSE(name.Meets(value)) << "the amount covers the preset's name";
        EXPECT_TRUE(button.Holds(value)) << "the amount stands on its own button";
        if (i < 2) {
            const rt::Json& below = Child("TXHGDNRaiseMenu", "Fun" + std::to_string(i + 1) + "_btn");
            EXPECT_LE(button.y + button.h, below.value("y", 0.0)) << "the presets overlap";
        }
    }
}

TEST_F(TableLayout, ThePotTotalStandsClearOfTheJackpotCounterAndItsLights) {
    const Box pot = TextBox(Child("TXHGDNGameUI", "TotalPot_txt"), 0, 0);
    const rt::Json& bonus = Child("TXHGUpUI", "Bonus_mc");
    const double bx = bonus.value("x", 0.0), by = bonus.value("y", 0.0);
    EXPECT_FALSE(pot.Meets(Drawn(symbols.at("TXHInGJPUI").at("graphics"), bx, by))) << "the counter";
    for (const rt::Json& c : symbols.at("TXHInGJPUI").at("children")) {
        if (c.value("name", "").rfind("shing", 0) != 0) continue;
        SCOPED_TRACE(c.value("name", ""));
        // A light is a circle of radius 4 from its place.
        const Box light{bx + c.value("x", 0.0), by + c.value("y", 0.0), 8, 8};
        EXPECT_FALSE(pot.Meets(light));
    }
}

// The bottom bar hosts the pop-up panels (the player card, the buy-in, the gift shop) where the
// upper layer's jackpot plate stands: the bar's layer is drawn over the upper layer, so no panel
// opens under the plate.
TEST_F(TableLayout, TheBottomBarsPanelsOpenOverTheJackpotPlate) {
    const rt::Json& layers = symbols.at("TXHGameUI").at("children");
    auto depth = [&](const std::string& sName) {
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].value("name", "") == sName) return static_cast<int>(i);
        ADD_FAILURE() << "no layer " << sName;
        return -1;
    };
    EXPECT_GT(depth("DownUI_mc"), depth("UpUI_mc"));
    // The panels that hold a menu or a notice of their own stay over the bar.
    EXPECT_GT(depth("UpLeftFunUI_mc"), depth("DownUI_mc"));
    EXPECT_GT(depth("UPFunUI_mc"), depth("DownUI_mc"));
    // The card does meet the plate where they stand, so the order is what keeps it readable.
    const rt::Json& card = Child("TXHGDNUI", "PlayerInfo_mc");
    const rt::Json& bonus = Child("TXHGUpUI", "Bonus_mc");
    const Box frame =
        Drawn(symbols.at("TXHGInfoBG").at("graphics"), card.value("x", 0.0), card.value("y", 0.0));
    EXPECT_TRUE(frame.Meets(Drawn(symbols.at("TXHInGJPUI").at("graphics"), bonus.value("x", 0.0),
                                  bonus.value("y", 0.0))));
}

// The player card's texts, strip and buttons lie within its frame and clear of the statistics
// window; the list itself is longer than the window (the card clips it to the window in code).
TEST_F(TableLayout, ThePlayerCardsPartsLieWithinItsFrameAndClearOfTheStatisticsWindow) {
    const std::string kCard = "TXHGPlayerInfoUITH";
    const Box frame = Drawn(symbols.at("TXHGInfoBG").at("graphics"), 0, 0);
    const rt::Json& viewAt = Child(kCard, "View_mc");
    const Box view = Drawn(symbols.at(viewAt.at("symbol").get<std::string>()).at("graphics"),
                           viewAt.value("x", 0.0), viewAt.value("y", 0.0));
    EXPECT_TRUE(frame.Holds(view));
    for (const rt::Json& c : symbols.at(kCard).at("children")) {
        const std::string name = c.value("name", "");
        SCOPED_TRACE(name);
        Box box;
        if (c.contains("text")) {
            box = TextBox(c, 0, 0);
        } else if (name.find("_btn") != std::string::npos) {
            box = Drawn(symbols.at(c.at("symbol").get<std::string>()).at("up").at(0).at("shape"),
                        c.value("x", 0.0), c.value("y", 0.0));
        } else if (name == "Bottom_mc") {
            box = Drawn(symbols.at("TXHGInfoBottom").at("graphics"), c.value("x", 0.0),
                        c.value("y", 0.0));
        } else {
            continue;
        }
        EXPECT_TRUE(frame.Holds(box));
        EXPECT_FALSE(view.Meets(box)) << "covers the statistics window";
    }
    // The last statistics row and the best hand's cards lie below the window: they are reached
    // by scrolling.
    const rt::Json& last = Child("TXHGInfoList", "Info10_txt");
    const rt::Json& listAt = Child(kCard, "List_mc");
    EXPECT_GT(TextBox(last, listAt.value("x", 0.0), listAt.value("y", 0.0)).y, view.y + view.h);
}

// A seat's speech bubble stays readable at every seat place: on the stage above the bottom bar,
// clear of the top bars, with its text inside it.
TEST_F(TableLayout, EverySeatsSpeechBubbleStandsOnTheStageClearOfTheBars) {
    const Box stage{0, 0, 480, Child("TXHGDNUI", "Bar_mc").value("y", 0.0)};
    auto bar = [&](const std::string& sName, const std::string& sSymbol) {
        const rt::Json& at = Child("TXHGameUI", sName);
        return Drawn(symbols.at(sSymbol).at("graphics"), at.value("x", 0.0), at.value("y", 0.0));
    };
    const Box left = bar("UpLeftUI_mc", "TXHGUPLUI");
    const Box right = bar("UpRightUI_mc", "TXHGUPRUI");
    const rt::Json& bubble = symbols.at("TXHGDNMoodMsg");
    const rt::Json& text = bubble.at("children").at(0);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const rt::Json& seat = Child("TXHGDNGameUI", "PlayerAnime" + std::to_string(i) + "_mc");
        const double x = seat.value("x", 0.0), y = seat.value("y", 0.0);
        const Box box = Drawn(bubble.at("graphics"), x, y);
        EXPECT_TRUE(stage.Holds(box));
        EXPECT_FALSE(box.Meets(left));
        EXPECT_FALSE(box.Meets(right));
        EXPECT_TRUE(box.Holds(TextBox(text, x, y)));
    }
}

// The raid panel's count of the player's soldiers stands clear of the panel's close button.
TEST_F(TableLayout, TheRaidPanelsTitleStandsClearOfItsCloseButton) {
    const rt::Json& title = Child("TXHGRaiderUI", "TitleFor2_mc");
    const rt::Json& close = Child("TXHGRaiderUI", "Fun0_btn");
    const Box mine = TextBox(Child("TXHGRaiderTitle", "MyRank_txt"), title.value("x", 0.0),
                             title.value("y", 0.0));
    const Box button =
        Drawn(symbols.at(close.at("symbol").get<std::string>()).at("up").at(0).at("shape"),
              close.value("x", 0.0), close.value("y", 0.0));
    EXPECT_FALSE(mine.Meets(button));
}

// The gift shop's two price lines say which is which (the table's total and one player's), under
// each line, within the shop's frame and clear of the send buttons.
TEST_F(TableLayout, TheGiftShopsPriceLinesAreLabelledAboveTheSendButtons) {
    const Box frame = Drawn(symbols.at("TXHGGiftBG").at("graphics"), 0, 0);
    const rt::Json& send = Child("TXHGBuyGiftUI", "Fun2_btn");
    const std::vector<std::pair<std::string, std::string>> lines = {{"Price0_mc", "All"},
                                                                    {"Price1_mc", "Each"}};
    for (const auto& [name, label] : lines) {
        SCOPED_TRACE(name);
        const rt::Json& at = Child("TXHGBuyGiftUI", name);
        const std::string symbol = at.at("symbol");
        const rt::Json& text = Child(symbol, "Label_txt");
        EXPECT_EQ(text.at("text").value("text", ""), label);
        const Box box = TextBox(text, at.value("x", 0.0), at.value("y", 0.0));
        EXPECT_TRUE(frame.Holds(box));
        EXPECT_FALSE(box.Meets(TextBox(Child(symbol, "Coin_txt"), at.value("x", 0.0),
                                       at.value("y", 0.0))));
        EXPECT_LE(box.y + box.h, send.value("y", 0.0));
    }
}

// The deck the hand is dealt from and each seat's face-down pair, over the whole of their dealing
// pictures, lie clear of the upper layer's plates at the table's head: the jackpot counter with
// its seat lights, and the tournament box that stands in its place at race tables. The upper
// layer is drawn over the seats' layer, so what lies beneath a plate is not seen.
TEST_F(TableLayout, TheDeckAndTheSeatsCardBacksLieClearOfTheUpperPlates) {
    // The rectangles a symbol draws (its own and its shape children's), each child over the
    // heights its keys move it to, as one box placed at `at`.
    auto art = [&](const std::string& sSymbol, const rt::Json& at) {
        const rt::Json& sym = symbols.at(sSymbol);
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        auto add = [&](const rt::Json& shape, double lo, double hi) {
            for (const rt::Json& step : shape) {
                const std::string op = step.at(0);
                if (op != "drawRect" && op != "drawRoundRect") continue;
                const double x = step.at(1).get<double>(), y = step.at(2).get<double>();
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + step.at(3).get<double>());
                y0 = std::min(y0, y + lo);
                y1 = std::max(y1, y + step.at(4).get<double>() + hi);
            }
        };
        if (sym.contains("graphics")) add(sym.at("graphics"), 0, 0);
        for (const rt::Json& c : sym.value("children", rt::Json::array())) {
            if (!c.contains("shape")) continue;
            double lo = c.value("y", 0.0), hi = lo;
            for (const rt::Json& k : c.value("keys", rt::Json::array()))
                if (k.contains("y")) {
                    lo = std::min(lo, k.at("y").get<double>());
                    hi = std::max(hi, k.at("y").get<double>());
                }
            lo = std::min(lo, 0.0);  // the child rests at 0 where no key moves it
            hi = std::max(hi, 0.0);
            add(c.at("shape"), lo, hi);
        }
        const double ax = at.value("x", 0.0), ay = at.value("y", 0.0);
        return Box{ax + x0, ay + y0, x1 - x0, y1 - y0};
    };
    const rt::Json& bonus = Child("TXHGUpUI", "Bonus_mc");
    const rt::Json& race = Child("TXHGUpUI", "RaceInfo_mc");
    // The counter's plate with the row of seat lights under it (circles of radius 4).
    Box counter = Drawn(symbols.at("TXHInGJPUI").at("graphics"), bonus.value("x", 0.0),
                        bonus.value("y", 0.0));
    counter.h = Child("TXHInGJPUI", "shing0_mc").value("y", 0.0) + 8;
    const std::vector<std::pair<std::string, Box>> plates = {
        {"the jackpot counter", counter},
        {"the tournament box", Drawn(symbols.at("TXHGRaceInfoUI").at("graphics"),
                                     race.value("x", 0.0), race.value("y", 0.0))}};
    std::vector<std::pair<std::string, Box>> backs = {
        {"the deck", art("TXHGDNDeck", Child("TXHGDNTableItem", "TablePoker_mc"))}};
    for (int p = 0; p < 9; ++p) {
        const std::string name = "HandCard" + std::to_string(p) + "_mc";
        backs.push_back({name, art("TXHGDNSeatCards", Child("TXHGDNTableItem", name))});
    }
    for (const auto& [back, box] : backs)
        for (const auto& [plate, over] : plates)
            EXPECT_FALSE(box.Meets(over)) << back << " under " << plate;
}

}  // namespace
}  // namespace pokertest
