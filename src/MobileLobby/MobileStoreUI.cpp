// The store controller's visit: the show and the start, the product ids of the source, the
// phone store's details, the recovery first, the matching and what is shown, the leave box, the
// leaving and the release. The purchase road from a pick is in MobileStoreUIBuy.cpp.
#include "MobileLobby/MobileStoreUI.h"

#include <algorithm>

#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/BillingRecover.h"
#include "MobileKit/BillingText.h"
#include "MobileKit/StoreWeb.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "OrbParam.h"
#include "app/MsgWinUI.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/StoreUI.h"
#include "runtime/io/JsonText.h"
#include "runtime/package/ClassRegistry.h"

namespace MobileLobby {

// The controller has no art of its own: its screen and banner take theirs from the package.
RT_REGISTER_CLASS("MobileStoreUI", MobileStoreUI);

using MobileKit::JoinIds;
using MobileKit::TextOf;

namespace {

constexpr const char* kTestIds[] = {"422", "423", "424", "426", "501", "425", "420", "504"};

// The OS name of the device text: "Window", "iOS" or "Android".
std::string NowOS(const std::string& sDeviceOS) {
    if (sDeviceOS.find("Window") != std::string::npos) return "Window";
    if (sDeviceOS.find("Android") == std::string::npos) return "iOS";
    return "Android";
}

}  // namespace

MobileStoreUI::MobileStoreUI() {
    stop();
    g_mStoreUI_mc =
        std::dynamic_pointer_cast<lobby_screens::StoreUI>(rt::ClassRegistry::create("StoreUI"));
    g_mStoreBannerUI_mc =
        std::dynamic_pointer_cast<rt::DisplayObject>(rt::ClassRegistry::create("StoreBannerUI"));
}

MobileStoreUI::~MobileStoreUI() {
    if (rt::EventLoop::hasCurrent()) rt::EventLoop::current().cancelOwner(this);
}

void MobileStoreUI::bindMembers(rt::ClassBinder<MobileStoreUI>& b) {
    using C = MobileStoreUI;
    b.method("StoreStart", &C::StoreStart, {""})
        .method("DoBuyProduct", &C::DoBuyProduct)
        .method("DoBuyOrbProduct", &C::DoBuyOrbProduct)
        .field("g_mStoreBannerUI_mc", &C::g_mStoreBannerUI_mc)
        .field("g_sSourceUI", &C::g_sSourceUI)
        .field("g_sNowOS", &C::g_sNowOS)
        .field("g_bInStoreNow", &C::g_bInStoreNow)
        .field("g_bIOSBillingTest", &C::g_bIOSBillingTest)
        .field("g_sTransId", &C::g_sTransId);
}

// ---- the shell, the lobby and the wrapper ----------------------------------------------------

std::shared_ptr<MobileKit::AppBillingAPI> MobileStoreUI::Billing() {
    auto shell = ezGetMainLoop();
    rt::Value api;
    if (!shell || !shell->tryCallMethod("GetBillingAPI", {}, &api)) return nullptr;
    return std::dynamic_pointer_cast<MobileKit::AppBillingAPI>(api.toObject());
}

std::string MobileStoreUI::Lang(std::string_view sKey) {
    const rt::Value lang = ezGetLanguageObj();
    if (!lang.isJson() || !lang.toJson().is_object()) return {};
    const rt::Json& j = lang.toJson();
    auto it = j.find(sKey);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void MobileStoreUI::Report(const std::string& sText) {
    auto shell = ezGetMainLoop();
    if (!shell || !ezGetOrbParam().objectPtr() ||
        !shell->tryCallMethod("bcNormalErrorHappend",
                              {rt::Value(1), rt::Value(sText), rt::Value("Mobile_Store_" + g_sNowOS)}))
        ezPushDebugMeg("Proc == Report : " + sText + std::string(kTag));
}

void MobileStoreUI::Loading(bool bShow) {
    ezSetLoadingPage(bShow ? 4 : 1);
}

void MobileStoreUI::Box(const std::string& sText, int32_t iBtnMode, std::function<void()> mFollow) {
    rt::Callback follow;
    if (mFollow)
        follow = [alive = std::weak_ptr<const int>(visit_), fn = std::move(mFollow)](const rt::Args&) {
            if (alive.lock()) fn();
            return rt::Value();
        };
    ezSetMegBoxStatus(true, "Normal", sText, iBtnMode, {}, false, std::move(follow));
}

rt::Value MobileStoreUI::CallLobby(std::string_view sName, const rt::Args& aArgs) {
    return lobby_screens::CallLobby(*this, sName, aArgs);
}

bool MobileStoreUI::IsTestBuild() {
    // A build setting of its own: an application id that happens to hold "test" is no test build.
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    return orb && orb->bIOSBillingTest;
}

std::function<void(std::string, rt::Json)> MobileStoreUI::Answering(
    void (MobileStoreUI::*fn)(const std::string&, const rt::Json&)) {
    return [this, alive = std::weak_ptr<const int>(visit_), fn](std::string s, rt::Json d) {
        if (alive.lock()) (this->*fn)(s, d);
    };
}

bool MobileStoreUI::IsPanelSource() const {
    return g_sSourceUI == "SuperDiscount" || g_sSourceUI == "VIPSuperDiscount" ||
           g_sSourceUI == "newbie";
}

bool MobileStoreUI::IsSpecialSource() const {
    return g_sSourceUI == "Mission" || g_sSourceUI == "SuperDiscount" ||
           g_sSourceUI == "VIPSuperDiscount";
}

// ---- lifecycle -------------------------------------------------------------------------------

void MobileStoreUI::ezDoInit() {
    if (!g_bAddedUI) {
        if (g_mStoreUI_mc) addChild(g_mStoreUI_mc);
        if (g_mStoreBannerUI_mc) {
            g_mStoreBannerUI_mc->setVisible(false);
            addChild(g_mStoreBannerUI_mc);
        }
        g_bAddedUI = true;
    }
    g_sProductIdList.clear();
    g_mProductInfoList = rt::Json::array();
    auto lobby = ezAs<LobbyData::LobbyParam>(ezGetLobbyParam());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    g_sNowOS = NowOS(lobby ? lobby->sDeviceOS : std::string());
    if (orb) g_sStoreType = g_sNowOS == "iOS" ? orb->siOSStoreType : orb->sAndroidStoreType;
    if (!g_mRecoverBilling) {
        auto shell = ezGetMainLoop();
        rt::Callback debug = [this](const rt::Args& a) {
            ezPushDebugMeg(a.empty() ? std::string() : a[0].toString());
            return rt::Value();
        };
        rt::Callback report = [this](const rt::Args& a) {
            ezCriticalErrorHappend(a.empty() ? std::string() : a[0].toString());
            return rt::Value();
        };
        g_mRecoverBilling = std::make_shared<MobileKit::BillingRecover>(
            shell.get(), lobby ? lobby->sPlatform : std::string(), debug, report);
    }
    g_bIOSBillingTest = IsTestBuild();
}

void MobileStoreUI::ezDoRelease() {
    if (g_bAddedUI) {
        if (g_mStoreUI_mc && g_mStoreUI_mc->parent() == this) removeChild(g_mStoreUI_mc.get());
        if (g_mStoreBannerUI_mc && g_mStoreBannerUI_mc->parent() == this)
            removeChild(g_mStoreBannerUI_mc.get());
        g_bAddedUI = false;
    }
    g_bIOSBillingTest = false;
    g_sProductIdList.clear();
    g_mProductInfoList = rt::Json::array();
    g_sStoreProductIdList.clear();
    g_mProductsDataList = rt::Json::array();
    g_mStoreProductListTemp = rt::Json::array();
    g_bInStoreNow = false;
    if (g_iRecoverWaitID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iRecoverWaitID);
    g_iRecoverWaitID = 0;
    WatchPurchase(false);
    // The visit's answers still on their way reach nobody.
    visit_ = std::make_shared<const int>(0);
    if (g_mRecoverBilling) {
        g_mRecoverBilling->Dispose(std::string(kTag));
        g_mRecoverBilling.reset();
    }
    if (auto api = Billing()) api->CloseService();
}

void MobileStoreUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    g_sProductIdList.clear();
    if (g_mStoreUI_mc) g_mStoreUI_mc->DisposeUI(kTag);
    g_mStoreBannerUI_mc.reset();
    EasyUI::DisposeUI(sName);
}

// ---- steps 2 to 4: start and product ids -----------------------------------------------------

void MobileStoreUI::StoreStart(const std::string& sSourceUI) {
    if (g_bInStoreNow) return;
    g_bInStoreNow = true;
    g_sSourceUI = sSourceUI;
    if (g_mStoreUI_mc) {
        const bool pad = sSourceUI == "TELEP_Mobile";
        g_mStoreUI_mc->SetStoreSelectProc(
            sSourceUI, [this, pad, alive = std::weak_ptr<const int>(visit_)](int32_t i, int32_t m) {
                if (!alive.lock()) return;
                if (pad)
                    DoBuyOrbProduct(i, m);
                else
                    DoBuyProduct(i, m);
            });
    }
    Report("開啟商店");
    g_bIOSBillingTest = IsTestBuild();
    Loading(true);
    WaitForLobbyRecovery();
}

void MobileStoreUI::WaitForLobbyRecovery() {
    // One user of the purchase wrapper at a time: the lobby's recovery run closes the wrapper's
    // service when it answers, which would drop this visit's first request.
    g_iRecoverWaitID = 0;
    if (CallLobby("IsReceiptRecoverRunning").toBool()) {
        g_iRecoverWaitID = rt::EventLoop::current().setTimeout(
            [this] { WaitForLobbyRecovery(); }, kRecoverWaitMs, this);
        return;
    }
    LoadProductID();
}

void MobileStoreUI::LoadProductID() {
    auto shell = ezGetMainLoop();
    auto api = Billing();
    if (!api || !shell) {
        Report("開始讀取產品ID(Orb Web) : 儲值API未建立");
        ShowLeaveStoreMessage(Lang("StoreMsg1") + "[101]");
        return;
    }
    const MobileKit::StoreWeb::Request req =
        MobileKit::StoreWeb::ProductIdRequest(*shell, g_sSourceUI, g_sNowOS);
    Report("開始讀取產品ID(Orb Web) : 作業系統 = " + g_sNowOS);
    api->GetOrbWebData(req.sURL, rt::Json(), Answering(&MobileStoreUI::GetProductIdCallbackProc),
                       g_iLoadURLTimeout);
}

void MobileStoreUI::GetProductIdCallbackProc(const std::string& sStatus, const rt::Json& mData) {
    if (sStatus == "URLDataSuccess" && mData.is_object()) return GetProductIdComplate(TextOf(mData, "sData"));
    Report("讀取產品ID錯誤(Orb Web)");
    ShowLeaveStoreMessage(Lang("StoreMsg1"));
}

void MobileStoreUI::GetProductIdComplate(const std::string& sData) {
    const std::optional<rt::Json> parsed = rt::parseJson(sData);
    const auto fail = [this](const std::string& suffix) { ShowLeaveStoreMessage(Lang("StoreMsg1") + suffix); };
    if (!parsed || !parsed->is_object() || parsed->empty()) return fail("(URL)");
    rt::Json reply = *parsed;
    // A reply without its list (or a store list without its ticker text) reaches no branch of
    // its own: it ends as an unreadable reply.
    const bool storeList = !IsSpecialSource();
    if (!reply.contains("product_list") || !reply["product_list"].is_array() ||
        (storeList && !reply.contains("mbr_info")))
        return fail("(URL)");
    rt::Json& list = reply["product_list"];
    if (g_bIOSBillingTest && list.size() > 7)
        for (size_t i = 0; i < 8; ++i)
            if (list[i].is_object()) list[i]["id"] = kTestIds[i];
    g_sProductIdList.clear();
    g_mProductInfoList = rt::Json::array();
    if (storeList) {
        for (const rt::Json& rec : list) g_sProductIdList.push_back(TextOf(rec, "id") + g_sStoreType);
        g_mProductInfoList = list;
        g_sTitleAnimeMsg = TextOf(reply, "mbr_info");
    } else {
        if (list.empty()) {
            if (g_sSourceUI == "Mission") return fail("(specialrefill)");
            if (g_sSourceUI == "SuperDiscount") return fail("(SuperDiscount)");
            return fail("(VIPSuperDiscount 0)");
        }
        for (const rt::Json& id : list) {
            const std::string text = id.is_string() ? id.get<std::string>() : id.dump();
            g_sProductIdList.push_back(text + g_sStoreType);
            g_mProductInfoList.push_back({{"id", text}, {"desc", ""}, {"price", ""}});
        }
    }
    if (g_sNowOS != "iOS") {
        if (reply.contains("public_key"))
            g_sAndroidKey = TextOf(reply, "public_key");
        else
            g_sAndroidKey.reset();
    }
    Report("讀取產品ID成功(Orb Web)");
    CreateStore();
}

// ---- steps 5 to 8: details, recovery, matching -----------------------------------------------

void MobileStoreUI::CreateStore() {
    auto lobby = ezAs<LobbyData::LobbyParam>(ezGetLobbyParam());
    if (lobby && lobby->sPlatform == "pc") return ShowLeaveStoreMessage(Lang("StoreMsg2"));
    if (g_sNowOS != "iOS" && !g_sAndroidKey) return GetProductDetails(rt::Json::array());
    StoreReady();
}

void MobileStoreUI::StoreReady() {
    auto api = Billing();
    if (!api) {
        Report("開始取得平台商品清單 : 儲值API未建立");
        return ShowLeaveStoreMessage(Lang("StoreMsg2") + "[101]");
    }
    Report("開始取得平台商品清單 : 商品ID = " + JoinIds(g_sProductIdList));
    api->LoadProductDetails(g_sProductIdList, Answering(&MobileStoreUI::StoreReadyCallbackProc));
}

void MobileStoreUI::StoreReadyCallbackProc(const std::string& sStatus, const rt::Json& mData) {
    g_mStoreProductListTemp = rt::Json::array();
    if (sStatus == "ProductsInvalid") return;  // the wrapper answers again
    if (sStatus == "ProductsSuccess" && mData.is_object()) {
        if (mData.contains("mProducts") && mData["mProducts"].is_array())
            g_mStoreProductListTemp = mData["mProducts"];
        Report("取得平台商品清單成功 : 來源介面 = " + g_sSourceUI);
        return RecoverFirst();
    }
    Report("取得平台商品清單失敗 : 來源介面 = " + g_sSourceUI);
    ShowLeaveStoreMessage(Lang("StoreMsg3"));
}

void MobileStoreUI::RecoverFirst() {
    if (!g_mRecoverBilling) {
        Report("開始進入商店補單流程 : 補單API未建立");
        return RecoverCallbackProc("Pass");
    }
    Report("開始進入商店補單流程");
    rt::Callback done = [this, alive = std::weak_ptr<const int>(visit_)](const rt::Args& a) {
        if (alive.lock()) RecoverCallbackProc(a.empty() ? std::string() : a[0].toString());
        return rt::Value();
    };
    g_mRecoverBilling->CheckAndRecoverReceipt(true, done, rt::Json{{"iRecoverTimeout", 15}});
}

void MobileStoreUI::RecoverCallbackProc(const std::string& sStatus) {
    if (sStatus == "Success") Report("商店補單流程成功");
    if (sStatus == "Fail") Report("商店補單流程失敗");
    if (sStatus == "Timeout") Report("商店補單流程逾時");
    if (sStatus == "Pass") Report("略過商店補單流程");
    if (g_mRecoverBilling) {
        // Dropped after this answer returns: the recovery is still on its own call stack.
        std::shared_ptr<MobileKit::BillingRecover> done = std::move(g_mRecoverBilling);
        done->Dispose(std::string(kTag));
        rt::EventLoop::current().setTimeout([done] {}, 0, this);
    }
    Report("開始建立平台商品清單");
    GetProductDetails(g_mStoreProductListTemp);
}

void MobileStoreUI::GetProductDetails(const rt::Json& mProducts) {
    g_mProductsDataList = rt::Json::array();
    g_sStoreProductIdList.clear();
    std::vector<std::pair<std::string, std::string>> platform;  // product id, price text
    if (mProducts.is_array())
        for (const rt::Json& p : mProducts) platform.emplace_back(TextOf(p, "productId"), TextOf(p, "price"));
    auto shell = ezGetMainLoop();
    const int64_t autoBuy = shell ? shell->getProperty("g_iAutoBuy").toInt() : -1;
    int32_t candidate = -1;
    for (size_t n = 0; n < g_sProductIdList.size(); ++n) {
        const std::string& id = g_sProductIdList[n];
        auto it = std::find_if(platform.begin(), platform.end(), [&](const auto& p) { return p.first == id; });
        if (it == platform.end()) continue;
        rt::Json record = n < g_mProductInfoList.size() ? g_mProductInfoList[n] : rt::Json::object();
        if (!record.is_object()) record = rt::Json::object();
        record["price"] = it->second;
        g_mProductsDataList.push_back(std::move(record));
        g_sStoreProductIdList.push_back(id);
        const std::string number = id.substr(0, id.find('_'));
        if (autoBuy > 0 && !number.empty() && number.size() < 12 &&
            number.find_first_not_of("0123456789") == std::string::npos &&
            std::stoll(number) == autoBuy)
            candidate = static_cast<int32_t>(g_sStoreProductIdList.size()) - 1;
    }
    const std::vector<std::string> ticker = {g_sTitleAnimeMsg, Lang("StoreMsg14"), Lang("StoreMsg15"),
                                             Lang("StoreMsg16"), Lang("StoreMsg17")};
    const bool matched = !g_sStoreProductIdList.empty();
    bool failed = false;
    if (IsPanelSource()) {
        if (!matched) {
            failed = true;
        } else if (g_mStoreUI_mc) {
            if (g_sSourceUI == "SuperDiscount") g_mStoreUI_mc->SetSuperDiscountStatus(true);
            if (g_sSourceUI == "VIPSuperDiscount") g_mStoreUI_mc->SetVIPSuperDiscountStatus(true);
            if (g_sSourceUI == "newbie") g_mStoreUI_mc->SetNewbieDiscountStatus(true);
        }
    } else if (g_sSourceUI != "Mission") {
        if (!matched)
            failed = true;
        else if (g_mStoreUI_mc)
            g_mStoreUI_mc->SetStoreSelectData(true, g_mProductsDataList, ticker);
    }
    Report("建立平台商品清單成功 : 來源介面 = " + g_sSourceUI);
    Loading(false);
    if (failed) return ShowLeaveStoreMessage(Lang(IsPanelSource() ? "StoreMsg13" : "StoreMsg9"));
    if (candidate >= 0 && g_sSourceUI != "newbie") {
        if (shell) shell->setProperty("g_iAutoBuy", rt::Value(-1));
        DoBuyProduct(candidate, 0);
    }
}

void MobileStoreUI::ReloadProductID() {
    Report("重新讀取商品ID(Orb Web)");
    Loading(true);
    LoadProductID();
}

// ---- steps 14 and 15: leave box and leaving --------------------------------------------------

void MobileStoreUI::ShowLeaveStoreMessage(const std::string& sMsg) {
    Loading(false);
    std::function<void()> follow;
    if (g_sSourceUI == "Mission")
        follow = [this] { LeaveStoreToSourceUI(); };
    else if (g_sSourceUI != "Profile" && g_sSourceUI != "TELEP_Mobile")
        follow = [this] { LeaveStoreToLobby(); };
    Box(sMsg, 0, std::move(follow));
}

void MobileStoreUI::LeaveStoreToLobby() {
    Report("離開商店回大廳");
    g_bInStoreNow = false;
    g_sSourceUI = "Lobby";
    CallLobby("LeaveMobileStore", {rt::Value("Lobby")});
    Loading(false);
}

void MobileStoreUI::LeaveStoreToSourceUI() {
    Report("離開商店回原來介面 : 介面 = " + g_sSourceUI);
    g_bInStoreNow = false;
    CallLobby("LeaveMobileStore", {rt::Value(g_sSourceUI)});
    Loading(false);
}

}  // namespace MobileLobby
