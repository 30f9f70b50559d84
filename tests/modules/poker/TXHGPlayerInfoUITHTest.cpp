// The player card: statistics and rates, the best hand, the picture, the button matrix by mode
// and flags, silencing and unsilencing in turn, a nickname taken literally, and the closes.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGPlayerInfoUITH.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "tests/modules/poker/SocialPanelFixture.h"

namespace pokertest {
namespace {

using modules::poker::TXHGPlayerInfoUITH;

// A full record with round numbers to divide by: 200 rounds and 8 all-ins. The best hand has only
// three codes on purpose, and the coin value does not fit in 32 bits. Tests change single fields
// of the copy they get.
rt::Json Record(int mode = 0) {
    return {{"hst_id", 42},      {"nickname", "Ann"},   {"id_level", "L3"},
            {"player_level", "17"}, {"coin", int64_t{9876543210}}, {"mode", mode},
            {"is_pic", false},   {"avatar_code", "1003"}, {"is_ban", false},
            {"is_add", false},   {"is_gift_cd", false},
            {"decodePL",
             {{"rounds", 200}, {"wins", 50}, {"loses", 30}, {"chicken", 3}, {"folds", 90},
              {"fold_at_start", 40}, {"all_in", 8}, {"all_in_wins", 3}, {"all_in_loses", 5},
              {"kills", 2}, {"max_winmoney", 1500000}, {"max_win_cards", "AS KS QS"}}}};
}

// Opens the card with a record, a recorder, a coin formatter and an optional bitmap. The member
// names and message texts come from the shell and the language table, so they must be in place
// before the first opening.
class TXHGPlayerInfoUITHTest : public SocialPanel {
protected:
    TXHGPlayerInfoUITHTest() {
        // The ui member is created before this body runs, although it is declared further down;
        // the card therefore has to read these values when it opens, not when it is made.
        shell->setDynamicProperty("g_mMainInfo",
                                  rt::Value(rt::Json{{"mMemberList", {{"L3", "Gold"}}}}));
        SetLanguage({{"GameMsg33", "Muted &p0"}, {"GameMsg34", "Unmuted &p0"},
                     {"GameMsg35", "Asked &p0 &p0"}});
    }
    std::shared_ptr<TXHGPlayerInfoUITH> ui = Make<TXHGPlayerInfoUITH>("TXHGPlayerInfoUITH", "PlayerInfo_mc");
    // Without a bitmap an empty value is passed, which fits a record whose is_pic is false. The
    // wait of 350 ms outlasts the fade-in, so taps count afterwards.
    void Open(const rt::Json& r, rt::Value bitmap = rt::Value()) {
        Call(*ui, "UIStartAnime",
             {rt::Value(r), Recorder(),
              rt::Value(rt::Callback([](const rt::Args& a) {
                  return rt::Value(modules::poker::TXHParam::SetCoinUnitShow(a.at(0).toInt()));
              })),
              bitmap});
        loop.advance(350);
    }
    // One digit per button from Fun0 to Fun4, so "11101" means that only Fun3 is hidden.
    std::string Buttons() {
        std::string s;
        for (int k = 0; k < 5; ++k) s += Shows(*ui, "Fun" + std::to_string(k) + "_btn") ? '1' : '0';
        return s;
    }
    std::string Info(int i) { return Text(*ui, "List_mc.Info" + std::to_string(i) + "_txt"); }
};

TEST_F(TXHGPlayerInfoUITHTest, ShowsTheTextsStatisticsAndBestHand) {
    Open(Record());
    EXPECT_EQ(Text(*ui, "Nickname_txt"), "Ann");
    EXPECT_EQ(Text(*ui, "MemberLevel_txt"), "Gold");
    EXPECT_EQ(Text(*ui, "Level_txt"), "17");
    EXPECT_EQ(Text(*ui, "Coin_txt"), "9,876,543,210");
    // Rates are cut, not rounded: 3 of 200 rounds is 1.5 and shows 1%. The two all-in results are
    // measured against the 8 all-ins instead of the rounds: 3 of 8 gives 37%, 5 of 8 gives 62%.
    const std::vector<std::string> want = {"200",    "50(25%)", "30(15%)", "3(1%)",
                                           "50(25%)", "40(20%)", "8(4%)",   "3(37%)",
                                           "5(62%)",  "2",       "1,500,000"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Info(i), want[static_cast<size_t>(i)]) << i;
    auto card = [&](int k) {
        return ui->childAs<rt::MovieClip>("List_mc.Card" + std::to_string(k) + "_mc");
    };
    EXPECT_EQ(card(2)->currentFrameLabel(), "QS");
    EXPECT_EQ(card(3)->currentFrame(), 1) << "fewer than five codes leave the rest empty";
    EXPECT_EQ(ui->childAs<rt::MovieClip>("Image_mc.Avatar_mc")->currentFrameLabel(), "avatar1003");
    // The list is clipped to its window, so its lower rows and the best hand do not run past the
    // card's bottom; they come into the window by scrolling.
    ExpectClippedToItsWindow(*ui, "List_mc", "View_mc");
    {
        auto list = ui->child("List_mc");
        auto view = ui->child("View_mc");
        // A finger on the statistics drags the lower rows up into the window.
        const double top = list->y();
        const rt::Rectangle at = view->getBounds(stage.get());
        const double x = at.x + at.width / 2;
        // Starts just inside the window's lower edge and goes up in six steps of 12, 72 in all, so
        // the finger has room to move. Time passes between the steps, as in a real drag.
        double y = at.bottom() - 4;
        stage->mouseDown(x, y);
        for (int i = 0; i < 6; ++i) {
            y -= 12;
            loop.advance(20);
            stage->mouseMove(x, y);
            stage->pulse();
        }
        stage->mouseUp(x, y);
        // Gives any movement left after the release time to settle before the position is
        // compared.
        loop.advance(2000);
        EXPECT_LT(list->y(), top) << "the statistics do not scroll";
        EXPECT_TRUE(ui->visible()) << "a drag on the list is no touch on the backdrop";
    }

    // No rounds: rates over one round; no all-in: both all-in lines "0(0%)".
    rt::Json r = Record();
    // Replaces the whole statistics object, so fields not named here are absent. With 0 rounds the
    // divisor is 1 and 3 wins show 300%. With 0 all-ins even the counts 4 and 9 are shown as 0.
    r["decodePL"] = {{"rounds", 0}, {"wins", 3}, {"all_in", 0}, {"all_in_wins", 4},
                     {"all_in_loses", 9}, {"max_win_cards", ""}};
    // This level has no entry in the member list; "Gold" from the first opening must not stay.
    r["id_level"] = "robot";
    r["is_pic"] = true;
    // Twice the target width of 58, which gives the scale of 0.5 checked below. The test keeps its
    // own pointer, so the bitmap can still be examined after the card lets go of it.
    auto bitmap = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(116, 116));
    Open(r, rt::Value(std::static_pointer_cast<rt::Object>(bitmap)));
    EXPECT_EQ(Info(0), "0");
    EXPECT_EQ(Info(1), "3(300%)");
    EXPECT_EQ(Info(7), "0(0%)");
    EXPECT_EQ(Info(8), "0(0%)");
    EXPECT_EQ(card(0)->currentFrame(), 1);
    EXPECT_EQ(Text(*ui, "MemberLevel_txt"), "") << "a robot keeps no earlier player's level";
    EXPECT_EQ(bitmap->parent(), ui->child("Image_mc.Pic_mc").get());
    EXPECT_DOUBLE_EQ(bitmap->scaleX(), 0.5) << "scaled to 58 wide";
    Tap(*ui, "Fun0_btn");
    loop.advance(350);
    EXPECT_EQ(bitmap->parent(), nullptr) << "the close takes the picture out";
}

// Mode 0 offers everything, mode 1 only the close button, and mode 2 leaves out Fun1. Within that,
// a ban swaps Fun3 for Fun4, a friend already added hides Fun2 and a gift cool-down hides Fun1:
// mode 0 with the last two flags gives "10010".
TEST_F(TXHGPlayerInfoUITHTest, ButtonsFollowTheModeAndTheFlags) {
    struct Case {
        int mode;
        bool ban, add, cd;
        std::string buttons;  // Fun0..Fun4
    };
    const Case cases[] = {
        {0, false, false, false, "11110"}, {1, false, false, false, "10000"},
        {2, false, false, false, "10110"}, {0, true, false, false, "11101"},
        {0, false, true, true, "10010"},   {1, true, true, false, "10000"},
        {2, true, true, false, "10001"},
    };
    // The card is opened over itself without a close, so every case must also undo the buttons of
    // the one before.
    for (const Case& c : cases) {
        rt::Json r = Record(c.mode);
        r["is_ban"] = c.ban;
        r["is_add"] = c.add;
        r["is_gift_cd"] = c.cd;
        Open(r);
        EXPECT_EQ(Buttons(), c.buttons) << c.mode << c.ban << c.add << c.cd;
    }
}

TEST_F(TXHGPlayerInfoUITHTest, SilencesAndUnsilencesInTurnWithTheNameAsItStands) {
    rt::Json r = Record();
    // "$&", "$1" and "$$" have a special meaning in the replacement text of a regular expression;
    // used that way, the name would come out changed.
    r["nickname"] = "a$&b$1$$";
    Open(r);
    // Silencing changes the buttons at once: Fun3 gives way to Fun4, which makes the next tap the
    // opposite order.
    Tap(*ui, "Fun3_btn");
    EXPECT_EQ(Text(*ui, "BtnMsg_txt"), "Muted a$&b$1$$");
    EXPECT_EQ(Buttons(), "11101");
    Tap(*ui, "Fun4_btn");
    EXPECT_EQ(Text(*ui, "BtnMsg_txt"), "Unmuted a$&b$1$$");
    EXPECT_EQ(Buttons(), "11110");
    // This text holds the placeholder twice, and both places must be filled.
    Tap(*ui, "Fun2_btn");
    EXPECT_EQ(Text(*ui, "BtnMsg_txt"), "Asked a$&b$1$$ a$&b$1$$");
    EXPECT_TRUE(Shows(*ui, "Bottom_mc"));
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(0,3,{"iHstID":42,"bEnabled":true})",
                                                 R"(0,4,{"iHstID":42,"bEnabled":false})",
                                                 R"(0,2,{"iHstID":42})"}));
    EXPECT_TRUE(ui->visible()) << "the card stays open";

    // Fun1 reports and starts the closing fade, so the tap on Fun0 right after it comes too late
    // to add a "0,0".
    Tap(*ui, "Fun1_btn");
    Tap(*ui, "Fun0_btn");
    EXPECT_EQ(Take(), (std::vector<std::string>{R"(0,1,{"iHstID":42})"}))
        << "a closing card takes no further touch";
    loop.advance(350);
    EXPECT_FALSE(ui->visible());

    // The backdrop is the card clip itself, not its frame.
    Open(Record());
    Tap(*ui, "BG_mc");
    EXPECT_TRUE(Take().empty());
    rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
    // Sent straight to the card, so that the card itself is the target; the tap on BG_mc above has
    // a child as its target and must not close it.
    ui->dispatchEvent(e);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0,0"}));
    loop.advance(350);
    EXPECT_FALSE(ui->visible());
    EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace pokertest
