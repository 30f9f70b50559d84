// A lobby whose game's chain has run, with every sub-screen operation of the controller its own
// (none noted in its place), and the small test screens of the pop-ups, the note board and the
// free-ticket panel registered under the names the controller makes them by.
#pragma once

#include "LobbyShell.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace lobbytest {

// A clip with named children: "a.b" makes b inside a; a name ending in "_txt" is a text field
// and one in "_btn" (under `buttons`) a plain button.
inline std::shared_ptr<rt::MovieClip> MakeClip(const std::string& who,
                                               const std::vector<std::string>& children,
                                               const std::vector<std::string>& buttons = {}) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName(who);
    const auto place = [&](const std::string& path, bool button) {
        std::shared_ptr<rt::DisplayObjectContainer> at = clip;
        size_t start = 0;
        for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
            const std::string part = path.substr(start, dot - start);
            auto next = at->childAs<rt::DisplayObjectContainer>(part);
            if (!next) {
                auto made = std::make_shared<rt::MovieClip>();
                made->setName(part);
                at->addChild(made);
                next = made;
            }
            at = next;
            start = dot + 1;
        }
        const std::string leaf = path.substr(start);
        std::shared_ptr<rt::DisplayObject> obj;
        if (button)
            obj = std::make_shared<rt::SimpleButton>();
        else if (leaf.size() > 4 && leaf.substr(leaf.size() - 4) == "_txt")
            obj = std::make_shared<rt::TextField>();
        else
            obj = std::make_shared<rt::MovieClip>();
        obj->setName(leaf);
        at->addChild(obj);
    };
    for (const auto& c : children) place(c, false);
    for (const auto& b : buttons) place(b, true);
    return clip;
}

inline void RegisterScreenTestClasses() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> screens = {
        {"MorePaidUI", {}},
        {"AccountManageUI", {"SetPlayerInfo", "UpdateRoleSound"}},
        {"ProfileUI",
         {"ezRevProtocol", "CloseProfileUI", "ClearProfileInfoUI", "SendReqProfileData",
          "setProfileUI", "loadProfileInfoUI"}},
        {"SocialUI",
         {"ezRevProtocol", "ClearSocialData", "SetLoadingMask", "ShowRetireGuildBtn",
          "ShowNoGuildPage", "changeGift", "changeTalk", "clearTalkMsg"}},
    };
    for (const auto& [name, members] : screens) {
        const std::string who = name;
        const std::vector<std::string> list = members;
        rt::ClassRegistry::add(
            name, [who, list] { return MakeScreen(who, list); }, false);
    }
    rt::ClassRegistry::add(
        "NoteUI",
        [] { return MakeClip("NoteUI", {"Note_mc.Note_txt", "Fun0_mc", "Fun6_mc.AD_mc"}); },
        false);
    rt::ClassRegistry::add(
        "FreeTicketUI",
        [] {
            return MakeClip("FreeTicketUI", {"FreeTick_mc.ticknum_txt", "FreeTick_mc.free3_btn"},
                            {"FreeTick_mc.free1_btn", "FreeTick_mc.free2_btn"});
        },
        false);
}

class ScreensLobby : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        RegisterScreenTestClasses();
        Record("ShowStageWebView");
        Record("HideStageWebView");
        Show("PatchBackLobbyUI");
        ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST"));
        Sent();
        Calls().clear();
        shellCalls.clear();
    }
    // Runs the clock past every slide.
    void Settle() { loop.advance(1000); }
};

}  // namespace lobbytest
