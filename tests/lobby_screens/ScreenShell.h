// The lobby screens on a stage under a stand-in shell: the shell's records are the real record
// classes, the shell's members and the lobby controller's operations record their calls. The
// screens take their art from the lobby screens' package source, as the client's domain holds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace screentest {

using namespace MobileLobby::LobbyData;

// Turns one recorded argument into text. Strings come out without quotes, so the string "false"
// and the boolean may read alike in an expected call.
inline std::string ArgText(const rt::Value& v) {
    if (v.isJson()) return v.toJson().dump();
    if (v.isNull()) return "null";
    return v.toString();
}

// Base fixture for the screen tests. GoogleTest builds a new one for each test, so calls, records
// and clock time do not carry over. The members depend on one another and are initialised in the
// order declared, so keep that order when adding to them.
struct ScreenShell : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // Time moves when a test calls `loop.advance`, so delays are checked to the millisecond
    // without waiting.
    rt::EventLoop loop{clock};
    // The stage gets a raw pointer to `loop`, which must therefore be declared first: members are
    // destroyed in reverse order, so the loop outlasts this reference to the stage.
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::ApplicationDomain> domain = [] {
        auto d = rt::ApplicationDomain::createChild();
        d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                    "/assets/packages/lobby_infobar.json"));
        return d;
    }();
    // Needs `domain` to be built already. A derived fixture's members are initialised after this
    // whole base, so they can call `Make` in their initialisers.
    rt::ApplicationDomain::Scope scope{domain};
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    // The lobby controller as the screens reach it: its operations record their calls.
    std::shared_ptr<rt::MovieClip> lobby = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> newbie = std::make_shared<rt::MovieClip>();
    std::shared_ptr<PlayerParam> player = std::make_shared<PlayerParam>();
    std::shared_ptr<OrbParam> orb = std::make_shared<OrbParam>();
    std::shared_ptr<LobbyPathList> paths = std::make_shared<LobbyPathList>("QA", "127.0.0.1", "127.0.0.1", "app-storage:/");
    std::shared_ptr<LobbyParam> lobbyParam = std::make_shared<LobbyParam>();
    std::shared_ptr<bc::GCTParameter> gct = std::make_shared<bc::GCTParameter>();
    std::vector<std::string> calls;  // "Who.Name(args)" in order
    // Debug messages are kept apart from `calls`, so logging cannot upset an expected list of
    // calls.
    std::vector<std::string> debug;

    ScreenShell() {
        shell->setName("Main");
        // Only the shell goes on stage here. The lobby clip is left to the derived fixture, which
        // adds it together with the screen under test.
        stage->addChild(shell);
        // The records are handed over as shared pointers that the fixture also keeps, so a test
        // can change one later, as with `gct->iMobileModifyPosX`, and the screen sees the new
        // value.
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(paths));
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(lobbyParam));
        shell->setDynamicProperty("bc_g_mGCTParam", rt::Value(gct));
        auto setting = std::make_shared<rt::Object>();
        setting->setDynamicProperty("sSessionKey", rt::Value("KEY"));
        shell->setDynamicProperty("bc_g_mLocalSetting", rt::Value(setting));
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            debug.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
        // The size check comes first because `a[0]` must not be read from an empty list. A name
        // other than "LobbyUI" gets an empty value.
        shell->setDynamicMethod("GetInterface", [this](const rt::Args& a) {
            return a.size() && a[0].toString() == "LobbyUI" ? rt::Value(lobby) : rt::Value();
        });
        // Keeps the plain text readable in place of real encoding: "a=1" becomes "data=[a=1]|sig".
        // It needs at least one argument.
        shell->setDynamicMethod("MakeWebURLEncode", [](const rt::Args& a) {
            return rt::Value("data=[" + a[0].toString() + "]|sig");
        });
        // These calls are only noted and return an empty value. A shell method that a screen newly
        // calls has to be added here before a test can expect it.
        for (const char* name : {"PlayLobbySE", "ShowStageWebView", "bcSetLoadingPage",
                                 "bcDoSendPktProc", "list_mcBtnClick",
                                 "Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL", "bcCriticalErrorHappend"})
            Record(shell, "Main", name);
        // Recorded calls start with the tag "Lobby" passed to `Record`, not with this display
        // name.
        lobby->setName("MobileLobbyUI");
        lobby->setDynamicProperty("g_mNewBie_mc", rt::Value(newbie));
        lobby->setDynamicProperty("isTodaySignIn", rt::Value(false));
        for (const char* name :
             {"EnterWebProfile", "EnterScoial", "EnterMission", "EnterWebAchievement",
              "EnterServiceUI", "EnterWebMsgBoard", "EnterGameTalk", "EnterWebMoreDespoit",
              "EnterWebMoreDespoit2", "EnterMobileStore", "ShowPublicNote", "ezNotifyUIAction",
              "ShowChickenInfo", "EnterFreeTicketUI", "LeavePrizeUI", "LeaveEnterMorePaidUI",
              "EnterWebRefillRecords", "EnterWebCoinRecords", "RemoveChicken"})
            Record(lobby, "Lobby", name);
        gct->sNickname = "Nick";
        gct->sPlayerID = "77";
        player->iHstID = 1001;
        player->sAvatarID = "0012";
        orb->sGameTypeWeb = "VOX";
        orb->sDevLang = "th";
    }

    // Installs a method that writes its call to `calls`. The tag and name are captured by copy
    // because the caller's strings are gone by the time it runs; `this` is captured as a pointer,
    // so the method must not be called after the fixture ends.
    void Record(const std::shared_ptr<rt::MovieClip>& who, const std::string& tag,
                const std::string& name) {
        who->setDynamicMethod(name, [this, tag, name](const rt::Args& a) {
            std::string s = tag + "." + name + "(";
            // The comma goes before each argument but the first: "BtnSE" and false give
            // "Main.PlayLobbySE(BtnSE,false)", and no arguments give "()".
            for (size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + ArgText(a[i]);
            calls.push_back(s + ")");
            return rt::Value();
        });
    }
    // The calls made since the last look, sounds and debug-free.
    std::vector<std::string> Take(bool bKeepSound = false) {
        std::vector<std::string> out;
        // A match at position 0 marks a sound call, so the sound's name in another call's
        // arguments does not drop that call.
        for (auto& c : calls)
            if (bKeepSound || c.rfind("Main.PlayLobbySE", 0) != 0) out.push_back(c);
        // Clears skipped sounds as well, so a later `Take(true)` cannot bring them back.
        calls.clear();
        return out;
    }
    // Creates the screen by its registered class name and casts it to T. A failed cast is reported
    // but does not stop the test, so the caller may receive a null pointer.
    template <class T>
    std::shared_ptr<T> Make(const std::string& sClass) {
        auto screen = std::dynamic_pointer_cast<T>(rt::ClassRegistry::create(sClass));
        EXPECT_NE(screen, nullptr) << sClass;
        return screen;
    }
    // Sends the event directly to the object without a touch position, so neither visibility nor
    // overlapping clips are taken into account.
    static void Click(rt::DisplayObject& obj) {
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        obj.dispatchEvent(click);
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. The
    // fallback text avoids reading through a null pointer.
    static std::string Text(const rt::DisplayObjectContainer& c, const std::string& path) {
        auto txt = c.childAs<rt::TextField>(path);
        EXPECT_NE(txt, nullptr) << path;
        return txt ? txt->text() : "<none>";
    }
    // Frames count from 1, so -1 cannot be mistaken for a real frame.
    static int32_t Frame(const rt::DisplayObjectContainer& c, const std::string& path) {
        auto mc = c.childAs<rt::MovieClip>(path);
        EXPECT_NE(mc, nullptr) << path;
        return mc ? mc->currentFrame() : -1;
    }
    void Pulse(int n) {
        for (int i = 0; i < n; ++i) stage->pulse();
    }
};

}  // namespace screentest
