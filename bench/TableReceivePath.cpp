// The real poker table's receive path: the real shell under the shipped build settings enters the
// poker table through its own road (the table module and its sound pack served from their packed
// packages, the table's real view built from its package, the poker language file read), sits at
// the demo world's table and then plays hand after hand of the demo's own table packets (the start
// and deal, the cards, the bets, the pots, flop, turn and river, the showdown), sent one at a time
// by the gateway over a loopback socket, with the table's animations run on the clock between
// them. The seats' pictures come from the patch host over https, as the demo's world serves them,
// so a hand start finds them as a table in play does (loaded once, kept while the player stays).
// Each packet is timed (CPU time of the thread) from the socket's read to the table handler's
// return (the core, the shell, the module root, the table and its view), and nlohmann-json parses
// the same text alone: once at the same moment, right after the client's handler, so both run in
// the same state of the caches after the table's frames and waits, and then 20 times in a row,
// hot. The ratios per kind are printed with their goal; the hot parse's is printed beside it,
// since a path measured after a pause against a parse measured hot gives a ratio that follows the
// machine's caches more than the code (about twice as large after the pauses as without them).
// The loop's round that reads the packet (the kernel's receive, cutting the text, the core's parse
// and queue) is printed apart, as a count of parses: it is the part every packet pays.
// Then a third of as many hands again measure the path's floor: before each packet its twin, the
// same text under a name the table has no handler for, goes the same way (the socket, the core,
// the shell, the module root and the table's dispatcher, which only writes its "Unknown" line),
// timed and set against its own parse as above; the real packet follows untimed and plays the hand
// on. What a packet costs above its twin is the table's handling of it.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/ModuleRoot.h"
#include "OrbParam.h"
#include "app/LanguageFile.h"
#include "app/Main.h"
#include "modules/poker/table/TXHGPlayerData.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Paths.h"
#include "runtime/io/Zip.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/net/URLLoader.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoSocialReplies.h"
#include "testkit/TestCertificates.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoal = 4.0;

// The calling thread's CPU time: what other processes of a busy machine take is not counted.
double ThreadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// What a packet of the hand counts as.
enum class Kind { Bet, Deal, Showdown, Other };

Kind KindOf(const std::string& proto) {
    if (proto == "TXH2GCT_NTF_SHOW_BET_PL") return Kind::Bet;
    if (proto == "TXH2GCT_NTF_SHOW_DEALING_PL" || proto == "TXH2GCT_NTF_POCKET_CARDS_PL" ||
        proto == "TXH2GCT_NTF_SHOW_FLOP_PL" || proto == "TXH2GCT_NTF_SHOW_TURN_PL" ||
        proto == "TXH2GCT_NTF_SHOW_RIVER_PL")
        return Kind::Deal;
    if (proto == "TXH2GCT_NTF_SHOW_SHOWDOWN_PL") return Kind::Showdown;
    return Kind::Other;
}

// One packet of the hand and the table's time after it (its animations, the server's pace).
struct Step {
    std::string text;
    Kind kind;
    int64_t afterMs;
};

struct Totals {
    double clientNs = 0;
    double readNs = 0;       // of it, the loop's round that reads the packet
    double parseNs = 0;      // the same moment's parse
    double hotParseNs = 0;   // a parse repeated in a row
    size_t count = 0;
    void Add(const Totals& t) {
        clientNs += t.clientNs;
        readNs += t.readNs;
        parseNs += t.parseNs;
        hotParseNs += t.hotParseNs;
        count += t.count;
    }
};

// The real shell with nothing drawn for its boxes and loading pages and no start-up road (no
// opening, network check or patching): the table's road and its packets are what run.
class BenchShell : public app::Main {
public:
    using app::Main::Main;
    void bcClientStartUp() override { bc::BasicClient::bcClientStartUp(); }
    void bcSetMegBoxStatus(bool, const std::string&, const std::string&, int32_t, const rt::Value&,
                           bool, const rt::Callback&) override {}
    void bcSetLoadingPage(int32_t, const std::string& = "") override {}
    void bcAutoDoLoginProc(bool, const std::string&) override {}
};

// The shipped build settings with every environment's patch host at `patchHost` (host:port).
rt::Json ShippedSettings(const std::string& patchHost) {
    std::ifstream in(CASINO_SOURCE_DIR "/assets/build_settings.json");
    std::stringstream text;
    text << in.rdbuf();
    rt::Json settings = rt::Json::parse(text.str());
    if (auto hosts = settings.find("hosts"); hosts != settings.end() && hosts->is_object())
        for (auto& [env, roles] : hosts->items())
            if (roles.is_object() && roles.contains("patch"))
                roles["patch"] = {{"wan", patchHost}, {"lan", patchHost}};
    return OrbParam::ParseBuildSettings(settings.dump());
}

// The built-in avatars the demo table's players have.
constexpr const char* kAvatars[] = {"avt_2.jpg", "avt_3.jpg", "avt_5.jpg",
                                    "avt_11.jpg", "avt_12.jpg", "avt_13.jpg"};

constexpr const char* kTablePath = "/TH/TXH/GameModule/TableMain.pkg";
constexpr const char* kSoundPath = "/TH/TXH/RoleSound/GameSound.pkg";
constexpr const char* kMenuPath = "/lobby/GameListUI.pkg";

class TableRun {
public:
    TableRun()
        : dir_(std::filesystem::temp_directory_path() /
               ("bench-table-" + std::to_string(::getpid()))),
          loop_(std::make_shared<rt::ManualClock>()),
          stage_(812, 375, &loop_) {
        namespace fs = std::filesystem;
        previous_ = rt::Console::setSink([](std::string_view) {});
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "install");
        fs::create_directories(dir_ / "storage");
        fs::copy_file(CASINO_SOURCE_DIR "/assets/Config.txt", dir_ / "install" / "Config.txt");
        rt::Paths::setInstallRoot(dir_ / "install");
        rt::Paths::setStorageRoot(dir_ / "storage");
        const fs::path packages = fs::path(CASINO_BINARY_DIR) / "assets" / "packages";
        for (auto [file, package] : {std::pair{kTablePath, "TableMain.pkg"},
                                     std::pair{kSoundPath, "GameSound.pkg"},
                                     std::pair{kMenuPath, "GameListUI.pkg"}}) {
            const fs::path to = dir_ / "served" / std::string(file).substr(1);
            fs::create_directories(to.parent_path());
            fs::copy_file(packages / package, to);
        }
        patch_ = std::make_unique<testkit::PatchServer>(dir_ / "served");
        // The seats' pictures: https on the settings' patch host, under a certificate this run
        // alone trusts.
        const testkit::TestCertificates certs =
            testkit::TestCertificates::make(dir_ / "certs", {"localhost"});
        rt::URLLoader::setExtraCaFile(certs.caFile);
        pictures_ = std::make_unique<testkit::TestWebServer>(certs.serverFiles());
        for (const char* avatar : kAvatars) {
            std::ifstream file(std::string(CASINO_SOURCE_DIR "/assets/patch/OrbImage/personal_images/th/") +
                                   avatar,
                               std::ios::binary);
            testkit::Reply bytes;
            bytes.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            bytes.contentType = "image/jpeg";
            pictures_->on(std::string(testkit::kDemoAvatarFolder) + avatar, bytes);
        }

        root_ = std::make_shared<BenchShell>();
        root_->g_mOrbParam->LoadBuildSettings(
            ShippedSettings("localhost:" + std::to_string(pictures_->port())), "Linux");
        stage_.addChild(root_);
        loop_.advance(1600);
        if (!root_->bcClientIsReady()) return;
        auto& m = *root_;
        world_.iPlayerID = 10001;
        m.g_mPlayerParam->iHstID = world_.iPlayerID;
        m.g_mPlayerParam->iPlayCoin = world_.iCoin;
        m.g_mLobbyPathList->sGameMenuFileName = patch_->url(kMenuPath);
        m.g_mOrbParam->sGameType = "TXHZON";
        m.g_mOrbParam->iLoadSWFUIMode = 1;
        m.g_mLobbyPathList->sGameUIFileName = patch_->url(kTablePath);
        m.g_mLobbyPathList->sExternalGamePath = patch_->url("/TH/TXH/");
        m.g_mGameParam->iGameID = world_.iGameServerID;
        m.g_mGameParam->iTableID = world_.iTableID;
        m.g_mLobbyParam->iNetSignalList = rt::Json::array({100, 200, 300, 400});
        // The poker language file, as the shell has it at a poker table.
        std::ifstream lang(CASINO_BINARY_DIR "/assets/patch/TXH/TH/IosLangMsg.zip", std::ios::binary);
        const std::vector<uint8_t> zip{std::istreambuf_iterator<char>(lang),
                                       std::istreambuf_iterator<char>()};
        if (auto text = rt::firstZipText(zip)) app::ReadLanguageText(std::move(*text), "TXH", m.g_mLanguageObj);

        // The demo world's table: its entry, the sit granted with a hand dealt.
        testkit::ScriptDemoTableReplies(gateway_, world_);
        m.bcDoSocketConnect(false, "127.0.0.1", gateway_.port());
        if (!loop_.pumpUntil([&] { return m.bcGetSocketConnected(); })) return;
        if (!gateway_.waitForConnections(loop_, 1)) return;
        m.EnterToGameUIProc("LobbyUI");
        FramesUntil([&] { return Seated(); }, 20000);
        if (!Seated()) return;
        // From here the bench is the table's server: what the client sends gets no answer.
        gateway_.onPacket("GCT2GWY_ACTION", [](const rt::Json&) { return std::vector<std::string>{}; });
        Run(3000);
        ready_ = Seated();
    }
    ~TableRun() {
        if (root_) root_->bcDoSocketClose(false);
        if (root_ && root_->parent()) stage_.removeChild(root_.get());
        root_.reset();
        rt::Console::setSink(previous_);
        rt::URLLoader::setExtraCaFile({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool Ready() const { return ready_; }
    // The seats' picture requests so far, and how many of them asked for a picture not served.
    std::pair<size_t, size_t> PictureRequests() const {
        size_t unknown = 0;
        const auto requests = pictures_->requests();
        for (const auto& r : requests)
            if (std::none_of(std::begin(kAvatars), std::end(kAvatars), [&](const char* a) {
                    return r.path == std::string(testkit::kDemoAvatarFolder) + a;
                }))
                ++unknown;
        return {requests.size(), unknown};
    }
    std::string Why() {
        auto t = Table();
        return "work " + root_->bc_g_mGCTParam->sNowWorkName + (t ? ", table up" : ", no table") +
               (t && t->g_mTXHParam && t->g_mTXHParam->bTableInfoFinish ? ", table info" : "") +
               (t && t->g_mMyDataTmp ? ", seat " + std::to_string(t->g_mMyDataTmp->iSeatID) : "");
    }

    // The demo's hand at this seat, in the server's order and pace.
    std::vector<Step> Hand() {
        const int32_t seat = Table()->g_mMyDataTmp->iSeatID;
        constexpr int64_t kChip = 10000;
        std::vector<rt::Json> packets = testkit::DemoHandStart(world_, seat, kChip);
        for (const rt::Json& p : testkit::DemoHandAfterChoice(world_, kChip, rt::Json{"AH", "KH"}))
            packets.push_back(p);
        for (const rt::Json& p : testkit::DemoHandAfterCall(world_, kChip)) packets.push_back(p);
        std::vector<Step> steps;
        for (const rt::Json& p : packets) {
            const std::string proto = p.value("proto", "");
            const Kind kind = KindOf(proto);
            // The showdown's result show, and each street's cards, take their time.
            const int64_t after = kind == Kind::Showdown ? 9000 : kind == Kind::Deal ? 1200 : 300;
            steps.push_back({p.dump(), kind, after});
        }
        return steps;
    }

    // Sends one packet and times the client from the loop's round that reads it to the handler's
    // return; the rounds before it, which wait for the gateway's bytes on an idle socket, are
    // not the client's cost. False when it did not arrive or was not handed out. Never inlined,
    // so a profiler can collect exactly its calls by its name.
    [[gnu::noinline]] bool Receive(const std::string& text, double& ns, double& readNs) {
        auto& p = *root_->bc_g_mGCTParam;
        const size_t before = p.sPacketBuffer.size();
        gateway_.sendRaw(text + std::string(1, '\0'));
        const auto limit = Clock::now() + std::chrono::seconds(2);
        double t0 = 0;
        do {
            if (Clock::now() > limit) return false;
            t0 = ThreadNs();
            Profile(true);
            // One round of the running client's loop, as at each of its wake-ups.
            loop_.runOnce();
            if (p.sPacketBuffer.size() <= before) Profile(false);
        } while (p.sPacketBuffer.size() <= before);
        readNs = ThreadNs() - t0;
        // The core's step, late enough to hand out everything queued.
        p.iMainLastTime = loop_.getTimer() - static_cast<int64_t>(p.sPacketBuffer.size()) * 100;
        rt::Event frame{std::string(rt::Event::ENTER_FRAME)};
        root_->dispatchEvent(frame);
        Profile(false);
        ns = ThreadNs() - t0;
        return p.sPacketBuffer.empty();
    }

    // Frames of the manual clock, the client handing out what came in between them.
    void Run(int64_t ms) {
        FramesUntil([] { return false; }, ms);
    }

    bool Seated() {
        auto t = Table();
        return root_->bc_g_mGCTParam->sNowWorkName == "GameUI" && t && t->stage() &&
               t->g_mTXHParam && t->g_mTXHParam->bTableInfoFinish && t->g_mMyDataTmp &&
               t->g_mMyDataTmp->iSeatID >= 0;
    }

private:
    // With BENCH_PERF_CTL naming perf's control fifo (perf record --control fifo:NAME[,ACK] -D -1),
    // only the timed part of each packet is sampled; with BENCH_PERF_ACK naming the second fifo,
    // each switch waits for perf's answer, so no sample of the untimed frames slips in.
    static void Profile(bool on) {
        static FILE* ctl = [] {
            const char* name = std::getenv("BENCH_PERF_CTL");
            return name ? std::fopen(name, "w") : nullptr;
        }();
        static FILE* ack = [] {
            const char* name = ctl ? std::getenv("BENCH_PERF_ACK") : nullptr;
            return name ? std::fopen(name, "r") : nullptr;
        }();
        if (!ctl) return;
        std::fputs(on ? "enable\n" : "disable\n", ctl);
        std::fflush(ctl);
        if (ack) {
            char answer[8];
            if (!std::fgets(answer, sizeof answer, ack)) ack = nullptr;
        }
    }
    std::shared_ptr<modules::poker::TXHGameUI> Table() {
        auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(root_->GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
    }
    void FramesUntil(const std::function<bool()>& done, int64_t ms) {
        auto& p = *root_->bc_g_mGCTParam;
        for (int64_t t = 0; t < ms && !done(); t += 50) {
            loop_.advance(50);
            loop_.pumpUntil([] { return false; }, 1);  // the gateway's answers in real time
            p.iMainLastTime = loop_.getTimer() - 150;
            stage_.pulse();
        }
    }

    std::filesystem::path dir_;
    rt::Console::Sink previous_;
    rt::EventLoop loop_;
    rt::Stage stage_;
    testkit::TestGateway gateway_;
    std::unique_ptr<testkit::PatchServer> patch_;
    std::unique_ptr<testkit::TestWebServer> pictures_;
    testkit::DemoTableWorld world_;
    std::shared_ptr<BenchShell> root_;
    bool ready_ = false;
};

// The parses are never inlined into their caller: inlined into the loop that calls them, the
// once-parse read half its time in one build and not in the next, the client's code the same.
[[gnu::noinline]] double ParseOnceNs(const std::string& text) {
    const double t0 = ThreadNs();
    {
        rt::Json j = rt::Json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    return ThreadNs() - t0;
}

[[gnu::noinline]] double HotParseNs(const std::string& text) {
    constexpr int kRepeat = 20;
    const double t0 = ThreadNs();
    for (int i = 0; i < kRepeat; ++i) {
        rt::Json j = rt::Json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    return (ThreadNs() - t0) / kRepeat;
}

// `goal`: the row is held to the goal (the floor's rows are not: they show what any packet pays).
void Print(const char* name, const Totals& t, bool goal = true) {
    if (!t.count || t.parseNs <= 0 || t.hotParseNs <= 0) {
        std::printf("  %-9s no packets\n", name);
        return;
    }
    const double n = static_cast<double>(t.count);
    const std::string held = goal ? " (goal <= " + std::to_string(static_cast<int>(kGoal)) + ")" : "";
    std::printf("  %-9s %4zu packets: client %8.0f ns, nlohmann parse %6.0f ns; ratio %5.2f%s; "
                "hot parse %6.0f ns, ratio %5.2f; of the client's time the read round %6.0f ns "
                "(%4.1f parses)\n",
                name, t.count, t.clientNs / n, t.parseNs / n, t.clientNs / t.parseNs, held.c_str(),
                t.hotParseNs / n, t.clientNs / t.hotParseNs, t.readNs / n, t.readNs / t.parseNs);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int hands = 30;
    if (argc > 1) hands = std::max(1, std::atoi(argv[1]));
    TableRun run;
    if (!run.Ready()) {
        std::printf("real poker table: failed (the player was not seated: %s)\n", run.Why().c_str());
        return 1;
    }
    std::map<Kind, Totals> byKind;
    // Times one packet into `t`: false when it did not arrive or was not handed out.
    auto timed = [&run](const std::string& text, Totals& t) {
        double ns = 0;
        double readNs = 0;
        if (!run.Receive(text, ns, readNs)) return false;
        t.clientNs += ns;
        t.readNs += readNs;
        t.parseNs += ParseOnceNs(text);
        t.hotParseNs += HotParseNs(text);
        ++t.count;
        return true;
    };
    // Plays one hand, each step sent by `send`, the table's time after it run; false (with a line)
    // when a packet was not handed out or the player lost his seat.
    auto play = [&run](const char* what, int h, const std::function<bool(const Step&)>& send) {
        bool ok = true;
        for (const Step& step : run.Hand()) {
            if (!send(step)) {
                ok = false;
                break;
            }
            run.Run(step.afterMs);
        }
        if (!ok || !run.Seated()) {
            std::printf("real poker table: %shand %d failed (a packet was not handed out or the "
                        "player lost his seat: %s)\n",
                        what, h + 1, run.Why().c_str());
            return false;
        }
        return true;
    };
    int played = 0;
    for (int h = 0; h < hands; ++h) {
        if (!play("", h, [&](const Step& step) { return timed(step.text, byKind[step.kind]); })) return 1;
        ++played;
    }
    std::map<Kind, Totals> floorByKind;
    const int floorHands = std::max(1, hands / 3);
    for (int h = 0; h < floorHands; ++h) {
        const bool ok = play("floor ", h, [&](const Step& step) {
            rt::Json twin = rt::Json::parse(step.text);
            twin["proto"] = "TXH2GCT_NTF_NO_SUCH_PACKET_PL";
            if (!timed(twin.dump(), floorByKind[step.kind])) return false;
            run.Run(step.afterMs);
            Totals untimed;
            return timed(step.text, untimed);
        });
        if (!ok) return 1;
    }
    Totals all;
    for (const auto& [kind, t] : byKind) all.Add(t);
    Totals floorAll;
    for (const auto& [kind, t] : floorByKind) floorAll.Add(t);
    std::printf(
        "receive path through the real poker table (loopback socket, core, shell, module root, "
        "table and view), %d hands, per packet:\n",
        played);
    Print("bet", byKind[Kind::Bet]);
    Print("deal", byKind[Kind::Deal]);
    Print("showdown", byKind[Kind::Showdown]);
    Print("mixed", all);
    std::printf("the path's floor, %d hand%s: each packet's twin under a name the table has no handler for "
                "(socket, core, shell, module root, the table's \"Unknown\" line), against its own parse:\n",
                floorHands, floorHands == 1 ? "" : "s");
    Print("bet", floorByKind[Kind::Bet], false);
    Print("deal", floorByKind[Kind::Deal], false);
    Print("showdown", floorByKind[Kind::Showdown], false);
    Print("mixed", floorAll, false);
    const auto [pictures, unknown] = run.PictureRequests();
    std::printf("  the seats' pictures: %zu requests to the patch host, %zu of them for a picture it "
                "does not serve\n",
                pictures, unknown);
    benchmark::Shutdown();
    return 0;
}
