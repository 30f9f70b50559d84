// Character and paragraph formats of text fields. `TextFormat` is the classic partial format: each
// field may be unset, so applying it to a range changes only what it sets. `CharStyle` is the
// resolved format one character carries. Neither knows about layout or display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace rt {

// The fully resolved format of one character (paragraph fields are read from a paragraph's first
// character).
struct CharStyle {
    std::string font = "Times New Roman";
    double size = 12;
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string url;
    std::string target;
    double letterSpacing = 0;
    // paragraph
    std::string align = "left";  // "left", "center", "right", "justify"
    double leading = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    double indent = 0;
    double blockIndent = 0;
    bool operator==(const CharStyle&) const = default;
};

class TextFormat : public Object {
    RT_OBJECT(TextFormat, Object)

public:
    TextFormat() = default;
    explicit TextFormat(std::optional<std::string> font, std::optional<double> size = {},
                        std::optional<uint32_t> color = {}, std::optional<bool> bold = {},
                        std::optional<bool> italic = {}, std::optional<bool> underline = {},
                        std::optional<std::string> url = {}, std::optional<std::string> target = {},
                        std::optional<std::string> align = {});
    // Copies the format fields (not per-instance dynamic members).
    TextFormat(const TextFormat& o);
    TextFormat& operator=(const TextFormat& o);
    static void bindMembers(ClassBinder<TextFormat>& b);

    // A format with every field set from a resolved style.
    static TextFormat from(const CharStyle& s);
    // Sets in `s` each field this format sets.
    void applyTo(CharStyle& s) const;
    // Keeps only the fields on which this and `s` agree (for the format of a range).
    void intersect(const CharStyle& s);

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<double> letterSpacing;
    std::optional<std::string> align;
    std::optional<double> leading;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> blockIndent;

    bool operator==(const TextFormat& o) const;

    // by-name access: an unset field reads as null, and null unsets it
#define RT_TEXTFORMAT_ACCESS(field)                            \
    Value get_##field() const {                                \
        return field ? toValue(*field) : Value();              \
    }                                                          \
    void set_##field(Value v) {                                \
        if (v.isNull())                                        \
            field.reset();                                     \
        else                                                   \
            field = fromValue<decltype(field)::value_type>(v); \
    }
    RT_TEXTFORMAT_ACCESS(font)
    RT_TEXTFORMAT_ACCESS(size)
    RT_TEXTFORMAT_ACCESS(color)
    RT_TEXTFORMAT_ACCESS(bold)
    RT_TEXTFORMAT_ACCESS(italic)
    RT_TEXTFORMAT_ACCESS(underline)
    RT_TEXTFORMAT_ACCESS(url)
    RT_TEXTFORMAT_ACCESS(target)
    RT_TEXTFORMAT_ACCESS(letterSpacing)
    RT_TEXTFORMAT_ACCESS(align)
    RT_TEXTFORMAT_ACCESS(leading)
    RT_TEXTFORMAT_ACCESS(leftMargin)
    RT_TEXTFORMAT_ACCESS(rightMargin)
    RT_TEXTFORMAT_ACCESS(indent)
    RT_TEXTFORMAT_ACCESS(blockIndent)
#undef RT_TEXTFORMAT_ACCESS
};

// Sizes and lengths read from markup or a style sheet are held within this many pixels either way,
// and a NaN reads as absent, so "1e300" or "inf" never reaches code that makes integers of them.
inline constexpr double kMaxMarkupNumber = 10000;
std::optional<double> clampMarkupNumber(double v);

// Reads "#RRGGBB", "0xRRGGBB" (either case) or a plain decimal number; empty when unreadable.
std::optional<uint32_t> parseColor(std::string_view text);
// "#RRGGBB".
std::string formatColor(uint32_t color);

}  // namespace rt
