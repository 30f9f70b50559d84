/*
 * Drives a shell with its own views through the loading pages, the message box and failed web
 * requests, and checks what becomes visible. The fixture loads the shell's package, puts the shell
 * on the stage, runs its start-up and keeps pointers to the full page, the small overlay and the
 * box. Each test then calls the shell as the game would, steps the loop where a fade is involved,
 * and reads visibility, alpha and the recorded status number.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "app/LoadingUI.h"
#include "app/MsgWinUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace {

// The real shell with its own views, as the app carries them.
class MainLoading : public ShellFixture {
protected:
    // The package joins the application domain before the shell is built, so its symbols are there
    // when the views are made. Checks here are EXPECT, because gtest's ASSERT cannot be used in a
    // constructor; a failed cast leaves a null pointer, which tests catch with ASSERT_NE.
    MainLoading() {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/main_shell.json"));
        shell = std::make_shared<app::Main>();
        stage.addChild(shell);
        loop.advance(1600);
        EXPECT_TRUE(shell->bcClientIsReady());
        box = std::dynamic_pointer_cast<app::MsgWinUI>(shell->g_mMsgBoxUI_mc);
        page = std::dynamic_pointer_cast<app::LoadingUI>(shell->g_mLoading_mc);
        overlay = shell->g_mLoading2_mc;
    }
    // The parent check covers a shell that has already been taken off the stage.
    ~MainLoading() override {
        if (shell && shell->parent()) stage.removeChild(shell.get());
    }
    std::string Tip() const { return page->childAs<rt::TextField>("Tip_txt")->text(); }

    std::shared_ptr<app::Main> shell;
    std::shared_ptr<app::MsgWinUI> box;
    std::shared_ptr<app::LoadingUI> page;
    std::shared_ptr<rt::DisplayObject> overlay;
};

TEST_F(MainLoading, PagesRecordTheirNumberAndShowAtMostOneView) {
    ASSERT_NE(page, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(page->parent(), shell->g_mLoadingLayer_mc.get());
    const struct {
        int32_t page;
        const char* tip;
        bool full, small;
        // Text in the full page after the call. The field is cleared before each row, so "" means
        // that the call left it alone, as with page 4 and its tip "hidden".
        const char* shownTip;
    } cases[] = {
        {2, "Wait", true, false, "Wait"},
        {5, "Patch", true, false, "Patch"},  // the same view, the new tip
        {4, "hidden", false, true, ""},
        {7, "x", false, false, ""},
        {1, "", false, false, ""},
    };
    // The rows share one shell, so their order matters: 5 after 2 changes the tip under a visible
    // page, 4 swaps the full page for the overlay, and 7 shows neither view yet is still recorded.
    for (const auto& c : cases) {
        page->ShowTipText("");
        shell->bcSetLoadingPage(c.page, c.tip);
        EXPECT_EQ(shell->bc_g_mGCTParam->iLoadingStatus, c.page);
        EXPECT_EQ(page->visible(), c.full) << c.page;
        EXPECT_EQ(overlay->visible(), c.small) << c.page;
        EXPECT_EQ(Tip(), c.shownTip) << c.page;
    }
}

TEST_F(MainLoading, TheFullPageCoversTheWholeStageAtEveryShape) {
    ASSERT_NE(page, nullptr);
    // The fixture's phone shape, then a window made 16:9, then 4:3.
    const struct {
        int32_t width, height;
    } shapes[] = {{812, 375}, {960, 540}, {1024, 768}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        stage.setStageSize(shape.width, shape.height);
        shell->FitScreensToStage(shape.width, shape.height);
        shell->bcSetLoadingPage(2, "Wait");
        ASSERT_TRUE(page->visible());
        // Bounds are taken in stage coordinates, so the scaling and offset of the layers above the
        // page count too. At 960x540 the right edge may lie between 958.5 and 961.5.
        const rt::Rectangle drawn = page->getBounds(&stage);
        EXPECT_NEAR(drawn.x, 0, 1);
        EXPECT_NEAR(drawn.y, 0, 1);
        EXPECT_NEAR(drawn.right(), shape.width, 1.5);
        EXPECT_NEAR(drawn.bottom(), shape.height, 1.5);
        // Closing the page makes the next shape show it afresh after its own fit.
        shell->bcSetLoadingPage(1);
    }
}

TEST_F(MainLoading, TheBoxFadesAndALaterRequestWins) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), shell->g_mMsgBoxLayer_mc.get());
    EXPECT_FALSE(box->visible());

    shell->bcSetMegBoxStatus(true, "Normal", "hello", 0);
    EXPECT_TRUE(box->visible());
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
    // 300 lands inside the fade and 700 in total lies past its end, so a changed fade length can
    // break these steps.
    loop.advance(300);
    EXPECT_GT(box->alpha(), 0);
    EXPECT_LT(box->alpha(), 1);
    loop.advance(400);
    EXPECT_DOUBLE_EQ(box->alpha(), 1);

    // A slow hide at once followed by a show: the new box stays.
    shell->bcSetMegBoxStatus(false, "", "", 0);
    loop.advance(100);
    shell->bcSetMegBoxStatus(true, "Normal", "second", 0);
    // Long enough for the interrupted hide to have finished as well; if it were still running, it
    // would take the second box away.
    loop.advance(1000);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->g_sType, "Normal");
    EXPECT_DOUBLE_EQ(box->alpha(), 1);

    shell->bcSetMegBoxStatus(false, "", "", 0);
    loop.advance(200);
    EXPECT_TRUE(box->visible());
    loop.advance(200);
    EXPECT_FALSE(box->visible());

    shell->bcSetMegBoxStatus(true, "Normal", "third", 0);
    // The last argument asks for a hide without a fade, so the box is gone with no loop step
    // between.
    shell->bcSetMegBoxStatus(false, "", "", 0, rt::Value(), true);
    EXPECT_FALSE(box->visible());

    // After the release no box shows; hiding still works.
    shell->g_mMainInfo->bIsRelease = true;
    shell->bcSetMegBoxStatus(true, "Normal", "late", 0);
    loop.advance(1000);
    EXPECT_FALSE(box->visible());
}

TEST_F(MainLoading, AFailedRequestClosesTheLoadingPageByItsTag) {
    shell->bcSetLoadingPage(4);
    // The part before "&" is the request's tag and the rest is the reason; the tag decides how the
    // shell reacts.
    shell->bcRevHTTPError("GCT2WEB_REQ_INVITE_CODE&timeout");
    EXPECT_EQ(shell->bc_g_mGCTParam->iLoadingStatus, 1);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->g_sType, "Normal");

    // The player's information outside the lobby works: nothing changes.
    shell->bcSetMegBoxStatus(false, "", "", 0, rt::Value(), true);
    shell->bcSetLoadingPage(2);
    shell->bc_g_mGCTParam->sNowWorkName = "LoginUI";
    shell->bcRevHTTPError("GCT2WEB_REQ_PLAYERINFO&io");
    EXPECT_EQ(shell->bc_g_mGCTParam->iLoadingStatus, 2);
    EXPECT_FALSE(box->visible());

    // The work is still LoginUI, so the different outcome comes from the tag alone.
    shell->bcRevHTTPError("GCT2WEB_REQ_OTHER&io");
    EXPECT_EQ(shell->bc_g_mGCTParam->iLoadingStatus, 1);
}

}  // namespace
