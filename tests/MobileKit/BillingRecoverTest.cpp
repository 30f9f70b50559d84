/*
 * Runs receipt recovery from end to end, with a fake store on one side and a test web server
 * playing the shipping operator on the other. A run collects purchases through the billing wrapper
 * into its local book and a separate list of receipts without an ID, ships what the platform
 * allows, and clears what the reply confirms. The tests compare the callback's answer, the
 * operator's credits and those two lists. Store answers follow the manual clock while shipments
 * cross a real socket, so a test has to drive both.
 */
#include "MobileKit/BillingRecover.h"

#include <gtest/gtest.h>

#include "BillingFixture.h"
#include "MobileKit/AppBillingAPI.h"
#include "runtime/io/JsonText.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "runtime/net/URLRequest.h"
#include "testkit/TestStoreOperator.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

namespace {

namespace n = rt::native;
using Operator = testkit::TestStoreOperator;

// What one callback delivered: the status text, and the second argument as JSON, which stays null
// when the callback got just one argument.
struct RunAnswer {
    std::string status;
    rt::Json obj;
};

// op is built from web, so web has to be declared before it. m does not own the root that
// StartRoot hands out.
struct BillingRecoverTest : ShellFixture {
    rt::NativeBridge bridge;
    testkit::TestWebServer web;
    Operator op{web};
    std::shared_ptr<MobileKit::AppBillingAPI> api;
    RecordingMain* m = nullptr;
    std::vector<RunAnswer> answers;

    void SetUp() override {
        rt::FakeServices::installAll(bridge);
        m = &StartRoot();
        // Both shipping addresses lead to the same test server under different paths, so a
        // request's path tells which platform's route was used.
        m->g_mLobbyPathList->sIosShipmentUrl = web.url(Operator::kAppleShipping);
        m->g_mLobbyPathList->sAndroidShipmentUrl = web.url(Operator::kAndroidShipping);
    }
    void TearDown() override {
        // Tests that never call Wrapper leave api null.
        if (api) api->Dispose(" Test");
    }
    rt::FakeBilling& store() {
        return *rt::FakeServices::find<rt::FakeBilling>(bridge, n::billing::kId);
    }
    // The recovery is handed the root and not the wrapper, so the wrapper has to be placed in
    // g_mBillingAPI before a run starts. The 50 ms let the store service finish its set-up.
    MobileKit::AppBillingAPI& Wrapper(const std::string& os) {
        api = std::make_shared<MobileKit::AppBillingAPI>(os);
        EXPECT_EQ(api->DoInit(), "InitFinish");
        api->BuildAppBillingService("KEY", [](std::string, rt::Json) {});
        loop.advance(50);
        m->g_mBillingAPI = api;
        return *api;
    }
    rt::Callback Record() {
        return [this](const rt::Args& a) {
            answers.push_back({a.at(0).toString(), a.size() > 1 ? a[1].toJson() : rt::Json()});
            return rt::Value();
        };
    }
    // A lobby-mode (or store-mode) run of 15 s until it answers: the store's answers on the
    // manual clock, the operator's over the socket.
    void Run(MobileKit::BillingRecover& r, bool store = false) {
        r.CheckAndRecoverReceipt(store, Record(),
                                 {{"mProductIDList", rt::Json::array()}, {"iRecoverTimeout", 15}});
        // One round moves the manual clock 20 ms and then gives the socket a chance to deliver.
        // The advances add up to 100 x 20 = 2000 ms at most, well below the 15 s limit, so they do
        // not bring on the time-out by themselves.
        for (int i = 0; i < 100 && answers.empty(); ++i) {
            loop.advance(20);
            loop.pumpUntil([&] { return !answers.empty(); }, 50);
        }
        ASSERT_FALSE(answers.empty());
    }
    static rt::Json Purchase(const std::string& product, const std::string& tx,
                             const std::string& payload) {
        return BillingFixture::Purchase(product, tx, payload);
    }
    // The shipment is a form body whose receipt field holds JSON text. Decoding both layers gives
    // the list of receipts in the order they were sent.
    rt::Json Shipped(size_t i) const {
        const auto req = web.requests().at(i);
        return rt::parseJson(rt::URLVariables(req.body).get("receipt").value_or("")).value();
    }
    bool Line(const std::string& part) const {
        for (const auto& l : m->lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BillingRecoverTest, NoSupportOnPcAndFailWithoutARoot) {
    MobileKit::BillingRecover pc(m, "pc");
    pc.CheckAndRecoverReceipt(false, Record(), {{"iRecoverTimeout", 15}});
    // The clock has not been moved since the call, so this answer came from inside
    // CheckAndRecoverReceipt.
    ASSERT_EQ(answers.size(), 1u) << "at once";
    EXPECT_EQ(answers[0].status, "NoSupport");
    EXPECT_EQ(loop.countOwned(&pc), 0u) << "no time-out left armed";
    EXPECT_EQ(store().calls().size(), 0u) << "no service call";
    EXPECT_TRUE(Line("不支援補單功能 (BillingRecover)"));

    // The platform is a supported one this time, which leaves the null root as the reason for
    // Fail.
    MobileKit::BillingRecover orphan(nullptr, "android");
    orphan.CheckAndRecoverReceipt(false, Record(), {{"iRecoverTimeout", 15}});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].status, "Fail");
    EXPECT_EQ(loop.countOwned(&orphan), 0u);
}

TEST_F(BillingRecoverTest, AndroidLobbyModeQueriesTheFallbackListAndPassesOnAnEmptyBook) {
    Wrapper("android");
    MobileKit::BillingRecover r(m, "android");
    Run(r);
    EXPECT_EQ(answers[0].status, "Pass");
    // Run passes an empty mProductIDList, and the query carries the fallback IDs in its place.
    EXPECT_EQ(store().argsOf("queryProducts").at(0)[0],
              rt::Json(MobileKit::BillingRecover::FallbackProductIDs()));
    EXPECT_EQ(store().countOf("getPurchases"), 1u);
    EXPECT_EQ(web.requestCount(), 0u) << "nothing to ship";
    // 20 s goes past the 15 s limit, so a time-out left armed after the answer would show up as a
    // second entry.
    loop.advance(20000);
    EXPECT_EQ(answers.size(), 1u) << "one answer per run";
}

TEST_F(BillingRecoverTest, AndroidShipsWhatTheCollectionFoundAndKeepsRecordsWithoutAnId) {
    Wrapper("android");
    // The first list holds owned purchases and the second pending ones. g1 carries the order ID
    // OP7 as its payload, while g2 has no developerPayload field at all.
    store().setPurchases(rt::Json::array({Purchase("101_vexa", "g1", "OP7"),
                                          Purchase("102_vexa", "g2", "")}),
                         rt::Json::array());
    MobileKit::BillingRecover lobby(m, "android");
    Run(lobby);
    EXPECT_EQ(answers[0].status, "Success");
    // The answer names what was confirmed by product ID. 102_vexa is absent because its record was
    // held back from the shipment.
    EXPECT_EQ(answers[0].obj["mSuccessProductID"], rt::Json::array({"101_vexa"}));
    ASSERT_EQ(web.requestCount(), 1u);
    EXPECT_EQ(Shipped(0).size(), 1u) << "the Android shipment carries the book only";
    EXPECT_EQ(op.Credits(), (std::map<std::string, int>{{"OP7", 1}}));
    EXPECT_TRUE(api->CheckLocalReceipt().empty());
    EXPECT_TRUE(store().owned().empty()) << "both consumed once on disk";
    ASSERT_EQ(api->GetiOSNoIDReceipt().size(), 1u) << "kept, never dropped";
    EXPECT_TRUE(Line("無ID收據保留 = 102_vexa/g2"));

    // Store mode collects directly; with nothing left to ship it passes.
    answers.clear();
    MobileKit::BillingRecover storeRun(m, "android");
    Run(storeRun, true);
    EXPECT_EQ(answers[0].status, "Pass");
    // The one query dates from the lobby run, so store mode went to the purchases without asking
    // for products. The kept g2 record does not count as something to ship on Android, which is
    // why the run ends in Pass.
    EXPECT_EQ(store().countOf("queryProducts"), 1u);
    EXPECT_EQ(api->GetiOSNoIDReceipt().size(), 1u);
}

TEST_F(BillingRecoverTest, IosPendingPurchasesAreBookedFinishedAndShippedInOneRun) {
    Wrapper("ios");
    // On iOS the purchases wait in the pending list, the second argument, and the owned list stays
    // empty.
    store().setPurchases(rt::Json::array(), rt::Json::array({Purchase("101_vexa", "i1", "OP1"),
                                                             Purchase("103_vexa", "i2", "")}));
    MobileKit::BillingRecover r(m, "ios");
    Run(r);
    EXPECT_EQ(answers[0].status, "Success");
    // Both receipts were shipped and confirmed, yet the product list names just the one from the
    // book. The record without an ID is followed through NoIDCredits instead.
    EXPECT_EQ(answers[0].obj["mSuccessProductID"], rt::Json::array({"101_vexa"}));
    const rt::Json shipped = Shipped(0);
    ASSERT_EQ(shipped.size(), 2u);
    EXPECT_EQ(shipped[1]["transactionId"], "i2") << "the no-id record behind the book's";
    EXPECT_EQ(op.Credits().at("OP1"), 1);
    EXPECT_EQ(op.NoIDCredits(), (std::vector<std::string>{"i2"}));
    EXPECT_TRUE(api->CheckLocalReceipt().empty());
    EXPECT_TRUE(api->GetiOSNoIDReceipt().empty()) << "carried, so confirmed";
    EXPECT_TRUE(store().pending().empty());
    EXPECT_EQ(web.requests()[0].path, Operator::kAppleShipping);
}

TEST_F(BillingRecoverTest, AShipmentWithoutAnswerTimesOutOnceAndChangesNothing) {
    Wrapper("ios");
    store().setPurchases(rt::Json::array(), rt::Json::array({Purchase("101_vexa", "i1", "OP1"),
                                                             Purchase("103_vexa", "i2", "")}));
    op.HoldShipments(true);
    MobileKit::BillingRecover r(m, "ios");
    r.CheckAndRecoverReceipt(false, Record(), {{"iRecoverTimeout", 15}});
    // Waiting for the request proves the receipts have left before the time-out is tested. From
    // there 14999 ms bring no answer and one more does: 14999 + 1 = 15000 ms, the 15 s of
    // iRecoverTimeout.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() == 1; }));
    loop.advance(14999);
    EXPECT_TRUE(answers.empty());
    loop.advance(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, "Timeout");
    EXPECT_EQ(answers[0].obj["mSuccessProductID"], rt::Json::array());
    EXPECT_EQ(api->CheckLocalReceipt().size(), 1u) << "the book is unchanged";
    EXPECT_EQ(api->GetiOSNoIDReceipt().size(), 1u);
    // Closing the service after the time-out, followed by another 20 s, must not produce a second
    // answer for the same run.
    r.CloseService();
    loop.advance(20000);
    EXPECT_EQ(answers.size(), 1u);

    // The next run ships the same receipts; the operator confirms without crediting again.
    op.HoldShipments(false);
    // Run stops driving the loop as soon as answers holds an entry, so the old Timeout has to be
    // removed or the next run would be judged by it.
    answers.clear();
    MobileKit::BillingRecover next(m, "ios");
    Run(next);
    EXPECT_EQ(answers[0].status, "Success");
    EXPECT_EQ(op.Credits().at("OP1"), 1);
    EXPECT_TRUE(api->CheckLocalReceipt().empty());
    EXPECT_TRUE(api->GetiOSNoIDReceipt().empty());
}

TEST_F(BillingRecoverTest, AnAnswerAfterTheRecoveryIsGoneReachesNobody) {
    Wrapper("android");
    {
        // Leaving the scope destroys the recovery with its request still open. The 20 s that
        // follow cover both the store's answer and the 15 s limit, and neither may reach the
        // callback or start a shipment.
        auto r = std::make_unique<MobileKit::BillingRecover>(m, "android");
        r->CheckAndRecoverReceipt(true, Record(), {{"iRecoverTimeout", 15}});
        ASSERT_EQ(store().countOf("getPurchases"), 1u);
    }  // dropped without its Dispose while the store's answer is on its way
    loop.advance(20000);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(web.requestCount(), 0u);
}

TEST_F(BillingRecoverTest, RepliesThatDoNotConfirmKeepEveryReceipt) {
    Wrapper("ios");
    // The store is filled once, ahead of the loop, so the later passes depend on receipts kept
    // from the earlier ones. Counts that are still 1 and 1 after the fourth pass show that nothing
    // was lost or booked twice.
    store().setPurchases(rt::Json::array(), rt::Json::array({Purchase("101_vexa", "i1", "OP1"),
                                                             Purchase("103_vexa", "i2", "")}));
    // Four ways a reply can fall short: a status other than 200, a 200 whose data confirms
    // nothing, plain text, and an HTML page. Each must end in Fail, so a status of 200 is not
    // enough to clear a receipt.
    const char* replies[] = {R"({"status":500,"message":"busy"})", R"({"status":200,"data":{}})",
                             "not json", "<html><title>down</title></html>"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // The fixed reply takes the operator's place on the Apple path for this pass.
        web.on(Operator::kAppleShipping, testkit::Reply::text(reply));
        answers.clear();
        MobileKit::BillingRecover r(m, "ios");
        Run(r);
        EXPECT_EQ(answers[0].status, "Fail");
        EXPECT_EQ(api->CheckLocalReceipt().size(), 1u);
        EXPECT_EQ(api->GetiOSNoIDReceipt().size(), 1u);
    }
    EXPECT_TRUE(Line("資料解析異常 not json"));
}

}  // namespace
