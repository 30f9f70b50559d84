// The purchase road of a store visit as an Android phone and as an iPhone: a row bought end to
// end, every failure of the transaction, the purchase and the shipment with its box, follow-up
// and report, and what each leaves in the receipt book.
#include <gtest/gtest.h>

#include "MobileKit/BillingRecover.h"
#include "StoreFixture.h"

namespace {

using storetest::Operator;
using storetest::StoreFixture;
using testkit::Reply;

// The parameter is the phone, "android" or "ios", and the helpers below turn it into that phone's
// pages and store lists, so each test body is written once and runs on both roads.
class StorePurchase : public StoreFixture, public ::testing::WithParamInterface<const char*> {
protected:
    bool Ios() const { return std::string(GetParam()) == "ios"; }
    const char* Init() const { return Ios() ? Operator::kAppleInit : Operator::kAndroidInit; }
    const char* Shipping() const { return Ios() ? Operator::kAppleShipping : Operator::kAndroidShipping; }
    // What the phone's store still holds of a charged purchase: unconsumed or unfinished.
    size_t Unfinished() { return (Ios() ? store().pending() : store().owned()).size(); }
    // Opens the list and taps row 1 (product 102); true once a box shows.
    bool Buy() {
        // A visit that does not open ends here with false, so a caller's ASSERT_TRUE(Buy()) covers
        // the entry, the tap and the wait together. Which box came up is left to the caller to
        // check.
        if (!Enter("Lobby")) return false;
        TapRow(1);
        return RunUntil([&] { return !root->boxes.empty(); });
    }
};

// Follows one transaction id through the whole road: the web's init answer gives OP1, the purchase
// call carries it as its third argument, the shipped record holds it as developerPayload, and the
// operator credits under it. A break at any link shows at its own check.
TEST_P(StorePurchase, ARowIsBoughtWithTheWebsIdShippedAndCredited) {
    Open(GetParam());
    // The bar as the player's record left it.
    root->g_mPlayerParam->sMemberLevel = "VIP3";
    // The level is set in the player's record and on the bar before the purchase, so the later
    // check on Level_txt can tell a credit that touches the coins alone from one that rewrites the
    // whole bar.
    lobby->UpdateLobbyPlayerInfo("Tester", "12", 5000, "VIP3", "50/200", 0);
    ASSERT_EQ(BarText("Level_txt"), "VIP3");
    ASSERT_TRUE(Buy());
    const auto init = To(Init());
    // The size checks are ASSERTs because the lines after them index into the list; an EXPECT
    // would carry on and read an element that is not there.
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(rt::URLVariables(init[0].body).get("productId"), "102");
    EXPECT_EQ(rt::URLVariables(init[0].body).get("hstId"), "1001");
    const auto bought = store().argsOf("purchase");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0][0].get<std::string>(), "102_vexa");
    EXPECT_EQ(bought[0][2].get<std::string>(), "OP1") << "the web's transaction id as the application user name";
    const auto shipped = To(Shipping());
    ASSERT_EQ(shipped.size(), 1u);
    const rt::Json records = Shipped(shipped[0]);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("developerPayload", ""), "OP1");
    // Comparing the whole map catches both kinds of error: a second credit of OP1 would make its
    // count 2, and a credit under another id would add a key.
    EXPECT_EQ(op.Credits(), (std::map<std::string, int>{{"OP1", 1}}));
    // A settled purchase must be gone from three places: the book in memory, the book on disk and
    // the phone's store. A receipt left in one of them could be taken up again by a later
    // recovery.
    EXPECT_TRUE(api->CheckLocalReceipt().empty());
    EXPECT_EQ(BookOnDisk(), "");
    EXPECT_EQ(Unfinished(), 0u);
    EXPECT_EQ(op.Coins(), 600000) << "the operator credits what the row sold";
    EXPECT_EQ(root->g_mPlayerParam->iPlayCoin, op.Coins());
    EXPECT_EQ(BarText("Coin_txt"), "600000");  // plain digits: the bar was never shown
    EXPECT_EQ(BarText("Level_txt"), "VIP3") << "the credit changes the coins only";
    EXPECT_EQ(Count("shell.DoADAPITrace(player_purchase,600000"), 1u);
    EXPECT_EQ(LastBox(), "S6");
    EXPECT_TRUE(Line("收到Web出貨回應成功 : 金幣 = 600000 點數 = 0"));
    EXPECT_TRUE(Line("設定結單 : OP1"));
    // The credited list loads again, without the recovery, and the visit goes on.
    const size_t collected = store().countOf(Ios() ? "getPendingPurchases" : "getPurchases");
    // The count of collecting calls was taken just before this press, so finding it unchanged
    // after the second build shows that the reload did not ask the phone's store for held
    // purchases again.
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return Built() == 2; }));
    EXPECT_EQ(store().countOf(Ios() ? "getPendingPurchases" : "getPurchases"), collected);
    EXPECT_EQ(screen->Rows().size(), 3u);
    EXPECT_TRUE(controller->g_bInStoreNow);
}

// Covers the gap between charge and credit. Once the phone's store has let the purchase go, the
// booked receipt is what a later recovery works from, so it has to be on disk before the operator
// answers and stay there through the time-out.
TEST_P(StorePurchase, TheReceiptIsOnDiskWhileTheShipmentIsUnanswered) {
    Open(GetParam());
    // Set before the visit opens, so that the purchase's shipment is already held when it arrives.
    op.HoldShipments(true);
    ASSERT_TRUE(Enter("Lobby"));
    TapRow(1);
    ASSERT_TRUE(RunUntil([&] { return op.Shipments() == 1; }));
    EXPECT_EQ(BookOnDisk(), "orbOP1");
    EXPECT_EQ(Unfinished(), 0u) << "consumed or finished only once booked";
    // The 15 s pass: the leave box, and the receipt waits for the next recovery.
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    EXPECT_EQ(LastBox(), "S8(2) 取得Web逾時");
    EXPECT_EQ(BookOnDisk(), "orbOP1");
    op.HoldShipments(false);
    // A second recovery object stands for the next one to run. It gets an empty product list and
    // finds the receipt through the book, while the callback's flag tells the test when it has
    // ended.
    MobileKit::BillingRecover next(root.get(), GetParam());
    bool answered = false;
    next.CheckAndRecoverReceipt(
        false, [&](const rt::Args&) { answered = true; return rt::Value(); },
        {{"mProductIDList", rt::Json::array()}, {"iRecoverTimeout", 15}});
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    // The receipt was already sent once and left unanswered, so a count of 1 after the recovery
    // rules out a double credit as well as a lost one.
    EXPECT_EQ(op.Credits(), (std::map<std::string, int>{{"OP1", 1}})) << "credited once";
    EXPECT_EQ(BookOnDisk(), "");
}

// No name generator is given, so the runs are numbered by position: /0 is the android phone and /1
// the iPhone. Changing the order of the values changes what those numbers mean.
INSTANTIATE_TEST_SUITE_P(Phones, StorePurchase, ::testing::Values("android", "ios"));

// The cases fill this struct by position, and four bools stand in a row, so swapping two of them
// still compiles. NotJson's true, false, false, true reads as: reloads, does not leave, not
// traced, receipt kept.
struct ShipmentCase {
    const char* name;
    // A function rather than a finished reply, so that the handler builds a new one for each
    // request it answers.
    std::function<Reply()> reply;
    const char* box;        // the box's text, or its start when it ends with "*"
    bool reloads;           // the box's button loads the list again
    bool leaves;            // the leave box of "Lobby" (its button leaves to the lobby)
    bool traced;            // the attribution event went
    // False just for CreditWithoutPoints: its answer names OP1 as shipped, which settles the
    // receipt even though the rest of the answer ends in an error box.
    bool kept;              // the receipt is still in the book
    const char* report;
};

class StoreShipment : public StoreFixture, public ::testing::WithParamInterface<ShipmentCase> {};

TEST_P(StoreShipment, FailsWithItsBoxAndKeepsTheReceipt) {
    const ShipmentCase& c = GetParam();
    Open("android");
    // Installed after Open and before the visit, so the shipment of the tapped row gets the case's
    // reply. The function is copied into the handler, which does not depend on the parameter
    // afterwards.
    web.on(Operator::kAndroidShipping, [r = c.reply](const testkit::LoggedRequest&) { return r(); });
    ASSERT_TRUE(Enter("Lobby"));
    TapRow(0);
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    // Exactly one box: a failure that also raised a second notice would stop here.
    ASSERT_EQ(root->boxes.size(), 1u);
    const std::string box = c.box;
    // A trailing star asks for a prefix match, for messages whose end varies: "S8(2) 取得Web資料失敗*"
    // loses its star and must be found at position 0. back() needs a non-empty string, so a new
    // case must name a box.
    if (box.back() == '*')
        EXPECT_EQ(LastBox().rfind(box.substr(0, box.size() - 1), 0), 0u) << LastBox();
    else
        EXPECT_EQ(LastBox(), box);
    // A box has a follow-up exactly when its button is to reload or to leave. The two refusals and
    // CreditWithoutPoints have neither, so their function must be null.
    EXPECT_EQ(root->boxes.back().mFun != nullptr, c.reloads || c.leaves);
    EXPECT_EQ(Count("shell.DoADAPITrace"), c.traced ? 1u : 0u);
    EXPECT_EQ(BookOnDisk(), c.kept ? "orbOP1" : "");
    EXPECT_TRUE(Line(c.report)) << c.report;
    EXPECT_EQ(root->pages.back(), 1);
    // Built() counts the list's builds over the visit: the first came with Enter, so 2 means that
    // the button loaded it again.
    if (c.reloads) {
        Confirm();
        ASSERT_TRUE(RunUntil([&] { return Built() == 2; }));
    }
    if (c.leaves) {
        Confirm();
        EXPECT_FALSE(controller->g_bInStoreNow);
    }
}

// The replies fall into groups. A body that cannot be read, or a 200 without the bought id, gives
// S8 and a reload; a refusal shows the web's own message, whether its status is the number 500 or
// the string "403"; a reset or an HTML page counts as a failed fetch and gets the leave box. Plain
// "oops" does reach the parser, unlike the HTML page.
INSTANTIATE_TEST_SUITE_P(
    Replies, StoreShipment,
    ::testing::Values(
        ShipmentCase{"NotJson", [] { return Reply::text("oops"); }, "S8", true, false, false, true,
                     "收到Web出貨回應錯誤 : 收到的資料異常 = oops"},
        ShipmentCase{"WithoutTheId",
                     [] { return Reply::text(R"({"status":200,"data":{"successTransactionId":["OP9"],"coin":5,"point":0}})"); },
                     "S8", true, false, false, true, "收到的單據異常 = OP9 <> OP1"},
        ShipmentCase{"RefusedWithData",
                     [] { return Reply::text(R"({"status":500,"message":"<b>held</b>","data":{"coin":5}})"); },
                     "<b>held</b>", false, false, false, true, "收到Web出貨回應錯誤 : 結果 = 500 <b>held</b>"},
        ShipmentCase{"RefusedWithoutData", [] { return Reply::text(R"({"status":"403","message":"no"})"); },
                     "no", false, false, false, true, "結果 = 403 no"},
        ShipmentCase{"ConnectionReset", [] { return Reply::resetConnection(); }, "S8(2) 取得Web資料失敗*", false,
                     true, false, true, "收到Web出貨回應錯誤 : 訊息 = 取得Web資料失敗"},
        ShipmentCase{"HtmlPage", [] { return Reply::html("<html><title>502</title></html>"); },
                     "S8(2) 取得Web資料失敗*", false, true, false, true, "收到Web出貨回應錯誤 : 訊息 ="},
        ShipmentCase{"CreditWithoutPoints",
                     [] { return Reply::text(R"({"status":200,"data":{"successTransactionId":["OP1"],"coin":7}})"); },
                     "S5", false, false, true, false, "收到Web出貨回應發生非預期錯誤 2 : 商店出貨流程5"}),
    [](const auto& p) { return std::string(p.param.name); });

// One failure before anything is charged. arrange receives the opened fixture and sets the web's
// or the phone store's answer on it.
struct PickCase {
    const char* name;
    std::function<void(StoreFixture&)> arrange;
    const char* box;  // "" : no box
    bool bought;      // the phone's store was asked to buy
    const char* report;
};

class StorePick : public StoreFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(StorePick, AFailureBeforeTheChargeLeavesTheRowsOnShow) {
    const PickCase& c = GetParam();
    Open("android");
    // Runs after Open, which the fixture's web and store need, and before the visit, so the answer
    // is in place when the row is tapped.
    c.arrange(*this);
    ASSERT_TRUE(Enter("Lobby"));
    TapRow(0);
    // The box and the report may come in either order, and a cancelled purchase has no box, so the
    // first wait accepts either and the next insists on the report. The always-false wait after
    // them lets a late box turn up before the boxes are judged.
    RunUntil([&] { return !root->boxes.empty() || Line(c.report); });
    EXPECT_TRUE(RunUntil([&] { return Line(c.report); })) << c.report;
    RunUntil([] { return false; }, 20);
    if (std::string(c.box).empty())
        EXPECT_TRUE(root->boxes.empty()) << LastBox();
    else
        EXPECT_EQ(LastBox(), c.box);
    // Guards back(), which must not be called on an empty list: the cancelled case arrives here
    // without a box.
    if (!root->boxes.empty()) {
        EXPECT_EQ(root->boxes.back().iBtnMode, 0);
        EXPECT_FALSE(root->boxes.back().mFun) << "no follow-up";
    }
    // Separates the two halves of the cases: a failed transaction must stop before the phone's
    // store is asked, giving 0, while a failed or cancelled purchase was asked once.
    EXPECT_EQ(store().countOf("purchase"), c.bought ? 1u : 0u);
    EXPECT_EQ(op.Shipments(), 0);
    EXPECT_EQ(screen->Rows().size(), 3u);
    EXPECT_EQ(root->pages.back(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StorePick,
    ::testing::Values(
        PickCase{"TransactionReset", [](StoreFixture& f) { f.web.on(Operator::kAndroidInit, Reply::resetConnection()); },
                 "S4(code : 0)", false, "取得交易編號失敗(Orb Web) : 狀態 = 連線失敗"},
        PickCase{"TransactionTimeout", [](StoreFixture& f) { f.web.on(Operator::kAndroidInit, Reply::silence()); },
                 "S4(code : 1)", false, "取得交易編號失敗(Orb Web) : 狀態 = 連線逾時"},
        PickCase{"TransactionIdZero",
                 [](StoreFixture& f) {
                     // Status 200 alone does not make a transaction: the id "0" counts as none,
                     // and the web's message becomes the box's text.
                     f.web.on(Operator::kAndroidInit,
                              Reply::text(R"({"status":200,"data":{"transactionId":"0"},"message":"sold out"})"));
                 },
                 "sold out", false, "取得交易編號失敗(Orb Web) : 狀態 = 200"},
        PickCase{"TransactionNotJson", [](StoreFixture& f) { f.web.on(Operator::kAndroidInit, Reply::text("nope")); },
                 "S4(code : 3)", false, "取得交易編號失敗(Orb Web) : 狀態 = 無資料"},
        PickCase{"PurchaseFailed",
                 [](StoreFixture& f) { f.store().state()["purchaseFlow"] = rt::Json::array({"purchasing", "failed"}); },
                 "S4", true, "購買商品失敗 : 商品 = 101_vexa"},
        PickCase{"Cancalled",
                 [](StoreFixture& f) { f.store().state()["purchaseFlow"] = rt::Json::array({rt::Json{{"fail", {{"code", "1"}}}}}); },
                 "", true, "購買商品玩家取消 : 商品 = 101_vexa"}),
    [](const auto& p) { return std::string(p.param.name); });

class StoreRoad : public StoreFixture {};

// The purchase is placed in the store after Enter, since the visit's own recovery would otherwise
// have collected it. The tap then has to clear the way itself: book OP50, consume it, and still
// report this purchase as failed.
TEST_F(StoreRoad, AnOwnedPurchaseIsBookedBeforeItIsConsumed) {
    Open("android");
    ASSERT_TRUE(Enter("Lobby"));
    // Charged under OP50 after the visit's recovery ran, never shipped; the store says the
    // product is owned.
    store().setPurchases(rt::Json::array({{{"productId", "101_vexa"},
                                           {"quantity", 1},
                                           {"transactionState", "purchased"},
                                           {"transactionId", "g-50"},
                                           {"transactionReceipt", "r-50"},
                                           {"developerPayload", "OP50"}}}),
                         rt::Json::array());
    // Fail code 7 takes the already-owned path, where code 1 in the cases above is a cancel by the
    // player.
    store().state()["purchaseFlow"] = rt::Json::array({rt::Json{{"fail", {{"code", "7"}}}}});
    TapRow(0);
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    EXPECT_EQ(LastBox(), "S4");
    EXPECT_TRUE(Line("玩家已擁有此商品(須清除) : 商品 = 101_vexa"));
    EXPECT_TRUE(Line("購買商品失敗 : 商品 = 101_vexa"));
    EXPECT_EQ(store().owned().size(), 0u) << "consumed";
    EXPECT_EQ(BookOnDisk(), "orbOP50") << "and booked first, for the next recovery";
}

TEST_F(StoreRoad, AnIPhoneShipmentCarriesTheNoIdReceiptsAndItsConfirmationDropsThem) {
    Open("ios");
    // A purchase the phone's store finished without the operator's id; the store's recovery
    // books it in the no-id list, and its shipment is never answered.
    store().setPurchases(rt::Json::array(), rt::Json::array({{{"productId", "101_vexa"},
                                                              {"quantity", 1},
                                                              {"transactionState", "purchased"},
                                                              {"transactionId", "apple-9"},
                                                              {"transactionReceipt", "r-9"}}}));
    // Held before the visit, so that the recovery's shipment stays unanswered and its receipt
    // remains in the no-id list; released after it, so that the purchase's shipment gets its
    // answer.
    op.HoldShipments(true);
    ASSERT_TRUE(Enter("Lobby"));
    op.HoldShipments(false);
    ASSERT_EQ(api->GetiOSNoIDReceipt().size(), 1u);
    TapRow(1);
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    EXPECT_EQ(LastBox(), "S6");
    const auto shipped = To(Operator::kAppleShipping);
    // The first shipment is the recovery's held one, the second the purchase's. The no-id receipt
    // travels in both, and the answer to the second is what empties the list.
    ASSERT_EQ(shipped.size(), 2u);
    const rt::Json records = Shipped(shipped[1]);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value("developerPayload", ""), "OP1") << "the new purchase first";
    // This record has no operator id to be known by, so it is recognised by the phone store's own
    // transaction id.
    EXPECT_EQ(records[1].value("transactionId", ""), "apple-9");
    EXPECT_TRUE(Line("取出沒有tran id得收據(iOS)"));
    EXPECT_TRUE(api->GetiOSNoIDReceipt().empty());
}

// Two visits to the same panel: the first cancels, the second buys. With 102 and 103 on offer, the
// buy button must take 102, the first of the list.
TEST_F(StoreRoad, ThePanelBuysItsFirstProductAndItsCancelAsksNothing) {
    Open("android");
    web.on(Operator::kAndroidSpecial, Reply::text(R"({"product_list":[102,103],"public_key":""})"));
    ASSERT_TRUE(Enter("SuperDiscount"));
    ASSERT_TRUE(Shown("SuperDiscount_mc"));
    Press("SuperDiscount_mc.PrizeFun_mc.Fun1_mc");
    EXPECT_TRUE(To(Operator::kAndroidInit).empty()) << "two products: still no transaction";
    EXPECT_FALSE(controller->g_bInStoreNow) << "left at once";
    // The in-store flag falls with the press, but the screen goes later; the second visit waits
    // until it is off the stage.
    ASSERT_TRUE(RunUntil([&] { return !controller->stage(); }));
    calls.clear();
    ASSERT_TRUE(Enter("SuperDiscount"));
    Press("SuperDiscount_mc.PrizeFun_mc.Fun0_mc");
    ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
    EXPECT_EQ(store().argsOf("purchase").at(0)[0].get<std::string>(), "102_vexa");
    EXPECT_TRUE(Line("開始購買商品[特殊] : 商品 = 102_vexa"));
    EXPECT_EQ(LastBox(), "S6");
    // The same S6 box reloads the list on a visit from "Lobby"; here its button ends the visit.
    Confirm();
    EXPECT_FALSE(controller->g_bInStoreNow) << "a panel source leaves after the credit";
}

// A purchase the phone's store never ends, or one waiting for someone's approval (which may take
// days), ends the loading page with its notice: nothing ships, and the store is the player's again.
TEST_F(StoreRoad, APurchaseThatDoesNotEndEndsTheLoadingPageWithItsNotice) {
    struct Case {
        const char* state;
        const char* box;
        const char* report;
    };
    // The deferred state gets its notice without the clock moving, while the purchasing state gets
    // one when the wait runs out.
    for (const Case& c : {Case{"deferred", "交易延遲中", "購買商品等待核准 : 商品 = 101_vexa"},
                          Case{"purchasing", "S4", "購買商品逾時 : 商品 = 101_vexa"}}) {
        SCOPED_TRACE(c.state);
        // The fixture is torn down and set up by hand so that each state starts without the
        // other's boxes, calls and purchases. The first TearDown undoes the framework's SetUp, and
        // the framework's own TearDown closes the last round, so the calls stay paired.
        TearDown();
        SetUp();
        Open("ios");
        store().state()["purchaseFlow"] = rt::Json::array({c.state});
        ASSERT_TRUE(Enter("Lobby"));
        TapRow(0);
        // The clock may move only after the phone's store has been asked; moved earlier, the
        // advance would pass before the wait it is meant to end.
        ASSERT_TRUE(RunUntil([&] { return store().countOf("purchase") == 1u; }));
        if (std::string(c.state) == "purchasing") {
            // Shows first that no box comes while the bound has not passed, so the one that
            // follows the advance is due to the time-out.
            RunUntil([] { return false; }, 20);
            EXPECT_TRUE(root->boxes.empty()) << LastBox();
            loop.advance(MobileLobby::MobileStoreUI::kPurchaseWaitMs);
        }
        ASSERT_TRUE(RunUntil([&] { return !root->boxes.empty(); }));
        EXPECT_EQ(LastBox(), c.box);
        EXPECT_EQ(root->pages.back(), 1);
        EXPECT_TRUE(Line(c.report));
        // Keeps the loop running after the notice, so that a shipment sent late would be counted.
        RunUntil([] { return false; }, 20);
        EXPECT_EQ(op.Shipments(), 0);
        EXPECT_EQ(screen->Rows().size(), 3u);
    }
}

TEST_F(StoreRoad, AVisitEndedDuringAPurchaseShowsNoTimeOutAfterwards) {
    // The bound on the phone store's answer belongs to the visit: once the player has left the
    // store, its end tells nobody anything.
    Open("ios");
    store().state()["purchaseFlow"] = rt::Json::array({"purchasing"});
    ASSERT_TRUE(Enter("Lobby"));
    TapRow(0);
    // Leaving has to happen while the purchase is open, so the test waits for the store's call
    // before it presses the leave button.
    ASSERT_TRUE(RunUntil([&] { return store().countOf("purchase") == 1u; }));
    Press("Items_mc.Fun0_mc");
    ASSERT_TRUE(RunUntil([&] { return !controller->stage(); }));
    // Cleared once the screen is gone, so a box found after the advance can only come from the old
    // wait. The same advance does raise a box in the test above, where the visit is still on.
    root->boxes.clear();
    loop.advance(MobileLobby::MobileStoreUI::kPurchaseWaitMs);
    RunUntil([] { return false; }, 20);
    EXPECT_TRUE(root->boxes.empty()) << LastBox();
    EXPECT_FALSE(Line("購買商品逾時"));
}

// The source of the visit decides the road: the same row that buys product 102 from "Lobby" opens
// a web page here, with no transaction asked and no purchase made.
TEST_F(StoreRoad, APartnerRowOpensThePayPadWithItsBannerAndNothingIsBought) {
    Open("android");
    ASSERT_TRUE(Enter("TELEP_Mobile"));
    TapRow(1);
    ASSERT_EQ(Count("shell.ShowStageWebView("), 1u);
    const std::string call = calls.back();
    // The call is matched in two pieces, its address and its closing arguments, which leaves the
    // content of data= between them open.
    EXPECT_NE(call.find("telepayM_goTelepay.action?productId=102&smallType=mobile&data="),
              std::string::npos) << call;
    EXPECT_NE(call.find(",0,100,480,320,MobilePad)"), std::string::npos) << call;
    EXPECT_TRUE(controller->g_mStoreBannerUI_mc->visible());
    EXPECT_TRUE(To(Operator::kAndroidInit).empty());
    EXPECT_EQ(store().countOf("purchase"), 0u);
    // The banner's button closes the pad through the lobby.
    auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(controller->g_mStoreBannerUI_mc);
    auto button = banner->childAs<rt::MovieClip>("ItemBanner_mc");
    ASSERT_TRUE(button);
    // The click is dispatched straight to the banner's button, and the banner must be hidden as
    // soon as the dispatch returns, with no wait in between.
    rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
    button->dispatchEvent(e);
    EXPECT_FALSE(controller->g_mStoreBannerUI_mc->visible());
}

}  // namespace
