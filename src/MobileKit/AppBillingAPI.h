// The one road to the phone's in-app purchase service and to the operator's purchase web
// services: the store's set-up, product details, a consumable purchase tagged with the operator's
// transaction id, consuming and finishing, collecting what was left unfinished, and one form POST
// at a time. It owns the local receipt book ("LocalReceipt"): a charged purchase is on disk there
// before it is consumed or finished, and leaves only when the operator's web confirms it.
// It does not decide what to buy or when to ship (the store and the recovery do); every answer is
// a status and a record through the callback of its kind, never an exception.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MobileKit/NativeAPI.h"
#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {
class URLLoader;
}

namespace MobileKit {

class AppBillingAPI : public NativeAPI {
    RT_OBJECT(AppBillingAPI, NativeAPI)

public:
    // Key "orb" + operator transaction id -> the JSON text of one purchase record.
    using ReceiptBook = std::map<std::string, std::string>;
    // Store product id -> operator transaction ids remembered for it, oldest first.
    using RememberedIds = std::map<std::string, std::vector<std::string>>;

    static constexpr std::string_view kStoreName = "LocalReceipt";
    static constexpr size_t g_iLocalTransactionIDMax = 50;

    explicit AppBillingAPI(std::string sOS, DebugFunction mDebugFun = {},
                           DebugFunction mReportFun = {});
    ~AppBillingAPI() override;
    static void bindMembers(rt::ClassBinder<AppBillingAPI>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    std::string DoInit(rt::Json mObj = rt::Json()) override;
    // Ends every operation under way without calling anyone back; flags and the book stay.
    void CloseService();

    // ---- store service -------------------------------------------------------------------
    // "BuildSuccess" {sMsg, bCanMakePayments} or "BuildFail"; sBillingType "HUAWEI" selects the
    // Huawei store, anything else the platform's default store.
    void BuildAppBillingService(std::string sAndroidBillingKey, StatusCallback mCallbackFun,
                                std::string sBillingType = "");
    bool IsServiceBuilt() const { return g_bBuildService; }

    // ---- the operator's web --------------------------------------------------------------
    // One form POST (mURLVars: an object of fields, or null); "URLDataSuccess", "URLDataFail"
    // or "URLDataTimeout" {sData, sMsg}. Only iTimeout > 0 (seconds) arms a time-out. A second
    // request takes the first one's place; its caller is never called back.
    void GetOrbWebData(std::string sURL, rt::Json mURLVars, StatusCallback mCallbackFun,
                       double iTimeout = -1);

    // ---- products and purchases ----------------------------------------------------------
    // "ProductsSuccess" {sMsg, mProducts}, "ProductsFail", or "ProductsInvalid" (more follows).
    void LoadProductDetails(std::vector<std::string> mProductIdList, StatusCallback mCallbackFun);
    // Purchase statuses {sMsg, mPurchase, mData}, possibly several times.
    void BuyProduct(std::string sID, std::string sTransactionID, StatusCallback mCallbackFun);
    void BuyProductNoConsume(std::string sID, std::string sTransactionID,
                             StatusCallback mCallbackFun);
    // "ConsumeSuccess" or "ConsumeFail" {sMsg}; every call replaces the slot, also with none.
    void ConsumePurchase(std::string sID, StatusCallback mCallbackFun = {});

    // ---- the receipt book ----------------------------------------------------------------
    // Android: the owned purchases, booked and then consumed. "GetPurchaseSuccess" {sMsg,
    // mPurchase (newly booked), mData (all)} or "GetPurchaseFail" {sMsg}.
    void GetPurchase(StatusCallback mCallbackFun);
    // iOS: the unfinished transactions, booked and finished at once; no callback.
    void GetPendingPurchase();
    // The operator ids the web confirmed: drops their receipts, finishes those bought earlier,
    // and takes the matched ids out of the caller's list. Returns the store product ids of the
    // current purchases they confirmed. The no-id records in `mShippedNoID` (as shipped) leave
    // the no-id list; no others do.
    std::vector<std::string> FinishPurchase(std::vector<std::string>& mTransactionIDList,
                                            const rt::Json& mShippedNoID = rt::Json::array());
    const ReceiptBook& CheckLocalReceipt() const { return g_mLocalReceiptInfo; }
    const rt::Json& GetiOSNoIDReceipt() const { return g_miOSNoIDReceiptList; }
    const RememberedIds& GetRememberedIDs() const { return g_miOSTransactionIDInfo; }
    void ClearLocalReceipt();
    void LoadLocalReceipt();
    // Writes the three properties; false when the store could not be written (the book stays
    // marked unsaved and the next change or shipment tries again).
    bool SaveLocalReceipt();
    bool HasUnsavedReceipts() const { return g_bReceiptUnsaved; }
    // The current purchases: those the last update bought or the last collection booked.
    const rt::Json& GetMyPurchase() const { return g_mMyPurchase; }

protected:
    void ExtraInfo() override;
    void Release() override;

private:
    enum class Kind { Build, Web, Products, Buy, Consume, GetPurchase };
    StatusCallback& Slot(Kind kind);
    // Calls the slot's callback; `empty` takes it out of its slot first.
    void Answer(Kind kind, const std::string& status, rt::Json data, bool empty);
    void ListenTo(Kind kind);
    void StopListeningTo(Kind kind);

    // the service's answers
    void OnBuilt(bool success, const rt::Json& payload);
    void OnProducts(std::string_view type, const rt::Json& payload);
    void OnPurchaseUpdate(const rt::Json& payload);
    void OnPurchaseFailure(const rt::Json& payload);
    void OnConsumed(bool success, const rt::Json& payload);
    void OnGetPurchases(bool success, const rt::Json& payload);

    // the web loader
    void OnWebComplete();
    void OnWebError(rt::Event& e);
    void OnWebTimeout();
    void StopWebListening();
    void CloseWebRequest();

    bool CanMakePayments();
    bool GetPurchasesSupported();
    void FinishRecord(const rt::Json& record);
    void Remember(const std::string& sID, const std::string& sTransactionID);
    // Takes the latest remembered id of the record's product into its payload; false when the
    // product has none (or the record is booked already).
    bool TieToRememberedID(rt::Json& record);
    // Books a purchased record under "orb" + its payload; one without a payload, or whose key
    // holds another store transaction, goes to the no-id list (Already: it was there).
    enum class Booking { Booked, NoID, Already };
    Booking BookPurchase(const rt::Json& record);
    // The duplicate test: transactionId on iOS, transactionReceipt elsewhere.
    bool CheckLocalReceiptValidData(const std::string& sId) const;
    std::string_view CompareField() const;
    bool InNoIDList(const rt::Json& record) const;
    // Keeps an unreadable store's bytes under a store name of their own; false (and the book
    // held in memory only) when they could not be kept.
    bool KeepUnreadableStore(const std::vector<uint8_t>& bytes, const std::string& why);

    bool g_bBuildService = false;
    std::string g_sTransactionID;
    bool g_bDontConsume = false;
    rt::EventLoop::TimerId g_iURLCheckTimeID = 0;

    StatusCallback g_mBuildServiceCallbackProc;
    StatusCallback g_mURLLoaderCallbackProc;
    StatusCallback g_mProductDetailsCallbackProc;
    StatusCallback g_mBuyProductCallbackProc;
    StatusCallback g_mConsumeCallbackProc;
    StatusCallback g_mGetPurchaseCallbackProc;

    std::unique_ptr<rt::URLLoader> g_mUrlLoader;
    std::vector<std::pair<std::string, rt::Listener>> webListeners_;

    rt::Json g_mMyPurchase = rt::Json::array();
    rt::Json g_mMyPendingPurchase = rt::Json::array();
    ReceiptBook g_mLocalReceiptInfo;
    RememberedIds g_miOSTransactionIDInfo;
    rt::Json g_miOSNoIDReceiptList = rt::Json::array();
    bool g_bReceiptLoaded = false;
    bool g_bReceiptUnsaved = false;
    bool g_bStoreHeld = false;  // an unreadable store could not be kept aside: never written
};

}  // namespace MobileKit
