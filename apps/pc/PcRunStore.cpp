/*
 * Prepares the demo's fake billing service and follows the client's purchase recovery through the
 * log. InstallDemoStore comes first and fills the DemoStore; NoteDemoStoreLine is then given the
 * log lines and keeps the first recovery answer, with the counts Facts takes at that moment.
 * DemoStoreSummary makes one line of it.
 */
#include "apps/pc/PcRunStore.h"

#include "MobileKit/AppBillingAPI.h"
#include "apps/pc/PcRun.h"
#include "runtime/io/Files.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "testkit/TestStoreOperator.h"
#include "testkit/TestWebServer.h"

namespace pc {

// Defined here, where TestStoreOperator is a complete type, as the owning pointer in op needs for
// its destruction.
DemoStore::DemoStore() = default;
DemoStore::~DemoStore() = default;

void InstallDemoStore(DemoStore& store, const Options& options, rt::NativeBridge& bridge,
                      testkit::TestWebServer* web) {
    // Both are noted before the early returns, because Facts reads them later even when nothing
    // was installed.
    store.phone = options.phone;
    store.bridge = &bridge;
    if (store.phone.empty()) return;
    auto billing = rt::FakeServices::find<rt::FakeBilling>(bridge, rt::native::billing::kId);
    if (!billing) return;
    // As the phone's store keeps them: a killed run's purchases are there at the next start.
    billing->state()["purchaseStore"] = true;
    if (!web) return;
    store.op = std::make_unique<testkit::TestStoreOperator>(*web, options.storeLedger);
    // An existing store file holds an earlier run's purchases, so the demo purchase is seeded only
    // when there is none.
    if (rt::Files::exists(rt::FakeBilling::storeFile())) return;
    // A purchase the store charged while the client was gone: the lobby's recovery ships it.
    const rt::Json charged{{"productId", "101_vexa"},
                           {"quantity", 1},
                           {"transactionState", "purchased"},
                           {"transactionId", "fake-tx-demo-1"},
                           {"transactionReceipt", "receipt-fake-tx-demo-1"},
                           {"developerPayload", kDemoStorePayload}};
    // The charged purchase goes into the second list on either kind of phone, but into the first
    // on android alone.
    billing->setPurchases(store.phone == "android" ? rt::Json::array({charged}) : rt::Json::array(),
                          rt::Json::array({charged}));
    store.seeded = true;
}

namespace {

// What the operator credited, what the book holds and what the fake store still holds.
std::string Facts(const DemoStore& store) {
    if (store.phone.empty()) return " (the desktop has no purchase service)";
    std::string credited;
    if (store.op)
        for (const auto& [id, times] : store.op->Credits())
            credited += (credited.empty() ? "" : ", ") + id + " " +
                        (times == 1 ? std::string("once") : std::to_string(times) + " times");
    // Stays 0 when there is no root yet or it gives no billing API.
    size_t booked = 0;
    rt::Value api;
    if (store.root && store.root->tryCallMethod("GetBillingAPI", {}, &api))
        if (auto wrapper = std::dynamic_pointer_cast<MobileKit::AppBillingAPI>(api.toObject()))
            booked = wrapper->CheckLocalReceipt().size();
    auto billing = store.bridge ? rt::FakeServices::find<rt::FakeBilling>(
                                      *store.bridge, rt::native::billing::kId)
                                : nullptr;
    const bool android = store.phone == "android";
    const size_t left = billing ? (android ? billing->owned() : billing->pending()).size() : 0;
    return " (the operator credited " + (credited.empty() ? "nothing" : credited) +
           "; the book holds " + std::to_string(booked) + " receipt(s); the fake store holds " +
           std::to_string(left) + (android ? " unconsumed)" : " unfinished)");
}

}  // namespace

void NoteDemoStoreLine(DemoStore& store, const std::string& line) {
    constexpr std::string_view kAnswer = "Proc == RecoverReceiptCallbackProc : ";
    // Noted before the outcome is looked at, since beforeGameList is worked out from this flag
    // when the answer comes.
    if (!store.gameListAsked &&
        line.find("bcDoSendPktProc : GCT2GWY_REQ_GAME_LIST") != std::string::npos)
        store.gameListAsked = true;
    const size_t at = line.find(kAnswer);
    // The first answer counts; later ones change neither the outcome nor the facts.
    if (at == std::string::npos || !store.outcome.empty()) return;
    const std::string rest = line.substr(at + kAnswer.size());
    // Keeps the first word: "done 1 receipt" becomes "done". Without a blank, find gives npos and
    // the whole rest is kept.
    store.outcome = rest.substr(0, rest.find(' '));
    store.beforeGameList = !store.gameListAsked;
    // Taken now, so that the summary tells the state at the answer and not at the end of the run.
    store.facts = Facts(store);
}

std::string DemoStoreSummary(const DemoStore& store) {
    if (store.outcome.empty()) return "  store recovery: not reached";
    return "  store recovery: " + store.outcome +
           (store.beforeGameList ? " before the game list" : " after the game list") + store.facts;
}

}  // namespace pc
