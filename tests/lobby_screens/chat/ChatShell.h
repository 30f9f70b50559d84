// The chat screens on a stage under the lobby screens' stand-in shell, with the language texts
// the banners word their invitations with and the shell operations the chat screens call
// recorded. The screens take their clips from the chat screens' package source, as the client's
// application domain holds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby_screens/ChatTextAreaUtil.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "tests/lobby_screens/ScreenShell.h"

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

struct ChatShell : screentest::ScreenShell {
    ChatShell() {
        AddChatPackage();
        shell->setDynamicProperty(
            "g_mLanguageObj",
            rt::Value(rt::Json{{"SocialMsg8", " asks to be friends"},
                               {"SocialMsg9", "&p0 invites you to a newcomers' match"},
                               {"SocialMsg10", " invites you to match &p0"},
                               {"SocialMsg11", " invites you to hobby match &p0"},
                               {"SocialMsg12", " invites you to guild &p0"}}));
        for (const char* name :
             {"Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND", "RevBankCoinAnswer", "RevRedEnvelopAnswer",
              "Pkt_GCT2GWY_REQ_GUILD_LINE", "Pkt_GCT2GWY_NTF_CHAT", "LeaveGuildChat"})
            Record(shell, "Main", name);
        loop.advance(2000);  // the millisecond clock well past its start
        Take(true);
    }
    ~ChatShell() override {
        lobby_screens::ChatTextAreaUtil::stopAndClearFaces();
        lobby_screens::ChatTextAreaUtil2::stopAndClearFaces();
    }

    bool Logged(const std::string& part) const {
        for (const auto& l : debug)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static void Mouse(rt::DisplayObject& obj, std::string_view type) {
        rt::MouseEvent e{std::string(type)};
        obj.dispatchEvent(e);
    }
    // A finger's press, release and click on the object.
    static void Tap(rt::DisplayObject& obj) {
        Mouse(obj, rt::MouseEvent::MOUSE_DOWN);
        Mouse(obj, rt::MouseEvent::MOUSE_UP);
        Mouse(obj, rt::MouseEvent::CLICK);
    }
};

}  // namespace chattest
