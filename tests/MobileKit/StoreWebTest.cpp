/*
 * Checks how the store talks to the web: the addresses and form fields it builds for product
 * lists, transactions and shipments, and how it reads the JSON replies. The plain tests call the
 * functions with fixed paths, ids and a ready signed query. The shell test starts a whole root,
 * fills in player, session key and bundle id, and compares the requests with addresses and
 * signatures put together by hand. It then sends one request to a local web server to see what
 * arrives.
 */
#include "MobileKit/StoreWeb.h"

#include <gtest/gtest.h>

#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "testkit/TestWebServer.h"
#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/BillingText.h"
#include "tests/app/ShellFixture.h"

namespace {

namespace sw = MobileKit::StoreWeb;

// The "w" turns up as the host in the product addresses expected below.
const sw::Addresses kPaths("RR", "w", "p", "");
const sw::AppIds kIds{"com.vexa.ios", "com.vexa.android"};
// A signed query as the shell makes it: Base64 with "+", "/" and "=", then "|" and the signature.
constexpr std::string_view kSigned = "data=aHN0+/Q==|0cc175b9";

TEST(StoreWebTest, ProductIdAddressPerSourceAndOS) {
    struct Case {
        const char* source;
        const char* os;
        const char* url;
    };
    // The source picks the page and the OS picks the partner and the bundle id. "pc" is handled
    // like Android here. TELEP_Mobile carries the Android id even on iOS, and the check pages get
    // a product_title that depends on the source. A source without a page, such as "Bank", gives
    // an empty address.
    const Case cases[] = {
        {"Lobby", "iOS",
         "https://w/mobile/cc/storedPageList.php?data=aHN0+/Q==|0cc175b9&bid=com.vexa.ios"
         "&partner=APPLE STORE"},
        {"newbie", "Android",
         "https://w/mobile/cc/storedPageList.php?data=aHN0+/Q==|0cc175b9&bid=com.vexa.android"
         "&partner=GOOGLE PLAY"},
        {"Service", "pc",
         "https://w/mobile/cc/storedPageList.php?data=aHN0+/Q==|0cc175b9&bid=com.vexa.android"
         "&partner=GOOGLE PLAY"},
        {"TELEP_Mobile", "iOS",
         "https://w/mobile/cc/storedPageList.php?partner=TELEP Mobile&product_title=MOBILE "
         "TELEPAY&data=aHN0+/Q==|0cc175b9&bid=com.vexa.android"},
        {"Mission", "iOS",
         "https://w/mobile/cc/appleCheckProdProxy.php?product_title=specialrefill&"
         "data=aHN0+/Q==|0cc175b9&bid=com.vexa.ios"},
        {"Mission", "Android",
         "https://w/mobile/cc/androidCheckProdProxy.php?product_title=specialrefill&"
         "data=aHN0+/Q==|0cc175b9&bid=com.vexa.android"},
        {"SuperDiscount", "Android",
         "https://w/mobile/cc/androidCheckProdProxy.php?product_title=supercoin&"
         "data=aHN0+/Q==|0cc175b9&bid=com.vexa.android"},
        {"VIPSuperDiscount", "iOS",
         "https://w/mobile/cc/appleCheckProdProxy.php?product_title=payALimit&"
         "data=aHN0+/Q==|0cc175b9&bid=com.vexa.ios"},
        {"Bank", "iOS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.os);
        // The signed query must appear in the address character for character; escaping its "+",
        // "/", "=" or "|" would make the comparison fail.
        EXPECT_EQ(sw::ProductIdURL(kPaths, c.source, c.os, kSigned, kIds), c.url);
    }
    // An OS that is neither iOS nor Android falls to different sides: "pc" gets the iOS address
    // for a transaction but the Android one for a shipment. The two functions therefore cannot
    // share one OS test.
    EXPECT_EQ(sw::TransactionPath(kPaths, "Android"), kPaths.sAndroidNewTrans);
    EXPECT_EQ(sw::TransactionPath(kPaths, "pc"), kPaths.sIosNewTrans);
    EXPECT_EQ(sw::ShipmentPath(kPaths, "iOS"), kPaths.sIosShipmentUrl);
    EXPECT_EQ(sw::ShipmentPath(kPaths, "pc"), kPaths.sAndroidShipmentUrl);
    // The suffix is cut off: "101_vexa" without "_vexa" leaves "101", the form in which a
    // transaction request sends the id.
    EXPECT_EQ(sw::WebProductId("101_vexa", "_vexa"), "101");
}

TEST(StoreWebTest, RepliesAsTheWebSendsThem) {
    // Valid JSON without a product list is refused just like a page of HTML, whereas a list that
    // is present but has no entries is a usable reply.
    EXPECT_FALSE(sw::ReadProductIdReply("{}"));
    EXPECT_FALSE(sw::ReadProductIdReply("<html>"));
    const auto list = sw::ReadProductIdReply(R"({"product_list":[],"public_key":""})");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->product_list.empty());
    EXPECT_TRUE(list->bHasPublicKey);

    struct TxCase {
        const char* reply;
        bool open;
        const char* id;
    };
    // A transaction opens only with status 200, sent as text or as a number, and a real id. The id
    // "0" counts as none and is read as empty. With status 500 the id "T-1" is still read, so a
    // caller has to look at bOpen and not at the id.
    const TxCase tx[] = {
        {R"({"status":"200","data":{"transactionId":"T-9"}})", true, "T-9"},
        {R"({"status":200,"data":{"transactionId":"0"},"message":"sold out"})", false, ""},
        {R"({"status":200,"data":{"transactionId":""}})", false, ""},
        {R"({"status":500,"data":{"transactionId":"T-1"},"message":"busy"})", false, "T-1"},
    };
    for (const TxCase& c : tx) {
        SCOPED_TRACE(c.reply);
        const auto r = sw::ReadTransactionReply(c.reply);
        // A reply that declines the purchase is still readable: having a result and being open are
        // two separate answers.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->bOpen, c.open);
        EXPECT_EQ(r->transactionId, c.id);
    }
    // Mixed types are evened out: the status "200" becomes a number and the id 7 becomes the text
    // "7". The coin count of 5000000000 is above 4294967295, the largest unsigned 32-bit value.
    const auto shipped = sw::ReadShipmentReply(
        R"({"status":"200","data":{"successTransactionId":["A",7],"coin":5000000000,"point":3}})");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->status, 200);
    EXPECT_EQ(*shipped->successTransactionId, (std::vector<std::string>{"A", "7"}));
    EXPECT_EQ(shipped->coin, 5000000000) << "coins are 64-bit";
    // A missing list stays apart from an empty one, so the caller must test the optional before
    // using it.
    const auto noList = sw::ReadShipmentReply(R"({"status":200,"data":{}})");
    EXPECT_FALSE(noList->successTransactionId);
    EXPECT_FALSE(sw::ReadShipmentReply("not json"));
    // A status that is not a number gives no value instead of some default number.
    EXPECT_FALSE(sw::StatusOf(rt::Json{{"status", "ok"}}));
}

TEST(StoreWebTest, AReplyQuotedInAReportIsOnePlainLineOf200Characters) {
    // Each control character becomes one space, so "\r\n" turns into two spaces and the tab into
    // one.
    EXPECT_EQ(MobileKit::QuotedReply("a\r\nb\tc"), "a  b c");
    std::string thai;
    for (int i = 0; i < 250; ++i) thai += "ก";  // three bytes each
    // The limit counts characters, not bytes. "<title>" takes 7 of the 200, which leaves 193 Thai
    // characters or 579 bytes, followed by the dots. A cut at a byte count could split a
    // character.
    const std::string quoted = MobileKit::QuotedReply("<title>" + thai);
    EXPECT_EQ(quoted, "<title>" + thai.substr(0, (200 - 7) * 3) + "...");
    // Exactly 200 characters is the edge: the text comes back whole and without dots.
    EXPECT_EQ(MobileKit::QuotedReply(std::string(200, 'x')), std::string(200, 'x'));
}

struct StoreWebShellTest : ShellFixture {};

TEST_F(StoreWebShellTest, SignedRequestsThroughTheShell) {
    auto& m = StartRoot();
    // These three values feed the requests: the player id goes into the signed texts, the session
    // key signs the product query, and the bundle id becomes "bid".
    m.g_mPlayerParam->iHstID = 7;
    m.bc_g_mLocalSetting->sSessionKey = "session-key";
    m.g_mOrbParam->sBandleId = "com.vexa.ios";
    // This is a reference, so it follows the assignment to sNewStoreProductUrl further down. It
    // may only be used before that point.
    const std::string& base = m.g_mLobbyPathList->sNewStoreProductUrl;

    const sw::Request ids = sw::ProductIdRequest(m, "Lobby", "iOS");
    const std::string query = m.MakeWebURLEncode("hstID1=7", "session-key", false);
    EXPECT_EQ(ids.sURL, base + query + "&bid=com.vexa.ios&partner=APPLE STORE");
    EXPECT_EQ(ids.sURL.find('%'), std::string::npos) << "nothing is escaped";
    EXPECT_TRUE(ids.mURLVars.is_null()) << "a POST without form fields";

    // Signed over the parameter texts in their sorted order, for this nonce and time.
    const std::string nonce = std::to_string(clock->processMs());
    // The test reads the clock on its own, so the expected texts match only if the clock stands
    // still until both requests are built.
    const std::string time = std::to_string(clock->wallMs());
    const std::string init = m.g_mLobbyPathList->sIosNewTrans;
    const sw::Request tx = sw::TransactionRequest(m, "iOS", "101_vexa");
    // In sorted order the product id falls between the nonce and the timestamp, so the form fields
    // and the address parameters are mixed in the signed text.
    const std::string sortedTx =
        "hstId=7&nonce=" + nonce + "&productId=101&timestamp=" + time;
    const std::string hostPath = init.substr(init.find("://") + 3);
    EXPECT_EQ(tx.sURL, init + "?nonce=" + nonce + "&timestamp=" + time + "&signature=" +
                           rt::md5Hex("POST&" + rt::encodeURI(hostPath) + "&" +
                                      rt::encodeURI(sortedTx)));
    // The address carries only nonce, timestamp and signature; the fields themselves travel in the
    // form, with the player id as text.
    EXPECT_EQ(tx.mURLVars, (rt::Json{{"hstId", "7"}, {"productId", "101"}}));

    const rt::Json records = rt::Json::array({{{"productId", "101_vexa"}, {"developerPayload", "T"}}});
    const std::string ship = m.g_mLobbyPathList->sAndroidShipmentUrl;
    const sw::Request shipment = sw::ShipmentRequest(m, "Android", records);
    // The same dumped text must go into the signature and into the form. Writing the JSON out
    // differently in one place would break the match. The product id inside keeps its "_vexa"
    // suffix here.
    const std::string receipt = records.dump();
    const std::string shipPath = ship.substr(ship.find("://") + 3);
    EXPECT_EQ(shipment.sURL,
              ship + "?nonce=" + nonce + "&timestamp=" + time + "&signature=" +
                  rt::md5Hex("POST&" + rt::encodeURI(shipPath) + "&" +
                             rt::encodeURI("nonce=" + nonce + "&receipt=" + receipt +
                                           "&timestamp=" + time)));
    EXPECT_EQ(shipment.mURLVars, (rt::Json{{"receipt", receipt}}));

    // The web sees the address as it was built, its space and signed query included.
    testkit::TestWebServer web;
    web.on("/mobile/cc/storedPageList.php", testkit::Reply::text("{}"));
    // From here on the product address points to the local server, so the same request function
    // can be used for a real transfer.
    m.g_mLobbyPathList->sNewStoreProductUrl = web.url("/mobile/cc/storedPageList.php?");
    MobileKit::AppBillingAPI wrapper("ios");
    wrapper.GetOrbWebData(sw::ProductIdRequest(m, "Lobby", "iOS").sURL, rt::Json(), {});
    // The request travels through the loop, so the test pumps until the server has counted it. The
    // assertion also guards the access to the first request.
    ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() > 0; }));
    const std::string sent = web.requests()[0].query;
    // The query is compared after unescaping, because a space cannot stand as it is in an HTTP
    // request line.
    EXPECT_EQ(rt::unescape(sent), query + "&bid=com.vexa.ios&partner=APPLE STORE") << sent;
    wrapper.Dispose(" Test");

    // Without a session key the query cannot be signed, and the empty address is the only sign of
    // that to the caller.
    m.bc_g_mLocalSetting->sSessionKey.clear();
    EXPECT_EQ(sw::ProductIdRequest(m, "Lobby", "iOS").sURL, "") << "nothing unsigned";
}

}  // namespace
