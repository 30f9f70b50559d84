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
        case 'r':
        case 't':
        case 'i':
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

constexpr size_t kLongestSecret = [] {
    size_t n = 0;
    for (std::string_view name : kSecretMembers) n = name.size() > n ? name.size() : n;
    return n;
}();

constexpr size_t kNameScanMax = 1024;

// Reads a text as the JSON reader sees it after `level` rounds of string unescaping (0: the bytes
// as they stand). Units are bytes or UTF-16 code units; -1 marks the end or a broken escape.
class UnescapingReader {
public:
    UnescapingReader(std::string_view text, size_t pos) : text_(text), pos_(pos) {}
    size_t pos() const { return pos_; }

    int32_t next(size_t level) {
        if (level == 0) {
            return pos_ < text_.size() ? int32_t{static_cast<unsigned char>(text_[pos_++])} : -1;
        }
        int32_t c = next(level - 1);
        return c == '\\' ? escaped(level - 1) : c;
    }
    // The unit that a backslash read at `level` stands for.
    int32_t escaped(size_t level) {
        int32_t e = next(level);
        switch (e) {
            case '"':
            case '\\':
            case '/':
                return e;
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            case 'u': {
                int32_t v = 0;
                for (int i = 0; i < 4; ++i) {
                    int32_t h = hexValue(next(level));
                    if (h < 0) return -1;
                    v = v * 16 + h;
                }
                return v;
            }
            default:
                return -1;
        }
    }

private:
    static int32_t hexValue(int32_t c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view text_;
    size_t pos_;
};

// True when the member name opening after the quote at `q` holds an escape of its own, beyond
// the backslashes of its closing quote token.
bool nameHasEscape(std::string_view text, size_t q, size_t depth) {
    size_t p = text.find_first_of("\\\"", q + 1);
    if (p == std::string_view::npos || text[p] == '"') return false;
    size_t run = 0;
    while (p + run < text.size() && text[p + run] == '\\') ++run;
    return !(run == (size_t{1} << depth) - 1 && p + run < text.size() && text[p + run] == '"');
}

// The position of the closing quote of the member name opening after the quote at `q`, when
// that name, decoded as the JSON reader decodes it, is a credential's; else npos.
size_t endOfSecretName(std::string_view text, size_t q, size_t depth) {
    if (!nameHasEscape(text, q, depth)) {
        // The common case: compare the bytes as they stand.
        for (std::string_view name : kSecretMembers) {
            if (lowerAscii(text[q + 1]) != name[0] || !equalsIgnoreCase(text, q + 1, name))
                continue;
            size_t keyEnd = q + 1 + name.size() + ((size_t{1} << depth) - 1);
            if (quoteAtDepth(text, keyEnd, depth)) return keyEnd;
        }
        return std::string_view::npos;
    }
    UnescapingReader reader(text, q + 1);
    char decoded[kLongestSecret];
    size_t len = 0;
    while (true) {
        // A credential's name is short even when every letter is escaped: stop reading early.
        if (reader.pos() - q > kNameScanMax) return std::string_view::npos;
        int32_t c = reader.next(depth);
        if (c == '"') break;
        if (c == '\\') c = reader.escaped(depth);
        if (c <= 0 || c > 0x7f || len == kLongestSecret) return std::string_view::npos;
        decoded[len++] = lowerAscii(static_cast<char>(c));
    }
    // The name must close with a quote token of its depth, as the value is found by those.
    size_t keyEnd = reader.pos() - 1;
    if (!quoteAtDepth(text, keyEnd, depth)) return std::string_view::npos;
    const std::string_view name(decoded, len);
    for (std::string_view secret : kSecretMembers) {
        if (name == secret) return keyEnd;
    }
    return std::string_view::npos;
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
        if (q + 1 >= text.size() || !(maybeSecretStart(text[q + 1]) || text[q + 1] == '\\'))
            continue;
        size_t depth = depthOfQuote(text, q);
        if (depth == std::string_view::npos) continue;
        size_t keyEnd = endOfSecretName(text, q, depth);
        if (keyEnd == std::string_view::npos) continue;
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
    }
    out.append(text.substr(copied));
}

bool IsSecretMember(std::string_view name) {
    for (std::string_view secret : kSecretMembers) {
        if (name.size() == secret.size() && equalsIgnoreCase(name, 0, secret)) return true;
    }
    return false;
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
