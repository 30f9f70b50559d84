/*
 * Opens a real MsgWinUI box inside a doubled shell and checks what a player and the shell observe
 * of it: visible buttons, text and links, reported presses, and fit to the screen. SetUp leaves
 * the box loaded but hidden, with the recorded calls and navigation records empty. Tests then open
 * it through SetMsgWinStatus, act on its children by path, and often compare the exact list of
 * recorded calls. That list accumulates until cleared, so where a test clears it decides whether
 * calls made by opening the box count.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/MsgWinUI.h"
#include "runtime/native/Navigation.h"
#include "runtime/text/TextEvent.h"
#include "tests/OrbAPI/ShellDouble.h"
#include "tests/LayoutCheck.h"
#include "tests/app/ShellPackage.h"

namespace {

using app::MsgWinUI;

struct MsgWinUITest : ShellDouble {
    std::shared_ptr<MsgWinUI> box;
    int callbackRuns = 0;
    // Only counts its runs. The count lives in the fixture, so a test that loops has to zero it
    // before each round.
    rt::Callback callback = [this](const rt::Args&) {
        ++callbackRuns;
        return rt::Value();
    };

    void SetUp() override {
        ShellDouble::SetUp();
        // Recording starts before the box exists, so calls made while it loads are caught here and
        // then discarded by the clear below.
        for (const char* m : {"PlayLobbySE", "DoMsgBoxBtnProc", "AskAPPExitNativeDialog",
                              "bcSetLoadingPage", "bcResetBasicClientParam"})
            Record(m);
        // Published before the box is made, because ScreenFitScalesAndCentres reads the resulting
        // scale and position without asking for another fit.
        Publish("bc_g_mGCTParam", rt::Value(Fit(true, 569, 320, 44.5, -1)));
        box = MakeShellView<MsgWinUI>("MsgWinUI");
        ASSERT_TRUE(box);
        stage->addChild(box);
        box->SetMsgWinStatus(false);
        calls.clear();
        rt::Navigation::clearRecords();
    }

    // Collects names into a set, so expectations need no order. Each path must resolve, since the
    // child is dereferenced at once.
    std::set<std::string> Shown() const {
        std::set<std::string> out;
        for (int i = 0; i < 8; ++i) {
            std::string n = "Fun" + std::to_string(i) + "_btn";
            if (box->child("MsgWin_mc." + n)->visible()) out.insert(n);
        }
        if (box->child("MsgWin_mc.ImgMsg_mc")->visible()) out.insert("ImgMsg_mc");
        return out;
    }
    // Dispatches straight to the button rather than through a pointer position, so a button hidden
    // by the current mode can be pressed too.
    void Press(int i) {
        rt::MouseEvent click("click");
        box->child("MsgWin_mc.Fun" + std::to_string(i) + "_btn")->dispatchEvent(click);
    }
    std::shared_ptr<rt::TextField> Text() const {
        return box->childAs<rt::TextField>("MsgWin_mc.MsgWin_txt");
    }
    // The {"k":1} tail is the data object passed on opening, so this matches only boxes opened
    // with that data.
    std::string Reported(int i, const std::string& type) const {
        return "DoMsgBoxBtnProc(" + std::to_string(i) + "," + type + ",{\"k\":1})";
    }
};

TEST_F(MsgWinUITest, ButtonModesShowTheirControls) {
    // For "AndroidOSMsg" the type decides, not the mode: modes 0 and 1 show the same controls.
    // Mode -1 shows none.
    const struct {
        const char* type;
        int mode;
        std::set<std::string> shown;
    } cases[] = {
        {"Normal", -1, {}},
        {"Normal", 0, {"Fun0_btn"}},
        {"RemoveFriend", 1, {"Fun1_btn", "Fun2_btn"}},
        {"Normal", 2, {"Fun4_btn", "Fun5_btn"}},
        {"SuperDiscount", 3, {"Fun5_btn", "Fun6_btn"}},
        {"AndroidOSMsg", 0, {"Fun3_btn", "Fun7_btn", "ImgMsg_mc"}},
        {"AndroidOSMsg", 1, {"Fun3_btn", "Fun7_btn", "ImgMsg_mc"}},
    };
    // The box is not hidden between rows, so each row also proves that the previous row's controls
    // went away: after mode 1 showed Fun1 and Fun2, mode 2 must leave only Fun4 and Fun5.
    for (const auto& c : cases) {
        box->SetMsgWinStatus(true, c.type, "text", c.mode);
        EXPECT_TRUE(box->visible());
        EXPECT_EQ(Shown(), c.shown) << c.type << " " << c.mode;
    }
    box->SetMsgWinStatus(false);
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(box->g_sType, "AndroidOSMsg");  // type and mode survive a hide
    EXPECT_EQ(box->g_iBtnMode, 1);
}

// Each box as a player reads it: its text uncovered (the Android box's picture included) and
// every button it shows carrying its label, no button standing on another.
TEST_F(MsgWinUITest, EveryKindOfBoxShowsItsTextAndLabelledButtonsUncovered) {
    const struct {
        const char* type;
        int mode;
    } cases[] = {{"Normal", 0}, {"RemoveFriend", 1}, {"Normal", 2}, {"SuperDiscount", 3},
                 {"AndroidOSMsg", 0}};
    // Mixes escaped non-Latin letters with Latin words, so the layout check covers both in one
    // text.
    const std::string text =
        "\u0E01\u0E32\u0E23\u0E40\u0E0A\u0E37\u0E48\u0E2D\u0E21\u0E15\u0E48\u0E2D "
        "connection lost, please log in again";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.mode));
        box->SetMsgWinStatus(true, c.type, text, c.mode);
        EXPECT_EQ(layoutcheck::Unreadable(*Text(), *box), "");
        for (const std::string& name : Shown()) {
            // The picture is no button and has no label to check.
            if (name == "ImgMsg_mc") continue;
            EXPECT_EQ(layoutcheck::Unlabelled(*box->child("MsgWin_mc." + name), *box), "");
        }
    }
}

TEST_F(MsgWinUITest, PressesRunTheCallbackForIndexesZeroAndOneOnly) {
    for (int i = 0; i < 8; ++i) {
        callbackRuns = 0;
        calls.clear();
        // Reopened for each index in the same mode, though all eight buttons are pressed. The
        // calls were cleared before this line, so opening a "Normal" box must itself record
        // nothing.
        box->SetMsgWinStatus(true, "Normal", "text", 1, rt::Value(rt::Json{{"k", 1}}), callback);
        Press(i);
        EXPECT_EQ(callbackRuns, i <= 1 ? 1 : 0) << i;
        // Comparing the whole list fixes order and number: the sound first, then one report. Index
        // 5 is reported just like index 0, even though the callback stays still for it.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"PlayLobbySE(BtnSE,false)", Reported(i, "Normal")}))
            << i;
    }
    // Hidden: data and callback are gone, and the buttons no longer listen.
    box->SetMsgWinStatus(false);
    EXPECT_TRUE(box->g_mDataObj.isNull());
    EXPECT_FALSE(box->g_mFunProc);
    calls.clear();
    // Index 1 would have run the callback while the box was open; now not even the button sound
    // may be recorded.
    Press(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MsgWinUITest, BackKeyFollowsTypeAndMode) {
    // The back key stands in for a button: index 0 in mode 0, index 2 in modes 1 and -1, index 3
    // for "AndroidOSMsg". Only index 0 runs the callback. "CheckNet" asks about leaving the app
    // instead of reporting. The "Noraml" row pins that this spelling acts like "Normal" in mode 0
    // and is passed on unchanged.
    const struct {
        const char* type;
        int mode;
        int callbackRuns;
        const char* call;  // after the button sound
    } cases[] = {
        {"Normal", 0, 1, "DoMsgBoxBtnProc(0,Normal,{\"k\":1})"},
        {"Noraml", 0, 1, "DoMsgBoxBtnProc(0,Noraml,{\"k\":1})"},
        {"CheckNet", 0, 0, "AskAPPExitNativeDialog()"},
        {"Normal", 1, 0, "DoMsgBoxBtnProc(2,Normal,{\"k\":1})"},
        {"Normal", -1, 0, "DoMsgBoxBtnProc(2,Normal,{\"k\":1})"},
        {"AndroidOSMsg", 0, 0, "DoMsgBoxBtnProc(3,AndroidOSMsg,{\"k\":1})"},
    };
    for (const auto& c : cases) {
        callbackRuns = 0;
        box->SetMsgWinStatus(true, c.type, "text", c.mode, rt::Value(rt::Json{{"k", 1}}), callback);
        // Cleared after opening, so only calls made by the back key are compared.
        calls.clear();
        box->BackKeyProc();
        EXPECT_EQ(callbackRuns, c.callbackRuns) << c.type << " " << c.mode;
        EXPECT_EQ(calls, (std::vector<std::string>{"PlayLobbySE(BtnSE,false)", c.call}));
    }
}

TEST_F(MsgWinUITest, LinkShowsTheLabelAndOpensOnlyWebAddresses) {
    // The text is split into body, "&data=", label, first "_" and address. Body and label are
    // joined by one space, so "Load failed" and " Help" show with two. An address ending in
    // "a_b_c_" loses just its last "_", and a second "&data=" cuts off what follows. The script
    // address is still stored in g_sLinkURL, but following it must open nothing.
    const struct {
        const char* text;
        const char* shown;
        const char* address;
        bool opens;
    } cases[] = {
        {"Load failed&data= Help_https://cs.example.com/chat", "Load failed  Help",
         "https://cs.example.com/chat", true},
        // An address may hold "_"; the closing "_" ends it.
        {"Oops&data=Help_https://cs.example.com/a_b_c_", "Oops Help",
         "https://cs.example.com/a_b_c", true},
        {"Oops&data=Help_https://x.example.com/&data=tail", "Oops Help", "https://x.example.com/",
         true},
        {"Oops&data=Help_javascript:alert(1)", "Oops Help", "javascript:alert(1)", false},
        {"Oops&data=Help", "Oops Help", "", false},
    };
    for (const auto& c : cases) {
        rt::Navigation::clearRecords();
        box->SetMsgWinStatus(true, "Normal", c.text, 0);
        EXPECT_EQ(Text()->text(), c.shown);
        EXPECT_EQ(box->g_sLinkURL, c.address);
        // The link markup is expected even in the row that has no address.
        EXPECT_NE(Text()->htmlText().find("event:LinkURL"), std::string::npos);
        rt::TextEvent link(std::string(rt::TextEvent::LINK), true, false, "LinkURL");
        Text()->dispatchEvent(link);
        // An assertion rather than an expectation, because the next check reads the first record.
        ASSERT_EQ(rt::Navigation::records().size(), c.opens ? 1u : 0u) << c.text;
        if (c.opens) {
            EXPECT_EQ(rt::Navigation::records()[0].url, c.address);
        }
    }
}

TEST_F(MsgWinUITest, TextIsNeverReadAsMarkup) {
    box->SetMsgWinStatus(true, "Normal", "<b>5 < 6</b>&data=<i>Help</i>_https://a.example.com", 0);
    // Tags taken as markup would vanish from text(), so finding them there proves they were
    // escaped, in the body and in the link label alike.
    EXPECT_EQ(Text()->text(), "<b>5 < 6</b> <i>Help</i>");
    // Without "&data=" the text has no label or address, and it must come out just as literally.
    box->SetMsgWinStatus(true, "Normal", "<b>plain</b>", 0);
    EXPECT_EQ(Text()->text(), "<b>plain</b>");
}

TEST_F(MsgWinUITest, ReloginAndReleaseShowLoadingPageTwoAndResetTheCore) {
    // "Relogin" stands twice to show that reopening with an unchanged type makes both calls again.
    for (const char* type : {"Relogin", "Relogin", "Release"}) {
        calls.clear();
        box->SetMsgWinStatus(true, type, "lost", 0);
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"bcSetLoadingPage(2,)", "bcResetBasicClientParam()"}))
            << type;
    }
    calls.clear();
    // "Logout" shows the loading page but does not reset the core.
    box->SetMsgWinStatus(true, "Logout", "bye", 0);
    EXPECT_EQ(calls, std::vector<std::string>{"bcSetLoadingPage(2,)"});
    calls.clear();
    box->SetMsgWinStatus(true, "Normal", "hi", 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MsgWinUITest, ScreenFitScalesAndCentres) {
    // Wide (16:9): the height factor and the centring offset.
    EXPECT_DOUBLE_EQ(box->scaleX(), 1.0);
    // The numbers fit a box 480 wide at scale 1: 480 + 2 * 44.5 = 569.
    EXPECT_DOUBLE_EQ(box->x(), 44.5);
    // The backdrop covers the whole fitted stage, the offset's margins too.
    auto covers = [&](double w, double h) {
        // Measured in the parent's coordinates, so the box's own offset and scale are included.
        // With the box at 44.5, the backdrop must reach 44.5 further left than the box's origin to
        // start at 0.
        const rt::Rectangle r = box->child("Mask_mc")->getBounds(box->parent());
        EXPECT_NEAR(r.x, 0, 1e-9);
        EXPECT_NEAR(r.y, 0, 1e-9);
        EXPECT_NEAR(r.width, w, 1e-9);
        EXPECT_NEAR(r.height, h, 1e-9);
    };
    covers(569, 320);
    // Taller than 3:2 (4:3): the width factor and half the vertical offset.
    Publish("bc_g_mGCTParam", rt::Value(Fit(false, 480, 360, -1, 40)));
    // Fitting adds to the position instead of setting it, so the 44.5 from SetUp would otherwise
    // remain.
    box->setX(0);
    box->UIScreenModifyAgain();
    EXPECT_DOUBLE_EQ(box->scaleY(), 1.0);
    EXPECT_DOUBLE_EQ(box->y(), 20);
    // Scale is replaced while position accumulates: 960 / 480 gives 2, and y goes from 20 to 20 +
    // 40 / 2 = 40. That is also the true centre, (720 - 2 * 320) / 2 = 40, so the backdrop still
    // fills the stage.
    Publish("bc_g_mGCTParam", rt::Value(Fit(false, 960, 720, -1, 40)));
    box->UIScreenModifyAgain();  // moves add up
    EXPECT_DOUBLE_EQ(box->scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(box->y(), 40);
    covers(960, 720);
}

TEST_F(MsgWinUITest, DisposeReleasesListenersAndTheRoot) {
    // Opened with a link, buttons and a callback, so that disposal has something of each to
    // release.
    box->SetMsgWinStatus(true, "Normal", "x&data=L_https://a.example.com", 1, {}, callback);
    box->DisposeUI(" UI : Main");
    EXPECT_EQ(box->buGetMainRoot(), nullptr);
    EXPECT_TRUE(box->buListenList().empty());
    // The fixture still holds the box, so its children can be inspected after disposal.
    EXPECT_EQ(box->childAs<rt::TextField>("MsgWin_mc.MsgWin_txt")->listenerCount("link"), 0u);
    EXPECT_FALSE(box->g_mFunProc);
}

}  // namespace
