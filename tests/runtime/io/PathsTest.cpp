/*
 * Checks how path strings become native paths under a root folder, and which ones are refused.
 * Paths::confine takes the root from the caller, while Paths::resolve picks it from the prefix.
 * The roots are process-wide state, pointed at temporary folders by TestFolder, so a test needs a
 * live TestFolder before it resolves anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "runtime/io/Paths.h"

namespace {

using rt::Paths;
using rt::RootKind;

struct ConfineCase {
    std::string input;
    bool ok;
    std::string relative;  // when ok
};

TEST(PathsTest, ConfinesEveryPathUnderItsRoot) {
    iotest::TestFolder dirs;
    using namespace std::string_literals;
    // Plain ".." is allowed while it stays inside, so "a/../b" gives "b", but "a/../../b" climbs
    // out. An encoded ".." is refused even where the plain form would stay inside. The s suffix
    // keeps the text after the NUL; without it the input would be just "a".
    const ConfineCase cases[] = {
        {"a/b.txt", true, "a/b.txt"},
        {"a//./b/", true, "a/b"},
        {"a/../b", true, "b"},
        {"", true, ""},
        {"a/%2e%2e", false, ""},  // encoded climb
        {"%2E%2E/x", false, ""},
        {"a/%2f/b", false, ""},  // encoded separator
        {"a%5c..", false, ""},   // encoded backslash
        {"..", false, ""},
        {"a/../../b", false, ""},
        {"/etc/passwd", false, ""},
        {"a\\b", false, ""},
        {"C:/x", false, ""},
        {"c:x", false, ""},
        {"a\0b"s, false, ""},
        {"100%.txt", true, "100%.txt"},  // a lone percent is just a character
    };
    for (const auto& c : cases) {
        rt::ResolvedPath r = Paths::confine(RootKind::Storage, c.input);
        EXPECT_EQ(r.ok, c.ok) << "input: " << c.input << " " << r.error;
        if (r.ok && c.ok) {
            EXPECT_EQ(r.relative, c.relative) << c.input;
            // Appending an empty path would add a trailing separator, and the result would no
            // longer equal the root.
            EXPECT_EQ(r.native, c.relative.empty() ? dirs.storage : dirs.storage / c.relative);
        } else if (!r.ok) {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(PathsTest, ResolvesPrefixesToTheirRoots) {
    iotest::TestFolder dirs;
    struct Case {
        std::string input;
        RootKind root;
        std::filesystem::path native;
    };
    // "app:" and "./" lead to the install folder; "app-storage:" and a bare relative path lead to
    // storage.
    const Case cases[] = {
        {"app:/lang/th.xml", RootKind::Install, dirs.install / "lang/th.xml"},
        {"app-storage:/patch/m.swf", RootKind::Storage, dirs.storage / "patch/m.swf"},
        {"app-storage://x", RootKind::Storage, dirs.storage / "x"},
        {"./Config.txt", RootKind::Install, dirs.install / "Config.txt"},
        {"app:/my%20file.txt", RootKind::Install, dirs.install / "my file.txt"},  // URL decoded
        {"settings/a.json", RootKind::Storage, dirs.storage / "settings/a.json"},
    };
    for (const auto& c : cases) {
        rt::ResolvedPath r = Paths::resolve(c.input);
        ASSERT_TRUE(r) << c.input << " " << r.error;
        EXPECT_EQ(r.root, c.root) << c.input;
        EXPECT_EQ(r.native, c.native) << c.input;
    }
    EXPECT_FALSE(Paths::resolve("app:/../storage/x"));
    // One step down and two up would end above storage, and encoding the dots does not hide that.
    EXPECT_FALSE(Paths::resolve("app-storage:/a/%2e%2e/%2e%2e/x"));
    // The second argument is the root for a path without a prefix.
    EXPECT_EQ(Paths::resolve("x", RootKind::Desktop).native, dirs.desktop / "x");
    EXPECT_EQ(Paths::installNativePath(), dirs.install.string());
}

TEST(PathsTest, RefusesWhileNoRootIsSet) {
    // The root stays empty after this test, so later code that needs storage has to set it again.
    rt::Paths::setStorageRoot({});
    // An empty root would make every relative path land in the working folder.
    rt::ResolvedPath r = Paths::confine(RootKind::Storage, "x");
    EXPECT_FALSE(r);
}

}  // namespace
