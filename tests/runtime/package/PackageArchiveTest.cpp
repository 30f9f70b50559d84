#include <gtest/gtest.h>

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
        EXPECT_THROW(PackageArchive::read(cases[i]), rt::Error) << "case " << i;
    }
    EXPECT_THROW(PackageArchive::write({{"../x", {}}}), rt::Error);
}

TEST(PackageArchive, RefusesArchivesPastTheLimits) {
    auto zip = testpics::makeRawZip({{"a", std::string(1000, 'a')}, {"b", std::string(1000, 'b')}});
    EXPECT_NO_THROW(PackageArchive::read(zip, {10, 2000}));
    EXPECT_THROW(PackageArchive::read(zip, {10, 1999}), rt::Error);
    EXPECT_THROW(PackageArchive::read(zip, {1, 1u << 20}), rt::Error);
}

}  // namespace
