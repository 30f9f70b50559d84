// The profile card on the real root object against the testkit's web and patch servers: the
// signed request, opening once both the record and the game's plug-in are there, the failures
// of the request, the friend request's cool-down on the manual clock, the buttons by card, the
// steps to the list's previous and next rows, the statistics' pages under a drag, a plug-in that
// does not load, and the plug-in kept or released on a game change.
#include <chrono>
#include <future>
#include <stdexcept>

#include "ProfileScreenShell.h"

#include "testkit/TestGateway.h"

namespace {

using screentest::ScreenFixture;

// The tests drive two kinds of time: PumpUntil waits for answers of the web and patch servers,
// while loop.advance moves animations and time-outs by an exact number of milliseconds. The
// helpers read the card through its display tree and return null or -1 where a part is absent, so
// they can be polled before anything has loaded. One card serves a test until the test resets it.
class ProfileCard : public ScreenFixture {
protected:
    // The plain query of the last profile request, before its signature.
    std::string LastQueryInfo() {
        // Each matching request overwrites the text, so the last one wins. With no profile request
        // at all the result is empty, and a query that does not decode gives "<bad>", so a failed
        // comparison shows which of the two happened.
        std::string info;
        for (const auto& r : web.requests()) {
            if (r.path != testkit::kDemoProfilePath) continue;
            // The first five characters are skipped and the text runs to the first '|'. Without a
            // raw '|' the count wraps to a huge number and substr takes the rest, which is the
            // case of a percent-encoded separator: it appears only after decoding and is cut off
            // two lines further on.
            std::string text = r.query.substr(5, r.query.find('|') - 5);
            if (auto d = rt::decodeURIComponent(text)) text = *d;
            auto bytes = rt::base64Decode(text.substr(0, text.find('|')));
            info = bytes ? std::string(bytes->begin(), bytes->end()) : "<bad>";
        }
        return info;
    }
    size_t ProfileRequests() {
        size_t n = 0;
        for (const auto& r : web.requests()) n += r.path == testkit::kDemoProfilePath;
        return n;
    }
    // The plug-in shown in the statistics area, or null.
    std::shared_ptr<rt::DisplayObject> PluginRoot() {
        // The loader is expected as the first child of the statistics area. An empty area, or a
        // first child of another class, gives null, so a wait on the plug-in simply goes on.
        auto info = card->childAs<rt::DisplayObjectContainer>("Profile_mc.Info_mc");
        if (!info || info->numChildren() == 0) return nullptr;
        auto loader = std::dynamic_pointer_cast<bc::PicLoader>(info->getChildAt(0));
        return loader ? loader->GetSwfControl() : nullptr;
    }
    // The game's statistics view inside the plug-in, or null.
    OrbAPI::EasyUI* Plugin() {
        // The cast of a null root is null again, so no check is needed before it. The returned
        // pointer owns nothing: ask again after a step that may release or replace the plug-in.
        auto doc = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(PluginRoot());
        return doc ? doc->ezController().get() : nullptr;
    }
    double CardAlpha() {
        // The -1 for a missing clip can never equal a real alpha, so a check for a fully open card
        // fails instead of passing by accident.
        auto c = card->childAs<rt::DisplayObject>("Profile_mc");
        return c ? c->alpha() : -1;
    }
    // The web service answers each request with the record of the asked player and mode.
    void AnswerEachRequest() {
        // The handler reads the player and mode out of the query, so a test can step through
        // several rows without setting a new answer. A query that cannot be read gives player 0,
        // whose name no test waits for.
        web.on(testkit::kDemoProfilePath, [](const testkit::LoggedRequest& req) {
            auto q = testkit::ReadProfileQuery(req.query);
            return testkit::Reply::text(
                testkit::DemoProfileRecord(1001, q ? q->iHstID : 0, q ? q->iMode : 0).dump());
        });
    }
    // Opens the card on player `id` from a list row and runs the open animation; a card that the
    // lobby took off the display is put back, as the lobby keeps one card.
    void Open(int64_t id, const std::string& status = "2", int32_t btn = 0) {
        // Three states are possible: no card yet, a card taken off the display, and a card still
        // shown, which gets the new request as it is.
        if (!card) {
            Show("ProfileUI");
        } else if (!card->parent()) {
            layer->addChild(card);
        }
        // The old name must go before the request: opening the same player twice would otherwise
        // satisfy the wait below with the text of the previous opening.
        if (auto t = card->childAs<rt::TextField>("Profile_mc.Name_txt")) t->setText("");
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(id), rt::Value(0), rt::Value(false),
                          rt::Value(btn), rt::Value(rt::Json{{"sPlayerStatus", status}})});
        // Plug-in and record may arrive in either order, so both are awaited. A failed ASSERT
        // returns from this helper only and the calling test goes on, which is why tests check
        // Plugin() again before they use it.
        ASSERT_TRUE(PumpUntil([&] { return Plugin() && Text("Profile_mc.Name_txt") != ""; }));
        loop.advance(1000);
    }
};

TEST_F(ProfileCard, AsksWithTheKeysInOrderAndOpensOnceRecordAndPluginAreReady) {
    // The record is built from the ids in the query itself, so the name and coins checked below
    // also prove that the ids were sent in the right places.
    web.on(testkit::kDemoProfilePath, [](const testkit::LoggedRequest& req) {
        auto q = testkit::ReadProfileQuery(req.query);
        return testkit::Reply::text(
            testkit::DemoProfileRecord(q ? q->iOwnID : 0, q ? q->iHstID : 0, q ? q->iMode : 0)
                .dump());
    });
    Open(2002);
    // rfind with position 0 finds the text only at the very start, so the result 0 means "begins
    // with". The keys are compared as one string because their order matters here, and what
    // follows gameType is left open.
    EXPECT_EQ(LastQueryInfo().rfind("hstID1=1001&hstID2=2002&lang=th&mode=0&gameType=TXH&", 0),
              0u)
        << LastQueryInfo();
    EXPECT_EQ(ProfileRequests(), 1u);
    EXPECT_EQ(CardAlpha(), 1);
    EXPECT_EQ(Text("Profile_mc.Name_txt"), "Player2002");
    EXPECT_EQ(Text("Profile_mc.Coin_txt"), "250,000");
    EXPECT_EQ(Text("Profile_mc.Point_txt"), "1,234,567");
    ASSERT_TRUE(Plugin());
    EXPECT_EQ(Plugin()->childAs<rt::TextField>("Info0_txt")->text(), "書生");
    EXPECT_TRUE(Called("SetUIVisibleStatus(Social,false)"));
    // Another player's balance leaves the own one alone.
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 500);
    // The built-in avatar is not on the web server: the code's frame stands in.
    auto pic = card->childAs<rt::MovieClip>("Profile_mc.Pic_mc");
    ASSERT_TRUE(PumpUntil([&] { return pic->currentFrameLabel() == "avatar1011"; }));
}

TEST_F(ProfileCard, RecordBeforeThePluginWaitsForIt) {
    web.on(testkit::kDemoProfilePath, [](const testkit::LoggedRequest&) {
        return testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump());
    });
    const std::string pkg = screentest::ReadText(CASINO_SOURCE_DIR
                                                 "/assets/packages/poker_profileinfo.json");
    const rt::Bytes plugin = testpkg::pack(pkg);
    // The plug-in is answered only once the card holds the record (or the test has ended).
    std::promise<void> recordHeld;
    // A shared future can be copied into the handler and waited on by more than one request. If
    // the test returns early, the destroyed promise makes the future ready too, so the handler
    // wakes without waiting out its ten seconds.
    std::shared_future<void> gate = recordHeld.get_future().share();
    patch.on("/TXH/ProfileInfo.pkg", [gate, plugin](const testkit::LoggedRequest&) {
        gate.wait_for(std::chrono::seconds(10));
        return testkit::Reply::text(std::string(plugin.begin(), plugin.end()));
    });
    Show("ProfileUI");
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
    // The card's text fields are filled while the card is still unseen, which makes the name the
    // sign that the record has arrived without the plug-in.
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
    // The same 1000 ms that Open allows for the opening animation: had the card begun to open, its
    // alpha would be 1 by now.
    loop.advance(1000);
    EXPECT_LT(CardAlpha(), 1) << "the card stays unseen until the plug-in is there";
    recordHeld.set_value();
    ASSERT_TRUE(PumpUntil([&] { return Plugin() != nullptr; }));
    loop.advance(1000);
    EXPECT_EQ(CardAlpha(), 1);
    // This text lies inside the plug-in, so it shows that the waiting record was handed over, and
    // the request count below shows that it was not asked for a second time.
    EXPECT_EQ(Plugin()->childAs<rt::TextField>("Info1_txt")->text(), "VIP 1");
    EXPECT_EQ(ProfileRequests(), 1u);
}

// A plug-in that cannot take the record that waited for it: the card shows the box of a record
// that cannot be applied, whose button closes it, and the failure goes no further.
TEST_F(ProfileCard, WaitingRecordThePluginCannotTakeShowsTheBoxThatClosesTheCard) {
    const auto real = rt::ClassRegistry::find("TXHProfileInfo");
    ASSERT_TRUE(real);
    // The registered class is replaced by one whose factory builds the real document and then
    // overrides a single method. The plug-in therefore loads and shows up normally and fails only
    // at the moment it is given the record.
    rt::ClassRegistry::add(
        "TXHProfileInfo",
        [factory = real->factory] {
            auto doc = factory();
            doc->setDynamicMethod("SetProfileInfo", [](const rt::Args&) -> rt::Value {
                throw std::runtime_error("statistics view gone");
            });
            return doc;
        },
        real->clipClass);
    // The registry is reached through static calls and outlives the test. A destructor does the
    // re-registering so that it also runs when an ASSERT leaves the test early.
    struct Restore {
        rt::ClassRegistry::Registration r;
        ~Restore() { rt::ClassRegistry::add("TXHProfileInfo", r.factory, r.clipClass); }
    } restore{*real};
    // Collects errors that reach the loop's own handler. The exception thrown by the plug-in must
    // end in the card's message box, so this list has to stay empty.
    std::vector<std::string> uncaught;
    rt::Listener onUncaught([&](rt::Event& e) {
        uncaught.push_back(static_cast<rt::UncaughtErrorEvent&>(e).message);
    });
    loop.uncaughtErrorEvents().addEventListener(rt::UncaughtErrorEvent::UNCAUGHT_ERROR, onUncaught);
    web.on(testkit::kDemoProfilePath, [](const testkit::LoggedRequest&) {
        return testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump());
    });
    const rt::Bytes plugin = testpkg::pack(
        screentest::ReadText(CASINO_SOURCE_DIR "/assets/packages/poker_profileinfo.json"));
    std::promise<void> recordHeld;
    std::shared_future<void> gate = recordHeld.get_future().share();
    patch.on("/TXH/ProfileInfo.pkg", [gate, plugin](const testkit::LoggedRequest&) {
        gate.wait_for(std::chrono::seconds(10));
        return testkit::Reply::text(std::string(plugin.begin(), plugin.end()));
    });
    root->boxes.clear();
    Show("ProfileUI");
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
    // Released only after the name is shown, so the record is certain to be waiting and the
    // failure happens on the plug-in's arrival, not on the record's.
    recordHeld.set_value();
    ASSERT_TRUE(PumpUntil([&] { return !root->boxes.empty(); }));
    loop.advance(1000);
    // The listener writes into a local vector by reference, so it has to leave the loop before
    // that vector ends.
    loop.uncaughtErrorEvents().removeEventListener(rt::UncaughtErrorEvent::UNCAUGHT_ERROR,
                                                   onUncaught);
    // The message part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(uncaught.empty()) << uncaught.front();
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes[0].sMeg, "PM1 Code : 1");
    EXPECT_LT(CardAlpha(), 1) << "the card does not open on a record it could not show";
    // The box alone does not close the card. The recorded callback is then called with no
    // arguments in place of a press, and only after that may the leave call appear.
    EXPECT_FALSE(Called("LeaveProfileUI"));
    ASSERT_TRUE(main->lastBoxFun);
    main->lastBoxFun({});
    EXPECT_TRUE(Called("LeaveProfileUI"));
}

// One way for the profile request to fail and what the card does about it. The two closing flags
// are never both set: a card that closes at once needs no button, and the row time-out sets
// neither because the card stays.
struct FailureCase {
    const char* name;
    std::function<testkit::Reply()> reply;
    // Passed as the fourth argument of SendReqProfileData. The two time-out cases differ in
    // nothing else: false closes the card, true keeps the player already shown.
    bool bUICtrl;
    int64_t advanceMs;         // manual time after the request has arrived
    std::string box;           // the box shown
    bool closesAtOnce;         // the card is closed without a press
    bool closesOnBoxButton;    // the box's button closes it
};

TEST_F(ProfileCard, RequestFailuresCloseOrKeepTheCardWithTheirBox) {
    const FailureCase cases[] = {
        {"time-out", [] { return testkit::Reply::silence(); }, false, 21000, "PM0", true, false},
        {"time-out of a previous-row request", [] { return testkit::Reply::silence(); }, true,
         21000, "PM0", false, false},
        {"HTTP error", [] { return testkit::Reply::text("down", 500); }, false, 0, "PM1", true,
         false},
        {"not JSON", [] { return testkit::Reply::text("<html>busy</html>"); }, false, 0,
         "MM16 GCT2WEB_REQ_PLAYERINFO", true, false},
        {"refused", [] { return testkit::Reply::text(
                             R"({"proto":"WEB2GCT_RSP_PLAYERINFO","verifiedMsg":"no"})"); },
         false, 0, "PM1", false, true},
        {"cannot be applied", [] { return testkit::Reply::text(
                                       R"({"proto":"WEB2GCT_RSP_PLAYERINFO","id":"x","mode":0})"); },
         false, 0, "PM1 Code : 1", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        web.on(testkit::kDemoProfilePath, c.reply());
        root->boxes.clear();
        lobbyCalls.clear();
        // Cleared so that a case which sets no callback fails its ASSERT instead of pressing the
        // button of the previous case's box.
        main->lastBoxFun = nullptr;
        if (!card || !card->parent()) Show("ProfileUI");
        const size_t before = web.requestCount();
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(2002), rt::Value(0),
                          rt::Value(c.bUICtrl)});
        // The clock may move only once the request has reached the server. Otherwise the time
        // could run out before anything was asked.
        ASSERT_TRUE(PumpUntil([&] { return web.requestCount() > before; }));
        if (c.advanceMs) {
            // Reaches 21000 ms in 42 steps of 500 ms. Cases with advanceMs 0 get their box from
            // the server's answer and leave the clock alone.
            for (int64_t t = 0; t < c.advanceMs; t += 500) loop.advance(500);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return !root->boxes.empty(); }));
        }
        ASSERT_EQ(root->boxes.size(), 1u);
        EXPECT_EQ(root->boxes[0].sMeg, c.box);
        // Checked before the button is pressed, so a card that waits for the press and one that
        // has already closed are told apart.
        EXPECT_EQ(Called("LeaveProfileUI"), c.closesAtOnce);
        if (c.closesOnBoxButton) {
            ASSERT_TRUE(main->lastBoxFun);
            main->lastBoxFun({});
            EXPECT_TRUE(Called("LeaveProfileUI"));
        }
    }
}

TEST_F(ProfileCard, FriendRequestsWaitFiveSecondsOnTheManualClock) {
    testkit::TestGateway gateway;
    root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
    web.on(testkit::kDemoProfilePath,
           testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump()));
    Open(2002, "2");
    ASSERT_TRUE(Visible("Profile_mc.Fun2_mc"));
    // Counts the packets received since the gateway started. The quotes are part of the searched
    // text, so a longer message name that contains this one is not counted.
    auto requests = [&] {
        size_t n = 0;
        for (const auto& text : gateway.received())
            n += text.find("\"GCT2GWY_NTF_ADD_FRIEND\"") != std::string::npos;
        return n;
    };
    // One press of the friend button: the wait is counted from the press before it, and sent is
    // the running total of packets, not the number for this press.
    struct Press {
        int64_t wait;
        const char* box;
        size_t sent;
    };
    // The presses fall at 0, 4999, 5000 and 9999 ms. The third is sent although the second was
    // refused 1 ms earlier, so a refused press does not restart the five seconds. The fourth is
    // refused because it comes 4999 ms after the second packet.
    const Press presses[] = {{0, "LM3", 1}, {4999, "LM4", 1}, {1, "LM3", 2}, {4999, "LM4", 2}};
    for (const auto& p : presses) {
        loop.advance(p.wait);
        root->boxes.clear();
        Click("Profile_mc.Fun2_mc");
        ASSERT_EQ(root->boxes.size(), 1u) << p.wait;
        EXPECT_EQ(root->boxes[0].sMeg, p.box) << "after " << p.wait << " ms";
        // A refused press is shown by the next sent one: the count then stands one higher only.
        EXPECT_TRUE(loop.pumpUntil([&] { return requests() >= p.sent; }));
        EXPECT_EQ(requests(), p.sent) << "after " << p.wait << " ms";
    }
    const auto sent = gateway.expectPacket(loop, "GCT2GWY_NTF_ADD_FRIEND");
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["hst_id_slave"], 2002);
    EXPECT_EQ((*sent)["slave_nickname"], "Player2002");
    // The gateway is a local of this test while the root belongs to the fixture, so the connection
    // is closed before the gateway goes away.
    root->bcDoSocketClose(false);
}

TEST_F(ProfileCard, ButtonsFollowWhoseCardItIs) {
    struct Case {
        const char* name;
        int64_t id;
        bool friendOf;
        std::string status;
        std::string fb;
        std::vector<bool> shown;  // Fun0 .. Fun8 (Fun5 and Fun6 by the list's status 0)
    };
    // Neighbouring rows differ in little, so a failure points to its cause. A Facebook id other
    // than -1 takes Fun8 from the own card, a friend gets Fun3, and a stranger gets Fun2 with list
    // status 2 but not with 0.
    const Case cases[] = {
        {"own card", 1001, false, "0", "-1", {1, 0, 0, 0, 1, 1, 1, 0, 1}},
        {"own card with a Facebook picture", 1001, false, "0", "123", {1, 0, 0, 0, 1, 1, 1, 0, 0}},
        {"friend", 2002, true, "2", "-1", {1, 1, 0, 1, 0, 1, 1, 0, 0}},
        {"stranger from a rank row", 2002, false, "0", "-1", {1, 1, 0, 0, 0, 1, 1, 0, 0}},
        {"stranger from the guild list", 2002, false, "2", "-1", {1, 1, 1, 0, 0, 1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Json record = testkit::DemoProfileRecord(1001, c.id, 0);
        record["is_friend"] = c.friendOf;
        record["fb_id"] = c.fb;
        web.on(testkit::kDemoProfilePath, testkit::Reply::text(record.dump()));
        if (card && card->parent()) card->parent()->removeChild(card.get());
        Show("ProfileUI");
        // Several cases in a row use the same player, so a name left from the previous case would
        // end the wait below before the new record is in.
        if (auto t = card->childAs<rt::TextField>("Profile_mc.Name_txt")) t->setText("");
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(c.id), rt::Value(0), rt::Value(false),
                          rt::Value(0), rt::Value(rt::Json{{"sPlayerStatus", c.status}})});
        ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") != ""; }));
        loop.advance(1000);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Visible("Profile_mc.Fun" + std::to_string(i) + "_mc"), c.shown[i]) << i;
    }
}

TEST_F(ProfileCard, OwnBalanceChangeRefreshesTheLobbyBar) {
    web.on(testkit::kDemoProfilePath,
           testkit::Reply::text(testkit::DemoProfileRecord(1001, 1001, 0).dump()));
    // Set before the card opens, because the refresh of the bar must pass the level along with the
    // new balance.
    root->g_mPlayerParam->sMemberLevel = "S.VIP";
    Open(1001, "0");
    // The demo record gives the own player 1,000,000 coins. With another player's record the
    // stored balance has to stay as it was.
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 1000000);
    // The bar clears a member level it is not given.
    EXPECT_TRUE(Called("UpdateLobbyPlayerInfo(,,1000000,S.VIP,,"));
}

TEST_F(ProfileCard, OwnRecordWithoutCoinsLeavesTheBalance) {
    rt::Json record = testkit::DemoProfileRecord(1001, 1001, 0);
    record.erase("coin");
    web.on(testkit::kDemoProfilePath, testkit::Reply::text(record.dump()));
    // A number that the demo records do not use, so both the stored balance and the text on the
    // card can have come only from here.
    root->g_mPlayerParam->iPlayCoin = 4321;
    Open(1001, "0");
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 4321);
    // The open parenthesis ends the searched text, so a call with whatever arguments would be
    // found.
    EXPECT_FALSE(Called("UpdateLobbyPlayerInfo("));
    EXPECT_EQ(Text("Profile_mc.Coin_txt"), "4,321");
}

TEST_F(ProfileCard, RowStepsSlideInFromTheirSideAndReopeningKeepsThePlugin) {
    AnswerEachRequest();
    Open(2002);
    struct Step {
        const char* name;
        int button;
        int64_t row;         // the list's answer; -1: no such row
        // In the table this value returns as the query's mode and decides the arrows: 1 leaves
        // only the next button, 2 only the previous one.
        int32_t btnStatus;
        const char* ask;     // the lobby call
        const char* query;   // the start of the request's plain query; empty: none is sent
        const char* watch;   // the request's process watch
        bool prevShown, nextShown;
    };
    // The order matters. Each step presses a button that the step before left visible, and the
    // last one, which finds no row, must keep the arrows exactly as "next" set them.
    const Step steps[] = {
        {"previous", 5, 3003, 1, "GetSocialProfileData(true)",
         "hstID1=1001&hstID2=3003&lang=th&mode=1&", "Profile&Social&Ctrl", false, true},
        {"next", 6, 4004, 2, "GetSocialProfileData(false)",
         "hstID1=1001&hstID2=4004&lang=th&mode=2&", "Profile&Social&Normal", true, false},
        {"previous without a row", 5, -1, 0, "GetSocialProfileData(true)", "", "", true, false},
    };
    auto cardClip = card->childAs<rt::DisplayObject>("Profile_mc");
    auto snapshot = card->childAs<rt::DisplayObjectContainer>("AnimeEff_mc");
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        nextRow = rt::Value(
            rt::Json{{"iHstID", st.row}, {"iBtnStatus", st.btnStatus}, {"mProfile", {}}});
        // Emptied before the click so that the comparison below proves one lobby call and no
        // other.
        lobbyCalls.clear();
        const size_t asked = ProfileRequests();
        const std::string shown = Text("Profile_mc.Name_txt");
        Click("Profile_mc.Fun" + std::to_string(st.button) + "_mc");
        EXPECT_EQ(lobbyCalls, std::vector<std::string>{st.ask});
        if (std::string(st.query).empty()) {
            loop.advance(500);
            // Without a row there is no request, so no process watch may be left running to time
            // out later. Name, position and request count must stay as they were too.
            EXPECT_EQ(main->watchRecord()->sWatchProcess, "");
            EXPECT_EQ(ProfileRequests(), asked);
            EXPECT_EQ(Text("Profile_mc.Name_txt"), shown);
            EXPECT_EQ(cardClip->x(), 0);
        } else {
            EXPECT_EQ(main->watchRecord()->sWatchProcess, st.watch);
            const std::string name = "Player" + std::to_string(st.row);
            // The record's arrival starts the slide, and the position is read before the clock is
            // moved, so the card still stands at its side.
            ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == name; }));
            EXPECT_EQ(LastQueryInfo().rfind(st.query, 0), 0u) << LastQueryInfo();
            const bool fromLeft = st.button == 5;
            EXPECT_EQ(cardClip->x() < 0, fromLeft) << "the new card comes in from its side";
            EXPECT_EQ(snapshot->numChildren(), 1);
            // A point inside the slide, which is over 350 ms after its start. Going back, the new
            // card moves over a resting snapshot; going forward, both travel left together.
            loop.advance(150);
            if (fromLeft) {
                EXPECT_EQ(snapshot->x(), 0) << "the snapshot stays still";
                EXPECT_LT(cardClip->x(), 0);
            } else {
                EXPECT_LT(snapshot->x(), 0) << "the snapshot moves out to the left";
                EXPECT_GT(cardClip->x(), 0);
            }
            loop.advance(200);
            EXPECT_EQ(cardClip->x(), 0);
            // The snapshot's holder has to be empty and back at 0, or the next step would begin
            // with old content or from a shifted place.
            EXPECT_EQ(snapshot->x(), 0);
            EXPECT_EQ(snapshot->numChildren(), 0);
        }
        EXPECT_EQ(Visible("Profile_mc.Fun5_mc"), st.prevShown);
        EXPECT_EQ(Visible("Profile_mc.Fun6_mc"), st.nextShown);
    }

    // Closed and opened again in the same game: the plug-in is not fetched again.
    const size_t fetched = patch.requestCount();
    card->callMethod("CloseProfileUI");
    loop.advance(600);
    EXPECT_TRUE(Called("LeaveProfileUI"));
    EXPECT_EQ(card->parent(), nullptr);
    // Put back by hand and not through Open, because the card's alpha has to be read between its
    // return to the display and the new request.
    layer->addChild(card);
    EXPECT_LT(CardAlpha(), 1) << "nothing of the previous player shows before the new record";
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
    loop.advance(1000);
    EXPECT_EQ(CardAlpha(), 1);
    EXPECT_EQ(patch.requestCount(), fetched);
}

TEST_F(ProfileCard, DragsOnTheStatisticsTurnBetweenItsTwoPages) {
    AnswerEachRequest();
    struct Turn {
        const char* name;
        double dx, dy;
        int page;  // the page the area ends on
    };
    // Each turn starts where the previous one ended, so the names "on the first page" and "on the
    // last page" hold only in this order. The last turn leaves page 1, which the refresh check
    // after the loop needs.
    const Turn turns[] = {
        {"sideways", 30, 0, 0},
        {"down on the first page", 0, 24, 0},
        {"up", 0, -24, 1},
        {"up on the last page", 0, -24, 1},
        {"down", 0, 24, 0},
        {"up again", 0, -24, 1},
    };
    // The card lays itself out once in its life, by the screen's shape.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide screen" : "narrow screen");
        if (card) {
            if (card->parent()) card->parent()->removeChild(card.get());
            card->callMethod("DisposeUI", {rt::Value("test")});
            card.reset();
        }
        // Set before Open builds the new card. The old one is disposed of first, since a card
        // already laid out would keep its former shape.
        root->bc_g_mGCTParam->bIsWidthScreen = wide;
        Open(2002);
        auto info = card->childAs<rt::DisplayObject>("Profile_mc.Info_mc");
        ASSERT_TRUE(info);
        // The area's y for page 0 and page 1. The first page sits at 86 on both shapes and only
        // the second depends on the width.
        const double pageY[] = {86, wide ? -100.0 : -144.0};
        // A finger drag through the stage, from a point of the statistics area on screen.
        auto drag = [&](double dx, double dy) {
            const rt::Rectangle r = info->getBounds(&stage);
            const double x = r.x + 20;
            // The press must land on the visible part of the area with room to move. Dragging up
            // starts 5 above its bottom edge, capped at 320; dragging down starts 5 below its top
            // edge, or at 5 if the top lies above the screen, so a top of -40 gives max(-40, 0) +
            // 5 = 5.
            const double y =
                dy < 0 ? std::min(r.y + r.height, 320.0) - 5 : std::max(r.y, 0.0) + 5;
            stage.mouseDown(x, y);
            stage.mouseMove(x + dx / 2, y + dy / 2);
            stage.mouseMove(x + dx, y + dy);
            stage.mouseUp(x + dx, y + dy);
        };
        ASSERT_EQ(info->y(), pageY[0]);
        for (const auto& t : turns) {
            SCOPED_TRACE(t.name);
            const double from = info->y();
            drag(t.dx, t.dy);
            // Only a turn that changes the page has an animation to look into: after 150 ms the
            // area must be at neither end, and after 350 ms on its page. The other turns must
            // leave it where it was.
            if (pageY[t.page] != from) {
                loop.advance(150);
                EXPECT_NE(info->y(), from);
                EXPECT_NE(info->y(), pageY[t.page]);
                // The card is not armed while the page turns: a press does nothing.
                lobbyCalls.clear();
                Click("Profile_mc.Fun0_mc");
                EXPECT_TRUE(lobbyCalls.empty());
            }
            loop.advance(200);
            EXPECT_EQ(info->y(), pageY[t.page]);
        }
        // A refresh of the shown player starts again on the first page, and drags still turn.
        card->callMethod("SendReqProfileData", {rt::Value(""), rt::Value(2002), rt::Value(-1)});
        // The player's name does not change in a refresh, so the return of the area to its first
        // page is what shows that the answer has arrived.
        ASSERT_TRUE(PumpUntil([&] { return info->y() == pageY[0]; }));
        drag(0, -24);
        loop.advance(400);
        EXPECT_EQ(info->y(), pageY[1]);
    }
}

TEST_F(ProfileCard, PluginLoadFailureClosesTheCardAndDropsTheWaitingRecord) {
    struct Case {
        const char* name;
        testkit::Reply plugin;
        int64_t waitMs;  // manual time after the record has arrived
        const char* type;
        const char* box;
    };
    const Case cases[] = {
        {"missing file", testkit::Reply::text("gone", 404), 0, "FileNotExist2", "MM5(Code:5)"},
        {"no answer", testkit::Reply::silence(), 120000, "Normal", "MM6(Code:5)"},
    };
    web.on(testkit::kDemoProfilePath,
           testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patch.on("/TXH/ProfileInfo.pkg", c.plugin);
        // Each case needs a new card, because one that still held a plug-in from the previous case
        // would not load it again.
        if (card) card->callMethod("DisposeUI", {rt::Value("test")});
        card.reset();
        root->boxes.clear();
        lobbyCalls.clear();
        const size_t fetched = patch.requestCount();
        Show("ProfileUI");
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
        ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
        if (c.waitMs) {
            ASSERT_TRUE(PumpUntil([&] { return patch.requestCount() > fetched; }));
            // 119 steps of one second bring the clock to 119000 ms with no box yet. The single
            // step after them reaches 120000, so the time-out must fall within that last second.
            for (int64_t t = 0; t < c.waitMs - 1000; t += 1000) loop.advance(1000);
            EXPECT_TRUE(root->boxes.empty()) << "the load has not yet run out";
            loop.advance(1000);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return !root->boxes.empty(); }));
            EXPECT_EQ(patch.requestCount(), fetched + 3) << "the file is tried three times";
        }
        ASSERT_EQ(root->boxes.size(), 1u);
        EXPECT_EQ(root->boxes[0].sType, c.type);
        EXPECT_EQ(root->boxes[0].sMeg, c.box);
        EXPECT_LT(CardAlpha(), 1) << "the card never opened";
        // Time for the card to close after the failure: the list is shown again, the lobby is
        // told, and the card leaves the display without a press on the box.
        loop.advance(600);
        EXPECT_TRUE(Called("SetUIVisibleStatus(Social,true)"));
        EXPECT_TRUE(Called("LeaveProfileUI"));
        EXPECT_EQ(card->parent(), nullptr);

        // The next opening loads the plug-in again; the dropped record is not shown by it.
        patch.on("/TXH/ProfileInfo.pkg",
                 testkit::Reply::text(screentest::PackedText(
                     CASINO_SOURCE_DIR "/assets/packages/poker_profileinfo.json")));
        // With the web server silent, a record seen by the new plug-in could only be the one from
        // the failed opening.
        web.on(testkit::kDemoProfilePath, testkit::Reply::silence());
        const size_t again = patch.requestCount();
        layer->addChild(card);
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
        ASSERT_TRUE(PumpUntil([&] { return Plugin() != nullptr; }));
        loop.advance(1000);
        EXPECT_EQ(patch.requestCount(), again + 1);
        // The plug-in is there but its fields are empty, so it was given no record, and the card
        // stays unseen for the same reason.
        EXPECT_EQ(Plugin()->childAs<rt::TextField>("Info0_txt")->text(), "");
        EXPECT_LT(CardAlpha(), 1);
        web.on(testkit::kDemoProfilePath,
               testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump()));
    }
}

TEST_F(ProfileCard, CardClosedBeforeThePluginArrivesDoesNotOpenOnItsRecordLater) {
    web.on(testkit::kDemoProfilePath,
           testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump()));
    patch.on("/TXH/ProfileInfo.pkg", testkit::Reply::silence());
    Show("ProfileUI");
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
    // The player leaves (the back key) while the plug-in is still on its way.
    card->callMethod("CloseProfileUI");
    // Lets the closing run to its end, so the next opening starts from a card that is off the
    // display but still holds what it remembers.
    loop.advance(600);
    ASSERT_EQ(card->parent(), nullptr);

    // The next opening: the plug-in comes, its own record does not (yet).
    patch.on("/TXH/ProfileInfo.pkg",
             testkit::Reply::text(screentest::PackedText(
                 CASINO_SOURCE_DIR "/assets/packages/poker_profileinfo.json")));
    web.on(testkit::kDemoProfilePath, testkit::Reply::silence());
    layer->addChild(card);
    // Another player is asked for, and no answer comes. If the card opened now, it would be on the
    // record of player 2002.
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(3003), rt::Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Plugin() != nullptr; }));
    loop.advance(1000);
    EXPECT_LT(CardAlpha(), 1) << "the card waits for the record of this opening";
    EXPECT_EQ(Plugin()->childAs<rt::TextField>("Info0_txt")->text(), "");
}

TEST_F(ProfileCard, GameChangeKeepsOrReleasesThePluginByLoadMode) {
    web.on(testkit::kDemoProfilePath,
           testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump()));
    const std::string plugin =
        screentest::PackedText(CASINO_SOURCE_DIR "/assets/packages/poker_profileinfo.json");
    patch.on("/DCE/ProfileInfo.pkg", testkit::Reply::text(plugin));
    auto& orb = *root->g_mOrbParam;
    auto& paths = *root->g_mLobbyPathList;
    // Counts by path, because both games' files come from the same server and the total would mix
    // them.
    auto fetches = [&](const std::string& path) {
        size_t n = 0;
        for (const auto& r : patch.requests()) n += r.path == path;
        return n;
    };
    // The game type and the plug-in's address change together, before the next opening reads them.
    auto play = [&](const char* game, const char* folder) {
        orb.sGameType = game;
        paths.sProfileUIFileName = patch.url(std::string("/") + folder + "/ProfileInfo.pkg");
    };
    // The card is closed first and then told to clear the game that was left. The clearing is
    // where the load mode decides whether the plug-in is kept.
    auto close = [&](const char* game) {
        card->callMethod("CloseProfileUI");
        loop.advance(600);
        ASSERT_EQ(card->parent(), nullptr);
        card->callMethod("ClearProfileInfoUI", {rt::Value(game)});
    };
    struct Case {
        int32_t mode;
        size_t fetchedAgain;  // fetches of the first game's file on the return
        bool samePlugin;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 1, false}}) {
        SCOPED_TRACE("load mode " + std::to_string(c.mode));
        if (card) card->callMethod("DisposeUI", {rt::Value("test")});
        card.reset();
        orb.iLoadSWFUIMode = c.mode;
        play("TXHZON", "TXH");
        // Requests add up over both modes, so the expected count is taken from this starting
        // point.
        const size_t first = fetches("/TXH/ProfileInfo.pkg");
        Open(2002);
        // A weak pointer watches the plug-in without keeping it alive. A shared one would hold it
        // in memory and hide whether the card really let go of it.
        std::weak_ptr<rt::DisplayObject> txh = PluginRoot();
        ASSERT_TRUE(txh.lock());
        close("TXHZON");
        EXPECT_EQ(Plugin(), nullptr) << "the plug-in is taken out of the card";

        play("DCEZON", "DCE");
        Open(2002);
        ASSERT_TRUE(Plugin());
        EXPECT_NE(PluginRoot(), txh.lock());
        close("DCEZON");

        play("TXHZON", "TXH");
        Open(2002);
        ASSERT_TRUE(Plugin());
        // One fetch for the first opening plus those on the return: mode 0 gives first + 1, mode 1
        // gives first + 2.
        EXPECT_EQ(fetches("/TXH/ProfileInfo.pkg"), first + 1 + c.fetchedAgain);
        // In mode 0 the very same object comes back. If the old one is gone, lock() gives null,
        // which cannot equal the plug-in just checked above.
        EXPECT_EQ(PluginRoot() == txh.lock(), c.samePlugin);
        EXPECT_TRUE(Plugin()->visible()) << "the view is made again";
        EXPECT_EQ(Plugin()->childAs<rt::TextField>("Info0_txt")->text(), "書生");
        EXPECT_EQ(CardAlpha(), 1);
    }
}

}  // namespace
