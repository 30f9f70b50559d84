/*
 * Keeps a field's content as two parallel arrays, UTF-16 units and one shared style pointer per
 * unit, and lays them out, scrolls them, edits them and answers pointer and key events. Edits
 * change both arrays together, drop or replace the kept HTML source and end in changed(), which
 * discards the layout and, with auto-size on, fits the box to the text. Layout is lazy: lines()
 * rebuilds the line list when it is stale, and measuring, scrolling, hit testing and drawing
 * queries start from it. Typed text passes an event, filters and a length limit before it takes
 * the same editing path.
 */
#include "runtime/text/TextField.h"

#include <algorithm>

#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/TextShaper.h"

namespace rt {

namespace {

// Free border on each side between box and text, so an auto-sized box is 4 wider and 4 higher than
// its text.
constexpr double kGutter = 2;
constexpr int32_t kRangeError = 2006;

bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
// Units that end a paragraph.
bool isLineBreak(char16_t u) {
    return u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029;
}

// Widens [begin, end) so that neither end falls inside a surrogate pair.
void widenToChars(std::u16string_view s, size_t& begin, size_t& end) {
    // An empty range inside a pair grows to cover the pair: with a pair at units 1 and 2, begin =
    // end = 2 becomes [1, 3). The arrow keys rely on this to step over a whole pair in either
    // direction.
    if (begin > 0 && begin < s.size() && isLow(s[begin]) && isHigh(s[begin - 1])) --begin;
    if (end > 0 && end < s.size() && isLow(s[end]) && isHigh(s[end - 1])) ++end;
}

// Typed and set text keep "\r" as their only line break.
std::u16string normalizeBreaks(std::string_view utf8) {
    std::u16string in = utf16::fromUtf8(utf8);
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // The "\r" of "\r\n" is dropped and the "\n" then becomes "\r", so "a\r\nb" gives "a\rb"
        // with one break, not two.
        if (in[i] == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n') continue;
        out += in[i] == u'\n' ? u'\r' : in[i];
    }
    return out;
}

// Escapes breaks, quotes and backslashes, so the dumped text stays on one line and its closing
// quote can be told from quotes inside it.
std::string quoteForDump(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

}  // namespace

// Tells whether a restrict pattern admits a character. With "^a-z^q" all is allowed at first, a to
// z are then removed and the second "^" flips back to adding, so "q" and "5" pass and "b" does
// not. A pattern without entries admits nothing.
bool restrictAllows(std::string_view pattern, char32_t cp) {
    struct Item {
        char32_t c;
        bool escaped;
    };
    // Escapes are resolved first and remembered per item, because an escaped "^" or "-" must count
    // as a plain character in the second pass.
    std::vector<Item> items;
    size_t pos = 0;
    while (pos < pattern.size()) {
        char32_t c = utf16::nextCodePoint(pattern, pos);
        bool escaped = false;
        // A backslash at the very end has nothing to escape and stands for itself.
        if (c == '\\' && pos < pattern.size()) {
            c = utf16::nextCodePoint(pattern, pos);
            escaped = true;
        }
        items.push_back({c, escaped});
    }
    size_t i = 0;
    bool include = true;
    bool result = false;
    if (!items.empty() && items[0].c == '^' && !items[0].escaped) {
        result = true;  // everything, less what follows
        include = false;
        i = 1;
    }
    // Later entries override earlier ones; an unescaped "^" flips between adding and removing.
    for (; i < items.size(); ++i) {
        if (items[i].c == '^' && !items[i].escaped) {
            include = !include;
            continue;
        }
        char32_t lo = items[i].c, hi = items[i].c;
        // A "-" forms a range only with an item on both sides; in "a-" there is no upper end, so
        // the "-" is taken as a character of its own on the next turn.
        if (i + 2 < items.size() && items[i + 1].c == '-' && !items[i + 1].escaped) {
            hi = items[i + 2].c;
            i += 2;
        }
        if (cp >= lo && cp <= hi) result = include;
    }
    return result;
}

// A field that shows text only, as most of a table's are, books no listener: four allocations and
// a listener map for each of a thousand labels.
namespace {

// One immutable style shared by all fields that have not been given a format, which spares each of
// them an allocation.
const std::shared_ptr<const CharStyle>& plainStyle() {
    static const auto plain = std::make_shared<const CharStyle>();
    return plain;
}

}  // namespace

// defaultStyle_ must point to a style from the start: it is dereferenced throughout without a null
// check.
TextField::TextField() : defaultStyle_(plainStyle()) {}

// Can be called repeatedly; the flag keeps a second call from booking the handlers twice. They
// stay booked when the field stops being an input field, so onKeyDown checks input_ itself.
void TextField::listenOwnEvents() {
    if (ownListeners_) return;
    ownListeners_ = true;
    addEventListener(MouseEvent::CLICK, Listener(this, &TextField::onClick));
    addEventListener(KeyboardEvent::KEY_DOWN, Listener(this, &TextField::onKeyDown));
}

TextField::~TextField() = default;

// Copies content and settings, not position. The style pointers are shared with the source, which
// works because styles are const and an edit replaces pointers instead of writing through them.
void TextField::copyContentFrom(const TextField& source) {
    units_ = source.units_;
    styles_ = source.styles_;
    defaultStyle_ = source.defaultStyle_;
    styleSheet_ = source.styleSheet_;
    htmlSource_ = source.htmlSource_;
    input_ = source.input_;
    autoSize_ = source.autoSize_;
    selectable_ = source.selectable_;
    multiline_ = source.multiline_;
    wordWrap_ = source.wordWrap_;
    embedFonts_ = source.embedFonts_;
    displayAsPassword_ = source.displayAsPassword_;
    maxChars_ = source.maxChars_;
    restrict_ = source.restrict_;
    boxWidth_ = source.boxWidth_;
    boxHeight_ = source.boxHeight_;
    scrollV_ = source.scrollV_;
    selBegin_ = source.selBegin_;
    selEnd_ = source.selEnd_;
    setNeedsSoftKeyboard(input_);
    // The source's listeners are bound to the source object, so this field has to book its own.
    if (source.ownListeners_) listenOwnEvents();
    // Comes last, because with auto-size on it lays out at once and needs all the members copied
    // above.
    changed();
}

void TextField::bindMembers(ClassBinder<TextField>& b) {
    b.property("text", &TextField::text, &TextField::setText);
    b.property("htmlText", &TextField::htmlText, &TextField::setHtmlText);
    b.property("length", &TextField::length);
    b.property("textColor", &TextField::textColor, &TextField::setTextColor);
    b.property("type", &TextField::type, &TextField::setType);
    b.property("selectable", &TextField::selectable, &TextField::setSelectable);
    b.property("multiline", &TextField::multiline, &TextField::setMultiline);
    b.property("wordWrap", &TextField::wordWrap, &TextField::setWordWrap);
    b.property("embedFonts", &TextField::embedFonts, &TextField::setEmbedFonts);
    b.property("displayAsPassword", &TextField::displayAsPassword,
               &TextField::setDisplayAsPassword);
    b.property("autoSize", &TextField::autoSize, &TextField::setAutoSize);
    b.property("maxChars", &TextField::maxChars, &TextField::setMaxChars);
    b.property("width", &TextField::width, &TextField::setWidth);
    b.property("height", &TextField::height, &TextField::setHeight);
    b.property("textWidth", &TextField::textWidth);
    b.property("textHeight", &TextField::textHeight);
    b.property("numLines", &TextField::numLines);
    b.property("scrollV", &TextField::scrollV, &TextField::setScrollV);
    b.property("maxScrollV", &TextField::maxScrollV);
    b.property("bottomScrollV", &TextField::bottomScrollV);
    b.property("caretIndex", &TextField::caretIndex);
    b.property("selectionBeginIndex", &TextField::selectionBeginIndex);
    b.property("selectionEndIndex", &TextField::selectionEndIndex);
    b.property("defaultTextFormat", &TextField::defaultTextFormat,
               &TextField::setDefaultTextFormatPtr);
    b.property("styleSheet", &TextField::styleSheet, &TextField::setStyleSheet);
    b.method("appendText", &TextField::appendText);
    b.method("replaceText", &TextField::replaceText);
    b.method("replaceSelectedText", &TextField::replaceSelectedText);
    b.method("setSelection", &TextField::setSelection);
    b.method("getLineText", &TextField::getLineText);
    b.method("getCharIndexAtPoint", &TextField::getCharIndexAtPoint);
    b.method("getTextFormat", &TextField::getTextFormat, {-1, -1});
    // Left-out indices become -1, which checkedRange reads as the start and the end of the text,
    // so a call with a format alone covers the whole field.
    b.variadic("setTextFormat", [](TextField& t, const Args& a) -> Value {
        auto f = a.empty() ? nullptr : fromValue<std::shared_ptr<TextFormat>>(a[0]);
        if (!f) throw Error(errors::kNullReference, "TypeError", "setTextFormat: no format");
        t.setTextFormat(*f, a.size() > 1 ? static_cast<int32_t>(a[1].toInt()) : -1,
                        a.size() > 2 ? static_cast<int32_t>(a[2].toInt()) : -1);
        return {};
    });
    b.property("restrict", &TextField::restrictValue, &TextField::setRestrictValue);
}

Value TextField::restrictValue() const {
    return restrict_ ? Value(*restrict_) : Value();
}

// Null lifts the restriction altogether, unlike a pattern without entries, which refuses every
// character.
void TextField::setRestrictValue(Value v) {
    setRestrict(v.isNull() ? std::nullopt : std::optional<std::string>(v.toString()));
}

// ---- text

std::string TextField::text() const {
    return utf16::toUtf8(units_);
}

// Replaces everything with text in the default style and puts the caret at the end. An earlier
// selection or kept HTML source is lost.
void TextField::setText(std::string_view text) {
    std::u16string u = normalizeBreaks(text);
    // A label set again to what it shows (a counter that did not move) changes nothing.
    if (showsPlainly(u)) return;
    htmlSource_.reset();
    units_ = std::move(u);
    // Restores the rule that styles_ has exactly one entry per unit; layout and editing index both
    // arrays with the same number.
    styles_.assign(units_.size(), defaultStyle_);
    selBegin_ = selEnd_ = units_.size();
    changed();
}

// True only if setText with these units would leave the field as it is: same text, no HTML source,
// caret at the end, default style throughout and, with auto-size, a box that already fits.
bool TextField::showsPlainly(std::u16string_view units) const {
    if (htmlSource_ || units_ != units || selBegin_ != units_.size() || selEnd_ != units_.size())
        return false;
    // Runs of units usually share one pointer, so remembering the last one checked avoids
    // comparing whole styles for each unit.
    const CharStyle* seen = nullptr;
    for (const StylePtr& st : styles_) {
        if (st.get() == seen) continue;
        seen = st.get();
        if (st != defaultStyle_ && !(*st == *defaultStyle_)) return false;
    }
    if (autoSize_ == AutoSize::None) return true;
    // The box must already have the size the text gives it, or the set would size it again.
    if (!layoutValid_) return false;
    // Exact comparison of doubles works here because changed() sets the box with these same
    // expressions. With word wrap the width belongs to the caller, so only the height has to
    // match.
    return (wordWrap_ || boxWidth_ == textWidth_ + 2 * kGutter) &&
           boxHeight_ == textHeight_ + 2 * kGutter;
}

// Builds markup from the current runs, not from the string given to setHtmlText. Neighbours are
// compared by value, so equal styles held by different pointers end up in one run.
std::string TextField::htmlText() const {
    std::vector<StyledRun> runs;
    for (size_t i = 0; i < units_.size(); ++i) {
        if (runs.empty() || !(runs.back().style == *styles_[i])) runs.push_back({{}, *styles_[i]});
        runs.back().text += units_[i];
    }
    return toHtmlText(runs);
}

// Parses against the current default style and style sheet. The source is stored so that
// setStyleSheet can parse it again; a later edit of text or format discards it.
void TextField::setHtmlText(std::string_view markup) {
    std::vector<std::pair<std::u16string, CharStyle>> runs;
    for (auto& r : parseHtmlText(markup, *defaultStyle_, styleSheet_.get()))
        runs.emplace_back(std::move(r.text), std::move(r.style));
    setRuns(std::move(runs));
    htmlSource_ = std::string(markup);
}

void TextField::setRuns(std::vector<std::pair<std::u16string, CharStyle>> runs) {
    units_.clear();
    styles_.clear();
    for (auto& [text, style] : runs) {
        // One style object per run, shared by all its units; layout and drawing find the run's
        // limits by comparing pointers.
        auto ptr = std::make_shared<const CharStyle>(std::move(style));
        units_ += text;
        styles_.insert(styles_.end(), text.size(), ptr);
    }
    selBegin_ = selEnd_ = units_.size();
    changed();
}

void TextField::appendText(std::string_view text) {
    // Inserting at the end also moves a caret standing there, so it stays behind the appended
    // text.
    const size_t at = units_.size();
    replaceRange(at, at, normalizeBreaks(text), defaultStyle_);
}

// Turns script indices into a valid range. A negative begin means 0 and a negative end means the
// length: with 5 units (-1, -1) gives [0, 5), while (3, 2) and (2, 6) throw. The result can be
// wider than asked for, since ends inside a surrogate pair move outward.
std::pair<size_t, size_t> TextField::checkedRange(int32_t beginIndex, int32_t endIndex) const {
    const int64_t n = static_cast<int64_t>(units_.size());
    const int64_t b = beginIndex < 0 ? 0 : beginIndex;
    const int64_t e = endIndex < 0 ? n : endIndex;
    if (b > n || e > n || b > e)
        throw Error(kRangeError, "RangeError", "The supplied index is out of bounds.");
    size_t begin = static_cast<size_t>(b), end = static_cast<size_t>(e);
    widenToChars(units_, begin, end);
    return {begin, end};
}

void TextField::replaceText(int32_t beginIndex, int32_t endIndex, std::string_view text) {
    auto [b, e] = checkedRange(beginIndex, endIndex);
    replaceRange(b, e, normalizeBreaks(text), defaultStyle_);
}

void TextField::replaceSelectedText(std::string_view text) {
    const std::u16string u = normalizeBreaks(text);
    // Saved beforehand because replaceRange moves selBegin_ when the selection is empty. Replacing
    // [2, 5) by 4 units leaves the caret at 2 + 4 = 6.
    const size_t b = selBegin_;
    replaceRange(selBegin_, selEnd_, u, defaultStyle_);
    selBegin_ = selEnd_ = b + u.size();
}

// The common path of partial edits; begin <= end <= length is the caller's duty. `style` may be
// null only when `text` is empty, as then no copy of it is stored.
void TextField::replaceRange(size_t begin, size_t end, std::u16string_view text,
                             const StylePtr& style) {
    htmlSource_.reset();
    units_.replace(begin, end - begin, text);
    styles_.erase(styles_.begin() + static_cast<std::ptrdiff_t>(begin),
                  styles_.begin() + static_cast<std::ptrdiff_t>(end));
    styles_.insert(styles_.begin() + static_cast<std::ptrdiff_t>(begin), text.size(), style);
    // The selection keeps its place relative to the text around it.
    auto shift = [&](size_t& p) {
        // Replacing [2, 5) by one unit moves position 8 to 8 - 3 + 1 = 6 and position 4 to 3, just
        // behind the new text; position 2 stays.
        if (p >= end)
            p = p - (end - begin) + text.size();
        else if (p > begin)
            p = begin + text.size();
    };
    shift(selBegin_);
    shift(selEnd_);
    changed();
}

// The index is zero-based, and one out of range gives an empty string instead of an error. The
// break that ends a paragraph is not part of the text, because lines cover only the units before
// it.
std::string TextField::getLineText(int32_t lineIndex) const {
    const auto& ls = lines();
    if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= ls.size()) return {};
    const LineInfo& l = ls[static_cast<size_t>(lineIndex)];
    return utf16::toUtf8(std::u16string_view(units_).substr(l.begin, l.end - l.begin));
}

// ---- formats

std::shared_ptr<TextFormat> TextField::defaultTextFormat() const {
    return std::make_shared<TextFormat>(TextFormat::from(*defaultStyle_));
}

// Affects text set or inserted afterwards; units already in the field keep the style they have.
void TextField::setDefaultTextFormat(const TextFormat& format) {
    CharStyle style = *defaultStyle_;
    format.applyTo(style);
    if (style == *defaultStyle_) return;
    // The fields of one package symbol are built one after another with the same format: they
    // share the style the last one made.
    thread_local std::shared_ptr<const CharStyle> lastMade;
    if (!lastMade || !(*lastMade == style)) lastMade = std::make_shared<const CharStyle>(std::move(style));
    defaultStyle_ = lastMade;
}

// The form scripts assign to; null is ignored and leaves the default as it was.
void TextField::setDefaultTextFormatPtr(std::shared_ptr<TextFormat> format) {
    if (format) setDefaultTextFormat(*format);
}

std::shared_ptr<TextFormat> TextField::getTextFormat(int32_t beginIndex, int32_t endIndex) const {
    auto [b, e] = checkedRange(beginIndex, endIndex);
    if (b == e) {
        // An empty range reports the character before it (or the default at the start).
        const CharStyle& s = b > 0 ? *styles_[b - 1] : *defaultStyle_;
        return std::make_shared<TextFormat>(TextFormat::from(s));
    }
    // Starts from the first unit's style and intersects where the pointer changes, so a long run
    // of one style costs only pointer comparisons.
    auto f = std::make_shared<TextFormat>(TextFormat::from(*styles_[b]));
    for (size_t i = b + 1; i < e; ++i)
        if (styles_[i] != styles_[i - 1]) f->intersect(*styles_[i]);
    return f;
}

void TextField::setTextFormat(const TextFormat& format, int32_t beginIndex, int32_t endIndex) {
    auto [b, e] = checkedRange(beginIndex, endIndex);
    if (b == e) return;
    // Splits the format in two: the swaps move the paragraph fields into the empty paraPart and
    // leave them unset in charPart, so each part can be applied to its own range.
    TextFormat charPart = format, paraPart;
    std::swap(paraPart.align, charPart.align);
    std::swap(paraPart.leading, charPart.leading);
    std::swap(paraPart.leftMargin, charPart.leftMargin);
    std::swap(paraPart.rightMargin, charPart.rightMargin);
    std::swap(paraPart.indent, charPart.indent);
    std::swap(paraPart.blockIndent, charPart.blockIndent);
    // Paragraph fields reach from the start of the first paragraph to the end of the last.
    size_t pb = b, pe = e;
    while (pb > 0 && units_[pb - 1] != u'\r') --pb;
    while (pe < units_.size() && units_[pe - 1] != u'\r') ++pe;
    // Characters that shared a style share the new one (inside and outside the range apart).
    std::vector<std::pair<const CharStyle*, StylePtr>> memo[2];
    // In "ab\rcd\ref" a format for [4, 5) reaches units 3 to 5: "d" gets both parts, while "c" and
    // the closing break get only the paragraph part. The earlier exit for an empty range keeps pe
    // - 1 from falling below zero.
    for (size_t i = pb; i < pe; ++i) {
        const bool inside = i >= b && i < e;
        auto& m = memo[inside ? 1 : 0];
        auto hit =
            std::find_if(m.begin(), m.end(), [&](auto& p) { return p.first == styles_[i].get(); });
        if (hit != m.end()) {
            styles_[i] = hit->second;
            continue;
        }
        CharStyle s = *styles_[i];
        paraPart.applyTo(s);
        if (inside) charPart.applyTo(s);
        auto fresh = std::make_shared<const CharStyle>(std::move(s));
        // The key is a raw pointer whose style may be freed once its last unit is rewritten. That
        // causes no false hit: units still ahead hold styles that existed beside it from the
        // start, so their addresses differ.
        m.emplace_back(styles_[i].get(), fresh);
        styles_[i] = std::move(fresh);
    }
    // The markup no longer describes the field; if it were kept, the next style sheet change would
    // parse it again and wipe out this format.
    htmlSource_.reset();
    changed();
}

// The colour of the first unit stands for the field, even if later units differ.
uint32_t TextField::textColor() const {
    return styles_.empty() ? defaultStyle_->color : styles_.front()->color;
}

void TextField::setTextColor(uint32_t color) {
    TextFormat f;
    // Only the low 24 bits count: 0xFF336699 is stored as 0x336699.
    f.color = color & 0xFFFFFF;
    setDefaultTextFormat(f);
    if (!units_.empty()) setTextFormat(f);
}

void TextField::setStyleSheet(std::shared_ptr<StyleSheet> sheet) {
    styleSheet_ = std::move(sheet);
    // Parsed from a copy, since setHtmlText assigns htmlSource_ while it still holds a view of the
    // markup. Text that did not come from HTML, or was edited since, is not restyled.
    if (htmlSource_) setHtmlText(std::string(*htmlSource_));
}

// ---- settings

const std::string& TextField::type() const {
    // Static strings, because the method returns a reference that must outlive the call.
    static const std::string input(TextFieldType::INPUT);
    static const std::string dynamic(TextFieldType::DYNAMIC);
    return input_ ? input : dynamic;
}

void TextField::setType(std::string_view t) {
    // Any other name, known or not, makes the field dynamic.
    input_ = t == TextFieldType::INPUT;
    markChanged();  // only an input field shows a caret
    setNeedsSoftKeyboard(input_);
    if (input_) listenOwnEvents();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
}

void TextField::setDisplayAsPassword(bool v) {
    displayAsPassword_ = v;
    changed();
}

const std::string& TextField::autoSize() const {
    static const std::string names[] = {std::string(TextFieldAutoSize::NONE),
                                        std::string(TextFieldAutoSize::LEFT),
                                        std::string(TextFieldAutoSize::CENTER),
                                        std::string(TextFieldAutoSize::RIGHT)};
    // Indexed by the enum's value, so the names above must stand in the order of AutoSize.
    return names[static_cast<size_t>(autoSize_)];
}

void TextField::setAutoSize(std::string_view mode) {
    if (mode == TextFieldAutoSize::LEFT)
        autoSize_ = AutoSize::Left;
    else if (mode == TextFieldAutoSize::CENTER)
        autoSize_ = AutoSize::Center;
    else if (mode == TextFieldAutoSize::RIGHT)
        autoSize_ = AutoSize::Right;
    else
        autoSize_ = AutoSize::None;
    changed();
}

// Takes the width as seen after scaling and stores it unscaled: 100 at a scaleX of 2 makes a box
// 50 wide. With a scale of 0 the value is taken as it is. Under auto-size without word wrap,
// changed() at once replaces it by the text's width.
void TextField::setWidth(double v) {
    const double s = scaleX();
    boxWidth_ = std::max(0.0, s != 0 ? v / s : v);
    changed();
}

void TextField::setHeight(double v) {
    const double s = scaleY();
    boxHeight_ = std::max(0.0, s != 0 ? v / s : v);
    changed();
}

// ---- layout

std::u16string TextField::shownUnits() const {
    if (!displayAsPassword_) return units_;
    // One mark per unit, so that indices stay those of the real text; breaks stay breaks.
    std::u16string out = units_;
    for (auto& u : out)
        if (u != u'\r') u = u'*';
    return out;
}

// The returned reference and the LineInfo entries hold only until the next layout, so take them
// again after any edit or resize.
const std::vector<TextField::LineInfo>& TextField::lines() const {
    if (layoutValid_) return lines_;
    layoutValid_ = true;
    lines_.clear();
    textWidth_ = textHeight_ = 0;
    const std::u16string shown = shownUnits();
    const double inner = boxWidth_ - 2 * kGutter;
    auto styleAt = [&](size_t unit) -> const CharStyle& {
        return unit < styles_.size() ? *styles_[unit] : *defaultStyle_;
    };

    double y = kGutter;
    // The loop runs once even for empty text, which gives the caret a line to stand on, and text
    // ending in a break gets one more, empty paragraph: "a\r" yields [0, 1) and then [2, 2).
    size_t p = 0;
    while (true) {
        // One paragraph: units [p, stop) and the break at stop (if any).
        size_t stop = p;
        while (stop < shown.size() && !isLineBreak(shown[stop])) ++stop;
        // A paragraph takes its alignment, margins and leading from its first unit. The empty one
        // after a final break has no unit and borrows the last unit's style; an empty field falls
        // back to the default.
        const CharStyle& ps =
            styleAt(p < units_.size() ? p : (units_.empty() ? 0 : units_.size() - 1));
        const double offset = ps.leftMargin + ps.blockIndent;
        const double avail = inner - offset - ps.rightMargin;
        shaping::Paragraph para;
        para.units = std::u16string_view(shown).substr(p, stop - p);
        for (size_t u = p; u < stop;) {
            size_t v = u + 1;
            while (v < stop && styles_[v] == styles_[u]) ++v;
            // Span limits count from the paragraph's start, as the shaper is handed only that part
            // of the text.
            para.spans.push_back({u - p, v - p, styles_[u].get()});
            u = v;
        }
        // An empty paragraph takes its height from the format it would be typed in.
        if (para.spans.empty()) para.spans.push_back({0, 0, &ps});
        // Only word wrap passes a width on. Alignment is worked out below for both cases, so
        // unwrapped lines are centred or right-aligned in the box too.
        if (wordWrap_) {
            para.width = std::max(0.0, avail);
            para.indent = std::max(0.0, ps.indent);
            para.justify = ps.align == "justify";
        }
        auto shaped = shaping::shapeParagraph(para);
        const auto& shapedLines = shaped->lines();
        for (size_t k = 0; k < shapedLines.size(); ++k) {
            const auto& sl = shapedLines[k];
            // The indent moves the first line only, and takes its share from the room left for
            // aligning it.
            const double indent = k == 0 ? ps.indent : 0;
            const double room = avail - indent;
            LineInfo li;
            li.begin = p + sl.begin;
            li.end = p + sl.end;
            li.width = sl.width;
            li.ascent = sl.ascent;
            li.descent = sl.descent;
            li.leading = ps.leading;
            double shift = 0;
            if (ps.align == "center") shift = std::max(0.0, (room - li.width) / 2);
            if (ps.align == "right") shift = std::max(0.0, room - li.width);
            li.x = kGutter + offset + indent + shift;
            li.y = y;
            // All lines of a paragraph share its shaped result. To query it, subtract
            // paragraphBegin from a field index and pass paragraphLine.
            li.paragraph = shaped;
            li.paragraphBegin = p;
            li.paragraphLine = k;
            y += li.height();
            lines_.push_back(std::move(li));
        }
        if (stop >= shown.size()) break;
        p = stop + 1;
    }
    for (const auto& l : lines_) textWidth_ = std::max(textWidth_, l.width);
    // y has moved on past the last line; the top gutter and that line's leading are taken off
    // again.
    textHeight_ = y - kGutter - (lines_.empty() ? 0 : lines_.back().leading);
    // Empty text measures 0 although a line was laid out for it, so an auto-sized empty field is 4
    // high.
    if (units_.empty()) textHeight_ = 0;
    return lines_;
}

// Must follow every change to content, format or box that affects layout. Besides discarding the
// layout, it books the listeners once a unit carries a link, and fits and shifts the box when
// auto-size is on.
void TextField::changed() {
    layoutValid_ = false;
    markChanged();
    if (!ownListeners_) {
        const CharStyle* seen = nullptr;
        for (const StylePtr& st : styles_) {
            if (st.get() == seen) continue;
            seen = st.get();
            if (!st->url.empty()) {
                listenOwnEvents();
                break;
            }
        }
    }
    if (autoSize_ == AutoSize::None) return;
    // Called for its side effect: it fills in textWidth_ and textHeight_, which are stale until
    // then.
    lines();
    const double oldW = boxWidth_;
    if (!wordWrap_) boxWidth_ = textWidth_ + 2 * kGutter;
    boxHeight_ = textHeight_ + 2 * kGutter;
    // Keeps the middle or the right edge in place: shrinking from 100 to 60 at scale 1 moves a
    // centred field by 20 and a right-aligned one by 40.
    const double dw = (oldW - boxWidth_) * scaleX();
    if (autoSize_ == AutoSize::Center) setX(x() + dw / 2);
    if (autoSize_ == AutoSize::Right) setX(x() + dw);
    // A new box width changes where centred and right-aligned lines stand.
    if (oldW != boxWidth_) layoutValid_ = false;
}

double TextField::textWidth() const {
    lines();
    return textWidth_;
}

double TextField::textHeight() const {
    lines();
    return textHeight_;
}

int32_t TextField::numLines() const {
    return static_cast<int32_t>(lines().size());
}

// The highest useful scroll position, counted from 1. With a room of 36 and five lines of 12
// without leading, the last three fit, so the result is 3. The small tolerance keeps rounding from
// pushing out a line that fits exactly.
int32_t TextField::maxScrollV() const {
    const auto& ls = lines();
    if (ls.empty()) return 1;
    const double room = boxHeight_ - 2 * kGutter;
    // The first line of the last page: back from the last line while whole lines fit.
    size_t first = ls.size() - 1;
    // The last line counts without its leading, since nothing follows it.
    double used = ls[first].ascent + ls[first].descent;
    while (first > 0) {
        const double h = used + ls[first - 1].height();
        if (h > room + 1e-9) break;
        used = h;
        --first;
    }
    return static_cast<int32_t>(first) + 1;
}

int32_t TextField::scrollV() const {
    // Clamped on reading, so text that became shorter or a box that grew cannot leave the field
    // scrolled past its end, although scrollV_ itself is not updated.
    return std::clamp(scrollV_, 1, maxScrollV());
}

void TextField::setScrollV(int32_t line) {
    const int32_t before = scrollV_;
    scrollV_ = std::clamp(line, 1, maxScrollV());
    if (scrollV_ != before) markChanged();
}

int32_t TextField::bottomScrollV() const {
    const auto& ls = lines();
    const int32_t top = scrollV();
    const double room = boxHeight_ - 2 * kGutter;
    double used = 0;
    int32_t bottom = top;
    for (size_t i = static_cast<size_t>(top - 1); i < ls.size(); ++i) {
        used += ls[i].ascent + ls[i].descent;
        // The top line counts as shown even when it is higher than the box. Leading is added after
        // the test, so the space under the bottom line does not have to fit: with a room of 30,
        // lines of 12 and leading 2, two lines are shown (12 + 2 + 12 = 26).
        if (used > room + 1e-9 && static_cast<int32_t>(i) + 1 > top) break;
        bottom = static_cast<int32_t>(i) + 1;
        used += ls[i].leading;
    }
    return bottom;
}

// Gives a zero-based index into all lines, or -1 outside the box, in the gutter above the text or
// below the last line. The search runs past bottomScrollV(), so a line cut off by the lower edge
// can still be hit.
int32_t TextField::getLineIndexAtPoint(double x, double y) const {
    if (x < 0 || y < 0 || x > boxWidth_ || y > boxHeight_) return -1;
    const auto& ls = lines();
    if (ls.empty()) return -1;
    // Line positions ignore scrolling; subtracting this offset puts the top visible line directly
    // under the gutter.
    const double offset = ls[static_cast<size_t>(scrollV() - 1)].y - kGutter;
    for (size_t i = static_cast<size_t>(scrollV() - 1); i < ls.size(); ++i) {
        const double top = ls[i].y - offset;
        if (y >= top && y < top + ls[i].height()) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TextField::getCharIndexAtPoint(double x, double y) const {
    const int32_t li = getLineIndexAtPoint(x, y);
    if (li < 0) return -1;
    const LineInfo& l = lines()[static_cast<size_t>(li)];
    const auto unit = l.paragraph->unitAtX(l.paragraphLine, x - l.x);
    if (!unit) return -1;
    // The shaper answers in units of the paragraph, so its start is added to get an index into the
    // whole text.
    return static_cast<int32_t>(l.paragraphBegin + *unit);
}

// Cuts the visible lines into pieces of one style. The text comes from shownUnits(), so a password
// field hands out its marks only.
std::vector<TextField::PlacedRun> TextField::visibleRuns() const {
    std::vector<PlacedRun> out;
    const auto& ls = lines();
    if (ls.empty() || units_.empty()) return out;
    const std::u16string shown = shownUnits();
    const size_t top = static_cast<size_t>(scrollV() - 1);
    // bottomScrollV() counts from 1 and includes the last line, which makes it the exclusive end
    // for a zero-based loop.
    const size_t bottom = static_cast<size_t>(bottomScrollV());
    const double offset = ls[top].y - kGutter;
    for (size_t i = top; i < bottom && i < ls.size(); ++i) {
        const LineInfo& l = ls[i];
        auto xOf = [&](size_t unit) {
            return l.paragraph->xOfUnit(l.paragraphLine, unit - l.paragraphBegin);
        };
        size_t u = l.begin;
        while (u < l.end) {
            size_t v = u + 1;
            while (v < l.end && styles_[v] == styles_[u]) ++v;
            // Both edges are read from the shaped line, so neighbouring runs meet exactly and the
            // width needs no separate measuring.
            const double x0 = xOf(u), x1 = xOf(v);
            out.push_back({utf16::toUtf8(std::u16string_view(shown).substr(u, v - u)), l.x + x0,
                           l.y - offset, l.y - offset + l.ascent, x1 - x0, *styles_[u]});
            u = v;
        }
    }
    return out;
}

std::vector<TextField::PlacedLine> TextField::visibleLines() const {
    std::vector<PlacedLine> out;
    const auto& ls = lines();
    if (ls.empty() || units_.empty()) return out;
    const size_t top = static_cast<size_t>(scrollV() - 1);
    const size_t bottom = static_cast<size_t>(bottomScrollV());
    const double offset = ls[top].y - kGutter;
    for (size_t i = top; i < bottom && i < ls.size(); ++i) {
        const LineInfo& l = ls[i];
        // The y handed out is the baseline, the line's scrolled top plus its ascent, and not the
        // top as in a run's first y.
        out.push_back({l.paragraph, l.paragraphLine, l.x, l.y - offset + l.ascent});
    }
    return out;
}

// A box of zero width at the selection's end, or nothing when that place is scrolled out of view.
// Unlike the run queries it also answers for an empty field.
std::optional<Rectangle> TextField::caretBox() const {
    const auto& ls = lines();
    if (ls.empty()) return std::nullopt;
    const size_t top = static_cast<size_t>(scrollV() - 1);
    const size_t bottom = static_cast<size_t>(bottomScrollV());
    const double offset = ls[top].y - kGutter;
    for (size_t i = top; i < bottom && i < ls.size(); ++i) {
        const LineInfo& l = ls[i];
        const bool last = i + 1 == ls.size();
        // The first matching line wins, so at an index where one visible line ends and the next
        // begins the caret stands at the end of the upper one. The last line also takes an index
        // beyond its end, and the min below keeps the position query within the line.
        if (selEnd_ < l.begin || (selEnd_ > l.end && !last)) continue;
        double x = l.x;
        if (l.paragraph && selEnd_ > l.begin)
            x += l.paragraph->xOfUnit(l.paragraphLine, std::min(selEnd_, l.end) - l.paragraphBegin);
        return Rectangle{x, l.y - offset, 0, l.ascent + l.descent};
    }
    return std::nullopt;
}

// ---- selection and input

void TextField::setSelection(int32_t beginIndex, int32_t endIndex) {
    // Lenient where checkedRange throws: indices are clamped and a reversed pair is swapped, so
    // with 5 units (9, 2) selects [2, 5).
    const size_t n = units_.size();
    size_t b = static_cast<size_t>(std::clamp<int64_t>(beginIndex, 0, static_cast<int64_t>(n)));
    size_t e = static_cast<size_t>(std::clamp<int64_t>(endIndex, 0, static_cast<int64_t>(n)));
    if (b > e) std::swap(b, e);
    widenToChars(units_, b, e);
    if (b == selBegin_ && e == selEnd_) return;
    selBegin_ = b;
    selEnd_ = e;
    markChanged();  // the caret stands at the selection's end
}

// Returns true only if text went in. Listeners are asked first, with the text as typed; restrict,
// the line break rule and maxChars then apply to what the event holds afterwards.
bool TextField::receiveTextInput(std::string_view typed) {
    if (!input_) return false;
    TextEvent ev(std::string(TextEvent::TEXT_INPUT), true, true, utf16::sanitize(typed));
    dispatchEvent(ev);
    if (ev.isDefaultPrevented()) return false;
    std::string kept;
    size_t pos = 0;
    while (pos < ev.text.size()) {
        char32_t cp = utf16::nextCodePoint(ev.text, pos);
        // Breaks are handled before the control character test, which would drop them, and are not
        // subject to restrict. In a multiline field "\r\n" counts as one break.
        if (cp == '\r' || cp == '\n') {
            if (!multiline_) continue;
            if (cp == '\r' && pos < ev.text.size() && ev.text[pos] == '\n') ++pos;
            cp = '\r';
        } else if (cp < 0x20 || cp == 0x7F) {
            continue;  // other controls are keys, not text
        } else if (restrict_ && !restrictAllows(*restrict_, cp)) {
            continue;
        }
        utf16::appendUtf8(kept, cp);
    }
    if (maxChars_ > 0) {
        // The selection is about to be replaced, so it does not count: with maxChars 10, 9 units
        // and 3 of them selected, 10 - 6 = 4 units may enter. The limit applies to typing, not to
        // text set by code.
        const size_t others = units_.size() - (selEnd_ - selBegin_);
        const size_t room =
            others >= static_cast<size_t>(maxChars_) ? 0 : static_cast<size_t>(maxChars_) - others;
        kept = utf16::cut(kept, room);
    }
    // When nothing is left the selection stays undeleted and no change event is sent.
    if (kept.empty()) return false;
    replaceSelectedText(kept);
    Event change(std::string(Event::CHANGE), true, false);
    dispatchEvent(change);
    return true;
}

// Deletes the selection or, without one, the character before or after the caret. At the text's
// edge it returns without sending a change event.
void TextField::deleteBackOrForward(bool back) {
    size_t b = selBegin_, e = selEnd_;
    if (b == e) {
        if (back) {
            if (b == 0) return;
            // Both halves of a surrogate pair go together; removing one unit would leave half a
            // character behind.
            b -= (b >= 2 && isLow(units_[b - 1]) && isHigh(units_[b - 2])) ? 2 : 1;
        } else {
            if (e >= units_.size()) return;
            e += (e + 1 < units_.size() && isHigh(units_[e]) && isLow(units_[e + 1])) ? 2 : 1;
        }
    }
    // No style is needed, as nothing is inserted.
    replaceRange(b, e, u"", nullptr);
    selBegin_ = selEnd_ = b;
    Event change(std::string(Event::CHANGE), true, false);
    dispatchEvent(change);
}

void TextField::onKeyDown(Event& e) {
    if (!input_ || e.target() != this) return;
    auto* k = e.as<KeyboardEvent>();
    if (!k) return;
    switch (k->keyCode) {
        case 8:  // Backspace
            deleteBackOrForward(true);
            break;
        case 46:  // Delete
            deleteBackOrForward(false);
            break;
        case 37:    // Left
        case 39: {  // Right
            // With a selection the arrows only collapse it, Left to its start and Right to its
            // end; they step by one unit only from a bare caret.
            size_t p =
                k->keyCode == 37
                    ? (selBegin_ == selEnd_ && selBegin_ > 0 ? selBegin_ - 1 : selBegin_)
                    : (selBegin_ == selEnd_ && selEnd_ < units_.size() ? selEnd_ + 1 : selEnd_);
            // p and q start equal. If the step landed inside a surrogate pair, widening parts
            // them, and Left takes the front while Right takes the back.
            size_t q = p;
            widenToChars(units_, p, q);
            selBegin_ = selEnd_ = k->keyCode == 37 ? p : q;
            break;
        }
        case 36:  // Home
            selBegin_ = selEnd_ = 0;
            break;
        case 35:  // End
            selBegin_ = selEnd_ = units_.size();
            break;
        default:
            // Other keys leave the field alone and skip the redraw request below.
            return;
    }
    markChanged();
}

void TextField::onClick(Event& e) {
    auto* m = e.as<MouseEvent>();
    if (!m || e.target() != this) return;
    const int32_t i = getCharIndexAtPoint(m->localX, m->localY);
    if (i < 0) return;
    const std::string& url = styles_[static_cast<size_t>(i)]->url;
    // Only "event:" links act, and only by telling listeners; nothing is opened or run.
    if (url.rfind("event:", 0) != 0) return;
    // Skips the 6 characters of "event:", so a link to "event:buy" reports "buy".
    TextEvent link(std::string(TextEvent::LINK), true, false, url.substr(6));
    dispatchEvent(link);
}

// ---- display hooks

Rectangle TextField::localBounds() const {
    return {0, 0, boxWidth_, boxHeight_};
}

bool TextField::hitTestLocal(Point local, bool) const {
    // The whole box takes pointer hits, text or not, whichever hit test is asked for. The right
    // and bottom edges lie outside.
    return local.x >= 0 && local.y >= 0 && local.x < boxWidth_ && local.y < boxHeight_;
}

std::string TextField::describe() const {
    std::string d = InteractiveObject::describe();
    if (!d.empty()) d += ' ';
    // Long texts are cut, and a password field shows its marks, never its text.
    std::string shown = utf16::toUtf8(shownUnits());
    const bool longText = utf16::length(shown) > 120;
    // Cut before quoting, so the cut cannot split an escape sequence.
    if (longText) shown = utf16::cut(shown, 120) + "...";
    d += "text=\"" + quoteForDump(shown) + "\"";
    if (input_) d += " input";
    return d;
}

}  // namespace rt
