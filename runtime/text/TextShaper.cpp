#include "runtime/text/TextShaper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

// ---- font files, mapped once
//
// Pango shapes with a HarfBuzz face and cairo draws with a FreeType face of the same font, and
// each opens the file by its path and maps all of it for itself, so every page of a font read by
// both is resident twice. Both open their faces through the two functions below, which this
// program defines in place of the libraries' own: a file is mapped once, while a face of either
// kind holds it. A file that cannot be mapped is opened as the libraries open it.

namespace {

struct MappedFont {
    const char* bytes = nullptr;
    size_t size = 0;
    int users = 0;
};

// Both outlive every face, which the libraries may let go of as the program ends.
std::mutex& mappedFontsLock() {
    static auto* lock = new std::mutex();
    return *lock;
}

// By path; a node's address stays put while it is in the map.
std::unordered_map<std::string, MappedFont>& mappedFonts() {
    static auto* files = new std::unordered_map<std::string, MappedFont>();
    return *files;
}

// The file's mapping with one more user, or null when it cannot be mapped.
std::pair<const std::string, MappedFont>* takeFontFile(const char* path) {
    if (!path) return nullptr;
    std::lock_guard<std::mutex> hold(mappedFontsLock());
    auto& files = mappedFonts();
    auto found = files.find(path);
    if (found == files.end()) {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat st {};
        void* bytes = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && st.st_size > 0)
            bytes = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (bytes == MAP_FAILED) return nullptr;
        const MappedFont mapped{static_cast<const char*>(bytes), static_cast<size_t>(st.st_size),
                                0};
        found = files.emplace(path, mapped).first;
    }
    ++found->second.users;
    return &*found;
}

void dropFontFile(void* file) {
    auto* entry = static_cast<std::pair<const std::string, MappedFont>*>(file);
    std::lock_guard<std::mutex> hold(mappedFontsLock());
    if (--entry->second.users > 0) return;
    ::munmap(const_cast<char*>(entry->second.bytes), entry->second.size);
    mappedFonts().erase(mappedFonts().find(entry->first));
}

}  // namespace

extern "C" FT_Error FT_New_Face(FT_Library library, const char* path, FT_Long index,
                                FT_Face* face) {
    FT_Open_Args args{};
    auto* file = takeFontFile(path);
    if (!file) {
        args.flags = FT_OPEN_PATHNAME;
        args.pathname = const_cast<char*>(path);
        return FT_Open_Face(library, &args, index, face);
    }
    args.flags = FT_OPEN_MEMORY;
    args.memory_base = reinterpret_cast<const FT_Byte*>(file->second.bytes);
    args.memory_size = static_cast<FT_Long>(file->second.size);
    const FT_Error error = FT_Open_Face(library, &args, index, face);
    if (error || !face || !*face) {
        dropFontFile(file);
        return error;
    }
    // A new face has no finalizer of its own: this one lets go of the file as the face is done.
    (*face)->generic.data = file;
    (*face)->generic.finalizer = [](void* object) {
        dropFontFile(static_cast<FT_Face>(object)->generic.data);
    };
    return error;
}

extern "C" hb_blob_t* hb_blob_create_from_file(const char* path) {
    auto* file = takeFontFile(path);
    if (!file) {
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path);
        return blob ? blob : hb_blob_get_empty();
    }
    return hb_blob_create(file->second.bytes, static_cast<unsigned int>(file->second.size),
                          HB_MEMORY_MODE_READONLY, file, dropFontFile);
}

namespace rt::shaping {

namespace {

// The runtime's own font configuration: only the folders of the Debian font packages the client
// relies on, with the system's caches, and none of the user's settings, so that the same text
// measures the same on every machine.
constexpr const char* kFontConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/noto</dir>
  <dir>/usr/share/fonts/truetype/tlwg</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/wqy</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <config><rescan><int>0</int></rescan></config>
</fontconfig>
)";

// Device font names and the families that stand for them; the first list is the default. Each
// list ends with a CJK family, since the system's own level titles and captions are in Chinese
// characters.
struct Alias {
    std::vector<std::string_view> names;
    std::string families;
};
const std::vector<Alias>& aliases() {
    static const std::vector<Alias> table = {
        {{"_sans", "sans", "sans-serif", "Arial", "Tahoma", "Helvetica", "Verdana", "Segoe UI",
          "Microsoft Sans Serif"},
         "Noto Sans,Noto Sans Thai,Loma,DejaVu Sans,WenQuanYi Micro Hei"},
        {{"_serif", "serif", "Times New Roman", "Times", "Georgia"},
         "Noto Serif,Noto Serif Thai,Norasi,DejaVu Serif,WenQuanYi Micro Hei"},
        {{"_typewriter", "monospace", "Courier New", "Courier"}, "DejaVu Sans Mono,Tlwg Mono,WenQuanYi Micro Hei Mono"},
        // TLWG's Laksaman is the free cut of the Sarabun face the Thai fonts of this name draw.
        {{"THSarabunNew", "TH Sarabun New", "TH SarabunPSK", "Sarabun"},
         "Laksaman,Noto Sans Thai,Noto Sans,WenQuanYi Micro Hei"},
    };
    return table;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

constexpr double kScale = PANGO_SCALE;
// Sizes and widths reach Pango as 32-bit Pango units: hold them well inside that range.
constexpr double kMaxPixels = 1000000;

int toPango(double px) {
    if (!(px > -kMaxPixels)) px = px != px ? 0 : -kMaxPixels;  // NaN reads as 0
    if (px > kMaxPixels) px = kMaxPixels;
    return static_cast<int>(std::lround(px * kScale));
}
double fromPango(int units) {
    return units / kScale;
}

// A size Pango draws: at least a tenth of a pixel, at most the markup limit.
double drawableSize(double size) {
    if (!(size >= 0.1)) return 0.1;
    return std::min(size, kMaxMarkupNumber);
}

bool isBlank(char16_t u) {
    return u == u' ' || u == u'\t' || u == 0xA0 || u == 0x3000 || (u >= 0x2000 && u <= 0x200A);
}

class Shaper {
public:
    static Shaper& get() {
        static Shaper shaper;
        return shaper;
    }
    PangoContext* context() const { return context_; }

    std::mutex mutex;
    // Least recently used first; the map points into the list.
    std::list<std::pair<std::string, std::shared_ptr<const ShapedParagraph>>> recent;
    std::unordered_map<std::string, decltype(recent)::iterator> byKey;
    size_t shaped = 0;
    static constexpr size_t kCapacity = 512;

private:
    Shaper() {
        PangoFontMap* map = nullptr;
        FcConfig* config = FcConfigCreate();
        if (config &&
            FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfig),
                                           FcFalse) &&
            FcConfigBuildFonts(config)) {
            FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
            // Made the process's default before the font map is made: Pango starts fontconfig's
            // default set-up in a thread of its own when there is none, which would load the
            // host's whole configuration and every font cache in it for nothing. The map takes
            // the default as its own on first use; setting it on the map as well would make Pango
            // list and keep every family of the configuration, which nothing here asks for.
            if (fonts && fonts->nfont > 0) {
                FcConfigSetCurrent(config);
                map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
            }
        }
        if (config) FcConfigDestroy(config);  // fontconfig holds the default, and the map its own
        // Without the packaged fonts the host's configuration is better than no text at all.
        if (!map) map = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(map);
        g_object_unref(map);  // the context holds it
        cairo_font_options_t* options = cairo_font_options_create();
        // Unhinted outlines and metrics: widths scale with the size and do not depend on the
        // screen the text is drawn on.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
        // The language picks fallback fonts; the host's locale must not.
        pango_context_set_language(context_, pango_language_from_string("th"));
        pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
    }
    ~Shaper() {
        recent.clear();
        byKey.clear();
        g_object_unref(context_);  // layouts still held elsewhere keep their own reference
    }

    PangoContext* context_ = nullptr;
};

void appendBytes(std::string& key, const void* p, size_t n) {
    key.append(static_cast<const char*>(p), n);
}

std::string cacheKey(const Paragraph& p) {
    std::string key;
    key.reserve(p.units.size() * 2 + 64 * p.spans.size() + 32);
    appendBytes(key, &p.width, sizeof p.width);
    appendBytes(key, &p.indent, sizeof p.indent);
    key += p.justify ? 'j' : '-';
    const size_t n = p.units.size();
    appendBytes(key, &n, sizeof n);
    appendBytes(key, p.units.data(), n * sizeof(char16_t));
    for (const Span& s : p.spans) {
        const CharStyle& c = *s.style;
        appendBytes(key, &s.begin, sizeof s.begin);
        appendBytes(key, &s.end, sizeof s.end);
        appendBytes(key, &c.size, sizeof c.size);
        appendBytes(key, &c.letterSpacing, sizeof c.letterSpacing);
        appendBytes(key, &c.color, sizeof c.color);
        const char flags[3] = {c.bold, c.italic, c.underline};
        appendBytes(key, flags, sizeof flags);
        const std::string& fam = familiesFor(c.font);
        appendBytes(key, fam.data(), fam.size() + 1);
    }
    return key;
}

}  // namespace

const std::string& familiesFor(std::string_view fontName) {
    for (const Alias& a : aliases())
        for (std::string_view n : a.names)
            if (sameName(n, fontName)) return a.families;
    return aliases().front().families;
}

// ---- ShapedParagraph

ShapedParagraph::ShapedParagraph(const Paragraph& p) {
    // UTF-8 for Pango, with the offset of every unit; a lone surrogate becomes U+FFFD.
    std::string utf8;
    utf8.reserve(p.units.size() * 3);
    unitBytes_.reserve(p.units.size() + 1);
    for (size_t i = 0; i < p.units.size(); ++i) {
        unitBytes_.push_back(utf8.size());
        char32_t cp = p.units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < p.units.size() && p.units[i + 1] >= 0xDC00 &&
            p.units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(p.units[i + 1]) - 0xDC00);
            unitBytes_.push_back(utf8.size());  // the low half starts where its pair does
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    unitBytes_.push_back(utf8.size());

    layout_ = pango_layout_new(Shaper::get().context());
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    // The paragraph's own format sets the height of an empty line.
    static const CharStyle fallback;
    const CharStyle& first = p.spans.empty() ? fallback : *p.spans.front().style;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, familiesFor(first.font).c_str());
    pango_font_description_set_absolute_size(desc, toPango(drawableSize(first.size)));
    pango_font_description_set_weight(desc, first.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, first.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    for (const Span& s : p.spans) {
        if (s.begin >= s.end || !s.style) continue;
        const CharStyle& c = *s.style;
        const auto b = static_cast<guint>(byteOf(s.begin));
        const auto e = static_cast<guint>(byteOf(s.end));
        auto add = [&](PangoAttribute* a) {
            a->start_index = b;
            a->end_index = e;
            pango_attr_list_insert(attrs, a);
        };
        add(pango_attr_family_new(familiesFor(c.font).c_str()));
        add(pango_attr_size_new_absolute(toPango(drawableSize(c.size))));
        add(pango_attr_weight_new(c.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
        add(pango_attr_style_new(c.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL));
        if (c.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (c.letterSpacing != 0)
            add(pango_attr_letter_spacing_new(
                toPango(std::clamp(c.letterSpacing, -kMaxMarkupNumber, kMaxMarkupNumber))));
        auto channel = [](uint32_t v) { return static_cast<guint16>((v & 0xFF) * 257); };
        add(pango_attr_foreground_new(channel(c.color >> 16), channel(c.color >> 8),
                                      channel(c.color)));
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    if (p.width >= 0) {
        pango_layout_set_width(layout_, toPango(p.width));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        if (p.indent > 0) pango_layout_set_indent(layout_, toPango(p.indent));
        if (p.justify) pango_layout_set_justify(layout_, TRUE);
    }

    size_t index = 0;
    for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next, ++index) {
        auto* pl = static_cast<PangoLayoutLine*>(l->data);
        Line line;
        line.begin = unitOf(static_cast<size_t>(pl->start_index));
        line.end = unitOf(static_cast<size_t>(pl->start_index + pl->length));
        line.pangoIndex = index;
        // Blanks that Pango moved to a line of their own hang at the end of the line before.
        const bool blanks =
            std::all_of(p.units.begin() + static_cast<ptrdiff_t>(line.begin),
                        p.units.begin() + static_cast<ptrdiff_t>(line.end), isBlank);
        if (blanks && line.end > line.begin && !lines_.empty()) {
            lines_.back().end = line.end;
            continue;
        }
        PangoRectangle logical;
        pango_layout_line_get_extents(pl, nullptr, &logical);
        line.ascent = fromPango(-logical.y);
        line.descent = fromPango(logical.height + logical.y);
        size_t content = line.end;
        while (content > line.begin && isBlank(p.units[content - 1])) --content;
        line.width = fromPango(logical.width);
        if (content < line.end) {
            int x = 0;
            pango_layout_line_index_to_x(pl, static_cast<int>(byteOf(content)), FALSE, &x);
            line.width = fromPango(x);
        }
        lines_.push_back(line);
    }
}

ShapedParagraph::~ShapedParagraph() {
    if (layout_) g_object_unref(layout_);
}

size_t ShapedParagraph::byteOf(size_t unit) const {
    return unitBytes_[std::min(unit, unitBytes_.size() - 1)];
}

size_t ShapedParagraph::unitOf(size_t byte) const {
    auto it = std::lower_bound(unitBytes_.begin(), unitBytes_.end(), byte);
    return static_cast<size_t>(it - unitBytes_.begin());
}

PangoLayoutLine* ShapedParagraph::pangoLine(size_t line) const {
    if (line >= lines_.size()) return nullptr;
    return pango_layout_get_line_readonly(layout_, static_cast<int>(lines_[line].pangoIndex));
}

double ShapedParagraph::xOfUnit(size_t line, size_t unit) const {
    if (line >= lines_.size()) return 0;
    PangoLayoutLine* pl = pangoLine(line);
    if (unit >= lines_[line].end) {
        PangoRectangle logical;
        pango_layout_line_get_extents(pl, nullptr, &logical);
        return fromPango(logical.width);
    }
    int x = 0;
    pango_layout_line_index_to_x(pl, static_cast<int>(byteOf(unit)), FALSE, &x);
    return fromPango(x);
}

std::optional<size_t> ShapedParagraph::unitAtX(size_t line, double x) const {
    if (line >= lines_.size() || !(x >= 0)) return std::nullopt;
    PangoLayoutLine* pl = pangoLine(line);
    int index = 0, trailing = 0;
    if (!pango_layout_line_x_to_index(pl, toPango(x), &index, &trailing)) return std::nullopt;
    const size_t unit = unitOf(static_cast<size_t>(index));
    if (unit >= lines_[line].end) return std::nullopt;
    return unit;
}

std::vector<ShapedParagraph::Glyph> ShapedParagraph::glyphs(size_t line) const {
    std::vector<Glyph> out;
    if (line >= lines_.size()) return out;
    double runX = 0;
    for (GSList* r = pangoLine(line)->runs; r; r = r->next) {
        auto* run = static_cast<PangoGlyphItem*>(r->data);
        PangoGlyphString* gs = run->glyphs;
        double pen = runX;
        for (int i = 0; i < gs->num_glyphs; ++i) {
            const PangoGlyphInfo& gi = gs->glyphs[i];
            PangoRectangle ink{};
            pango_font_get_glyph_extents(run->item->analysis.font, gi.glyph, &ink, nullptr);
            Glyph g;
            g.unit = unitOf(static_cast<size_t>(run->item->offset + gs->log_clusters[i]));
            g.x = pen + fromPango(gi.geometry.x_offset);
            g.advance = fromPango(gi.geometry.width);
            g.inkLeft = g.x + fromPango(ink.x);
            g.inkRight = g.inkLeft + fromPango(ink.width);
            g.inkTop = fromPango(gi.geometry.y_offset + ink.y);
            g.inkBottom = g.inkTop + fromPango(ink.height);
            g.unknown = (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
            out.push_back(g);
            pen += g.advance;
        }
        runX += fromPango(pango_glyph_string_get_width(gs));
    }
    return out;
}

std::vector<ShapedParagraph::Cluster> ShapedParagraph::clusters() const {
    std::vector<Cluster> out;
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_, &n);
    const size_t units = unitBytes_.size() - 1;
    // Pango's attributes are per character: walk the units a character at a time.
    size_t c = 0;
    for (size_t u = 0; u < units; ++c) {
        const size_t next = u + 1 < units && unitBytes_[u + 1] == unitBytes_[u] ? u + 2 : u + 1;
        const bool starts = c < static_cast<size_t>(n) && attrs[c].is_cursor_position;
        if (out.empty() || starts) {
            Cluster k;
            k.begin = u;
            k.blank = c < static_cast<size_t>(n) && attrs[c].is_white;
            k.breakBefore = c > 0 && c < static_cast<size_t>(n) && attrs[c].is_line_break;
            out.push_back(k);
        }
        out.back().end = next;
        u = next;
    }
    for (Cluster& k : out) {
        size_t line = 0;
        while (line + 1 < lines_.size() && k.begin >= lines_[line].end) ++line;
        k.advance = xOfUnit(line, k.end) - xOfUnit(line, k.begin);
    }
    return out;
}

int ShapedParagraph::unknownGlyphs() const {
    return pango_layout_get_unknown_glyphs_count(layout_);
}

// ---- the cache

std::shared_ptr<const ShapedParagraph> shapeParagraph(const Paragraph& p) {
    Shaper& s = Shaper::get();
    std::string key = cacheKey(p);
    std::lock_guard lock(s.mutex);
    if (auto hit = s.byKey.find(key); hit != s.byKey.end()) {
        s.recent.splice(s.recent.end(), s.recent, hit->second);
        return hit->second->second;
    }
    auto shaped = std::make_shared<const ShapedParagraph>(p);
    ++s.shaped;
    s.recent.emplace_back(key, shaped);
    s.byKey.emplace(std::move(key), std::prev(s.recent.end()));
    if (s.recent.size() > Shaper::kCapacity) {
        s.byKey.erase(s.recent.front().first);
        s.recent.pop_front();
    }
    return shaped;
}

size_t paragraphsShaped() {
    Shaper& s = Shaper::get();
    std::lock_guard lock(s.mutex);
    return s.shaped;
}

}  // namespace rt::shaping

// fontconfig keeps the parts of its patterns as offsets from the pattern rather than pointers, so
// the leak checker of sanitized builds cannot see that they are still held and reports the font
// caches as leaked. Only fontconfig's own allocations are left out of its report.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RT_TEXT_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(RT_TEXT_LEAK_CHECKED)
#define RT_TEXT_LEAK_CHECKED 1
#endif
#ifdef RT_TEXT_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// The leak checker would print the suppressions it used at every exit, after the program's own
// last line, which callers of the pc program read for its verdict.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
