#include <gtest/gtest.h>

#include <functional>

#include "DisplayFixture.h"
#include "runtime/display/DisplayRegistry.h"

namespace {

using StageTest = DisplayFixture;

TEST_F(StageTest, ResizeAndOrientation) {
    std::vector<std::string> heard;
    stage->addEventListener("resize", listen([&](rt::Event&) {
                                heard.push_back("resize " + std::to_string(stage->stageWidth()) +
                                                "x" + std::to_string(stage->stageHeight()));
                            }));
    stage->addEventListener(
        "orientationChange", listen([&](rt::Event& e) {
            heard.push_back("turned " + e.as<rt::StageOrientationEvent>()->afterOrientation);
        }));
    stage->setStageSize(1280, 720);
    stage->setStageSize(1280, 720);  // unchanged: no event
    EXPECT_TRUE(stage->setOrientation(rt::StageOrientation::UPSIDE_DOWN));
    EXPECT_FALSE(stage->setOrientation("sideways"));
    stage->setAspectRatio(rt::StageAspectRatio::PORTRAIT);  // turns and swaps the size
    EXPECT_EQ(stage->stageWidth(), 720);
    EXPECT_EQ(heard, (std::vector<std::string>{"resize 1280x720", "turned upsideDown",
                                               "resize 720x1280", "turned rotatedRight"}));

    heard.clear();
    stage->setAspectRatio(rt::StageAspectRatio::LANDSCAPE);
    stage->addEventListener("orientationChanging",
                            listen([](rt::Event& e) { e.preventDefault(); }));
    EXPECT_FALSE(stage->setOrientation(rt::StageOrientation::ROTATED_LEFT));
    EXPECT_EQ(heard, (std::vector<std::string>{"resize 1280x720", "turned default"}));
    EXPECT_EQ(stage->getProperty("stageWidth").toInt(), 1280);
}

TEST_F(StageTest, DeviceTurnsFollowTheLockedAspectRatio) {
    std::vector<std::string> heard;
    stage->addEventListener(
        "orientationChange", listen([&](rt::Event& e) {
            heard.push_back(e.as<rt::StageOrientationEvent>()->afterOrientation);
        }));
    stage->setAspectRatio(rt::StageAspectRatio::LANDSCAPE);   // already landscape: no turn
    stage->deviceTurned(rt::StageOrientation::ROTATED_LEFT);  // would make it portrait
    EXPECT_EQ(stage->deviceOrientation(), "rotatedLeft");
    EXPECT_EQ(stage->orientation(), "default");
    stage->deviceTurned(rt::StageOrientation::UPSIDE_DOWN);  // still landscape
    EXPECT_EQ(stage->stageWidth(), 800);
    stage->setAutoOrients(false);
    stage->deviceTurned(rt::StageOrientation::DEFAULT);
    EXPECT_EQ(stage->orientation(), "upsideDown");
    stage->setAutoOrients(true);
    stage->setAspectRatio(rt::StageAspectRatio::ANY);
    stage->deviceTurned(rt::StageOrientation::ROTATED_RIGHT);
    EXPECT_EQ(stage->stageWidth(), 480);
    EXPECT_EQ(heard, (std::vector<std::string>{"upsideDown", "rotatedRight"}));
}

TEST_F(StageTest, FrameRateDrivesTheLoopAndEnterFrameReachesListenersOffTheList) {
    stage->setFrameRate(10);
    EXPECT_DOUBLE_EQ(loop.frameRate(), 10);
    auto onList = make("on"), offList = make("off");
    stage->addChild(onList);
    int on = 0, off = 0, exits = 0;
    onList->addEventListener("enterFrame", listen([&](rt::Event&) { ++on; }));
    offList->addEventListener("enterFrame", listen([&](rt::Event&) { ++off; }));
    onList->addEventListener("exitFrame", listen([&](rt::Event&) { ++exits; }));
    loop.advance(1000);
    EXPECT_EQ(on, 10);
    EXPECT_EQ(off, 10);
    EXPECT_EQ(exits, 10);
    // A listener that destroys another listener's object during the broadcast is safe.
    auto victim = make("victim");
    int victimRuns = 0;
    victim->addEventListener("enterFrame", listen([&](rt::Event&) { ++victimRuns; }));
    onList->addEventListener("enterFrame", listen([&](rt::Event&) { victim.reset(); }));
    loop.advance(100);
    EXPECT_LE(victimRuns, 1);
}

// The pulse visits only the objects that listen for a frame event, kept as listeners come and
// go, yet it broadcasts as a walk of every object would: the stage first, then the listeners in
// the order they were made, each broadcast to the listeners it had when it began.
TEST_F(StageTest, FrameBroadcastsReachTheirListenersInCreationOrder) {
    auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
    stage->addChild(a);
    stage->addChild(c);  // b and d are off the list
    auto note = [this](const std::string& what) {
        return listen([this, what](rt::Event& e) { log.push_back(e.type() + ":" + what); });
    };
    // Added in another order than the objects were made.
    d->addEventListener("enterFrame", note("d"));
    c->addEventListener("exitFrame", note("c"));
    b->addEventListener("enterFrame", note("b"));
    a->addEventListener("enterFrame", note("a"));
    stage->addEventListener("exitFrame", note("stage"));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame:a", "enterFrame:b", "enterFrame:d",
                                             "exitFrame:stage", "exitFrame:c"}));

    // During the enter broadcast: an earlier listener makes a new listening object, adds an
    // enter and an exit listener to objects that had none, removes d's listener and takes c off
    // the list. The new enter listeners wait for the next pulse; the exit broadcast, which
    // begins after, already has them; d is skipped; c, off the list, still hears its frames.
    log.clear();
    std::shared_ptr<rt::Sprite> e;
    rt::Listener dListener = note("d2");
    d->addEventListener("enterFrame", dListener);
    a->addEventListener("enterFrame", listen([&](rt::Event&) {
                            if (e) return;
                            e = make("e");
                            e->addEventListener("enterFrame", note("e"));
                            e->addEventListener("exitFrame", note("e"));
                            c->addEventListener("enterFrame", note("c"));
                            b->addEventListener("exitFrame", note("b"));
                            d->removeEventListener("enterFrame", dListener);
                            stage->removeChild(c.get());
                        }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame:a", "enterFrame:b", "enterFrame:d",
                                             "exitFrame:stage", "exitFrame:b", "exitFrame:c",
                                             "exitFrame:e"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame:a", "enterFrame:b", "enterFrame:c",
                                             "enterFrame:d", "enterFrame:e", "exitFrame:stage",
                                             "exitFrame:b", "exitFrame:c", "exitFrame:e"}));
}

// Every way an object stops listening takes it out of the pulse's list, and only the last of
// its frame listeners does: one that still listens for the other frame event stays.
TEST_F(StageTest, AnObjectLeavesThePulseWithItsLastFrameListener) {
    auto listeners = [] { return rt::DisplayRegistry::instance().frameListeners().size(); };
    const size_t before = listeners();
    auto owner = std::make_shared<int>(0);
    using Stop = std::function<void(std::shared_ptr<rt::Sprite>&, const rt::Listener&)>;
    const std::vector<std::pair<std::string, Stop>> ways = {
        {"removeEventListener",
         [](auto& o, const rt::Listener& l) {
             o->removeEventListener("enterFrame", l);
             o->removeEventListener("exitFrame", l);
         }},
        {"removeEventListenersOf", [&](auto& o, auto&) { o->removeEventListenersOf(owner.get()); }},
        {"removeAllEventListeners", [](auto& o, auto&) { o->removeAllEventListeners(); }},
        {"destroyed", [](auto& o, auto&) { o.reset(); }},
    };
    for (const auto& [way, stop] : ways) {
        SCOPED_TRACE(way);
        auto o = make("o");
        int heard = 0;
        rt::Listener l = rt::Listener::weak(owner, "count", [&heard](rt::Event&) { ++heard; });
        o->addEventListener("enterFrame", l);
        o->addEventListener("exitFrame", l);
        o->addEventListener("click", l);
        frames(1);
        EXPECT_EQ(heard, 2);
        EXPECT_EQ(listeners(), before + 1);
        stop(o, l);
        EXPECT_EQ(listeners(), before);
        frames(1);
        EXPECT_EQ(heard, 2);
    }

    auto o = make("o");
    int exits = 0;
    rt::Listener enter([](rt::Event&) {});
    o->addEventListener("enterFrame", enter);
    o->addEventListener("exitFrame", listen([&exits](rt::Event&) { ++exits; }));
    o->removeEventListener("enterFrame", enter);
    EXPECT_EQ(listeners(), before + 1);
    frames(1);
    EXPECT_EQ(exits, 1);
}

TEST_F(StageTest, GeometryThroughNestedTransforms) {
    auto outer = make("outer"), inner = make("inner");
    outer->setX(100);
    outer->setY(50);
    outer->setRotation(90);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setX(10);
    stage->addChild(outer);
    outer->addChild(inner);
    rt::Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 80, 1e-9);
    rt::Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    auto s = box("s", 0, 0, 40, 20);
    s->graphics().lineStyle(2, 0);
    s->graphics().drawRect(0, 0, 40, 20);
    stage->addChild(s);
    EXPECT_DOUBLE_EQ(s->width(), 42);  // the stroke adds half its thickness on each side
    s->setWidth(84);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    rt::Rectangle b = s->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(b.x, -2);
    EXPECT_DOUBLE_EQ(b.width, 84);

    auto ring = std::make_shared<rt::Shape>();
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(0, 0, 10);
    ring->graphics().drawCircle(0, 0, 5);  // one fill: the inner circle is a hole
    ring->setX(300);
    ring->setY(300);
    stage->addChild(ring);
    EXPECT_TRUE(ring->hitTestPoint(307, 300, true));
    EXPECT_FALSE(ring->hitTestPoint(300, 300, true));
    EXPECT_TRUE(ring->hitTestPoint(300, 300, false));
    EXPECT_FALSE(ring->hitTestPoint(309, 309, true));
    EXPECT_TRUE(ring->hitTestObject(*box("near", 305, 305, 10, 10)));
}

TEST_F(StageTest, DumpTreeShowsTypeNameFramePositionAndVisibility) {
    auto root = make<rt::MovieClip>("Main");
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 3;
    t->labels = {{"on", 2}};
    auto bar = make("InfoBar_mc");
    bar->setX(10.5);
    bar->setY(-4);
    bar->setVisible(false);
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName("Fun13_mc");
    clip->setTimeline(t, {});
    clip->gotoAndStop("on");
    auto bmp = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 2));
    stage->addChild(root);
    root->addChild(bar);
    bar->addChild(clip);
    bar->addChild(bmp);
    EXPECT_EQ(rt::dumpTree(*root),
              "MovieClip \"Main\" at (0, 0) frame=1/1\n"
              "  Sprite \"InfoBar_mc\" at (10.50, -4) hidden\n"
              "    MovieClip \"Fun13_mc\" at (0, 0) frame=2/3 label=\"on\"\n"
              "    Bitmap \"\" at (0, 0) bitmap=4x2\n");
}

TEST_F(StageTest, BitmapDataPixelOperations) {
    rt::BitmapData d(4, 3, true, 0x00000000);
    d.fillRect({1, 1, 2, 2}, 0xFF112233);
    d.setPixel(0, 0, 0xABCDEF);  // keeps the (zero) alpha
    d.setPixel32(3, 0, 0x80FFFFFF);
    EXPECT_EQ(d.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(d.getPixel32(0, 0), 0x00ABCDEFu);
    EXPECT_EQ(d.getPixel(3, 0), 0xFFFFFFu);
    EXPECT_EQ(d.getPixel32(9, 9), 0u);
    d.scroll(1, 0);
    EXPECT_EQ(d.getPixel32(3, 1), 0xFF112233u);  // moved right
    EXPECT_EQ(d.getPixel32(0, 0), 0x00ABCDEFu);  // uncovered: unchanged

    auto pic = std::make_shared<rt::BitmapData>(2, 2, false, 0xFF0000FF);
    auto holder = make("holder");
    auto shown = std::make_shared<rt::Bitmap>(pic);
    shown->setX(1);
    holder->addChild(shown);
    auto dot = std::make_shared<rt::Shape>();
    dot->graphics().beginFill(0x00FF00);
    dot->graphics().drawRect(0, 0, 1, 1);
    holder->addChild(dot);
    rt::BitmapData canvas(4, 2, true, 0);
    rt::Rectangle clip{0, 0, 2, 2};
    canvas.draw(*holder, {}, &clip);
    EXPECT_EQ(canvas.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(canvas.getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(canvas.getPixel32(2, 0), 0u);  // clipped away

    canvas.dispose();
    EXPECT_THROW(canvas.getPixel(0, 0), rt::Error);
    EXPECT_THROW(rt::BitmapData(0, 5), rt::Error);
}

}  // namespace
