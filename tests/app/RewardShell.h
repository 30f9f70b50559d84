// The real shell with the lobby's reward package in the application's domain, so that its
// check-in panel, missions panel, gift-list menu, friend-gift popup and lucky wheel are the real
// views over their clips; the lobby controller and the table module are recording test modules,
// and the operator's web service is the testkit's web server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "lobby_screens/DailyCheckin.h"
#include "lobby_screens/DayMissionUI.h"
#include "lobby_screens/GiftListMenu.h"
#include "lobby_screens/LuckyRoulette.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "testkit/TestWebServer.h"
#include "tests/app/RoutingFixture.h"

namespace rewardtest {

using routingtest::Reached;
using Strings = std::vector<std::string>;

inline void LoadRewardPackage() {
    static const bool loaded = [] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_rewards.json"));
        return true;
    }();
    (void)loaded;
}

inline void Click(const std::shared_ptr<rt::DisplayObject>& obj) {
    ASSERT_NE(obj, nullptr);
    rt::MouseEvent click("click");
    obj->dispatchEvent(click);
}

inline std::shared_ptr<rt::MovieClip> ClipAt(const rt::DisplayObjectContainer& root,
                                             const std::string& sPath) {
    const rt::DisplayObjectContainer* at = &root;
    std::shared_ptr<rt::MovieClip> clip;
    size_t from = 0;
    while (at) {
        const size_t dot = sPath.find('.', from);
        clip = std::dynamic_pointer_cast<rt::MovieClip>(
            at->getChildByName(sPath.substr(from, dot - from)));
        if (dot == std::string::npos || !clip) break;
        at = clip.get();
        from = dot + 1;
    }
    return clip;
}

inline std::string TextAt(const rt::DisplayObjectContainer& parent, const std::string& sName) {
    auto t = std::dynamic_pointer_cast<rt::TextField>(parent.getChildByName(sName));
    return t ? t->text() : "<none>";
}

class RewardShell : public routingtest::RoutingFixture {
protected:
    RewardShell() { LoadRewardPackage(); }

    // The shell past its start-up with a recording lobby and table module, in `work`, its reward
    // paths on the test web server.
    void Begin(const std::string& work = "LobbyUI") {
        Started();
        WithLobby();
        shell->g_mLobbyUI_mc->setDynamicMethod("SignIn", [](const rt::Args& a) {
            Reached().push_back("lobby:SignIn " + a.at(0).toString());
            return rt::Value();
        });
        shell->bc_g_mGCTParam->sNowWorkName = work;
        auto& paths = *shell->g_mLobbyPathList;
        paths.sEveryMissionLinkUrl = web.url("/gf/orb_personal/signIn");
        paths.sDailyMission = web.url("/gf/orb_personal/th/dailyMission");
        paths.sGetPrize = web.url("/gf/orb_personal/th/dailyMission/sendFootstepPrize");
        shell->g_mPlayerParam->iHstID = 4242;
        shell->bc_g_mLocalSetting->sSessionKey = "reward-session-key";  // the player is logged in
        shell->g_mLanguageObj["MainMsg16"] = "ERR16";
        shell->g_mLanguageObj["MainMsg18"] = "ERR18";
        Reached().clear();
    }
    std::shared_ptr<lobby_screens::DailyCheckin> Checkin() const {
        return std::dynamic_pointer_cast<lobby_screens::DailyCheckin>(shell->g_DailyCheckin_mc);
    }
    std::shared_ptr<lobby_screens::DayMissionUI> Missions() const {
        return std::dynamic_pointer_cast<lobby_screens::DayMissionUI>(shell->g_DayMissionUI);
    }
    std::shared_ptr<lobby_screens::LuckyRoulette> Wheel() const {
        return std::dynamic_pointer_cast<lobby_screens::LuckyRoulette>(shell->g_LuckyRoulette);
    }
    std::shared_ptr<lobby_screens::GiftListMenu> Menu() const {
        return std::dynamic_pointer_cast<lobby_screens::GiftListMenu>(shell->g_GiftList_mc);
    }
    // Runs the loop until the shell's one HTTP request has come back.
    void AwaitReply() {
        ASSERT_TRUE(loop.pumpUntil([&] { return !shell->bcHTTPReqPending(); }));
    }

    testkit::TestWebServer web;
};

// A check-in reply: seven coin prizes of (day + 1) x 100.
inline rt::Json SignInBody(bool bToday, int32_t iDays) {
    rt::Json prizes = rt::Json::array();
    for (int i = 0; i < 7; ++i)
        prizes.push_back({{"prizeMsg", "P" + std::to_string(i)},
                          {"prizeAmount", (i + 1) * 100},
                          {"prizeType", i == 6 ? "ticket" : "coin"}});
    return {{"signInPrizes", prizes},
            {"isTodaySignIn", bToday},
            {"continusSignedDays", iDays},
            {"message", "m"}};
}

inline rt::Json MissionEntry(std::optional<bool> done, const std::string& title, int64_t status,
                             int64_t finish, const std::string& game = "") {
    rt::Json e = {{"pic", 2},         {"title", title},   {"game_type", game},
                  {"step", 3},        {"status", status}, {"finish", finish}};
    if (done) e["is_completed"] = *done;
    return e;
}

inline rt::Json MissionsBody(int64_t iSteps, rt::Json qb8, bool bGot5 = false) {
    return {{"result",
             {{"footstep",
               {{"nowSteps", iSteps},
                {"is_GOT_DAILY_FOOT_5", bGot5},
                {"is_GOT_DAILY_FOOT_10", false},
                {"is_GOT_DAILY_FOOT_15", false}}},
              {"QB8", std::move(qb8)},
              {"VOX", rt::Json::array({MissionEntry(false, "v", 0, 1)})},
              {"other", rt::Json::array()}}}};
}

}  // namespace rewardtest
