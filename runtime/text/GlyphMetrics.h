// The headless font model: every character gets a fixed advance by its class (zero-width marks,
// narrow, normal, wide), scaled by the font size, so that measuring and line breaking give the
// same result on every machine. It is a model for layout, not a description of any real font.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace rt::glyphs {

enum class GlyphClass {
    Zero,     // combining marks (Thai vowels above/below and tone marks), joiners, controls
    Space,    // blanks: a break opportunity after them; they hang at the end of a line
    Narrow,   // i, l, punctuation
    Normal,   // Latin, digits, Thai letters
    Wide,     // CJK, Hangul, full-width forms, emoji: a break opportunity on either side
    Newline,  // a forced line break (\r, \n, U+2028, U+2029)
};

GlyphClass classify(char32_t cp);
// The advance as a fraction of the font size.
double advanceFactor(GlyphClass c);
inline double advance(char32_t cp, double size) {
    return advanceFactor(classify(cp)) * size;
}
// Vertical metrics of one line of the given size: ascent + descent = size.
inline double ascent(double size) {
    return size * 0.8;
}
inline double descent(double size) {
    return size * 0.2;
}

// One cluster: a character with the zero-width marks that follow it, so that no break or cut
// separates a Thai consonant from its vowel or tone mark. Offsets are in UTF-16 units.
struct Cluster {
    size_t begin = 0;  // unit offset in the text
    size_t end = 0;
    char32_t base = 0;
    GlyphClass cls = GlyphClass::Normal;
};
std::vector<Cluster> clusters(std::u16string_view text);

}  // namespace rt::glyphs
