// The social-talk module on the real shell: the shell on the manual clock (device time UTC+7)
// connected to the test gateway, the module's package served by the patch server from the packed
// package and loaded through the shell's own social-talk loading. A case plays the chat service,
// the community-list server and the database from the gateway and reads what the module sent.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "modules/socialtalk/ChatTextTags.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

namespace talktest {

// The chat text's tag marker, as the expected texts are written.
inline const std::string kMarker(modules::socialtalk::ChatTextTags::kMarker);

inline constexpr const char* kModulePath = "/TH/LobbySWF/SocialTalkUI.pkg";
inline constexpr int64_t kMe = 7;
inline constexpr const char* kMyName = "talker";

class SocialTalkFixture : public ShellFixture {
public:
    void SetUp() override {
        const auto packages = std::filesystem::path(CASINO_BINARY_DIR) / "assets" / "packages";
        const auto to = served / std::string(kModulePath).substr(1);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(packages / "socialtalk.pkg", to);
        patch = std::make_unique<testkit::PatchServer>(served);
        clock->setTzOffsetMinutes(420);
        StartRoot();
        auto& m = *root;
        m.bc_g_mGCTParam->bDebugMode = true;
        m.bc_g_mGCTParam->sNickname = kMyName;
        m.g_mPlayerParam->iHstID = kMe;
        m.g_mLobbyPathList->sSocialTalkFileName = patch->url(kModulePath);
        const size_t accepted = gateway.connectionCount();
        m.bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return m.bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
        m.LoadSocialTalkUI();
        ASSERT_TRUE(loop.pumpUntil([&] { return Module() != nullptr; }, 20000))
            << "the social-talk module did not load";
        loop.runUntilIdle();
    }
    void TearDown() override {
        if (root) root->bcDoSocketClose(false);
    }

    std::shared_ptr<modules::socialtalk::LbSocialTalkUI> Module() {
        return std::dynamic_pointer_cast<modules::socialtalk::LbSocialTalkUI>(
            root->g_mSocialTalkUI_main);
    }
    // Opens the window as a tap on the icon does.
    std::shared_ptr<modules::socialtalk::LbSocialTalkUI> Opened() {
        auto m = Module();
        const bool bFirst = !m->g_mcTalkMain;
        const size_t before = gateway.receivedCount();
        m->controlWindow(true);
        // The first opening enters the channel; its packet is read before the case goes on, so
        // that it never counts as a packet of the case.
        if (bFirst) gateway.waitForReceived(loop, before + 1);
        return m;
    }
    bool HasLine(const std::string& part) const {
        return std::any_of(root->lines.begin(), root->lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Everything the client has sent so far, decoded.
    std::vector<rt::Json> AllSent() {
        loop.runUntilIdle();
        gateway.waitForReceived(loop, sentBase + 1000, 30);
        std::vector<rt::Json> out;
        const auto texts = gateway.received();
        for (size_t i = sentBase; i < texts.size(); ++i) {
            rt::Json j = rt::Json::parse(texts[i], nullptr, false);
            if (j.is_object()) out.push_back(j);
        }
        return out;
    }
    // The packets sent with that proto, a relayed request by its inner proto (the inner packet).
    std::vector<rt::Json> Sent(const std::string& proto) {
        std::vector<rt::Json> out;
        for (const rt::Json& j : AllSent()) {
            if (j.value("proto", "") == proto) out.push_back(j);
            if (j.value("proto", "") == "GCT2GWY_ACTION_XYZ") {
                rt::Json a = rt::Json::parse(j.value("action", ""), nullptr, false);
                if (a.is_object() && a.value("proto", "") == proto) out.push_back(a);
            }
        }
        return out;
    }
    // Waits until the gateway has read `n` packets since the last ForgetSent.
    void WaitSent(size_t n) { gateway.waitForReceived(loop, sentBase + n); }
    // What was sent so far is left out of AllSent and Sent from now on.
    void ForgetSent() {
        loop.runUntilIdle();
        gateway.waitForReceived(loop, gateway.receivedCount() + 1000, 30);
        sentBase = gateway.receivedCount();
    }
    // Sends packets from the gateway and runs the core's steps until they are handed out.
    void Deliver(const std::vector<rt::Json>& packets) {
        for (const auto& p : packets) gateway.send(p.dump());
        auto& p = *root->bc_g_mGCTParam;
        loop.pumpUntil([&] { return p.sPacketBuffer.size() >= packets.size(); }, 2000);
        for (int i = 0; i < 400 && !p.sPacketBuffer.empty(); ++i) {
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }
    void DeliverOne(const rt::Json& packet) { Deliver(std::vector<rt::Json>{packet}); }

    // A player's tap at the middle of a shown object, through the stage's hit test.
    void TapObject(const rt::DisplayObject& obj) {
        const rt::Rectangle box = obj.getBounds(&stage);
        stage.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    void Tap(const std::string& path) {
        auto obj = Part<rt::DisplayObject>(path);
        ASSERT_TRUE(obj) << path;
        TapObject(*obj);
    }
    // Text typed into an input field as the keyboard gives it.
    void Type(const std::string& path, const std::string& text) {
        auto f = Part<rt::TextField>(path);
        ASSERT_TRUE(f) << path;
        f->receiveTextInput(text);
    }
    template <class T = rt::MovieClip>
    std::shared_ptr<T> Part(const std::string& path) {
        return Module()->Part<T>(path);
    }
    std::string Text(const std::string& path) {
        auto f = Part<rt::TextField>(path);
        return f ? f->text() : std::string("<none>");
    }

    std::filesystem::path served = dir / "served";
    std::unique_ptr<testkit::PatchServer> patch;
    testkit::TestGateway gateway;
    size_t sentBase = 0;
};

}  // namespace talktest
