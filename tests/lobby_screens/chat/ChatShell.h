// The chat screens on a stage under a stand-in shell: the shell's records are the real record
// classes, its operations record their calls in order. The screens take their clips from the chat
// screens' package source, as the client's application domain holds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "lobby_screens/ChatTextAreaUtil.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace chattest {

// The chat screens' package in the application domain (once per process).
inline void AddChatPackage() {
    static const bool added = [] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/chat_screens.json"));
        return true;
    }();
    (void)added;
}

inline std::string ArgText(const rt::Value& v) {
    if (v.isJson()) return v.toJson().dump();
    if (v.isNull()) return "null";
    return v.toString();
}

struct ChatShell : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<MobileLobby::LobbyData::LobbyParam> lobbyParam =
        std::make_shared<MobileLobby::LobbyData::LobbyParam>();
    std::shared_ptr<MobileLobby::LobbyData::PlayerParam> player =
        std::make_shared<MobileLobby::LobbyData::PlayerParam>();
    std::shared_ptr<bc::GCTParameter> gct = std::make_shared<bc::GCTParameter>();
    std::vector<std::string> calls;  // "Name(args)" in order, sounds included
    std::vector<std::string> debug;

    ChatShell() {
        AddChatPackage();
        shell->setName("Main");
        stage->addChild(shell);
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(lobbyParam));
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("bc_g_mGCTParam", rt::Value(gct));
        shell->setDynamicProperty(
            "g_mLanguageObj",
            rt::Value(rt::Json{{"SocialMsg8", " asks to be friends"},
                               {"SocialMsg9", "&p0 invites you to a newcomers' match"},
                               {"SocialMsg10", " invites you to match &p0"},
                               {"SocialMsg11", " invites you to hobby match &p0"},
                               {"SocialMsg12", " invites you to guild &p0"}}));
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            debug.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
        for (const char* name :
             {"PlayLobbySE", "Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND", "RevBankCoinAnswer",
              "RevRedEnvelopAnswer", "Pkt_GCT2GWY_REQ_GUILD_LINE", "Pkt_GCT2GWY_NTF_CHAT",
              "LeaveGuildChat"})
            Record(name);
        loop.advance(2000);  // the millisecond clock well past its start
    }
    ~ChatShell() override {
        lobby_screens::ChatTextAreaUtil::stopAndClearFaces();
        lobby_screens::ChatTextAreaUtil2::stopAndClearFaces();
    }

    void Record(const std::string& name) {
        shell->setDynamicMethod(name, [this, name](const rt::Args& a) {
            std::string s = name + "(";
            for (size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + ArgText(a[i]);
            calls.push_back(s + ")");
            return rt::Value();
        });
    }
    // The calls since the last look, without the sounds unless asked.
    std::vector<std::string> Take(bool bKeepSound = false) {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (bKeepSound || c.rfind("PlayLobbySE", 0) != 0) out.push_back(c);
        calls.clear();
        return out;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : debug)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& sClass) {
        auto screen = std::dynamic_pointer_cast<T>(rt::ClassRegistry::create(sClass));
        EXPECT_NE(screen, nullptr) << sClass;
        return screen;
    }
    static void Mouse(rt::DisplayObject& obj, std::string_view type) {
        rt::MouseEvent e{std::string(type)};
        obj.dispatchEvent(e);
    }
    static void Click(rt::DisplayObject& obj) {
        Mouse(obj, rt::MouseEvent::MOUSE_DOWN);
        Mouse(obj, rt::MouseEvent::MOUSE_UP);
        Mouse(obj, rt::MouseEvent::CLICK);
    }
    static std::string Text(const rt::DisplayObjectContainer& c, const std::string& path) {
        auto txt = c.childAs<rt::TextField>(path);
        EXPECT_NE(txt, nullptr) << path;
        return txt ? txt->text() : "<none>";
    }
};

}  // namespace chattest
