/*
 * Checks how the shell writes its local settings, reads them back and repairs damaged ones. A
 * typical test saves or plants a settings text, calls Restart for a new shell over the same
 * storage, runs LoadLocalSetting and compares the records. Passwords travel apart from that text,
 * through the secure store, and tests search the file and the log lines for leaks. Writes are put
 * off to the end of the loop's turn, so the helpers tell the shared object's data from the file on
 * disk. The last two tests use the same fixture for warnings and frame-rate reports.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLinkData/ZoneParam.h"
#include "OrbAPI/EasyUI.h"
#include "ShellFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"
#include "runtime/io/SecureStore.h"
#include "runtime/io/SharedObject.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/Loader.h"
#include "tests/app/ServedModule.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

// A table module's root that keeps the frame-rate reports it is handed.
class FpsTableRoot : public OrbAPI::EasyUI {
    RT_OBJECT(FpsTableRoot, OrbAPI::EasyUI)
public:
    // Keeps the reports in order of arrival, so a test can check both their number and their
    // content.
    void ezRevFPSInfo(const rt::Json& mInfo) override { reports.push_back(mInfo); }
    std::vector<rt::Json> reports;
};
// The served package names its root "FpsTableRoot"; registering the class under that name lets the
// loader build it.
RT_REGISTER_CLASS("FpsTableRoot", FpsTableRoot);

// The two values differ so that swapped passwords show up, and both are unusual enough for a plain
// substring search to find a leak without chance hits.
constexpr const char* kMyPassword = "Secret-Mine-71";
constexpr const char* kUDIDPassword = "Udid-Pass-93";

// Holds a started shell and the zone record given to it. Files under the fixture's folder outlive
// Restart, which is what lets one test play two runs of the app.
class MainLocalSave : public ShellFixture {
protected:
    // The zone is attached before a test loads anything, so loaded zone values land in the record
    // the test can read. Clearing the lines makes Saved and NoLineHolds judge only what happens
    // afterwards.
    RecordingMain& Started() {
        StartRoot();
        root->g_mZoneParam = zone;
        root->lines.clear();
        return *root;
    }
    // Stands for closing and reopening the app. The new zone has to exist before Started hands it
    // over; with the old one, values left in memory could pass for loaded ones.
    void Restart() {
        zone = std::make_shared<GameLinkData::ZoneParam>();
        Started();
    }
    // The file on disk once the running turn is over (a save is written at its end).
    std::string SettingsFileText() {
        loop.runUntilIdle();
        return DiskText();
    }
    // Reads the file without running the loop, so it can show the state in the middle of a turn. A
    // missing file reads as empty text.
    std::string DiskText() const {
        return rt::Files::readText(dir / "storage" / ".shared" / "Setting.json").value_or("");
    }
    // The settings text as the file on disk holds it.
    rt::Json DiskSave() const {
        // Two parses are needed: the file is a JSON object whose "setting" member is itself a
        // string of JSON.
        const rt::Json file = rt::Json::parse(DiskText());
        return rt::Json::parse(file.value("setting", std::string("{}")));
    }
    // Goes through the shared object, so it sees a save at once, even while the write to disk is
    // still pending.
    rt::Json StoredSave() const {
        auto store = rt::SharedObject::getLocal("Setting");
        return rt::Json::parse(store->data().value("setting", std::string("{}")));
    }
    // Flushes immediately, so the planted text is on disk before a restart. A failed ASSERT here
    // returns from this helper, not from the test that called it.
    void StoreSave(const rt::Json& save) {
        auto store = rt::SharedObject::getLocal("Setting");
        store->data()["setting"] = save.dump();
        ASSERT_EQ(store->flush(), rt::FlushStatus::Flushed);
    }
    // Recognises a save by its log line. Ask after a load and before the test saves by itself,
    // since any save since the last Started counts.
    bool Saved() const {
        for (const auto& line : root->lines)
            if (line.find("Proc == bcSaveLocalSetting :") != std::string::npos) return true;
        return false;
    }
    bool NoLineHolds(const std::string& secret) const {
        for (const auto& line : root->lines)
            if (line.find(secret) != std::string::npos) return false;
        return true;
    }
    // Builds a value for the sEncode keys with the public key from the shell's own secrets. A bad
    // key or a failed encryption gives "", which then shows up as a wrong password after the load.
    std::string Encrypted(const std::string& text) const {
        const auto& k = root->g_mOrbParam->Secrets().rsaKey;
        rt::RsaKeyParts parts;
        parts.n = k.currentModulus;
        parts.e = k.currentEXP;
        auto key = rt::RsaKey::fromParts(parts);
        return key ? key->encryptToHex(text).value_or("") : "";
    }
    // A whole save of the current format with the given password values.
    rt::Json FullSave(const std::string& encodeMine, const std::string& plainMine,
                      const std::string& encodeUdid) {
        // A real save first supplies the full set of keys; the chosen ones are then overwritten in
        // a copy. Nothing of the copy is stored until StoreSave is called.
        root->SaveLocalSetting();
        rt::Json save = StoredSave();
        save["sEncodeMyPassword"] = encodeMine;
        save["sMyPassword"] = plainMine;
        save["sEncodeUDIDPassword"] = encodeUdid;
        save["sMyAccount"] = "mine@acct";
        save["iPatchVer"] = 12;
        return save;
    }

    std::shared_ptr<GameLinkData::ZoneParam> zone = std::make_shared<GameLinkData::ZoneParam>();
};

TEST_F(MainLocalSave, EveryKeyRoundTripsAndPasswordsStayOutOfTheSettingsText) {
    auto& m = Started();
    const std::string game = m.g_mOrbParam->sGameType;
    auto& info = *m.g_mMainInfo;
    auto& player = *m.g_mPlayerParam;
    auto& setting = *m.bc_g_mLocalSetting;
    info.iPatchVer = 41;
    // Holds an entry for another game beside the current one, to show that saving for one game
    // keeps the others.
    info.iGamePatchVer = {{game, 7}, {"OTHER", 3}};
    info.iNewPushTokenID = {{game, 555}};
    info.mOpenPublicNoteTime = {{"OTHER", "2024:0:5"}};
    info.sRateBoxShowDate = "2026&11&27";
    info.bPassHTC = false;
    info.iAppOpenCount = 9;
    info.bFirstGoBank = false;
    info.sPrevGamePath = "TXH/";
    // Two records, so the joined form with "&" between them is covered here; the single record
    // follows at the end of the test.
    info.mUIDRecord = rt::Json::array({"101=dev-a", "202=dev-b"});
    player.sLoginFrom = "LOGIN_FROM_UDID";
    player.sMyAccount = "acct-1";
    player.sMyPassword = kMyPassword;
    player.sUDIDPassword = kUDIDPassword;
    player.sFBUid = "-1";
    player.sFBAccessToken = "fb-token-xyz";
    player.sFBName = "Name F";
    player.sUDIDNickName = "นิค";
    player.sUDIDAccount = "udid-acct";
    player.iNewbie = 5;
    player.sAppleUserId = "apple.user";
    m.g_mLobbyParam->bAPPRateFinish = true;
    zone->sPlayNowSaveData = "play-now";
    zone->bNewbieFinish = true;
    setting.sBGMusic = "0";
    setting.bSuggest = false;
    setting.isOpneDay = "2026/12/27";
    setting.mExtendParam = {{"mod", {{"k", 1}}}};
    m.SaveLocalSetting();

    const rt::Json save = StoredSave();
    EXPECT_EQ(save.size(), 29u);
    // Older readers get the keys in the order they always had.
    std::vector<std::string> keys;
    // rt::Json hands keys out in the order they were written, not sorted, so comparing the vectors
    // checks the order as well as the names. A new key must be added to this list at its place and
    // to the counts of 29.
    for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"mLocSetting",
                                              "iGamePatchVer",
                                              "mPlayNowSaveData",
                                              "mNewbieFinish",
                                              "mOpenPublicNoteTime",
                                              "iNewPushTokenID",
                                              "sEncodeMyPassword",
                                              "sEncodeUDIDPassword",
                                              "sMyPassword",
                                              "sUDIDPassword",
                                              "iPatchVer",
                                              "sLoginFrom",
                                              "sMyAccount",
                                              "sFBUid",
                                              "sFBAccessToken",
                                              "sFBName",
                                              "bAPPRateFinish",
                                              "sUDIDNickName",
                                              "sUDIDAccount",
                                              "sRateBoxShowDate",
                                              "bPassHTC",
                                              "iAppOpenCount",
                                              "bFirstGoBank",
                                              "iNewbie",
                                              "sPrevGamePath",
                                              "bFirstOpenInvite1",
                                              "bFirstOpenInvite2",
                                              "sAppleUserId",
                                              "sUIDHelpInfo"}));
    for (const char* key : {"sEncodeMyPassword", "sEncodeUDIDPassword", "sMyPassword",
                            "sUDIDPassword", "sFBAccessToken"}) {
        // Presence is asserted before the value, so a dropped key is not confused with an emptied
        // one. Readers still find the key, but it carries no secret.
        ASSERT_TRUE(save.contains(key)) << key;
        EXPECT_EQ(save[key], "") << key;
    }
    EXPECT_TRUE(save["bFirstOpenInvite1"].is_null());
    // The pending write has to reach the disk before the search, because the empty text of a
    // missing file would hold no secret either.
    const std::string file = SettingsFileText();
    for (const char* secret : {kMyPassword, kUDIDPassword, "fb-token-xyz"})
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    EXPECT_TRUE(NoLineHolds(kMyPassword) && NoLineHolds(kUDIDPassword));
    // A second store object on the default file, so the check sees what the shell really wrote
    // there.
    rt::SecureStore keychain(rt::SecureStore::defaultFile());
    EXPECT_EQ(keychain.get("Setting.sMyPassword"), kMyPassword);

    // Copies, because info and setting refer to records of the shell that Restart is about to
    // replace.
    const rt::Json gamePatch = info.iGamePatchVer, pushIds = info.iNewPushTokenID,
                   records = info.mUIDRecord, extend = setting.mExtendParam;
    Restart();
    auto& n = *root;
    n.LoadLocalSetting();
    EXPECT_FALSE(Saved()) << "a complete save reads back without a rewrite";
    EXPECT_EQ(n.g_mMainInfo->iPatchVer, 41);
    EXPECT_EQ(n.g_mMainInfo->iGamePatchVer, gamePatch);
    EXPECT_EQ(n.g_mMainInfo->iNewPushTokenID, pushIds);
    EXPECT_EQ(n.g_mMainInfo->sRateBoxShowDate, "2026&11&27");
    EXPECT_FALSE(n.g_mMainInfo->bPassHTC);
    EXPECT_EQ(n.g_mMainInfo->iAppOpenCount, 9);
    EXPECT_FALSE(n.g_mMainInfo->bFirstGoBank);
    EXPECT_EQ(n.g_mMainInfo->sPrevGamePath, "TXH/");
    EXPECT_EQ(n.g_mMainInfo->mUIDRecord, records);
    EXPECT_EQ(n.g_mMainInfo->mOpenPublicNoteTime["OTHER"], "2024:0:5");
    EXPECT_EQ(n.g_mPlayerParam->sLoginFrom, "LOGIN_FROM_UDID");
    EXPECT_EQ(n.g_mPlayerParam->sMyAccount, "acct-1");
    EXPECT_EQ(n.g_mPlayerParam->sMyPassword, kMyPassword);
    EXPECT_EQ(n.g_mPlayerParam->sUDIDPassword, kUDIDPassword);
    EXPECT_EQ(n.g_mPlayerParam->sFBUid, "-1");
    // Unlike the passwords, which return from the secure store, the token was saved as empty text
    // and is not restored in a new run.
    EXPECT_EQ(n.g_mPlayerParam->sFBAccessToken, "");
    // A read later in the run (a game selection) keeps the session's token.
    n.g_mPlayerParam->sFBAccessToken = "fb-token-now";
    n.LoadLocalSetting();
    EXPECT_EQ(n.g_mPlayerParam->sFBAccessToken, "fb-token-now");
    EXPECT_EQ(n.g_mPlayerParam->sFBName, "Name F");
    EXPECT_EQ(n.g_mPlayerParam->sUDIDNickName, "นิค");
    EXPECT_EQ(n.g_mPlayerParam->sUDIDAccount, "udid-acct");
    EXPECT_EQ(n.g_mPlayerParam->iNewbie, 5);
    EXPECT_EQ(n.g_mPlayerParam->sAppleUserId, "apple.user");
    EXPECT_TRUE(n.g_mLobbyParam->bAPPRateFinish);
    EXPECT_EQ(zone->sPlayNowSaveData, "play-now");
    EXPECT_TRUE(zone->bNewbieFinish);
    EXPECT_FALSE(zone->bNewbieGuide);
    EXPECT_EQ(n.bc_g_mLocalSetting->sBGMusic, "0");
    EXPECT_FALSE(n.bc_g_mLocalSetting->bSuggest);
    EXPECT_EQ(n.bc_g_mLocalSetting->isOpneDay, "2026/12/27");
    EXPECT_EQ(n.bc_g_mLocalSetting->mExtendParam, extend);
    EXPECT_TRUE(NoLineHolds(kMyPassword) && NoLineHolds(kUDIDPassword));

    // A single device record is written without "&"; a logged-out player leaves no password.
    n.g_mMainInfo->mUIDRecord = rt::Json::array({"0=0"});
    n.g_mPlayerParam->sMyPassword.clear();
    n.SaveLocalSetting();
    EXPECT_EQ(StoredSave()["sUIDHelpInfo"],
              n.SetUIDProtect(rt::base64Encode(std::string_view("0=0")), true));
    // The entry itself must be gone; a stored empty password would still count as a value. The
    // other password shows that clearing one leaves its neighbour in place.
    EXPECT_FALSE(keychain.get("Setting.sMyPassword"));
    EXPECT_EQ(keychain.get("Setting.sUDIDPassword"), kUDIDPassword);
}

TEST_F(MainLocalSave, SavesAskedForInOneTurnGoOutAsOneWriteHoldingEveryChange) {
    auto& m = Started();
    const std::string game = m.g_mOrbParam->sGameType;
    // The folder must exist before the watch is added, since inotify cannot watch a path that is
    // not there.
    const std::filesystem::path folder = dir / "storage" / ".shared";
    std::filesystem::create_directories(folder);
    // Each atomic write ends in one rename into the folder.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO), 0);
    // Drains the waiting events and counts the renames that ended in Setting.json, so each call
    // reports the writes since the previous one. The descriptor does not block: with nothing
    // waiting, read returns -1 and the loop ends.
    auto writes = [&] {
        int n = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t got; (got = ::read(watch, buf, sizeof buf)) > 0;)
            for (char* at = buf; at < buf + got;) {
                auto* e = reinterpret_cast<inotify_event*>(at);
                if (e->len && std::string(e->name) == "Setting.json") ++n;
                // Events vary in length: a fixed header, then len bytes of padded name. For
                // "Setting.json" that is 12 characters padded to 16, so with the 16-byte header
                // the next event starts 32 bytes on.
                at += sizeof(inotify_event) + e->len;
            }
        return n;
    };
    // Lets writes left from the start-up finish; the call after it throws their count away, so
    // counting starts from zero.
    loop.runUntilIdle();
    writes();
    std::string inside;
    // Both saves run inside one timer callback and so in one turn. The file is read with DiskText
    // before the callback returns, because SettingsFileText would run the loop.
    loop.setTimeout(
        [&] {
            m.bc_g_mLocalSetting->sBGMusic = "0";
            m.SaveLocalSetting();
            m.g_mMainInfo->iPatchVer = 77;
            m.SaveLocalSetting();
            inside = DiskText();
        },
        0);
    loop.advance(1);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(inside.find("77"), std::string::npos) << "written before the turn ended";
    // Taken from the file and not the shared object: the single write must hold the music setting
    // of the first save and the patch number of the second.
    const rt::Json save = DiskSave();
    EXPECT_EQ(save["mLocSetting"][game]["sBGMusic"], "0");
    EXPECT_EQ(save["iPatchVer"], 77);

    // A save asked for in the handler that drops the client is written as it goes.
    m.g_mMainInfo->iPatchVer = 78;
    m.SaveLocalSetting();
    // No loop step follows the save, so the write counted below can only come from taking the
    // shell off the stage and letting it go.
    stage.removeChild(root.get());
    root.reset();
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(DiskSave()["iPatchVer"], 78);
    ::close(watch);
}

TEST_F(MainLocalSave, OldSavesWithPasswordsInTheTextAreReadOnceAndMoved) {
    struct Case {
        const char* name;
        bool encrypted;  // the encrypted keys, else the plain ones of older versions
    };
    for (const Case& c : {Case{"encrypted", true}, Case{"plain", false}}) {
        SCOPED_TRACE(c.name);
        // Clears the storage folder so that the second case cannot pass on what the first one left
        // there.
        std::filesystem::remove_all(dir / "storage");
        std::filesystem::create_directories(dir / "storage");
        Started();
        // The encrypted case fills only the sEncode keys and the plain case only the plain ones,
        // so each run proves one way of reading. FullSave has no parameter for the plain UDID
        // password, hence the extra line.
        rt::Json save = c.encrypted ? FullSave(Encrypted(kMyPassword), "", Encrypted(kUDIDPassword))
                                    : FullSave("", kMyPassword, "");
        if (!c.encrypted) save["sUDIDPassword"] = kUDIDPassword;
        save["sFBAccessToken"] = "old-fb-token";
        StoreSave(save);
        Restart();
        root->LoadLocalSetting();
        EXPECT_EQ(root->g_mPlayerParam->sMyPassword, kMyPassword);
        EXPECT_EQ(root->g_mPlayerParam->sUDIDPassword, kUDIDPassword);
        EXPECT_EQ(root->g_mPlayerParam->sMyAccount, "mine@acct");
        // Restart cleared the lines, so this save was made by the load itself: finding passwords
        // in the text makes it write the text again without them.
        EXPECT_TRUE(Saved());
        const rt::Json rewritten = StoredSave();
        for (const char* key :
             {"sEncodeMyPassword", "sEncodeUDIDPassword", "sMyPassword", "sUDIDPassword"})
            EXPECT_EQ(rewritten[key], "") << key;
        for (const char* secret : {kMyPassword, kUDIDPassword, "old-fb-token"})
            EXPECT_EQ(SettingsFileText().find(secret), std::string::npos) << secret;
        // The old token is gone from the file but stays in memory, so the session that found it
        // can still use it.
        EXPECT_EQ(root->g_mPlayerParam->sFBAccessToken, "old-fb-token");
        rt::SecureStore keychain(rt::SecureStore::defaultFile());
        EXPECT_EQ(keychain.get("Setting.sMyPassword"), kMyPassword);
        EXPECT_EQ(keychain.get("Setting.sUDIDPassword"), kUDIDPassword);
        EXPECT_TRUE(NoLineHolds(kMyPassword) && NoLineHolds(kUDIDPassword));
    }
}

TEST_F(MainLocalSave, AnUnreadablePasswordOrValueIsDroppedAloneNeverTheWholeSave) {
    Started();
    // "00ff" is not one whole RSA block.
    rt::Json save = FullSave("00ff", "", Encrypted(kUDIDPassword));
    save["iNewbie"] = "many";          // the wrong type
    save["iGamePatchVer"] = "broken";  // a map that is none
    StoreSave(save);
    Restart();
    root->LoadLocalSetting();
    // The damaged password is lost alone; the UDID one, encrypted properly in the same save, still
    // comes through.
    EXPECT_EQ(root->g_mPlayerParam->sMyPassword, "");
    EXPECT_EQ(root->g_mPlayerParam->sUDIDPassword, kUDIDPassword);
    EXPECT_EQ(root->g_mPlayerParam->sMyAccount, "mine@acct");
    EXPECT_EQ(root->g_mMainInfo->iPatchVer, 12);
    EXPECT_TRUE(Saved());
    const rt::Json rewritten = StoredSave();
    EXPECT_EQ(rewritten["sMyAccount"], "mine@acct");
    EXPECT_EQ(rewritten["sEncodeMyPassword"], "");
    EXPECT_EQ(rewritten["iNewbie"], 0);
    // The broken text must have become a map again, because the reset below stores a value in it
    // under the game's name.
    EXPECT_TRUE(rewritten["iGamePatchVer"].is_object());
    root->ResetPatchVer(1);  // writes one entry of the map
    EXPECT_EQ(StoredSave()["iGamePatchVer"][root->g_mOrbParam->sGameType], 0);
}

// Runs three int32 fields through nine stored values. A number that does not fit, or is not whole,
// must be replaced by 0 and not cut, wrapped or rounded.
TEST_F(MainLocalSave, SavedNumbersOutOfTheirRangeReadAsTheirDefault) {
    struct Field {
        const char* key;
        std::function<int32_t(RecordingMain&)> read;
    };
    const Field fields[] = {
        {"iNewbie", [](RecordingMain& m) { return m.g_mPlayerParam->iNewbie; }},
        {"iPatchVer", [](RecordingMain& m) { return m.g_mMainInfo->iPatchVer; }},
        {"iAppOpenCount", [](RecordingMain& m) { return m.g_mMainInfo->iAppOpenCount; }},
    };
    struct Stored {
        rt::Json value;
        int32_t read;  // what the field holds after reading; the default is 0
        bool rewritten;
    };
    // The limits are tested on both sides of the upper end: 2147483647 is the largest int32 and is
    // kept, 2147483648 is one too many. 4294967296 is 2^32, which would also become 0 if cut to 32
    // bits, so only the rewrite tells a rejected value from a wrapped one. Likewise 1.5 must give
    // 0, not 1.
    const Stored values[] = {
        {rt::Json(1e300), 0, true},
        {rt::Json(-1e300), 0, true},
        {rt::Json(4294967296LL), 0, true},
        {rt::Json(2147483648LL), 0, true},
        {rt::Json(-2147483649LL), 0, true},
        {rt::Json(uint64_t{18446744073709551615u}), 0, true},
        {rt::Json(1.5), 0, true},
        {rt::Json(5), 5, false},
        {rt::Json(2147483647), 2147483647, false},
    };
    for (const Field& f : fields) {
        for (const Stored& v : values) {
            SCOPED_TRACE(std::string(f.key) + " = " + v.value.dump());
            Restart();
            rt::Json save = FullSave("", "", "");
            save[f.key] = v.value;
            StoreSave(save);
            // FullSave made a save of its own; this second restart clears its log line, so Saved
            // below speaks for the load alone.
            Restart();
            root->LoadLocalSetting();
            EXPECT_EQ(f.read(*root), v.read);
            // The bad value is rewritten as the default.
            if (v.rewritten) {
                EXPECT_TRUE(Saved());
            }
            EXPECT_EQ(StoredSave()[f.key], v.read);
        }
    }
}

TEST_F(MainLocalSave, MissingGameEntryResetsTheSettingsAndRewrites) {
    Started();
    rt::Json save = FullSave("", "", "");
    // No game has an entry now, and one top-level key is missing as well, leaving 28; the rewrite
    // must bring the save back to 29.
    save["mLocSetting"] = rt::Json::object();
    save.erase("bPassHTC");
    StoreSave(save);
    Restart();
    // Set away from the default first, so that the "3" after the load proves a reset and not an
    // untouched field.
    root->bc_g_mLocalSetting->sBGMusic = "0";
    root->LoadLocalSetting();
    EXPECT_EQ(root->bc_g_mLocalSetting->sBGMusic, "3");
    EXPECT_TRUE(Saved());
    EXPECT_EQ(StoredSave().size(), 29u);
}

TEST_F(MainLocalSave, FirstOpeningOfTheDayByNoteBlockAndDevice) {
    struct Case {
        bool blocked;
        const char* os;
        bool iosDeposit;
        bool today;  // the game's entry holds today's date text
        bool firstOpen, openNote;
    };
    // The two results are opposites in all five rows. A first opening needs an unblocked note, an
    // old date and a device that is not iOS, unless the iOS deposit is open: rows four and five
    // differ in that flag alone.
    const Case cases[] = {
        {false, "Android", false, false, true, false}, {false, "Android", false, true, false, true},
        {true, "Android", false, false, false, true},  {false, "iOS 17", false, false, false, true},
        {false, "iOS 17", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + (c.blocked ? " blocked" : "") + (c.today ? " today" : ""));
        Started();
        const rt::LocalTime t = loop.clock().localTime();
        // The date text has unpadded numbers and counts months from 0, so 27 December 2026 is
        // "2026:11:27" and the old date "2001:0:1" is 1 January 2001.
        const std::string today = std::to_string(t.year) + ":" + std::to_string(t.month - 1) + ":" +
                                  std::to_string(t.day);
        rt::Json save = FullSave("", "", "");
        save["mOpenPublicNoteTime"] = {
            {root->g_mOrbParam->sGameType, c.today ? today : "2001:0:1"}};
        StoreSave(save);
        Restart();
        // These flags belong to the new shell, so they are set after the restart, and before the
        // load, which decides by them.
        root->g_bBlockPublicNote = c.blocked;
        root->g_mLobbyParam->sDeviceOS = c.os;
        root->g_mLobbyParam->bOpenIOSDeposit = c.iosDeposit;
        root->LoadLocalSetting();
        EXPECT_EQ(root->g_mMainInfo->bFirstOpenApp, c.firstOpen);
        EXPECT_EQ(root->g_mMainInfo->bOpenPublicNote, c.openNote);
        if (c.firstOpen) {
            // The load stamps today's date into the game's entry; an entry with that date is the
            // second row's case, which is no longer a first opening.
            EXPECT_EQ(root->g_mMainInfo->mOpenPublicNoteTime[root->g_mOrbParam->sGameType], today);
        }
    }
}

TEST_F(MainLocalSave, WarningsGoToTheBannerWhenItExists) {
    auto& m = Started();
    m.bcShowWarnningMsg("PacketOver", "too many");  // no banner: nothing happens
    std::vector<std::string> shown;
    auto banner = std::make_shared<rt::Sprite>();
    // A plain sprite with one dynamic method is enough of a banner here: the first argument
    // chooses between invite and broadcast, the second is the text. The three kinds below must all
    // arrive as broadcasts.
    banner->setDynamicMethod("AddRealTimerMsg", [&shown](const rt::Args& a) {
        shown.push_back((a[0].toBool() ? "invite " : "broadcast ") + a[1].toString());
        return rt::Value();
    });
    m.g_mRTMsgUI_mc = banner;
    for (const char* kind : {"PacketOver", "PacketsCountError", "BlowPing"})
        m.bcShowWarnningMsg(kind, std::string("text ") + kind);
    EXPECT_EQ(shown, (std::vector<std::string>{"broadcast text PacketOver",
                                               "broadcast text PacketsCountError",
                                               "broadcast text BlowPing"}));
}

}  // namespace

namespace {

TEST_F(MainLocalSave, FrameRateReportsReachTheTableModuleOnlyAtTheTable) {
    auto& m = Started();
    testapp::ServedModule served;
    auto loader =
        served.Load(loop, dir / "served_table",
                    R"({"root": "FpsTableRoot", "symbols": {"FpsTableRoot": {"frames": 1}}})");
    // The cast gives null if the loader built some other root, so it also proves that the
    // registered class was used.
    auto table = std::dynamic_pointer_cast<FpsTableRoot>(loader->GetSwfControl());
    ASSERT_NE(table, nullptr);
    // Modules are kept by game type; the entry must be that of the current game for the report to
    // find it.
    m.g_mGameUI_mc[m.g_mOrbParam->sGameType] = loader;
    const rt::Json info = {{"iFPS", 29.5}, {"sMemory", "80.125(M)"}};
    m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    m.bcRevFPSInfo(info);
    EXPECT_TRUE(table->reports.empty());
    m.bc_g_mGCTParam->sNowWorkName = "GameUI";
    m.bcRevFPSInfo(info);
    // Exactly one report, unchanged: the one sent from the lobby was dropped and not kept for
    // later. Between the two calls only the work name differs.
    EXPECT_EQ(table->reports, (std::vector<rt::Json>{info}));
}

}  // namespace
