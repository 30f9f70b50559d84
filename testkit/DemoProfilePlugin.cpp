/*
 * Fills a clip's named text children and its experience bar from one JSON player record. Callers
 * reach the methods through the names bound in bindMembers. SetProfileInfo blanks the clip, turns
 * keys into text and takes the login line and the bar's width from two static helpers. DisposeUI
 * and BuildSWFUI hide and show the clip, with bReleased recording which state it is in.
 */
#include "testkit/DemoProfilePlugin.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace testkit {

namespace {

constexpr const char* kLines[] = {"Level_txt", "Member_txt", "Guild_txt", "Exp_txt", "Time_txt",
                                  "Stats_txt"};

// The whole text, less outer spaces, must be one number: "12 " gives 12, while "12a" and an empty
// text give nothing. from_chars also reads "inf" and "nan", which the finite check turns away.
std::optional<double> Number(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
// A number comes back as its JSON text; a missing key, null, bool, array or object comes back
// empty, which leaves the line blank.
std::string TextOf(const rt::Json& r, const char* key) {
    if (!r.is_object()) return {};
    auto it = r.find(key);
    if (it == r.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

}  // namespace

DemoProfilePlugin::DemoProfilePlugin() {
    stop();
}

void DemoProfilePlugin::bindMembers(rt::ClassBinder<DemoProfilePlugin>& b) {
    b.method("SetProfileInfo", &DemoProfilePlugin::SetProfileInfo)
        .method("ClearProfileInfo", &DemoProfilePlugin::ClearProfileInfo)
        .method("BuildSWFUI", &DemoProfilePlugin::BuildSWFUI)
        .method("DisposeUI", &DemoProfilePlugin::DisposeUI);
}

// "350/1000" gives 0.35 and "1200/1000" is held at 1. A text without a slash, or with a side that
// is no number, gives 0.
double DemoProfilePlugin::ExpShare(std::string_view sExp) {
    const size_t slash = sExp.find('/');
    if (slash == std::string_view::npos) return 0;
    const auto now = Number(sExp.substr(0, slash));
    const auto max = Number(sExp.substr(slash + 1));
    if (!now || !max || *max <= 0) return 0;
    return std::clamp(*now / *max, 0.0, 1.0);
}

// Each unit is cut, not rounded: 59 gives "59 min", 150 gives "2 h" and 2880 gives "2 d".
std::string DemoProfilePlugin::TimeLine(const rt::Json& mTime) {
    if (!mTime.is_number()) return {};
    const double minutes = mTime.get<double>();
    if (minutes < 0) return "> 90 d";
    if (minutes < 60) return std::to_string(static_cast<int64_t>(minutes)) + " min";
    if (minutes < 1440) return std::to_string(static_cast<int64_t>(minutes / 60)) + " h";
    return std::to_string(static_cast<int64_t>(minutes / 1440)) + " d";
}

void DemoProfilePlugin::SetProfileInfo(const rt::Value& mRecord) {
    // Clearing comes before the record is checked, so a record that is no object leaves a blank
    // card, not the previous player's lines.
    ClearProfileInfo();
    const rt::Json r = mRecord.isJson() ? mRecord.toJson() : rt::Json();
    if (!r.is_object()) return;
    auto set = [this](const char* name, const std::string& text) {
        if (auto t = childAs<rt::TextField>(name)) t->setText(text);
    };
    set("Level_txt", TextOf(r, "level"));
    set("Member_txt", TextOf(r, "member"));
    set("Guild_txt", TextOf(r, "guild_name"));
    set("Exp_txt", TextOf(r, "exp"));
    set("Time_txt", r.contains("time") ? TimeLine(r["time"]) : std::string());
    // Keys without a value are left out and the rest are joined by two spaces, as in "wins 12
    // losses 3".
    std::string stats;
    if (r.contains("payload") && r["payload"].is_object()) {
        for (const char* key : {"event", "wins", "losses", "max_winmoney"}) {
            const std::string v = TextOf(r["payload"], key);
            if (!v.empty()) stats += std::string(stats.empty() ? "" : "  ") + key + " " + v;
        }
    }
    set("Stats_txt", stats);
    if (auto bar = childAs<rt::DisplayObject>("ExpBar_mc"))
        bar->setScaleX(ExpShare(TextOf(r, "exp")));
}

void DemoProfilePlugin::ClearProfileInfo() {
    for (const char* name : kLines)
        if (auto t = childAs<rt::TextField>(name)) t->setText("");
    if (auto bar = childAs<rt::DisplayObject>("ExpBar_mc")) bar->setScaleX(0);
}

// Acts only after a DisposeUI, since bReleased starts false. The lines stay blank until the next
// SetProfileInfo, because DisposeUI cleared them.
void DemoProfilePlugin::BuildSWFUI() {
    if (!bReleased) return;
    bReleased = false;
    setVisible(true);
}

void DemoProfilePlugin::DisposeUI(const std::string&) {
    bReleased = true;
    ClearProfileInfo();
    setVisible(false);
}

void RegisterDemoProfilePlugin() {
    if (rt::ClassRegistry::has(DemoProfilePlugin::kRootSymbol)) return;
    rt::ClassRegistry::add(
        std::string(DemoProfilePlugin::kRootSymbol),
        [] { return std::make_shared<DemoProfilePlugin>(); }, true);
}

}  // namespace testkit
