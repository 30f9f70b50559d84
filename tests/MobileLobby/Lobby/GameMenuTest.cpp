// The game-menu module as the lobby loads it from the patch server (its package built from the
// source in assets/packages): the commands both ways, contest tags, jackpot labels, row taps, the
// back button and key by how the menu was opened, and the free-ticket panel's game switch.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LobbyScreensShell.h"
#include "modules/gamemenu/GameListUI.h"

namespace lobbytest {
namespace {

using modules::gamemenu::GameListUI;

// Every test starts from the state SetUp leaves: the menu module loaded and its root held in
// `menu`, a game's module chain run up to its game-list request, and the recorded calls emptied. A
// count in a test therefore covers only what that test did itself.
class GameMenu : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        RegisterScreenTestClasses();
        // The module is packed from its JSON source on each run, so a change to the row table in
        // that source reaches these tests without a separate build step.
        std::ifstream in(std::string(CASINO_SOURCE_DIR) + "/assets/packages/GameListUI.json");
        std::stringstream source;
        source << in.rdbuf();
        const rt::Bytes bytes = testpkg::pack(source.str());
        // The stream is a temporary and closes at the end of this statement, so the package is
        // complete on disk before Show("LobbyUI") makes the lobby ask for it.
        std::ofstream(patchRoot / "LobbySWF/GameListUI.pkg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        for (const char* name : {"Pkt_GCT2GWY_REQ_CCU", "BackToLoginUI", "FirebaseSendLogEven",
                                 "CallAnotherGame"})
            Record(name);
        Record("MakeAPPStoreUrl", rt::Value("store-address"));
        // The lambda looks at `ctl` when it is called, not when it is installed. Before the
        // controller exists, and for every name but "LobbyUI", the answer is an empty value.
        shell->setDynamicMethod("GetInterface", [this](const rt::Args& a) {
            return a.at(0).toString() == "LobbyUI" && ctl ? rt::Value(ctl) : rt::Value();
        });
        // The menu first, then a game's chain.
        Show("LobbyUI");
        // The loader object can exist before its content does, so the wait asks for both. A failed
        // ASSERT here ends SetUp, and gtest then skips the test body, which would otherwise use a
        // null `menu`.
        ASSERT_TRUE(RunUntil(
            [&] { return ctl->g_mGameListUI_pldr && ctl->g_mGameListUI_pldr->GetSwfControl(); }));
        // The cast gives null if the package's root was built as some other class; the typed
        // pointer is what lets the tests read members such as g_bIsBtnClick.
        menu = std::dynamic_pointer_cast<GameListUI>(ctl->g_mGameListUI_pldr->GetSwfControl());
        ASSERT_NE(menu, nullptr) << "the module's root is the menu class";
        Hide();
        Show("PatchBackLobbyUI");
        ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST"));
        // The result is dropped on purpose: reading the sent packets takes them off the record, so
        // the chain's own requests do not turn up in a test that compares the whole list.
        Sent();
        Calls().clear();
        shellCalls.clear();
    }
    // Both numbers are the indexes in the clip names: list 1, row 3 is
    // "GameListUI_mc.List1_mc.Item3_mc". List index 0 shows the table the messages below call list
    // 1.
    std::shared_ptr<rt::MovieClip> RowOf(int list, int row) const {
        return menu->childAs<rt::MovieClip>("GameListUI_mc.List" + std::to_string(list) +
                                            "_mc.Item" + std::to_string(row) + "_mc");
    }
    // The row and the field have to exist, as both are used without a check.
    std::string Text(int list, int row, const char* field) const {
        return RowOf(list, row)->childAs<rt::TextField>(field)->text();
    }
    // The event goes straight to the object, with no hit test, so a covered or hidden object gets
    // it too. Only the drag test below goes through the stage.
    static void Click(const std::shared_ptr<rt::DisplayObject>& obj) {
        rt::MouseEvent click("click");
        obj->dispatchEvent(click);
    }
    // The command is sent by method name to the module's root, and the path is read from the
    // reply. A reply without "sPath" gives "?", which keeps a missing answer apart from the empty
    // path that an unknown game gets.
    std::string Path(const char* command, const char* code) {
        return ctl->g_mGameListUI_pldr->GetSwfControl()
            ->callMethod("ezNotifyUIAction",
                         {rt::Value(rt::Json{{"sCommand", command}, {"sGameType", code}})})
            .toJson()
            .value("sPath", "?");
    }
    // Walks from the hit object up through its parents, so a hit on a part nested in `owner`
    // counts as well as one on `owner` itself. A null hit gives false.
    static bool Inside(const rt::DisplayObject* hit, const rt::DisplayObject* owner) {
        for (; hit; hit = hit->parent())
            if (hit == owner) return true;
        return false;
    }
    // The point is in stage coordinates, as the pointer events need it: a box at x 100 with width
    // 40 gives 120. It goes stale as soon as the list moves.
    rt::Point Middle(const std::shared_ptr<rt::DisplayObject>& o) {
        const rt::Rectangle box = o->getBounds(&stage);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    std::shared_ptr<GameListUI> menu;
};

TEST_F(GameMenu, ReadsItsTableIntoTheRowsAndAnswersPaths) {
    // An icon has one frame for each game, labelled with the game's code, so the label tells which
    // table entry the row got.
    EXPECT_EQ(RowOf(0, 2)->childAs<rt::MovieClip>("Icon_mc")->currentFrameLabel(), "TXHZON");
    EXPECT_EQ(RowOf(1, 3)->childAs<rt::MovieClip>("Icon_mc")->currentFrameLabel(), "SLTEQ");
    EXPECT_EQ(Text(1, 2, "Name_txt"), "ไฮโล");
    auto badge = RowOf(1, 1)->childAs<rt::MovieClip>("IsNew_mc");
    EXPECT_FALSE(badge->visible()) << "badge 0";
    EXPECT_EQ(RowOf(0, 2)->childAs<rt::MovieClip>("IsNew_mc")->currentFrame(), 3);
    // GetGameAllPath finds a game in either list, while GetGame2Path looks at the second list
    // only: TXHZON has a path in the first call and none in the next.
    EXPECT_EQ(Path("GetGameAllPath", "TXHZON"), "TXH");
    EXPECT_EQ(Path("GetGame2Path", "TXHZON"), "") << "poker is in list 1";
    EXPECT_EQ(Path("GetGame2Path", "SLTEQ"), "IOSEQNTW");
    EXPECT_EQ(Path("GetGameAllPath", "NOPE"), "");
    // An unknown command still gets an object, though an empty one, so a caller can look up fields
    // in the reply without testing for null.
    EXPECT_EQ(ctl->g_mGameListUI_pldr->GetSwfControl()->callMethod(
                  "ezNotifyUIAction", {rt::Value(rt::Json{{"sCommand", "Other"}})}),
              rt::Value(rt::Json::object()));
}

TEST_F(GameMenu, EveryShowingAsksForCountsAndContestsAndReportsTheScreen) {
    ctl->EnterGameListUI(true);
    // The counts are asked for through a shell call and the contests by a packet of the menu's
    // own, which is why the two are checked in different records.
    EXPECT_EQ(ShellCount("Shell.Pkt_GCT2GWY_REQ_CCU"), 1u);
    EXPECT_EQ(ShellCount("Shell.CallGAnalytics(遊戲選單,4)"), 1u);
    EXPECT_EQ(ShellCount("Shell.FirebaseSendLogEven(game manu_stop)"), 1u);
    EXPECT_EQ(Protos(Sent()), (std::vector<std::string>{"GCT2GWY_REQ_ACTIVITY_ZONE_LIST"}));
    // The argument of EnterGameListUI is kept here; the back button and the back key later choose
    // by it between closing the menu and leaving.
    EXPECT_TRUE(menu->g_bIsBtnClick);
}

TEST_F(GameMenu, ContestTagsShowTheFirstContestOfAListOneGame) {
    // Row 0 matches both MAHZON entries and shows the one that comes first, MASTER, not CA. "TXH"
    // has no contest part and matches no game code of the list.
    const rt::Json zones = {{"zone_list",
                             {{{"zone_name", "TXH"}},
                              {{"zone_name", "MAHZON:MASTER"}},
                              {{"zone_name", "MAHZON:CA"}},
                              {{"zone_name", "BIGZON:GUILD"}}}}};
    // The payload travels as JSON text inside the packet, hence dump() and not a nested object.
    ctl->ezRevProtocol({{"proto", "GWY2GCT_RSP_ACTIVITY_ZONE_LIST"}, {"payload", zones.dump()}});
    EXPECT_EQ(Text(0, 0, "Race_txt"), "<盟主賽>比賽中");
    EXPECT_EQ(Text(0, 1, "Race_txt"), "") << "not one of its contest keys";
    EXPECT_EQ(Text(0, 2, "Race_txt"), "") << "the zone's code is not a list 1 code";
    // A new list empties the tags first.
    ctl->ezRevProtocol({{"proto", "GWY2GCT_RSP_ACTIVITY_ZONE_LIST"},
                        {"payload", rt::Json{{"zone_list", rt::Json::array()}}.dump()}});
    EXPECT_EQ(Text(0, 0, "Race_txt"), "");
}

// No fixture is needed: the table and the tag reader are static and work without a lobby.
TEST(GameMenuTables, TheHKTablesGameTagsItsGuildAndPlebContestsTheFirstWinning) {
    const std::string entry = GameListUI::HKTable().aList1.at(0);
    // Field 5 of the entry: its contest keys joined by "=".
    std::vector<std::string> fields;
    // Splits at "&" and keeps empty fields. For "a&b" the first pass finds 1 and stores "a", the
    // second finds npos and stores the rest, "b"; the step then wraps `start` to 0, but the
    // condition has already seen npos and ends the loop.
    for (size_t start = 0, at = 0; at != std::string::npos; start = at + 1) {
        at = entry.find('&', start);
        fields.push_back(entry.substr(start, at == std::string::npos ? at : at - start));
    }
    const std::string code = fields.at(0);
    EXPECT_EQ(fields.at(5), code + ":GUILD=" + code + ":PLEB");
    const std::vector<std::string> keys = {code + ":GUILD", code + ":PLEB"};
    // The keys name GUILD first and the zone list names PLEB first, and the tag is PLEB's: the
    // order of the server's list decides, not that of the keys.
    auto tags = GameListUI::ReadRaceTags(
        {{{"zone_name", code + ":PLEB"}}, {{"zone_name", code + ":GUILD"}}}, keys);
    EXPECT_EQ(tags.at(code), "<野台賽>比賽中");
    tags = GameListUI::ReadRaceTags({{{"zone_name", code + ":GUILD"}}}, keys);
    EXPECT_EQ(tags.at(code), "<軍團賽>比賽中");
}

TEST_F(GameMenu, JackpotLabelsFollowNoticesAndTheSecondLoginRecord) {
    // The amount is above the 32-bit limit of 4294967295, so the label also proves that it is not
    // cut on its way. The null for DCEZON must leave its label empty and not turn it into a zero.
    ctl->ezNotifyUIAction({{"sCommand", "GameListJP"}, {"SLTEQ:COIN", 5000000000LL},
                           {"DCEZON:COIN", nullptr}, {"TXHZON:COIN", 9}});
    EXPECT_EQ(Text(1, 3, "JP_txt"), "JP :5000000000");
    EXPECT_EQ(Text(1, 2, "JP_txt"), "") << "a null amount changes nothing";
    // A notice that does not name a game leaves that game's label as it was.
    ctl->ezNotifyUIAction({{"sCommand", "GameListJP"}, {"other", 1}});
    EXPECT_EQ(Text(1, 3, "JP_txt"), "JP :5000000000");

    // The login record is read when the menu is shown, so it has to be set before EnterGameListUI.
    // It fills the DCEZON row, which the null amount above left empty.
    mainInfo->mLogin2 = {{"jackpot_dce", 77}};
    ctl->EnterGameListUI(false);
    EXPECT_EQ(Text(1, 2, "JP_txt"), "JP :77");
    EXPECT_EQ(Text(1, 3, "JP_txt"), "JP :5000000000") << "the race amount is not in the record";
}

TEST_F(GameMenu, ARowTapStartsTheGameSwitchWithTheRowsPath) {
    ctl->EnterGameListUI(true);
    // The click bubbles from the part to its row, and the row's table entry gives the path. An
    // icon and a text field serve equally well as the part that was hit.
    Click(RowOf(1, 3)->child("Icon_mc"));
    EXPECT_EQ(ShellCount("Shell.PlayLobbySE(BtnSE)"), 1u);
    EXPECT_EQ(ShellCount("Shell.CallGAnalytics(SLTEQ_下載,5)"), 1u);
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc(IOSEQNTW)"), 1u);
    Click(RowOf(0, 2)->child("Race_txt"));
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc(TXH)"), 1u);
    // The row itself, not one of its parts: ignored.
    Click(RowOf(1, 2));
    // A name without arguments counts the calls with any arguments, so 2 stands for the two taps
    // above and proves that the third click added nothing.
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc"), 2u);
    EXPECT_EQ(ShellCount("Shell.PlayLobbySE"), 2u);
}

// A finger (or the mouse) drags a list through the stage's own pointer events, lets go, and taps
// a row: the drag moves the list and ends (the rows take taps again), and the tap starts that
// row's game. The stage is a plain member here, as in the pc program.
TEST_F(GameMenu, ARowTakesATapAfterADragOfItsList) {
    // One way of pointing at the list: the stage's touch mode, and whether the mouse or touch
    // calls of the stage are used.
    struct Way {
        const char* name;
        std::string_view mode;
        bool mouse;
    };
    ctl->EnterGameListUI(true);
    const auto icon = RowOf(1, 3)->child("Icon_mc");
    ASSERT_NE(icon, nullptr);
    size_t games = 0;
    // The three passes share one menu. Each finds the list where the pass before left it, which is
    // why the icon's place and the list's height are read again each time.
    for (const Way& way : {Way{"touch on a phone", rt::MultitouchInputMode::TOUCH_POINT, false},
                           Way{"touch on the pc", rt::MultitouchInputMode::NONE, false},
                           Way{"mouse", rt::MultitouchInputMode::NONE, true}}) {
        SCOPED_TRACE(way.name);
        stage.setMultitouchInputMode(way.mode);
        const auto down = [&](rt::Point p) {
            way.mouse ? stage.mouseDown(p.x, p.y) : stage.touchBegin(0, p.x, p.y);
        };
        const auto move = [&](rt::Point p) {
            way.mouse ? stage.mouseMove(p.x, p.y) : stage.touchMove(0, p.x, p.y);
        };
        const auto up = [&](rt::Point p) {
            way.mouse ? stage.mouseUp(p.x, p.y) : stage.touchEnd(0, p.x, p.y);
        };
        // The finger keeps to its own line from this point; the row may move under it without
        // changing the points sent below.
        const rt::Point at = Middle(icon);
        ASSERT_TRUE(Inside(stage.hitTarget(at.x, at.y), icon.get())) << "the row is in reach";
        const double listY = RowOf(1, 3)->parent()->y();
        // Up by 60 when the list can go up, else down: a slow drag that the throw barely carries.
        const double step = listY >= 54 ? -10 : 10;
        down(at);
        // The clock runs 16 before each move, so the list sees a drag spread over time and not a
        // jump. The release comes at the last point, with no movement of its own.
        for (int i = 1; i <= 6; ++i) {
            loop.advance(16);
            move({at.x, at.y + step * i});
        }
        up({at.x, at.y + step * 6});
        EXPECT_NE(RowOf(1, 3)->parent()->y(), listY) << "the list moved with the finger";
        // `games` holds the taps of the passes before, so an equal count means that letting go of
        // the drag was not taken for a tap.
        EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc"), games) << "a drag selects no game";
        for (int i = 0; i < 200; ++i) loop.advance(16);  // the throw settles
        // With mouseChildren off, a tap would have the row itself as its target and not the icon,
        // and a click on the row itself is ignored, as the row-tap test shows. It has to be on
        // again before the next tap.
        EXPECT_TRUE(RowOf(1, 3)->mouseChildren()) << "the drag ended";
        // The drag and the throw have moved the icon, so its middle is measured again; the old
        // point could lie on another row.
        const rt::Point again = Middle(icon);
        ASSERT_TRUE(Inside(stage.hitTarget(again.x, again.y), icon.get()));
        down(again);
        up(again);
        // The count is raised first and then compared: 1, 2 and 3 after the three passes.
        EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc(IOSEQNTW)"), ++games);
    }
}

TEST_F(GameMenu, BackClosesAMenuOpenedByTheButtonElseLogsOutOrAsksToLeave) {
    auto back = menu->child("GameListUI_mc.Fun0_btn");
    ASSERT_NE(back, nullptr);
    // This opening goes through the command with its flag and the next through the method; both
    // have to leave the menu marked as opened by the button.
    ctl->ezNotifyUIAction({{"sCommand", "EnterGameListUI"}, {"bIsBtnClick", true}});
    Click(back);
    EXPECT_EQ(ctl->g_mGameListUI_pldr->parent(), nullptr) << "the lobby took it off";
    ctl->EnterGameListUI(true);
    ctl->ezRevMobileKeyEvent(MobileLobbyUI::kBackKey);
    EXPECT_EQ(ctl->g_mGameListUI_pldr->parent(), nullptr);
    // The sum is zero only if neither way out was taken, so closing by button and by key both
    // stayed inside the lobby.
    EXPECT_EQ(ShellCount("Shell.BackToLoginUI") + ShellCount("Shell.AskAPPExitNativeDialog"), 0u);

    // Opened without the button there is nothing to go back to: the key asks whether to leave the
    // app and the menu stays, while the menu's own button logs out.
    ctl->EnterGameListUI(false);
    ctl->ezRevMobileKeyEvent(MobileLobbyUI::kBackKey);
    EXPECT_EQ(ShellCount("Shell.AskAPPExitNativeDialog"), 1u);
    EXPECT_NE(ctl->g_mGameListUI_pldr->parent(), nullptr);
    Click(back);
    EXPECT_EQ(CountCalls("LobbyUI.CloseGetLot"), 1u);
    EXPECT_EQ(ShellCount("Shell.SaveLocalSetting"), 1u);
    EXPECT_EQ(ShellCount("Shell.BackToLoginUI(true)"), 1u);
}

TEST_F(GameMenu, TheMenuLiesOverTheLobbyWithoutChangingTheSubScreen) {
    auto zoneRoot = ctl->GetModuleRoot("ZoneUI");
    ctl->EnterGameListUI(true);
    EXPECT_FALSE(zoneRoot->visible());
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");
    // The same flag brings up the leave question when no game was chosen yet; here SetUp has run a
    // game's chain, so the lobby under the menu simply shows again.
    ctl->LeaveGameListUI(true);
    EXPECT_TRUE(zoneRoot->visible());
    EXPECT_EQ(ShellCount("Shell.AskAPPExitNativeDialog"), 0u) << "a game is chosen";
}

// Uses the menu fixture because the panel's game switch needs the path of the aimed game, and the
// menu module is what knows the paths.
class FreeTicket : public GameMenu {
protected:
    void Press(const char* button) {
        auto b = std::dynamic_pointer_cast<rt::MovieClip>(ctl->g_FreeTicket)
                     ->child(std::string("FreeTick_mc.") + button);
        // A fatal failure here only returns from this helper; the test goes on to its next line.
        ASSERT_NE(b, nullptr);
        Click(b);
    }
};

TEST_F(FreeTicket, ButtonsSwitchToTheAimedGameOrClose) {
    // The number has to be set before the panel is entered, as the text checked below is written
    // from it on entry.
    ctl->g_freeticketnum = 3;
    ctl->EnterFreeTicketUI();
    auto panel = ctl->g_FreeTicket;
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(panel)
                  ->childAs<rt::TextField>("FreeTick_mc.ticknum_txt")
                  ->text(),
              "3");
    // The button aims at SLTEQ, and the switch starts with IOSEQNTW, the same path the menu
    // answers for that code in its second list.
    Press("free1_btn");
    EXPECT_EQ(mainInfo->mChangeGameData.value("sGoGameType", ""), "SLTEQ");
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc(IOSEQNTW)"), 1u);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(ctl->GetNowWorkName(), "Lobby");

    // The race game already current: the panel only closes.
    orb->sGameType = "SLTEQ";
    ctl->EnterFreeTicketUI();
    Press("free1_btn");
    EXPECT_FALSE(panel->visible());
    // Still 1, from the first press: a switch to the game that is already current is not started
    // again.
    EXPECT_EQ(ShellCount("Shell.EnterSelectGameProc"), 1u);
    ctl->EnterFreeTicketUI();
    // This button closes the panel even though it was opened with the race game current.
    Press("free3_btn");
    EXPECT_FALSE(panel->visible());
}

}  // namespace
}  // namespace lobbytest
