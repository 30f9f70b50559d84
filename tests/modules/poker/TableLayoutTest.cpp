// The table package's places where one text could cover another: each raise preset's name and
// its amount, and the pot total against the jackpot counter and its seat lights above it. Read
// from the package source, in the coordinates of the layers (both layers stand at the table's
// origin).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace pokertest
