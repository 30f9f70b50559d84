#include "runtime/text/LineBreaker.h"

namespace rt::linebreak {

namespace {
// A tolerance so that widths summed from fractional advances do not miss an exact fit.
constexpr double kEpsilon = 1e-9;
}  // namespace

Line nextLine(const std::vector<Atom>& atoms, size_t begin, double maxWidth, bool fitSomething) {
    const size_t n = atoms.size();
    if (begin >= n) return {begin, begin, 0, Fit::Complete};
    double total = 0;        // every atom so far, blanks included
    double content = 0;      // up to the last atom that is not a blank
    size_t breakAt = begin;  // the last break opportunity inside the line (begin: none)
    double breakWidth = 0;
    for (size_t i = begin; i < n; ++i) {
        const Atom& a = atoms[i];
        if (a.newline) return {begin, i + 1, content, Fit::Normal};
        if (a.space) {
            total += a.advance;
            breakAt = i + 1;
            breakWidth = content;
            continue;
        }
        if (i > begin && (a.wide || a.breakBefore || atoms[i - 1].wide) && !atoms[i - 1].space) {
            breakAt = i;
            breakWidth = content;
        }
        if (total + a.advance > maxWidth + kEpsilon) {
            if (breakAt > begin) return {begin, breakAt, breakWidth, Fit::Normal};
            if (i > begin) return {begin, i, content, Fit::Emergency};
            if (fitSomething) return {begin, i + 1, a.advance, Fit::Emergency};
            return {begin, begin, 0, Fit::NoRoom};
        }
        total += a.advance;
        content = total;
    }
    return {begin, n, content, Fit::Normal};
}

}  // namespace rt::linebreak
