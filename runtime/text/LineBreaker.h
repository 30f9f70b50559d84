// Greedy line breaking over measured atoms (clusters of shaped text, inline graphics) for the
// rich-text line engine. Breaks fall after blanks, where the text's breaks allow (word
// boundaries, as Pango finds them), on either side of inline graphics, and at forced breaks; a
// line with no such place that fits is cut at the last atom that fits (an emergency break). It
// measures nothing itself.
#pragma once

#include <cstddef>
#include <vector>

namespace rt::linebreak {

struct Atom {
    double advance = 0;
    bool space = false;        // hangs at the end of a line; a break may follow it
    bool wide = false;         // a break may fall on either side
    bool breakBefore = false;  // a break may fall before it
    bool newline = false;      // ends its line
};

enum class Fit {
    Normal,     // a line ending at a break opportunity, a forced break or the end
    Emergency,  // a line cut where no break opportunity fitted
    Complete,   // nothing left
    NoRoom,     // not even the first atom fits
};

struct Line {
    size_t begin = 0;
    size_t end = 0;    // exclusive; includes hanging blanks and the forced break
    double width = 0;  // without hanging blanks
    Fit fit = Fit::Complete;
};

// The next line from atom `begin` within `maxWidth`. With `fitSomething` a line always takes at
// least one atom (text fields do; the line engine asks for it explicitly).
Line nextLine(const std::vector<Atom>& atoms, size_t begin, double maxWidth, bool fitSomething);

}  // namespace rt::linebreak
