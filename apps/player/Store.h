// The store's part of a pc run: as a phone, the purchase fake keeps its purchases in the storage
// folder, and the demo world plays the operator's store web (with its ledger) and leaves one
// charged purchase in a fresh fake store; the run watches the lobby's recovery answer, and the
// summary names it with what the operator credited and what the book and the store still hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class NativeBridge;
class Object;
}  // namespace rt
namespace testkit {
class TestStoreOperator;
class TestWebServer;
}  // namespace testkit

namespace pc {



struct DemoStore {
    DemoStore();
    ~DemoStore();
    std::string phone;  // "", "android" or "ios"
    std::unique_ptr<testkit::TestStoreOperator> op;
    std::string outcome;        // the lobby's recovery answer
    bool beforeGameList = false;
    bool gameListAsked = false;
    bool seeded = false;        // the demo world left its purchase in the fake store
    // Where the facts come from, and what they were when the recovery answered.
    rt::NativeBridge* bridge = nullptr;
    rt::Object* root = nullptr;
    std::string facts;
    // The scripted player's store visit on a phone: what it bought and what was credited.
    int32_t step = 0;
    bool done = false;
    int64_t stepAt = 0;
    std::string entered, bought, credited;
};

// The operator payload of the purchase the demo world leaves in a fresh fake store.
inline constexpr const char* kDemoStorePayload = "OPDEMO1";

// Before the root object is made: the fake's purchases go to the storage folder on a phone; with
// a demo web the operator's routes go on it and a fresh fake store gets the demo's purchase.
void InstallDemoStore(DemoStore& store, const std::string& phone, const std::string& ledger,
                      rt::NativeBridge& bridge,
                      testkit::TestWebServer* web);
// Each debug line of the client, in order.
void NoteDemoStoreLine(DemoStore& store, const std::string& line);
// The summary's line (with its two leading blanks).
std::string DemoStoreSummary(const DemoStore& store);
// A phone's store visit not yet over: the demo's road after the lobby's screens waits for it.
inline bool DemoStoreVisitOpen(const DemoStore& store) {
    return !store.phone.empty() && store.op && !store.done;
}
// The visit's lines: none on the desktop, which opens no store.
std::vector<std::string> DemoStorePurchaseSummary(const DemoStore& store);

}  // namespace pc
