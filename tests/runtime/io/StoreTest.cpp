/*
 * Tests the two persistent stores: SharedObject, a named JSON settings store, and SecureStore, a
 * sealed key-value file. Both write under the storage root set by TestFolder, so each test starts
 * by making one. The tests reopen stores or change the files on disk to check what is really
 * persisted. The two differ on damaged files: SharedObject keeps the bytes until clear is called,
 * while SecureStore replaces them on the next set.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "TestFolder.h"
#include "runtime/io/Files.h"
#include "runtime/io/SecureStore.h"
#include "runtime/io/SharedObject.h"

namespace {

using rt::FlushStatus;
using rt::SharedObject;

TEST(SharedObjectTest, FlushesAndReloadsTheSameData) {
    iotest::TestFolder dirs;
    {
        // The inner scope releases the object. While it lived, getLocal would hand back the same
        // one, and the file would not be read again.
        auto so = SharedObject::getLocal("GCTSetting");
        ASSERT_TRUE(so);
        EXPECT_EQ(so->state(), SharedObject::State::New);
        EXPECT_EQ(SharedObject::getLocal("GCTSetting"), so);  // one object per name while alive
        so->data()["setting"] = "{\"sound\":1}";
        // This is 2^53 + 1, which a double cannot hold; a store that passed numbers through double
        // would return 9007199254740992.
        so->data()["coins"] = int64_t{9007199254740993};
        EXPECT_EQ(so->flush(), FlushStatus::Flushed);
        EXPECT_EQ(rt::flushStatusText(FlushStatus::Flushed), "flushed");
    }
    auto again = SharedObject::getLocal("GCTSetting");
    EXPECT_EQ(again->state(), SharedObject::State::Loaded);
    EXPECT_EQ(again->data()["setting"], "{\"sound\":1}");
    EXPECT_EQ(again->data()["coins"].get<int64_t>(), 9007199254740993);
    again->clear();
    EXPECT_FALSE(rt::Files::exists(again->filePath()));
    EXPECT_TRUE(again->data().empty());
}

TEST(SharedObjectTest, UnreadableStoreKeepsItsBytesUntilCleared) {
    iotest::TestFolder dirs;
    const std::string garbage = "{\"receipt\":\"abc\"";  // cut short
    {
        // This object serves to learn the file path. It must be gone before the next getLocal,
        // which then loads the garbage from disk.
        auto so = SharedObject::getLocal("purchases");
        ASSERT_TRUE(rt::Files::writeText(so->filePath(), garbage));
    }
    auto so = SharedObject::getLocal("purchases");
    EXPECT_EQ(so->state(), SharedObject::State::Unreadable);
    EXPECT_EQ(std::string(so->unreadableBytes().begin(), so->unreadableBytes().end()), garbage);
    so->data()["x"] = 1;
    EXPECT_EQ(so->flush(), FlushStatus::Failed);  // does not write over the kept bytes
    EXPECT_FALSE(so->lastError().empty());
    EXPECT_EQ(rt::Files::readText(so->filePath()), garbage);

    // Clearing drops the unreadable state along with the old bytes, so the next flush may write.
    so->clear();  // the caller's decision
    so->data()["x"] = 1;
    EXPECT_EQ(so->flush(), FlushStatus::Flushed);
    EXPECT_EQ(rt::Files::readText(so->filePath()), "{\"x\":1}");
}

TEST(SharedObjectTest, NamesStayInsideTheStoresFolder) {
    iotest::TestFolder dirs;
    // "a/.." stays inside but names the folder itself, so it is refused like the empty name.
    for (const char* bad : {"", "../x", "a/../../x", "/abs", "a\\b", "..", "a/.."})
        EXPECT_FALSE(SharedObject::getLocal(bad)) << bad;
    auto nested = SharedObject::getLocal("game/table");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->flush(), FlushStatus::Flushed);
    // Three steps up pass the game folder and the stores' own folder, so a nested name still lands
    // below storage.
    EXPECT_EQ(nested->filePath().parent_path().parent_path().parent_path(), dirs.storage);
}

TEST(SecureStoreTest, KeepsValuesInAUserOnlyFileApartFromSettings) {
    iotest::TestFolder dirs;
    // Uses the default location, so the modes checked below are those of the real file and folder.
    rt::SecureStore keychain(rt::SecureStore::defaultFile());
    EXPECT_FALSE(keychain.get("TH"));
    ASSERT_TRUE(keychain.set("TH", "uid-1234"));
    ASSERT_TRUE(keychain.set("other", "v"));
    EXPECT_EQ(keychain.get("TH"), "uid-1234");

    struct stat st {};
    ASSERT_EQ(::stat(keychain.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(keychain.file().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A settings store in the same storage never sees the value.
    auto settings = SharedObject::getLocal("GCTSetting");
    settings->data()["setting"] = "x";
    ASSERT_EQ(settings->flush(), FlushStatus::Flushed);
    EXPECT_EQ(rt::Files::readText(settings->filePath())->find("uid-1234"), std::string::npos);

    ASSERT_TRUE(keychain.remove("TH"));
    // A second store on the same file shows that the removal reached the disk, not just the first
    // object's memory.
    EXPECT_FALSE(rt::SecureStore(keychain.file()).get("TH"));
    EXPECT_EQ(keychain.get("other"), "v");

    // At rest the entries are sealed with the install's key, in a file only the user reads.
    const auto sealed = rt::Files::readBytes(keychain.file());
    ASSERT_TRUE(sealed);
    const std::string raw(sealed->begin(), sealed->end());
    // The value is searched with its JSON quotes, since a lone v could turn up by chance among
    // sealed bytes.
    for (const char* clear : {"other", "\"v\""}) EXPECT_EQ(raw.find(clear), std::string::npos);
    ASSERT_EQ(::stat(keychain.keyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    // A changed byte, or another install's key, opens nothing.
    auto changed = *sealed;
    // Flips a single bit in the middle; the whole file must then fail to open, not just yield one
    // wrong value.
    changed[changed.size() / 2] ^= 1;
    ASSERT_TRUE(rt::Files::writeBytes(keychain.file(), changed, 0600));
    EXPECT_FALSE(keychain.get("other"));
    ASSERT_TRUE(rt::Files::writeBytes(keychain.file(), *sealed, 0600));
    // The same object sees the restored file, so get follows what is on disk, and the failed read
    // did no damage.
    EXPECT_EQ(keychain.get("other"), "v");
    const auto key = rt::Files::readBytes(keychain.keyFile());
    // A key of the right length but other content, so the refusal comes from the key itself and
    // not from its size.
    ASSERT_TRUE(rt::Files::writeBytes(keychain.keyFile(), std::vector<uint8_t>(32, 7), 0600));
    EXPECT_FALSE(keychain.get("other"));
    ASSERT_TRUE(rt::Files::writeBytes(keychain.keyFile(), *key, 0600));
    EXPECT_EQ(keychain.get("other"), "v");

    ASSERT_TRUE(rt::Files::writeText(keychain.file(), "garbage", 0600));
    EXPECT_FALSE(keychain.get("other"));
    // Unlike SharedObject, which refuses to flush over unreadable bytes, set succeeds here without
    // a clear first.
    EXPECT_TRUE(keychain.set("TH", "new"));  // an unreadable keychain is replaced
    EXPECT_EQ(keychain.get("TH"), "new");
}

}  // namespace
