/*
 * Exercises the billing wrapper against a fake store and a local web server, from refusals and
 * set-up to purchase states, remembered ids and web requests. A test hands over an Into(vector)
 * callback and advances the simulated loop until the answers arrive, while a refused call answers
 * inside the call itself. Product loads and web requests each hold one callback at a time, so a
 * later call silences the earlier caller, and closing the service silences those still waiting.
 * The web tests first pump the loop until real traffic has passed, then move the clock to reach a
 * time-out.
 */
#include "MobileKit/AppBillingAPI.h"

#include <gtest/gtest.h>

#include "BillingFixture.h"
#include "runtime/io/Files.h"
#include "testkit/TestWebServer.h"

namespace {

namespace n = rt::native;
using Answers = std::vector<BillingAnswer>;

struct AppBillingAPITest : ::testing::Test, BillingFixture {};

TEST_F(AppBillingAPITest, RefusedCallsAnswerAtOnceAndEmptyTheirSlot) {
    // DoInit is not called on this object, so each call in the table below has to be refused.
    MobileKit::AppBillingAPI idle("android", lines(),
                                  [this](const std::string& l) { reports.push_back(l); });
    struct Case {
        const char* name;
        std::function<void(MobileKit::AppBillingAPI&, Answers&)> call;
        const char* status;
        rt::Json data;
    };
    // A refused purchase still carries both arrays, empty, so a callback can read them without
    // first looking for the keys.
    const rt::Json emptyPurchase = {
        {"sMsg", "購買產品失敗"}, {"mPurchase", rt::Json::array()}, {"mData", rt::Json::array()}};
    const Case cases[] = {
        {"build", [&](auto& a, Answers& r) { a.BuildAppBillingService("KEY", Into(r)); },
         "BuildFail", {{"sMsg", "建立失敗"}, {"bCanMakePayments", false}}},
        {"products", [&](auto& a, Answers& r) { a.LoadProductDetails({"p1"}, Into(r)); },
         "ProductsFail", {{"sMsg", "取得產品清單失敗"}, {"mProducts", rt::Json::array()}}},
        {"buy", [&](auto& a, Answers& r) { a.BuyProduct("p1", "T1", Into(r)); }, "Failed",
         emptyPurchase},
        {"consume", [&](auto& a, Answers& r) { a.ConsumePurchase("p1", Into(r)); }, "ConsumeFail",
         {{"sMsg", "清除購買失敗"}}},
        {"purchases", [&](auto& a, Answers& r) { a.GetPurchase(Into(r)); }, "GetPurchaseFail",
         {{"sMsg", "取得購買失敗"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answers got;
        c.call(idle, got);
        ASSERT_EQ(got.size(), 1u) << "inside the call";
        EXPECT_EQ(got[0].status, c.status);
        EXPECT_EQ(got[0].data, c.data);
    }
    // The report ends with the product id and the payload of the refused purchase, which ties the
    // line to one attempt.
    EXPECT_TRUE(HasReport("Store => 購買產品失敗 => 未初始化或不支援 <> false <> p1<>T1"));
    std::vector<std::string> ids{"T1"};
    // FinishPurchase takes the list by reference and removes the ids it matches, so a refusal has
    // to leave T1 in it as well as return no products.
    EXPECT_TRUE(idle.FinishPurchase(ids).empty());
    EXPECT_EQ(ids.size(), 1u) << "a refused confirmation changes nothing";

    // Ready, but with what each call itself needs missing.
    auto& api = Ready("android");
    Answers got;
    api.BuildAppBillingService("", Into(got));
    api.LoadProductDetails({}, Into(got));
    api.BuyProduct("", "T1", Into(got));
    // Changed after Ready() and just before GetPurchase, so only that call meets a store that
    // cannot list purchases.
    store().state()["getPurchasesSupported"] = false;
    api.GetPurchase(Into(got));
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].status, "BuildFail");
    EXPECT_EQ(got[1].status, "ProductsFail");
    EXPECT_EQ(got[2].status, "Failed");
    EXPECT_EQ(got[3].status, "GetPurchaseFail");
    // Gives a stray late answer time to show up. The count must stay at four, one per refused
    // call, and the store must not have been asked to sell anything.
    loop.advance(100);
    EXPECT_EQ(got.size(), 4u) << "nothing answers later";
    EXPECT_EQ(store().countOf("purchase"), 0u);
    idle.Dispose(" Test");
}

TEST_F(AppBillingAPITest, InitAndSetUpStatuses) {
    // Takes the support query away from the plugin, which DoInit answers with InitError1 and a
    // report.
    store().lack(std::string(n::kIsSupported));
    MobileKit::AppBillingAPI missing("ios", lines(),
                                     [this](const std::string& l) { reports.push_back(l); });
    EXPECT_EQ(missing.DoInit(), "InitError1");
    EXPECT_TRUE(HasReport("Store => 外掛初始化失敗"));
    missing.Dispose(" Test");

    // Puts a new fake under the same id, so the set-up checks do not start from the one that lacks
    // the support query.
    bridge.install(std::string(n::billing::kId), std::make_shared<rt::FakeBilling>());
    store().state()["setupAnswer"] = rt::Json{{"code", "3"}, {"message", "unavailable"}};
    MobileKit::AppBillingAPI api("android", lines(),
                                 [this](const std::string& l) { reports.push_back(l); });
    ASSERT_EQ(api.DoInit(), "InitFinish");
    Answers got;
    api.BuildAppBillingService("KEY", Into(got), "HUAWEI");
    loop.advance(50);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, "BuildFail");
    // The store's code and message are joined into one text: code 3 with unavailable gives [3] ::
    // unavailable.
    EXPECT_EQ(got[0].data["sMsg"], "[3] :: unavailable");
    // The optional third argument of the build reaches the store as the second argument of setup.
    EXPECT_EQ(store().argsOf("setup")[0][1], "HUAWEI");
    store().state()["setupAnswer"] = "success";
    api.BuildAppBillingService("KEY", Into(got));
    loop.advance(50);
    api.BuildAppBillingService("KEY", Into(got));  // set up already: at once
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].status, "BuildSuccess");
    EXPECT_EQ(got[2].data, (rt::Json{{"sMsg", ""}, {"bCanMakePayments", true}}));
    // Three builds but two setups: the failed one may be tried again, and once a setup has
    // succeeded a further build answers without asking the store.
    EXPECT_EQ(store().countOf("setup"), 2u);
    // The key handed to the build must not appear in the debug lines, after a failed or a
    // successful set-up.
    for (const auto& l : debug) EXPECT_EQ(l.find("KEY"), std::string::npos) << l;
    api.Dispose(" Test");
}

TEST_F(AppBillingAPITest, ProductsInvalidThenLoadedReachOneCallback) {
    store().state()["products"] = rt::Json::array(
        {{{"productId", "p1"}, {"price", 35}, {"priceString", "฿35"}, {"title", "100"}}});
    store().state()["productsAnswer"] = "invalidThenLoaded";
    auto& api = Ready("android");
    Answers got;
    // One load can answer twice. The callback has to stay in place after ProductsInvalid, or the
    // list that comes with ProductsSuccess would reach nobody.
    api.LoadProductDetails({"p1"}, Into(got));
    loop.advance(100);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].status, "ProductsInvalid");
    EXPECT_EQ(got[1].status, "ProductsSuccess");
    EXPECT_EQ(got[1].data["mProducts"][0]["priceString"], "฿35");
    // The product set up above has no locale, yet the callback's data must contain the key.
    EXPECT_TRUE(got[1].data["mProducts"][0].contains("locale"));
}

TEST_F(AppBillingAPITest, PurchaseStatusesPerStateAndFailureCode) {
    struct Case {
        // What the fake store plays for the purchase: a plain string is an update in that state,
        // an object with fail is a failure with a code and a message.
        rt::Json flow;
        const char* status;
        const char* msg;
        bool consumed;  // Android consumes a bought product
        // How many finish calls the purchase must add. A bought product on Android adds none,
        // because it is consumed instead.
        size_t finished;
    };
    // Cancalled is reached in two ways with different follow-ups: the cancelled state is finished
    // once, while the failure codes 1 and -1005 finish nothing. Code 7 has a status of its own and
    // finishes nothing either, whereas code 6 ends as UnknowFailed with one finish call.
    const Case cases[] = {
        {rt::Json::array({"purchased"}), "Success", "交易成功", true, 0},
        {rt::Json::array({"failed"}), "Failed", "交易失敗", false, 1},
        {rt::Json::array({"refunded"}), "Refunded", "已退款", false, 1},
        {rt::Json::array({"restored"}), "Restored", "已回復", false, 1},
        {rt::Json::array({"removed"}), "Removed", "已移除", false, 1},
        {rt::Json::array({"cancelled"}), "Cancalled", "使用者取消交易", false, 1},
        {rt::Json::array({"notAllowed"}), "NotAllowed", "不允許", false, 1},
        {rt::Json::array({{{"fail", {{"code", "7"}, {"message", "owned"}}}}}), "AlreadyOwned",
         "使用者已經擁有", false, 0},
        {rt::Json::array({{{"fail", {{"code", "1"}, {"message", "cancel"}}}}}), "Cancalled",
         "使用者取消交易", false, 0},
        {rt::Json::array({{{"fail", {{"code", "-1005"}, {"message", "cancel"}}}}}), "Cancalled",
         "使用者取消交易", false, 0},
        {rt::Json::array({{{"fail", {{"code", "6"}, {"message", "error"}}}}}), "UnknowFailed",
         "交易失敗", false, 1},
    };
    auto& api = Ready("android");
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + std::string(" ") + c.flow.dump());
        // The store and the api are shared by the cases, so each gets its own product, p1, p2 and
        // so on, and with it its own flow and payload.
        const std::string product = "p" + std::to_string(++serial);
        store().state()["purchaseFlows"][product] = c.flow;
        // The fake's counts run through the whole test, so the checks below compare differences
        // and not totals.
        const size_t finishes = store().countOf("finish");
        const size_t consumes = store().countOf("consume");
        Answers got;
        api.BuyProduct(product, "T" + product, Into(got));
        loop.advance(100);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].status, c.status);
        EXPECT_EQ(got[0].data["sMsg"], c.msg);
        EXPECT_EQ(store().countOf("consume") - consumes, c.consumed ? 1u : 0u);
        EXPECT_EQ(store().countOf("finish") - finishes, c.finished);
        // A failure by code brings no purchase record, so both arrays must be present but empty.
        if (c.flow[0].is_object()) {
            EXPECT_TRUE(got[0].data["mPurchase"].empty());
            EXPECT_TRUE(got[0].data["mData"].empty());
        }
    }
    // On iOS a bought product is finished, not consumed.
    auto& ios = Ready("ios");
    Answers got;
    ios.BuyProduct("p1", "Tios", Into(got));
    loop.advance(100);
    ASSERT_EQ(got.back().status, "Success");
    for (const auto& p : store().pending())
        EXPECT_NE(p.value("developerPayload", ""), "Tios") << "the bought one was finished";
    EXPECT_EQ(store().argsOf("finish").back()[0]["developerPayload"], "Tios");
}

TEST_F(AppBillingAPITest, PurchasedThenPurchasingInOneUpdate) {
    // The outer array is the sequence of updates and the inner one a single update with two
    // purchases. Written flat, the two states would arrive as two updates.
    store().state()["purchaseFlow"] = rt::Json::array({rt::Json::array({"purchased", "purchasing"})});
    auto& api = Ready("android");
    Answers got;
    api.BuyProduct("p1", "T1", Into(got));
    loop.advance(100);
    ASSERT_EQ(got.size(), 1u);
    // One update gives one answer, and the state that comes later in it sets the status. The
    // bought purchase is still booked and listed alone in mPurchase, while mData holds both
    // entries.
    EXPECT_EQ(got[0].status, "Purchasing");
    EXPECT_EQ(got[0].data["mPurchase"].size(), 1u);
    EXPECT_EQ(got[0].data["mData"].size(), 2u);
    EXPECT_EQ(BookKeys(), (std::vector<std::string>{"orbT1"}));
    // It keeps its callback but no longer listens to the purchase's answers.
    store().raise(std::string(n::billing::kPurchaseUpdated),
                  {{"purchases", rt::Json::array({Purchase("p1", "x", "T1")})}});
    EXPECT_EQ(got.size(), 1u);

    // An update with no state it knows answers with empty texts and keeps the callback.
    store().state()["purchaseFlow"] = rt::Json::array({"unknownState", "purchased"});
    Answers next;
    api.BuyProduct("p2", "T2", Into(next));
    loop.advance(100);
    // Two updates give two answers to the same callback. If the empty status had freed the slot,
    // the Success behind it would be lost.
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].status, "");
    EXPECT_EQ(next[1].status, "Success");
}

TEST_F(AppBillingAPITest, RememberedIdsAndTheNoConsumeFlag) {
    auto& api = Ready("android");
    // A purchase that stays in purchasing does not use up its remembered id, so the ids can pile
    // up for the checks below.
    store().state()["purchaseFlow"] = rt::Json::array({"purchasing"});
    Answers got;
    api.BuyProduct("p1", "T1", Into(got));
    // The loop has not run yet: BuyProduct must write the id to disk within the call, so that it
    // is there even if the program ends before the store answers.
    const std::filesystem::path file = storage / ".shared" / "LocalReceipt.json";
    ASSERT_TRUE(rt::Files::exists(file));
    // With the file gone a save becomes visible, because any write would create it again.
    std::filesystem::remove(file);
    api.BuyProduct("p1", "T1", Into(got));
    EXPECT_FALSE(rt::Files::exists(file)) << "a repeated id saves nothing";
    // T1 and T2 to T51 make 51 ids against a limit of 50 per product, so T1 goes and T2 becomes
    // the front.
    for (int i = 2; i <= 51; ++i) api.BuyProduct("p1", "T" + std::to_string(i), Into(got));
    const auto& ids = api.GetRememberedIDs().at("p1");
    ASSERT_EQ(ids.size(), 50u);
    EXPECT_EQ(ids.front(), "T2") << "the 51st drops the oldest";
    EXPECT_EQ(ids.back(), "T51");

    // Bought after BuyProductNoConsume: not consumed, once.
    store().state()["purchaseFlow"] = rt::Json::array({"purchased"});
    api.BuyProductNoConsume("p2", "N1", Into(got));
    loop.advance(100);
    EXPECT_EQ(store().countOf("consume"), 0u);
    // Same product, plain BuyProduct: N1 added no consume and N2 adds one, so the flag did not
    // carry over to the second purchase.
    api.BuyProduct("p2", "N2", Into(got));
    loop.advance(100);
    EXPECT_EQ(store().countOf("consume"), 1u);
}

TEST_F(AppBillingAPITest, OneCallbackSlotPerKindAndASilentClose) {
    store().state()["products"] = rt::Json::array({{{"productId", "p1"}}});
    auto& api = Ready("android");
    Answers first, second, bought;
    // Both loads go out before the loop moves, so the second caller arrives while the first is
    // still waiting.
    api.LoadProductDetails({"p1"}, Into(first));
    api.LoadProductDetails({"p1"}, Into(second));
    api.BuyProduct("p1", "T1", Into(bought));  // another kind runs beside it
    loop.advance(100);
    EXPECT_TRUE(first.empty()) << "the second caller took the slot";
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(bought.back().status, "Success");

    Answers closed;
    // Three kinds of request are waiting when the service closes, and none of them may call back
    // in the 200 ms that follow, not even with a failure.
    api.LoadProductDetails({"p1"}, Into(closed));
    api.BuyProduct("p1", "T2", Into(closed));
    api.GetPurchase(Into(closed));
    api.CloseService();
    loop.advance(200);
    EXPECT_TRUE(closed.empty());
    // T1 was bought before the close, yet no current purchase may be left after it.
    EXPECT_TRUE(api.GetMyPurchase().empty());
    EXPECT_TRUE(api.IsServiceBuilt()) << "the flags stay";
}

// Adds a local web server and one shared answer list to the billing fixture, for the requests that
// leave the store and go over HTTP.
struct AppBillingWebTest : AppBillingAPITest {
    testkit::TestWebServer web;
    Answers got;
    // Returns as soon as got holds anything, so got has to be cleared before each new request or
    // an old answer would end the wait.
    void Wait() {
        ASSERT_TRUE(loop.pumpUntil([&] { return !got.empty(); }));
    }
};

TEST_F(AppBillingWebTest, RepliesErrorsAndTheTimeOut) {
    web.on("/ok", testkit::Reply::text(R"({"status":200})"));
    web.on("/page", testkit::Reply::html("<html><title>Error</title></html>"));
    web.on("/empty", testkit::Reply::text(""));
    web.on("/reset", testkit::Reply::resetConnection());
    web.on("/silent", testkit::Reply::silence());
    // A signed request follows no redirect to another host: refused, it fails at once.
    web.on("/away", testkit::Reply::redirect(web.url("/ok", "localhost")));
    auto& api = Ready("android");

    api.GetOrbWebData(web.url("/ok"), {{"receipt", "[1]"}, {"n", 5}}, Into(got), 15);
    Wait();
    EXPECT_EQ(got[0].status, "URLDataSuccess");
    EXPECT_EQ(got[0].data, (rt::Json{{"sData", R"({"status":200})"}, {"sMsg", ""}}));
    const auto sent = web.requests().back();
    EXPECT_EQ(sent.method, "POST");
    // The data goes out as a form body with escaped values: the brackets of [1] become %5B and
    // %5D, and the number 5 is written as plain text.
    EXPECT_EQ(sent.body, "receipt=%5B1%5D&n=5");

    struct Case {
        const char* path;
        const char* status;
        // Only the start of the message is compared. A reply that came but was not accepted is
        // quoted after 資料 =, while a request that failed without a usable reply gives 類型 = and
        // leaves sData empty.
        const char* msgStart;
        const char* data;
    };
    const Case cases[] = {
        {"/page", "URLDataFail", "取得Web資料失敗&資料 = <html>", "<html><title>Error</title></html>"},
        {"/empty", "URLDataFail", "取得Web資料失敗&資料 = ", ""},
        {"/reset", "URLDataFail", "取得Web資料失敗&類型 = ", ""},
        {"/away", "URLDataFail", "取得Web資料失敗&類型 = ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        got.clear();
        api.GetOrbWebData(web.url(c.path), rt::Json(), Into(got), 15);
        Wait();
        EXPECT_EQ(got[0].status, c.status);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // message begins with msgStart.
        EXPECT_EQ(got[0].data["sMsg"].get<std::string>().rfind(c.msgStart, 0), 0u)
            << got[0].data["sMsg"];
        EXPECT_EQ(got[0].data["sData"], c.data);
    }
    EXPECT_TRUE(HasReport("Store => 取得Web資料失敗 : 資料 = <html><title>Error</title></html>"));

    got.clear();
    api.GetOrbWebData(web.url("/silent"), rt::Json(), Into(got), 15);
    // Six requests are the first /ok, the four cases and /silent; a followed redirect would have
    // added one more. Waiting for the sixth makes sure the request is out before the clock is
    // moved.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 6; }));
    // The limit of 15 is in seconds, so the answer is due at 15000 ms exactly: nothing after
    // 14999, then URLDataTimeout with the last one.
    loop.advance(14999);
    EXPECT_TRUE(got.empty());
    loop.advance(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, "URLDataTimeout");
    EXPECT_EQ(got[0].data, (rt::Json{{"sData", ""}, {"sMsg", "取得Web逾時"}}));
}

TEST_F(AppBillingWebTest, BeforeInitNoReplyIsHeardAndASecondRequestOrCloseSilencesTheFirst) {
    web.on("/ok", testkit::Reply::text("{}"));
    web.on("/silent", testkit::Reply::silence());
    // Built without DoInit, which is what keeps the reply from being heard below.
    MobileKit::AppBillingAPI idle("ios", lines());
    idle.GetOrbWebData(web.url("/ok"), rt::Json(), Into(got), 2);
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() >= 1; }))
        << "the request still goes";
    // The condition is never true, so this pumps up to its limit and gives the reply every chance
    // to come in.
    loop.pumpUntil([] { return false; }, 200);
    EXPECT_TRUE(got.empty()) << "but nothing listens to its reply";
    // The time-out works without init too: 2 seconds are 2000 ms, and the caller gets
    // URLDataTimeout although the server did reply.
    loop.advance(2000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, "URLDataTimeout");
    idle.Dispose(" Test");

    auto& api = Ready("android");
    Answers first;
    got.clear();
    api.GetOrbWebData(web.url("/silent"), rt::Json(), Into(first), 5);
    api.GetOrbWebData(web.url("/ok"), rt::Json(), Into(got), 5);
    Wait();
    // Goes past both 5-second limits. The replaced caller does not even get a time-out, and the
    // second one, already answered, gets no time-out on top.
    loop.advance(6000);
    EXPECT_TRUE(first.empty()) << "the first caller is never called back";
    EXPECT_EQ(got.size(), 1u);

    got.clear();
    api.GetOrbWebData(web.url("/silent"), rt::Json(), Into(got), 5);
    api.CloseService();
    // Again past the 5-second limit: the close has to stop the time-out as well as the reply.
    loop.advance(6000);
    EXPECT_TRUE(got.empty());
    api.Dispose(" Test");
    got.clear();
    // After Dispose the answer comes inside the call, with the plain failure text and neither a
    // body nor a type added to it.
    api.GetOrbWebData(web.url("/ok"), rt::Json(), Into(got));
    ASSERT_EQ(got.size(), 1u) << "without a loader it answers at once";
    EXPECT_EQ(got[0].data, (rt::Json{{"sMsg", "取得Web資料失敗"}, {"sData", ""}}));
}

}  // namespace
