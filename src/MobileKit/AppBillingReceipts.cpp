// The purchase wrapper's local receipt book: the charged purchases kept in "LocalReceipt" until
// the operator's web confirms them, the remembered operator ids per product, and the list of
// purchases that no id fits. A purchase is booked before it is consumed or finished, and nothing
// here drops or overwrites one that the web has not confirmed.
#include <algorithm>

#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/BillingText.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/SharedObject.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace n = rt::native;
namespace bs = rt::native::billing::state;

namespace {

// A property that is missing, null, an empty text or an empty list counts as absent.
bool Absent(const rt::Json& data, const char* key) {
    // The text "{}" is not absent: it decodes to an empty object, so a book that was saved while
    // empty loads back as a valid one.
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return true;
    if (it->is_string()) return it->get<std::string>().empty();
    return it->is_array() && it->empty();
}

// A stored property's JSON: the text decoded, or a structured value as it stands.
std::optional<rt::Json> Decoded(const rt::Json& value) {
    // Text that does not parse gives nullopt, which the caller treats as an unreadable property,
    // not as an empty one.
    if (value.is_string()) return rt::parseJson(value.get<std::string>());
    return value;
}

// Parses one booked text. Text that is broken or is not an object gives nullopt, so callers can
// tell a damaged receipt from a usable one and leave it in place.
std::optional<rt::Json> Record(const std::string& text) {
    std::optional<rt::Json> j = rt::parseJson(text);
    if (j && j->is_object()) return j;
    return std::nullopt;
}

constexpr std::string_view kKeptPrefix = "LocalReceiptUnreadable";

}  // namespace

// ---- load and save ---------------------------------------------------------------------------

void AppBillingAPI::LoadLocalReceipt() {
    // Set before anything can fail, because SaveLocalReceipt refuses to write until a load has
    // been tried. That keeps an empty book in memory from replacing a stored one nobody has read
    // yet.
    g_bReceiptLoaded = true;
    std::shared_ptr<rt::SharedObject> store = rt::SharedObject::getLocal(kStoreName);
    if (!store) {
        // Marked unsaved so that the next collection calls SaveLocalReceipt even if it books
        // nothing new.
        g_bReceiptUnsaved = true;
        Report(" == Store => 收據無法開啟 => " + std::string(kStoreName));
        return;
    }
    if (store->state() == rt::SharedObject::State::Unreadable) {
        // Never cleared while unread: its bytes go aside first, and only then is it rewritten.
        if (!KeepUnreadableStore(store->unreadableBytes(), "the store is not JSON")) return;
        // After the clear, the three properties below are absent, so each is filled from memory
        // and the store is written once at the end.
        store->clear();
    }
    rt::Json& data = store->data();
    // Set when the store needs writing at the end, either because a property was missing or
    // because a damaged one has been kept aside.
    bool marked = false;
    std::vector<std::string> unreadable;

    if (Absent(data, "sReceipt")) {
        data["sReceipt"] = rt::Json(g_mLocalReceiptInfo).dump();
        marked = true;
    } else if (std::optional<rt::Json> book = Decoded(data["sReceipt"]);
               book && book->is_object()) {
        // A record may be stored as text or as a structured value. The book holds text only, so a
        // structured one is dumped.
        for (auto it = book->begin(); it != book->end(); ++it)
            g_mLocalReceiptInfo[it.key()] =
                it->is_string() ? it->get<std::string>() : it.value().dump();
    } else {
        unreadable.push_back("sReceipt");
    }

    if (Absent(data, "siOSTransID")) {
        data["siOSTransID"] = rt::Json(g_miOSTransactionIDInfo).dump();
        marked = true;
    } else if (std::optional<rt::Json> ids = Decoded(data["siOSTransID"]);
               ids && ids->is_object()) {
        for (auto it = ids->begin(); it != ids->end(); ++it) {
            // A product whose value is not a list is skipped; the other products still load.
            if (!it->is_array()) continue;
            std::vector<std::string>& list = g_miOSTransactionIDInfo[it.key()];
            // TextOf reads a field by its key, so each bare id is wrapped in a one-field object
            // first. The order is kept, because TieToRememberedID takes ids from the end.
            for (const rt::Json& id : *it) list.push_back(TextOf(rt::Json{{"v", id}}, "v"));
        }
    } else {
        unreadable.push_back("siOSTransID");
    }

    if (Absent(data, "siOSNoIDReceipt")) {
        data["siOSNoIDReceipt"] = g_miOSNoIDReceiptList;
        marked = true;
    } else if (data["siOSNoIDReceipt"].is_array()) {
        g_miOSNoIDReceiptList = data["siOSNoIDReceipt"];
    } else {
        unreadable.push_back("siOSNoIDReceipt");
    }

    // One damaged property is enough to keep the whole file aside, because the save below rewrites
    // all three properties and would destroy the damaged text. If the copy cannot be made, the
    // load ends here with whatever did decode held in memory.
    if (!unreadable.empty()) {
        const std::string names = JoinIds(unreadable);
        const std::optional<rt::Bytes> bytes = rt::Files::readBytes(store->filePath());
        if (!KeepUnreadableStore(bytes.value_or(rt::Bytes()), "unreadable " + names)) return;
        marked = true;  // rewritten from what decoded, now that the bytes are safe
    }
    for (const auto& [key, text] : g_mLocalReceiptInfo) {
        const std::optional<rt::Json> r = Record(text);
        Debug(" == LoadLocalReceipt : " + key + " <> " + (r ? TextOf(*r, "productId") : "?") +
              " <> " + (r ? TextOf(*r, "transactionState") : "undecodable"));
    }
    for (const auto& [product, ids] : g_miOSTransactionIDInfo) {
        Debug(" == LoadLocalReceipt : " + product + " = " + JoinIds(ids));
    }
    if (marked && !SaveLocalReceipt()) g_bReceiptUnsaved = true;
}

bool AppBillingAPI::KeepUnreadableStore(const std::vector<uint8_t>& bytes, const std::string& why) {
    // A name no earlier keep holds, so no later failure writes over what an earlier one kept.
    for (int i = 1; i < 1000; ++i) {
        // The first keep is named LocalReceiptUnreadable1; if that name is taken,
        // LocalReceiptUnreadable2 is tried, and so on up to 999.
        const std::string name = std::string(kKeptPrefix) + std::to_string(i);
        std::shared_ptr<rt::SharedObject> kept = rt::SharedObject::getLocal(name);
        if (!kept) break;
        // Both tests must pass: the store object has to be new and no file may exist at its path.
        // Otherwise the name may already hold an earlier copy.
        if (kept->state() != rt::SharedObject::State::New || rt::Files::exists(kept->filePath()))
            continue;
        // The bytes are not valid JSON or hold a damaged property, so they are stored as base64
        // text, which any JSON file can carry unchanged.
        kept->data() = rt::Json{{"sStoreName", kStoreName},
                                {"sWhy", why},
                                {"sBytes", rt::base64Encode(std::span<const uint8_t>(bytes))}};
        // A failed write ends the search instead of trying the next name, and the original store
        // is then left untouched.
        if (kept->flush() != rt::FlushStatus::Flushed) break;
        Report(" == Store => 收據無法讀取，已另存 => " + name + " : " + why);
        return true;
    }
    // Nothing could be kept aside: the store stays as it is and the book is held in memory only.
    g_bStoreHeld = true;
    // With the store held, SaveLocalReceipt returns false at once, so collections go on booking in
    // memory but do not consume or finish charged purchases.
    g_bReceiptUnsaved = true;
    Report(" == Store => 收據無法讀取，無法另存 => " + why);
    return false;
}

bool AppBillingAPI::SaveLocalReceipt() {
    if (!g_bReceiptLoaded) return false;
    // Set before the attempts so that every failing return below leaves the mark in place. Only a
    // completed flush clears it.
    g_bReceiptUnsaved = true;
    if (g_bStoreHeld) {
        Report(" == Store => 收據儲存失敗 => the stored book could not be kept aside");
        return false;
    }
    std::shared_ptr<rt::SharedObject> store = rt::SharedObject::getLocal(kStoreName);
    if (!store) {
        Report(" == Store => 收據儲存失敗 => " + std::string(kStoreName));
        return false;
    }
    // The store can be found unreadable at this point too, for example when the load could not
    // open it. The same rule holds: its bytes go aside before it is cleared and rewritten.
    if (store->state() == rt::SharedObject::State::Unreadable) {
        if (!KeepUnreadableStore(store->unreadableBytes(), "the store is not JSON")) return false;
        store->clear();
    }
    rt::Json& data = store->data();
    // The first two properties are written as JSON text and the third as a plain list.
    // LoadLocalReceipt accepts text for the first two but requires a list for the third, so the
    // forms must stay in step.
    data["sReceipt"] = rt::Json(g_mLocalReceiptInfo).dump();
    data["siOSTransID"] = rt::Json(g_miOSTransactionIDInfo).dump();
    data["siOSNoIDReceipt"] = g_miOSNoIDReceiptList;
    // Three attempts, then once more.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (store->flush() == rt::FlushStatus::Flushed) {
            g_bReceiptUnsaved = false;
            return true;
        }
    }
    Report(" == Store => 收據儲存失敗 => " + store->lastError());
    return false;
}

void AppBillingAPI::ClearLocalReceipt() {
    // Empties the memory first and then the store. If the store cannot be opened, only the memory
    // is emptied.
    g_mLocalReceiptInfo.clear();
    g_miOSTransactionIDInfo.clear();
    g_miOSNoIDReceiptList = rt::Json::array();
    if (std::shared_ptr<rt::SharedObject> store = rt::SharedObject::getLocal(kStoreName))
        store->clear();
}

// ---- booking ---------------------------------------------------------------------------------

bool AppBillingAPI::CheckLocalReceiptValidData(const std::string& sId) const {
    const char* field = g_sOS == "ios" ? "transactionId" : "transactionReceipt";
    for (const auto& [key, text] : g_mLocalReceiptInfo) {
        const std::optional<rt::Json> r = Record(text);
        // The test for the field keeps a record that lacks it from matching an empty sId.
        // Undecodable texts match nothing, so their purchases are treated as not yet booked.
        if (r && r->contains(field) && TextOf(*r, field) == sId) return true;
    }
    return false;
}

bool AppBillingAPI::InNoIDList(const rt::Json& record) const {
    // The store's transaction id identifies a record. Without one, the whole record must be equal,
    // so a change in any field makes it count as a different purchase.
    const std::string tx = TextOf(record, "transactionId");
    for (const rt::Json& r : g_miOSNoIDReceiptList)
        if (tx.empty() ? r == record : TextOf(r, "transactionId") == tx) return true;
    return false;
}

// Must name the same field as CheckLocalReceiptValidData, since TieToRememberedID passes this
// field's value to that test.
std::string_view AppBillingAPI::CompareField() const {
    return g_sOS == "ios" ? "transactionId" : "transactionReceipt";
}

bool AppBillingAPI::TieToRememberedID(rt::Json& record) {
    const std::string product = TextOf(record, "productId");
    auto it = g_miOSTransactionIDInfo.find(product);
    if (it == g_miOSTransactionIDInfo.end() || it->second.empty()) return false;
    // Tested before an id is taken. The store can deliver an unfinished transaction again, and
    // without this test each delivery would use up an id that belongs to another purchase.
    if (CheckLocalReceiptValidData(TextOf(record, CompareField()))) return false;
    // The newest id goes first: with ["A", "B"] remembered, the first record gets "B" and the next
    // gets "A", after which the product's entry is erased. The id now lives only in the record, so
    // callers must book the record and save.
    record["developerPayload"] = it->second.back();
    it->second.pop_back();
    if (it->second.empty()) g_miOSTransactionIDInfo.erase(it);
    return true;
}

// A record with payload "77" is booked under "orb77". If that key already holds a different
// transaction, the new record goes to the no-id list and the booked one stays as it was.
AppBillingAPI::Booking AppBillingAPI::BookPurchase(const rt::Json& record) {
    const std::string payload = TextOf(record, "developerPayload");
    const std::string tx = TextOf(record, "transactionId");
    auto line = [&](const std::string& where) {
        Debug(" == BookPurchase : " + where + " <> " + TextOf(record, "productId") + " <> " +
              TextOf(record, "transactionState"));
    };
    if (!payload.empty()) {
        const std::string key = "orb" + payload;
        auto it = g_mLocalReceiptInfo.find(key);
        const std::optional<rt::Json> held =
            it == g_mLocalReceiptInfo.end() ? std::nullopt : Record(it->second);
        // A free key is filled, and the same transaction seen again refreshes its text. A held
        // text that cannot be decoded is not overwritten, because its transaction is unknown.
        if (it == g_mLocalReceiptInfo.end() || (held && TextOf(*held, "transactionId") == tx)) {
            g_mLocalReceiptInfo[key] = record.dump();
            line(key);
            return Booking::Booked;
        }
    }
    // No id, or the key holds another store transaction: kept apart, never dropped.
    if (InNoIDList(record)) return Booking::Already;
    g_miOSNoIDReceiptList.push_back(record);
    line("NoID");
    return Booking::NoID;
}

// ---- collecting: Android ---------------------------------------------------------------------

void AppBillingAPI::GetPurchase(StatusCallback mCallbackFun) {
    // Stored before the checks, so that a failure is also answered through it. A second call
    // replaces a callback that is still waiting.
    g_mGetPurchaseCallbackProc = std::move(mCallbackFun);
    const bool supported = g_bInit && Supported() && GetPurchasesSupported();
    if (!supported || !g_bBuildService) {
        StopListeningTo(Kind::GetPurchase);
        Answer(Kind::GetPurchase, "GetPurchaseFail", {{"sMsg", "取得購買失敗"}}, true);
        Report(" == Store => 取得購買失敗 => " + std::string(kNotReady) + " <> " +
               Flag(g_bInit && GetPurchasesSupported()) + "<>" + Flag(g_bBuildService));
        return;
    }
    // Listening starts before the call, so an answer that comes back during the call is not
    // missed.
    ListenTo(Kind::GetPurchase);
    Call("getPurchases");
}

void AppBillingAPI::OnGetPurchases(bool success, const rt::Json& payload) {
    StopListeningTo(Kind::GetPurchase);
    if (!success) {
        const std::string error = "[" + TextOf(payload, "code") + "] :: " + TextOf(payload, "message");
        Report(" == Store => 取得購買失敗 => " + error);
        Answer(Kind::GetPurchase, "GetPurchaseFail", {{"sMsg", error}}, true);
        return;
    }
    // Starts a new set of current purchases, which FinishPurchase matches confirmed ids against.
    // Purchases from the previous set are from now on found through the book.
    g_mMyPurchase = rt::Json::array();
    // A payload without a purchases list counts as owning nothing, and is still answered as a
    // success.
    const rt::Json all = payload.is_object() && payload.contains("purchases") &&
                                 payload["purchases"].is_array()
                             ? payload["purchases"]
                             : rt::Json::array();
    bool changed = false;
    std::vector<std::string> consume;
    // The record is a copy, because tying writes an id into it. So mPurchase carries the tied id
    // while mData shows the purchases as the store delivered them.
    for (rt::Json record : all) {
        if (TextOf(record, "transactionState") != bs::kPurchased) continue;
        // Tying comes before booking, since the payload decides the key. A tied record was not
        // booked before, so it goes on to BookPurchase below.
        if (TextOf(record, "developerPayload").empty() && TieToRememberedID(record)) changed = true;
        if (!CheckLocalReceiptValidData(TextOf(record, "transactionReceipt"))) {
            const Booking b = BookPurchase(record);
            if (b != Booking::Already) changed = true;
            if (b == Booking::Booked) g_mMyPurchase.push_back(record);
        }
        // Outside the duplicate test on purpose: a purchase that is booked but still owned was not
        // consumed earlier, so it is consumed now.
        consume.push_back(TextOf(record, "productId"));
    }
    // An earlier failed save is retried here even when this collection changed nothing, because
    // consuming below relies on the receipts being on disk.
    const bool saved = changed || g_bReceiptUnsaved ? SaveLocalReceipt() : true;
    if (saved) {
        // Consuming removes the purchase from the store's owned list, so the saved receipt becomes
        // the remaining proof of it. If the save failed, the purchase stays owned and the next
        // collection finds it again.
        for (const auto& product : consume) ConsumePurchase(product);
    } else if (!consume.empty()) {
        Report(" == Store => 收據未存檔，購買暫不清除");
    }
    Answer(Kind::GetPurchase, "GetPurchaseSuccess",
           {{"sMsg", ""}, {"mPurchase", g_mMyPurchase}, {"mData", all}}, true);
}

// ---- collecting: iOS -------------------------------------------------------------------------

void AppBillingAPI::GetPendingPurchase() {
    if (!g_bInit || !Supported() || !g_bBuildService) {
        Report(" == Store => 取得待定購買(iOS)失敗 => " + std::string(kNotReady) + " <> " +
               Flag(g_bInit) + "<>" + Flag(g_bBuildService));
        return;
    }
    g_mMyPurchase = rt::Json::array();
    // Unlike getPurchases, this call returns its list directly, so no listener is needed and
    // everything is done before the method returns.
    g_mMyPendingPurchase = Call("getPendingPurchases").toJson();
    if (!g_mMyPendingPurchase.is_array()) g_mMyPendingPurchase = rt::Json::array();
    bool changed = false;
    std::vector<rt::Json> finishNow, finishWhenSaved;
    for (rt::Json record : g_mMyPendingPurchase) {
        const std::string state = TextOf(record, "transactionState");
        const bool hasPayload = !TextOf(record, "developerPayload").empty();
        // A missing payload can be made up from the remembered ids only on iOS; elsewhere such a
        // record is left alone, neither booked nor finished.
        if (!hasPayload && g_sOS != "ios") continue;
        // The outcome of these is still open, so they stay in the store's queue for a later
        // collection.
        if (state == bs::kPurchasing || state == bs::kDeferred) continue;
        if (state != bs::kPurchased) {
            finishNow.push_back(record);  // never charged: nothing to book
            continue;
        }
        if (!hasPayload && TieToRememberedID(record)) changed = true;
        if (!CheckLocalReceiptValidData(TextOf(record, "transactionId"))) {
            const Booking b = BookPurchase(record);
            if (b != Booking::Already) changed = true;
            if (b == Booking::Booked) g_mMyPurchase.push_back(record);
        }
        // Records that were already booked are finished too. They are still pending, so an earlier
        // finish did not happen or did not go through.
        finishWhenSaved.push_back(record);
    }
    const bool saved = changed || g_bReceiptUnsaved ? SaveLocalReceipt() : true;
    // These need no receipt, so they are finished even when the save failed. Charged ones wait for
    // the save, because a finished transaction is no longer listed as pending.
    for (const rt::Json& r : finishNow) FinishRecord(r);
    if (saved) {
        for (const rt::Json& r : finishWhenSaved) FinishRecord(r);
    } else if (!finishWhenSaved.empty()) {
        Report(" == Store => 收據未存檔，交易暫不完成");
    }
}

// ---- confirmation ----------------------------------------------------------------------------

std::vector<std::string> AppBillingAPI::FinishPurchase(std::vector<std::string>& mTransactionIDList,
                                                       const rt::Json& mShippedNoID) {
    if (!g_bInit || !Supported() || !g_bBuildService) {
        Report(" == Store => 購買產品失敗 => " + std::string(kNotReady) + " <> " +
               Flag(g_bBuildService) + "<>" + JoinIds(mTransactionIDList));
        return {};
    }
    std::vector<std::string> result;
    // Each pass removes one id from the caller's list and starts again, so the loop ends when no
    // current purchase matches. With current payloads "A" and "B" and the list ["B", "C"], "B" is
    // removed and "C" is left.
    for (bool matched = true; matched;) {
        matched = false;
        for (const rt::Json& record : g_mMyPurchase) {
            const std::string payload = TextOf(record, "developerPayload");
            auto it = std::find(mTransactionIDList.begin(), mTransactionIDList.end(), payload);
            // An empty payload matches nothing, even if the caller's list holds an empty id.
            if (payload.empty() || it == mTransactionIDList.end()) continue;
            mTransactionIDList.erase(it);
            result.push_back(TextOf(record, "productId"));
            g_mLocalReceiptInfo.erase("orb" + payload);
            matched = true;
            break;
        }
    }
    // What is left are ids with no current purchase, such as receipts loaded from an earlier run.
    // These ids stay in the caller's list and their products are not returned; only the receipt is
    // finished and dropped.
    for (const std::string& id : mTransactionIDList) {
        auto it = g_mLocalReceiptInfo.find("orb" + id);
        if (it == g_mLocalReceiptInfo.end()) continue;
        const std::optional<rt::Json> record = Record(it->second);
        if (!record) continue;  // never shipped, so never confirmed: it stays
        // The record is a decoded copy, so it does not depend on the book entry erased next.
        FinishRecord(*record);
        g_mLocalReceiptInfo.erase(it);
    }
    // Only the no-id records that this shipment carried leave the list.
    if (mShippedNoID.is_array()) {
        for (const rt::Json& shipped : mShippedNoID) {
            auto& list = g_miOSNoIDReceiptList;
            const std::string tx = TextOf(shipped, "transactionId");
            for (auto it = list.begin(); it != list.end(); ++it) {
                // The same identity rule as InNoIDList. At most one entry leaves per shipped
                // record, and the loop stops at once because the erase makes the iterator invalid.
                if (tx.empty() ? *it == shipped : TextOf(*it, "transactionId") == tx) {
                    list.erase(it);
                    break;
                }
            }
        }
    }
    // Runs even when nothing matched, which also retries an earlier failed save. If this one
    // fails, the book stays marked unsaved for the next attempt.
    SaveLocalReceipt();
    return result;
}

}  // namespace MobileKit
