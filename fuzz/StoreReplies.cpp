// The operator's store replies and the phone store's answers as a store visit meets them (any
// bytes: a proxy's page, a cut body, a newer server's fields), through the real store screen with
// its art, opened by the real lobby over the poker game's zone on the real shell with its own box
// and loading pages. The first byte picks the step that answers (the visit's product ids, a
// pick's transaction id, its shipment, the phone store's product records or its purchase flow),
// how the web answers it (the rest as a body, as a refusal's body, a reset connection or no
// answer at all), the phone (Android or iPhone) and the entry (the lobby's or a partner's); the
// rest is the reply (fuzz/make_liveness_seeds.py writes the seeds). The other steps are
// answered by the test operator and the phone store's fake as they answer a good visit. The
// store's reader keeps its promises on the text (none throws; a usable transaction id is never
// "0" or empty; a shipment confirms only through a list it really carries); after each input the
// clock runs past the store's longest wait and the player must still be able to act.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "MobileKit/AppBillingAPI.h"
#include "MobileKit/StoreWeb.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileStoreUI.h"
#include "ShellRig.h"
#include "app/MainInfo.h"
#include "lobby_screens/StoreUI.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Event.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "testkit/TestStoreOperator.h"
#include "testkit/TestWebServer.h"

namespace {

using Operator = testkit::TestStoreOperator;

// The steps of a visit whose answer the input gives.
enum class Step { ProductIds, Transaction, Shipment, PhoneProducts, PurchaseFlow, Count };
// How the web answers a web step.
enum class Web { Body, Refusal, Reset, Silence, Count };

constexpr int kSteps = static_cast<int>(Step::Count);
constexpr int kWebs = static_cast<int>(Web::Count);

// A port that takes connections and never reads them: a request sent there is never answered,
// without holding a thread of a server for each input.
class DeadEnd {
public:
    DeadEnd() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof at;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&at), len) != 0 ||
            ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &len) != 0)
            fuzz::Finding("the silent port did not open");
        port_ = ntohs(at.sin_port);
    }
    ~DeadEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The phone's services (the store's fake among them), the operator's web and the web that gives
// the input's answer; made before the shell, as the phone has them before the app starts.
struct Peers {
    rt::NativeBridge bridge;
    testkit::TestWebServer web;
    Operator op{web};
    testkit::TestWebServer answers;
    DeadEnd silent;
    std::shared_ptr<MobileKit::AppBillingAPI> api;
    std::string phone;
    // The phone store's answers as the fake gives them first: a good visit's.
    rt::Json defaults;
    Peers() {
        rt::FakeServices::installAll(bridge);
        defaults = store().state();
    }
    rt::FakeBilling& store() {
        return *rt::FakeServices::find<rt::FakeBilling>(bridge, rt::native::billing::kId);
    }
};

Peers& World() {
    static Peers* peers = new Peers();
    return *peers;
}

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        World();
        auto* made = fuzz::MakePokerLobbyRig("StoreReplies");
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<MobileLobby::MobileLobbyUI> Lobby() {
    return std::dynamic_pointer_cast<MobileLobby::MobileLobbyUI>(Rig().shell->g_mLobbyUI_mc);
}

std::shared_ptr<MobileLobby::MobileStoreUI> Store() {
    auto lobby = Lobby();
    return lobby ? std::dynamic_pointer_cast<MobileLobby::MobileStoreUI>(
                       lobby->getProperty("g_mMobileStoreUI_mc").toObject())
                 : nullptr;
}

bool StoreShown() {
    auto store = Store();
    return store && store->stage() && store->visible();
}

// Frames of the manual clock, the sockets pumped on the way, until `done` holds.
bool RunUntil(const std::function<bool()>& done, int frames, int64_t ms = 50) {
    auto& loop = Rig().base.loop;
    for (int i = 0; i < frames && !done(); ++i) {
        loop.advance(ms);
        // A loopback web answers well within the frames a web time-out takes at 2 ms of real
        // time each: the slowest input stays a few seconds.
        loop.pumpUntil(done, 2);
    }
    return done();
}

// Past the store's longest wait (the web's time-out and the purchase's bound) in frames: the
// first ones, while a pick's web steps may still be answered, with real time for the sockets.
void PastEveryWatch() {
    auto& rig = Rig();
    constexpr int64_t kAnswered = 20000;
    const int64_t wait = MobileLobby::MobileStoreUI::kPurchaseWaitMs + 50000;
    for (int64_t waited = 0; waited < wait;) {
        const int64_t step = waited < kAnswered ? 100 : 250;
        rig.base.loop.advance(step);
        rig.base.loop.pumpUntil([] { return false; }, waited < kAnswered ? 2 : 0);
        rig.base.stage.pulse();
        waited += step;
    }
}

// The phone, its store's purchase wrapper and the addresses of the operator's pages, with the
// step under test at the answering web (or the silent port).
void ReadyPhone(const std::string& phone) {
    auto& world = World();
    auto& m = *Rig().shell;
    m.g_mMainInfo->bNetIsConnect = true;
    m.g_mLobbyParam->sPlatform = phone;
    m.g_mLobbyParam->sDeviceOS = phone == "ios" ? "Apple iOS 17" : "Google Android 14";
    m.g_mPlayerParam->iHstID = 1001;
    m.g_mPlayerParam->iPlayCoin = 5000;
    m.bc_g_mGCTParam->sNickname = "Tester";
    m.bc_g_mLocalSetting->sSessionKey = "store-session-key";
    for (int i = 1; i <= 19; ++i)
        m.g_mLanguageObj["StoreMsg" + std::to_string(i)] = "S" + std::to_string(i);
    if (!world.api || world.phone != phone) {
        if (world.api) world.api->Dispose(" Fuzz");
        world.phone = phone;
        world.api = std::make_shared<MobileKit::AppBillingAPI>(phone);
        world.api->DoInit();
        world.api->BuildAppBillingService("KEY", [](std::string, rt::Json) {});
        Rig().base.loop.advance(50);
    }
    m.g_mBillingAPI = world.api;
}

void PointPaths(Step step, Web how) {
    auto& world = World();
    auto& paths = *Rig().shell->g_mLobbyPathList;
    const auto at = [&](Step mine, const char* path) {
        if (mine != step) return world.web.url(path);
        return how == Web::Silence ? world.silent.url(path) : world.answers.url(path);
    };
    paths.sNewStoreProductUrl = at(Step::ProductIds, Operator::kProductPage) + "?";
    paths.sAppProductIdUrl = world.web.url(Operator::kAppleSpecial);
    paths.sAppAndroidProductIdUrl = world.web.url(Operator::kAndroidSpecial);
    paths.sIosNewTrans = at(Step::Transaction, Operator::kAppleInit);
    paths.sAndroidNewTrans = at(Step::Transaction, Operator::kAndroidInit);
    paths.sIosShipmentUrl = at(Step::Shipment, Operator::kAppleShipping);
    paths.sAndroidShipmentUrl = at(Step::Shipment, Operator::kAndroidShipping);
}

// The phone store as a good visit finds it: the store list's three products, nothing bought.
void ReadyPhoneStore() {
    auto& store = World().store();
    store.setPurchases(rt::Json::array(), rt::Json::array());
    auto& state = store.state();
    for (const char* key : {"productsAnswer", "purchaseFlow", "purchaseFlows"})
        state[key] = World().defaults[key];
    state["products"] = rt::Json::array({{{"productId", "101_vexa"}, {"price", "35.00"}},
                                         {{"productId", "102_vexa"}, {"price", "179"}},
                                         {{"productId", "103_vexa"}, {"price", "0.99"}}});
}

// The lobby shown over the poker game's zone, with the store closed.
void EnterLobby() {
    auto& rig = Rig();
    fuzz::EnterPokerLobby<modules::poker::TXHZoneUI>(rig);
    RunUntil([] { return false; }, 20, 100);  // the lobby's slide in
}

// The parser's promises on the text, whatever step it answered.
void CheckReader(std::string_view reply) {
    namespace sw = MobileKit::StoreWeb;
    if (const auto ids = sw::ReadProductIdReply(reply))
        fuzz::check(ids->product_list.is_array(), "a product list is a list");
    if (const auto tx = sw::ReadTransactionReply(reply)) {
        if (tx->bOpen)
            fuzz::check(!tx->transactionId.empty() && tx->transactionId != "0",
                        "an open transaction has an id");
    }
    if (const auto shipped = sw::ReadShipmentReply(reply)) {
        if (shipped->successTransactionId)
            fuzz::check(reply.find("successTransactionId") != std::string_view::npos,
                        "confirmed ids come from the reply's list");
    }
}

}  // namespace

namespace {
// What the store's steps threw past their handlers during the input: the loop's dispatch
// boundary makes each an uncaught error, which the core reports and the player never sees.
std::vector<std::string>& Thrown() {
    static std::vector<std::string> thrown;
    return thrown;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Rig().base.loop.uncaughtErrorEvents().addEventListener(
        std::string(rt::UncaughtErrorEvent::UNCAUGHT_ERROR), rt::Listener([](rt::Event& e) {
            if (const auto* ue = e.as<rt::UncaughtErrorEvent>())
                Thrown().push_back(ue->name + ": " + ue->message + " at " + ue->stack);
        }));
    EnterLobby();
    Thrown().clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string reply = fuzz::utf8Text(data + 1, size - 1);
    CheckReader(fuzz::text(data + 1, size - 1));
    const Step step = static_cast<Step>(data[0] % kSteps);
    const Web how = static_cast<Web>((data[0] / kSteps) % kWebs);
    const std::string phone = (data[0] / (kSteps * kWebs)) % 2 ? "ios" : "android";
    // The lobby's own entry, or a partner's (whose refusal keeps the player in the store).
    const std::string source = (data[0] / (kSteps * kWebs * 2)) % 2 ? "TELEP_Mobile" : "Lobby";
    // The phone store's answers are records: what does not read as one is no answer it gives.
    rt::Json record;
    if (step == Step::PhoneProducts || step == Step::PurchaseFlow) {
        record = rt::parseJson(reply).value_or(rt::Json());
        if (record.is_null()) return 0;
    }

    auto& rig = Rig();
    auto& world = World();
    Thrown().clear();
    // Each input is a visit of its own from the lobby: a visit the last one left open is closed,
    // and a box, a loading page or a lost connection it left has the lobby entered afresh.
    if (auto lobby = Lobby(); rig.Clean() && lobby && StoreShown()) {
        lobby->LeaveMobileStore("Lobby");
        RunUntil([] { return false; }, 20, 100);
    }
    if (!rig.Clean() || !Lobby() || StoreShown()) EnterLobby();
    auto lobby = Lobby();
    if (!lobby) fuzz::Finding("the lobby did not come up");

    ReadyPhone(phone);
    ReadyPhoneStore();
    PointPaths(step, how);
    if (step == Step::PhoneProducts) {
        if (record.is_string()) {
            world.store().state()["productsAnswer"] = record;
        } else {
            world.store().state()["products"] = record;
        }
    } else if (step == Step::PurchaseFlow) {
        world.store().state()["purchaseFlow"] = record;
    } else if (how != Web::Silence) {
        const char* path = step == Step::ProductIds ? Operator::kProductPage
                           : step == Step::Transaction
                               ? (phone == "ios" ? Operator::kAppleInit : Operator::kAndroidInit)
                           : phone == "ios" ? Operator::kAppleShipping
                                            : Operator::kAndroidShipping;
        world.answers.on(path, how == Web::Reset     ? testkit::Reply::resetConnection()
                               : how == Web::Refusal ? testkit::Reply::text(reply, 500)
                                                     : testkit::Reply::text(reply));
    }

    // The visit: the lobby's store entry, and for the steps after the list a pick of its first
    // row as a finger makes it once the screen has slid in.
    auto& m = *rig.shell;
    const auto settled = [&] {
        auto store = Store();
        return (store && store->g_mStoreUI_mc && !store->g_mStoreUI_mc->Rows().empty()) ||
               m.sLastBox.size() > 0;
    };
    m.sLastBox.clear();
    lobby->EnterMobileStore(source);
    RunUntil(settled, 400);  // past the web's 15 s time-out
    if (step != Step::ProductIds && step != Step::PhoneProducts) {
        auto store = Store();
        auto screen = store ? store->g_mStoreUI_mc : nullptr;
        if (screen && !screen->Rows().empty() && m.sLastBox.empty()) {
            RunUntil([] { return false; }, 10, 100);  // the slide in
            testkit::TouchControl(rig.base.stage, *screen->Rows().begin()->second);
        }
    }
    PastEveryWatch();
    if (!Thrown().empty()) fuzz::Finding("a store step threw " + Thrown().front());
    rig.CheckLive();
    return 0;
}
