// The games' statistics views loaded from their packages onto the real shell and filled through
// their documents, as a profile card fills them: each game's slot table from one record, the
// shares, the card clips, the login age, and how a fill that fails ends in each game.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "OrbAPI/ProfileStats.h"
#include "runtime/text/TextField.h"
#include "tests/modules/plugins/PluginFixture.h"

namespace {

namespace stats = OrbAPI::profile_stats;
using Slots = std::map<int32_t, std::string>;

// Each entry is its own index plus the start, so a text found in a slot tells which entry it came
// from: Series(21, 100) runs from 100 to 120, and a slot showing 114 holds entry 14.
rt::Json Series(int n, int from) {
    rt::Json list = rt::Json::array();
    for (int i = 0; i < n; ++i) list.push_back(from + i);
    return list;
}

// Has no "ticket" key, which is the case where slot 5 reads 0張; the slot test adds the key later.
// The 21 entries of win_data are exactly what slots 13 to 33 take.
rt::Json DiceRecord() {
    return {{"level", "書生"},
            {"member", "VIP 2"},
            {"guild_name", "Tigers"},
            {"exp", "1200/5000"},
            {"time", 95},
            {"payload",
             {{"bets", 321},
              {"wins", 45},
              {"win_coin", 10000000},
              {"highest_coin", 999},
              {"get_jp", 2},
              {"get_gw", 3},
              {"get_winner", 4},
              {"win_data", Series(21, 100)}}}};
}

// An event of 20 makes the shares easy to work out: 5 wins are 25% and 3 losses are 15%. Slot 10
// expects 6(30%), which is folds 10 minus fold_at_start 4. The level is a number here and a text
// in the other two records, so both kinds are covered.
rt::Json PokerRecord() {
    return {{"level", 7},
            {"member", "VIP 1"},
            {"guild_name", "Aces"},
            {"exp", "10/20"},
            {"time", 1440},
            {"payload",
             {{"event", 20},
              {"wins", 5},
              {"losses", 3},
              {"chicken", 1},
              {"folds", 10},
              {"fold_at_start", 4},
              {"all_In_hands", 2},
              {"all_In_wins", 1},
              {"all_In_loses", 1},
              {"kills", 9},
              {"max_winmoney", 5000000000LL},
              {"win_data", Series(19, 200)},
              {"win_cards", {14, 27}}}}};
}

// Numbers the payload keys 1 to 17 in the order listed, so a value that lands in the wrong slot
// shows which key it belongs to. Changing the key order changes the texts expected in the slot
// test.
rt::Json RaceRecord() {
    rt::Json payload = rt::Json::object();
    int n = 1;
    for (const char* key : {"rounds", "prize_count", "wins", "win_money", "max_win", "win_solo",
                            "win_dual", "win_gold", "win_solo_classic", "win_dual_classic",
                            "win_dual_67", "win_dual_68", "win_dual_78", "fivestar_count",
                            "fivestar_money", "jackpot_count", "jackpot_money"})
        payload[key] = n++;
    // Replaces the 17 given by the loop with a value too large for 32 bits; slot 33 must show all
    // of its digits.
    payload["jackpot_money"] = 7000000000LL;
    return {{"level", "L3"}, {"member", "VIP 0"}, {"guild_name", "unused"}, {"exp", "1/2"},
            {"time", -1},    {"payload", payload}};
}

class ProfileInfo : public PluginFixture {
protected:
    // Shows the view before returning it, because a fill sent to a view that was never shown is
    // refused and only logged.
    std::shared_ptr<OrbAPI::EasyUI> ShownView(const char* sPackage) {
        auto doc = Loaded(sPackage, 1);
        Show();
        return doc->ezController();
    }
    // Goes to the document of the current loader, so after a second package is loaded the record
    // reaches that one, even if the test still holds the earlier view.
    void Fill(const rt::Json& record) {
        Document()->callMethod("SetProfileInfo", {rt::Value(record)});
    }
    // A missing field gives a marker text instead of an empty one, so a slot that does not exist
    // cannot pass for a slot left blank.
    static std::string Slot(const std::shared_ptr<OrbAPI::EasyUI>& view, int32_t i) {
        auto t = view->childAs<rt::TextField>("Info" + std::to_string(i) + "_txt");
        return t ? t->text() : "<no slot>";
    }
    // Checks slots 0 to iCount - 1, and a slot absent from the map must exist and be empty. That
    // is how poker's slot 5, which the map leaves out, is checked.
    static void ExpectSlots(const std::shared_ptr<OrbAPI::EasyUI>& view, int32_t iCount,
                            const Slots& want) {
        for (int32_t i = 0; i < iCount; ++i) {
            auto it = want.find(i);
            EXPECT_EQ(Slot(view, i), it == want.end() ? "" : it->second) << "slot " << i;
        }
    }
    // The clip must exist in the package, as the result of the lookup is used without a check.
    static int32_t CardFrame(const std::shared_ptr<OrbAPI::EasyUI>& view, int32_t i) {
        return view->childAs<rt::MovieClip>("Card" + std::to_string(i) + "_mc")->currentFrame();
    }
};

TEST_F(ProfileInfo, EachGameWritesItsSlotTableFromOneRecord) {
    {
        SCOPED_TRACE("dice");
        auto view = ShownView("dice_profileinfo");
        Fill(DiceRecord());
        // Slot 4 drops the rest of the hour: 95 minutes read as 1 hour. Slot 8 groups its digits
        // by thousands, unlike poker's slot 16.
        Slots want = {{0, "書生"},        {1, "VIP 2"}, {2, "Tigers"},    {3, "1200/5000"},
                      {4, "1ช.มก่อนนี้"}, {5, "0張"},   {6, "321"},       {7, "45"},
                      {8, "10,000,000"},  {9, "999"},   {10, "2"},        {11, "3"},
                      {12, "4"}};
        // Slot i takes entry i - 13, so slot 13 shows 100 and the last one, slot 33, shows 120.
        for (int32_t i = 13; i < 34; ++i) want[i] = std::to_string(100 + i - 13);
        ExpectSlots(view, 34, want);
        // A second fill of the same view must replace the texts of the first: slot 5 goes from 0
        // to 3 and slot 8 from 10,000,000 to 1,000.
        rt::Json ticket = DiceRecord();
        ticket["ticket"] = 3;
        ticket["payload"]["win_coin"] = 1000;
        Fill(ticket);
        EXPECT_EQ(Slot(view, 5), "3張");
        EXPECT_EQ(Slot(view, 8), "1,000");
        loader->Unload();
    }
    {
        SCOPED_TRACE("poker");
        auto view = ShownView("poker_profileinfo");
        Fill(PokerRecord());
        // Entry 10 of win_data is shown nowhere; slot 5 is never written.
        Slots want = {{0, "7"},         {1, "VIP 1"},    {2, "Aces"},     {3, "10/20"},
                      {4, "1วันก่อน"},   {6, "20"},       {7, "5(25%)"},   {8, "3(15%)"},
                      {9, "1(5%)"},     {10, "6(30%)"},  {11, "4(20%)"},  {12, "2(10%)"},
                      {13, "1(5%)"},    {14, "1(5%)"},   {15, "9"},       {16, "5000000000"}};
        for (int32_t i = 17; i < 27; ++i) want[i] = std::to_string(200 + i - 17);
        // From slot 27 on, the offset is 16 instead of 17 because of the skipped entry: slot 26
        // shows entry 9 (209) and slot 27 shows entry 11 (211).
        for (int32_t i = 27; i < 35; ++i) want[i] = std::to_string(200 + i - 16);
        ExpectSlots(view, 35, want);
        // A card's value is the frame its clip stops on. The record holds two cards, so the other
        // three clips stay on frame 1.
        EXPECT_EQ(CardFrame(view, 0), 14);
        EXPECT_EQ(CardFrame(view, 1), 27);
        for (int32_t i = 2; i < 5; ++i) EXPECT_EQ(CardFrame(view, i), 1);
        loader->Unload();
    }
    {
        SCOPED_TRACE("race");
        auto view = ShownView("race_profileinfo");
        Fill(RaceRecord());
        const Slots want = {{0, "L3"},  {1, "VIP 0"}, {3, "1/2"},  {4, "3เดือนก่อนนี้"},
                            {10, "1"},  {11, "2"},    {12, "3"},   {13, "4"},
                            {14, "5"},  {20, "6"},    {21, "7"},   {22, "8"},
                            {23, "9"},  {24, "10"},   {25, "11"},  {26, "12"},
                            {27, "13"}, {30, "14"},   {31, "15"},  {32, "16"},
                            {33, "7000000000"}};
        // Only the listed slots are looked up, as the race numbering has gaps; ExpectSlots would
        // fail at slot 2, which has no field.
        for (const auto& [slot, text] : want) EXPECT_EQ(Slot(view, slot), text) << slot;
        // No guild slot.
        EXPECT_EQ(view->childAs<rt::TextField>("Info2_txt"), nullptr);
    }
}

TEST_F(ProfileInfo, SharesAreRoundedDownAndZeroWithoutHands) {
    struct Case {
        rt::Json count, event;
        const char* text;
    };
    // 2 of 3 is 66.6 percent and must read 66, not 67. With an event of 0 or below there is
    // nothing to divide by, so the count stays and the share is 0%.
    const Case cases[] = {{1, 3, "1(33%)"},  {6, 20, "6(30%)"}, {2, 3, "2(66%)"},
                          {12, 0, "12(0%)"}, {5, -4, "5(0%)"},  {0, 7, "0(0%)"}};
    for (const Case& c : cases)
        EXPECT_EQ(stats::CountWithShare(c.count, c.event), c.text) << c.count << "/" << c.event;
    // Through the view: an event of 0 gives every share as 0%.
    auto view = ShownView("poker_profileinfo");
    rt::Json record = PokerRecord();
    record["payload"]["event"] = 0;
    Fill(record);
    // Compares from the bracket on, since the counts in slots 7 to 14 differ and only the share is
    // the same.
    for (int32_t i = 7; i <= 14; ++i)
        EXPECT_EQ(Slot(view, i).substr(Slot(view, i).find('(')), "(0%)") << i;
}

TEST_F(ProfileInfo, LoginAgeCountsMinutesHoursDaysAndAtMostThreeMonths) {
    struct Case {
        rt::Json t;
        const char* dice;
        const char* poker;
    };
    // The values sit on both sides of each change of unit: 60 minutes to an hour, 1440 to a day,
    // 43200 (30 days) to a month, and 129600 for three months. A negative time and a text that is
    // no number both give the three-month wording.
    const Case cases[] = {
        {59, "59นาที", "59นาทีก่อน"},
        {60, "1ช.มก่อนนี้", "1ชั่วโมงก่อน"},
        {1439, "23ช.มก่อนนี้", "23ชั่วโมงก่อน"},
        {1440, "1วันก่อนนี้", "1วันก่อน"},
        {43199, "29วันก่อนนี้", "29วันก่อน"},
        {43200, "1เดือนก่อนนี้", "1เดือนก่อน"},
        {129599, "2เดือนก่อนนี้", "2เดือนก่อน"},
        {129600, "3เดือนก่อนนี้", "3เดือนก่อน"},
        {-1, "3เดือนก่อนนี้", "3เดือนก่อน"},
        {"soon", "3เดือนก่อนนี้", "3เดือนก่อน"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stats::GetLoginTime(c.t, stats::Wording::DiceRace), c.dice) << c.t;
        EXPECT_EQ(stats::GetLoginTime(c.t, stats::Wording::Poker), c.poker) << c.t;
    }
}

TEST_F(ProfileInfo, ADiceOrPokerFillThatFailsKeepsWhatItWroteAndLogsItsStep) {
    auto dice = ShownView("dice_profileinfo");
    Fill(DiceRecord());
    rt::Json shortList = DiceRecord();
    // 15 entries reach slot 27 with 114, and the fill ends at the missing entry 15. Slots 28 to 33
    // held 115 to 120 from the first fill, so finding them empty shows that a new fill clears the
    // old texts first.
    shortList["payload"]["win_data"] = Series(15, 100);
    Fill(shortList);
    EXPECT_EQ(Slot(dice, 27), "114");
    for (int32_t i = 28; i < 34; ++i) EXPECT_EQ(Slot(dice, i), "") << i;
    EXPECT_TRUE(HasLine("Proc == SetProfileInfo Error : Web Data Error = 2 UI : DCELProfileInfo"));
    // Without a payload the player's lines are written, then the fill ends at step 1.
    rt::Json noPayload = DiceRecord();
    noPayload.erase("payload");
    Fill(noPayload);
    EXPECT_EQ(Slot(dice, 5), "0張");
    EXPECT_EQ(Slot(dice, 6), "");
    EXPECT_TRUE(HasLine("Web Data Error = 1 UI : DCELProfileInfo"));
    loader->Unload();

    auto poker = ShownView("poker_profileinfo");
    Fill(PokerRecord());
    rt::Json noCards = PokerRecord();
    noCards["payload"].erase("win_cards");
    // Slot 34 held 218 after the first fill. Reading 99 there proves that this fill wrote the
    // whole list before it ended at the missing cards.
    noCards["payload"]["win_data"][18] = 99;
    Fill(noCards);
    EXPECT_EQ(Slot(poker, 34), "99");
    EXPECT_EQ(CardFrame(poker, 0), 14);  // the cards change only once win_cards is read
    EXPECT_TRUE(HasLine("Web Data Error = 3 UI : TXHLProfileInfo"));
}

TEST_F(ProfileInfo, TheRaceFillsFailurePassesToItsCaller) {
    auto view = ShownView("race_profileinfo");
    rt::Json record = RaceRecord();
    // win_gold feeds slot 22. Slot 21, written just before it, keeps its 7, while slot 22 and
    // those after it stay empty when the exception leaves the call.
    record["payload"].erase("win_gold");
    EXPECT_THROW(Fill(record), stats::MissingValue);
    EXPECT_EQ(Slot(view, 21), "7");
    EXPECT_EQ(Slot(view, 22), "");
    EXPECT_EQ(Slot(view, 33), "");
}

TEST_F(ProfileInfo, AFillBeforeTheFirstShowChangesNothing) {
    auto doc = Loaded("dice_profileinfo", 1);
    const auto view = doc->ezController();
    // The view already exists here but is not on the display yet, so the record is turned away
    // with a log line instead of an exception.
    Fill(DiceRecord());
    EXPECT_EQ(Slot(view, 0), "");
    EXPECT_TRUE(HasLine("Proc == SetProfileInfo Error : UI Not Add UI : DCELProfileInfo"));
    // Once shown the record fills it, and the texts stay across a hide and a show.
    Show();
    Fill(DiceRecord());
    Hide();
    Show();
    EXPECT_EQ(Slot(view, 0), "書生");
}

}  // namespace
