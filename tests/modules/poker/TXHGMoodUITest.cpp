// The emote and quick-chat panel: one choice per opening through its fades, the phrase buttons of
// a shorter language list, and the talk filter before and after the first opening.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGMoodUI.h"
#include "runtime/display/SimpleButton.h"
#include "tests/modules/poker/SocialPanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGMoodUI;

// Works on the panel under its design name, with choices recorded as short strings, "kind,number"
// plus the data when there is any. The fades take less than the 350 ms the tests advance.
class TXHGMoodUITest : public SocialPanel {
protected:
    std::shared_ptr<TXHGMoodUI> ui = Make<TXHGMoodUI>("TXHGMoodUI", "MoodUI_mc");
    void Open() {
        Call(*ui, "UIStartAnime", {Recorder()});
        loop.advance(350);
    }
    bool Accepts(const std::string& s) { return Call(*ui, "CheckMsgIsMoodTxt", {rt::Value(s)}).toBool(); }
};

// Arming ends with the first choice, so one opening can never give two reports, whichever control
// is tapped first.
TEST_F(TXHGMoodUITest, TakesOneChoicePerOpeningAndReportsItOnce) {
    struct Case {
        std::string tap;
        std::string expect;
    };
    // Kind 1 is an emote with its number, kind 2 a phrase with its number and text, and "0,0" a
    // close by the button or the mask.
    const Case cases[] = {
        {"MoodGroup_mc.Mood17_mc", "1,17"},
        {"MoodGroup_mc.Fun4_btn", R"(2,4,{"sMsg":"เป็นไงเป็นกัน... หมอบ!!"})"},
        {"Fun0_btn", "0,0"},
        {"Mask_mc", "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        Call(*ui, "UIStartAnime", {Recorder()});
        Tap(*ui, "MoodGroup_mc.Mood3_mc");
        EXPECT_TRUE(Take().empty()) << "nothing is armed while the panel fades in";
        loop.advance(350);
        ExpectClippedToItsWindow(*ui, "MoodGroup_mc", "View_mc");
        EXPECT_DOUBLE_EQ(ui->alpha(), 1);
        Tap(*ui, c.tap);
        // Taps on another emote and a phrase while the closing fade runs; the single expected
        // report proves they were ignored.
        Tap(*ui, "MoodGroup_mc.Mood2_mc");
        Tap(*ui, "MoodGroup_mc.Fun1_btn");
        EXPECT_EQ(Take(), (std::vector<std::string>{c.expect}));
        EXPECT_TRUE(ui->visible()) << "the closing fade runs";
        loop.advance(350);
        EXPECT_FALSE(ui->visible());
        EXPECT_EQ(Running(), 0u);
    }
    // The controller's close hides at once and leaves nothing armed.
    Open();
    // Unlike a choice, a release hides the panel without a fade and sends no report.
    Call(*ui, "ezDoRelease");
    EXPECT_FALSE(ui->visible());
    Tap(*ui, "MoodGroup_mc.Mood1_mc");
    EXPECT_TRUE(Take().empty());
}

// A text passes only if it equals a phrase exactly: a missing last letter or a trailing space is
// enough to refuse it.
TEST_F(TXHGMoodUITest, FiltersTalkByThePhrasesInEffect) {
    const std::string builtIn = "สวัสดีทุกคน ขอเล่นด้วยคน";
    struct Case {
        std::string text;
        bool before;  // no language table yet: the built-in phrases
        bool after;   // the language table's phrases
    };
    const Case cases[] = {
        {builtIn, true, false},
        {"hello all", false, true},
        {"hello al", false, false},
        {"hello all ", false, false},
        {"gg", false, true},
        {"", false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Accepts(c.text), c.before) << c.text;
    // Loaded: the table's phrases hold at once, before the player first opens the panel.
    SetLanguage({{"GameMsg1", "hello all=nice hand"}, {"GameMsg2", "gg"}});
    // The loaded table replaces the built-in phrases instead of adding to them, so the built-in
    // one is now refused. "=" separates phrases within one entry, which makes "hello all" and
    // "nice hand" two phrases.
    for (const Case& c : cases) EXPECT_EQ(Accepts(c.text), c.after) << c.text;
    EXPECT_TRUE(ui->g_bLoadMoodTxtFinish);
}

TEST_F(TXHGMoodUITest, ButtonsBeyondAShorterListAreHiddenAndTakeNoTouches) {
    SetLanguage({{"GameMsg1", "hello all=nice hand"}, {"GameMsg2", "gg"}});
    Open();
    auto label = [&](int k) {
        auto btn = ui->childAs<rt::SimpleButton>("MoodGroup_mc.Fun" + std::to_string(k) + "_btn");
        auto box = btn ? dynamic_cast<rt::DisplayObjectContainer*>(btn->upState().get()) : nullptr;
        auto txt = box ? std::dynamic_pointer_cast<rt::TextField>(box->getChildAt(1)) : nullptr;
        return txt ? txt->text() : "<none>";
    };
    // The two entries run on as one list: numbers 0 and 1 come from GameMsg1 and number 2 from
    // GameMsg2. Button 3 is thus the first without a phrase.
    EXPECT_EQ(label(0), "hello all");
    EXPECT_EQ(label(2), "gg");
    EXPECT_TRUE(Shows(*ui, "MoodGroup_mc.Fun2_btn"));
    EXPECT_FALSE(Shows(*ui, "MoodGroup_mc.Fun3_btn"));
    EXPECT_FALSE(Shows(*ui, "MoodGroup_mc.Fun17_btn"));
    Tap(*ui, "MoodGroup_mc.Fun3_btn");
    EXPECT_TRUE(Take().empty());
    Tap(*ui, "MoodGroup_mc.Fun1_btn");
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(2,1,{"sMsg":"nice hand"})"}));
}

}  // namespace
}  // namespace pokertest
