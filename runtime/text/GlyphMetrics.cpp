/*
 * Turns UTF-16 text into clusters that layout can measure and break without a real font. classify
 * sorts a code point into a class, and advanceFactor gives that class its width. clusters decodes
 * the text, classifies each code point and folds most zero-width ones into the cluster before
 * them.
 */
#include "runtime/text/GlyphMetrics.h"

namespace rt::glyphs {

GlyphClass classify(char32_t cp) {
    if (cp == '\r' || cp == '\n' || cp == 0x2028 || cp == 0x2029) return GlyphClass::Newline;
    // The order of the tests matters: U+3000 also lies in the Wide range below and a tab is below
    // 0x20, so both have to be caught here first.
    if (cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A))
        return GlyphClass::Space;
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return GlyphClass::Zero;
    if ((cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
        (cp >= 0x0E47 && cp <= 0x0E4E) || (cp >= 0x200B && cp <= 0x200F) ||
        (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0x20D0 && cp <= 0x20FF))
        return GlyphClass::Zero;
    switch (cp) {
        case 'i':
        case 'l':
        case 'j':
        case 'I':
        case '.':
        case ',':
        case ':':
        case ';':
        case '\'':
        case '!':
        case '|':
        case '`':
            return GlyphClass::Narrow;
        default:
            break;
    }
    if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
        (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFF01 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
        (cp >= 0x1F300 && cp <= 0x1FAFF) || cp >= 0x20000)
        return GlyphClass::Wide;
    return GlyphClass::Normal;
}

double advanceFactor(GlyphClass c) {
    switch (c) {
        case GlyphClass::Zero:
        case GlyphClass::Newline:
            return 0;
        case GlyphClass::Space:
        case GlyphClass::Narrow:
            return 0.3;
        case GlyphClass::Normal:
            return 0.6;
        case GlyphClass::Wide:
            return 1.0;
    }
    return 0.6;
}

std::vector<Cluster> clusters(std::u16string_view text) {
    std::vector<Cluster> out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t begin = i;
        char32_t cp = text[i++];
        // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600. Half a pair takes the next branch and becomes U+FFFD, one unit long.
        if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 &&
            text[i] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[i]) - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        const GlyphClass cls = classify(cp);
        // A mark with a base before it joins the base's cluster.
        if (cls == GlyphClass::Zero && cp >= 0x20 && !out.empty() &&
            out.back().cls != GlyphClass::Newline && out.back().cls != GlyphClass::Space) {
            out.back().end = i;
            continue;
        }
        // A zero-width mark at the start of the text, or after a blank or newline, has no base and
        // gets a cluster of its own.
        out.push_back({begin, i, cp, cls});
    }
    return out;
}

}  // namespace rt::glyphs
