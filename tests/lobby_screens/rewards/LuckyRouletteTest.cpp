// The lucky wheel: the spin's rotation at sample times of its three-segment ease, the winning
// slot, the countdown, the amount displays and medal slots, and the ending's box while hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/app/RewardShell.h"

namespace {

using namespace rewardtest;
using app::RewardReplies::WheelPrize;

// Slots 0..7: COIN 0, GOLD 100, COIN 200, GOLD 300, COIN 0, GOLD 100, COIN 200, GOLD 300.
std::vector<WheelPrize> Prizes() {
    std::vector<WheelPrize> out;
    for (int i = 0; i < 8; ++i) out.push_back({i % 2 ? "GOLD" : "COIN", 100 * (i % 4), 0});
    return out;
}

// The angle a display object reports for a rotation of `deg`.
double Shown(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg > 180) deg -= 360;
    if (deg < -180) deg += 360;
    return deg;
}

rt::Json SpinReply(const std::string& type, int64_t amount, const std::string& congrats) {
    return {{"proto", "DBA2GCT_RSP_LUCKY_WHEEL_SPIN_PL"},
            {"congrats_msg", congrats},
            {"win_spin_prize", rt::Json{{"type", type}, {"amount", amount}}.dump()},
            {"last_spin_count", 1},
            {"next_spin_seconds", 0}};
}

class LuckyRouletteTest : public RewardShell {
protected:
    void Laid() {
        Begin();
        wheel = Wheel();
        ASSERT_NE(wheel, nullptr);
        wheel->setLuckWheel(2, 0, Prizes());
        disc = ClipAt(*wheel, "Roulette_mc");
    }
    std::shared_ptr<lobby_screens::LuckyRoulette> wheel;
    std::shared_ptr<rt::MovieClip> disc;
};

TEST_F(LuckyRouletteTest, SpinFollowsTheThreeSegmentEase) {
    Laid();
    // The spin starts on a frame, so that the samples below fall on frames too.
    const uint64_t frame = loop.frameCount();
    while (loop.frameCount() == frame) loop.advance(1);
    // Two slots hold COIN 200: the higher one, slot 6, wins; the spin ends at 1800 - 270.
    shell->bcRevClientPkt(SpinReply("COIN", 200, "ok"));
    EXPECT_EQ(wheel->g_iWinIndex, 6);
    const double end = 1530;
    const struct {
        int64_t ms;
        double progress;  // the curve's value, worked by hand from its three segments
    } samples[] = {{1000, 0.43824}, {2500, 0.8445}, {4000, 0.97312}, {5000, 1}};
    int64_t at = 0;
    EXPECT_DOUBLE_EQ(disc->rotation(), 0);
    for (const auto& s : samples) {
        SCOPED_TRACE(s.ms);
        loop.advance(s.ms - at);
        at = s.ms;
        EXPECT_NEAR(disc->rotation(), Shown(s.progress * end), 1.0);
    }
    EXPECT_DOUBLE_EQ(lobby_screens::LuckyRoulette::SpinEase(0.5), 0.8445);
    EXPECT_DOUBLE_EQ(lobby_screens::LuckyRoulette::SpinEase(1.0 / 3), 0.656);
}

TEST_F(LuckyRouletteTest, WinningSlotIsTheHighestMatchOrSlotZero) {
    Laid();
    const struct {
        const char* type;
        int64_t amount;
        int32_t slot;
    } cases[] = {{"GOLD", 300, 7}, {"GOLD", 100, 5}, {"COIN", 0, 4}, {"MEDAL", 9, 0},
                 {"COIN", 100, 0}};
    for (const auto& c : cases) {
        wheel->startGame(c.type, c.amount);
        EXPECT_EQ(wheel->g_iWinIndex, c.slot) << c.type << " " << c.amount;
        EXPECT_FALSE(wheel->g_bStartArmed);
    }
}

TEST_F(LuckyRouletteTest, CountdownTicksFromTheNextSecond) {
    Laid();
    auto start = ClipAt(*wheel, "start_mc");
    EXPECT_EQ(TextAt(*start, "time_txt"), "0");
    wheel->addStartEvent(false);
    wheel->setLuckWheel(2, 125, {});
    EXPECT_EQ(TextAt(*start, "time_txt"), "0");
    loop.advance(999);
    EXPECT_EQ(TextAt(*start, "time_txt"), "0");
    loop.advance(1);
    EXPECT_EQ(TextAt(*start, "time_txt"), "2:04");
    loop.advance(66000);
    EXPECT_EQ(TextAt(*start, "time_txt"), "0:58");
    // -1 leaves the text and stops the old countdown.
    wheel->setLuckWheel(2, -1, {});
    loop.advance(3000);
    EXPECT_EQ(TextAt(*start, "time_txt"), "0:58");
    EXPECT_FALSE(wheel->g_bStartArmed);
    wheel->setLuckWheel(2, 2, {});
    loop.advance(2000);
    EXPECT_EQ(TextAt(*start, "time_txt"), "0:00");
    EXPECT_TRUE(wheel->g_bStartArmed);
}

TEST_F(LuckyRouletteTest, AmountsAndMedalSlots) {
    Laid();
    std::vector<WheelPrize> prizes = Prizes();
    prizes[0] = {"COIN", 1000, 0};
    prizes[1] = {"MEDAL", 1, 17};
    prizes[2] = {"COIN", -5, 0};
    prizes[3] = {"NOLABEL", 7, 0};
    wheel->setLuckWheel(1, -1, prizes);
    auto x0 = ClipAt(*disc, "x_0");
    EXPECT_EQ(x0->currentFrame(), 4);
    std::vector<int32_t> digits;
    for (int j = 0; j < 4; ++j) digits.push_back(ClipAt(*x0, "num" + std::to_string(j))->currentFrame());
    EXPECT_EQ(digits, (std::vector<int32_t>{2, 1, 1, 1}));
    EXPECT_EQ(ClipAt(*disc, "x_2")->currentFrame(), 1);
    auto medal = ClipAt(*disc, "icon_1");
    EXPECT_EQ(medal->currentFrame(), 5);
    ASSERT_EQ(medal->numChildren(), 1);
    auto pic = medal->getChildAt(0);
    EXPECT_DOUBLE_EQ(pic->x(), -24);
    EXPECT_DOUBLE_EQ(pic->scaleX(), 0.4);
    // A later layout replaces the medal picture with the slot's new prize.
    prizes[1] = {"GOLD", 5, 0};
    wheel->setLuckWheel(1, -1, prizes);
    EXPECT_EQ(medal->numChildren(), 0);
    EXPECT_EQ(medal->currentFrame(), 2);
    EXPECT_EQ(ClipAt(*disc, "icon_0")->currentFrame(), 1);
}

TEST_F(LuckyRouletteTest, SlotsStandRoundTheDiscAtTheirAngles) {
    Laid();
    // Six-digit amounts everywhere and a medal in slot 3: the widest amount stays clear of its
    // slot's icon, and the medal picture sits on the icon's art.
    std::vector<WheelPrize> prizes(8, WheelPrize{"COIN", 123456, 0});
    prizes[3] = {"MEDAL", 123456, 17};
    wheel->setLuckWheel(1, -1, prizes);
    const double discRadius = disc->graphics().bounds().width / 2;
    double ring = -1;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        auto icon = ClipAt(*disc, "icon_" + std::to_string(k));
        const rt::Matrix m = icon->matrix();
        const rt::Rectangle art = icon->graphics().bounds();
        // The art is centred on the icon's origin, where a medal picture is centred too.
        EXPECT_NEAR(art.x + art.width / 2, 0, 0.5);
        EXPECT_NEAR(art.y + art.height / 2, 0, 0.5);
        const rt::Point centre = m.apply({0, 0});
        const double distance = std::hypot(centre.x, centre.y);
        // Slot k stands 45 x k degrees clockwise from slot 0, all on one ring off the centre.
        double angle = std::atan2(centre.y, centre.x) * 180 / std::numbers::pi;
        if (angle < -0.5) angle += 360;
        EXPECT_GT(distance, discRadius / 2) << "the icon is at the disc's centre";
        EXPECT_NEAR(angle, 45.0 * k, 0.5);
        if (ring < 0) ring = distance;
        EXPECT_NEAR(distance, ring, 0.5);
        for (const rt::Point corner :
             {rt::Point{art.x, art.y}, rt::Point{art.right(), art.y},
              rt::Point{art.right(), art.bottom()}, rt::Point{art.x, art.bottom()}}) {
            const rt::Point at = m.apply(corner);
            EXPECT_LE(std::hypot(at.x, at.y), discRadius + 0.5) << "off the disc";
        }
        // The amount reads outward along the same ray and ends before the icon begins.
        auto amount = ClipAt(*disc, "x_" + std::to_string(k));
        ASSERT_EQ(amount->currentFrame(), 6);
        auto last = ClipAt(*amount, "num5");
        const rt::Rectangle digit = last->getBounds(last.get());
        const rt::Point end = amount->matrix().apply(
            {last->x() + digit.right(), last->y() + digit.y + digit.height / 2});
        double endAngle = std::atan2(end.y, end.x) * 180 / std::numbers::pi;
        if (endAngle < -0.5) endAngle += 360;
        EXPECT_NEAR(endAngle, 45.0 * k, 2);
        // The message clip below the wheel leaves every slot in view.
        const rt::Rectangle slot = icon->getBounds(wheel.get());
        const rt::Rectangle note = ClipAt(*wheel, "msg")->getBounds(wheel.get());
        EXPECT_TRUE(slot.intersection(note).isEmpty()) << "the message covers the slot";
        EXPECT_LT(std::hypot(end.x, end.y), distance - art.width / 2)
            << "the amount runs under the icon";
    }
    auto medal = ClipAt(*disc, "icon_3");
    ASSERT_EQ(medal->numChildren(), 1);
    auto pic = medal->getChildAt(0);
    // The picture, 48 x 44 once scaled, has its middle on the art's.
    EXPECT_DOUBLE_EQ(pic->x() + 24, 0);
    EXPECT_DOUBLE_EQ(pic->y() + 22, 0);
}

TEST_F(LuckyRouletteTest, ClosingDuringASpinKeepsItsEndingAndBox) {
    Laid();
    wheel->setVisible(true);
    shell->bcRevClientPkt(SpinReply("GOLD", 300, "ยินดีด้วย"));
    Click(ClipAt(*wheel, "BG_mc"));
    EXPECT_FALSE(wheel->visible());
    loop.advance(5000);
    EXPECT_NEAR(disc->rotation(), Shown(1800 - 45 * 7), 0.01);
    auto shine = ClipAt(*wheel, "shing_mc");
    EXPECT_GE(shine->currentFrame(), 2);
    EXPECT_TRUE(shell->boxes.empty());
    loop.advance(1000);
    ASSERT_EQ(shell->boxes.size(), 1u);
    EXPECT_EQ(shell->boxes[0].sMeg, "ยินดีด้วย");
    loop.advance(2000);
    EXPECT_EQ(shine->currentFrame(), 1);
}

}  // namespace
