// The poker table's failure table, row by row, on the demo run with its player held at the poker
// zone's list: the real lobby, zone module and table module with their art under the real shell.
// Each row scripts one answer of the gateway to one request the table waits on (a refusal, a
// reply that cannot be read or names another seat or player, no reply, the connection closing),
// plays the player's touches from the zone list to the table and on to the request, runs the
// clock past every watch and asks, last, whether the player can act and on which screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MsgWinUI.h"
#include "modules/poker/table/TXHGame.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/zone/TXHZTableUI.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/SimpleButton.h"
#include "testkit/DemoLobbyReplies.h"
#include "tests/apps/pc/HeldAtZoneList.h"

namespace {

using modules::poker::TXHGameUI;

// How the table's own first sit, sent as the player arrives, is answered.
enum class Arrive {
    Seated,    // granted: he sits between hands
    Watching,  // granted: he sits out the running hand (the menu then offers the buy-in change)
    Standing,  // refused: he closes the box and watches standing
    InAHand,   // as the demo world grants it: a hand is dealt at once
    AtEntry,   // the row's own answer: its request is sent on the way in
};

// The box the row's answer shows, and the button the player closes it with.
enum class Box {
    None,     // no box
    Ok,       // a box of one button
    Cancel,   // a box of two, closed by its cancel (the store's offer, the leave offer)
    Watch,    // the shell's box after the reply watch or the closed connection; the row ends on it
};

// Where the player goes on once the box is closed.
enum class Left {
    Seated,      // at the table in his seat
    Standing,    // at the table on his feet, the bar's sit button in reach
    ZoneTables,  // back in the lobby on the poker zone's screens
    Anywhere,    // the shell's own road (the box's re-login): only that he can act
};

class PokerTableLive;

struct TableRow {
    const char* name;
    Arrive arrive;
    // The request that waits (an inner request of the table's action envelope, or a gateway
    // request), and the touches that send it (none for a request of the way in).
    const char* request;
    void (PokerTableLive::*ask)();
    std::optional<std::vector<rt::Json>> answer;  // none: no answer
    bool close;                                   // the connection closes while it waits
    Box box;
    Left left;
};

void PrintTo(const TableRow& row, std::ostream* os) { *os << row.name; }

class PokerTableLive : public HeldAtZoneList, public ::testing::WithParamInterface<TableRow> {
public:
    // ---- the clock -------------------------------------------------------------------------
    // 50 ms of the manual clock and a moment of real time for the demo world's threads.
    void Tick() {
        run->Loop().advance(50);
        run->Loop().pumpUntil([&] { return run->Done(); }, 2);
    }
    bool RunUntil(const std::function<bool()>& done, int64_t ms = 20000) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    void Run(int64_t ms) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) Tick();
    }

    // ---- what shows ------------------------------------------------------------------------
    std::shared_ptr<TXHGameUI> Table() {
        auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(Root().GetInterface("GameUI"));
        return module ? module->ezControllerAs<TXHGameUI>() : nullptr;
    }
    const std::string& Work() { return Root().bc_g_mGCTParam->sNowWorkName; }
    bool Settled() { return Root().bc_g_mGCTParam->iLoadingStatus <= 1; }
    std::shared_ptr<app::MsgWinUI> ShownBox() {
        auto box = std::dynamic_pointer_cast<app::MsgWinUI>(Root().g_mMsgBoxUI_mc);
        return box && box->stage() && box->visible() ? box : nullptr;
    }
    static bool ShownAlong(const rt::DisplayObject* o) {
        for (const rt::DisplayObject* p = o; p; p = p->parent())
            if (!p->visible()) return false;
        return o && o->stage();
    }
    bool Shows(const std::string& path) {
        auto t = Table();
        return t && ShownAlong(t->ViewAt(path).get());
    }
    // A finger on the table's control where the player would put it.
    bool Press(const std::string& path) {
        auto t = Table();
        auto c = t ? t->ViewAt(path) : nullptr;
        return c && run->PressControl(*c);
    }
    // The table's control is shown and a touch reaches it.
    bool Reached(const std::string& path) {
        auto t = Table();
        auto c = t ? t->ViewAt(path) : nullptr;
        if (!c || !ShownAlong(c.get())) return false;
        // Its middle, or else any point of a grid over it (another clip may lie over a corner).
        const rt::Rectangle b = c->getBounds(nullptr);
        constexpr int kGrid = 8;
        std::vector<std::pair<double, double>> spots{{b.x + b.width / 2, b.y + b.height / 2}};
        for (int i = 0; i <= kGrid; ++i)
            for (int j = 0; j <= kGrid; ++j)
                spots.emplace_back(b.x + b.width * (0.02 + 0.96 * i / kGrid), b.y + b.height * (0.02 + 0.96 * j / kGrid));
        for (const auto& [x, y] : spots)
            for (const rt::DisplayObject* o = stage->hitTarget(x, y); o; o = o->parent())
                if (o == c.get()) return true;
        return false;
    }
    // What a touch at the control's middle reaches, top first: for a failure's message.
    std::string HitAt(const std::string& path) {
        auto t = Table();
        auto c = t ? t->ViewAt(path) : nullptr;
        if (!c) return "none";
        const rt::Rectangle b = c->getBounds(nullptr);
        std::string hit = std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" + std::to_string(b.height) + ":";
        for (const rt::DisplayObject* o = stage->hitTarget(b.x + b.width / 2, b.y + b.height / 2); o; o = o->parent())
            hit += " " + o->name() + "(" + std::string(o->className()) + ")";
        return hit;
    }
    // Reached, and it takes a tap: mouse-enabled and, for a button, enabled.
    bool Armed(const std::string& path) {
        if (!Reached(path)) return false;
        auto c = Table()->ViewAt(path);
        auto* io = dynamic_cast<rt::InteractiveObject*>(c.get());
        auto* button = dynamic_cast<rt::SimpleButton*>(c.get());
        return io && io->mouseEnabled() && (!button || button->enabled());
    }
    // The player's seat: -1 while he stands.
    int32_t MySeat() {
        auto t = Table();
        return t && t->g_mMyDataTmp ? t->g_mMyDataTmp->iSeatID : -1;
    }
    bool AtTable() {
        auto t = Table();
        return Work() == "GameUI" && t && t->stage() && t->g_mTXHParam && t->g_mTXHParam->bTableInfoFinish &&
               !t->g_mTXHParam->bFirstSitProc;
    }
    // How often the client sent `proto` (a gateway request or a request inside the envelope).
    size_t SentCount(const std::string& proto) {
        size_t n = 0;
        for (const std::string& text : gateway->received()) n += text.find(proto) != std::string::npos;
        return n;
    }

    // ---- the gateway's part ----------------------------------------------------------------
    // The row's answer to its request once armed; the table's sit and buy-in as the player
    // arrives; everything else as the demo world answers it.
    void Script(const TableRow& row) {
        testkit::DemoTableWorld world;
        world.iPlayerID = Root().g_mPlayerParam->iHstID;
        world.iCoin = Root().g_mPlayerParam->iPlayCoin;
        const rt::Json self = testkit::DemoTableInfo(world)["self"];
        const auto grant = [self, world](const std::string& proto, int32_t seat, int64_t chips,
                                         const std::string& status) {
            rt::Json me = self;
            me["seat_id"] = seat;
            me["status"] = status;
            me["money_in_table"] = chips;
            me["money_in_pocket"] = world.iCoin - chips;
            return rt::Json{{"proto", proto}, {"result", rt::Json{{"result", 0}}.dump()}, {"self", me.dump()}}
                .dump();
        };
        const std::string request = row.request;
        const std::optional<std::vector<rt::Json>> answer = row.answer;
        const Arrive arrive = row.arrive;
        auto isArmed = armed;
        auto firstSit = std::make_shared<std::atomic<bool>>(true);
        auto seatedAt = std::make_shared<std::atomic<int32_t>>(-1);
        auto answerRow = [answer]() {
            std::vector<std::string> texts;
            if (answer)
                for (const rt::Json& p : *answer) texts.push_back(p.dump());
            return texts;
        };
        const testkit::TestGateway::Reply before = gateway->ruleFor("GCT2GWY_ACTION");
        gateway->onPacket("GCT2GWY_ACTION", [=](const rt::Json& envelope) {
            const rt::Json inner = rt::Json::parse(envelope.value("action", ""), nullptr, false);
            const std::string proto = inner.is_object() ? inner.value("proto", "") : std::string();
            if (proto == request && *isArmed) return answerRow();
            if (proto == "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL" && firstSit->exchange(false)) {
                if (arrive == Arrive::InAHand) return before ? before(envelope) : std::vector<std::string>{};
                const int32_t seat = inner.value("seat_id", -1);
                const int64_t chips = inner.value("money_buy_in", int64_t{0});
                if (arrive == Arrive::Standing) {
                    return std::vector<std::string>{
                        rt::Json{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                                 {"result", rt::Json{{"result", -3}, {"reason", R"({"th":"seat taken"})"}}.dump()}}
                            .dump()};
                }
                *seatedAt = seat;
                // Between hands: no hand is dealt, so the row's touches meet a quiet table.
                return std::vector<std::string>{grant("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL", seat, chips,
                                                      arrive == Arrive::Watching ? "SIT_WATCHING" : "SIT_PLAY")};
            }
            // Chips bought on the seat (after a buy-in change's refused stand-up) are granted.
            if (proto == "GCT2TXH_REQ_BUY_IN_PL")
                return std::vector<std::string>{grant("TXH2GCT_RSP_BUY_IN_PL", *seatedAt,
                                                      inner.value("money_buy_in", int64_t{0}), "SIT_WATCHING")};
            return before ? before(envelope) : std::vector<std::string>{};
        });
        // The table's own way in, when it is the row's request.
        if (request.rfind("GCT2GWY_", 0) == 0) {
            const testkit::TestGateway::Reply gatewayBefore = gateway->ruleFor(request);
            gateway->onPacket(request, [=](const rt::Json& p) {
                if (*isArmed) return answerRow();
                return gatewayBefore ? gatewayBefore(p) : std::vector<std::string>{};
            });
        }
    }

    // From the zone list to the table as the player goes: the Hold'em zone's button, then the
    // first table of its list.
    void ToTheTable(const TableRow& row) {
        auto zone = Zone();
        ASSERT_TRUE(zone);
        ASSERT_TRUE(run->PressControl(*zone->ViewAt("ZoneList_mc.List_mc.Fun0_btn")));
        ASSERT_TRUE(RunUntil([&] {
            auto* list = dynamic_cast<modules::poker::TXHZTableUI*>(zone->ViewAt("TableUI_mc").get());
            return Settled() && zone->g_sNowWorkName == "TableUI" && list && list->x() == 0 &&
                   !list->g_mShowList.empty();
        })) << Tail();
        if (row.arrive == Arrive::AtEntry) *armed = true;
        auto item = zone->ViewAt("TableUI_mc.UI_mc.TableList_mc.List_mc.TableListItem_0");
        ASSERT_TRUE(item && run->PressControl(*item)) << "the table list's first row is out of reach";
        if (row.arrive == Arrive::AtEntry) return;
        ASSERT_TRUE(RunUntil([&] { return AtTable() && Settled(); }, 60000)) << Tail();
        Run(1500);  // the seats' slides
        if (row.arrive == Arrive::Standing) {
            ASSERT_TRUE(RunUntil([&] { return ShownBox() != nullptr; })) << "the refused sit's box";
            ASSERT_TRUE(PressBox(0));
            Run(1000);
            ASSERT_EQ(MySeat(), -1);
        } else {
            ASSERT_NE(MySeat(), -1) << Tail();
        }
        ASSERT_FALSE(ShownBox()) << ShownBox()->g_sType;
    }

    bool PressBox(int32_t iButton) {
        auto box = ShownBox();
        auto win = box ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box->getChildByName("MsgWin_mc")) : nullptr;
        auto button = win ? win->getChildByName("Fun" + std::to_string(iButton) + "_btn") : nullptr;
        return button && button->visible() && run->PressControl(*button);
    }

    // ---- the touches that send each request ------------------------------------------------
    void OpenMenuItem(int32_t iItem) {
        ASSERT_TRUE(Press("UpLeftUI_mc.Fun0_btn")) << "the menu button is out of reach";
        const std::string item = "UpLeftFunUI_mc.GameFunUI_mc.Fun" + std::to_string(iItem) + "_btn";
        ASSERT_TRUE(RunUntil([&] { return Reached(item); }, 3000)) << item;
        *armed = true;
        ASSERT_TRUE(Press(item));
    }
    void ConfirmBuyIn() {
        ASSERT_TRUE(RunUntil([&] { return Reached("DownUI_mc.BuyInUI_mc.Fun1_btn"); }, 3000)) << "the buy-in panel";
        *armed = true;
        ASSERT_TRUE(Press("DownUI_mc.BuyInUI_mc.Fun1_btn"));
    }
    void AskSit() {
        ASSERT_TRUE(Press("DownUI_mc.Fun5_btn")) << "the bar's sit button is out of reach";
        ConfirmBuyIn();
    }
    // The server asks the seated player to buy chips; he confirms the panel it opens.
    void AskBuyIn() {
        gateway->send(rt::Json{{"proto", "TXH2GCT_NTF_PLEASE_BUY_IN_PL"}}.dump());
        ConfirmBuyIn();
    }
    // The menu's change of the amount: the panel's confirm stands him up to sit again.
    void AskBuyInChange() {
        *armed = false;
        OpenMenuItem(4);
        *armed = false;
        ConfirmBuyIn();
    }
    // The same at a table the others have filled meanwhile: no seat is free for the sit again.
    void AskBuyInChangeAtAFullTable() {
        auto t = Table();
        const int32_t seats = std::min<int32_t>(t->g_mTXHParam->iTablePlayersMax, static_cast<int32_t>(t->g_mPlayerData.size()));
        for (int32_t i = 0; i < seats; ++i) {
            if (t->g_mPlayerData[static_cast<size_t>(i)]->iSeatID != -1) continue;
            const rt::Json player = {{"seat_id", i},           {"hst_id", 6000 + i},     {"nickname", "p" + std::to_string(i)},
                                     {"status", "SIT_WATCHING"}, {"money_in_pocket", 9000}, {"money_in_table", 2000},
                                     {"facebook_id", ""},      {"bet_limit", 0},         {"avatar", "1003"}};
            gateway->send(rt::Json{{"proto", "TXH2GCT_NTF_PLAYER_SIT_DOWN_PL"}, {"player", player.dump()}}.dump());
        }
        ASSERT_TRUE(RunUntil([&] { return t->GetTotalPlayers() >= seats; }, 3000)) << "the table did not fill";
        AskBuyInChange();
    }
    void AskStandUp() { OpenMenuItem(2); }
    void AskChangeTable() { OpenMenuItem(1); }
    void AskLeave() { OpenMenuItem(0); }
    void AskGiftShop() {
        *armed = true;
        ASSERT_TRUE(Press("DownUI_mc.Fun4_btn")) << "the bar's gift button is out of reach";
    }
    // The gift shop as the demo world fills it, a gift picked and sent to everyone.
    void AskGift() {
        ASSERT_TRUE(Press("DownUI_mc.Fun4_btn"));
        ASSERT_TRUE(RunUntil([&] { return Reached("DownUI_mc.GiftUI_mc.List_mc.Fun0_0_mc"); }, 5000)) << "the shop";
        Run(1000);
        ASSERT_TRUE(Press("DownUI_mc.GiftUI_mc.List_mc.Fun0_0_mc"));
        ASSERT_TRUE(RunUntil([&] { return Reached("DownUI_mc.GiftUI_mc.Fun2_btn"); }, 3000)) << "the send button";
        *armed = true;
        ASSERT_TRUE(Press("DownUI_mc.GiftUI_mc.Fun2_btn"));
    }
    // A touch on the avatar of the player at seat 2.
    void AskPlayerInfo() {
        auto t = Table();
        const int32_t show = t->g_mPlayerData.at(2)->iShowIndex;
        *armed = true;
        ASSERT_TRUE(Press("DNGameUI_mc.Player" + std::to_string(show) + "_mc.Image_mc")) << "the avatar";
    }
    // The hand dealt at the sit: two of the candidate cards kept, then the call at his turn.
    void AskBet() {
        ASSERT_TRUE(RunUntil([&] { return Reached("DownUI_mc.SelectCardUI_mc.Card1_mc"); }, 10000)) << "the cards";
        Run(500);
        ASSERT_TRUE(Press("DownUI_mc.SelectCardUI_mc.Card0_mc"));
        Run(300);
        ASSERT_TRUE(Press("DownUI_mc.SelectCardUI_mc.Card1_mc"));
        ASSERT_TRUE(RunUntil([&] { return Armed("DownUI_mc.Cmd2_btn"); }, 10000)) << "the call button";
        Run(1000);
        *armed = true;
        ASSERT_TRUE(Press("DownUI_mc.Cmd2_btn"));
    }
    // A starting tournament's notice at the table, accepted: the table leaves for the zone,
    // which joins the tournament's table by itself.
    void AskRaceNotice() {
        gateway->send(rt::Json{{"proto", "ZON2GCT_NTF_PREPARE_TO_START_RACE"},
                               {"msg", ""},
                               {"i18n_string", rt::Json{{"th", "starts"}}.dump()},
                               {"seconds", 30},
                               {"table_id", 9002}}
                          .dump());
        const std::string join = "UPFunUI_mc.RaceNoticeLayer_mc.RaceNoticeUI_mc.Fun0_btn";
        // Its buttons listen once it has slid in.
        ASSERT_TRUE(RunUntil([&] { return Reached(join) && Table()->ViewAt(join)->hasEventListener("click"); }, 5000))
            << "the notice";
        *armed = true;
        ASSERT_TRUE(Press(join));
    }
    // The chest shows once the server says it can be opened now.
    void AskChest() {
        gateway->send(rt::Json{{"proto", "DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL"}, {"next_open_seconds", 0}}.dump());
        ASSERT_TRUE(RunUntil([&] { return Reached("DownUI_mc.Chestfun_mc"); }, 3000)) << "the chest";
        *armed = true;
        ASSERT_TRUE(Press("DownUI_mc.Chestfun_mc")) << "the treasure chest is out of reach";
    }
    // The raid's weekly lists, offered once the server has told the pot's soldiers.
    void AskRaiders() {
        gateway->send(rt::Json{{"proto", "TXH2GCT_NTF_POT_WINNER_BOTS_PL"}, {"total_bots", 3}, {"target_bots", 10}}.dump());
        ASSERT_TRUE(RunUntil([&] { return Table()->g_mTXHParam->bRaiderAlreadyGet; }, 3000)) << "the soldiers' notice";
        *armed = true;
        ASSERT_TRUE(Press("DownUI_mc.Raiderfun_mc")) << "the raid button is out of reach";
    }
    void AskWinners() {
        *armed = true;
        ASSERT_TRUE(Press("UpUI_mc.Bonus_mc")) << "the jackpot counter is out of reach";
    }

    // ---- the end of a row ------------------------------------------------------------------
    // Past the longest watch: the core's reply watch (its normal time-out), the leave's 2 s.
    int64_t PastEveryWatch() { return (Root().bcGetRevNormalTimeOut() + 6) * 1000; }
    void EndsWithAWayOn(const TableRow& row) {
        Run(PastEveryWatch());
        const std::string type = ShownBox() ? ShownBox()->g_sType : std::string();
        // The core's box after a packet error only ends the app: no answer may end the session.
        ASSERT_NE(type, "Release") << "the answer ended the session";
        if (row.box == Box::Watch) {
            EXPECT_TRUE(ShownBox()) << "no box after the watch; on " << Work() << " under loading page "
                                    << Root().bc_g_mGCTParam->iLoadingStatus << (Root().bcWatchArmed() ? " with" : " without")
                                    << " a watch";
            const testkit::Liveness live = Live();
            EXPECT_TRUE(live.canAct) << live.why;
            return;
        }
        if (row.box == Box::None) {
            EXPECT_FALSE(ShownBox()) << "a box " << type;
        } else {
            ASSERT_TRUE(ShownBox()) << "no box; on " << Work();
            const int32_t mode = ShownBox()->g_iBtnMode;
            EXPECT_EQ(mode, row.box == Box::Ok ? 0 : 1) << type;
            ASSERT_TRUE(PressBox(row.box == Box::Ok ? 0 : 2)) << "the box's button";
            Run(row.left == Left::ZoneTables ? PastEveryWatch() : 1500);
        }
        switch (row.left) {
            case Left::Seated:
            case Left::Standing:
                ASSERT_EQ(Work(), "GameUI");
                EXPECT_TRUE(Settled()) << "a loading page stays: " << Root().bc_g_mGCTParam->iLoadingStatus;
                EXPECT_FALSE(ShownBox()) << ShownBox()->g_sType;
                if (row.left == Left::Seated) {
                    EXPECT_NE(MySeat(), -1) << "he lost his seat";
                    EXPECT_TRUE(Armed("UpLeftUI_mc.Fun0_btn")) << "the menu button";
                    const std::string request = row.request;
                    if (request == "GCT2TXH_REQ_GIFT_STORE_INFO_PL" || request == "GCT2TXH_REQ_GIFT_PL") {
                        EXPECT_TRUE(Armed("DownUI_mc.Fun4_btn")) << "the bar's gift button";
                    }
                } else {
                    EXPECT_EQ(MySeat(), -1);
                    EXPECT_TRUE(Armed("DownUI_mc.Fun5_btn")) << "the bar's sit button " << HitAt("DownUI_mc.Fun5_btn");
                }
                break;
            case Left::ZoneTables: {
                ASSERT_EQ(Work(), "LobbyUI");
                EXPECT_TRUE(Settled()) << "a loading page stays: " << Root().bc_g_mGCTParam->iLoadingStatus;
                auto zone = Zone();
                ASSERT_TRUE(zone && zone->stage()) << "the zone is not shown";
                break;
            }
            case Left::Anywhere:
                break;
        }
        const testkit::Liveness live = Live();
        EXPECT_TRUE(live.canAct) << live.why;
        if (row.left == Left::Seated || row.left == Left::Standing) {
            EXPECT_NE(live.how.find(" of GameUI"), std::string::npos) << live.how;
        } else if (row.left == Left::ZoneTables) {
            EXPECT_NE(live.how.find("ZoneUI"), std::string::npos) << live.how;
        }
    }

    // Set on the test's thread once the row's request is about to go: the gateway's thread
    // answers it with the row's answer from then on.
    std::shared_ptr<std::atomic<bool>> armed = std::make_shared<std::atomic<bool>>(false);
};

TEST_P(PokerTableLive, EveryAnswerLeavesAWayOn) {
    const TableRow& row = GetParam();
    Script(row);
    ToTheTable(row);
    ASSERT_FALSE(HasFatalFailure());
    const size_t before = SentCount(row.request);
    if (row.ask) (this->*row.ask)();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return SentCount(row.request) > before || (row.ask == nullptr && SentCount(row.request) > 0); }, 20000))
        << row.request << " was not sent";
    if (row.close) gateway->closeClient();
    EndsWithAWayOn(row);
}

rt::Json Reply(const std::string& proto, const rt::Json& fields) {
    rt::Json p = fields;
    p["proto"] = proto;
    return p;
}
std::string Result(int64_t iResult, const std::string& sReason = "not now") {
    return rt::Json{{"result", iResult}, {"reason", rt::Json{{"th", sReason}}.dump()}}.dump();
}
rt::Json Sit(const rt::Json& result) { return Reply("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL", {{"result", result}}); }
rt::Json BuyIn(const rt::Json& result) { return Reply("TXH2GCT_RSP_BUY_IN_PL", {{"result", result}}); }
rt::Json StandUp(const rt::Json& result) {
    return Reply("TXH2GCT_RSP_STAND_UP_PL", {{"result", result}, {"money_in_pocket", 400000}});
}
rt::Json ChangeTable(const rt::Json& result, const std::string& info) {
    return Reply("TXH2GCT_RSP_CHANGE_TABLE_PL", {{"result", result}, {"table_info", info}});
}
rt::Json GiftShop(const rt::Json& result) {
    return Reply("TXH2GCT_RSP_GIFT_STORE_INFO_PL", {{"result", result}, {"target_hst_id", -1}, {"target_nickname", ""}});
}
rt::Json Gift(const rt::Json& result) {
    return Reply("TXH2GCT_RSP_GIFT_PL", {{"result", result}, {"target_hst_id", -1}, {"source_hst_id", 0},
                                         {"source_coin", 0}, {"gift_type", 0}, {"gift_no", 0}});
}

using T = PokerTableLive;

const char* const kSit = "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL";
const char* const kBuyIn = "GCT2TXH_REQ_BUY_IN_PL";
const char* const kStandUp = "GCT2TXH_REQ_STAND_UP_PL";
const char* const kChange = "GCT2TXH_REQ_CHANGE_TABLE_PL";
const char* const kShop = "GCT2TXH_REQ_GIFT_STORE_INFO_PL";
const char* const kGift = "GCT2TXH_REQ_GIFT_PL";
const char* const kInfo = "GCT2TXH_REQ_PLAYER_INFO_PL";
const char* const kWinners = "GCT2GWY_REQ_COMMUNITY_LIST";
const char* const kTableInfo = "GCT2GWY_REQ_TABLE_INFO";

const TableRow kRows[] = {
    // The table's way in: its table information.
    {"TableInfoNotJson", Arrive::AtEntry, kTableInfo, nullptr,
     std::vector<rt::Json>{Reply("GWY2GCT_RSP_TABLE_INFO", {{"table_info", "{oops"}})}, false, Box::Watch, Left::Anywhere},
    {"TableInfoNoReply", Arrive::AtEntry, kTableInfo, nullptr, std::nullopt, false, Box::Watch, Left::Anywhere},
    {"TableInfoConnectionCloses", Arrive::AtEntry, kTableInfo, nullptr, std::nullopt, true, Box::Watch, Left::Anywhere},
    // The first sit, sent by the table itself under the loading page.
    {"FirstSitNotEnoughCoins", Arrive::AtEntry, kSit, nullptr, std::vector<rt::Json>{Sit(Result(-107, "coins short"))},
     false, Box::Cancel, Left::Standing},
    {"FirstSitSeatTaken", Arrive::AtEntry, kSit, nullptr, std::vector<rt::Json>{Sit(Result(-3, "seat taken"))}, false,
     Box::Ok, Left::Standing},
    {"FirstSitResultNotJson", Arrive::AtEntry, kSit, nullptr, std::vector<rt::Json>{Sit("{oops")}, false, Box::Watch,
     Left::Anywhere},
    {"FirstSitGrantedWithoutASeat", Arrive::AtEntry, kSit, nullptr,
     std::vector<rt::Json>{Reply("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL",
                                 {{"result", Result(0)}, {"self", rt::Json{{"seat_id", -1}, {"hst_id", 1}}.dump()}})},
     false, Box::None, Left::Standing},
    {"FirstSitNoReply", Arrive::AtEntry, kSit, nullptr, std::nullopt, false, Box::Watch, Left::Anywhere},
    {"FirstSitConnectionCloses", Arrive::AtEntry, kSit, nullptr, std::nullopt, true, Box::Watch, Left::Anywhere},
    // The bar's sit button and the buy-in panel's confirm, standing.
    {"SitNotEnoughCoins", Arrive::Standing, kSit, &T::AskSit, std::vector<rt::Json>{Sit(Result(-107, "coins short"))},
     false, Box::Cancel, Left::Standing},
    {"SitSeatTaken", Arrive::Standing, kSit, &T::AskSit, std::vector<rt::Json>{Sit(Result(-3, "seat taken"))}, false,
     Box::Ok, Left::Standing},
    {"SitGrantedAtATakenSeat", Arrive::Standing, kSit, &T::AskSit,
     std::vector<rt::Json>{Reply("TXH2GCT_RSP_BUY_IN_THEN_SIT_PL",
                                 {{"result", Result(0)},
                                  {"self", rt::Json{{"seat_id", 2}, {"hst_id", 0}, {"status", "SIT_WATCHING"},
                                                    {"money_in_table", 2000}, {"money_in_pocket", 1000}}
                                               .dump()}})},
     false, Box::None, Left::Seated},
    {"SitResultNotJson", Arrive::Standing, kSit, &T::AskSit, std::vector<rt::Json>{Sit("{oops")}, false, Box::Watch,
     Left::Anywhere},
    {"SitNoReply", Arrive::Standing, kSit, &T::AskSit, std::nullopt, false, Box::Watch, Left::Anywhere},
    {"SitConnectionCloses", Arrive::Standing, kSit, &T::AskSit, std::nullopt, true, Box::Watch, Left::Anywhere},
    // Chips bought on the seat, from the panel the server's request opens.
    {"BuyInRefused", Arrive::Seated, kBuyIn, &T::AskBuyIn, std::vector<rt::Json>{BuyIn(Result(-5))}, false, Box::Ok,
     Left::Seated},
    {"BuyInNotEnoughCoins", Arrive::Seated, kBuyIn, &T::AskBuyIn, std::vector<rt::Json>{BuyIn(Result(-107))}, false,
     Box::Cancel, Left::Seated},
    {"BuyInResultNotJson", Arrive::Seated, kBuyIn, &T::AskBuyIn, std::vector<rt::Json>{BuyIn("{oops")}, false, Box::Ok,
     Left::Seated},
    {"BuyInNoReply", Arrive::Seated, kBuyIn, &T::AskBuyIn, std::nullopt, false, Box::Watch, Left::Anywhere},
    // The menu's change of the amount: its stand-up first.
    {"BuyInChangeStandUpRefused", Arrive::Watching, kStandUp, &T::AskBuyInChange,
     std::vector<rt::Json>{StandUp(Result(-5))}, false, Box::Ok, Left::Seated},
    {"BuyInChangeStandUpRefusedAtAFullTable", Arrive::Watching, kStandUp, &T::AskBuyInChangeAtAFullTable,
     std::vector<rt::Json>{StandUp(Result(-5))}, false, Box::Cancel, Left::Seated},
    {"BuyInChangeStandUpNoReply", Arrive::Watching, kStandUp, &T::AskBuyInChange, std::nullopt, false, Box::Watch,
     Left::Anywhere},
    // The menu's stand-up.
    {"StandUpRefused", Arrive::Seated, kStandUp, &T::AskStandUp, std::vector<rt::Json>{StandUp(Result(-5))}, false,
     Box::Ok, Left::Seated},
    {"StandUpResultNotJson", Arrive::Seated, kStandUp, &T::AskStandUp, std::vector<rt::Json>{StandUp("{oops")}, false,
     Box::Ok, Left::Seated},
    {"StandUpNoReply", Arrive::Seated, kStandUp, &T::AskStandUp, std::nullopt, false, Box::None, Left::Seated},
    // The menu's leave, and the zone's entry again on the way back.
    {"LeaveBackToTheZone", Arrive::Seated, "GCT2GWY_NTF_LEAVE_TABLE", &T::AskLeave, std::nullopt, false, Box::None,
     Left::ZoneTables},
    {"LeaveZoneEntryRefused", Arrive::Seated, "GCT2GWY_REQ_ENTER_ZONE", &T::AskLeave,
     std::vector<rt::Json>{Reply("GWY2GCT_RSP_ENTER_ZONE", {{"result", Result(-5)}, {"zone_id", 31},
                                                            {"payload", R"({"guild_war_no":-1})"}})},
     false, Box::Ok, Left::ZoneTables},
    // The menu's change of table.
    {"ChangeTableRefused", Arrive::Seated, kChange, &T::AskChangeTable,
     std::vector<rt::Json>{ChangeTable(Result(-5), "")}, false, Box::Ok, Left::ZoneTables},
    {"ChangeTableWithoutTheTable", Arrive::Seated, kChange, &T::AskChangeTable,
     std::vector<rt::Json>{ChangeTable(Result(0), "")}, false, Box::Ok, Left::ZoneTables},
    {"ChangeTableInfoNotJson", Arrive::Seated, kChange, &T::AskChangeTable,
     std::vector<rt::Json>{ChangeTable(Result(0), "{oops")}, false, Box::Ok, Left::ZoneTables},
    {"ChangeTableNoReply", Arrive::Seated, kChange, &T::AskChangeTable, std::nullopt, false, Box::Watch, Left::Anywhere},
    // The gift shop and the gift sent from it.
    {"GiftShopRefused", Arrive::Seated, kShop, &T::AskGiftShop, std::vector<rt::Json>{GiftShop(Result(-5))}, false,
     Box::Ok, Left::Seated},
    {"GiftShopResultNotJson", Arrive::Seated, kShop, &T::AskGiftShop, std::vector<rt::Json>{GiftShop("{oops")}, false,
     Box::Ok, Left::Seated},
    {"GiftShopNoReply", Arrive::Seated, kShop, &T::AskGiftShop, std::nullopt, false, Box::None, Left::Seated},
    {"GiftCoinsShort", Arrive::Seated, kGift, &T::AskGift, std::vector<rt::Json>{Gift(Result(-140, "coins short"))},
     false, Box::Cancel, Left::Seated},
    {"GiftRefused", Arrive::Seated, kGift, &T::AskGift, std::vector<rt::Json>{Gift(Result(-5))}, false, Box::Ok,
     Left::Seated},
    {"GiftNoReply", Arrive::Seated, kGift, &T::AskGift, std::nullopt, false, Box::None, Left::Seated},
    // The player card asked for by a touch on an avatar.
    {"PlayerInfoForAnotherPlayer", Arrive::Seated, kInfo, &T::AskPlayerInfo,
     std::vector<rt::Json>{Reply("TXH2GCT_RSP_PLAYER_INFO_PL", {{"hst_id", 999}, {"nickname", "gone"}})}, false,
     Box::None, Left::Seated},
    {"PlayerInfoScoreNotJson", Arrive::Seated, kInfo, &T::AskPlayerInfo,
     std::vector<rt::Json>{Reply("TXH2GCT_RSP_PLAYER_INFO_PL",
                                 {{"hst_id", 5002}, {"nickname", "Somchai"}, {"player_score", "{oops"}})},
     false, Box::None, Left::Seated},
    {"PlayerInfoNoReply", Arrive::Seated, kInfo, &T::AskPlayerInfo, std::nullopt, false, Box::None, Left::Seated},
    // The hand's call, which the server answers with its alert instead of the bet.
    {"BetRefused", Arrive::InAHand, "GCT2TXH_NTF_BET_PL", &T::AskBet,
     std::vector<rt::Json>{Reply("TXH2GCT_NTF_ALERT_PL", {{"message", {{"th", "not now"}}}})}, false, Box::Ok,
     Left::Seated},
    {"BetNoAnswer", Arrive::InAHand, "GCT2TXH_NTF_BET_PL", &T::AskBet, std::nullopt, false, Box::None, Left::Seated},
    // The tournament notice's join, sent by the zone after the table is left.
    {"RaceNoticeJoinRefused", Arrive::Seated, "GCT2GWY_REQ_JOIN_TABLE", &T::AskRaceNotice,
     std::vector<rt::Json>{Reply("ZON2GCT_RSP_JOIN_TABLE_PL",
                                 {{"result", -5}, {"reason", rt::Json{{"reason", R"({"th":"no seat"})"}}.dump()}})},
     false, Box::Ok, Left::ZoneTables},
    {"RaceNoticeJoinNoReply", Arrive::Seated, "GCT2GWY_REQ_JOIN_TABLE", &T::AskRaceNotice, std::nullopt, false,
     Box::Watch, Left::Anywhere},
    // The raid's weekly lists.
    {"RaidersListsEmpty", Arrive::Seated, "GCT2TXH_REQ_WEEKLY_POT_BOTS_PL", &T::AskRaiders,
     std::vector<rt::Json>{Reply("TXH2GCT_RSP_WEEKLY_POT_BOTS_PL", rt::Json::object())}, false, Box::None, Left::Seated},
    {"RaidersListsNoReply", Arrive::Seated, "GCT2TXH_REQ_WEEKLY_POT_BOTS_PL", &T::AskRaiders, std::nullopt, false,
     Box::None, Left::Seated},
    // The bar's treasure chest.
    {"ChestRefused", Arrive::Seated, "GCT2GWY_REQ_GAME2_DBAINFO", &T::AskChest,
     std::vector<rt::Json>{Reply("DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL", {{"result", Result(-5)}})}, false, Box::Ok,
     Left::Seated},
    {"ChestResultNotJson", Arrive::Seated, "GCT2GWY_REQ_GAME2_DBAINFO", &T::AskChest,
     std::vector<rt::Json>{Reply("DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL", {{"result", "{oops"}})}, false, Box::Ok,
     Left::Seated},
    {"ChestNoReply", Arrive::Seated, "GCT2GWY_REQ_GAME2_DBAINFO", &T::AskChest, std::nullopt, false, Box::None,
     Left::Seated},
    // The jackpot counter's winners.
    {"WinnersNotJson", Arrive::Seated, kWinners, &T::AskWinners,
     std::vector<rt::Json>{Reply("GWY2GCT_RSP_MOBILE_RANK_LIST_TXH", {{"rank_payload", "{oops"}})}, false, Box::None,
     Left::Seated},
    {"WinnersNoReply", Arrive::Seated, kWinners, &T::AskWinners, std::nullopt, false, Box::Watch, Left::Anywhere},
};

INSTANTIATE_TEST_SUITE_P(Requests, PokerTableLive, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TableRow>& i) { return std::string(i.param.name); });

}  // namespace
