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
#include "modules/poker/table/TXHGSelectCardUI.h"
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
    bool CloseTableCovers() override {
        auto tutorial = [&] { return PokerAt("UpLeftFunUI_mc.Tutorial_mc"); };
        return Shown(tutorial()) && CloseCover(tutorial, [&] { return At(tutorial(), "Fun0_btn"); });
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
    // The zone list: the day's notice closed with one click once it has faded in, then play now.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto zone = PokerZone();
            return zone && Settled() && zone->g_sNowWorkName == "ZoneList" && !CloseLobbyCovers();
        },
        60000))
        << out.str();
    auto notice = [&] { return PokerZone() ? At(PokerZone().get(), "EventNotice_mc") : nullptr; };
    if (Shown(notice())) {
        ASSERT_TRUE(ClickWhenThere([&] { return At(notice(), "Fun0_btn"); }, 5000,
                                   [&] { return !Shown(notice()); }));
    }
    ASSERT_TRUE(ClickWhenThere(
        [&] { return PokerZone() ? At(PokerZone().get(), "ZoneList_mc.PlayNow_btn") : nullptr; }, 10000,
        [&] { return Work() == "GameUI" || !Settled(); }, 10000))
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
    // Each click must take: a candidate rises (the second ends the choice), the call ends his turn.
    int32_t candidatesTaken = 0;
    bool called = false;
    bool callTried = false;
    auto choice = [&] {
        return dynamic_cast<modules::poker::TXHGSelectCardUI*>(PokerAt("DownUI_mc.SelectCardUI_mc"));
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            auto table = Poker();
            if (!table || CloseCheckIn() || CloseTableCovers()) return false;
            const auto& p = *table->g_mTXHParam;
            const int32_t mine = table->g_mMyDataTmp->iSeatID;
            auto card = [&] {
                return PokerAt("DownUI_mc.SelectCardUI_mc.Card" + std::to_string(candidatesTaken) + "_mc");
            };
            if (candidatesTaken < 2 && Shown(card())) {
                const size_t before = choice() ? choice()->g_mSelectCards.size() : 0;
                if (!ClickWhenThere(card, 2000, [&] {
                        return !Shown(choice()) || choice()->g_mSelectCards.size() > before;
                    }))
                    return true;
                ++candidatesTaken;
            }
            if (!callTried && p.iGameStatus == 3 && p.iNowPlayerIndex == mine &&
                Shown(Find(PokerAt("DownUI_mc"), "Cmd2_btn"))) {
                callTried = true;
                called = ClickWhenThere([&] { return Find(PokerAt("DownUI_mc"), "Cmd2_btn"); }, 5000, [&] {
                    return !Poker() || Poker()->g_mTXHParam->iNowPlayerIndex != mine ||
                           Poker()->g_mTXHParam->iGameStatus != 3;
                });
                StepPicture("poker-3-called");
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
    auto standUp = [&] { return PokerAt("UpLeftFunUI_mc.GameFunUI_mc.Fun2_btn"); };
    auto seated = [&] { return Poker() && Poker()->g_mMyDataTmp->iSeatID != -1; };
    ASSERT_TRUE(ClickWhenThere(menu, 10000, [&] { return Shown(standUp()); }));
    ASSERT_TRUE(ClickWhenThere(standUp, 10000, [&] { return !seated() || BoxButton(1); }, 20000));
    // A stand-up the table asks about.
    if (seated()) {
        ASSERT_TRUE(ClickWhenThere([&] { return BoxButton(1); }, 5000, [&] { return !seated(); }, 20000))
            << out.str();
    }
    StepPicture("poker-5-stood");
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.Fun5_btn"); }, 10000,
                               [&] { return Shown(PokerAt("DownUI_mc.BuyInUI_mc")); }));
    Wait(1000);
    StepPicture("poker-6-buy-in");
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.BuyInUI_mc.Fun1_btn"); }, 10000, seated, 20000))
        << out.str();

    // The gift shop from the bar.
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.Fun4_btn"); }, 10000,
                               [&] { return Shown(PokerAt("DownUI_mc.GiftUI_mc")); }))
        << out.str();
    Wait(1500);
    Snapshot("window-poker-gift-shop");
    // A gift picked and sent to the table: it flies from his seat.
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.GiftUI_mc.List_mc.Fun0_0_mc"); }, 5000));
    ASSERT_TRUE(ClickWhenThere([&] { return PokerAt("DownUI_mc.GiftUI_mc.Fun2_btn"); }, 5000,
                               [&] { return SentInAction("GCT2TXH_REQ_GIFT_PL"); }))
        << out.str();
    auto flying = [&] {
        auto* layer = dynamic_cast<rt::DisplayObjectContainer*>(PokerAt("DNGameUI_mc.GiftAnimeLayer_mc"));
        for (int32_t i = 0; layer && i < layer->numChildren(); ++i)
            if (layer->getChildAt(i)->visible()) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(flying, 5000)) << "no gift was seen";
    Wait(1000);
    Snapshot("window-poker-gift-sent");

    // Leaving by the table menu, to the game's lobby; the leave question answered when asked.
    auto leave = [&] { return PokerAt("UpLeftFunUI_mc.GameFunUI_mc.Fun0_btn"); };
    auto left = [&] { return Work() != "GameUI"; };
    ASSERT_TRUE(ClickWhenThere(menu, 10000, [&] { return Shown(leave()); }));
    ASSERT_TRUE(ClickWhenThere(leave, 10000, [&] { return left() || BoxButton(1); }, 20000));
    if (!left()) {
        ASSERT_TRUE(ClickWhenThere([&] { return BoxButton(1); }, 5000, left, 20000)) << out.str();
    }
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
            return zone && Settled() && zone->g_sNowWorkName == "TableUI" && !zone->g_mTableListData.empty();
        },
        60000))
        << out.str();
    ASSERT_TRUE(ClickWhenThere([&] { return DiceZone() ? At(DiceZone().get(), "TableUI_mc.UI_mc.Fun0_mc") : nullptr; },
                               10000, [&] { return Work() == "GameUI" || !Settled(); }, 10000))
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
    ASSERT_TRUE(ClickWhenThere([&] { return DiceAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc.Fun1_btn"); },
                               30000, [&] { return Dice() && Dice()->g_mMyData->iChip > 0; }, 20000))
        << out.str();
    // Betting opens: the menu closed by a tap around it, a chip, then a block.
    ASSERT_TRUE(RunUntil([&] { return Dice() && Dice()->g_mDCEParam->iGameStatus == 1; }, 20000))
        << out.str();
    auto exchange = [&] { return DiceAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc"); };
    if (Shown(exchange())) {
        ASSERT_TRUE(ClickWhenThere([&] { return At(exchange(), "Mask_mc"); }, 5000,
                                   [&] { return !Shown(exchange()); }));
    }
    ASSERT_TRUE(ClickWhenThere([&] { return DiceAt("DNInfo_mc.Chip0_mc"); }, 5000));
    const int64_t block = testkit::DemoDiceWorld{}.iBetBlock;
    ASSERT_TRUE(ClickWhenThere(
        [&] { return DiceAt("BetControlUI_mc.BetUI_mc.TableBet" + std::to_string(block) + "_mc"); }, 5000,
        [&] { return Dice() && Dice()->g_mDCEParam->iMyBetList[static_cast<size_t>(block)] > 0; }))
        << "the block took no bet";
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
    auto leave = [&] { return DiceAt("TableControl_mc.GameFunUI_mc.Fun1_btn"); };
    auto left = [&] { return Work() != "GameUI"; };
    ASSERT_TRUE(ClickWhenThere([&] { return DiceAt("TableControl_mc.Fun1_btn"); }, 10000,
                               [&] { return Shown(leave()); }));
    ASSERT_TRUE(ClickWhenThere(leave, 10000, [&] { return left() || BoxButton(1); }, 20000));
    if (!left()) {
        ASSERT_TRUE(ClickWhenThere([&] { return BoxButton(1); }, 5000, left, 20000)) << out.str();
    }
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
            return zone && zone->stage() && Settled() && zone->g_ZoneID_0;
        },
        60000))
        << out.str();
    ASSERT_TRUE(ClickWhenThere(
        [&] { return RaceZone() ? At(RaceZone().get(), "MobileZoneUIEQ.ZoneList_mc.Zone0_mc") : nullptr; }, 10000,
        [&] { return Work() == "GameUI" || !Settled(); }, 10000))
        << out.str();
    StepPicture("race-1-zones");
    ASSERT_TRUE(RunUntil(
        [&] { return Work() == "GameUI" && Race() && Race()->g_GameStatus == 3 && Settled(); }, 60000))
        << out.str();
    TakeLoudest();
    // Chips for coins on the player panel: he has none yet, so the panel is open calling for an
    // exchange; opened by its button otherwise.
    auto amounts = [&] { return RaceAt("playerPanel_mc.changCoin_mc.exchang1000_btn"); };
    EXPECT_EQ(Race()->g_totalChip, 0);
    if (!Shown(amounts())) {
        ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("playerPanel_mc.exchang_btn"); }, 10000,
                                   [&] { return Shown(amounts()); }))
            << out.str();
    }
    const int64_t before = Race()->g_totalChip;
    ASSERT_TRUE(ClickWhenThere(amounts, 10000, [&] { return Race() && Race()->g_totalChip > before; }, 10000))
        << out.str();
    ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("playerPanel_mc.ok_btn"); }, 10000,
                               [&] { return Race() && Race()->playerPanel_mc->currentFrame() == 1; }, 10000));
    // A stake on the grid's first cell.
    auto staked = [&] {
        auto field = Race() ? Race()->Text("betPanel_mc.btn1.coin") : nullptr;
        return field ? field->text() : std::string();
    };
    ASSERT_TRUE(ClickWhenThere([&] { return Race() ? Race()->Cell(1).get() : nullptr; }, 10000,
                               [&] { return !staked().empty() && staked() != "0"; }, 10000))
        << out.str();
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
    auto left = [&] { return !Race() || Work() != "GameUI"; };
    ASSERT_TRUE(ClickWhenThere([&] { return Race() ? Race()->backHome_btn.get() : nullptr; }, 10000,
                               [&] { return Shown(RaceAt("backPanel_mc")); }));
    ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("backPanel_mc.gameOut_btn"); }, 10000,
                               [&] { return left() || Shown(RaceAt("g_Message")); }, 20000));
    if (!left()) {
        ASSERT_TRUE(ClickWhenThere([&] { return RaceAt("g_Message.ok"); }, 5000, left, 20000)) << out.str();
    }
    ASSERT_TRUE(RunUntil([&] { return Work() == "LobbyUI" && Settled(); }, 60000)) << out.str();
    Wait(1000);
    StepPicture("race-5-lobby");
    ExpectNothingDoneForThePerson();
}

}  // namespace

#endif
