// The banner view and the guild chat window under the real shell, connected to the test gateway:
// the shell makes them, its packet handlers feed them and their answers reach the gateway.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby_screens/GuildChatUI.h"
#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/text/TextField.h"
#include "tests/app/PacketSession.h"
#include "tests/app/Shell2Fixture.h"
#include "tests/lobby_screens/chat/ChatShell.h"

namespace {

using lobby_screens::GuildChatUI;
using lobby_screens::RealTimeMsgUI;
using B = RealTimeMsgUI::Banner;

void Tap(rt::DisplayObject& obj) {
    chattest::ChatShell::Tap(obj);
}

class ChatStartUp : public Shell2Fixture {
protected:
    ChatStartUp() { chattest::AddChatPackage(); }
};

TEST_F(ChatStartUp, TheShellMakesTheBannerViewAndTheGuildChatWindowOnce) {
    auto& m = Started();
    auto banner = std::dynamic_pointer_cast<RealTimeMsgUI>(m.g_mRTMsgUI_mc);
    ASSERT_NE(banner, nullptr);
    auto window = std::dynamic_pointer_cast<GuildChatUI>(m.g_mGuildChat_mc);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(m.getProperty("g_mGuildChat_mc").toObject(), window);
    m.callMethod("EnterGuildChatUI");
    EXPECT_EQ(window->parent(), m.g_mRTMsgLayer_mc.get());
    EXPECT_TRUE(window->IsOpen());
    m.callMethod("LeaveGuildChat");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(m.g_mGuildChat_mc, window);  // kept for the next opening
}

class ChatSession : public packettest::PacketSession {
protected:
    ChatSession() { chattest::AddChatPackage(); }
    void SetUp() override {
        PacketSession::SetUp();
        for (const char* name : {"SetRealTimeMsg", "AskAddFriend", "PlayLobbySE"})
            root->removeDynamicMember(name);
        auto& m = shell();
        view = std::dynamic_pointer_cast<RealTimeMsgUI>(rt::ClassRegistry::create("RealTimeMsgUI"));
        ASSERT_NE(view, nullptr);
        m.g_mRTMsgLayer_mc->addChild(view);
        m.g_mRTMsgUI_mc = view;
        window = std::dynamic_pointer_cast<GuildChatUI>(rt::ClassRegistry::create("GuildChatUI"));
        ASSERT_NE(window, nullptr);
        m.g_mGuildChat_mc = window;
        m.g_mLanguageObj["SocialMsg8"] = " wants to be your friend";
    }
    std::shared_ptr<rt::MovieClip> Button(B b, const char* name) {
        return view->Clip(b)->childAs<rt::MovieClip>(name);
    }
    std::shared_ptr<RealTimeMsgUI> view;
    std::shared_ptr<GuildChatUI> window;
};

TEST_F(ChatSession, BannerAnswersReachTheGateway) {
    SetWork("LobbyUI");
    const rt::Json payload{{"hst_nickname_sender", "Ann"},
                           {"coin_transfer", 5000000000LL},
                           {"coin_received", 4900000000LL},
                           {"is_send_to_member", false},
                           {"guild_name", ""}};
    Deliver(rt::Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"}, {"seq", "Q77"},
                     {"payload", payload.dump()}});
    ASSERT_EQ(view->ShownBanner(), B::Coin);
    EXPECT_EQ(chattest::ChatShell::Text(*view->Clip(B::Coin), "Msg_txt"),
              "Ann sends 5000000000 coins, you get 4900000000");
    loop.advance(600);
    Tap(*Button(B::Coin, "Fun0_mc"));
    auto answer = gateway.expectPacket(loop, "GCT2GWY_RSP_RECEIVE_COIN");
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["answer"], "YES");
    EXPECT_EQ((*answer)["seq_check"], "Q77");

    loop.advance(600);
    Deliver(rt::Json{{"proto", "GWY2GCT_REQ_BE_ADDED_FRIEND"}, {"hst_id_master", 9001},
                     {"master_nickname", "Bo"}, {"key_time", 123}, {"req_type", "friend"}});
    ASSERT_EQ(view->ShownBanner(), B::Invite);
    EXPECT_EQ(chattest::ChatShell::Text(*view->Clip(B::Invite), "Msg_txt"),
              "Bo wants to be your friend");
    loop.advance(600);
    Tap(*Button(B::Invite, "Fun1_mc"));
    auto refusal = gateway.expectPacket(loop, "GCT2GWY_RSP_BE_ADDED_FRIEND");
    ASSERT_TRUE(refusal);
    EXPECT_EQ((*refusal)["hst_id_master"], 9001);
    EXPECT_EQ((*refusal)["master_nickname"], "Bo");
    EXPECT_EQ((*refusal)["answer"], false);
    EXPECT_EQ((*refusal)["key_time"], 123);
    EXPECT_EQ((*refusal)["req_type"], "friend");
}

TEST_F(ChatSession, TheGuildChatWindowTalksThroughTheShell) {
    SetWork("GameUI");
    shell().g_mPlayerParam->iGuildID = 31;
    root->callMethod("EnterGuildChatUI");
    auto ask = gateway.expectPacket(loop, "GCT2GWY_REQ_GUILD_LINE");
    ASSERT_TRUE(ask);
    EXPECT_EQ(*ask, (rt::Json{{"proto", "GCT2GWY_REQ_GUILD_LINE"}, {"guild_id", 31},
                               {"begin_date", ""}, {"begin_index", 0}, {"counts", 20}}));
    const rt::Json logs = rt::Json::array(
        {rt::Json{{"nickname", "Cy"}, {"time", "2024-01-02 12:34:56"}, {"msg", "newest"}}.dump(),
         rt::Json{{"nickname", ""}, {"time", ""}, {"msg", "2024-01-02"}}.dump()});
    Deliver(rt::Json{{"proto", "GCL2GCT_RSP_GUILD_LINE_PL"}, {"current_index", 20},
                     {"current_date", "2024-01-01"}, {"chat_logs", logs}});
    ASSERT_EQ(window->g_aChatList.size(), 2u);
    EXPECT_EQ(window->g_aChatList[0]->className(), "ChatDateBG");
    EXPECT_FALSE(shell().g_bSetGuildpos);

    shell().bc_g_mLocalSetting->bShowGuildChat = false;
    Deliver(rt::Json{{"proto", "GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT"}, {"gameType", "GLDMISSION"},
                     {"msg", "mission done<1<"}, {"ccu", "{}"}});
    ASSERT_EQ(window->g_aChatList.size(), 3u);
    EXPECT_EQ(window->g_aChatList[2]->className(), "ChatSystemBG");

    auto field = window->childAs<rt::TextField>("ImputBG_mc.Input_mc.Input_txt");
    field->setText("hello guild");
    chattest::ChatShell::Mouse(*window->childAs<rt::MovieClip>("ImputBG_mc.SendMsg_mc"),
                               rt::MouseEvent::MOUSE_DOWN);
    auto line = gateway.expectPacket(loop, "GCT2GWY_NTF_CHAT");
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)["channel"], "guild");
    EXPECT_EQ((*line)["channel_name"], "guild");
    EXPECT_EQ((*line)["to_nickname"], "guild");
    EXPECT_EQ((*line)["msg"], "hello guild");

    Tap(*window->childAs<rt::MovieClip>("Title_mc.Fun0_mc"));
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_TRUE(shell().g_mMainLayer_mc->visible());
    EXPECT_EQ(shell().g_mPlayerParam->iGuildChatIndex, -1);
}

}  // namespace
