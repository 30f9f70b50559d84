// The race table's zone-player list and profile card on the real table: the list's request and
// answers, its three sorts with the shared order flag, tap against drag, flicks and snaps; the
// signed profile request checked by the web server, the card brought to the top for every
// record, its buttons and tap guards on the manual clock, its picture addresses, the statistics
// plug-in's failure; the invitation page's LINE address and invitation-code overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "runtime/display/Sprite.h"
#include "runtime/native/Navigation.h"
#include "tests/modules/race/RaceCommunityFixture.h"

namespace {

using modules::race::EQTableMain;

class RaceCommunity : public racetest::RaceCommunityFixture {
protected:
    // Five players: two of LEVEL 3 around one of LEVEL 12, one whose level is not in the list,
    // one without a level; guild names of 2, 5, 3, 0 and 1 Thai letters.
    static rt::Json FivePlayers() {
        auto p = [](const char* n, const char* level, int64_t coin, const char* guild, int64_t id) {
            return rt::Json{{"nickname", n}, {"game_level", level}, {"coin", coin},
                            {"guild_name", guild}, {"hst_id", id}, {"isFriend", id == 7002}};
        };
        return rt::Json::array({p("A", "LEVEL 3", 500, "กข", 7001), p("B", "LEVEL 12", 900, "กขคงจ", 7002),
                                p("C", "LEVEL 3", 500, "กขค", 7003), p("D", "LEVEL 40", 100, "", 7004),
                                p("E", "", 200, "ก", 7005)});
    }
    static rt::Json Players(int n) {
        rt::Json list = rt::Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"nickname", "N" + std::to_string(i)}, {"game_level", "LEVEL 1"}, {"coin", i},
                            {"guild_name", ""}, {"hst_id", 7100 + i}, {"isFriend", false}});
        return list;
    }
    static rt::Json Answer(const rt::Json& players) {
        return {{"proto", "ZON2GCT_RSP_PLAYERS_LIST_PL"}, {"players", players}};
    }
    void OpenList() {
        OpenMenu();
        from = Received();
        Tap("backPanel_mc.zonePlayer_btn");
        ASSERT_TRUE(loop.pumpUntil([&] { return !Lists("PLAYERS", from).empty(); }, 3000));
    }
    std::shared_ptr<rt::MovieClip> PL(const std::string& path) {
        auto c = Table()->playerList->childAs<rt::MovieClip>(path);
        EXPECT_NE(c, nullptr) << path;
        return c ? c : std::make_shared<rt::MovieClip>();
    }
    std::shared_ptr<rt::MovieClip> Layer() { return Table()->PlayerLayer(); }
    std::shared_ptr<rt::MovieClip> RowClip(int i) { return Layer()->childAs<rt::MovieClip>("friend_" + std::to_string(i)); }
    std::string Names() {
        std::string s;
        for (int i = 0; auto r = RowClip(i); ++i) s += r->childAs<rt::TextField>("Nickname_txt")->text();
        return s;
    }
    void Sort(int i) { Click(*PL("SocialUI_mc.OrbSocialPage_mc.Fun" + std::to_string(i) + "_mc")); }
    size_t ProfileRequests() {
        size_t n = 0;
        for (const auto& r : web.requests()) n += r.path == racetest::kProfilePath;
        return n;
    }
    std::string CardText(const char* f) { return Card()->Text(f) ? Card()->Text(f)->text() : "<none>"; }
    double Window() { return Card()->childAs<rt::DisplayObject>("Change_mc")->scaleX(); }
    // A record handed to the table as the shell hands it a web reply, and the card's opening run.
    void Record(int64_t id, bool bOpen = true) {
        rt::Json rec = testkit::DemoProfileRecord(9001, id, 0, "EQN");
        rec["is_friend"] = id == 7002;
        Table()->ezRevProtocol(rec);
        if (bOpen) {
            ASSERT_TRUE(Settle([&] { return Card()->g_bListen; }));
        }
    }
    // Pumps the network and runs the manual clock on in 50 ms steps until `done` (at most 5 s).
    bool Settle(const std::function<bool()>& done) {
        for (int i = 0; i < 100; ++i) {
            if (loop.pumpUntil(done, 20)) return true;
            loop.advance(50);
        }
        return done();
    }
    size_t Count(const char* proto) {
        loop.pumpUntil([] { return false; }, 100);
        return Sent(proto, from).size();
    }
    size_t from = 0;
};

TEST_F(RaceCommunity, TheListAsksOnceAndTheSortsShareOneOrderFlag) {
    Granted();
    OpenList();
    ASSERT_EQ(Lists("PLAYERS", from).size(), 1u);
    EXPECT_EQ(Lists("PLAYERS", from)[0],
              (rt::Json{{"sort_type", 0}, {"sort_sp", 1}, {"page", 0}, {"proto", "GCT2SVR_REQ_COMMUNITY_LIST_PL"}}));
    EXPECT_TRUE(PL("SocialUI_mc.LoadingMask_mc")->visible());
    Deliver({Answer(FivePlayers())});
    EXPECT_FALSE(PL("SocialUI_mc.LoadingMask_mc")->visible());
    EXPECT_EQ(Names(), "ABCDE");
    EXPECT_DOUBLE_EQ(RowClip(4)->y(), 4 * 23.6);
    EXPECT_EQ(Layer()->y(), 40);
    Sort(1);  // level, highest first: D (not in the list) goes last; A before C
    EXPECT_EQ(Names(), "BACED");
    Sort(2);  // coins, now lowest first: the two 500s keep their order
    EXPECT_EQ(Names(), "DEACB");
    Sort(3);  // guild names, longest first; the short ones keep their order
    EXPECT_EQ(Names(), "BCDEA");
    EXPECT_EQ(Table()->PlayerIDListArr, (std::vector<int64_t>{7002, 7003, 7004, 7005, 7001}));
    EXPECT_EQ(Table()->PlayerFriendListArr[0], true);
    Sort(1);  // level, lowest first: the empty level is the list's first; D is last again
    EXPECT_EQ(Names(), "ECABD");
    EXPECT_EQ(Table()->PlayerIDListArr, (std::vector<int64_t>{7005, 7003, 7001, 7002, 7004}));
}

TEST_F(RaceCommunity, AnAnswerReplacesTheRowsAndOneForAClosedListIsDropped) {
    Granted();
    OpenList();
    Deliver({Answer(Players(3))});
    Deliver({Answer(Players(2))});
    EXPECT_EQ(Names(), "N0N1");
    Click(*PL("SocialUI_mc.Fun4_mc"));
    EXPECT_EQ(Table()->playerList->parent(), nullptr);
    EXPECT_FALSE(Table()->g_isPlayList);
    Deliver({Answer(Players(4))});
    EXPECT_EQ(Names(), "");
    EXPECT_FALSE(Table()->g_isPlayList);
    OpenList();
    EXPECT_EQ(Names(), "");
    EXPECT_TRUE(PL("SocialUI_mc.LoadingMask_mc")->visible());
}

TEST_F(RaceCommunity, ARowTapNotADragAsksTheSignedRecordAndTheCardComesToTheTop) {
    Granted();
    OpenList();
    Deliver({Answer(FivePlayers())});
    Sort(1);
    auto& row1 = *RowClip(1)->childAs<rt::DisplayObject>("btn_1");  // A after the level sort
    Drag(row1, -10, 100);
    loop.advance(1000);
    Layer()->setY(40);
    EXPECT_EQ(ProfileRequests(), 0u) << "a press that moved 10 px is a drag";
    Drag(row1, -9, 100);
    EXPECT_EQ(Watch(), "Profile&Social&Normal");
    ASSERT_TRUE(Settle([&] { return CardText("Name_txt") == "Player7001"; }));
    // The record's request, whatever the card asks beside it (its picture may be asked first).
    const auto reqs = web.requests();
    const auto record = std::find_if(reqs.rbegin(), reqs.rend(),
                                     [](const auto& r) { return r.path.ends_with("orbmGameScore.action"); });
    ASSERT_NE(record, reqs.rend());
    EXPECT_EQ(SignedInfo(record->query).rfind("hstID1=9001&hstID2=7001&lang=th&mode=0&gameType=EQN&", 0), 0u)
        << record->query;
    // The signed query reaches no debug line.
    const std::string signedPart = record->query.substr(5, 24);
    for (const auto& l : root->lines) EXPECT_EQ(l.find(signedPart), std::string::npos) << l;
    EXPECT_EQ(Table()->getChildIndex(Card().get()), Table()->numChildren() - 1);
    EXPECT_EQ(CardText("Coin_txt"), "250,000");
    EXPECT_EQ(Watch(), "");
    // The first record waits for the statistics plug-in from the patch server, then opens.
    ASSERT_TRUE(Settle([&] { return Card()->g_bListen; }));
    EXPECT_DOUBLE_EQ(Window(), root->bc_g_mGCTParam->iMobileScale);
    auto info = Card()->Clip("Info_mc");
    ASSERT_EQ(info->numChildren(), 1);
    // Closed by its button, the card stays on top, unseen; the list takes taps again.
    Click(*Card()->Clip("Fun0_mc"));
    ASSERT_TRUE(Settle([&] { return Window() == 0; }));
    // The lobby's SetUIVisibleStatus takes the closing's input mask off; this table has no lobby.
    root->SetLobbyMaskStatus(false);
    // The next record: the card leaves and re-enters (its start shrinks the window again).
    Drag(*RowClip(0)->childAs<rt::DisplayObject>("btn_0"), 0, 50);
    ASSERT_TRUE(loop.pumpUntil([&] { return CardText("Name_txt") == "Player7002"; }, 5000));
    EXPECT_DOUBLE_EQ(Window(), 0.05);  // closed at 0, started again at 0.05
    EXPECT_FALSE(Card()->g_bListen);
    ASSERT_TRUE(Settle([&] { return Card()->g_bListen; }));
    EXPECT_EQ(ProfileRequests(), 2u);
}

TEST_F(RaceCommunity, TheModuleRootAnswersTheCardsNeighbourQueryAndClosesTheCard) {
    Granted();
    OpenList();
    Deliver({Answer(FivePlayers())});
    Drag(*RowClip(1)->childAs<rt::DisplayObject>("btn_1"), 0, 50);  // B, 7002
    ASSERT_TRUE(Settle([&] { return CardText("Name_txt") == "Player7002"; }));
    // Through the shell's "GameUI" root by name, as the card reaches the table.
    auto game = root->GetInterface("GameUI");
    ASSERT_NE(game, nullptr);
    rt::Value next, prev;
    ASSERT_TRUE(game->tryCallMethod("GetSocialProfileData", {rt::Value(false)}, &next));
    EXPECT_EQ(next.toJson().value("iHstID", int64_t{0}), 7003);
    ASSERT_TRUE(game->tryCallMethod("GetSocialProfileData", {rt::Value(true)}, &prev));
    EXPECT_EQ(prev.toJson().value("iHstID", int64_t{0}), 7002);
    ASSERT_EQ(Card()->parent(), Table().get());
    ASSERT_TRUE(game->tryCallMethod("SetCloseProfileUI"));
    EXPECT_EQ(Card()->parent(), nullptr);
}

TEST_F(RaceCommunity, TheListFlicksAndSnapsForThirtyRows) {
    Granted();
    OpenList();
    Deliver({Answer(Players(30))});
    auto layer = Layer();
    auto at = [&](double y) {
        loop.advance(2000);
        layer->setY(y);
    };
    at(-300);  // 100 px down in 0.2 s: 84.5 px further in 0.2 s
    Drag(*RowClip(17), 100, 200);
    EXPECT_NEAR(layer->y(), -200, 0.01);
    loop.advance(200);
    EXPECT_NEAR(layer->y(), -115.5, 0.01);
    at(-480);  // past -493 (-17 x 29): taken off the finger and snapped to -458
    Drag(*RowClip(26), -14, 100);
    loop.advance(500);
    EXPECT_NEAR(layer->y(), -458, 0.01);
    at(-300);  // a flick ending at or below -435 snaps there too
    Drag(*RowClip(19), -100, 200);
    loop.advance(700);
    EXPECT_NEAR(layer->y(), -458, 0.01);
    at(-300);  // after more than 0.7 s nothing moves
    Drag(*RowClip(19), -30, 800);
    loop.advance(2000);
    EXPECT_NEAR(layer->y(), -330, 0.01);
    at(0);  // a flick that leaves it at 40 or more settles at 38
    Drag(*RowClip(5), 30, 200);
    loop.advance(1000);
    EXPECT_NEAR(layer->y(), 38, 0.01);
}

TEST_F(RaceCommunity, TheCardsButtonsFollowWhoseRecordItIs) {
    Granted();
    root->g_mPlayerParam->sMemberLevel = "VIP4";
    std::vector<std::string> refreshed;  // the member level of each lobby bar refresh
    // The lobby controller stands behind the table: only its bar refresh is noted.
    auto lobby = std::make_shared<rt::Sprite>();
    root->g_mLobbyUI_mc = lobby;
    lobby->setDynamicMethod("UpdateLobbyPlayerInfo", [&](const rt::Args& a) {
        refreshed.push_back(a.size() > 3 ? a[3].toString() : "<none>");
        return rt::Value();
    });
    struct Case {
        int64_t id;
        bool add, remove, store, guild;
    } cases[] = {{7003, true, false, false, true}, {7002, false, true, false, true}, {9001, false, false, false, true}};
    for (const Case& c : cases) {
        Record(c.id);
        EXPECT_EQ(Card()->Clip("Fun2_mc")->visible(), c.add) << c.id;
        EXPECT_EQ(Card()->Clip("Fun3_mc")->visible(), c.remove) << c.id;
        EXPECT_EQ(Card()->Clip("Fun4_mc")->visible(), c.store) << c.id;
        EXPECT_EQ(Card()->Clip("Fun7_mc")->visible(), c.guild) << c.id;
        EXPECT_FALSE(Card()->Clip("Fun1_mc")->visible());
        EXPECT_FALSE(Card()->Clip("Fun5_mc")->visible());
    }
    // The own record's coins refresh the local ones and the bar, whose member level is kept: the
    // bar clears one it is not given.
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 1000000);
    EXPECT_EQ(refreshed, std::vector<std::string>{"VIP4"});
}

TEST_F(RaceCommunity, FriendAndLoudhailerGuardsRunOnTheMillisecondClock) {
    Granted();
    Record(7003);
    from = Received();
    Click(*Card()->Clip("Fun2_mc"));
    EXPECT_EQ(BoxText(), "request sent");
    EXPECT_EQ(Count("GCT2GWY_NTF_ADD_FRIEND"), 1u);
    loop.advance(4999);
    Click(*Card()->Clip("Fun2_mc"));
    EXPECT_EQ(BoxText(), "wait a moment");
    EXPECT_EQ(Count("GCT2GWY_NTF_ADD_FRIEND"), 1u);
    loop.advance(1);
    Click(*Card()->Clip("Fun2_mc"));
    EXPECT_EQ(Count("GCT2GWY_NTF_ADD_FRIEND"), 2u);
    EXPECT_EQ(Sent("GCT2GWY_NTF_ADD_FRIEND", from)[0].value("hst_id_slave", 0), 7003);

    Click(*Card()->Clip("Fun7_mc"));
    EXPECT_EQ(BoxText(), "profile 4");
    EXPECT_EQ(root->boxes.back().iBtnMode, 1);
    // Cancelled (the box closes, nothing runs): no cool-down.
    Click(*Card()->Clip("Fun7_mc"));
    EXPECT_EQ(BoxText(), "profile 4");
    ConfirmBox();
    EXPECT_EQ(Count("GCT2GWY_REQ_LOUDHAILER"), 1u);
    EXPECT_EQ(Sent("GCT2GWY_REQ_LOUDHAILER", from)[0].value("msg", ""), "profile 3");
    loop.advance(29999);
    Click(*Card()->Clip("Fun7_mc"));
    EXPECT_EQ(BoxText(), "profile 6");
    loop.advance(1);
    root->bc_g_mGCTParam->sNickname = "[GM]Somchai";
    Click(*Card()->Clip("Fun7_mc"));
    EXPECT_EQ(BoxText(), "profile 8");
    root->g_mZoneParam->bGuildWarNow = true;
    Click(*Card()->Clip("Fun7_mc"));
    EXPECT_EQ(BoxText(), "profile 5");
}

TEST_F(RaceCommunity, PictureAddressesTakeOnlyDigitsOnTheConfiguredHosts) {
    Granted();
    Record(7003, false);
    auto card = Card();
    auto rec = [](rt::Json fields) {
        rt::Json r = {{"id", 10001044}, {"fb_id", "-1"}};
        for (auto& [k, v] : fields.items()) r[k] = v;
        return r;
    };
    EXPECT_EQ(card->AvatarAddress(rec({})), web.url("/avatar/44/10001044.png"));
    EXPECT_EQ(card->AvatarAddress(rec({{"fb_id", "1234"}})), web.url("/fb/1234/picture"));
    for (const rt::Json& hostile : {rec({{"fb_id", "1/../x"}}), rec({{"fb_id", "12?a=1"}}),
                                    rec({{"id", "12/../9"}}), rec({{"id", "-5"}})})
        EXPECT_EQ(card->AvatarAddress(hostile), "") << hostile.dump();
    // The viewer's own record without an uploaded picture loads nothing: the built-in frame.
    EXPECT_EQ(card->AvatarAddress(rec({{"id", 9001}})), "");
    EXPECT_EQ(card->GuildAddress(rec({{"guild_id", 9000229}, {"guild_type", "normal"}})),
              web.url("/guild/229/9000229.png"));
    EXPECT_EQ(card->GuildAddress(rec({{"guild_id", 9000229}})), web.url("/guild/default.png"));
    EXPECT_EQ(card->GuildAddress(rec({{"guild_id", 0}, {"guild_type", "normal"}})), "");
    EXPECT_EQ(card->GuildAddress(rec({{"guild_id", "../1"}, {"guild_type", "normal"}})), "");
    EXPECT_EQ(card->MedalAddress(rec({{"medals_id", 5}})), web.url("/medal/5.png"));
    EXPECT_EQ(card->MedalAddress(rec({{"medals_id", "5?x=../"}})), "");
    root->g_mLobbyPathList->sOrbMedalPic = "http://elsewhere.example/medal/";
    EXPECT_EQ(card->MedalAddress(rec({{"medals_id", 5}})), "");
}

TEST_F(RaceCommunity, APluginFailingOnTheWaitingRecordClosesTheCardWithCode1) {
    Granted();
    dropPayload = true;
    rt::Json rec = testkit::DemoProfileRecord(9001, 7003, 0, "EQN");
    rec.erase("payload");
    Table()->ezRevProtocol(rec);
    ASSERT_TRUE(Settle([&] { return BoxText() == "profile 1 Code : 1"; }));
    loop.advance(1000);
    EXPECT_FALSE(Card()->g_bListen);
    EXPECT_LT(Window(), 0.1);
}

class RaceInvite : public RaceCommunity {
protected:
    std::shared_ptr<modules::race::EQSocialUI> InvitePage() {
        Granted();
        OpenMenu();
        Tap("backPanel_mc.ranking_btn");
        auto panel = Panel();
        Click(*panel->Clip("Fun3_mc"));
        EXPECT_TRUE(panel->Clip("InvitePage_mc")->visible());
        return panel;
    }
};

TEST_F(RaceInvite, TheLineAddressEncodesTheNicknameAndOpensOnlyLineOrHttps) {
    auto panel = InvitePage();
    root->bc_g_mGCTParam->sNickname = "A&B #C";
    EXPECT_EQ(panel->LineAddress(), "line://msg/text/A%26B%20%23C%20code%209001%0Aandroid");
    root->g_mLanguageObj["SocialMsg26"] = "javascript:alert(1)//";
    EXPECT_EQ(panel->LineAddress(), "");
    rt::Navigation::clearRecords();
    Click(*panel->Clip("InvitePage_mc.Fun2_mc"));
    EXPECT_TRUE(rt::Navigation::records().empty());
}

TEST_F(RaceInvite, TheMarkCoversTheCodeEntryFromLevelRankFiveOrOnTheDesktop) {
    auto& player = *root->g_mPlayerParam;
    const rt::Json& titles = root->g_mLobbyParam->sOrbLevelList;
    struct Case {
        int rank;
        const char* pc;
        bool mark;
    } cases[] = {{4, "0", false}, {5, "0", true}, {1, "1", true}, {-1, "0", false}};
    auto panel = InvitePage();
    for (const Case& c : cases) {
        player.sPlayerLevel = c.rank < 0 ? "no such title" : titles[size_t(c.rank)].get<std::string>();
        player.sIsPC = c.pc;
        Click(*panel->Clip("Fun2_mc"));
        EXPECT_FALSE(panel->Clip("mark_mc")->visible()) << "only over the invitation page";
        Click(*panel->Clip("Fun3_mc"));
        EXPECT_EQ(panel->Clip("mark_mc")->visible(), c.mark) << c.rank << " " << c.pc;
    }
}

TEST_F(RaceInvite, TheCodesOverlayEndsWithItsReplyWhenNoSocialScreenTakesIt) {
    web.on(racetest::kInvitePath,
           testkit::Reply::text(R"({"proto":"WEB2GCT_RSP_INVITE_CODE","reason":"welcome aboard"})"));
    auto panel = InvitePage();
    Click(*panel->Clip("InvitePage_mc.Fun1_mc"));
    EXPECT_EQ(BoxText(), "social 22");  // empty: nothing sent
    EXPECT_EQ(BoxType(), "Noraml");
    panel->Text("InvitePage_mc.InviteCode_txt")->setText("12345678");
    Click(*panel->Clip("InvitePage_mc.Fun1_mc"));
    EXPECT_EQ(panel->Text("InvitePage_mc.InviteCode_txt")->text(), "");
    EXPECT_EQ(Page(), 4);
    KeepPage();
    EXPECT_EQ(Watch(), "InviteCode");
    ASSERT_TRUE(loop.pumpUntil([&] { return BoxText() == "welcome aboard"; }, 5000));
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(BoxType(), "Normal");
    const auto reqs = web.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(SignedInfo(reqs[0].query).rfind("hstID1=9001&hstID2=12345678&sessionkeyhash=", 0), 0u);
    EXPECT_NE(reqs[0].query.find("&nickname1=Somchai"), std::string::npos);
    for (const auto& l : root->lines) EXPECT_EQ(l.find(reqs[0].query.substr(5, 24)), std::string::npos) << l;
    EXPECT_EQ(panel->Text("InvitePage_mc.InviteCode_txt")->maxChars(), 8);
}

}  // namespace
