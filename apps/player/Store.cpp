/*
 * Prepares a fake phone store that already holds a charged purchase, watches the client's log for
 * how its recovery ends, then buys a product by pressing through the store screen.
 * InstallDemoStore must come first, since it sets the phone, the bridge and the operator that the
 * rest reads. NoteDemoStoreLine is fed the log lines and sets `outcome`, and PlayDemoStore does
 * not begin before that. An empty phone stands for the desktop, which has no purchase service. The
 * two summary functions turn the recorded state into lines.
 */
#include "apps/player/Store.h"

#include "MobileKit/AppBillingAPI.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileStoreUI.h"
#include "app/Main.h"
#include "apps/player/Player.h"
#include "lobby_screens/StoreUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"
#include "runtime/io/Files.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "testkit/TestStoreOperator.h"
#include "testkit/TestWebServer.h"

namespace pc {

// Constructor and destructor are defined here, where testkit::TestStoreOperator is a complete
// type; the owning pointer `op` needs that to delete it.
DemoStore::DemoStore() = default;
DemoStore::~DemoStore() = default;

// Each early return leaves less in place: without a phone nothing but the two fields is set, and
// without a web server there is no operator, no product list and no charged purchase. The bridge
// is kept by address, so it must outlive the store.
void InstallDemoStore(DemoStore& store, const std::string& phone, const std::string& ledger,
                      rt::NativeBridge& bridge,
                      testkit::TestWebServer* web) {
    store.phone = phone;
    store.bridge = &bridge;
    if (store.phone.empty()) return;
    auto billing = rt::FakeServices::find<rt::FakeBilling>(bridge, rt::native::billing::kId);
    if (!billing) return;
    // As the phone's store keeps them: a killed run's purchases are there at the next start.
    billing->state()["purchaseStore"] = true;
    if (!web) return;
    store.op = std::make_unique<testkit::TestStoreOperator>(*web, ledger);
    // The phone's store sells the operator's three products of the store list.
    billing->state()["products"] = rt::Json::array({{{"productId", "101_vexa"}, {"price", "35.00"}},
                                                    {{"productId", "102_vexa"}, {"price", "179.00"}},
                                                    {{"productId", "103_vexa"}, {"price", "349.00"}}});
    // The purchase is laid in only when no store file exists. A later start keeps what its file
    // holds, so a purchase already shipped is not put back.
    if (rt::Files::exists(rt::FakeBilling::storeFile())) return;
    // A purchase the store charged while the client was gone: the lobby's recovery ships it.
    const rt::Json charged{{"productId", "101_vexa"},
                           {"quantity", 1},
                           {"transactionState", "purchased"},
                           {"transactionId", "fake-tx-demo-1"},
                           {"transactionReceipt", "receipt-fake-tx-demo-1"},
                           {"developerPayload", kDemoStorePayload}};
    // On android the charged purchase goes into both lists, elsewhere into the second alone. This
    // agrees with Facts, which counts owned() on android and pending() otherwise.
    billing->setPurchases(store.phone == "android" ? rt::Json::array({charged}) : rt::Json::array(),
                          rt::Json::array({charged}));
    store.seeded = true;
}

namespace {

// What the operator credited, what the book holds and what the fake store still holds.
std::string Facts(const DemoStore& store) {
    if (store.phone.empty()) return " (the desktop has no purchase service)";
    std::string credited;
    // An id credited once reads "once", and one credited twice "2 times", so a double credit shows
    // in the summary.
    if (store.op)
        for (const auto& [id, times] : store.op->Credits())
            credited += (credited.empty() ? "" : ", ") + id + " " +
                        (times == 1 ? std::string("once") : std::to_string(times) + " times");
    // The count stays 0 if any link to the book is missing: no root, no GetBillingAPI method, or a
    // result of another type.
    size_t booked = 0;
    rt::Value api;
    if (store.root && store.root->tryCallMethod("GetBillingAPI", {}, &api))
        if (auto wrapper = std::dynamic_pointer_cast<MobileKit::AppBillingAPI>(api.toObject()))
            booked = wrapper->CheckLocalReceipt().size();
    auto billing = store.bridge ? rt::FakeServices::find<rt::FakeBilling>(
                                      *store.bridge, rt::native::billing::kId)
                                : nullptr;
    const bool android = store.phone == "android";
    // What still has to be settled differs by phone: owned purchases not yet consumed on android,
    // pending transactions not yet finished elsewhere.
    const size_t left = billing ? (android ? billing->owned() : billing->pending()).size() : 0;
    return " (the operator credited " + (credited.empty() ? "nothing" : credited) +
           "; the book holds " + std::to_string(booked) + " receipt(s); the fake store holds " +
           std::to_string(left) + (android ? " unconsumed)" : " unfinished)");
}

}  // namespace

// Takes the client's log lines in the order they are written; that order is what tells whether the
// recovery's answer came before the game list was asked for.
void NoteDemoStoreLine(DemoStore& store, const std::string& line) {
    constexpr std::string_view kAnswer = "Proc == RecoverReceiptCallbackProc : ";
    if (!store.gameListAsked &&
        line.find("bcDoSendPktProc : GCT2GWY_REQ_GAME_LIST") != std::string::npos)
        store.gameListAsked = true;
    const size_t at = line.find(kAnswer);
    // The first answer is the one that counts; once an outcome is set, later lines leave it alone.
    if (at == std::string::npos || !store.outcome.empty()) return;
    const std::string rest = line.substr(at + kAnswer.size());
    // Keeps the first word after the marker: "OK 1" gives "OK". With no space find returns npos,
    // and substr then takes the whole rest.
    store.outcome = rest.substr(0, rest.find(' '));
    store.beforeGameList = !store.gameListAsked;
    // Gathered at the moment of the answer and not when the summary is written, because the
    // purchase made later by PlayDemoStore changes the credits, the book and the fake store.
    store.facts = Facts(store);
}

std::string DemoStoreSummary(const DemoStore& store) {
    if (store.outcome.empty()) return "  store recovery: not reached";
    return "  store recovery: " + store.outcome +
           (store.beforeGameList ? " before the game list" : " after the game list") + store.facts;
}

// A desktop run gets no lines at all, since no purchase could be made there; on a phone an empty
// string reads "not reached".
std::vector<std::string> DemoStorePurchaseSummary(const DemoStore& store) {
    if (store.phone.empty()) return {};
    auto seen = [](const std::string& what) { return what.empty() ? std::string("not reached") : what; };
    return {"  store entered: " + seen(store.entered), "  store purchase: " + seen(store.bought),
            "  store credit: " + seen(store.credited)};
}

// Takes at most one step a call and returns true once the store has been left. `done` makes every
// later call return at once, before it looks at the lobby.
bool Player::PlayDemoStore(DemoStore& s, rt::DisplayObject& infoBar) {
    if (s.done) return true;
    app::Main& root = *Root();
    auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
    auto store = lobby ? std::dynamic_pointer_cast<MobileLobby::MobileStoreUI>(
                             lobby->getProperty("g_mMobileStoreUI_mc").toObject())
                       : nullptr;
    if (!lobby || !store || !store->g_mStoreUI_mc) return false;
    // The recovery ships the demo world's charged purchase first; the store waits for it.
    if (s.outcome.empty() || root.bc_g_mGCTParam->iLoadingStatus > 1) return false;
    lobby_screens::StoreUI& screen = *store->g_mStoreUI_mc;
    const int64_t now = PlayerMs();
    auto box = root.g_mMsgBoxUI_mc;
    // Gives the box's first button only while both it and the box are visible. With no box the
    // cast is null, so `b` is null and box->visible() is not reached.
    auto boxButton = [&]() -> rt::DisplayObject* {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box);
        auto b = c ? c->childAs<rt::DisplayObject>("MsgWin_mc.Fun0_btn") : nullptr;
        return b && box->visible() && b->visible() ? b.get() : nullptr;
    };
    switch (s.step) {
        case 0: {
            auto* bar = dynamic_cast<rt::DisplayObjectContainer*>(&infoBar);
            auto button = bar ? bar->childAs<rt::DisplayObject>("InfoBar_mc.Fun9_mc") : nullptr;
            if (lobby->GetNowWorkName() != "Lobby" || !button ||
                !button->hasEventListener(rt::MouseEvent::CLICK))
                return false;
            // The zone's notice of the day's event, closed before the social window's visit, no
            // longer lies over the button here; the visit waits while anything else does.
            if (!Press(*button)) return false;
            s.entered = "by the info bar's deposit button";
            Say("store: demo presses the info bar's deposit button");
            break;
        }
        case 1: {
            // Rows() is looked up by key and at() throws for a missing one, so count() is asked
            // first.
            auto row = screen.Rows().count(0) ? screen.Rows().at(0) : nullptr;
            // An x of 0 means the store screen has slid into place. The press comes last, so the
            // row is not touched before that.
            if (!row || store->x() != 0 || !store->g_bInStoreNow || !Press(*row)) return false;
            auto text = [&](const char* path) {
                auto t = row->childAs<rt::TextField>(path);
                return t ? t->text() : std::string();
            };
            // Ends in a comma on purpose: step 2 adds the transaction to the same string, giving
            // "name at price (id), a row of 3, bought as ...".
            s.bought = text("Name_txt") + " at " + text("price_mc.price_txt") + " (" +
                       store->g_sStoreProductIdList.at(0) + "), a row of " +
                       std::to_string(screen.Rows().size()) + ", ";
            s.entered += ", " + std::to_string(screen.Rows().size()) + " rows";
            Say("store: demo presses the row of " + text("Name_txt"));
            break;
        }
        case 2: {
            rt::DisplayObject* ok = boxButton();
            // The box alone is not enough; the transaction id must be there too, as the credit is
            // looked up by it.
            if (!ok || store->g_sTransId.empty()) return false;
            s.bought += "bought as " + store->g_sTransId + " on the fake store";
            auto* bar = dynamic_cast<rt::DisplayObjectContainer*>(&infoBar);
            auto coins = bar ? bar->childAs<rt::TextField>("InfoBar_mc.Fun0_mc.Coin_txt") : nullptr;
            auto api = std::dynamic_pointer_cast<MobileKit::AppBillingAPI>(root.GetBillingAPI());
            // Read while the credit's box is still open, so it tells the state at that moment.
            // Without an operator the credit reads "not at all".
            s.credited = "the operator credited " + store->g_sTransId + " " +
                         (s.op && s.op->Credits().count(store->g_sTransId) ? "once" : "not at all") +
                         ", the lobby bar shows " + (coins ? coins->text() : std::string("nothing")) +
                         " coins (the web's balance " + std::to_string(root.g_mPlayerParam->iPlayCoin) +
                         "); the book holds " + std::to_string(api ? api->CheckLocalReceipt().size() : 0) +
                         " receipt(s)";
            auto billing = s.bridge ? rt::FakeServices::find<rt::FakeBilling>(*s.bridge, rt::native::billing::kId)
                                    : nullptr;
            const bool android = s.phone == "android";
            if (billing)
                s.credited += "; the fake store holds " +
                              std::to_string((android ? billing->owned() : billing->pending()).size()) +
                              (android ? " unconsumed" : " unfinished");
            if (!Press(*ok)) return false;
            Say("store: demo closes the credit's box");
            break;
        }
        case 3: {
            // The credited list loads again; the close button leaves to the lobby.
            auto close = screen.childAs<rt::DisplayObject>("Items_mc.Fun0_mc");
            // Rows must be back in the list. The 300 ms count from the end of the step before,
            // where the shared end set stepAt.
            if (screen.Rows().empty() || now - s.stepAt < 300 || !close ||
                !close->hasEventListener(rt::MouseEvent::CLICK))
                return false;
            if (!Press(*close)) return false;
            Say("store: demo presses the store's close button");
            break;
            break;
        }
        case 4:
            // The close button's slide is over when the store is off the stage and the lobby is
            // the current work again.
            if (store->stage() || lobby->GetNowWorkName() != "Lobby") return false;
            s.done = true;
            return true;
        default:
            return true;
    }
    ++s.step;
    s.stepAt = now;
    return false;
}

}  // namespace pc
