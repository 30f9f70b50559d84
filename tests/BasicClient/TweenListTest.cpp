#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BasicClient/HTweenList.h"
#include "BasicClient/VTweenList.h"
#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/render/StageRenderer.h"

namespace {

using bc::HTweenList;
using bc::VTweenList;
using Lines = std::vector<std::string>;

// A screen at the stage's origin holding a list 200 x 600 seen through a window 200 x 300: the
// list may go from 0 (top) to -300 (bottom).
struct TweenListTest : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> list = std::make_shared<rt::Sprite>();
    Lines events;
    Lines debug;

    TweenListTest() {
        stage->addChild(screen);
        screen->addChild(list);
        Draw(*list, 200, 600);
    }
    static void Draw(rt::Sprite& s, double w, double h) {
        s.graphics().clear();
        s.graphics().beginFill(0x336699);
        s.graphics().drawRect(0, 0, w, h);
        s.graphics().endFill();
    }
    bc::TweenListCore::ListenFun Listener() {
        return [this](const std::string& e) { events.push_back(e); };
    }
    template <class L>
    std::unique_ptr<L> Bind(rt::Json options = rt::Json::object(),
                            std::vector<double> area = {0, 0, 200, 300}) {
        auto l = std::make_unique<L>([this](const std::string& s) { debug.push_back(s); });
        l->ListGestureInit(list, nullptr, area, Listener(), options);
        return l;
    }
    // Presses at `from`, moves in `steps` equal steps of `stepMs` to `to` (along y, or x when
    // horizontal), and lets go there unless asked not to.
    void Drag(double from, double to, int steps, int64_t stepMs, bool horizontal = false,
              bool release = true) {
        auto at = [&](double v) { return horizontal ? std::pair{v, 20.0} : std::pair{100.0, v}; };
        stage->mouseDown(at(from).first, at(from).second);
        for (int i = 1; i <= steps; ++i) {
            loop.advance(stepMs);
            const double v = from + (to - from) * i / steps;
            stage->mouseMove(at(v).first, at(v).second);
        }
        if (release) stage->mouseUp(at(to).first, at(to).second);
    }
};

TEST_F(TweenListTest, ADragPastTheTopMovesHalfWayAndIsThrownBackWithOneStartAndOneEnd) {
    auto v = Bind<VTweenList>();
    Drag(100, 300, 10, 20, false, false);
    // The drag began at 120 (past the recogniser's threshold); the finger went 180 further.
    EXPECT_DOUBLE_EQ(list->y(), 90);
    EXPECT_EQ(events, Lines{"VTweenListStart"});
    stage->mouseUp(100, 300);
    // The End follows the release by the shortest throw's time (on the next frame).
    loop.advance(290);
    EXPECT_EQ(events, Lines{"VTweenListStart"});
    loop.advance(50);
    EXPECT_EQ(events, (Lines{"VTweenListStart", "VTweenListEnd"}));
    loop.advance(3000);
    EXPECT_DOUBLE_EQ(list->y(), 0);
    EXPECT_EQ(events, (Lines{"VTweenListStart", "VTweenListEnd", "VTweenListTop"}));
}

TEST_F(TweenListTest, WithoutTheBoundEffectADragStopsAtEitherBound) {
    auto v = Bind<VTweenList>({{"bBoundEffect", false}});
    Drag(100, 300, 5, 20, false, false);
    EXPECT_DOUBLE_EQ(list->y(), 0);
    stage->mouseMove(100, -400);
    EXPECT_DOUBLE_EQ(list->y(), -300);
    stage->mouseUp(100, -400);
    loop.advance(3000);
    EXPECT_DOUBLE_EQ(list->y(), -300);
    EXPECT_EQ(events.back(), "VTweenListBottom");
}

TEST_F(TweenListTest, AFlickCarriesOnAndARestingFingerBarelyMoves) {
    auto v = Bind<VTweenList>();
    Drag(250, 150, 5, 10);
    const double released = list->y();
    loop.advance(3000);
    EXPECT_LT(list->y(), released - 20) << "the throw carries the list on";
    EXPECT_GE(list->y(), -300);

    v->SetListPos(0);
    events.clear();
    Drag(250, 200, 10, 20, false, false);
    loop.advance(400);  // the finger rests
    const double rested = list->y();
    stage->mouseUp(100, 200);
    loop.advance(3000);
    EXPECT_NEAR(list->y(), rested, 5);
}

TEST_F(TweenListTest, ADragDuringTheThrowStartsNothingNewAndTheEndComesOnTime) {
    auto v = Bind<VTweenList>();
    Drag(250, 150, 5, 10);
    loop.advance(100);
    // A second drag 100 ms after the release: the Start of the first is still outstanding.
    Drag(150, 120, 3, 20, false, false);
    EXPECT_EQ(events, Lines{"VTweenListStart"});
    loop.advance(130);  // 290 ms after the first release
    EXPECT_EQ(events, Lines{"VTweenListStart"});
    loop.advance(50);
    EXPECT_EQ(events, (Lines{"VTweenListStart", "VTweenListEnd"}));
    stage->mouseUp(100, 120);
    loop.advance(5000);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "VTweenListStart"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "VTweenListEnd"), 1);
}

TEST_F(TweenListTest, TheWheelStepsTheListInsideItsBounds) {
    auto v = Bind<VTweenList>({{"bMouseWheel", true}, {"iMouseWheelLine", 10}});
    struct Case {
        int32_t delta;
        double y;
        Lines events;
    };
    const Case cases[] = {
        {3, 0, {"VTweenListStart", "VTweenListEnd", "VTweenListTop"}},
        {-5, -50, {"VTweenListStart", "VTweenListEnd"}},
        {-100, -300, {"VTweenListStart", "VTweenListEnd", "VTweenListBottom"}},
    };
    for (const Case& c : cases) {
        events.clear();
        stage->mouseWheel(100, 100, c.delta);
        EXPECT_DOUBLE_EQ(list->y(), c.y) << c.delta;
        EXPECT_EQ(events, c.events) << c.delta;
    }
    // Switched off, the list no longer follows the wheel or the finger.
    v->SetListGestureStatus(false);
    events.clear();
    stage->mouseWheel(100, 100, 5);
    Drag(100, 250, 5, 20);
    EXPECT_DOUBLE_EQ(list->y(), -300);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenListTest, SetListPosPlacesOrAnimatesWithinTheBounds) {
    auto v = Bind<VTweenList>();
    v->SetListPos(0);
    EXPECT_EQ(events, (Lines{"VTweenListStart", "VTweenListEnd"}));
    events.clear();
    v->SetListPos(-1000, 0);
    EXPECT_DOUBLE_EQ(list->y(), -300);
    EXPECT_EQ(events, (Lines{"VTweenListStart", "VTweenListEnd"}));
    events.clear();
    v->SetListPos(-100, 1);
    loop.advance(500);
    EXPECT_GT(list->y(), -300);
    EXPECT_LT(list->y(), -100);
    EXPECT_EQ(events, Lines{"VTweenListStart"});
    loop.advance(600);
    EXPECT_DOUBLE_EQ(list->y(), -100);
    EXPECT_EQ(events, (Lines{"VTweenListStart", "VTweenListEnd"}));

    // Unbound, it only writes an error line.
    VTweenList unbound;
    unbound.SetListPos(10);
    EXPECT_DOUBLE_EQ(list->y(), -100);
}

TEST_F(TweenListTest, DisposeDuringAThrowStopsTheListAndSendsNothing) {
    auto v = Bind<VTweenList>({{"bBitmapMask", true}});
    EXPECT_NE(list->mask(), nullptr);
    Drag(250, 150, 5, 10);
    loop.advance(50);
    events.clear();
    v->Dispose("test");
    const double at = list->y();
    loop.advance(3000);
    EXPECT_DOUBLE_EQ(list->y(), at);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list->mask(), nullptr);
    Drag(250, 150, 5, 10);
    EXPECT_DOUBLE_EQ(list->y(), at) << "the gesture is gone";
}

// With the mask option the rows show and take taps only inside the window, wherever the list has
// been moved; the mask itself is neither drawn over them nor hit.
TEST_F(TweenListTest, TheBitmapMaskShowsAndPassesTapsOnlyInsideTheWindow) {
    auto colour = [](int i) {
        return 0xff000000u | (0x30u + 0x20u * static_cast<uint32_t>(i)) << 16 | 0x40u;
    };
    Lines tapped;
    for (int i = 0; i < 6; ++i) {
        auto row = std::make_shared<rt::Sprite>();
        row->setName("row" + std::to_string(i));
        row->graphics().beginFill(colour(i) & 0xffffff);
        row->graphics().drawRect(0, 0, 200, 100);
        row->graphics().endFill();
        row->setY(100.0 * i);
        row->addEventListener(
            "click", [&tapped, name = row->name()](rt::Event&) { tapped.push_back(name); });
        list->addChild(row);
    }
    auto v = Bind<VTweenList>({{"bBitmapMask", true}}, {0, 50, 200, 200});
    rt::RenderOptions plain;
    plain.clipBoxes = false;
    constexpr uint32_t kBack = 0xff000000;
    plain.background = kBack;
    struct Probe {
        double listY;
        int32_t y;
        uint32_t argb;    // what the renderer shows there
        const char* tap;  // the row a tap there reaches, "" for none
    };
    const Probe probes[] = {
        {0, 20, kBack, ""},           // row 0, above the window
        {0, 120, colour(1), "row1"},  // row 1, inside
        {0, 280, kBack, ""},          // row 2, below the window
        {-100, 120, colour(2), "row2"},
        {-100, 30, kBack, ""},  // row 1, above the window now
        {-100, 260, kBack, ""},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.listY) + " " + std::to_string(p.y));
        v->SetListPos(p.listY);
        ASSERT_DOUBLE_EQ(list->y(), p.listY);
        EXPECT_EQ(rt::renderToBitmap(*stage, 480, 320, plain)->getPixel32(100, p.y), p.argb);
        // The display list's own sampler (BitmapData.draw without the renderer) agrees.
        rt::BitmapData sampled(480, 320, false, kBack);
        const rt::Rectangle one{100, static_cast<double>(p.y), 1, 1};
        sampled.draw(*stage, {}, &one);
        EXPECT_EQ(sampled.getPixel32(100, p.y), p.argb);
        tapped.clear();
        stage->click(100, p.y);
        EXPECT_EQ(tapped, std::string(p.tap).empty() ? Lines{} : Lines{p.tap});
    }
}

TEST_F(TweenListTest, AShortListHasNoRoomAndIsSentToTheTop) {
    Draw(*list, 200, 100);
    auto v = Bind<VTweenList>();
    Drag(50, 150, 5, 20, false, false);
    // Half the finger's travel after the drag began at 70.
    EXPECT_DOUBLE_EQ(list->y(), 40);
    stage->mouseUp(100, 150);
    loop.advance(3000);
    EXPECT_DOUBLE_EQ(list->y(), 0);
    EXPECT_EQ(events.back(), "VTweenListTop");
}

TEST_F(TweenListTest, TheHorizontalListPagesOnePagePerSwipe) {
    Draw(*list, 400, 40);
    auto h = Bind<HTweenList>({{"bMove1Slt", true}}, {0, 0, 100, 50});
    Drag(90, 50, 4, 10, true);
    loop.advance(3000);
    EXPECT_DOUBLE_EQ(list->x(), -100);
    EXPECT_EQ(h->g_iMoveIndex(), 1);
    EXPECT_EQ(events.front(), "HTweenListStart");
    EXPECT_EQ(events[1], "HTweenListEnd");

    Drag(40, 80, 4, 10, true);
    loop.advance(3000);
    EXPECT_DOUBLE_EQ(list->x(), 0);
    EXPECT_EQ(h->g_iMoveIndex(), 0);
    EXPECT_EQ(events.back(), "HTweenListLeft");

    // Without the began notification no drag starts.
    h->SetTouchGestureBeganListener(false);
    events.clear();
    Drag(90, 50, 4, 10, true);
    EXPECT_TRUE(events.empty());
}

}  // namespace

// A screen that makes itself its list's gesture layer and keeps the list goes when it is let go:
// the list holds no strong reference back to it.
TEST_F(TweenListTest, AScreenThatIsItsOwnListsGestureLayerIsFreedWhenLetGo) {
    struct Screen : rt::Sprite {
        std::unique_ptr<VTweenList> tween;
    };
    auto own = std::make_shared<Screen>();
    auto rows = std::make_shared<rt::Sprite>();
    own->addChild(rows);
    Draw(*rows, 200, 600);
    stage->addChild(own);
    own->tween = std::make_unique<VTweenList>([](const std::string&) {});
    rt::Json options = rt::Json::object();
    options["bMouseWheel"] = true;  // the wheel's listener goes on the layer too
    own->tween->ListGestureInit(rows, own, {0, 0, 200, 300}, Listener(), options);
    const std::weak_ptr<rt::Sprite> gone = own;
    stage->removeChild(own.get());
    own.reset();
    rows.reset();
    EXPECT_TRUE(gone.expired());
}
