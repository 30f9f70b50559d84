/*
 * Feeds pointer, touch and key input to a stage by hand and checks which object receives which
 * event. The stage picks a target by position or focus, and the event then travels up through the
 * parents; tests log what arrives and compare the order. Shapes come from the fixture's box, whose
 * filled rectangle makes a sprite hittable, so the coordinates in a test follow from the positions
 * and sizes given there. The pointer state lasts between calls, so hover, press, double-click and
 * drag results depend on the order of the earlier calls, and where clicks must be apart in time
 * the loop is advanced between them.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"

namespace {

using InputTest = DisplayFixture;

// The button lies at 110 to 160 by 110 to 130 on the stage, as its position is relative to the
// panel. A click at 115, 115 is therefore at 5, 5 inside it.
TEST_F(InputTest, PressesGoToTheTopmostHitAndBubble) {
    auto panel = box("panel", 100, 100, 200, 100);
    auto button = box("button", 10, 10, 50, 20);
    auto art = std::make_shared<rt::Shape>();  // not interactive: its parent takes the press
    art->graphics().beginFill(0xFF);
    art->graphics().drawCircle(150, 50, 10);
    stage->addChild(panel);
    panel->addChild(button);
    panel->addChild(art);

    std::vector<std::string> heard;
    for (auto* o : {static_cast<rt::EventDispatcher*>(stage.get()),
                    static_cast<rt::EventDispatcher*>(panel.get()),
                    static_cast<rt::EventDispatcher*>(button.get())}) {
        // Writes "listener<-target@x,y". The local point stays that of the target while the event
        // bubbles, so panel and stage report 5,5 too and not a point of their own.
        o->addEventListener("click", listen([&heard](rt::Event& e) {
                                auto* me = e.as<rt::MouseEvent>();
                                auto* t = static_cast<rt::DisplayObject*>(e.target());
                                auto* c = static_cast<rt::DisplayObject*>(e.currentTarget());
                                heard.push_back(c->name() + "<-" + t->name() + "@" +
                                                std::to_string(int(me->localX)) + "," +
                                                std::to_string(int(me->localY)));
                            }));
    }
    // The name may be set after the listeners were attached, since they read it when an event
    // arrives.
    stage->setName("stage");
    stage->click(115, 115);
    EXPECT_EQ(heard, (std::vector<std::string>{"button<-button@5,5", "panel<-button@5,5",
                                               "stage<-button@5,5"}));

    heard.clear();
    // In the panel this is 250 - 100 = 150 and 150 - 100 = 50, the centre of the circle. The event
    // reports the panel's coordinates, because the panel became the target in place of the shape.
    stage->click(250, 150);  // on the circle of the shape
    EXPECT_EQ(heard, (std::vector<std::string>{"panel<-panel@150,50", "stage<-panel@150,50"}));

    heard.clear();
    stage->click(5, 5);  // nothing there: the stage itself
    EXPECT_EQ(heard, (std::vector<std::string>{"stage<-stage@5,5"}));
}

// Objects above the button can vanish while the click is on its way up. The panel dies inside the
// button's listener, so its own listener must not run, while the stage, which is still alive, must
// get the click.
TEST_F(InputTest, AClickThatReleasesItsOwnScreenReachesOnlyWhatIsLeft) {
    auto panel = box("panel", 100, 100, 200, 100);
    auto button = box("button", 10, 10, 50, 20);
    stage->addChild(panel);
    panel->addChild(button);
    // A weak reference, so that the test itself does not keep the panel alive.
    const std::weak_ptr<rt::DisplayObject> gone = panel;
    std::vector<std::string> heard;
    button->addEventListener("click", listen([&](rt::Event&) {
                                 heard.push_back("button");
                                 // The screen closes itself: its last holders let go.
                                 stage->removeChild(panel.get());
                                 // These are the test's own variables, captured by reference. They
                                 // hold the last references outside the tree, so after these two
                                 // lines only the stage's input handling could still keep the
                                 // objects alive.
                                 panel.reset();
                                 button.reset();
                             }));
    panel->addEventListener("click", listen([&heard](rt::Event&) { heard.push_back("panel"); }));
    stage->addEventListener("click", listen([&heard](rt::Event&) { heard.push_back("stage"); }));
    stage->click(115, 115);
    // Checked after the click has ended: the stage must not go on holding the panel as its pressed
    // or hovered object.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "stage"}));
}

// The point 60, 60 lies in all three boxes: back covers 0 to 200, front 50 to 150 and its child 50
// to 100. Each case changes one thing and names the box that should then win.
TEST_F(InputTest, InputFlagsVisibilityMasksAndHitAreasDecideTheTarget) {
    struct Case {
        const char* what;
        std::function<void(rt::Sprite& back, rt::Sprite& front, rt::Sprite& frontChild)> setup;
        const char* expected;  // name of the target; "" for the stage
    };
    // Switching an object off passes the press to its parent if that takes input, and otherwise to
    // whatever lies behind. Turning off mouseEnabled on front alone would leave its child
    // hittable, so the two cases that let the press through to back also shut the child out, one
    // directly and one by mouseChildren.
    std::vector<Case> cases = {
        {"plain", [](auto&, auto&, auto&) {}, "frontChild"},
        {"mouseChildren off", [](auto&, auto& f, auto&) { f.setMouseChildren(false); }, "front"},
        {"child not enabled", [](auto&, auto&, auto& c) { c.setMouseEnabled(false); }, "front"},
        {"front transparent",
         [](auto&, auto& f, auto& c) {
             f.setMouseEnabled(false);
             c.setMouseEnabled(false);
         },
         "back"},
        {"front closed off",
         [](auto&, auto& f, auto&) {
             f.setMouseEnabled(false);
             f.setMouseChildren(false);
         },
         "back"},
        {"front hidden", [](auto&, auto& f, auto&) { f.setVisible(false); }, "back"},
        {"masked away",
         [](auto&, auto& f, auto&) {
             auto m = std::make_shared<rt::Shape>();
             m->graphics().beginFill(0);
             m->graphics().drawRect(0, 0, 10, 10);
             f.setMask(m);
         },
         "back"},
        // A mask scaled to nothing clips everything, even where it was drawn over the point.
        {"mask flattened",
         [](auto&, auto& f, auto&) {
             auto m = std::make_shared<rt::Shape>();
             m->graphics().beginFill(0);
             // The drawing covers the point by a wide margin, so only the zero scale can exclude
             // it.
             m->graphics().drawRect(-1000, -1000, 3000, 3000);
             m->setScaleX(0);
             f.setMask(m);
         },
         "back"},
        {"hit area elsewhere",
         [](auto&, auto& f, auto&) {
             auto area = std::make_shared<rt::Sprite>();
             area->graphics().beginFill(0);
             area->graphics().drawRect(300, 300, 10, 10);
             // The hit area takes the place of front's own drawing and decides for its child as
             // well, so a point outside it falls through to back even though the child is drawn
             // there.
             f.setHitArea(area);
         },
         "back"},
        // Scaled to nothing, a clip covers no point, not even its own origin.
        {"front flattened", [](auto&, auto& f, auto&) { f.setScaleX(0); }, "back"},
        {"child flattened", [](auto&, auto&, auto& c) { c.setScaleY(0); }, "front"},
        {"all off",
         [](auto& b, auto& f, auto&) {
             b.setVisible(false);
             f.setVisible(false);
         },
         ""},
    };
    for (const auto& c : cases) {
        // A stage and boxes of its own for each case, since a set-up leaves flags, masks and
        // scales changed.
        auto s = std::make_shared<rt::Stage>(800, 480, &loop);
        auto back = box("back", 0, 0, 200, 200);
        auto front = box("front", 50, 50, 100, 100);
        auto child = box("frontChild", 0, 0, 50, 50);
        s->addChild(back);
        s->addChild(front);
        front->addChild(child);
        c.setup(*back, *front, *child);
        rt::InteractiveObject* t = s->hitTarget(60, 60);
        EXPECT_EQ(t ? t->name() : "", c.expected) << c.what;
    }
}

// Mouse events follow the topmost object under the pointer, while roll events follow entering and
// leaving a whole subtree. Moving from inner to a thus sends a mouseOver to a but no rollOver, as
// the pointer was inside a all along.
TEST_F(InputTest, OverOutRollAndReleaseOutside) {
    auto a = box("a", 0, 0, 100, 100), inner = box("inner", 10, 10, 20, 20),
         b = box("b", 200, 0, 100, 100);
    stage->addChild(a);
    a->addChild(inner);
    stage->addChild(b);
    for (auto* o : {a.get(), inner.get(), b.get()})
        record(*o, {"mouseOver", "mouseOut", "rollOver", "rollOut", "mouseDown", "mouseUp", "click",
                    "releaseOutside"});

    // The pointer comes from outside both boxes, so both get a rollOver, the outer one first. Only
    // inner, the topmost, gets the mouseOver.
    stage->mouseMove(15, 15);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver:inner", "rollOver:a", "rollOver:inner"}));
    log.clear();
    stage->mouseMove(50, 50);  // still inside a: no roll events for it
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut:inner", "rollOut:inner", "mouseOver:a"}));
    log.clear();
    // Pressed on a and released on b: b gets the mouseUp, a is told of the release outside, and
    // neither gets a click, since that needs press and release on the same object.
    stage->mouseDown(50, 50);
    stage->mouseMove(250, 50);
    stage->mouseUp(250, 50);
    EXPECT_EQ(log,
              (std::vector<std::string>{"mouseDown:a", "mouseOut:a", "rollOut:a", "mouseOver:b",
                                        "rollOver:b", "mouseUp:b", "releaseOutside:a"}));
    // The pointer position is given in each object's own space and also outside its bounds. For
    // inner, at y = 10, the stage's 50 becomes 40.
    EXPECT_DOUBLE_EQ(a->mouseX(), 250);
    EXPECT_DOUBLE_EQ(inner->mouseY(), 40);
}

// A double click takes the place of the second click, so nine steps give nine log lines. It ends
// the pair, so the third click can only be the first of a new one.
TEST_F(InputTest, SecondQuickClickIsADoubleClickOnlyWhereEnabled) {
    auto a = box("a", 0, 0, 100, 100), b = box("b", 200, 0, 100, 100);
    a->setDoubleClickEnabled(true);
    stage->addChild(a);
    stage->addChild(b);
    for (auto* o : {a.get(), b.get()}) record(*o, {"click", "doubleClick"});
    struct Step {
        double x;
        int64_t waitMs;  // before this click
    };
    const Step steps[] = {
        {10, 0},   {10, 200},              // a pair: click, doubleClick
        {10, 100},                         // a third click starts anew
        {10, 600},                         // too late for a pair
        {210, 0},  {210, 100},             // b is not enabled: two clicks
        {10, 0},   {210, 100}, {10, 100},  // another target between breaks the pair
    };
    for (const auto& s : steps) {
        // The wait comes before the click, so a pair is judged by the gap to the previous step:
        // 200 ms is close enough and 600 ms is not.
        loop.advance(s.waitMs);
        stage->click(s.x, 10);
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"click:a", "doubleClick:a", "click:a", "click:a", "click:b",
                                        "click:b", "click:a", "click:b", "click:a"}));
}

// In touch-point mode the first finger down is the primary one and also drives the mouse, so its
// touch events are followed by mouseDown and click. The second finger, on b, sends touch events
// only.
TEST_F(InputTest, TouchPointsCarryTheirIdsAndThePrimaryDrivesTheMouse) {
    auto a = box("a", 0, 0, 100, 100), b = box("b", 200, 0, 100, 100);
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> heard;
    for (auto* o : {a.get(), b.get()}) {
        for (auto type : {"touchBegin", "touchEnd", "touchTap", "mouseDown", "click"}) {
            // The object pointer is captured by value because the loop variable changes; heard
            // outlives the listeners' use and is taken by reference.
            o->addEventListener(type, listen([&heard, o](rt::Event& e) {
                                    std::string line = e.type() + ":" + o->name();
                                    // The cast gives null for the mouse events that share this
                                    // listener, so their lines carry no touch id.
                                    if (auto* t = e.as<rt::TouchEvent>())
                                        line += "#" + std::to_string(t->touchPointID) +
                                                (t->isPrimaryTouchPoint ? "p" : "");
                                    heard.push_back(line);
                                }));
        }
    }
    stage->touchBegin(3, 10, 10);  // "none": only the mouse
    stage->touchEnd(3, 10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"mouseDown:a", "click:a"}));

    heard.clear();
    stage->setMultitouchInputMode(rt::MultitouchInputMode::TOUCH_POINT);
    stage->touchBegin(1, 10, 10);
    // The second finger goes down and up while the first is still held. Its tap must neither click
    // b nor end the press on a.
    stage->touchBegin(2, 210, 10);
    stage->touchEnd(2, 210, 10);
    stage->touchEnd(1, 10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"touchBegin:a#1p", "mouseDown:a", "touchBegin:b#2",
                                               "touchEnd:b#2", "touchTap:b#2", "touchEnd:a#1p",
                                               "touchTap:a#1p", "click:a"}));
}

// The return value tells the host whether it may still act on the key: false when a listener
// called preventDefault, as happens here for BACK only. With no focus set, the stage itself is the
// target.
TEST_F(InputTest, KeysGoToTheFocusAndReportPreventDefault) {
    auto field = make("field");
    stage->addChild(field);
    std::vector<uint32_t> codes;
    stage->addEventListener("keyDown", listen([&](rt::Event& e) {
                                auto* k = e.as<rt::KeyboardEvent>();
                                codes.push_back(k->keyCode);
                                if (k->keyCode == rt::Keyboard::BACK)
                                    e.preventDefault();  // the app handles back itself
                            }));
    EXPECT_FALSE(stage->keyDown(rt::Keyboard::BACK));
    EXPECT_TRUE(stage->keyDown(rt::Keyboard::BACKSPACE));

    std::vector<std::string> focusLog;
    field->addEventListener("focusIn", listen([&](rt::Event&) { focusLog.push_back("in"); }));
    field->addEventListener("focusOut", listen([&](rt::Event&) { focusLog.push_back("out"); }));
    field->addEventListener("keyDown", listen([&](rt::Event&) { focusLog.push_back("key"); }));
    stage->setFocus(field.get());
    EXPECT_EQ(stage->focus(), field.get());
    // One key press lands in both records: "key" from the field and 65 from the stage's listener,
    // which hears it by bubbling.
    stage->keyDown(65);  // reaches the focus, then bubbles to the stage
    // Taking the focused object off the stage clears the focus, so no pointer to it stays behind.
    // No focusOut is sent, which is why the log ends with "key".
    stage->removeChild(field.get());
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(focusLog, (std::vector<std::string>{"in", "key"}));
    EXPECT_EQ(codes, (std::vector<uint32_t>{rt::Keyboard::BACK, rt::Keyboard::BACKSPACE, 65}));
}

// The object only asks for a keyboard. The stage notes the request, and the host answers by
// reporting the rectangle, which the stage keeps and passes on in an event. The rectangle is empty
// again after the keyboard closes.
TEST_F(InputTest, SoftKeyboardRectComesFromTheHost) {
    auto field = make("field");
    field->setNeedsSoftKeyboard(true);
    stage->addChild(field);
    std::vector<double> tops;
    field->addEventListener("softKeyboardActivate", listen([&](rt::Event& e) {
                                tops.push_back(e.as<rt::SoftKeyboardEvent>()->keyboardRect.y);
                            }));
    field->addEventListener("softKeyboardDeactivate",
                            listen([&](rt::Event&) { tops.push_back(-1); }));
    EXPECT_TRUE(field->requestSoftKeyboard());
    EXPECT_TRUE(stage->softKeyboardRequested());
    // The top edge is 300 and the height 180, which reaches the bottom of the 480-high stage.
    stage->softKeyboardActivate({0, 300, 800, 180});
    EXPECT_EQ(stage->softKeyboardRect().height, 180);
    stage->softKeyboardDeactivate();
    EXPECT_TRUE(stage->softKeyboardRect().isEmpty());
    EXPECT_EQ(tops, (std::vector<double>{300, -1}));
}

// The looks are whole containers, and callers find their parts by index, so a button must keep the
// children and their order. The icon is at 0 and the caption at 1.
TEST_F(InputTest, ButtonLooksFollowThePointerAndStatesKeepIndexedChildren) {
    auto look = [this](const std::string& name) {
        auto s = box(name, 0, 0, 80, 30);
        s->addChild(make("icon"));
        s->addChild(make<rt::Sprite>("caption"));  // the text a caller finds at index 1
        return s;
    };
    auto btn =
        std::make_shared<rt::SimpleButton>(look("up"), look("over"), look("down"), look("hit"));
    btn->setName("btn");
    btn->setX(100);
    stage->addChild(btn);
    auto upLook = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(btn->upState());
    EXPECT_EQ(upLook->getChildAt(1)->name(), "caption");
    // The up look is the one shown before any pointer input, so it is on the stage along with the
    // button.
    EXPECT_EQ(upLook->stage(), stage.get());

    int clicks = 0;
    btn->addEventListener("click", listen([&](rt::Event&) { ++clicks; }));
    // The button is at x = 100 and its looks are 80 wide, so 110 is inside. The look then goes to
    // Over on the move, Down on the press and back to Over on the release, as the pointer has not
    // left.
    stage->mouseMove(110, 10);
    EXPECT_EQ(btn->look(), rt::SimpleButton::Look::Over);
    EXPECT_EQ(btn->currentState()->name(), "over");
    stage->mouseDown(110, 10);
    EXPECT_EQ(btn->look(), rt::SimpleButton::Look::Down);
    stage->mouseUp(110, 10);
    EXPECT_EQ(btn->look(), rt::SimpleButton::Look::Over);
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button, but a disabled one shows its up look and does not
    // react to the press.
    btn->setEnabled(false);
    stage->mouseDown(110, 10);
    EXPECT_EQ(btn->look(), rt::SimpleButton::Look::Up);
}

// The press is at 15, 15 on a box at 10, 10, so the drag keeps a distance of 5 from the pointer in
// both directions: a move to 65, 35 puts the box at 60, 30.
TEST_F(InputTest, DragFollowsThePointerWithinBounds) {
    auto s = box("s", 10, 10, 20, 20);
    stage->addChild(s);
    stage->mouseDown(15, 15);
    // The first argument, false, keeps the point that was grabbed instead of centring the box on
    // the pointer. The rectangle limits the box's position and not its edges.
    s->startDrag(false, rt::Rectangle{0, 0, 100, 50});
    stage->mouseMove(65, 35);
    EXPECT_DOUBLE_EQ(s->x(), 60);
    EXPECT_DOUBLE_EQ(s->y(), 30);
    // Without limits the box would go to 495, 495; it stops at 100, 50. Its right edge is then at
    // 120, beyond the rectangle's width of 100.
    stage->mouseMove(500, 500);
    EXPECT_DOUBLE_EQ(s->x(), 100);
    EXPECT_DOUBLE_EQ(s->y(), 50);
    s->stopDrag();
    // A move after the drag has ended must not pull the box along, so x stays where the limit left
    // it.
    stage->mouseMove(0, 0);
    EXPECT_DOUBLE_EQ(s->x(), 100);
}

}  // namespace
