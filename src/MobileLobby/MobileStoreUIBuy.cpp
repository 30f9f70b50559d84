// The store controller's purchase road: from the player's pick to the transaction id, the
// purchase, the shipment of its receipt and the credit; and the partner's web pay pad.
#include <algorithm>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/BillingText.h"
#include "MobileKit/StoreWeb.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileStoreUI.h"
#include "OrbParam.h"
#include "app/MsgWinUI.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/StoreUI.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using MobileKit::JoinIds;
using MobileKit::QuotedReply;
using MobileKit::TextOf;
namespace web = MobileKit::StoreWeb;

namespace {

// A web reply shown in a box: one line of plain text, cut.
std::string Shown(const std::string& sText) {
    return app::PlainMsgText(QuotedReply(sText));
}

// A whole number of the record, or nullopt when the field is missing or not a number.
std::optional<int64_t> Whole(const rt::Json& obj, const char* key) {
    // The field is looked up with contains before it is read, so a missing key or a record that is
    // not an object gives nullopt. The caller can then tell an absent number from a real 0.
    if (!obj.is_object() || !obj.contains(key)) return std::nullopt;
    const rt::Json& v = obj[key];
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) {
        const double d = v.get<double>();
        // The range test comes before the cast because converting a double outside int64 is
        // undefined in C++. NaN fails both comparisons and also ends as nullopt. A fraction is cut
        // towards zero: 12.9 gives 12.
        if (d > -9.2e18 && d < 9.2e18) return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Text counts as a number when it is at most 18 characters of digits with an optional
        // leading minus, so stoll can neither overflow nor throw. "1200" gives 1200, while "12.5",
        // "+5" and "" give nullopt. The lone "-" needs its own test, since all_of accepts the
        // empty range left after the sign.
        const bool digits = !s.empty() && s.size() < 19 &&
                            std::all_of(s.begin() + (s[0] == '-' ? 1 : 0), s.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }) &&
                            s != "-";
        if (digits) return std::stoll(s);
    }
    return std::nullopt;
}

std::string Flag(bool b) {
    return b ? "true" : "false";
}

}  // namespace

// Looks up the product being bought through g_iBuyIndex. The index starts at -1 and the list can
// change between visits, so an index outside the list gives an empty id instead of a bad read. The
// reports of the purchase road use it too.
std::string MobileStoreUI::BuyingId() const {
    return g_iBuyIndex >= 0 && static_cast<size_t>(g_iBuyIndex) < g_sStoreProductIdList.size()
               ? g_sStoreProductIdList[static_cast<size_t>(g_iBuyIndex)]
               : std::string();
}

// ---- step 9: the pick ------------------------------------------------------------------------

void MobileStoreUI::DoBuyProduct(int32_t iIndex, int32_t iMode) {
    Loading(true);
    // Cancel needs both values: (1, 1) is the offer panel's cancel button, while (1, 0) is a pick
    // of the second row.
    const bool cancel = iMode == 1 && iIndex == 1;
    const bool exists = iIndex >= 0 && static_cast<size_t>(iIndex) < g_sStoreProductIdList.size();
    // The panel's cancel never opens a transaction, whatever the number of products.
    if (cancel || !exists) {
        Loading(false);
        // On a panel source a cancel returns without a box. A cancel elsewhere, or an index
        // outside the product list, shows a message first and leaves when the box is done.
        if (cancel && IsPanelSource()) return LeaveStoreToSourceUI();
        Box(cancel ? Lang("StoreMsg12") : Lang("StoreMsg4") + "(Error)", 1,
            [this] { LeaveStoreToSourceUI(); });
        return;
    }
    auto shell = ezGetMainLoop();
    auto api = Billing();
    // The pick is kept in fields because the web answers later: DoBuyProductCallbackProc hands
    // these two back to DoActionBuyProduct.
    g_iIndex = iIndex;
    g_iMode = iMode;
    if (!api || !shell) {
        Report("取得交易編號(Orb Web) : 儲值API未建立");
        Loading(false);
        Box("取得編號發生預期外問題[101]", 0);
        return;
    }
    const std::string& platformId = g_sStoreProductIdList[static_cast<size_t>(iIndex)];
    const web::Request req = web::TransactionRequest(*shell, g_sNowOS, platformId);
    Report("取得交易編號(Orb Web) : 作業系統 = " + g_sNowOS + " 是否工具測試 = " + Flag(g_bIOSBillingTest));
    if (g_bIOSBillingTest) {
        // The billing test asks the web for nothing. The loop's timer value stands in as the
        // transaction id, and the purchase step runs at once.
        g_sTransId = std::to_string(rt::EventLoop::current().getTimer());
        return DoActionBuyProduct(iIndex, iMode);
    }
    api->GetOrbWebData(req.sURL, req.mURLVars, Answering(&MobileStoreUI::DoBuyProductCallbackProc),
                       g_iLoadURLTimeout);
}

// ---- step 10: the transaction id -------------------------------------------------------------

void MobileStoreUI::DoBuyProductCallbackProc(const std::string& sStatus, const rt::Json& mData) {
    // Shared ending of a failed exchange: the log gets the reason, the player gets the box text,
    // and the overlay goes away so that another product can be picked.
    const auto fail = [this](const std::string& sBox, const std::string& sWhy) {
        Report("取得交易編號失敗(Orb Web) : 狀態 = " + sWhy);
        Loading(false);
        Box(sBox, 0);
    };
    // The shape of the data is tested before the status, so an answer without an object is told as
    // code 2 even when its status says timeout.
    if (!mData.is_object()) return fail(Lang("StoreMsg4") + "(code : 2)", "無資料");
    if (sStatus == "URLDataFail") return fail(Lang("StoreMsg4") + "(code : 0)", "連線失敗");
    if (sStatus == "URLDataTimeout") return fail(Lang("StoreMsg4") + "(code : 1)", "連線逾時");
    if (sStatus != "URLDataSuccess") return fail(Lang("StoreMsg4") + "(code : 2)", "無資料");
    const std::string sData = TextOf(mData, "sData");
    const std::optional<rt::Json> reply = rt::parseJson(sData);
    // A reply that is no JSON object ends as the exchange's other failures do.
    if (!reply || !reply->is_object()) return fail(Lang("StoreMsg4") + "(code : 3)", "無資料");
    const std::optional<web::TransactionReply> tx = web::ReadTransactionReply(sData);
    if (!tx || !tx->bOpen) {
        // The log prefers the reply's status as a number. When it cannot be read as one, the raw
        // text is quoted, so the report still shows what came back.
        const std::optional<int64_t> status = web::StatusOf(*reply);
        return fail(Shown(tx ? tx->message : std::string()),
                    status ? std::to_string(*status) : QuotedReply(TextOf(*reply, "status")));
    }
    Report("取得交易編號成功(Orb Web) : 交易編號 = " + tx->transactionId);
    // The id is stored before the next step starts, because DoActionBuyProduct reads it from the
    // field and stops when it is empty or "0".
    g_sTransId = tx->transactionId;
    DoActionBuyProduct(g_iIndex, g_iMode);
}

// ---- steps 11 and 12: the purchase -----------------------------------------------------------

void MobileStoreUI::DoActionBuyProduct(int32_t iIndex, int32_t iMode) {
    // This copy of the id serves the report below. The purchase itself goes through BuyingId(),
    // which needs g_iBuyIndex to be set first.
    const std::string id = iIndex >= 0 && static_cast<size_t>(iIndex) < g_sStoreProductIdList.size()
                               ? g_sStoreProductIdList[static_cast<size_t>(iIndex)]
                               : std::string();
    if (g_sTransId.empty() || g_sTransId == "0") {
        Report("取得交易編號為0(Orb Web) : 商品 = " + id + " 交易編號 = " + g_sTransId);
        Loading(false);
        return;
    }
    auto api = Billing();
    // Mode 0 is a row of the product list and buys the product at iIndex. Any other mode falls
    // through to the offer panel's road.
    if (iMode == 0) {
        Loading(true);
        g_iBuyIndex = iIndex;
        if (!api) {
            Report("開始購買商品[一般] : 儲值API未建立");
            Loading(false);
            return Box(Lang("StoreMsg4") + "[101]", 0);
        }
        Report("開始購買商品[一般] : 商品 = " + BuyingId() + " 交易編號 = " + g_sTransId);
        // The watch starts before BuyProduct. If the wrapper answered during the call, the
        // callback would end the watch; started afterwards, it would keep running and report a
        // timeout for a finished purchase.
        WatchPurchase(true);
        api->BuyProduct(BuyingId(), g_sTransId, Answering(&MobileStoreUI::DoActionBuyCallbackProc));
        return;
    }
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<LobbyData::LobbyPathList>(ezGetLobbyPathList());
    if (orb && orb->bOrbapk) {
        // The operator's own offer page takes the payment in place of the phone's store.
        Loading(false);
        const bool superCoin = g_sSourceUI == "SuperDiscount";
        // The source that opened the store picks the page: "SuperDiscount" takes the supercoin
        // link, any other source the special refill link. This road ends here without touching the
        // purchase wrapper or the watch.
        const std::string page = paths ? (superCoin ? paths->sSupercoinLinkUrl : paths->sSpecialrefillLinkUrl)
                                       : std::string();
        lobby_screens::ShowFullStageWebView(*this, page + "&" + lobby_screens::SignedPlayerQuery(*this),
                                            superCoin ? "SuperDiscount" : "specialrefill");
        return;
    }
    Loading(true);
    // The offer panel sells the first product of the list, so the index is fixed at 0 and
    // BuyingId() gives that entry.
    g_iBuyIndex = 0;
    if (!api) {
        Report("開始購買商品[特殊] : 儲值API未建立");
        Loading(false);
        return Box(Lang("StoreMsg4") + "[102]", 0);
    }
    Report("開始購買商品[特殊] : 商品 = " + BuyingId() + " 交易編號 = " + g_sTransId);
    WatchPurchase(true);
    api->BuyProduct(BuyingId(), g_sTransId, Answering(&MobileStoreUI::DoActionBuyCallbackProc));
}

// Starting also ends any earlier wait, so at most one timer runs for a visit. An id of 0 means
// that none is running.
void MobileStoreUI::WatchPurchase(bool bOn) {
    if (g_iPurchaseWaitID && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearTimeout(g_iPurchaseWaitID);
    g_iPurchaseWaitID = 0;
    if (!bOn) return;
    g_iPurchaseWaitID = rt::EventLoop::current().setTimeout(
        [this] {
            // The timer has already fired, so its id is dropped here and a later WatchPurchase
            // does not try to clear it.
            g_iPurchaseWaitID = 0;
            // The purchase keeps its callback: a late answer still ships what it booked, and a
            // booked receipt ships at the next recovery anyway. The player has the store again.
            Report("購買商品逾時 : 商品 = " + BuyingId());
            Loading(false);
            Box(Lang("StoreMsg4"), 0);
        },
        kPurchaseWaitMs, this);
}

void MobileStoreUI::DoActionBuyCallbackProc(const std::string& sStatus, const rt::Json& mData) {
    // The booked purchases are taken out first, as an empty array when absent, because the choice
    // below depends on both the status and whether anything was booked.
    const rt::Json booked = mData.is_object() && mData.contains("mPurchase") && mData["mPurchase"].is_array()
                                ? mData["mPurchase"]
                                : rt::Json::array();
    const bool waiting = sStatus == "Purchasing" || sStatus == "Deferred" || sStatus.empty();
    // With nothing booked, "Purchasing" or an empty status leaves the watch running and waits for
    // the next answer. "Purchasing" with one booked record skips this branch and ships it below.
    if (waiting && booked.empty()) {
        if (sStatus != "Deferred") return;  // the purchase watch bounds this wait
        // Waiting for someone's approval may take days: the purchase ships when it is approved,
        // here or at a later recovery.
        WatchPurchase(false);
        Report("購買商品等待核准 : 商品 = " + BuyingId());
        Loading(false);
        const std::string msg = TextOf(mData, "sMsg");
        return Box(msg.empty() ? std::string("交易延遲中") : msg, 0);
    }
    // Past this point the answer ends the wait for the phone's store, so the watch is stopped
    // before any of the outcomes is handled.
    WatchPurchase(false);
    if (!mData.is_object()) return BuyProductFail();
    // A booked purchase ships whatever state a later record of the same update is in: the
    // wrapper has stopped listening for this purchase, so no later answer would come.
    if (sStatus == "Success" || waiting) {
        Loading(true);
        Report("購買商品成功 : 商品 = " + BuyingId());
        return SendDataToOrb(booked);
    }
    if (sStatus == "Cancalled") {
        Report("購買商品玩家取消 : 商品 = " + BuyingId());
        Loading(false);
        return;
    }
    if (sStatus == "AlreadyOwned") {
        auto api = Billing();
        if (!api) return BuyProductFail();
        Report("玩家已擁有此商品(須清除) : 商品 = " + BuyingId());
        // The owned purchase is booked before it is consumed: a charged purchase the web never
        // credited then ships at the next recovery instead of being lost.
        if (g_sNowOS == "iOS") {
            // On iOS the fetch is started without a callback and the player is told at once. On
            // the other systems the failure box waits until GetPurchase has answered.
            api->GetPendingPurchase();
            return BuyProductFail();
        }
        // The weak pointer ties the answer to this visit. A release renews visit_, the lock then
        // fails, and this is not touched.
        api->GetPurchase([this, alive = std::weak_ptr<const int>(visit_)](std::string, rt::Json) {
            if (alive.lock()) BuyProductFail();
        });
        return;
    }
    BuyProductFail();
}

// Common ending of a purchase that did not go through. It leaves g_sTransId and g_iBuyIndex as
// they are, so the report can still name the product.
void MobileStoreUI::BuyProductFail() {
    Report("購買商品失敗 : 商品 = " + BuyingId());
    Loading(false);
    Box(Lang("StoreMsg4"), 0);
}

// ---- step 13: the shipment -------------------------------------------------------------------

void MobileStoreUI::SendDataToOrb(const rt::Json& mPurchase) {
    // Works on a copy, because receipts without a transaction id may be added to the caller's
    // records before the shipment.
    rt::Json records = mPurchase.is_array() ? mPurchase : rt::Json::array();
    auto api = Billing();
    auto shell = ezGetMainLoop();
    // Emptied for each shipment, so that FinishPurchase is not given receipts that an earlier
    // shipment carried.
    g_mShippedNoID = rt::Json::array();
    if (g_sNowOS == "iOS" && api) {
        Report("取出沒有tran id得收據(iOS)");
        const rt::Json& noId = api->GetiOSNoIDReceipt();
        if (noId.is_array() && !noId.empty()) {
            for (const rt::Json& r : noId) records.push_back(r);
            // The receipts added here are remembered until the web has answered, since the reply's
            // transaction ids cannot name them. With one booked record and two without an id,
            // three are shipped and two are kept here for FinishPurchase.
            g_mShippedNoID = noId;
        }
    }
    if (!api || !shell) {
        Report("開始送出收據給Web : 儲值API未建立");
        return ShowLeaveStoreMessage(Lang("StoreMsg8") + "(3)[101]");
    }
    const web::Request req = web::ShipmentRequest(*shell, g_sNowOS, records);
    Report("開始送出收據給Web");
    api->GetOrbWebData(req.sURL, req.mURLVars, Answering(&MobileStoreUI::SendDataToOrbCallbackProc),
                       g_iLoadURLTimeout);
}

void MobileStoreUI::SendDataToOrbCallbackProc(const std::string& sStatus, const rt::Json& mData) {
    // Anything but "URLDataSuccess" with an object ends in SendDataToOrbError. Without an object
    // there is no message to pass on, so it gets an empty one.
    if (!mData.is_object()) return SendDataToOrbError("");
    if (sStatus == "URLDataSuccess") return SendDataToOrbComplete(TextOf(mData, "sData"));
    SendDataToOrbError(TextOf(mData, "sMsg"));
}

void MobileStoreUI::SendDataToOrbError(const std::string& sMsg) {
    // The receipt stays in the book: the next recovery run ships it again.
    Report("收到Web出貨回應錯誤 : 訊息 = " + sMsg);
    ShowLeaveStoreMessage(Lang("StoreMsg8") + "(2) " + sMsg);
}

void MobileStoreUI::SendDataToOrbComplete(const std::string& sData) {
    Report("收到Web出貨回應");
    // The overlay goes first because the endings below show a message that the player has to
    // answer.
    Loading(false);
    const std::optional<rt::Json> parsed = rt::parseJson(sData);
    const auto reload = [this] { ReloadProductID(); };
    if (!parsed || !parsed->is_object()) {
        Report("收到Web出貨回應錯誤 : 收到的資料異常 = " + QuotedReply(sData));
        return Box(Lang("StoreMsg8"), 0, reload);
    }
    const rt::Json& reply = *parsed;
    // A missing "data" becomes a null value. The id loop and Whole both treat that as nothing
    // found, so no separate test is needed.
    const rt::Json data = reply.contains("data") ? reply["data"] : rt::Json();
    const std::optional<int64_t> status = web::StatusOf(reply);
    std::vector<std::string> ids;
    if (data.is_object() && data.contains("successTransactionId") && data["successTransactionId"].is_array())
        for (const rt::Json& id : data["successTransactionId"])
            ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
    // A success must name the transaction of this visit before anything is finished or credited.
    // With ids "71" and "72" and g_sTransId "73", the player gets the failure box, the store
    // reloads, and FinishPurchase is not reached.
    if (status == 200 && std::find(ids.begin(), ids.end(), g_sTransId) == ids.end()) {
        Report("收到Web出貨回應錯誤 : 收到的單據異常 = " + JoinIds(ids) + " <> " + g_sTransId);
        return Box(Lang("StoreMsg8"), 0, reload);
    }
    // A refused shipment is told before anything is credited or traced.
    const std::string message = TextOf(reply, "message");
    // An unreadable status is nullopt, which also differs from 200, so it is handled as a refusal.
    if (status != 200) {
        Report("收到Web出貨回應錯誤 : 結果 = " +
               (status ? std::to_string(*status) : QuotedReply(TextOf(reply, "status"))) + " " +
               QuotedReply(message));
        return Box(Shown(message), 0);
    }
    std::string label;
    // The lambda holds label by reference, so the report names the step reached at the moment of
    // failure. Update label before each new step to keep that true.
    const auto failed = [&] {
        Report("收到Web出貨回應發生非預期錯誤 1 : " + QuotedReply(sData));
        Report("收到Web出貨回應發生非預期錯誤 2 : " + label);
        Box(Lang("StoreMsg5"), 0);
    };
    label = "商店出貨流程1";
    // The coin value is required before FinishPurchase: a reply without it stops here and leaves
    // the purchases unfinished in the wrapper.
    const std::optional<int64_t> coin = Whole(data, "coin");
    if (!coin) return failed();
    if (auto shell = ezGetMainLoop())
        shell->tryCallMethod("DoADAPITrace", {rt::Value("player_purchase"), rt::Value(*coin)});
    label = "商店出貨流程2";
    label = "商店出貨流程3";
    if (auto api = Billing()) {
        Report("設定結單 : " + JoinIds(ids));
        std::vector<std::string> confirmed = ids;
        // Finishes the transactions the web confirmed, together with the receipts that had no id.
        // This must stay behind the status and id checks, because a finished purchase is no longer
        // there to be shipped again.
        api->FinishPurchase(confirmed, g_mShippedNoID);
    } else {
        Report("設定結單 : 儲值API未建立");
    }
    g_mShippedNoID = rt::Json::array();
    label = "商店出貨流程5";
    const std::optional<int64_t> point = Whole(data, "point");
    // Both numbers are read before either is stored, so the player's record does not get new coins
    // beside old points.
    if (!point) return failed();
    Report("收到Web出貨回應成功 : 金幣 = " + std::to_string(*coin) + " 點數 = " + std::to_string(*point));
    auto player = ezAs<LobbyData::PlayerParam>(ezGetPlayerParam());
    if (!player) return failed();
    // The web's values replace the player's values and are not added to them: a coin of 5000 sets
    // iPlayCoin to 5000 whatever it held before.
    player->iPlayCoin = *coin;
    player->iPoint = *point;
    label = "商店出貨流程6";
    if (g_mStoreUI_mc) g_mStoreUI_mc->UpdatePlayerCoin(player->iPlayCoin);
    label = "商店出貨流程7";
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto lobby = ezAs<LobbyData::LobbyParam>(ezGetLobbyParam());
    // The bar clears its member level when given none: the player's own goes with the coins.
    CallLobby("UpdateLobbyPlayerInfo",
              {rt::Value(gct ? gct->sNickname : std::string()), rt::Value(player->sPlayerLevel),
               rt::Value(player->iPlayCoin), rt::Value(player->sMemberLevel), rt::Value(""),
               rt::Value(lobby ? lobby->iOrbNotification : 0)});
    label = "商店出貨流程8";
    // The source decides where the player goes after the credit: "Mission" gets the leave message,
    // a panel source is returned to after the box, and any other source stays in the store, which
    // reloads its products.
    if (g_sSourceUI == "Mission") {
        label = "商店出貨流程9";
        return ShowLeaveStoreMessage(Lang("StoreMsg6"));
    }
    if (IsPanelSource()) {
        label = "商店出貨流程10";
        return Box(Lang("StoreMsg6"), 0, [this] { LeaveStoreToSourceUI(); });
    }
    label = "商店出貨流程11";
    Box(Lang("StoreMsg6"), 0, reload);
    CallLobby("ShowSuperPag", {rt::Value(1)});
}

// ---- step 16: the partner's pay pad ----------------------------------------------------------

void MobileStoreUI::DoBuyOrbProduct(int32_t iIndex, int32_t) {
    // The product index is checked before use, and the call ends silently when it is out of range
    // or when one of the shared records is not there.
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= g_sStoreProductIdList.size()) return;
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<LobbyData::LobbyPathList>(ezGetLobbyPathList());
    auto player = ezAs<LobbyData::PlayerParam>(ezGetPlayerParam());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto shell = ezGetMainLoop();
    if (!orb || !paths || !player || !gct || !shell) return;
    const std::string webId =
        web::WebProductId(g_sStoreProductIdList[static_cast<size_t>(iIndex)], orb->sAndroidStoreType);
    const rt::Value key = ezGetSessionKey();
    // Without a session key the query stays null and the address simply ends after
    // "smallType=mobile&". With a key, a player id of 42 is passed as "hstID1=42" through the
    // encoder.
    const rt::Value query = key.isNull() ? rt::Value()
                                         : ezMakeWebURLEncode("hstID1=" + std::to_string(player->iHstID),
                                                              key.toString());
    // The parts are joined without a separator, so sNewStoreBuyUrl has to end where a query
    // parameter can begin.
    const std::string url = paths->sNewStoreBuyUrl + "productId=" + webId + "&smallType=mobile&" +
                            (query.isNull() ? std::string() : query.toString());
    shell->tryCallMethod("ShowStageWebView",
                         {rt::Value(url), rt::Value(0), rt::Value(100), rt::Value(gct->iMobileStageW),
                          rt::Value(gct->iMobileStageH), rt::Value("MobilePad")});
    // The banner belongs to the pay pad, so it is shown after the web view has been requested, and
    // skipped when the store has none.
    if (g_mStoreBannerUI_mc) g_mStoreBannerUI_mc->setVisible(true);
}

}  // namespace MobileLobby
