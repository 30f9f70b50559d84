/*
 * Turns outside text into native paths beneath a root folder, or into a refusal with a message.
 * The setters normalise a folder and keep it in one process-wide record; resolve picks a root from
 * the text's prefix, confine and confineUnder are told theirs, and all three end in confineImpl.
 * That function works on text alone and does not ask the file system, so a path may name something
 * that does not exist. A root has to be set first, since paths under an empty one are refused.
 */
#include "runtime/io/Paths.h"

#include <cctype>
#include <vector>

namespace rt {

namespace {

struct Roots {
    std::filesystem::path storage, install, desktop;
};

// Built on the first call, so a setter run during another file's static initialisation still finds
// it constructed.
Roots& roots() {
    static Roots r;
    return r;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; a malformed escape stays as it stands.
std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%2" is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%2F" gives 2 * 16 + 15 = 47, a slash. Decoding is a single pass: "%252F"
                // becomes "%2F" and stays so.
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

ResolvedPath refuse(RootKind kind, std::string_view input, std::string_view why) {
    ResolvedPath r;
    r.root = kind;
    r.error = "path \"" + std::string(input) + "\" refused: " + std::string(why);
    // NUL bytes would cut the message where it is printed.
    for (char& c : r.error)
        if (c == '\0') c = '?';
    return r;
}

ResolvedPath confineImpl(RootKind kind, const std::filesystem::path& base,
                         std::string_view relative, bool decodeSegments) {
    if (relative.find('\0') != std::string_view::npos) return refuse(kind, relative, "NUL byte");
    if (relative.find('\\') != std::string_view::npos) return refuse(kind, relative, "backslash");
    if (!relative.empty() && relative.front() == '/')
        return refuse(kind, relative, "absolute path");
    if (relative.size() >= 2 && std::isalpha(static_cast<unsigned char>(relative[0])) &&
        relative[1] == ':')
        return refuse(kind, relative, "drive prefix");

    std::vector<std::string> segments;
    size_t start = 0;
    // With <= an empty text or a trailing slash yields one last empty segment, which is skipped.
    // "a//b/./../c" collects a and b, pops b, then adds c, giving "a/c".
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view seg = relative.substr(start, end - start);
        start = end + 1;
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            if (segments.empty()) return refuse(kind, relative, "climbs above its root");
            segments.pop_back();
            continue;
        }
        std::string decoded = percentDecode(seg);
        // Checked even when the segment is kept undecoded. The length 3 is spelled out because the
        // set's last character is a NUL, which would otherwise end the literal.
        if (decoded == "." || decoded == ".." ||
            decoded.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
            return refuse(kind, relative, "encoded separator or dot segment");
        segments.push_back(decodeSegments ? decoded : std::string(seg));
    }

    // An empty base would leave the joined path relative to the working directory.
    if (base.empty()) return refuse(kind, relative, "root not set");
    ResolvedPath r;
    r.ok = true;
    r.root = kind;
    r.native = base;
    for (const auto& s : segments) {
        if (!r.relative.empty()) r.relative += '/';
        r.relative += s;
        // Segments hold no slash here; appending one that began with a slash would replace the
        // base instead of extending it.
        r.native /= s;
    }
    return r;
}

std::filesystem::path normalRoot(const std::filesystem::path& root) {
    if (root.empty()) return {};
    // A relative root is fixed against the working directory of this moment, so a later change of
    // directory does not move it.
    std::filesystem::path p = std::filesystem::absolute(root).lexically_normal();
    // "/a/b/" normalises to "/a/b/"; the trailing separator would show in joined paths.
    if (p.has_parent_path() && p.filename().empty()) p = p.parent_path();
    return p;
}

}  // namespace

void Paths::setStorageRoot(const std::filesystem::path& root) {
    roots().storage = normalRoot(root);
}
void Paths::setInstallRoot(const std::filesystem::path& root) {
    roots().install = normalRoot(root);
}
void Paths::setDesktopRoot(const std::filesystem::path& root) {
    roots().desktop = normalRoot(root);
}

std::filesystem::path Paths::root(RootKind kind) {
    switch (kind) {
        case RootKind::Storage:
            return roots().storage;
        case RootKind::Install:
            return roots().install;
        case RootKind::Desktop:
            return roots().desktop;
    }
    return {};
}

std::string Paths::installNativePath() {
    return roots().install.string();
}

ResolvedPath Paths::confine(RootKind kind, std::string_view relative) {
    return confineImpl(kind, root(kind), relative, false);
}

// Storage is just the label the result carries; the storage root is not consulted, and `base` is
// used as given, without normalising.
ResolvedPath Paths::confineUnder(const std::filesystem::path& base, std::string_view relative) {
    return confineImpl(RootKind::Storage, base, relative, false);
}

ResolvedPath Paths::resolve(std::string_view pathOrUrl, RootKind bare) {
    auto url = [](std::string_view rest, RootKind kind) {
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        return confineImpl(kind, root(kind), rest, true);
    };
    if (pathOrUrl.starts_with(kStoragePrefix))
        return url(pathOrUrl.substr(kStoragePrefix.size()), RootKind::Storage);
    if (pathOrUrl.starts_with(kInstallPrefix))
        return url(pathOrUrl.substr(kInstallPrefix.size()), RootKind::Install);
    if (pathOrUrl.starts_with("./")) return url(pathOrUrl.substr(2), RootKind::Install);
    return confineImpl(bare, root(bare), pathOrUrl, false);
}

}  // namespace rt
