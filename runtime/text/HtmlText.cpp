/*
 * Converts between field markup and styled runs, in both directions. parseHtmlText scans the
 * markup once, gathers plain text in a buffer and hands it to a Builder, whose current style is
 * changed by each opening tag and restored from a stack by the matching close. readTag and
 * readEntity recognise the small subset; whatever they refuse stays in the text as it was typed.
 * toHtmlText writes the runs back as paragraphs, and the two sides must agree on how paragraph
 * ends turn into "\r", or text would gain or lose lines on a round trip.
 */
#include "runtime/text/HtmlText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "runtime/kernel/Utf16.h"

namespace rt {

namespace {

// The cast matters here and in the helpers below: the C character functions are undefined for
// negative values, which a plain char can hold for UTF-8 bytes.
bool isAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads an entity at markup[pos] == '&'; gives its code point and moves pos past it.
std::optional<char32_t> readEntity(std::string_view s, size_t& pos) {
    const size_t semi = s.find(';', pos + 1);
    // Leaves at most nine characters for the name, so a lone '&' far from any ';' stays text. It
    // also bounds the number below: eight decimal or seven hex digits fit in 32 bits, so strtoul
    // cannot overflow.
    if (semi == std::string_view::npos || semi - pos > 10) return std::nullopt;
    const std::string name(s.substr(pos + 1, semi - pos - 1));
    std::optional<char32_t> cp;
    if (name == "lt")
        cp = '<';
    else if (name == "gt")
        cp = '>';
    else if (name == "amp")
        cp = '&';
    else if (name == "quot")
        cp = '"';
    else if (name == "apos")
        cp = '\'';
    else if (name == "nbsp")
        cp = 0xA0;
    else if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return std::nullopt;
        for (char c : digits)
            if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                      : std::isdigit(static_cast<unsigned char>(c))))
                return std::nullopt;
        const unsigned long v = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        // A reference to a surrogate or beyond Unicode reads as U+FFFD (appendUtf8 does that).
        cp = v > 0x10FFFF ? utf16::kReplacement : static_cast<char32_t>(v);
    }
    // pos moves only on success; after a refusal the caller still stands on the '&' and copies it
    // as an ordinary character.
    if (cp) pos = semi + 1;
    return cp;
}

// Decodes in a single pass, so the result of one entity is not read again: "&amp;lt;" gives
// "&lt;", not "<".
std::string decodeEntities(std::string_view s) {
    std::string out;
    size_t pos = 0;
    while (pos < s.size()) {
        if (s[pos] == '&') {
            if (auto cp = readEntity(s, pos)) {
                utf16::appendUtf8(out, *cp);
                continue;
            }
        }
        out += s[pos++];
    }
    return out;
}

struct Tag {
    bool closing = false;
    std::string name;                                        // lower case
    std::vector<std::pair<std::string, std::string>> attrs;  // names lower case, values decoded
    size_t end = 0;
    // The first of several attributes with the same name wins. A missing attribute and an empty
    // one both give "", so callers that must tell them apart ask has() first.
    std::string attr(std::string_view key) const {
        for (auto& [k, v] : attrs)
            if (k == key) return v;
        return {};
    }
    bool has(std::string_view key) const {
        for (auto& a : attrs)
            if (a.first == key) return true;
        return false;
    }
};

bool isKnownTag(std::string_view name) {
    return name == "font" || name == "b" || name == "i" || name == "u" || name == "br" ||
           name == "p" || name == "a" || name == "span";
}

// Reads a tag of the subset at s[pos] == '<'; empty when it is not one (then it is text).
std::optional<Tag> readTag(std::string_view s, size_t pos) {
    Tag t;
    size_t p = pos + 1;
    if (p < s.size() && s[p] == '/') {
        t.closing = true;
        ++p;
    }
    if (p >= s.size() || !isAlpha(s[p])) return std::nullopt;
    const size_t nameStart = p;
    while (p < s.size() && isAlnum(s[p])) ++p;
    t.name = lower(s.substr(nameStart, p - nameStart));
    if (!isKnownTag(t.name)) return std::nullopt;
    while (true) {
        while (p < s.size() && isSpace(s[p])) ++p;
        if (p >= s.size()) return std::nullopt;
        if (s[p] == '>') {
            t.end = p + 1;
            return t;
        }
        // The "/>" ending is accepted but not recorded in the Tag, so "<b/>" opens bold just as
        // "<b>" does.
        if (s[p] == '/' && p + 1 < s.size() && s[p + 1] == '>') {
            t.end = p + 2;
            return t;
        }
        if (!isAlpha(s[p])) return std::nullopt;
        const size_t an = p;
        while (p < s.size() && (isAlnum(s[p]) || s[p] == '-' || s[p] == '_' || s[p] == ':')) ++p;
        std::string name = lower(s.substr(an, p - an));
        while (p < s.size() && isSpace(s[p])) ++p;
        // Stays empty for an attribute without '=', which is still stored, so has() finds it.
        std::string value;
        if (p < s.size() && s[p] == '=') {
            ++p;
            while (p < s.size() && isSpace(s[p])) ++p;
            if (p >= s.size()) return std::nullopt;
            if (s[p] == '"' || s[p] == '\'') {
                const size_t close = s.find(s[p], p + 1);
                if (close == std::string_view::npos) return std::nullopt;
                value = decodeEntities(s.substr(p + 1, close - p - 1));
                p = close + 1;
            } else {
                const size_t vs = p;
                // An unquoted value may contain '/', so in "<a href=x/>" the value is "x/" and the
                // '>' ends the tag. A quote or '<' stops the value, and the loop then refuses the
                // whole tag because no name can start there.
                while (p < s.size() && !isSpace(s[p]) && s[p] != '>' && s[p] != '"' &&
                       s[p] != '\'' && s[p] != '<')
                    ++p;
                if (p == vs) return std::nullopt;
                value = decodeEntities(s.substr(vs, p - vs));
            }
        }
        // Values are repaired as they are read, the way text is: written back they would
        // otherwise read differently (the writer repairs what it escapes).
        t.attrs.emplace_back(std::move(name), utf16::sanitize(value));
    }
}

// Collects runs and decides when a paragraph end becomes a "\r". Closing a paragraph only notes
// that a break is owed; it is written when text, a line break or another paragraph follows.
// "<p>a</p><p>b</p>" therefore gives "a\rb", with no break at the end.
class Builder {
public:
    explicit Builder(const CharStyle& base) : style(base) {}

    void text(std::string_view utf8) {
        // Must come before the owed break is paid: the parser flushes at every tag, often with
        // nothing gathered, and such a flush must not use up the break.
        if (utf8.empty()) return;
        if (pendingBreak_) {
            pendingBreak_ = false;
            append(u"\r");
        }
        append(utf16::fromUtf8(utf8));
    }
    // Writes the owed break as well as its own, so "<p>a</p><br>b" gives "a\r\rb", with an empty
    // line between.
    void lineBreak() {
        if (pendingBreak_) {
            pendingBreak_ = false;
            append(u"\r");
        }
        append(u"\r");
    }
    // A new paragraph starts on a line of its own.
    // Each closed paragraph owes a break to whatever follows it.
    void openParagraph() {
        if (pendingBreak_ || !endsWithBreak()) append(u"\r");
        pendingBreak_ = false;
    }
    void closeParagraph() { pendingBreak_ = true; }
    std::vector<StyledRun> take() { return std::move(runs_); }

    CharStyle style;

private:
    bool endsWithBreak() const {
        // Empty output counts as the start of a line, so a first paragraph adds no leading break.
        return runs_.empty() || runs_.back().text.empty() || runs_.back().text.back() == u'\r';
    }
    void append(std::u16string_view units) {
        // Text in an unchanged style extends the last run, so a tag pair that changes nothing does
        // not split the text.
        if (runs_.empty() || !(runs_.back().style == style)) runs_.push_back({{}, style});
        runs_.back().text += units;
    }

    std::vector<StyledRun> runs_;
    bool pendingBreak_ = false;
};

// Writes 12.0 as "12" and 12.5 as "12.5". NaN fails the comparison and takes the "%g" branch,
// which keeps it away from the integer cast.
std::string numberText(double v) {
    char buf[32];
    // Only a whole number well inside the 64-bit range may become one.
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::vector<StyledRun> parseHtmlText(std::string_view markup, const CharStyle& base,
                                     const StyleSheet* sheet) {
    Builder out(base);
    // An open tag with the style in force before it, which its close tag puts back.
    struct Open {
        std::string name;
        CharStyle saved;
    };
    std::vector<Open> stack;
    std::string pending;  // text not yet handed to the builder
    // Has to run before any style change or break, otherwise text gathered earlier would take the
    // new style or land after the break. Gathering whole stretches also keeps multi-byte UTF-8
    // sequences together for the conversion, since the buffer is cut only at ASCII characters.
    auto flush = [&] {
        out.text(pending);
        pending.clear();
    };

    size_t pos = 0;
    while (pos < markup.size()) {
        const char c = markup[pos];
        if (c == '<') {
            auto tag = readTag(markup, pos);
            if (!tag) {
                // Only the '<' itself becomes text; the scan resumes right after it, so in "a < b
                // <i>c" the later tag is still found.
                pending += '<';
                ++pos;
                continue;
            }
            flush();
            pos = tag->end;
            if (tag->closing) {
                // Closes the nearest open tag of that name; a stray close tag is dropped.
                for (size_t i = stack.size(); i-- > 0;) {
                    if (stack[i].name != tag->name) continue;
                    // The alignment is the open paragraph's: only a paragraph's close ends it
                    // (the markup written back has one alignment per paragraph).
                    const std::string align = out.style.align;
                    out.style = stack[i].saved;
                    if (tag->name != "p") out.style.align = align;
                    // Tags opened inside the closed one go with it: in "<b><i>x</b>y" the 'y' is
                    // neither bold nor italic, and a later "</i>" finds nothing to close.
                    stack.resize(i);
                    if (tag->name == "p") out.closeParagraph();
                    break;
                }
                continue;
            }
            // A break holds no content, so it is not put on the stack, and "</br>" is dropped as a
            // stray close.
            if (tag->name == "br") {
                out.lineBreak();
                continue;
            }
            // Comes before the style is changed, so the separating "\r" carries the style around
            // the paragraph and not the paragraph's own.
            if (tag->name == "p") out.openParagraph();
            stack.push_back({tag->name, out.style});
            CharStyle& s = out.style;
            // The sheet goes first so that the tag's own meaning and attributes win: a sheet
            // colour for "font" gives way to a valid color attribute.
            if (sheet) sheet->apply(tag->name, tag->attr("class"), s);
            if (tag->name == "b") s.bold = true;
            if (tag->name == "i") s.italic = true;
            if (tag->name == "u") s.underline = true;
            if (tag->name == "p" && tag->has("align")) {
                const std::string a = lower(tag->attr("align"));
                if (a == "left" || a == "center" || a == "right" || a == "justify") s.align = a;
            }
            if (tag->name == "a") {
                // A link without href clears the address taken from an enclosing link, whereas the
                // target is replaced only when the attribute is present.
                s.url = tag->attr("href");
                if (tag->has("target")) s.target = tag->attr("target");
            }
            if (tag->name == "font") {
                if (tag->has("face")) s.font = tag->attr("face");
                if (tag->has("color"))
                    if (auto col = parseColor(tag->attr("color"))) s.color = *col;
                if (tag->has("size")) {
                    const std::string v = tag->attr("size");
                    char* end = nullptr;
                    const double d = std::strtod(v.c_str(), &end);
                    // strtod reads the leading number, so a trailing unit such as "px" is ignored.
                    // Text without a number, zero and negative sizes leave the current size alone.
                    if (end != v.c_str() && d > 0) s.size = *clampMarkupNumber(d);
                }
            }
            continue;
        }
        if (c == '&') {
            if (auto cp = readEntity(markup, pos)) {
                utf16::appendUtf8(pending, *cp);
                continue;
            }
        }
        if (c == '\r' || c == '\n') {
            flush();
            out.lineBreak();
            // "\r\n" counts as one break, so it has to be skipped as a pair.
            pos += (c == '\r' && pos + 1 < markup.size() && markup[pos + 1] == '\n') ? 2 : 1;
            continue;
        }
        pending += c;
        ++pos;
    }
    flush();
    return out.take();
}

std::string escapeHtml(std::string_view text) {
    const std::string clean = utf16::sanitize(text);
    std::string out;
    out.reserve(clean.size() + 16);
    // Working byte by byte does no harm to UTF-8, as the bytes of multi-byte characters are all
    // 0x80 or above and match no case.
    for (char c : clean) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string toHtmlText(const std::vector<StyledRun>& runs) {
    std::string out;
    // Kept across runs, because a paragraph can span several of them; its alignment comes from the
    // run that opens it.
    bool inParagraph = false;
    auto writeRun = [&out](std::u16string_view units, const CharStyle& s) {
        out += "<font face=\"" + escapeHtml(s.font) + "\" size=\"" + numberText(s.size) +
               "\" color=\"" + formatColor(s.color) + "\">";
        if (!s.url.empty()) {
            out += "<a href=\"" + escapeHtml(s.url) + "\"";
            if (!s.target.empty()) out += " target=\"" + escapeHtml(s.target) + "\"";
            out += ">";
        }
        if (s.bold) out += "<b>";
        if (s.italic) out += "<i>";
        if (s.underline) out += "<u>";
        // A line feed in the text came from an entity: written raw it would read back as a break.
        std::string text = escapeHtml(utf16::toUtf8(units));
        // Ends because each pass removes one '\n' and the replacement contains none.
        for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "&#10;");
        out += text;
        if (s.underline) out += "</u>";
        if (s.italic) out += "</i>";
        if (s.bold) out += "</b>";
        if (!s.url.empty()) out += "</a>";
        out += "</font>";
    };
    for (const auto& run : runs) {
        std::u16string_view rest = run.text;
        while (!rest.empty()) {
            if (!inParagraph) {
                out += "<p align=\"" + run.style.align + "\">";
                inParagraph = true;
            }
            // With no break left, br is npos: substr then yields the whole remainder and the
            // paragraph stays open for the next run. For "a\rb" the first pass writes "a" and
            // closes the paragraph, and the second opens a new one for "b".
            const size_t br = rest.find(u'\r');
            const std::u16string_view piece = rest.substr(0, br);
            if (!piece.empty()) writeRun(piece, run.style);
            if (br == std::u16string_view::npos) break;
            out += "</p>";
            inParagraph = false;
            rest.remove_prefix(br + 1);
            // A break that ends the text still leaves an empty last paragraph.
            if (rest.empty() && &run == &runs.back())
                out += "<p align=\"" + run.style.align + "\"></p>";
        }
    }
    // The last paragraph is still open here unless the text ended with a break.
    if (inParagraph) out += "</p>";
    return out;
}

}  // namespace rt
