// The real shell on the manual clock with test modules where the login controller, the
// social-talk module, the lobby controller and the table module go; each records what reaches
// it, and the shell's re-login records what it was given.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestGateway.h"
#include "tests/BasicClient/GatewayHelpers.h"
#include "tests/app/ServedModule.h"
#include "tests/runtime/package/PackageFixture.h"

namespace routingtest {

using coretest::connectCore;
using coretest::reportPackets;
using Strings = std::vector<std::string>;

// What the test modules and the shell's test handlers received, as "who:what".
inline Strings& Reached() {
    static Strings log;
    return log;
}

// A module that records every packet and every named call it is given.
class RecordingModule : public rt::MovieClip {
public:
    explicit RecordingModule(std::string who) : who_(std::move(who)) {
        setDynamicMethod("ezRevProtocol", [this](const rt::Args& a) {
            Reached().push_back(who_ + ":" + a.at(0).toJson().value("proto", ""));
            return rt::Value();
        });
        for (const char* name :
             {"SendGetPlayerInfo", "LeaveBankUI", "SetWinErrorMeg", "CloseSocialMask",
              "LeaveServiceUI", "LeaveProfileUI", "Pkt_GCT2GWY_REQ_PUBLIC_KEY",
              "Pkt_GCT2GWY_REQ_LOGIN", "ezUpdateRspPingInfo", "ezUpdateNetConnectStatus"}) {
            setDynamicMethod(name, [this, name](const rt::Args& a) {
                std::string line = who_ + ":" + name;
                for (const auto& v : a) line += " " + v.toString();
                Reached().push_back(line);
                return rt::Value();
            });
        }
    }

private:
    std::string who_;
};

inline constexpr const char* kTableClass = "RoutingTableModule";

// The shell with the re-login's end in view: it records what the re-login was given and, when
// asked, runs the real one.
class RoutingMain : public RecordingMain {
public:
    bool bRealAutoLogin = false;
    Strings autoTexts;
    void bcAutoDoLoginProc(bool bShow, const std::string& sMsg) override {
        ++autoLogins;
        autoTexts.push_back(sMsg);
        if (bRealAutoLogin) app::Main::bcAutoDoLoginProc(bShow, sMsg);
    }
};

class RoutingFixture : public ShellFixture {
protected:
    RoutingFixture() {
        Reached().clear();
        rt::ClassRegistry::add(
            kTableClass, [] { return std::make_shared<RecordingModule>("table"); }, true);
    }
    ~RoutingFixture() override { rt::ClassRegistry::remove(kTableClass); }

    RoutingMain& Started() {
        shell = std::make_shared<RoutingMain>();
        root = shell;
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        return *shell;
    }
    // A field of the shell that a module may bind later; set by name either way.
    void SetShellMember(const std::string& sName, const rt::Value& v) {
        if (!shell->setProperty(sName, v)) shell->setDynamicProperty(sName, v);
    }
    void WithLogin() { shell->g_mLoginUI_mc = std::make_shared<RecordingModule>("login"); }
    void WithLobby() { shell->g_mLobbyUI_mc = std::make_shared<RecordingModule>("lobby"); }
    void WithSocial(bool bLoaded) {
        SetShellMember(
            "g_mSocialTalkUI_main",
            bLoaded ? rt::Value(std::make_shared<RecordingModule>("social")) : rt::Value());
    }
    // The table module goes in as a module does: its package's root is the registered class.
    void WithTable() {
        auto loader = servedTable.Load(loop, dir / "served_table",
                                       std::string(R"({"root": ")") + kTableClass +
                                           R"(", "symbols": {")" + kTableClass + R"(": {}}})");
        ASSERT_TRUE(loader->GetSwfControl());
        shell->g_mGameUI_mc[shell->g_mOrbParam->sGameType] = loader;
    }
    // A handler of the shell's own list that the test stands in for.
    void ShellHandler(const std::string& sProto, std::function<void()> extra = {}) {
        shell->setDynamicMethod("Pkt_" + sProto, [sProto, extra](const rt::Args&) {
            Reached().push_back("shell:" + sProto);
            if (extra) extra();
            return rt::Value();
        });
    }
    // One frame that runs one step of the core's loop (one queued packet).
    void Step() {
        shell->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
        stage.pulse();
    }
    void Connect(testkit::TestGateway& gw) { connectCore(*shell, loop, gw); }
    // Lets the gateway's packet arrive and the core hand it on.
    void Deliver(testkit::TestGateway& gw, const rt::Json& pkt) {
        const size_t before = shell->bc_g_mGCTParam->sPacketBuffer.size();
        gw.send(pkt.dump());
        ASSERT_TRUE(
            loop.pumpUntil([&] { return shell->bc_g_mGCTParam->sPacketBuffer.size() > before; }));
        Step();
    }

    testapp::ServedModule servedTable;
    std::shared_ptr<RoutingMain> shell;
};

}  // namespace routingtest
