// The controller of the in-app coin store. One visit runs one road: the operator's product ids
// for the source that opened the store, the phone store's records of those products, the store's
// recovery of earlier receipts, and the matched products handed to the store screen as rows or
// as one offer panel; a pick opens a transaction on the web, buys it through the purchase
// wrapper, ships the receipt and credits the coins the web returns. Each step is reported to the
// server log. It owns its screen and the pay pad's banner; it does not own the purchase wrapper
// (the shell does) and never keeps a receipt itself (the wrapper's book does).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/EventLoop.h"

namespace MobileKit {
class AppBillingAPI;
class BillingRecover;
}  // namespace MobileKit
namespace lobby_screens {
class StoreUI;
}

namespace MobileLobby {

class MobileStoreUI : public OrbAPI::EasyUI {
    RT_OBJECT(MobileStoreUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : MobileStoreUI";
    static constexpr double g_iLoadURLTimeout = 15;
    // How often a visit looks again whether the lobby's recovery run has answered.
    static constexpr int64_t kRecoverWaitMs = 200;
    // The longest the store waits behind its overlay for the phone's store to end a purchase.
    static constexpr int64_t kPurchaseWaitMs = 120000;

    // ---- lifecycle -------------------------------------------------------------------------
    MobileStoreUI();
    ~MobileStoreUI() override;
    static void bindMembers(rt::ClassBinder<MobileStoreUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- a visit ---------------------------------------------------------------------------
    void StoreStart(const std::string& sSourceUI = "");
    // The screen's selection functions: a row (iIndex, 0) or an offer button (0 buy, 1 cancel).
    void DoBuyProduct(int32_t iIndex, int32_t iMode);
    void DoBuyOrbProduct(int32_t iIndex, int32_t iMode);

    // ---- fields read by name ---------------------------------------------------------------
    std::string g_sSourceUI;
    std::string g_sNowOS;
    std::string g_sStoreType = "_vexa";
    std::optional<std::string> g_sAndroidKey;
    std::string g_sTitleAnimeMsg;
    std::vector<std::string> g_sProductIdList;
    rt::Json g_mProductInfoList = rt::Json::array();
    rt::Json g_mStoreProductListTemp = rt::Json::array();
    rt::Json g_mProductsDataList = rt::Json::array();
    std::vector<std::string> g_sStoreProductIdList;
    int32_t g_iIndex = -1;
    int32_t g_iMode = -1;
    int32_t g_iBuyIndex = -1;
    std::string g_sTransId;
    bool g_bIOSBillingTest = false;
    bool g_bInStoreNow = false;
    std::shared_ptr<lobby_screens::StoreUI> g_mStoreUI_mc;
    std::shared_ptr<rt::DisplayObject> g_mStoreBannerUI_mc;
    std::shared_ptr<MobileKit::BillingRecover> g_mRecoverBilling;

private:
    // ---- the shell, the lobby and the wrapper ----------------------------------------------
    std::shared_ptr<MobileKit::AppBillingAPI> Billing();
    std::string Lang(std::string_view sKey);
    void Report(const std::string& sText);
    void Loading(bool bShow);
    void Box(const std::string& sText, int32_t iBtnMode, std::function<void()> mFollow = {});
    rt::Value CallLobby(std::string_view sName, const rt::Args& aArgs = {});
    bool IsTestBuild();
    // A callback that reaches this visit only: a release or a later visit drops it.
    std::function<void(std::string, rt::Json)> Answering(
        void (MobileStoreUI::*fn)(const std::string&, const rt::Json&));

    // ---- the visit (steps of the road) -----------------------------------------------------
    void WaitForLobbyRecovery();
    void LoadProductID();
    void GetProductIdCallbackProc(const std::string& sStatus, const rt::Json& mData);
    void GetProductIdComplate(const std::string& sData);
    void CreateStore();
    void StoreReady();
    void StoreReadyCallbackProc(const std::string& sStatus, const rt::Json& mData);
    void RecoverFirst();
    void RecoverCallbackProc(const std::string& sStatus);
    void GetProductDetails(const rt::Json& mProducts);
    void ReloadProductID();
    void ShowLeaveStoreMessage(const std::string& sMsg);
    void LeaveStoreToLobby();
    void LeaveStoreToSourceUI();
    bool IsPanelSource() const;
    bool IsSpecialSource() const;

    // ---- the purchase road -----------------------------------------------------------------
    void DoBuyProductCallbackProc(const std::string& sStatus, const rt::Json& mData);
    void DoActionBuyProduct(int32_t iIndex, int32_t iMode);
    void DoActionBuyCallbackProc(const std::string& sStatus, const rt::Json& mData);
    void BuyProductFail();
    // Starts (or ends) the bound on the wait for the phone's store to answer a purchase.
    void WatchPurchase(bool bOn);
    void SendDataToOrb(const rt::Json& mPurchase);
    void SendDataToOrbCallbackProc(const std::string& sStatus, const rt::Json& mData);
    void SendDataToOrbComplete(const std::string& sData);
    void SendDataToOrbError(const std::string& sMsg);
    std::string BuyingId() const;

    rt::EventLoop::TimerId g_iRecoverWaitID = 0;
    rt::EventLoop::TimerId g_iPurchaseWaitID = 0;
    rt::Json g_mShippedNoID = rt::Json::array();
    // Renewed by every release: answers of an ended visit find it changed and are dropped.
    std::shared_ptr<const int> visit_ = std::make_shared<const int>(0);
    bool g_bAddedUI = false;
};

}  // namespace MobileLobby
