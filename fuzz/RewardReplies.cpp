// The lobby's reward replies as the web services and the gateway send them: the check-in,
// missions and chest replies through the shell's HTTP router into the real panels (the first
// byte picks the tag and the work, the rest is the body as it arrives), and the wheel's two
// replies through their readers into the wheel. No body may make the router throw, and a reply
// the reader refuses must leave the panels as they were.
#include <array>
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "app/RewardReplies.h"
#include "lobby_screens/LuckyRoulette.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"

namespace {

std::shared_ptr<app::Main> MakeShell(fuzz::ClientRig& rig) {
    auto domain = rt::ApplicationDomain::application();
    domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                     "/assets/packages/lobby_rewards.json"));
    auto m = std::make_shared<app::Main>();
    rig.stage.addChild(m);
    m->g_mLobbyUI_mc = std::make_shared<rt::MovieClip>();
    m->g_DailyCheckin_mc = domain->instance("DailyCheckin");
    m->g_DayMissionUI = domain->instance("DayMissionUI");
    m->g_mRTMsgLayer_mc->addChild(m->g_DailyCheckin_mc);
    m->g_mRTMsgLayer_mc->addChild(m->g_DayMissionUI);
    m->BuildRewardUI();
    if (!m->g_mRTMsgLayer_mc->parent()) m->addChild(m->g_mRTMsgLayer_mc);
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("rewardreplies");
    static std::shared_ptr<app::Main> shell = MakeShell(*rig);
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size == 0) return 0;
    static constexpr std::array<const char*, 7> kTags = {
        "SignIn", "DailyMission", "GetTheChest", "GCT2WEB_REQ_PLAYERINFO",
        "GCT2WEB_REQ_INVITE_CODE", "", "WHEEL"};
    static constexpr std::array<const char*, 3> kWorks = {"LobbyUI", "GameUI", "PatchBackLobbyUI"};
    const std::string tag = kTags[data[0] % kTags.size()];
    shell->bc_g_mGCTParam->sNowWorkName = kWorks[(data[0] / kTags.size()) % kWorks.size()];
    const std::string body(fuzz::text(data + 1, size - 1));
    if (tag != "WHEEL") {
        const rt::Json before = shell->g_SignInObj;
        shell->bcRevHTTPRsp(body, tag);
        if (tag == "SignIn") {
            rt::Json j = rt::Json::parse(body, nullptr, false);
            bool ok = !j.is_discarded();
            if (ok) {
                try {
                    (void)app::RewardReplies::ReadSignIn(j);
                } catch (const std::exception&) {
                    ok = false;
                }
            }
            fuzz::check(ok || shell->g_SignInObj == before, "a refused check-in is not kept");
        }
        return 0;
    }
    rt::Json pkt = rt::Json::parse(body, nullptr, false);
    if (pkt.is_discarded()) return 0;
    auto wheel = std::dynamic_pointer_cast<lobby_screens::LuckyRoulette>(shell->g_LuckyRoulette);
    try {
        const auto info = app::RewardReplies::ReadWheelInfo(pkt);
        wheel->setLuckWheel(info.last_spin_count, info.next_spin_seconds, info.spin_prize);
    } catch (const std::exception&) {
    }
    try {
        const auto spin = app::RewardReplies::ReadWheelSpin(pkt);
        if (!spin.congrats_msg.empty()) wheel->startGame(spin.sWinType, spin.iWinAmount);
    } catch (const std::exception&) {
    }
    return 0;
}
