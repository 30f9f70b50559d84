// The games' mission plug-in claims a prize and waits (the lobby's small loading page and its 10 s
// process watch): every reply the gateway can send, none, and the connection closing, through
// the real poker lobby, mission plug-in and shell. Each row ends past the watch with the player
// able to act, on the screen the plug-in names.
#include <string>
#include <vector>

#include "OrbAPI/MissionViewBase.h"
#include "OrbAPI/PluginDocument.h"
#include "app/MainInfo.h"
#include "tests/apps/pc/HeldAtZoneList.h"

namespace {

constexpr int64_t kPrize = 7001;

enum class ClaimReply { Granted, NotMine, NoSelectingId, PayloadNotJson, NotJson, None, Closed };

struct ClaimRow {
    const char* name;
    ClaimReply reply;
};

class MissionClaim : public HeldAtZoneList, public ::testing::WithParamInterface<ClaimRow> {
protected:
    // The demo's player record, with the mission record `missions` (or as `text`).
    rt::Json Record(const rt::Json& missions) {
        const testkit::TestGateway::Reply asked = gateway->ruleFor("GCT2GWY_REQ_PLAYERINFO");
        rt::Json record;
        if (asked) {
            for (const std::string& text : asked(testkit::Named("GCT2GWY_REQ_PLAYERINFO")))
                record = rt::Json::parse(text, nullptr, false);
        }
        if (!record.is_object()) record = testkit::Named("DBA2GCT_RSP_PLAYERINFO_PL");
        record["misspayload"] = missions.is_string() ? missions : rt::Json(missions.dump());
        return record;
    }
    rt::Json Missions(int32_t iStatus, bool bWithId = true, int64_t iHstID = -1) {
        rt::Json m = {{"mission_step", 1},
                      {"mission",
                       {{{"activity_id", kPrize},
                         {"activity_desc", "Play ten hands"},
                         {"prize_code", "500 coins"},
                         {"prize_status", iStatus}},
                        {{"activity_id", kPrize + 1},
                         {"activity_desc", "Win three hands"},
                         {"prize_code", "1,500 coins"},
                         {"prize_status", 0}}}}};
        if (bWithId) m["hst_id"] = iHstID < 0 ? Root().g_mPlayerParam->iHstID : iHstID;
        return m;
    }
    std::shared_ptr<OrbAPI::MissionViewBase> Missions() {
        auto doc =
            std::dynamic_pointer_cast<OrbAPI::PluginDocument>(Lobby()->GetModuleRoot("MissionUI"));
        auto view = doc ? doc->ezControllerAs<OrbAPI::MissionViewBase>() : nullptr;
        return view && view->stage() ? view : nullptr;
    }
    std::vector<std::string> Answer(ClaimReply reply) {
        switch (reply) {
            case ClaimReply::Granted:
                return {Record(Missions(2)).dump()};
            case ClaimReply::NotMine:
                return {Record(Missions(1, true, Root().g_mPlayerParam->iHstID + 1)).dump()};
            case ClaimReply::NoSelectingId:
                return {Record(Missions(1, false)).dump()};
            case ClaimReply::PayloadNotJson:
                return {Record(rt::Json("{\"hst_id\":")).dump()};
            case ClaimReply::NotJson:
                return {"{\"proto\":\"DBA2GCT_RSP_PLAYERINFO_PL\",\"misspayload\":"};
            default:
                return {};
        }
    }
};

TEST_P(MissionClaim, ThePlayerCanActOnTheMissionsOrTheShellsBox) {
    const ClaimRow& row = GetParam();
    // A prize waits: the lobby opens the game's missions by itself over the zone list.
    gateway->send(Record(Missions(1)).dump());
    for (int i = 0; i < 200 && !(Missions() && Lobby()->GetNowWorkName() == "Mission"); ++i) Step();
    auto view = Missions();
    ASSERT_TRUE(view) << Tail();
    Steps(30);  // the slide
    const ClaimReply reply = row.reply;
    // Made here: the gateway's rules run on its own thread, where its rules are not to be read.
    const std::vector<std::string> answer = Answer(reply);
    gateway->onPacket("GCT2GWY_REQ_GET_PRIZE", [answer](const rt::Json&) { return answer; });
    auto claim = view->List()->ViewAt("MissionFun_mc.Item0_mc.Fun_mc");
    ASSERT_TRUE(claim);
    ASSERT_TRUE(run->PressControl(*claim));
    Steps(4);
    bool claimed = false;
    for (const std::string& text : gateway->received()) {
        const rt::Json sent = rt::Json::parse(text, nullptr, false);
        claimed =
            claimed || (sent.is_object() && sent.value("proto", "") == "GCT2GWY_REQ_GET_PRIZE" &&
                        sent.value("activity_id", int64_t{0}) == kPrize);
    }
    ASSERT_TRUE(claimed) << "the press claimed the prize";
    if (reply == ClaimReply::Closed) gateway->closeClient();
    // Past the 10 s watch and the box's fade.
    Steps(280);
    if (reply == ClaimReply::None || reply == ClaimReply::NotJson || reply == ClaimReply::Closed) {
        EXPECT_TRUE(Root().g_mMsgBoxUI_mc && Root().g_mMsgBoxUI_mc->visible()) << Tail();
    } else {
        EXPECT_EQ(Lobby()->GetNowWorkName(), "Mission");
        if (reply == ClaimReply::Granted) {
            EXPECT_EQ(view->g_mMissionList[0].value("prize_status", 0), 2);
        }
        EXPECT_LE(Root().bc_g_mGCTParam->iLoadingStatus, 1);
    }
    const testkit::Liveness live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
}

const ClaimRow kRows[] = {{"Granted", ClaimReply::Granted},
                          {"AnotherPlayersMissions", ClaimReply::NotMine},
                          {"MissionsWithoutTheirPlayer", ClaimReply::NoSelectingId},
                          {"MissionsNotJson", ClaimReply::PayloadNotJson},
                          {"RecordNotJson", ClaimReply::NotJson},
                          {"NoReply", ClaimReply::None},
                          {"ConnectionClosed", ClaimReply::Closed}};

std::string RowName(const ::testing::TestParamInfo<ClaimRow>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Replies, MissionClaim, ::testing::ValuesIn(kRows), RowName);

}  // namespace
