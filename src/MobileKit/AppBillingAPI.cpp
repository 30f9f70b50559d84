/*
 * Runs purchases through the platform's store service and keeps a local receipt of them, and also
 * posts form data to the operator's web. Each kind of operation has one callback slot, so a new
 * call of that kind replaces the caller waiting before it; ListenTo, StopListeningTo and Answer
 * work by that kind. DoInit comes first, then BuildAppBillingService, whose success sets the flag
 * that product queries, purchases and consumption require. A purchase is remembered under its
 * transaction id, booked and saved when the store reports it, and then finished or consumed. The
 * web request uses its own loader, listeners and timer.
 */
#include "MobileKit/AppBillingAPI.h"

#include <algorithm>
#include <exception>

#include "MobileKit/BillingText.h"
#include "runtime/kernel/Events.h"
#include "runtime/native/NativeServices.h"
#include "runtime/net/LoadEvents.h"
#include "runtime/net/URLLoader.h"

namespace MobileKit {

namespace n = rt::native;
namespace bs = rt::native::billing::state;

namespace {

// "[" + the service's error code + "] :: " + its message.
std::string ServiceError(const rt::Json& payload) {
    return "[" + TextOf(payload, "code") + "] :: " + TextOf(payload, "message");
}

// A missing key or a value of another type gives an empty array, so callers can loop over the
// result without checking the payload.
rt::Json List(const rt::Json& payload, std::string_view key) {
    if (!payload.is_object()) return rt::Json::array();
    auto it = payload.find(key);
    return it != payload.end() && it->is_array() ? *it : rt::Json::array();
}

rt::Json PurchaseData(const std::string& sMsg, rt::Json mPurchase, rt::Json mData) {
    return rt::Json{{"sMsg", sMsg}, {"mPurchase", std::move(mPurchase)}, {"mData", std::move(mData)}};
}

struct StateAnswer {
    std::string_view state;
    std::string_view status;
    std::string_view msg;
    // True when the state ends the purchase, which empties the buy slot as the answer goes out;
    // Purchasing and Deferred keep it for the next update.
    bool final;
};

// The purchase states an update answers, with the status and text each gives.
constexpr StateAnswer kStates[] = {
    {bs::kPurchasing, "Purchasing", "交易處理中", false},
    {bs::kDeferred, "Deferred", "交易延遲中", false},
    {bs::kPurchased, "Success", "交易成功", true},
    {bs::kFailed, "Failed", "交易失敗", true},
    {bs::kRefunded, "Refunded", "已退款", true},
    {bs::kRestored, "Restored", "已回復", true},
    {bs::kRemoved, "Removed", "已移除", true},
    {bs::kCancelled, "Cancalled", "使用者取消交易", true},
    {bs::kNotAllowed, "NotAllowed", "不允許", true},
};

const StateAnswer* AnswerOf(std::string_view state) {
    for (const auto& a : kStates)
        if (a.state == state) return &a;
    return nullptr;
}

}  // namespace

AppBillingAPI::AppBillingAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("AppBillingAPI", n::billing::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)),
      g_mUrlLoader(std::make_unique<rt::URLLoader>()) {}

AppBillingAPI::~AppBillingAPI() {
    StopWebListening();
}

void AppBillingAPI::bindMembers(rt::ClassBinder<AppBillingAPI>& b) {
    b.method("BuildAppBillingService", &AppBillingAPI::BuildAppBillingService, {rt::Value("")})
        .method("GetOrbWebData", &AppBillingAPI::GetOrbWebData, {rt::Value(-1)})
        .method("LoadProductDetails", &AppBillingAPI::LoadProductDetails)
        .method("BuyProduct", &AppBillingAPI::BuyProduct)
        .method("BuyProductNoConsume", &AppBillingAPI::BuyProductNoConsume)
        .method("ConsumePurchase", &AppBillingAPI::ConsumePurchase, {rt::Value()})
        .method("GetPurchase", &AppBillingAPI::GetPurchase)
        .method("GetPendingPurchase", &AppBillingAPI::GetPendingPurchase)
        .method("CloseService", &AppBillingAPI::CloseService)
        .method("SaveLocalReceipt", &AppBillingAPI::SaveLocalReceipt);
}

// ---- lifecycle -------------------------------------------------------------------------------

std::string AppBillingAPI::DoInit(rt::Json mObj) {
    // An initialised wrapper returns before LoadLocalReceipt, so a repeated call does not load the
    // receipt again over what is already in memory.
    if (g_bInit) return "InitFinish";
    const std::string status = NativeAPI::DoInit(std::move(mObj));
    if (status == "InitError1") Report(" == Store => 外掛初始化失敗");
    if (status == "InitError0") Report(" == Store => 外掛功能不支援");
    if (status == "InitFinish") LoadLocalReceipt();
    return status;
}

// Ends everything under way without answering anyone: waiting callbacks are dropped, not called.
// Kind::Web is missing from the first loop because CloseWebRequest has already removed its
// listeners, but its slot is emptied with the others.
void AppBillingAPI::CloseService() {
    Debug(" == CloseService : ");
    CloseWebRequest();
    for (Kind k : {Kind::Build, Kind::Products, Kind::Buy, Kind::Consume, Kind::GetPurchase})
        StopListeningTo(k);
    g_mMyPurchase = rt::Json::array();
    g_mMyPendingPurchase = rt::Json::array();
    for (Kind k : {Kind::Build, Kind::Web, Kind::Products, Kind::Buy, Kind::Consume,
                   Kind::GetPurchase})
        Slot(k) = {};
}

void AppBillingAPI::Release() {
    // The loader goes last, because CloseService needs it to remove the web listeners and close
    // the request. Without it GetOrbWebData answers URLDataFail.
    CloseService();
    g_mUrlLoader.reset();
}

void AppBillingAPI::ExtraInfo() {
    InfoLine("canMakePayments", Flag(CanMakePayments()));
    InfoLine("bBuildService", Flag(g_bBuildService));
}

// ---- slots and listening ---------------------------------------------------------------------

NativeAPI::StatusCallback& AppBillingAPI::Slot(Kind kind) {
    // Returns the slot by reference so that Answer and CloseService can empty it; GetPurchase
    // leaves the switch for the final return, which gives every path a result.
    switch (kind) {
        case Kind::Build:
            return g_mBuildServiceCallbackProc;
        case Kind::Web:
            return g_mURLLoaderCallbackProc;
        case Kind::Products:
            return g_mProductDetailsCallbackProc;
        case Kind::Buy:
            return g_mBuyProductCallbackProc;
        case Kind::Consume:
            return g_mConsumeCallbackProc;
        case Kind::GetPurchase:
            break;
    }
    return g_mGetPurchaseCallbackProc;
}

void AppBillingAPI::Answer(Kind kind, const std::string& status, rt::Json data, bool empty) {
    // The callback is copied and its slot emptied before the call, because it may start the next
    // operation of the same kind and fill the slot again; emptying afterwards would lose that new
    // callback.
    StatusCallback fn = Slot(kind);
    if (empty) Slot(kind) = {};
    if (fn) fn(status, std::move(data));
}

void AppBillingAPI::ListenTo(Kind kind) {
    // Removing first lets a repeated call start without handlers instead of adding to the earlier
    // ones, which could answer twice.
    StopListeningTo(kind);
    if (!g_bInit) return;
    auto on = [this](std::string_view type, auto handler) {
        Listen(type, [handler](const rt::ServiceEvent& e) { handler(e.payload); });
    };
    switch (kind) {
        case Kind::Build:
            on(n::billing::kSetupSuccess, [this](const rt::Json& p) { OnBuilt(true, p); });
            on(n::billing::kSetupFailed, [this](const rt::Json& p) { OnBuilt(false, p); });
            break;
        case Kind::Products:
            for (std::string_view t : {n::billing::kProductsLoaded, n::billing::kProductsFailed,
                                       n::billing::kProductInvalid})
                on(t, [this, t](const rt::Json& p) { OnProducts(t, p); });
            break;
        case Kind::Buy:
            on(n::billing::kPurchaseUpdated, [this](const rt::Json& p) { OnPurchaseUpdate(p); });
            on(n::billing::kPurchaseFailed, [this](const rt::Json& p) { OnPurchaseFailure(p); });
            break;
        case Kind::Consume:
            on(n::billing::kConsumeSuccess, [this](const rt::Json& p) { OnConsumed(true, p); });
            on(n::billing::kConsumeFailed, [this](const rt::Json& p) { OnConsumed(false, p); });
            break;
        case Kind::GetPurchase:
            on(n::billing::kGetPurchasesComplete,
               [this](const rt::Json& p) { OnGetPurchases(true, p); });
            on(n::billing::kGetPurchasesFailed,
               [this](const rt::Json& p) { OnGetPurchases(false, p); });
            break;
        case Kind::Web:
            break;
    }
}

// Must name the same events as ListenTo for each kind: one left out would keep its handler after
// the operation has been answered.
void AppBillingAPI::StopListeningTo(Kind kind) {
    switch (kind) {
        case Kind::Build:
            StopListening(n::billing::kSetupSuccess);
            StopListening(n::billing::kSetupFailed);
            break;
        case Kind::Products:
            StopListening(n::billing::kProductsLoaded);
            StopListening(n::billing::kProductsFailed);
            StopListening(n::billing::kProductInvalid);
            break;
        case Kind::Buy:
            StopListening(n::billing::kPurchaseUpdated);
            StopListening(n::billing::kPurchaseFailed);
            break;
        case Kind::Consume:
            StopListening(n::billing::kConsumeSuccess);
            StopListening(n::billing::kConsumeFailed);
            break;
        case Kind::GetPurchase:
            StopListening(n::billing::kGetPurchasesComplete);
            StopListening(n::billing::kGetPurchasesFailed);
            break;
        case Kind::Web:
            StopWebListening();
            break;
    }
}

bool AppBillingAPI::CanMakePayments() {
    return Supported() && Call("canMakePayments").toBool();
}

bool AppBillingAPI::GetPurchasesSupported() {
    return Supported() && Call("isGetPurchasesSupported").toBool();
}

void AppBillingAPI::FinishRecord(const rt::Json& record) {
    Call("finish", {rt::Value(record)});
}

// ---- store service ---------------------------------------------------------------------------

void AppBillingAPI::BuildAppBillingService(std::string sAndroidBillingKey,
                                           StatusCallback mCallbackFun, std::string sBillingType) {
    // Stored before the checks, because Answer takes the callback from its slot even for a
    // refusal. The same order holds in the other operations.
    g_mBuildServiceCallbackProc = std::move(mCallbackFun);
    if (!g_bInit || !Supported() || sAndroidBillingKey.empty()) {
        StopListeningTo(Kind::Build);
        Answer(Kind::Build, "BuildFail", {{"sMsg", "建立失敗"}, {"bCanMakePayments", false}}, true);
        Report(" == Store => 建立商店服務失敗 => " + std::string(kNotReady));
        return;
    }
    // The store connection is built once; later calls get their answer at once, with the payment
    // state asked afresh.
    if (g_bBuildService) {
        Answer(Kind::Build, "BuildSuccess", {{"sMsg", ""}, {"bCanMakePayments", CanMakePayments()}},
               true);
        return;
    }
    ListenTo(Kind::Build);
    try {
        CallOrThrow("setup", {rt::Value(sAndroidBillingKey),
                              rt::Value(sBillingType == "HUAWEI" ? "HUAWEI" : "")});
    } catch (const std::exception& e) {
        // A throw takes the same path as a failed setup event, so the listeners are removed and
        // the caller is answered.
        OnBuilt(false, {{"code", ""}, {"message", e.what()}});
    }
}

void AppBillingAPI::OnBuilt(bool success, const rt::Json& payload) {
    StopListeningTo(Kind::Build);
    // Set before the answer, so the callback can go straight on to LoadProductDetails or
    // BuyProduct, which both check it.
    g_bBuildService = success;
    Debug(" == BuildAppBillingService : " + Flag(success));
    if (success) {
        Answer(Kind::Build, "BuildSuccess", {{"sMsg", ""}, {"bCanMakePayments", CanMakePayments()}},
               true);
        return;
    }
    const std::string error = ServiceError(payload);
    Answer(Kind::Build, "BuildFail", {{"sMsg", error}, {"bCanMakePayments", CanMakePayments()}},
           true);
    Report(" == Store => 建立商店服務失敗 => " + error);
}

// ---- the operator's web ----------------------------------------------------------------------

void AppBillingAPI::GetOrbWebData(std::string sURL, rt::Json mURLVars,
                                  StatusCallback mCallbackFun, double iTimeout) {
    g_mURLLoaderCallbackProc = std::move(mCallbackFun);
    if (g_iURLCheckTimeID) rt::EventLoop::current().clearTimeout(g_iURLCheckTimeID);
    g_iURLCheckTimeID = 0;
    if (!g_mUrlLoader) {
        Answer(Kind::Web, "URLDataFail", {{"sMsg", "取得Web資料失敗"}, {"sData", ""}}, true);
        Report(" == Store => 取得Web資料失敗 : " + std::string(kNotReady) + " <> " + sURL);
        return;
    }
    // A new request cuts off the one before it, whose callback was overwritten above and gets no
    // answer.
    CloseWebRequest();
    rt::URLRequest request(sURL);
    request.method = "POST";
    // The shipment carries the receipts and a signed query: a redirect may not take them away.
    request.sameOriginRedirects = true;
    // Strings go out as they are and other values as their JSON text, so the number 5 is sent as 5
    // and true as true; dumping a string as well would add quotes to it.
    if (mURLVars.is_object()) {
        rt::URLVariables fields;
        for (auto it = mURLVars.begin(); it != mURLVars.end(); ++it)
            fields.set(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
        request.data = std::move(fields);
    }
    // Given in seconds: 1.5 becomes 1500 ms, while zero or a negative value leaves the request
    // without a timer.
    if (iTimeout > 0) {
        g_iURLCheckTimeID = rt::EventLoop::current().setTimeout(
            [this] { OnWebTimeout(); }, static_cast<int64_t>(iTimeout * 1000), this);
    }
    if (g_bInit) {
        auto add = [this](std::string_view type, rt::Listener l) {
            // The pair of type and listener is kept, because StopWebListening needs both to remove
            // it; the loader gets its copy before the move.
            g_mUrlLoader->addEventListener(type, l);
            webListeners_.emplace_back(std::string(type), std::move(l));
        };
        add(rt::Event::COMPLETE, [this](rt::Event&) { OnWebComplete(); });
        add(rt::ErrorEvent::IO_ERROR, [this](rt::Event& e) { OnWebError(e); });
        add(rt::ErrorEvent::SECURITY_ERROR, [this](rt::Event& e) { OnWebError(e); });
    }
    Debug(" == GetOrbWebData : " + sURL);
    g_mUrlLoader->load(request);
}

void AppBillingAPI::StopWebListening() {
    if (g_mUrlLoader)
        for (auto& [type, l] : webListeners_) g_mUrlLoader->removeEventListener(type, l);
    webListeners_.clear();
}

void AppBillingAPI::CloseWebRequest() {
    if (g_iURLCheckTimeID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iURLCheckTimeID);
    g_iURLCheckTimeID = 0;
    // Removed before the close, so nothing the loader raises while closing reaches the handlers.
    StopWebListening();
    try {
        if (g_mUrlLoader) g_mUrlLoader->close();
    } catch (const std::exception&) {
        // nothing under way to close
    }
}

void AppBillingAPI::OnWebComplete() {
    if (g_iURLCheckTimeID) rt::EventLoop::current().clearTimeout(g_iURLCheckTimeID);
    g_iURLCheckTimeID = 0;
    StopWebListening();
    const std::string reply = g_mUrlLoader ? g_mUrlLoader->data() : std::string();
    // A completed load can still be a failure: an empty reply, or one with a title tag as in an
    // HTML page, gives URLDataFail with the reply attached. Either answer here leaves the callback
    // in its slot, unlike an error or a timeout.
    if (!reply.empty() && reply.find("<title>") == std::string::npos) {
        Answer(Kind::Web, "URLDataSuccess", {{"sData", reply}, {"sMsg", ""}}, false);
        return;
    }
    Report(" == Store => 取得Web資料失敗 : 資料 = " + QuotedReply(reply));
    Answer(Kind::Web, "URLDataFail", {{"sData", reply}, {"sMsg", "取得Web資料失敗&資料 = " + reply}},
           false);
}

void AppBillingAPI::OnWebError(rt::Event& e) {
    if (g_iURLCheckTimeID) rt::EventLoop::current().clearTimeout(g_iURLCheckTimeID);
    g_iURLCheckTimeID = 0;
    StopWebListening();
    std::string kind, code, text;
    if (auto* err = dynamic_cast<rt::ErrorEvent*>(&e)) {
        kind = err->kind;
        code = std::to_string(err->errorID);
        text = err->text;
        // A load error is the more specific event, so its code replaces errorID. An event of
        // neither type leaves the fields empty.
        if (auto* load = dynamic_cast<rt::LoadErrorEvent*>(&e)) code = std::to_string(load->code);
    }
    const std::string what = "類型 = " + kind + " 代碼 = " + code + " 敘述 = " + text;
    Report(" == Store => 取得Web資料失敗 : " + what);
    Answer(Kind::Web, "URLDataFail", {{"sData", ""}, {"sMsg", "取得Web資料失敗&" + what}}, true);
}

void AppBillingAPI::OnWebTimeout() {
    // The timer has fired, so its id is dropped without a clear. The listeners go before the
    // close, so a late reply cannot follow the timeout answer.
    g_iURLCheckTimeID = 0;
    StopWebListening();
    try {
        if (g_mUrlLoader) g_mUrlLoader->close();
    } catch (const std::exception&) {
        // nothing under way to close
    }
    Report(" == Store => 取得Web逾時 : ");
    Answer(Kind::Web, "URLDataTimeout", {{"sData", ""}, {"sMsg", "取得Web逾時"}}, true);
}

// ---- products --------------------------------------------------------------------------------

void AppBillingAPI::LoadProductDetails(std::vector<std::string> mProductIdList,
                                       StatusCallback mCallbackFun) {
    g_mProductDetailsCallbackProc = std::move(mCallbackFun);
    if (!g_bInit || !Supported() || !CanMakePayments() || !g_bBuildService ||
        mProductIdList.empty()) {
        StopListeningTo(Kind::Products);
        Answer(Kind::Products, "ProductsFail",
               {{"sMsg", "取得產品清單失敗"}, {"mProducts", rt::Json::array()}}, true);
        Report(" == Store => 取得商品清單失敗 => " + std::string(kNotReady) + " <> " +
               Flag(g_bBuildService) + " <> " + JoinIds(mProductIdList));
        return;
    }
    ListenTo(Kind::Products);
    Call("queryProducts", {rt::Value(rt::Json(mProductIdList))});
}

void AppBillingAPI::OnProducts(std::string_view type, const rt::Json& payload) {
    // An invalid product does not end the query: the listeners and the callback stay for the
    // loaded or failed event, so a caller can hear ProductsInvalid and then ProductsSuccess.
    if (type == n::billing::kProductInvalid) {
        const std::string error = ServiceError(payload);
        Report(" == Store => 無效的商品清單 => " + error);
        Answer(Kind::Products, "ProductsInvalid",
               {{"sMsg", error}, {"mProducts", rt::Json::array()}}, false);
        return;
    }
    StopListeningTo(Kind::Products);
    if (type == n::billing::kProductsFailed) {
        const std::string error = ServiceError(payload);
        Report(" == Store => 取得商品清單失敗 => " + error);
        Answer(Kind::Products, "ProductsFail", {{"sMsg", error}, {"mProducts", rt::Json::array()}},
               true);
        return;
    }
    rt::Json products = rt::Json::array();
    for (const rt::Json& p : List(payload, "products")) {
        rt::Json record = rt::Json::object();
        // A field the store left out becomes null, so every record has the same ten keys.
        for (const char* key : {"productId", "price", "priceString", "type", "title", "description",
                                "currencyCode", "countryCode", "currencySymbol", "locale"})
            record[key] = p.is_object() && p.contains(key) ? p[key] : rt::Json();
        products.push_back(std::move(record));
    }
    Answer(Kind::Products, "ProductsSuccess", {{"sMsg", ""}, {"mProducts", std::move(products)}},
           true);
}

// ---- purchases -------------------------------------------------------------------------------

void AppBillingAPI::BuyProduct(std::string sID, std::string sTransactionID,
                               StatusCallback mCallbackFun) {
    g_mBuyProductCallbackProc = std::move(mCallbackFun);
    if (!g_bInit || !Supported() || !g_bBuildService || sID.empty()) {
        StopListeningTo(Kind::Buy);
        Answer(Kind::Buy, "Failed",
               PurchaseData("購買產品失敗", rt::Json::array(), rt::Json::array()), true);
        Report(" == Store => 購買產品失敗 => " + std::string(kNotReady) + " <> " +
               Flag(g_bBuildService) + " <> " + sID + "<>" + sTransactionID);
        return;
    }
    // Remembered and saved before the store is asked, so the id is there to be matched when the
    // update arrives. OnPurchaseUpdate compares against g_sTransactionID, the id of the latest
    // purchase.
    g_sTransactionID = sTransactionID;
    Remember(sID, sTransactionID);
    ListenTo(Kind::Buy);
    Debug(" == BuyProduct : " + sID + " <> " + sTransactionID);
    Call("purchase", {rt::Value(sID), rt::Value(1), rt::Value(sTransactionID)});
}

void AppBillingAPI::BuyProductNoConsume(std::string sID, std::string sTransactionID,
                                        StatusCallback mCallbackFun) {
    // A flag for one purchase: off iOS, OnPurchaseUpdate clears it in place of consuming the
    // product.
    g_bDontConsume = true;
    BuyProduct(std::move(sID), std::move(sTransactionID), std::move(mCallbackFun));
}

// Keeps the ids of each product oldest first. A known id changes nothing and is not saved again;
// beyond g_iLocalTransactionIDMax the oldest drop out, so with a limit of 2, adding C to A, B
// leaves B, C.
void AppBillingAPI::Remember(const std::string& sID, const std::string& sTransactionID) {
    std::vector<std::string>& ids = g_miOSTransactionIDInfo[sID];
    if (std::find(ids.begin(), ids.end(), sTransactionID) != ids.end()) return;
    ids.push_back(sTransactionID);
    while (ids.size() > g_iLocalTransactionIDMax) ids.erase(ids.begin());
    SaveLocalReceipt();
}

// Settles each record by its state, while the caller gets a single answer named after the last
// recognised one. For a cancelled record followed by a purchased one, the status is Success,
// mPurchase holds one record and mData both. With no recognised state the status is empty and the
// callback stays.
void AppBillingAPI::OnPurchaseUpdate(const rt::Json& payload) {
    const rt::Json records = List(payload, "purchases");
    g_mMyPurchase = rt::Json::array();
    rt::Json mPurchase = rt::Json::array();
    const StateAnswer* last = nullptr;
    // A copy, because developerPayload is written into it below while mData hands out the records
    // as the store sent them.
    for (rt::Json record : records) {
        const StateAnswer* a = AnswerOf(TextOf(record, "transactionState"));
        if (!a) continue;
        last = a;
        if (a->state == bs::kPurchasing || a->state == bs::kDeferred) continue;
        StopListeningTo(Kind::Buy);
        // Refunded, restored, failed and the other settled states are finished with the store but
        // not booked as purchases.
        if (a->state != bs::kPurchased) {
            FinishRecord(record);
            continue;
        }
        const std::string product = TextOf(record, "productId");
        std::vector<std::string>& ids = g_miOSTransactionIDInfo[product];
        // With ids T1, T2 and T2 as the current id, the list becomes T1 and the record carries T2
        // as developerPayload. An id that is not in the list leaves the record unmarked.
        if (auto it = std::find(ids.begin(), ids.end(), g_sTransactionID); it != ids.end()) {
            ids.erase(it);
            record["developerPayload"] = g_sTransactionID;
        }
        // The lookup above creates a list for an unknown product; an empty one is removed so that
        // such entries do not pile up. The reference ids must not be used after this.
        if (ids.empty()) g_miOSTransactionIDInfo.erase(product);
        mPurchase.push_back(record);
        BookPurchase(record);
        // Consumed or finished only once the book holding it is on disk; otherwise the store
        // keeps it and the next collection books it again.
        const bool saved = SaveLocalReceipt();
        // iOS wants the transaction finished; elsewhere a product has to be consumed before it can
        // be bought again, unless the caller asked to keep it.
        if (g_sOS == "ios") {
            if (saved) FinishRecord(record);
        } else if (g_bDontConsume) {
            g_bDontConsume = false;
        } else if (saved) {
            // Called without a callback, so the consume slot is emptied and a failure shows up in
            // the report alone.
            ConsumePurchase(product);
        }
    }
    g_mMyPurchase = mPurchase;
    const std::string status = last ? std::string(last->status) : std::string();
    const std::string msg = last ? std::string(last->msg) : std::string();
    Answer(Kind::Buy, status, PurchaseData(msg, mPurchase, records), last && last->final);
}

void AppBillingAPI::OnPurchaseFailure(const rt::Json& payload) {
    StopListeningTo(Kind::Buy);
    const std::string code = TextOf(payload, "code");
    std::string status = "UnknowFailed";
    std::string msg = "交易失敗";
    // Codes are compared as text; an unlisted code keeps UnknowFailed, and the first record it
    // brings, if there is one, is finished.
    if (code == "7") {
        status = "AlreadyOwned";
        msg = "使用者已經擁有";
    } else if (code == "1" || code == "-1005") {
        // Spelled as in kStates, so a cancel gives callers the same status whether it comes as an
        // update or as a failure.
        status = "Cancalled";
        msg = "使用者取消交易";
    } else if (const rt::Json records = List(payload, "purchases"); !records.empty()) {
        FinishRecord(records[0]);
    }
    Answer(Kind::Buy, status, PurchaseData(msg, rt::Json::array(), rt::Json::array()), true);
}

// ---- consume ---------------------------------------------------------------------------------

void AppBillingAPI::ConsumePurchase(std::string sID, StatusCallback mCallbackFun) {
    g_mConsumeCallbackProc = std::move(mCallbackFun);
    if (!g_bInit || !Supported() || !g_bBuildService || sID.empty()) {
        Answer(Kind::Consume, "ConsumeFail", {{"sMsg", "清除購買失敗"}}, true);
        Report(" == Store => 清除購買失敗 => " + std::string(kNotReady) + " <> " +
               Flag(g_bBuildService) + "<>" + sID);
        return;
    }
    ListenTo(Kind::Consume);
    Call("consume", {rt::Value(rt::Json{{"productId", sID}})});
}

// Success and failure both empty the slot, so one consume gives one answer; the local receipt is
// not touched here.
void AppBillingAPI::OnConsumed(bool success, const rt::Json& payload) {
    StopListeningTo(Kind::Consume);
    if (success) {
        Answer(Kind::Consume, "ConsumeSuccess", {{"sMsg", ""}}, true);
        return;
    }
    const std::string error = ServiceError(payload);
    Report(" == Store => 清除購買失敗 => " + error);
    Answer(Kind::Consume, "ConsumeFail", {{"sMsg", error}}, true);
}

}  // namespace MobileKit
