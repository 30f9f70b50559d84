// The store's exchanges with the operator's web: the product ids of a store visit, a new
// transaction for the product picked, and the shipment of receipts; the addresses as the web
// expects them byte for byte, the signed parts from the shell, and readers for the replies.
// It sends nothing itself (the purchase wrapper's GetOrbWebData does) and decides nothing about
// what the store shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "runtime/kernel/Object.h"

namespace MobileKit::StoreWeb {

using Addresses = MobileLobby::LobbyData::LobbyPathList;

// ---- addresses -----------------------------------------------------------------------------

// The app's ids on the two phone stores.
struct AppIds {
    std::string sIosAppId;        // the application id (OrbParam.sBandleId)
    std::string sAndroidPackage;  // the Android package name (a build setting)
};

// The store's OS name of a platform name: "iOS" for "ios", "Android" for "android", else as is.
std::string StoreOSName(std::string_view sPlatform);

// The product-id request's address for a store source on an OS ("iOS" or any other), with the
// signed query of "hstID1=" + player id put in as it stands, never escaped. Empty for a source
// outside the eight.
std::string ProductIdURL(const Addresses& paths, std::string_view sSource, std::string_view sOSName,
                         std::string_view sSignedQuery, const AppIds& ids);
// The transaction path ("Android" its own, every other OS the iOS one) and the shipment path
// ("iOS" its own, every other OS the Android one).
std::string TransactionPath(const Addresses& paths, std::string_view sOSName);
std::string ShipmentPath(const Addresses& paths, std::string_view sOSName);

// The web product id of a platform product id: the part before the store suffix.
std::string WebProductId(std::string_view sPlatformId, std::string_view sSuffix);
// The receipt text: the JSON text of the array of purchase records.
std::string ReceiptText(const rt::Json& mRecords);

// A request as the wrapper sends it: the address with its signed suffix, and the form fields.
struct Request {
    std::string sURL;
    rt::Json mURLVars;  // an object of form fields, or null for none
};

// ---- the shell's side, by name -------------------------------------------------------------

// The path table, app ids, player id and session key as the root object holds them (null: the
// root has no path table).
const Addresses* AddressesOf(rt::Object& root);
AppIds AppIdsOf(rt::Object& root);
// The product-id request of a source, signed with the session key; an empty address when the
// source has none or the root cannot sign.
Request ProductIdRequest(rt::Object& root, std::string_view sSource, std::string_view sOSName);
// The transaction request for a platform product id: form fields hstId and productId.
Request TransactionRequest(rt::Object& root, std::string_view sOSName,
                           std::string_view sPlatformProductId);
// The shipment of these records: the one form field receipt. An empty address without a path.
Request ShipmentRequest(rt::Object& root, std::string_view sOSName, const rt::Json& mRecords);

// ---- replies -------------------------------------------------------------------------------

// `status` as a number, or a text that reads as one ("200").
std::optional<int64_t> StatusOf(const rt::Json& reply);

struct ProductIdReply {
    rt::Json product_list = rt::Json::array();
    std::string mbr_info;
    bool bHasPublicKey = false;
};
// nullopt for a reply that is not a JSON object, or is "{}".
std::optional<ProductIdReply> ReadProductIdReply(std::string_view sData);

struct TransactionReply {
    bool bOpen = false;          // status 200 with a usable id
    std::string transactionId;   // "" when none ("0" counts as none)
    std::string message;
};
std::optional<TransactionReply> ReadTransactionReply(std::string_view sData);

struct ShipmentReply {
    std::optional<int64_t> status;
    // The credited operator ids; nullopt when the reply has no such list.
    std::optional<std::vector<std::string>> successTransactionId;
    int64_t coin = 0;
    int64_t point = 0;
    std::string message;
};
std::optional<ShipmentReply> ReadShipmentReply(std::string_view sData);

}  // namespace MobileKit::StoreWeb
