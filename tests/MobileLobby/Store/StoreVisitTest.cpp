// Store visits from each source, their failure boxes and where they lead, the auto-buy, the start
// guard, the release, the test build and the wait for the lobby's recovery run.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/Main.h"
#include "testkit/TestGateway.h"

namespace {

using storetest::Operator;
using storetest::StoreFixture;
using testkit::Reply;

// One entry source and what a good visit from it shows: either list rows or the discount panel
// standing on a given frame. Mission has zero for both, so its case checks that no box, row or
// panel appears.
struct VisitCase {
    const char* source;
    size_t rows;
    int32_t panelFrame;  // 0: no panel
};

class StoreSourceTest : public StoreFixture, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(StoreSourceTest, ShowsItsRowsOrItsPanel) {
    const VisitCase c = GetParam();
    Open("android");
    ASSERT_TRUE(Enter(c.source));
    EXPECT_TRUE(root->boxes.empty()) << LastBox();
    EXPECT_EQ(screen->Rows().size(), c.rows);
    EXPECT_EQ(Shown("SuperDiscount_mc"), c.panelFrame != 0);
    if (c.panelFrame) {
        EXPECT_EQ(Frame("SuperDiscount_mc.PrizeFun_mc"), c.panelFrame);
    }
    // The source decides which of the two list requests goes out, Mission taking the special one,
    // so the sum is checked: one visit sends exactly one of them.
    EXPECT_EQ(To(Operator::kProductPage).size() + To(Operator::kAndroidSpecial).size(), 1u);
    // The store's recovery ran once, before the list.
    EXPECT_EQ(store().countOf("getPurchases"), 1u);
}

// gtest names each case after its source, so a new source must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, StoreSourceTest,
                         ::testing::Values(VisitCase{"Lobby", 3, 0}, VisitCase{"Profile", 3, 0},
                                           VisitCase{"TELEP_Mobile", 3, 0},
                                           VisitCase{"SuperDiscount", 0, 1},
                                           VisitCase{"VIPSuperDiscount", 0, 2},
                                           VisitCase{"newbie", 0, 5}, VisitCase{"Mission", 0, 0}),
                         [](const auto& p) { return std::string(p.param.source); });

class StoreVisit : public StoreFixture {};

TEST_F(StoreVisit, RowsKeepTheReplysOrderWithThePlatformsPriceAndTheTickerTexts) {
    Open("ios");
    ASSERT_TRUE(Enter("Lobby"));
    ASSERT_EQ(screen->Rows().size(), 3u);
    EXPECT_EQ(RowText(0, "Name_txt"), "100,000 Coins");
    // A platform price with zero decimals is shown without them, 35.00 as 35, while a real
    // fraction such as the 0.99 in row 2 stays whole.
    EXPECT_EQ(RowText(0, "price_mc.price_txt"), "35") << "the platform's 35.00, not the web's";
    EXPECT_EQ(RowText(1, "price_mc.price_txt"), "179");
    EXPECT_EQ(RowText(2, "price_mc.price_txt"), "0.99");
    EXPECT_EQ(screen->g_sMsgAnimeList,
              (std::vector<std::string>{"Welcome to the store", "S14", "S15", "S16", "S17"}));
    EXPECT_TRUE(Line("開始取得平台商品清單 : 商品ID = 101_vexa,102_vexa,103_vexa"));
}

// One way for the product list to fail. arrange runs between Open and Enter, so the altered web
// reply or platform state is in place before the visit asks for its list; an empty box text means
// that no box may appear.
struct ListFailure {
    const char* name;
    const char* source;
    std::function<void(StoreFixture&)> arrange;
    const char* box;
    const char* leadsTo;  // "" : no follow-up; else the lobby's LeaveMobileStore target
};

class StoreListFailureTest : public StoreFixture, public ::testing::WithParamInterface<ListFailure> {
public:
    static void Page(StoreFixture& f, Reply r) { f.web.on(Operator::kProductPage, std::move(r)); }
};

TEST_P(StoreListFailureTest, ShowsItsBoxThatLeadsWhereItShould) {
    const ListFailure& c = GetParam();
    Open("android");
    c.arrange(*this);
    ASSERT_TRUE(Enter(c.source));
    if (std::string(c.box).empty()) {
        EXPECT_TRUE(root->boxes.empty()) << LastBox();
        return;
    }
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(LastBox(), c.box);
    EXPECT_EQ(root->boxes.back().iBtnMode, 0);
    EXPECT_EQ(root->pages.back(), 1) << "the overlay is gone";
    EXPECT_TRUE(screen->Rows().empty());
    // Without a follow-up the box carries no function, so confirming it could not end the visit,
    // and g_bInStoreNow stays true. ProfileStays breaks the products just as UnknownProducts does
    // and gets the same S9, but only the Lobby case leaves the store.
    if (std::string(c.leadsTo).empty()) {
        EXPECT_FALSE(root->boxes.back().mFun) << "the store stays open";
        EXPECT_TRUE(controller->g_bInStoreNow);
        return;
    }
    // Confirming clears g_bInStoreNow at once; leaving the stage may take further steps, which is
    // why that part is waited for.
    Confirm();
    EXPECT_FALSE(controller->g_bInStoreNow);
    ASSERT_TRUE(RunUntil([&] { return !controller->stage(); })) << "slid out and released";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StoreListFailureTest,
    ::testing::Values(
        ListFailure{"EmptyObject", "Lobby", [](StoreFixture& f) { StoreListFailureTest::Page(f, Reply::text("{}")); },
                    "S1(URL)", "Lobby"},
        ListFailure{"NoList", "Lobby",
                    [](StoreFixture& f) { StoreListFailureTest::Page(f, Reply::text(R"({"mbr_info":"x"})")); },
                    "S1(URL)", "Lobby"},
        ListFailure{"ConnectionReset", "Service",
                    [](StoreFixture& f) { StoreListFailureTest::Page(f, Reply::resetConnection()); }, "S1", "Lobby"},
        ListFailure{"UnknownProducts", "Lobby",
                    [](StoreFixture& f) { f.store().state()["products"] = rt::Json::array(); }, "S9", "Lobby"},
        ListFailure{"UnknownPanelProducts", "newbie",
                    [](StoreFixture& f) { f.store().state()["products"] = rt::Json::array(); }, "S13", "Lobby"},
        ListFailure{"UnknownMissionProducts", "Mission",
                    [](StoreFixture& f) { f.store().state()["products"] = rt::Json::array(); }, "", ""},
        ListFailure{"EmptyMissionList", "Mission",
                    [](StoreFixture& f) {
                        // Mission reads its list from the special request, so the empty list has
                        // to be set on that one; Page would alter a reply this visit does not use.
                        f.web.on(Operator::kAndroidSpecial, Reply::text(R"({"product_list":[]})"));
                    },
                    "S1(specialrefill)", "Mission"},
        ListFailure{"PlatformFails", "Lobby",
                    [](StoreFixture& f) { f.store().state()["productsAnswer"] = "failed"; }, "S3", "Lobby"},
        ListFailure{"ProfileStays", "Profile",
                    [](StoreFixture& f) { f.store().state()["products"] = rt::Json::array(); }, "S9", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// The reply has a product but no public key, and the visit stops at the box S9 before turning to
// the platform. The zero counts matter because an ordinary visit asks for purchases once before
// its list.
TEST_F(StoreVisit, AnAndroidReplyWithoutPublicKeyAsksThePlatformNothing) {
    Open("android");
    web.on(Operator::kProductPage,
           Reply::text(R"({"product_list":[{"id":101,"name":"a"}],"mbr_info":"m"})"));
    ASSERT_TRUE(Enter("Lobby"));
    EXPECT_EQ(LastBox(), "S9");
    EXPECT_EQ(store().countOf("queryProducts"), 0u);
    EXPECT_EQ(store().countOf("getPurchases"), 0u) << "nor the recovery";
}

struct AutoBuyCase {
    const char* name;
    const char* source;
    int32_t autoBuy;
    bool buys;
};

class StoreAutoBuyTest : public StoreFixture, public ::testing::WithParamInterface<AutoBuyCase> {};

// With 101 unknown to the platform, 103 is third in the web's list but second in the platform's,
// so mixing the two positions would buy the wrong product. A wish for 101 finds no match and
// stays, and the newbie source keeps even a wish the platform could meet.
TEST_P(StoreAutoBuyTest, BuysTheMatchedProductAtOnceOrKeepsTheWish) {
    const AutoBuyCase c = GetParam();
    Open("android");
    root->g_iAutoBuy = c.autoBuy;
    // The first product is unknown to the platform: the wish still names its own product.
    store().state()["products"] = rt::Json::array({{{"productId", "102_vexa"}, {"price", "179"}},
                                                   {{"productId", "103_vexa"}, {"price", "349"}}});
    ASSERT_TRUE(Enter(c.source));
    if (!c.buys) {
        // A condition that never holds lets all 50 steps pass, which at 20 ms a step gives a wrong
        // purchase one second to show up.
        RunUntil([] { return false; }, 50);
        EXPECT_TRUE(To(Operator::kAndroidInit).empty());
        EXPECT_EQ(root->g_iAutoBuy, c.autoBuy) << "kept for a later visit";
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return !To(Operator::kAndroidInit).empty(); }));
    EXPECT_EQ(rt::URLVariables(To(Operator::kAndroidInit)[0].body).get("productId"), "103");
    EXPECT_EQ(root->g_iAutoBuy, -1);
}

INSTANTIATE_TEST_SUITE_P(Wishes, StoreAutoBuyTest,
                         ::testing::Values(AutoBuyCase{"Matched", "Lobby", 103, true},
                                           AutoBuyCase{"Newbie", "newbie", 103, false},
                                           AutoBuyCase{"NoMatch", "Lobby", 101, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The first source must stay, since it decides how a failure box ends: a visit from Profile stays
// open where one from Lobby leaves.
TEST_F(StoreVisit, ASecondStartDuringAVisitKeepsTheFirstSource) {
    Open("android");
    ASSERT_TRUE(Enter("Profile"));
    controller->StoreStart("Lobby");
    EXPECT_EQ(controller->g_sSourceUI, "Profile");
    EXPECT_EQ(To(Operator::kProductPage).size(), 1u);
}

TEST_F(StoreVisit, TheCloseButtonEndsTheVisitAndDropsTheAnswerUnderWay) {
    Open("android");
    // Silence keeps the transaction request open, so the close button is pressed while its answer
    // is still awaited.
    web.on(Operator::kAndroidInit, Reply::silence());
    ASSERT_TRUE(Enter("Lobby"));
    TapRow(0);
    ASSERT_TRUE(RunUntil([&] { return !To(Operator::kAndroidInit).empty(); }));
    Press("Items_mc.Fun0_mc");
    ASSERT_TRUE(RunUntil([&] { return !controller->stage(); }));
    EXPECT_FALSE(controller->g_bInStoreNow);
    EXPECT_EQ(loop.countOwned(api.get()), 0u) << "the wrapper's request and its time-out are ended";
    RunUntil([] { return false; }, 1000);  // 20 s: past the request's 15 s
    EXPECT_TRUE(root->boxes.empty()) << "the closed request calls nobody back: " << LastBox();
    EXPECT_EQ(store().countOf("purchase"), 0u);
}

class StoreTestFlag : public StoreFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreTestFlag, OnlyTheBuildSettingSkipsTheTransactionRequest) {
    const bool flag = GetParam();
    Open("android");
    // An application id holding "test" alone makes no test build.
    root->g_mOrbParam->sBandleId = "com.vexa.casino.test";
    root->g_mOrbParam->bIOSBillingTest = flag;
    ASSERT_TRUE(Enter("Lobby"));
    TapRow(0);
    ASSERT_TRUE(RunUntil([&] { return op.Shipments() >= 1 || !root->boxes.empty(); }));
    // The application id is the same in both runs, so only the flag can explain the difference:
    // when set, the tap goes straight to the platform purchase, otherwise one transaction request
    // comes first.
    EXPECT_EQ(To(Operator::kAndroidInit).size(), flag ? 0u : 1u);
    EXPECT_EQ(store().countOf("purchase"), 1u);
    EXPECT_EQ(op.Shipments(), 1) << "the shipment goes in both";
    EXPECT_TRUE(Line(std::string("是否工具測試 = ") + (flag ? "true" : "false")));
}

INSTANTIATE_TEST_SUITE_P(Flag, StoreTestFlag, ::testing::Bool());

TEST_F(StoreVisit, AVisitOpenedDuringTheLobbysRecoveryRunWaitsForItsAnswer) {
    Open("android");
    // A receipt the lobby's run ships, and a web that never answers it: the run ends at 15 s.
    store().setPurchases(rt::Json::array({{{"productId", "101_vexa"},
                                           {"quantity", 1},
                                           {"transactionState", "purchased"},
                                           {"transactionId", "g-1"},
                                           {"transactionReceipt", "r-1"},
                                           {"developerPayload", "OP77"}}}),
                         rt::Json::array());
    // The hold must be on before LoadGameModuleFinish starts the run, or the shipment would be
    // answered and the visit would have nothing to wait for.
    op.HoldShipments(true);
    lobby->LoadGameModuleFinish();
    ASSERT_TRUE(RunUntil([&] { return op.Shipments() == 1; }));
    lobby->EnterMobileStore("Lobby");
    RunUntil([] { return false; }, 300);  // 6 s
    EXPECT_TRUE(To(Operator::kProductPage).empty()) << "no request while the lobby's run is under way";
    // Lets later shipments be answered. The one already held still gets no reply, as the Timeout
    // line shows, so the visit goes on only once the lobby's run has ended at 15 s.
    op.HoldShipments(false);
    ASSERT_TRUE(RunUntil([&] { return Built() == 1; }));
    EXPECT_TRUE(Line("RecoverReceiptCallbackProc : Timeout"));
    EXPECT_EQ(screen->Rows().size(), 3u);
    // The lobby's game list goes unanswered here (no gateway): only the store's own boxes count.
    for (const auto& b : root->boxes) EXPECT_NE(b.sMeg.rfind("S", 0), 0u) << b.sMeg;
}

TEST_F(StoreVisit, WithReportingOnTheStepsReachTheGatewayAtInformationLevel) {
    testkit::TestGateway gateway;
    Open("android");
    root->bc_g_mGCTParam->bReportDebugPkt = true;
    root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
    ASSERT_TRUE(gateway.waitForConnections(loop, 1));
    ASSERT_TRUE(Enter("Lobby"));
    // Parsing with exceptions off turns a packet that is not JSON into a value that is no object,
    // so it is passed over. Level, text and store tag have to be found in one and the same packet.
    const auto logged = [&](const std::string& text) {
        for (const auto& t : gateway.received()) {
            auto j = rt::Json::parse(t, nullptr, false);
            if (j.is_object() && j.value("proto", "") == "GCT2GWY_REQ_LOG" &&
                j.value("log_level", "") == "LOG_LEVEL_INFO" &&
                j.value("msg", "").find(text) != std::string::npos &&
                j.value("msg", "").find("Mobile_Store_Android") != std::string::npos)
                return true;
        }
        return false;
    };
    // Only this step is waited for: the other two are logged earlier in the visit, and one socket
    // delivers in order.
    EXPECT_TRUE(loop.pumpUntil([&] { return logged("建立平台商品清單成功 : 來源介面 = Lobby"); }, 2000));
    EXPECT_TRUE(logged("開啟商店"));
    EXPECT_TRUE(logged("讀取產品ID成功(Orb Web)"));
    // The gateway is a local and goes away before the fixture's shell, so the connection is closed
    // first.
    root->bcDoSocketClose(false);
}

}  // namespace
