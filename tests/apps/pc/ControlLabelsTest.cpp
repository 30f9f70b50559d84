// Every control the player can tap along the whole demo says what it does: a text inside it, large
// enough to read at the stage's default size, or a listed exception whose picture says it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "../../LayoutCheck.h"
#include "app/Main.h"
#include "apps/pc/PcRun.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"
#include "testkit/Liveness.h"

namespace {

namespace fs = std::filesystem;

// Readable at 960 x 540: about 12 px, and a text a little under 11 still reads.
constexpr double kReadablePx = 10.5;

// The height on the stage of the text a painted field sets, in pixels.
double TextPx(const layoutcheck::Painted& p, const rt::DisplayObject& control) {
    const auto& field = static_cast<const rt::TextField&>(*p.obj);
    const double local = field.localBounds().height;
    const rt::Point up = p.quad.corner[0], down = p.quad.corner[3];
    const double inControl = local > 0 ? std::hypot(down.x - up.x, down.y - up.y) / local : 1;
    const rt::Matrix m = control.concatenatedMatrix();
    const double toStage = std::hypot(m.c, m.d);
    const auto format = field.getTextFormat();
    const double size = format && format->size ? *format->size : 12;
    return size * inControl * toStage;
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The largest text `root` paints inside `bounds` (in its space) that a person can read there:
// shown, whole in its field and covered by nothing drawn after it; 0 when there is none.
double LargestText(const rt::DisplayObject& root, const rt::Rectangle& bounds,
                   const rt::DisplayObject* under) {
    double largest = 0;
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(root)) {
        const auto* field = dynamic_cast<const rt::TextField*>(p.obj);
        if (!field || Blank(field->text())) continue;
        if (under && !layoutcheck::detail::IsUnder(p.obj, *under) &&
            !layoutcheck::detail::IsUnder(p.button, *under))
            continue;
        if (!layoutcheck::detail::Within(p.box, bounds)) continue;
        if (!layoutcheck::Unreadable(*field, root).empty()) continue;
        largest = std::max(largest, TextPx(p, root));
    }
    return largest;
}

// Whether every text `control` shows reads `text` (a stand-in label left at the clip's name).
bool ShowsOnly(const rt::DisplayObject& control, const std::string& text) {
    bool any = false;
    for (const layoutcheck::Painted& p : layoutcheck::PaintOrder(control)) {
        const auto* field = dynamic_cast<const rt::TextField*>(p.obj);
        if (!field || Blank(field->text())) continue;
        if (field->text() != text) return false;
        any = true;
    }
    return any;
}

// Why `control` says nothing a person reads: "" when a text at least kReadablePx high reads
// inside it, drawn by the control itself or, for a touch area laid over its key's art, by the
// control's parent within the control's bounds.
std::string WhyUnlabelled(const rt::DisplayObject& control) {
    double largest = LargestText(control, control.getBounds(&control), &control);
    if (largest < kReadablePx && control.parent())
        largest = std::max(largest, LargestText(*control.parent(),
                                                control.getBounds(control.parent()), nullptr));
    if (const std::string stem = control.name().substr(0, control.name().rfind('_'));
        !stem.empty() && ShowsOnly(control, stem))
        return "its label is its own name, \"" + stem + "\"";
    if (largest == 0) return "no text a person reads inside it";
    if (largest < kReadablePx)
        return "its largest text is " + std::to_string(static_cast<int>(std::lround(largest))) +
               " px high";
    return "";
}

// Controls a text cannot label, by their place on the stage (a pattern), and why.
struct Exception {
    const char* place;
    const char* reason;
};
const Exception kExceptions[] = {
    {R"(/DNGameUI_mc/Player\d+_mc/Image_mc$)",
     "a seat's player picture: a tap opens that player's card, his name and chips show under it"},
    {R"(/InfoBar_mc/arr_mc$)", "the drawer's tab: its arrow is drawn, pointing the way it slides"},
    {R"(/GuildChat_mc/LineList_mc$)",
     "the chat's lines: drawn as rich-text lines, not text fields; a drag scrolls them"},
    {R"(/playerPanel_mc/betOut_mc$)",
     "the chip exchange's close box: 24 x 12, too low for a line of text; an X is drawn in it"},
    {R"(/g_DayMissionUI/step_\d+$)",
     "a step of the missions' track: a dot, or a chest drawn with its lid and lock"},
    {R"(/SystemUI_mc/Fun\d_mc$)",
     "a settings switch: its setting's name stands to its left on its row, its knob shows on or "
     "off"},
    {R"(/DownUI_mc/Fun[12]_btn$)",
     "the poker bar's two spare buttons: they do nothing but the button sound, so no label can "
     "say what they do; they keep their stand-in names"},
    {R"(/betPanel_mc/btn\d+$)",
     "a race bet cell: its horse, stake and odds stand 13 units apart at about 12 px, closer "
     "than a line's box, but their digits do not meet"},
};

bool Excepted(const std::string& path) {
    static const std::vector<std::regex> places = [] {
        std::vector<std::regex> out;
        for (const Exception& e : kExceptions) out.emplace_back(e.place);
        return out;
    }();
    return std::any_of(places.begin(), places.end(),
                       [&](const std::regex& r) { return std::regex_search(path, r); });
}

TEST(ControlLabels, EveryControlTheDemoShowsSaysWhatItDoes) {
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("control-labels-" + std::to_string(::getpid()) + "-" +
                          std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir / "caller");
    fs::copy(fs::path(CASINO_BINARY_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    pc::ParsedArgs parsed = pc::ParseArgs({"--demo"});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out;
    std::map<std::string, std::string> unlabelled;  // place -> why, while never seen labelled
    std::set<std::string> settled;  // places seen labelled at least once, or excepted
    size_t looked = 0;
    {
        pc::PcRun run(parsed.options, pc::Folders{dir / "assets", dir / "storage", dir / "caller", {}},
                      std::make_shared<rt::ManualClock>(), out);
        ASSERT_TRUE(run.Start());
        const int steps = static_cast<int>(parsed.options.seconds * 1000 / 50) + 2;
        for (int i = 0; i < steps && !run.Done(); ++i) {
            run.Loop().advance(50);
            run.Loop().pumpUntil([&] { return run.Done(); }, 10);
            // A look at every step: the scripted player leaves some panels within a quarter second.
            if (!run.Root() || !rt::Stage::active()) continue;
            for (const testkit::ReachableControl& c :
                 testkit::ReachableControls(*run.Root(), *rt::Stage::active())) {
                ++looked;
                // A label set by code a moment after its control shows counts once it is set.
                if (settled.count(c.path)) continue;
                // An input field is labelled by what the person types into it.
                const auto* field = dynamic_cast<const rt::TextField*>(c.control.get());
                if (Excepted(c.path) || (field && field->type() == rt::TextFieldType::INPUT)) {
                    settled.insert(c.path);
                } else if (std::string why = WhyUnlabelled(*c.control); !why.empty()) {
                    unlabelled[c.path] = why;
                } else {
                    settled.insert(c.path);
                    unlabelled.erase(c.path);
                }
            }
        }
        // The whole demo ran, so every screen it shows was looked at.
        EXPECT_EQ(run.Finish(), pc::kExitOk) << out.str();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    EXPECT_GT(looked, 0u);
    std::string list;
    for (const auto& [path, why] : unlabelled) list += "\n  " + path + ": " + why;
    EXPECT_EQ(list, "");
}

}  // namespace
