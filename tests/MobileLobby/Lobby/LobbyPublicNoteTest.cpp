// The lobby's public note: the once-a-day automatic showing by the state of the lobby, the order
// of the levels, the board's two buttons and its closing with the lobby.
#include <gtest/gtest.h>

#include <functional>

#include "LobbyScreensShell.h"

namespace lobbytest {
namespace {

// The entries stand out of level order (C, A, B), so the order on the board has to come from the
// level field and not from the keys. Only A has a url and only B a pic, which shows the banner
// taking its page and its picture from different entries.
rt::Json Note() {
    return {{"1", {{"level", "C"}, {"content", "C1"}}},
            {"2", {{"level", "A"}, {"content", "A1"}, {"url", "/ev/a.html"}}},
            {"3", {{"level", "B"}, {"content", "B1"}, {"pic", "/ev/a.jpg"}}}};
}

class PublicNote : public ScreensLobby {
public:
    void SetUp() override {
        ScreensLobby::SetUp();
        // The base SetUp shows the lobby under PatchBackLobbyUI and leaves that name set. The
        // cases start from LobbyUI, and OtherWork shows that a different work name can keep the
        // note shut.
        shell->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        mainInfo->bFirstOpenApp = true;
        mainInfo->bOpenPublicNote = false;
        // The mark already holds today's date, yet FirstToday still opens: while bOpenPublicNote
        // is false in this arrangement, the date alone does not stop the note.
        mainInfo->mOpenPublicNoteTime = {{"TXHZON", Today()}};
        Record("SaveLocalSetting");
    }
    // Builds the mark as year:month:day from the loop's clock, with the month lowered by one and
    // no padding: month 3, day 5 of 2024 gives "2024:2:5".
    std::string Today() {
        const rt::LocalTime t = loop.clock().localTime();
        return std::to_string(t.year) + ":" + std::to_string(t.month - 1) + ":" +
               std::to_string(t.day);
    }
    std::shared_ptr<rt::MovieClip> Board() const {
        return std::dynamic_pointer_cast<rt::MovieClip>(ctl->g_mNoteUI_mc);
    }
    // A closed board still exists and only has no parent, so its fields can be read after closing.
    bool Open() const { return Board()->parent() != nullptr; }
    std::string BoardText() const {
        return Board()->childAs<rt::TextField>("Note_mc.Note_txt")->text();
    }
    void Press(const std::string& path) {
        rt::MouseEvent down("mouseDown");
        Board()->child(path)->dispatchEvent(down);
    }
};

struct AutoCase {
    const char* name;
    std::function<void(PublicNote&)> arrange;
    bool opens;
    // An empty mark means the refused arrival wiped the date; the second row of the table starts
    // from such a mark and opens.
    const char* mark;  // the game's day mark afterwards; "today" for today's
    bool saves;
};

class PublicNoteAuto : public PublicNote, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(PublicNoteAuto, OpensOnceADayOnTheZoneList) {
    const AutoCase& k = GetParam();
    k.arrange(*this);
    ctl->SetPublicNote(Note());
    EXPECT_EQ(Open(), k.opens);
    const std::string want = std::string(k.mark) == "today" ? Today() : k.mark;
    // The "?" default tells a missing key from a mark that was emptied.
    EXPECT_EQ(mainInfo->mOpenPublicNoteTime.value("TXHZON", "?"), want);
    EXPECT_EQ(ShellCount("Shell.SaveLocalSetting"), k.saves ? 1u : 0u);
    if (k.opens) {
        EXPECT_TRUE(mainInfo->bOpenPublicNote);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PublicNoteAuto,
    ::testing::Values(
        AutoCase{"FirstToday", [](PublicNote&) {}, true, "today", false},
        AutoCase{"AfterAnArrivalThatCouldNotShowIt",
                 [](PublicNote& n) { n.mainInfo->mOpenPublicNoteTime["TXHZON"] = ""; }, true,
                 "today", true},
        AutoCase{"AlreadyShownToday",
                 [](PublicNote& n) {
                     // Both flags are turned here; OpenedInThisProcess turns only bOpenPublicNote
                     // and is refused as well.
                     n.mainInfo->bFirstOpenApp = false;
                     n.mainInfo->bOpenPublicNote = true;
                 },
                 false, "today", false},
        AutoCase{"OpenedInThisProcess",
                 [](PublicNote& n) { n.mainInfo->bOpenPublicNote = true; }, false, "today",
                 false},
        AutoCase{"OnATableList", [](PublicNote&) { TestModule::areaIndex = 3; }, false, "today",
                 false},
        AutoCase{"NewbieGuide", [](PublicNote& n) { n.zone->bNewbieGuide = true; }, false, "",
                 false},
        AutoCase{"GameChange",
                 [](PublicNote& n) { n.mainInfo->mChangeGameData["sGoGameType"] = "SLTEQ"; },
                 false, "", false},
        AutoCase{"OtherWork",
                 [](PublicNote& n) { n.shell->bc_g_mGCTParam->sNowWorkName = "GameUI"; }, false,
                 "", false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PublicNote, LevelsShowInOrderAndASecondOpeningChangesNothing) {
    ctl->SetPublicNote(Note());
    ASSERT_TRUE(Open());
    const std::string text = BoardText();
    EXPECT_LT(text.find("A1"), text.find("B1"));
    EXPECT_LT(text.find("B1"), text.find("C1"));
    EXPECT_EQ(paths->sBannerPageUrl, paths->sOrbUrlComplete + "/ev/a.html");
    EXPECT_EQ(paths->sBannerPicUrl, paths->sOrbUrlComplete + "/ev/a.jpg");
    EXPECT_EQ(CountCalls("LobbyUI.LoadBanner"), 1u);

    // Changes the stored lines behind the open board, so a second read would show up as a
    // different text.
    mainInfo->setDynamicProperty("aAString", rt::Value(rt::Json::array({"new"})));
    ctl->ShowPublicNote();
    EXPECT_EQ(BoardText(), text) << "not read again while open";
    EXPECT_EQ(CountCalls("LobbyUI.LoadBanner"), 1u);
}

TEST_F(PublicNote, TheCloseAndBannerButtonsAndTheLobbysHideCloseTheBoard) {
    ctl->SetPublicNote(Note());
    ASSERT_TRUE(Open());
    Press("Fun6_mc.AD_mc");  // the picture inside the banner button
    // The count matches by prefix and the text has no closing bracket, so further arguments of the
    // call do not matter.
    EXPECT_EQ(ShellCount("Shell.ShowStageWebView(" + paths->sOrbUrlComplete +
                         "/ev/a.html?device=Android&gametype=TXH"),
              1u);
    EXPECT_TRUE(Open()) << "the board stays under the page";
    Press("Fun0_mc");
    EXPECT_FALSE(Open());
    // The test clip sets no positions, so this value, like the 39 below, is put there by the
    // controller.
    EXPECT_DOUBLE_EQ(Board()->childAs<rt::TextField>("Note_mc.Note_txt")->y(), 48.85);

    // The note has already opened by itself, yet a direct call opens it again: the once-a-day rule
    // binds SetPublicNote, not this call.
    ctl->ShowPublicNote();
    ASSERT_TRUE(Open());
    EXPECT_DOUBLE_EQ(Board()->child("Note_mc")->y(), 39);
    Hide();
    EXPECT_FALSE(Open());
}

TEST_F(PublicNote, ANoteWithoutAKnownLevelNeverOpensButItsPictureLoads) {
    // Level Z is none of the levels the board shows, so there is no text to open with, while the
    // pic is still handed to the banner. Without a url the page address stays empty.
    ctl->SetPublicNote({{"1", {{"level", "Z"}, {"content", "x"}, {"pic", "/p.jpg"}}}});
    EXPECT_FALSE(Open());
    EXPECT_EQ(CountCalls("LobbyUI.LoadBanner"), 1u);
    EXPECT_TRUE(paths->sBannerPageUrl.empty());
    ctl->ShowPublicNote();
    EXPECT_FALSE(Open());
    // The banner without a page says so instead of opening one.
    ctl->EnterWebBanner();
    EXPECT_EQ(ShellCount("Shell.ShowStageWebView"), 0u);
}

}  // namespace
}  // namespace lobbytest
