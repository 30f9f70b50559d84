// The profile card on the real root object against the testkit's web and patch servers: the
// signed request, opening once both the record and the game's plug-in are there, the failures
// of the request, the friend request's cool-down on the manual clock and the buttons by card.
#include "ProfileScreenShell.h"

#include "testkit/TestGateway.h"

namespace {

using screentest::ScreenFixture;

class ProfileCard : public ScreenFixture {
protected:
    // The plain query of the last profile request, before its signature.
    std::string LastQueryInfo() {
        std::string info;
        for (const auto& r : web.requests()) {
            if (r.path != testkit::kDemoProfilePath) continue;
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
    testkit::DemoProfilePlugin* Plugin() {
        auto info = card->childAs<rt::DisplayObjectContainer>("Profile_mc.Info_mc");
        if (!info || info->numChildren() == 0) return nullptr;
        auto loader = std::dynamic_pointer_cast<bc::PicLoader>(info->getChildAt(0));
        return loader ? dynamic_cast<testkit::DemoProfilePlugin*>(loader->GetSwfControl().get())
                      : nullptr;
    }
    double CardAlpha() {
        auto c = card->childAs<rt::DisplayObject>("Profile_mc");
        return c ? c->alpha() : -1;
    }
    // Opens the card on player `id` from a list row and runs the open animation.
    void Open(int64_t id, const std::string& status = "2", int32_t btn = 0) {
        Show("ProfileUI");
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(id), rt::Value(0), rt::Value(false),
                          rt::Value(btn), rt::Value(rt::Json{{"sPlayerStatus", status}})});
        ASSERT_TRUE(PumpUntil([&] { return Plugin() && Text("Profile_mc.Name_txt") != ""; }));
        loop.advance(1000);
    }
};

TEST_F(ProfileCard, AsksWithTheKeysInOrderAndOpensOnceRecordAndPluginAreReady) {
    web.on(testkit::kDemoProfilePath, [](const testkit::LoggedRequest& req) {
        auto q = testkit::ReadProfileQuery(req.query);
        return testkit::Reply::text(
            testkit::DemoProfileRecord(q ? q->iOwnID : 0, q ? q->iHstID : 0, q ? q->iMode : 0)
                .dump());
    });
    Open(2002);
    EXPECT_EQ(LastQueryInfo().rfind("hstID1=1001&hstID2=2002&lang=th&mode=0&gameType=TXH&", 0),
              0u)
        << LastQueryInfo();
    EXPECT_EQ(ProfileRequests(), 1u);
    EXPECT_EQ(CardAlpha(), 1);
    EXPECT_EQ(Text("Profile_mc.Name_txt"), "Player2002");
    EXPECT_EQ(Text("Profile_mc.Coin_txt"), "250,000");
    EXPECT_EQ(Text("Profile_mc.Point_txt"), "1,234,567");
    ASSERT_TRUE(Plugin());
    EXPECT_EQ(Plugin()->childAs<rt::TextField>("Level_txt")->text(), "書生");
    EXPECT_TRUE(Called("SetUIVisibleStatus(Social,false)"));
    // Another player's balance leaves the own one alone.
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 500);
    // The built-in avatar is not on the web server: the code's frame stands in.
    auto pic = card->childAs<rt::MovieClip>("Profile_mc.Pic_mc");
    ASSERT_TRUE(PumpUntil([&] { return pic->currentFrameLabel() == "avatar1011"; }));
}

TEST_F(ProfileCard, RecordBeforeThePluginWaitsForIt) {
    // The plug-in answers only after the record has arrived.
    std::atomic<bool> recordSent{false};
    web.on(testkit::kDemoProfilePath, [&](const testkit::LoggedRequest&) {
        recordSent = true;
        return testkit::Reply::text(testkit::DemoProfileRecord(1001, 2002, 0).dump());
    });
    const std::string pkg = screentest::ReadText(CASINO_SOURCE_DIR
                                                 "/assets/packages/demo_profile_plugin.json");
    const rt::Bytes plugin = testpkg::pack(pkg);
    patch.on("/TXH/ProfileInfo.pkg", [&, plugin](const testkit::LoggedRequest&) {
        for (int i = 0; i < 200 && !recordSent; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        testkit::Reply r = testkit::Reply::text(std::string(plugin.begin(), plugin.end()));
        r.delayMs = 50;
        return r;
    });
    Show("ProfileUI");
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
    loop.advance(1000);
    EXPECT_LT(CardAlpha(), 1) << "the card stays unseen until the plug-in is there";
    ASSERT_TRUE(PumpUntil([&] { return Plugin() != nullptr; }));
    loop.advance(1000);
    EXPECT_EQ(CardAlpha(), 1);
    EXPECT_EQ(Plugin()->childAs<rt::TextField>("Member_txt")->text(), "VIP 1");
    EXPECT_EQ(ProfileRequests(), 1u);
}

struct FailureCase {
    const char* name;
    std::function<testkit::Reply()> reply;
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
        main->lastBoxFun = nullptr;
        if (!card || !card->parent()) Show("ProfileUI");
        const size_t before = web.requestCount();
        card->callMethod("SendReqProfileData",
                         {rt::Value("Social"), rt::Value(2002), rt::Value(0),
                          rt::Value(c.bUICtrl)});
        ASSERT_TRUE(PumpUntil([&] { return web.requestCount() > before; }));
        if (c.advanceMs) {
            for (int64_t t = 0; t < c.advanceMs; t += 500) loop.advance(500);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return !root->boxes.empty(); }));
        }
        ASSERT_EQ(root->boxes.size(), 1u);
        EXPECT_EQ(root->boxes[0].sMeg, c.box);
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
    auto requests = [&] {
        size_t n = 0;
        for (const auto& text : gateway.received())
            n += text.find("\"GCT2GWY_NTF_ADD_FRIEND\"") != std::string::npos;
        return n;
    };
    struct Press {
        int64_t wait;
        const char* box;
        size_t sent;
    };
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
    Open(1001, "0");
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, 1000000);
    EXPECT_TRUE(Called("UpdateLobbyPlayerInfo(,,1000000,,,"));
}

TEST_F(ProfileCard, NextRowSlidesInAndReopeningKeepsThePlugin) {
    web.on(testkit::kDemoProfilePath, [](const testkit::LoggedRequest& req) {
        auto q = testkit::ReadProfileQuery(req.query);
        return testkit::Reply::text(
            testkit::DemoProfileRecord(1001, q ? q->iHstID : 0, q ? q->iMode : 0).dump());
    });
    Open(2002);
    nextRow = rt::Value(rt::Json{{"iHstID", 3003}, {"iBtnStatus", 2}, {"mProfile", {}}});
    Click("Profile_mc.Fun6_mc");
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player3003"; }));
    EXPECT_EQ(LastQueryInfo().rfind("hstID1=1001&hstID2=3003&lang=th&mode=2&", 0), 0u);
    auto cardClip = card->childAs<rt::DisplayObject>("Profile_mc");
    auto snapshot = card->childAs<rt::DisplayObjectContainer>("AnimeEff_mc");
    EXPECT_GT(cardClip->x(), 0) << "the new card comes in from the right";
    loop.advance(150);
    EXPECT_LT(snapshot->x(), 0) << "the snapshot moves out to the left";
    loop.advance(200);
    EXPECT_EQ(cardClip->x(), 0);
    EXPECT_EQ(snapshot->x(), 0);
    EXPECT_EQ(snapshot->numChildren(), 0);
    EXPECT_TRUE(Visible("Profile_mc.Fun5_mc"));
    EXPECT_FALSE(Visible("Profile_mc.Fun6_mc")) << "the last row has no next button";

    // Closed and opened again in the same game: the plug-in is not fetched again.
    const size_t fetched = patch.requestCount();
    card->callMethod("CloseProfileUI");
    loop.advance(600);
    EXPECT_TRUE(Called("LeaveProfileUI"));
    EXPECT_EQ(card->parent(), nullptr);
    layer->addChild(card);
    EXPECT_LT(CardAlpha(), 1) << "nothing of the previous player shows before the new record";
    card->callMethod("SendReqProfileData", {rt::Value("Social"), rt::Value(2002), rt::Value(0)});
    ASSERT_TRUE(PumpUntil([&] { return Text("Profile_mc.Name_txt") == "Player2002"; }));
    loop.advance(1000);
    EXPECT_EQ(CardAlpha(), 1);
    EXPECT_EQ(patch.requestCount(), fetched);
}

}  // namespace
