/*
 * Builds small display trees on a stage, renders them in software to a pixel buffer and compares
 * chosen pixels with colours worked out by hand. The fixture supplies the clock, event loop and
 * stage, and its box helper makes the filled rectangles from which most scenes are built. Pixels
 * are read as 0xAARRGGBB. Exact matches are used well inside or outside a shape, and tolerances
 * where alpha, blur or averaging rounds. Several tests render the same stage more than once,
 * changing one property in between, so the order of those steps is part of the check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/Loader.h"
#include "runtime/package/Picture.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"

namespace {

// Opaque dark grey, the value expected wherever nothing is drawn. Its three colour channels are
// all 0x20, and the blending checks below use that number directly, so a new background means new
// sums there too.
constexpr uint32_t kBackground = 0xff202020;

// googletest builds a new fixture for each test, so nothing added to the stage carries over.
// Member order matters: the loop is built from the clock and the stage takes the loop's raw
// address, so the stage must be declared last to be built after the loop and destroyed before it.
class StageRendererTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(200, 120, &loop);

    // The rectangle is drawn from the sprite's own origin and then placed with x and y, so scaling
    // or turning it pivots on its top left corner. A box at x 10 with width 20 fills pixel columns
    // 10 to 29. The colour is plain RGB; alpha is given apart, as 1.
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

// One scene holds all the basic cases, placed apart so that each probe reads a single object. The
// parent covers x 100 to 130 once scaled, and its child, scaled with it, x 130 to 160, so the
// probe at 140 hits the child alone.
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

    // Scaled by 4 at (150, 80), each source pixel becomes a 4 x 4 block. The clear pixel covers x
    // 150 to 153 and y 80 to 83, where the probe at (151, 81) must see the background, while (160,
    // 90) falls in source pixel (2, 2).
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
    // Red is 255 * 0.5 + 32 * 0.5 = 143.5, so a tolerance is needed whichever way the renderer
    // rounds.
    EXPECT_NEAR(double((blend >> 16) & 0xff), (255 + 0x20) / 2.0, 2.0);
}

// A zero scale makes the object's matrix impossible to invert, and the turned case does so without
// leaving a plain zero in the same place. The bar has a child of its own, so the flattening must
// also hold for what is nested in it.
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
        // Each case gets its own stage, so a bar from one case cannot cover or replace the pixels
        // of the next.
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
        // At full scale the bar would cover x 10 to 89 and y 10 to 15, so (50, 12) is a point it
        // would have painted.
        EXPECT_EQ(px->getPixel32(50, 12), kBackground) << "the flattened bar is drawn";
    }
}

// Rendering starts from the holder instead of the stage, yet its own x and y still apply: it fills
// x 50 to 149 and y 20 to 79, and (10, 10) stays background.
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
        // The holder's fill has no green, so a green channel above 0xc0 can come only from the
        // white glyphs. The scan begins at the field's corner, (50 + 5, 20 + 5).
        for (int x = 55; x < 120; ++x) light += ((px->getPixel32(x, y) >> 8) & 0xff) > 0xc0;
    }
    EXPECT_GT(light, 20) << "the text is drawn";
    // The field is 90 wide and reaches x 144, so this point is inside the field but beyond the
    // four letters.
    EXPECT_EQ(px->getPixel32(140, 30), 0xff000080u) << "no text past its run";
}

// The box fills the left half of the picture, so a decoded image with its columns shifted or its
// channels swapped would fail one of the two colour checks.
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
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    rt::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rt::PixelBuffer read = rt::PictureDecoder::decode(png);
    ASSERT_EQ(read.width, 200);
    ASSERT_EQ(read.height, 120);
    EXPECT_EQ(read.at(50, 60), 0xffff8800u);
    EXPECT_EQ(read.at(150, 60), kBackground);
    // A successful write must leave no temporary file next to the picture.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_FALSE(rt::renderToPng(*stage, "/proc/no-such-dir/x.png", 10, 10, &error));
    EXPECT_FALSE(error.empty());
}

// The shape is 10 x 10 and the matrix moves it to x and y 5 to 14; the clip then cuts x at 12. So
// (11, 14) is inside both, (13, 6) is in the shape but past the clip, and (6, 16) is in the clip
// but below the shape.
TEST_F(StageRendererTest, BitmapDrawUsesTheRendererOnceInstalled) {
    rt::installBitmapDrawHandler();
    auto red = box(30, 30, 10, 10, 0xff0000);  // its own place is ignored by draw
    // Like its position, the source's own alpha plays no part in draw: the pixels below are
    // expected to be fully opaque red.
    red->setAlpha(0.1);
    rt::BitmapData dest(20, 20, true, 0x00000000);
    dest.setPixel32(0, 0, 0xff00ff00);
    rt::Matrix shift;
    shift.tx = 5;
    shift.ty = 5;
    rt::Rectangle clip{0, 0, 12, 20};
    dest.draw(*red, shift, &clip);
    // The handler is static and would outlive this test, so it is removed before the checks,
    // leaving later tests in the same process without it.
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
    // A file that cannot be opened gives an empty buffer here, so this stops the test before the
    // loader is handed nothing.
    ASSERT_FALSE(bytes.empty());
    stage->setStageSize(320, 200);
    auto loader = std::make_shared<rt::Loader>();
    rt::LoaderContext own;
    own.applicationDomain =
        rt::ApplicationDomain::createChild(std::make_shared<rt::ApplicationDomain>(nullptr));
    loader->loadBytes(bytes, own);
    // Loading is finished by the loop, so it must run before content is read. The loader joins the
    // stage after that, and the clock is then advanced to bring the clip to the frame being
    // checked.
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

namespace {

constexpr double kThird = 1.0 / 3;
// The matrix is four rows of five: one row each for red, green, blue and alpha, with the weights
// of the four input channels and then an offset. The first three rows are the same, so each colour
// output is (R + G + B) / 3; pure red, 255, becomes 85 in all three. The last row passes alpha
// through unchanged.
rt::BitmapFilter GreyFilter() {
    rt::BitmapFilter f;
    f.kind = rt::BitmapFilter::Kind::ColorMatrix;
    f.matrix = {kThird, kThird, kThird, 0, 0, kThird, kThird, kThird, 0, 0,
                kThird, kThird, kThird, 0, 0, 0,      0,      0,      1, 0};
    return f;
}

// Picks one byte of an ARGB value: shift 24 gives alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xff; }

}  // namespace

// The same face is passed for all four of the button's arguments, so the outcome does not hang on
// which state is showing. On stage it covers x 30 to 69: red up to 49, green from 50, which is why
// the probes stand at 35 and 55.
TEST_F(StageRendererTest, AGreyedButtonDrawsGreyWhereTheSameButtonEnabledDrawsItsColours) {
    // A button of two colours, enabled and then greyed as a disabled control is.
    auto face = box(0, 0, 40, 20, 0xff0000);
    face->addChild(box(20, 0, 20, 20, 0x00c000));
    auto button = std::make_shared<rt::SimpleButton>(face, face, face, face);
    button->setX(30);
    button->setY(30);
    stage->addChild(button);
    stage->addChild(box(100, 30, 20, 20, 0x0000ff));  // beside it, never filtered
    auto enabled = rt::renderToBitmap(*stage, 200, 120);
    button->setFilters({GreyFilter()});
    auto greyed = rt::renderToBitmap(*stage, 200, 120);

    for (auto [x, y] : {std::pair{35, 40}, std::pair{55, 40}}) {
        SCOPED_TRACE(x);
        const uint32_t before = enabled->getPixel32(x, y), after = greyed->getPixel32(x, y);
        // Guards against a filter that does nothing.
        EXPECT_NE(before, after);
        EXPECT_EQ(Channel(after, 24), 0xffu);
        EXPECT_EQ(Channel(after, 16), Channel(after, 8));
        EXPECT_EQ(Channel(after, 8), Channel(after, 0));
        // The grey is the colours' mean.
        const double mean = (Channel(before, 16) + Channel(before, 8) + Channel(before, 0)) / 3.0;
        // Red gives 255 / 3 = 85 and the green 0xc0 gives 192 / 3 = 64; the 1.5 allows for
        // rounding.
        EXPECT_NEAR(double(Channel(after, 0)), mean, 1.5);
    }
    EXPECT_EQ(greyed->getPixel32(20, 40), kBackground) << "the filter spills outside the button";
    EXPECT_EQ(greyed->getPixel32(110, 40), 0xff0000ffu) << "a control beside it was greyed too";
    // Enabled again: the colours come back exactly.
    button->setFilters({});
    auto again = rt::renderToBitmap(*stage, 200, 120);
    EXPECT_EQ(again->getPixel32(35, 40), enabled->getPixel32(35, 40));
    EXPECT_EQ(again->getPixel32(55, 40), enabled->getPixel32(55, 40));
}

// The shape fills x 50 to 69 and y 40 to 59. The outside points lie a few pixels past a corner,
// within reach of an 8 pixel blur or a shadow offset by 8, so they separate filters that spread
// from the inner glow, which must not.
TEST_F(StageRendererTest, GlowShadowAndBlurSpreadAroundTheShape) {
    struct Case {
        const char* what;
        rt::BitmapFilter::Kind kind;
        bool inner;
        int32_t outX, outY;  // a point outside the box the filter reaches (or not)
        bool reachesOutside;
    } cases[] = {
        {"outer glow", rt::BitmapFilter::Kind::Glow, false, 47, 60, true},
        {"inner glow", rt::BitmapFilter::Kind::Glow, true, 47, 60, false},
        {"drop shadow below right", rt::BitmapFilter::Kind::DropShadow, false, 73, 63, true},
        {"blur", rt::BitmapFilter::Kind::Blur, false, 48, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage2 = std::make_shared<rt::Stage>(200, 120, &loop);
        auto shape = box(50, 40, 20, 20, 0x0000ff);
        rt::BitmapFilter f;
        f.kind = c.kind;
        f.inner = c.inner;
        f.color = 0xffff00;
        f.blurX = f.blurY = 8;
        f.strength = 2;
        f.distance = 8;
        shape->setFilters({f});
        stage2->addChild(shape);
        auto px = rt::renderToBitmap(*stage2, 200, 120);
        EXPECT_EQ(px->getPixel32(c.outX, c.outY) != kBackground, c.reachesOutside)
            << std::hex << px->getPixel32(c.outX, c.outY);
        // Far from the shape, so a filter that tints its whole layer or the whole frame is caught
        // in every case.
        EXPECT_EQ(px->getPixel32(150, 100), kBackground);
        if (c.kind == rt::BitmapFilter::Kind::Glow && c.inner) {
            // The shape is pure blue, so any red just inside its left edge comes from the yellow
            // glow.
            EXPECT_GT(Channel(px->getPixel32(51, 50), 16), 0x40u) << "the inner edge takes the glow";
        }
        if (c.kind == rt::BitmapFilter::Kind::Glow && !c.inner) {
            EXPECT_EQ(px->getPixel32(60, 50), 0xff0000ffu) << "the shape stays over its glow";
            const uint32_t glow = px->getPixel32(c.outX, c.outY);
            // Yellow over the dark background: red and green alike, well above blue.
            EXPECT_GT(Channel(glow, 16), Channel(glow, 0) + 0x20) << "the glow is not its yellow: " << std::hex << glow;
            EXPECT_NEAR(double(Channel(glow, 16)), double(Channel(glow, 8)), 2) << std::hex << glow;
            EXPECT_EQ(Channel(glow, 24), 0xffu) << std::hex << glow;
        }
    }
}

// The circle has its centre at (50, 50) and radius 30, so its bounding box equals the picture's.
// The point (23, 23) is in that box but about 38 from the centre, which tells clipping by shape
// from clipping by box.
TEST_F(StageRendererTest, AMaskLetsThroughItsShapeNotItsBox) {
    auto picture = box(20, 20, 60, 60, 0xff0000);
    auto mask = std::make_shared<rt::Shape>();
    mask->graphics().beginFill(0x000000, 0.1);  // a mask's own alpha does not matter
    mask->graphics().drawCircle(50, 50, 30);
    mask->graphics().endFill();
    stage->addChild(picture);
    stage->addChild(mask);
    picture->setMask(mask);
    auto px = rt::renderToBitmap(*stage, 200, 120);
    // Exact red also shows that the mask is not painted: it stands above the picture in the list,
    // and its black at alpha 0.1 would darken this pixel.
    EXPECT_EQ(px->getPixel32(50, 50), 0xffff0000u) << "inside the circle";
    EXPECT_EQ(px->getPixel32(23, 23), kBackground) << "the box's corner outside the circle";
    EXPECT_EQ(px->getPixel32(50, 85), kBackground) << "the mask itself is not drawn";

    // A mask inside a moved parent, the masked object in another.
    auto holder = std::make_shared<rt::Sprite>();
    holder->setX(100);
    stage->addChild(holder);
    auto ring = std::make_shared<rt::Shape>();
    ring->graphics().beginFill(0, 1);
    ring->graphics().drawRect(0, 0, 10, 60);
    ring->graphics().endFill();
    ring->setX(30);  // at stage x 130
    holder->addChild(ring);
    auto band = box(110, 20, 60, 60, 0x00ff00);
    stage->addChild(band);
    band->setMask(ring);
    px = rt::renderToBitmap(*stage, 200, 120);
    // The ring spans x 130 to 139 on the stage and the band x 110 to 169. Only 135 is in both; 115
    // and 150 lie in the band on either side of the ring. Taking the ring's x as 30, without its
    // parent, would leave 135 empty.
    EXPECT_EQ(px->getPixel32(135, 50), 0xff00ff00u);
    EXPECT_EQ(px->getPixel32(115, 50), kBackground);
    EXPECT_EQ(px->getPixel32(150, 50), kBackground);

    // A see-through masked object keeps its alpha through the mask.
    picture->setAlpha(0.5);
    px = rt::renderToBitmap(*stage, 200, 120);
    // The mask set earlier is still in force. Red is 32 + 223 * 0.5 = 143.5.
    EXPECT_NEAR(double(Channel(px->getPixel32(50, 50), 16)), 0x20 + (0xff - 0x20) * 0.5, 2)
        << std::hex << px->getPixel32(50, 50);
    EXPECT_EQ(px->getPixel32(23, 23), kBackground);
}

TEST_F(StageRendererTest, TheFocusedInputFieldShowsItsCaretAfterTheTypedText) {
    auto field = std::make_shared<rt::TextField>();
    field->setType("input");
    field->setWidth(150);
    field->setHeight(24);
    field->setX(10);
    field->setY(10);
    field->setTextColor(0x000000);
    stage->addChild(field);
    // Counts the dark pixels of one column over the field's 24 rows. The limit of 0x10 lies below
    // the background's 0x20, so empty background adds nothing and only black ink counts.
    auto columnInk = [&](const std::shared_ptr<rt::BitmapData>& px, int x) {
        int dark = 0;
        for (int y = 10; y < 34; ++y) dark += Channel(px->getPixel32(x, y), 16) < 0x10;
        return dark;
    };
    field->receiveTextInput("ab");
    // The caret's box is in the field's own coordinates, so the field's x of 10 is added to get
    // the stage column.
    const double end = 10 + field->caretBox()->x;
    EXPECT_GT(end, 14);
    auto unfocused = rt::renderToBitmap(*stage, 200, 120);
    stage->setFocus(field.get());
    auto focused = rt::renderToBitmap(*stage, 200, 120);
    const int x = static_cast<int>(end);
    // The two renders differ only in the focus, so glyph ink that happens to fall in this column
    // cancels out, and the 8 asks for a line of some height, not a stray pixel.
    EXPECT_GT(columnInk(focused, x), columnInk(unfocused, x) + 8)
        << "the caret stands after the typed text, and only with the focus";
    // An empty field shows it at its start.
    field->setText("");
    EXPECT_LT(field->caretBox()->x, 4);
}

TEST_F(StageRendererTest, FilterValuesLandWhereTheyShould) {
    // A colour matrix's fifth column adds to its channel.
    {
        auto shape = box(50, 40, 20, 20, 0x000080);
        rt::BitmapFilter f;
        // The kind is not set, so this block also relies on a new filter applying its matrix. Red
        // is 0 + 64 = 0x40, while blue keeps 0x80.
        f.matrix = {1, 0, 0, 0, 64, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        shape->setFilters({f});
        stage->addChild(shape);
        EXPECT_EQ(rt::renderToBitmap(*stage, 200, 120)->getPixel32(60, 50), 0xff400080u);
        // Each block takes its shape off again, since the next one uses the same place on the same
        // stage.
        stage->removeChild(shape.get());
    }
    // A blur spreads alike both ways, keeps a colour's channels alike, and is drawn at its own
    // alpha: over the grey background a magenta edge of alpha a reads red - green = a and
    // green = 0x20 (1 - a / 255).
    {
        auto shape = box(50, 40, 20, 20, 0xff00ff);
        rt::BitmapFilter f;
        f.kind = rt::BitmapFilter::Kind::Blur;
        f.blurX = f.blurY = 8;
        shape->setFilters({f});
        stage->addChild(shape);
        auto px = rt::renderToBitmap(*stage, 200, 120);
        for (int d = 0; d <= 4; ++d) {
            SCOPED_TRACE(d);
            // The shape's edge columns are 50 and 69, so these two pixels mirror each other: d = 0
            // is the edge itself and 1 to 4 are steps outwards, as far as a blur of 8 reaches on
            // each side.
            const uint32_t left = px->getPixel32(50 - d, 50), right = px->getPixel32(69 + d, 50);
            EXPECT_EQ(left, right) << std::hex << left << " " << right;
            EXPECT_EQ(Channel(left, 16), Channel(left, 0)) << std::hex << left;
            // Magenta has no green, so green is background alone and the difference is the alpha.
            // With a = 128, green is 32 * (1 - 128 / 255), about 16, and red about 144. Colour
            // multiplied by alpha twice, or not at all, would break this relation.
            const double a = double(Channel(left, 16)) - double(Channel(left, 8));
            EXPECT_GT(a, 0);
            EXPECT_NEAR(double(Channel(left, 8)), 0x20 * (1 - a / 255), 1.5) << std::hex << left;
        }
        EXPECT_EQ(px->getPixel32(60, 50), 0xffff00ffu) << "the blur reaches no further than its radius";
        stage->removeChild(shape.get());
    }
    // A white edge blurs to an even grey.
    {
        auto shape = box(50, 40, 20, 20, 0xffffff);
        rt::BitmapFilter f;
        f.kind = rt::BitmapFilter::Kind::Blur;
        f.blurX = f.blurY = 8;
        shape->setFilters({f});
        stage->addChild(shape);
        auto px = rt::renderToBitmap(*stage, 200, 120);
        for (int d = 0; d <= 4; ++d) {
            const uint32_t edge = px->getPixel32(50 - d, 50);
            // White and the background both have equal channels, so any mix of them must too; a
            // difference means the channels were blurred or blended unlike one another.
            EXPECT_EQ(Channel(edge, 16), Channel(edge, 8)) << d << " " << std::hex << edge;
            EXPECT_EQ(Channel(edge, 8), Channel(edge, 0)) << d << " " << std::hex << edge;
        }
        stage->removeChild(shape.get());
    }
    // A knocked-out glow: the glow alone, the shape's own place left as it was.
    {
        auto shape = box(50, 40, 20, 20, 0x0000ff);
        rt::BitmapFilter f;
        f.kind = rt::BitmapFilter::Kind::Glow;
        f.color = 0xffff00;
        f.blurX = f.blurY = 8;
        f.strength = 2;
        f.knockout = true;
        shape->setFilters({f});
        stage->addChild(shape);
        auto px = rt::renderToBitmap(*stage, 200, 120);
        EXPECT_EQ(px->getPixel32(60, 50), kBackground) << std::hex << px->getPixel32(60, 50);
        // Three pixels left of the shape, so an empty result cannot pass for a knockout.
        EXPECT_NE(px->getPixel32(47, 50), kBackground);
    }
}
