/*
 * Checks the zip layer under packages: which entry names are allowed, that written entries read
 * back unchanged, and that damaged or oversized archives raise rt::Error. The last test compares
 * two ways of reading one archive, whole through read(), or in two steps through readEntry() and
 * readAllBut(), and requires the same entries or the same error. Archives that write() would
 * refuse to make are built by the testpics helpers.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "runtime/kernel/Error.h"
#include "runtime/package/PackageArchive.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

using rt::PackageArchive;

TEST(PackageArchive, EntryNamesStayInsideThePackage) {
    struct Case {
        const char* name;
        bool safe;
    };
    // An accepted name is relative, uses forward slashes and has no empty, "." or ".." part. An
    // empty part arises from "//" or from a slash at the end. Backslashes, a drive prefix and
    // control characters such as a newline are refused as well.
    const Case cases[] = {
        {"manifest.json", true},  {"media/ball.png", true},
        {"a/b/c.mp3", true},      {"", false},
        {"/etc/passwd", false},   {"../up.png", false},
        {"media/../../x", false}, {"media/./x", false},
        {"media//x", false},      {"C:/x.png", false},
        {"media\\x.png", false},  {"media/", false},
        {"a\nb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackageArchive::isSafeEntryName(c.name), c.safe) << c.name;
}

TEST(PackageArchive, RoundTripsEntries) {
    // Covers the bytes 0 and 255 and an entry with no bytes at all, which has to come back as an
    // empty entry and not go missing.
    std::map<std::string, rt::Bytes> in = {
        {"manifest.json", {'{', '}'}}, {"media/a.bin", {0, 1, 2, 255}}, {"media/empty", {}}};
    auto zip = PackageArchive::write(in);
    EXPECT_EQ(PackageArchive::read(zip), in);
}

TEST(PackageArchive, RefusesHostileOrBrokenArchives) {
    const std::vector<rt::Bytes> cases = {
        testpics::makeRawZip({{"manifest.json", "{}"}, {"../../evil.sh", "x"}}),
        testpics::makeRawZip({{"/abs/path", "x"}}),
        testpics::makeRawZip({{"media\\..\\x", "x"}}),
        testpics::patchZip(testpics::makeRawZip({{"manifest.json", "{}"}}), testpics::ZipField::Crc,
                           0),
        rt::Bytes{'P', 'K', 3, 4, 1, 2, 3},
        rt::Bytes{'n', 'o', 'p', 'e'},
        rt::Bytes{},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The row's index is printed because raw archive bytes would be unreadable in a failure
        // message.
        EXPECT_THROW(PackageArchive::read(cases[i]), rt::Error) << "case " << i;
    }
    // Names are checked when writing too, so write() cannot produce an archive that read() would
    // turn down.
    EXPECT_THROW(PackageArchive::write({{"../x", {}}}), rt::Error);
}

TEST(PackageArchive, RefusesArchivesPastTheLimits) {
    auto zip = testpics::makeRawZip({{"a", std::string(1000, 'a')}, {"b", std::string(1000, 'b')}});
    // Limits are the number of entries, then the sum of unpacked bytes. Two entries of 1,000 bytes
    // fit a limit of 2,000 exactly, and 1,999 is one too few.
    EXPECT_NO_THROW(PackageArchive::read(zip, {10, 2000}));
    EXPECT_THROW(PackageArchive::read(zip, {10, 1999}), rt::Error);
    EXPECT_THROW(PackageArchive::read(zip, {1, 1u << 20}), rt::Error);
}

// One entry read alone, then the rest without it, give what the whole read gives: the same
// entries, or the whole read's error. What the entry read alone refuses, the whole read refuses.
TEST(PackageArchive, OneEntryThenTheRestReadAsTheWhole) {
    using testpics::ZipField;
    const std::string big(1000, 'm');
    // The manifest sits between two media entries, so the running sum is 3, then 5, then 1,005
    // bytes. The limits in the table below are chosen around these values.
    const rt::Bytes intact = testpics::makeRawZip(
        {{"media/a.bin", "abc"}, {"manifest.json", "{}"}, {"media/b.bin", big}});
    // The CRC of the one entry patchZip changes is the first's; it is put first or alone here.
    const rt::Bytes badFirstMedia = testpics::patchZip(
        testpics::makeRawZip({{"media/a.bin", "abc"}, {"manifest.json", "{}"}}), ZipField::Crc, 1);
    const rt::Bytes badManifest =
        testpics::patchZip(testpics::makeRawZip({{"manifest.json", "{}"}}), ZipField::Crc, 1);
    struct Case {
        const char* what;
        rt::Bytes zip;
        PackageArchive::Limits limits;
        bool entryRead;  // the entry alone reads
    };
    // A limit of 4 lets the 2-byte manifest be read alone, though the whole read has reached 5 by
    // then. Damage in another entry goes unnoticed by readEntry(), but an unsafe name or too many
    // entries anywhere makes it refuse.
    const Case cases[] = {
        {"intact", intact, {}, true},
        {"no such entry", testpics::makeRawZip({{"media/a.bin", "abc"}}), {}, false},
        {"another entry damaged", badFirstMedia, {}, true},
        {"the entry damaged", badManifest, {}, false},
        {"an unsafe name elsewhere",
         testpics::makeRawZip({{"manifest.json", "{}"}, {"../x", "x"}}),
         {},
         false},
        {"the sum past the limit after the entry", intact, {10, 1004}, true},
        {"the sum past the limit at the entry", intact, {10, 4}, true},
        {"the entry past the limit alone", intact, {10, 1}, false},
        {"more entries than allowed", intact, {2, 1u << 20}, false},
    };
    for (const Case& c : cases) {
        // Stays empty when the whole read succeeds, so it serves both as the outcome and as the
        // text to compare.
        std::string whole;
        std::map<std::string, rt::Bytes> entries;
        try {
            entries = PackageArchive::read(c.zip, c.limits);
        } catch (const rt::Error& e) {
            whole = e.what();
        }
        std::optional<rt::Bytes> entry;
        try {
            entry = PackageArchive::readEntry(c.zip, "manifest.json", c.limits);
        } catch (const rt::Error&) {
        }
        ASSERT_EQ(entry.has_value(), c.entryRead) << c.what;
        if (!entry) {
            // If the entry could not be read alone, the whole read must either have failed or have
            // found no such entry.
            EXPECT_FALSE(whole.empty() && entries.count("manifest.json")) << c.what;
            continue;
        }
        EXPECT_EQ(*entry, rt::Bytes({'{', '}'})) << c.what;
        std::string rest;
        std::map<std::string, rt::Bytes> others;
        try {
            others = PackageArchive::readAllBut(c.zip, "manifest.json", c.limits);
        } catch (const rt::Error& e) {
            rest = e.what();
        }
        // The skipped entry still counts towards the limit. With 1,004 bytes allowed, the other
        // two sum to only 1,003, yet this read must fail just as the whole one does at 1,005.
        EXPECT_EQ(rest, whole) << c.what;
        if (whole.empty()) {
            others.emplace("manifest.json", *entry);
            EXPECT_EQ(others, entries) << c.what;
        }
    }
}

}  // namespace
