// The recovery of purchases that were charged but never confirmed: it collects what the phone's
// store left unfinished into the receipt book, ships every receipt of the book (and, on iOS, the
// no-id list) to the operator's shipment service, and drops what the service confirms. One run
// answers once, through its caller's callback; a run that does not end in time answers "Timeout".
// It goes through the one purchase wrapper that the shell holds and owns nothing of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Object.h"

namespace MobileKit {

class AppBillingAPI;

class BillingRecover : public rt::Object {
    RT_OBJECT(BillingRecover, rt::Object)

public:
    static constexpr std::string_view kClassTag = " BillingRecover";
    // The lobby-mode query on Android when no caller gives one: web product number, "_", suffix.
    static const std::vector<std::string>& FallbackProductIDs();

    BillingRecover() = default;
    BillingRecover(rt::Object* mMainRoot, std::string sOS, rt::Callback mDebugFun = {},
                   rt::Callback mReportFun = {});
    ~BillingRecover() override;
    static void bindMembers(rt::ClassBinder<BillingRecover>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    // What the constructor takes, for an instance made by class name.
    void Init(rt::Object* mMainRoot, std::string sOS, rt::Callback mDebugFun,
              rt::Callback mReportFun);
    // Cancels the time-out and ends the wrapper's operations.
    void CloseService();
    void Dispose(std::string sName);

    // ---- a run ---------------------------------------------------------------------------
    // Lobby mode (false) or store mode; options iRecoverTimeout (s) and mProductIDList. The
    // callback gets (status, {mSuccessProductID}) once: "Success", "Fail", "Timeout", "Pass" or
    // "NoSupport".
    void CheckAndRecoverReceipt(bool bIsStore, rt::Callback mCallbackProc, rt::Json mObj);
    // A run has started and not answered yet (a store visit waits for it).
    bool IsRunning() const { return g_bRunning; }

    std::vector<std::string> g_mAndroidProductIDList = FallbackProductIDs();

private:
    std::shared_ptr<AppBillingAPI> Wrapper() const;
    void Report(const std::string& sText);
    void Debug(const std::string& sText) const;
    void DetailsStep(const std::string& sStatus);
    void PurchasesStep(const std::string& sStatus);
    void ShippingStep();
    void ReplyStep(const std::string& sStatus, const rt::Json& mData);
    void CallBack(const std::string& sStatus, rt::Json mObj = rt::Json());
    void CancelTimeout();
    std::function<void(std::string, rt::Json)> Answering(
        std::function<void(std::string, rt::Json)> fn) const;

    rt::Object* g_mMainRoot = nullptr;
    std::string g_sOS;
    std::string g_sDebugLabel = "Test Debug";
    rt::Callback g_mDebugFun;
    rt::Callback g_mReportFun;
    rt::Callback g_mCallbackProc;
    rt::EventLoop::TimerId g_iRecoverBillingTimerID = 0;
    bool g_bRunning = false;
    // The no-id records this run's shipment carries; only they leave the list on its success.
    rt::Json g_mShippedNoID = rt::Json::array();
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace MobileKit
