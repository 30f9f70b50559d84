/*
 * Drives a file writer on real temporary folders and checks the contents on disk, the success and
 * failure callbacks and the backup mark. The fixture puts the storage and install roots side by
 * side under one base folder, so a path that climbs out of storage lands where the test can look
 * for it. The callbacks count and collect, and the tests read them right after a call without
 * running a loop. Beyond the writes, the tests cover moves, copies, deletes and existence checks,
 * and a last one kills a writing process to see whether a file is replaced whole.
 */
#include "MobileKit/WriteFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"

namespace {

namespace fs = std::filesystem;

struct WriteFileTest : ::testing::Test {
    fs::path base, storage, install;
    MobileKit::WriteFile files;
    // Runs on through a whole test, so an expected value is the total of the successful writes so
    // far and not the result of the last call.
    int done = 0;
    std::vector<std::string> failures;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "writefile-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        storage = base / "storage";
        install = base / "install";
        fs::create_directories(storage);
        fs::create_directories(install);
        // The writer is a member and is built before SetUp runs, so it has to look up the roots
        // when it is called and not when it is constructed.
        rt::Paths::setStorageRoot(storage);
        rt::Paths::setInstallRoot(install);
    }
    void TearDown() override {
        // Entries cannot be deleted from a folder that its owner may not write to, so the owner's
        // rights are added back first.
        fs::permissions(base, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(base);
    }
    MobileKit::WriteFile::CompleteFun onDone() {
        return [this] { ++done; };
    }
    MobileKit::WriteFile::FailFun onFail() {
        return [this](const std::string& m) { failures.push_back(m); };
    }
    std::string read(const fs::path& p) { return rt::Files::readText(p).value_or("<missing>"); }
};

TEST_F(WriteFileTest, WritesTextXmlAndOtherTypesByTheNamesLastThreeCharacters) {
    // The ending is compared with its case: "txt" writes the text and "xml" the document, while
    // "TXT" matches neither. That last call still reports success but leaves an empty file.
    files.WriteDataToFile("TH/", "TH/a.txt", rt::Value("hello"), onDone(), onFail());
    files.WriteDataToFile("TH/", "TH/b.xml", rt::Value("<ver><v>1</v></ver>"), onDone(), onFail());
    files.WriteDataToFile("TH/", "TH/c.TXT", rt::Value("ignored"), onDone(), onFail());
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(read(storage / "TH/a.txt"), "hello");
    // The XML declaration is put in front by the writer; the value passed in has none.
    EXPECT_TRUE(read(storage / "TH/b.xml")
                    .starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ver>"));
    EXPECT_EQ(read(storage / "TH/c.TXT"), "");
    EXPECT_TRUE(rt::Files::isExcludedFromBackup(storage / "TH"));
    EXPECT_TRUE(rt::Files::isExcludedFromBackup(storage / "TH/a.txt"));
}

TEST_F(WriteFileTest, JsonAndBytesReplaceTheWholeFileAndCreateFolders) {
    // The second write is shorter than the first, so any rest of the old text would show in the
    // file.
    files.WriteJSONDataToFile("TH/", "TH/20201111.txt", "{\"a\":1,\"long\":\"xxxxxxxx\"}",
                              onDone());
    files.WriteJSONDataToFile("TH/", "TH/20201111.txt", "", onDone());
    EXPECT_EQ(done, 2);
    EXPECT_EQ(read(storage / "TH/20201111.txt"), "");

    std::vector<uint8_t> bytes{'a', 'b', 'c', 'd'};
    // The count limits what is written: 3 of the 4 bytes give "abc".
    files.WriteBytesDataToSWF("patch/ui/deep/Lobby.swf", bytes, 3, onDone(), onFail());
    EXPECT_EQ(done, 3);
    EXPECT_EQ(read(storage / "patch/ui/deep/Lobby.swf"), "abc");
    // A count above the size is cut down to the size, so 99 gives the four bytes there are and
    // nothing is read past the end.
    files.WriteBytesDataToSWF("patch/ui/deep/Lobby.swf", bytes, 99, onDone(), onFail());
    EXPECT_EQ(read(storage / "patch/ui/deep/Lobby.swf"), "abcd");
}

TEST_F(WriteFileTest, EveryFolderTheWritesCreateIsLeftOutOfTheBackup) {
    fs::create_directories(storage / "old");
    // The folder argument and the file's own folder differ here, "a" and "b". Both have to be
    // created and both marked, along with "old/TH" above them.
    files.WriteJSONDataToFile("old/TH/a/", "old/TH/b/c.txt", "x", onDone(), onFail());
    files.WriteBytesDataToSWF("old/patch/ui/Lobby.swf", {'s'}, 1, onDone(), onFail());
    ASSERT_EQ(done, 2);
    for (const char* folder : {"old/TH", "old/TH/a", "old/TH/b", "old/patch", "old/patch/ui"})
        EXPECT_TRUE(rt::Files::isExcludedFromBackup(storage / folder)) << folder;
    // A folder that was there before is left as it was.
    EXPECT_FALSE(rt::Files::isExcludedFromBackup(storage / "old"));
    // The written file gets the mark itself, even though its folder already has it.
    EXPECT_TRUE(rt::Files::isExcludedFromBackup(storage / "old/patch/ui/Lobby.swf"));
}

TEST_F(WriteFileTest, BytesAreWrittenByTheFullDevicePathOfAStorageFile) {
    // The downloader addresses its files by the device path that MakeAppStorageFilePath gives.
    const std::string full = files.MakeAppStorageFilePath("patch/ui/Lobby.swf");
    // The file does not exist yet, and the path is still given. An empty text is how this call
    // refuses a path.
    ASSERT_FALSE(full.empty());
    files.WriteBytesDataToSWF(full, {'s', 'w', 'f'}, 3, onDone(), onFail());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(failures.empty());
    // The full path was recognised as lying in storage; joining it to the root once more would
    // have put the file somewhere else.
    EXPECT_EQ(read(storage / "patch/ui/Lobby.swf"), "swf");
    // A device path that climbs out of the storage folder stays refused.
    files.WriteBytesDataToSWF(storage.string() + "/../escape.swf", {'x'}, 1, onDone(), onFail());
    // The refused path does begin with the storage folder, so comparing the beginning is not
    // enough. It must be resolved first: storage/../escape.swf is base/escape.swf.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(fs::exists(base / "escape.swf"));
}

TEST_F(WriteFileTest, AMoveLeftForTheCallerToSyncNamesEveryFolderWhoseEntriesItChanged) {
    // Without the set the move syncs its folder itself, as before.
    auto write = [&](const char* name) { ASSERT_TRUE(rt::Files::writeText(storage / name, name)); };
    // Each source file holds its own name, so the content at the target shows which file arrived.
    write(".one.download");
    files.MoveFileIntoPlace(".one.download", "TH/LOBBY/one.txt", onDone(), onFail());
    EXPECT_EQ(read(storage / "TH/LOBBY/one.txt"), ".one.download");

    // A file's folder, and the folder above each folder the move made: "TH" existed.
    MobileKit::WriteFile::FolderSet later;
    write(".two.download");
    files.MoveFileIntoPlace(".two.download", "TH/LOBBY/SWF/two.pkg", onDone(), onFail(), &later);
    // The first move already made TH/LOBBY. This one adds the folder SWF to it and the file to
    // SWF, so those two folders changed, while TH gained no entry and is not named.
    EXPECT_EQ(later,
              (MobileKit::WriteFile::FolderSet{storage / "TH/LOBBY", storage / "TH/LOBBY/SWF"}));
    write(".three.download");
    files.MoveFileIntoPlace(".three.download", "NEW/three.txt", onDone(), onFail(), &later);
    // The set grows from move to move. NEW is created directly in storage, which brings in the
    // storage root itself besides NEW.
    EXPECT_EQ(later,
              (MobileKit::WriteFile::FolderSet{storage, storage / "NEW", storage / "TH/LOBBY",
                                               storage / "TH/LOBBY/SWF"}));
    EXPECT_EQ(read(storage / "TH/LOBBY/SWF/two.pkg"), ".two.download");
    EXPECT_EQ(read(storage / "NEW/three.txt"), ".three.download");
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(failures.empty());
    // Syncing empties the set, so the caller can go on using it for the next group of moves.
    MobileKit::WriteFile::SyncFolders(later);
    EXPECT_TRUE(later.empty());
}

TEST_F(WriteFileTest, BytesAreWrittenByNameFromALoadersRawText) {
    // A call by name goes through the base type and passes its arguments as loose values in a
    // list, so the writer has to convert each one itself.
    rt::Object& byName = files;
    // Callbacks passed by name take a list of arguments and must return a value, so the fixture's
    // onDone and onFail do not fit here. The failure text comes as the first argument.
    rt::Callback doneFun = [this](const rt::Args&) {
        ++done;
        return rt::Value();
    };
    rt::Callback failFun = [this](const rt::Args& a) {
        failures.push_back(a.at(0).toString());
        return rt::Value();
    };
    // A loader's binary reply comes by name as raw text, NUL bytes included.
    const std::string raw("SW\0F!", 5);
    // Of the five bytes four are written: "S", "W", the NUL and "F". Handling the text as a C
    // string anywhere on the way would stop after "SW".
    byName.callMethod("WriteBytesDataToSWF", {"patch/Lobby.swf", raw, 4, doneFun, failFun});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(read(storage / "patch/Lobby.swf"), std::string("SW\0F", 4));
    // The callbacks may be left out, and bytes may come as a list of numbers.
    byName.callMethod("WriteBytesDataToSWF",
                      {"patch/List.bin", rt::Value(rt::Json::array({65, 66})), 2});
    // The numbers 65 and 66 are taken as byte values, which are "A" and "B" in ASCII.
    EXPECT_EQ(read(storage / "patch/List.bin"), "AB");
    byName.callMethod("WriteBytesDataToSWF", {"../escape.swf", raw, 5, doneFun, failFun});
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(fs::exists(base / "escape.swf"));
}

TEST_F(WriteFileTest, PathsThatLeaveTheRootAreRefusedThroughTheFailureCallback) {
    // A full path outside storage, a direct climb, a climb hidden behind a folder, and a name with
    // a NUL inside. The length 10 keeps that NUL in the string; a C call would see only "TH/a".
    for (std::string bad :
         std::vector<std::string>{"/etc/passwd", "../escape.txt", "TH/../../escape.txt",
                                  std::string("TH/a\0b.txt", 10)}) {
        failures.clear();
        files.WriteJSONDataToFile("TH/", bad, "x", onDone(), onFail());
        files.WriteBytesDataToSWF(bad, {'x'}, 1, onDone(), onFail());
        // One failure from each of the two writers. The two queries below have no callback and
        // answer with false and an empty text instead.
        EXPECT_EQ(failures.size(), 2u) << bad;
        EXPECT_FALSE(files.CheckFileExist(bad));
        EXPECT_EQ(files.MakeAppStorageFilePath(bad), "");
    }
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(fs::exists(base / "escape.txt"));
    // A climb that stays inside the root is normalised.
    files.WriteJSONDataToFile("TH/", "TH/x/../in.txt", "in", onDone(), onFail());
    // TH/x/../in.txt becomes TH/in.txt, and this works although no folder "x" exists.
    EXPECT_EQ(read(storage / "TH/in.txt"), "in");
}

TEST_F(WriteFileTest, AFailedWriteGoesToTheFailureCallbackAndKeepsTheOldFile) {
    files.WriteJSONDataToFile("TH/", "TH/keep.txt", "old", onDone(), onFail());
    // A file standing where a folder is needed: the folder cannot be made.
    files.WriteJSONDataToFile("TH/keep.txt/", "TH/keep.txt/inner.txt", "new", onDone(), onFail());
    files.WriteBytesDataToSWF("TH/keep.txt/inner.swf", {'n'}, 1, onDone(), onFail());
    // The single success is the first write. The two failures leave keep.txt as a file: it is
    // neither replaced by a folder nor emptied.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(read(storage / "TH/keep.txt"), "old");
}

TEST_F(WriteFileTest, ExistenceTestsCutTheirPrefixes) {
    // The files are put in place directly and not through the writer, so only its existence checks
    // are tested here.
    rt::Files::writeText(storage / "TH/lang.txt", "x");
    rt::Files::writeText(install / "data/GameInfo.txt", "x");
    EXPECT_TRUE(files.CheckFileExist("TH/lang.txt"));
    EXPECT_TRUE(files.CheckFileExist("app-storage:/TH/lang.txt"));
    EXPECT_FALSE(files.CheckFileExist("TH/none.txt"));
    EXPECT_TRUE(files.CheckLocalFileExist("./data/GameInfo.txt"));
    EXPECT_TRUE(files.CheckLocalFileExist("app:/data/GameInfo.txt"));
    // The file named here does exist, in the storage folder beside the install folder. The answer
    // is false because the path leaves the install root, not because nothing is there.
    EXPECT_FALSE(files.CheckLocalFileExist("app:/../storage/TH/lang.txt"));
    // The result is the text between the first prefix and the next one. Cutting "app:/a/app:/b" at
    // each "app:/" gives an empty piece, "a/" and "b", and the second piece is returned.
    EXPECT_EQ(MobileKit::WriteFile::CutPrefix("app:/a/app:/b", "app:/"), "a/");
    EXPECT_EQ(files.GetAppDirectory(), rt::Paths::installNativePath());
}

TEST_F(WriteFileTest, CopyFromInstallReplacesTheTargetAndDeletesStayInStorage) {
    rt::Files::writeText(install / "Lobby/ui/a.swf", "new-a");
    rt::Files::writeText(storage / "Lobby/ui/old.swf", "old");
    // The source is missing, so the copy fails before the target is touched, and old.swf is still
    // there afterwards.
    EXPECT_FALSE(files.CopyAppFileToAppStorage("app:/Missing", "app-storage:/Lobby"));
    EXPECT_TRUE(fs::exists(storage / "Lobby/ui/old.swf"));
    // The target folder is replaced, not merged: a.swf arrives and old.swf, which the source does
    // not have, is gone.
    EXPECT_TRUE(files.CopyAppFileToAppStorage("./Lobby", "app-storage:/Lobby"));
    EXPECT_EQ(read(storage / "Lobby/ui/a.swf"), "new-a");
    EXPECT_FALSE(fs::exists(storage / "Lobby/ui/old.swf"));
    // The source is valid this time, so the refusal comes from the target path alone.
    EXPECT_FALSE(files.CopyAppFileToAppStorage("app:/Lobby", "../outside"));

    files.DeleteFile("app-storage:/Lobby/ui/a.swf");
    EXPECT_FALSE(fs::exists(storage / "Lobby/ui/a.swf"));
    files.DeleteFile("Lobby/none.swf");  // nothing to delete, nothing reported
    files.DeleteDirectory("app-storage:/Lobby");
    EXPECT_FALSE(fs::exists(storage / "Lobby"));
    files.DeleteDirectory("");     // the storage folder itself is kept
    files.DeleteDirectory("../");  // refused
    EXPECT_TRUE(fs::exists(storage));
    EXPECT_TRUE(fs::exists(install / "Lobby/ui/a.swf"));  // the install folder is only read
}

// A child process rewrites a file over and over and is killed midway: the file holds one whole
// version, never a truncated one.
TEST_F(WriteFileTest, AWriteKilledMidwayLeavesTheOldOrTheNewContent) {
    // The two versions differ in letter and in length, 2 MiB and 3 MiB, so a cut or mixed file
    // equals neither of them.
    const std::string a(2 << 20, 'a'), b(3 << 20, 'b');
    files.WriteJSONDataToFile("TH/", "TH/big.txt", a);
    for (int round = 0; round < 3; ++round) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        // The pipe is made before the fork so that both processes share it. Each side closes the
        // end it does not use; with the write end closed here, the read below ends instead of
        // hanging if the child dies early.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFd[0]);
            // The child leaves this loop only by being killed, so it never returns into the test
            // framework and never runs TearDown on the shared folder.
            MobileKit::WriteFile writer;
            for (int i = 0;; ++i) {
                // The byte is sent after one full rewrite and just before the second, so the kill
                // falls into ongoing writing. Even turns write b and odd turns write a.
                if (i == 1) (void)!::write(pipeFd[1], "x", 1);
                writer.WriteJSONDataToFile("TH/", "TH/big.txt", i % 2 ? a : b);
            }
        }
        ::close(pipeFd[1]);
        char c;
        // Waits until the child is really writing; killing it sooner would only test the untouched
        // file.
        ASSERT_EQ(::read(pipeFd[0], &c, 1), 1);
        ::kill(pid, SIGKILL);
        // The file is read only after the child has been waited for, so nothing can change it any
        // more during the comparison.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(pipeFd[0]);
        std::string now = read(storage / "TH/big.txt");
        EXPECT_TRUE(now == a || now == b) << "size " << now.size();
    }
}

}  // namespace
