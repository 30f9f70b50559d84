// The table's queue of timed animations on the manual clock: one entry at a time for its fixed
// time, each show preceded by a hide, and a stop that drops what waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/poker/table/GameAPI/TXHGAnimeSchedule.h"
#include "runtime/kernel/EventLoop.h"

namespace {

using modules::poker::TXHGAnimeSchedule;

struct AnimeQueue : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::vector<std::string> seen;  // "show N at T" / "hide at T"
    TXHGAnimeSchedule queue{2.6, [this](bool bShow, const rt::Json& e) {
                                const std::string at = std::to_string(loop.getTimer());
                                seen.push_back(bShow ? "show " + std::to_string(e.value("n", 0)) +
                                                           " at " + at
                                                     : "hide at " + at);
                            }};
};

TEST_F(AnimeQueue, ABurstIsShownOneAfterAnotherAtItsFixedTime) {
    const int64_t t0 = loop.getTimer();
    auto at = [t0](int64_t ms) { return std::to_string(t0 + ms); };
    queue.AddAnimeList({{"n", 1}});
    EXPECT_EQ(queue.GetAnimeListLength(), 0u) << "the entry shown is no longer waiting";
    loop.advance(300);
    queue.AddAnimeList({{"n", 2}});
    queue.AddAnimeList({{"n", 3}}, false);
    loop.advance(10000);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "hide at " + at(0), "show 1 at " + at(0), "hide at " + at(2600),
                        "hide at " + at(2600), "show 2 at " + at(2600), "hide at " + at(5200),
                        "hide at " + at(5200), "show 3 at " + at(5200), "hide at " + at(7800)}));
    EXPECT_FALSE(queue.g_bIsRun);
}

TEST_F(AnimeQueue, AStopWithClearDropsTheWaitingEntries) {
    queue.AddAnimeList({{"n", 1}});
    queue.AddAnimeList({{"n", 2}});
    loop.advance(1000);
    queue.StopAnime(true);
    EXPECT_EQ(queue.GetAnimeListLength(), 0u);
    seen.clear();
    queue.PlayAnime();
    loop.advance(10000);
    EXPECT_TRUE(seen.empty()) << "nothing waits, nothing starts";
    // Entries queued without a start wait for PlayAnime.
    queue.AddAnimeList({{"n", 3}}, false);
    loop.advance(5000);
    EXPECT_TRUE(seen.empty());
    queue.PlayAnime();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].rfind("show 3", 0), 0u);
}

}  // namespace
