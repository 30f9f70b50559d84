/*
 * Drives a DebugView inside a shell double and checks its on-screen log, its mail list and its
 * mail panel by clicking the packaged buttons and reading the fields back. A line enters through
 * SetMessage and goes to two places, the Msg_txt field and g_sMsgList, which keep separate limits
 * and react differently to a pause. A mail joins the typed note, the published player data and
 * g_sMsgList, then leaves through the published g_mMessageAPI to a scripted composer. The last
 * fixture uses a real app::Main instead, to check the time stamp and the flags that decide whether
 * a line is passed on.
 */
#include "app/DebugView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileKit/MessageAPI.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "app/Main.h"
#include "runtime/io/Paths.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "tests/OrbAPI/ShellDouble.h"
#include "tests/app/ShellPackage.h"

namespace {

using app::DebugView;

struct DebugViewTest : ShellDouble {
    std::shared_ptr<DebugView> view;
    std::shared_ptr<bc::GCTParameter> gct = std::make_shared<bc::GCTParameter>();
    rt::NativeBridge bridge;
    std::shared_ptr<MobileKit::MessageAPI> mailer;

    void SetUp() override {
        ShellDouble::SetUp();
        rt::FakeServices::installAll(bridge);
        // The nickname, the version and the player number 42 below come back in the mail's second
        // line, so a change here must be repeated in the composer test.
        gct->sNickname = "Nick";
        gct->sMapGameVer = "20201111";
        Publish("bc_g_mGCTParam", rt::Value(gct));
        auto player = std::make_shared<MobileLobby::LobbyData::PlayerParam>();
        player->iHstID = 42;
        Publish("g_mPlayerParam", rt::Value(player));
        Publish("g_mOrbParam", rt::Value(std::make_shared<OrbParam>()));
        view = MakeShellView<DebugView>("DebugView");
        ASSERT_TRUE(view);
        // SetMailBoxList stores each name joined with this domain, so it has to be set before the
        // first list is given.
        view->g_sMailDomain = "@rd.test";
        stage->addChild(view);
    }
    // Tests that leave this out run with no g_mMessageAPI on the shell, which is a case of its own
    // in the failure test.
    void UseMailer() {
        // The wrapper's log lines go into the fixture's debug list, where HasLine finds them.
        mailer = std::make_shared<MobileKit::MessageAPI>(
            [this](const std::string& l) { debug.push_back(l); });
        ASSERT_TRUE(mailer->Init());
        Publish("g_mMessageAPI", rt::Value(mailer));
    }
    // The scripted service keeps a record of its calls, so a test can read what was sent and how
    // often.
    std::shared_ptr<rt::ScriptedExtension> Composer() {
        return rt::FakeServices::find(bridge, rt::native::message::kId);
    }
    void Click(const std::string& path) {
        // The event goes straight to the child and not through a pointer position, so a button in
        // a closed panel is reached too. That lets tests show that it no longer listens.
        rt::MouseEvent click("click");
        auto target = view->child(path);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(target) << path;
        target->dispatchEvent(click);
    }
    // The bar's numbers: 0 hides or shows the panel, 1 clears, 2 pauses or resumes, 3 scrolls to
    // the top, 4 to the bottom, 5 opens the mail panel.
    void Bar(int i) { Click("Debug_mc.Fun" + std::to_string(i) + "_btn"); }
    // Button 0 sends and button 1 cancels.
    void Mail(int i) { Click("Debug_mc.MailUI_mc.Fun" + std::to_string(i) + "_btn"); }
    // With two contacts, option 0 picks the second, option 1 the first and option 2 both.
    void Option(int i) { Click("Debug_mc.MailUI_mc.Opt" + std::to_string(i) + "_mc"); }
    bool MailOpen() const { return view->child("Debug_mc.MailUI_mc")->visible(); }
    // One field serves as prompt, as error text and as the list of chosen names.
    std::string MailField() const {
        return view->childAs<rt::TextField>("Debug_mc.MailUI_mc.Mail_txt")->text();
    }
    std::shared_ptr<rt::TextField> List() const {
        return view->childAs<rt::TextField>("Debug_mc.Msg_txt");
    }
    // The shown lines, each ended by its line feed.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        std::string text = List()->text(), cur;
        for (char c : text) {
            // Either character ends a line by itself, so a "\r\n" pair would add an empty entry
            // and raise the counts the tests compare.
            if (c == '\r' || c == '\n') {
                out.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        // Text after the last line feed is not in the result, so it must fail here and not vanish
        // unnoticed.
        EXPECT_TRUE(cur.empty());
        return out;
    }
    // Both ends are included: Lines(302, 302) writes one line.
    void Lines(int from, int to) {
        for (int i = from; i <= to; ++i) view->SetMessage("L" + std::to_string(i));
    }
};

TEST_F(DebugViewTest, ScreenAndMailKeepTheirLimits) {
    Lines(1, 301);
    EXPECT_EQ(Shown().size(), 301u);
    Lines(302, 302);  // the 302nd line empties the field first
    EXPECT_EQ(Shown(), std::vector<std::string>{"L302"});
    // The mail list drops its oldest lines one by one where the field is emptied at once. With 201
    // kept after L302, the oldest is 302 - 201 + 1 = 102.
    ASSERT_EQ(view->g_sMsgList.size(), 201u);
    EXPECT_EQ(view->g_sMsgList.front(), "L102");
    EXPECT_EQ(view->g_sMsgList.back(), "L302");

    // A later screenful holds 302 lines.
    Lines(303, 603);
    // L302 emptied the field and stayed in it, but does not count towards the next limit: 1 + 301
    // new lines give 302, and L604 empties the field again.
    EXPECT_EQ(Shown().size(), 302u);
    Lines(604, 604);
    EXPECT_EQ(Shown().size(), 1u);

    // Shown and mailed lines are masked, also those that screens write here directly.
    view->SetMessage(R"(Pkt == {"password":"hunter2"})");
    EXPECT_EQ(Shown().back(), R"(Pkt == {"password":"***"})");
    EXPECT_EQ(view->g_sMsgList.back(), R"(Pkt == {"password":"***"})");
}

// The clear button leaves the line count alone: 100 lines before the click and 201 after it make
// 301, so L302 empties the field although only 201 lines are shown.
TEST_F(DebugViewTest, ClearEmptiesBothListsButTheCounterRunsOn) {
    Lines(1, 100);
    Bar(1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(view->g_sMsgList.empty());
    Lines(101, 301);  // 201 lines after the clear reach the limit
    EXPECT_EQ(Shown().size(), 201u);
    Lines(302, 302);
    EXPECT_EQ(Shown(), std::vector<std::string>{"L302"});
}

TEST_F(DebugViewTest, PausedLinesReachTheMailOnly) {
    gct->sPacketBuffer.push_back({{"proto", "A"}});
    gct->sPacketBuffer.push_back({{"proto", "B"}});
    Bar(2);
    // The waiting packets are joined with commas into one line, which is written before the pause
    // takes hold and so still appears.
    EXPECT_EQ(Shown(),
              std::vector<std::string>{R"(目前累積未執行的封包 : {"proto":"A"},{"proto":"B"})"});
    EXPECT_TRUE(view->g_bStopLogView);
    view->SetMessage("paused");
    Bar(2);  // resumes without a line
    EXPECT_FALSE(view->g_bStopLogView);
    view->SetMessage("resumed");
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown().back(), "resumed");
    // The mail list has the packet line, "paused" and "resumed"; the field lacks the middle one,
    // and resuming does not bring it back.
    EXPECT_EQ(view->g_sMsgList.size(), 3u);
    EXPECT_EQ(view->g_sMsgList[1], "paused");
}

TEST_F(DebugViewTest, ToggleAlternatesAndScrollButtonsMoveTheList) {
    auto panel = view->child("Debug_mc");
    auto toggle = view->child("Debug_mc.Fun0_btn");
    Bar(0);  // the first press hides
    EXPECT_EQ(panel->x(), -480);
    // The toggle is a child of the panel and moves with it. With the panel at -480, an x of 480
    // puts the button at the view's left edge (with the panel unscaled), where it can still be
    // pressed.
    EXPECT_EQ(toggle->x(), 480);
    EXPECT_EQ(toggle->y(), 117);
    EXPECT_DOUBLE_EQ(toggle->alpha(), 0.2);
    // The flag is true while the panel is moved away and false while it is in place.
    EXPECT_TRUE(view->g_bShowUI);
    Bar(0);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(toggle->x(), 430);
    EXPECT_EQ(toggle->y(), 272);
    EXPECT_EQ(toggle->alpha(), 1);
    EXPECT_FALSE(view->g_bShowUI);

    Lines(1, 80);
    // scrollV counts from 1, so with a maximum of 1 both buttons would pass without moving
    // anything. 80 lines overflow the field and stay below the limit that empties it.
    ASSERT_GT(List()->maxScrollV(), 1);
    Bar(4);
    EXPECT_EQ(List()->scrollV(), List()->maxScrollV());
    Bar(3);
    EXPECT_EQ(List()->scrollV(), 1);
}

TEST_F(DebugViewTest, MailGoesToTheChosenDevelopersThroughTheComposer) {
    UseMailer();
    // On Android two recipients are joined with ">,<", on iOS with a plain comma. A single
    // recipient looks the same on both.
    const struct {
        const char* os;
        int option;
        const char* shown;
        const char* recipients;
    } cases[] = {
        {"Android", 2, "A,B", "A@rd.test>,<B@rd.test"},
        {"iOS", 2, "A,B", "A@rd.test,B@rd.test"},
        {"Android", 0, "B", "B@rd.test"},  // option 0 is the second contact
        {"iOS", 1, "A", "A@rd.test"},
    };
    // The list is given once for all cases; the loop then switches the system by writing g_sOS
    // directly.
    view->SetMailBoxList("Android", {"A", "B"});
    view->SetMessage("first");
    view->SetMessage("second");
    size_t sent = 0;
    for (const auto& c : cases) {
        view->g_sOS = c.os;
        Bar(5);
        ASSERT_TRUE(MailOpen());
        // Each opening must bring the prompt back, whatever names the pass before had put there.
        EXPECT_EQ(MailField(), "請選取相關寄件人");
        view->childAs<rt::TextField>("Debug_mc.MailUI_mc.Msg_txt")->setText("note");
        Option(c.option);
        EXPECT_EQ(MailField(), c.shown);
        auto opt = view->childAs<rt::MovieClip>("Debug_mc.MailUI_mc.Opt" +
                                                std::to_string(c.option) + "_mc");
        // Frame 2 marks the chosen option. Sending puts it back to frame 1 and the choice to -1,
        // so the next opening starts without one.
        EXPECT_EQ(opt->currentFrame(), 2);
        Mail(0);
        EXPECT_FALSE(MailOpen());
        EXPECT_EQ(opt->currentFrame(), 1);
        EXPECT_EQ(view->g_iSelectOpt, -1);
        auto args = Composer()->argsOf("sendMail");
        // The composer's record grows over the whole test, so each pass expects one call more than
        // the last.
        ASSERT_EQ(args.size(), ++sent) << c.os << " " << c.option;
        EXPECT_EQ(args.back()[0], "手機Bug Log (VOXZON)");
        // The note comes first, then the player line, then the mail list with a line feed between
        // entries and none at the end. Sending does not empty the list: all four passes expect the
        // same two lines.
        EXPECT_EQ(args.back()[1],
                  "note\n玩家ID : 42 暱稱 : Nick 大廳版號 : 20201111\nfirst\nsecond");
        // The recipients travel as an array holding one joined string, not one element per
        // contact.
        EXPECT_EQ(args.back()[2], rt::Json::array({c.recipients}));
        EXPECT_EQ(view->g_sSendMailStr, c.recipients);
    }
}

TEST_F(DebugViewTest, SendWithoutAChoiceKeepsThePanelOpen) {
    UseMailer();
    view->SetMailBoxList("iOS", {"A"});
    Bar(5);
    Mail(0);
    EXPECT_TRUE(MailOpen());
    // The refusal is written over the prompt and the panel stays open for another try.
    EXPECT_EQ(MailField(), "沒有選取相關寄件人");
    // With one contact, option 0 has nobody behind it and cannot be chosen.
    Option(0);
    EXPECT_EQ(view->g_iSelectOpt, -1);
    Mail(0);
    EXPECT_TRUE(MailOpen());
    Mail(1);  // cancel
    EXPECT_FALSE(MailOpen());
    EXPECT_EQ(Composer()->countOf("sendMail"), 0u);
    // Closed, its buttons no longer listen.
    Option(1);
    // Option 1 does have a contact here, so -1 shows that the click was not heard.
    EXPECT_EQ(view->g_iSelectOpt, -1);
}

TEST_F(DebugViewTest, MailFailuresCloseThePanel) {
    enum class Setup { NoWrapper, NoMailOnDevice, WrapperThrows };
    const struct {
        Setup setup;
        bool failureLine;
    } cases[] = {
        {Setup::NoWrapper, false}, {Setup::NoMailOnDevice, false}, {Setup::WrapperThrows, true}};
    view->SetMailBoxList("iOS", {"A", "B"});
    for (const auto& c : cases) {
        // Takes away the wrapper of the previous pass, so each case starts with none.
        shell->setDynamicProperty("g_mMessageAPI", rt::Value());
        if (c.setup == Setup::NoMailOnDevice) {
            UseMailer();
            // This stays false for the rest of the test; the last case publishes its own wrapper
            // and never asks the composer.
            Composer()->state()["mailSupported"] = false;
        }
        if (c.setup == Setup::WrapperThrows) {
            // A plain object with nothing but a throwing SendMail is enough, because the view
            // calls the wrapper by method name.
            auto broken = std::make_shared<rt::Object>();
            broken->setDynamicMethod("SendMail", [](const rt::Args&) -> rt::Value {
                throw rt::Error(1009, "TypeError", "no composer");
            });
            Publish("g_mMessageAPI", rt::Value(broken));
        }
        // Emptied so that the last entry read below can only come from this pass.
        view->g_sMsgList.clear();
        Bar(5);
        Option(2);
        Mail(0);
        EXPECT_FALSE(MailOpen());
        EXPECT_EQ(Composer()->countOf("sendMail"), 0u);
        // The empty check must come first, since back() on an empty vector is undefined. The view
        // writes this line only when the call throws; the other two failures show up in the
        // shell's debug list.
        bool failed = !view->g_sMsgList.empty() && view->g_sMsgList.back() == "套件目前尚無法使用";
        EXPECT_EQ(failed, c.failureLine) << static_cast<int>(c.setup);
    }
    EXPECT_TRUE(HasLine(debug, "Proc == SendMail : No MessageAPI UI : DebugView Class : BasicUI"));
    EXPECT_TRUE(HasLine(debug, "Test Debug == SendMail Error : Mail Not Supported MessageAPI"));
}

TEST_F(DebugViewTest, RecipientsAreSetOnce) {
    view->SetMailBoxList("iOS", {});
    // An empty list is ignored as a whole, so not even the system name is stored.
    EXPECT_EQ(view->g_sOS, "");
    view->SetMailBoxList("iOS", {"A", "B"});
    view->SetMailBoxList("Android", {"C"});
    // A later call still changes the system, but the contacts of the first non-empty list stay.
    EXPECT_EQ(view->g_sOS, "Android");
    EXPECT_EQ(view->g_sMailBoxList, (std::vector<std::string>{"A@rd.test", "B@rd.test"}));
    EXPECT_EQ(view->g_sMailNameList, (std::vector<std::string>{"A", "B"}));
    // By name, as the shell calls it.
    view->callMethod("SetMailBoxList", {rt::Value("iOS"), rt::Value(rt::Json::array({"D"}))});
    EXPECT_EQ(view->g_sOS, "iOS");
    EXPECT_EQ(view->g_sMailBoxList.size(), 2u);
}

TEST_F(DebugViewTest, ReleaseClosesTheMailPanelAndStopsTheBar) {
    Bar(5);
    ASSERT_TRUE(MailOpen());
    // Leaving the stage closes the panel and removes the listeners; adding the view again below
    // makes the bar work once more.
    stage->removeChild(view.get());
    EXPECT_FALSE(MailOpen());
    Bar(1);
    view->SetMessage("kept");
    Bar(1);  // no longer listening: the line stays
    EXPECT_EQ(view->g_sMsgList.size(), 1u);
    stage->addChild(view);
    Bar(1);
    EXPECT_TRUE(view->g_sMsgList.empty());
    view->DisposeUI(" UI : Main");
    EXPECT_EQ(view->buGetMainRoot(), nullptr);
}

// The shell stamps each line with the local month, day and time, without leading zeros.
struct DebugViewOnShellTest : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("debug-view-test-" + std::to_string(::getpid()));
    // 2027-01-02 03:04:05 UTC.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(1798859045000LL);
    // Members are built in this order and destroyed in reverse, so the loop outlives the stage
    // that holds a pointer to it.
    rt::EventLoop loop{clock};
    rt::Stage stage{960, 540, &loop};
    rt::Console::Sink previousSink;

    DebugViewOnShellTest() {
        std::filesystem::create_directories(dir);
        // Set before a test body creates the shell, so that it looks for its files in the
        // temporary directory.
        rt::Paths::setInstallRoot(dir);
        rt::Paths::setStorageRoot(dir);
        // The sink is shared by the whole program, so the old one is kept for the destructor to
        // put back.
        previousSink = rt::Console::setSink([](std::string_view) {});
    }
    ~DebugViewOnShellTest() override {
        rt::Console::setSink(previousSink);
        // The overload with an error code does not throw on a file system error, which would end
        // the program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST_F(DebugViewOnShellTest, LinesReachTheViewWithTheirTimeStamp) {
    auto main = std::make_shared<app::Main>();
    main->g_mOrbParam->bShowAllMsgToDebugView = true;  // as a test build has it
    stage.addChild(main);
    auto view = MakeShellView<DebugView>("DebugView");
    ASSERT_TRUE(view);
    main->addChild(view);
    main->g_mDebugView = view;
    main->bc_g_mGCTParam->sNowWorkName = "LobbyUI";

    // With bDebugMode off the line is dropped before it reaches even the mail list.
    main->bc_g_mGCTParam->bDebugMode = false;
    main->bcPushDebugMeg("Proc == Hidden");
    EXPECT_TRUE(view->g_sMsgList.empty());

    main->bc_g_mGCTParam->bDebugMode = true;
    main->bcPushDebugMeg("Proc == Shown");
    ASSERT_EQ(view->g_sMsgList.size(), 1u);
    // The stamp goes in front and the current work name is added at the end.
    EXPECT_EQ(view->g_sMsgList.back(), "[1/2 3:4:5]Proc == Shown WN : LobbyUI");

    // 3:04:05 plus 9 hours, 50 minutes and 50 seconds.
    clock->setWallStart(1798859045000LL + 9 * 3600000LL + 50 * 60000LL + 50000LL);  // 12:54:55
    main->callMethod("SetDebugViewMsg", {rt::Value("direct")});
    // A line given directly gets the stamp but no work name.
    EXPECT_EQ(view->g_sMsgList.back(), "[1/2 12:54:55]direct");

    // Debug mode is still on here, so this flag alone is enough to hold a line back.
    main->g_mOrbParam->bShowAllMsgToDebugView = false;
    main->bcPushDebugMeg("Proc == Not Passed");
    EXPECT_EQ(view->g_sMsgList.back(), "[1/2 12:54:55]direct");

    // The shell's own mail wrapper is the one the view finds.
    EXPECT_EQ(main->getProperty("g_mMessageAPI").objectPtr(), main->g_mMessageAPI.get());
}

}  // namespace
