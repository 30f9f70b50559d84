// Packets as the lobby hands them to the race zone: the zone list with its payload text and its
// entries, the enter-zone reply with its result and reason texts, and the jackpot notice. The
// first byte picks a packet name (or keeps the input's own), the rest is the packet's JSON text,
// or, when it is not an object, the text of its nested fields. Nothing may crash, the zone ids
// come only from a zone list, and the packet pause only from a yes for the zone being entered.
// The zone is the real module with its drawings, loaded by the real lobby through the shell and
// fed by the core's packet step; after each input the clock runs past the longest watch and the
// player must still be able to act.
#include <array>
#include <memory>
#include <string>

#include "BasicClient/Parameters/GCTParameter.h"
#include "FuzzInput.h"
#include "ShellRig.h"
#include "modules/race/zone/MobileZoneEQ.h"

namespace {

constexpr const char* kModules = "/TH/IOSEQNTW/GameSwf/";

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        const std::string folder = kModules;
        auto* made = new fuzz::ShellRig(
            "racezone",
            {{folder + "ZoneUI.pkg", "race_zone.pkg"},
             {folder + "SettingUI.pkg", "race_setting.pkg"},
             {folder + "MissionUI.pkg", "race_mission.pkg"},
             {"/lobby/GameListUI.pkg", "GameListUI.pkg"}},
            [folder](fuzz::ShellRig& r) {
                auto& m = *r.shell;
                m.g_mOrbParam->sGameType = "SLTEQ";
                m.g_mOrbParam->iLoadSWFUIMode = 1;
                auto& paths = *m.g_mLobbyPathList;
                paths.sGameMenuFileName = r.Url("/lobby/GameListUI.pkg");
                paths.sExternalGamePath = r.Url("/TH/IOSEQNTW/");
                paths.sLobbyBGFileName = r.Url(folder + "LobbyBG.pkg");  // none: the lobby goes on
                paths.sZoneUIFileName = r.Url(folder + "ZoneUI.pkg");
                paths.sSettingUIFileName = r.Url(folder + "SettingUI.pkg");
                paths.sMissionUIFileName = r.Url(folder + "MissionUI.pkg");
                paths.sGameUIFileName = r.Url(folder + "TableMain.pkg");
            });
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<modules::race::MobileZoneEQ> Running() {
    return Rig().ShownZone<modules::race::MobileZoneEQ>();
}

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    // The lobby's module chain done: its last step asks for the player's multi-info.
    rig.EnterLobbyGame([] { return Running() && Rig().Sent("GCT2GWY_REQ_DBAINFO"); });
    rig.AnswerRequests(rig.LobbyEntryAnswers("SLTEQ", 31));
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto& rig = Rig();
    // An input starts on the shown zone: a hand-over or a time-out of the last one has the next
    // enter the zone again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Running()) EnterScreen();
    auto zone = Running();
    if (!zone) fuzz::Finding("the race zone did not come up");
    auto& shell = rig.shell;
    static constexpr std::array<const char*, 3> kNames = {
        "GWY2GCT_RSP_ZONE_LIST", "GWY2GCT_RSP_ENTER_ZONE", "GWY2GCT_NTF_JACKPOT"};
    const std::string text(fuzz::text(data + 1, size - 1));
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"payload", text}, {"result", text}, {"zone_id", text},
                          {"type", text},    {"jp_money", text}};
    }
    const size_t pick = data[0] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    const std::string proto = packet.value("proto", rt::Json()).is_string() ? packet["proto"].get<std::string>() : "";
    auto& gct = *shell->bc_g_mGCTParam;
    gct.bPausePktRun = false;
    // A zone is being entered, so a yes for it may hand over.
    zone->g_iEnterZoneID = 31;
    const int32_t big = zone->g_ZoneID, small = zone->g_ZoneID_0;
    rig.Deliver(packet);
    fuzz::check(proto == "GWY2GCT_RSP_ZONE_LIST" || (zone->g_ZoneID == big && zone->g_ZoneID_0 == small),
                "only a zone list sets the zone ids");
    fuzz::check(
        !gct.bPausePktRun || proto == "GWY2GCT_RSP_ENTER_ZONE" || shell->PacketStepStoppedByError(),
        "only the enter-zone reply (or the packet error) pauses the packets");
    rig.Settle();
    rig.CheckLive();
    return 0;
}
