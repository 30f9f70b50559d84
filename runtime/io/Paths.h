// Where files live: the storage root (the app's writable folder), the install root (the app's own
// read-only files) and, on the pc build, a desktop test folder. Every path that reaches the file
// system from a name, a URL or a server value goes through Paths::confine or Paths::resolve;
// nothing else joins outside text onto a root. It does not open files (see Files.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class RootKind { Storage, Install, Desktop };

// The outcome of resolving a name or URL: the native path under its root, or why it was refused.
struct ResolvedPath {
    bool ok = false;
    RootKind root = RootKind::Storage;
    std::filesystem::path native;  // absolute, normalised, inside the root
    std::string relative;          // the normalised path below the root ("" for the root itself)
    std::string error;             // set when refused
    explicit operator bool() const { return ok; }
};

class Paths {
public:
    // roots (the host sets them at start-up; each test sets its own temporary folders)
    static void setStorageRoot(const std::filesystem::path& root);
    static void setInstallRoot(const std::filesystem::path& root);
    static void setDesktopRoot(const std::filesystem::path& root);
    static std::filesystem::path root(RootKind kind);
    static std::filesystem::path storageRoot() { return root(RootKind::Storage); }
    static std::filesystem::path installRoot() { return root(RootKind::Install); }
    static std::filesystem::path desktopRoot() { return root(RootKind::Desktop); }
    // The install folder's native path as a text (what the system shows as the app directory).
    static std::string installNativePath();

    // The one confinement rule. `relative` is normalised ("." and empty segments dropped, ".."
    // popping a segment) and refused when it is absolute, contains NUL or a backslash, starts with
    // a drive prefix ("C:"), climbs above the root, or has a segment whose percent-decoded form is
    // "." or ".." or holds a separator. On success the result is root / normalised path.
    static ResolvedPath confine(RootKind kind, std::string_view relative);
    // The same rule under any folder (an unzip target, a store's folder).
    static ResolvedPath confineUnder(const std::filesystem::path& base, std::string_view relative);

    // Resolves "app:/x" (install), "app-storage:/x" (storage), "./x" (install) and a bare relative
    // path (under `bare`). The prefixed forms are URLs: their %XX escapes are decoded after the
    // checks above refused any encoded climb.
    static ResolvedPath resolve(std::string_view pathOrUrl, RootKind bare = RootKind::Storage);

    // The prefixes the system writes before paths.
    static constexpr std::string_view kInstallPrefix = "app:/";
    static constexpr std::string_view kStoragePrefix = "app-storage:/";
};

}  // namespace rt
