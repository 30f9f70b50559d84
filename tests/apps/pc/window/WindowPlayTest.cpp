// Each game played at the window from the login to the lobby again, as a person plays it: every
// press a click at the place the control is seen, every step waiting for what the person would
// wait for. What the person hears is what the window's sound device is given.
#include <gtest/gtest.h>

#if defined(CASINO_HAS_WINDOW)

#include <memory>
#include <string>

#include "modules/dice/table/DCEGame.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/zone/DCEZone.h"
#include "modules/dice/zone/DCEZoneUI.h"
#include "modules/poker/table/TXHGame.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHGPlayerData.h"
#include "modules/poker/zone/TXHZone.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "modules/race/table/EQGame.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/zone/EQZone.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "OrbAPI/ModuleRoot.h"
#include "testkit/DemoDiceReplies.h"
#include "tests/apps/pc/window/WindowRunFixture.h"

namespace {

using window_run::WindowRun;

// Loud enough to be heard: the stand-in tones peak far above it, silence is 0.
constexpr int32_t kHeard = 500;

class WindowPlay : public WindowRun {
protected:
    std::shared_ptr<modules::poker::TXHGameUI> Poker() {
        auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(Root().GetInterface("GameUI"));
        auto table = module ? module->ezControllerAs<modules::poker::TXHGameUI>() : nullptr;
        return table && table->g_mTXHParam && table->g_mMyDataTmp ? table : nullptr;
    }
    std::shared_ptr<modules::poker::TXHZoneUI> PokerZone() {
        auto* lobby = Lobby();
        auto module = lobby ? std::dynamic_pointer_cast<modules::poker::TXHZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::poker::TXHZoneUI>() : nullptr;
    }
    // A control of the poker table's view by its path.
    rt::DisplayObject* PokerAt(const std::string& path) {
        auto table = Poker();
        return table ? table->ViewAt(path).get() : nullptr;
    }
    // The rules tutorial a new player meets at his first tables: closed as a person would.
    void CloseTutorial() {
        rt::DisplayObject* tutorial = PokerAt("UpLeftFunUI_mc.Tutorial_mc");
        if (Shown(tutorial)) Click(At(tutorial, "Fun0_btn"));
    }
    std::shared_ptr<modules::dice::DCEZoneUI> DiceZone() {
        auto* lobby = Lobby();
        auto module = lobby ? std::dynamic_pointer_cast<modules::dice::DCEZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::dice::DCEZoneUI>() : nullptr;
    }
    std::shared_ptr<modules::dice::DCEGameUI> Dice() {
        auto module = std::dynamic_pointer_cast<modules::dice::DCEGame>(Root().GetInterface("GameUI"));
        auto table = module ? module->ezControllerAs<modules::dice::DCEGameUI>() : nullptr;
        return table && table->g_mDCEParam && table->g_mMyData ? table : nullptr;
    }
    rt::DisplayObject* DiceAt(const std::string& path) {
        auto table = Dice();
        return table ? table->ViewAt(path).get() : nullptr;
    }
    std::shared_ptr<modules::race::MobileZoneEQ> RaceZone() {
        auto* lobby = Lobby();
        auto module = lobby ? std::dynamic_pointer_cast<modules::race::EQZone>(lobby->GetModuleRoot("ZoneUI"))
                            : nullptr;
        return module ? module->ezControllerAs<modules::race::MobileZoneEQ>() : nullptr;
    }
    std::shared_ptr<modules::race::EQTableMain> Race() {
        auto module = std::dynamic_pointer_cast<modules::race::EQGame>(Root().GetInterface("GameUI"));
        return module ? module->ezControllerAs<modules::race::EQTableMain>() : nullptr;
    }
    rt::DisplayObject* RaceAt(const std::string& path) {
        auto table = Race();
        return table ? table->At(path).get() : nullptr;
    }
};

TEST_F(WindowPlay, APokerHandFromTheLoginToTheLobbyAgain) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(EnterGame(0));
    // The zone list: the day's notice closed, then play now.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto zone = PokerZone();
            if (!zone || !Settled() || zone->g_sNowWorkName != "ZoneList" || CloseLobbyCovers())
                return false;
            if (rt::DisplayObject* close = At(zone.get(), "EventNotice_mc.Fun0_btn"); Shown(close)) {
                Click(close);
                return false;
            }
            return Click(At(zone.get(), "ZoneList_mc.PlayNow_btn"));
        },
        60000))
        << out.str();
    StepPicture("poker-1-zone");
    // The table seats him with its first buy-in.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto table = Poker();
            return Work() == "GameUI" && table && table->g_mMyDataTmp->iSeatID != -1 && Settled();
        },
        60000))
        << out.str();
    TakeLoudest();
    StepPicture("poker-2-seated");
    // The deal: the card choice keeps two of four; at his turn he calls on the bar.
    int32_t candidatesTaken = 0;
    bool called = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto table = Poker();
            if (!table || CloseCheckIn()) return false;
            CloseTutorial();
            const auto& p = *table->g_mTXHParam;
            const int32_t mine = table->g_mMyDataTmp->iSeatID;
            if (candidatesTaken < 2 &&
                Click(PokerAt("DownUI_mc.SelectCardUI_mc.Card" + std::to_string(candidatesTaken) + "_mc"))) {
                ++candidatesTaken;
                Wait(300);
            }
            if (!called && p.iGameStatus == 3 && p.iNowPlayerIndex == mine) {
                Wait(1000);  // the ring, then the bar's offer
                if (Click(Find(PokerAt("DownUI_mc"), "Cmd2_btn"))) {
                    called = true;
                    StepPicture("poker-3-called");
                }
            }
            return p.iGameStatus == 7;
        },
        120000))
        << out.str();
    EXPECT_EQ(candidatesTaken, 2) << "the card choice was not in reach";
    EXPECT_TRUE(called) << "the call button was not in reach at his turn";
    Wait(1500);
    StepPicture("poker-4-showdown");
    ASSERT_TRUE(RunUntil([&] { return Poker() && Poker()->g_mTXHParam->iGameStatus == 8; }, 60000))
        << out.str();
    EXPECT_GT(TakeLoudest(), kHeard) << "nothing was heard at the poker table";

    // Up through the table menu, then back in through the bar's sit button and the buy-in panel.
    auto menu = [&] { return PokerAt("UpLeftUI_mc.Fun0_btn"); };
    ASSERT_TRUE(ClickWhenThere(menu, 10000));
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("UpLeftFunUI_mc.GameFunUI_mc.Fun2_btn"); }, 10000));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (CloseCheckIn() || Click(BoxButton(1))) return false;  // a stand-up the table asks about
            return Poker() && Poker()->g_mMyDataTmp->iSeatID == -1;
        },
        20000))
        << out.str();
    StepPicture("poker-5-stood");
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.Fun5_btn"); }, 10000));
    ASSERT_TRUE(RunUntil([&] { return Shown(PokerAt("DownUI_mc.BuyInUI_mc")); }, 10000));
    Wait(1000);
    StepPicture("poker-6-buy-in");
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.BuyInUI_mc.Fun1_btn"); }, 10000));
    ASSERT_TRUE(RunUntil([&] { return Poker() && Poker()->g_mMyDataTmp->iSeatID != -1; }, 20000))
        << out.str();

    // The gift shop from the bar.
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.Fun4_btn"); }, 10000));
    ASSERT_TRUE(RunUntil([&] { return Shown(PokerAt("DownUI_mc.GiftUI_mc")); }, 10000)) << out.str();
    Wait(1500);
    Snapshot("window-poker-gift-shop");
    // A gift picked and sent to the table: it flies from his seat.
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.GiftUI_mc.List_mc.Fun0_0_mc"); }, 5000));
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.GiftUI_mc.Fun2_btn"); }, 5000)) << out.str();
    ASSERT_TRUE(RunUntil([&] { return SentInAction("GCT2TXH_REQ_GIFT_PL"); }, 5000));
    auto flying = [&] {
        auto* layer = dynamic_cast<rt::DisplayObjectContainer*>(PokerAt("DNGameUI_mc.GiftAnimeLayer_mc"));
        for (int32_t i = 0; layer && i < layer->numChildren(); ++i)
            if (layer->getChildAt(i)->visible()) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(flying, 5000)) << "no gift was seen";
    Wait(1000);
    Snapshot("window-poker-gift-sent");

    // Leaving by the table menu, to the game's lobby.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Work() != "GameUI") return true;
            if (CloseCheckIn() || Click(BoxButton(1))) return false;  // the leave question
            CloseTutorial();
            if (Shown(PokerAt("UpLeftFunUI_mc.GameFunUI_mc.Fun0_btn")))
                Click(PokerAt("UpLeftFunUI_mc.GameFunUI_mc.Fun0_btn"));
            else
                Click(menu());
            Wait(500);
            return false;
        },
        60000))
        << out.str();
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 60000)) << out.str();
    Wait(1000);
    StepPicture("poker-9-lobby");
    ExpectNothingDoneForThePerson();
}

TEST_F(WindowPlay, ADiceRoundFromTheLoginToTheLobbyAgain) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(EnterGame(1));
    // The first visit enters the rookie zone by itself: its table list's first row.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto zone = DiceZone();
            if (!zone || !Settled() || zone->g_sNowWorkName != "TableUI" ||
                zone->g_mTableListData.empty() || CloseLobbyCovers())
                return false;
            auto list = zone->ViewAt("TableUI_mc");
            return list && list->x() == 0 && Click(At(zone.get(), "TableUI_mc.UI_mc.Fun0_mc"));
        },
        60000))
        << out.str();
    StepPicture("dice-1-tables");
    ASSERT_TRUE(RunUntil(
        [&] {
            auto table = Dice();
            return Work() == "GameUI" && table && table->g_mDCEParam->bTableInfoFinish && Settled();
        },
        60000))
        << out.str();
    TakeLoudest();
    // The exchange menu opens by itself after the roll: its second option buys chips.
    ASSERT_TRUE(ClickWhenThere(
        [&] { return DiceAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn"); }, 30000))
        << out.str();
    ASSERT_TRUE(RunUntil([&] { return Dice() && Dice()->g_mMyData->iChip > 0; }, 20000)) << out.str();
    // Betting opens: the menu closed by a tap around it, a chip, then a block.
    ASSERT_TRUE(RunUntil([&] { return Dice() && Dice()->g_mDCEParam->iGameStatus == 1; }, 20000))
        << out.str();
    if (Shown(DiceAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc"))) {
        ASSERT_TRUE(ClickWhenThere([&] { return DiceAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Mask_mc"); }, 5000));
    }
    ASSERT_TRUE(ClickWhenThere([&] { return DiceAt("DNInfo_mc.Chip0_mc"); }, 5000));
    const int64_t block = testkit::DemoDiceWorld{}.iBetBlock;
    ASSERT_TRUE(ClickWhenThere(
        [&] { return DiceAt("BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(block) + "_mc"); }, 5000));
    EXPECT_GT(Dice()->g_mDCEParam->iMyBetList[static_cast<size_t>(block)], 0) << "the block took no bet";
    Wait(500);
    StepPicture("dice-2-bet");
    // The countdown closes the betting; the cup opens on the dice and the score counts up.
    ASSERT_TRUE(RunUntil([&] { return Dice() && Dice()->g_mDCEParam->iGameStatus == 4; }, 60000))
        << out.str();
    EXPECT_TRUE(SentInAction("GCT2DCE_ACTION_BET_PL"));
    Wait(6000);
    StepPicture("dice-3-result");
    EXPECT_GT(TakeLoudest(), kHeard) << "nothing was heard at the dice table";

    // The table menu's leave, and the leave question answered.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Work() != "GameUI") return true;
            if (CloseCheckIn() || Click(BoxButton(1))) return false;
            rt::DisplayObject* leave = DiceAt("TableControl_mc.GameFunUI_mc.Fun1_btn");
            if (!Click(Shown(leave) ? leave : DiceAt("TableControl_mc.Fun1_btn"))) return false;
            Wait(700);
            return false;
        },
        60000))
        << out.str();
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 60000)) << out.str();
    Wait(1000);
    StepPicture("dice-4-lobby");
    ExpectNothingDoneForThePerson();
}

TEST_F(WindowPlay, ARaceFromTheLoginToTheLobbyAgain) {
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(EnterGame(2));
    ASSERT_TRUE(RunUntil(
        [&] {
            auto zone = RaceZone();
            return zone && zone->stage() && Settled() && zone->g_ZoneID_0 && !CloseLobbyCovers() &&
                   Click(At(zone.get(), "MobileZoneUIEQ.ZoneList_mc.Zone0_mc"));
        },
        60000))
        << out.str();
    StepPicture("race-1-zones");
    ASSERT_TRUE(RunUntil(
        [&] { return Work() == "GameUI" && Race() && Race()->g_GameStatus == 3 && Settled(); }, 60000))
        << out.str();
    TakeLoudest();
    // Chips for coins on the player panel.
    ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("playerPanel_mc.exchang_btn"); }, 10000)) << out.str();
    const int64_t before = Race()->g_totalChip;
    ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("playerPanel_mc.changCoin_mc.exchang1000_btn"); }, 10000))
        << out.str();
    ASSERT_TRUE(RunUntil([&] { return Race() && Race()->g_totalChip > before; }, 10000)) << out.str();
    ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("playerPanel_mc.ok_btn"); }, 10000));
    // A stake on the grid's first cell.
    ASSERT_TRUE(RunUntil([&] { return Race() && Race()->playerPanel_mc->currentFrame() == 1; }, 10000));
    ASSERT_TRUE(ClickWhenThere([&] { return Race() ? Race()->Cell(1).get() : nullptr; }, 10000));
    auto staked = [&] {
        auto field = Race() ? Race()->Text("betPanel_mc.btn1.coin") : nullptr;
        return field ? field->text() : std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return !staked().empty() && staked() != "0"; }, 10000)) << out.str();
    Wait(500);
    Snapshot("window-race-bet-grid");
    // The countdown closes the betting; the race runs, then its replay and the settlement.
    ASSERT_TRUE(RunUntil([&] { return Race() && Race()->g_GameStatus == 2; }, 120000)) << out.str();
    StepPicture("race-3-running");
    ASSERT_TRUE(RunUntil([&] { return Race() && Race()->g_GameStatus == 5; }, 120000)) << out.str();
    ASSERT_TRUE(RunUntil([&] { return Race() && Shown(Race()->g_Account.get()); }, 60000)) << out.str();
    // The settlement reveals his stake's row on its timetable.
    EXPECT_TRUE(RunUntil([&] { return Shown(RaceAt("g_Account.account.row1")); }, 20000))
        << "the settlement showed no row of his stake";
    Wait(2000);
    StepPicture("race-4-result");
    EXPECT_GT(TakeLoudest(), kHeard) << "nothing was heard at the race table";

    // The table's menu, its leave and the leave question.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Race()) return true;
            if (CloseCheckIn()) return false;
            if (Shown(RaceAt("g_Message")) && Click(RaceAt("g_Message.ok"))) return false;
            if (Shown(RaceAt("backPanel_mc")) && Click(RaceAt("backPanel_mc.gameOut_btn"))) return false;
            Click(Race()->backHome_btn.get());
            Wait(500);
            return false;
        },
        60000))
        << out.str();
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 60000)) << out.str();
    Wait(1000);
    StepPicture("race-5-lobby");
    ExpectNothingDoneForThePerson();
}

}  // namespace

#endif
