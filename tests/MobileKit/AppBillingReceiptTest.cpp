/*
 * Follows receipts from the purchase into the stored file, through restarts, and out again when
 * they are confirmed. A bought purchase is booked under orb plus its payload and only then
 * consumed or finished in the store; one without a payload takes a remembered id of its product or
 * goes to the no-id list. The tests collect with GetPurchase on Android and GetPendingPurchase on
 * iOS, and FinishPurchase takes confirmed receipts out of the book. Restart() shows what was
 * really on disk.
 */
#include <gtest/gtest.h>

#include "BillingFixture.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"

namespace {

using Answers = std::vector<BillingAnswer>;

struct AppBillingReceiptTest : ::testing::Test, BillingFixture {
    // The default name is the main receipt file; other names reach the copies set aside when that
    // file could not be read.
    std::filesystem::path StoreFile(const std::string& name = "LocalReceipt") const {
        return storage / ".shared" / (name + ".json");
    }
    // A file that is absent or does not parse gives a null value instead of an error, so a test
    // fails on its own comparison.
    rt::Json Stored(const std::string& name = "LocalReceipt") const {
        return rt::parseJson(rt::Files::readText(StoreFile(name)).value_or("")).value_or(rt::Json());
    }
    // A record without a payload gives an empty string, so the result has one entry per record, in
    // the same order.
    std::vector<std::string> Payloads(const rt::Json& list) const {
        std::vector<std::string> out;
        for (const auto& r : list) out.push_back(r.value("developerPayload", ""));
        return out;
    }
};

TEST_F(AppBillingReceiptTest, FirstStartThenTheBookAndIdsOutliveARestart) {
    auto& api = Ready("android");
    // The book and the id map are stored as JSON text inside the JSON, hence the quoted {}, while
    // the no-id list is a real array. Readers have to parse the first two a second time.
    EXPECT_EQ(Stored(), (rt::Json{{"sReceipt", "{}"},
                                  {"siOSTransID", "{}"},
                                  {"siOSNoIDReceipt", rt::Json::array()}}));
    // slow stays in purchasing and keeps its id S1, while coin is bought and uses up T1, so both
    // outcomes are on disk before the restart.
    store().state()["purchaseFlows"]["slow"] = rt::Json::array({"purchasing"});
    Answers got;
    api.BuyProduct("slow", "S1", Into(got));
    api.BuyProduct("coin", "T1", Into(got));
    loop.advance(100);
    ASSERT_EQ(BookKeys(), (std::vector<std::string>{"orbT1"}));

    auto& again = Restart("android");
    EXPECT_EQ(BookKeys(), (std::vector<std::string>{"orbT1"}));
    EXPECT_EQ(again.GetRememberedIDs().at("slow"), (std::vector<std::string>{"S1"}));
    EXPECT_EQ(again.GetRememberedIDs().count("coin"), 0u) << "the bought one took its id";
    const rt::Json record = rt::parseJson(again.CheckLocalReceipt().at("orbT1")).value();
    EXPECT_EQ(record["developerPayload"], "T1");
    for (const auto& l : debug) EXPECT_EQ(l.find("receipt-"), std::string::npos) << l;
}

TEST_F(AppBillingReceiptTest, AndroidCollectionBooksTiesAndConsumesWhatIsOwned) {
    auto& api = Ready("android");
    store().state()["purchaseFlow"] = rt::Json::array({"purchasing"});
    Answers ignored;
    // Three unfinished ids for one product. A purchase that comes without a payload takes the
    // newest, R3, and leaves R1 and R2 for later ones.
    for (const char* id : {"R1", "R2", "R3"}) api.BuyProduct("tied", id, Into(ignored));
    api.BuyProduct("held", "H1", Into(ignored));
    store().state()["purchaseFlow"] = rt::Json::array({"purchased"});
    api.BuyProduct("coin", "B1", Into(ignored));
    loop.advance(100);
    // B1 was booked and consumed already, which is the 1 in the consume count further down.
    ASSERT_EQ(store().owned().size(), 0u);
    const rt::Json bought = rt::parseJson(api.CheckLocalReceipt().at("orbB1")).value();

    rt::Json again = bought;  // the same purchase once more: not written again
    // P1 is booked under its payload, and the repeated B1 is already in the book. The tied
    // purchase without a payload becomes R3, and lost has no remembered id to take. n4 claims B1,
    // whose key belongs to another transaction, so it must not overwrite that receipt. n5 is not
    // bought yet.
    store().setPurchases(
        rt::Json::array({Purchase("coin", "n1", "P1"), again, Purchase("tied", "n2", ""),
                         Purchase("lost", "n3", ""), Purchase("coin", "n4", "B1"),
                         Purchase("coin", "n5", "P5", "purchasing")}),
        rt::Json::array());
    Answers got;
    api.GetPurchase(Into(got));
    loop.advance(100);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].status, "GetPurchaseSuccess");
    EXPECT_EQ(Payloads(got[0].data["mPurchase"]), (std::vector<std::string>{"P1", "R3"}));
    // mData shows all six purchases the store returned, while mPurchase has only the two that were
    // newly booked.
    EXPECT_EQ(got[0].data["mData"].size(), 6u);
    EXPECT_EQ(BookKeys(), (std::vector<std::string>{"orbB1", "orbP1", "orbR3"}));
    EXPECT_EQ(api.GetRememberedIDs().at("tied"), (std::vector<std::string>{"R1", "R2"}));
    // Neither payload nor id, and a payload whose key holds another transaction: kept apart.
    EXPECT_EQ(Payloads(api.GetiOSNoIDReceipt()), (std::vector<std::string>{"", "B1"}));
    // The five are P1, the repeated B1, R3, lost and n4. Those kept apart count too, because they
    // are saved in the no-id list.
    EXPECT_EQ(store().countOf("consume"), 1u + 5u) << "every purchased one is consumed";
    EXPECT_EQ(store().owned().size(), 1u) << "the purchasing one stays";

    // A second collection of the same purchases adds nothing.
    store().setPurchases(rt::Json::array({Purchase("lost", "n3", "")}), rt::Json::array());
    api.GetPurchase(Into(got));
    loop.advance(100);
    EXPECT_EQ(api.GetiOSNoIDReceipt().size(), 2u);
    EXPECT_TRUE(got.back().data["mPurchase"].empty());
}

TEST_F(AppBillingReceiptTest, IosPendingPurchasesByPayloadAndState) {
    auto& api = Ready("ios");
    store().state()["purchaseFlow"] = rt::Json::array({"purchasing"});
    Answers ignored;
    api.BuyProduct("tied", "R1", Into(ignored));
    // Collected once on its own, so that the larger collection below meets a purchase that is
    // already in the book.
    rt::Json held = Purchase("coin", "i0", "B0");
    store().setPurchases(rt::Json::array(), rt::Json::array({held}));
    api.GetPendingPurchase();
    ASSERT_EQ(BookKeys(), (std::vector<std::string>{"orbB0"}));

    store().setPurchases(rt::Json::array(),
                         rt::Json::array({
                             Purchase("coin", "i0", "B0"),                // booked already
                             Purchase("coin", "i1", "P1"),                // booked, finished
                             Purchase("coin", "i2", "P2", "purchasing"),  // left alone
                             Purchase("coin", "i3", "P3", "failed"),      // finished unbooked
                             Purchase("tied", "i4", ""),                  // tied to R1
                             Purchase("lost", "i5", ""),                  // no id: kept apart
                             Purchase("lost", "i6", "", "deferred"),      // left alone
                             Purchase("lost", "i7", "", "cancelled"),     // finished
                         }));
    api.GetPendingPurchase();
    // No loop.advance() is needed: GetPendingPurchase books inside the call. P2 and P3 were not
    // bought, so they have no key here.
    EXPECT_EQ(BookKeys(), (std::vector<std::string>{"orbB0", "orbP1", "orbR1"}));
    // B0 is in the book but not in this list, which holds only what the last collection booked.
    EXPECT_EQ(Payloads(api.GetMyPurchase()), (std::vector<std::string>{"P1", "R1"}));
    ASSERT_EQ(api.GetiOSNoIDReceipt().size(), 1u);
    EXPECT_EQ(api.GetiOSNoIDReceipt()[0]["transactionId"], "i5");
    std::vector<std::string> left;
    for (const auto& p : store().pending()) left.push_back(p["transactionId"]);
    // i2 and i6 can still change, so finishing them would close a purchase that is under way. The
    // other six are finished, whether booked, kept apart or ended without a sale.
    EXPECT_EQ(left, (std::vector<std::string>{"i2", "i6"}));

    // The no-id list outlives restarts until a confirmation of a shipment that carried it.
    auto& again = Restart("ios");
    ASSERT_EQ(again.GetiOSNoIDReceipt().size(), 1u);
    std::vector<std::string> none;
    again.FinishPurchase(none);
    EXPECT_EQ(again.GetiOSNoIDReceipt().size(), 1u) << "a shipment without it keeps it";
    // Copied before the call, because the confirmation empties the list it was taken from.
    const rt::Json shipped = again.GetiOSNoIDReceipt();
    again.FinishPurchase(none, shipped);
    EXPECT_TRUE(again.GetiOSNoIDReceipt().empty());
    // One more restart shows that the emptied list was saved and not just cleared in memory.
    EXPECT_TRUE(Restart("ios").GetiOSNoIDReceipt().empty());
}

TEST_F(AppBillingReceiptTest, FinishPurchaseMatchesCurrentThenBookThenNothing) {
    auto& api = Ready("ios");
    store().setPurchases(rt::Json::array(), rt::Json::array({Purchase("old", "i1", "O1")}));
    api.GetPendingPurchase();
    // The old one is now only in the book; a new collection makes another current.
    store().setPurchases(rt::Json::array(), rt::Json::array({Purchase("new", "i2", "N1")}));
    api.GetPendingPurchase();
    ASSERT_EQ(BookKeys(), (std::vector<std::string>{"orbN1", "orbO1"}));
    const size_t finishes = store().countOf("finish");

    std::vector<std::string> ids{"N1", "X9", "N1", "O1"};
    // Each N1 matches the current purchase, so the duplicate gives its product a second time. X9
    // matches nothing. O1 is found only in the book: its receipt is finished in the store and
    // leaves the book, but it returns no product and its id stays in the list.
    const std::vector<std::string> products = api.FinishPurchase(ids);
    EXPECT_EQ(products, (std::vector<std::string>{"new", "new"})) << "the same id twice";
    EXPECT_EQ(ids, (std::vector<std::string>{"X9", "O1"})) << "matched ids leave the caller's list";
    EXPECT_TRUE(BookKeys().empty());
    EXPECT_EQ(store().countOf("finish") - finishes, 1u) << "the book-only receipt is finished";
    // The confirmation is written at once, so a restart would not bring the confirmed receipts
    // back.
    EXPECT_EQ(Stored()["sReceipt"], "{}");
}

TEST_F(AppBillingReceiptTest, AnUnreadableStoreIsKeptAsideAndBookingGoesOn) {
    // Written before Ready(), so the first load already meets text that does not parse.
    rt::Files::writeText(StoreFile(), "not json at all");
    auto& api = Ready("android");
    EXPECT_TRUE(BookKeys().empty());
    EXPECT_TRUE(HasReport("LocalReceiptUnreadable1"));
    const rt::Json kept = Stored("LocalReceiptUnreadable1");
    // The old content is kept as Base64 of its raw bytes, which preserves text that is not JSON
    // exactly as it was.
    const auto bytes = rt::base64Decode(kept.value("sBytes", "")).value();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "not json at all");
    Answers got;
    api.BuyProduct("coin", "T1", Into(got));
    loop.advance(100);
    // A fresh book has taken the place of the unreadable one, and new purchases are saved under
    // the main name again.
    EXPECT_NE(Stored()["sReceipt"].get<std::string>().find("orbT1"), std::string::npos);

    // A second unreadable store goes beside the first, and a value that does not decode stays.
    rt::Json data = Stored();
    rt::Json book = rt::parseJson(data["sReceipt"].get<std::string>()).value();
    // Two different kinds of damage: one broken receipt inside a book that parses, and below it an
    // id map that does not parse as a whole.
    book["orbBad"] = "{broken";
    data["sReceipt"] = book.dump();
    data["siOSTransID"] = "[nope";
    rt::Files::writeText(StoreFile(), data.dump());
    auto& again = Restart("android");
    EXPECT_TRUE(rt::Files::exists(StoreFile("LocalReceiptUnreadable1")));
    // The number goes up to 2 so that the first copy is not overwritten, and sWhy names the field
    // that could not be read.
    EXPECT_EQ(Stored("LocalReceiptUnreadable2").value("sWhy", ""), "unreadable siOSTransID");
    // The unreadable id map does not cost the book: both keys are still there, and the broken
    // receipt is carried along as its original text.
    EXPECT_EQ(BookKeys(), (std::vector<std::string>{"orbBad", "orbT1"}));
    EXPECT_EQ(again.CheckLocalReceipt().at("orbBad"), "{broken");
}

TEST_F(AppBillingReceiptTest, AnUnwritableStoreLeavesThePurchaseUnconsumedUntilItIsBooked) {
    auto& api = Ready("android");
    // The storage turns unwritable: a file stands where its folder should be.
    const std::filesystem::path blocked = storage / "blocked";
    rt::Files::writeText(blocked, "x");
    // No folder can be made below a regular file, so each save fails from here on, while the api
    // loaded its book before the change.
    rt::Paths::setStorageRoot(blocked / "root");
    Answers got;
    api.BuyProduct("coin", "T1", Into(got));
    loop.advance(100);
    EXPECT_EQ(got.back().status, "Success");
    // The purchase is reported as a success, but consuming it now would take it off the store's
    // owned list with no receipt saved, and a restart would lose it.
    EXPECT_EQ(store().countOf("consume"), 0u) << "not on disk, so not consumed";
    EXPECT_EQ(store().owned().size(), 1u);
    EXPECT_TRUE(api.HasUnsavedReceipts());
    EXPECT_TRUE(HasReport("Store => 收據儲存失敗"));

    rt::Paths::setStorageRoot(storage);
    // Collecting again is the retry: the store still owns the purchase, so with the storage back
    // it is saved first and then consumed.
    api.GetPurchase(Into(got));
    loop.advance(100);
    EXPECT_FALSE(api.HasUnsavedReceipts());
    EXPECT_TRUE(store().owned().empty()) << "booked at last, then consumed";
    // Read by a new api from the file, so the receipt reached the disk and was not only held in
    // memory.
    EXPECT_EQ(Restart("android").CheckLocalReceipt().count("orbT1"), 1u);
}

}  // namespace
