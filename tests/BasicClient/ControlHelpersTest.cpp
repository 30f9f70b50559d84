/*
 * Switches buttons and movie clips on and off through the client's listen helpers and checks that
 * the listener, the enabled state, the look and the captions change together. A helper builds a
 * button with a caption field in each state and hands the fields back, so the tests can read the
 * captions directly. The same listener object is passed to each on and off call of a test.
 */
#include <gtest/gtest.h>

#include "RecordingClient.h"
#include "runtime/text/TextField.h"

namespace coretest {
namespace {

using ControlHelpers = CoreFixture;

// A button whose three states each hold a caption field at child position 0.
std::shared_ptr<rt::SimpleButton> captionedButton(
    std::vector<std::shared_ptr<rt::TextField>>& fields) {
    // One container per button state. The fields go to the caller as well, since a caption must
    // change in all three states, not just the one on display.
    std::shared_ptr<rt::DisplayObject> states[3];
    for (auto& state : states) {
        auto box = std::make_shared<rt::Sprite>();
        auto field = std::make_shared<rt::TextField>();
        box->addChild(field);
        fields.push_back(field);
        state = box;
    }
    auto btn = std::make_shared<rt::SimpleButton>(states[0], states[1], states[2]);
    btn->setName("Fun0_btn");
    return btn;
}

TEST_F(ControlHelpers, ButtonsTakeTheirOffAndOnLooks) {
    auto c = makeClient();
    std::vector<std::shared_ptr<rt::TextField>> fields;
    auto btn = captionedButton(fields);
    rt::Listener fn([](rt::Event&) {});
    // The off caption comes first, the on caption second.
    const std::vector<rt::Value> captions = {"A", "B"};

    c->bcSetUIBtnListen(true, btn.get(), "click", fn, true, true, captions);
    EXPECT_TRUE(btn->hasEventListener("click"));
    EXPECT_TRUE(btn->enabled());
    EXPECT_TRUE(btn->filters().empty());
    EXPECT_TRUE(btn->visible());
    for (auto& f : fields) EXPECT_EQ(f->text(), "B");
    // The book names the entry after the button, which is why captionedButton gives it a name.
    EXPECT_EQ(c->listenBook().back(), "Fun0_btn&click");

    c->bcSetUIBtnListen(false, btn.get(), "click", fn, true, true, captions);
    EXPECT_FALSE(btn->hasEventListener("click"));
    EXPECT_FALSE(btn->enabled());
    // Exactly one filter, the grey matrix; switching on has to leave the list empty again.
    ASSERT_EQ(btn->filters().size(), 1u);
    EXPECT_EQ(btn->filters()[0].matrix, c->bu_g_iGreyMatrix);
    EXPECT_EQ(btn->alpha(), 1);
    EXPECT_FALSE(btn->visible());
    for (auto& f : fields) EXPECT_EQ(f->text(), "A");

    // Alpha mode fades instead; a null on caption keeps the off caption.
    c->bcSetUIBtnListen(false, btn.get(), "click", fn, true, false, {"C", rt::Value()}, 0, true,
                        0.4);
    // In alpha mode the fade replaces the grey filter, so the filter list must be empty here.
    EXPECT_DOUBLE_EQ(btn->alpha(), 0.4);
    EXPECT_TRUE(btn->filters().empty());
    c->bcSetUIBtnListen(true, btn.get(), "click", fn, true, false, {"C", rt::Value()}, 0, true,
                        0.4);
    EXPECT_DOUBLE_EQ(btn->alpha(), 1);
    // Switching on would normally show the second caption; that one is null, so "C" stays.
    for (auto& f : fields) EXPECT_EQ(f->text(), "C");

    // A list of any other length sets nothing; a missing field is reported and nothing else.
    c->bcSetUIBtnListen(true, btn.get(), "click", fn, false, false, {"X"});
    for (auto& f : fields) EXPECT_EQ(f->text(), "C");
    // Drops earlier lines, so the counts below belong to the next call alone.
    c->shown.clear();
    // Position 3 doesn't exist, as each state holds one child at position 0. Both error lines
    // appear once and the call still returns normally.
    c->bcSetUIBtnListen(true, btn.get(), "click", fn, false, false, captions, 3);
    EXPECT_EQ(shownCount("Proc == bcSetUIBtnListen Error 1 : Layer Error or No Txt3"), 1u);
    EXPECT_EQ(shownCount("Proc == bcSetUIBtnListen Error 2 : Layer Error or No Txt3"), 1u);
    // The listener was added three times since its last removal, yet is registered once: repeated
    // adds don't pile up.
    EXPECT_EQ(btn->listenerCount("click"), 1u);
}

TEST_F(ControlHelpers, ClipsSwitchTheirButtonModeAndEnabledFlag) {
    auto c = makeClient();
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName("Fun15_mc");
    rt::Listener fn([](rt::Event&) {});
    c->bcSetUIMCListen(true, clip.get(), "click", fn, true, true);
    EXPECT_TRUE(clip->buttonMode());
    EXPECT_TRUE(clip->getProperty("enabled").toBool());
    c->bcSetUIMCListen(false, clip.get(), "click", fn, true, true);
    EXPECT_FALSE(clip->buttonMode());
    // The flag is read by name as a property, and must follow the button mode in both directions.
    EXPECT_FALSE(clip->getProperty("enabled").toBool());
    EXPECT_EQ(clip->filters().size(), 1u);
    EXPECT_FALSE(clip->hasEventListener("click"));
}

}  // namespace
}  // namespace coretest
