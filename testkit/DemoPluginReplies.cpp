/*
 * Layers a mission list and its prize claim over the lobby's gateway rules. The zone-list request
 * decides whether the player record carries missions, and a claim changes the prize's status in
 * the records that follow. The three rules share one locked state, kept alive by their captures.
 */
#include "testkit/DemoPluginReplies.h"

#include <memory>
#include <mutex>

namespace testkit {

namespace {

// What the gateway knows of the player's missions; the rules run on the gateway's thread.
struct MissionState {
    std::mutex lock;
    bool bInGame = false;  // the mission's game was the last one asked for its zone list
    bool bClaimed = false;
};

// Takes the state's lock itself, so a caller must have released it: the mutex is not recursive.
rt::Json WithMissions(const DemoLobbyWorld& world, const DemoMissionWorld& mission,
                      MissionState& state) {
    rt::Json record = DemoPlayerRecord(world);
    std::lock_guard<std::mutex> hold(state.lock);
    if (!state.bInGame) return record;
    const rt::Json missions = {
        {"hst_id", world.iHstID},
        {"mission_step", 1},
        {"mission",
         {{{"activity_id", mission.iActivityID},
           {"activity_desc", mission.sDesc},
           {"prize_code", mission.sPrize},
           {"prize_status", state.bClaimed ? 2 : 1}},
          {{"activity_id", mission.iActivityID + 1},
           {"activity_desc", "Win three dice rounds"},
           {"prize_code", "1,500 coins"},
           {"prize_status", 0}}}}};
    // Stored as JSON text, not as a nested object, so a reader parses this field again.
    record["misspayload"] = missions.dump();
    return record;
}

}  // namespace

void ScriptDemoMissionPrize(TestGateway& gateway, const DemoLobbyWorld& world,
                            const DemoMissionWorld& mission) {
    auto state = std::make_shared<MissionState>();
    // Fetched before the new rule replaces it, so that the request can still be passed on to it.
    const TestGateway::Reply zones = gateway.ruleFor("GCT2GWY_REQ_ZONE_LIST");
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [zones, state, mission](const rt::Json& p) {
        {
            std::lock_guard<std::mutex> hold(state->lock);
            // Asking for another game's list turns this off again, and the missions leave the
            // record.
            state->bInGame = p.value("game_type", "") == mission.sGameType;
        }
        return zones ? zones(p) : std::vector<std::string>{};
    });
    gateway.onPacket("GCT2GWY_REQ_PLAYERINFO", [world, mission, state](const rt::Json&) {
        return std::vector<std::string>{WithMissions(world, mission, *state).dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_GET_PRIZE", [world, mission, state](const rt::Json& p) {
        {
            std::lock_guard<std::mutex> hold(state->lock);
            // The prize is paid once, into the coins the record reports.
            if (p.value("activity_id", int64_t{-1}) == mission.iActivityID && !state->bClaimed) {
                state->bClaimed = true;
                if (world.wallet) world.wallet->Put(mission.iPrizeCoins);
            }
        }
        return std::vector<std::string>{WithMissions(world, mission, *state).dump()};
    });
}

}  // namespace testkit
