#include "apps/pc/PcRun.h"
#include "apps/player/Road.h"
#include "apps/player/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BasicClient/DebugLog.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUI.h"
#include "OrbAPI/LanguageText.h"
#include "app/Main.h"
#include "lobby_screens/ProfileUI.h"
#include "modules/dice/zone/DCEZone.h"
#include "modules/dice/zone/DCEZoneUI.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/native/Device.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoGateway.h"
#include "testkit/DemoWeb.h"
#include "tests/LayoutCheck.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(PcArgs, EveryBadArgumentIsOneLineNamingTheOptionAndExitsTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stage.png"}, "unknown option stage.png"},
        {{"--seconds"}, "option --seconds needs a value"},
        {{"--seconds", "--demo"}, "option --seconds needs a value"},
        {{"--package"}, "option --package needs a value"},
        {{"--snapshot", ""}, "option --snapshot needs a value"},
        {{"--seconds", "abc"}, "option --seconds: abc is not a number"},
        {{"--seconds", "5s"}, "option --seconds: 5s is not a number"},
        {{"--seconds", "-1"}, "option --seconds: -1 is out of range"},
        {{"--seconds", "0"}, "option --seconds: 0 is out of range"},
        {{"--seconds", "86400.5"}, "option --seconds: 86400.5 is out of range"},
        {{"--seconds", "99999999999999999999999999999999"},
         "option --seconds: 99999999999999999999999999999999 is out of range"},
        // Decimal numbers only: no blanks, exponents, hexadecimal or words.
        {{"--seconds", "1e3"}, "option --seconds: 1e3 is not a number"},
        {{"--seconds", "inf"}, "option --seconds: inf is not a number"},
        {{"--seconds", "nan"}, "option --seconds: nan is not a number"},
        {{"--seconds", " 0x0.5"}, "option --seconds:  0x0.5 is not a number"},
        {{"--seconds", "0x10"}, "option --seconds: 0x10 is not a number"},
        {{"--seconds", " 5"}, "option --seconds:  5 is not a number"},
        {{"--seconds", "5 "}, "option --seconds: 5  is not a number"},
        {{"--seconds", "."}, "option --seconds: . is not a number"},
        {{"--seconds", "1.2.3"}, "option --seconds: 1.2.3 is not a number"},
        {{"--ping-seconds", " 3"}, "option --ping-seconds:  3 is not a whole number"},
        {{"--ping-seconds", "0x3"}, "option --ping-seconds: 0x3 is not a whole number"},
        {{"--stage"}, "option --stage needs a value"},
        {{"--stage", "812"}, "option --stage: 812 is not a size WxH"},
        {{"--stage", "812x"}, "option --stage: 812x is not a size WxH"},
        {{"--stage", "x375"}, "option --stage: x375 is not a size WxH"},
        {{"--stage", "812X375"}, "option --stage: 812X375 is not a size WxH"},
        {{"--stage", "+812x375"}, "option --stage: +812x375 is not a size WxH"},
        {{"--stage", "0x10"}, "option --stage: 0x10 is out of range"},
        {{"--stage", "812x99"}, "option --stage: 812x99 is out of range"},
        {{"--stage", "9000x375"}, "option --stage: 9000x375 is out of range"},
        {{"--ping-seconds", "1.5"}, "option --ping-seconds: 1.5 is not a whole number"},
        {{"--ping-seconds", "0"}, "option --ping-seconds: 0 is out of range"},
        {{"--ping-seconds", "99999999999"}, "option --ping-seconds: 99999999999 is out of range"},
        {{"--demo", "--help", "--nope"}, "unknown option --nope"},
        {{"--phone", "windows"}, "option --phone: windows is not android or ios"},
        {{"--phone"}, "option --phone needs a value"},
        {{"--snapshot-at"}, "option --snapshot-at needs a value"},
        // The text says when to take a picture; without one it would only cut the run short.
        {{"--snapshot-at", "lobby"}, "option --snapshot-at needs --snapshot FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::ostringstream out, err;
        EXPECT_EQ(pc::RunProgram(c.args, out, err), pc::kExitBadArgument);
        EXPECT_EQ(out.str(), "");  // nothing started
        const std::vector<std::string> lines = Lines(err.str());
        ASSERT_EQ(lines.size(), 1u) << err.str();
        EXPECT_EQ(lines[0].rfind("pc: " + c.message, 0), 0u) << lines[0];
    }
}

TEST(PcArgs, ReadsGoodValuesAndTheDemoDefaults) {
    pc::ParsedArgs p = pc::ParseArgs({"--seconds", "2.5", "--ping-seconds", "3", "--snapshot",
                                      "a.png", "--outline", "--stage", "812x375"});
    ASSERT_EQ(p.error, "");
    EXPECT_DOUBLE_EQ(p.options.seconds, 2.5);
    EXPECT_EQ(p.options.stageWidth, 812);
    EXPECT_EQ(p.options.stageHeight, 375);
    for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
             {"3", 3}, {"+3", 3}, {"0.25", 0.25}, {".5", 0.5}, {"86400", 86400}}) {
        const pc::ParsedArgs q = pc::ParseArgs({"--seconds", text});
        EXPECT_EQ(q.error, "") << text;
        EXPECT_DOUBLE_EQ(q.options.seconds, value) << text;
    }
    EXPECT_EQ(pc::ParseArgs({}).options.stageWidth, 960);
    EXPECT_EQ(pc::ParseArgs({}).options.stageHeight, 540);
    EXPECT_EQ(p.options.pingSeconds, 3);
    EXPECT_EQ(p.options.snapshot, "a.png");
    EXPECT_TRUE(p.options.outline);
    EXPECT_EQ(p.options.package, "");
    p = pc::ParseArgs({"--demo"});
    EXPECT_EQ(p.options.pingSeconds, 1);
    EXPECT_EQ(p.options.package, "");
    // The demo ends with its last step, within a bound on the whole road.
    EXPECT_DOUBLE_EQ(p.options.seconds, 240);
    EXPECT_TRUE(p.options.endWithSteps);
    EXPECT_DOUBLE_EQ(pc::ParseArgs({"--demo", "--seconds", "3"}).options.seconds, 3);
    EXPECT_FALSE(p.options.outline);
    // A window runs until it is closed, unless a time is given.
    EXPECT_DOUBLE_EQ(pc::ParseArgs({"--window"}).options.seconds, 86400);
    EXPECT_DOUBLE_EQ(pc::ParseArgs({"--window", "--seconds", "5"}).options.seconds, 5);
    EXPECT_DOUBLE_EQ(pc::ParseArgs({"--seconds", "5", "--window"}).options.seconds, 5);
}

TEST(PcArgs, HelpListsEveryOptionOnItsOwnLineAndExitsZero) {
    std::ostringstream out, err;
    EXPECT_EQ(pc::RunProgram({"--help"}, out, err), pc::kExitOk);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    for (const char* option :
         {"--demo", "--seconds S", "--ping-seconds N", "--package NAME", "--snapshot FILE",
          "--snapshot-at TEXT", "--outline", "--verbose", "--window", "--help", "--stage WxH"}) {
        size_t lines = 0;
        for (const std::string& l : Lines(text)) lines += l.find(std::string("  ") + option) == 0;
        EXPECT_EQ(lines, 1u) << option;
    }
}

// An output stream that calls `seen` with each line the run says, as it says it (before the run
// goes on), so that a test can look at the screen the line speaks of.
struct LineTap : std::stringbuf {
    std::function<void(const std::string&)> seen;
    std::string line;
    int overflow(int c) override {
        if (c == '\n') {
            if (seen) seen(line);
            line.clear();
        } else if (c != EOF) {
            line.push_back(static_cast<char>(c));
        }
        return std::stringbuf::overflow(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) overflow(s[i]);
        return n;
    }
};

// Whether `d` and its ancestors are all shown.
bool Shown(const rt::DisplayObject& d) {
    for (const rt::DisplayObject* at = &d; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

// The profile card shown on the stage, or null.
std::shared_ptr<rt::DisplayObject> ShownCard(rt::DisplayObjectContainer& from) {
    for (int32_t i = 0; i < from.numChildren(); ++i) {
        auto child = from.getChildAt(i);
        if (!child || !child->visible()) continue;
        if (std::dynamic_pointer_cast<lobby_screens::ProfileUI>(child)) return child;
        if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child))
            if (auto found = ShownCard(*box)) return found;
    }
    return nullptr;
}

// Why the text fields `panel` shows are not readable on the stage: the first field covered by
// something the panel draws later, cut at its box, cut by the stage's edge or showing the text
// for a missing language key; "" when all are.
// A field wholly off the stage is out of view by design (a closed drawer) and not counted.
std::string UnreadableTexts(const rt::DisplayObject& panel, const rt::Stage& stage) {
    const rt::Rectangle screen{0, 0, static_cast<double>(stage.stageWidth()),
                               static_cast<double>(stage.stageHeight())};
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(panel)) {
        const auto* field = dynamic_cast<const rt::TextField*>(p.obj);
        if (!field) continue;
        if (std::string why = layoutcheck::Unreadable(*field, panel); !why.empty()) return why;
        // The stand-in for a key the language file lacks reads as an error to the player.
        if (field->text().find(OrbAPI::kMissingLanguageText) != std::string::npos)
            return field->name() + " shows the text for a language key the language file lacks";
        const rt::Rectangle box = field->getBounds(&stage);
        // Wholly off the stage is out of view by design (a closed drawer), not cut.
        if (box.intersection(screen).isEmpty()) continue;
        if (box.x < -0.5 || box.y < -0.5 || box.right() > screen.right() + 0.5 ||
            box.bottom() > screen.bottom() + 0.5)
            return field->name() + " (\"" + field->text() + "\") runs past the stage's edge";
    }
    return "";
}

// What `panel` paints that the stage's edge cuts: the first box partly on the stage and partly
// past its edge, by more than a stroke's width; "" when none is. A backdrop made larger than any
// stage on every side hides nothing of itself, but art fitted to the stage that runs past one
// edge does not fit; a box wholly off the stage is out of view by design.
std::string CutByTheStage(const rt::DisplayObject& panel, const rt::Stage& stage) {
    const rt::Rectangle screen{0, 0, static_cast<double>(stage.stageWidth()),
                               static_cast<double>(stage.stageHeight())};
    constexpr double kStroke = 2;
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(panel)) {
        if (p.outline && !p.lines) continue;  // a touch area paints nothing
        const rt::Rectangle box = p.obj->getBounds(&stage);
        if (box.intersection(screen).isEmpty()) continue;
        if (box.x < -kStroke && box.y < -kStroke && box.right() > screen.right() + kStroke &&
            box.bottom() > screen.bottom() + kStroke)
            continue;
        if (box.x < -kStroke || box.y < -kStroke || box.right() > screen.right() + kStroke ||
            box.bottom() > screen.bottom() + kStroke) {
            std::string name;
            for (const rt::DisplayObject* at = p.obj; at && at != &panel; at = at->parent())
                name = (at->name().empty() ? std::string("a shape") : at->name()) +
                       (name.empty() ? "" : "." + name);
            return name + " runs past the stage's edge: " + std::to_string(box.x) + "," +
                   std::to_string(box.y) + " to " + std::to_string(box.right()) + "," +
                   std::to_string(box.bottom());
        }
    }
    return "";
}

// A run of the pc build on the manual clock, over a copy of the built install folder.
class PcRunTest : public ::testing::Test {
public:
    PcRunTest() {
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("pc-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir / "caller");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        folders = {dir / "assets", dir / "storage", dir / "caller", {}};
    }
    ~PcRunTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir / "assets" / file, std::ios::binary | std::ios::trunc) << text;
    }
    rt::Json Settings() {
        std::ifstream in(dir / "assets" / "build_settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return rt::Json::parse(text.str());
    }

    // Runs to the end of its time (or its first failure); `during` sees the root while it runs.
    int Run(const std::vector<std::string>& args,
            const std::function<void(app::Main&)>& during = {}) {
        pc::ParsedArgs parsed = pc::ParseArgs(args);
        EXPECT_EQ(parsed.error, "");
        pc::PcRun run(parsed.options, folders, std::make_shared<rt::ManualClock>(), out);
        if (run.Start()) {
            const int steps = static_cast<int>(parsed.options.seconds * 1000 / 50) + 2;
            for (int i = 0; i < steps && !run.Done(); ++i) {
                run.Loop().advance(50);
                // The demo servers and the socket answer in real time.
                run.Loop().pumpUntil([&] { return run.Done(); }, parsed.options.demo ? 10 : 1);
            }
            endedAtMs = run.Loop().getTimer();
            if (during && run.Root()) during(*run.Root());
        }
        return run.Finish();
    }
    // As Run, with `seen` called at each line the run says while its root is there; `days` later
    // than the manual clock's own start.
    int RunSeeing(const std::vector<std::string>& args,
                  const std::function<void(const std::string&, app::Main&)>& seen, int days = 0) {
        pc::ParsedArgs parsed = pc::ParseArgs(args);
        EXPECT_EQ(parsed.error, "");
        LineTap tap;
        std::ostream said(&tap);
        auto clock = std::make_shared<rt::ManualClock>();
        clock->setWallStart(clock->wallMs() + int64_t{days} * 86400000);
        pc::PcRun run(parsed.options, folders, clock, said);
        tap.seen = [&](const std::string& line) {
            if (run.Root()) seen(line, *run.Root());
        };
        int status = pc::kExitFailed;
        if (run.Start()) {
            const int steps = static_cast<int>(parsed.options.seconds * 1000 / 50) + 2;
            for (int i = 0; i < steps && !run.Done() && !seenEnough; ++i) {
                run.Loop().advance(50);
                run.Loop().pumpUntil([&] { return run.Done() || seenEnough; }, 10);
            }
        }
        tap.seen = nullptr;
        seenEnough = false;
        status = run.Finish();
        out << tap.str();
        return status;
    }
    // The loop's time when Run's loop ended, in ms.
    int64_t endedAtMs = -1;
    // Set by a RunSeeing callback that has seen what it came for: the run stops there.
    bool seenEnough = false;
    std::string LastLine() const {
        const auto lines = Lines(out.str());
        return lines.empty() ? std::string() : lines.back();
    }

    fs::path dir;
    pc::Folders folders;
    std::ostringstream out;
};

TEST_F(PcRunTest, TheExitStatusAndTheLastLineTellWhatFailed) {
    struct Case {
        const char* what;
        std::function<void(PcRunTest&)> arrange;
        std::vector<std::string> args;
        std::string lastLine;
    };
    const std::vector<Case> cases = {
        {"no configuration",
         [](PcRunTest& t) { fs::remove(t.dir / "assets" / "Config.txt"); },
         {"--seconds", "4"},
         "pc: failed: the configuration could not be read from app:/Config.txt"},
        {"a configuration that is not an object",
         [](PcRunTest& t) { t.Write("Config.txt", "[1, 2]"); },
         {"--seconds", "4"},
         "pc: failed: the configuration could not be read from app:/Config.txt"},
        {"no settings file",
         [](PcRunTest& t) { fs::remove(t.dir / "assets" / "build_settings.json"); },
         {},
         "pc: failed: the build settings file " +
             (folders.install / "build_settings.json").string() +
             " is unusable (it cannot be read)"},
        {"a broken settings file",
         [](PcRunTest& t) { t.Write("build_settings.json", "{\"hosts\":"); },
         {},
         "pc: failed: the build settings file " +
             (folders.install / "build_settings.json").string() +
             " is unusable (it is not a JSON object)"},
        {"a settings section of the wrong type",
         [](PcRunTest& t) {
             rt::Json s = t.Settings();
             s["hosts"] = "127.0.0.1";
             t.Write("build_settings.json", s.dump());
         },
         {},
         "pc: failed: the build settings file " +
             (folders.install / "build_settings.json").string() +
             " is unusable (Proc == OrbParam LoadBuildSettings : section hosts is a string, not an "
             "object; built-in values kept)"},
        {"a missing package", [](PcRunTest&) {}, {"--package", "nosuch", "--seconds", "3"}, ""},
        {"a snapshot folder that is not there",
         [](PcRunTest&) {},
         {"--snapshot", "/nonexistent/dir/x.png"},
         "pc: failed: the snapshot failed: there is no folder /nonexistent/dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcRunTest& t = *this;
        fs::remove_all(dir / "assets");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        out.str("");
        c.arrange(t);
        EXPECT_EQ(Run(c.args), pc::kExitFailed);
        if (!c.lastLine.empty()) {
            EXPECT_EQ(LastLine(), c.lastLine);
        } else {
            EXPECT_EQ(LastLine().rfind("pc: failed: the package failed: nosuch from "
                                       "app:/packages/nosuch.pkg",
                                       0),
                      0u)
                << LastLine();
        }
    }
    EXPECT_FALSE(fs::exists("/nonexistent/dir"));
}

// What the run cannot do without fails at once, named: a settings file that lacks a key the run
// needs, a storage folder that takes no file.
TEST_F(PcRunTest, ALackingSettingOrAnUnwritableStorageFailsAtOnceNamed) {
    struct Case {
        const char* what;
        std::function<void(PcRunTest&)> arrange;
        std::string lastLineStart;
    };
    const std::string unusable = "pc: failed: the build settings file " +
                                 (folders.install / "build_settings.json").string() +
                                 " is unusable (it lacks ";
    const std::vector<Case> cases = {
        {"an empty settings file", [](PcRunTest& t) { t.Write("build_settings.json", "{}"); },
         unusable + "hosts."},
        {"no signing salt",
         [](PcRunTest& t) {
             rt::Json s = t.Settings();
             s["secrets"].erase("sWebSignSalt");
             t.Write("build_settings.json", s.dump());
         },
         unusable + "secrets.sWebSignSalt)"},
        {"an empty patch host",
         [](PcRunTest& t) {
             rt::Json s = t.Settings();
             for (auto& [env, roles] : s["hosts"].items()) roles["patch"]["wan"] = "";
             t.Write("build_settings.json", s.dump());
         },
         unusable + "hosts."},
        {"a storage folder that is a file",
         [](PcRunTest& t) { std::ofstream(t.dir / "storage") << "not a folder"; },
         "pc: failed: the storage folder " + (dir / "storage").string() + " cannot be written ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "assets");
        fs::remove_all(dir / "storage");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        out.str("");
        c.arrange(*this);
        pc::ParsedArgs parsed = pc::ParseArgs({"--demo"});
        pc::PcRun run(parsed.options, folders, std::make_shared<rt::ManualClock>(), out);
        EXPECT_FALSE(run.Start());  // nothing runs
        EXPECT_EQ(run.Finish(), pc::kExitFailed);
        EXPECT_EQ(LastLine().rfind(c.lastLineStart, 0), 0u) << LastLine();
    }
    fs::remove_all(dir / "storage");
}

TEST_F(PcRunTest, TheStageTakesTheSizeAsked) {
    int32_t width = 0, height = 0;
    EXPECT_EQ(Run({"--stage", "812x375", "--seconds", "2", "--snapshot", "wide.png"},
                  [&](app::Main& root) {
                      width = root.stage()->stageWidth();
                      height = root.stage()->stageHeight();
                  }),
              pc::kExitOk)
        << out.str();
    EXPECT_EQ(width, 812);
    EXPECT_EQ(height, 375);
    EXPECT_TRUE(fs::is_regular_file(dir / "caller" / "wide.png"));
}

// A stage resized after the client's fit (a desktop window dragged) is fitted afresh and each
// screen fits itself to it, as at a start on a stage of that size: every control and text of
// the login screen and of a box over it lies where such a start puts it, the design fills the
// stage, the box's backdrop covers all of it, and a screen that was off the stage while the size
// changed fits the same way when it is shown again.
TEST_F(PcRunTest, AResizedStageFitsEachShownScreenAsAStartAtThatSizeWould) {
    struct Window : pc::StageWindow {};
    pc::WindowOpener opener = [](const pc::WindowSetup&, std::string&) {
        return std::make_unique<Window>();
    };
    // Each shown button and text below the login view and the box, by its place in the tree.
    using Places = std::map<std::string, rt::Rectangle>;
    std::function<void(rt::DisplayObject&, const std::string&, rt::Stage&, Places&)> collect =
        [&](rt::DisplayObject& o, const std::string& path, rt::Stage& stage, Places& into) {
            if (!o.visible()) return;
            auto* sprite = dynamic_cast<rt::Sprite*>(&o);
            if (dynamic_cast<rt::SimpleButton*>(&o) || dynamic_cast<rt::TextField*>(&o) ||
                (sprite && sprite->buttonMode()))
                into[path] = o.getBounds(&stage);
            if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
                for (int32_t i = 0; i < c->numChildren(); ++i) {
                    rt::DisplayObject& child = *c->getChildAt(i);
                    collect(child, path + "/" + child.name() + "#" + std::to_string(i), stage,
                            into);
                }
        };
    struct Shown {
        Places places;
        rt::Rectangle backdrop;
    };
    // A window run at `w` x `h` up to its login screen with a box over it; `during` runs then.
    auto atLogin = [&](int32_t w, int32_t h, const std::function<void(pc::PcRun&)>& during) {
        pc::ParsedArgs parsed = pc::ParseArgs(
            {"--demo", "--window", "--seconds", "30", "--stage",
             std::to_string(w) + "x" + std::to_string(h)});
        EXPECT_EQ(parsed.error, "");
        pc::PcRun run(parsed.options, folders, std::make_shared<rt::ManualClock>(), out, opener);
        EXPECT_TRUE(run.Start()) << out.str();
        const size_t from = out.str().size();
        for (int i = 0; i < 400 && out.str().find("pc: screen shown: the login screen", from) ==
                                       std::string::npos;
             ++i) {
            run.Loop().advance(50);
            run.Loop().pumpUntil([] { return false; }, 5);
        }
        EXPECT_NE(out.str().find("pc: screen shown: the login screen", from), std::string::npos);
        run.Root()->bcSetMegBoxStatus(true, "Normal", "a box over the login screen", 0);
        run.Loop().advance(1000);
        during(run);
        EXPECT_TRUE(rt::Application::current().raiseWindowClosing());
        run.Finish();
    };
    auto look = [&](pc::PcRun& run) {
        app::Main& root = *run.Root();
        rt::Stage& stage = *root.stage();
        Shown shown;
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root.g_mMsgBoxUI_mc);
        auto login = std::dynamic_pointer_cast<MobileLobby::MobileLoginUI>(root.g_mLoginUI_mc);
        EXPECT_TRUE(box && box->visible() && login && login->GetLoginUI());
        if (!box || !login || !login->GetLoginUI()) return shown;
        collect(*login->GetLoginUI(), "login", stage, shown.places);
        collect(*box, "box", stage, shown.places);
        shown.backdrop = box->getChildByName("Mask_mc")->getBounds(&stage);
        return shown;
    };
    struct Size {
        int32_t w, h;
        bool offStage;  // the login view is off the stage while the size changes
    };
    const Size sizes[] = {{1280, 540, false}, {540, 800, true}, {960, 540, false}};
    std::map<std::pair<int32_t, int32_t>, Shown> started;
    for (const Size& size : sizes)
        atLogin(size.w, size.h,
                [&](pc::PcRun& run) { started[{size.w, size.h}] = look(run); });

    atLogin(960, 540, [&](pc::PcRun& run) {
        app::Main& root = *run.Root();
        rt::Stage& stage = *root.stage();
        const auto& p = *root.bc_g_mGCTParam;
        auto login = std::dynamic_pointer_cast<MobileLobby::MobileLoginUI>(root.g_mLoginUI_mc);
        ASSERT_TRUE(login && login->GetLoginUI());
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
            std::shared_ptr<rt::MovieClip> view = login->GetLoginUI();
            rt::DisplayObjectContainer* holder = view->parent();
            if (size.offStage) holder->removeChild(view.get());
            stage.setStageSize(size.w, size.h);
            run.Loop().advance(50);
            if (size.offStage) holder->addChild(view);
            run.Loop().advance(50);
            // The design's visible area is the whole stage.
            EXPECT_EQ(p.iMobileResizeW, size.w);
            EXPECT_EQ(p.iMobileResizeH, size.h);
            const rt::Point origin = root.localToGlobal({0, 0});
            const rt::Point far = root.localToGlobal({p.iMobileStageW, p.iMobileStageH});
            EXPECT_NEAR(origin.x, 0, 0.5);
            EXPECT_NEAR(origin.y, 0, 0.5);
            EXPECT_NEAR(far.x, size.w, 1);
            EXPECT_NEAR(far.y, size.h, 1);
            const Shown now = look(run);
            const Shown& fresh = started[{size.w, size.h}];
            EXPECT_GT(fresh.places.size(), 5u);
            for (const auto& [path, r] : fresh.places) {
                auto it = now.places.find(path);
                if (it == now.places.end()) {
                    ADD_FAILURE() << path << " is not shown";
                    continue;
                }
                const rt::Rectangle& got = it->second;
                EXPECT_TRUE(std::abs(got.x - r.x) < 1 && std::abs(got.y - r.y) < 1 &&
                            std::abs(got.width - r.width) < 1 &&
                            std::abs(got.height - r.height) < 1)
                    << path << " at " << got.x << "," << got.y << " " << got.width << "x"
                    << got.height << ", a start puts it at " << r.x << "," << r.y << " "
                    << r.width << "x" << r.height;
            }
            EXPECT_EQ(now.places.size(), fresh.places.size());
            // The box's backdrop covers the whole stage.
            EXPECT_NEAR(now.backdrop.left(), 0, 1);
            EXPECT_NEAR(now.backdrop.top(), 0, 1);
            EXPECT_NEAR(now.backdrop.right(), size.w, 1.5);
            EXPECT_NEAR(now.backdrop.bottom(), size.h, 1.5);
        }
    });
}

TEST_F(PcRunTest, ASnapshotLandsInTheCallersFolderAndOutlinesOnlyWhenAsked) {
    EXPECT_EQ(Run({"--package", "testkit_demo", "--seconds", "2", "--snapshot", "shot.png"}),
              pc::kExitOk);
    EXPECT_EQ(LastLine(), "pc: ok");
    EXPECT_TRUE(fs::is_regular_file(dir / "caller" / "shot.png"));
    EXPECT_NE(out.str().find("snapshot written to " + (dir / "caller" / "shot.png").string()),
              std::string::npos);
    EXPECT_EQ(Run({"--package", "testkit_demo", "--seconds", "2", "--snapshot", "boxes.png",
                   "--outline"}),
              pc::kExitOk);
    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(bytes(dir / "caller" / "shot.png"), bytes(dir / "caller" / "boxes.png"));
}

TEST_F(PcRunTest, TheRootCopiesTheSwitchesOfTheLoadedSettings) {
    struct Case {
        bool live;
        bool debug;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.live ? "live" : "test build");
        fs::remove_all(dir / "storage");
        rt::Json s = Settings();
        // The file asks for every debug switch; only a test build keeps them.
        s["OrbParam"]["bIsOLMode"] = c.live;
        for (const char* f : {"bDebugMode", "bDebugLog", "bWriteDebugLog"}) s["OrbParam"][f] = true;
        Write("build_settings.json", s.dump());
        bool seen = false;
        EXPECT_EQ(Run({"--seconds", "3"},
                      [&](app::Main& root) {
                          seen = true;
                          EXPECT_EQ(root.bc_g_mGCTParam->bDebugMode, c.debug);
                          EXPECT_EQ(root.bc_g_mDebugLog->g_bDebugMeg, c.debug);
                          EXPECT_EQ(root.bc_g_mDebugLog->g_bWriteDebugMsg, c.debug);
                          EXPECT_EQ(root.bc_g_mDebugLog->g_sDebugClientMeg.empty(), !c.debug);
                      }),
                  pc::kExitOk);
        EXPECT_TRUE(seen);
        if (c.live) {
            EXPECT_TRUE(bc::DebugLog::StoredEntryNames().empty());
        }
    }
}

// The demo default runs the shell's real start-up against the demo world on 127.0.0.1 and plays
// the player: the opening, the network check, the zipped language file, the local settings, the
// lobby patch list, the patch screen writing the newer files (the game menu among them), the login
// screen with the public note, the account route typed and pressed on the login screen, the lobby
// with its game menu, a press on the menu's game, that game's patch list and modules, and the
// entry into the game up to its zone list.
TEST_F(PcRunTest, TheDemoLogsInThroughTheLoginScreenAndEntersAGameFromTheLobby) {
    // Where the run ends: back from the race table in the race game's lobby, on its zone screen,
    // with the game menu its info bar's button opened over it.
    bool ended = false;
    EXPECT_EQ(Run({"--demo"},
                  [&](app::Main& root) {
                      auto* lobby =
                          dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
                      ASSERT_TRUE(lobby);
                      EXPECT_EQ(lobby->GetNowWorkName(), "Lobby");
                      auto zone = std::dynamic_pointer_cast<modules::race::EQZone>(
                          lobby->GetModuleRoot("ZoneUI"));
                      ASSERT_TRUE(zone && zone->stage());
                      auto screen = zone->ezControllerAs<modules::race::MobileZoneEQ>();
                      ASSERT_TRUE(screen);
                      EXPECT_EQ(screen->g_iEnterZoneID, 41) << "the small zone, kept after the trip";
                      EXPECT_EQ(UnreadableTexts(*zone, *root.stage()), "");
                      const auto menu = lobby->GetModuleRoot("GameList");
                      EXPECT_TRUE(menu && menu->stage() && Shown(*menu));
                      ended = true;
                  }),
              pc::kExitOk)
        << out.str();
    EXPECT_TRUE(ended);
    // The road's last step ends the run; its bound on the whole road is not what stopped it.
    EXPECT_LT(endedAtMs, 240000);
    const std::string text = out.str();
    // The card of the demo world's other player, with the poker game's statistics plug-in patched
    // into storage.
    const std::string kCard =
        "Player2002 with the game's statistics plug-in TXHProfileInfo, loaded from "
        "app-storage:/TH/TXH/GameModule/ProfileInfo.pkg (patched from the demo patch server): "
        "level 書生, 120 hands, wins 40(33%), losses 80(66%), last login 1ชั่วโมงก่อน";
    // ---- social window: what its visit saw, in the summary's order
    const std::vector<std::string> kSocialWindow = {
        "slid in on the gift page, the demo gateway's pool notice on its bar (40 / 100, 88 px of 220)",
        "4 rows from the demo gateway (\"เพื่อน  4/200\"), the first Player2002 ล็อบบี้โป๊กเกอร์ 35mins "
        "ago, avatars avt_5.jpg and avt_12.jpg from the demo patch host",
        "the no-guild page (the demo player has no guild), the friend tab lit",
        "board 34 of the tabs Level, JP: 5 rows, the first 1. Somchai 40",
        "a row opened the card of Player2002; its next button walked the list to Player2003 (row 1 lit)",
        "the demo web server redeemed 20260001 and answered \"รับรหัสเชิญแล้ว ขอบคุณ DemoPlayer\"",
        "the close tab slid the window out; the lobby shows again"};
    const std::vector<std::string> kSocialWindowNames = {"window",    "friends",    "guild", "rank",
                                                         "card walk", "invitation", "closed"};
    // ---- end of social window
    // The dice lobby's mission prize and sound switch.
    const std::string kMedal = "the medal animation for \"恭喜您完成「Bet on one dice round」任務！ 獲得500 coins！\"";
    // The poker table module, patched into storage and loaded from there.
    const std::string kTable =
        "the module TXHGame from app-storage:/TH/TXH/GameModule/TableMain.pkg (patched from "
        "the demo patch host)";
    // The table the lobby's re-entry reaches: the demo gateway's running table.
    const std::string kReached = "table 1 of game server 5 (the table information answered, the "
                                 "sound pack loaded from app-storage:/TH/TXH/RoleSound/)";
    // The demo table seats the standing player with the table's default buy-in of 200 big
    // blinds; the automatic buy-in refills to the minimum at the saved level 0.
    const std::string kSeated =
        " with 20,000 chips (the first sit's default buy-in; the automatic buy-in refills to 2,000)";
    // The race round's end: the demo gateway's settlement of the 5-chip stake on the winner, its
    // reveal to the win sound, the win record in the left list and the jackpot label.
    const std::string kSettled =
        "the replay notice, then the panel's rows 1 (x3, 5 staked, 15 paid) and 1-4 (x5.1, 0 staked, "
        "0 paid), the total 15, the chips counter rolling to 110, \"win\"; the left list's first win "
        "record 1-4 with 15; the jackpot label JP 1,250,000";
    // Auto-play, turned on after the stake, repeats it when the next window opens.
    const std::string kAutoPlay =
        "turned on in the betting window; the next window repeated it in 1 request (cell 1 with 5), "
        "the answer shows 5 staked on cell 1, 105 chips left";
    // The hand the demo table deals at the sit: the player's call, the board, his win.
    const std::string kHand =
        "states 1 > 2 > 3 > 4 > 5 > 6 > 7 > 8; won 200 with FLUSH, 20,100 chips after it; "
        "GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL sent after the result steps";
    // What the table's own layers drew in that hand, read from their display objects.
    const std::string kDrawn =
        "the dealer button at Malee's seat; the spotlight on the player's seat, off with the "
        "round; "
        "the ring at the player's seat; the bets in front of the player's seat 50 > 100, Somchai's "
        "seat 100; 1 chip flight(s); the bets swept into the pot; pairs dealt to 3 seats, the "
        "player's AH KH face up; the board 2H 7H 4C 9H 4S turned; the bar's Fold, Raise, Call "
        "(call "
        "50) with the raise menu 19,950 / 800 / 400; the showdown: the player's seat lit, the "
        "amount "
        "won counted over the player's seat, the player's seat and Somchai's seat turned face up, "
        "the steps to their end; the player's large cards put away; his chips shown (20,100)";
    // Around the hand: the card choice, the other players' gift, emote and talk, the raid, the
    // player card and the seat summary.
    const std::vector<std::string> kSocial = {
        "pc:   table card choice: of the four candidates AH KH 3C 8D the first two touched and sent "
        "(GCT2TXH_NTF_MY_POCKET_CARDS_PL); the panel closed with the pocket cards",
        "pc:   table gift: a gift (picture g1_2) flew from Somchai's seat to 2 seats: the player's "
        "seat, Malee's seat",
        "pc:   table emote and quick chat: the emote m3 over Malee's seat, the bubble "
        "\"สวัสดีครับ\" over Malee's seat",
        "pc:   table raid: 3 soldier clip(s) flew into the chest after the showdown, and while they "
        "flew the raider button opened the raid panel (GCT2TXH_REQ_WEEKLY_POT_BOTS_PL) with this "
        "week's list: 1 Somchai 40 soldiers 500,000, 2 Malee",
        "pc:   table player card: a touch on the picture at Somchai's seat opened Somchai's card "
        "from the gateway's reply (GCT2TXH_REQ_PLAYER_INFO_PL): level 12, 250,000 coins",
        "pc:   table seat summary: holding the name panel at Somchai's seat showed the seat summary "
        "(Malee, Somchai), closed when the finger lifted"};
    // ---- social talk: the demo gateway's channel history as the channel page shows it
    const std::string kTalkChannel =
        "the gateway's history of 5 rows with a sticker (7), a day separator (2020年05月01日), a "
        "system line (ระบบจะปิดปรับปรุงเวลา 03:00)";
    const std::string kTalkFriends = "the friend list of 4 (Player2002, Player2003, Malee, Somchai)";
    const std::string kTalkHistory =
        "the history with Malee: 5 rows (3 lines, 1 sticker, the closing day row)";
    const std::string kTalkEcho = "the line \"เจอกันที่โต๊ะนะ\" (layout 3) and sticker 3 from DemoPlayer";
    const std::string kTalkGuild =
        "the talk of guild 7 (4 rows) and its member list (Player2002 12, Player2003 7, Malee 9, Somchai 3)";
    const std::string kTalkRank = "board 81 with 5 rows, first Somchai 9,000,000";
    const std::vector<std::string> kTalk = {
        "pc:   social talk: loaded from app-storage:/TH/LOBBY/LobbySWF/SocialTalkUI.pkg at the "
        "first lobby entry",
        "pc:   social talk icon: dragged, snapped to the right side",
        "pc:   social talk channel: " + kTalkChannel + " and a live line from Malee: ไปเล่นกันเลย!",
        "pc:   social talk pings: 1 ping answered with a pong",
        "pc:   social talk friends: " + kTalkFriends,
        "pc:   social talk conversation: " + kTalkHistory,
        "pc:   social talk echo: " + kTalkEcho,
        "pc:   social talk guild: " + kTalkGuild,
        "pc:   social talk rank: " + kTalkRank,
        "pc:   social talk quick phrase: \"ไปเล่นโป๊กเกอร์กัน!\" written, sent and stored"};
    // ---- end of social talk
    // The zone module has the gateway's zone list once the game is entered.
    const std::string kZones = "4 zones of TXHZON, the Hold'em zone 31, the all-in zone 32, the "
                               "tournament zone 33 and the guild-war zone 34";
    EXPECT_NE(text.find("pc: zone: the gateway's zone list shows " + kZones + "\n"),
              std::string::npos)
        << text;
    // The steps in the order a person sees them.
    size_t at = 0;
    for (const std::string& step : std::vector<std::string>{
             "pc: build settings read: environment OL",
             "pc: work: Init\n",
             "pc: client core started: Config.txt applied",
             "pc: work: DoCheckNet\n",
             "pc: work: DoLoadLang\n",
             "pc: work: DoLoadLocSetting\n",
             "pc: work: DoLoadPatch\n",
             "pc: work: PatchUI\n",
             "pc: work: LoginUI\n",
             "pc: patch: the lobby files of version 1 are written",
             "pc: screen shown: the login screen",
             "pc: login: demo presses the login screen's account button",
             "pc: login: demo types the demo world's account and password",
             "pc: login: demo presses the account panel's login button",
             "pc: work: LobbyUI\n",
             "pc: lobby: the game menu is shown",
             // ---- social talk: the module's icon and its channel window over the menu
             "pc: social talk: the module is loaded from app-storage:/TH/LOBBY/LobbySWF/"
             "SocialTalkUI.pkg at the first lobby entry; its icon floats over the lobby",
             "pc: social talk: demo drags the icon across the lobby",
             "pc: social talk: the icon snapped to the right side",
             "pc: social talk: demo taps the icon: the window opens on page 5, the channel mahjong",
             "pc: social talk: the channel shows " + kTalkChannel,
             "pc: social talk: a live line comes in (Malee: ไปเล่นกันเลย!); the gateway's channel "
             "ping is answered with a pong",
             "pc: social talk: demo taps the talk tab",
             "pc: social talk: the talk tab shows " + kTalkFriends + "; demo taps the conversations",
             "pc: social talk: demo taps the conversation with Malee",
             "pc: social talk: the conversation shows " + kTalkHistory +
                 "; demo types a line, sends it and sends sticker 3",
             "pc: social talk: the demo gateway echoes " + kTalkEcho + "; demo taps the guild tab",
             "pc: social talk: no guild yet: demo joins the newbie guild",
             "pc: social talk: the guild page shows " + kTalkGuild + "; demo taps the rank tab",
             "pc: social talk: the rank page shows " + kTalkRank +
                 "; the quick phrase \"ไปเล่นโป๊กเกอร์กัน!\" written, sent and stored",
             "pc: social talk: demo presses the window's close button; the icon shows again",
             // ---- end of social talk
             "pc: lobby: demo presses the game menu's row of Demo poker (TXHZON)",
             "pc: work: PatchUI\n",
             "pc: work: PatchBackLobbyUI\n",
             "pc: work: LobbyUI\n",
             "pc: lobby: the game TXHZON is entered: its zone module was asked for the zone list",
             "pc: lobby: the info bar shows the player's panel: DemoPlayer, 500,000 coins",
             // The lobby's sign-in check or the gift list's button opens the check-in.
             "pc: lobby: the check-in panel shows the week's prizes, day 1: 1000",
             "pc: lobby: demo closes the check-in panel",
             "pc: lobby: demo presses the gift list's missions button",
             "pc: lobby: the missions panel shows the day's missions from \"",
             "pc: lobby: demo closes the missions panel",
             "pc: lobby: demo presses the gift list's wheel button",
             "pc: lobby: the wheel shows the spins left: X 3",
             "pc: lobby: demo closes the wheel",
             // The zone's event notice lies over the info bar's friends button: it is closed first.
             "pc: zone: the day's event notice is open at the zone list's first show of the day; "
             "demo closes it",
             // ---- social window: the friends button, the tabs, a row's card and its walk
             "pc: social: demo presses the info bar's friends button",
             "pc: social: the window " + kSocialWindow[0],
             "pc: social: demo presses the friend tab",
             "pc: social: the friend tab shows " + kSocialWindow[1],
             "pc: social: demo presses the guild tab",
             "pc: social: the guild tab shows " + kSocialWindow[2],
             "pc: social: demo presses the rank tab",
             "pc: social: the rank tab shows " + kSocialWindow[3],
             "pc: social: demo presses the friend tab again (the list kept, nothing asked)",
             "pc: social: demo taps the row of Player2002: the lobby opens the profile card",
             "pc: lobby: the profile card shows " + kCard,
             "pc: social: demo presses the card's next button",
             "pc: social: the card shows Player2003, the next row of the list",
             "pc: social: demo closes the profile card",
             "pc: social: demo presses the invitation tab",
             "pc: social: demo types the invitation code 20260001 and presses its send button",
             "pc: social: " + kSocialWindow[5] + "; demo closes the box",
             "pc: social: demo presses the close tab",
             "pc: social: " + kSocialWindow[6],
             // ---- end of social window
             // The login's second part is in before the zone list first shows.
             "pc: zone: the zone list shows play now (no blind named yet) and the poker jackpot "
             "12,345,678 on its rolling counter",
             "pc: zone: the jackpot counter opens the winners panel "
             "(GWY2GCT_RSP_MOBILE_RANK_LIST_TXH): 3 winners, the first Somchai with 1,250,000 coins; "
             "demo closes it",
             "pc: zone: demo presses the zone list's Hold'em zone",
             "pc: zone: the Hold'em zone 31 is entered: its table list slides in with 8 tables",
             "pc: zone: the all-in zone's table list shows 6 tables with the suggestion on 2 tables "
             "of 200/400; demo goes back to the zone list for play now",
             "pc: zone: demo presses play now (no blind named yet)",
             "pc: zone: play now enters the all-in zone 32, its table list slides in and it joins "
             "table 1 (200/400) (GCT2GWY_REQ_JOIN_TABLE)",
             "pc: work: GameUI\n",
             "pc: table: the table module is shown: " + kTable,
             "pc: table: the table is reached: " + kReached,
             "pc: table: the player sits down by himself (GCT2TXH_REQ_BUY_IN_THEN_SIT_PL): seat ",
             kSeated,
             "pc: table: the hand is dealt; at his turn the player calls 50 (the bar's call ",
             "GCT2TXH_NTF_BET_PL inside GCT2GWY_ACTION)",
             "pc: table: the board and the showdown follow, the result is shown and the completion "
             "goes out: " + kHand,
             // Table panels: the visit of the table's panels after the hand.
             "pc: table panels: the jackpot balance 12,350,000 rolled onto the counter and kept for "
             "the lobby (jackpot_txh 12,350,000); the gift from Somchai flew to the player's seat",
             "pc: table panels: the top-left button opened the menu, its settings item the settings "
             "panel; the shake switch turned off and was saved to the local settings (bShakeEff)",
             "pc: table panels: the menu's rules item opened the tutorial on its first page",
             "pc: table panels: the counter's touch asked for the winners",
             "pc: table panels: the menu's stand-up item stood him up; the bar's sit button opened "
             "the buy-in panel",
             "pc: table panels: the demo world's invitation showed",
             "pc: table panels: the demo world seats the player at a tournament table: clock 11:40",
             "pc: table panels: the demo world seats the player at a guild-war table: the round 10/10",
             "pc: table: the gateway's leave notice (GWY2GCT_NTF_LEAVE_TABLE) takes the player "
             "back to the lobby by the shell's path (EnterToLobbyUIProc); before it the table had ",
             // (The release's watch ends at its own time, before or after the zone's return:
             // the summary checks it.)
             "pc: zone: back in the lobby the zone enters the same zone again: the all-in zone 32's "
             "table list (left and entered again, 6 tables), the jackpot counter now at 12,350,000",
             // A row of another table touched, and a short round there.
             "pc: zone: demo touches the row of table 2 on the all-in zone's table list "
             "(GCT2GWY_REQ_JOIN_TABLE)",
             "pc: zone table: the table module shows table 2 of game server 6 (txhpoker)",
             "pc: zone table: the player sits down by himself "
             "(GCT2TXH_REQ_BUY_IN_THEN_SIT_PL): seat ",
             "pc: zone table: at his turn the player presses the bar's raise button",
             "pc: zone table: he raised (GCT2TXH_NTF_BET_PL RAISE 800), Malee and Somchai "
             "folded and he took 1,200 without a showdown, 80,400 chips after it",
             "pc: zone table: the hand is over; the demo world sends the table's leave notice "
             "(GWY2GCT_NTF_LEAVE_TABLE)",
             "pc: zone table: the gateway's leave notice takes the player back to the lobby",
             "pc: zone: back in the lobby the zone shows the all-in zone's table list again",
             // The zone's tournament, guild-war and vault screens.
             "pc: zone: demo presses the table list's tournament tab",
             "pc: zone: the tournament zone's race list shows 3 of 4 races within the next 12 "
             "hours, Demo Cup (",
             "pc: zone: the ticket tips show \"",
             "pc: zone: Demo Cup's row offers the quit; demo quits the registration "
             "(GCT2ZON_REQ_TXH_RACE_QUIT_PL)",
             "pc: zone: the quit is answered: the box \"【Demo Cup】 / Your registration is "
             "cancelled\"",
             "pc: zone: the race-starting notice (ZON2GCT_NTF_PREPARE_TO_START_RACE) shows \"Demo "
             "Freeroll is about to start: join its table\" counting down from 30",
             "pc: zone: the join (GCT2GWY_REQ_JOIN_TABLE) of the freeroll's table 9002 went out 5.",
             "pc: zone table: the table module shows table 9002 of game server 7 (txhrace, Demo "
             "Freeroll)",
             "pc: zone table: the server seats the player as the hand starts: seat 4 with "
             "2,950 chips",
             "pc: zone table: at his turn the player presses the bar's raise button",
             "pc: zone table: he raised (GCT2TXH_NTF_BET_PL RAISE 200), Kanya and Niran "
             "folded and he took 300 without a showdown, 3,100 chips after it",
             "pc: zone table: the hand is over; the demo world sends the table's leave notice "
             "(GWY2GCT_NTF_LEAVE_TABLE)",
             "pc: zone table: the gateway's leave notice takes the player back to the lobby",
             "pc: zone: back in the lobby the zone shows the tournament screen again",
             "pc: zone: demo presses the tournament screen's guild-war tab",
             "pc: zone: the guild-war zone 34 (war number 7): 3 tables, options ",
             "pc: zone: the match is granted: the waiting panel popped in with ",
             "pc: zone table: the table module shows table 3401 of game server 8 (txhguild)",
             "pc: zone table: the server seats the player as the hand starts: seat 0 with "
             "19,950 chips",
             "pc: zone table: at his turn the player presses the bar's raise button",
             "pc: zone table: he raised (GCT2TXH_NTF_BET_PL RAISE 200), Malee and Somchai "
             "folded and he took 300 without a showdown, 20,100 chips after it",
             "pc: zone table: the hand is over; the demo world sends the table's leave notice "
             "(GWY2GCT_NTF_LEAVE_TABLE)",
             "pc: zone table: the gateway's leave notice takes the player back to the lobby",
             "pc: zone: back in the lobby the zone shows the guild-war screen again; demo goes "
             "back to the zone list",
             "pc: zone: demo presses the zone list's treasure vault",
             "pc: zone: the vault panel shows vault 12; demo opens its weekly list",
             "pc: zone: the vault's weekly list shows 1 Somchai 40, 2 Malee 22, 3 DemoPlayer 3; "
             "demo closes the panel",
             "pc: dice: demo presses the info bar's game-menu button",
             "pc: dice: demo presses the game menu's row of Demo dice (DCEZON)",
             "pc: lobby: the module chain loaded the game's settings and mission plug-ins "
             "DCESetting and DCEMission (DCEZON) from the demo patch server",
             "pc: dice: the zone list has both zones, the rookie zone 21 and the coin zone 22",
             "pc: lobby: the dice game's missions (DCELMissionUI) show step 1 with 2 missions; demo "
             "claims the prize of \"Bet on one dice round\" (GCT2GWY_REQ_GET_PRIZE)",
             "pc: lobby: the demo gateway's player record confirms the prize; the medal animation "
             "plays for ",
             "pc: lobby: the medal animation is over; demo closes the missions",
             "pc: lobby: demo presses the service menu's settings button",
             "pc: lobby: the dice game's settings (DCELSettingUI) show; demo presses the sound switch",
             "pc: lobby: the sound switch shows off (music, effects and voice at 0); demo presses "
             "the settings' leave button",
             "pc: lobby: the settings slid out, saved (the local save holds the dice game's levels "
             "at 0); demo closes the service menu",
             "pc: dice: the rookie zone's table list shows 7 tables on 2 pages; demo taps table 305",
             "pc: dice: the table is reached: table 305 of game server 70001, the module from "
             "app-storage:/TH/TRIDIE/GameModule/TableMain.pkg, its sound bank from "
             "app-storage:/TH/TRIDIE/RoleSound/, the snapshot applied",
             "pc: dice: the roll opened the waiting board",
             "pc: dice: the exchange menu opened by itself; demo presses its option 5,000",
             "pc: dice: the demo gateway's money update (DCE2GCT_GAMEPLAY_UPDATE_MONEY_PL) gives "
             "5000 chips: the player box shows $5000",
             "pc: dice: betting is open with its countdown from 5 s",
             "pc: dice: demo chooses the chip of 100 and taps block 1: 100 on it, the chips show "
             "$4900",
             "pc: dice: the bet reached the demo gateway (GCT2DCE_ACTION_BET_PL, blocks [1], "
             "amounts [100]) and its own echo came back (total bet 100)",
             "pc: dice: the countdown closed the betting (state 2)",
             "pc: dice: the table result is in (state 3, dice 3 4 6)",
             "pc: dice: the gold wheel ran to the demo gateway's lamps (LED 3, multiplier 10)",
             "pc: dice: the result animation ran: the cup opened on the dice, the winning blocks "
             "lit, the chips swept, the player box counted up to $5100 and the score shows 200",
             "pc: dice: the result is shown (state 4): the dice 3 4 6, a win of 200",
             "pc: dice: demo presses the top bar's draw history button",
             "pc: dice: the draw history shows 2 rows of 2, the newest 10:00 with the sum 13 (kind "
             "picture 2); demo closes it",
             "pc: dice: demo opens the table's menu",
             "pc: dice: demo presses the menu's win history button",
             "pc: dice: the win history shows 1 row, the newest 10:00: bet win 200, gold wheel 0, "
             "total 200; demo closes it",
             "pc: dice: demo opens the table's menu",
             "pc: dice: demo presses the menu's leave button",
             "pc: dice: demo confirms the leave question",
             "pc: dice: back at the rookie zone's table list again (left through the menu's leave "
             "question",
             "pc: dice: the round played with the sound off, as saved: ",
             "pc: race: demo presses the info bar's game-menu button",
             "pc: race: demo presses the game menu's row of Demo race (SLTEQ)",
             "pc: race: the zone screen shows the small zone 41 (jackpot 1250000) and the big zone 42 "
             "(jackpot 8765432)",
             "pc: race: demo presses the small zone",
             "pc: race: the table is reached: table 0 of race server 80001 in zone 41, the module from "
             "app-storage:/TH/IOSEQNTW/GameModule/TableMain.pkg, its 6 sound modules from "
             "app-storage:/TH/IOSEQNTW/GameModule/BGM/",
             "pc: race: betting is open with its countdown from 20 s, 0 chips",
             "pc: race: the player panel's exchange is open, calling for chips",
             "pc: race: demo presses the exchange's first button (100 coins)",
             "pc: race: the gateway's answer (EQN2CLT_RSP_EXCHANGE_MONEY_PL) exchanged 100 coins for "
             "chips: 100 chips, 529,500 coins",
             "pc: race: demo taps cell 1 (1) with a 5-chip stake",
             "pc: race: the gateway's answer (EQN2CLT_RSP_PLAYER_BET_PL): cell 1 shows 5 staked, 95 "
             "chips left",
             "pc: race: betting closed with the ticket list with 1 ticket",
             "pc: race: the gateway starts the race (EQN2CLT_NTF_START_RACE_PL), its finishing order "
             "1 4 7 2 8 5 3 6",
             "pc: race: the opening ran: the opening show, the countdown 3 2 1 GO, 8 gates opened",
             "pc: race: demo holds the ticket list's lock button: 1 with 5 at x3",
             "pc: race: the first leg past camera 5200; the main leg runs",
             "pc: race: the camera stopped at 12330 before the finish line",
             "pc: race: the finish: the horses crossed the line as 1 4 7 2 8 5 3 6, the badges show 1 "
             "first and 4 second",
             "pc: race: the replay ran with 2 freezes, on Thunder (1) and Monsoon (4)",
             "pc: race: on the mixer's record: the music EQM04 > EQM02 > EQM03; the caller ",
             "pc: race: the settlement showed " + kSettled,
             "pc: race: the gateway opens the next betting window (EQN2CLT_NTF_START_BET_PL)",
             "pc: race: auto-play " + kAutoPlay,
             "pc: race: demo opens the table's menu",
             "pc: race: demo confirms the leave question",
             "pc: race: back at the race zone screen",
             "pc: race: demo presses the info bar's game-menu button on the race zone screen",
             "pc: race: the game menu is shown over the race zone screen"}) {
        const size_t found = text.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << "\n" << text;
        if (found != std::string::npos) at = found;
    }
    std::vector<std::string> lines = Lines(text);
    auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("pc: summary after ", 0) == 0;
    });
    ASSERT_NE(summary, lines.end()) << text;
    std::vector<std::string> tail(summary + 1, lines.end());
    // The liveness check on each game's zone screen the road reached, then out of the tail.
    {
        auto live = std::find_if(tail.begin(), tail.end(), [](const std::string& l) {
            return l.rfind("pc:   liveness: ", 0) == 0;
        });
        ASSERT_NE(live, tail.end()) << text;
        EXPECT_EQ(*live, "pc:   liveness: every visited screen can be acted on (the poker zone list, "
                         "the dice zone list, the race zone screen)");
        tail.erase(live);
    }
    // ---- table view: what the table's layers drew and the social steps at the table, checked
    // here and then taken out of the tail, whose other lines keep their places.
    {
        auto view = std::find(tail.begin(), tail.end(), "pc:   table view: " + kDrawn);
        ASSERT_NE(view, tail.end()) << text;
        ASSERT_GE(tail.end() - view, 7) << text;
        const std::vector<std::string> social(view + 1, view + 7);
        EXPECT_EQ(social, kSocial) << text;
        tail.erase(view, view + 7);
    }
    // ---- the poker zone's tournament, guild-war and vault screens, checked here and taken out
    // of the tail as well.
    {
        auto first = std::find_if(tail.begin(), tail.end(), [](const std::string& l) {
            return l.rfind("pc:   zone row touch: ", 0) == 0;
        });
        ASSERT_NE(first, tail.end()) << text;
        ASSERT_GE(tail.end() - first, 11) << text;
        const std::vector<std::string> side(first, first + 11);
        const std::vector<std::string> kSide = {
            "pc:   zone row touch: table 2 (200/400) of the all-in zone 32 touched on its row; the "
            "start-table notice entered table 2 of game server 6 (txhpoker), where he sat down by "
            "himself at seat ",
            "pc:   zone tournament list: the tournament zone 33: 3 of 4 races within the next 12 "
            "hours, Demo Cup (",
            "pc:   zone ticket tips: Demo Cup (a prize race) registered; the ticket check "
            "(GCT2TXH_REQ_10W_3W_COIN_PL_IN_LOBBY) without a ticket showed the tips \"",
            "pc:   zone tournament quit: the box \"【Demo Cup】 / Your registration is cancelled\", "
            "the row open for registration again",
            "pc:   zone race notice: \"Demo Freeroll is about to start: join its table\" counting "
            "down from 30, at ",
            "pc:   zone race join: the join (GCT2GWY_REQ_JOIN_TABLE) of the freeroll's table 9002 "
            "went out 5.",
            "pc:   zone tournament table: the start-table notice entered table 9002 of game "
            "server 7 (txhrace, Demo Freeroll), where the server seated him as the hand started "
            "at seat 4 with 2,950 chips; he raised (GCT2TXH_NTF_BET_PL RAISE 200), Kanya and "
            "Niran folded and he took 300 without a showdown, 3,100 chips after it; the demo "
            "world's leave notice (GWY2GCT_NTF_LEAVE_TABLE) took him back; back on the tournament "
            "screen",
            "pc:   zone guild war: the guild-war zone 34 (war number 7): 3 tables, options ",
            "pc:   zone guild waiting panel: the waiting panel popped in with \"",
            "pc:   zone guild-war table: the start-table notice (GWY2GCT_NTF_START_TABLE) closed "
            "the waiting panel and stopped its music, and entered table 3401 of game server 8 "
            "(txhguild), where the server seated him as the hand started at seat 0 with 19,950 "
            "chips; he raised (GCT2TXH_NTF_BET_PL RAISE 200), Malee and Somchai folded and he took "
            "300 without a showdown, 20,100 chips after it; the demo world's leave notice "
            "(GWY2GCT_NTF_LEAVE_TABLE) took him back; back on the guild-war screen",
            "pc:   zone vault: the vault panel (GCT2TXH_REQ_WEEKLY_POT_BOTS_PL) with the lobby's "
            "notice: vault 12, prize 500,000, soldiers 150/600; its weekly list 1 Somchai 40, 2 "
            "Malee 22, 3 DemoPlayer 3; the play-now label now 200/400"};
        for (size_t i = 0; i < kSide.size(); ++i)
            EXPECT_EQ(side[i].rfind(kSide[i], 0), 0u) << side[i];
        // The touched row's table: his raise, the folds of the dealer and the big blind, the way
        // back to the same table list.
        EXPECT_NE(side[0].find(" with 80,000 chips; he raised (GCT2TXH_NTF_BET_PL RAISE 800), "
                               "Malee and Somchai folded and he took 1,200 without a showdown, "
                               "80,400 chips after it; the demo world's leave notice "
                               "(GWY2GCT_NTF_LEAVE_TABLE) took him back; back at the all-in zone's "
                               "table list"),
                  std::string::npos)
            << side[0];
        // The list: the night race is past the twelve hours; the prizes are the prize lists' sums.
        for (const char* part : {"Demo Freeroll (", "prizes 5,000", "Demo Grand Prix (",
                                 "prizes 100,000", "; the server clock at "})
            EXPECT_NE(side[1].find(part), std::string::npos) << part << "\n" << side[1];
        EXPECT_EQ(side[1].find("Night"), std::string::npos) << side[1];
        // Registering for the 30,000 prize race without a ticket: the tips with the
        // registration's line.
        EXPECT_NE(side[2].find("ชิงรางวัล 30,000 ต้องมีสิทธิ์จากการเติมเงิน / ท่านลงทะเบียนแล้ว"),
                  std::string::npos)
            << side[2];
        EXPECT_NE(side[4].find("; its sound txf040.mp3 played"), std::string::npos) << side[4];
        // Joined by the notice, the freeroll's table is asked for after the shared 5 s delay.
        const std::string kAfterPress = " s after the press";
        EXPECT_EQ(side[5].rfind(kAfterPress), side[5].size() - kAfterPress.size()) << side[5];
        EXPECT_NE(side[7].find("\"บลายด์ 50/100 รอบละ 10 มือ ±20 แต้ม\", \"บลายด์ 200/400 รอบละ 10 "
                               "มือ ±50 แต้ม\", the winner bonus 3,000,000; the zone-war status "
                               "(GWY2GCT_NTF_ZONE_WAR_STATUS) marked its war open"),
                  std::string::npos)
            << side[7];
        EXPECT_NE(side[8].find("\"บลายด์ 50/100 เดิมพันสูงสุด ไม่จำกัด / รอบละ 10 มือ มือละ 15 "
                               "วินาที\", counting down from 60 (at 59), the music mjm004.mp3 "
                               "playing on the mixer, set to loop, its cancel armed"),
                  std::string::npos)
            << side[8];
        tail.erase(first, first + 11);
    }
    // ---- chat screens: the banners over the lobby and the guild chat window at the dice table,
    // checked here and then taken out of the tail, whose other lines keep their places.
    {
        auto banners = std::find_if(tail.begin(), tail.end(), [](const std::string& l) {
            return l.rfind("pc:   chat banners: ", 0) == 0;
        });
        ASSERT_NE(banners, tail.end()) << text;
        ASSERT_GE(tail.end() - banners, 2) << text;
        // The coin question is answered while its count-down runs: a second or two in, as the
        // demo's frames fall.
        const std::string head =
            "pc:   chat banners: over the lobby the friend invitation \"Somchai\u00a0ขอเป็นเพื่อนกับคุณ\" "
            "(accepted: GCT2GWY_RSP_BE_ADDED_FRIEND), the bulletin line \"Weekend jackpot: every "
            "table pays double tonight!\", the coin question \"Somchai ส่งเหรียญให้คุณ 20000 "
            "เหรียญ คุณจะได้รับ 19000 เหรียญ\" (counting down, ";
        const std::string end = " s left; answered YES for BANK-SEQ-1: GCT2GWY_RSP_RECEIVE_COIN)";
        ASSERT_EQ(banners->rfind(head, 0), 0u) << *banners;
        ASSERT_GT(banners->size(), head.size() + end.size()) << *banners;
        EXPECT_EQ(banners->substr(banners->size() - end.size()), end) << *banners;
        const std::string left =
            banners->substr(head.size(), banners->size() - head.size() - end.size());
        EXPECT_TRUE(left == "19" || left == "18" || left == "17") << *banners;
        EXPECT_EQ(*(banners + 1),
                  "pc:   guild chat: opened from the dice table's guild-chat button with 3 rows of the "
                  "newest page (asked with index 0, 20 lines) and the older page above it (1 row, "
                  "asked with index 20 of \"2026-12-27\"); \"Hello guild, I am at the dice "
                  "table!\" to the guild channel (GCT2GWY_NTF_CHAT) sent; the guild mission "
                  "announcement as a system row; closed, the table shown again");
        tail.erase(banners, banners + 2);
    }
    // ---- bank: the coin bank's visit from the poker zone list, checked here and then taken out
    // of the tail, whose other lines keep their places.
    {
        const std::string kBankEntered =
            "the info bar's service button, then the service menu's bank button (the player is "
            "level 3)";
        const std::string kBankOffer =
            "DemoFriend ส่งเหรียญให้คุณ 10000 เหรียญ คุณจะได้รับ 9500 เหรียญ";
        size_t from = 0;
        for (const std::string& step : std::vector<std::string>{
                 "pc: bank: demo presses the info bar's service button",
              "pc: bank: demo presses the service menu's bank button",
              "pc: bank: the ten faces show the bank peer's shuffled layout of this visit (2 laid out)",
              "pc: bank: the first visit's help panel is open over the keypad; demo closes it",
              "pc: bank: demo types the demo world's bank password on the keypad and confirms",
              "pc: bank: the bank peer decrypted the entry and took the password; the info line shows",
              "pc: bank: the bank peer offers 10000 coins from DemoFriend (GWY2GCT_REQ_RECEIVE_COIN)",
              "pc: bank: the banner asks \"" + kBankOffer + "\" over the bank; demo accepts it on the banner",
              "pc: bank: the bank peer completed the offer; the player has 529000 coins",
              "pc: bank: demo closes the bank", "pc: bank: demo closes the service menu"}) {
            const size_t found = text.find(step, from);
            EXPECT_NE(found, std::string::npos) << step << "\n" << text;
            if (found != std::string::npos) from = found;
        }
        auto bank = std::find_if(tail.begin(), tail.end(), [](const std::string& l) {
            return l.rfind("pc:   bank entered: ", 0) == 0;
        });
        ASSERT_NE(bank, tail.end()) << text;
        ASSERT_GE(tail.end() - bank, 4) << text;
        EXPECT_EQ(bank[0], "pc:   bank entered: " + kBankEntered);
        EXPECT_EQ(bank[1], "pc:   bank keypad: the ten faces show the bank peer's shuffled layout of "
                           "this visit (2 laid out); the first visit's help panel over it, closed");
        EXPECT_EQ(bank[2].rfind("pc:   bank command page: the bank peer decrypted the entry and "
                                "took the password; the info line shows \"ชื่อเล่น : DemoPlayer\t",
                                0),
                  0u)
            << bank[2];
        EXPECT_NE(bank[2].find("\", commands 0 4 6"), std::string::npos) << bank[2];
        EXPECT_EQ(bank[3], "pc:   bank offer: the banner asks \"" + kBankOffer +
                               "\" over the bank; the answer YES carries the offer's seq, the bank "
                               "stays on CommandPage");
        tail.erase(bank, bank + 4);
    }
    // ---- end of bank
    // ---- race community: the table's community panels in the race's first betting window,
    // checked here and then taken out of the tail, whose other lines keep their places.
    {
        auto players = std::find_if(tail.begin(), tail.end(), [](const std::string& l) {
            return l.rfind("pc:   race zone players: ", 0) == 0;
        });
        ASSERT_NE(players, tail.end()) << text;
        ASSERT_GE(tail.end() - players, 5) << text;
        EXPECT_EQ(players[0], "pc:   race zone players: 6 players of the demo gateway listed: Malee (LEVEL 4), "
                              "Somsak (LEVEL 12), Nok (LEVEL 2), Preecha (LEVEL 9), Wanida (LEVEL 12), Anan (LEVEL 6)");
        EXPECT_EQ(players[1], "pc:   race level sort: highest level first: Somsak (LEVEL 12), Wanida (LEVEL 12), "
                              "Preecha (LEVEL 9), Anan (LEVEL 6), Malee (LEVEL 4), Nok (LEVEL 2)");
        EXPECT_EQ(players[2].rfind("pc:   race profile card: Wanida (id 7005) from the demo web server: 書生, "
                                   "910,000 coins; the race statistics plug-in from the demo patch server shows "
                                   "21 figures (",
                                   0),
                  0u)
            << players[2];
        EXPECT_EQ(players[3], "pc:   race rank panel: the tabs LEVEL, ยอดชนะใน7วัน, JP of the patch list's rank-tab "
                              "text; board 34 of the demo gateway with 5 rows (1. Somchai, 40, 9000000)");
        EXPECT_EQ(players[4], "pc:   race invitation: the code 10001234 sent; the demo web server's answer "
                              "\"รหัสเชิญ 10001234 ได้รับแล้ว\" in a box, the small loading page closed");
        tail.erase(players, players + 5);
    }
    // ---- end of race community
    // ---- social talk: its block, checked here and taken out of the tail like the table view's
    {
        auto talk = std::find(tail.begin(), tail.end(), kTalk[0]);
        ASSERT_NE(talk, tail.end()) << text;
        ASSERT_GE(tail.end() - talk, 10) << text;
        EXPECT_EQ(std::vector<std::string>(talk, talk + 10), kTalk) << text;
        tail.erase(talk, talk + 10);
    }
    // ---- end of social talk
    // ---- race name plates and auto-play: between the settlement and the leave, checked here and
    // taken out of the tail
    {
        auto plates = std::find_if(tail.begin(), tail.end(), [](const std::string& l) {
            return l.rfind("pc:   race name plates: ", 0) == 0;
        });
        ASSERT_NE(plates, tail.end()) << text;
        ASSERT_GE(plates - tail.begin(), 1) << text;
        ASSERT_GE(tail.end() - plates, 3) << text;
        EXPECT_EQ(plates[-1].rfind("pc:   race settlement: ", 0), 0u) << plates[-1];
        EXPECT_EQ(plates[0], "pc:   race name plates: the opening show presented Orchid (8), Mango (7), "
                             "Tiger (6), Jasmine (5), Monsoon (4), Lotus (3), Comet (2), Thunder (1); the "
                             "replay banner Thunder (1) at the first freeze and Monsoon (4) at the second");
        EXPECT_EQ(plates[1], "pc:   race auto-play: " + kAutoPlay);
        EXPECT_EQ(plates[2].rfind("pc:   race leave: ", 0), 0u) << plates[2];
        tail.erase(plates, plates + 2);
    }
    // ---- end of race name plates and auto-play
    // ---- social window: its block, checked here and taken out of the tail like the table view's
    {
        auto social = std::find(tail.begin(), tail.end(), "pc:   social window: " + kSocialWindow[0]);
        ASSERT_NE(social, tail.end()) << text;
        ASSERT_GE(tail.end() - social, 7) << text;
        for (size_t i = 0; i < kSocialWindow.size(); ++i)
            EXPECT_EQ(social[static_cast<std::ptrdiff_t>(i)],
                      "pc:   social " + kSocialWindowNames[i] + ": " + kSocialWindow[i]);
        tail.erase(social, social + 7);
    }
    // ---- end of social window
    // ---- store: the lobby's purchase recovery answered before the game list was asked for,
    // checked here and then taken out of the tail.
    {
        auto store = std::find(tail.begin(), tail.end(),
                               "pc:   store recovery: NoSupport before the game list (the desktop "
                               "has no purchase service)");
        ASSERT_NE(store, tail.end()) << text;
        tail.erase(store);
    }
    ASSERT_EQ(tail.size(), 61u) << text;
    EXPECT_EQ(tail[0], "pc:   start-up: done (Config.txt read, the client core started)");
    EXPECT_EQ(tail[1],
              "pc:   works: Init > DoCheckNet > DoLoadLang > DoLoadLocSetting > DoLoadPatch > "
              "PatchUI > LoginUI > LobbyUI > PatchUI > PatchBackLobbyUI > LobbyUI > GameUI > "
              "BackLobbyUI > LobbyUI > GameUI > BackLobbyUI > LobbyUI > GameUI > BackLobbyUI > "
              "LobbyUI > GameUI > BackLobbyUI > LobbyUI > PatchUI > PatchBackLobbyUI > LobbyUI > "
              "GameUI > BackLobbyUI > LobbyUI > PatchUI > PatchBackLobbyUI > LobbyUI > GameUI > "
              "BackLobbyUI > LobbyUI");
    EXPECT_EQ(tail[2], "pc:   patch: done (the demo's lobby files)");
    EXPECT_EQ(tail[3], "pc:   login screen: done (the demo's public note)");
    EXPECT_EQ(tail[4], "pc:   login: done (the account route, the demo account)");
    EXPECT_EQ(tail[5], "pc:   game menu: done (the game row pressed)");
    EXPECT_EQ(tail[6],
              "pc:   game: entered TXHZON (its modules loaded, the game list asked, the zone list "
              "asked)");
    EXPECT_EQ(tail[7], "pc:   info bar: shown (DemoPlayer, 500,000 coins)");
    EXPECT_EQ(tail[8], "pc:   check-in: shown (the week's prizes, day 1: 1000)");
    EXPECT_EQ(tail[9].rfind("pc:   missions: shown (the day's missions from \"", 0), 0u) << tail[9];
    EXPECT_EQ(tail[10], "pc:   wheel: shown (the spins left: X 3)");
    EXPECT_EQ(tail[11], "pc:   profile card: shown (" + kCard + ")");
    EXPECT_EQ(tail[12], "pc:   zone list: shown (" + kZones + ")");
    EXPECT_EQ(tail[13], "pc:   zone notice: the day's event notice, open at the zone list's first "
                        "show of the day, closed");
    EXPECT_EQ(tail[14], "pc:   zone jackpot: shown (the counter's winners panel with 3 winners, the "
                        "first Somchai with 1,250,000)");
    EXPECT_EQ(tail[15], "pc:   zone table lists: shown (the Hold'em zone 31: 8 tables; the all-in zone "
                        "32: 6 tables, the suggestion on 2 of 200/400)");
    EXPECT_EQ(tail[16], "pc:   zone play now: table 1 (200/400) of the all-in zone 32, entered "
                        "and listed by play now");
    EXPECT_EQ(tail[17], "pc:   table module: shown (" + kTable + ")");
    EXPECT_EQ(tail[18], "pc:   table reached: " + kReached);
    EXPECT_EQ(tail[19].rfind("pc:   table seat: seat ", 0), 0u) << tail[19];
    EXPECT_NE(tail[19].find(kSeated), std::string::npos) << tail[19];
    EXPECT_EQ(tail[20], "pc:   table hand: " + kHand);
    // Table panels: one line per part of the visit, in the road's order.
    const std::vector<std::string> kPanels = {
        "pc:   table after the hand: the jackpot balance 12,350,000 rolled onto the counter and kept "
        "for the lobby (jackpot_txh 12,350,000); the gift from Somchai flew to the player's seat "
        "through the gift queue; the level-up to 6 waits in its queue (1 queued) for the next "
        "hand's result",
        "pc:   table top bars: the top-left bar shows \"",
        "pc:   table jackpot counter: the rolling counter shows 12,350,000",
        "pc:   table menu and settings: the top-left button opened the menu, its settings item the "
        "settings panel; the shake switch turned off and was saved to the local settings "
        "(bShakeEff); the table had started with it on (the local settings held none)",
        "pc:   table rules tutorial: the menu's rules item opened the tutorial on its first page",
        "pc:   table jackpot rules: the counter's touch asked for the winners "
        "(GCT2GWY_REQ_COMMUNITY_LIST) and opened the jackpot rules on the winners, the first Somchai",
        "pc:   table buy-in: the menu's stand-up item stood him up; the bar's sit button opened the "
        "buy-in panel at 2,000; its confirm sat him again at seat ",
        "pc:   table race notice: the demo world's invitation showed \"Demo Cup is about to start: "
        "join its table\" without a countdown; demo closes it",
        "pc:   tournament table: clock 11:40, the info box at rank 2 / 9 with the prize pool "
        "1,500,000; the re-buy offer \"",
        "pc:   guild-war table: the round 10/10, then the result board over the whole table, first "
        "DemoPlayer with 30 points, its countdown at "};
    for (size_t i = 0; i < kPanels.size(); ++i)
        EXPECT_EQ(tail[21 + i].rfind(kPanels[i], 0), 0u) << tail[21 + i];
    EXPECT_NE(tail[29].find("declined; the citation of rank 2 in Demo Cup with 300,000 "), std::string::npos)
        << tail[29];
    EXPECT_EQ(tail[31].rfind("pc:   table left: on the gateway's leave notice by the shell's "
                             "path, with ",
                             0),
              0u)
        << tail[31];
    EXPECT_EQ(tail[32], "pc:   table module released: nothing of it runs");
    EXPECT_EQ(tail[33], "pc:   zone return: back at the all-in zone 32's table list (left and entered "
                        "again, 6 tables), the jackpot counter now at 12,350,000");
    EXPECT_EQ(tail[34],
              "pc:   dice zone list: shown (both zones, the rookie zone 21 and the coin zone 22)");
    EXPECT_EQ(tail[35], "pc:   dice table list: shown (7 tables on 2 pages)");
    EXPECT_EQ(tail[36], "pc:   plug-ins: loaded TXHSetting and TXHMission (TXHZON); DCESetting and "
                        "DCEMission (DCEZON); SettingUIEQN and EQNMissionSwfUI (SLTEQ)");
    EXPECT_EQ(tail[37], "pc:   dice missions: shown (DCELMissionUI: the prize claimed, the demo "
                        "gateway's player record confirmed it (1 claimed), " + kMedal + ")");
    EXPECT_EQ(tail[38], "pc:   dice settings: shown (DCELSettingUI: the sound switched off and saved "
                        "(music, effects and voice at 0 in the local save))");
    EXPECT_EQ(tail[39].rfind("pc:   dice sound: the round played with the sound off, as saved: ", 0),
              0u)
        << tail[39];
    EXPECT_NE(tail[39].find(" sounds, each at level 0"), std::string::npos) << tail[39];
    EXPECT_EQ(tail[40].rfind("pc:   dice table reached: table 305 of game server 70001", 0), 0u)
        << tail[40];
    EXPECT_EQ(tail[41],
              "pc:   dice round: rolled, chips bought, a bet placed and echoed, betting with its "
              "countdown, closed, the table result, the gold wheel, the result animation to its "
              "score 200, shown: the dice 3 4 6, a win of 200");
    EXPECT_EQ(tail[42], "pc:   dice histories: the draw history from the top bar (2 rows of 2, the "
                        "newest 10:00 with the sum 13 (kind picture 2)), the win history from the "
                        "menu (1 row, the newest 10:00: bet win 200, gold wheel 0, total 200)");
    EXPECT_EQ(tail[43].rfind("pc:   dice leave: back at the rookie zone's table list", 0), 0u)
        << tail[43];
    EXPECT_EQ(tail[44], "pc:   race zones: shown (the small zone 41 (jackpot 1250000) and the big "
                        "zone 42 (jackpot 8765432))");
    EXPECT_EQ(tail[45].rfind("pc:   race table reached: table 0 of race server 80001 in zone 41", 0), 0u)
        << tail[45];
    EXPECT_EQ(tail[46], "pc:   race betting: open with its countdown from 20 s, 0 chips");
    // The coins after the poker tables' chips came back (+100 and +400 won), the friend's 9,500
    // in the bank, the 19,000 offered over the lobby, the dice mission's 500, the dice table's chips
    // back (+100 won) and the race's 100, the race server's only chips: he holds none there before
    // he exchanges.
    EXPECT_EQ(tail[47], "pc:   race exchange: 100 coins for chips: 100 chips, 529,500 coins");
    EXPECT_EQ(tail[48], "pc:   race stake: cell 1 shows 5 staked, 95 chips left");
    EXPECT_EQ(tail[49], "pc:   race close: the ticket list with 1 ticket");
    EXPECT_EQ(tail[50], "pc:   race opening: the opening show, the countdown 3 2 1 GO, 8 gates opened");
    EXPECT_EQ(tail[51], "pc:   race legs: the first leg past camera 5200, the main leg to camera 12330, "
                        "where it stopped");
    EXPECT_EQ(tail[52], "pc:   race finish: the horses crossed the line as 1 4 7 2 8 5 3 6, the badges "
                        "show 1 first and 4 second");
    EXPECT_EQ(tail[53], "pc:   race replay: 2 freezes, on Thunder (1) and Monsoon (4)");
    EXPECT_EQ(tail[54].rfind("pc:   race sounds: the music EQM04 > EQM02 > EQM03; the caller ", 0), 0u)
        << tail[54];
    EXPECT_EQ(tail[55], "pc:   race tickets: shown while the lock button was held in the race (1 with 5 "
                        "at x3), hidden when let go");
    EXPECT_EQ(tail[56], "pc:   race settlement: " + kSettled);
    EXPECT_EQ(tail[57], "pc:   race leave: through the table's menu, back at the race zone screen");
    EXPECT_EQ(tail[58], "pc:   race zone way on: the game menu, from the info bar's button");
    // The demo ends on the race zone screen, under the lobby's work.
    EXPECT_EQ(tail[59], "pc:   furthest screen reached: the race zone screen (work LobbyUI)");
    EXPECT_EQ(tail[60], "pc: ok");
    // The patched lobby files and the game's modules are in their storage folders.
    for (const std::string& file : testkit::DemoWeb::DemoPatchFiles()) {
        const std::string name = file.substr(file.rfind('/') + 1);
        EXPECT_TRUE(fs::exists(dir / "storage" / "TH" / "LOBBY" / name)) << name;
    }
    EXPECT_TRUE(fs::exists(dir / "storage" / "TH" / "LOBBY" / testkit::DemoGames::kMenuFile));
    for (const std::string& file : testkit::DemoGames::ModuleFiles(OrbParam().sGameSWFPath))
        EXPECT_TRUE(fs::exists(dir / "storage" / "TH" / "TXH" / file.substr(3))) << file;
    EXPECT_TRUE(fs::exists(dir / "storage" / "TH" / "TXH" /
                           testkit::DemoGames::PokerSoundFile().substr(3)));
    EXPECT_TRUE(fs::exists(dir / "storage" / "TH" / "TRIDIE" /
                           testkit::DemoGames::DiceSoundFile().substr(3)));
    for (const std::string& file : testkit::DemoGames::RaceSoundFiles(OrbParam().sGameSWFPath))
        EXPECT_TRUE(fs::exists(dir / "storage" / "TH" / "IOSEQNTW" / file.substr(3))) << file;
    // The debug stream stays off the console unless asked for, and what was typed stays off it.
    for (const std::string& l : lines) {
        EXPECT_EQ(l.rfind("pc: ", 0), 0u) << l;
        EXPECT_EQ(l.find(testkit::DemoLoginSettings().sDemoPassword), std::string::npos) << l;
    }
    // Table panels: a later start of the demo (the next day) over the same storage finds the
    // table's shake switch off, as the run above saved it; the run stops once the settings panel
    // was seen.
    {
        out.str("");
        std::string menu;
        std::string phrase;  // social talk: the quick phrase sent in the first run
        RunSeeing(
            {"--demo"},
            [&](const std::string& line, app::Main&) {
                if (line.rfind("pc: social talk: the rank page shows", 0) == 0) phrase = line;
                if (line.rfind("pc: table panels: the top-left button opened the menu", 0) != 0)
                    return;
                menu = line;
                seenEnough = true;
            },
            1);
        EXPECT_NE(menu.find("the shake switch turned on and was saved to the local settings "
                            "(bShakeEff); the table had started with it off as the local "
                            "settings held it (off)"),
                  std::string::npos)
            << out.str();
        EXPECT_NE(phrase.find("the quick phrase \"ไปเล่นโป๊กเกอร์กัน!\" kept from the last start"),
                  std::string::npos)
            << phrase;
    }
}

// A demo world that lacks a module of the road: the run stops short and says how far it got.
TEST_F(PcRunTest, ADemoRoadWithAMissingModuleSaysHowFarItGot) {
    struct Case {
        const char* package;  // left out of the install folder the demo world serves
        std::string lastLine;
        std::string furthest;
    };
    const std::vector<Case> cases = {
        {"GameListUI", "pc: failed: the demo did not reach the lobby's game menu",
         "pc:   furthest screen reached: the lobby (work LobbyUI)"},
        {"ZoneUI", "pc: failed: the demo did not enter a game", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        out.str("");
        fs::remove_all(dir / "storage");
        fs::remove_all(dir / "assets");
        fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets",
                 fs::copy_options::recursive);
        fs::remove(dir / "assets" / "packages" / (std::string(c.package) + ".pkg"));
        EXPECT_EQ(Run({"--demo"}), pc::kExitFailed);
        EXPECT_EQ(LastLine(), c.lastLine) << out.str();
        const std::string text = out.str();
        EXPECT_NE(text.find("pc:   login: done"), std::string::npos) << text;
        EXPECT_NE(text.find("pc:   game: not reached"), std::string::npos) << text;
        if (!c.furthest.empty()) {
            EXPECT_NE(text.find(c.furthest + "\n"), std::string::npos) << text;
        }
    }
}

// The keep-alive goes out every --ping-seconds on the run's clock: counted at the demo gateway.
TEST_F(PcRunTest, PingSecondsSetsTheKeepAliveInterval) {
    auto pings = [&](const char* seconds) {
        out.str("");
        fs::remove_all(dir / "storage");
        EXPECT_EQ(Run({"--demo", "--seconds", "14", "--ping-seconds", seconds}), pc::kExitOk)
            << out.str();
        EXPECT_NE(out.str().find(std::string("pc: keep-alive every ") + seconds + " s"),
                  std::string::npos);
        size_t count = 0;
        for (const std::string& l : Lines(out.str()))
            count += l.rfind("pc: packet: the client sent CLT2SVR_REQ_PING", 0) == 0;
        return count;
    };
    const size_t everySecond = pings("1");
    const size_t everyThird = pings("3");
    const size_t everyHour = pings("3600");
    EXPECT_GE(everySecond, 4u);
    EXPECT_EQ(everyHour, 1u);  // the one sent as the link opens
    EXPECT_GE(everyThird + 1, (everySecond - 1) / 3 + 1);
    EXPECT_LE(everyThird, (everySecond - 1) / 3 + 2);
}

// At the window, keys typed while an input field has the focus print the field's name, never
// the key: the password typed into the login screen's field stays off every line.
TEST_F(PcRunTest, KeysTypedIntoAFieldNameTheFieldNotTheKey) {
    struct Window : pc::StageWindow {};
    pc::WindowOpener opener = [](const pc::WindowSetup&, std::string&) {
        return std::make_unique<Window>();
    };
    pc::ParsedArgs parsed = pc::ParseArgs({"--demo", "--window", "--seconds", "14"});
    ASSERT_EQ(parsed.error, "");
    pc::PcRun run(parsed.options, folders, std::make_shared<rt::ManualClock>(), out, opener);
    ASSERT_TRUE(run.Start()) << out.str();
    for (int i = 0;
         i < 400 && out.str().find("pc: screen shown: the login screen") == std::string::npos;
         ++i) {
        run.Loop().advance(50);
        run.Loop().pumpUntil([] { return false; }, 5);
    }
    ASSERT_NE(out.str().find("pc: screen shown: the login screen"), std::string::npos) << out.str();
    std::function<rt::TextField*(rt::DisplayObject&)> find =
        [&](rt::DisplayObject& o) -> rt::TextField* {
        if (auto* f = dynamic_cast<rt::TextField*>(&o); f && f->name() == "Password_txt") return f;
        if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
            for (int32_t i = 0; i < c->numChildren(); ++i)
                if (auto* f = find(*c->getChildAt(i))) return f;
        return nullptr;
    };
    rt::Stage& stage = *run.Root()->stage();
    rt::TextField* password = find(stage);
    ASSERT_NE(password, nullptr);
    stage.setFocus(password);
    const std::string typed = testkit::DemoLoginSettings().sDemoPassword;
    for (char c : typed) {
        const uint32_t code =
            c >= 'a' && c <= 'z' ? static_cast<uint32_t>(c - 'a' + 'A') : static_cast<uint32_t>(c);
        stage.keyDown(code, static_cast<uint32_t>(c));
        password->receiveTextInput(std::string(1, c));
        stage.keyUp(code, static_cast<uint32_t>(c));
    }
    EXPECT_NE(password->text().find(typed), std::string::npos);  // after the field's hint
    stage.setFocus(nullptr);
    stage.keyDown(37, 0);  // the left arrow, with no field in focus
    EXPECT_TRUE(rt::Application::current().raiseWindowClosing());
    run.Finish();
    const std::string text = out.str();
    size_t fieldLines = 0;
    for (const std::string& l : Lines(text)) {
        fieldLines += l == "pc: key down in the input field Password_txt";
        EXPECT_EQ(l.find(typed), std::string::npos) << l;
        if (l.rfind("pc: key down: ", 0) == 0) {
            EXPECT_EQ(l, "pc: key down: 37");
        }
    }
    EXPECT_EQ(fieldLines, typed.size()) << text;
    EXPECT_NE(text.find("pc: key down: 37\n"), std::string::npos) << text;
}

// The package above the client is a view while the demo's player plays: the road goes through.
TEST_F(PcRunTest, TheDemoPlaysThroughAPackageShownAboveIt) {
    EXPECT_EQ(Run({"--demo", "--package", "testkit_demo"}), pc::kExitOk) << out.str();
    EXPECT_NE(out.str().find("pc: screen shown: the package testkit_demo from https://"),
              std::string::npos)
        << out.str();
}

// A demo cut short by the --seconds the caller gave did what was asked: it says where it stopped
// and ends "ok"; the README's own example is this run.
// ---- store: as a phone over the fakes, the lobby's recovery ships the purchase the demo world
// left in the fake store before the game list is asked for.
TEST_F(PcRunTest, AsAPhoneTheLobbysRecoveryShipsTheDemosPurchaseFirst) {
    for (const char* phone : {"android", "ios"}) {
        SCOPED_TRACE(phone);
        out.str("");
        fs::remove_all(folders.storage);
        EXPECT_EQ(Run({"--demo", "--phone", phone, "--seconds", "40"}), pc::kExitOk) << out.str();
        const std::string left = std::string(phone) == "android" ? "unconsumed" : "unfinished";
        EXPECT_NE(out.str().find("pc:   store recovery: Success before the game list (the "
                                 "operator credited OPDEMO1 once; the book holds 0 receipt(s); "
                                 "the fake store holds 0 " + left + ")"),
                  std::string::npos)
            << out.str();
        // Then the store is opened from the lobby bar and one product bought against the web.
        EXPECT_NE(out.str().find("pc:   store entered: by the info bar's deposit button, 3 rows\n"),
                  std::string::npos);
        EXPECT_NE(out.str().find("pc:   store purchase: 100,000 Coins at 35 (101_vexa), a row of 3, "
                                 "bought as OP1 on the fake store"),
                  std::string::npos);
        EXPECT_NE(out.str().find("pc:   store credit: the operator credited OP1 once, the lobby bar "
                                 "shows 200,000 coins (the web's balance 200000); the book holds 0 "
                                 "receipt(s); the fake store holds 0 " + left),
                  std::string::npos);
    }
}
// ---- end of store

TEST_F(PcRunTest, ADemoCutShortByTheSecondsAskedIsOk) {
    EXPECT_EQ(Run({"--demo", "--seconds", "3", "--snapshot", "stage.png"}), pc::kExitOk)
        << out.str();
    EXPECT_TRUE(fs::is_regular_file(dir / "caller" / "stage.png"));
    EXPECT_NE(out.str().find("pc: stopped after 3 s as --seconds asked (the demo did not reach "
                             "the login screen by then; without --seconds it runs to its end)"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(LastLine(), "pc: ok");
}

// A road of the test's own, as a road file holds one: it says a line once it sees the lobby's
// work, is never done, and tells one summary line.
class TinyRoad final : public pc::Road {
public:
    explicit TinyRoad(pc::RoadHands& hands) : script_(hands.script) {}
    void Frame(const pc::RoadFrame& frame) override {
        if (!frame.driven || frame.work != "LobbyUI" || seen_) return;
        seen_ = true;
        script_.Say("tiny road: the lobby's work is seen");
    }
    std::string Shortfall() const override { return "the tiny road is never done"; }
    void Summary(std::vector<std::string>& lines) const override {
        lines.push_back(std::string("  tiny road: ") + (seen_ ? "saw the lobby" : "not reached"));
    }

private:
    pc::Script& script_;
    bool seen_ = false;
};

// A road that only tells its summary line: roads of one place go by name.
template <char kName>
class TieRoad final : public pc::Road {
public:
    explicit TieRoad(pc::RoadHands&) {}
    void Summary(std::vector<std::string>& lines) const override {
        lines.push_back(std::string("  tie ") + kName);
    }
};

// A new road is its own file: listed by its registration alone, the player runs it in the places
// it names, its check before the lobby's and its summary between the lobby's and the zone's.
TEST_F(PcRunTest, ARoadListedByItsOwnFileRunsInThePlacesItNames) {
    const pc::RoadRegistration tiny("tiny", {.frame = 150, .check = 150, .summary = 250},
                                    pc::MakeRoad<TinyRoad>);
    // Listed in the other order, told by name.
    const pc::RoadRegistration tieB("tie b", {.summary = 260}, pc::MakeRoad<TieRoad<'b'>>);
    const pc::RoadRegistration tieA("tie a", {.summary = 260}, pc::MakeRoad<TieRoad<'a'>>);
    const std::string menu = "lobby: the game menu is shown";
    ASSERT_EQ(Run({"--demo", "--snapshot-at", menu, "--snapshot", "menu.png"}), pc::kExitOk)
        << out.str();
    const std::vector<std::string> lines = Lines(out.str());
    const auto said = std::find(lines.begin(), lines.end(), "pc: tiny road: the lobby's work is seen");
    ASSERT_NE(said, lines.end()) << out.str();
    EXPECT_NE(std::find(said, lines.end(), "pc: " + menu), lines.end()) << out.str();
    const auto told = std::find(lines.begin(), lines.end(), "pc:   tiny road: saw the lobby");
    ASSERT_NE(told, lines.end()) << out.str();
    ASSERT_GT(lines.end() - told, 3);
    EXPECT_EQ(told[1], "pc:   tie a");
    EXPECT_EQ(told[2], "pc:   tie b");
    EXPECT_EQ(told[3].rfind("pc:   zone list: ", 0), 0u) << out.str();
    EXPECT_NE(std::find_if(lines.begin(), told,
                           [](const std::string& l) { return l.rfind("pc:   profile card: ", 0) == 0; }),
              told)
        << out.str();
    EXPECT_NE(out.str().find("as --snapshot-at asked (the tiny road is never done by then;"),
              std::string::npos)
        << out.str();
}

// A picture asked for at a line is taken there: the run ends right after the line, as --seconds
// ends it (ok, saying where it stopped); a text no line holds is a failed snapshot, with no
// picture of another moment in its place.
TEST_F(PcRunTest, ASnapshotAtALineEndsTheRunThereWithItsPicture) {
    const std::string menu = "lobby: the game menu is shown";
    ASSERT_EQ(Run({"--demo", "--snapshot-at", menu, "--snapshot", "menu.png"}), pc::kExitOk)
        << out.str();
    EXPECT_TRUE(fs::is_regular_file(dir / "caller" / "menu.png"));
    const std::vector<std::string> lines = Lines(out.str());
    const auto said = std::find(lines.begin(), lines.end(), "pc: " + menu);
    ASSERT_NE(said, lines.end()) << out.str();
    // The player took no step after it: the next line is the picture's.
    ASSERT_NE(said + 1, lines.end());
    EXPECT_EQ(said[1].rfind("pc: snapshot written to " + (dir / "caller" / "menu.png").string(), 0),
              0u)
        << said[1];
    EXPECT_NE(out.str().find("pc: stopped at the line holding \"" + menu +
                             "\" as --snapshot-at asked (the demo did not "),
              std::string::npos)
        << out.str();
    EXPECT_EQ(LastLine(), "pc: ok");

    // A line of the start-up, said before the loop runs: the run ends there too.
    out.str("");
    EXPECT_EQ(Run({"--demo", "--snapshot-at", "demo world up", "--snapshot", "start.png"}),
              pc::kExitOk)
        << out.str();
    EXPECT_TRUE(fs::is_regular_file(dir / "caller" / "start.png"));
    EXPECT_NE(out.str().find("pc: stopped at the line holding \"demo world up\" as --snapshot-at "
                             "asked (the demo did not reach the login screen by then"),
              std::string::npos)
        << out.str();

    out.str("");
    EXPECT_EQ(Run({"--demo", "--seconds", "3", "--snapshot-at", "no run says this", "--snapshot",
                   "never.png"}),
              pc::kExitFailed);
    EXPECT_FALSE(fs::exists(dir / "caller" / "never.png"));
    EXPECT_EQ(LastLine(), "pc: failed: the snapshot failed: no line held \"no run says this\"");
}

// The words of a shell command, a 'single-quoted' part taken as one word.
std::vector<std::string> ShellWords(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : command) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// Every `bash scripts/demo ...` command the README shows runs here as written (scripts/demo
// builds, then runs pc --demo with the same arguments); the window ones run in the window test.
// The pictures' commands, in the text, would each run the demo again up to their moment: each
// reads as the program takes it, names a picture the README shows, and its --snapshot-at text is
// one a whole demo run says.
TEST_F(PcRunTest, TheReadmesDemoCommandsWorkAsWritten) {
    std::ifstream readme(std::string(CASINO_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme);
    std::string whole;  // what the runs to the demo's end said
    std::string text;   // the README, its lines joined as the page shows them
    size_t ran = 0;
    for (std::string line; std::getline(readme, line);) {
        text += line + " ";
        const size_t at = line.find("bash scripts/demo");
        if (at == std::string::npos || line.compare(0, 4, "    ") != 0) continue;
        std::string command = line.substr(at + std::string("bash scripts/demo").size());
        if (const size_t comment = command.find('#'); comment != std::string::npos)
            command.resize(comment);
        std::vector<std::string> args{"--demo"};
        std::istringstream words(command);
        for (std::string w; words >> w;) args.push_back(w);
        if (std::find(args.begin(), args.end(), "--window") != args.end()) continue;
        SCOPED_TRACE(line);
        out.str("");
        fs::remove_all(dir / "storage");
        EXPECT_EQ(Run(args), pc::kExitOk) << out.str();
        EXPECT_EQ(LastLine(), "pc: ok");
        if (out.str().find("pc: stopped after ") == std::string::npos) whole += out.str();
        ++ran;
    }
    EXPECT_GE(ran, 2u) << "the README shows the demo's commands";
    ASSERT_NE(whole, "") << "no command of the README runs the whole demo";

    size_t pictures = 0;
    const std::string head = "`bash scripts/demo ";
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
        const size_t end = text.find('`', at + 1);
        ASSERT_NE(end, std::string::npos);
        const std::string command = text.substr(at + head.size(), end - at - head.size());
        std::vector<std::string> args = ShellWords(command);
        const auto moment = std::find(args.begin(), args.end(), "--snapshot-at");
        if (moment == args.end()) continue;
        SCOPED_TRACE(command);
        args.insert(args.begin(), "--demo");
        const pc::ParsedArgs parsed = pc::ParseArgs(args);
        ASSERT_EQ(parsed.error, "");
        EXPECT_NE(whole.find(parsed.options.snapshotAt), std::string::npos)
            << "no line of the demo holds it";
        EXPECT_NE(text.find("](" + parsed.options.snapshot + ")"), std::string::npos)
            << "the README does not show the picture";
        EXPECT_TRUE(fs::is_regular_file(fs::path(CASINO_SOURCE_DIR) / parsed.options.snapshot));
        ++pictures;
    }
    EXPECT_GE(pictures, 4u) << "the README shows a picture of the lobby and of each game";
}

// The login screen as the demo first shows it, at the stage's default size and at phone shapes:
// every control shown carries a label a person can read (a text inside it that nothing drawn
// above covers and that fits its field), and lies wholly on the stage.
TEST_F(PcRunTest, EveryControlOfTheLoginScreenIsLabelledAndOnTheStage) {
    for (const char* shape : {"960x540", "812x375", "1024x768"}) {
        SCOPED_TRACE(shape);
        fs::remove_all(dir / "storage");
        size_t checked = 0;
        // The demo shows the login screen about eight seconds in; a loaded machine takes longer.
        RunSeeing({"--demo", "--stage", shape, "--seconds", "30"}, [&](const std::string& line,
                                                                        app::Main& root) {
            if (line != "pc: screen shown: the login screen") return;
            seenEnough = true;
            auto* controller = dynamic_cast<rt::DisplayObjectContainer*>(root.g_mLoginUI_mc.get());
            ASSERT_TRUE(controller);
            // The login view is the controller's child that holds the button layer.
            std::shared_ptr<rt::DisplayObjectContainer> view;
            for (int32_t i = 0; i < controller->numChildren() && !view; ++i)
                if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                        controller->getChildAt(i));
                    c && c->child("LoginFun_mc"))
                    view = c;
            ASSERT_TRUE(view);
            const rt::Stage& stage = *root.stage();
            for (int i = 0; i < 16; ++i) {
                auto control = view->child("LoginFun_mc.Fun" + std::to_string(i) + "_mc");
                ASSERT_TRUE(control) << i;
                if (!Shown(*control)) continue;
                ++checked;
                EXPECT_EQ(layoutcheck::Unlabelled(*control, *view), "");
                const rt::Rectangle box = control->getBounds(&stage);
                EXPECT_TRUE(box.x >= -0.5 && box.y >= -0.5 &&
                            box.right() <= stage.stageWidth() + 0.5 &&
                            box.bottom() <= stage.stageHeight() + 0.5)
                    << control->name() << " reaches " << box.right() << " x " << box.bottom();
            }
            EXPECT_EQ(UnreadableTexts(*view, stage), "");
        });
        // The device login, account, Facebook, Yahoo, help, forgot-password and banner buttons,
        // the rules tick box and the rules: the nine a player meets on a desktop.
        EXPECT_EQ(checked, 9u) << out.str();
    }
}

// The lobby as the demo walks through it, at the stage's default size and at a wide phone's: the
// info bar's buttons each carry a readable label that nothing on the stage covers and lie wholly
// on the stage or wholly off it (the closed drawer), and the check-in, missions and wheel panels
// and the profile card show every text whole, uncovered and on the stage.
TEST_F(PcRunTest, TheLobbysBarAndPanelsAreLabelledReadableAndOnTheStage) {
    for (const char* shape : {"960x540", "812x375"}) {
        SCOPED_TRACE(shape);
        fs::remove_all(dir / "storage");
        std::vector<std::string> looked;
        RunSeeing({"--demo", "--stage", shape}, [&](const std::string& line, app::Main& root) {
            const rt::Stage& stage = *root.stage();
            auto* lobby = dynamic_cast<MobileLobby::MobileLobbyUI*>(root.g_mLobbyUI_mc.get());
            auto look = [&](const char* what, const std::shared_ptr<rt::DisplayObject>& panel) {
                ASSERT_TRUE(panel) << what;
                // The lobby's own sign-in check may show the check-in a second time.
                if (looked.empty() || looked.back() != what) looked.push_back(what);
                EXPECT_EQ(UnreadableTexts(*panel, stage), "") << what;
                EXPECT_EQ(CutByTheStage(*panel, stage), "") << what;
            };
            // The bar is looked at once the zone's first-show notice has gone from over it.
            if (line.rfind("pc: zone: demo presses the zone list's Hold'em zone", 0) == 0) {
                ASSERT_TRUE(lobby);
                auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lobby->GetLobbyUI());
                look("the info bar", bar);
                for (int i = 1; i <= 18; ++i) {
                    auto control = bar->child("InfoBar_mc.Fun" + std::to_string(i) + "_mc");
                    ASSERT_TRUE(control) << i;
                    if (!Shown(*control)) continue;
                    const rt::Rectangle box = control->getBounds(&stage);
                    // Within a stroke's width of the edges.
                    constexpr double kStroke = 2;
                    const bool on = box.x >= -kStroke && box.y >= -kStroke &&
                                    box.right() <= stage.stageWidth() + kStroke &&
                                    box.bottom() <= stage.stageHeight() + kStroke;
                    const bool off =
                        box.right() <= kStroke || box.x >= stage.stageWidth() - kStroke;
                    EXPECT_TRUE(on || off) << control->name() << " is cut by the stage's edge: "
                                           << box.x << "," << box.y << " to " << box.right()
                                           << "," << box.bottom();
                    if (on) {
                        EXPECT_EQ(layoutcheck::Unlabelled(*control, stage), "");
                    }
                }
            } else if (line.rfind("pc: lobby: the check-in panel shows", 0) == 0) {
                look("the check-in", root.g_DailyCheckin_mc);
            } else if (line.rfind("pc: lobby: the missions panel shows", 0) == 0) {
                look("the missions", root.g_DayMissionUI);
            } else if (line.rfind("pc: lobby: the wheel shows", 0) == 0) {
                look("the wheel", root.g_LuckyRoulette);
                auto wheel =
                    std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root.g_LuckyRoulette);
                ASSERT_TRUE(wheel && wheel->child("Roulette_mc"));
                const rt::Rectangle disc = wheel->child("Roulette_mc")->getBounds(root.stage());
                EXPECT_TRUE(disc.x >= -0.5 && disc.y >= -0.5 &&
                            disc.right() <= stage.stageWidth() + 0.5 &&
                            disc.bottom() <= stage.stageHeight() + 0.5)
                    << "the wheel's disc runs past the stage: " << disc.right() << " x "
                    << disc.bottom();
            } else if (line.rfind("pc: lobby: the profile card shows", 0) == 0) {
                look("the profile card", ShownCard(*root.stage()));
            }
        });
        EXPECT_EQ(looked, (std::vector<std::string>{"the check-in", "the missions", "the wheel",
                                                    "the profile card", "the info bar"}))
            << out.str();
        out.str("");
    }
}

TEST_F(PcRunTest, ARunTooShortForTheStartUpSaysSo) {
    // One second is too short for the start-up's fit and configuration.
    EXPECT_EQ(Run({"--demo", "--seconds", "1"}), pc::kExitFailed);
    EXPECT_EQ(LastLine(), "pc: failed: the configuration could not be read within 1 s");
}

TEST_F(PcRunTest, TheWindowOpensOnTheStageAndClosingItEndsTheRun) {
    struct Window : pc::StageWindow {
        explicit Window(int& open) : count(open) { ++count; }
        ~Window() override { --count; }
        int& count;
    };
    int open = 0;
    bool outline = false;
    rt::Stage* stage = nullptr;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool haveOpener;
        std::string openError;  // the opener fails with this
        bool waitForScreen;     // close only once the package shows
        int status;
        std::string lastLine;
    };
    const std::vector<Case> cases = {
        {"closed once the screen shows",
         {"--window", "--package", "testkit_demo", "--outline"},
         true,
         "",
         true,
         pc::kExitOk,
         "pc: ok"},
        {"closed at once",
         {"--window"},
         true,
         "",
         false,
         pc::kExitFailed,
         "pc: failed: the application exited before the configuration was read"},
        {"no display",
         {"--window"},
         true,
         "no display could be opened",
         false,
         pc::kExitFailed,
         "pc: failed: the window failed: no display could be opened"},
        {"a program without the window library",
         {"--window"},
         false,
         "",
         false,
         pc::kExitFailed,
         "pc: failed: the window failed: this program was built without the window library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        out.str("");
        stage = nullptr;
        pc::WindowOpener opener;
        if (c.haveOpener)
            opener = [&](const pc::WindowSetup& setup, std::string& error) {
                stage = &setup.stage;
                outline = setup.outline;
                error = c.openError;
                return c.openError.empty() ? std::make_unique<Window>(open) : nullptr;
            };
        pc::ParsedArgs parsed = pc::ParseArgs(c.args);
        ASSERT_EQ(parsed.error, "");
        pc::PcRun run(parsed.options, folders, std::make_shared<rt::ManualClock>(), out, opener);
        if (run.Start()) {
            ASSERT_EQ(open, 1);
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->stageWidth(), 960);
            EXPECT_EQ(outline, parsed.options.outline);
            for (int i = 0; c.waitForScreen && i < 200; ++i) {
                if (out.str().find("pc: screen shown") != std::string::npos &&
                    out.str().find("pc: client core started") != std::string::npos)
                    break;
                run.Loop().advance(50);
                run.Loop().pumpUntil([] { return false; }, 1);
            }
            EXPECT_TRUE(rt::Application::current().raiseWindowClosing());
            EXPECT_TRUE(run.Done());
        }
        EXPECT_EQ(run.Finish(), c.status) << out.str();
        EXPECT_EQ(open, 0);  // the window is gone before the run's summary
        EXPECT_EQ(LastLine(), c.lastLine);
        if (c.openError.empty() && c.haveOpener) {
            EXPECT_NE(out.str().find("pc: the application exited (code 0)\npc: window closed\n"),
                      std::string::npos)
                << out.str();
        }
    }
}

}  // namespace
