// The window's renderer: a kept picture drawn again only when what the stage shows changed, with
// the same pixels a fresh drawing gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Tween.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayRegistry.h"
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

constexpr int32_t kW = 120, kH = 80;

std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h, uint32_t rgb,
                                double alpha = 1) {
    auto s = std::make_shared<rt::Sprite>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// One of each kind of thing a stage shows, see-through parts among them.
struct Scene {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(kW, kH, &loop);
    std::shared_ptr<rt::Sprite> panel = box(4, 4, 50, 30, 0x3366cc);
    std::shared_ptr<rt::Sprite> glass = box(30, 20, 40, 30, 0xff8800, 0.4);
    std::shared_ptr<rt::Shape> dot = std::make_shared<rt::Shape>();
    std::shared_ptr<rt::BitmapData> pixels = std::make_shared<rt::BitmapData>(8, 8, true, 0x80ff0000);
    std::shared_ptr<rt::Bitmap> picture = std::make_shared<rt::Bitmap>(pixels);
    // An opaque picture, one of its alpha bytes left clear (it shows opaque all the same), shown
    // twice, once smoothed and turned.
    std::shared_ptr<rt::BitmapData> solid = std::make_shared<rt::BitmapData>(6, 6, false, 0xff336699);
    std::shared_ptr<rt::Bitmap> tile = std::make_shared<rt::Bitmap>(solid);
    std::shared_ptr<rt::Bitmap> turned = std::make_shared<rt::Bitmap>(solid, "auto", true);
    // See-through all over: half-clear red.
    std::shared_ptr<rt::Bitmap> shade =
        std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4, true, 0x80ff0000));
    std::shared_ptr<rt::TextField> label = std::make_shared<rt::TextField>();
    std::shared_ptr<rt::TextField> entry = std::make_shared<rt::TextField>();  // focused, a caret
    std::shared_ptr<rt::Sprite> masked = box(70, 40, 40, 30, 0x22aa44);
    // Off the list and hidden: it clips all the same.
    std::shared_ptr<rt::Sprite> maskShape = box(0, 0, 20, 20, 0);
    // A hidden page with a turning spinner, and a cleared one.
    std::shared_ptr<rt::Sprite> page = box(0, 0, 100, 60, 0x000000);
    std::shared_ptr<rt::Sprite> spinner = box(40, 20, 10, 10, 0xffffff);
    std::shared_ptr<rt::Sprite> cleared = box(0, 0, 30, 30, 0xffffff);
    std::shared_ptr<rt::SimpleButton> button = std::make_shared<rt::SimpleButton>();
    std::shared_ptr<rt::MovieClip> clip = std::make_shared<rt::MovieClip>();

    Scene() {
        dot->graphics().beginFill(0xffffff, 0.7);
        dot->graphics().drawCircle(0, 0, 6);
        dot->graphics().endFill();
        dot->setX(20);
        dot->setY(60);
        pixels->setPixel32(1, 1, 0x01123456);
        pixels->setPixel32(2, 2, 0x00ffffff);
        pixels->setPixel32(3, 3, 0xff00ff00);
        picture->setX(60);
        picture->setY(4);
        picture->setScaleX(3);
        picture->setScaleY(3);
        solid->mutablePixels()[7] = 0x00ff0000;
        tile->setX(90);
        tile->setY(30);
        turned->setX(100);
        turned->setY(50);
        turned->setRotation(30);
        turned->setScaleX(2.5);
        shade->setX(112);
        shade->setY(72);
        label->setText("Hi 99");
        label->setY(50);
        label->setWidth(60);
        label->setHeight(20);
        entry->setType("input");
        entry->setText("abc");
        entry->setX(60);
        entry->setY(60);
        masked->setMask(maskShape);
        maskShape->setVisible(false);
        page->addChild(spinner);
        page->setVisible(false);
        cleared->setAlpha(0);
        masked->setAlpha(0.8);
        rt::BitmapFilter glow;
        glow.kind = rt::BitmapFilter::Kind::Glow;
        glow.color = 0xffff00;
        panel->setFilters({glow});
        button->setUpState(box(0, 0, 10, 10, 0x884400));
        button->setOverState(box(0, 0, 10, 10, 0x44ff88));
        button->setX(100);
        button->setY(4);
        auto timeline = std::make_shared<rt::Timeline>();
        timeline->totalFrames = 2;
        for (int f = 0; f < 2; ++f) {
            rt::TimelineFrame frame;
            rt::ChildPlacement light;
            light.name = "light";
            light.symbol = "Light";
            light.x = 10.0 * f;
            frame.children.push_back(light);
            timeline->frames.push_back(frame);
        }
        clip->setTimeline(timeline, [](const std::string&) {
            return std::static_pointer_cast<rt::DisplayObject>(box(0, 0, 4, 4, 0xffffff));
        });
        clip->setX(40);
        clip->setY(66);
        for (const auto& o : std::vector<std::shared_ptr<rt::DisplayObject>>{
                 panel, glass, dot, picture, tile, turned, shade, label, entry, masked, button, clip,
                 page, cleared})
            stage->addChild(o);
        stage->setFocus(entry.get());
        clip->gotoAndStop(rt::Value(1));
    }
};

std::vector<uint32_t> decodedPng(const rt::DisplayObject& object, const rt::RenderOptions& look,
                                 const std::string& name) {
    const auto folder = std::filesystem::path(CASINO_BINARY_DIR) / "render-test-frames";
    std::filesystem::create_directories(folder);
    const auto path = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(rt::renderToPng(object, path, kW, kH, &error, look)) << error;
    std::ifstream in(path, std::ios::binary);
    rt::Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rt::PictureDecoder::decode(png).argb;
}

// The kept picture, drawn after another scene of another size, holds the pixels of a fresh
// drawing; and both hold what cairo's own conversion of its premultiplied pixels gives (its PNG
// writer's), see-through pixels included, over an opaque, a see-through and a clear background.
TEST(FrameRenderer, KeptFramesHoldThePixelsOfAFreshDrawingOverEveryBackground) {
    Scene scene;
    for (uint32_t background : {0xff202020u, 0x80336699u, 0x00000000u}) {
        SCOPED_TRACE(testing::Message() << std::hex << background);
        rt::RenderOptions look;
        look.background = background;
        rt::FrameRenderer renderer;
        renderer.draw(*box(0, 0, 10, 10, 0xffffff), 30, 20, look);
        renderer.draw(*box(0, 0, 300, 300, 0x00ff00, 0.5), kW, kH, look);
        renderer.draw(*scene.stage, kW, kH, look);
        const auto fresh = rt::renderToBitmap(*scene.stage, kW, kH, look);
        ASSERT_EQ(renderer.frame()->width(), kW);
        EXPECT_TRUE(renderer.frame()->transparent() && fresh->transparent());
        EXPECT_TRUE(renderer.frame()->pixels() == fresh->pixels());
        const std::vector<uint32_t> reference =
            decodedPng(*scene.stage, look, "frame-" + std::to_string(background));
        ASSERT_EQ(reference.size(), fresh->pixels().size());
        size_t differ = 0, seeThrough = 0;
        for (size_t i = 0; i < reference.size(); ++i) {
            differ += reference[i] != fresh->pixels()[i];
            seeThrough += (reference[i] >> 24) != 0xff;
        }
        EXPECT_EQ(differ, 0u);
        if ((background >> 24) != 0xff) {
            EXPECT_GT(seeThrough, 1000u) << "the case shows see-through pixels";
        } else {
            // Half-clear red over the grey: red and grey mixed half and half.
            const uint32_t p = fresh->getPixel32(113, 73);
            EXPECT_EQ(p >> 24, 0xffu);
            EXPECT_NEAR(double((p >> 16) & 0xff), 0x80 + 0x20 * 127 / 255.0, 1.0);
            EXPECT_NEAR(double((p >> 8) & 0xff), 0x20 * 127 / 255.0, 1.0);
            EXPECT_NEAR(double(p & 0xff), 0x20 * 127 / 255.0, 1.0);
        }
    }
}

// Each kind of change marks the stage changed and the kept picture is drawn again, showing it;
// until the next change the stage is not drawn.
TEST(FrameRenderer, EachKindOfChangeIsDrawnAndUntilThenTheFrameIsKept) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool whole = false;  // the next frame is drawn whole
    };
    const Case cases[] = {
        {"x", [](Scene& s) { s.glass->setX(31); }},
        {"y", [](Scene& s) { s.glass->setY(21); }},
        {"scale x", [](Scene& s) { s.glass->setScaleX(1.5); }},
        {"scale y", [](Scene& s) { s.glass->setScaleY(0.5); }},
        {"rotation", [](Scene& s) { s.glass->setRotation(10); }},
        {"width", [](Scene& s) { s.glass->setWidth(20); }},
        {"height", [](Scene& s) { s.glass->setHeight(20); }},
        {"matrix", [](Scene& s) { s.glass->setMatrix(rt::Matrix::compose(5, 6, 1, 1, 0)); }},
        {"alpha", [](Scene& s) { s.glass->setAlpha(0.9); }},
        {"visible", [](Scene& s) { s.glass->setVisible(false); }},
        {"shown", [](Scene& s) { s.page->setVisible(true); }},
        {"alpha to nothing", [](Scene& s) { s.glass->setAlpha(0); }},
        {"alpha from nothing", [](Scene& s) { s.cleared->setAlpha(0.5); }},
        {"filters", [](Scene& s) { s.panel->setFilters({}); }},
        {"blend mode", [](Scene& s) { s.panel->setBlendMode("multiply"); }},
        {"name (clips are outlined with it)", [](Scene& s) { s.clip->setName("renamed"); }},
        {"child added", [](Scene& s) { s.panel->addChild(box(2, 2, 5, 5, 0xff0000)); }},
        {"child removed", [](Scene& s) { s.stage->removeChild(s.dot.get()); }},
        {"child order", [](Scene& s) { s.stage->setChildIndex(s.glass.get(), 0); }},
        {"children swapped", [](Scene& s) { s.stage->swapChildren(s.panel.get(), s.glass.get()); }},
        {"a shape's drawing", [](Scene& s) { s.dot->graphics().drawCircle(4, 4, 3); }},
        {"a sprite's drawing cleared", [](Scene& s) { s.glass->graphics().clear(); }},
        {"mask taken off", [](Scene& s) { s.masked->setMask(nullptr); }},
        {"the mask's own shape, off the list", [](Scene& s) { s.maskShape->setScaleX(2); }},
        {"a part of the mask, off the list",
         [](Scene& s) { s.maskShape->addChild(box(20, 0, 10, 10, 0)); }},
        {"picture replaced",
         [](Scene& s) { s.picture->setBitmapData(std::make_shared<rt::BitmapData>(4, 4, true, 0xff0000ff)); }},
        {"picture's pixels", [](Scene& s) { s.pixels->setPixel32(0, 0, 0xff0000ff); }},
        {"picture's pixels written directly",
         [](Scene& s) { s.pixels->mutablePixels()[5] = 0xff00ffff; }},
        {"picture filled", [](Scene& s) { s.pixels->fillRect({0, 0, 4, 4}, 0xffffffff); }},
        {"picture scrolled", [](Scene& s) { s.pixels->scroll(1, 0); }},
        {"picture copied into",
         [](Scene& s) { s.pixels->copyPixels(*s.solid, {0, 0, 3, 3}, {0, 0}); }},
        {"smoothing", [](Scene& s) { s.picture->setSmoothing(true); }},
        {"text", [](Scene& s) { s.label->setText("Hi 100"); }},
        {"text colour", [](Scene& s) { s.label->setTextColor(0xff0000); }},
        {"text appended", [](Scene& s) { s.label->appendText("!"); }},
        {"caret moved", [](Scene& s) { s.entry->setSelection(1, 1); }},
        {"input field focused (its caret)",
         [](Scene& s) {
             s.label->setType("input");
             s.stage->setFocus(s.label.get());
         },
         true},
        {"button's look under the pointer",
         [](Scene& s) { s.button->setLook(rt::SimpleButton::Look::Over); }},
        {"button's look replaced", [](Scene& s) { s.button->setUpState(box(0, 0, 6, 6, 0x0000ff)); }},
        {"timeline frame", [](Scene& s) { s.clip->gotoAndStop(rt::Value(2)); }},
        {"tween step",
         [](Scene& s) {
             rt::Tween::to(s.glass, 1.0, {{"x", 90}});
             s.loop.advance(100);
         }},
        {"stage size", [](Scene& s) { s.stage->setStageSize(kW, kH + 10); }, true},
    };
    // Outlined clips are drawn whole; without outlines only the changed areas are drawn again,
    // and the frame is still the whole drawing's, to the pixel.
    for (const bool outlined : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (outlined ? ", outlined" : ""));
            Scene scene;
            rt::RenderOptions look;
            look.clipBoxes = outlined;
            rt::FrameRenderer renderer;
            ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look)) << "the first frame";
            scene.loop.advance(100);
            ASSERT_FALSE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
            const uint64_t before = scene.stage->changeCount();
            c.change(scene);
            EXPECT_NE(scene.stage->changeCount(), before);
            EXPECT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
            double drawn = 0;
            for (const rt::Rectangle& r : renderer.lastDamage()) drawn += r.width * r.height;
            if (outlined || c.whole)
                EXPECT_EQ(drawn, kW * kH) << "drawn whole";
            else
                EXPECT_LT(drawn, kW * kH) << "only the changed areas are drawn";
            EXPECT_TRUE(renderer.frame()->pixels() == rt::renderToBitmap(*scene.stage, kW, kH, look)->pixels())
                << "the kept frame shows the change";
            EXPECT_FALSE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
        }
}

// Frames go by, code sets the values things already have, objects off the stage, under a hidden
// object or in a cleared one change: the stage is not drawn again. A new size or look is.
TEST(FrameRenderer, AStageWithNothingNewIsNotDrawnAgain) {
    Scene scene;
    rt::RenderOptions look;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
    const std::vector<uint32_t> first = renderer.frame()->pixels();
    auto elsewhere = box(0, 0, 5, 5, 0xffffff);
    for (int frame = 0; frame < 10; ++frame) {
        scene.loop.advance(40);
        scene.glass->setX(30);
        scene.glass->setVisible(true);
        scene.glass->setAlpha(1);
        scene.clip->setName(scene.clip->name());
        scene.stage->setChildIndex(scene.panel.get(), 0);
        scene.button->setLook(rt::SimpleButton::Look::Up);
        elsewhere->setX(frame);
        elsewhere->graphics().drawRect(0, 0, frame, frame);
        scene.spinner->setRotation(frame * 30);  // under a hidden page
        scene.cleared->setX(frame);              // cleared to nothing
        scene.cleared->graphics().drawRect(0, 0, frame, frame);
        EXPECT_FALSE(renderer.drawIfChanged(*scene.stage, kW, kH, look)) << "frame " << frame;
    }
    EXPECT_TRUE(renderer.frame()->pixels() == first);
    EXPECT_TRUE(renderer.drawIfChanged(*scene.stage, kW + 4, kH, look)) << "a new size";
    look.clipBoxes = !look.clipBoxes;
    EXPECT_TRUE(renderer.drawIfChanged(*scene.stage, kW + 4, kH, look)) << "a new look";
    EXPECT_FALSE(renderer.drawIfChanged(*scene.stage, kW + 4, kH, look));
    rt::Stage other(kW, kH, &scene.loop);
    EXPECT_TRUE(renderer.drawIfChanged(other, kW + 4, kH, look)) << "another stage";
}

}  // namespace

namespace {

// Over a backdrop the background is left unpainted only where an opaque rectangle drawn
// straight onto the frame fills the redrawn box; every other backdrop (see-through, turned,
// cut by another shape of its fill, under a clear parent, a filter or a mask) shows what lay
// under it, and the kept frame still equals a whole drawing as a box moves over it, curved
// edges crossing the redrawn boxes and the frame's edge included.
TEST(FrameRenderer, ABackdropHidesTheBackgroundOnlyWhereItIsOpaqueAndStraight) {
    struct Case {
        const char* what;
        std::function<void(rt::Sprite& backdrop, rt::Sprite& holder)> make;
    };
    const Case cases[] = {
        {"opaque", [](rt::Sprite&, rt::Sprite&) {}},
        {"see-through", [](rt::Sprite& b, rt::Sprite&) {
             b.graphics().clear();
             b.graphics().beginFill(0x336699, 0.5);
             b.graphics().drawRect(-10, -10, kW + 20, kH + 20);
             b.graphics().endFill();
         }},
        {"turned", [](rt::Sprite& b, rt::Sprite&) { b.setRotation(3); }},
        {"cut by a second shape of its fill", [](rt::Sprite& b, rt::Sprite&) {
             b.graphics().clear();
             b.graphics().beginFill(0x336699, 1);
             b.graphics().drawRect(-10, -10, kW + 20, kH + 20);
             b.graphics().drawCircle(50, 40, 30);
             b.graphics().endFill();
         }},
        {"round, past the frame's edge", [](rt::Sprite& b, rt::Sprite&) {
             b.graphics().clear();
             b.graphics().beginFill(0x336699, 1);
             b.graphics().drawCircle(kW, kH / 2 + 10, 45);
             b.graphics().endFill();
         }},
        {"under a clear parent", [](rt::Sprite&, rt::Sprite& h) { h.setAlpha(0.6); }},
        {"under a filter", [](rt::Sprite&, rt::Sprite& h) {
             rt::BitmapFilter grey;
             grey.kind = rt::BitmapFilter::Kind::ColorMatrix;
             grey.matrix = {0.3, 0.3, 0.3, 0, 0, 0.3, 0.3, 0.3, 0, 0, 0.3, 0.3, 0.3, 0, 0, 0, 0, 0, 0.5, 0};
             h.setFilters({grey});
         }},
        {"masked", [](rt::Sprite& b, rt::Sprite&) { b.setMask(box(0, 0, 60, 50, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clock = std::make_shared<rt::ManualClock>();
        rt::EventLoop loop{clock};
        auto stage = std::make_shared<rt::Stage>(kW, kH, &loop);
        auto holder = std::make_shared<rt::Sprite>();
        auto backdrop = box(-10, -10, kW + 20, kH + 20, 0x336699);
        auto mover = box(10, 10, 20, 20, 0xffcc00);
        holder->addChild(backdrop);
        stage->addChild(holder);
        stage->addChild(mover);
        c.make(*backdrop, *holder);
        rt::RenderOptions look;
        look.clipBoxes = false;
        look.background = 0x80ff0000;  // see-through: painted twice, it would show
        rt::FrameRenderer renderer;
        ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
        for (int step = 1; step <= 6; ++step) {
            mover->setX(10 + 17 * step);
            ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
            EXPECT_TRUE(renderer.frame()->pixels() == rt::renderToBitmap(*stage, kW, kH, look)->pixels())
                << "step " << step;
        }
    }
}

// Hundreds of objects taken off in one frame: past what the stage keeps of their places, the
// frame is drawn whole, and none of them is left on it.
TEST(FrameRenderer, ManyObjectsTakenOffInOneFrameLeaveNothingBehind) {
    Scene scene;
    std::vector<std::shared_ptr<rt::Sprite>> dots;
    for (int i = 0; i < 300; ++i) {
        dots.push_back(box(i % 30 * 4, i / 30 * 4, 3, 3, 0xffffff));
        scene.stage->addChild(dots.back());
    }
    rt::RenderOptions look;
    look.clipBoxes = false;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
    for (auto& d : dots) scene.stage->removeChild(d.get());
    ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
    EXPECT_TRUE(renderer.frame()->pixels() == rt::renderToBitmap(*scene.stage, kW, kH, look)->pixels());
}

// A picture left out of the redrawn boxes for many frames (its copy for drawing let go) is
// drawn as it is when its turn comes again.
TEST(FrameRenderer, APictureOutOfTheRedrawnBoxesForLongIsDrawnRightAgain) {
    Scene scene;
    rt::RenderOptions look;
    look.clipBoxes = false;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
    for (int frame = 0; frame < 400; ++frame) {
        scene.dot->setX(10 + frame % 5);  // far from the pictures
        ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
    }
    scene.picture->setY(6);
    scene.shade->setX(110);
    ASSERT_TRUE(renderer.drawIfChanged(*scene.stage, kW, kH, look));
    EXPECT_TRUE(renderer.frame()->pixels() == rt::renderToBitmap(*scene.stage, kW, kH, look)->pixels());
}

// The pixels of the kept frame unlike those of `whole`, and the share of the frame it drew again.
size_t pixelsUnlike(const rt::FrameRenderer& renderer, const rt::BitmapData& whole) {
    const auto& kept = renderer.frame()->pixels();
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != whole.pixels()[i];
    return differ;
}
double drawnShare(const rt::FrameRenderer& renderer) {
    double area = 0;
    for (const rt::Rectangle& r : renderer.lastDamage()) area += r.width * r.height;
    return area / (double(renderer.frame()->width()) * renderer.frame()->height());
}

// A changing real scene, drawn each step both by the kept renderer (only what changed) and
// whole: the two must agree to the pixel. The race table's clips play their timelines, horses
// run, a text counts, a glowing list and a shadowed horse change their filters, a mask slides
// over the playing show, a countdown fades, and a horse leaves and comes back.
TEST(FrameRenderer, ARealPackageChangingStepByStepDrawsAsAWholeDrawing) {
    std::ifstream in(CASINO_BINARY_DIR "/assets/packages/race_TableMain.pkg", std::ios::binary);
    rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    constexpr int32_t w = 480, h = 270;
    auto stage = std::make_shared<rt::Stage>(w, h, &loop);
    auto loader = std::make_shared<rt::Loader>();
    rt::LoaderContext own;
    own.applicationDomain =
        rt::ApplicationDomain::createChild(std::make_shared<rt::ApplicationDomain>(nullptr));
    loader->loadBytes(bytes, own);
    loop.runUntilIdle();
    ASSERT_NE(loader->content(), nullptr);
    rt::ApplicationDomain& domain = *own.applicationDomain;
    auto list = domain.instance("EQRaceList");
    auto show = std::dynamic_pointer_cast<rt::MovieClip>(domain.instance("myShowOP_mc"));
    auto countdown = std::dynamic_pointer_cast<rt::MovieClip>(domain.instance("myStartTime"));
    ASSERT_TRUE(list && show && countdown);
    list->setScaleX(0.5);
    list->setScaleY(0.5);
    show->setX(300);
    show->setY(60);
    countdown->setX(200);
    countdown->setY(200);
    stage->addChild(loader);
    stage->addChild(list);
    stage->addChild(show);
    stage->addChild(countdown);
    std::vector<std::shared_ptr<rt::MovieClip>> horses;
    for (int i = 0; i < 3; ++i) {
        auto horse = std::dynamic_pointer_cast<rt::MovieClip>(domain.instance("myHorse"));
        ASSERT_TRUE(horse);
        horse->setX(20);
        horse->setY(150 + 35 * i);
        horse->play();
        stage->addChild(horse);
        horses.push_back(horse);
    }
    show->play();
    countdown->play();
    std::vector<std::shared_ptr<rt::DisplayObject>> inList;
    rt::collectSubtree(*list, inList);
    std::shared_ptr<rt::TextField> counter;
    for (auto& o : inList)
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(o); field && !counter) counter = field;
    ASSERT_TRUE(counter);
    auto slider = box(0, 0, 80, 60, 0);
    slider->setX(300);
    slider->setY(60);
    show->setMask(slider);

    rt::RenderOptions look;
    look.clipBoxes = false;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*stage, w, h, look));
    int partFrames = 0;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        loop.advance(34);
        for (size_t i = 0; i < horses.size(); ++i) horses[i]->setX(20 + (7.0 + double(i)) * step);
        counter->setText(std::to_string(step * 37));
        rt::BitmapFilter glow;
        glow.kind = rt::BitmapFilter::Kind::Glow;
        glow.color = 0xffcc00;
        glow.blurX = glow.blurY = 4 + step % 5;
        if (step >= 3) list->setFilters({glow});
        rt::BitmapFilter shadow;
        shadow.kind = rt::BitmapFilter::Kind::DropShadow;
        shadow.distance = 6;
        if (step >= 5) horses[1]->setFilters({shadow});
        slider->setX(300 + 3 * step);
        countdown->setAlpha(0.3 + 0.02 * step);
        if (step % 7 == 3) stage->removeChild(horses[2].get());
        if (step % 7 == 5) stage->addChildAt(horses[2], 1);
        if (step == 12) list->setVisible(false);
        if (step == 14) list->setVisible(true);
        ASSERT_TRUE(renderer.drawIfChanged(*stage, w, h, look));
        EXPECT_EQ(pixelsUnlike(renderer, *rt::renderToBitmap(*stage, w, h, look)), 0u);
        partFrames += drawnShare(renderer) < 1;
    }
    EXPECT_GT(partFrames, 5) << "frames draw only a part";
}

// A long track, scaled onto the frame as a game's stage is: ground and rails far longer than the
// frame, posts along them, a few other shapes, a label and a picture, with a runner of its own.
struct Track {
    static constexpr int32_t w = 240, h = 140;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(w, h, &loop);
    std::shared_ptr<rt::Sprite> game = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> map = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> piece = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Shape> marks = std::make_shared<rt::Shape>();
    std::shared_ptr<rt::Shape> fence = std::make_shared<rt::Shape>();  // rectangles, thickly stroked
    std::shared_ptr<rt::Shape> beam = std::make_shared<rt::Shape>();
    std::shared_ptr<rt::TextField> label = std::make_shared<rt::TextField>();
    std::shared_ptr<rt::Bitmap> flag =
        std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(5, 4, true, 0xc0ffcc00), "auto", true);
    std::shared_ptr<rt::Sprite> runner = box(30, 20, 9, 7, 0x8844ff);

    Track() {
        rt::Graphics& g = piece->graphics();
        g.beginFill(0x2d5a27);
        g.drawRect(-300, 0, 4000, 60);
        g.endFill();
        for (double y : {8.3, 47.6}) {  // rails, their edges between pixels once scaled
            g.beginFill(0xe8e8e8);
            g.drawRect(-300, y, 4000, 1.7);
            g.endFill();
        }
        for (int x = 0; x < 3600; x += 37) {  // posts
            g.beginFill(0xffffff, x % 74 ? 1.0 : 0.6);
            g.drawRect(x + 0.4, 5, 2.5, 6);
            g.endFill();
        }
        rt::Graphics& m = marks->graphics();
        m.beginFill(0x114411);  // two shapes filled together, the second cutting the first
        m.drawRect(60, 20, 30, 20);
        m.drawCircle(75, 30, 6);
        m.endFill();
        m.lineStyle(1.5, 0xffff00);
        m.moveTo(100, 25);
        m.lineTo(130, 35);
        m.curveTo(150, 20, 170, 38);
        m.lineStyle();
        m.beginFill(0xaa2222, 0.7);
        m.drawRoundRect(200, 22, 25, 12, 6);
        m.drawEllipse(260, 24, 20, 9);
        m.drawWedge(320, 30, 9, 20, 250);
        m.endFill();
        m.lineStyle(2, 0x000000);
        m.drawRect(380.5, 18.25, 14, 14);
        beam->graphics().lineStyle(8, 0x3399ff);  // a thick stroke reaching far past its line
        beam->graphics().moveTo(600, 5);
        beam->graphics().lineTo(600, 30);
        fence->graphics().lineStyle(4, 0xffffff);  // below the ground, clear of the marks' reach
        fence->graphics().drawRect(250.5, 74, 20, 5);
        fence->graphics().drawRect(280, 74, 8.5, 5);
        marks->setX(150);  // on the frame once the track has scrolled a while
        label->setText("FINISH 42");
        label->setX(400);
        label->setY(60);  // below the ground and clear of the marks
        label->setWidth(60);
        label->setHeight(18);
        flag->setX(380);
        flag->setY(66);
        flag->setScaleX(1.7);
        map->addChild(piece);
        map->addChild(marks);
        map->addChild(fence);
        map->addChild(beam);
        map->addChild(label);
        map->addChild(flag);
        game->setScaleX(1.6875);
        game->setScaleY(1.6875);
        game->addChild(map);
        game->addChild(runner);
        stage->addChild(game);
    }

    std::shared_ptr<rt::BitmapData> drawnWhole() const {
        rt::RenderOptions look;
        look.clipBoxes = false;
        return rt::renderToBitmap(*stage, w, h, look);
    }
};

// The track scrolls as a race's camera moves it, by parts of a pixel, whole pixels, up and
// down and both ways at once, turned, see-through, with things inside changing meanwhile; the
// kept frame, drawn only where it changed, holds the pixels of a whole drawing at every step,
// and while it just scrolls only its edges and what moves on it are drawn again.
TEST(FrameRenderer, AScrollingTrackDrawnOnlyWhereItChangedIsAWholeDrawingAtEveryStep) {
    Track t;
    rt::RenderOptions look;
    look.clipBoxes = false;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*t.stage, Track::w, Track::h, look));
    double x = 0, scrolling = 0;  // the largest share drawn again while only the ground scrolls
    for (int step = 0; step < 48; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // Along x by some pixels and a part, then by whole pixels once scaled (16 units are 27
        // pixels), now and then another way, and last by less than a pixel.
        x -= step < 12 ? 3.7 : step < 20 ? 16 : step < 44 ? 5.3 : 0.15;
        t.map->setX(x);
        if (step == 22) t.map->setY(1.25);  // down as it scrolls
        if (step == 23) t.map->setY(0);
        if (step == 26) t.map->setRotation(2);
        if (step == 27) t.map->setRotation(0);
        if (step == 30) t.map->setAlpha(0.5);
        if (step == 32) t.map->setAlpha(1);
        if (step == 34) t.piece->setX(2.5);  // a part moves on its own as the whole scrolls
        if (step == 36) t.label->setText("FINISH " + std::to_string(step));
        if (step == 38) t.marks->graphics().drawCircle(150, 30, 5);
        if (step == 40) t.map->setVisible(false);
        if (step == 41) t.map->setVisible(true);
        if (step == 43) {
            rt::BitmapFilter glow;
            glow.kind = rt::BitmapFilter::Kind::Glow;
            t.map->setFilters({glow});
        }
        if (step == 45) t.map->setFilters({});
        t.runner->setX(30 + 1.3 * step);
        ASSERT_TRUE(renderer.drawIfChanged(*t.stage, Track::w, Track::h, look));
        EXPECT_EQ(pixelsUnlike(renderer, *t.drawnWhole()), 0u);
        if (step >= 1 && step < 12) scrolling = std::max(scrolling, drawnShare(renderer));
    }
    EXPECT_LT(scrolling, 0.35) << "a scrolling track is drawn again only along its edges and posts";
}

// Shapes far off the frame are left out of a drawing: what they leave out is nothing the frame
// shows. A frame of the track's first part holds the same pixels as that part of a frame wide
// enough to hold every shape, wherever the track stands, inside a see-through or masked layer
// too.
TEST(FrameRenderer, ShapesOffTheFrameLeftOutChangeNoPixel) {
    Track t;
    rt::RenderOptions look;
    look.clipBoxes = false;
    constexpr int32_t wide = 1200;
    for (int at = 0; at <= 24; ++at) {
        // Posts and edges meeting the frame's edge; last, the thick stroke's line two pixels
        // past the frame's right edge, its stroke reaching in.
        const double x = at < 24 ? -7.3 * at - (at % 3) * 0.45 : (Track::w + 2) / 1.6875 - 600;
        for (int layer = 0; layer < 3; ++layer) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", layer " << layer);
            t.map->setX(x);
            t.map->setAlpha(layer == 1 ? 0.7 : 1);
            t.marks->setMask(layer == 2 ? box(120, 15, 200, 20, 0) : nullptr);
            const auto part = rt::renderToBitmap(*t.stage, Track::w, Track::h, look);
            const auto all = rt::renderToBitmap(*t.stage, wide, Track::h, look);
            // Where a shape crosses the frame's right edge cairo cuts it there, which moves the
            // coverage of the last pixels before that edge a level (as at any clip): those
            // columns are not compared.
            size_t differ = 0;
            for (int32_t y = 0; y < Track::h; ++y)
                for (int32_t px = 0; px < Track::w - 3; ++px)
                    differ += part->getPixel32(px, y) != all->getPixel32(px, y);
            EXPECT_EQ(differ, 0u);
        }
    }
}
// A masked object shows only through its mask: it is drawn again, and its layer made, only
// where its mask can let it through, which each part of the mask widens wherever the part's
// place, stroke or filter takes it. After each change the kept frame is a whole drawing's, and
// the whole drawing shows the object where the mask's far part now lets it through.
TEST(FrameRenderer, AMaskedObjectIsDrawnWhereverItsMaskLetsItThrough) {
    constexpr uint32_t kShown = 0xff22aa44, kBackground = 0xff202020;
    struct Case {
        const char* what;
        std::function<std::shared_ptr<rt::DisplayObject>()> mask;
        std::function<void(rt::DisplayObject&)> change;
        int32_t x, y;       // a pixel the mask lets the object through at after the change
        bool exact = true;  // the object shows there whole, not blended
    };
    auto child = [](rt::DisplayObject& mask) -> rt::DisplayObject& {
        return *static_cast<rt::DisplayObjectContainer&>(mask).getChildAt(0);
    };
    const Case cases[] = {
        {"a part of the mask away from its own drawing",
         [] {
             auto m = box(0, 0, 10, 10, 0);
             m->addChild(box(60, 40, 10, 10, 0));
             return m;
         },
         [&](rt::DisplayObject& m) { child(m).setX(90); }, 95, 45},
        {"a stroke reaching past its shape",
         [] {
             auto m = std::make_shared<rt::Shape>();
             m->graphics().lineStyle(8, 0);
             m->graphics().drawRect(40, 30, 20, 20);
             return m;
         },
         [](rt::DisplayObject& m) {
             auto& g = static_cast<rt::Shape&>(m).graphics();
             g.clear();
             g.lineStyle(16, 0);
             g.drawRect(40, 30, 20, 20);
         },
         33, 40},
        {"a mask turned and placed by the container it stands in",
         [] {
             auto holder = std::make_shared<rt::Sprite>();
             holder->addChild(box(-5, -5, 10, 10, 0));
             holder->setX(60);
             holder->setY(40);
             holder->setRotation(45);
             return holder;
         },
         [](rt::DisplayObject& holder) { holder.setX(20); }, 20, 40},
        {"a part spread by its filter",
         [] {
             auto m = std::make_shared<rt::Sprite>();
             auto part = box(50, 30, 10, 10, 0);
             rt::BitmapFilter glow;
             glow.kind = rt::BitmapFilter::Kind::Glow;
             glow.blurX = glow.blurY = 16;
             glow.strength = 2;
             glow.quality = 1;
             part->setFilters({glow});
             m->addChild(part);
             return m;
         },
         [&](rt::DisplayObject& m) { child(m).setX(80); }, 75, 35, false},
        {"a mask hidden itself, which masks all the same",
         [] {
             auto m = box(0, 0, 10, 10, 0);
             m->setVisible(false);
             return m;
         },
         [](rt::DisplayObject& m) { m.setX(50); }, 55, 5},
    };
    rt::RenderOptions look;
    look.clipBoxes = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clock = std::make_shared<rt::ManualClock>();
        rt::EventLoop loop{clock};
        auto stage = std::make_shared<rt::Stage>(kW, kH, &loop);
        auto shown = box(0, 0, kW, kH, kShown & 0xffffff);
        const auto mask = c.mask();
        stage->addChild(shown);
        stage->addChild(mask);
        shown->setMask(mask);
        rt::FrameRenderer renderer;
        ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
        EXPECT_EQ(renderer.frame()->getPixel32(c.x, c.y), kBackground) << "not let through before";
        c.change(*mask);
        ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
        const auto whole = rt::renderToBitmap(*stage, kW, kH, look);
        EXPECT_EQ(pixelsUnlike(renderer, *whole), 0u);
        if (c.exact)
            EXPECT_EQ(whole->getPixel32(c.x, c.y), kShown);
        else
            EXPECT_NE(whole->getPixel32(c.x, c.y), kBackground);
    }
}
// A drawing around (0, 0), placed at the middle of a small stage (stretched, turned), with a
// small mark drawn over it.
struct PlacedDrawing {
    const char* what;
    std::function<void(rt::Graphics&)> draw;
    double scaleX = 1, scaleY = 1, rotation = 0;
};
struct MarkedStage {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(kW, kH, &loop);
    std::shared_ptr<rt::Shape> shape = std::make_shared<rt::Shape>();
    std::shared_ptr<rt::Sprite> mark = box(0, 0, 2, 2, 0xffffff);

    MarkedStage(const PlacedDrawing& c, const std::function<void(rt::Graphics&)>& draw) {
        draw(shape->graphics());
        shape->setX(kW / 2.0);
        shape->setY(kH / 2.0);
        shape->setScaleX(c.scaleX);
        shape->setScaleY(c.scaleY);
        shape->setRotation(c.rotation);
        stage->addChild(shape);
        stage->addChild(mark);
    }
};

// A thick rim's stroke is left out where the redrawn box lies so far inside it that the stroke
// reaches none of the box; a box nearer the rim draws it. A small mark walks from the middle
// out across the rim a pixel a frame, so that the redrawn boxes come to the rim from inside at
// every distance, under a stretched and a turned place too: every kept frame is a whole drawing.
TEST(FrameRenderer, ARimIsLeftOutOnlyWhereItsStrokeReachesNoRedrawnPixel) {
    const PlacedDrawing cases[] = {
        {"an ellipse", [](rt::Graphics& g) { g.drawEllipse(-40, -25, 80, 50); }},
        {"a circle", [](rt::Graphics& g) { g.drawCircle(0, 0, 30); }},
        {"a circle scaled", [](rt::Graphics& g) { g.drawCircle(0, 0, 20); }, 1.5, 1.5},
    };
    rt::RenderOptions look;
    look.clipBoxes = false;
    for (const PlacedDrawing& c : cases)
        for (const double width : {1.0, 16.0})
            for (const double fill : {1.0, 0.4}) {  // an opaque fill hides the stroke's inner half
                SCOPED_TRACE(testing::Message()
                             << c.what << ", stroke " << width << ", fill " << fill);
                MarkedStage t(c, [&](rt::Graphics& g) {
                    g.lineStyle(width, 0xffcc33);
                    g.beginFill(0x116633, fill);
                    c.draw(g);
                    g.endFill();
                });
                rt::FrameRenderer renderer;
                for (int step = 0; step < kW / 2; ++step) {
                    SCOPED_TRACE(step);
                    t.mark->setX(kW / 2.0 + step);
                    t.mark->setY(kH / 2.0 + step * 0.4);
                    ASSERT_TRUE(renderer.drawIfChanged(*t.stage, kW, kH, look));
                    EXPECT_EQ(pixelsUnlike(renderer, *rt::renderToBitmap(*t.stage, kW, kH, look)),
                              0u);
                }
            }
}

// Cairo decides for each pixel row of a fill or stroke whether to sample it in parts or whole,
// from every edge of the shape on that row; a redrawn box whose clip cut a shape's edges, or
// let cairo cull a stroke's far curves, could give the pixels a level off a whole drawing's. A
// small mark walks over curved and slanted shapes, thickly stroked, stretched, turned and
// shrunk, so that the redrawn boxes' edges cross each of them on every row: every kept frame is
// a whole drawing.
TEST(FrameRenderer, ARedrawnBoxCrossingCurvedAndSlantedShapesIsAWholeDrawing) {
    const PlacedDrawing cases[] = {
        {"a circle stretched 1.8 x 0.4, stroked 16", [](rt::Graphics& g) {
             g.lineStyle(16, 0xffcc33);
             g.drawCircle(0, 0, 30);
         }, 1.8, 0.4},
        {"a circle stretched 1.3 x 0.8, stroked 16", [](rt::Graphics& g) {
             g.lineStyle(16, 0xffcc33);
             g.drawCircle(0, 0, 35);
         }, 1.3, 0.8},
        {"an ellipse turned 30 degrees, stroked 12", [](rt::Graphics& g) {
             g.lineStyle(12, 0xffcc33);
             g.drawEllipse(-45, -20, 90, 40);
         }, 1, 1, 30},
        {"a circle shrunk, stroked 16", [](rt::Graphics& g) {
             g.lineStyle(16, 0xffcc33);
             g.drawCircle(0, 0, 70);
         }, 0.5, 0.5},
        {"a slanted triangle filled", [](rt::Graphics& g) {
             g.beginFill(0x3399ff);
             g.moveTo(-54.7, 35.2);
             g.lineTo(5.3, -37.9);
             g.lineTo(55.4, 30.6);
             g.endFill();
         }},
        {"a wedge filled", [](rt::Graphics& g) {
             g.beginFill(0x3399ff);
             g.drawWedge(0, 0, 38.5, 20, 250);
             g.endFill();
         }, 1.2, 0.9},
        {"a turned rectangle filled and stroked", [](rt::Graphics& g) {
             g.lineStyle(3, 0xffffff);
             g.beginFill(0x116633, 0.7);
             g.drawRect(-40, -20, 80, 40);
             g.endFill();
         }, 1, 1, 17},
    };
    rt::RenderOptions look;
    look.clipBoxes = false;
    for (const PlacedDrawing& c : cases) {
        SCOPED_TRACE(c.what);
        MarkedStage t(c, c.draw);
        rt::FrameRenderer renderer;
        ASSERT_TRUE(renderer.drawIfChanged(*t.stage, kW, kH, look));
        size_t unlike = 0;
        int framesUnlike = 0;
        // Down the frame a few rows at a time, across it a few columns a step.
        for (int step = 0; step < 240; ++step) {
            t.mark->setX((step * 13) % (kW - 2));
            t.mark->setY(1 + step / 3.0);
            ASSERT_TRUE(renderer.drawIfChanged(*t.stage, kW, kH, look));
            const size_t n = pixelsUnlike(renderer, *rt::renderToBitmap(*t.stage, kW, kH, look));
            unlike += n;
            framesUnlike += n != 0;
        }
        EXPECT_EQ(unlike, 0u) << "in " << framesUnlike << " frames";
    }
}

// A fill's shapes are summed as one outline: where it holds a curve or a line, cairo samples it
// as a polygon, whose coverage along a rectangle's part-pixel edges differs from a box's, so a
// rectangle far from the redrawn box still counts there. A fill of rectangles alone is boxes,
// each cut to the clip on its own. A mark walks over the rectangles' part-pixel edges, far from
// the fill's other shapes: every kept frame is a whole drawing.
TEST(FrameRenderer, AFillsShapesOutOfTheRedrawnBoxStillDecideHowItIsSampled) {
    auto rects = [](rt::Graphics& g) {
        g.drawRect(-52.37, -24.61, 40.29, 17.83);
        g.drawRect(-48.13, 3.29, 30.58, 15.47);
    };
    struct Case {
        PlacedDrawing drawing;
        int32_t x, y;  // a pixel inside the fill's far shape
    };
    const Case cases[] = {
        {{"rectangles and a circle", [&](rt::Graphics& g) {
             g.beginFill(0x3399ff);
             rects(g);
             g.drawCircle(44, 0, 9);
             g.endFill();
         }}, 104, 40},
        {{"rectangles and a triangle", [&](rt::Graphics& g) {
             g.beginFill(0x3399ff, 0.8);
             rects(g);
             g.moveTo(36, -10);
             g.lineTo(52, 10);
             g.lineTo(36, 10);
             g.endFill();
         }}, 100, 47},
        {{"rectangles alone, one far off", [&](rt::Graphics& g) {
             g.beginFill(0x3399ff);
             rects(g);
             g.drawRect(40.31, -8.77, 12.6, 20.1);
             g.endFill();
         }}, 106, 40},
        {{"rectangles and a circle, scaled", [&](rt::Graphics& g) {
             g.beginFill(0x3399ff);
             rects(g);
             g.drawCircle(44, 0, 9);
             g.endFill();
         }, 0.93, 1.07}, 101, 40},
    };
    rt::RenderOptions look;
    look.clipBoxes = false;
    look.background = 0xff000000;
    for (const Case& k : cases) {
        const PlacedDrawing& c = k.drawing;
        SCOPED_TRACE(c.what);
        MarkedStage t(c, c.draw);
        rt::FrameRenderer renderer;
        ASSERT_TRUE(renderer.drawIfChanged(*t.stage, kW, kH, look));
        EXPECT_NE(renderer.frame()->getPixel32(k.x, k.y), look.background) << "the shape is filled";
        size_t unlike = 0;
        for (int step = 0; step < 60; ++step) {
            t.mark->setX(4 + (step * 7) % 50);
            t.mark->setY(10 + step);
            ASSERT_TRUE(renderer.drawIfChanged(*t.stage, kW, kH, look));
            unlike += pixelsUnlike(renderer, *rt::renderToBitmap(*t.stage, kW, kH, look));
        }
        EXPECT_EQ(unlike, 0u);
    }
}

}  // namespace

namespace {

// Inside a see-through layer, which is made along the redrawn box's rows, a picture wider than
// the box is painted within the box alone: the frame round it is left as it was and the kept
// frame is a whole drawing while a mark moves over the picture.
TEST(FrameRenderer, APictureInASeeThroughLayerWiderThanTheRedrawnBoxIsAWholeDrawing) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    auto stage = std::make_shared<rt::Stage>(kW, kH, &loop);
    auto layer = std::make_shared<rt::Sprite>();
    auto picture = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 6, true, 0xff3366cc),
                                                "auto", true);
    picture->setScaleX(9.3);
    picture->setScaleY(7.1);
    layer->addChild(picture);
    layer->setAlpha(0.6);
    auto mark = box(0, 0, 3, 3, 0xffffff);
    stage->addChild(layer);
    stage->addChild(mark);
    rt::RenderOptions look;
    look.clipBoxes = false;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
    for (int step = 1; step < 30; ++step) {
        SCOPED_TRACE(step);
        mark->setX(step * 3.5);
        mark->setY(step * 1.7);
        ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
        EXPECT_EQ(pixelsUnlike(renderer, *rt::renderToBitmap(*stage, kW, kH, look)), 0u);
    }
}

// A part of the tree where nothing changed is drawn as it was; a change deep inside it, or above
// it, is drawn as a whole drawing draws it, in the frame of the change and in the next.
TEST(FrameRenderer, AChangeDeepInAPartOfTheTreeOrAboveItIsAWholeDrawing) {
    struct Nest {
        std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
        rt::EventLoop loop{clock};
        std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(kW, kH, &loop);
        std::shared_ptr<rt::Sprite> outer = box(5, 5, 4, 4, 0x334455);  // draws a little itself
        std::shared_ptr<rt::Sprite> plain = std::make_shared<rt::Sprite>();  // holds only
        std::shared_ptr<rt::Sprite> mid = std::make_shared<rt::Sprite>();
        std::shared_ptr<rt::Sprite> ground = box(0, 0, 90, 50, 0x556677);  // opaque, straight
        std::shared_ptr<rt::Sprite> deep = box(10, 10, 12, 8, 0xcc3300);
        std::shared_ptr<rt::Sprite> hidden = box(30, 10, 8, 8, 0x00ff00);
        std::shared_ptr<rt::BitmapData> pixels = std::make_shared<rt::BitmapData>(6, 6, true, 0xff8800ff);
        std::shared_ptr<rt::Bitmap> picture = std::make_shared<rt::Bitmap>(pixels);
        std::shared_ptr<rt::Sprite> masked = box(60, 25, 20, 15, 0x2222ff);
        std::shared_ptr<rt::Sprite> maskHolder = std::make_shared<rt::Sprite>();  // beside the nest
        std::shared_ptr<rt::Sprite> maskPart = box(60, 25, 10, 10, 0);
        std::shared_ptr<rt::Sprite> ticker = box(40, 30, 4, 4, 0xffffff);  // over the ground

        Nest() {
            hidden->setVisible(false);
            picture->setX(50);
            picture->setY(10);
            for (const auto& o : std::vector<std::shared_ptr<rt::DisplayObject>>{ground, deep, hidden, picture, masked})
                mid->addChild(o);
            plain->addChild(mid);
            outer->addChild(plain);
            maskHolder->addChild(maskPart);
            masked->setMask(maskPart);
            stage->addChild(outer);
            stage->addChild(maskHolder);
            stage->addChild(ticker);
        }
    };
    struct Case {
        const char* what;
        std::function<void(Nest&)> change;
        bool again = false;  // changed once more in the next frame
    };
    const Case cases[] = {
        {"a deep drawing",
         [](Nest& n) {
             n.deep->graphics().clear();
             n.deep->graphics().beginFill(0x00cccc);
             n.deep->graphics().drawRect(0, 0, 20, 6);
             n.deep->graphics().endFill();
         }},
        {"a deep child moved", [](Nest& n) { n.deep->setX(40); }},
        {"a deep child taken off", [](Nest& n) { n.mid->removeChild(n.deep.get()); }},
        {"a deep child shown", [](Nest& n) { n.hidden->setVisible(true); }},
        {"a deep child moved while the part holding it was hidden",
         [](Nest& n) {
             n.mid->setVisible(false);
             n.deep->setY(60);  // past the ground, which spans the rest
             n.mid->setVisible(true);
         }},
        {"a deep child moved while the part holding it was off the stage",
         [](Nest& n) {
             n.plain->removeChild(n.mid.get());
             n.deep->setY(60);
             n.plain->addChild(n.mid);
         }},
        {"a deep child's filters",
         [](Nest& n) {
             rt::BitmapFilter glow;
             glow.kind = rt::BitmapFilter::Kind::Glow;
             glow.color = 0xffff00;
             n.deep->setFilters({glow});
         }},
        {"a deep child's mask moved by the container it stands in", [](Nest& n) { n.maskHolder->setX(-20); }},
        {"a deep picture's pixels", [](Nest& n) { n.pixels->fillRect({0, 0, 6, 3}, 0xff00ff00); }},
        {"the drawing holding it moved", [](Nest& n) { n.outer->setX(12); }},
        {"the drawing holding it stretched", [](Nest& n) { n.outer->setScaleX(1.25); }},
        {"the drawing holding it turned", [](Nest& n) { n.outer->setRotation(4); }},
        {"the plain container holding it moved", [](Nest& n) { n.plain->setX(7); }},
        {"the plain container holding it moving on", [](Nest& n) { n.plain->setX(n.plain->x() + 3); }, true},
        {"the drawing holding it turned see-through", [](Nest& n) { n.outer->setAlpha(0.5); }},
    };
    rt::RenderOptions look;
    look.clipBoxes = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nest n;
        rt::FrameRenderer renderer;
        ASSERT_TRUE(renderer.drawIfChanged(*n.stage, kW, kH, look));
        for (int step = 0; step < 5; ++step) {
            SCOPED_TRACE(step);
            if (step == 3 || (step == 4 && c.again)) c.change(n);
            n.ticker->setX(40 + (step + 1) % 2);
            ASSERT_TRUE(renderer.drawIfChanged(*n.stage, kW, kH, look));
            EXPECT_LT(drawnShare(renderer), 1.0) << "drawn only where it changed";
            EXPECT_EQ(pixelsUnlike(renderer, *rt::renderToBitmap(*n.stage, kW, kH, look)), 0u);
        }
    }
}


// Two open paths in one fill: each is filled once (filled twice, the even-odd rule would leave
// the first one empty), and each is stroked once.
TEST(FrameRenderer, EachOpenPathOfAFillIsFilledAndStrokedOnce) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage(kW, kH, &loop);
    auto s = std::make_shared<rt::Sprite>();
    rt::Graphics& g = s->graphics();
    g.lineStyle(2, 0xffffff, 0.5);
    g.beginFill(0x3399ff);
    for (double x : {10.0, 60.0}) {
        g.moveTo(x, 10);
        g.lineTo(x + 40, 10);
        g.lineTo(x, 50);
    }
    g.endFill();
    stage.addChild(s);
    rt::RenderOptions look;
    look.background = 0xff000000;
    const auto frame = rt::renderToBitmap(stage, kW, kH, look);
    EXPECT_EQ(frame->getPixel32(16, 16), 0xff3399ffu) << "the first path";
    EXPECT_EQ(frame->getPixel32(66, 16), 0xff3399ffu) << "the second path";
    // Half-clear white over black along the top edges of both: the same where stroked once.
    EXPECT_EQ(frame->getPixel32(30, 10), frame->getPixel32(80, 10));
}

// An opaque drawing in a part of the tree that is passed over covers only its own pixels: what
// moves below it beside its box is drawn again.
TEST(FrameRenderer, AnUnchangedPartsOpaqueDrawingCoversOnlyItsOwnPixels) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    auto stage = std::make_shared<rt::Stage>(kW, kH, &loop);
    auto below = box(40, 10, 8, 8, 0xff3300);
    auto part = std::make_shared<rt::Sprite>();
    part->addChild(box(0, 0, 20, 70, 0x556677));  // taller than wide
    stage->addChild(below);
    stage->addChild(part);
    rt::RenderOptions look;
    look.clipBoxes = false;
    rt::FrameRenderer renderer;
    ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        below->setX(30 + step * 5);
        ASSERT_TRUE(renderer.drawIfChanged(*stage, kW, kH, look));
        EXPECT_EQ(pixelsUnlike(renderer, *rt::renderToBitmap(*stage, kW, kH, look)), 0u);
    }
}

}  // namespace
