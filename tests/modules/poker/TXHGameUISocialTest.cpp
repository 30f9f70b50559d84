// The table's social side on the real shell: quick phrases shown only when they are the mood
// panel's own, system talk in the shell's banner, moods and their sounds, the mute list, the
// player card's record by viewer, gifts that need a second seated player, and the gift queue
// that flies one gift every 2.6 s on the manual clock.
#include <gtest/gtest.h>

#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {
namespace {

using Names = std::vector<std::string>;

// Puts a test on an entered table with known message texts and "th" as the gateway language. A
// test seats its players with At(), then delivers server packets or plays a panel's answer through
// Report(), and reads back what the view, the mixer or the server received.
class TableSocial : public SeatFixture {
protected:
    void SetUp() override {
        SeatFixture::SetUp();
        auto& lang = root->g_mLanguageObj;
        // The phrase of an entry written a=b is the part after the equals sign: the talk test
        // expects "good luck" to be shown and the whole "hello=good luck" to be refused. GameMsg2
        // has no equals sign and counts whole.
        lang["GameMsg1"] = "hello=good luck";
        lang["GameMsg2"] = "nice hand";
        lang["GameMsg6"] = "nobody to give to";
        lang["GameMsg37"] = "gifts need two players";
        root->g_mOrbParam->sGateWayLang = "th";
    }
    // Seated at seat 0 (show index 0) with the others at their own seats, or standing.
    std::shared_ptr<modules::poker::TXHGameUI> At(const std::vector<int32_t>& others,
                                                   bool bSeated = true) {
        // Enters the table anew, so a test that calls At() again first goes back to the lobby and
        // lets the loop run idle.
        auto t = Entered();
        rt::Json players = rt::Json::array();
        if (bSeated) players.push_back(Player(0, kMe));
        // The player id is the seat times eleven, so seat 3 holds 33 and seat 6 holds 66. Keep
        // seat 0 out of the list: it would give the id 0 and share the own player's seat.
        for (int32_t seat : others) players.push_back(Player(seat, seat * 11));
        Apply(Info(Config("txhpoker", 100, 200, 2000), bSeated ? Player(0, kMe) : Standing(50000),
                   players));
        // Entering and applying the table info may call the view too; emptying the records here
        // lets a test count just what it causes itself.
        ViewCalls().clear();
        mixer.clearRecords();
        return t;
    }
    Names Sounds() const {
        Names out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r.sound);
        return out;
    }
    // A report from a panel double, as the panel sends it.
    static void Report(const std::string& sWhoOp, int32_t iKind, int32_t iIndex,
                       const rt::Json& mData = rt::Json::object()) {
        // The panel has to be open already: the callback comes from the arguments of its latest
        // opening call, and the first one found there gets the kind, the index and the data.
        const auto calls = Calls(sWhoOp);
        // A failed ASSERT returns from this helper alone; the test that called it goes on to its
        // own checks.
        ASSERT_FALSE(calls.empty()) << sWhoOp;
        for (const rt::Value& v : calls.back().args) {
            if (!v.isCallback()) continue;
            v.toCallback()({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}), rt::Value(mData)});
            return;
        }
        FAIL() << sWhoOp << " got no report callback";
    }
    // A result of 0 is a gift that went through. With a failure the text "short" ends up in the
    // player's message box.
    static rt::Json Gift(int64_t iSource, int64_t iTarget, int64_t iResult = 0) {
        return {{"proto", "TXH2GCT_RSP_GIFT_PL"}, {"result", Result(iResult, "short")},
                {"source_hst_id", iSource},       {"target_hst_id", iTarget},
                {"source_coin", 777},             {"gift_type", 1},
                {"gift_no", 2}};
    }
};

TEST_F(TableSocial, TalkShowsOnlyTheMoodPanelsPhrasesAndSystemTalkGoesToTheBanner) {
    // The entry saved when the double took its place is registered again, so this test runs the
    // real mood panel and its own list of phrases.
    const auto& real = doubles.saved.at("TXHGMoodUI");
    ASSERT_TRUE(real);
    rt::ClassRegistry::add("TXHGMoodUI", real->factory, real->clipClass);
    Names banner;
    root->setDynamicMethod("SetRealTimeMsg", [&](const rt::Args& a) {
        banner.push_back(a.at(0).toString());
        return rt::Value();
    });
    At({3});
    struct Case {
        int64_t iHstID;
        const char* sTalk;
        bool bShown;
    };
    // The match is exact: a trailing space or the raw language entry is enough to refuse a talk.
    const Case cases[] = {{33, "good luck", true}, {33, "nice hand", true}, {33, "good luck ", false},
                          {33, "hello=good luck", false}, {33, "any text", false},
                          {99, "hello", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sTalk);
        ViewCalls().clear();
        Deliver({{{"proto", "TXH2GCT_NTF_TALK_PL"}, {"hst_id", c.iHstID}, {"talk", c.sTalk}}});
        const auto shown = Calls("DNGameUI_mc.ShowMoodMessage");
        ASSERT_EQ(shown.size(), c.bShown ? 1u : 0u);
        if (c.bShown) {
            EXPECT_EQ(shown[0].args.at(0).toInt(), 3);
            EXPECT_EQ(shown[0].args.at(1).toString(), c.sTalk);
        }
    }
    // The id 0 marks system talk. Its text is itself JSON with one entry per language, and the
    // "th" entry is picked because SetUp made that the gateway language.
    Deliver({{{"proto", "TXH2GCT_NTF_TALK_PL"},
              {"hst_id", 0},
              {"talk", rt::Json{{"en", "closing"}, {"th", "<b>ปิด</b>"}}.dump()}}});
    EXPECT_EQ(banner, Names{"<b>ปิด</b>"}) << "the gateway language's text, as it came";
    // The last case above drew nothing after its own clear, so this covers the system talk as
    // well: it must not appear at a seat.
    EXPECT_TRUE(Calls("DNGameUI_mc.ShowMoodMessage").empty());
}

TEST_F(TableSocial, AMoodPlaysItsSoundAndShowsOnTheSendersSeat) {
    At({2, 5});
    struct Case {
        int64_t iHstID;
        int32_t iMood;
        const char* sSound;  // empty: none
        int32_t iShow;       // -1: nothing shown
    };
    // The sound's number is not the mood's number: 16 plays Mood4 and 22 plays Mood0. Mood 24 has
    // an effect but no sound, and a sender who is not at the table gives neither.
    const Case cases[] = {{22, 16, "TXH_SE_Mood4", 2}, {55, 22, "TXH_SE_Mood0", 5},
                          {22, 6, "TXH_SE_Mood1", 2},  {22, 24, "", 2},
                          {99, 16, "", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iHstID << " mood " << c.iMood);
        ViewCalls().clear();
        mixer.clearRecords();
        Deliver({{{"proto", "TXH2GCT_NTF_MOOD_PL"}, {"hst_id", c.iHstID}, {"mood", c.iMood}}});
        // An empty sSound is compared with an empty list, so a sound played where none is due
        // fails the case.
        EXPECT_EQ(Sounds(), *c.sSound ? Names{c.sSound} : Names{});
        const auto shown = Calls("DNGameUI_mc.ShowMoodEffect");
        ASSERT_EQ(shown.size(), c.iShow >= 0 ? 1u : 0u);
        if (c.iShow >= 0) {
            EXPECT_EQ(shown[0].args.at(0).toInt(), c.iShow);
            EXPECT_EQ(shown[0].args.at(1).toInt(), c.iMood);
        }
    }
}

TEST_F(TableSocial, MoodsAndPhrasesSentFromThePanelNeedASeatAndCoolTheButtonDown) {
    auto t = At({2});
    // Opening the panel hands its double the callback that Report() uses below.
    t->SetMoodUIStatus(true);
    // Kind 1 sends the index as a mood and kind 2 sends the text in sMsg. Kind 0 sends nothing,
    // which is why three reports give two packets and two cooldowns.
    Report("MoodUI_mc.UIStartAnime", 1, 7);
    Report("MoodUI_mc.UIStartAnime", 2, 1, {{"sMsg", "good luck"}});
    Report("MoodUI_mc.UIStartAnime", 0, 0);
    const auto moods = Actions("GCT2TXH_NTF_MOOD_PL", 1);
    ASSERT_EQ(moods.size(), 1u);
    EXPECT_EQ(moods[0]["mood"], 7);
    EXPECT_EQ(moods[0]["hst_id"], kMe);
    const auto talks = Actions("GCT2TXH_NTF_TALK_PL", 1);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0]["talk"], "good luck");
    EXPECT_EQ(Calls("DownUI_mc.SetSendMoodCDTime").size(), 2u);

    // Standing, the mood and the gift shop request are not sent.
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    t = At({2, 3}, false);
    // These calls go past the panels straight to the senders, so the check for a seat has to be in
    // the senders themselves.
    t->Pkt_GCT2SRV_NTF_MOOD_PL(3);
    t->Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL(-1, "");
    t->Pkt_GCT2SRV_NTF_GIFT_PL(22, 1, 1);
    // Gives a packet sent by mistake time to arrive before the counts. The one mood counted below
    // is the one sent while seated.
    loop.advance(200);
    EXPECT_EQ(Actions("GCT2TXH_NTF_MOOD_PL").size(), 1u);
    EXPECT_TRUE(Actions("GCT2TXH_REQ_GIFT_STORE_INFO_PL").empty());
    EXPECT_TRUE(Actions("GCT2TXH_REQ_GIFT_PL").empty());
}

TEST_F(TableSocial, TheMuteListHoldsEachPlayerOnceAndMarksHimAgainWhenHeSitsAgain) {
    auto t = At({3});
    auto& bans = t->g_mTXHParam->aBanList;
    auto mute = [&](bool bOn) {
        // Button 3 mutes and button 4 lifts the mute.
        t->PlayerInfoUIBtnProc(0, bOn ? 3 : 4, {{"iHstID", 33}, {"bEnabled", bOn}});
    };
    mute(true);
    // The second mute leaves one entry in the list but still tells the server, hence two packets
    // below.
    mute(true);
    EXPECT_EQ(bans, std::vector<int64_t>{33});
    EXPECT_TRUE(t->g_mPlayerData[3]->bIsBeBan);
    const auto sent = Actions("GCT2TXH_NTF_BAN_TALK_PL", 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["banned_hst_id"], 33);
    EXPECT_EQ(sent[0]["enable"], true);

    // The mark belongs to the seat and the list to the table: leaving clears the first and keeps
    // the second, so player 33 is marked again when he sits at seat 4.
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_LEAVE_PL"}, {"hst_id", 33}, {"seat_id", 3}}});
    EXPECT_FALSE(t->g_mPlayerData[3]->bIsBeBan) << "cleared with the seat";
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_SIT_DOWN_PL"}, {"player", Player(4, 33).dump()}}});
    EXPECT_TRUE(t->g_mPlayerData[4]->bIsBeBan) << "muted again from the list";

    mute(false);
    mute(false);
    EXPECT_TRUE(bans.empty());
    EXPECT_FALSE(t->g_mPlayerData[4]->bIsBeBan);
    // A report about a player who left does nothing.
    t->PlayerInfoUIBtnProc(0, 3, {{"iHstID", 77}, {"bEnabled", true}});
    EXPECT_TRUE(bans.empty());
}

TEST_F(TableSocial, ThePlayerCardsRecordByViewerAndItsFriendRequest) {
    struct Case {
        bool bSeated;
        int64_t iHstID;
        int32_t iMode;  // -1: no card
    };
    // A seated viewer gets mode 0 for another player and mode 1 for himself, a standing viewer
    // gets mode 2, and an id not at the table opens no card.
    const Case cases[] = {{true, 33, 0}, {true, kMe, 1}, {false, 33, 2}, {true, 99, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSeated << " " << c.iHstID);
        auto t = At({3}, c.bSeated);
        Deliver({{{"proto", "TXH2GCT_RSP_PLAYER_INFO_PL"},
                  {"hst_id", c.iHstID},
                  {"nickname", "n"},
                  {"player_score", rt::Json{{"rounds", 0}, {"all_in", 0}}.dump()}}});
        const auto cards = Calls("PlayerInfo_mc.UIStartAnime");
        ASSERT_EQ(cards.size(), c.iMode >= 0 ? 1u : 0u);
        if (c.iMode >= 0) {
            const rt::Json info = cards[0].args.at(0).toJson();
            EXPECT_EQ(info["mode"], c.iMode);
            EXPECT_EQ(info["decodePL"]["rounds"], 0);
            // The lookup is safe to use as an index here because a card was opened, which the
            // cases expect just for players at the table.
            const auto& seat = t->g_mPlayerData[static_cast<size_t>(t->GetTablePlayerIndex(c.iHstID))];
            EXPECT_EQ(info["avatar_code"], seat->sRoleSoundID);
            EXPECT_EQ(info["is_ban"], false);
            EXPECT_EQ(info["is_pic"], false) << "the view double loads no picture";
            EXPECT_TRUE(cards[0].args.at(2).isCallback()) << "the money formatter";
        }
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    auto t = At({3});
    // Button 2 marks the player as asked and sends the friend request as a private chat to his
    // nickname, through the gateway and not as a table action.
    t->PlayerInfoUIBtnProc(0, 2, {{"iHstID", 33}});
    EXPECT_TRUE(t->g_mPlayerData[3]->bIsBeAdd);
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_NTF_CHAT"));
    const auto chats = Sent("GCT2GWY_NTF_CHAT");
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0]["channel"], "private");
    EXPECT_EQ(chats[0]["to_nickname"], "p33");
    EXPECT_EQ(chats[0]["msg"], "/加好友");
    t->PlayerInfoUIBtnProc(0, 1, {{"iHstID", 33}});
    const auto shop = Actions("GCT2TXH_REQ_GIFT_STORE_INFO_PL", 1);
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0]["target_hst_id"], 33);
    EXPECT_EQ(shop[0]["target_nickname"], "p33");
}

TEST_F(TableSocial, GiftsNeedASecondSeatedPlayerAndGoToTheChosenOneOrToAll) {
    auto t = At({});
    const rt::Json pick = {{"iTargetID", -1}, {"iGiftType", 1}, {"iGiftNo", 3}};
    // The player sits alone here. The shop's send button and the target picker refuse with
    // different messages, GameMsg37 and GameMsg6.
    t->GiftUIBtnProc(0, 2, pick);
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "gifts need two players");
    t->SetGiftSelectUIStatus(true, pick);
    EXPECT_EQ(root->boxes.back().sMeg, "nobody to give to");
    EXPECT_TRUE(Calls("GiftSelectUI_mc.SetUIStatus").empty());
    EXPECT_TRUE(Actions("GCT2TXH_REQ_GIFT_PL").empty());
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();

    t = At({2, 6});
    Deliver({{{"proto", "TXH2GCT_RSP_GIFT_STORE_INFO_PL"},
              {"result", Result(0)},
              {"target_hst_id", -1},
              {"target_nickname", ""},
              {"id_level", "1"},
              {"gift_price", rt::Json::array({{10, 20}, {30}, {}, {}})}}});
    EXPECT_EQ(Calls("DownUI_mc.ClearSendGiftBtnCDTime").size(), 1u);
    const auto shops = Calls("GiftUI_mc.UIStartAnime");
    ASSERT_EQ(shops.size(), 1u);
    // The own player counts too: seats 0, 2 and 6 make three.
    EXPECT_EQ(shops[0].args.at(0).toJson()["iTotalPlayer"], 3);
    EXPECT_EQ(shops[0].args.at(0).toJson()["mPriceList"][0][1], 20);
    // Button 2 sends the gift at once to the target in the data, while button 3 sends nothing yet
    // and opens the picker.
    Report("GiftUI_mc.UIStartAnime", 0, 2, pick);
    Report("GiftUI_mc.UIStartAnime", 0, 3, {{"iTargetID", -2}, {"iGiftType", 2}, {"iGiftNo", 0}});
    const auto pickers = Calls("GiftSelectUI_mc.SetUIStatus");
    ASSERT_EQ(pickers.size(), 1u);
    // The list is the show index less one, so the players at 2 and 6 become 1 and 5.
    EXPECT_EQ(pickers[0].args.at(1).toJson()["mHavePlayerList"], rt::Json::array({1, 5}))
        << "never show index 0";
    // The picker's answer, unlike its list, is a plain show index: 6 is the player 66.
    Report("GiftSelectUI_mc.SetUIStatus", 0, 6, {{"iGiftType", 2}, {"iGiftNo", 0}});
    const auto gifts = Actions("GCT2TXH_REQ_GIFT_PL", 2);
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0]["hst_id"], -1);
    EXPECT_EQ(gifts[0]["gift_no"], 3);
    EXPECT_EQ(gifts[1]["hst_id"], 66);
    EXPECT_EQ(gifts[1]["gift_type"], 2);
    EXPECT_EQ(Calls("DownUI_mc.SetSendGiftCDTime").size(), 2u);
}

TEST_F(TableSocial, GiftRepliesFlyOneEvery2600msAndSkipWhatCannotFly) {
    auto t = At({2, 3, 4});
    // All three arrive together; the first flies at once and the other two wait in the queue.
    Deliver({Gift(33, -1), Gift(22, 44), Gift(44, kMe)});
    EXPECT_EQ(t->g_mPlayerData[3]->iCoin, 777) << "the sender's coins after paying";
    // The first argument tells a flight shown (true) from one taken away (false), so the hides are
    // the flights less the shows.
    auto flights = [&] { return Calls("DNGameUI_mc.SetGiftAnime"); };
    auto shows = [&] {
        std::vector<ViewCall> out;
        for (const auto& c : flights())
            if (c.args.at(0).toBool()) out.push_back(c);
        return out;
    };
    ASSERT_EQ(shows().size(), 1u);
    EXPECT_EQ(shows()[0].args.at(1).toJson()["iTargetIndex"], rt::Json::array({0, 2, 4}))
        << "to everyone else seated, me included";
    EXPECT_EQ(shows()[0].args.at(1).toJson()["iSourceIndex"], 3);
    // One millisecond short of the interval nothing moves; the next one starts the second gift.
    loop.advance(2599);
    EXPECT_EQ(shows().size(), 1u);
    loop.advance(1);
    ASSERT_EQ(shows().size(), 2u);
    EXPECT_EQ(shows()[1].args.at(1).toJson()["iTargetIndex"], rt::Json::array({4}));
    // The last giver leaves before his turn: his turn passes with nothing shown.
    Deliver({{{"proto", "TXH2GCT_NTF_PLAYER_LEAVE_PL"}, {"hst_id", 44}, {"seat_id", 4}}});
    // The skipped gift still uses up its 2.6 s, so the queue ends at 3 x 2600 = 7800 ms.
    loop.advance(2600);
    EXPECT_EQ(shows().size(), 2u);
    EXPECT_TRUE(HasLine("UpdateGiftAnime Error 1 : 44"));
    const size_t hides = flights().size() - shows().size();
    loop.advance(2599);
    EXPECT_EQ(flights().size() - shows().size(), hides);
    loop.advance(1);
    EXPECT_EQ(flights().size() - shows().size(), hides + 1) << "the last taken away at 7.8 s";
    EXPECT_FALSE(t->g_mGiftAnimeSchedule->g_bIsRun);

    // No receiver, a sender not at the table, a failure and a lack of coins.
    ViewCalls().clear();
    const size_t boxes = root->boxes.size();
    // The first two replies are dropped without a box. The two failures open one box each, and the
    // result -140 asks about the store as well.
    Deliver({Gift(22, 0), Gift(99, -1), Gift(22, 33, -1), Gift(22, 33, -140)});
    loop.advance(100);
    EXPECT_TRUE(flights().empty());
    ASSERT_EQ(root->boxes.size(), boxes + 2);
    EXPECT_EQ(root->boxes[boxes].sMeg, "short");
    EXPECT_EQ(root->boxes[boxes + 1].sMeg, "short to the store?");
}

TEST_F(TableSocial, TheSeatSummaryGetsEverySeatAndTheMoneyFormatter) {
    auto t = At({2, 5});
    t->SetSimpleInfoUIStatus(true);
    const auto opens = Calls("SimpleInfo_mc.UIStartAnime");
    ASSERT_EQ(opens.size(), 1u);
    const rt::Json seats = opens[0].args.at(0).toJson();
    // Empty seats are passed too, so a position in the list is the seat index.
    ASSERT_EQ(seats.size(), t->g_mPlayerData.size());
    EXPECT_EQ(seats[2]["sNickname"], "p22");
    EXPECT_EQ(seats[2]["iCoin"], 100000);
    EXPECT_EQ(seats[3]["iSeatID"], -1) << "an empty seat";
    EXPECT_EQ(opens[0].args.at(1).toCallback()({rt::Value(int64_t{1234567})}).toString(), "1,234,567");
}

}  // namespace
}  // namespace pokertest
