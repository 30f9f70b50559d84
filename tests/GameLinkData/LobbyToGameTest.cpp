/*
 * Checks a leave message that is stored first and put up later through the shell: a newer message
 * replaces the waiting one, and both showing and disposing empty the slot. The shell double writes
 * the calls it receives into a list, so a test compares what the root was asked to do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLinkData/LobbyToGame.h"
#include "tests/OrbAPI/ShellDouble.h"

namespace {

using LobbyToGame = ShellDouble;

TEST_F(LobbyToGame, ShowsALeftMessageOnceAndTheLatestOnly) {
    Record("bcSetMegBoxStatus");
    auto link = std::make_shared<GameLinkData::LobbyToGame>();
    shell->addChild(link);  // the shell adds it last among its layers, so it takes the root

    link->ShowLeaveGameMsg();  // nothing waits
    link->SetLeaveGameMsgBox("first", "Noraml");
    // This one goes through the by-name call and overwrites the message above, so "first" must not
    // turn up in the recorded calls.
    link->callMethod("SetLeaveGameMsgBox", {"MainMsg5(Code:10)", "FileNotExist2"});
    EXPECT_TRUE(link->IsHaveLeaveGameMsg());
    link->ShowLeaveGameMsg();
    link->ShowLeaveGameMsg();  // a second table left nothing
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "bcSetMegBoxStatus(true,FileNotExist2,MainMsg5(Code:10),0,null,false,null)"}));
    EXPECT_FALSE(link->getProperty("bHaveMsg").toBool());
}

TEST_F(LobbyToGame, DisposeDropsAWaitingMessage) {
    Record("bcSetMegBoxStatus");
    auto link = std::make_shared<GameLinkData::LobbyToGame>();
    shell->addChild(link);
    link->SetLeaveGameMsgBox("kick", "Noraml");
    link->DisposeUI("Main");
    link->ShowLeaveGameMsg();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LobbyToGame, WithoutARootTheHandOverPointsOnlyWriteAnErrorLine) {
    GameLinkData::LobbyToGame link;
    link.GetGameNeedSaveData();
    link.UpdateGameStageVO();
    EXPECT_TRUE(HasLine(console, "Proc == GetGameNeedSaveData Error : no root : LobbyToGame"));
    EXPECT_TRUE(HasLine(console, "Proc == UpdateGameStageVO Error : no root : LobbyToGame"));
}

}  // namespace
