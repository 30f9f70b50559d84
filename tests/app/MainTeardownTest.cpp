/*
 * Drives the shell back to the login screen from its different works and checks what is called, in
 * which order, and which screens survive; smaller cases cover re-entering a table, the patch list
 * time-out, the special commands and the system properties. Ready() starts a shell and hooks the
 * methods around it, so that Steps() gives their calls as one line of text. A case then sets the
 * current work name, makes its call and compares the steps, boxes, pages or log. Calling Ready()
 * again begins anew, with no steps or pages left from the run before.
 */
#include <gtest/gtest.h>

#include <string>

#include "MobileLobby/LobbyData/GameParam.h"
#include "Shell2Fixture.h"

namespace {

class MainTeardown : public Shell2Fixture {
protected:
    // Started() has to come first, as the hooks below need its shell and lobby. lobbySub is read
    // here for the answer of GetNowWorkName, so a case must set it before calling Ready().
    Shell2Main& Ready() {
        auto& m = Started();
        for (const char* name : {"Pkt_GCT2GWY_NTF_LOGOUT", "LoadPatchList", "ReleaseGameUIProc"})
            Hook(m, name);
        Hook(*lobby, "ResetSelectZone");
        Hook(*lobby, "GetNowWorkName", rt::Value(lobbySub));
        auto bank = std::make_shared<rt::Sprite>();
        Hook(*bank, "SendBankLogout");
        lobby->setDynamicProperty("g_mBank_mc", rt::Value(bank));
        social = std::make_shared<rt::Sprite>();
        Hook(*social, "ezRevProtocol");
        m.g_mSocialTalkUI_main = social;
        banners = std::make_shared<rt::Sprite>();
        Hook(*banners, "SetRealTimeMsgAnime");
        m.g_mRTMsgUI_mc = banners;
        webView = std::make_shared<rt::Sprite>();
        Hook(*webView, "SetVisibleStatus");
        m.g_mWebView = webView;
        game = std::make_shared<MobileLobby::LobbyData::GameParam>();
        // All three flags start as true, so finding them false later proves that the return to
        // login cleared them.
        game->bIsReenterTable = game->bMatchTableAgain = game->bBackToWaitTable = true;
        m.g_mGameParam = game;
        m.g_mLoginUI_mc = std::make_shared<rt::Sprite>();
        m.g_mPatchUI_mc = std::make_shared<rt::Sprite>();
        return m;
    }
    std::string lobbySub;
    std::shared_ptr<rt::Sprite> social, banners, webView;
    std::shared_ptr<MobileLobby::LobbyData::GameParam> game;
};

TEST_F(MainTeardown, TheReturnToLoginTakesItsStepsFromEachWork) {
    struct Case {
        const char* work;
        bool logout;
        const char* form;  // the web view's form
        const char* sub;   // the lobby's sub-screen
        const char* expected;
        const char* workAfter;
    };
    // The steps shared by the works, in call order. GetNowWorkName comes last because its answer
    // decides what follows: "Bank" adds SendBankLogout.
    const std::string common =
        "ResetSelectZone true, SetVisibleStatus false, ezRevProtocol "
        "{\"proto\":\"OrbLobbyBackToLogin\"}, GetNowWorkName";
    // With the YahooLogin form the web view is not hidden, so SetVisibleStatus is missing here;
    // the Banner and GameHelp rows both have it.
    const std::string yahoo =
        "ResetSelectZone true, ezRevProtocol "
        "{\"proto\":\"OrbLobbyBackToLogin\"}, GetNowWorkName";
    // A logout wraps the shared steps: the packet goes out before them, and the patch list is
    // loaded again after them.
    const std::string logoutHead = "Pkt_GCT2GWY_NTF_LOGOUT, ";
    const std::string patch = ", LoadPatchList <patch list> true";
    const std::string table = ", ReleaseGameUIProc, SetRealTimeMsgAnime false false";
    // The rows below hold bare c_str() pointers, so these strings must be named and live as long
    // as the table. As an example, d is a logout from a table: packet, shared steps, table
    // release, patch list.
    const std::string a = common, b = logoutHead + common + patch, c = common + table,
                      d = logoutHead + common + table + patch, e = yahoo,
                      f = common + ", SendBankLogout";
    const Case cases[] = {
        {"LoginUI", false, "Banner", "", a.c_str(), "DoLoadLang"},
        {"LobbyUI", true, "Banner", "", b.c_str(), "ReInit"},
        {"LobbyUI", false, "Banner", "Bank", f.c_str(), "DoLoadLang"},
        {"PatchUI", false, "Banner", "", a.c_str(), "DoLoadLang"},
        {"GameUI", false, "Banner", "", c.c_str(), "DoLoadLang"},
        {"GameUI", true, "GameHelp", "", d.c_str(), "ReInit"},
        {"BackLobbyUI", false, "Banner", "", a.c_str(), "DoLoadLang"},
        {"PatchBackLobbyUI", false, "YahooLogin", "", e.c_str(), "DoLoadLang"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.work) + (k.logout ? " with logout" : "") + " " + k.form);
        // Set before Ready(), which builds the lobby's answer from it.
        lobbySub = k.sub;
        auto& m = Ready();
        auto* loginScreen = m.g_mLoginUI_mc.get();
        // All three screens start on the main layer, so a missing parent afterwards means that the
        // return took that screen off.
        m.g_mMainLayer_mc->addChild(m.g_mLoginUI_mc);
        m.g_mMainLayer_mc->addChild(m.g_mPatchUI_mc);
        m.g_mMainLayer_mc->addChild(m.g_mLobbyUI_mc);
        m.bc_g_mGCTParam->sNowWorkName = k.work;
        m.g_mWebStageViewObj["sFormUI"] = k.form;
        m.g_mPlayerParam->sLoginFrom = "LOGIN_FROM_UDID";
        m.callMethod("BackToLoginUI", {rt::Value(k.logout)});
        std::string expected = k.expected;
        // The patch list's path is known only from the running shell, so the rows carry a marker
        // of 12 characters that is swapped for it here. Rows without a logout have no marker and
        // stay as they are.
        if (auto at = expected.find("<patch list>"); at != std::string::npos)
            expected.replace(at, 12, m.g_mLobbyPathList->sPatchConfigFileName);
        EXPECT_EQ(Steps(), expected);
        EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, k.workAfter);
        EXPECT_TRUE(m.g_bBlockPublicNote);
        EXPECT_FALSE(game->bIsReenterTable || game->bMatchTableAgain || game->bBackToWaitTable);
        // A logout forgets where the player logged in from; a plain return keeps it.
        EXPECT_EQ(m.g_mPlayerParam->sLoginFrom, k.logout ? "" : "LOGIN_FROM_UDID");
        EXPECT_EQ(m.pages.front(), k.logout ? 4 : 2);
        const std::string work = k.work;
        // Login and lobby screens are taken off but kept; the patch screen is dropped.
        if (work == "LoginUI") {
            EXPECT_EQ(m.g_mLoginUI_mc.get(), loginScreen);
            EXPECT_EQ(loginScreen->parent(), nullptr);
        }
        if (work == "LobbyUI") {
            EXPECT_EQ(m.g_mLobbyUI_mc->parent(), nullptr);
        }
        if (work == "PatchUI") {
            EXPECT_FALSE(m.g_mPatchUI_mc);
        }
        if (work == "BackLobbyUI" || work == "PatchBackLobbyUI") {
            EXPECT_NE(m.g_mLobbyUI_mc->parent(), nullptr);
        }
    }
}

TEST_F(MainTeardown, APendingPreviousScreenIsReleasedAndAReleasedClientDoesNothing) {
    auto& m = Ready();
    // PatchUI is still waiting to be released while LobbyUI is already the current work. The
    // return must drop the patch screen and empty this list, not just leave the lobby.
    m.bc_g_mGCTParam->sPrevWorkName = {"PatchUI"};
    m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    m.BackToLoginUI();
    EXPECT_FALSE(m.g_mPatchUI_mc);
    EXPECT_TRUE(m.bc_g_mGCTParam->sPrevWorkName.empty());

    auto& r = Ready();
    // Once the client is marked as released, the call returns before its first step. Logout is
    // passed as true, which in the case above adds the packet and the patch list, yet the work
    // name stays LobbyUI.
    r.g_mMainInfo->bIsRelease = true;
    r.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    r.BackToLoginUI(true);
    EXPECT_EQ(Steps(), "");
    EXPECT_EQ(r.bc_g_mGCTParam->sNowWorkName, "LobbyUI");
    EXPECT_TRUE(r.pages.empty());
}

TEST_F(MainTeardown, ReEnteringATableSwitchesToTheTableWork) {
    auto& m = Ready();
    Hook(m, "LoadGameUI");
    m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    m.callMethod("ReEnterTableProc");
    EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "GameUI");
    EXPECT_EQ(m.pages.back(), 2);
    // Searches the steps instead of comparing them whole, so other hooked calls may stand around
    // LoadGameUI.
    EXPECT_NE(Steps().find("LoadGameUI"), std::string::npos);
}

TEST_F(MainTeardown, ThePatchListTimeOutOffersAReload) {
    auto& m = Ready();
    // The time-out is handled with the patch list not yet loaded. It gives one box and one
    // milestone, and the text loader is let go.
    m.g_mMainInfo->bLoadGamePatch = false;
    m.DoProcTimeoutFun("CheckPatch");
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].sType, "ReloadPatch");
    EXPECT_EQ(m.boxes[0].sMeg, m.GetShownLanguageText("MainMsg13") + m.g_mMainInfo->sLinkGuestService);
    EXPECT_EQ(m.milestones, (std::vector<std::string>{"Load_Patch_TimeOut"}));
    EXPECT_FALSE(m.g_mTxtLoader);
}

TEST_F(MainTeardown, SpecialCommandsTurnOnTheirDebugAids) {
    // Looks the words up in the shell's own settings, so the test does not spell them out. An
    // unknown kind makes at() throw.
    const auto words = [](Shell2Main& m, const char* kind) {
        return m.g_mOrbParam->Secrets().mSpecialCommands.at(kind);
    };
    {
        auto& m = Ready();
        Hook(m, "SetFPSInfo");
        m.bc_g_mGCTParam->bDebugMode = false;
        m.g_mOrbParam->bShowFPS = false;
        m.DoSpecialCommand(words(m, "fps")[0]);
        EXPECT_TRUE(m.g_mOrbParam->bShowFPS);
        // The frame-rate word must not switch on debug mode as a side effect; the words of the
        // "all" kind switch on both.
        EXPECT_FALSE(m.bc_g_mGCTParam->bDebugMode);
        EXPECT_EQ(Steps(), "SetFPSInfo true");
    }
    // Each of the first three words is tried on a newly prepared shell, so what one word opened
    // cannot make the next one pass.
    for (size_t i = 0; i < 3; ++i) {
        auto& m = Ready();
        Hook(m, "SetFPSInfo");
        const std::string word = words(m, "all")[i];
        m.DoSpecialCommand(word);
        EXPECT_TRUE(m.bc_g_mGCTParam->bDebugMode && m.g_mOrbParam->bOpenDebugView);
        ASSERT_TRUE(m.g_mDebugView);
        EXPECT_NE(m.g_mDebugView->parent(), nullptr);
        EXPECT_EQ(Steps(), "SetFPSInfo true");
        EXPECT_FALSE(Logged(word));  // the access codes stay out of the log
        // The native-services owner lists its wrappers and builds the event analytics.
        EXPECT_TRUE(Logged("ANECore Info Start"));
        EXPECT_NE(m.GetANECore()->g_mFirebaseAnalyticsAPI, nullptr);
    }
    {
        auto& m = Ready();
        m.g_mMainInfo->mUIDRecord = rt::Json::array({"1=a", "2=b"});
        m.DoSpecialCommand(words(m, "uidHelp")[0]);
        ASSERT_EQ(m.boxes.size(), 1u);
        EXPECT_EQ(m.boxes[0].sMeg, "1=a\n2=b");
        // Unknown and empty words do nothing: the box count stays at the 1 from uidHelp, and no
        // debug view appears.
        m.DoSpecialCommand("nosuchword");
        m.DoSpecialCommand("");
        EXPECT_EQ(m.boxes.size(), 1u);
        EXPECT_FALSE(m.g_mDebugView);
    }
}

TEST_F(MainTeardown, SystemPropertiesComeFromTheDeviceThenTheOsRecord) {
    auto& m = Ready();
    // Asked before either record is filled, a property is an empty string and not an error.
    EXPECT_EQ(m.GetSystemProperties("sModel"), "");
    m.g_mDeviceInfo = {{"sModel", "Pixel 8"}, {"iScreenWidth", 1080}};
    m.g_mOSInfo = {{"sName", "Android"}, {"sVersion", "14"}};
    EXPECT_EQ(m.callMethod("GetSystemProperties", {rt::Value("sModel")}).toString(), "Pixel 8");
    // Numbers come back as text, so 1080 is compared as "1080".
    EXPECT_EQ(m.GetSystemProperties("iScreenWidth"), "1080");
    // The device record has no sVersion, so the answer comes from the OS record. sOSName below is
    // the name under which that record's sName is asked for.
    EXPECT_EQ(m.GetSystemProperties("sVersion"), "14");
    EXPECT_EQ(m.GetSystemProperties("sOSName"), "Android");
    EXPECT_EQ(m.GetSystemProperties("sNothing"), "");
    m.PrintSystemPropertiesList();
    EXPECT_TRUE(Logged("sModel : Pixel 8"));
    EXPECT_TRUE(Logged("OPERATING SYSTEM"));
}

}  // namespace
