// The horses' drawing order: the layer list keeps the container's children in its layer order.
#include <gtest/gtest.h>

#include <cmath>

#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/MyLayerControl.h"
#include "runtime/display/Display.h"

namespace racetest {
namespace {

// Child names from index 0 upward. Index 0 is drawn first, so front() is the horse furthest back
// and back() the one over all the others.
std::vector<std::string> Drawn(const rt::DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < c.numChildren(); ++i) out.push_back(c.getChildAt(i)->name());
    return out;
}

std::shared_ptr<rt::Sprite> Named(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    return s;
}

TEST(RaceLayers, KeepsTheContainersOrderByLayerAnEqualLayerGoingBehind) {
    auto box = std::make_shared<rt::Sprite>();
    modules::race::MyLayerControl layers(box);
    // Lanes 0 to 7 at layers 9 to 2 in start-up order, then the ninth horse at 0.
    std::vector<std::shared_ptr<rt::Sprite>> lanes;
    // Lane i goes in at layer 9 - i, so h1 gets 9 and h8 gets 2. Each later horse has a lower
    // layer and must be inserted below those already there, which a plain append would get wrong.
    for (int i = 0; i < 8; ++i) {
        lanes.push_back(Named("h" + std::to_string(i + 1)));
        layers.AddChild(lanes.back(), 9 - i);
    }
    auto gold = Named("h9");
    layers.AddChild(gold, 0);
    EXPECT_EQ(Drawn(*box), (std::vector<std::string>{"h9", "h8", "h7", "h6", "h5", "h4", "h3", "h2", "h1"}));
    auto twin = Named("twin");
    // Below layer 5 lie h9 (0), h8 (2), h7 (3) and h6 (4), so the twin takes index 4 and pushes h5
    // to 5.
    layers.AddChild(twin, 5);
    EXPECT_EQ(Drawn(*box)[4], "twin") << "behind h5, which holds layer 5, in front of h6";
    EXPECT_EQ(Drawn(*box)[5], "h5");
    layers.AddChild(Named("front"), 10);
    EXPECT_EQ(Drawn(*box).back(), "front");
    EXPECT_EQ(layers.Layers(), (std::vector<int32_t>{0, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10}));

    // An object the list does not hold leaves the container alone, even when it is a child.
    auto stranger = Named("stranger");
    // Added straight to the container, so the layer list has no entry for it.
    box->addChild(stranger);
    layers.RemoveChild(stranger);
    EXPECT_EQ(stranger->parent(), box.get());
    box->removeChild(stranger.get());
    layers.RemoveChild(gold);
    EXPECT_EQ(gold->parent(), nullptr);
    EXPECT_EQ(Drawn(*box).front(), "h8");
    // Eight lanes, the twin and the front sprite remain; the stranger was never counted.
    EXPECT_EQ(layers.Objects().size(), 10u);
    layers.AddChild(gold, 0);
    EXPECT_EQ(Drawn(*box).front(), "h9") << "the next ninth-horse race puts it back at the bottom";
}

TEST(RaceLayers, SetDepthMovesAListedObjectToItsNewLayerOnly) {
    auto box = std::make_shared<rt::Sprite>();
    modules::race::MyLayerControl layers(box);
    auto a = Named("a"), b = Named("b"), c = Named("c");
    layers.AddChild(a, 1);
    layers.AddChild(b, 5);
    layers.AddChild(c, 9);
    // From layer 1 to 7 the object passes b at 5 but stays under c at 9.
    layers.SetDepth(a, 7);
    EXPECT_EQ(Drawn(*box), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(layers.Layers(), (std::vector<int32_t>{5, 7, 9}));
    // An unlisted object is not inserted by a depth change, so the count stays at 3.
    layers.SetDepth(Named("stranger"), 0);
    EXPECT_EQ(box->numChildren(), 3);
}

TEST(RaceLanes, TurnFactorsByLaneAndPlaceholderFactorsToTwoDecimals) {
    const double turn[] = {1.00, 0.96, 0.93, 0.99, 0.95, 0.92, 0.98, 0.95, 1.02};
    for (int32_t lane = 0; lane < 9; ++lane) EXPECT_DOUBLE_EQ(modules::race::EQTableMain::GetT(lane), turn[lane]);
    // Lanes outside 0 to 8 on either side get the fallback factor.
    for (int32_t other : {-1, 9, 12}) EXPECT_DOUBLE_EQ(modules::race::EQTableMain::GetT(other), 1.21);
    auto t = std::make_shared<modules::race::EQTableMain>();
    // The fixed seed makes the draws below repeat from run to run.
    t->g_random = std::make_shared<rt::SeededRandom>(7);
    EXPECT_DOUBLE_EQ(t->GetBNum(8), 1.22);
    EXPECT_DOUBLE_EQ(t->GetSNum(8), 1.11);
    // i % 8 keeps to lanes 0 to 7, since lane 8 has the fixed factors checked above.
    for (int i = 0; i < 500; ++i) {
        const double b = t->GetBNum(i % 8), s = t->GetSNum(i % 8);
        EXPECT_GE(b, 1.00);
        EXPECT_LE(b, 1.16);
        EXPECT_GE(s, 1.07);
        EXPECT_LE(s, 1.16);
        // A factor such as 1.105 would give 110.5 and miss its rounded value by 0.5; the tolerance
        // only absorbs binary floating-point error.
        EXPECT_NEAR(b * 100, std::round(b * 100), 1e-9);
        EXPECT_NEAR(s * 100, std::round(s * 100), 1e-9);
    }
}

}  // namespace
}  // namespace racetest
