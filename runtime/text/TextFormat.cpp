/*
 * Moves formats between partial form, where each field may be unset, and the resolved style of one
 * character, and converts colours to and from text. A range's common format can be built by
 * resolving one character with from and narrowing it with intersect for the others; applyTo goes
 * the other way. Copying, comparing and these conversions all expand one field list, each with its
 * own short-lived X, so a field left out of that list is silently skipped by them all.
 */
#include "runtime/text/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

// Letter spacing, leading, margins and indents have no parameter here and start unset.
TextFormat::TextFormat(std::optional<std::string> font_, std::optional<double> size_,
                       std::optional<uint32_t> color_, std::optional<bool> bold_,
                       std::optional<bool> italic_, std::optional<bool> underline_,
                       std::optional<std::string> url_, std::optional<std::string> target_,
                       std::optional<std::string> align_)
    : font(std::move(font_)),
      size(size_),
      color(color_),
      bold(bold_),
      italic(italic_),
      underline(underline_),
      url(std::move(url_)),
      target(std::move(target_)),
      align(std::move(align_)) {}

void TextFormat::bindMembers(ClassBinder<TextFormat>& b) {
// The field's name doubles as the property name, and its get_ and set_ accessors must exist. This
// list is separate from the one below, so a new field goes into both.
#define RT_BIND(field) b.property(#field, &TextFormat::get_##field, &TextFormat::set_##field);
    RT_BIND(font)
    RT_BIND(size)
    RT_BIND(color)
    RT_BIND(bold)
    RT_BIND(italic)
    RT_BIND(underline)
    RT_BIND(url)
    RT_BIND(target)
    RT_BIND(letterSpacing)
    RT_BIND(align)
    RT_BIND(leading)
    RT_BIND(leftMargin)
    RT_BIND(rightMargin)
    RT_BIND(indent)
    RT_BIND(blockIndent)
#undef RT_BIND
}

// Every field, once, for from/applyTo/intersect/==.
#define RT_TEXTFORMAT_FIELDS(X)                                                          \
    X(font)                                                                              \
    X(size)                                                                              \
    X(color)                                                                             \
    X(bold) X(italic) X(underline) X(url) X(target) X(letterSpacing) X(align) X(leading) \
        X(leftMargin) X(rightMargin) X(indent) X(blockIndent)

// The base is default-constructed, so only the listed fields come from the source.
TextFormat::TextFormat(const TextFormat& o) : Object() {
    *this = o;
}

TextFormat& TextFormat::operator=(const TextFormat& o) {
#define X(field) field = o.field;
    RT_TEXTFORMAT_FIELDS(X)
#undef X
    return *this;
}

TextFormat TextFormat::from(const CharStyle& s) {
    TextFormat f;
#define X(field) f.field = s.field;
    RT_TEXTFORMAT_FIELDS(X)
#undef X
    return f;
}

void TextFormat::applyTo(CharStyle& s) const {
// Tests presence, not value: a set false, 0 or empty string still overwrites the style.
#define X(field) \
    if (field) s.field = *field;
    RT_TEXTFORMAT_FIELDS(X)
#undef X
}

void TextFormat::intersect(const CharStyle& s) {
// A field once unset stays unset: sizes 12, 14, 12 end with no size, whatever the order.
#define X(field) \
    if (field && *field != s.field) field.reset();
    RT_TEXTFORMAT_FIELDS(X)
#undef X
}

bool TextFormat::operator==(const TextFormat& o) const {
// Unset equals only unset, so a missing bold differs from bold set to false.
#define X(field) \
    if (field != o.field) return false;
    RT_TEXTFORMAT_FIELDS(X)
#undef X
    return true;
}

std::optional<double> clampMarkupNumber(double v) {
    // Must come before the clamp, which would pass NaN through because its comparisons are all
    // false.
    if (std::isnan(v)) return std::nullopt;
    return std::clamp(v, -kMaxMarkupNumber, kMaxMarkupNumber);
}

std::optional<uint32_t> parseColor(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int base = 10;
    if (text.starts_with('#')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // Counted after the prefix is removed; ten digits in either base fit in 64 bits, so the sum
    // below cannot overflow. A bare "#" is unreadable.
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    // Keeps the low 24 bits: "0xFF123456" gives 0x123456.
    return static_cast<uint32_t>(v & 0xFFFFFF);
}

std::string formatColor(uint32_t color) {
    // Exactly "#", six digits and the terminator; the mask keeps the number to six digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", color & 0xFFFFFFu);
    return buf;
}

}  // namespace rt
