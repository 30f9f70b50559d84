// The race zone module loaded from the patch server by the client's own loader under the lobby's
// label and put on the shell's stage as the lobby puts it. The cases play the lobby's part by
// calling the root's hooks (a lobby double answers LobbyIsReady) and the gateway's by passing its
// replies on; the hand-over goes through the real shell to the race table's loading.
#include <gtest/gtest.h>

#include "BasicClient/PicLoader.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/JP_4.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"
#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

using modules::race::EQZone;
using modules::race::MobileZoneEQ;
inline constexpr const char* kZonePath = "/TH/EQ/GameSwf/ZoneUI.pkg";
inline constexpr const char* kRookie = "書僮";

class RaceZone : public RaceTableFixture {
protected:
    void SetUp() override {
        RaceTableFixture::SetUp();
        Serve(kZonePath, std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages" / "race_zone.pkg");
        auto& m = *root;
        m.g_mLanguageObj["ZoneMsg1"] = "no zones yet";
        m.g_mLanguageObj["ZoneMsg2"] = "wrong zone";
        m.g_mLanguageObj["MainMsg4"] = "the zone went away";
        m.g_mPlayerParam->sPlayerLevel = "LEVEL-TWO";
        m.g_mPlayerParam->iPlayCoin = 50000;
        m.g_mMainInfo->mLogin2 = {{"jackpot_eqp", 5000000}, {"jackpot_eqp_tiny", 42}};
        m.g_mZoneParam->EQ_ZoneID = 0;
        // The lobby's part: LobbyIsReady consumes a "gameList" request, as the lobby does.
        lobby->setDynamicMethod("LobbyIsReady", [this](const rt::Args&) {
            ++ready;
            auto& change = root->g_mMainInfo->mChangeGameData;
            if (change.value("sGoGameType", "") == "gameList") change["sGoGameType"] = "";
            return rt::Value();
        });
        m.g_mLobbyUI_mc = lobby;
        m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("SLTEQ_Zone", patch->url(kZonePath), false, false, true, false, 1, 2, 120);
        ASSERT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        // Shown as the lobby shows its zone layer.
        root->addChild(loader);
        ASSERT_NE(Zone(), nullptr);
    }
    std::shared_ptr<EQZone> Root() { return std::dynamic_pointer_cast<EQZone>(loader->GetSwfControl()); }
    std::shared_ptr<MobileZoneEQ> Zone() { return Root() ? Root()->ezControllerAs<MobileZoneEQ>() : nullptr; }
    void Pass(const rt::Json& pkt) { Root()->ezRevProtocol(pkt); }
    static rt::Json ZoneList(const rt::Json& zones) {
        return {{"proto", "GWY2GCT_RSP_ZONE_LIST"}, {"payload", rt::Json{{"zone_list", zones}}.dump()}};
    }
    static rt::Json BothZones() {
        return rt::Json::array({{{"zone_name", "SLTEQ:COINTINY"}, {"zone_id", 31}},
                                {{"zone_name", "SLTEQ:COIN"}, {"zone_id", 32}}});
    }
    static rt::Json Entered(int64_t iZone, int64_t iResult = 0, const rt::Json& mReason = rt::Json::object()) {
        const rt::Json result = {{"result", iResult}, {"reason", mReason.dump()}};
        return {{"proto", "GWY2GCT_RSP_ENTER_ZONE"}, {"zone_id", iZone}, {"result", result.dump()}};
    }
    // The list asked for and answered.
    void Listed(const rt::Json& zones = BothZones()) {
        Root()->ezDoGetZoneList(false);
        Pass(ZoneList(zones));
    }
    void Click(int32_t i) {
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        Zone()->ViewAt("ZoneList_mc.Zone" + std::to_string(i) + "_mc")->dispatchEvent(click);
    }
    bool ButtonShown(int32_t i) { return Zone()->ViewAt("ZoneList_mc.Zone" + std::to_string(i) + "_mc")->visible(); }
    // The enter requests the gateway received, their zone ids in order.
    std::vector<int64_t> EnterRequests(size_t expect = 0) {
        loop.pumpUntil([&] { return Sent("GCT2GWY_REQ_ENTER_ZONE", base).size() >= expect; }, expect ? 2000 : 50);
        std::vector<int64_t> ids;
        for (const rt::Json& p : Sent("GCT2GWY_REQ_ENTER_ZONE", base)) ids.push_back(p.value("zone_id", int64_t{-1}));
        return ids;
    }

    std::shared_ptr<rt::Sprite> lobby = std::make_shared<rt::Sprite>();
    std::shared_ptr<bc::PicLoader> loader;
    int ready = 0;
    size_t base = 0;  // the gateway's packets from here on are the case's
};

TEST_F(RaceZone, ShowsBothZonesAndMarksTheGuideDoneAtEveryShowWithTheOffsetOnce) {
    auto& gct = *root->bc_g_mGCTParam;
    auto z = Zone();
    EXPECT_EQ(root->g_mZoneParam->sZoneTypeName, "eqslot");
    EXPECT_TRUE(root->g_mZoneParam->bNewbieFinish);
    EXPECT_FALSE(root->g_mZoneParam->bNewbieGuide);
    const double x = z->ViewAt("ZoneList_mc")->x();
    EXPECT_EQ(x, gct.bIsWidthScreen ? gct.iMobileModifyPosX : 0);
    root->g_mZoneParam->bNewbieFinish = false;
    z->ViewAt("ZoneList_mc")->setX(5);
    root->removeChild(loader.get());
    root->addChild(loader);
    EXPECT_TRUE(root->g_mZoneParam->bNewbieFinish) << "marked again at the second show";
    EXPECT_EQ(z->ViewAt("ZoneList_mc")->x(), 5) << "the offset is applied once";
    for (const char* part : {"ZoneList_mc.Zone0_mc.BG_mc", "ZoneList_mc.Zone1_mc.BG_mc", "ZoneList_mc.JPAnime1_mc.jp7",
                             "ZoneList_mc.JPAnime2_mc.jp1", "ZoneList_mc.freeticket"})
        EXPECT_NE(z->ViewAt(part), nullptr) << part;
    // The lobby hands on each zone action: the player's record (after a free ticket was used)
    // takes the ticket's mark away, any other action leaves it.
    auto mark = z->ViewAt("ZoneList_mc.freeticket");
    ASSERT_NE(mark, nullptr);
    mark->setVisible(true);
    z->ezNotifyZoneAction({{"proto", "DBA2GCT_RSP_OTHER_PL"}});
    z->ezNotifyZoneAction({{"hst_id", 1}});
    EXPECT_TRUE(mark->visible());
    z->ezNotifyZoneAction({{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"}});
    EXPECT_FALSE(mark->visible());
}

TEST_F(RaceZone, MatchesZoneNamesExactlyTheLastOfAKindWinning) {
    Listed(rt::Json::array({{{"zone_name", "DCEZON:COIN"}, {"zone_id", 5}},
                            {{"zone_name", "SLTEQ:COINX"}, {"zone_id", 6}},
                            {{"zone_name", "SLTEQ:COIN"}, {"zone_id", 7}},
                            {{"zone_name", "SLTEQ:COIN"}, {"zone_id", 9}},
                            {{"zone_name", "SLTEQ:COINTINY"}}}));
    auto z = Zone();
    EXPECT_EQ(z->g_ZoneID, 9);
    EXPECT_EQ(z->g_ZoneID_0, 0) << "an entry without its id names nothing";
    EXPECT_EQ(ready, 1);
    const auto asked = gateway.expectPacket(loop, "GCT2GWY_REQ_ZONE_LIST");
    ASSERT_TRUE(asked);
    EXPECT_EQ((*asked)["game_type"], "SLTEQ");
    // The small zone no list named: its button hides at the tap and nothing is sent.
    Click(0);
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_EQ(z->g_iClientAreaIndex, 0);
    Click(1);
    EXPECT_EQ(EnterRequests(1), std::vector<int64_t>({9}));
    EXPECT_EQ(root->g_mZoneParam->EQ_ZoneID, 9);
    EXPECT_FALSE(root->g_mZoneParam->EQ_smallzone);
    EXPECT_EQ(root->pages.back(), 4);
    // A later list that names the small zone takes its id; its button stays hidden for the life
    // of the screen.
    Listed();
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_TRUE(ButtonShown(1));
    EXPECT_EQ(z->g_ZoneID_0, 31);
}

TEST_F(RaceZone, TheGatewaysYesHandsTheSmallZoneToTheTableWithThePacketsPaused) {
    Listed();
    Click(0);
    EXPECT_EQ(EnterRequests(1), std::vector<int64_t>({31}));
    EXPECT_TRUE(root->g_mZoneParam->EQ_smallzone);
    Pass(Entered(31));
    auto& gct = *root->bc_g_mGCTParam;
    EXPECT_TRUE(gct.bPausePktRun);
    EXPECT_TRUE(gct.bPauseMainLoopCheck);
    EXPECT_EQ(Work(), "GameUI");
    EXPECT_EQ(root->g_mZoneParam->EQ_ZoneID, 31);
    // The table the shell loads asks for its match with the zone, and lifts the pause.
    ASSERT_TRUE(loop.pumpUntil([&] { return Table() && Table()->g_loadend; }));
    stage.pulse();
    const auto match = gateway.expectPacket(loop, "GCT2GWY_REQ_MATCH_TABLE");
    ASSERT_TRUE(match);
    EXPECT_EQ((*match)["zone_id"], 31);
    EXPECT_FALSE(gct.bPausePktRun);
}

TEST_F(RaceZone, AReplyForTheOtherZoneOrARefusalKeepsThePlayerOnTheZones) {
    Listed();
    Click(0);
    Click(1);
    EXPECT_EQ(EnterRequests(2), std::vector<int64_t>({31, 32}));
    Pass(Entered(31));
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, "wrong zone");
    EXPECT_EQ(root->boxes.back().iBtnMode, 0);
    EXPECT_EQ(root->pages.back(), 1);
    EXPECT_EQ(Work(), "LobbyUI");
    Pass(Entered(32, -3, {{"th", "<b>เต็ม</b>"}, {"en", "full"}}));
    EXPECT_EQ(root->boxes.back().sMeg, "<b>เต็ม</b>") << "the reason in the gateway's language, as plain text";
    EXPECT_EQ(Work(), "LobbyUI");
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
    Pass(Entered(32));
    EXPECT_EQ(Work(), "GameUI");
}

TEST_F(RaceZone, AnEmptyListAsksToLogInAgainAndAnUnreadableOneChangesNothing) {
    Root()->ezDoGetZoneList(false);
    Pass({{"proto", "GWY2GCT_RSP_ZONE_LIST"}, {"payload", "{not json"}});
    EXPECT_TRUE(root->boxes.empty());
    EXPECT_EQ(ready, 0);
    Pass(ZoneList(rt::Json::array()));
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes.back().sType, "Relogin");
    EXPECT_EQ(root->boxes.back().sMeg, "no zones yet");
    EXPECT_EQ(ready, 0);
}

TEST_F(RaceZone, EntersTheSmallZoneByItselfOncePerChangeGameRequest) {
    struct Case {
        const char* sLevel;
        int64_t iCoin;
        const char* sGo;
        bool bEnters;
    };
    const Case cases[] = {{kRookie, 99999, "SLTEQ", false}, {kRookie, 100000, "SLTEQ", true},
                          {"LEVEL-TWO", 0, "SLTEQ", true},  {"LEVEL-TWO", 0, "", false},
                          {"LEVEL-TWO", 0, "gameList", false}};
    auto& lobbyParam = *root->g_mLobbyParam;
    lobbyParam.sOrbLevelList[2] = "LEVEL-TWO";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sLevel) + " " + std::to_string(c.iCoin) + " " + c.sGo);
        base = gateway.receivedCount();
        root->g_mZoneParam->mZoneInfo["autoenter"] = nullptr;
        root->g_mPlayerParam->sPlayerLevel = c.sLevel;
        root->g_mPlayerParam->iPlayCoin = c.iCoin;
        root->g_mMainInfo->mChangeGameData["sGoGameType"] = c.sGo;
        Listed();
        Listed();
        EXPECT_EQ(EnterRequests(c.bEnters ? 1 : 0), c.bEnters ? std::vector<int64_t>({31}) : std::vector<int64_t>());
        EXPECT_EQ(root->g_mZoneParam->mZoneInfo["autoenter"] == true, c.bEnters);
        EXPECT_EQ(Zone()->g_iClientAreaIndex, -1) << "an automatic entry sets no area";
    }
    // Without the small zone in the list the button hides, nothing is sent, and the entry is spent.
    base = gateway.receivedCount();
    root->g_mZoneParam->mZoneInfo["autoenter"] = nullptr;
    root->g_mMainInfo->mChangeGameData["sGoGameType"] = "SLTEQ";
    Zone()->g_ZoneID_0 = 0;
    Listed(rt::Json::array({{{"zone_name", "SLTEQ:COIN"}, {"zone_id", 32}}}));
    EXPECT_TRUE(EnterRequests().empty());
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_EQ(root->g_mZoneParam->mZoneInfo["autoenter"], true);
}

TEST_F(RaceZone, BackKeyZoneErrorAndResetFollowTheZoneBeingEntered) {
    Listed();
    Click(1);
    auto z = Zone();
    Root()->ezZoneErrorBackToLobby(31);
    EXPECT_TRUE(root->boxes.empty()) << "another zone's disconnect changes nothing";
    Root()->ezZoneErrorBackToLobby(32);
    ASSERT_EQ(root->boxes.size(), 1u);
    EXPECT_EQ(root->boxes.back().sMeg, "the zone went away");
    EXPECT_EQ(z->g_iEnterZoneID, -1);
    EXPECT_EQ(z->g_iClientAreaIndex, -1);
    EXPECT_EQ(root->g_mZoneParam->EQ_ZoneID, 32) << "the hand-over record keeps its zone";
    // The back key asks the leave-the-app question (a box); code 8 counts only on the desktop build.
    for (auto [platform, code, boxes] : {std::tuple{"ios", 8u, 1u}, std::tuple{"pc", 8u, 2u},
                                         std::tuple{"ios", 16777238u, 3u}, std::tuple{"pc", 13u, 3u}}) {
        root->g_mLobbyParam->sPlatform = platform;
        Root()->ezRevMobileKeyEvent(code);
        EXPECT_EQ(root->boxes.size(), boxes) << platform << " " << code;
    }
}

}  // namespace
}  // namespace racetest
