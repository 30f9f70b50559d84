// The real bottom bar in the table module on the real shell, the other layers still recording
// doubles: it offers every operation the controller calls on it, takes the controller's set-up,
// resets and panels without an error line, reports to the controller's callback, and the table's
// release leaves nothing of it running.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGDNUI.h"
#include "runtime/anim/Owned.h"
#include "runtime/text/TextField.h"
#include "tests/modules/poker/TableFixture.h"

namespace pokertest {
namespace {

class TXHGDNUITable : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        const auto& real = doubles.saved.at("TXHGDNUI");
        ASSERT_TRUE(real);
        rt::ClassRegistry::add("TXHGDNUI", real->factory, real->clipClass);
    }
    std::shared_ptr<modules::poker::TXHGDNUI> Bar() {
        auto t = Table();
        return t ? std::dynamic_pointer_cast<modules::poker::TXHGDNUI>(t->ViewAt("DownUI_mc"))
                 : nullptr;
    }
};

TEST_F(TXHGDNUITable, OffersEveryOperationTheControllerCallsAndLeavesNothingRunning) {
    EnterTable();
    auto t = Table();
    auto bar = Bar();
    ASSERT_NE(bar, nullptr) << "the design's DownUI_mc is the real bar";
    for (const std::string& op : ViewOperations().at("TXHGDNUI"))
        EXPECT_TRUE(bar->hasMethod(op)) << op;
    const void* key = Module()->ezOwnerKey();
    EXPECT_EQ(bar->ezOwnerKey(), key) << "the bar's work is the module's";

    // The controller's set-up, resets and panels as the table information drives them.
    t->g_mTXHParam->iBigBlind = 100;
    t->g_mTXHParam->sTableType = "txhrace";
    t->DoFunUIInit(-1, -1);
    t->ResetAllGameData();
    t->ResetHandData();
    for (const char* state : {"AIRun", "AIClose", "AICancel", "NoSeat"})
        t->SetAIPlayBtnStatus(state);
    t->SetCitationAnimeStatus(true, rt::Json::object());
    t->SetCitationAnimeStatus(false);
    t->UpdateAchieveAnime(true, rt::Json{{"proto", t->g_mGameProtocol->SRV2GCT_NTF_LEVEL_UP_PL},
                                         {"new_level_id", 4}});
    t->UpdateAchieveAnime(false, rt::Json());
    EXPECT_EQ(bar->g_iFunBtnMax, 8);
    for (const std::string& line : ViewErrors())
        EXPECT_EQ(line.find("DownUI_mc"), std::string::npos) << line;

    // A tap reaches the controller's callback (its handler comes with the betting).
    auto emote = bar->child("Fun3_btn");
    ASSERT_NE(emote, nullptr);
    rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
    emote->dispatchEvent(click);
    EXPECT_TRUE(HasLine("DNUIFunBtnProc"));

    // Work in flight when the player leaves: a held raise step, both cool-downs, a message.
    bar->callMethod("SetGameBetFunBtnStatus",
                    {true, rt::Value(rt::Json{{"iCmdList", {0, 2, 1}},
                                              {"iBetChip", 200},
                                              {"iRaiseRange", {400, 5000}},
                                              {"mRaiseOpt", {5000, 1500, 800, 0, 400}},
                                              {"iMyChip", 5000}})});
    auto plus = bar->child("RaiseMenu_mc.Fun3_btn");
    ASSERT_NE(plus, nullptr);
    rt::MouseEvent down{std::string(rt::MouseEvent::MOUSE_DOWN)};
    plus->dispatchEvent(down);
    bar->callMethod("SetSendGiftCDTime");
    bar->callMethod("SetSendMoodCDTime");
    bar->callMethod("SetRaceMessage", {"Blinds up", 7.0, 1, 30});
    bar->callMethod("SetStayRaceTime", {"Stay &p1", 10});
    loop.advance(500);
    EXPECT_GT(rt::countOwned(key).total(), 0u);
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    auto line = bar->childAs<rt::TextField>("RaceMsg_mc.Msg_txt");
    ASSERT_NE(line, nullptr);
    const std::string left = line->text();
    const double gift = bar->child("Fun4_btn")->alpha();
    loop.advance(60000);
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    EXPECT_EQ(line->text(), left) << "the countdown stopped with the table";
    EXPECT_EQ(bar->child("Fun4_btn")->alpha(), gift) << "the cool-down stopped with the table";
    EXPECT_FALSE(bar->ezListenList().has_value()) << "the bar was disposed";
}

}  // namespace
}  // namespace pokertest
