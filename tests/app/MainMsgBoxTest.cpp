/*
 * Presses buttons on message boxes of many types and compares the calls that follow with an
 * expected trace. Each table row names a box type, a button and the work the shell is in; a setup
 * step may change the shell first, and a check may read its state or log afterwards. The trace is
 * one string, so a missing call, an extra call and a wrong order all fail the same way. Two
 * shorter tests reach methods by name through callMethod instead of calling them directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Shell2Fixture.h"

namespace {

using Step = std::function<void(Shell2Main&)>;

class MainMsgBox : public Shell2Fixture {};

// The work name matters as much as type and button: CheckNet with button 0 starts the net check in
// DoCheckNet, but in LobbyUI it just closes the box. Types the dispatcher does not know, such as
// NotAType, still have to close the box.
TEST_F(MainMsgBox, EachTypeAndButtonDoesWhatTheDispatchTableSays) {
    struct Case {
        const char* type;
        int32_t button;
        const char* work;
        const char* expected;  // the steps, in order
        // Runs after the hooks and the work name are in place and before the trace is cleared, so
        // calls made by the setup itself do not count.
        Step setup = nullptr;
        Step check = nullptr;
    };
    // Sets platform and device OS together, so the two fields never disagree within an iOS row.
    auto onIOS = [](Shell2Main& m) {
        m.g_mLobbyParam->sPlatform = "ios";
        m.g_mLobbyParam->sDeviceOS = "iOS 17.2";
    };
    // Builds a setup step for Android. The flag is captured by value because the returned step
    // runs long after this call has ended.
    auto android = [](bool deposit) {
        return [deposit](Shell2Main& m) {
            m.g_mLobbyParam->sPlatform = "android";
            m.g_mLobbyParam->sDeviceOS = "Android 14";
            m.g_mLobbyParam->bMoreDeposit = deposit;
        };
    };
    // Kept in a named string because the rows store only its c_str() pointer; a temporary would be
    // gone before the loop reads it.
    const std::string login = "close, ResetSelectZone true";
    const Case cases[] = {
        {"Normal", 0, "LobbyUI", "close"},
        {"Noraml", 1, "LobbyUI", "close"},
        {"NotAType", 2, "LobbyUI", "close"},
        {"Relogin", 0, "LobbyUI", login.c_str(),
         [](Shell2Main& m) {
             // All four fields get a value that is not empty, otherwise the check below could not
             // tell a reset from a field that was never set.
             m.bc_g_mGCTParam->sPrevWorkName = {"LoginUI"};
             m.g_mLoginUI_mc = std::make_shared<rt::Sprite>();
             m.g_mPlayerParam->sLoginFrom = "LOGIN_FROM_UDID";
             m.g_mMainInfo->sPrevGamePath = "TXH";
         },
         [](Shell2Main& m) {
             // The pending login screen is dropped, and no automatic login follows.
             EXPECT_FALSE(m.g_mLoginUI_mc);
             EXPECT_TRUE(m.bc_g_mGCTParam->sPrevWorkName.empty());
             EXPECT_EQ(m.g_mPlayerParam->sLoginFrom, "");
             EXPECT_EQ(m.g_mMainInfo->sPrevGamePath, "");
         }},
        {"Relogin", 2, "LobbyUI", "close"},
        {"FileNotExist1", 0, "LobbyUI", login.c_str(),
         [](Shell2Main& m) { m.g_mMainInfo->iPatchVer = 7; },
         [](Shell2Main& m) { EXPECT_EQ(m.g_mMainInfo->iPatchVer, 0); }},
        {"FileNotExist2", 1, "GameUI", login.c_str(),
         [](Shell2Main& m) { m.g_mMainInfo->iGamePatchVer[m.g_mOrbParam->sGameType] = 9; },
         [](Shell2Main& m) {
             // Game patch versions are kept per game type, so the reset is checked under the
             // current game's key: 9 before the press, 0 after it.
             EXPECT_EQ(m.g_mMainInfo->iGamePatchVer[m.g_mOrbParam->sGameType], 0);
         }},
        {"Release", 0, "LobbyUI", "close quick, release"},
        {"Release", 0, "LobbyUI", "release", onIOS},
        {"Release", 1, "LobbyUI", "close quick",
         [](Shell2Main& m) { m.g_mMainInfo->bIsRelease = true; }},
        {"Release", 2, "LobbyUI", "close quick"},
        {"CheckNet", 0, "DoCheckNet", "close", nullptr,
         [this](Shell2Main&) { EXPECT_TRUE(Logged("Proc == CheckNetStatusProcess")); }},
        {"CheckNet", 0, "LobbyUI", "close", nullptr,
         [this](Shell2Main&) { EXPECT_FALSE(Logged("Proc == CheckNetStatusProcess")); }},
        {"ReloadLanguage", 1, "DoLoadLangError", "close", nullptr,
         [](Shell2Main& m) { EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "DoLoadLang"); }},
        {"ReloadLanguage", 0, "LoginUI", "close", nullptr,
         [](Shell2Main& m) { EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "LoginUI"); }},
        {"ReloadPatch", 0, "DoLoadPatch", "close, LoadPatchList <patch list>"},
        {"ReloadPatch", 0, "PatchUI", "close"},
        {"PatchStop", 1, "PatchUI", "close, release"},
        {"PatchStop", 2, "PatchUI", "close"},
        {"LeaveGame", 1, "GameUI", "close quick", nullptr,
         [](Shell2Main& m) { EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "BackLobbyUI"); }},
        {"LeaveGame", 2, "GameUI", "close", nullptr,
         [](Shell2Main& m) { EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "GameUI"); }},
        {"RemoveFriend", 1, "LobbyUI",
         "close, Pkt_GCT2GWY_NTF_CHAT private Bob%s Bob%s /sft  UI : Main"},
        {"RemoveFriend", 2, "LobbyUI", "close"},
        {"SuperDiscount", 1, "LobbyUI", "close", nullptr,
         [this](Shell2Main&) { EXPECT_TRUE(Logged("ShowStageWebView : SuperDiscount")); }},
        {"Newbie1", 0, "LobbyUI", "close, gotoAndStop 1"},
        {"Newbie2", 0, "LobbyUI", "close, gotoAndStop 2"},
        {"Newbie1", 1, "LobbyUI", "close"},
        {"EnterServiceUdidGoUI", 1, "LobbyUI", "close, EnterServiceUdidGoUI"},
        {"EnterServiceUdidGoUI", 0, "LobbyUI", "close"},
        // Buttons 4 and 5 act the same whatever the type.
        {"Relogin", 4, "LobbyUI", "close, EnterScoial", nullptr,
         [](Shell2Main& m) { EXPECT_TRUE(m.g_InviteFriend); }},
        {"Normal", 5, "LobbyUI", "close, EnterWebMoreDespoit2 ", android(true)},
        {"Normal", 5, "LobbyUI", "close, EnterMobileStore Lobby", android(false)},
        {"Normal", 5, "LobbyUI", "close, EnterMobileStore Lobby", onIOS},
        {"Normal", 5, "LobbyUI", "close, EnterWebMoreDespoit2 ",
         [onIOS](Shell2Main& m) {
             // The plain iOS row goes to the mobile store. With bOrbapk also set the same platform
             // goes to the web page, so this flag outranks the platform.
             onIOS(m);
             m.g_mOrbParam->bOrbapk = true;
         }},
        {"Normal", 5, "LobbyUI", "close, EnterMobileStore Lobby",
         [android](Shell2Main& m) {
             // android(true) alone leads to the web page, as the first button 5 row shows; the
             // login type Zenda sends the same shell to the store.
             android(true)(m);
             m.g_mOrbParam->sLoginType = "Zenda";
         }},
        {"Relogin", 3, "LobbyUI", "close"},
        {"Relogin", 6, "LobbyUI", "close"},
        {"Relogin", 7, "LobbyUI", "close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.button) + " in " + c.work);
        auto& m = Started();
        // The names must match the called methods letter for letter, odd spelling included, or the
        // call would not show up in the trace.
        for (const char* name : {"EnterScoial", "EnterMobileStore", "EnterWebMoreDespoit2",
                                 "EnterServiceUdidGoUI", "ResetSelectZone"})
            Hook(*lobby, name);
        auto guide = std::make_shared<rt::Sprite>();
        Hook(*guide, "gotoAndStop");
        // The Newbie rows need a guide to act on: button 0 moves it to frame 1 or 2, which the
        // trace shows as gotoAndStop with that number.
        lobby->setDynamicProperty("g_mNewBie_mc", rt::Value(guide));
        for (const char* name : {"LoadPatchList", "Pkt_GCT2GWY_NTF_CHAT"}) Hook(m, name);
        m.bc_g_mGCTParam->sNowWorkName = c.work;
        if (c.setup) c.setup(m);
        // Drops what start-up and setup recorded, so the trace holds the dispatcher's own steps.
        steps.clear();
        // The nickname contains %s on purpose. In the RemoveFriend row it must arrive unchanged in
        // the chat packet, which shows that the name is not used as a format string.
        m.DoMsgBoxBtnProc(c.button, c.type, rt::Value(rt::Json{{"sNickname", "Bob%s"}}));
        std::string expected = c.expected;
        // The list address is known only at run time, so the row holds a marker of 12 characters
        // that is swapped here. "close, LoadPatchList <patch list>" has it at position 21; rows
        // without the marker stay as they are.
        if (auto at = expected.find("<patch list>"); at != std::string::npos)
            expected.replace(at, 12, m.g_mLobbyPathList->sPatchConfigFileName);
        EXPECT_EQ(Steps(), expected);
        if (c.check) c.check(m);
    }
}

TEST_F(MainMsgBox, ThePressOnTheBoxReachesTheDispatcherByName) {
    auto& m = Started();
    m.bc_g_mGCTParam->sNowWorkName = "GameUI";
    ASSERT_TRUE(m.hasMethod("DoMsgBoxBtnProc"));
    // Passes two arguments where the table test passes three, so the call by name also has to work
    // without the extra data.
    m.callMethod("DoMsgBoxBtnProc", {rt::Value(1), rt::Value("LeaveGame")});
    EXPECT_EQ(Steps(), "close quick");
    EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "BackLobbyUI");
}

TEST_F(MainMsgBox, GatewayActionCarriesOnlyItsName) {
    auto& m = Started();
    // The argument holds a bet, yet the result is compared as a whole object, so any key besides
    // proto would fail.
    rt::Value made = m.callMethod("MakeGCT2GWYAction", {rt::Value("{\"bet\":100}")});
    EXPECT_EQ(made.toJson(), (rt::Json{{"proto", "GCT2GWY_ACTION"}}));
}

}  // namespace
