// The race zone's failure table: the zone module loaded from the patch server and shown inside a
// lobby stand-in on the shell's main layer (the stand-in passes the packets it does not handle to
// the zone, as the lobby does); the gateway answers the zone list, then each row's answer to the
// enter-zone request that a tap on a zone button sends. After the answer and every watch the
// player can act, on the screen the zone's rules name.
#include <gtest/gtest.h>

#include "BasicClient/PicLoader.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/display/Sprite.h"
#include "tests/modules/race/RaceLivenessFixture.h"

namespace racetest {
namespace {

using modules::race::EQZone;
using modules::race::MobileZoneEQ;

rt::Json ZoneEnterAnswer(rt::Json zoneID, const std::string& result) {
    rt::Json p = {{"proto", "GWY2GCT_RSP_ENTER_ZONE"}, {"result", result}};
    if (!zoneID.is_null()) p["zone_id"] = zoneID;
    return p;
}
std::string ZoneResult(int64_t iResult, const std::string& sReason = "") {
    return rt::Json{{"result", iResult}, {"reason", rt::Json{{"th", sReason}}.dump()}}.dump();
}

// What the player is left with: a box with this text, over the zone list whose buttons take a
// tap again once it is closed; or the shell's automatic login again.
enum class ZoneThen { Box, LoginAgain };

struct ZoneRow {
    const char* name;
    std::vector<std::string> answer;  // the gateway's texts; none: no answer
    bool close = false;               // the gateway closes the connection instead
    ZoneThen then = ZoneThen::Box;
    const char* box = "";
};

void PrintTo(const ZoneRow& row, std::ostream* os) { *os << row.name; }

class RaceZoneLive : public RaceLivenessFixture, public ::testing::WithParamInterface<ZoneRow> {
protected:
    void SetUp() override {
        RaceLivenessFixture::SetUp();
        if (HasFatalFailure()) return;
        Serve("/TH/EQ/GameSwf/ZoneUI.pkg",
              std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages" / "race_zone.pkg");
        auto& m = *root;
        m.g_mZoneParam->EQ_ZoneID = 0;
        m.g_mMainInfo->mLogin2 = {{"jackpot_eqp", 5000000}, {"jackpot_eqp_tiny", 42}};
        lobby->setName("LobbyUI");
        lobby->setDynamicMethod("LobbyIsReady", [this](const rt::Args&) {
            ++ready;
            return rt::Value();
        });
        lobby->setDynamicMethod("ezRevProtocol", [this](const rt::Args& a) {
            if (auto zone = Root(); zone && !a.empty()) zone->ezRevProtocol(a[0].toJson());
            return rt::Value();
        });
        m.g_mLobbyUI_mc = lobby;
        m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        m.g_mMainLayer_mc->addChild(lobby);
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("SLTEQ_Zone", patch->url("/TH/EQ/GameSwf/ZoneUI.pkg"), false, false, true, false, 1, 2, 120);
        ASSERT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        lobby->addChild(loader);
        ASSERT_NE(Zone(), nullptr);
        gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [](const rt::Json&) {
            const rt::Json zones = rt::Json::array({{{"zone_name", "SLTEQ:COINTINY"}, {"zone_id", 31}},
                                                    {{"zone_name", "SLTEQ:COIN"}, {"zone_id", 32}}});
            return testkit::One({{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                                 {"payload", rt::Json{{"zone_list", zones}}.dump()}});
        });
        // The lobby asks for the list once it has entered the game.
        Root()->ezDoGetZoneList(false);
        ASSERT_TRUE(loop.pumpUntil([&] {
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
            return ready == 1;
        }));
        const testkit::Liveness live = Live();
        EXPECT_TRUE(live.canAct) << live.why;
    }
    std::shared_ptr<EQZone> Root() { return std::dynamic_pointer_cast<EQZone>(loader->GetSwfControl()); }
    std::shared_ptr<MobileZoneEQ> Zone() { return Root() ? Root()->ezControllerAs<MobileZoneEQ>() : nullptr; }
    std::shared_ptr<rt::DisplayObject> Button(int i) {
        return Zone()->ViewAt("ZoneList_mc.Zone" + std::to_string(i) + "_mc");
    }

    std::shared_ptr<rt::Sprite> lobby = std::make_shared<rt::Sprite>();
    std::shared_ptr<bc::PicLoader> loader;
    int ready = 0;
};

TEST_P(RaceZoneLive, AfterAnyAnswerToEnteringTheSmallZoneThePlayerCanAct) {
    const ZoneRow& row = GetParam();
    const std::vector<std::string> answer = row.answer;
    gateway.onPacket("GCT2GWY_REQ_ENTER_ZONE", [answer](const rt::Json&) { return answer; });
    if (row.close) {
        gateway.onPacket("GCT2GWY_REQ_ENTER_ZONE", [this](const rt::Json&) {
            gateway.closeClient();
            return std::vector<std::string>{};
        });
    }
    ASSERT_TRUE(Press(*Button(0))) << "the small zone's button is out of reach";
    ASSERT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_ENTER_ZONE", {{"zone_id", 31}}));
    PastEveryWatch();
    if (row.then == ZoneThen::LoginAgain) {
        EXPECT_GE(root->autoLogins, 1) << "the shell logs in again";
        EXPECT_TRUE(root->boxes.empty()) << root->boxes.front().sMeg;
    } else {
        EXPECT_EQ(root->autoLogins, 0);
        EXPECT_EQ(BoxText(), row.box);
        EXPECT_EQ(root->bc_g_mGCTParam->iLoadingStatus, 1) << "the overlay is hidden";
        const testkit::Liveness boxed = Live();
        EXPECT_TRUE(boxed.canAct) << boxed.why;
        EXPECT_EQ(boxed.how.rfind("a message box", 0), 0u) << boxed.how;
        ASSERT_TRUE(PressBoxButton());
        PastEveryWatch(1000);
        EXPECT_TRUE(Zone()->stage() && Button(0)->visible() && Button(1)->visible());
    }
    // The login road past this point is the shell's own (its login screen is not in this fixture).
    if (row.then == ZoneThen::LoginAgain) return;
    const testkit::Liveness live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find("/Zone"), std::string::npos) << "the zone list again: " << live.how;
}

// The zone screen lies over the lobby's info bar and its game menu button (the bar's top band and
// its left column, in the design's units); nothing of it may take their touches, or the player
// has no way off the zone screen but quitting.
TEST_F(RaceZoneLive, TheZoneScreenLeavesTheLobbysInfoBarInReach) {
    auto screen = Zone()->g_mScreen;
    auto list = Zone()->ViewAt("ZoneList_mc");
    ASSERT_TRUE(screen && list);
    std::vector<rt::Point> covered;
    auto probe = [&](double x, double y) {
        const rt::Point at = list->localToGlobal({x, y});
        for (const rt::DisplayObject* o = stage.hitTarget(at.x, at.y); o; o = o->parent())
            if (o == screen.get()) covered.push_back({x, y});
    };
    for (double x = 0; x < 480; x += 8)
        for (double y = 0; y < 84; y += 6) probe(x, y);
    for (double y = 84; y < 320; y += 6)
        for (double x = 0; x < 44; x += 6) probe(x, y);
    EXPECT_TRUE(covered.empty()) << covered.size() << " places of the bar covered, the first at "
                                 << covered.front().x << ", " << covered.front().y;
}

const ZoneRow kZoneRows[] = {
    {"Refused", {ZoneEnterAnswer(31, ZoneResult(3, "the zone is full")).dump()}, false, ZoneThen::Box, "the zone is full"},
    {"ForTheOtherZone", {ZoneEnterAnswer(32, ZoneResult(0)).dump()}, false, ZoneThen::Box, "wrong zone"},
    {"ResultNotJson", {ZoneEnterAnswer(31, "{not json").dump()}, false, ZoneThen::LoginAgain},
    {"NoZoneId", {ZoneEnterAnswer(nullptr, ZoneResult(0)).dump()}, false, ZoneThen::LoginAgain},
    {"ZoneIdAText", {ZoneEnterAnswer("31", ZoneResult(0)).dump()}, false, ZoneThen::LoginAgain},
    {"NotJsonAtAll", {"GWY2GCT_RSP_ENTER_ZONE garbage"}, false, ZoneThen::LoginAgain},
    {"NoAnswer", {}, false, ZoneThen::LoginAgain},
    {"ConnectionClosed", {}, true, ZoneThen::LoginAgain},
};

INSTANTIATE_TEST_SUITE_P(EnterZone, RaceZoneLive, ::testing::ValuesIn(kZoneRows),
                         [](const ::testing::TestParamInfo<ZoneRow>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace racetest
