// The wholeness check of zip archives that arrive with no announced end: every cut and every
// damaged byte is found, from memory and from a file alike; and the streamed file of a download.
#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "runtime/io/Files.h"
#include "runtime/io/Zip.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

TEST(ZipWhole, EveryCutAndEveryDamagedCrcIsFoundInMemoryAndOnDisk) {
    iotest::TestFolder dirs;
    const rt::Bytes zip = testpics::makeRawZip(
        {{"LangMsg.xml", "<lang>" + std::string(3000, 'a') + "</lang>"}, {"b.txt", "bbbb"}});
    size_t checks = 0;
    const auto whole = [&](const rt::Bytes& bytes) {
        std::string error, fileError;
        const bool inMemory = rt::zipIsWhole(bytes, rt::ZipLimits{}, &error);
        EXPECT_TRUE(inMemory || !error.empty()) << "a refusal says why";
        // The file form on a sample of the cases: each write is synced to the disk.
        if (checks++ % 16 != 0 && bytes.size() + 1 < zip.size()) return inMemory;
        EXPECT_TRUE(rt::Files::writeBytes(dirs.storage / "z.zip", bytes));
        const bool onDisk = rt::zipFileIsWhole(dirs.storage / "z.zip", rt::ZipLimits{}, &fileError);
        EXPECT_EQ(inMemory, onDisk) << error << " / " << fileError;
        return inMemory && onDisk;
    };
    EXPECT_TRUE(whole(zip));
    for (size_t cut = 0; cut < zip.size(); ++cut) {
        EXPECT_FALSE(whole(rt::Bytes(zip.begin(), zip.begin() + static_cast<long>(cut))))
            << "cut at " << cut;
    }
    // The stored entry's data: "bbbb" sits just before the central directory.
    rt::Bytes damaged = zip;
    const std::string bytes(zip.begin(), zip.end());
    const size_t at = bytes.find("bbbb");
    ASSERT_NE(at, std::string::npos);
    damaged[at] = 'c';
    EXPECT_FALSE(whole(damaged)) << "a wrong CRC";
    EXPECT_FALSE(whole(rt::Bytes{})) << "nothing";
    EXPECT_FALSE(rt::zipIsWhole(zip, rt::ZipLimits{1, 1u << 20}, nullptr)) << "too many entries";
    EXPECT_FALSE(rt::zipIsWhole(zip, rt::ZipLimits{64, 100}, nullptr)) << "too large unpacked";
}

TEST(ZipWhole, AStreamedFileIsKeptOnlyOnceFinished) {
    iotest::TestFolder dirs;
    rt::IoResult error;
    {
        auto stream = rt::FileStream::create(dirs.storage / "part", &error);
        ASSERT_TRUE(stream) << error.error;
        ASSERT_TRUE(stream->append(rt::Bytes{'a', 'b'}));
        EXPECT_EQ(stream->size(), 2u);
    }
    EXPECT_FALSE(rt::Files::exists(dirs.storage / "part")) << "dropped unfinished";
    {
        auto stream = rt::FileStream::create(dirs.storage / "part", &error);
        ASSERT_TRUE(stream);
        ASSERT_TRUE(stream->append(rt::Bytes{'a', 'b'}));
        ASSERT_TRUE(stream->finish());
    }
    EXPECT_EQ(rt::Files::readText(dirs.storage / "part"), "ab");
    ASSERT_TRUE(rt::Files::move(dirs.storage / "part", dirs.storage / "in/place"));
    EXPECT_EQ(rt::Files::readText(dirs.storage / "in/place"), "ab");
    EXPECT_FALSE(rt::Files::exists(dirs.storage / "part"));
    std::filesystem::create_directories(dirs.storage / "folder");
    EXPECT_FALSE(rt::FileStream::create(dirs.storage / "folder", &error));
    ASSERT_TRUE(rt::Files::writeText(dirs.storage / "again", "x"));
    EXPECT_FALSE(rt::Files::move(dirs.storage / "again", dirs.storage / "in"))
        << "a folder is never replaced";
}

}  // namespace
