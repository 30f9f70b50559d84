#include "com/debug/FPSStats.h"

#include <gtest/gtest.h>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/text/TextField.h"

namespace {

using com::debug::FPSStats;

constexpr int64_t kMiB = 1048576;

struct FPSStatsTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    rt::MemoryFigures memory{10 * kMiB, 20 * kMiB, 5 * kMiB};

    std::shared_ptr<FPSStats> Make(bool graph) {
        stage->setFrameRate(20);  // a frame every 50 ms
        auto stats = std::make_shared<FPSStats>(graph);
        stats->setMemorySource([this] { return memory; });
        stage->addChild(stats);
        return stats;
    }
    static uint32_t Pixel(const FPSStats& s, int y) {
        return s.graph()->getPixel(FPSStats::kWidth - 1, y);
    }
    static int CountNot(const rt::BitmapData& g, uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) n += g.getPixel(x, y) != rgb;
        return n;
    }
};

TEST_F(FPSStatsTest, SamplesOnceASecondAndPlotsTheFigures) {
    auto stats = Make(true);
    ASSERT_TRUE(stats->text());
    EXPECT_FALSE(stats->text()->selectable());
    EXPECT_EQ(stats->graph()->width(), 70);
    EXPECT_EQ(stats->graph()->height(), 50);

    loop.advance(1000);  // not more than a second yet: bare labels
    EXPECT_EQ(stats->fpsLine(), "FPS:");
    EXPECT_EQ(stats->msLine(), "MS: 50");
    EXPECT_EQ(CountNot(*stats->graph(), FPSStats::kBackColor), 0);

    loop.advance(50);
    EXPECT_EQ(stats->fpsLine(), "FPS: 20 / 20");
    EXPECT_EQ(stats->memLine(), "MEM: 10");  // bytes x 9.54e-7, two decimals
    EXPECT_EQ(stats->maxLine(), "MAX: 10");
    EXPECT_EQ(stats->browserLine(), "Brower: 20");
    EXPECT_EQ(stats->freeLine(), "Free: 5");
    EXPECT_EQ(stats->msLine(), "MS: 50");
    // Heights from the bottom row: frames 50, frame time 25, memory (10 x 5000)^(1/4) - 2 = 12.
    EXPECT_EQ(Pixel(*stats, 0), FPSStats::kFpsColor);
    EXPECT_EQ(Pixel(*stats, 25), FPSStats::kMsColor);
    EXPECT_EQ(Pixel(*stats, 38), FPSStats::kMaxColor);  // the highest figure drawn last
    EXPECT_EQ(CountNot(*stats->graph(), FPSStats::kBackColor), 3);
    EXPECT_NE(stats->text()->text().find("FPS: 20 / 20"), std::string::npos);

    memory.inUse = 20 * kMiB;
    loop.advance(1050);
    EXPECT_EQ(stats->memLine(), "MEM: 20.01");
    EXPECT_EQ(stats->maxLine(), "MAX: 20.01");
    EXPECT_EQ(stats->graph()->getPixel(FPSStats::kWidth - 2, 0), FPSStats::kFpsColor);  // scrolled

    memory.inUse = 5 * kMiB;
    loop.advance(1050);
    EXPECT_EQ(stats->memLine(), "MEM: 5");
    EXPECT_EQ(stats->maxLine(), "MAX: 20.01");  // the highest stays
}

TEST_F(FPSStatsTest, WithoutTheGraphOnlyFramesAndMemoryUpdate) {
    auto stats = Make(false);
    loop.advance(1050);
    EXPECT_EQ(stats->fpsLine(), "FPS: 20 / 20");
    EXPECT_EQ(stats->memLine(), "MEM: 10");
    EXPECT_EQ(stats->maxLine(), "MAX: 10");
    EXPECT_EQ(stats->msLine(), "MS:");
    EXPECT_EQ(stats->browserLine(), "Brower:");
    EXPECT_EQ(stats->freeLine(), "Free:");
    EXPECT_EQ(CountNot(*stats->graph(), FPSStats::kBackColor), 0);
}

TEST_F(FPSStatsTest, PressesChangeTheFrameRateByHalves) {
    auto stats = Make(true);
    stats->setX(100);
    stats->setY(100);
    stage->click(110, 110);  // upper half
    EXPECT_EQ(stage->frameRate(), 21);
    EXPECT_EQ(stats->fpsLine(), "FPS: 0 / 21");
    stage->click(110, 200);  // lower half
    stage->click(110, 200);
    EXPECT_EQ(stage->frameRate(), 19);
    EXPECT_EQ(stats->fpsLine(), "FPS: 0 / 19");

    stage->setFrameRate(1);
    stage->click(110, 200);
    EXPECT_EQ(stage->frameRate(), 1);  // never down to a stop
}

TEST_F(FPSStatsTest, RemovalStopsAndReleasesAndAShowingStartsAfresh) {
    auto stats = Make(true);
    loop.advance(1050);
    auto graph = stats->graph();
    stage->removeChild(stats.get());
    EXPECT_TRUE(graph->disposed());
    EXPECT_EQ(stats->numChildren(), 0);
    EXPECT_EQ(stats->text(), nullptr);
    const std::string line = stats->fpsLine();
    loop.advance(2000);
    EXPECT_EQ(stats->fpsLine(), line);

    stage->addChild(stats);
    ASSERT_TRUE(stats->graph());
    EXPECT_EQ(CountNot(*stats->graph(), FPSStats::kBackColor), 0);
    loop.advance(1050);
    EXPECT_EQ(stats->fpsLine(), "FPS: 20 / 20");
}

}  // namespace
