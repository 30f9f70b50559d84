// The tournament screen in the zone, on the manual clock with a set local time zone: the race
// texts and the joined ids, the twelve-hour window, row states to buttons, the information and
// result panels, the result pictures; and, on a screen of its own without a stage, the clock's
// wrap and its resynchronisation.
#include <random>

#include "modules/poker/zone/TXHZRaceUI.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {
namespace {

using modules::poker::TXHZRaceUI;

constexpr int64_t k2027 = 1798761600000LL;  // 2027-01-01 00:00 UTC
// Minutes east of UTC, so a local time is the UTC time plus 420 * 60000 ms.
constexpr int32_t kBangkok = 420;

// A test here sets the local time, enters the race zone and feeds it lists through Races, then
// reads the built rows back with Placed, Row, TextIn and Shows. Because placement depends on the
// hour, LocalTime has to run before the list it is meant to affect.
class ZoneRaceScreen : public ZoneFixture {
protected:
    std::vector<std::string> RealScreens() const override { return {"TXHZRaceUI"}; }
    void SetUp() override {
        ZoneFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the next line could use a root that was never made.
        if (HasFatalFailure()) return;
        // The pieces between the equals signs come back in the expectations below, with &p0
        // replaced by a number. Spaces inside a piece count: the trailing one after the last word
        // is what separates it from the time in the expected row text.
        root->g_mLanguageObj["ZoneMsg4"] = "ฟรี=ค่าเข้าแข่ง =เข้าแข่ง =หรือ&p0เพชร= (ขยายเวลาสมัคร12นาที)=วันนี้ ";
    }
    // The device's local clock at January `day`, hh:mm, Bangkok time.
    void LocalTime(int day, int hh, int mm) {
        clock->setTzOffsetMinutes(kBangkok);
        // January 10, 08:00 gives 9 * 1440 + 480 = 13440 minutes after the start of the year.
        // Widening day first keeps the product in 64 bits, since the last days of January exceed
        // 32 bits in milliseconds.
        const int64_t local = k2027 + ((int64_t{day} - 1) * 24 * 60 + hh * 60 + mm) * 60000;
        // The offset is taken off to get UTC, so 08:00 local becomes 01:00 UTC. The process time
        // already elapsed is taken off too, because the wall start is the moment at which that
        // count was zero.
        clock->setWallStart(local - int64_t{kBangkok} * 60000 - clock->processMs());
    }
    TXHZRaceUI* Screen() const { return dynamic_cast<TXHZRaceUI*>(Zone()->ViewAt("RaceUI_mc").get()); }
    // The loop runs 600 ms after the enter reply, so the tests look at the screen only once that
    // much time has been played out. The 13 in the reply is the same number Races puts in its
    // table lists.
    void InRaceZone(const rt::Json& payload) {
        ShowWithZones();
        Report("ZoneList_mc", 0, 2);
        Packet(EnterReply(0, 13, payload));
        loop.advance(600);
    }
    void Races(const std::vector<std::string>& rows) { Packet(TableList(13, -1, rows)); }
    // The placed rows, top first, as "position:y".
    std::vector<std::string> Placed() const {
        std::vector<std::string> out;
        auto list = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(Zone()->ViewAt("RaceUI_mc.UI_mc.TableList_mc.List_mc"));
        // Positions are cut to whole numbers, so expected values must be cut the same way before
        // they are compared.
        for (const auto& row : list->children()) out.push_back(row->name() + ":" + std::to_string(int(row->y())));
        return out;
    }
    // Indexes the rows as built, not as placed, so a row left out by the time window still takes
    // up its number. An index past the end throws.
    std::shared_ptr<rt::DisplayObjectContainer> Row(size_t i) const {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(Screen()->g_mTableListItem.at(i));
    }
    static std::string TextIn(const std::shared_ptr<rt::DisplayObject>& o, const std::string& path) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
        auto t = c ? c->childAs<rt::TextField>(path) : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    // A missing child counts as not shown. A false result therefore does not prove that the child
    // exists.
    static bool Shows(const std::shared_ptr<rt::DisplayObject>& o, const std::string& path) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
        auto x = c ? c->child(path) : nullptr;
        return x && x->visible();
    }
    // Sends the event straight to the object, with no mouse position involved. The assertion needs
    // a void function and ends only this helper: the calling test runs on after a null object.
    static void Click(const std::shared_ptr<rt::DisplayObject>& o) {
        ASSERT_NE(o, nullptr);
        rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
        o->dispatchEvent(click);
    }
    // Race("r3", "01/10 09:00", 1, 4, 4000, 2) gives "77_Cup r3_4000_2_01/10 09:00_12_1_4_r3". The
    // underscore separates the fields, so an id or date must not contain one. The id appears both
    // in the name and as the last field.
    static std::string Race(const std::string& id, const std::string& date, int state, int type = 0,
                            int fee = 0, int cards = 0) {
        return "77_Cup " + id + "_" + std::to_string(fee) + "_" + std::to_string(cards) + "_" + date + "_12_" +
               std::to_string(state) + "_" + std::to_string(type) + "_" + id;
    }
};

TEST_F(ZoneRaceScreen, TheTwelveHourWindowCountsWholeHoursAndAnotherDateAsTomorrow) {
    struct Case {
        int iDay, iHour, iMinute;
        std::string sDate;
        bool bPlaced;
    };
    // Only the hours are subtracted: 20:59 seen from 08:00 is 20 - 8 = 12 and stays, while 21:00
    // is 13 and goes. An earlier hour of the same date is negative and stays. Any other date adds
    // 24: 02:00 seen from 14:00 is 2 + 24 - 14 = 12, whether it is dated the 11th or the 12th.
    // Yesterday's 23:00 seen at 00:30 becomes 23 + 24 - 0 = 47 and is left out.
    const Case cases[] = {
        {10, 8, 0, "01/10 20:59", true},   {10, 8, 0, "01/10 21:00", false},
        {10, 8, 59, "01/10 20:00", true},  {10, 8, 0, "01/10 03:00", true},
        {10, 14, 0, "01/11 02:00", true},  {10, 14, 0, "01/12 02:00", true},
        {10, 14, 0, "01/11 03:00", false}, {11, 0, 30, "01/10 23:00", false},
    };
    InRaceZone({{"guild_war_no", 0}, {"servertime", 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sDate);
        // The clock is moved before the list is sent, so each row is judged against its own case's
        // time.
        LocalTime(c.iDay, c.iHour, c.iMinute);
        Races({Race("a", c.sDate, 1)});
        EXPECT_EQ(Placed().size(), c.bPlaced ? 1u : 0u);
        EXPECT_EQ(Screen()->g_mTableListItem.size(), 1u) << "built even when left out";
    }
    // Left-out rows close the gap.
    LocalTime(10, 14, 0);
    // From 14:00 the distances are 1, 13 and 12 hours, so only the middle race is left out.
    Races({Race("a", "01/10 15:00", 1), Race("b", "01/11 03:00", 1), Race("c", "01/11 02:00", 1)});
    const double h = Screen()->g_mTableListItem[0]->height();
    // The third race keeps the number 2 in its name but sits one row height down, not two.
    EXPECT_EQ(Placed(), (std::vector<std::string>{"TableListItem_0:0", "TableListItem_2:" + std::to_string(int(h))}));
    // A row of types 0 to 5 shows "today" before its time, also tomorrow.
    EXPECT_EQ(TextIn(Row(2), "Time_txt"), "วันนี้ 02:00");
}

TEST_F(ZoneRaceScreen, RowStatesGiveTheirButtonsAndTheJoinedIdsShowAsRegistered) {
    LocalTime(10, 8, 0);
    // The joined ids mix a string and a number. The number 55 must match the race whose id arrives
    // as the text "55", which is row 6 below.
    InRaceZone({{"guild_war_no", 0},
                {"joinraceid", {"r1", 55}},
                {"servertime", 0},
                {"race_info", {{{"4", {{"race_prize_money", {"30000", 20000, "0", -5}}}}}}}});
    Races({Race("r0", "01/10 09:00", 0), Race("r1", "01/10 09:00", 1), Race("r2", "01/10 09:00", 2),
           Race("r3", "01/10 09:00", 1, 4, 4000, 2), Race("r4", "01/10 09:00", 4), Race("r5", "01/10 09:00", 5),
           Race("55", "01/10 09:00", 1), Race("r7", "01/10 09:00", 9, 7)});
    // The three flags stand for Fun1_btn, Fun2_btn and Fun3_btn in that order.
    struct Want {
        bool bReg, bQuit, bEnter;
        std::string sMoney1, sMoney2;
    };
    // Rows 1, 3 and 6 all arrive with state 1. Rows 1 and 6 are among the joined ids and get the
    // quit button, while row 3 is not and gets the register button with its fee. States 0 and 5
    // give the enter button, 2 and 4 none of the three. The eighth race has no entry here, as it
    // is checked after the loop.
    const Want want[] = {
        {false, false, true, "", ""},        {false, true, false, "", ""},
        {false, false, false, "", ""},       {true, false, false, "ค่าเข้าแข่ง ", "4000"},
        {false, false, false, "", ""},       {false, false, true, "", ""},
        {false, true, false, "", ""},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shows(Row(i), "Fun0_btn"));
        EXPECT_EQ(Shows(Row(i), "Fun1_btn"), want[i].bReg);
        EXPECT_EQ(Shows(Row(i), "Fun2_btn"), want[i].bQuit);
        EXPECT_EQ(Shows(Row(i), "Fun3_btn"), want[i].bEnter);
        EXPECT_EQ(TextIn(Row(i), "Money1_txt"), want[i].sMoney1);
        // Row 3 also costs 2 cards, but the row names only the fee of 4000; the information panel
        // is where both prices appear.
        EXPECT_EQ(TextIn(Row(i), "Money2_txt"), want[i].sMoney2);
    }
    // A state outside 0-5 leaves the row as drawn; a type outside 0-5 shows the whole date.
    EXPECT_TRUE(Shows(Row(7), "Fun1_btn") && Shows(Row(7), "Fun2_btn") && Shows(Row(7), "Fun3_btn"));
    EXPECT_EQ(TextIn(Row(7), "Time_txt"), "01/10 09:00");
    // The prize total counts the entries above 0, with separators; a type without a list shows none.
    EXPECT_EQ(TextIn(Row(3), "Prize_txt"), "50,000");
    // Row 0 is of type 0, and the enter reply carried prizes for type 4 only.
    EXPECT_EQ(TextIn(Row(0), "Prize_txt"), "");
    // A free race shows the free word.
    Races({Race("f", "01/10 09:00", 1)});
    EXPECT_EQ(TextIn(Row(0), "Money2_txt"), "ฟรี");
}

TEST_F(ZoneRaceScreen, RegistrationStateFollowsTheRepliesOnlyForAListedRace) {
    LocalTime(10, 8, 0);
    InRaceZone({{"guild_war_no", 0}, {"servertime", 0}});
    Races({Race("r1", "01/10 09:00", 1)});
    // The row's register button, then the reply: the row turns registered and the list is asked again.
    Click(Row(0)->child("Fun1_btn"));
    // The payload is JSON text inside the outer message, so it is parsed before the comparison.
    EXPECT_EQ(rt::Json::parse(LastSent("GCT2GWY_REQ_ZON_PAYLOAD")["payload"].get<std::string>()),
              (rt::Json{{"proto", "GCT2ZON_REQ_TXH_RACE_REGISTER_PL"}, {"race_id", "r1"}}));
    // Earlier steps may have asked for lists too, so the test compares against a count taken just
    // before the reply.
    const size_t lists = Sent("GCT2GWY_REQ_TABLE_LIST").size();
    Packet({{"proto", "ZON2GCT_RSP_TXH_RACE_REGISTER_PL"}, {"result", 0}, {"reason", "{}"}, {"race_id", "r1"}});
    // The stored race changes on the reply itself, before any new list has arrived.
    EXPECT_EQ(Screen()->g_mShowRaceList[0].iTableStatus, 3);
    EXPECT_EQ(Screen()->g_mJoinRaceID, (std::vector<std::string>{"r1"}));
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), lists + 1);
    // The list still says state 1; the id remembered from the reply is what turns the row to its
    // quit button.
    Races({Race("r1", "01/10 09:00", 1)});
    EXPECT_TRUE(Shows(Row(0), "Fun2_btn"));
    // Cancelled: the same server state "1" shows the register button again.
    Packet({{"proto", "ZON2GCT_RSP_TXH_RACE_QUIT_PL"}, {"result", 0}, {"reason", "{}"}, {"race_id", "r1"}});
    EXPECT_TRUE(Screen()->g_mJoinRaceID.empty());
    Races({Race("r1", "01/10 09:00", 1)});
    EXPECT_TRUE(Shows(Row(0), "Fun1_btn"));
    // A race not listed changes nothing and asks for nothing.
    const size_t before = Sent("GCT2GWY_REQ_TABLE_LIST").size();
    Packet({{"proto", "ZON2GCT_RSP_TXH_RACE_REGISTER_PL"}, {"result", 0}, {"reason", "{}"}, {"race_id", "zz"}});
    EXPECT_TRUE(Screen()->g_mJoinRaceID.empty());
    EXPECT_EQ(Sent("GCT2GWY_REQ_TABLE_LIST").size(), before);
}

// The row's Fun0_btn opens the panel, and the panel's Fun1_btn sends the registration and closes
// it.
TEST_F(ZoneRaceScreen, TheInformationPanelShowsPricesPrizesAndReportsItsButtons) {
    LocalTime(10, 8, 0);
    InRaceZone({{"guild_war_no", 0},
                {"servertime", 0},
                {"race_info", {{{"4", {{"race_prize_money", {"30000", 20000, "0"}}}}}}}});
    Races({Race("r3", "01/10 09:00", 1, 4, 4000, 2)});
    Click(Row(0)->child("Fun0_btn"));
    auto panel = Zone()->ViewAt("RaceUI_mc.RaceInfoUI_mc");
    ASSERT_TRUE(panel->visible());
    // Fee and cards are joined by the message piece that holds &p0, here filled with the 2 cards.
    EXPECT_EQ(TextIn(panel, "RegisterCoin_txt"), "4000หรือ2เพชร");
    EXPECT_EQ(TextIn(panel, "RaceTime_txt"), "01/10 09:00 (ขยายเวลาสมัคร12นาที)");
    EXPECT_EQ(TextIn(panel, "Prize0_txt"), "30,000");
    EXPECT_EQ(TextIn(panel, "Prize1_txt"), "20,000");
    // A prize of "0" shows dashes, and so does place 9, which lies beyond the three entries sent.
    EXPECT_EQ(TextIn(panel, "Prize2_txt"), "-----");
    EXPECT_EQ(TextIn(panel, "Prize9_txt"), "-----");
    // The label is a text field inside the button's up state, as its second child, so it has to be
    // reached through upState rather than by name.
    auto reg = std::dynamic_pointer_cast<rt::SimpleButton>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel)->child("Fun1_btn"));
    auto up = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(reg->upState());
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(up->getChildAt(1))->text(), "ค่าเข้าแข่ง 4000หรือ2เพชร");
    // Register from the panel: a prize race, so the ticket check follows a successful reply.
    Click(reg);
    EXPECT_FALSE(panel->visible());
    const rt::Json inner = rt::Json::parse(LastSent("GCT2GWY_REQ_ZON_PAYLOAD")["payload"].get<std::string>());
    EXPECT_EQ(inner["race_id"], "r3");
    // No reply has been delivered yet, so the race's type 4 is already stored when the button is
    // clicked.
    EXPECT_EQ(Zone()->g_iRaceTypeTip, 4);
}

// A new race list while the panel is open: the panel follows its race to its new row and acts on
// it, and closes when its race has left the list.
TEST_F(ZoneRaceScreen, TheInformationPanelFollowsItsRaceAcrossANewList) {
    LocalTime(10, 8, 0);
    InRaceZone({{"guild_war_no", 0}, {"servertime", 0}});
    Races({Race("r3", "01/10 09:00", 1), Race("r4", "01/10 10:00", 1)});
    Click(Row(0)->child("Fun0_btn"));
    auto panel = Zone()->ViewAt("RaceUI_mc.RaceInfoUI_mc");
    ASSERT_TRUE(panel->visible());
    ASSERT_EQ(TextIn(panel, "Name_txt"), "Cup r3");
    // The new first race pushes r3 from row 0 to row 1 while the panel stays open.
    Races({Race("r5", "01/10 08:30", 1), Race("r3", "01/10 09:00", 1), Race("r4", "01/10 10:00", 1)});
    ASSERT_TRUE(panel->visible());
    EXPECT_EQ(TextIn(panel, "Name_txt"), "Cup r3");
    Click(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel)->child("Fun1_btn"));
    EXPECT_FALSE(panel->visible());
    const rt::Json inner = rt::Json::parse(LastSent("GCT2GWY_REQ_ZON_PAYLOAD")["payload"].get<std::string>());
    EXPECT_EQ(inner["race_id"], "r3") << "the race the panel shows, not the one now at its row";
    // Its race gone from the next list, the panel goes with it.
    Click(Row(1)->child("Fun0_btn"));
    ASSERT_TRUE(panel->visible());
    // Row 1 still exists but now holds r4, so a panel that remembered only its row number would
    // stay open here.
    Races({Race("r5", "01/10 08:30", 1), Race("r4", "01/10 10:00", 1)});
    EXPECT_FALSE(panel->visible());
}

TEST_F(ZoneRaceScreen, ResultsComeReversedWithPlacesByNumberAndTheirPanel) {
    LocalTime(10, 8, 0);
    InRaceZone({{"guild_war_no", 0}, {"servertime", 0}});
    // Set before the results arrive, because the picture name expected below begins with this
    // prefix.
    root->g_mLobbyPathList->sFBPersonalPic = "https://graph.facebook.com/";
    Click(Zone()->ViewAt("RaceUI_mc.UI_mc.ListTab1_mc"));
    EXPECT_EQ(LastSent("GCT2GWY_REQ_RACE_RANK")["game_type"], "TXH");
    // Each piece equals its own index except number 19, which is "0005". Picking the wrong piece
    // would therefore show up as that piece's index.
    const std::string avatar = "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-0005-20";
    // The ranking list travels as dumped JSON text, not as a nested array. Its places are sent out
    // of order and without a number 2, to show that they are sorted in by number.
    Packet({{"proto", "GWY2GCT_RSP_RACE_RANK"},
            {"race_rank", rt::Json::array({{{"racename", "first"}, {"hst_id", 9}, {"facebook_id", "12a"}},
                                           {{"racename", "十萬大獎賽"},
                                            {"hst_id", 7},
                                            {"nickname", "Ann"},
                                            {"facebook_id", "1234"},
                                            {"prize", 10000},
                                            {"signin", 40},
                                            {"racetime", "2027-01-09 21:05:00"},
                                            {"avatar", avatar},
                                            {"rank", {{{"number", 3}, {"prize", 500}, {"nickname", "C"}},
                                                      {{"number", 1}, {"prize", 10000}, {"nickname", "Ann"}}}}}})
                              .dump()}});
    ASSERT_EQ(Screen()->g_mShowRankList.size(), 2u);
    EXPECT_EQ(Screen()->g_mShowRankList[0].sRaceName, "十萬大獎賽") << "the last of the reply first";
    EXPECT_EQ(Screen()->g_mShowRankList[0].sAvatar, "0005");
    EXPECT_EQ(TextIn(Row(0), "Coin_txt"), "10000");
    // The year and the seconds are dropped from "2027-01-09 21:05:00".
    EXPECT_EQ(TextIn(Row(0), "Time_txt"), "01/09 21:05");
    // A Facebook id of digits loads through the picture check; one with letters shows the built-in avatar.
    ASSERT_TRUE(Screen()->g_mPicLoader.count(0));
    EXPECT_EQ(Screen()->g_mPicLoader[0]->sFileName, "https://graph.facebook.com/1234/picture?width=200&height=200");
    // Row 1 is the entry sent first. Its id "12a" is not all digits and it carries no avatar
    // string, so the label checked is the one used when none is given.
    auto avatarClip = std::dynamic_pointer_cast<rt::MovieClip>(Row(1)->child("PlayerPic_mc.Avatar_mc"));
    EXPECT_EQ(avatarClip->currentFrameLabel(), "avatar1000");
    Click(Row(0));
    auto panel = Zone()->ViewAt("RaceUI_mc.RankInfoUI_mc");
    ASSERT_TRUE(panel->visible());
    // Number 1 came second in the reply but fills index 0, and number 3 fills index 2. Index 1 has
    // no entry and shows padded dashes. The panel adds separators to the prize, which the row
    // shows as plain 10000.
    EXPECT_EQ(TextIn(panel, "Prize0_txt"), "10,000");
    EXPECT_EQ(TextIn(panel, "Nickname0_txt"), "Ann");
    EXPECT_EQ(TextIn(panel, "Prize1_txt"), "    -----");
    EXPECT_EQ(TextIn(panel, "Nickname1_txt"), "          -----");
    EXPECT_EQ(TextIn(panel, "Nickname2_txt"), "C");
    EXPECT_EQ(TextIn(panel, "Register_txt"), "40");
    // A race list while the results tab shows is dropped.
    Races({Race("a", "01/10 09:00", 1)});
    EXPECT_EQ(Screen()->g_mShowRankList.size(), 2u);
}

// The clock on a screen of the zone's package, off any stage, so hours of ticks run quickly.
TEST(ZoneRaceClock, ItWrapsAtMidnightAndResyncsAfter21600PlusASeededDraw) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    auto domain = rt::ApplicationDomain::createChild();
    domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) + "/assets/packages/ZoneUI.json"));
    rt::ApplicationDomain::Scope scope{domain};
    auto screen = std::dynamic_pointer_cast<TXHZRaceUI>(domain->instance("TXHZRaceUI"));
    ASSERT_NE(screen, nullptr);
    std::vector<int64_t> resyncs;
    // Only calls whose first argument is 6 are recorded, with the process time at which they came;
    // other calls are ignored.
    screen->SetUIBtnProc(rt::Value(rt::Callback([&](const rt::Args& a) {
        if (a.at(0).toInt() == 6) resyncs.push_back(clock->processMs());
        return rt::Value();
    })));
    auto time = [&] { return screen->childAs<rt::TextField>("UI_mc.NowTime_mc.Time_txt")->text(); };
    for (uint64_t seed : {1u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        // Seeded just before the update, so that the interval is the first number drawn from this
        // seed.
        screen->SetRandomSeed(seed);
        std::mt19937_64 same(seed);
        // Repeats the screen's draw with the same seed, giving 21600 to 22200 seconds. It is
        // computed rather than written down because the distribution's results can differ between
        // standard libraries.
        const int32_t interval = 21600 + std::uniform_int_distribution<int32_t>(0, 600)(same);
        resyncs.clear();
        const int64_t start = clock->processMs();
        // Two seconds before midnight, as 86400 - 2 = 86398, so the wrap is seen after two ticks.
        screen->UpdateServerTime(86398);
        EXPECT_EQ(screen->g_iDoUpdateServerTime, interval);
        EXPECT_EQ(time(), "23:59:58");
        loop.advance(1000);
        EXPECT_EQ(time(), "23:59:59");
        loop.advance(1000);
        // The hour has no leading zero, while minutes and seconds do.
        EXPECT_EQ(time(), "0:00:00");
        // Two seconds have already passed, so this stops 1 ms short of the interval: for 21600
        // seconds it advances 21597999 ms. The next single millisecond must bring the request.
        loop.advance(int64_t{interval} * 1000 - 2000 - 1);
        EXPECT_TRUE(resyncs.empty());
        loop.advance(1);
        ASSERT_EQ(resyncs.size(), 1u);
        EXPECT_EQ(resyncs[0] - start, int64_t{interval} * 1000);
        // The server time is not updated in between, so the second request comes from the screen's
        // own counting.
        loop.advance(int64_t{interval} * 1000);
        EXPECT_EQ(resyncs.size(), 2u) << "again after each further interval";
    }
    // Left alone, the countdown's end asks once more and the clock stands.
    screen->SetRandomSeed(3);
    // Starting from 0 makes the clock equal to the seconds elapsed, modulo one day.
    screen->UpdateServerTime(0);
    resyncs.clear();
    const int64_t start = clock->processMs();
    loop.advance(90001LL * 1000);
    ASSERT_FALSE(resyncs.empty());
    // The regular requests come 21600 to 22200 seconds apart, so the fourth falls at 88800 seconds
    // at the latest and a fifth would come after 90001. The last one recorded is therefore the one
    // from the countdown's end.
    EXPECT_EQ(resyncs.back() - start, 90001LL * 1000);
    // 90001 seconds is one day and 3601 seconds, so the clock stands at 3601.
    EXPECT_EQ(screen->g_iServerTime, 90001 % 86400);
    loop.advance(5000);
    EXPECT_EQ(screen->g_iServerTime, 90001 % 86400);
    // The callback refers to resyncs, which goes out of scope before screen does, so the screen is
    // disposed of while the list still exists.
    screen->DisposeUI("test");
}

}  // namespace
}  // namespace zonetest
