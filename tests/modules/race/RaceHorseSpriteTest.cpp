// The race's horse sprites over the table module's horse art: the images drawn once, the standing
// and galloping loops stepped by display frames, freezes, and the two one-shot flash clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "modules/race/table/MobileGame/GameData/bitmapPlay.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "tests/runtime/display/DisplayFixture.h"

namespace racetest {
namespace {

using modules::race::bitmapPlay;

constexpr uint32_t kSaddleA = 0xFFC0392B;  // horses 1 to 3
constexpr uint32_t kSaddleH = 0xFF27AE60;  // the design on the ninth horse's look

bool Holds(const rt::BitmapData& image, uint32_t argb) {
    const auto& px = image.pixels();
    return std::find(px.begin(), px.end(), argb) != px.end();
}

class RaceHorseSprite : public DisplayFixture {
public:
    void SetUp() override {
        domain = rt::ApplicationDomain::createChild();
        domain->addPackage(rt::PackageReader::readSource(std::filesystem::path(CASINO_SOURCE_DIR) /
                                                         "assets/packages/race_TableMain.json"));
    }
    std::shared_ptr<rt::MovieClip> Art(const char* symbol = "myHorse") {
        return std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(symbol));
    }
    std::shared_ptr<bitmapPlay> Horse(int32_t who) {
        auto h = std::make_shared<bitmapPlay>(Art(), who, true, random);
        stage->addChild(h);
        return h;
    }
    // The index of the image shown in `images`, -1 for none of them.
    static int Index(const bitmapPlay& h, const std::vector<std::shared_ptr<rt::BitmapData>>& images) {
        auto it = std::find(images.begin(), images.end(), h.Shown());
        return it == images.end() ? -1 : int(it - images.begin());
    }
    // The gallop's image indexes over `frames` display frames, as a spaced text.
    std::string Gallop(bitmapPlay& h, int frames) {
        std::ostringstream out;
        for (int i = 0; i < frames; ++i) {
            stage->pulse();
            out << (i ? " " : "") << Index(h, h.runArr);
        }
        return out.str();
    }

    std::shared_ptr<rt::ApplicationDomain> domain;
    std::shared_ptr<rt::SeededRandom> random = std::make_shared<rt::SeededRandom>(46);
};

TEST_F(RaceHorseSprite, DrawsFourStandingAndEightGallopingImagesOnceTheNinthWithoutItsSaddle) {
    for (int32_t who : {1, 9}) {
        SCOPED_TRACE(who);
        auto h = Horse(who);
        ASSERT_EQ(h->waitArr.size(), 4u);
        ASSERT_EQ(h->runArr.size(), 8u);
        // Every pose is a picture of its own, transparent around the art.
        std::vector<std::vector<uint32_t>> seen;
        for (const auto& list : {h->waitArr, h->runArr})
            for (const auto& image : list) {
                EXPECT_EQ(image->getPixel32(image->width() - 1, 0) >> 24, 0u);
                EXPECT_EQ(std::count(seen.begin(), seen.end(), image->pixels()), 0);
                seen.push_back(image->pixels());
            }
        const uint32_t saddle = who == 9 ? kSaddleH : kSaddleA;
        for (const auto& image : h->waitArr) EXPECT_TRUE(Holds(*image, saddle));
        for (const auto& image : h->runArr) EXPECT_EQ(Holds(*image, saddle), who != 9);
        // Built, it shows nothing; the loops only swap the images it drew.
        EXPECT_EQ(h->Shown(), nullptr);
        EXPECT_EQ(h->numChildren(), 1);
        h->run();
        stage->pulse();
        EXPECT_NE(Index(*h, h->runArr), -1);
        h->wait();
        for (int i = 0; i < 40; ++i) {
            stage->pulse();
            EXPECT_NE(Index(*h, h->waitArr), -1);
        }
    }
}

TEST_F(RaceHorseSprite, GallopsInTheImageOrderOfItsSlowFactor) {
    struct Case {
        double slow;
        std::string cycle;
    };
    const Case cases[] = {
        {2, "0 0 1 1 2 2 3 3 4 4 5 5 6 6 7 7"},
        {1.5, "0 0 1 2 2 3 4 4 5 6 6 7"},
        {1.6, "0 0 1 1 2 3 3 4 5 5 6 6 7"},
        {4, "0 0 0 0 1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7"},
    };
    auto h = Horse(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slow);
        h->slow = c.slow;
        h->run();
        h->k = 0;
        const int frames = int(std::count(c.cycle.begin(), c.cycle.end(), ' ')) + 1;
        EXPECT_EQ(Gallop(*h, 2 * frames), c.cycle + " " + c.cycle);
    }
    // A start of 8 or 9 with the factor 1 begins at the first image.
    h->slow = 1;
    h->run();
    h->k = 9;
    EXPECT_EQ(Gallop(*h, 3), "0 1 2");
    // A smaller factor mid-cycle that leaves the position past its cycle starts it again.
    h->slow = 4;
    h->k = 0;
    Gallop(*h, 20);
    h->slow = 2;
    EXPECT_EQ(Gallop(*h, 3), "0 0 1");
}

TEST_F(RaceHorseSprite, StandsTenFramesAnImageAndAStartAgainOnlyMovesThePosition) {
    auto h = Horse(5);
    h->run();
    Gallop(*h, 5);
    h->wait();
    h->wait();  // one loop still: the images change every ten frames, never faster
    const int first = h->k;
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 3);
    for (int image = 0; image < 6; ++image)
        for (int f = 0; f < 10; ++f) {
            stage->pulse();
            ASSERT_EQ(Index(*h, h->waitArr), (first + image) % 4) << image << " " << f;
        }
}

TEST_F(RaceHorseSprite, AFreezeHoldsOneImageAndTheGallopResumesFromARandomPosition) {
    auto h = Horse(2);
    h->run();
    Gallop(*h, 7);
    h->rstop();
    const auto held = h->Shown();
    for (int i = 0; i < 30; ++i) stage->pulse();
    EXPECT_EQ(h->Shown(), held);
    std::vector<int> starts;
    for (int i = 0; i < 20; ++i) {
        h->run();
        EXPECT_TRUE(h->horseGo);
        starts.push_back(h->k);
        EXPECT_GE(h->k, 0);
        EXPECT_LE(h->k, 9);
    }
    EXPECT_GT(std::set<int>(starts.begin(), starts.end()).size(), 3u);
    // Detached, the gallop leaves its image; released, the sprite holds nothing.
    h->stoprun();
    const auto last = h->Shown();
    Gallop(*h, 5);
    EXPECT_EQ(h->Shown(), last);
    h->doDel();
    EXPECT_TRUE(h->waitArr.empty());
    EXPECT_TRUE(h->runArr.empty());
    EXPECT_EQ(h->numChildren(), 0);
    EXPECT_EQ(h->pic1, nullptr);
    stage->pulse();
}

TEST_F(RaceHorseSprite, AFlashShowsTwoFramesAndAFlashAgainRestartsIt) {
    auto track = Art("myRaceMap1600_mc");
    ASSERT_NE(track, nullptr);
    auto piece = std::dynamic_pointer_cast<rt::MovieClip>(track->getChildByName("raceMap4"));
    ASSERT_NE(piece, nullptr);
    auto finish = std::dynamic_pointer_cast<rt::MovieClip>(piece->getChildByName("light_mc"));
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->visible());
    for (auto flash : {Art("myLight_mc1"), finish}) {
        stage->addChild(flash->parent() ? track : flash);
        auto fire = [&] {
            flash->setVisible(true);
            flash->gotoAndPlay(1);
        };
        fire();
        stage->pulse();
        EXPECT_TRUE(flash->visible());
        fire();  // again while it shows
        stage->pulse();
        EXPECT_TRUE(flash->visible());
        stage->pulse();
        EXPECT_FALSE(flash->visible());
        EXPECT_EQ(flash->currentFrame(), 3);
        stage->pulse();
        EXPECT_EQ(flash->currentFrame(), 3);
    }
}

}  // namespace
}  // namespace racetest
