// The beginner's offer through its operations by name, with real touches: each button closes it
// and then reports, and a closed offer takes no touches.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGNewHandGoing.h"
#include "tests/modules/poker/PanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGNewHandGoing;

struct NewHandGoingTest : PanelFixture {
    std::shared_ptr<TXHGNewHandGoing> offer = Make<TXHGNewHandGoing>("TXHGNewHandGoing");

    void Touch(const std::string& path) {
        auto obj = offer->childAs<rt::DisplayObject>(path);
        ASSERT_NE(obj, nullptr) << path;
        const rt::Rectangle r = obj->getBounds(stage.get());
        stage->click(r.x + r.width / 2, r.y + r.height / 2);
    }
};

TEST_F(NewHandGoingTest, EachButtonClosesTheOfferAndReports) {
    for (int64_t n : {0, 1}) {
        bool bClosedAtReport = false;
        offer->callMethod("SetUIStatus", {rt::Value(true), rt::Value(rt::Callback([&](const rt::Args& a) {
                                              bClosedAtReport = !offer->visible();
                                              reports.push_back({a[0].toInt(), a[1].toInt(), a[2].toJson()});
                                              return rt::Value();
                                          }))});
        EXPECT_TRUE(offer->visible());
        Touch("BG_mc");
        Touch("txt_mc");
        EXPECT_TRUE(TakeReports().empty());
        Touch("Fun" + std::to_string(n) + "_btn");
        EXPECT_TRUE(bClosedAtReport);
        EXPECT_EQ(TakeReports(), (std::vector<Report>{{0, n, rt::Json::object()}}));
        EXPECT_TRUE(offer->ezListenList()->empty());
    }
    // Closed by the controller: its buttons are off even when it is shown again by hand.
    offer->callMethod("SetUIStatus", {rt::Value(true), Recorder()});
    offer->callMethod("SetUIStatus", {rt::Value(false)});
    EXPECT_FALSE(offer->visible());
    offer->setVisible(true);
    Touch("Fun0_btn");
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
}  // namespace pokertest
