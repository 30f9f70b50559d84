/*
 * Checks the book that an EasyUI screen keeps of its listeners, a list of text keys made of a
 * name, an ampersand and the event. Three helpers, for dispatchers, buttons and clips, change the
 * real listener and the book together, while ezSetListenList changes the book alone. A key is made
 * afresh on each call from the given name or from the target's current place, so a removal finds
 * its key only if the names still match. That is why the tests compare the book and the listener
 * count separately: the two can differ after a move or when names coincide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/text/TextField.h"
#include "tests/OrbAPI/ShellDouble.h"

namespace {

using OrbAPI::EasyUI;
using OrbAPI::UIListenBook;

const std::string kUiTag(EasyUI::kClassTag);

// A screen that counts its clicks and notes the owner each one ran as, so tests can tell a doubled
// listener from a single one and an old registration from a new one.
class Panel : public EasyUI {
    RT_OBJECT(Panel, EasyUI)
public:
    int clicks = 0;
    const void* ranAs = nullptr;  // the owner the last click ran as
    void onClick(rt::Event&) {
        ++clicks;
        ranAs = rt::currentOwner();
    }
    // Each call builds a new Listener, but from the same object and method, so a removal given a
    // new one still matches the listener added earlier.
    rt::Listener click() { return rt::Listener(this, &Panel::onClick); }
};

// A button whose three looks each hold a shape and a caption field at child position 1.
std::shared_ptr<rt::SimpleButton> CaptionButton(const std::string& name) {
    // Builds new objects on each call, so no two looks share a caption field and a caption written
    // to only one look shows up in the checks.
    auto look = [] {
        auto s = std::make_shared<rt::Sprite>();
        s->addChild(std::make_shared<rt::Sprite>());
        s->addChild(std::make_shared<rt::TextField>());
        return s;
    };
    auto b = std::make_shared<rt::SimpleButton>(look(), look(), look(), look());
    b->setName(name);
    return b;
}

std::vector<std::string> Captions(const rt::SimpleButton& b) {
    std::vector<std::string> out;
    // Reads the up, over and down looks; the fourth one given to the button is not checked.
    for (const auto* s : {&b.upState(), &b.overState(), &b.downState()}) {
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(s->get());
        out.push_back(std::dynamic_pointer_cast<rt::TextField>(box->getChildAt(1))->text());
    }
    return out;
}

// Puts the button at Box, MsgWin_mc, Fun0_btn, which gives the place name "Box_MsgWin_mc_Fun0_btn"
// seen in the keys. The names are set before any booking because the keys are built from them.
struct ListenBookTest : ShellDouble {
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
    std::shared_ptr<rt::MovieClip> win = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::SimpleButton> btn = CaptionButton("Fun0_btn");
    void SetUp() override {
        ShellDouble::SetUp();
        panel->setName("Box");
        win->setName("MsgWin_mc");
        panel->addChild(win);
        win->addChild(btn);
        stage->addChild(panel);
        debug.clear();
    }
    const std::vector<std::string>& book() { return *panel->ezListenList(); }
};

TEST_F(ListenBookTest, KeysNameTheGivenNameOrThePlaceOrNoName) {
    rt::Timer timer(1000);
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    panel->ezSetUIObjListen(true, *btn, "mouseDown", panel->click(), "Given");
    // A timer is not on the display tree and has no place to be named after, so without a given
    // name its key starts with NoName.
    panel->ezSetUIObjListen(true, timer, "timer", panel->click());
    EXPECT_EQ(book(), (std::vector<std::string>{"Box_MsgWin_mc_Fun0_btn&click", "Given&mouseDown",
                                                "NoName&timer"}));
    // The timer is local to this test while the panel belongs to the fixture, so its listener is
    // taken off before the timer goes.
    panel->ezSetUIObjListen(false, timer, "timer", panel->click());
}

TEST_F(ListenBookTest, AddingTwiceBooksOnceAndRemovingLeavesAnEmptyPrint) {
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    EXPECT_EQ(btn->listenerCount("click"), 1u);
    EXPECT_EQ(book().size(), 1u);
    panel->ezSetUIObjListen(false, *btn, "click", panel->click());
    EXPECT_EQ(btn->listenerCount("click"), 0u);
    debug.clear();
    panel->ezPrintListenList(" UI : Box");
    // An emptied book still prints its heading and closing line around one placeholder. These
    // lines carry the tag once, unlike the failure lines further down.
    EXPECT_EQ(debug,
              (std::vector<std::string>{"=========== Check Listen =============  UI : Box" + kUiTag,
                                        "No Record Listen" + kUiTag,
                                        "======================================== " + kUiTag}));
}

// Booking again what is booked, through each helper, leaves one listener (one call per click)
// and moves its key behind the keys booked since; a control moved since books its new place.
TEST_F(ListenBookTest, BookingAgainKeepsOneListenerAndMovesItsKeyToTheEnd) {
    enum class Helper { Dispatcher, Button, Clip };
    for (const Helper helper : {Helper::Dispatcher, Helper::Button, Helper::Clip}) {
        SCOPED_TRACE(static_cast<int>(helper));
        auto owner = std::make_shared<Panel>();
        owner->setName("Owner");
        stage->addChild(owner);
        auto box = std::make_shared<rt::MovieClip>();
        box->setName("Box_mc");
        owner->addChild(box);
        auto button = CaptionButton("Fun0_btn");
        auto clip = std::make_shared<rt::MovieClip>();
        clip->setName("Opt_mc");
        // The dispatcher and button helpers work on the same kind of button and only the clip
        // helper needs a clip; the shared base pointer lets the checks below treat them alike.
        std::shared_ptr<rt::InteractiveObject> target = button;
        if (helper == Helper::Clip) target = clip;
        box->addChild(target);
        debug.clear();
        auto listen = [&](bool bAdd) {
            if (helper == Helper::Dispatcher) owner->ezSetUIObjListen(bAdd, *target, "click", owner->click());
            if (helper == Helper::Button) owner->ezSetUIBtnListen(bAdd, *button, "click", owner->click());
            if (helper == Helper::Clip) owner->ezSetUIMCListen(bAdd, *clip, "click", owner->click());
        };
        auto bookIt = [&] { listen(true); };
        // Made while the target still sits in Box_mc, so this stays the old place's key after the
        // move further down.
        const std::string key = UIListenBook::MakeKey(*target, "click", "");
        bookIt();
        // A key booked between the two bookings. Without it the list would look the same whether
        // the repeated key moved to the end or stayed where it was.
        owner->ezSetListenList(true, *owner, "timer", "Other");
        bookIt();
        EXPECT_EQ(*owner->ezListenList(), (std::vector<std::string>{"Other&timer", key}));
        EXPECT_EQ(target->listenerCount("click"), 1u);
        rt::MouseEvent e{std::string("click")};
        target->dispatchEvent(e);
        EXPECT_EQ(owner->clicks, 1);
        // The log must be empty here: the repeated booking found and replaced its own listener, so
        // no failure line was written.
        EXPECT_TRUE(debug.empty());
        // The moved key is found again by its removal.
        listen(false);
        EXPECT_EQ(*owner->ezListenList(), std::vector<std::string>{"Other&timer"});
        bookIt();

        auto elsewhere = std::make_shared<rt::MovieClip>();
        elsewhere->setName("Moved_mc");
        owner->addChild(elsewhere);
        // Adding the target to a new parent takes it out of Box_mc, which changes the place its
        // next key is made from.
        elsewhere->addChild(target);
        bookIt();
        // Booking after the move makes the new place's key, so the old one is not matched and
        // stays in the book, although the listener itself was replaced and the target still has
        // just one.
        EXPECT_EQ(*owner->ezListenList(),
                  (std::vector<std::string>{"Other&timer", key, "Owner_Moved_mc_" + target->name() + "&click"}));
        EXPECT_EQ(target->listenerCount("click"), 1u);
        stage->removeChild(owner.get());
        debug.clear();
    }
}

TEST_F(ListenBookTest, SameGivenNameOnTwoObjectsDropsBothKeysOnOneRemoval) {
    auto other = CaptionButton("Fun1_btn");
    win->addChild(other);
    panel->ezSetUIObjListen(true, *btn, "click", panel->click(), "Btn");
    panel->ezSetUIObjListen(true, *other, "click", panel->click(), "Btn");
    // Both buttons made the key "Btn&click", and one removal drops both entries. Only the first
    // button's listener goes, so the second keeps listening without a key in the book.
    panel->ezSetUIObjListen(false, *btn, "click", panel->click(), "Btn");
    EXPECT_TRUE(book().empty());
    EXPECT_EQ(other->listenerCount("click"), 1u);
}

// Keys are the place's names, not the object: a control moved after booking keeps its old key
// in the book, and another control of the same name at that place drops it.
TEST_F(ListenBookTest, AMovedControlLeavesItsKeyAndANamesakeAtThatPlaceDropsIt) {
    auto elsewhere = std::make_shared<rt::MovieClip>();
    elsewhere->setName("Other_mc");
    panel->addChild(elsewhere);
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    elsewhere->addChild(btn);
    panel->ezSetUIObjListen(false, *btn, "click", panel->click());
    // The removal makes its key from the new place, with Other_mc in it, and finds nothing to
    // drop, while the listener is found by the object and does go.
    EXPECT_EQ(book(), std::vector<std::string>{"Box_MsgWin_mc_Fun0_btn&click"});
    EXPECT_EQ(btn->listenerCount("click"), 0u);

    auto namesake = CaptionButton("Fun0_btn");
    win->addChild(namesake);
    // The namesake never had a listener of its own; its removal clears the old entry only because
    // the place name is the same.
    panel->ezSetUIObjListen(false, *namesake, "click", panel->click());
    EXPECT_TRUE(book().empty());
}

// A removal unbooks the key it makes, whatever else the book holds for other events; the same
// key made from other names and event (an "&" inside the event) is the same key; after the
// book is dropped, keys booked anew are unbooked again.
TEST_F(ListenBookTest, ARemovalUnbooksItsKeyAcrossEventsAndNewBooks) {
    // "a" with "b&click" and "a&b" with "click" both join to "a&b&click", so the second call drops
    // what the first one booked.
    panel->ezSetListenList(true, *btn, "b&click", "a");
    panel->ezSetListenList(false, *btn, "click", "a&b");
    EXPECT_TRUE(book().empty());
    panel->ezSetListenList(true, *btn, "click", "A");
    panel->ezSetListenList(true, *btn, "mouseDown", "B");
    // Nothing was booked under this key, so the call must leave the two others alone.
    panel->ezSetListenList(false, *btn, "mouseUp", "C");
    panel->ezSetListenList(false, *btn, "mouseDown", "B");
    EXPECT_EQ(book(), std::vector<std::string>{"A&click"});
    panel->ezDisposeUI(" UI : Box");
    // Booked in the reverse order of the first book, so a position remembered from before the
    // disposal would drop the wrong key.
    panel->ezSetListenList(true, *btn, "click", "B");
    panel->ezSetListenList(true, *btn, "click", "A");
    panel->ezSetListenList(false, *btn, "click", "B");
    EXPECT_EQ(book(), std::vector<std::string>{"A&click"});
    panel->ezSetListenList(false, *btn, "click", "A");
    EXPECT_TRUE(book().empty());
}

TEST_F(ListenBookTest, AnotherHandlerLeftBehindWritesTheFailLines) {
    // A listener the panel does not know. The helper can take off its own but not this one, so the
    // event type still has a listener after each removal.
    btn->addEventListener("click", rt::Listener([](rt::Event&) {}));
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    EXPECT_EQ(book().size(), 2u);  // the earlier key stays beside the new one
    // The failure line of a repeated booking has a 0 in it; the line of a plain removal below does
    // not.
    EXPECT_TRUE(HasLine(
        debug,
        "Proc == ezSetUIObjListen Remove Fail 0 : true click [Function]  true" + kUiTag + kUiTag));
    panel->ezSetUIObjListen(false, *btn, "click", panel->click());
    EXPECT_TRUE(HasLine(
        debug,
        "Proc == ezSetUIObjListen Remove Fail : false click [Function]  true" + kUiTag + kUiTag));
    // What is left is the foreign listener; the panel's own was removed in spite of the failure
    // line.
    EXPECT_EQ(btn->listenerCount("click"), 1u);
}

TEST_F(ListenBookTest, ButtonLooksFollowTheListeningState) {
    // With two captions the second shows while listening and the first while not. A null second
    // caption leaves the first in both states, and lists of one or three captions change nothing,
    // so the fields stay empty.
    const struct {
        OrbAPI::BtnCaptions texts;
        std::vector<std::string> on, off;
    } cases[] = {
        {{"A", "B"}, {"B", "B", "B"}, {"A", "A", "A"}},
        {{"A", rt::Value()}, {"A", "A", "A"}, {"A", "A", "A"}},
        {{"A"}, {"", "", ""}, {"", "", ""}},
        {{"A", "B", "C"}, {"", "", ""}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        auto b = CaptionButton("Cap_btn");
        win->addChild(b);
        // The last argument is the child position of the caption field within each look, which is
        // 1 in CaptionButton.
        panel->ezSetUIBtnListen(true, *b, "click", panel->click(), false, false, c.texts, 1);
        EXPECT_EQ(Captions(*b), c.on);
        panel->ezSetUIBtnListen(false, *b, "click", panel->click(), false, false, c.texts, 1);
        EXPECT_EQ(Captions(*b), c.off);
    }

    // Grey look without alpha mode; faded look with it.
    panel->ezSetUIBtnListen(false, *btn, "click", panel->click(), true, true);
    EXPECT_FALSE(btn->enabled());
    EXPECT_FALSE(btn->visible());
    ASSERT_EQ(btn->filters().size(), 1u);
    EXPECT_EQ(btn->filters()[0].matrix, OrbAPI::MakeGreyMatrix());
    EXPECT_EQ(btn->alpha(), 1);
    panel->ezSetUIBtnListen(true, *btn, "click", panel->click(), true, true);
    EXPECT_TRUE(btn->enabled());
    EXPECT_TRUE(btn->visible());
    EXPECT_TRUE(btn->filters().empty());
    // In alpha mode the given 0.4 replaces the grey filter, and listening again brings alpha back
    // to 1.
    panel->ezSetUIBtnListen(false, *btn, "click", panel->click(), true, false, {}, 0, true, 0.4);
    EXPECT_DOUBLE_EQ(btn->alpha(), 0.4);
    EXPECT_TRUE(btn->filters().empty());
    panel->ezSetUIBtnListen(true, *btn, "click", panel->click(), true, false, {}, 0, true, 0.4);
    EXPECT_DOUBLE_EQ(btn->alpha(), 1);

    // A caption layer that holds no text field.
    panel->ezSetUIBtnListen(true, *btn, "click", panel->click(), false, false, {"A", "B"}, 0);
    EXPECT_TRUE(HasLine(
        debug, "Proc == ezSetUIBtnListen Error 1 : Layer Error or No Txt0 A,B" + kUiTag + kUiTag));
}

TEST_F(ListenBookTest, ClipHelperSwitchesButtonMode) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName("Fun7_btn");
    win->addChild(clip);
    panel->ezSetUIMCListen(true, *clip, "click", panel->click(), true, true);
    EXPECT_TRUE(clip->buttonMode());
    // A movie clip's enabled state is read by property name here, where the button has an accessor
    // for it.
    EXPECT_TRUE(clip->getProperty("enabled").toBool());
    panel->ezSetUIMCListen(false, *clip, "click", panel->click(), true, true);
    EXPECT_FALSE(clip->buttonMode());
    EXPECT_FALSE(clip->getProperty("enabled").toBool());
    EXPECT_EQ(clip->filters().size(), 1u);
}

// Adding again what an object holds keeps its looks; a registration that would run otherwise
// (added by another owner's code, a new function under the same key) is made again.
TEST_F(ListenBookTest, AddingAgainRemakesOnlyARegistrationThatWouldRunOtherwise) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName("Row_mc");
    win->addChild(clip);
    panel->ezSetUIMCListen(true, *clip, "click", panel->click(), true);
    panel->ezSetUIMCListen(true, *clip, "click", panel->click(), true);
    EXPECT_TRUE(clip->buttonMode());

    // Only the addresses of these two serve, as owner identities; their values are not used.
    int ownerA = 0, ownerB = 0;
    {
        rt::OwnerScope scope(&ownerA);
        panel->ezSetUIBtnListen(true, *btn, "click", panel->click());
    }
    {
        rt::OwnerScope scope(&ownerB);
        panel->ezSetUIBtnListen(true, *btn, "click", panel->click());
    }
    btn->dispatchEvent("click");
    EXPECT_EQ(panel->clicks, 1);
    // The listener keeps the owner that was current when it was added, so the click runs as the
    // second owner although both scopes have ended. The count of 1 shows that the first
    // registration was replaced, not joined.
    EXPECT_EQ(panel->ranAs, &ownerB);

    auto holder = std::make_shared<int>(0);
    std::vector<std::string> ran;
    // Both rounds use the same holder and the same key "row" but capture another text. Treating
    // them as the same registration would keep the first function and record "first".
    for (const char* which : {"first", "second"}) {
        panel->ezSetUIObjListen(
            true, *clip, "mouseDown",
            rt::Listener::weak(holder, "row", [&ran, which](rt::Event&) { ran.push_back(which); }));
    }
    clip->dispatchEvent("mouseDown");
    EXPECT_EQ(ran, std::vector<std::string>{"second"});

    // Over another listener of the type, adding again moves the registration after it, as a
    // removal and an add do.
    auto row = std::make_shared<rt::MovieClip>();
    win->addChild(row);
    panel->ezSetUIMCListen(true, *row, "click", panel->click(), true);
    int seen = -1;
    // Notes the panel's click count at the moment this listener runs, which shows whether it ran
    // before or after the panel's own.
    row->addEventListener("click", rt::Listener::weak(holder, "other", [&](rt::Event&) {
                              seen = panel->clicks;
                          }));
    panel->ezSetUIMCListen(true, *row, "click", panel->click(), true);
    const int before = panel->clicks;
    row->dispatchEvent("click");
    // The panel has one click from the button above, so the other listener must see 1 and the
    // count must then reach 2. Had the panel's listener kept its first place, the other one would
    // have seen 2.
    EXPECT_EQ(seen, before);
    EXPECT_EQ(panel->clicks, before + 1);
}

// A removal drops the key twice, so a key booked once more by hand goes with it.
TEST_F(ListenBookTest, AHelperRemovalDropsTwoEqualKeys) {
    panel->ezSetListenList(true, *btn, "click", "A");
    panel->ezSetListenList(true, *btn, "click", "A");
    panel->ezSetUIObjListen(true, *btn, "click", panel->click(), "A");
    panel->ezSetUIBtnListen(true, *btn, "mouseUp", panel->click(), false, false, {}, 0, false, 0,
                            "A");
    panel->ezSetListenList(true, *btn, "mouseUp", "A");
    // Three equal click keys are in the book by now, two by hand and one from the helper. This
    // removal takes two and leaves one; the two mouseUp keys both go with the next call.
    panel->ezSetUIObjListen(false, *btn, "click", panel->click(), "A");
    panel->ezSetUIBtnListen(false, *btn, "mouseUp", panel->click(), false, false, {}, 0, false, 0,
                            "A");
    EXPECT_EQ(book(), std::vector<std::string>{"A&click"});
}

// Controls turned off and on again round after round keep the book in the order of booking,
// in the list and in the print, however many keys were dropped before.
TEST_F(ListenBookTest, TheBookKeepsItsOrderThroughRoundsOfDropsAndAdds) {
    std::vector<std::shared_ptr<rt::SimpleButton>> btns;
    std::vector<std::string> expected;
    auto key = [](int i) { return "Box_MsgWin_mc_Cmd" + std::to_string(i) + "_btn&click"; };
    // Turns a button on or off and applies the same rule to the expected list: drop the key if it
    // is there, then append it when turning on. A button that was on already therefore moves to
    // the end.
    auto set = [&](int i, bool on) {
        panel->ezSetUIBtnListen(on, *btns[static_cast<size_t>(i)], "click", panel->click(), false,
                                true);
        const auto at = std::find(expected.begin(), expected.end(), key(i));
        if (at != expected.end()) expected.erase(at);
        if (on) expected.push_back(key(i));
    };
    for (int i = 0; i < 30; ++i) {
        btns.push_back(CaptionButton("Cmd" + std::to_string(i) + "_btn"));
        win->addChild(btns.back());
        set(i, true);
    }
    for (int round = 0; round < 4; ++round) {
        // The start shifts with the round, 0, 1, 2 and 0 again, so each round drops another set.
        // In round 0 the even buttons go off; the next loop then meets 29 still on and 26 off.
        for (int i = round % 3; i < 30; i += 2) set(i, false);
        for (int i = 29; i >= 0; i -= 3) set(i, true);  // some off, some on already
        ASSERT_EQ(book(), expected) << "round " << round;
    }
    debug.clear();
    panel->ezPrintListenList(" UI : Box");
    // The print has a heading and a closing line besides the keys, so key i stands at line i + 1.
    ASSERT_EQ(debug.size(), expected.size() + 2);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(debug[i + 1], expected[i] + kUiTag);
}

// Long keys are booked, found and dropped as short ones are, made from the place's names or
// from a given name of the same text, whichever name takes the key past a short one's room.
TEST_F(ListenBookTest, LongKeysAreBookedAndDroppedAsShortOnesAre) {
    // The place name is 13 characters longer than the window's name and the whole key 19 longer,
    // so these rounds use keys of 119, 132, 133, 134 and 319 characters.
    for (const size_t length : {100u, 113u, 114u, 115u, 300u}) {
        SCOPED_TRACE(length);
        win->setName(std::string(length, 'w'));
        const std::string place = "Box_" + win->name() + "_Fun0_btn";
        ASSERT_EQ(UIListenBook::MakeKey(*btn, "click", ""), place + "&click");
        panel->ezSetUIObjListen(true, *btn, "click", panel->click());
        // Books the same text a second time through the given name. The removal below makes its
        // key from the place and must drop both, which fails if the two ways of building a long
        // key differ.
        panel->ezSetListenList(true, *btn, "click", place);
        EXPECT_EQ(book(), (std::vector<std::string>{place + "&click", place + "&click"}));
        panel->ezSetUIObjListen(false, *btn, "click", panel->click());
        EXPECT_TRUE(book().empty()) << ::testing::PrintToString(book());
        EXPECT_EQ(btn->listenerCount("click"), 0u);
    }
}

TEST_F(ListenBookTest, AfterDisposalPrintWritesNothingAndBookingStartsANewBook) {
    panel->ezSetUIObjListen(true, *btn, "click", panel->click());
    panel->ezDisposeUI(" UI : Box");
    debug.clear();
    panel->ezPrintListenList(" UI : Box");
    // A dropped book prints nothing, not even the heading and placeholder that an emptied one
    // writes.
    EXPECT_TRUE(debug.empty());
    EXPECT_TRUE(console.empty() || !HasLine(console, "No Record Listen"));
    // Booking needs no step in between: the first key after the disposal starts a new book, and
    // the click key from before is not in it.
    panel->ezSetListenList(true, *btn, "mouseUp", "Again");
    EXPECT_EQ(book(), std::vector<std::string>{"Again&mouseUp"});
    panel->ezSetUIObjListen(false, *btn, "click", panel->click());
}

}  // namespace
