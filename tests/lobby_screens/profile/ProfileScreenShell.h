// The real root object on the manual clock around the lobby's profile, account-link and service
// screens, with the screens' clip package in the application domain and the testkit's web and
// patch servers on 127.0.0.1 for the web service and the game's profile plug-in. The lobby
// controller is a stand-in that notes the calls the screens make by name and hands the profile
// replies to the card, as the controller does; the shell's decoding of a web reply (a body that
// is not JSON ends the watch, closes the card and shows the decode box) is done here the same way.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ShellFixture.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "lobby_screens/ScreenKit.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/io/Encoding.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"
#include "testkit/DemoLobbyProfile.h"
#include "OrbAPI/PluginDocument.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"

namespace screentest {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A package source packed as the patch server serves it.
inline std::string PackedText(const std::filesystem::path& source) {
    const rt::Bytes bytes = testpkg::pack(ReadText(source));
    return std::string(bytes.begin(), bytes.end());
}

// The root object: boxes keep their button's callback, loading pages can be watched; web
// replies are decoded and routed.
class ScreenMain : public RecordingMain {
public:
    rt::Callback lastBoxFun;
    std::function<void(int32_t)> onLoadingPage;  // runs as the shell shows a loading page
    void bcSetLoadingPage(int32_t iStatus, const std::string& sTip = "") override {
        if (onLoadingPage) onLoadingPage(iStatus);
        RecordingMain::bcSetLoadingPage(iStatus, sTip);
    }
    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData, bool bQuick,
                           const rt::Callback& mFun) override {
        if (bShow) lastBoxFun = mFun;
        RecordingMain::bcSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuick, mFun);
    }
    void bcRevHTTPRsp(const std::string& sInfo, const std::string& sMsg) override {
        rt::Json reply = rt::Json::parse(sInfo, nullptr, false);
        if (reply.is_discarded() || !reply.is_object()) {
            bcKillWatchProcess();
            if (g_mLobbyUI_mc) g_mLobbyUI_mc->tryCallMethod("LeaveProfileUI");
            bcSetMegBoxStatus(true, "Normal", GetShownLanguageText("MainMsg16") + " " + sMsg, 0, {},
                              false, nullptr);
            return;
        }
        if (!reply.contains("proto")) return;
        if (g_mLobbyUI_mc) g_mLobbyUI_mc->tryCallMethod("ezRevProtocol", {rt::Value(reply)});
    }
};

class ScreenFixture : public ShellFixture {
protected:
    ScreenFixture() {
        rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
        LoadScreenPackage();
        lobby_screens::LinkProfileScreens();
        bc::PicLoader::SetModuleFileExt(".pkg");
        // As in the program: the card's slide snapshot is painted by the renderer.
        rt::installBitmapDrawHandler();

        main = std::make_shared<ScreenMain>();
        root = main;
        root->g_mOrbParam->LoadBuildSettings(ShippedSettings(), "Linux");
        stage.addChild(root);
        loop.advance(1600);
        root->bc_g_mGCTParam->sNowWorkName = "LobbyUI";
        root->bc_g_mGCTParam->iMobileStageW = 480;
        root->bc_g_mGCTParam->iMobileStageH = 320;
        root->bc_g_mGCTParam->iMobileScale = 1;
        root->bc_g_mGCTParam->sNickname = "Tester";
        root->bc_g_mLocalSetting->sSessionKey = "profile-session-key";  // logged in
        root->g_mPlayerParam->iHstID = 1001;
        root->g_mPlayerParam->iPlayCoin = 500;
        root->g_mPlayerParam->iPoint = 1234567;
        root->g_mOrbParam->sGameType = "TXHZON";
        root->g_mOrbParam->sGameTypeWeb = "TXH";
        root->g_mOrbParam->sDevLang = "th";
        root->g_mOrbParam->sWebIP = "127.0.0.1:" + std::to_string(web.port());
        root->g_mLanguageObj = {{"ProfileMsg0", "PM0"}, {"ProfileMsg1", "PM1"},
                                {"ProfileMsg2", "PM2"}, {"LobbyMsg3", "LM3"},
                                {"LobbyMsg4", "LM4"},   {"LobbyMsg6", "LM6"},
                                {"MainMsg16", "MM16"},  {"SocialMsg0", "SM0"},
                                {"MainMsg5", "MM5"},    {"MainMsg6", "MM6"},
                                {"SettingMsg0", "Link now, &p0!"}, {"SettingMsg1", "SM1"},
                                {"SettingMsg2", "SM2"}};
        auto& paths = *root->g_mLobbyPathList;
        paths.sProfileDataUrl = web.url(std::string(testkit::kDemoProfilePath) + "?");
        paths.sAccountLinkInfoUrl = web.url("/orbm_login/login_checkAccountTransfer.action?");
        paths.sProfileUIFileName = patch.url("/TXH/ProfileInfo.pkg");
        paths.sOrbAvatarPic = web.url("/OrbImage/personal_images/th/");
        paths.sOrbGuildPic = web.url("/OrbImage/guild/");
        paths.sOrbMedalPic = web.url("/OrbImage/member/medal_icon/");
        paths.sDefaultGuildPicLinkUrl = web.url("/OrbImage/guild/defaultGuildImg.png");
        patch.on("/TXH/ProfileInfo.pkg",
                 testkit::Reply::text(
                     PackedText(CASINO_SOURCE_DIR "/assets/packages/poker_profileinfo.json")));

        lobby = std::make_shared<rt::MovieClip>();
        for (const char* m :
             {"SetUIVisibleStatus", "UpdateLobbyPlayerInfo", "EnterWebMsgBoard", "EnterMobileStore",
              "LeaveAccountManage", "EnterWebAccountLink", "EnterWebAccountLinkHK",
              "EnterWebChangeRoleSound", "LeaveServiceUI", "CloseGetLot", "EnterSetting",
              "EnterWebGameHelp", "EnterAccountManage", "EnterBankUI"}) {
            const std::string name = m;
            lobby->setDynamicMethod(name, [this, name](const rt::Args& a) {
                std::string call = name + "(";
                for (size_t i = 0; i < a.size(); ++i)
                    call += (i ? "," : "") + (a[i].isJson() ? a[i].toJson().dump() : a[i].toString());
                lobbyCalls.push_back(call + ")");
                return rt::Value();
            });
        }
        lobby->setDynamicMethod("LeaveProfileUI", [this](const rt::Args&) {
            lobbyCalls.push_back("LeaveProfileUI()");
            if (card && card->parent()) card->parent()->removeChild(card.get());
            return rt::Value();
        });
        lobby->setDynamicMethod("ezRevProtocol", [this](const rt::Args& a) {
            if (card) card->callMethod("ezRevProtocol", a);
            return rt::Value();
        });
        lobby->setDynamicMethod("GetSocialProfileData", [this](const rt::Args& a) {
            lobbyCalls.push_back("GetSocialProfileData(" +
                                 std::string(!a.empty() && a[0].toBool() ? "true" : "false") + ")");
            return nextRow;
        });
        root->g_mLobbyUI_mc = lobby;
        root->addChild(layer);
    }
    ~ScreenFixture() override {
        if (card) {
            if (card->parent()) card->parent()->removeChild(card.get());
            card->callMethod("DisposeUI", {rt::Value("test")});
        }
        rt::Console::setSink([](std::string_view) {});
        rt::BitmapData::setDrawHandler({});
    }

    static void LoadScreenPackage() {
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        const rt::Bytes bytes =
            testpkg::pack(ReadText(CASINO_SOURCE_DIR "/assets/packages/lobby_profile.json"));
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readPacked(bytes));
    }

    // A screen made by class name as the lobby controller makes it, put on the stage.
    std::shared_ptr<rt::MovieClip> Show(const std::string& sClass) {
        card = std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassRegistry::create(sClass));
        EXPECT_TRUE(card);
        if (card) layer->addChild(card);
        return card;
    }
    std::string Text(const std::string& path) const {
        auto t = card ? card->childAs<rt::TextField>(path) : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Visible(const std::string& path) const {
        auto o = card ? card->childAs<rt::DisplayObject>(path) : nullptr;
        return o && o->visible();
    }
    void Click(const std::string& path) {
        auto o = card ? card->childAs<rt::DisplayObject>(path) : nullptr;
        ASSERT_TRUE(o) << path;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        o->dispatchEvent(e);
    }
    size_t BoxesWith(const std::string& text) const {
        size_t n = 0;
        for (const auto& b : root->boxes)
            if (b.sMeg == text) ++n;
        return n;
    }
    bool Called(const std::string& prefix) const {
        for (const auto& c : lobbyCalls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Pumps real I/O (and the manual clock a step at a time) until `done`.
    bool PumpUntil(const std::function<bool()>& done) {
        return loop.pumpUntil(done, 5000);
    }

    testkit::TestWebServer web;
    testkit::TestWebServer patch;
    std::vector<std::string> console;
    std::shared_ptr<ScreenMain> main;
    std::shared_ptr<rt::MovieClip> lobby;
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::MovieClip> card;
    std::vector<std::string> lobbyCalls;
    rt::Value nextRow;
};

}  // namespace screentest
