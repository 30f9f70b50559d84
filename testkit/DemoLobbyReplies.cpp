/*
 * Plays the gateway's side of the lobby and of one poker table, with a fixed hand that the player
 * wins. Lobby requests get replies built from a copied world description. At the table, a buy-in
 * seats the player and deals, his card choice or a timeout brings his turn, and his bet plays the
 * hand to its showdown. The seat object holds his chips between these steps, and the card choice
 * object holds the hand's starting chips and kept cards. The card timeout runs only while the
 * owner keeps calling Step on the returned object.
 */
#include "testkit/DemoLobbyReplies.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace testkit {

// Missions travel as JSON text in "misspayload", not as a nested object. The coins are asked for
// when the record is built, so a record is good for one reply and shouldn't be cached.
rt::Json DemoPlayerRecord(const DemoLobbyWorld& world) {
    const rt::Json missions = {{"hst_id", world.iHstID},
                               {"mission_step", 1},
                               {"mission",
                                {{{"activity_id", 1},
                                  {"activity_desc", "Play one hand"},
                                  {"prize_code", "100"},
                                  {"prize_status", 0}}}}};
    return {{"proto", "DBA2GCT_RSP_PLAYERINFO_PL"},
            {"hst_nickname", world.sNickname},
            {"coin", DemoCoins(world)},
            {"avatar", "1"},
            {"guild_war_record", ""},
            {"game_ccu", 10},
            {"guild_id", 0},
            {"guild_name", ""},
            {"guild_power_type", 0},
            {"player_level", world.sPlayerLevel},
            {"id_level", "1"},
            {"experience", "10/100"},
            {"guild_member_title", 0},
            {"tab_twinkling_type", 0},
            {"misspayload", missions.dump()},
            {"treat_tickets", 0}};
}

// Kept apart from the lobby script so that the table number can be scripted alone. A later call
// for this packet replaces the earlier rule.
void ScriptDemoReenterTable(TestGateway& gateway, int32_t iReenterTable) {
    gateway.onPacket("GCT2GWY_REQ_REENTER_TABLE", [iReenterTable](const rt::Json&) {
        return One({{"proto", "GWY2GCT_RSP_REENTER_TABLE"}, {"reenter_table", iReenterTable}});
    });
}

namespace {

// Builds the one player shape used for the player himself and for the others. Pocket coins and
// table chips are separate amounts, and callers pass seat -1 with "STANDING" for someone who has
// no seat.
rt::Json DemoPlayer(int32_t iSeat, int64_t iHstID, const std::string& sName, int64_t iCoin,
                    int64_t iChip, const std::string& sStatus) {
    return {{"seat_id", iSeat},          {"status", sStatus},       {"hst_id", iHstID},
            {"nickname", sName},         {"money_in_pocket", iCoin}, {"money_in_table", iChip},
            {"facebook_id", ""},         {"bet_limit", 0},          {"avatar", "1003"}};
}

}  // namespace

// Returns the finished text of a "result" field, with the reason serialized inside it. Callers put
// it in as it is; dumping it again would add a layer of quoting.
std::string DemoNotEnoughCoins() {
    const rt::Json reason = {{"th", "เหรียญไม่พอสำหรับการซื้อชิป"},
                             {"en", "You do not have enough coins for this buy-in."}};
    return rt::Json{{"result", kDemoNotEnoughCoins}, {"reason", reason.dump()}}.dump();
}

// The refused player is shown standing with no chips, and his coins are those he has after the
// refusal.
std::vector<std::string> DemoBuyInRefused(const DemoTableWorld& table) {
    const rt::Json self = DemoPlayer(-1, table.iPlayerID, "", DemoTableCoins(table).Coins(), 0, "STANDING");
    return {rt::Json{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                     {"result", DemoNotEnoughCoins()},
                     {"self", self.dump()}}
                .dump()};
}

// Lets the seat object decide on the request and turns its verdict into a result text. A request
// without an amount counts as 0 chips. Accepted or refused, the reply carries the player's current
// state, so the client can redraw him from it.
std::vector<std::string> DemoAddChips(const DemoTableWorld& table, const rt::Json& mRequest) {
    const int64_t chips = mRequest.value("money_buy_in", int64_t{0});
    using Added = DemoTableSeat::Added;
    // This must run before the seat, coins and chips are read for the reply below, or an accepted
    // top-up would be answered with the old figures.
    const Added added = table.seat->AddChips(DemoTableCoins(table), chips, DemoMaxBuyIn(table));
    std::string result;
    if (added == Added::Added) {
        result = rt::Json{{"result", 0}}.dump();
    } else if (added == Added::CoinsShort) {
        result = DemoNotEnoughCoins();
    } else {
        // The last arm takes the verdicts not named before it and tells the player to sit down.
        // The Thai choice below has to keep the same order, or the two languages would disagree.
        const char* en = added == Added::PastLimit ? "Your chips would pass the table's maximum buy-in."
                         : added == Added::NoChips ? "Choose how many chips to add."
                                                   : "Take a seat before you buy chips.";
        const char* th = added == Added::PastLimit ? "ชิปบนโต๊ะจะเกินยอดซื้อสูงสุดของโต๊ะ"
                         : added == Added::NoChips ? "โปรดเลือกจำนวนชิปที่จะเพิ่ม"
                                                   : "โปรดนั่งที่โต๊ะก่อนซื้อชิป";
        const rt::Json reason = {{"th", th}, {"en", en}};
        result = rt::Json{{"result", kDemoBuyInRefused}, {"reason", reason.dump()}}.dump();
    }
    // Seat -1 means that he isn't seated, and the status text follows from it.
    const int32_t seat = table.seat->Seat();
    const rt::Json self = DemoPlayer(seat, table.iPlayerID, "", DemoTableCoins(table).Coins(), table.seat->Chips(),
                                     seat == -1 ? "STANDING" : "SIT_PLAY");
    return {rt::Json{{"proto", "TXH2GCT_RSP_BUY_IN_PL"}, {"result", result}, {"self", self.dump()}}.dump()};
}

// Scans a finished hand for the player's own chip figures and stores the latest one in the seat.
// With 10000 chips and a big blind of 100, his call reports 9900 and the showdown 10100, so 10100
// is kept. The other player's figures are passed over by id.
void DemoKeepChipsAfter(const DemoTableWorld& table, const std::vector<rt::Json>& mHand) {
    // His chips are the last figure the table reported for him: a bet's or the pot's.
    std::optional<int64_t> chips;
    for (const rt::Json& pkt : mHand) {
        if (pkt.value("target_hst_id", int64_t{-1}) == table.iPlayerID && pkt.contains("money_in_table"))
            chips = pkt.value("money_in_table", int64_t{0});
        if (pkt.value("proto", "") != "TXH2GCT_NTF_SHOW_SHOWDOWN_PL") continue;
        for (const rt::Json& win : pkt.value("money_wins", rt::Json::array()))
            if (win.value("hst_id", int64_t{-1}) == table.iPlayerID)
                chips = win.value("money_in_table", int64_t{0});
    }
    // A hand that never mentions his chips leaves the seat as it was, instead of setting it to 0.
    if (chips) table.seat->SetChips(*chips);
}

// Describes the table before a hand: the other players seated, the board empty, and the player
// himself standing whatever his real seat. DemoHandStart relies on this and replaces the "self"
// entry.
rt::Json DemoTableInfo(const DemoTableWorld& table) {
    rt::Json players = rt::Json::array();
    // Ids are 5000 plus the seat, so seat 3 is player 5003, the same rule that Other uses. The
    // 20000 chips given here are the base for the other player's chips in the hand's packets, so
    // these numbers must change together.
    for (const auto& [seat, name] : table.seats)
        players.push_back(DemoPlayer(seat, 5000 + seat, name, 100000, 20000, "SIT_PLAYING"));
    return {{"table_config",
             {{"gms_id", table.iGameServerID},
              {"table_id", table.iTableID},
              {"zone_label", "demo"},
              {"zone_id", 1},
              {"race_id", -1},
              {"racename", ""},
              {"table_type", table.sTableType},
              {"match_type", 0},
              {"big_blind", table.iBigBlind},
              {"min_buy_in", DemoMinBuyIn(table)},
              {"max_buy_in", DemoMaxBuyIn(table)},
              {"fixed_buy_in", -1},
              {"think_time", 15},
              {"pocket_cards", 2},
              {"raise_limit", ""},
              {"race_player_number", 0}}},
            {"self", DemoPlayer(-1, table.iPlayerID, "", DemoTableCoins(table).Coins(), 0, "STANDING")},
            {"players_in_seat", players},
            {"dealer_player", 0},
            {"flop_cards", rt::Json::array()},
            {"turn_card", "None"},
            {"river_card", "None"},
            {"pots", rt::Json::array()},
            {"bets_this_round", rt::Json::array()}};
}

rt::Json DemoJackpotBalance(const DemoTableWorld& table) {
    return {{"proto", "TXH2GCT_NTF_SHOW_JP_BALANCE_PL"}, {"jp_balance", table.iJackpot}};
}

// The table info goes first and the jackpot balance after it. Here the info is sent as JSON text,
// while DemoHandStart puts it in as an object.
std::vector<std::string> DemoTableInfoReplies(const DemoTableWorld& table) {
    return {
        rt::Json{{"proto", "GWY2GCT_RSP_TABLE_INFO"}, {"table_info", DemoTableInfo(table).dump()}}
            .dump(),
        DemoJackpotBalance(table).dump()};
}

// Arms the wait for a new hand and keeps the table and the chips he sat down with, since the later
// steps arrive without them. A start time of -1 means that the clock hasn't started; the first
// Step sets it.
void DemoCardChoice::Dealt(const DemoTableWorld& table, int64_t iChip) {
    std::lock_guard<std::mutex> lock(mutex_);
    table_ = table;
    chip_ = iChip;
    waiting_ = true;
    since_ = -1;
}

// Answers one choice per deal. If the timeout has already dealt, or the choice is sent twice, the
// result is empty and the client doesn't get a second turn.
std::vector<rt::Json> DemoCardChoice::Chosen(const rt::Json& mCards) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!waiting_) return {};
    waiting_ = false;
    kept_ = DemoKeptCards(mCards);
    return DemoHandAfterChoice(table_, chip_, mCards);
}

// Before any cards are stored it falls back to the default pair, so the showdown can always be
// built with two cards.
std::vector<std::string> DemoCardChoice::Kept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kept_.empty() ? DemoKeptCards(rt::Json::array()) : kept_;
}

int64_t DemoCardChoice::Chip() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return chip_;
}

bool DemoCardChoice::Waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
}

// Ends the wait when the player doesn't choose. The first call after a deal only notes the time:
// if that is 5000, the cards are dealt at the first call from 5000 + kWaitMs on. Times must come
// from one clock and not be negative, because a negative start reads as unset.
void DemoCardChoice::Step(TestGateway& gateway, int64_t iNowMs) {
    std::vector<rt::Json> deal;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!waiting_) return;
        if (since_ < 0) since_ = iNowMs;
        if (iNowMs - since_ < kWaitMs) return;
        // Cleared under the same lock as the test above, so a choice arriving at this moment finds
        // the wait over and can't deal a second time.
        waiting_ = false;
        kept_ = DemoKeptCards(rt::Json::array());
        deal = DemoHandAfterChoice(table_, chip_, rt::Json::array());
    }
    // Sent after the lock is released, so a slow send doesn't hold up the handlers that need the
    // same mutex.
    for (const rt::Json& pkt : deal) gateway.send(pkt.dump());
}

// The handlers share one choice object with the caller, which needs it to drive the timeout. They
// copy the table description but reach the same seat through its pointer, so chips bought in one
// handler are seen by the others.
std::shared_ptr<DemoCardChoice> ScriptDemoTableReplies(TestGateway& gateway,
                                                       const DemoTableWorld& table) {
    gateway.onPacket("GCT2GWY_REQ_RECONNECT_INFO", [table](const rt::Json&) {
        return One({{"proto", "TXH2GCT_RSP_RECONNECT_INFO_PL"},
                    {"gms_id", table.iGameServerID},
                    {"table_id", table.iTableID}});
    });
    gateway.onPacket("GCT2GWY_REQ_TABLE_INFO",
                     [table](const rt::Json&) { return DemoTableInfoReplies(table); });
    // The sit request is granted as asked, and a hand is dealt at once; the player keeps two of
    // four candidate cards, then his turn comes; the player's call plays
    // the hand to its showdown (the demo's run sends the table's leave notice after it, with
    // DemoTableLeaveNotice).
    auto choice = std::make_shared<DemoCardChoice>();
    gateway.onPacket("GCT2GWY_ACTION", [table, choice](const rt::Json& envelope) {
        // The table's own packet is JSON text inside the envelope. Parsing without exceptions
        // turns bad text into a value that is no object, which leaves the name empty and ends in
        // the empty reply at the bottom.
        const rt::Json inner = rt::Json::parse(envelope.value("action", ""), nullptr, false);
        const std::string proto = inner.is_object() ? inner.value("proto", "") : std::string();
        if (proto == "GCT2TXH_REQ_BUY_IN_THEN_SIT_PL") {
            const int64_t chips = inner.value("money_buy_in", int64_t{0});
            const int32_t seat = inner.value("seat_id", -1);
            // A refused buy-in returns here, before anything is dealt and before the card wait is
            // armed.
            if (!table.seat->BuyIn(DemoTableCoins(table), chips, seat)) return DemoBuyInRefused(table);
            // Built after the buy-in, so the coins shown are what it left him.
            const rt::Json self = DemoPlayer(seat, table.iPlayerID, "",
                                             DemoTableCoins(table).Coins(), chips, "SIT_PLAY");
            const rt::Json ok = {{"result", 0}};
            std::vector<std::string> out{rt::Json{{"proto", "TXH2GCT_RSP_BUY_IN_THEN_SIT_PL"},
                                                  {"result", ok.dump()},
                                                  {"self", self.dump()}}
                                             .dump()};
            // The hand follows the sit reply in the same answer, so the client knows his seat
            // before the deal begins.
            for (const rt::Json& pkt : DemoHandStart(table, seat, chips)) out.push_back(pkt.dump());
            // The chips as bought, before the blind, are the base from which the later steps work
            // out their amounts.
            choice->Dealt(table, chips);
            return out;
        }
        if (proto == "GCT2TXH_REQ_BUY_IN_PL") return DemoAddChips(table, inner);
        if (proto == "GCT2TXH_NTF_MY_POCKET_CARDS_PL") {
            std::vector<std::string> out;
            // A packet without cards passes null, which DemoKeptCards treats as no choice and
            // fills with the default pair.
            for (const rt::Json& pkt : choice->Chosen(inner.value("pocket_cards", rt::Json())))
                out.push_back(pkt.dump());
            return out;
        }
        if (proto == "GCT2TXH_NTF_BET_PL") {
            std::vector<std::string> out;
            // The hand comes from the stored chips and cards; the bet packet's own fields aren't
            // read.
            const std::vector<rt::Json> hand =
                DemoHandAfterCall(table, choice->Chip(), choice->Kept());
            // Done before the packets go out, so a top-up or a leave that follows the hand starts
            // from its final chips.
            DemoKeepChipsAfter(table, hand);
            for (const rt::Json& pkt : hand) out.push_back(pkt.dump());
            return out;
        }
        return std::vector<std::string>{};
    });
    // The gateway takes the client's own leave notice without an answer; the table lets him go
    // with his chips.
    gateway.onPacket("GCT2GWY_NTF_LEAVE_TABLE", [table](const rt::Json&) {
        table.seat->CashOut(DemoTableCoins(table));
        return std::vector<std::string>{};
    });
    return choice;
}

// Each handler holds its own copy of the world and builds its reply on request. The replies don't
// depend on each other, so requests may come in any order.
void ScriptDemoLobbyReplies(TestGateway& gateway, const DemoLobbyWorld& world) {
    gateway.onPacket("GCT2GWY_REQ_GAME_LIST", [world](const rt::Json&) {
        rt::Json list = rt::Json::array();
        for (const auto& g : world.games)
            list.push_back({{"game_type", g.sGameType},
                            {"game_status", g.bOpen ? "OPEN" : "CLOSE"},
                            {"game_label", g.sGameType}});
        // The list is wrapped as JSON text in "payload"; the zone list below uses the same form.
        return One({{"proto", "GWY2GCT_RSP_GAME_LIST"},
                    {"payload", rt::Json{{"game_list", list}}.dump()}});
    });
    gateway.onPacket("GCT2GWY_REQ_ENTER_GAME", [](const rt::Json& p) {
        return One({{"proto", "GWY2GCT_RSP_ENTER_GAME"},
                    {"result", 0},
                    {"reason", ""},
                    {"game_type", p.value("game_type", "")}});
    });
    ScriptDemoReenterTable(gateway, world.iReenterTable);
    gateway.onPacket("GCT2GWY_REQ_PLAYERINFO",
                     [world](const rt::Json&) { return One(DemoPlayerRecord(world)); });
    // The multi-info request of the entry: nothing waits for this player.
    gateway.onPacket("GCT2GWY_REQ_DBAINFO", [](const rt::Json& p) {
        // Text that can't be parsed gives a value that is no object, so it gets the same empty
        // answer as an unknown request.
        const rt::Json payload = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
        if (!payload.is_object() || payload.value("proto", "") != "GCT2DBA_REQ_MULTIPLE_INFO_PL")
            return std::vector<std::string>{};
        return One({{"proto", "DBA2GCT_RSP_MULTIPLE_INFO_PL"},
                    {"info_type", payload.value("info_type", 0)},
                    {"infos", rt::Json::array()}});
    });
    gateway.onPacket("GCT2GWY_REQ_GAME2_DBAINFO", [](const rt::Json&) {
        return One({{"proto", "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL"},
                    {"pool", 0},
                    {"line", 100},
                    {"msg", ""},
                    {"status", "disable"}});
    });
    // Each game's zones: one small zone apiece, enough for a zone module's list to show.
    gateway.onPacket("GCT2GWY_REQ_ZONE_LIST", [world](const rt::Json& p) {
        // A game that the world doesn't list still gets an answer, with an empty zone list, so the
        // client isn't left waiting.
        const std::string game = p.value("game_type", "");
        rt::Json zones = rt::Json::array();
        for (const auto& g : world.games)
            if (g.sGameType == game)
                zones.push_back(
                    {{"zone_name", game + " demo zone"}, {"zone_id", 1}, {"war_now", false}});
        return One({{"proto", "GWY2GCT_RSP_ZONE_LIST"},
                    {"payload", rt::Json{{"zone_list", zones}}.dump()}});
    });
    gateway.onPacket("GCT2GWY_REQ_COMMUNITY_LIST", [](const rt::Json&) {
        return One(
            {{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"}, {"friends", rt::Json::array()}});
    });
}

// ---- the demo's hand ----------------------------------------------------------------------------

namespace {

// The flop, turn and river of the demo's hand.
const std::vector<std::string> kDemoBoard = {"2H", "7H", "4C", "9H", "4S"};

// The first other player, who posts the big blind and checks; the second deals.
int64_t Other(const DemoTableWorld& table, size_t i) {
    // Gives 0 when the table has too few other players: with one seat taken, the big blind has an
    // id and the dealer is 0.
    return i < table.seats.size() ? 5000 + table.seats[i].first : 0;
}

}  // namespace

// Opens the hand with the player as small blind, so that he still has something to call. With a
// big blind of 100 and 10000 chips he posts 50 and shows 9950, the other player shows 19900, and
// the pot is 150. The candidate cards come last, because the hand then waits for his choice.
std::vector<rt::Json> DemoHandStart(const DemoTableWorld& table, int32_t iSeat, int64_t iChip) {
    const int64_t big = table.iBigBlind;
    const int64_t small = big / 2;
    rt::Json info = DemoTableInfo(table);
    const rt::Json me = DemoPlayer(iSeat, table.iPlayerID, "", DemoTableCoins(table).Coins(),
                                   iChip, "SIT_PLAYING");
    // The table info shows him standing and leaves him out of the seated players, so both places
    // are corrected for the hand.
    info["self"] = me;
    info["players_in_seat"].push_back(me);
    return {Named("TXH2GCT_NTF_START_HAND_PL",
                  {{"hand_id", "demo-hand-1"},
                   {"seq_in_race", 0},
                   {"table_info", info},
                   {"dealer", {{"target_hst_id", Other(table, 1)}}},
                   {"small_blinds", rt::Json::array({{{"target_hst_id", table.iPlayerID},
                                                      {"small_blind", small},
                                                      {"money_in_table", iChip - small}}})},
                   {"big_blinds", rt::Json::array({{{"target_hst_id", Other(table, 0)},
                                                    {"big_blind", big},
                                                    {"money_in_table", 20000 - big}}})},
                   {"total_pot", small + big}}),
            Named("TXH2GCT_NTF_SHOW_DEALING_PL"),
            Named("TXH2GCT_NTF_CANDIDATE_CARDS_PL",
                  {{"hst_id", table.iPlayerID}, {"candidate_cards", DemoCandidateCards()}})};
}

std::vector<std::string> DemoKeptCards(const rt::Json& mCards) {
    // The cards chosen, filled up from the candidates in their order to two.
    std::vector<std::string> kept;
    // Entries that aren't text are skipped, and a third card or later is ignored.
    if (mCards.is_array())
        for (const rt::Json& c : mCards)
            if (c.is_string() && kept.size() < 2) kept.push_back(c.get<std::string>());
    for (const std::string& c : DemoCandidateCards())
        if (kept.size() < 2 && std::find(kept.begin(), kept.end(), c) == kept.end())
            kept.push_back(c);
    return kept;
}

// Shows the kept cards, settles them and gives the player the turn. The chips passed in are those
// before the blind, so the blind is taken off here. With a big blind of 100 and 10000 chips, the
// call costs 50, a raise runs from 200 to 9950, and the options are 9950, 800, 400, 300 and 200.
std::vector<rt::Json> DemoHandAfterChoice(const DemoTableWorld& table, int64_t iChip,
                                          const rt::Json& mCards) {
    const int64_t big = table.iBigBlind;
    const int64_t small = big / 2;
    const rt::Json kept = DemoKeptCards(mCards);
    return {Named("TXH2GCT_NTF_POCKET_CARDS_PL",
                  {{"hst_id", table.iPlayerID}, {"pocket_cards", kept}, {"win_tie_rate", 62}}),
            Named("TXH2GCT_NTF_POCKET_CARDS_SETTLED_PL"),
            Named("TXH2GCT_NTF_SHOW_COUNTDOWN_PL", {{"target_hst_id", table.iPlayerID}}),
            Named("TXH2GCT_NTF_YOUR_TURN_TO_BET_PL",
                  {{"allow_actions", {"FOLD", "CALL", "RAISE"}},
                   {"money_call", big - small},
                   {"min_raise", 2 * big},
                   {"max_raise", iChip - small},
                   {"raise_option", {iChip - small, 8 * big, 4 * big, 3 * big, 2 * big}}})};
}

// Builds the rest of the hand in one go, from the call to the showdown. The player wins each time:
// with 10000 chips and a big blind of 100 the pot is 200, his call leaves 9900, and the win brings
// him to 10100.
std::vector<rt::Json> DemoHandAfterCall(const DemoTableWorld& table, int64_t iChip,
                                        const std::vector<std::string>& mPocket) {
    const int64_t big = table.iBigBlind;
    const int64_t me = table.iPlayerID;
    const int64_t other = Other(table, 0);
    const int64_t pot = 2 * big;
    // Each pot is itself serialized, so the array holds texts and not objects.
    auto pots = [&] {
        return rt::Json::array(
            {rt::Json{{"pot_id", 0}, {"money_pot", pot}, {"competitors", {me, other}}}.dump()});
    };
    // The ace and king of hearts make a flush with the board's three hearts; any other two of
    // the candidates a pair of the board's fours with the three highest of his and the board's
    // other cards, which beat the other player's 9 7 5.
    const std::vector<std::string>& board = kDemoBoard;
    const bool flush = std::find(mPocket.begin(), mPocket.end(), "AH") != mPocket.end() &&
                       std::find(mPocket.begin(), mPocket.end(), "KH") != mPocket.end();
    rt::Json best = {{"best_hand", "FLUSH"},
                     {"community_cards", {"2H", "7H", "9H"}},
                     {"pocket_cards", mPocket},
                     {"win_tie_rate", 100}};
    if (!flush) {
        // With QS and JD in hand the cards are Q, J, 2, 7 and 9, which sort to Q, J, 9, 7, 2 and
        // are cut to Q, J, 9. The best hand then takes 4C, 4S and 9H from the board and both cards
        // from the pocket.
        std::vector<std::string> kickers(mPocket);
        for (const std::string& c : board)
            if (c[0] != '4') kickers.push_back(c);
        constexpr std::string_view kRanks = "23456789TJQKA";
        std::sort(kickers.begin(), kickers.end(), [&](const std::string& a, const std::string& b) {
            // A card's place in the rank string is its strength, so the greater place sorts first.
            // Comparing the characters themselves would put 'A' below 'K'.
            return kRanks.find(a[0]) > kRanks.find(b[0]);
        });
        // The board gives three cards that aren't fours, so there are at least three to cut down
        // to.
        kickers.resize(3);
        rt::Json fromBoard = {"4C", "4S"}, fromPocket = rt::Json::array();
        for (const std::string& c : kickers)
            (std::find(mPocket.begin(), mPocket.end(), c) != mPocket.end() ? fromPocket : fromBoard)
                .push_back(c);
        best = {{"best_hand", "ONE_PAIR"},
                {"community_cards", fromBoard},
                {"pocket_cards", fromPocket},
                {"win_tie_rate", 100}};
    }
    // Only the 5C of the other player's two cards plays; his 3D is lower than the board's cards
    // used here.
    const rt::Json theirs = {{"best_hand", "ONE_PAIR"},
                             {"community_cards", {"9H", "7H", "4C", "4S"}},
                             {"pocket_cards", {"5C"}},
                             {"win_tie_rate", 0}};
    // The order is the course of play, and the client gets the packets in it. The check repeats
    // the other player's posted big blind, so his chips don't drop again. The showdown must stay
    // last, since its chip figure for the player is the one that DemoKeepChipsAfter should end
    // with.
    return {
        Named("TXH2GCT_NTF_SHOW_BET_PL", {{"target_hst_id", me},
                                          {"action", "CALL"},
                                          {"money_bet", big},
                                          {"money_in_table", iChip - big},
                                          {"bet_limit", 0},
                                          {"total_pot", pot}}),
        Named("TXH2GCT_NTF_SHOW_BET_PL", {{"target_hst_id", other},
                                          {"action", "CHECK"},
                                          {"money_bet", big},
                                          {"money_in_table", 20000 - big},
                                          {"bet_limit", 0},
                                          {"total_pot", pot}}),
        Named("TXH2GCT_NTF_SHOW_POTS_PL", {{"pots", pots()}}),
        Named("TXH2GCT_NTF_SHOW_FLOP_PL", {{"flop_cards", {board[0], board[1], board[2]}}}),
        Named("TXH2GCT_NTF_SHOW_TURN_PL", {{"turn_card", board[3]}}),
        Named("TXH2GCT_NTF_SHOW_RIVER_PL", {{"river_card", board[4]}}),
        Named("TXH2GCT_NTF_SHOW_BEST_HAND_PL", {{"best_hand", best["best_hand"]}, {"win_tie_rate", 100}}),
        Named("TXH2GCT_NTF_SHOW_SHOWDOWN_PL",
              {{"result", rt::Json{{"result", 0}}.dump()},
               {"player_pocket_cards",
                {rt::Json{{"hst_id", me}, {"pocket_cards", mPocket}, {"best_hand", best.dump()}}
                     .dump(),
                 rt::Json{{"hst_id", other},
                          {"pocket_cards", {"3D", "5C"}},
                          {"best_hand", theirs.dump()}}
                     .dump()}},
               {"experiences", rt::Json::array({{{"hst_id", me}, {"exp", 20}}})},
               {"money_wins", rt::Json::array({{{"hst_id", me},
                                                {"money_back", pot},
                                                {"money_in_table", iChip - big + pot},
                                                {"add_point", 0},
                                                {"show_all_in_kills", false}}})},
               {"pots", rt::Json::array({rt::Json{{"winners", rt::Json::array({rt::Json{
                                                      {"hst_id", me}, {"money_win_back", pot}}
                                                                                   .dump()})}}
                                             .dump()})}}),
    };
}

// The table's ordinary leave notice: it lets the player go back to the lobby, his chips with him.
rt::Json DemoTableLeaveNotice(const DemoTableWorld& table) {
    // Building the notice already cashes the player out, so call this when he really leaves and
    // not just to look at the packet.
    table.seat->CashOut(DemoTableCoins(table));
    return {{"proto", "GWY2GCT_NTF_LEAVE_TABLE"},
            {"table_id", table.iTableID},
            {"reason", rt::Json{{"result", 0}}.dump()},
            {"leave_type", 0}};
}

}  // namespace testkit
