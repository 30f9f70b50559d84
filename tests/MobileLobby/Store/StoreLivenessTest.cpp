// Every answer the operator's web and the phone's store can give each store step that waits, and
// their silence, walked through the real store screen with its art under the real lobby, with
// the shell's real box and loading pages: after each, with the clock past every time-out, the
// player can act, and the box or the screen is the one the store's rules name.
#include <gtest/gtest.h>

#include <functional>

#include "StoreFixture.h"
#include "app/MainInfo.h"
#include "testkit/Liveness.h"
#include "testkit/TestGateway.h"

namespace {

using storetest::Operator;
using storetest::StoreFixture;
using testkit::Reply;

class StoreLiveness : public StoreFixture {
public:
    using StoreFixture::root;

    void OpenReal(const std::string& phone) {
        Open(phone);
        if (HasFatalFailure()) return;
        ShowRealViews();
        root->g_mMainInfo->bNetIsConnect = true;  // the phone is online
        // The lobby's own requests (a recovery's end asks for the game list) have a gateway.
        root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
    }
    void TearDown() override {
        if (root) root->bcDoSocketClose(false);
        StoreFixture::TearDown();
    }
    // Frames of the manual clock, the sockets pumped on the way.
    void Frames(int n, int64_t ms) {
        for (int i = 0; i < n; ++i) {
            loop.advance(ms);
            loop.pumpUntil([] { return false; }, 1);
            stage.pulse();
        }
    }
    // A finger on row `i` of the list.
    void TouchRow(int32_t i) {
        auto row = screen->Rows().count(i) ? screen->Rows().at(i) : nullptr;
        ASSERT_TRUE(row) << "row " << i;
        Frames(10, 100);  // the slide in
        ASSERT_TRUE(testkit::TouchControl(stage, *row)) << "row " << i << " is not in reach";
    }
    static const rt::DisplayObject* Named(const rt::DisplayObject& from, const std::string& name) {
        if (from.name() == name) return &from;
        if (!from.isContainer()) return nullptr;
        for (const auto& k : static_cast<const rt::DisplayObjectContainer&>(from).children())
            if (const auto* found = Named(*k, name)) return found;
        return nullptr;
    }
    // A finger on the box's first button.
    void TouchBox() {
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->g_mMsgBoxUI_mc);
        ASSERT_TRUE(box && box->visible());
        Frames(10, 100);  // the fade in
        const rt::DisplayObject* button = Named(*box, "Fun0_btn");
        ASSERT_TRUE(button);
        ASSERT_TRUE(testkit::TouchControl(stage, *button));
        Frames(50, 20);
    }
    // Past the longest wait of the store: the web's time-out and the purchase's bound.
    void PastEveryWatch() { Frames(1700, 100); }  // 170 s
    static rt::Json Bought(const char* state) {
        return rt::Json::array({state});
    }

    testkit::TestGateway gateway;
};

struct Row {
    const char* name;
    const char* phone;
    std::function<void(StoreLiveness&)> run;
    // The start of the last box's text (null for none), whether the store is still shown, and
    // what must let the player act (a part of the check's answer).
    const char* box;
    bool storeShown;
    const char* how;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class StoreRows : public StoreLiveness, public ::testing::WithParamInterface<Row> {};

TEST_P(StoreRows, ThePlayerCanActOnTheBoxOrScreenTheRulesName) {
    const Row& row = GetParam();
    OpenReal(row.phone);
    if (HasFatalFailure()) return;
    row.run(*this);
    if (HasFatalFailure()) return;
    PastEveryWatch();
    if (row.box) {
        EXPECT_EQ(LastBox().rfind(row.box, 0), 0u) << LastBox();
    } else {
        EXPECT_TRUE(root->boxes.empty()) << LastBox();
    }
    EXPECT_EQ(controller->stage() != nullptr && controller->visible(), row.storeShown);
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find(row.how), std::string::npos) << live.how;
}

const char* const kBox = "a message box with its button";
// A control of the store screen (a row or its close button).
const char* const kStore = "StoreUI";

void Visit(StoreLiveness& t, const char* source = "Lobby") {
    t.lobby->EnterMobileStore(source);
    t.RunUntil([&] { return t.Built() > 0 || !t.root->boxes.empty(); });
}
void Pick(StoreLiveness& t) {
    ASSERT_TRUE(t.RunUntil([&] { return t.Built() > 0; }));
    t.TouchRow(0);
}

const Row kRows[] = {
    // The product ids of the visit.
    {"ProductIdsReset", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kProductPage, Reply::resetConnection());
         Visit(t);
     }, "S1", true, kBox},
    {"ProductIdsNoReply", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kProductPage, Reply::silence());
         Visit(t);
     }, "S1", true, kBox},
    {"ProductIdsNotJson", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kProductPage, Reply::text("<html>"));
         Visit(t);
     }, "S1(URL)", true, kBox},
    {"ProductIdsWithoutList", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kProductPage, Reply::text(R"({"status":200})"));
         Visit(t);
     }, "S1(URL)", true, kBox},
    {"PartnerProductIdsRefusedStaysInTheStore", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kProductPage, Reply::resetConnection());
         Visit(t, "TELEP_Mobile");
         t.PastEveryWatch();
         t.TouchBox();
     }, "S1", true, kStore},
    // The phone's store's details of the products.
    {"ProductDetailsFailed", "android", [](StoreLiveness& t) {
         t.store().state()["productsAnswer"] = "failed";
         Visit(t);
     }, "S3", true, kBox},
    {"ProductDetailsOnlyInvalid", "android", [](StoreLiveness& t) {
         t.store().state()["productsAnswer"] = "invalid";
         Visit(t);
     }, nullptr, true, kStore},
    {"NoProductKnown", "android", [](StoreLiveness& t) {
         t.store().state()["products"] = rt::Json::array();
         Visit(t);
     }, "S9", true, kBox},
    // The transaction id of a pick.
    {"TransactionReset", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidInit, Reply::resetConnection());
         Visit(t);
         Pick(t);
     }, "S4(code : 0)", true, kBox},
    {"TransactionNoReply", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidInit, Reply::silence());
         Visit(t);
         Pick(t);
     }, "S4(code : 1)", true, kBox},
    {"TransactionNotJson", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidInit, Reply::text("nope"));
         Visit(t);
         Pick(t);
     }, "S4(code : 3)", true, kBox},
    {"TransactionWithoutId", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidInit, Reply::text(R"({"status":200,"data":{}})"));
         Visit(t);
         Pick(t);
     }, "", true, kBox},
    {"TransactionRefused", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidInit,
                  Reply::text(R"({"status":500,"data":{},"message":"sold out"})"));
         Visit(t);
         Pick(t);
     }, "sold out", true, kBox},
    // The phone's store's answer to the purchase.
    {"PurchaseFailed", "android", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] = rt::Json::array({"purchasing", "failed"});
         Visit(t);
         Pick(t);
     }, "S4", true, kBox},
    {"PurchaseCancelled", "android", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] = rt::Json::array({rt::Json{{"fail", {{"code", "1"}}}}});
         Visit(t);
         Pick(t);
     }, nullptr, true, kStore},
    {"PurchaseAlreadyOwned", "android", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] = rt::Json::array({rt::Json{{"fail", {{"code", "7"}}}}});
         Visit(t);
         Pick(t);
     }, "S4", true, kBox},
    {"PurchaseNeverEnds", "android", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] = StoreLiveness::Bought("purchasing");
         Visit(t);
         Pick(t);
     }, "S4", true, kBox},
    {"PurchaseNeverEndsOnAnIPhone", "ios", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] = StoreLiveness::Bought("purchasing");
         Visit(t);
         Pick(t);
     }, "S4", true, kBox},
    {"PurchasedBesidePurchasing", "android", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] =
             rt::Json::array({rt::Json::array({"purchased", "purchasing"})});
         Visit(t);
         Pick(t);
     }, "S6", true, kBox},
    {"PurchaseDeferred", "ios", [](StoreLiveness& t) {
         t.store().state()["purchaseFlow"] = StoreLiveness::Bought("deferred");
         Visit(t);
         Pick(t);
     }, "交易延遲中", true, kBox},
    // The shipment of the receipt.
    {"ShipmentReset", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidShipping, Reply::resetConnection());
         Visit(t);
         Pick(t);
     }, "S8(2) ", true, kBox},
    {"ShipmentNoReply", "android", [](StoreLiveness& t) {
         t.op.HoldShipments(true);
         Visit(t);
         Pick(t);
     }, "S8(2) 取得Web逾時", true, kBox},
    {"ShipmentNotJson", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidShipping, Reply::text("{"));
         Visit(t);
         Pick(t);
     }, "S8", true, kBox},
    {"ShipmentForAnotherTransaction", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidShipping,
                  Reply::text(R"({"status":200,"data":{"successTransactionId":["OP99"],"coin":5,"point":0}})"));
         Visit(t);
         Pick(t);
     }, "S8", true, kBox},
    {"ShipmentRefused", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidShipping,
                  Reply::text(R"({"status":403,"data":{},"message":"not yours"})"));
         Visit(t);
         Pick(t);
     }, "not yours", true, kBox},
    {"ShipmentWithoutCoins", "android", [](StoreLiveness& t) {
         t.web.on(Operator::kAndroidShipping,
                  Reply::text(R"({"status":200,"data":{"successTransactionId":["OP1"]}})"));
         Visit(t);
         Pick(t);
     }, "S5", true, kBox},
};

INSTANTIATE_TEST_SUITE_P(Answers, StoreRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.name; });

// The lobby's own recovery run, begun and ended while a purchase is under way: the visit's
// purchase still ships, and the player can act on what follows (the lobby's own requests,
// unanswered here, end in a box of their own).
TEST_F(StoreLiveness, ALobbyRecoveryDuringAPurchaseLeavesTheStoreWorking) {
    OpenReal("android");
    ASSERT_TRUE(Enter("Lobby"));
    TouchRow(0);
    lobby->LoadGameModuleFinish();
    PastEveryWatch();
    EXPECT_EQ(op.Shipments(), 1);
    bool credited = false;
    for (const auto& b : root->boxes) credited = credited || b.sMeg == "S6";
    EXPECT_TRUE(credited) << LastBox();
    EXPECT_TRUE(controller->stage() && controller->visible());
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
}

}  // namespace
