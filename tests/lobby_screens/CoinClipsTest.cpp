// The amount clips of the lobby art, played by their frames: the digits each one lays out and
// the operation each calls on its holder at its end.
#include "lobby_screens/CoinClips.h"

#include <cstdint>

#include "tests/lobby_screens/CoinPlaces.h"
#include "tests/lobby_screens/ScreenShell.h"

namespace screentest {
namespace {

using lobby_screens::CheckInPrizeClip;
using lobby_screens::EggCoinClip;
using lobby_screens::HarvestCoinClip;

struct CoinClipsTest : ScreenShell {
    template <class T>
    std::shared_ptr<T> Place(const std::string& symbol) {
        auto clip = std::dynamic_pointer_cast<T>(domain->instance(symbol));
        EXPECT_NE(clip, nullptr) << symbol;
        stage->addChild(clip);
        return clip;
    }
    static std::vector<std::string> Places(const rt::MovieClip& clip) { return CoinPlaces(clip); }
    // Plays the clip from its first moving frame, as its holder does, up to frame `frame`.
    void PlayTo(rt::MovieClip& clip, int frame) {
        clip.gotoAndPlay(rt::Value(2));
        Pulse(frame - 2);
        ASSERT_EQ(clip.currentFrame(), frame);
    }
};

using P = std::vector<std::string>;

TEST_F(CoinClipsTest, EggCoinsAreRightAlignedAndCappedAt99999) {
    const struct {
        int64_t money;
        P places;
    } cases[] = {
        {120000, {"wa", "w9", "w9", "w9", "w9", "w9"}},
        {4050, {"wa", "-", "w4", "w0", "w5", "w0"}},
        {305, {"wa", "-", "-", "w3", "w0", "w5"}},
        {0, {"wa", "-", "-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        auto egg = Place<EggCoinClip>("EggCoinClip");
        egg->iMoney = c.money;
        PlayTo(*egg, 58);
        EXPECT_EQ(Places(*egg), c.places);
        stage->removeChild(egg.get());
    }
}

TEST_F(CoinClipsTest, HarvestCoinsFillFromTheLeftAndLeaveTheRest) {
    const struct {
        int64_t money;
        P places;
    } cases[] = {
        {120000, {"wa", "w9", "w9", "w9", "w9", "w9"}},
        {4050, {"wa", "w4", "w0", "w5", "w0", "-"}},
        {305, {"wa", "w3", "w0", "w5", "-", "-"}},
        {0, {"wa", "w0", "-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        auto clip = Place<HarvestCoinClip>("HarvestCoinClip");
        clip->iMoney = c.money;
        PlayTo(*clip, 16);
        EXPECT_EQ(Places(*clip), c.places);
        stage->removeChild(clip.get());
    }
}

TEST_F(CoinClipsTest, EggClipRemovesTheHenPanelThroughItsThirdAncestor) {
    auto panel = std::make_shared<rt::MovieClip>();
    auto layer = std::make_shared<rt::Sprite>();
    stage->addChild(lobby);
    lobby->addChild(layer);
    layer->addChild(panel);
    auto egg = std::dynamic_pointer_cast<EggCoinClip>(domain->instance("EggCoinClip"));
    panel->addChild(egg);
    egg->iMoney = 10;
    PlayTo(*egg, 117);
    EXPECT_TRUE(Take().empty());
    Pulse(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"Lobby.RemoveChicken()"});
    EXPECT_FALSE(egg->isPlaying());
}

TEST_F(CoinClipsTest, CheckInPrizeLaysOutOneToFiveDigitsOrTheText) {
    const struct {
        const char* type;
        int64_t coin;
        int groupFrame;
        std::vector<int> places;  // frames of coin0, coin1 ...
    } cases[] = {
        {"coin", 500, 3, {1, 1, 6}},
        {"coin", 305, 3, {6, 1, 4}},
        {"coin", 4050, 2, {1, 6, 1, 5}},
        {"coin", 0, 5, {1}},
        // Six digits keep the group's frame; the places the art has show the low digits.
        {"coin", 120000, 1, {1, 1, 1, 1, 3}},
        // A negative amount shows its digits; the lowest 64-bit value has no positive twin.
        {"coin", -305, 3, {6, 1, 4}},
        {"coin", INT64_MIN, 1, {9, 1, 9, 6, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin);
        auto clip = Place<CheckInPrizeClip>("CheckInPrizeClip");
        clip->gotoAndStop(rt::Value(1));
        clip->type = c.type;
        clip->coin = c.coin;
        PlayTo(*clip, 6);
        EXPECT_EQ(Frame(*clip, "coin_mc"), c.groupFrame);
        for (size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(Frame(*clip, "coin_mc.coin" + std::to_string(i)), c.places[i]) << i;
        Pulse(50);
        EXPECT_EQ(clip->currentFrame(), 56);
        EXPECT_FALSE(clip->isPlaying());
        stage->removeChild(clip.get());
    }

    auto clip = Place<CheckInPrizeClip>("CheckInPrizeClip");
    clip->coin = 9;
    clip->type = "item";
    clip->msg = "Hat";
    clip->gotoAndStop(rt::Value(1));  // the panel's reset
    EXPECT_EQ(clip->type, "coin");
    EXPECT_TRUE(clip->msg.empty());
    clip->type = "item";
    clip->msg = "Hat";
    PlayTo(*clip, 6);
    EXPECT_EQ(Frame(*clip, "coin_mc"), 6);
    EXPECT_EQ(Text(*clip, "coin_mc.txt"), "Hat");
}

}  // namespace
}  // namespace screentest
