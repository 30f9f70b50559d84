#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/Loader.h"
#include "runtime/package/Picture.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"

namespace {

constexpr uint32_t kBackground = 0xff202020;

class StageRendererTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(200, 120, &loop);

    static std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h, uint32_t rgb) {
        auto s = std::make_shared<rt::Sprite>();
        s->graphics().beginFill(rgb, 1);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }
};

TEST_F(StageRendererTest, DrawsFillsBitmapsTransformsAndLook) {
    stage->addChild(box(10, 10, 20, 20, 0xff0000));

    auto parent = box(100, 10, 10, 10, 0x00ff00);
    parent->setScaleX(3);  // the child below lands at x 100 + 3 * 10
    auto inner = box(10, 0, 10, 10, 0x0000ff);
    parent->addChild(inner);
    stage->addChild(parent);

    auto hidden = box(10, 60, 20, 20, 0xffffff);
    hidden->setVisible(false);
    stage->addChild(hidden);

    auto half = box(40, 60, 20, 20, 0xffffff);
    half->setAlpha(0.5);
    stage->addChild(half);

    auto circle = std::make_shared<rt::Shape>();
    circle->graphics().beginFill(0xffff00, 1);
    circle->graphics().drawCircle(0, 0, 10);
    circle->graphics().endFill();
    circle->setX(100);
    circle->setY(80);
    stage->addChild(circle);

    auto data = std::make_shared<rt::BitmapData>(4, 4, true, 0xff00ffff);
    data->setPixel32(0, 0, 0x00000000);  // one clear pixel
    auto bmp = std::make_shared<rt::Bitmap>(data);
    bmp->setX(150);
    bmp->setY(80);
    bmp->setScaleX(4);
    bmp->setScaleY(4);
    stage->addChild(bmp);

    auto px = rt::renderToBitmap(*stage, 200, 120);
    ASSERT_EQ(px->width(), 200);
    struct Probe {
        int x, y;
        uint32_t argb;
        const char* what;
    };
    const Probe probes[] = {
        {20, 20, 0xffff0000, "filled rectangle"},
        {5, 5, kBackground, "background"},
        {105, 15, 0xff00ff00, "scaled parent"},
        {140, 15, 0xff0000ff, "child placed through its parent's scale"},
        {20, 70, kBackground, "hidden object"},
        {100, 80, 0xffffff00, "circle centre"},
        {100, 93, kBackground, "outside the circle"},
        {160, 90, 0xff00ffff, "bitmap, scaled"},
        {151, 81, kBackground, "bitmap's clear pixel"},
    };
    for (const Probe& p : probes) EXPECT_EQ(px->getPixel32(p.x, p.y), p.argb) << p.what;
    // half white over the dark background
    uint32_t blend = px->getPixel32(50, 70);
    EXPECT_NEAR(double((blend >> 16) & 0xff), (255 + 0x20) / 2.0, 2.0);
}

TEST_F(StageRendererTest, AnObjectFlattenedToNothingLeavesTheRestOfTheFrameDrawn) {
    // A progress bar at 0 is scaled to nothing along one axis: it draws nothing, and every
    // object after it, inside its clip and beside it, is still drawn.
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation;
    } cases[] = {{"no width", 0, 1, 0}, {"no height", 1, 0, 0}, {"both", 0, 0, 0},
                 {"no width, turned", 0, 1, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage2 = std::make_shared<rt::Stage>(200, 120, &loop);
        auto row = std::make_shared<rt::MovieClip>();
        auto bar = box(10, 10, 80, 6, 0xff0000);
        bar->setScaleX(c.scaleX);
        bar->setScaleY(c.scaleY);
        bar->setRotation(c.rotation);
        bar->addChild(box(0, 0, 10, 10, 0x0000ff));
        row->addChild(bar);
        row->addChild(box(10, 40, 20, 20, 0x00ff00));  // in the same clip, after the bar
        stage2->addChild(row);
        stage2->addChild(box(100, 40, 20, 20, 0xffffff));  // after the clip
        auto px = rt::renderToBitmap(*stage2, 200, 120);
        EXPECT_EQ(px->getPixel32(20, 50), 0xff00ff00u);
        EXPECT_EQ(px->getPixel32(110, 50), 0xffffffffu);
        EXPECT_EQ(px->getPixel32(50, 12), kBackground) << "the flattened bar is drawn";
    }
}

TEST_F(StageRendererTest, AnObjectIsDrawnWhereItStandsAndTextShows) {
    auto holder = box(50, 20, 100, 60, 0x000080);
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.size = 16;
    f.color = 0xffffff;
    field->setDefaultTextFormat(f);
    field->setWidth(90);
    field->setHeight(30);
    field->setText("WWWW");
    field->setX(5);
    field->setY(5);
    holder->addChild(field);
    stage->addChild(holder);

    auto px = rt::renderToBitmap(*holder, 200, 120);
    EXPECT_EQ(px->getPixel32(10, 10), kBackground) << "the holder is not moved to the origin";
    EXPECT_EQ(px->getPixel32(140, 70), 0xff000080u);
    int light = 0;
    for (int y = 25; y < 50; ++y) {
        for (int x = 55; x < 120; ++x) light += ((px->getPixel32(x, y) >> 8) & 0xff) > 0xc0;
    }
    EXPECT_GT(light, 20) << "the text is drawn";
    EXPECT_EQ(px->getPixel32(140, 30), 0xff000080u) << "no text past its run";
}

TEST_F(StageRendererTest, WritesAPngThatReadsBackTheSame) {
    stage->addChild(box(0, 0, 100, 120, 0xff8800));
    // A folder of its own: ctest runs the other snapshot test beside this one.
    const auto folder = std::filesystem::path(CASINO_BINARY_DIR) / "render-test-halves";
    auto path = folder / "two-halves.png";
    std::string error;
    // A folder that is not there is an error, and is not made.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(rt::renderToPng(*stage, path, 200, 120, &error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(rt::renderToPng(*stage, path, 200, 120, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    rt::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rt::PixelBuffer read = rt::PictureDecoder::decode(png);
    ASSERT_EQ(read.width, 200);
    ASSERT_EQ(read.height, 120);
    EXPECT_EQ(read.at(50, 60), 0xffff8800u);
    EXPECT_EQ(read.at(150, 60), kBackground);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_FALSE(rt::renderToPng(*stage, "/proc/no-such-dir/x.png", 10, 10, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(StageRendererTest, BitmapDrawUsesTheRendererOnceInstalled) {
    rt::installBitmapDrawHandler();
    auto red = box(30, 30, 10, 10, 0xff0000);  // its own place is ignored by draw
    red->setAlpha(0.1);
    rt::BitmapData dest(20, 20, true, 0x00000000);
    dest.setPixel32(0, 0, 0xff00ff00);
    rt::Matrix shift;
    shift.tx = 5;
    shift.ty = 5;
    rt::Rectangle clip{0, 0, 12, 20};
    dest.draw(*red, shift, &clip);
    rt::BitmapData::setDrawHandler({});
    EXPECT_EQ(dest.getPixel32(0, 0), 0xff00ff00u) << "what was there stays";
    EXPECT_EQ(dest.getPixel32(6, 6), 0xffff0000u);
    EXPECT_EQ(dest.getPixel32(11, 14), 0xffff0000u);
    EXPECT_EQ(dest.getPixel32(13, 6), 0u) << "clipped";
    EXPECT_EQ(dest.getPixel32(6, 16), 0u) << "past the shape";
}

TEST_F(StageRendererTest, SnapshotOfTheDemoPackageShowsIt) {
    std::ifstream in(CASINO_BINARY_DIR "/assets/packages/testkit_demo.pkg", std::ios::binary);
    rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    stage->setStageSize(320, 200);
    auto loader = std::make_shared<rt::Loader>();
    rt::LoaderContext own;
    own.applicationDomain =
        rt::ApplicationDomain::createChild(std::make_shared<rt::ApplicationDomain>(nullptr));
    loader->loadBytes(bytes, own);
    loop.runUntilIdle();
    ASSERT_NE(loader->content(), nullptr);
    stage->addChild(loader);
    loop.advance(34 * 3);  // frame 3: the blink and the badge are on

    auto path = std::filesystem::path(CASINO_BINARY_DIR) / "render-test" / "demo.png";
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(rt::writeStageSnapshot(*stage, path, &error)) << error;
    auto px = rt::renderToBitmap(*stage, 320, 200);
    EXPECT_EQ(px->getPixel32(5, 190), 0xff1d3557u) << "the root's own fill";
    EXPECT_EQ(px->getPixel32(250, 80), 0xff457b9du) << "the panel";
    EXPECT_EQ(px->getPixel32(80 + 8, 120 + 14), 0xffe62828u)
        << "the ball's picture at its frame 3 place";
    // Below the clip's name, which is drawn over the top of its box.
    EXPECT_EQ(px->getPixel32(260, 47), 0xfff1c40fu) << "the blink's dot";
    EXPECT_EQ(px->getPixel32(230, 150), 0xff2a9d8fu) << "the button's up state";
}

}  // namespace
