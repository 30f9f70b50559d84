#include "BasicClient/Redact.h"

#include "runtime/kernel/Console.h"

namespace bc {

namespace {

// ASCII only: the member names are ASCII, and this runs on every debug line.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(std::string_view text, size_t pos, std::string_view word) {
    if (pos + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lowerAscii(text[pos + i]) != word[i]) return false;
    }
    return true;
}

// True when some member name begins with this letter (a cheap first filter).
bool maybeSecretStart(char c) {
    switch (lowerAscii(c)) {
        case 'o':
        case 'e':
        case 'p':
        case 'u':
        case 'a':
        case 's':
            return true;
        default:
            return false;
    }
}

// Backslashes directly before `pos`.
size_t backslashesBefore(std::string_view text, size_t pos) {
    size_t n = 0;
    while (pos > n && text[pos - n - 1] == '\\') ++n;
    return n;
}

// A quote at `pos` that opens or closes a string at escape depth `depth` (0 plain JSON, 1 JSON
// inside a string, ...): it is preceded by a run of backslashes whose length modulo 2^(depth+1)
// is 2^depth - 1.
bool quoteAtDepth(std::string_view text, size_t pos, size_t depth) {
    if (pos >= text.size() || text[pos] != '"') return false;
    size_t run = backslashesBefore(text, pos);
    size_t modulus = size_t{1} << (depth + 1);
    return run % modulus == (size_t{1} << depth) - 1;
}

// Depth of the quote token ending at `quotePos` (its backslash run tells it), or npos.
size_t depthOfQuote(std::string_view text, size_t quotePos) {
    size_t run = backslashesBefore(text, quotePos);
    for (size_t depth = 0; depth < 6; ++depth) {
        if (run == (size_t{1} << depth) - 1) return depth;
    }
    return std::string_view::npos;
}

size_t skipBlanks(std::string_view text, size_t pos) {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
    return pos;
}

// Past the quote token (backslashes and the quote) of `depth` starting at `pos`, or npos.
size_t pastQuoteToken(std::string_view text, size_t pos, size_t depth) {
    size_t run = (size_t{1} << depth) - 1;
    for (size_t i = 0; i < run; ++i) {
        if (pos + i >= text.size() || text[pos + i] != '\\') return std::string_view::npos;
    }
    if (pos + run >= text.size() || text[pos + run] != '"') return std::string_view::npos;
    return pos + run + 1;
}

}  // namespace

void RedactSecretsInto(std::string& out, std::string_view text) {
    if (text.find('"') == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.reserve(out.size() + text.size());
    size_t copied = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t q = text.find('"', pos);
        if (q == std::string_view::npos) break;
        pos = q + 1;
        if (q + 1 >= text.size() || !maybeSecretStart(text[q + 1])) continue;
        size_t depth = depthOfQuote(text, q);
        if (depth == std::string_view::npos) continue;
        for (std::string_view name : kSecretMembers) {
            if (lowerAscii(text[q + 1]) != name[0] || !equalsIgnoreCase(text, q + 1, name))
                continue;
            size_t closeKey = q + 1 + name.size();
            size_t keyEnd = closeKey + ((size_t{1} << depth) - 1);
            if (!quoteAtDepth(text, keyEnd, depth)) continue;
            size_t p = skipBlanks(text, keyEnd + 1);
            if (p >= text.size() || text[p] != ':') continue;
            p = skipBlanks(text, p + 1);
            size_t valueStart = pastQuoteToken(text, p, depth);
            if (valueStart == std::string_view::npos) continue;  // not a text value
            // The value ends at the first quote of the same depth.
            size_t end = valueStart;
            while (true) {
                end = text.find('"', end);
                if (end == std::string_view::npos) {
                    end = text.size();
                    break;
                }
                if (quoteAtDepth(text, end, depth)) {
                    end -= (size_t{1} << depth) - 1;  // keep the closing token's backslashes
                    break;
                }
                ++end;
            }
            out.append(text.substr(copied, valueStart - copied));
            out += "***";
            copied = end;
            pos = end;
            break;
        }
    }
    out.append(text.substr(copied));
}

std::string RedactSecrets(std::string_view text) {
    std::string out;
    RedactSecretsInto(out, text);
    return out;
}

void InstallConsoleRedaction() {
    rt::Console::setFilter([](std::string_view line) { return RedactSecrets(line); });
}

}  // namespace bc
