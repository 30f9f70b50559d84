#include <gtest/gtest.h>

#include <string>

#include "Shell2Fixture.h"

namespace {

class MainBanner : public Shell2Fixture {
protected:
    Shell2Main& Ready() {
        auto& m = Started();
        view = std::make_shared<rt::Sprite>();
        for (const char* name : {"AddRealTimerMsg", "AddRealTimerMsg2", "SetNowWorkName",
                                 "SetRealTimeMsgAnime", "SetAllMsgPos"})
            Hook(*view, name);
        m.g_mRTMsgUI_mc = view;
        return m;
    }
    std::shared_ptr<rt::Sprite> view;
};

TEST_F(MainBanner, BridgeCallsReachTheBannerView) {
    auto& m = Ready();
    m.callMethod("SetRealTimeMsg", {rt::Value()});
    m.callMethod("SetRealTimeGuildMsg", {rt::Value()});
    EXPECT_EQ(Steps(), "");  // a null text queues nothing
    m.callMethod("SetRealTimeMsg", {rt::Value("")});
    m.callMethod("SetRealTimeGuildMsg", {rt::Value("hi")});
    m.callMethod("AskAddFriend", {rt::Value("{\"nickname\":\"A\"}")});
    m.g_mOrbParam->bGameRTMsgDisable = true;
    m.callMethod("SetRTMsgWorkName", {rt::Value("GameUI")});
    m.callMethod("SetRealTimeMsgAnime", {rt::Value(true)});
    EXPECT_EQ(Steps(),
              "AddRealTimerMsg false , AddRealTimerMsg2 <orb|>0xeeb5ff<orb|>hi<orb|>0xCC66CC, "
              "AddRealTimerMsg true {\"nickname\":\"A\"}, SetNowWorkName GameUI true, "
              "SetRealTimeMsgAnime true false");
    steps.clear();
    m.TestRealTimeMsg();
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[1], "AddRealTimerMsg false 測試1");
    EXPECT_EQ(steps[7], "AddRealTimerMsg false 測試7");

    // Before the view exists (or after the release) the bridge does nothing.
    m.g_mRTMsgUI_mc.reset();
    steps.clear();
    m.SetRealTimeMsg(rt::Value("x"));
    EXPECT_EQ(Steps(), "");
}

TEST_F(MainBanner, GuildChatOpensOnceAboveTheBannersAndHidesTheMainLayer) {
    auto& m = Ready();
    auto& layer = m.g_mRTMsgLayer_mc;
    const int before = layer->numChildren();
    auto window = std::make_shared<rt::Sprite>();
    auto bar = std::make_shared<rt::Sprite>();
    Hook(*bar, "UpdateGuildChatLight");
    Hook(*lobby, "GetLobbyUI", rt::Value(bar));
    m.g_mGuildChat_mc = window;
    m.g_bSetGuildpos = false;
    m.callMethod("EnterGuildChatUI");
    m.callMethod("EnterGuildChatUI");
    EXPECT_EQ(window->parent(), layer.get());
    EXPECT_EQ(layer->numChildren(), before + 1);
    EXPECT_TRUE(m.g_mMainInfo->bOpenLine);
    EXPECT_TRUE(m.g_bSetGuildpos);
    EXPECT_FALSE(m.g_mMainLayer_mc->visible());
    EXPECT_EQ(Steps(),
              "GetLobbyUI, UpdateGuildChatLight false, GetLobbyUI, "
              "UpdateGuildChatLight false");
    m.callMethod("LeaveGuildChat");
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_FALSE(m.g_mMainInfo->bOpenLine);
    EXPECT_TRUE(m.g_mMainLayer_mc->visible());
}

TEST_F(MainBanner, TheLobbyMaskBlocksTheBackKeyWhileItShows) {
    auto& m = Ready();
    auto mask = std::make_shared<rt::Sprite>();
    mask->setVisible(false);
    m.g_mLobbyMask_mc = mask;
    m.callMethod("SetLobbyMaskStatus", {rt::Value(true), rt::Value(1)});
    EXPECT_TRUE(mask->visible());
    EXPECT_TRUE(m.g_mMainInfo->bBlockBackKey);
    m.callMethod("SetLobbyMaskStatus", {rt::Value(false)});
    EXPECT_FALSE(mask->visible());
    EXPECT_FALSE(m.g_mMainInfo->bBlockBackKey);
}

}  // namespace
