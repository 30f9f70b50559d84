// The hand's records read from the table's packets: the pot lists, the round's bets, the
// showdown's payout steps and the bet suggestion, each through the checked reader (a missing or
// mistyped field is one debug line and its empty value; an entry is read only where it exists;
// amounts stay 64-bit).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/RecordLists.h"
#include "modules/poker/table/TXHGPotData.h"
#include "modules/poker/table/TXHGResultData.h"
#include "modules/poker/table/TXHGSuggestInfo.h"
#include "modules/poker/table/TXHGTableBetData.h"

namespace {

using namespace modules::poker;
using Ids = std::vector<int64_t>;
using Lines = std::vector<std::string>;
// Feeds hand-built packets and direct calls to the hand's records and compares the results with
// worked tables. In the packet tests a Reading supplies the reader and gathers its debug lines, so
// a case checks both the values read and how many complaints the reading caused. List, Item and
// the local lambdas build the nested JSON, mostly as JSON texts inside a JSON list. The bet and
// payout tests skip the packets and call the records' own methods. Amounts above 32 bits and at
// the 64-bit limit run through many of the cases, to catch narrowing and wrap-around.
constexpr int64_t kBig = 5000000000LL;  // beyond 32 bits
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Collects what one reader complains about. The reader's callback holds this object's address, so
// a Reading must stay in place for as long as its reader is used.
struct Reading {
    Lines lines;
    OrbAPI::PacketReader Reader(const rt::Json& pkt) {
        return OrbAPI::PacketReader(pkt, [this](const std::string& l) { lines.push_back(l); });
    }
};

// Lists go through std::vector, never a one-element brace list of JSON, which compilers read
// differently.
rt::Json List(const std::vector<rt::Json>& items) {
    // Starting from an explicit array makes an empty input give [] and not null, which the case
    // without competitors relies on.
    rt::Json a = rt::Json::array();
    for (const rt::Json& i : items) a.push_back(i);
    return a;
}

// The result is a JSON text, not an object, so the reading code has to parse each list item a
// second time.
std::string Item(int64_t id, int64_t money, const std::vector<rt::Json>& competitors) {
    return rt::Json{{"pot_id", id}, {"money_pot", money}, {"competitors", List(competitors)}}
        .dump();
}

// A pot with two or more competitors is expected among the contested pots, one with a single
// competitor or none among the returned chips. The total covers both kinds: 300 contested and 50
// returned give 350.
TEST(TXHGPotData, PotListsSortContestedPotsFromReturnedChips) {
    struct Pot {
        int64_t iChips, iID;
        Ids mIDs;
    };
    // A player of -1 means that nobody could be named for the returned chips; the amount still
    // counts in the total.
    struct Back {
        int64_t iChips, iPlayer, iID;
    };
    const struct Case {
        const char* name;
        rt::Json pots;  // the packet's "pots"; null leaves the field out
        std::vector<Pot> pot;
        std::vector<Back> back;
        int64_t total;
        // The number of debug lines the reading must cause. The text "not json" and the number 7
        // cost one line each, so that case expects 2 while its third item is still read.
        size_t lines;
    } cases[] = {
        {"a pot of 300 among three and 50 back to one",
         List({Item(1, 300, {11, 12, 13}), Item(2, 50, {11})}),
         {{300, 1, {11, 12, 13}}},
         {{50, 11, 2}},
         350,
         0},
        {"amounts and ids beyond 32 bits",
         List({Item(kBig, kBig, {kBig, kBig + 1}), Item(3, 2 * kBig, {kBig + 2})}),
         {{kBig, kBig, {kBig, kBig + 1}}},
         {{2 * kBig, kBig + 2, 3}},
         3 * kBig,
         0},
        {"an item sent as an object and numbers as decimal texts",
         List({rt::Json{{"pot_id", "4"}, {"money_pot", "70"}, {"competitors", {"8", 9}}}}),
         {{70, 4, {8, 9}}},
         {},
         70,
         0},
        {"an item that is no pot is left out with a line",
         List({"not json", 7, Item(1, 10, {1, 2})}),
         {{10, 1, {1, 2}}},
         {},
         10,
         2},
        {"no competitor: returned chips without a player",
         List({Item(5, 40, {})}),
         {},
         {{40, -1, 5}},
         40,
         0},
        {"competitors missing: returned chips without a player, one line",
         List({rt::Json{{"pot_id", 6}, {"money_pot", 40}}.dump()}),
         {},
         {{40, -1, 6}},
         40,
         1},
        {"an unreadable competitor is left out, the pot stays contested",
         List({Item(1, 90, {5, "x", 6})}),
         {{90, 1, {5, 6}}},
         {},
         90,
         1},
        {"a lone unreadable competitor leaves the returned chips without a player",
         List({Item(1, 90, {rt::Json::object()})}),
         {},
         {{90, -1, 1}},
         90,
         1},
        {"missing and mistyped amounts read as 0 with a line each",
         List({rt::Json{{"pot_id", 1}, {"competitors", {1, 2}}}.dump(),
               rt::Json{{"pot_id", 2}, {"money_pot", "lots"}, {"competitors", List({1})}}.dump()}),
         {{0, 1, {1, 2}}},
         {{0, 1, 2}},
         0,
         2},
        {"a competitor list longer than a table's seats is read as far as the seats, one line",
         List({Item(1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}),
         {{10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}}},
         {},
         10,
         1},
        {"pots beyond the 64-bit range hold at its top",
         List({Item(1, kMax, {1, 2}), Item(2, kMax, {1, 2})}),
         {{kMax, 1, {1, 2}}, {kMax, 2, {1, 2}}},
         {},
         kMax,
         0},
        {"no pots field: nothing, one line", rt::Json(), {}, {}, 0, 1},
        {"pots of the wrong kind: nothing, one line", rt::Json("[]"), {}, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The packet's name is set because the loop's last check looks for it in each debug line.
        rt::Json pkt = rt::Json::object({{"proto", "TXH2GCT_NTF_SHOW_POTS_PL"}});
        if (!c.pots.is_null()) pkt["pots"] = c.pots;
        // A fresh Reading per case keeps the line counts from adding up across cases.
        Reading rd;
        auto r = rd.Reader(pkt);
        const TXHGPotList list = ReadPotList(r);
        // ASSERT guards the indexing below: with a wrong size the test ends here instead of
        // reading past the list.
        ASSERT_EQ(list.mPotData.size(), c.pot.size());
        for (size_t i = 0; i < c.pot.size(); ++i) {
            EXPECT_EQ(list.mPotData[i]->iPotChips, c.pot[i].iChips) << i;
            EXPECT_EQ(list.mPotData[i]->iPotID, c.pot[i].iID) << i;
            EXPECT_EQ(list.mPotData[i]->mContributorsID, c.pot[i].mIDs) << i;
        }
        ASSERT_EQ(list.mPotBackData.size(), c.back.size());
        for (size_t i = 0; i < c.back.size(); ++i) {
            EXPECT_EQ(list.mPotBackData[i]->iBackChips, c.back[i].iChips) << i;
            EXPECT_EQ(list.mPotBackData[i]->iPlayersID, c.back[i].iPlayer) << i;
            EXPECT_EQ(list.mPotBackData[i]->iPotID, c.back[i].iID) << i;
        }
        // The sum must hold at the limit: two pots of kMax give kMax, not a negative number. The
        // case with large ids expects 5,000,000,000 + 10,000,000,000 = 15,000,000,000.
        EXPECT_EQ(list.iTotalPotsChip, c.total);
        EXPECT_EQ(rd.lines.size(), c.lines) << ::testing::PrintToString(rd.lines);
        for (const std::string& l : rd.lines)
            EXPECT_NE(l.find("TXH2GCT_NTF_SHOW_POTS_PL"), std::string::npos) << l;
    }
    // The records reset to their defaults and are read by name.
    TXHGPotData pot;
    pot.iPotChips = kBig;
    pot.mContributorsID = {1};
    EXPECT_EQ(pot.getProperty("iPotChips").toInt(), kBig);
    // Amounts go back to 0 but ids to -1, so a reset record cannot be taken for one with id 0.
    pot.ResetParam();
    EXPECT_EQ(pot.iPotChips, 0);
    EXPECT_EQ(pot.iPotID, -1);
    EXPECT_TRUE(pot.mContributorsID.empty());
    TXHGPotBackData back;
    // All three fields get values other than their defaults, so the checks after the reset show
    // that each one was really put back.
    back.iBackChips = kBig;
    back.iPlayersID = 4;
    back.iPotID = 2;
    EXPECT_EQ(back.getProperty("iBackChips").toInt(), kBig);
    back.ResetParam();
    EXPECT_EQ(back.iBackChips, 0);
    EXPECT_EQ(back.iPlayersID, -1);
    EXPECT_EQ(back.iPotID, -1);
}

TEST(TXHGTableBetData, SeatsResetAndWriteOnlyWithinTheTable) {
    TXHGTableBetData bets;
    // One call sizes three parallel lists and fills them with "NONE", 0 and -1, one entry per
    // seat.
    bets.ResetSeats(9);
    EXPECT_EQ(bets.sBetStatus, std::vector<std::string>(9, "NONE"));
    EXPECT_EQ(bets.iBetChip, Ids(9, 0));
    EXPECT_EQ(bets.iBlindsStatus, std::vector<int32_t>(9, -1));
    // Seat numbers start at 0, so with nine seats 8 is the last valid one and 9 the first refused.
    const struct {
        int32_t seat;
        bool written;
    } writes[] = {{0, true}, {8, true}, {9, false}, {-1, false}, {100, false}};
    for (const auto& w : writes) {
        // The return value tells whether the seat was written; a seat outside the table is refused
        // without growing the lists.
        EXPECT_EQ(bets.SetSeatBet(w.seat, "RAISE", kBig), w.written) << w.seat;
    }
    EXPECT_EQ(bets.sBetStatus[0], "RAISE");
    EXPECT_EQ(bets.iBetChip[8], kBig);
    // Read back through the property by name and as 64 bits, so narrowing on that path would show
    // up too.
    EXPECT_EQ(bets.getProperty("iBetChip").toJson()[8].get<int64_t>(), kBig);
    EXPECT_EQ(bets.iBetChip.size(), 9u) << "no write past the seats";
    // Seat 0 held a bet of kBig until now, so five zeros prove that the entries are refilled and
    // not merely cut off.
    bets.ResetSeats(5);  // a guild-war table
    EXPECT_EQ(bets.iBetChip, Ids(5, 0));
    // Seat 5 was valid at the nine-seat table and is the first one outside this smaller one.
    EXPECT_FALSE(bets.SetSeatBet(5, "CALL", 1));
    // A negative seat count is treated as no seats, after which even seat 0 is refused.
    bets.ResetSeats(-3);
    EXPECT_TRUE(bets.sBetStatus.empty());
    EXPECT_FALSE(bets.SetSeatBet(0, "CALL", 1));

    // The lists are filled again so that the short reset has something to empty.
    bets.ResetSeats(9);
    bets.iTotalPotsChip = kBig;
    bets.ResetParam(false);
    EXPECT_TRUE(bets.sBetStatus.empty());
    EXPECT_TRUE(bets.iBetChip.empty());
    EXPECT_EQ(bets.iTotalPotsChip, kBig) << "the short reset keeps the pot total";
    // Called without an argument, the reset clears the pot total as well.
    bets.ResetParam();
    EXPECT_EQ(bets.iTotalPotsChip, 0);
}

TEST(TXHGResultData, PayoutStepsPassThePilePotByPot) {
    // Chips returned to A (50), then B and C split 300: the pile goes 350, 300, 0.
    TXHGResultData back;
    back.bIsBack = true;
    // The arguments are the player's id, the chips won, the winner index, the public cards, the
    // hand cards and the player's chip total afterwards. Returned chips carry no cards, hence the
    // two empty lists.
    back.AddWinner(1, 50, 0, {}, {}, 1050);
    TXHGResultData pot;
    pot.AddWinner(2, 150, 3, {"As", "Kd", "Qh"}, {"Jc", "Ts"}, 450);
    pot.AddWinner(3, 150, 5, {"As", "Kd", "Qh"}, {"Jh", "Td"}, 650);
    // MakeChipData takes the pile before this step, sums the step's winners and returns what is
    // left, also kept in iOverChips: 350 - 50 = 300.
    EXPECT_EQ(back.MakeChipData(350), 300);
    EXPECT_EQ(back.iTotalChips, 50);
    // The steps are chained by passing one step's remainder in as the next one's pile: 300 - (150
    // + 150) = 0.
    EXPECT_EQ(pot.MakeChipData(back.iOverChips), 0);
    EXPECT_EQ(pot.iTotalChips, 300);
    // The sum is made afresh on each call; the next call with 350 leaves 50, which would fail if
    // the earlier 300 were still counted.
    EXPECT_EQ(pot.iOverChips, 0);
    // The returned-chips player left: the pot alone leaves 50 in the pile.
    EXPECT_EQ(pot.MakeChipData(350), 50);
    // Amounts beyond 32 bits, and totals held at the range's ends instead of wrapping.
    TXHGResultData large;
    large.AddWinner(kBig, 3 * kBig, 1, {}, {}, 4 * kBig);
    // 20,000,000,000 - 15,000,000,000 leaves 5,000,000,000, with each of the three beyond 32 bits.
    EXPECT_EQ(large.MakeChipData(4 * kBig), kBig);
    // Adding kMax to the 15,000,000,000 already there would overflow, so the sum has to stop at
    // kMax.
    large.AddWinner(9, kMax, 2, {}, {}, kMax);
    // A pile smaller than the winnings gives a negative remainder; 0 - kMax still fits in 64 bits.
    EXPECT_EQ(large.MakeChipData(0), -kMax);
    EXPECT_EQ(large.iTotalChips, kMax);
    // The lists stay parallel and are read by name; the reset empties them all.
    EXPECT_EQ(pot.mWinnerIndex, (std::vector<int32_t>{3, 5}));
    // Position 1 belongs to the second winner added, player 3, in each of the parallel lists.
    EXPECT_EQ(pot.mWinHandCards[1], (std::vector<std::string>{"Jh", "Td"}));
    EXPECT_EQ(pot.mWinnerPotTotalChip, (Ids{450, 650}));
    // The first index picks the winner, the second the card: winner 0's third public card.
    EXPECT_EQ(pot.getProperty("mWinPublicCards").toJson()[0][2], "Qh");
    pot.ResetParam();
    EXPECT_TRUE(pot.mWinnerID.empty() && pot.mWinChip.empty() && pot.mWinnerIndex.empty() &&
                pot.mWinPublicCards.empty() && pot.mWinHandCards.empty() &&
                pot.mWinnerPotTotalChip.empty());
    EXPECT_EQ(pot.iTotalChips, 0);
    EXPECT_EQ(pot.iOverChips, 0);
    back.ResetParam();
    EXPECT_FALSE(back.bIsBack);
}

TEST(TXHGResultData, ShowdownPotsReadTheirWinnersWithinTheLists) {
    // A null argument leaves its key out, which is how the cases make a missing id or a missing
    // amount. The entry is returned as a JSON text.
    auto winner = [](rt::Json id, rt::Json money) {
        rt::Json w = rt::Json::object();
        if (!id.is_null()) w["hst_id"] = id;
        if (!money.is_null()) w["money_win_back"] = money;
        return w.dump();
    };
    // Wraps the winner texts in a pot that is itself a text, so a winner lies two levels of JSON
    // text deep inside the packet.
    auto pot = [](const std::vector<rt::Json>& winners) {
        return rt::Json::object({{"winners", List(winners)}}).dump();
    };
    using Winners = std::vector<std::vector<std::pair<int64_t, int64_t>>>;
    // The expected value has one inner list per pot, holding pairs of id and amount. An entry that
    // is no pot keeps an empty list, so later pots stay at the packet's own positions: "nonsense"
    // followed by a pot won by 5 gives an empty list, then (5, 1).
    const struct Case {
        const char* name;
        rt::Json pots;
        Winners expect;
        size_t lines;
    } cases[] = {
        {"two winners split a pot, then a side pot",
         List({pot({winner(2, 150), winner(3, 150)}), pot({winner(2, 40)})}),
         {{{2, 150}, {3, 150}}, {{2, 40}}},
         0},
        {"amounts and ids beyond 32 bits",
         List({pot({winner(kBig, 2 * kBig)})}),
         {{{kBig, 2 * kBig}}},
         0},
        {"a winner without an id is left out with a line",
         List({pot({winner(rt::Json(), 10), winner(4, 20)})}),
         {{{4, 20}}},
         1},
        {"a mistyped id is left out with a line", List({pot({winner("x", 10)})}), {{}}, 1},
        {"a missing amount reads as 0 with a line",
         List({pot({winner(4, rt::Json())})}),
         {{{4, 0}}},
         1},
        {"a winner entry that is no object is left out with a line",
         List({pot({"{", winner(5, 1)})}),
         {{{5, 1}}},
         1},
        {"an entry that is no pot still counts as a pot without winners",
         List({"nonsense", pot({winner(5, 1)})}),
         {{}, {{5, 1}}},
         1},
        {"a pot without a winners list has no winners, one line",
         List({rt::Json::object().dump()}),
         {{}},
         1},
        {"no pots field: no pots, one line", rt::Json(), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Json pkt = rt::Json::object({{"proto", "TXH2GCT_NTF_SHOW_SHOWDOWN_PL"}});
        // A null marks the case in which the whole field is absent.
        if (!c.pots.is_null()) pkt["pots"] = c.pots;
        Reading rd;
        auto r = rd.Reader(pkt);
        const auto pots = TXHGResultData::ReadShowdownPots(r);
        // The count includes pots without winners, so dropping an unreadable entry would fail
        // here.
        ASSERT_EQ(pots.size(), c.expect.size());
        for (size_t i = 0; i < pots.size(); ++i) {
            // A winner without a usable id must be gone from the list, whereas one without an
            // amount stays with 0.
            ASSERT_EQ(pots[i].size(), c.expect[i].size()) << i;
            for (size_t w = 0; w < pots[i].size(); ++w) {
                EXPECT_EQ(pots[i][w].iHstID, c.expect[i][w].first);
                EXPECT_EQ(pots[i][w].iWinChip, c.expect[i][w].second);
            }
        }
        EXPECT_EQ(rd.lines.size(), c.lines) << ::testing::PrintToString(rd.lines);
    }
}

TEST(TXHGSuggestInfo, SuggestionsReadAsSentAndResetToNone) {
    const struct Case {
        const char* name;
        rt::Json fields;
        // Auto play is not part of the packet; the caller hands it to ReadSuggest, which must
        // store it unchanged.
        bool ai;
        const char* action;
        int64_t chip;
        size_t lines;
    } cases[] = {
        {"a raise", rt::Json::object({{"suggest_action", "RAISE"}, {"suggest_money", 400}}), false,
         "RAISE", 400, 0},
        {"an amount beyond 32 bits under auto play",
         rt::Json::object({{"suggest_action", "ALLIN"}, {"suggest_money", kBig}}), true, "ALLIN",
         kBig, 0},
        {"no action: nothing to show, one line", rt::Json::object({{"suggest_money", 400}}), false,
         "", 400, 1},
        {"a mistyped amount reads as 0 with a line",
         rt::Json::object({{"suggest_action", "CALL"}, {"suggest_money", "many"}}), false, "CALL",
         0, 1},
        {"both missing", rt::Json::object(), true, "", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Json pkt = c.fields;
        // The name goes into a copy, as the case table is const.
        pkt["proto"] = "TXH2GCT_NTF_SUGGEST_BET_PL";
        Reading rd;
        auto r = rd.Reader(pkt);
        TXHGSuggestInfo s;
        // The two fields are read independently: without an action the amount of 400 is still
        // taken, and with both missing there are two lines.
        s.ReadSuggest(r, c.ai);
        EXPECT_EQ(s.sAction, c.action);
        EXPECT_EQ(s.iBetChip, c.chip);
        EXPECT_EQ(s.bIsAI, c.ai);
        EXPECT_EQ(rd.lines.size(), c.lines) << ::testing::PrintToString(rd.lines);
        EXPECT_EQ(s.getProperty("iBetChip").toInt(), c.chip);
        s.ResetParam();
        // An empty action is the state for no suggestion, the same one a packet without an action
        // leaves.
        EXPECT_EQ(s.sAction, "");
        EXPECT_EQ(s.iBetChip, 0);
        EXPECT_FALSE(s.bIsAI);
    }
}

}  // namespace

namespace {

// A list's entries are read where they lie: an id as its whole number (64 bits either way it was
// written), a text as it stands, an object in place; anything else, and an entry past the list's
// end, is one line naming the list and the index.
TEST(ListEntry, EntriesReadInPlaceAndEachMissNamesItsIndex) {
    Reading r;
    // Parsing from text lets the numbers at the edges of the 64-bit range be written exactly as a
    // packet would carry them.
    const rt::Json pkt = rt::Json::parse(
        R"({"proto": "P", "ids": [7, -3, 9223372036854775807, 18446744073709551615, -9223372036854775808, "x"]})");
    OrbAPI::PacketReader reader = r.Reader(pkt);
    const rt::Json& ids = pkt["ids"];
    // Three of the six entries survive. Index 3 is above the signed 64-bit range and index 5 is a
    // text, and each costs a line; index 4 is dropped silently.
    EXPECT_EQ(ReadIdList(reader, ids, "ids"), (Ids{7, -3, kMax}));
    EXPECT_EQ(r.lines, (Lines{"P ids[3]: field \"entry\" is not a whole number",
                              "P ids[5]: field \"entry\" is not a whole number"}))
        << "the lowest number is left out without a line, as the reader gives it";
    r.lines.clear();
    // The list has six entries, so index 6 is the first one past its end: no id comes back, and
    // the line says missing instead of mistyped.
    EXPECT_FALSE(ListEntry(reader, ids, 6, "ids").Id());
    EXPECT_EQ(r.lines, (Lines{"P ids[6]: field \"entry\" is missing"}));

    r.lines.clear();
    // One entry of each kind: an object, a plain text and a number that is neither.
    const rt::Json rec = List({rt::Json{{"a", 1}}, "AH", 5});
    ListEntry object(reader, rec, 0, "recs");
    ASSERT_NE(object.Object(), nullptr);
    // Comparing addresses, not contents, is what proves that nothing was copied; the pointer
    // therefore depends on the list staying alive.
    EXPECT_EQ(object.Object(), &rec[0]) << "the list's own record, not a copy";
    EXPECT_EQ(ListEntry(reader, rec, 1, "recs").Text(), "AH");
    EXPECT_EQ(ListEntry(reader, rec, 2, "recs").Object(), nullptr);
    // The inner reader extends the label, so its line names the list, the index and the inner
    // part; the missing number itself reads as 0.
    EXPECT_EQ(object.Inner(rec[0], "rec").Int("b"), 0);
    // Two lines for four reads: the object and the text were read without complaint.
    EXPECT_EQ(r.lines, (Lines{"P recs[2]: field \"entry\" is not an object or a JSON text",
                              "P recs[0] rec: field \"b\" is missing"}));
}

}  // namespace
