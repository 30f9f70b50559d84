#include "apps/pc/PcOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace pc {

namespace {

constexpr double kMaxSeconds = 86400;
// The demo ends with its player's last step; its road (the opening's five seconds, the language
// file, the patch list and the patch screen to the login screen, then the login, the lobby, the
// game's patch and modules, the entry into the game, the lobby's screens, a poker table with one
// hand, whose result the table shows for its 20 s wait, a dice round and a race table to its close
// of betting) takes about a hundred seconds with the table's panels, effects and the dice lobby's
// plug-ins, and the race with its replay about forty more (its timetable is fixed: a 9.7 s
// opening, 22.3 s of race, 6 s of finish, then the replay). The bound is on the player's clock
// (PlayerMs), which slows with the client's frames on a loaded machine; a run that has not
// finished by it stopped short.
constexpr double kDemoSeconds = 240;

constexpr int32_t kMaxPingSeconds = 3600;
constexpr int32_t kMinStageSide = 100;
constexpr int32_t kMaxStageSide = 8192;

struct OptionInfo {
    std::string_view name, value, help;
};
constexpr OptionInfo kOptions[] = {
    {"--demo", "", "start the demo world on 127.0.0.1 (gateway, web, patch) and connect to it"},
    {"--seconds", "S",
     "run for S seconds, above 0 and at most 86400 (default 6; with --demo until its last step)"},
    {"--stage", "WxH",
     "the stage's size in pixels, each 100 to 8192 (default 960x540), as a phone's screen"},
    {"--ping-seconds", "N",
     "keep-alive interval in whole seconds, 1 to 3600 (default Config.txt's; 1 with --demo)"},
    {"--package", "NAME", "show the clip package NAME above the root object"},
    {"--snapshot", "FILE",
     "write a PNG of the stage at the end; relative to the current folder, which must exist"},
    {"--snapshot-at", "TEXT",
     "with --snapshot: end the run and take the picture when it first prints a line holding TEXT"},
    {"--outline", "", "in the snapshot, draw a green box and the name of every clip"},
    {"--verbose", "", "print the client's whole debug stream as well"},
    {"--window", "",
     "show the stage in a window: the mouse is touch, Escape the back key, Backspace backspace; "
     "runs until the window is closed unless --seconds is given"},
    {"--mute", "", "with --window, play no sound"},
    {"--phone", "OS",
     "run the client as an android phone or an ios phone (iPhone) over the phone-service fakes"},
    {"--storage", "DIR", "keep the device's storage in DIR, across runs (default: the program's; "
                         "a new one per demo run)"},
    {"--store-ledger", "FILE",
     "with --demo, the store operator keeps its ledger of credited purchases in FILE"},
    {"--help", "", "print this list and exit"},
};

const OptionInfo* FindOption(std::string_view name) {
    for (const OptionInfo& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}


// A decimal number only: an optional sign, digits and an optional fraction ("2", "2.5", ".5");
// no blanks, exponents, hexadecimal, "inf" or "nan".
std::optional<double> ParseNumber(const std::string& text) {
    const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (size_t i = sign; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    // from_chars takes a minus but no plus.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return v;
}


// "WxH", each a whole number.
std::optional<std::pair<int32_t, int32_t>> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return std::nullopt;
    auto whole = [](std::string_view part) -> std::optional<int32_t> {
        if (part.empty() || part.size() > 6) return std::nullopt;
        int32_t v = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const auto w = whole(std::string_view(text).substr(0, x));
    const auto h = whole(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

std::optional<int32_t> ParseWhole(const std::string& text) {
    int32_t v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (!text.empty() && text[0] == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return kMaxPingSeconds + 1;
    return v;
}

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
    ParsedArgs r;
    Options& o = r.options;
    bool secondsGiven = false;
    auto bad = [&r](std::string line) {
        r.error = std::move(line);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionInfo* info = FindOption(a);
        if (!info) return bad("unknown option " + a + " (pc --help lists the options)");
        std::string value;
        if (!info->value.empty()) {
            // A following option is not a value: "--seconds --demo" lacks its number.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
                return bad("option " + a + " needs a value " + std::string(info->value));
            value = args[++i];
        }
        if (a == "--seconds") {
            std::optional<double> v = ParseNumber(value);
            if (!v) return bad("option --seconds: " + value + " is not a number");
            if (!std::isfinite(*v) || *v <= 0 || *v > kMaxSeconds)
                return bad("option --seconds: " + value + " is out of range (above 0, at most " +
                           std::to_string(static_cast<int>(kMaxSeconds)) + ")");
            o.seconds = *v;
            secondsGiven = true;
        } else if (a == "--ping-seconds") {
            std::optional<int32_t> v = ParseWhole(value);
            if (!v) return bad("option --ping-seconds: " + value + " is not a whole number");
            if (*v < 1 || *v > kMaxPingSeconds)
                return bad("option --ping-seconds: " + value + " is out of range (1 to " +
                           std::to_string(kMaxPingSeconds) + ")");
            o.pingSeconds = *v;
        } else if (a == "--stage") {
            const auto size = ParseSize(value);
            if (!size) return bad("option --stage: " + value + " is not a size WxH (as 812x375)");
            if (size->first < kMinStageSide || size->first > kMaxStageSide ||
                size->second < kMinStageSide || size->second > kMaxStageSide)
                return bad("option --stage: " + value + " is out of range (each side " +
                           std::to_string(kMinStageSide) + " to " + std::to_string(kMaxStageSide) +
                           ")");
            o.stageWidth = size->first;
            o.stageHeight = size->second;
        } else if (a == "--snapshot") {
            o.snapshot = value;
        } else if (a == "--snapshot-at") {
            o.snapshotAt = value;
        } else if (a == "--package") {
            o.package = value;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--outline") {
            o.outline = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--phone") {
            if (value != "android" && value != "ios")
                return bad("option --phone: " + value + " is not android or ios");
            o.phone = value;
        } else if (a == "--storage") {
            o.storage = value;
        } else if (a == "--store-ledger") {
            o.storeLedger = value;
        }
    }
    if (!o.snapshotAt.empty() && o.snapshot.empty())
        return bad("option --snapshot-at needs --snapshot FILE, the picture it takes");
    o.secondsGiven = secondsGiven;
    // The demo shows a few pings within its few seconds.
    if (o.demo && o.pingSeconds == 0) o.pingSeconds = 1;
    if (o.demo && !secondsGiven) {
        o.seconds = kDemoSeconds;
        o.endWithSteps = !o.window;
    }
    // A person at the window decides when the run ends.
    if (o.window && !secondsGiven) o.seconds = kMaxSeconds;
    return r;
}

std::string HelpText() {
    std::string text = "usage: pc [options]\n";
    for (const OptionInfo& o : kOptions) {
        std::string head = "  " + std::string(o.name);
        if (!o.value.empty()) head += " " + std::string(o.value);
        head.resize(std::max<size_t>(head.size() + 1, 22), ' ');
        text += head + std::string(o.help) + "\n";
    }
    return text;
}

}  // namespace pc
