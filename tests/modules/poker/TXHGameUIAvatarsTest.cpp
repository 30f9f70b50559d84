// The seats' pictures and voices on the real shell: the picture address each seat is drawn with,
// what drawing and clearing the player's own seat does to the bars, which cached pictures a
// snapshot drops, and which voice speaks a seat's action on which channel and how loud.
#include <functional>

#include <gtest/gtest.h>

#include "modules/poker/table/TXHGAvatarData.h"
#include "tests/modules/poker/TableFixture.h"

namespace pokertest {

namespace {

using modules::poker::TXHGameUI;
using modules::poker::TXHGAvatarData;
using modules::poker::TXHGPlayerData;

constexpr int64_t kMe = 500;
constexpr const char* kAvatarFolder = "https://patch.test:18444/OrbImage/personal_images/th/";

// An avatar text of 20 items whose gender and code are given.
std::string AvatarText(const std::string& sGender, const std::string& sCode) {
    // The gender is item 0, the numbers 1 to 18 fill the items after it and the code lands at item
    // 19, counted from 0. For "F" and "1003" the text begins F-1-2 and ends 17-18-1003.
    std::string s = sGender;
    for (int i = 1; i < 19; ++i) s += "-" + std::to_string(i);
    return s + "-" + sCode;
}

class TableAvatars : public TableFixture {
protected:
    // Sets the picture hosts before the table is entered, then replaces the seats with iSeats
    // empty ones whose show index equals their list position, so tests can use one number for
    // both. The view's and the mixer's records are emptied last, so that nothing from the entry is
    // counted by a test.
    std::shared_ptr<TXHGameUI> Seated(int32_t iSeats = 9) {
        root->g_mOrbParam->sPatchIP = "patch.test:18444";
        root->g_mLobbyPathList->sFBPersonalPic = "https://graph.pictures.test/";
        EnterTable();
        EXPECT_TRUE(WaitForSoundPack());
        auto t = Table();
        t->g_mTXHParam->iMyHstID = kMe;
        t->g_mTXHParam->iTablePlayersMax = iSeats;
        t->g_mPlayerData.clear();
        for (int32_t i = 0; i < iSeats; ++i) {
            auto seat = std::make_shared<TXHGPlayerData>();
            seat->iShowIndex = i;
            t->g_mPlayerData.push_back(seat);
        }
        ViewCalls().clear();
        mixer.clearRecords();
        return t;
    }
    // Puts a player in the seat; its show index stays the seat's.
    static TXHGPlayerData& Sit(TXHGameUI& t, int32_t iSeat, int64_t iHstID,
                               const std::string& sAvatar = "1000",
                               const std::string& sFacebook = "") {
        TXHGPlayerData& s = *t.g_mPlayerData[static_cast<size_t>(iSeat)];
        s.iHstID = iHstID;
        s.iSeatID = iSeat;
        s.sNickname = "p" + std::to_string(iHstID);
        // The chips are 1000 times the player id, so a drawn amount shows whose record it came
        // from: player 21 has 21000.
        s.iChip = 1000 * iHstID;
        s.sStatus = "SIT_PLAYING";
        s.sAvatarInfo = sAvatar;
        s.sFacebookID = sFacebook;
        return s;
    }
    // Picks the view calls by owner and operation joined with a dot, in the order they were made;
    // the result is a copy, so clearing the record later does not change it.
    static std::vector<ViewCall> Calls(const std::string& sWhoOp) {
        std::vector<ViewCall> out;
        for (const auto& c : ViewCalls())
            if (c.sWho + "." + c.sOp == sWhoOp) out.push_back(c);
        return out;
    }
    // The avatar record is the fourth argument of SetTablePlayer; the result is null when that
    // argument holds an object of another type.
    static std::shared_ptr<TXHGAvatarData> Drawn(const ViewCall& c) {
        return std::dynamic_pointer_cast<TXHGAvatarData>(c.args.at(3).toObject());
    }
    // Leaves out the mixer's other records, so the size of the result is the number of sounds
    // started since the last clearRecords.
    std::vector<rt::MixRecord> Plays() const {
        std::vector<rt::MixRecord> out;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) out.push_back(r);
        return out;
    }
};

TEST_F(TableAvatars, EachSeatIsDrawnWithItsPictureAddress) {
    auto t = Seated();
    // The number in the file name is the code less 1000: 1013 gives avt_13.jpg, 1003 avt_3.jpg and
    // 1000 avt_0.jpg. A usable Facebook id comes before the code, and whatever yields neither ends
    // as the word Default.
    struct Case {
        const char* what;
        std::string sAvatar;
        std::string sFacebook;
        std::string sFile;
    } const cases[] = {
        {"facebook whatever the avatar", AvatarText("F", "1013"), "10203040",
         "https://graph.pictures.test/10203040/picture?width=200&height=200"},
        {"code 1013 at item 19", AvatarText("M", "1013"), "",
         std::string(kAvatarFolder) + "avt_13.jpg"},
        {"code 1003 at item 19", AvatarText("F", "1003"), "",
         std::string(kAvatarFolder) + "avt_3.jpg"},
        {"code 1000 at item 19", AvatarText("M", "1000"), "",
         std::string(kAvatarFolder) + "avt_0.jpg"},
        {"a four-character avatar text is the code", "1013", "",
         std::string(kAvatarFolder) + "avt_13.jpg"},
        {"a facebook id with letters counts as absent", "1003", "12ab34",
         std::string(kAvatarFolder) + "avt_3.jpg"},
        {"a code with letters", AvatarText("M", "10a3"), "", "Default"},
        {"a four-character text with letters", "1/.3", "", "Default"},
        {"no code", "M-1-2", "", "Default"},
        {"nothing at all", "", "", "Default"},
    };
    int64_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new id for each row, all at seat 3, makes every row a different player, so no row can
        // pass on what was worked out for the one before; the id also fixes the expected chips,
        // 11000 for the first row.
        Sit(*t, 3, ++id, c.sAvatar, c.sFacebook);
        ViewCalls().clear();
        t->DoLoadPlayerPic(id);
        const auto drawn = Calls("DNGameUI_mc.SetTablePlayer");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(drawn[0].args.at(0).toBool());
        EXPECT_EQ(drawn[0].args.at(1).toInt(), 3);
        EXPECT_EQ(drawn[0].args.at(2).toInt(), 1000 * id);
        auto avatar = Drawn(drawn[0]);
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->sFileName, c.sFile);
        EXPECT_EQ(avatar->iHstID, id);
        EXPECT_FALSE(avatar->bIsMe);
    }
    // A patch host the settings do not name gives no address to load.
    root->g_mOrbParam->sPatchIP = "";
    Sit(*t, 3, 99, "1013");
    ViewCalls().clear();
    t->DoLoadPlayerPic(99);
    EXPECT_EQ(Drawn(Calls("DNGameUI_mc.SetTablePlayer").at(0))->sFileName, "Default");
}

// The same player drawn again at the same seat, as at each hand start: every change of what the
// address is made of, the record's or the table's, gives the address (and its verdict) anew, and
// an address refused once is refused again.
TEST_F(TableAvatars, ASeatDrawnAgainHasItsAddressWorkedOutFromWhatItIsNow) {
    auto t = Seated();
    TXHGPlayerData& s = Sit(*t, 3, 11, "1013");
    const std::string facebook = "https://graph.pictures.test/555/picture?width=200&height=200";
    // The steps build on one another, since each change stays in force for the rows after it. The
    // address uses the table's Facebook prefix while the lobby's prefix decides which host is
    // allowed: the table's elsewhere.test is refused as long as the lobby names
    // graph.pictures.test and accepted once the lobby names elsewhere.test too.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string sFile;
    } const steps[] = {
        {"first drawing", [] {}, std::string(kAvatarFolder) + "avt_13.jpg"},
        {"nothing changed", [] {}, std::string(kAvatarFolder) + "avt_13.jpg"},
        {"another avatar", [&] { s.sAvatarInfo = "1003"; }, std::string(kAvatarFolder) + "avt_3.jpg"},
        {"a facebook id", [&] { s.sFacebookID = "555"; }, facebook},
        {"the table's facebook prefix at a host not allowed",
         [&] { t->g_mTXHParam->sFBPersonalPic = "https://elsewhere.test/"; }, "Default"},
        {"still refused", [] {}, "Default"},
        {"the lobby's facebook host becomes that host",
         [&] { root->g_mLobbyPathList->sFBPersonalPic = "https://elsewhere.test/"; },
         "https://elsewhere.test/555/picture?width=200&height=200"},
        {"no facebook id", [&] { s.sFacebookID = ""; }, std::string(kAvatarFolder) + "avt_3.jpg"},
        {"no patch host", [&] { root->g_mOrbParam->sPatchIP = ""; }, "Default"},
        {"the patch host back", [&] { root->g_mOrbParam->sPatchIP = "patch.test:18444"; },
         std::string(kAvatarFolder) + "avt_3.jpg"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ViewCalls().clear();
        t->DoLoadPlayerPic(11);
        const auto drawn = Calls("DNGameUI_mc.SetTablePlayer");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(Drawn(drawn[0])->sFileName, step.sFile);
    }
}

TEST_F(TableAvatars, DrawingAndClearingTheOwnSeatSetTheBars) {
    auto t = Seated();
    TXHGPlayerData& me = Sit(*t, 0, kMe);
    me.sFinalBetAction = "FOLD";
    Sit(*t, 4, 21).sFinalBetAction = "CALL";
    t->DoLoadAllPlayerPic();
    const auto names = ViewCallNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "DNGameUI_mc.ClearAllTablePlayer");
    const auto drawn = Calls("DNGameUI_mc.SetTablePlayer");
    ASSERT_EQ(drawn.size(), 2u) << "empty seats draw nothing";
    EXPECT_TRUE(Drawn(drawn[0])->bIsMe);
    EXPECT_EQ(Drawn(drawn[0])->sStatus, "FOLD") << "a fold shows over the seat's status";
    EXPECT_EQ(Drawn(drawn[1])->sStatus, "SIT_PLAYING");
    EXPECT_EQ(drawn[1].args.at(1).toInt(), 4);
    // Just one of the two seats drawn is mine, so the sit button and my chips are each set once; a
    // count of two would mean the other player's seat reached the bars.
    ASSERT_EQ(Calls("DownUI_mc.SetSitAndBuyInBtnStatus").size(), 1u);
    EXPECT_FALSE(Calls("DownUI_mc.SetSitAndBuyInBtnStatus")[0].args.at(0).toBool());
    ASSERT_EQ(Calls("DNGameUI_mc.UpdateMyChip").size(), 1u);
    EXPECT_EQ(Calls("DNGameUI_mc.UpdateMyChip")[0].args.at(0).toInt(), 1000 * kMe);

    // Standing up brings the sit button back on ordinary tables only.
    for (const char* type : {"txhpoker", "txhallin", "txhrace", "txhguild"}) {
        SCOPED_TRACE(type);
        t->g_mTXHParam->sTableType = type;
        ViewCalls().clear();
        // Clearing draws the seat again with false as its first argument and leaves the seat
        // record in place, which is why the same player can be cleared once for each table type.
        t->DoUnloadPlayerPic(kMe);
        const auto sit = Calls("DownUI_mc.SetSitAndBuyInBtnStatus");
        ASSERT_EQ(sit.size(), 1u);
        const bool bOrdinary = std::string(type) == "txhpoker" || std::string(type) == "txhallin";
        EXPECT_EQ(sit[0].args.at(0).toBool(), bOrdinary);
        EXPECT_EQ(Calls("DownUI_mc.SetGuildWarLimitInfo").size(),
                  std::string(type) == "txhguild" ? 1u : 0u);
        const auto cleared = Calls("DNGameUI_mc.SetTablePlayer");
        ASSERT_EQ(cleared.size(), 1u);
        EXPECT_FALSE(cleared[0].args.at(0).toBool());
        EXPECT_EQ(cleared[0].args.at(1).toInt(), 0);
        EXPECT_TRUE(Drawn(cleared[0])->bIsMe);
        EXPECT_EQ(Calls("GiftSelectUI_mc.SetUIStatus").size(), 1u) << "picker closed";
    }

    // Another player leaving while the gift picker is open disables his button (show index - 1).
    auto picker = t->ViewAt("DownUI_mc.GiftSelectUI_mc");
    ASSERT_TRUE(picker);
    picker->setVisible(false);
    ViewCalls().clear();
    // The same leave is played twice, first with the picker hidden and then shown, because the
    // button is touched only while the picker is visible. Show index 4 gives button 3.
    t->DoUnloadPlayerPic(21);
    EXPECT_TRUE(Calls("GiftSelectUI_mc.SetPlayerBtnStatus").empty()) << "picker closed";
    picker->setVisible(true);
    ViewCalls().clear();
    t->DoUnloadPlayerPic(21);
    const auto button = Calls("GiftSelectUI_mc.SetPlayerBtnStatus");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_FALSE(button[0].args.at(0).toBool());
    EXPECT_EQ(button[0].args.at(1).toInt(), 3);
    EXPECT_TRUE(Calls("DownUI_mc.SetSitAndBuyInBtnStatus").empty());

    // A player who is not seated touches nothing.
    t->g_mPlayerData[4]->iSeatID = -1;
    // Player 21 still has his record but a seat id of -1, and player 777 has no record; both ways
    // of being absent must leave the view without a single call.
    ViewCalls().clear();
    t->DoLoadPlayerPic(21);
    t->DoLoadPlayerPic(777);
    t->DoUnloadPlayerPic(777);
    EXPECT_TRUE(ViewCalls().empty());
}

TEST_F(TableAvatars, ASnapshotDropsOnlyTheUploadedPicturesOfPlayersWhoLeft) {
    auto t = Seated();
    Sit(*t, 0, kMe);              // the player himself: kept
    Sit(*t, 1, 31);               // in the snapshot: kept
    Sit(*t, 2, 32);               // in the snapshot as JSON text: kept
    Sit(*t, 3, 33);               // gone, uploaded picture: dropped
    Sit(*t, 4, 34).iPicType = 2;  // gone, other picture type: kept
    Sit(*t, 5, 35);               // gone: dropped
    // The last two entries, a text that is not JSON and an id that is a letter, name nobody: they
    // keep no player's picture and do not stop the clearing of the others.
    t->KillLeavePlayerPicCache(
        rt::Json::array({rt::Json{{"hst_id", 31}}, rt::Json(rt::Json{{"hst_id", 32}}.dump()),
                         "not json", rt::Json{{"hst_id", "x"}}}));
    std::vector<int64_t> dropped;
    for (const auto& c : Calls("DNGameUI_mc.ClearPicLoaderCache"))
        dropped.push_back(c.args.at(0).toInt());
    EXPECT_EQ(dropped, (std::vector<int64_t>{33, 35}));

    ViewCalls().clear();
    // An empty snapshot keeps nobody but me, so 31 and 32 are dropped as well. 33 and 35 appear
    // again because dropping a picture leaves the seat records as they were, and 34 is still
    // spared by its picture type.
    t->KillLeavePlayerPicCache(rt::Json::array());
    dropped.clear();
    for (const auto& c : Calls("DNGameUI_mc.ClearPicLoaderCache"))
        dropped.push_back(c.args.at(0).toInt());
    EXPECT_EQ(dropped, (std::vector<int64_t>{31, 32, 33, 35}));
}

TEST_F(TableAvatars, VoicesSpeakOnChannelSixPlusTheSeat) {
    auto t = Seated();
    t->g_mTXHParam->sVoice = "3";
    Sit(*t, 0, kMe, AvatarText("F", "1003"));
    Sit(*t, 3, 41, AvatarText("M", "1013"));
    Sit(*t, 8, 42, "1003");
    struct Case {
        int32_t iSeat;
        const char* sAction;
        int32_t iVol;
        const char* sSound;
        int32_t iChannel;
        double volume;
    } const cases[] = {
        {0, "RAISE", -1, "TXH_RS_1001_RAISE", 6, 0.6},
        {3, "FOLD", -1, "TXH_RS_1000_FOLD", 9, 0.6},
        {8, "CALL", -1, "TXH_RS_1000_CALL", 14, 0.6},
        {8, "ALLIN", 0, "TXH_RS_1000_ALLIN", 14, 0.0},
    };
    // The channel is 6 plus the seat, so seat 8 speaks on 14. F selects voice 1001; M and a text
    // with no gender select 1000. A volume of -1 takes the table's voice setting, 3 here for 0.6,
    // while 0 still starts the sound, silently.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sSound);
        mixer.clearRecords();
        t->PlayRoleSound(c.iSeat, c.sAction, c.iVol);
        ASSERT_EQ(Plays().size(), 1u);
        EXPECT_EQ(Plays()[0].sound, c.sSound);
        EXPECT_EQ(Plays()[0].bus, rt::SoundBus::effect(c.iChannel));
        EXPECT_DOUBLE_EQ(Plays()[0].transform.volume, c.volume);
    }
    mixer.clearRecords();
    t->PlayRoleSound(-1, "CALL");
    t->PlayRoleSound(9, "CALL");
    // While the stage is deactivated even a seated player is silent. It is activated again at the
    // end, so the table does not go into the teardown in the background.
    t->ezStageDeactivate();
    t->PlayRoleSound(3, "CALL");
    EXPECT_TRUE(Plays().empty()) << "no seat, a seat the table lacks, or the background";
    t->ezStageActivate();
}

TEST_F(TableAvatars, AFiveSeatTableSpeaksOnChannelsSixToTen) {
    auto t = Seated(5);
    t->g_mTXHParam->sVoice = "3";
    Sit(*t, 4, 51, AvatarText("F", "1000"));
    t->PlayRoleSound(4, "CHECK");
    // Seat 5 lies just past a five-seat table, so this call starts nothing and the one sound
    // counted is seat 4's on channel 10.
    t->PlayRoleSound(5, "CHECK");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].sound, "TXH_RS_1001_CHECK");
    EXPECT_EQ(Plays()[0].bus, rt::SoundBus::effect(10));
}

}  // namespace

}  // namespace pokertest
