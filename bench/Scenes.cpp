// What a frame costs at four real scenes, each built through the real shell, modules and packed
// packages the way the module tests build them: the 9-seat poker table mid-hand (cards dealt,
// chips on the seats), the dice table's result animation, the race in motion, and the idle lobby
// of the pc demo run. Per frame it prints (a) the logic (the clock advanced one frame: tweens,
// timelines, module ticks), (b) drawing the stage at 960 x 540 with the window's kept renderer,
// which draws again only what the frame changed (beside it the same frame drawn whole, the share
// of the frame drawn again, and whether the kept pixels are those of a whole drawing), (c) one
// plain visit of every display object, the ratios a/c and b/c with their goals, the cost of a
// frame in which nothing changed (the window then draws nothing), and the memory at the scene:
// the resident set (VmRSS), where it lies (smaps) and the heap in use (mallinfo2), read in a
// process of its own (--scene NAME --memory) after the frames drawn as the window draws them, since
// the timed run's pixel check draws every frame whole a second time, which the window never does.
//
// Each scene runs in a process of its own (the program runs itself with --scene), so that one
// scene's memory does not count at the next; the tables' gateway and patch server run in one more
// (--servers), so that the process measured holds only the client. A table scene counts the heap
// the table added over the bare shell drawn as the window draws it, at the same size with the same
// renderer and a line of text drawn, so that the window's picture and the text engine's first use are
// not counted as the table's. The table's own heap is
// also counted over the lobby as the player enters the table: the "road" scene is the
// pc demo run walking from the lobby and the poker zone to its table, where the demo world's
// servers share the process and only the loop's thread's heap is counted. Times are the CPU time
// of the loop's thread, the median of the measured frames.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/ModuleRoot.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/table/DCEParam.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHParam.h"
#include "modules/poker/zone/TXHZone.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/display/Display.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoLobbyReplies.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kDrawWidth = 960;
constexpr int32_t kDrawHeight = 540;
constexpr int kFrames = 60;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double rssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Where the resident set lies, from /proc/self/smaps: the heap (brk and malloc's other arenas and
// mapped blocks are among the anonymous mappings), this program's own file, the shared libraries,
// the font files and the rest (fontconfig's caches, stacks). With BENCH_SCENES_SMAPS=FILE the
// whole smaps text is copied there too.
struct ResidentParts {
    double heap = 0, program = 0, libraries = 0, fonts = 0, anonymous = 0, other = 0;
    int libraryCount = 0;
};

ResidentParts residentParts() {
    ResidentParts parts;
    std::ifstream smaps("/proc/self/smaps");
    const char* copyTo = std::getenv("BENCH_SCENES_SMAPS");
    std::ostringstream copy;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> libraries;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (copyTo) copy << line << '\n';
        const bool header = !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                            line.find('-') != std::string::npos && line.find(':') > line.find(' ');
        if (header) {
            // "start-end perms offset dev inode   path": the path starts after the sixth field.
            std::istringstream fields(line);
            std::string skip;
            for (int i = 0; i < 5; ++i) fields >> skip;
            name.clear();
            std::getline(fields >> std::ws, name);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0) continue;
        const double mb = std::stod(line.substr(4)) / 1024.0;
        if (name == "[heap]") {
            parts.heap += mb;
        } else if (name.empty()) {
            parts.anonymous += mb;
        } else if (name == self) {
            parts.program += mb;
        } else if (name.find(".so") != std::string::npos) {
            parts.libraries += mb;
            if (std::find(libraries.begin(), libraries.end(), name) == libraries.end()) libraries.push_back(name);
        } else if (name.find("/fonts/") != std::string::npos) {
            parts.fonts += mb;
        } else {
            parts.other += mb;
        }
    }
    parts.libraryCount = static_cast<int>(libraries.size());
    if (copyTo) std::ofstream(copyTo) << copy.str();
    return parts;
}

// Chunks in use in every arena and the blocks malloc mapped apart (large ones).
double heapMb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The heap the loop's thread holds: the main arena's chunks in use and every mapped block, other
// threads' arenas (a peer's threads in this process) left out. malloc_info gives each arena apart.
double mainThreadHeapMb() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return 0;
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, size);
    std::free(text);
    // The main arena's block runs up to the second arena's (or the totals after all arenas).
    const size_t first = info.find("<heap nr=\"0\">");
    const size_t next = info.find("<heap nr=", first + 1);
    const std::string arena = info.substr(first, next == std::string::npos ? std::string::npos : next - first);
    auto sizeOf = [&](const std::string& tag) -> double {
        const size_t at = arena.find(tag);
        if (at == std::string::npos) return 0;
        const size_t value = arena.find("size=\"", at) + 6;
        return std::stod(arena.substr(value, arena.find('"', value) - value));
    };
    const double inUse = sizeOf("<system type=\"current\"") - sizeOf("<total type=\"fast\"") -
                         sizeOf("<total type=\"rest\"");
    return (inUse + static_cast<double>(mallinfo2().hblkhd)) / (1024.0 * 1024.0);
}

// Where the plain visits' sums go (see measure()).
volatile double g_visitSink = 0;

// The plain visit: every display object of the stage's tree reached once, its place composed
// with its parent's and its look read, as any drawing of the tree must, and nothing drawn.
size_t visit(const rt::DisplayObject& o, const rt::Matrix& parent, double& sink) {
    const rt::Matrix m = o.matrix().then(parent);
    sink += m.tx + (o.visible() ? o.alpha() : 0);
    size_t n = 1;
    if (o.isContainer())
        for (const auto& c : static_cast<const rt::DisplayObjectContainer&>(o).children())
            n += visit(*c, m, sink);
    return n;
}

// ---- the servers, in a process of their own -------------------------------------------------

// The world a poker scene seats: eight players and the player himself, who sits at seat 4.
testkit::DemoTableWorld NineSeatWorld(int64_t iPlayerID) {
    testkit::DemoTableWorld world;
    world.iPlayerID = iPlayerID;
    world.iCoin = 500000;
    world.seats = {{0, "Somchai"}, {1, "Malee"}, {2, "Niran"}, {3, "Ploy"},
                   {5, "Kasem"},   {6, "Dao"},   {7, "Arun"},  {8, "Mali"}};
    return world;
}

// The gateway and the patch server a table scene talks to, run by this program with --servers so
// that their threads, buffers and the files they serve are not counted as the client's memory.
// Commands come one a line on standard input and each is answered with one line:
//   poker ID          the poker table's replies for the player ID    -> ok
//   send TEXT         one packet to the client                       -> ok
//   connections       connections accepted so far                    -> the count
//   expect PROTO      waits (bounded) for the next packet of a name  -> yes | no
int runServers(const fs::path& served) {
    testkit::TestGateway gateway;
    testkit::PatchServer patch(served);
    std::cout << gateway.port() << ' ' << patch.url("/") << std::endl;
    size_t taken = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (command == "poker") {
            testkit::ScriptDemoTableReplies(gateway, NineSeatWorld(std::stoll(argument)));
            std::cout << "ok" << std::endl;
        } else if (command == "send") {
            gateway.send(argument);
            std::cout << "ok" << std::endl;
        } else if (command == "connections") {
            std::cout << gateway.connectionCount() << std::endl;
        } else if (command == "expect") {
            bool found = false;
            for (int i = 0; i < 3000 && !found; ++i) {
                const std::vector<std::string> got = gateway.received();
                for (; taken < got.size() && !found; ++taken) {
                    const rt::Json p = rt::Json::parse(got[taken], nullptr, false);
                    found = p.is_object() && p.value("proto", "") == argument;
                }
                if (!found) ::usleep(1000);
            }
            std::cout << (found ? "yes" : "no") << std::endl;
        } else {
            break;
        }
    }
    return 0;
}

// The client's side of the servers' process: starts it and asks it, pumping the client's loop
// while the answer comes.
class ServersProcess {
public:
    ServersProcess(const fs::path& served, rt::EventLoop& loop) : loop_(loop) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const std::string folder = served.string();
        std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>("--servers"),
                                   const_cast<char*>(folder.c_str()), nullptr};
        if (posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        to_ = toChild[1];
        from_ = fromChild[0];
        ::fcntl(from_, F_SETFL, ::fcntl(from_, F_GETFL) | O_NONBLOCK);
        std::istringstream ports(answer(10000));
        ports >> gatewayPort_ >> patchBase_;
    }
    ~ServersProcess() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    ServersProcess(const ServersProcess&) = delete;
    ServersProcess& operator=(const ServersProcess&) = delete;

    bool ready() const { return gatewayPort_ != 0 && !patchBase_.empty(); }
    uint16_t gatewayPort() const { return gatewayPort_; }
    std::string url(const std::string& path) const { return patchBase_ + path.substr(1); }

    // The answer to one command line; empty when none came in time.
    std::string ask(const std::string& command, int64_t ms = 5000) {
        const std::string line = command + "\n";
        if (::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
        return answer(ms);
    }

private:
    std::string answer(int64_t ms) {
        std::string got;
        loop_.pumpUntil(
            [&] {
                char chunk[256];
                ssize_t n;
                while ((n = ::read(from_, chunk, sizeof chunk)) > 0) buffer_.append(chunk, static_cast<size_t>(n));
                const size_t end = buffer_.find('\n');
                if (end == std::string::npos) return false;
                got = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            },
            ms);
        return got;
    }

    rt::EventLoop& loop_;
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::string buffer_;
    uint16_t gatewayPort_ = 0;
    std::string patchBase_;
};

// ---- a table on the real shell ---------------------------------------------------------------

// The shell without its start-up road (opening, network check, patch list): the tables are
// entered as the zone hands over to them. Its lines go nowhere.
class BenchMain : public app::Main {
public:
    using app::Main::Main;
    void bcClientStartUp() override { bc::BasicClient::bcClientStartUp(); }
    void bcShowDebugMeg(const std::string&) override {}
    bool DebugViewReadsLines() const override { return false; }
};

rt::RenderOptions windowLook() {
    rt::RenderOptions look;
    look.clipBoxes = false;
    return look;
}

struct TableShell {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::Stage stage{kDrawWidth, kDrawHeight, &loop};
    fs::path dir;
    fs::path served;
    rt::Console::Sink previous;
    std::shared_ptr<BenchMain> root;
    std::unique_ptr<ServersProcess> servers;
    // The window's renderer, kept from the bare shell's frame to the table's.
    rt::FrameRenderer renderer;

    TableShell() {
        dir = fs::temp_directory_path() / ("bench-scene-" + std::to_string(::getpid()));
        served = dir / "served";
        fs::remove_all(dir);
        fs::create_directories(dir / "install");
        fs::create_directories(dir / "storage");
        fs::copy_file(CASINO_SOURCE_DIR "/assets/Config.txt", dir / "install" / "Config.txt");
        rt::Paths::setInstallRoot(dir / "install");
        rt::Paths::setStorageRoot(dir / "storage");
        previous = rt::Console::setSink([](std::string_view) {});
    }
    ~TableShell() {
        if (root) root->bcDoSocketClose(false);
        if (root && root->parent()) stage.removeChild(root.get());
        root.reset();
        rt::Console::setSink(previous);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Serve(const std::string& path, const std::string& package) {
        const fs::path to = served / path.substr(1);
        fs::create_directories(to.parent_path());
        fs::copy_file(fs::path(CASINO_BINARY_DIR) / "assets" / "packages" / package, to,
                      fs::copy_options::overwrite_existing);
    }
    // The shell on the stage with the shipped build settings, past its start-up, connected.
    bool Start(const std::string& sGameType, const std::string& sTablePath,
               const std::string& sGamePath) {
        fs::create_directories(served);
        servers = std::make_unique<ServersProcess>(served, loop);
        if (!servers->ready()) return false;
        root = std::make_shared<BenchMain>();
        std::ifstream in(CASINO_SOURCE_DIR "/assets/build_settings.json");
        std::stringstream text;
        text << in.rdbuf();
        root->g_mOrbParam->LoadBuildSettings(OrbParam::ParseBuildSettings(text.str()), "Linux");
        stage.addChild(root);
        loop.advance(1600);
        if (!root->bcClientIsReady()) return false;
        auto& m = *root;
        m.g_mOrbParam->sGameType = sGameType;
        m.g_mOrbParam->iLoadSWFUIMode = 1;
        m.g_mLobbyPathList->sGameUIFileName = servers->url(sTablePath);
        m.g_mLobbyPathList->sExternalGamePath = servers->url(sGamePath);
        m.g_mLobbyParam->iNetSignalList = rt::Json::array({100, 200, 300, 400});
        m.bcDoSocketConnect(false, "127.0.0.1", servers->gatewayPort());
        return loop.pumpUntil([&] { return m.bcGetSocketConnected(); }) &&
               loop.pumpUntil([&] { return servers->ask("connections") == "1"; });
    }
    template <class Controller>
    std::shared_ptr<Controller> Table() {
        auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(root->GetInterface("GameUI"));
        return module ? module->ezControllerAs<Controller>() : nullptr;
    }
    // The zone's hand-over: the shell loads and shows the table module.
    template <class Controller>
    std::shared_ptr<Controller> Enter() {
        root->EnterToGameUIProc("LobbyUI");
        loop.pumpUntil([&] {
            auto t = Table<Controller>();
            return t && t->stage() != nullptr;
        });
        return Table<Controller>();
    }
    // Packets from the gateway, run through the core's steps until they are handed out.
    void Deliver(const std::vector<rt::Json>& packets) {
        for (const auto& p : packets) servers->ask("send " + p.dump());
        auto& p = *root->bc_g_mGCTParam;
        loop.pumpUntil([&] { return p.sPacketBuffer.size() >= packets.size(); }, 2000);
        for (int i = 0; i < 40 && !p.sPacketBuffer.empty(); ++i) {
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }
    void Run(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 20) loop.advance(20);
    }
    // The heap of the bare shell as the window shows it, its frame drawn at the scene's size: what
    // the table adds over it is then the table's own, not the window's picture or the drawing's
    // first use. The window's shell has drawn the login screen's Thai and Latin lines before any
    // table opens, so one such line is drawn first: the text engine's first use (the Thai word
    // list, the font sets, the glyph caches) is the shell's, not the table's.
    double DrawnShellHeap() {
        auto line = std::make_shared<rt::TextField>();
        line->setDefaultTextFormat(rt::TextFormat("_sans", 14));
        line->setText(kShellLine);
        stage.addChild(line);
        renderer.draw(stage, kDrawWidth, kDrawHeight, windowLook());
        stage.removeChild(line.get());
        renderer.draw(stage, kDrawWidth, kDrawHeight, windowLook());
        return heapMb();
    }
    // The login screen's kind of line: Thai with Latin letters and digits.
    static constexpr const char* kShellLine =
        "\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x8D\xE0\xB8\x8A\xE0\xB8\xB5 Account 1,234,567";
};

// ---- the scenes ------------------------------------------------------------------------------

struct Scene {
    rt::EventLoop* loop = nullptr;
    rt::Stage* stage = nullptr;
    std::string what;  // what the scene shows, checked
    std::string error;
    // The heap before the table was entered, the bare shell drawn at the scene's size (tables only).
    double heapBeforeMb = -1;
    // The table built, before the first frame is drawn (tables only).
    double rssUndrawnMb = -1, heapUndrawnMb = -1;
};

// Nine seats: eight players and the player himself at seat 4, his two cards dealt and his turn
// running, the blinds before two seats.
bool pokerScene(TableShell& s, Scene& scene) {
    s.Serve("/TH/TXH/GameModule/TableMain.pkg", "TableMain.pkg");
    s.Serve("/TH/TXH/RoleSound/GameSound.pkg", "GameSound.pkg");
    if (!s.Start("TXHZON", "/TH/TXH/GameModule/TableMain.pkg", "/TH/TXH/")) return false;
    auto& m = *s.root;
    m.g_mGameParam->iGameID = 7000000001LL;
    m.g_mGameParam->iTableID = 1;
    const testkit::DemoTableWorld world = NineSeatWorld(m.g_mPlayerParam->iHstID);
    if (s.servers->ask("poker " + std::to_string(world.iPlayerID)) != "ok")
        return scene.error = "the gateway took no script", false;
    scene.heapBeforeMb = s.DrawnShellHeap();
    auto t = s.Enter<modules::poker::TXHGameUI>();
    if (!t) return scene.error = "the table module did not show", false;
    s.loop.pumpUntil([&] { return t->g_mTXHParam->bTableInfoFinish; });
    s.Run(2000);
    std::vector<rt::Json> hand = testkit::DemoHandStart(world, 4, 20000);
    s.Deliver(hand);
    s.Run(3000);
    s.Deliver(testkit::DemoHandAfterChoice(world, 20000, rt::Json::array({"AH", "KH"})));
    s.Run(2000);  // the deal's flight ends; the player's think time runs
    if (!t->g_mTXHParam->bTableInfoFinish) return scene.error = "no table information", false;
    scene.what = "poker table, 9 seats, status " + std::to_string(t->g_mTXHParam->iGameStatus);
    return true;
}

rt::Json diceSnapshot(int64_t iMe) {
    return {{"proto", "DCE2GCT_RSP_TABLE_INFO_PL"}, {"hst_id", iMe},
            {"game_index", 500},                    {"bet_time", 15},
            {"player_total", 12},                   {"outside_money", 25000},
            {"money", 0},                           {"nickname", "dicer"},
            {"autobet", 0},                         {"jackpot_money", 1234567},
            {"last_winner_dice", 3},                {"last_wai_dice", 9},
            {"draw_times", rt::Json::array()},      {"draw_dice", rt::Json::array()},
            {"award_times", rt::Json::array()},     {"award_dice", rt::Json::array()},
            {"award_win_money", rt::Json::array()}, {"award_gw_money", rt::Json::array()}};
}

// Round 501 closed, its result in: the cup, the wheel and the result run animate.
bool diceScene(TableShell& s, Scene& scene) {
    s.Serve("/TH/TRIDIE/GameModule/TableMain.pkg", "dice_table.pkg");
    s.Serve("/TH/TRIDIE/RoleSound/RoleSound.pkg", "dice_rolesound.pkg");
    if (!s.Start("DCEZON", "/TH/TRIDIE/GameModule/TableMain.pkg", "/TH/TRIDIE/")) return false;
    auto& m = *s.root;
    constexpr int64_t kMe = 7001;
    m.bc_g_mGCTParam->sNickname = "dicer";
    m.g_mGameParam->iGameID = 7000000001LL;
    m.g_mGameParam->iTableID = 42;
    m.g_mPlayerParam->iHstID = kMe;
    m.g_mPlayerParam->iPlayCoin = 25000;
    m.g_mZoneParam->mZoneInfo["iSelectZoneIndex"] = 0;
    m.g_mLanguageObj["GameParam2"] = "100=500=1000";
    m.g_mLanguageObj["GameParam3"] = "1000=5000=10000";
    m.g_mLanguageObj["GameParam8"] = "300=3000";
    scene.heapBeforeMb = s.DrawnShellHeap();
    auto t = s.Enter<modules::dice::DCEGameUI>();
    if (!t) return scene.error = "the table module did not show", false;
    s.loop.pumpUntil([&] { return !t->g_mSoundControl || t->g_mSoundControl->IsLoaded(); });
    s.Deliver({diceSnapshot(kMe)});
    s.Deliver({{{"proto", "DCE2GCT_GAMEPLAY_ROLL_DICE_PL"}}});
    s.loop.advance(3000);
    s.Deliver({{{"proto", "DCE2GCT_GAMEPLAY_START2BET_PL"}, {"game_index", 501},
                {"bet_time", 3},                            {"jackpot_money", 1234567},
                {"player_total", 200},                      {"last_winner_dice", 4},
                {"last_wai_dice", 10}}});
    for (int i = 0; i < 5 && t->g_mDCEParam->iGameStatus != 2; ++i) s.loop.advance(930);
    s.Deliver({{{"proto", "DCE2GCT_GAMEPLAY_PLAYER_RESULT_PL"},
                {"game_index", 501},
                {"hst_id", kMe},
                {"gw_multiple", 2},
                {"gw_lamp", rt::Json::array({7})},
                {"gw_money", rt::Json::array({0})},
                {"gw_total", 0},
                {"win_type", rt::Json::array({7})},
                {"win_money", rt::Json::array({2000})},
                {"win_total", 2000},
                {"money", 12000},
                {"outside_money", 24000}}});
    s.Deliver({{{"proto", "DCE2GCT_GAMEPLAY_GAME_RESULT_PL"},
                {"game_index", 501},
                {"draw_time", "12:28:10:05:30"},
                {"jackpot_money", 1300000},
                {"dice", rt::Json::array({3, 4, 6})},
                {"checks", rt::Json::array({7, 13})},
                {"win_names", rt::Json::array()},
                {"win_money", rt::Json::array()},
                {"total_win_players", 0},
                {"draw_times", rt::Json::array({"12:28:10:05:30"})},
                {"draw_dice", rt::Json::array({rt::Json::array({3, 4, 6})})}}});
    const auto& p = *t->g_mDCEParam;
    for (int i = 0; i < 6000 && !(p.iGameStepMax == 40 && p.iGameNowStep == 22); ++i)
        s.loop.advance(1);
    if (p.iGameNowStep != 22) return scene.error = "the result run did not start", false;
    scene.what = "dice result run, step " + std::to_string(p.iGameNowStep);
    return true;
}

// The betting closed and the race started: the runners and the camera move.
bool raceScene(TableShell& s, Scene& scene) {
    s.Serve("/TH/EQ/GameSwf/TableMain.pkg", "race_TableMain.pkg");
    for (const char* bgm : {"GameBGM000", "GameBGM001", "GameBGM002", "GameBGM003", "GameBGM004",
                            "GameBGM005"})
        s.Serve(std::string("/TH/EQ/GameModule/BGM/") + bgm + ".pkg",
                std::string("race_") + bgm + ".pkg");
    if (!s.Start("SLTEQ", "/TH/EQ/GameSwf/TableMain.pkg", "/TH/EQ/")) return false;
    auto& m = *s.root;
    m.g_mPlayerParam->iHstID = 9001;
    m.g_mPlayerParam->iGuildID = 0;
    m.g_mPlayerParam->sId_level = "simple";
    m.g_mZoneParam->EQ_ZoneID = 3;
    scene.heapBeforeMb = s.DrawnShellHeap();
    m.bc_g_mGCTParam->bPausePktRun = true;
    m.bc_g_mGCTParam->bPauseMainLoopCheck = true;
    auto t = s.Enter<modules::race::EQTableMain>();
    if (!t) return scene.error = "the table module did not show", false;
    t->g_random = std::make_shared<rt::SeededRandom>(46);
    s.loop.pumpUntil([&] { return t->g_loadend; });
    s.stage.pulse();
    if (s.servers->ask("expect GCT2GWY_REQ_MATCH_TABLE") != "yes")
        return scene.error = "no match request", false;
    s.Deliver({{{"proto", "GWY2GCT_NTF_START_TABLE"},
                {"payload", rt::Json{{"table_id", 0}, {"mis_id", 7}}.dump()}}});
    s.Deliver({{{"proto", "EQN2GCT_RSP_TABLEINFO_PL"}, {"credit_money", 1000}, {"money", 5000},
                {"nickname", "rider"}, {"treat_tickets", 0}}});
    rt::Json horses = rt::Json::array();
    for (int h = 1; h <= 8; ++h)
        horses.push_back({0, 0, "Horse" + std::to_string(h), 3, 0, "red", rt::Json::array()});
    s.Deliver({{{"proto", "EQN2CLT_NTF_START_BET_PL"}, {"countdown", 20}, {"horses_info", horses},
                {"odds_info", rt::Json::array()}, {"player_count", 3}, {"event_id", 5},
                {"isAFS", 0}, {"AFS_bets", rt::Json::array()}, {"isTicket", 0},
                {"Ticket_bets", rt::Json::array()}, {"treat_ticket", 0}},
               {{"proto", "EQN2CLT_NTF_STOP_BET_PL"}}});
    rt::Json rows = rt::Json::array();
    const int order[] = {5, 3, 1, 8, 2, 7, 4, 6};
    for (int k = 0; k < 8; ++k) {
        const int f = 130 - 6 * k;
        rows.push_back({order[k], 0, f, f, f, 100 + k, f, f, f});
    }
    s.Deliver({{{"proto", "EQN2CLT_NTF_START_RACE_PL"}, {"prize_type", 0}, {"classic_times", 3},
                {"rank_no_list_S", rows},
                {"gold_measure", {0, 0, 150, 150, 150, 0, 150, 150, 150}}, {"jackpot_has", 0},
                {"jackpot_hst_id", 0}, {"fivestar_has", 0}, {"player_tickets", ""}}});
    // Past the opening (status 6) into the race itself (0), two seconds on.
    for (int i = 0; i < 3000 && t->g_GameStatus != 0; ++i) s.loop.advance(20);
    s.Run(2000);
    scene.what = "race, status " + std::to_string(t->g_GameStatus);
    if (t->g_GameStatus != 0) return scene.error = scene.what + " (not running)", false;
    return true;
}

// ---- the measurement -------------------------------------------------------------------------

struct Figures {
    double logicMs = 0, drawMs = 0, unchangedMs = 0, visitMs = 0;
    size_t objects = 0;
    double rss = 0, heap = 0, heapAdded = -1;
    uint64_t frameHash = 0;  // of the last frame's pixels: the same scene draws the same
    int changedFrames = 0;     // frames whose logic changed what the stage shows
    int redrawnUnchanged = 0;  // unchanged frames drawn all the same (a fault)
    int framesUnlikeWhole = 0;  // kept frames whose pixels are not a whole drawing's (a fault)
    double wholeMs = 0;         // the frame drawn whole, fresh
    double drawnShare = 0;      // of the frame's area, drawn again in a changed frame (median)
};

uint64_t pixelHash(const rt::BitmapData& picture) {
    uint64_t h = 1469598103934665603ULL;
    for (uint32_t p : picture.pixels()) h = (h ^ p) * 1099511628211ULL;
    return h;
}

// With BENCH_SCENES_CHANGES set: what one frame's logic changed (each object stamped by a
// shown change, by its path of names) and the boxes the kept renderer drew again.
void listChanges(const rt::DisplayObject& o, uint64_t since, const std::string& path) {
    const std::string here = path + "/" + (o.name().empty() ? std::string(o.className()) : o.name());
    if (o.changedAt() > since) {
        const rt::Rectangle& b = o.drawRecord().bounds;
        std::printf("    changed %s at %.0f,%.0f %.0fx%.0f\n", here.c_str(), b.x, b.y, b.width, b.height);
    }
    if (o.isContainer())
        for (const auto& c : static_cast<const rt::DisplayObjectContainer&>(o).children())
            listChanges(*c, since, here);
}

// `renderer` is the window's, its picture kept from frame to frame.
Figures measure(Scene& scene, rt::FrameRenderer& renderer) {
    Figures f;
    rt::EventLoop& loop = *scene.loop;
    rt::Stage& stage = *scene.stage;
    const auto frameMs = static_cast<int64_t>(1000.0 / stage.frameRate() + 0.5);
    const rt::RenderOptions look = windowLook();
    renderer.draw(stage, kDrawWidth, kDrawHeight, look);
    std::vector<double> logic, draw, plain, unchanged, whole, area;
    double sink = 0;
    // First the window's own frames, nothing else between them: a whole drawing in the same
    // loop would push the tree out of the caches and make the plain visit (c) dearer than the
    // window ever sees it. Then the next frames again, each also drawn whole by a fresh
    // drawing: its cost, and the pixels the kept frame must hold.
    for (int pass = 0; pass < 2; ++pass) {
        const bool windowFrames = pass == 0;
        for (int i = 0; i < kFrames; ++i) {
            const uint64_t before = stage.changeCount(), ownBefore = stage.ownChangeCount();
            double t0 = threadCpuMs();
            loop.advance(frameMs);
            double t1 = threadCpuMs();
            const bool changed = stage.changeCount() != before;
            renderer.drawIfChanged(stage, kDrawWidth, kDrawHeight, look);
            double t2 = threadCpuMs();
            if (!windowFrames) {
                const auto fresh = rt::renderToBitmap(stage, kDrawWidth, kDrawHeight, look);
                whole.push_back(threadCpuMs() - t2);
                f.framesUnlikeWhole += fresh->pixels() != renderer.frame()->pixels();
                continue;
            }
            f.changedFrames += changed;
            f.objects = visit(stage, rt::Matrix{}, sink);
            double t3 = threadCpuMs();
            // Nothing changed since the drawing: the window's frame costs only the question.
            const bool drew = renderer.drawIfChanged(stage, kDrawWidth, kDrawHeight, look);
            double t4 = threadCpuMs();
            double drawnArea = 0;
            for (const rt::Rectangle& r : renderer.lastDamage()) drawnArea += r.width * r.height;
            if (i == kFrames / 2 && std::getenv("BENCH_SCENES_CHANGES")) {
                std::printf("  frame %d: %zu boxes drawn again\n", i, renderer.lastDamage().size());
                for (const rt::Rectangle& r : renderer.lastDamage())
                    std::printf("    box %.0f,%.0f %.0fx%.0f\n", r.x, r.y, r.width, r.height);
                listChanges(stage, ownBefore, "");
            }
            if (changed) {
                area.push_back(drawnArea / (double(kDrawWidth) * kDrawHeight));
                draw.push_back(t2 - t1);
            }
            logic.push_back(t1 - t0);
            plain.push_back(t3 - t2);
            unchanged.push_back(t4 - t3);
            f.redrawnUnchanged += drew;
        }
    }
    f.wholeMs = median(whole);
    // The frames the window draws are those their logic changed; with none, the scene's cost
    // is that of drawing it whole.
    f.drawMs = draw.empty() ? f.wholeMs : median(draw);
    f.drawnShare = area.empty() ? 0 : median(area);
    f.frameHash = pixelHash(*renderer.frame());
    f.logicMs = median(logic);
    f.visitMs = median(plain);
    f.unchangedMs = median(unchanged);
    f.rss = rssMb();
    f.heap = heapMb();
    if (scene.heapBeforeMb >= 0) f.heapAdded = f.heap - scene.heapBeforeMb;
    // The visits' sum is kept, so the visit cannot be left out.
    g_visitSink = g_visitSink + sink;
    return f;
}

// The memory as the window leaves the scene: its first frame drawn whole by the kept renderer,
// then the frames the scene's logic makes, each drawn again only where it changed, and nothing
// else (measure() also draws every frame whole with fresh renderers of its own, which the window
// never does, and whose freed pictures malloc keeps).
struct WindowMemory {
    double rss = 0, heap = 0, heapAdded = -1;
    ResidentParts parts;
    uint64_t frameHash = 0;
};

WindowMemory windowMemory(Scene& scene, rt::FrameRenderer& renderer) {
    rt::Stage& stage = *scene.stage;
    const auto frameMs = static_cast<int64_t>(1000.0 / stage.frameRate() + 0.5);
    const rt::RenderOptions look = windowLook();
    renderer.draw(stage, kDrawWidth, kDrawHeight, look);
    for (int i = 0; i < kFrames; ++i) {
        scene.loop->advance(frameMs);
        renderer.drawIfChanged(stage, kDrawWidth, kDrawHeight, look);
    }
    WindowMemory m;
    m.frameHash = pixelHash(*renderer.frame());
    m.rss = rssMb();
    m.heap = heapMb();
    m.parts = residentParts();
    if (scene.heapBeforeMb >= 0) m.heapAdded = m.heap - scene.heapBeforeMb;
    return m;
}

// With BENCH_SCENES_LEAVE=1 the memory run ends at once after its line, nothing freed, so that a
// heap profiler (heaptrack) lists what the scene holds as never freed.
void leaveAtTheSceneIfAsked() {
    if (!std::getenv("BENCH_SCENES_LEAVE")) return;
    std::fflush(stdout);
    std::_Exit(0);
}

void printWindowMemory(const std::string& name, const WindowMemory& m, double rssGoal, double heapGoal) {
    auto goal = [](double g) { return g > 0 ? " (goal <= " + std::to_string(g).substr(0, 4) + ")" : std::string(); };
    const ResidentParts& p = m.parts;
    std::printf("%-8s memory as the window leaves it after %d frames (last frame %016llx): RSS %.1f MB%s, "
                "heap in use %.1f MB",
                name.c_str(), kFrames, static_cast<unsigned long long>(m.frameHash), m.rss,
                goal(rssGoal).c_str(), m.heap);
    if (m.heapAdded >= 0)
        std::printf(", the table added %.1f MB over the bare shell drawn at %d x %d with a line of text%s", m.heapAdded, kDrawWidth, kDrawHeight, goal(heapGoal).c_str());
    std::printf("\n  the RSS lies in: the heap %.1f MB, other anonymous memory %.1f (arenas, mapped blocks, "
                "stacks), the program's file %.1f, %d shared libraries %.1f, font files %.1f, the rest %.1f\n",
                p.heap, p.anonymous, p.program, p.libraryCount, p.libraries, p.fonts, p.other);
}

void printFigures(const std::string& name, const Scene& scene, const Figures& f,
                  double drawGoal, double heapGoal) {
    auto goal = [](double g) { return g > 0 ? " (goal <= " + std::to_string(g).substr(0, 4) + ")" : std::string(); };
    std::printf("%-8s %s, %zu display objects, last frame %016llx\n", name.c_str(),
                scene.what.c_str(), f.objects, static_cast<unsigned long long>(f.frameHash));
    std::printf("  (a) logic %.4f ms  (b) drawing %.4f ms  (c) visit %.4f ms  a/c %.2f  b/c %.2f%s\n",
                f.logicMs, f.drawMs, f.visitMs, f.logicMs / f.visitMs, f.drawMs / f.visitMs,
                goal(drawGoal).c_str());
    std::printf("  (b) unchanged stage %.4f ms  b/c %.4f (goal <= 1), redrawn %d; frames changed "
                "by their logic %d of %d\n",
                f.unchangedMs, f.unchangedMs / f.visitMs, f.redrawnUnchanged, f.changedFrames,
                kFrames);
    std::printf("  (b) is the kept renderer's drawing of the frames their logic changed (of none: the "
                "frame drawn whole); drawn whole %.4f ms (b/c %.2f); a changed frame draws %.1f%% "
                "of its area again; kept frames unlike a whole drawing: %d of %d\n",
                f.wholeMs, f.wholeMs / f.visitMs, 100 * f.drawnShare, f.framesUnlikeWhole, kFrames);
    std::printf("  after these frames and their whole drawings: RSS %.1f MB  heap in use %.1f MB", f.rss,
                f.heap);
    if (f.heapAdded >= 0)
        std::printf("  heap the table added over the bare shell drawn at %d x %d with a line of text %.1f MB%s", kDrawWidth, kDrawHeight, f.heapAdded, goal(heapGoal).c_str());
    std::printf("\n");
    if (scene.rssUndrawnMb >= 0)
        std::printf("  before the table's first frame was drawn: RSS %.1f MB, heap in use %.1f MB (the "
                    "drawing holds the rest)\n",
                    scene.rssUndrawnMb, scene.heapUndrawnMb);
}

int runTableScene(const std::string& name, bool memoryOnly) {
    TableShell shell;
    Scene scene;
    scene.loop = &shell.loop;
    scene.stage = &shell.stage;
    bool ok = false;
    double drawGoal = 0, rssGoal = 0, heapGoal = 0;
    if (name == "poker") {
        ok = pokerScene(shell, scene);
        drawGoal = 10;
        rssGoal = 40;
        heapGoal = 8;
    } else if (name == "dice") {
        ok = diceScene(shell, scene);
    } else if (name == "race") {
        ok = raceScene(shell, scene);
        drawGoal = 10;
    }
    if (!ok) {
        std::printf("%-8s not built: %s\n", name.c_str(),
                    scene.error.empty() ? "the shell did not start" : scene.error.c_str());
        return 1;
    }
    scene.rssUndrawnMb = rssMb();
    scene.heapUndrawnMb = heapMb();
    rt::FrameRenderer& renderer = shell.renderer;
    if (memoryOnly) {
        printWindowMemory(name, windowMemory(scene, renderer), rssGoal, heapGoal);
        leaveAtTheSceneIfAsked();
        return 0;
    }
    Figures f = measure(scene, renderer);
    printFigures(name, scene, f, drawGoal, heapGoal);
    return 0;
}

// A folder for one pc demo run, the built assets copied in; removed with the object.
struct DemoRunFolder {
    fs::path dir;
    explicit DemoRunFolder(const std::string& name)
        : dir(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "caller");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    }
    ~DemoRunFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    DemoRunFolder(const DemoRunFolder&) = delete;
    DemoRunFolder& operator=(const DemoRunFolder&) = delete;
    pc::Folders folders() const { return {dir / "assets", dir / "storage", dir / "caller", {}}; }
};

pc::Options demoOptions() {
    pc::ParsedArgs parsed = pc::ParseArgs({"--demo"});
    parsed.options.pingSeconds = 0;
    return parsed.options;
}

// The pc demo run on the manual clock, its player held as the lobby first shows settled.
int runLobbyScene(bool memoryOnly) {
    const DemoRunFolder folder("bench-lobby");
    std::ostringstream out;
    int rc = 1;
    {
        pc::PcRun run(demoOptions(), folder.folders(), std::make_shared<rt::ManualClock>(), out);
        auto lobby = [&]() -> MobileLobby::MobileLobbyUI* {
            app::Main* root = run.Root();
            return root ? dynamic_cast<MobileLobby::MobileLobbyUI*>(root->g_mLobbyUI_mc.get())
                        : nullptr;
        };
        auto atRest = [&] {
            auto* l = lobby();
            return l && l->stage() && l->GetNowWorkName() == "Lobby" &&
                   run.Root()->bc_g_mGCTParam->sNowWorkName == "LobbyUI" &&
                   run.Root()->bc_g_mGCTParam->iLoadingStatus <= 1;
        };
        if (run.Start()) {
            for (int i = 0; i < 6000 && !atRest() && !run.Done(); ++i) {
                run.Loop().advance(50);
                run.Loop().pumpUntil([&] { return run.Done(); }, 2);
            }
            if (atRest()) {
                run.HoldPlayer(true);
                // What the lobby's arrival started settles first.
                for (int i = 0; i < 5; ++i) {
                    run.Loop().advance(1000);
                    run.Loop().pumpUntil([] { return false; }, 5);
                }
                Scene scene;
                scene.loop = &run.Loop();
                scene.stage = run.RunStage();
                scene.what = "idle lobby of the demo run";
                rt::FrameRenderer renderer;
                if (memoryOnly) {
                    printWindowMemory("lobby", windowMemory(scene, renderer), 0, 0);
                    leaveAtTheSceneIfAsked();
                } else {
                    Figures f = measure(scene, renderer);
                    printFigures("lobby", scene, f, 0, 0);
                }
                rc = 0;
            } else {
                std::printf("lobby    not reached: the demo run did not settle in the lobby\n");
            }
        }
        run.Finish();
    }
    return rc;
}


// The demo run's road to its poker table on the manual clock, every changed frame drawn as the
// window draws it: the player logs in, walks the lobby and the poker zone and sits at the table,
// which the demo's gateway, scripted again as the zone shows, seats with eight other players;
// held there at his turn, with the hand dealt. What the table holds is counted over the lobby with
// the zone entered, at the last frame before the table module was made, on the loop's thread
// only: the demo world's servers run on threads of their own in this process.
int runPokerRoadScene() {
    const DemoRunFolder folder("bench-road");
    std::ostringstream out;
    int rc = 1;
    {
        pc::PcRun run(demoOptions(), folder.folders(), std::make_shared<rt::ManualClock>(), out);
        auto table = [&]() -> std::shared_ptr<modules::poker::TXHGameUI> {
            auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(run.Root()->GetInterface("GameUI"));
            return module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
        };
        auto zoneShown = [&] {
            auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(run.Root()->g_mLobbyUI_mc.get());
            auto zone = lobby ? std::dynamic_pointer_cast<modules::poker::TXHZone>(lobby->GetModuleRoot("ZoneUI"))
                              : nullptr;
            return zone && zone->stage() != nullptr;
        };
        auto atTurn = [&] {
            auto t = table();
            if (!t || !t->stage() || !t->g_mTXHParam || !t->g_mMyDataTmp) return false;
            const int32_t mine = t->g_mMyDataTmp->iSeatID;
            return t->g_mTXHParam->iGameStatus == 3 && mine != -1 && t->g_mTXHParam->iNowPlayerIndex == mine;
        };
        rt::FrameRenderer renderer;
        const rt::RenderOptions look = windowLook();
        double lobbyHeap = -1;
        double lobbyRss = 0;
        // The nine-seat table's answers, over the demo's own table replies; its card choice is
        // stepped here, as the demo's player steps the demo's own.
        std::shared_ptr<testkit::DemoCardChoice> choice;
        if (run.Start()) {
            for (int i = 0; i < 20000 && !atTurn() && !run.Done(); ++i) {
                run.Loop().advance(20);
                run.Loop().pumpUntil([&] { return run.Done(); }, 1);
                if (run.RunStage()) renderer.drawIfChanged(*run.RunStage(), kDrawWidth, kDrawHeight, look);
                if (run.Root() && !run.Root()->GetInterface("GameUI") && zoneShown()) {
                    if (!choice) {
                        testkit::DemoTableWorld world = NineSeatWorld(run.Root()->g_mPlayerParam->iHstID);
                        world.iCoin = run.Root()->g_mPlayerParam->iPlayCoin;
                        choice = testkit::ScriptDemoTableReplies(*run.DemoGatewayPeer(), world);
                    }
                    lobbyHeap = mainThreadHeapMb();
                    lobbyRss = rssMb();
                }
                if (choice) choice->Step(*run.DemoGatewayPeer(), run.Loop().getTimer());
            }
            if (atTurn() && lobbyHeap >= 0) {
                run.HoldPlayer(true);
                for (int i = 0; i < 100; ++i) {
                    run.Loop().advance(20);
                    run.Loop().pumpUntil([] { return false; }, 1);
                    renderer.drawIfChanged(*run.RunStage(), kDrawWidth, kDrawHeight, look);
                    choice->Step(*run.DemoGatewayPeer(), run.Loop().getTimer());
                }
                Scene scene;
                scene.loop = &run.Loop();
                scene.stage = run.RunStage();
                auto t = table();
                int seated = 0;
                for (const auto& seat : t->g_mPlayerData) seated += seat && seat->iHstID != 0;
                scene.what = "the demo's poker table from the lobby, " + std::to_string(seated) +
                             " seated, status " + std::to_string(t->g_mTXHParam->iGameStatus);
                Figures f = measure(scene, renderer);
                const double heap = mainThreadHeapMb();
                printFigures("road", scene, f, 0, 0);
                std::printf("  the loop's thread: heap %.1f MB at the table, %.1f MB in the lobby with the "
                            "zone: the table added %.1f MB (goal <= 8.00); RSS %.1f -> %.1f MB (the demo "
                            "world's servers in the process)\n",
                            heap, lobbyHeap, heap - lobbyHeap, lobbyRss, f.rss);
                rc = 0;
            } else {
                std::printf("road     not reached: the demo run did not come to its turn at the table\n");
            }
        }
        run.Finish();
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--servers") == 0) return runServers(argv[2]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--scene") == 0) {
        const std::string name = argv[2];
        const bool memoryOnly = argc == 4 && std::strcmp(argv[3], "--memory") == 0;
        rt::installBitmapDrawHandler();
        if (name == "road") return runPokerRoadScene();
        return name == "lobby" ? runLobbyScene(memoryOnly) : runTableScene(name, memoryOnly);
    }
    std::printf("per frame, CPU of the loop's thread, median of %d frames; drawing at %d x %d\n",
                kFrames, kDrawWidth, kDrawHeight);
    std::fflush(stdout);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    int failed = 0;
    for (const char* name : {"poker", "road", "dice", "race", "lobby"}) {
        const std::string command = "'" + self + "' --scene " + std::string(name);
        failed += std::system(command.c_str()) != 0;
        // The memory at the scene as the window leaves it, in a process of its own.
        if (std::strcmp(name, "road") != 0) failed += std::system((command + " --memory").c_str()) != 0;
    }
    return failed ? 1 : 0;
}
