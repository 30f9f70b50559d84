// The player panel's exchange at a granted race table: opening and closing the panel (its frames,
// the bet timer's place, the auto-play buttons), the five exchange buttons by zone with the
// request going out only on a release over the button, and the server's answers.
#include <algorithm>
#include <gtest/gtest.h>

#include "modules/race/table/MobileGame/EQCoinRoller.h"
#include "runtime/display/DisplayEvents.h"
#include "tests/modules/race/RaceTableFixture.h"

namespace racetest {
namespace {

// Plays the exchange and the chip counter at a granted race table. For the exchange, mouse events
// go to a button, the gateway's log shows the amount asked for, and a reply built by Answer() and
// fed in with Deliver() changes the balances or brings up a notice. The counter needs no reply:
// its tests set g_totalChip, call changChipNumber() and step the stage while eight rollers turn.
// The buttons are listed in the order of the amounts each zone expects.
const char* const kButtons[] = {"exchang1000_btn", "exchang10000_btn", "exchang50000_btn",
                                "exchang200000_btn", "exchang1000000_btn"};

class RaceExchange : public RaceTableFixture {
public:
    // A mouse event of `type` on the control at the dotted path.
    void Mouse(const std::string& path, std::string_view type) {
        auto c = Table()->At(path);
        // A wrong path ends only this helper: the failure is recorded and the calling test goes
        // on.
        ASSERT_NE(c, nullptr) << path;
        rt::MouseEvent e{std::string(type)};
        c->dispatchEvent(e);
    }
    // The exchange amounts the gateway received from `from` on.
    std::vector<int64_t> Requested(size_t expect) {
        loop.pumpUntil([&] { return Actions("CLT2EQN_REQ_EXCHANGE_MONEY_PL").size() >= expect; },
                       expect ? 2000 : 100);
        // This is the whole log so far, so a caller skips the entries it counted before its own
        // presses.
        std::vector<int64_t> out;
        // A request without the field is kept as -1, so it shows up as a wrong amount.
        for (const auto& [gms, a] : Actions("CLT2EQN_REQ_EXCHANGE_MONEY_PL"))
            out.push_back(a.value("wanna_money", int64_t{-1}));
        return out;
    }
    static rt::Json Answer(int64_t iResult, rt::Json extra = rt::Json::object()) {
        // Fields that extra leaves out stay absent, which is how the unreadable answers below are
        // made; a key it repeats replaces the value set here.
        rt::Json p = {{"proto", "EQN2CLT_RSP_EXCHANGE_MONEY_PL"}, {"result", iResult}};
        for (auto& [k, v] : extra.items()) p[k] = v;
        return p;
    }
};

TEST_F(RaceExchange, TheButtonOpensAndClosesThePanelAndMovesTheBetTimer) {
    auto t = Granted();
    Tap("playerPanel_mc.ok_btn");  // the start-up leaves it open with its message
    EXPECT_EQ(FrameAt("playerPanel_mc"), 1);
    EXPECT_FALSE(Visible("playerPanel_mc.changCoin_mc"));
    EXPECT_FALSE(Visible("playerPanel_mc.show_txt"));
    // The closed panel's timer place is shifted by the stage offset, while the open panel's,
    // checked below, is a plain 365.
    EXPECT_EQ(t->betTime_mc->x(), 58 - t->g_moveGameStageX);
    Tap("playerPanel_mc.exchang_btn");
    EXPECT_EQ(FrameAt("playerPanel_mc"), 2);
    EXPECT_EQ(FrameAt("playerPanel_mc.exchang_btn"), 2);
    EXPECT_TRUE(Visible("playerPanel_mc.changCoin_mc"));
    EXPECT_TRUE(Visible("playerPanel_mc.betOut_mc"));
    EXPECT_FALSE(Visible("playerPanel_mc.show_txt"));
    EXPECT_EQ(t->betTime_mc->x(), 365);
    // Closed by the cover once a stake was accepted: both auto-play buttons, unless a coupon plays.
    struct Case {
        bool bStaked;
        int32_t iTicket;
        bool bAuto, bServer;
    };
    for (const Case c : {Case{true, 0, true, true}, Case{true, 1, true, false}, Case{false, 0, false, false}}) {
        t->autoPlaybtnB = c.bStaked;
        t->g_isTicket = c.iTicket;
        // The first round finds the panel still open from above; later rounds find it closed by
        // the cover and must open it again.
        if (FrameAt("playerPanel_mc") == 1) Tap("playerPanel_mc.exchang_btn");
        Tap("playerPanel_mc.betOut_mc");
        EXPECT_EQ(FrameAt("playerPanel_mc"), 1);
        EXPECT_EQ(FrameAt("playerPanel_mc.exchang_btn"), 1);
        EXPECT_EQ(Visible("playerPanel_mc.autoPlay_btn"), c.bAuto);
        EXPECT_EQ(Visible("playerPanel_mc.AFS_mc"), c.bServer);
    }
}

TEST_F(RaceExchange, EachButtonAsksForItsZonesAmountOnlyWhenReleasedOverIt) {
    struct Case {
        bool bSmall;
        std::vector<int64_t> amounts;
        const char* caption;  // the first button's
    };
    // The button names carry the big zone's amounts; the small zone asks for a tenth, so
    // exchang1000_btn asks for 100 there.
    for (const Case& c : {Case{true, {100, 1000, 5000, 20000, 100000}, "+100"},
                          Case{false, {1000, 10000, 50000, 200000, 1000000}, "+1,000"}}) {
        SCOPED_TRACE(c.bSmall);
        root->g_mZoneParam->EQ_smallzone = c.bSmall;
        Granted();
        const size_t before = Requested(0).size();
        for (const char* b : kButtons) {
            const std::string at = std::string("playerPanel_mc.changCoin_mc.") + b;
            Mouse(at, rt::MouseEvent::MOUSE_DOWN);
            EXPECT_EQ(FrameAt(at), 2);
            EXPECT_EQ(TextAt("playerPanel_mc.changCoin_mc.changeBtn1_txt"), c.caption);
            Mouse(at, rt::MouseEvent::MOUSE_UP);
            Mouse(at, rt::MouseEvent::CLICK);
            EXPECT_EQ(FrameAt(at), 1);
        }
        std::vector<int64_t> sent = Requested(before + 5);
        // Comparing the new entries in order also proves that each button sent exactly one
        // request.
        EXPECT_EQ(std::vector<int64_t>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()), c.amounts);
        // A press released elsewhere sends nothing and keeps the pressed look.
        Mouse("playerPanel_mc.changCoin_mc.exchang1000_btn", rt::MouseEvent::MOUSE_DOWN);
        Mouse("playerPanel_mc.changCoin_mc.exchang1000_btn", rt::MouseEvent::ROLL_OUT);
        EXPECT_EQ(Requested(0).size(), before + 5);
        EXPECT_EQ(FrameAt("playerPanel_mc.changCoin_mc.exchang1000_btn"), 2);
        root->EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
}

TEST_F(RaceExchange, TheAnswerRewritesBothBalancesOrShowsWhyNot) {
    auto t = Granted();
    Tap("playerPanel_mc.ok_btn");
    Tap("playerPanel_mc.exchang_btn");
    Deliver({Answer(1, {{"credit_money", 12000}, {"money", 4321000}})});
    EXPECT_EQ(t->g_totalChip, 12000);
    EXPECT_EQ(t->g_coin, 4321000);
    EXPECT_EQ(t->g_betStatus, 2);
    EXPECT_EQ(TextAt("playerPanel_mc.coin_txt"), "4,321,000");
    EXPECT_EQ(FrameAt("playerPanel_mc"), 2) << "the panel stays open for another exchange";
    struct Case {
        rt::Json answer;
        const char* text;
        int32_t iPanelFrame;
    };
    // The row with result 0 has to come first: it alone leaves the panel open, and nothing in the
    // loop opens it again after a later row has closed it. The last row claims success but lacks
    // credit_money, so it counts as an error.
    const Case cases[] = {
        {Answer(0, {{"reason", "<b>not enough coins</b>"}}), "<b>not enough coins</b>", 2},
        {Answer(-101, {{"reason", "closed"}}), "closed", 1},
        {Answer(-3), "兌幣失敗，資料出現錯誤 ERROR C01", 1},
        {Answer(1, {{"money", 5}}), "兌幣出現錯誤 Error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Deliver({c.answer});
        EXPECT_TRUE(t->g_Message->visible());
        EXPECT_EQ(TextAt("g_Message.txt"), c.text);
        EXPECT_EQ(FrameAt("playerPanel_mc"), c.iPanelFrame);
        EXPECT_EQ(t->g_totalChip, 12000) << "a failed exchange keeps the balances";
        Tap("g_Message.ok");
    }
    // A notice that cannot be shown keeps the buttons the panel had (here the leave question's).
    for (const rt::Json& unreadable : {Answer(-3), Answer(1, {{"money", 5}})}) {
        // The leave question shows Cancel and puts OK at -168. The unreadable answer leaves both
        // as they are and only sets the status to 0, so OK no longer means leaving.
        t->MessageShow("leave the table?", 1);
        Deliver({unreadable});
        EXPECT_TRUE(Visible("g_Message.cannel")) << unreadable.dump();
        EXPECT_DOUBLE_EQ(t->Clip("g_Message.ok")->x(), -168);
        EXPECT_EQ(t->g_messageStatus, 0) << "OK only closes the notice";
        Tap("g_Message.cannel");
    }
}

}  // namespace
}  // namespace racetest

namespace racetest {
namespace {

class RaceChipCounter : public RaceExchange {
public:
    // The digits the eight rollers show as a player reads them, left to right on the panel; a
    // blank as a blank, an in-between as "-".
    std::string Shown() {
        std::vector<std::shared_ptr<modules::race::EQCoinRoller>> rollers;
        for (int k = 1; k <= 8; ++k) {
            auto r = std::dynamic_pointer_cast<modules::race::EQCoinRoller>(
                Table()->At("playerPanel_mc.coin" + std::to_string(k)));
            if (!r) return "?";
            rollers.push_back(r);
        }
        // The rollers were collected by name, coin1 to coin8; sorting by x puts them in reading
        // order whatever their numbering.
        std::stable_sort(rollers.begin(), rollers.end(),
                         [](const auto& a, const auto& b) { return a->x() < b->x(); });
        std::string out;
        for (const auto& r : rollers) {
            const std::string d = r->Shown();
            // A roller gives no digit both when blank and when between two digits, so its frame
            // tells the two apart.
            out += !d.empty() ? d : r->currentFrame() == modules::race::EQCoinRoller::kBlank ? " " : "-";
        }
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) stage.pulse();
    }
    void RollTo(int64_t iChips) {
        Table()->g_totalChip = iChips;
        Table()->changChipNumber();
        // 40 frames let the rollers come to rest before the digits are read.
        Frames(40);
    }
};

TEST_F(RaceChipCounter, ShowsTheChipsWithoutLeadingZerosUpTo99999999) {
    auto t = Granted();
    EXPECT_EQ(Shown(), "       0") << "the start-up's single 0";
    struct Case {
        int64_t iChips;
        const char* shown;
        int64_t iHeld;
    };
    // The order of the last two rows matters. 100000000 is cut to 99999999 in the field as well as
    // on the rollers; -7 stays in the field but moves no roller, so the 99999999 of the row before
    // is still shown.
    for (const Case& c : {Case{5, "       5", 5}, Case{1234, "    1234", 1234}, Case{0, "       0", 0},
                          Case{100000000, "99999999", 99999999}, Case{-7, "99999999", -7}}) {
        SCOPED_TRACE(c.iChips);
        RollTo(c.iChips);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(t->g_totalChip, c.iHeld);
    }
}

TEST_F(RaceChipCounter, RollersRollDownwardADigitAFrame) {
    Granted();
    RollTo(3);
    Table()->g_totalChip = 5;
    Table()->changChipNumber();
    std::string passed;
    for (int i = 0; i < 30 && passed.size() < 12; ++i) {
        Frames(1);
        const char d = Shown().back();
        // In-between frames are skipped and a digit that stays for several frames is noted once,
        // so passed holds the sequence of digits and not their timing.
        if (d != '-' && (passed.empty() || passed.back() != d)) passed += d;
    }
    EXPECT_EQ(passed, "21098765") << "from 3 down through 0 and 9 to 5";
    // A new leading digit leaves the blank from 9 downward.
    RollTo(999);
    Table()->g_totalChip = 1000;
    Table()->changChipNumber();
    passed.clear();
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Index 4 is the thousands place, blank while 999 is shown. A blank still standing after
        // the first frame would be noted too and spoil the expected sequence, so the roller must
        // leave it at once.
        const char d = Shown()[4];
        if (d != '-' && (passed.empty() || passed.back() != d)) passed += d;
    }
    EXPECT_EQ(passed, "987654321");
    EXPECT_EQ(Shown(), "    1000");
}

}  // namespace
}  // namespace racetest
