#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLinkData/LobbyToGame.h"

namespace {

// A root that records the message boxes it is asked to show.
struct FakeRoot : rt::Object {
    std::vector<rt::Args> boxes;
    FakeRoot() {
        setDynamicMethod("bcSetMegBoxStatus", [this](const rt::Args& a) {
            boxes.push_back(a);
            return rt::Value();
        });
        setDynamicMethod("bcPushDebugMeg", [](const rt::Args&) { return rt::Value(); });
    }
};

TEST(LobbyToGame, ShowsALeftMessageOnceAndTheLatestOnly) {
    FakeRoot root;
    GameLinkData::LobbyToGame link;
    link.SetRoot(&root);

    link.ShowLeaveGameMsg();  // nothing waits
    EXPECT_TRUE(root.boxes.empty());

    link.SetLeaveGameMsgBox("first", "Noraml");
    link.callMethod("SetLeaveGameMsgBox", {"MainMsg5(Code:10)", "FileNotExist2"});
    EXPECT_TRUE(link.IsHaveLeaveGameMsg());
    link.ShowLeaveGameMsg();
    link.ShowLeaveGameMsg();  // a second table left nothing
    ASSERT_EQ(root.boxes.size(), 1u);
    const rt::Args& box = root.boxes.front();
    ASSERT_EQ(box.size(), 4u);
    EXPECT_TRUE(box[0].toBool());
    EXPECT_EQ(box[1].toString(), "FileNotExist2");
    EXPECT_EQ(box[2].toString(), "MainMsg5(Code:10)");
    EXPECT_EQ(box[3].toInt(), 0);
    EXPECT_FALSE(link.getProperty("bHaveMsg").toBool());
}

TEST(LobbyToGame, DisposeDropsAWaitingMessage) {
    FakeRoot root;
    GameLinkData::LobbyToGame link;
    link.SetRoot(&root);
    link.SetLeaveGameMsgBox("kick", "Noraml");
    link.DisposeUI("Main");
    link.SetRoot(&root);
    link.ShowLeaveGameMsg();
    EXPECT_TRUE(root.boxes.empty());
}

}  // namespace
