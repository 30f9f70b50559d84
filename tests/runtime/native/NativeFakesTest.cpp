#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/native/NativeBridge.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"

namespace n = rt::native;
namespace fs = std::filesystem;

namespace {

// Collects the typed events of one context as "type" lines with their records.
struct Recorder {
    std::vector<std::string> types;
    std::vector<rt::Json> records;
    void listen(rt::ExtensionContext& ctx, std::initializer_list<std::string_view> types_) {
        for (std::string_view t : types_)
            ctx.addEventListener(t, rt::Listener([this](rt::Event& e) {
                                     types.push_back(e.type());
                                     records.push_back(dynamic_cast<rt::ServiceEvent&>(e).payload);
                                 }));
    }
};

class NativeFakesTest : public ::testing::Test {
protected:
    void SetUp() override { rt::FakeServices::installAll(bridge); }
    std::shared_ptr<rt::ExtensionContext> open(std::string_view id) {
        auto c = bridge.createExtensionContext(id);
        EXPECT_TRUE(c) << id;
        return c;
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::NativeBridge bridge;
};

const rt::Json kProducts = rt::Json::parse(R"([
  {"productId": "coin100.th", "price": 35, "priceString": "฿35.00", "type": "consumable", "title": "100"},
  {"productId": "coin500.th", "price": 150, "priceString": "฿150.00", "type": "consumable", "title": "500"}])");

}  // namespace

TEST_F(NativeFakesTest, PurchaseFlowThenFinishThenRestartWithPending) {
    auto billing = rt::FakeServices::find<rt::FakeBilling>(bridge, n::billing::kId);
    ASSERT_TRUE(billing);
    billing->state()["products"] = kProducts;
    auto ctx = open(n::billing::kId);
    Recorder rec;
    rec.listen(*ctx, {n::billing::kSetupSuccess, n::billing::kProductsLoaded,
                      n::billing::kPurchaseUpdated});

    EXPECT_TRUE(ctx->call("canMakePayments").toBool());
    ctx->call("setup", {"PUBLIC-KEY-BASE64", ""});
    ctx->call("queryProducts", {rt::Json::array({"coin500.th", "coin100.th"})});
    loop.advance(20);
    ASSERT_EQ(rec.types.size(), 2u);
    EXPECT_EQ(rec.records[1]["products"][0]["productId"], "coin500.th") << "in the asked order";
    EXPECT_EQ(billing->argsOf("setup")[0][0], "***") << "the key is not kept in the clear";

    // Two purchases, one of which the app does not finish before it is killed.
    ctx->call("purchase", {"coin100.th", 1, "orb-tx-1"});
    loop.advance(20);
    ASSERT_EQ(rec.types.size(), 4u);
    EXPECT_EQ(rec.records[2]["purchases"][0]["transactionState"], n::billing::state::kPurchasing);
    rt::Json bought = rec.records[3]["purchases"][0];
    EXPECT_EQ(bought["transactionState"], n::billing::state::kPurchased);
    EXPECT_EQ(bought["developerPayload"], "orb-tx-1");
    EXPECT_FALSE(bought["transactionReceipt"].get<std::string>().empty());
    ctx->call("purchase", {"coin500.th", 1, "orb-tx-2"});
    loop.advance(20);
    EXPECT_EQ(ctx->call("getPendingPurchases").toJson().size(), 2u);
    ctx->call("finish", {bought});
    EXPECT_EQ(ctx->call("getPendingPurchases").toJson().size(), 1u);

    bridge.restart();
    auto again = open(n::billing::kId);
    rt::Json pending = again->call("getPendingPurchases").toJson();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["developerPayload"], "orb-tx-2");
    again->call("finish", {pending[0].dump()});  // a record given as its JSON text
    EXPECT_TRUE(again->call("getPendingPurchases").toJson().empty());
}

TEST_F(NativeFakesTest, StoredPurchasesOutliveTheFake) {
    // With the purchase store on, what the store charged lives in a file: a new fake (the next
    // process) finds the owned and pending purchases, and its transaction numbers go on.
    fs::path storage = fs::temp_directory_path() / ("billing_" + std::to_string(::getpid()));
    rt::Paths::setStorageRoot(storage);
    auto billing = rt::FakeServices::find<rt::FakeBilling>(bridge, n::billing::kId);
    billing->state()["purchaseStore"] = true;
    auto ctx = open(n::billing::kId);
    ctx->call("purchase", {"coin100.th", 1, "orb-tx-1"});
    ctx->call("purchase", {"coin500.th", 1, "orb-tx-2"});
    loop.advance(40);
    ctx->call("consume", {"coin100.th"});
    loop.advance(20);
    ASSERT_EQ(billing->owned().size(), 1u);
    ASSERT_EQ(billing->pending().size(), 2u);
    EXPECT_EQ(rt::Files::readText(rt::FakeBilling::storeFile())->find("receipt-"),
              std::string::npos)
        << "the file keeps the receipts encrypted";

    auto next = std::make_shared<rt::FakeBilling>();
    next->state()["purchaseStore"] = true;
    rt::NativeBridge later;
    later.install(std::string(n::billing::kId), next);
    auto again = later.createExtensionContext(n::billing::kId);
    rt::Json pending = again->call("getPendingPurchases").toJson();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(next->owned()[0]["developerPayload"], "orb-tx-2");
    again->call("finish", {pending[0]});
    EXPECT_EQ(billing->pending().size(), 1u) << "both see the one file";
    again->call("purchase", {"coin100.th", 1, "orb-tx-3"});
    loop.advance(40);
    EXPECT_EQ(next->pending().back()["transactionId"], "fake-tx-3");
    fs::remove_all(storage);
}

TEST_F(NativeFakesTest, ScriptedPurchaseStreamsAndFailures) {
    rt::Json script = rt::Json::parse(R"({"rt.billing": {"state": {
        "stepDelay": 5, "answerDelay": 5, "productsAnswer": "invalidThenLoaded",
        "purchaseFlows": {
          "deferred.th": ["deferred", "purchased"],
          "mixed.th": [["purchased", "purchasing"]],
          "owned.th": [{"fail": {"code": "7", "message": "Item already owned."}}],
          "every.th": ["failed", "refunded", "restored", "removed", "cancelled", "notAllowed"]}}}})");
    script["rt.billing"]["state"]["setupAnswer"] = {{"code", "3"}, {"message", "unavailable"}};
    ASSERT_TRUE(rt::FakeServices::install(bridge, script));
    auto ctx = open(n::billing::kId);
    Recorder rec;
    rec.listen(*ctx, {n::billing::kSetupFailed});
    ctx->call("setup", {"KEY", "HUAWEI"});
    loop.advance(10);
    ASSERT_EQ(rec.types, (std::vector<std::string>{std::string(n::billing::kSetupFailed)}));
    EXPECT_EQ(rec.records[0]["code"], "3");
    EXPECT_EQ(rt::FakeServices::find(bridge, n::billing::kId)->state()["billingType"], "HUAWEI");
    rec.types.clear();
    rec.listen(*ctx, {n::billing::kProductInvalid, n::billing::kProductsLoaded,
                      n::billing::kPurchaseUpdated, n::billing::kPurchaseFailed,
                      n::billing::kConsumeSuccess, n::billing::kConsumeFailed,
                      n::billing::kGetPurchasesComplete});
    ctx->call("queryProducts", {rt::Json::array({"a"})});
    loop.advance(20);
    EXPECT_EQ(rec.types, (std::vector<std::string>{std::string(n::billing::kProductInvalid),
                                                   std::string(n::billing::kProductsLoaded)}));

    auto statesOf = [&](const char* product) {
        rec.types.clear();
        rec.records.clear();
        ctx->call("purchase", {product, 1, "t"});
        loop.advance(100);
        std::vector<std::string> out;
        for (size_t i = 0; i < rec.types.size(); ++i) {
            std::string line = rec.types[i];
            for (const auto& p : rec.records[i].value("purchases", rt::Json::array()))
                line += " " + p["transactionState"].get<std::string>();
            if (rec.records[i].contains("code"))
                line += " code " + rec.records[i]["code"].get<std::string>();
            out.push_back(line);
        }
        return out;
    };
    const std::string upd(n::billing::kPurchaseUpdated);
    EXPECT_EQ(statesOf("deferred.th"),
              (std::vector<std::string>{upd + " deferred", upd + " purchased"}));
    EXPECT_EQ(statesOf("mixed.th"), (std::vector<std::string>{upd + " purchased purchasing"}));
    EXPECT_EQ(
        statesOf("owned.th"),
        (std::vector<std::string>{std::string(n::billing::kPurchaseFailed) + " failed code 7"}));
    EXPECT_EQ(statesOf("every.th").size(), 6u);

    // Consume takes the owned purchase once; the second consume has nothing to take.
    ctx->call("getPurchases");
    loop.advance(10);
    EXPECT_EQ(rec.records.back()["purchases"].size(), 2u);
    rec.types.clear();
    ctx->call("consume", {"deferred.th"});
    ctx->call("consume", {"deferred.th"});
    loop.advance(10);
    EXPECT_EQ(rec.types, (std::vector<std::string>{std::string(n::billing::kConsumeSuccess),
                                                   std::string(n::billing::kConsumeFailed)}));
}

TEST_F(NativeFakesTest, RestartWithPendingPurchasesFromAScriptFile) {
    fs::path file =
        fs::temp_directory_path() / ("services_" + std::to_string(::getpid()) + ".json");
    rt::Files::writeText(file, R"({
      "rt.billing": {"state": {"pending": [{"productId": "coin100.th", "transactionState": "purchased",
                                            "transactionId": "1000", "developerPayload": "orb-9"}]}},
      "rt.ads": "missing"})");
    rt::NativeBridge fresh;
    std::string error;
    ASSERT_TRUE(rt::FakeServices::installFile(fresh, file, &error)) << error;
    fs::remove(file);
    EXPECT_FALSE(fresh.createExtensionContext(n::ads::kId));
    auto ctx = fresh.createExtensionContext(n::billing::kId);
    rt::Json pending = ctx->call("getPendingPurchases").toJson();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["developerPayload"], "orb-9");
    EXPECT_FALSE(rt::FakeServices::installFile(fresh, file, &error)) << "the file is gone";
}

TEST_F(NativeFakesTest, AdvertisingIdIsAllZeroUnlessTrackingIsAuthorised) {
    struct Case {
        const char* status;
        const char* answer;
        const char* expectedStatus;
        bool realId;
    };
    const Case cases[] = {
        {"notDetermined", "authorized", "authorized", true},
        {"notDetermined", "denied", "denied", false},
        {"restricted", "authorized", "restricted", false},
        {"authorized", "denied", "authorized", true},
    };
    for (const Case& c : cases) {
        rt::FakeServices::install(
            bridge,
            rt::Json{{n::deviceid::kId,
                      {{"state", {{"trackingStatus", c.status}, {"trackingAnswer", c.answer}}}}}});
        auto ctx = open(n::deviceid::kId);
        Recorder rec;
        rec.listen(*ctx, {n::deviceid::kAuthorisationChanged, n::deviceid::kResult});
        ctx->call("requestTrackingAuthorisation");
        loop.advance(20);
        ctx->call("getAdvertisingId");
        loop.advance(20);
        ASSERT_EQ(rec.records.size(), 2u) << c.status;
        EXPECT_EQ(rec.records[0]["status"], c.expectedStatus);
        EXPECT_EQ(ctx->call("getTrackingAuthorisationStatus").toString(), c.expectedStatus);
        std::string id = rec.records[1]["id"];
        EXPECT_EQ(id == n::kZeroId, !c.realId) << c.status << " then " << c.answer << ": " << id;
    }
}

TEST_F(NativeFakesTest, MailComposerIsRecordedAndAnswers) {
    auto message = rt::FakeServices::find(bridge, n::message::kId);
    message->state()["mailResult"] = "cancelled";
    auto ctx = open(n::message::kId);
    Recorder rec;
    rec.listen(*ctx, {n::message::kMailResult});
    ctx->call("sendMail", {"Help", "body text", rt::Json::array({"support@example.com"})});
    loop.advance(10);
    ASSERT_EQ(message->argsOf("sendMail").size(), 1u);
    EXPECT_EQ(message->argsOf("sendMail")[0][2][0], "support@example.com");
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0]["result"], "cancelled");
}

TEST_F(NativeFakesTest, MonitorsReportOnlyWhileWatching) {
    auto volume = rt::FakeServices::find<rt::FakeVolume>(bridge, n::volume::kId);
    auto network = rt::FakeServices::find<rt::FakeNetwork>(bridge, n::network::kId);
    auto vctx = open(n::volume::kId);
    auto nctx = open(n::network::kId);
    Recorder rec;
    rec.listen(*vctx, {n::volume::kMuted, n::volume::kUnmuted});
    rec.listen(*nctx, {n::network::kChange});

    volume->setMuted(true);
    network->setNetwork(false, false);
    EXPECT_TRUE(rec.types.empty());
    EXPECT_TRUE(vctx->call("isMuted").toBool());
    EXPECT_FALSE(nctx->call("isReachable").toBool());

    vctx->call("startMuteWatch");
    nctx->call("startMonitor");
    volume->setMuted(false);
    network->setNetwork(true, true);
    EXPECT_EQ(rec.types, (std::vector<std::string>{std::string(n::volume::kUnmuted),
                                                   std::string(n::network::kChange)}));
    EXPECT_EQ(rec.records[1], (rt::Json{{"reachable", true}, {"wwan", true}}));
    EXPECT_EQ(nctx->call("getNetworkOperatorName").toString(), "Fake Mobile");
}

TEST_F(NativeFakesTest, ApplicationServiceKeepsModesKeychainAndSchemes) {
    auto app = rt::FakeServices::find(bridge, n::application::kId);
    app->state()["openableSchemes"] = rt::Json::array({"sibling"});
    auto ctx = open(n::application::kId);
    ctx->call("setDisplayMode", {"immersive", "cutout_never"});
    EXPECT_EQ(ctx->call("getDisplayMode").toJson(),
              (rt::Json{{"display", "immersive"}, {"cutout", "cutout_never"}}));
    ctx->call("setSystemUiVisibility", {ctx->call("getSystemUiVisibility").toInt() & ~2});
    EXPECT_EQ(ctx->call("getSystemUiVisibility").toInt(), 4100);

    EXPECT_TRUE(ctx->call("getKeychain", {"TH"}).isNull());
    ctx->call("setKeychain", {"TH", "uid-secret"});
    EXPECT_EQ(ctx->call("getKeychain", {"TH"}).toString(), "uid-secret");
    EXPECT_EQ(app->argsOf("setKeychain")[0][1], "***");
    ctx->call("removeKeychain", {"TH"});
    EXPECT_TRUE(ctx->call("getKeychain", {"TH"}).isNull());

    // Kept in the secure store file, a value survives a new fake, as the next start of the app.
    fs::path storage = fs::temp_directory_path() / ("keychain_" + std::to_string(::getpid()));
    rt::Paths::setStorageRoot(storage);
    app->state()["keychainStore"] = true;
    ctx->call("setKeychain", {"TH", "uid-kept"});
    auto next = rt::FakeServices::make(n::application::kId);
    next->state()["keychainStore"] = true;
    rt::NativeBridge later;
    later.install(std::string(n::application::kId), next);
    EXPECT_EQ(
        later.createExtensionContext(n::application::kId)->call("getKeychain", {"TH"}).toString(),
        "uid-kept");
    fs::remove_all(storage);

    EXPECT_TRUE(ctx->call("canOpenUrl", {"sibling://callme?data=test"}).toBool());
    EXPECT_FALSE(ctx->call("canOpenUrl", {"other://x"}).toBool());
    EXPECT_EQ(ctx->call("getDeviceInfo").toJson()["sModel"], "Fake 1");
}

TEST_F(NativeFakesTest, PushPermissionAndRegistration) {
    rt::FakeServices::install(bridge, rt::Json::parse(R"({"rt.push": {"state": {
        "authorisationAnswer": "denied", "registerAnswer": {"code": "3010", "message": "no service"}}}})"));
    auto ctx = open(n::push::kId);
    Recorder rec;
    rec.listen(*ctx,
               {n::push::kAuthorisationChanged, n::push::kRegisterFailed, n::push::kNotification});
    EXPECT_EQ(ctx->call("getAuthorisationStatus").toString(), n::authorisation::kNotDetermined);
    ctx->call("requestAuthorisation");
    ctx->call("register", {"1234"});
    loop.advance(20);
    rt::FakeServices::find(bridge, n::push::kId)
        ->raise(std::string(n::push::kNotification), rt::Json{{"payload", "{}"}});
    ASSERT_EQ(rec.records.size(), 3u);
    EXPECT_EQ(rec.records[0]["status"], "denied");
    EXPECT_EQ(rec.records[1]["code"], "3010");
    EXPECT_EQ(ctx->call("getToken").toString(), "");
}
