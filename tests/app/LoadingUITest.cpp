/*
 * Makes the two loading views and the opening view from the shell's package, stages them over a
 * published screen record and checks which one shows, on which frame and at which place.
 * LoadingPages::Show turns a page number into the full page, the small overlay or neither, and
 * passes on the tip and the layout flag. The overlay's slide and the opening's animation run on
 * the fixture's loop, so a test moves them by advancing it.
 */
#include <gtest/gtest.h>

#include "app/LoadingPages.h"
#include "app/OpeningUI.h"
#include "runtime/text/TextField.h"
#include "tests/OrbAPI/ShellDouble.h"
#include "tests/app/ShellPackage.h"

namespace {

using app::Loading2UI;
using app::LoadingPages;
using app::LoadingUI;
using app::OpeningUI;

struct LoadingTest : ShellDouble {
    std::shared_ptr<LoadingUI> page;
    std::shared_ptr<Loading2UI> overlay;
    std::unique_ptr<LoadingPages> pages;

    // The 16:9 screen the core fits as 569 x 320 with a 44.5 offset.
    void Build(std::shared_ptr<rt::Object> gct) {
        // The record must be on the shell before the views join the stage, because they take their
        // place from it then.
        Publish("bc_g_mGCTParam", rt::Value(gct));
        page = MakeShellView<LoadingUI>("LoadingUI");
        overlay = MakeShellView<Loading2UI>("Loading2UI");
        // Both views share this layer, so a page's parent is the layer and not the stage.
        auto layer = std::make_shared<rt::Sprite>();
        stage->addChild(layer);
        layer->addChild(page);
        layer->addChild(overlay);
        pages = std::make_unique<LoadingPages>(page, overlay);
        // Page 1 shows neither view, which gives every test the same start.
        pages->Show(1, "", true);
    }
    std::string Tip() const { return page->childAs<rt::TextField>("Tip_txt")->text(); }
};

TEST_F(LoadingTest, PagesShowAtMostOneView) {
    Build(Fit(true, 569, 320, 44.5, -1));
    // Pages 2 and 5 show the full page with its tip, 3 and 4 the overlay without one. Page 1 and
    // the unknown page 7 hide both.
    const struct {
        int page;
        const char* tip;
        bool full, small;
        const char* shownTip;
    } cases[] = {
        {2, "Loading lobby", true, false, "Loading lobby"},
        {2, "", true, false, ""},
        {5, "Patch", true, false, "Patch"},
        {4, "ignored", false, true, ""},
        {3, "", false, true, ""},
        {1, "", false, false, ""},
        {7, "x", false, false, ""},
    };
    for (const auto& c : cases) {
        // Emptied before each row, so that an empty tip after pages 4 and 7 proves that their text
        // was not written.
        page->ShowTipText("");
        pages->Show(c.page, c.tip, true);
        EXPECT_EQ(page->visible(), c.full) << c.page;
        EXPECT_EQ(overlay->visible(), c.small) << c.page;
        EXPECT_EQ(Tip(), c.shownTip) << c.page;
    }
    pages->Show(2, "", true);
    // The last argument picks the layout: true gives frame 1, false frame 3.
    EXPECT_EQ(page->currentFrame(), 1);
    pages->Show(2, "", false);
    EXPECT_EQ(page->currentFrame(), 3);
}

TEST_F(LoadingTest, PageThreeSlidesTheOverlayToZeroOnce) {
    Build(Fit(true, 569, 320, 44.5, -1));
    // The overlay starts at the record's offset, from where page 3 moves it to 0.
    EXPECT_DOUBLE_EQ(overlay->x(), 44.5);
    EXPECT_DOUBLE_EQ(overlay->scaleX(), 1.0);
    EXPECT_EQ(overlay->currentFrame(), 1);

    pages->Show(3, "", true);
    // 250 ms falls inside the slide, so the overlay must be strictly between its two ends.
    loop.advance(250);
    const double midway = overlay->x();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 44.5);
    pages->Show(1, "", true);  // stops where it stands
    // Enough time for a slide still running to move the hidden overlay on, which the check of x
    // would catch.
    loop.advance(500);
    EXPECT_FALSE(overlay->visible());
    EXPECT_DOUBLE_EQ(overlay->x(), midway);

    // The second slide starts from where the first one stopped, not from 44.5.
    pages->Show(3, "", true);
    loop.advance(600);
    EXPECT_DOUBLE_EQ(overlay->x(), 0);
    pages->Show(3, "", true);  // again: nothing left to move
    loop.advance(600);
    EXPECT_DOUBLE_EQ(overlay->x(), 0);
}

TEST_F(LoadingTest, OverlayOnATallScreenTakesLayoutTwoAndTheWidthFactor) {
    // An x offset of -1 means there is none, so the overlay already stands at 0 and fitting it
    // again must leave it there.
    Build(Fit(false, 480, 360, -1, 40));
    EXPECT_EQ(overlay->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(overlay->x(), 0);
    EXPECT_DOUBLE_EQ(overlay->scaleX(), 1.0);
    overlay->UIScreenModifyAgain();
    EXPECT_DOUBLE_EQ(overlay->x(), 0);
}

TEST_F(LoadingTest, HidingThePageEmptiesItsTipAndAMissingFieldIsOnlyLogged) {
    Build(Fit(true, 569, 320, 44.5, -1));
    pages->Show(2, "tip", true);
    // The test holds its own reference to the page, so the tip can still be read after the
    // removal.
    page->parent()->removeChild(page.get());
    EXPECT_EQ(Tip(), "");

    auto bare = std::make_shared<LoadingUI>();  // made in code: no drawn children
    stage->addChild(bare);
    // Without a Tip_txt child the call writes a log line and returns; it must not throw.
    bare->ShowTipText("x");
    EXPECT_TRUE(HasLine(debug, "Proc == ShowTipText Error : No Tip_txt LoadingUI" +
                                   std::string(bc::BasicUI::kClassTag)));
}

TEST_F(LoadingTest, OpeningFitsSixteenByNineAndTallScreens) {
    // A wide screen scales by height / 270, a tall one by width / 480, so 960 gives 2.0. For 569 x
    // 320 the factor is about 1.185 and the drawn width about 568.89, which leaves an x of about
    // 0.06. The 44.5 is not used as x itself, but with -1 in its place x is 0.
    const struct {
        std::shared_ptr<rt::Object> gct;
        double scale, x;
        int frame;
    } cases[] = {
        {Fit(true, 569, 320, 44.5, -1), 320.0 / 270.0, (569 - 480 * 320.0 / 270.0) / 2, 1},
        {Fit(true, 569, 320, -1, -1), 320.0 / 270.0, 0, 1},
        {Fit(false, 480, 360, -1, 40), 1.0, 0, 2},
        {Fit(false, 960, 720, -1, 80), 2.0, 0, 2},
    };
    for (const auto& c : cases) {
        Publish("bc_g_mGCTParam", rt::Value(c.gct));
        auto opening = MakeShellView<OpeningUI>("OpeningUI");
        ASSERT_TRUE(opening->childAs<rt::MovieClip>("Opening"));
        stage->addChild(opening);
        EXPECT_DOUBLE_EQ(opening->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(opening->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(opening->x(), c.x);
        EXPECT_EQ(opening->currentFrame(), c.frame);
        // Removing and adding the view runs its stage setup a second time, which must not move it
        // again.
        stage->removeChild(opening.get());
        stage->addChild(opening);  // the fit is applied once
        EXPECT_DOUBLE_EQ(opening->x(), c.x);
    }
}

TEST_F(LoadingTest, OpeningWithoutAParameterRecordKeepsItsDrawnSize) {
    // Build is not called here, so no record is on the shell and the view finds nothing to fit to.
    auto opening = MakeShellView<OpeningUI>("OpeningUI");
    stage->addChild(opening);
    EXPECT_DOUBLE_EQ(opening->scaleX(), 1.0);
    EXPECT_TRUE(HasLine(debug, "Proc == ezGetGCTParam : No Find Parame " +
                                   std::string(OrbAPI::EasyUI::kClassTag) +
                                   std::string(OrbAPI::EasyUI::kClassTag)));
}

}  // namespace

namespace {

TEST_F(LoadingTest, ViewsStayOnTheirLayoutAndTheOpeningPlaysOnceFromFrameTwo) {
    Build(Fit(false, 480, 360, -1, 40));
    // The frames of these views are layouts, not an animation: after a second of running time each
    // must still be on the one it was given.
    pages->Show(2, "", false);
    Publish("bc_g_mGCTParam", rt::Value(Fit(false, 480, 360, -1, 40)));
    auto opening = MakeShellView<OpeningUI>("OpeningUI");
    stage->addChild(opening);
    auto anime = opening->childAs<rt::MovieClip>("Opening");
    ASSERT_TRUE(anime);
    loop.advance(1000);
    EXPECT_EQ(page->currentFrame(), 3);
    EXPECT_EQ(overlay->currentFrame(), 2);
    EXPECT_EQ(opening->currentFrame(), 2);
    EXPECT_EQ(anime->currentFrame(), 1);  // waits for the shell

    anime->gotoAndPlay(rt::Value(2));
    // Long enough to reach the last frame; the clip must then stand still there and not start
    // over.
    loop.advance(5000);
    EXPECT_EQ(anime->currentFrame(), anime->totalFrames());
    EXPECT_FALSE(anime->isPlaying());
}

}  // namespace
