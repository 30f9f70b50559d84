/*
 * Runs a recovery as a chain of callbacks around the purchase wrapper. On Android
 * CheckAndRecoverReceipt passes through DetailsStep (lobby) or goes directly to PurchasesStep
 * (store), and then to ShippingStep; on iOS it calls ShippingStep itself. The web's answer reaches
 * ReplyStep, which has the wrapper finish the confirmed purchases, and CallBack ends the run. The
 * steps share g_bRunning and return at once when it is false, so a late answer does nothing while
 * no run is on.
 */
#include "MobileKit/BillingRecover.h"

#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/BillingText.h"
#include "MobileKit/StoreWeb.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Console.h"
#include "runtime/package/ClassRegistry.h"

namespace MobileKit {

RT_REGISTER_CLASS("BillingRecover", BillingRecover);

namespace {

rt::Json NoProducts() {
    return rt::Json{{"mSuccessProductID", rt::Json::array()}};
}

}  // namespace

const std::vector<std::string>& BillingRecover::FallbackProductIDs() {
    static const std::vector<std::string> ids = {
        "101_vexa", "102_vexa", "103_vexa", "104_vexa", "105_vexa", "106_vexa",
        "107_vexa", "108_vexa", "109_vexa", "110_vexa", "111_vexa", "112_vexa"};
    return ids;
}

BillingRecover::BillingRecover(rt::Object* mMainRoot, std::string sOS, rt::Callback mDebugFun,
                               rt::Callback mReportFun) {
    Init(mMainRoot, std::move(sOS), std::move(mDebugFun), std::move(mReportFun));
}

BillingRecover::~BillingRecover() {
    // The time-out's closure holds a bare this, so timers owned by this object must go before it
    // does. The test covers a destruction when no loop exists any more.
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelOwner(this);
}

void BillingRecover::bindMembers(rt::ClassBinder<BillingRecover>& b) {
    b.method("Init", &BillingRecover::Init)
        .method("CheckAndRecoverReceipt", &BillingRecover::CheckAndRecoverReceipt)
        .method("CloseService", &BillingRecover::CloseService)
        .method("Dispose", &BillingRecover::Dispose)
        .method("IsRunning", &BillingRecover::IsRunning);
}

void BillingRecover::Init(rt::Object* mMainRoot, std::string sOS, rt::Callback mDebugFun,
                          rt::Callback mReportFun) {
    g_mMainRoot = mMainRoot;
    g_sOS = std::move(sOS);
    g_mDebugFun = std::move(mDebugFun);
    g_mReportFun = std::move(mReportFun);
    Debug(" == Create : " + g_sOS);
}

// ---- lines -----------------------------------------------------------------------------------

void BillingRecover::Debug(const std::string& sText) const {
    // The three parts join without separators of their own: "Test Debug", " == Create : ios" and
    // the tag give "Test Debug == Create : ios BillingRecover".
    const std::string line = g_sDebugLabel + sText + std::string(kClassTag);
    if (g_mDebugFun)
        g_mDebugFun({rt::Value(line)});
    else
        rt::trace(line);
}

void BillingRecover::Report(const std::string& sText) {
    const std::string text = sText + " (BillingRecover)";
    if (g_mMainRoot && g_mMainRoot->hasMethod("bcNormalErrorHappend")) {
        g_mMainRoot->tryCallMethod("bcNormalErrorHappend",
                                   {rt::Value(1), rt::Value(text), rt::Value("Mobile_Store")});
        return;
    }
    Debug(" == " + text);
}

// ---- a run -----------------------------------------------------------------------------------

std::shared_ptr<AppBillingAPI> BillingRecover::Wrapper() const {
    // The wrapper is asked of the root at each use and never stored. Callers must expect null: no
    // root, a failed call, or an object of another class.
    if (!g_mMainRoot) return nullptr;
    rt::Value api;
    if (!g_mMainRoot->tryCallMethod("GetBillingAPI", {}, &api)) return nullptr;
    return std::dynamic_pointer_cast<AppBillingAPI>(api.toObject());
}

std::function<void(std::string, rt::Json)> BillingRecover::Answering(
    std::function<void(std::string, rt::Json)> fn) const {
    // The wrapper outlives this recovery: an answer after it is gone reaches nobody.
    return [alive = std::weak_ptr<const int>(alive_), fn = std::move(fn)](std::string s,
                                                                           rt::Json d) {
        // This tests only that the object still exists, as alive_ dies with it. An answer to a
        // finished run is stopped by the g_bRunning test in the step itself.
        if (alive.lock()) fn(std::move(s), std::move(d));
    };
}

void BillingRecover::CancelTimeout() {
    if (g_iRecoverBillingTimerID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iRecoverBillingTimerID);
    // Zero stands for "no timer", which makes repeated calls harmless; several paths cancel before
    // CallBack cancels again.
    g_iRecoverBillingTimerID = 0;
}

void BillingRecover::CallBack(const std::string& sStatus, rt::Json mObj) {
    // One answer per run: the first outcome ends it, the time-out with it.
    if (!g_bRunning) return;
    g_bRunning = false;
    CancelTimeout();
    Debug(" == CheckAndRecoverReceipt : " + sStatus);
    // The callback is copied and the run already closed, so the caller may start the next run from
    // inside it. Outcomes decided before ReplyStep carry a null second argument.
    if (rt::Callback fn = g_mCallbackProc)
        fn({rt::Value(sStatus), mObj.is_null() ? rt::Value() : rt::Value(std::move(mObj))});
}

void BillingRecover::CheckAndRecoverReceipt(bool bIsStore, rt::Callback mCallbackProc,
                                            rt::Json mObj) {
    Report("進入檢查與補單流程");
    // Answered directly, because the new callback is not stored yet and CallBack works only on the
    // stored one.
    if (!g_mMainRoot) {
        if (mCallbackProc) mCallbackProc({rt::Value("Fail"), rt::Value()});
        return;
    }
    g_mCallbackProc = std::move(mCallbackProc);
    // Must be set before any step is called, since each of them returns at once without it. The
    // shipped no-id list is emptied here too, so nothing from an earlier run is finished by this
    // one.
    g_bRunning = true;
    g_mShippedNoID = rt::Json::array();
    CancelTimeout();
    if (mObj.is_object() && mObj.contains("iRecoverTimeout") && mObj["iRecoverTimeout"].is_number()) {
        // Seconds become milliseconds with the fraction kept: 2.5 gives 2500. Without a numeric
        // iRecoverTimeout no timer is set, and the run ends only through a step's own outcome.
        const auto ms = static_cast<int64_t>(mObj["iRecoverTimeout"].get<double>() * 1000);
        g_iRecoverBillingTimerID = rt::EventLoop::current().setTimeout(
            [this] {
                // The timer has fired, so its id is forgotten before ReplyStep, whose
                // CancelTimeout would otherwise clear a spent one.
                g_iRecoverBillingTimerID = 0;
                ReplyStep("URLDataTimeout", rt::Json::object());
            },
            ms, this);
    }
    if (g_sOS != "android" && g_sOS != "ios") {
        Report("不支援補單功能");
        CancelTimeout();
        CallBack("NoSupport");
        return;
    }
    std::shared_ptr<AppBillingAPI> api = Wrapper();
    if (!api) {
        CallBack("Fail");
        return;
    }
    // Turns a member step into a wrapper callback. The answer's data is dropped, because the steps
    // need only the status and ShippingStep reads the receipts from the wrapper itself.
    auto step = [this](void (BillingRecover::*fn)(const std::string&)) {
        return Answering([this, fn](std::string sStatus, rt::Json) { (this->*fn)(sStatus); });
    };
    if (g_sOS == "ios") {
        Report("取得之前iOS購買資訊");
        // No answer is awaited: ShippingStep follows in the same call and ships what the book and
        // the no-id list hold at that moment.
        api->GetPendingPurchase();
        ShippingStep();
    } else if (bIsStore) {
        Report("商店模式取得之前Android購買資訊");
        api->GetPurchase(step(&BillingRecover::PurchasesStep));
    } else {
        // An absent or empty list leaves the member as it is, which means the fallback ids or the
        // list of an earlier run.
        if (mObj.is_object() && mObj.contains("mProductIDList") &&
            mObj["mProductIDList"].is_array() && !mObj["mProductIDList"].empty()) {
            g_mAndroidProductIDList.clear();
            // Each id is wrapped in a small object so that TextOf can convert it: the number 101
            // becomes "101", and a text stays without JSON quotes.
            for (const rt::Json& id : mObj["mProductIDList"])
                g_mAndroidProductIDList.push_back(TextOf(rt::Json{{"v", id}}, "v"));
        }
        Report("大廳模式取得之前Android購買資訊 商品列表 = " + JoinIds(g_mAndroidProductIDList));
        api->LoadProductDetails(g_mAndroidProductIDList, step(&BillingRecover::DetailsStep));
    }
}

void BillingRecover::DetailsStep(const std::string& sStatus) {
    if (!g_bRunning) return;
    Report("取得商品清單流程 : " + sStatus);
    if (sStatus == "ProductsSuccess") {
        if (std::shared_ptr<AppBillingAPI> api = Wrapper())
            api->GetPurchase(
                Answering([this](std::string s, rt::Json) { PurchasesStep(s); }));
        return;
    }
    if (sStatus == "ProductsFail") CallBack("Fail");
    // "ProductsInvalid": a later answer or the time-out ends the run.
}

// The status is only reported. Even after a failed query the run goes on, because the book may
// hold receipts from earlier that still need shipping.
void BillingRecover::PurchasesStep(const std::string& sStatus) {
    if (!g_bRunning) return;
    Report("Android恢復收據流程 : " + sStatus);
    ShippingStep();
}

void BillingRecover::ShippingStep() {
    if (!g_bRunning) return;
    Report("送給Orb付費流程 : ");
    std::shared_ptr<AppBillingAPI> api = Wrapper();
    if (!api) return CallBack("Fail");
    // A book that could not be saved earlier is tried again before it is shipped.
    if (api->HasUnsavedReceipts()) api->SaveLocalReceipt();
    rt::Json records = rt::Json::array();
    for (const auto& [key, text] : api->CheckLocalReceipt()) {
        std::optional<rt::Json> record = rt::parseJson(text);
        if (record && record->is_object())
            records.push_back(std::move(*record));
        else
            Report("送給Orb付費流程 : 收據無法解析 = " + key);  // kept, never shipped
    }
    const rt::Json& noID = api->GetiOSNoIDReceipt();
    if (g_sOS == "ios") {
        // A copy of the list as shipped. FinishPurchase gets this copy, so a record that joins the
        // list while the web works is not counted as confirmed.
        g_mShippedNoID = noID;
        for (const rt::Json& r : noID) records.push_back(r);
    } else if (!noID.empty()) {
        // The Android web's support for records without an id is unknown: they stay on disk.
        std::string names;
        for (const rt::Json& r : noID)
            names += (names.empty() ? "" : ",") + TextOf(r, "productId") + "/" +
                     TextOf(r, "transactionId");
        Report("送給Orb付費流程 : 無ID收據保留 = " + names);
    }
    // Nothing to ship counts as "Pass", not as a failure. On Android this also happens when the
    // only records left are those without an id.
    if (records.empty()) {
        Report("送給Orb付費流程 : 無收據");
        CallBack("Pass");
        return;
    }
    Report("送給Orb付費流程 : 有收據");
    const StoreWeb::Request request =
        StoreWeb::ShipmentRequest(*g_mMainRoot, StoreWeb::StoreOSName(g_sOS), records);
    if (request.sURL.empty()) {
        Report("送給Orb付費流程 : URL錯誤");
        CallBack("Fail");
        return;
    }
    Report("送給Orb付費流程 : URL = " + request.sURL);
    api->GetOrbWebData(request.sURL, request.mURLVars,
                       Answering([this](std::string s, rt::Json d) { ReplyStep(s, d); }));
}

// Both the web's answer and the time-out end here. The result starts with an empty product list
// and "Fail", and only the branches below improve on that, so a time-out also hands over an empty
// list.
void BillingRecover::ReplyStep(const std::string& sStatus, const rt::Json& mData) {
    if (!g_bRunning) return;
    Report("Orb付費流程完成 : " + sStatus);
    CancelTimeout();
    rt::Json result = NoProducts();
    std::string final = "Fail";
    if (sStatus == "URLDataSuccess") {
        const std::string data = TextOf(mData, "sData");
        // A reply with status 200 but no transaction list is treated like an unreadable one, since
        // nothing would tell which purchases to finish. On these failure branches FinishPurchase
        // is not called, so the receipts are not finished by this run.
        const std::optional<StoreWeb::ShipmentReply> reply =
            data.empty() ? std::nullopt : StoreWeb::ReadShipmentReply(data);
        std::shared_ptr<AppBillingAPI> api = Wrapper();
        if (data.empty()) {
            Report("Orb付費流程完成 : 沒有資料");
        } else if (!reply || (reply->status == 200 && !reply->successTransactionId) || !api) {
            Report("Orb付費流程完成 : 資料解析異常 " + QuotedReply(data));
        } else if (reply->status == 200) {
            // The web confirms transaction ids, while the caller is given product ids: those
            // FinishPurchase returns for the transactions and the shipped no-id records.
            std::vector<std::string> ids = *reply->successTransactionId;
            const std::vector<std::string> products = api->FinishPurchase(ids, g_mShippedNoID);
            result["mSuccessProductID"] = products;
            Report("Orb付費流程完成 : Web成功 = " + JoinIds(ids));
            final = "Success";
        } else {
            Report("Orb付費流程完成 : Web失敗 " + QuotedReply(data));
        }
    } else if (sStatus == "URLDataTimeout") {
        final = "Timeout";
    }
    CallBack(final, std::move(result));
}

// ---- closing ---------------------------------------------------------------------------------

void BillingRecover::CloseService() {
    // The time-out is cancelled before the early return, so it stops on "pc" and without a root as
    // well.
    CancelTimeout();
    if (!g_mMainRoot || g_sOS == "pc") return;
    Report("關閉服務");
    if (std::shared_ptr<AppBillingAPI> api = Wrapper()) api->CloseService();
}

void BillingRecover::Dispose(std::string sName) {
    Debug(" == Dispose : " + sName);
    // Must come before the fields are cleared: it needs the root to report and to reach the
    // wrapper. With g_bRunning false afterwards, answers still under way end at the first test of
    // their step.
    CloseService();
    g_bRunning = false;
    g_mDebugFun = {};
    g_mReportFun = {};
    g_mCallbackProc = {};
    g_mMainRoot = nullptr;
}

}  // namespace MobileKit
