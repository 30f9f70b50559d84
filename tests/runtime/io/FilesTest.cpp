/*
 * Exercises the file helpers against real folders made by TestFolder, reading results back through
 * the helpers, stat or a directory listing. The main rule under test is that a write replaces its
 * target whole or leaves it alone, with no temporary file left after a write that returns. The
 * last test forks a writer and kills it partway to check this across a process death. Copying,
 * deleting, file modes and the backup mark are checked on small trees.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "runtime/io/Files.h"

namespace {

namespace fs = std::filesystem;
using rt::Files;

// Lists one level, dot files included, so a leftover temporary file would show up. Directory order
// is unspecified, hence the sort before comparing.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FilesTest, WritesCreateFoldersLeaveNoTemporaryAndAddNoBom) {
    iotest::TestFolder dirs;
    const fs::path p = dirs.storage / "a/b/c.txt";
    ASSERT_TRUE(Files::writeText(p, "สวัสดี"));
    auto bytes = Files::readBytes(p);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "สวัสดี");
    EXPECT_EQ(listing(dirs.storage / "a/b"), std::vector<std::string>{"c.txt"});

    ASSERT_TRUE(Files::writeText(p, "\xEF\xBB\xBFwith bom"));
    EXPECT_EQ(Files::readText(p), "with bom");  // a BOM in the file is dropped on reading
    // A missing file reads as no value, which a caller can tell from an empty file.
    EXPECT_FALSE(Files::readText(dirs.storage / "missing.txt"));
}

TEST(FilesTest, WriteOverAFolderFailsAndKeepsIt) {
    iotest::TestFolder dirs;
    ASSERT_TRUE(Files::createFolders(dirs.storage / "d/e"));
    rt::IoResult r = Files::writeText(dirs.storage / "d", "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("d"), std::string::npos);
    EXPECT_TRUE(Files::isFolder(dirs.storage / "d/e"));
    EXPECT_EQ(listing(dirs.storage), std::vector<std::string>{"d"});  // temporary removed
}

// The mode comes from each call, not from the file being replaced: the second write names none and
// turns 0600 into 0644. The result must not depend on the umask either; under 077, a plain open
// with 0644 would give 0600.
TEST(FilesTest, ModeIsExactlyTheOneAsked) {
    iotest::TestFolder dirs;
    const fs::path p = dirs.storage / "secret";
    ASSERT_TRUE(Files::writeText(p, "v", 0600));
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(Files::writeText(p, "v"));
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(FilesTest, CopiesAndDeletesFilesAndTrees) {
    iotest::TestFolder dirs;
    ASSERT_TRUE(Files::writeText(dirs.install / "ui/a.txt", "A"));
    ASSERT_TRUE(Files::writeText(dirs.install / "ui/sub/b.txt", "B"));
    ASSERT_TRUE(Files::writeText(dirs.storage / "ui/stale.txt", "old"));

    ASSERT_TRUE(Files::copy(dirs.install / "ui", dirs.storage / "ui"));
    EXPECT_EQ(Files::readText(dirs.storage / "ui/a.txt"), "A");
    EXPECT_EQ(Files::readText(dirs.storage / "ui/sub/b.txt"), "B");
    EXPECT_FALSE(Files::exists(dirs.storage / "ui/stale.txt"));  // the copy replaces the tree

    ASSERT_TRUE(Files::copy(dirs.install / "ui/a.txt", dirs.storage / "one/a2.txt"));
    EXPECT_EQ(Files::readText(dirs.storage / "one/a2.txt"), "A");
    EXPECT_FALSE(Files::copy(dirs.install / "nothing", dirs.storage / "x"));

    // A tree copied onto itself or into itself is refused and left whole.
    for (const char* target : {"ui", "ui/", "ui/sub", "ui/sub/../new"}) {
        // The check has to work on the resolved location: "ui/" is the source itself, and
        // "ui/sub/../new" is ui/new, still inside it.
        EXPECT_FALSE(Files::copy(dirs.storage / "ui", dirs.storage / target)) << target;
        EXPECT_EQ(Files::readText(dirs.storage / "ui/sub/b.txt"), "B") << target;
    }
    // "ui2" begins with the text "ui", so comparing paths as plain strings would wrongly take it
    // for a path inside the source.
    ASSERT_TRUE(Files::copy(dirs.storage / "ui", dirs.storage / "ui2"));  // a sibling is fine
    EXPECT_EQ(Files::readText(dirs.storage / "ui2/sub/b.txt"), "B");

    ASSERT_TRUE(Files::remove(dirs.storage / "ui"));
    EXPECT_FALSE(Files::exists(dirs.storage / "ui"));
    EXPECT_TRUE(Files::remove(dirs.storage / "ui"));  // already gone is fine
}

TEST(FilesTest, BackupMarkIsPerPathAndNotCopied) {
    iotest::TestFolder dirs;
    const fs::path p = dirs.storage / "m.bin";
    ASSERT_TRUE(Files::writeText(p, "x"));
    EXPECT_FALSE(Files::isExcludedFromBackup(p));
    ASSERT_TRUE(Files::markExcludedFromBackup(p));
    EXPECT_TRUE(Files::isExcludedFromBackup(p));
    ASSERT_TRUE(Files::markExcludedFromBackup(dirs.storage));
    EXPECT_TRUE(Files::isExcludedFromBackup(dirs.storage));
    ASSERT_TRUE(Files::copy(p, dirs.storage / "copy.bin"));
    // The storage folder was marked above, yet the new file in it reads as unmarked, so the query
    // reports a path's own mark and not that of its parent.
    EXPECT_FALSE(Files::isExcludedFromBackup(dirs.storage / "copy.bin"));
}

// A child writes a large file over an old one and is killed mid-write: the old content must stay.
TEST(FilesTest, AtomicWriteSurvivesAKilledWriter) {
    iotest::TestFolder dirs;
    const fs::path target = dirs.storage / "store.json";
    ASSERT_TRUE(Files::writeText(target, "old"));
    // 64 MiB, so that the write lasts long enough for the parent to see the temporary file partly
    // filled.
    const std::vector<uint8_t> payload(64 << 20, 'n');

    bool caughtMidWrite = false;
    // Catching the writer is a race, so it gets up to five tries.
    for (int attempt = 0; attempt < 5 && !caughtMidWrite; ++attempt) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit, so the destructors and exit handlers it inherited
            // from the test process do not run twice.
            Files::writeBytes(target, payload);
            ::_exit(0);
        }
        // Wait (bounded) until the temporary file has started to fill, then kill the writer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && !caughtMidWrite) {
            for (const auto& e : fs::directory_iterator(dirs.storage)) {
                std::error_code ec;
                // The writer may rename the temporary file between the listing and this call, so
                // the error goes into ec instead of being thrown.
                auto size = fs::file_size(e.path(), ec);
                if (e.path().filename().string().starts_with(".store.json.tmp-") && !ec &&
                    size > 0 && size < payload.size()) {
                    ::kill(child, SIGKILL);
                    // The break leaves only the for loop; this flag ends the polling loop and the
                    // attempts.
                    caughtMidWrite = true;
                    break;
                }
            }
            int status = 0;
            // WNOHANG returns 0 while the child still runs, so polling goes on. Once the child has
            // been reaped here, -1 keeps the blocking wait below from waiting for it again.
            if (!caughtMidWrite && ::waitpid(child, &status, WNOHANG) == child) {
                child = -1;  // it finished before we caught it; start over
                break;
            }
        }
        // Reaps a killed child, or waits for one that outlasted the deadline, so no writer is
        // active when the target is read.
        if (child > 0) ::waitpid(child, nullptr, 0);
        auto now = Files::readBytes(target);
        ASSERT_TRUE(now);
        if (caughtMidWrite) {
            EXPECT_EQ(std::string(now->begin(), now->end()), "old");
        } else {
            EXPECT_EQ(now->size(), payload.size());  // finished: the whole new content
            // Puts the old content back, so the next attempt starts from the same state.
            ASSERT_TRUE(Files::writeText(target, "old"));
        }
    }
    // Without this, five missed attempts would pass with the kill never tested.
    EXPECT_TRUE(caughtMidWrite);
}

}  // namespace
