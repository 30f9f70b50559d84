/*
 * Builds the addresses and form fields of three store requests and reads their JSON replies into
 * plain structs. The request builders fetch ids, the session key and paths from the root object by
 * property name, have the root's own methods sign them, and return an empty sURL when they cannot
 * form an address. The reply readers return nullopt when the text is not a JSON object; inside a
 * good object, a missing list or amount leaves the field's default. No state is kept between
 * calls.
 */
#include "MobileKit/StoreWeb.h"

#include <algorithm>

#include "MobileKit/BillingText.h"
#include "runtime/io/JsonText.h"

namespace MobileKit::StoreWeb {

namespace {

bool OneOf(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

// Reads a whole number leniently, with 0 for anything unusable. A fraction is cut toward zero
// (12.7 gives 12), and a text is read up to its first non-digit ("12abc" gives 12). A text without
// leading digits, or too large for 64 bits, makes stoll throw and also gives 0, so a caller cannot
// tell a real 0 from a bad value.
int64_t Amount(const rt::Json& obj, std::string_view key) {
    if (!obj.is_object()) return 0;
    auto it = obj.find(key);
    if (it == obj.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number()) return static_cast<int64_t>(it->get<double>());
    if (it->is_string()) {
        try {
            return std::stoll(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

std::optional<rt::Json> Object(std::string_view sData) {
    std::optional<rt::Json> j = rt::parseJson(sData);
    if (j && j->is_object()) return j;
    return std::nullopt;
}

// Passes a null object on as null, so a lookup can be chained with Field without a test between
// the steps.
rt::Object* Member(rt::Object* obj, std::string_view name) {
    return obj ? obj->getProperty(name).objectPtr() : nullptr;
}

std::string Field(rt::Object* obj, std::string_view name) {
    if (!obj) return {};
    // A null property becomes an empty text here, so callers can test for a missing value with
    // empty().
    rt::Value v = obj->getProperty(name);
    return v.isNull() ? std::string() : v.toString();
}

}  // namespace

std::string StoreOSName(std::string_view sPlatform) {
    if (sPlatform == "ios") return "iOS";
    if (sPlatform == "android") return "Android";
    return std::string(sPlatform);
}

std::string ProductIdURL(const Addresses& paths, std::string_view sSource, std::string_view sOSName,
                         std::string_view sSignedQuery, const AppIds& ids) {
    const bool ios = sOSName == "iOS";
    const std::string query(sSignedQuery);
    // The query follows the path directly in this branch and the next, so sNewStoreProductUrl must
    // already end where a query can begin. The title branch at the end adds its own "?".
    if (OneOf(sSource, {"Lobby", "Service", "Profile", "newbie"})) {
        return paths.sNewStoreProductUrl + query + "&bid=" +
               (ios ? ids.sIosAppId + "&partner=APPLE STORE"
                    : ids.sAndroidPackage + "&partner=GOOGLE PLAY");
    }
    if (sSource == "TELEP_Mobile") {
        return paths.sNewStoreProductUrl + "partner=TELEP Mobile&product_title=MOBILE TELEPAY&" +
               query + "&bid=" + ids.sAndroidPackage;
    }
    std::string title;
    if (sSource == "Mission") title = "specialrefill";
    if (sSource == "SuperDiscount") title = "supercoin";
    if (sSource == "VIPSuperDiscount") title = "payALimit";
    // No title means that the source matched none of the branches, and the empty address tells the
    // caller so.
    if (title.empty()) return {};
    return (ios ? paths.sAppProductIdUrl : paths.sAppAndroidProductIdUrl) +
           "?product_title=" + title + "&" + query + "&bid=" +
           (ios ? ids.sIosAppId : ids.sAndroidPackage);
}

std::string TransactionPath(const Addresses& paths, std::string_view sOSName) {
    return sOSName == "Android" ? paths.sAndroidNewTrans : paths.sIosNewTrans;
}

std::string ShipmentPath(const Addresses& paths, std::string_view sOSName) {
    return sOSName == "iOS" ? paths.sIosShipmentUrl : paths.sAndroidShipmentUrl;
}

// Cuts at the first place where the suffix occurs, so "coin100.shop" with ".shop" gives "coin100".
// When the suffix is absent, find gives npos and substr keeps the whole id. The empty suffix is
// handled first because find would match it at 0 and leave nothing of the id.
std::string WebProductId(std::string_view sPlatformId, std::string_view sSuffix) {
    if (sSuffix.empty()) return std::string(sPlatformId);
    const size_t at = sPlatformId.find(sSuffix);
    return std::string(sPlatformId.substr(0, at));
}

// Anything but an array is sent as the text of an empty array, "[]".
std::string ReceiptTextOf(const rt::Json& mRecords) {
    return mRecords.is_array() ? mRecords.dump() : rt::Json::array().dump();
}

// ---- the shell's side, by name ---------------------------------------------------------------

const Addresses* AddressesOf(rt::Object& root) {
    // The cast gives null both when the property is missing and when it holds an object of another
    // type, so callers test just one case. The table still belongs to the root.
    return dynamic_cast<const Addresses*>(Member(&root, "g_mLobbyPathList"));
}

AppIds AppIdsOf(rt::Object& root) {
    rt::Object* orb = Member(&root, "g_mOrbParam");
    return {Field(orb, "sBandleId"), Field(orb, "sAndroidPackageName")};
}

namespace {

std::string PlayerId(rt::Object& root) {
    return Field(Member(&root, "g_mPlayerParam"), "iHstID");
}

// The shell's signed POST suffix over the address and the parameter texts.
std::string SignedSuffix(rt::Object& root, const std::string& sURL,
                         const std::vector<std::string>& params) {
    // The address is signed together with the parameters, so callers must pass exactly the address
    // that they then put in front of the suffix.
    rt::Value suffix;
    if (!root.tryCallMethod("MakeWebURLEncode3", {rt::Value(sURL), rt::Value(rt::Json(params))},
                            &suffix))
        return {};
    return suffix.isNull() ? std::string() : suffix.toString();
}

}  // namespace

Request ProductIdRequest(rt::Object& root, std::string_view sSource, std::string_view sOSName) {
    const std::string key = Field(Member(&root, "bc_g_mLocalSetting"), "sSessionKey");
    rt::Value signedQuery;
    // The order matters: without a session key the signing method is not called at all, and
    // signedQuery is looked at only once that call has succeeded.
    if (key.empty() ||
        !root.tryCallMethod("MakeWebURLEncode",
                            {rt::Value("hstID1=" + PlayerId(root)), rt::Value(key), rt::Value(false)},
                            &signedQuery) ||
        signedQuery.isNull() || signedQuery.toString().empty())
        return {};
    const Addresses* paths = AddressesOf(root);
    if (!paths) return {};
    return {ProductIdURL(*paths, sSource, sOSName, signedQuery.toString(), AppIdsOf(root)),
            rt::Json()};
}

Request TransactionRequest(rt::Object& root, std::string_view sOSName,
                           std::string_view sPlatformProductId) {
    rt::Object* orb = Member(&root, "g_mOrbParam");
    // The suffix is a setting of the shell, one for iOS and one for every other OS name.
    // WebProductId takes it off, so the web gets the bare product id.
    const std::string suffix =
        Field(orb, sOSName == "iOS" ? "siOSStoreType" : "sAndroidStoreType");
    const std::string hstId = PlayerId(root);
    const std::string productId = WebProductId(sPlatformProductId, suffix);
    const Addresses* paths = AddressesOf(root);
    const std::string url = paths ? TransactionPath(*paths, sOSName) : std::string();
    if (url.empty()) return {};
    // The signed parameters and the form fields are made from the same two texts. A change to one
    // must be made to the other, or the signature no longer covers what is sent.
    return {url + SignedSuffix(root, url, {"hstId=" + hstId, "productId=" + productId}),
            rt::Json{{"hstId", hstId}, {"productId", productId}}};
}

Request ShipmentRequest(rt::Object& root, std::string_view sOSName, const rt::Json& mRecords) {
    const Addresses* paths = AddressesOf(root);
    const std::string url = paths ? ShipmentPath(*paths, sOSName) : std::string();
    if (url.empty()) return {};
    // The receipt is turned into text once, so the signed text and the form field are identical.
    const std::string receipt = ReceiptTextOf(mRecords);
    return {url + SignedSuffix(root, url, {"receipt=" + receipt}), rt::Json{{"receipt", receipt}}};
}

// ---- replies ---------------------------------------------------------------------------------

std::optional<int64_t> StatusOf(const rt::Json& reply) {
    if (!reply.is_object() || !reply.contains("status")) return std::nullopt;
    const rt::Json& s = reply["status"];
    if (s.is_number()) return Amount(reply, "status");
    if (s.is_string()) {
        const std::string t = s.get<std::string>();
        // Only a text made wholly of digits counts: "200" gives 200, while "", "-1" and "200 OK"
        // give nullopt. Amount alone would read the last one as 200.
        if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Amount(reply, "status");
    }
    return std::nullopt;
}

std::optional<ProductIdReply> ReadProductIdReply(std::string_view sData) {
    std::optional<rt::Json> j = Object(sData);
    if (!j || j->empty()) return std::nullopt;
    ProductIdReply r;
    // A product_list of another type is ignored and the reply keeps its empty array, so users of
    // the struct can loop over it without a type test.
    if (auto it = j->find("product_list"); it != j->end() && it->is_array()) r.product_list = *it;
    r.mbr_info = TextOf(*j, "mbr_info");
    // Only the key's presence counts; its value is not read.
    r.bHasPublicKey = j->contains("public_key");
    return r;
}

std::optional<TransactionReply> ReadTransactionReply(std::string_view sData) {
    std::optional<rt::Json> j = Object(sData);
    if (!j) return std::nullopt;
    TransactionReply r;
    const rt::Json data = j->contains("data") ? (*j)["data"] : rt::Json();
    r.transactionId = TextOf(data, "transactionId");
    if (r.transactionId == "0") r.transactionId.clear();
    r.message = TextOf(*j, "message");
    // A missing or unreadable status is nullopt, which never equals 200, so the transaction stays
    // closed. The message is kept either way.
    r.bOpen = StatusOf(*j) == 200 && !r.transactionId.empty();
    return r;
}

std::optional<ShipmentReply> ReadShipmentReply(std::string_view sData) {
    std::optional<rt::Json> j = Object(sData);
    if (!j) return std::nullopt;
    ShipmentReply r;
    r.status = StatusOf(*j);
    r.message = TextOf(*j, "message");
    const rt::Json data = j->contains("data") ? (*j)["data"] : rt::Json();
    if (data.is_object()) {
        // An empty list in the reply gives an empty vector, while a missing one leaves nullopt, so
        // the caller can tell "none credited" from "not told".
        if (auto it = data.find("successTransactionId"); it != data.end() && it->is_array()) {
            std::vector<std::string> ids;
            // TextOf reads a named field, so each bare list element is wrapped in a small object
            // to be read by the same rules as the other ids.
            for (const rt::Json& id : *it) ids.push_back(TextOf(rt::Json{{"v", id}}, "v"));
            r.successTransactionId = std::move(ids);
        }
        r.coin = Amount(data, "coin");
        r.point = Amount(data, "point");
    }
    return r;
}

}  // namespace MobileKit::StoreWeb
