/*
 * Turns a parsed JSON manifest and its media bytes into a ClipPackage, throwing error 2124 at the
 * first thing it refuses. Symbols are read into the library first, with each clip's placements,
 * labels and actions set aside. Once all names are known, the placements are checked for unknown
 * symbols, loops, depth and size. Only then are timelines built, the name index filled and media
 * bytes tied to their symbols. The steps share pointers to symbols in the library, so its elements
 * must keep their addresses while more are added.
 */
#include "runtime/package/ClipPackage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "runtime/kernel/Error.h"

namespace rt {

namespace {

// Caps frames times children for one clip: 1000 frames with 1000 children just pass, and one more
// child is refused.
constexpr int64_t kMaxTimelineEntries = 1'000'000;

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    throw Error(2124, "Error", "Bad clip package: " + where + ": " + why);
}

// A member of an object, or null (also when `obj` is no object). Keys are unique in a parsed
// tree, so the first match is the member. Compared as views, length first: the members a manifest
// leaves out are looked up most, and most names differ in length.
const Json* field(const Json& obj, std::string_view key) {
    // Answering null here lets the readers below treat a value that is no object as one without
    // members, so they fall back to their defaults.
    if (!obj.is_object()) return nullptr;
    for (const auto& member : obj.get_ref<const Json::object_t&>())
        if (std::string_view(member.first) == key) return &member.second;
    return nullptr;
}

// Colours come as numbers or as "#RRGGBB" / "0xRRGGBB" texts.
uint32_t readColor(const Json& v, const std::string& where) {
    // The mask keeps the low 32 bits, so -1 reads as 0xFFFFFFFF.
    if (v.is_number_integer()) return static_cast<uint32_t>(v.get<int64_t>() & 0xffffffff);
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.rfind('#', 0) == 0)
            s = s.substr(1);
        else if (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)
            s = s.substr(2);
        // Checking length and digits first means stoul can neither throw nor pass 32 bits.
        // "#FF8000" becomes "FF8000" and gives 16744448; a lone "#" leaves an empty text and is
        // refused.
        if (!s.empty() && s.size() <= 8 &&
            s.find_first_not_of("0123456789abcdefABCDEF") == s.npos) {
            return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
        }
    }
    fail(where, "bad colour");
}

double num(const Json& obj, const char* key, double dflt) {
    const Json* it = field(obj, key);
    if (!it) return dflt;
    // Only a missing member takes the default. One that is present with the wrong type fails, a
    // JSON null included, and the same holds for the three readers below.
    if (!it->is_number()) fail(key, "not a number");
    return it->get<double>();
}

int32_t intOf(const Json& obj, const char* key, int32_t dflt) {
    const Json* it = field(obj, key);
    if (!it) return dflt;
    // A number written as 2.0 parses as floating point, so it is refused here even though its
    // value is whole.
    if (!it->is_number_integer()) fail(key, "not a whole number");
    return static_cast<int32_t>(it->get<int64_t>());
}

bool flag(const Json& obj, const char* key, bool dflt) {
    const Json* it = field(obj, key);
    if (!it) return dflt;
    if (!it->is_boolean()) fail(key, "not true or false");
    return it->get<bool>();
}

std::string str(const Json& obj, const char* key, std::string_view dflt = {}) {
    const Json* it = field(obj, key);
    if (!it) return std::string(dflt);
    if (!it->is_string()) fail(key, "not a text");
    return it->get_ref<const std::string&>();
}

// Works on a copy of `base`: members the object leaves out keep the values they came with. The
// frame is not read here, so the caller has to set it before or after.
PlacementKey readKey(const Json& j, PlacementKey base) {
    base.x = num(j, "x", base.x);
    base.y = num(j, "y", base.y);
    base.scaleX = num(j, "scaleX", base.scaleX);
    base.scaleY = num(j, "scaleY", base.scaleY);
    base.rotation = num(j, "rotation", base.rotation);
    base.alpha = num(j, "alpha", base.alpha);
    base.visible = flag(j, "visible", base.visible);
    return base;
}

// `where()` names the records' place in a message; it is made only for one.
template <class Where>
std::vector<ShapeRecord> readRecords(const Json& list, const Where& where) {
    std::vector<ShapeRecord> out;
    if (!list.is_array()) fail(where(), "drawing records must be a list");
    out.reserve(list.size());
    for (const Json& r : list) {
        if (!r.is_array() || r.empty() || !r[0].is_string()) fail(where(), "bad drawing record");
        ShapeRecord rec;
        rec.op = r[0].get_ref<const std::string&>();
        // Refusing unknown names here is what lets draw() go without a final else.
        if (!ClipPackage::isDrawingOp(rec.op)) fail(where(), "unknown drawing operation " + rec.op);
        rec.args.reserve(r.size() - 1);
        for (size_t i = 1; i < r.size(); ++i) {
            // Anything but a number is tried as a colour, so "#FF0000" is stored as 16711680. A
            // double holds every 32-bit value exactly, so no colour bits are lost on the way to
            // colorArg.
            if (r[i].is_number())
                rec.args.push_back(r[i].get<double>());
            else
                rec.args.push_back(static_cast<double>(readColor(r[i], where())));
        }
        out.push_back(std::move(rec));
    }
    return out;
}

double arg(const ShapeRecord& r, size_t i, double dflt = 0) {
    // Records may stop early: each argument left off the end takes the default given by the
    // drawing call.
    return i < r.args.size() ? r.args[i] : dflt;
}

uint32_t colorArg(const ShapeRecord& r, size_t i) {
    // A manifest number past the 64-bit range (or NaN) has no colour to give: it draws black.
    const double v = arg(r, i);
    // The test is a negated "less than" because NaN fails every comparison and so lands here too.
    // The limit lies just under 2 to the power 63, beyond which the cast below would be undefined.
    if (!(std::fabs(v) < 9.2e18)) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(v) & 0xffffffff);
}

// Replays the records in list order, since lines and fills depend on the calls before them. Each
// name that isDrawingOp accepts needs a branch here; a name added only there would pass reading
// and then be dropped silently.
void draw(Graphics& g, const std::vector<ShapeRecord>& records) {
    for (const ShapeRecord& r : records) {
        // Views compare their lengths first: most names are told apart without reading them.
        const std::string_view op = r.op;
        if (op == "clear")
            g.clear();
        else if (op == "lineStyle")
            g.lineStyle(arg(r, 0, std::nan("")), colorArg(r, 1), arg(r, 2, 1));
        else if (op == "beginFill")
            g.beginFill(colorArg(r, 0), arg(r, 1, 1));
        else if (op == "endFill")
            g.endFill();
        else if (op == "moveTo")
            g.moveTo(arg(r, 0), arg(r, 1));
        else if (op == "lineTo")
            g.lineTo(arg(r, 0), arg(r, 1));
        else if (op == "curveTo")
            g.curveTo(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3));
        else if (op == "drawRect")
            g.drawRect(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3));
        else if (op == "drawRoundRect") {
            // A missing sixth argument is handed on as NaN rather than 0, so that it can be told
            // from a corner size of zero.
            g.drawRoundRect(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3), arg(r, 4),
                            arg(r, 5, std::nan("")));
        } else if (op == "drawCircle")
            g.drawCircle(arg(r, 0), arg(r, 1), arg(r, 2));
        else if (op == "drawEllipse")
            g.drawEllipse(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3));
        else if (op == "drawWedge")
            g.drawWedge(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3), arg(r, 4));
    }
}

// The records as one drawing that every instance shares; `clears` tells whether they clear what
// came before them.
template <class Where>
Graphics recordDrawing(const Json& list, const Where& where, bool* clears = nullptr) {
    const std::vector<ShapeRecord> records = readRecords(list, where);
    Graphics g;
    draw(g, records);
    // A "clear" counts wherever it stands in the list, not only as the first record.
    if (clears) {
        *clears = std::any_of(records.begin(), records.end(),
                              [](const ShapeRecord& r) { return r.op == "clear"; });
    }
    return g;
}

TextSymbol readText(const Json& j) {
    TextSymbol t;
    // Passing the field's own value as default keeps whatever TextSymbol starts with when the
    // manifest says nothing.
    t.width = num(j, "width", t.width);
    t.height = num(j, "height", t.height);
    // When both members are given, "htmlText" wins and "text" is not read, even if the HTML is
    // empty.
    if (field(j, "htmlText")) {
        t.text = str(j, "htmlText");
        t.html = true;
    } else {
        t.text = str(j, "text");
    }
    std::string type = str(j, "type", "dynamic");
    // Checked before the comparison below, which would otherwise turn a misspelt type into a
    // dynamic field.
    if (type != "dynamic" && type != "input") fail("type", "must be input or dynamic");
    t.input = type == "input";
    t.multiline = flag(j, "multiline", false);
    t.wordWrap = flag(j, "wordWrap", false);
    t.embedFonts = flag(j, "embedFonts", false);
    t.selectable = flag(j, "selectable", true);
    t.font = str(j, "font", t.font);
    t.size = num(j, "size", t.size);
    if (const Json* color = field(j, "color")) t.color = readColor(*color, "color");
    t.bold = flag(j, "bold", false);
    t.italic = flag(j, "italic", false);
    t.align = str(j, "align", t.align);
    return t;
}

FrameAction readAction(const Json& j, const std::string& where) {
    static const std::array<std::pair<const char*, FrameAction::Kind>, 7> kKinds = {{
        {"stop", FrameAction::Kind::Stop},
        {"play", FrameAction::Kind::Play},
        {"hide", FrameAction::Kind::Hide},
        {"show", FrameAction::Kind::Show},
        {"gotoAndPlay", FrameAction::Kind::GotoAndPlay},
        {"gotoAndStop", FrameAction::Kind::GotoAndStop},
        {"call", FrameAction::Kind::CallAncestor},
    }};
    if (!j.is_object()) fail(where, "an action must be an object");
    // A missing "do" reads as an empty text, which matches no kind and so fails as an unknown
    // action.
    std::string kind = str(j, "do");
    auto it =
        std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return kind == k.first; });
    if (it == kKinds.end()) fail(where, "unknown action \"" + kind + "\"");
    FrameAction a;
    a.kind = it->second;
    if (a.kind == FrameAction::Kind::GotoAndPlay || a.kind == FrameAction::Kind::GotoAndStop) {
        // A label goes before a frame number when both are given. The target's type tells them
        // apart later: a text for a label, a whole number for a frame.
        if (field(j, "label")) {
            a.target = Value(str(j, "label"));
        } else {
            // The default of 0 stands for "not given", as frames count from 1; a missing frame and
            // a written 0 thus fail alike.
            int32_t f = intOf(j, "frame", 0);
            if (f < 1) fail(where, "go to needs a label or a frame");
            a.target = Value(f);
        }
    }
    if (a.kind == FrameAction::Kind::CallAncestor) {
        a.method = str(j, "method");
        a.ancestor = intOf(j, "ancestor", 1);
        if (a.method.empty() || a.ancestor < 0) {
            fail(where, "call needs a method and an ancestor of 0 or more");
        }
        if (const Json* args = field(j, "args")) {
            if (!args->is_array()) fail(where, "args must be a list");
            for (const Json& v : *args) a.args.push_back(Value(v));
        }
    }
    return a;
}

// What a clip's timeline is made from, kept only while its manifest is read: the timeline holds
// it after, frame by frame.
struct ClipParts {
    std::map<std::string, int32_t> labels;                // label -> frame
    std::vector<Placement> children;                      // in depth order, bottom first
    std::map<int32_t, std::vector<FrameAction>> actions;  // run through calls by name
};

// Spreads the placements over the frames: a child stands at its list index as depth, so the same
// child on consecutive frames keeps its identity while its key values change.
std::shared_ptr<const Timeline> buildTimeline(const Symbol& s, const ClipParts& parts) {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = s.totalFrames;
    for (const auto& [label, frame] : parts.labels) t->labels.push_back({label, frame});
    // The map hands the labels over in name order, and a stable sort keeps that order within one
    // frame. With b and a on frame 3 and z on frame 1, the result is z, a, b.
    std::stable_sort(t->labels.begin(), t->labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    t->indexLabels();
    t->frames.resize(static_cast<size_t>(s.totalFrames));
    // Frames count from 1 while the vector counts from 0, hence the f - 1 below.
    for (int32_t f = 1; f <= s.totalFrames; ++f) {
        TimelineFrame& frame = t->frames[static_cast<size_t>(f - 1)];
        // Sized once: a timeline is kept for the package's life, so no frame holds spare room.
        frame.children.reserve(static_cast<size_t>(
            std::count_if(parts.children.begin(), parts.children.end(),
                          [&](const Placement& p) { return p.existsOn(f, s.totalFrames); })));
        for (size_t i = 0; i < parts.children.size(); ++i) {
            const Placement& p = parts.children[i];
            if (!p.existsOn(f, s.totalFrames)) continue;
            // Nothing is interpolated: a child holds the values of its latest key until the next
            // key's frame comes.
            const PlacementKey& k = p.keyAt(f);
            ChildPlacement c;
            // The depth is the index in the whole list, not among the children present on this
            // frame. If the second of three children is absent, the others still stand at 0 and 2,
            // so its coming and going does not shift them.
            c.depth = static_cast<int32_t>(i);
            c.name = p.name;
            c.symbol = p.symbol;
            c.x = k.x;
            c.y = k.y;
            c.scaleX = k.scaleX;
            c.scaleY = k.scaleY;
            c.rotation = k.rotation;
            c.alpha = k.alpha;
            c.visible = k.visible;
            frame.children.push_back(std::move(c));
        }
        auto acts = parts.actions.find(f);
        // Frames without an entry keep an empty action list.
        if (acts != parts.actions.end()) frame.actions = acts->second;
    }
    return t;
}

}  // namespace

const PlacementKey& Placement::keyAt(int32_t frame) const {
    // Needs at least one key, which fromManifest supplies for every placement. As keys rise in
    // frame, the last one not past `frame` is the latest: with keys on 1, 5 and 10, frame 7 gets
    // the key of 5. A frame before the first key gets the first.
    const PlacementKey* best = &keys.front();
    for (const PlacementKey& k : keys) {
        if (k.frame <= frame) best = &k;
    }
    return *best;
}

bool ClipPackage::isDrawingOp(std::string_view op) {
    static constexpr std::array<std::string_view, 12> kOps = {
        "clear",   "lineStyle", "beginFill",     "endFill",    "moveTo",      "lineTo",
        "curveTo", "drawRect",  "drawRoundRect", "drawCircle", "drawEllipse", "drawWedge"};
    return std::find(kOps.begin(), kOps.end(), op) != kOps.end();
}

const Symbol* ClipPackage::find(std::string_view linkageName) const {
    // Once filled, the index answers alone, and a miss there is final. An empty library also comes
    // this way and finds nothing.
    if (!byName_.empty() || symbols_.empty()) {
        auto it = byName_.find(linkageName);
        return it == byName_.end() ? nullptr : it->second;
    }
    // While the manifest is read, before the index is made.
    auto it = symbols_.find(linkageName);
    return it == symbols_.end() ? nullptr : &it->second;
}

const Bytes& ClipPackage::mediaOf(const Symbol& s) const {
    static const Bytes kNone;
    // Looked up by address, not by name: the symbol must be the package's own element. A copy of
    // it, or a symbol without media, gets the shared empty bytes, whose reference stays valid.
    auto it = mediaOf_.find(&s);
    return it == mediaOf_.end() ? kNone : *it->second;
}

std::shared_ptr<ClipPackage> ClipPackage::fromManifest(const Json& manifest,
                                                       std::map<std::string, Bytes> media) {
    if (!manifest.is_object()) fail("manifest", "not an object");
    auto pkg = std::make_shared<ClipPackage>();
    pkg->name_ = str(manifest, "package");
    pkg->root_ = str(manifest, "root");
    const Json* syms = field(manifest, "symbols");
    if (!syms || !syms->is_object()) fail("manifest", "no symbols");

    // Inline text fields and shapes become library entries of their own, named after their place.
    // Named symbols never hold '#' and inline ones always do, so an inline one goes straight into
    // the library: a later one of the same name leaves the first, as the named ones do.
    auto readPlacements = [&](const Json& list, const std::string& owner) {
        std::vector<Placement> out;
        if (!list.is_array()) fail(owner, "children must be a list");
        out.reserve(list.size());
        for (const Json& c : list) {
            if (!c.is_object()) fail(owner, "a child must be an object");
            Placement p;
            p.name = str(c, "name");
            p.from = intOf(c, "from", 1);
            p.to = intOf(c, "to", 0);
            // A `to` of 0, which is also the default, is exempt from the order test. A span from 5
            // to 3 fails, while from 5 with no `to` passes.
            if (p.from < 1 || (p.to != 0 && p.to < p.from)) fail(owner, "bad frame span");
            // The child is appended to `out` only at the end of the loop, so out.size() is the
            // index of the one being read. The third unnamed child of "hero" is reported as
            // "hero/2".
            auto where = [&] {
                return owner + "/" + (p.name.empty() ? std::to_string(out.size()) : p.name);
            };
            const Json* text = nullptr;
            const Json* shape = nullptr;
            // The first of "symbol", "text" and "shape" that is present decides, and the others
            // are ignored.
            if (field(c, "symbol")) {
                p.symbol = str(c, "symbol");
            } else if ((text = field(c, "text")) || (shape = field(c, "shape"))) {
                Symbol s;
                // Numbered by place in the list, counting children of every sort: if only the
                // third child of "hero" is inline, it becomes "hero#2".
                s.name = owner + "#" + std::to_string(out.size());
                if (text) {
                    s.kind = SymbolKind::Text;
                    s.text = std::make_unique<const TextSymbol>(readText(*text));
                } else {
                    s.kind = SymbolKind::Shape;
                    s.graphics = recordDrawing(*shape, where);
                }
                // The name is copied out first, because the symbol is moved away on the next line.
                p.symbol = s.name;
                pkg->symbols_.try_emplace(p.symbol, std::move(s));
            } else {
                fail(where(), "a child needs a symbol, a text or a shape");
            }
            PlacementKey first;
            // The child's own members form its first key, standing on the frame where the child
            // appears. So each placement has a key, as keyAt needs.
            first.frame = p.from;
            p.keys.push_back(readKey(c, first));
            if (const Json* keys = field(c, "keys")) {
                if (!keys->is_array()) fail(where(), "keys must be a list");
                p.keys.reserve(1 + keys->size());
                for (const Json& k : *keys) {
                    // Each key starts as a copy of the one before and needs to name only what
                    // changes. If x is 10 and the key on frame 5 gives just y, x stays 10.
                    PlacementKey next = p.keys.back();
                    next.frame = intOf(k, "frame", 0);
                    // Strictly rising, so two keys cannot share a frame. A key without a frame
                    // reads as 0 and fails here too, since the first key is on frame 1 or later.
                    if (next.frame <= p.keys.back().frame) fail(where(), "keys must rise in frame");
                    p.keys.push_back(readKey(k, next));
                }
            }
            out.push_back(std::move(p));
        }
        return out;
    };

    std::unordered_map<const Symbol*, ClipParts> clips;
    // Only the entry names are noted for now; they become pointers once the media map has moved
    // into the package.
    std::vector<std::pair<const Symbol*, std::string>> mediaNames;
    // Named references rather than structured bindings: the lambdas below capture them.
    for (const auto& item : syms->items()) {
        const std::string& name = item.key();
        const Json& j = item.value();
        // Keeping '#' out of manifest names reserves it for the inline symbols, so the two sorts
        // cannot collide.
        if (name.empty() || name.find('#') != std::string::npos) fail(name, "bad linkage name");
        if (!j.is_object()) fail(name, "a symbol must be an object");
        auto named = [&name = name] { return name; };
        Symbol s;
        s.name = name;
        ClipParts parts;
        std::string entry;  // a picture's or sound's bytes in the archive
        const std::string kind = str(j, "kind", "clip");
        if (kind == "clip") {
            s.kind = SymbolKind::Clip;
            s.totalFrames = intOf(j, "frames", 1);
            if (s.totalFrames < 1 || s.totalFrames > 100000) fail(name, "bad frame count");
            if (const Json* labels = field(j, "labels")) {
                for (const auto& [label, f] : labels->items()) {
                    // The range is tested on the 64-bit value before it is narrowed, so a huge
                    // number cannot wrap round into a valid frame.
                    if (!f.is_number_integer() || f.get<int64_t>() < 1 ||
                        f.get<int64_t>() > s.totalFrames) {
                        fail(name, "label " + label + " is off the timeline");
                    }
                    parts.labels[label] = static_cast<int32_t>(f.get<int64_t>());
                }
            }
            if (const Json* children = field(j, "children"))
                parts.children = readPlacements(*children, name);
            // Every frame lists its children, so the product is what the timeline costs.
            if (int64_t(s.totalFrames) * int64_t(parts.children.size()) > kMaxTimelineEntries) {
                fail(name, "timeline too large");
            }
            if (const Json* graphics = field(j, "graphics"))
                s.graphics = recordDrawing(*graphics, named, &s.graphicsClears);
            if (const Json* actions = field(j, "actions")) {
                for (const auto& [frameText, list] : actions->items()) {
                    int32_t f = 0;
                    try {
                        // JSON keys are texts, so the frame has to be parsed. A text without a
                        // leading number, or one too large for an int, throws and becomes 0, which
                        // the range test below refuses.
                        f = std::stoi(frameText);
                    } catch (const std::exception&) {
                        f = 0;
                    }
                    if (f < 1 || f > s.totalFrames)
                        fail(name, "actions on a frame off the timeline");
                    if (!list.is_array()) fail(name, "actions must be a list");
                    for (const Json& a : list) parts.actions[f].push_back(readAction(a, name));
                }
            }
        } else if (kind == "button") {
            s.kind = SymbolKind::Button;
            auto state = [&, &j = j, &name = name](const char* key) {
                // A state left out is an empty list. The state's key joins the owner name, so the
                // first inline child of "play" in its up state becomes "play.up#0".
                const Json* list = field(j, key);
                return list ? readPlacements(*list, name + "." + key) : std::vector<Placement>{};
            };
            auto button = std::make_unique<ButtonSymbol>();
            button->up = state("up");
            button->over = state("over");
            button->down = state("down");
            button->hit = state("hit");
            s.button = std::move(button);
        } else if (kind == "text") {
            s.kind = SymbolKind::Text;
            s.text = std::make_unique<const TextSymbol>(readText(j));
        } else if (kind == "shape") {
            s.kind = SymbolKind::Shape;
            static const Json kNoRecords = Json::array();
            const Json* records = field(j, "records");
            s.graphics = recordDrawing(records ? *records : kNoRecords, named);
        } else if (kind == "picture" || kind == "sound") {
            s.kind = kind == "picture" ? SymbolKind::Picture : SymbolKind::Sound;
            std::string file = str(j, "file");
            if (!PackageArchive::isSafeEntryName(file)) fail(name, "unsafe media name");
            entry = "media/" + file;
            // Archive entries carry the folder in their name: file "a.png" is looked up as
            // "media/a.png". Finding it now is what makes the at() near the end certain to
            // succeed.
            if (!media.count(entry)) fail(name, "missing media " + file);
        } else {
            fail(name, "unknown kind " + kind);
        }
        // Noted before the symbol is moved into the library on the next line.
        const bool clip = s.kind == SymbolKind::Clip;
        // From here on the library's element is the one that counts. Its address is the key for
        // the clip parts and the media, so a pointer to the local symbol would not do.
        const Symbol& kept = pkg->symbols_.emplace(name, std::move(s)).first->second;
        if (clip) clips.emplace(&kept, std::move(parts));
        if (!entry.empty()) mediaNames.emplace_back(&kept, std::move(entry));
    }

    // The placement lists of a symbol: a clip's children, a button's four states.
    auto listsOf = [&clips](const Symbol& s) {
        std::array<const std::vector<Placement>*, 4> lists{};
        if (s.button) {
            lists = {&s.button->up, &s.button->over, &s.button->down, &s.button->hit};
        } else if (auto c = clips.find(&s); c != clips.end()) {
            lists[0] = &c->second.children;
        }
        return lists;
    };

    // Every placed child names a symbol of this library.
    for (const auto& entry : pkg->symbols_) {
        const std::string& name = entry.first;
        const Symbol& s = entry.second;
        auto check = [&](const std::vector<Placement>& list) {
            for (const Placement& p : list) {
                if (!pkg->find(p.symbol)) fail(name, "unknown symbol " + p.symbol);
                // Catches only the direct case, with a plainer message; longer loops are found by
                // the walk below.
                if (p.symbol == name) fail(name, "a symbol cannot contain itself");
            }
        };
        for (const auto* list : listsOf(s))
            if (list) check(*list);
    }
    // What one instance of each symbol makes: itself, its button states and every placement on
    // any of its frames, nested. Found depth first without recursion, which also finds symbols
    // that contain each other (they would instance without end).
    struct Open {
        const Symbol* symbol;
        std::vector<const Placement*> placed;
        size_t next = 0;
        int64_t objects = 1;
    };
    auto open = [&listsOf](const Symbol& s) {
        Open o{&s, {}};
        for (const auto* list : listsOf(s)) {
            if (!list) continue;
            // Each state that holds anything adds one object besides its children. A button with
            // two single-object shapes in its up state and nothing else makes 1 + 1 + 2 = 4.
            if (s.kind == SymbolKind::Button && !list->empty()) ++o.objects;  // the state sprite
            for (const Placement& p : *list) o.placed.push_back(&p);
        }
        return o;
    };
    // The views in both tables point at names held by the library and at symbol texts held by the
    // placements, so neither may be changed or freed before the walk ends.
    std::unordered_map<std::string_view, int64_t> objects;  // per finished symbol
    std::unordered_set<std::string_view> onPath;
    objects.reserve(pkg->symbols_.size());
    std::vector<Open> path;
    for (const auto& [name, root] : pkg->symbols_) {
        // Already counted while walking a symbol that places it.
        if (objects.count(name)) continue;
        path.push_back(open(root));
        onPath.insert(name);
        while (!path.empty()) {
            Open& top = path.back();
            if (top.next < top.placed.size()) {
                const std::string& child = top.placed[top.next]->symbol;
                // A child that is still open further up the path closes a loop: if A places B and
                // B places A, the walk goes from A to B and fails on meeting A again.
                if (onPath.count(child)) fail(top.symbol->name, "symbols contain each other");
                auto made = objects.find(child);
                // An uncounted child is walked first, and `next` stays where it is. When the child
                // is done, its parent returns to the same placement and finds the count ready.
                if (made == objects.end()) {
                    if (path.size() >= kMaxNesting)
                        fail(top.symbol->name, "symbols nested too deep");
                    onPath.insert(child);
                    path.push_back(open(*pkg->find(child)));  // `top` is stale from here
                    continue;
                }
                // Held just past the cap, so the sum cannot overflow.
                top.objects = std::min(kMaxObjectsPerInstance + 1, top.objects + made->second);
                ++top.next;
                continue;
            }
            // Tested for every symbol, not just the root.
            if (top.objects > kMaxObjectsPerInstance) {
                fail(top.symbol->name, "one instance would make more than " +
                                           std::to_string(kMaxObjectsPerInstance) + " objects");
            }
            objects[top.symbol->name] = top.objects;
            // Leaving the path lets other symbols, or the same parent, place this one again
            // without it being taken for a loop.
            onPath.erase(top.symbol->name);
            path.pop_back();
        }
    }
    // The root is optional; an empty name skips the test.
    if (!pkg->root_.empty() && !pkg->find(pkg->root_)) fail("root", "unknown symbol " + pkg->root_);
    for (auto& [name, s] : pkg->symbols_) {
        auto parts = clips.find(&s);
        // Only clips from the manifest have parts, so other symbols get no timeline here.
        if (parts == clips.end()) continue;
        s.timeline = buildTimeline(s, parts->second);
        // The timeline holds them now, frame by frame; they are not kept twice.
        clips.erase(parts);
    }
    // Filled last, because find() stops looking in the library itself as soon as the index holds
    // anything.
    pkg->byName_.reserve(pkg->symbols_.size());
    for (const auto& [name, s] : pkg->symbols_) pkg->byName_.emplace(name, &s);
    pkg->media_ = std::move(media);
    // Follows the move above, so the pointers lead to bytes in the package's own map and last as
    // long as they do.
    for (const auto& [symbol, entry] : mediaNames)
        pkg->mediaOf_.emplace(symbol, &pkg->media_.at(entry));
    return pkg;
}

}  // namespace rt
