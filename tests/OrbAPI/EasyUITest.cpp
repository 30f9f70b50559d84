/*
 * Puts EasyUI screens on and off a test shell's stage and checks which hooks run and which log
 * lines come out. An armed screen listens for its addition; the addition finds the shell and runs
 * ezDoInit, after which the screen listens for the removal, which runs ezDoRelease and arms it
 * again. ezDisposeUI ends that cycle until ezDoCheckAddStage starts it anew. Lines go to the
 * shell's debug list once the screen knows its shell, and to the console before that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "OrbAPI/EasyUI.h"
#include "runtime/anim/Tween.h"
#include "tests/OrbAPI/ShellDouble.h"

namespace {

using OrbAPI::EasyUI;

// ezPushDebugMeg adds this tag to the end of each line. Lines expected with it twice already
// carried one from the caller.
const std::string kTag(EasyUI::kClassTag);

// A screen that counts its hooks.
class CountingScreen : public EasyUI {
    RT_OBJECT(CountingScreen, EasyUI)
public:
    int inits = 0;
    int releases = 0;
    void ezDoInit() override { ++inits; }
    void ezDoRelease() override { ++releases; }
};

using LifecycleTest = ShellDouble;

TEST_F(LifecycleTest, AddRemoveAddRunsInitTwiceReleaseOnceAndKeepsTheRoot) {
    auto screen = std::make_shared<CountingScreen>();
    stage->addChild(screen);
    EXPECT_EQ(screen->ezGetMainLoop(), shell);
    EXPECT_TRUE(screen->ezGetUIStageStatus());
    stage->removeChild(screen.get());
    EXPECT_FALSE(screen->ezGetUIStageStatus());
    EXPECT_EQ(screen->ezGetMainLoop(), shell);  // removal keeps the root
    stage->addChild(screen);
    EXPECT_EQ(screen->inits, 2);
    EXPECT_EQ(screen->releases, 1);
    // On the stage only the removal is listened for, so a second init cannot come without a
    // release in between.
    EXPECT_EQ(screen->listenerCount("addedToStage"), 0u);
    EXPECT_EQ(screen->listenerCount("removedFromStage"), 1u);
    EXPECT_TRUE(HasLine(debug, "Event == onAddedUI" + kTag + kTag));
}

TEST_F(LifecycleTest, EverySubtreeScreenRunsItsHooksOnAddRemoveAndMove) {
    auto layerA = std::make_shared<rt::Sprite>();
    auto layerB = std::make_shared<rt::Sprite>();
    stage->addChild(layerA);
    stage->addChild(layerB);
    auto holder = std::make_shared<rt::Sprite>();
    auto outer = std::make_shared<CountingScreen>();
    auto inner = std::make_shared<CountingScreen>();
    holder->addChild(outer);
    outer->addChild(inner);

    // The counts are running totals after act, the same for both screens: the move to layerB
    // brings one release and one init, turning 1/0 into 2/1. holder is a plain sprite, so the
    // stage events have to reach screens deeper in the tree.
    struct Step {
        std::function<void()> act;
        int inits, releases;
    };
    const Step steps[] = {
        {[&] { layerA->addChild(holder); }, 1, 0},
        {[&] { layerB->addChild(holder); }, 2, 1},  // a move is a removal and an addition
        {[&] { layerB->removeChild(holder.get()); }, 2, 2},
        {[&] { holder->removeChild(outer.get()); }, 2, 2},  // off the stage: nothing
        {[&] { layerA->addChild(outer); }, 3, 2},
    };
    for (const auto& s : steps) {
        s.act();
        for (auto* screen : {outer.get(), inner.get()}) {
            EXPECT_EQ(screen->inits, s.inits);
            EXPECT_EQ(screen->releases, s.releases);
        }
    }
    EXPECT_EQ(inner->ezGetMainLoop(), shell);
}

// A screen whose set-up throws as it reaches the stage (a child its art lacks).
class FailingScreen : public EasyUI {
    RT_OBJECT(FailingScreen, EasyUI)
public:
    void ezDoInit() override { throw std::runtime_error("no child Close_btn"); }
};

TEST_F(LifecycleTest, ASetUpThatThrowsLeavesTheScreenHiddenWithOneLineAndTheErrorGoesOn) {
    auto screen = std::make_shared<FailingScreen>();
    screen->setAlpha(0);
    // Started before the addition, so the failing set-up must also stop a fade that is already
    // under way.
    rt::Tween::to(screen.get(), 0.5, {{"alpha", 1.0}});
    EXPECT_THROW(stage->addChild(screen), std::runtime_error);
    EXPECT_FALSE(screen->visible()) << "never left on the stage taking touches unseen";
    EXPECT_FALSE(rt::Tween::isTweening(screen.get())) << "no fade's end arms it later";
    EXPECT_TRUE(HasLine(debug, "Proc == ezDoInit Error : no child Close_btn : closed while opening"
                               " UI : FailingScreen" + kTag));
}

TEST_F(LifecycleTest, DisposeDisarmsUntilReArmed) {
    auto screen = std::make_shared<CountingScreen>();
    stage->addChild(screen);
    screen->ezDisposeUI(" UI : Test");
    EXPECT_TRUE(HasLine(debug, "Proc == ezDisposeUI :  UI : Test" + kTag + kTag));
    EXPECT_EQ(screen->ezGetMainLoop(), nullptr);
    // No value at all marks a disposed screen; arming again below creates an empty list, which is
    // a different state.
    EXPECT_FALSE(screen->ezListenList().has_value());
    EXPECT_FALSE(screen->ez_g_iGreyMatrix().has_value());
    EXPECT_EQ(screen->listenerCount("addedToStage") + screen->listenerCount("removedFromStage"),
              0u);

    // Still on the stage: the flag stays, and taking it off runs nothing.
    EXPECT_TRUE(screen->ezGetUIStageStatus());
    // Both listeners are gone, so neither removal nor addition is noticed: the counts stay at 1
    // and 0, and the stage flag still says true after the screen has left.
    stage->removeChild(screen.get());
    stage->addChild(screen);
    stage->removeChild(screen.get());
    EXPECT_EQ(screen->inits, 1);
    EXPECT_EQ(screen->releases, 0);
    EXPECT_TRUE(screen->ezGetUIStageStatus());

    // Arming is done while the screen is off the stage, so the addition below is the event it
    // waits for and gives the second init.
    screen->ezDoCheckAddStage();
    ASSERT_TRUE(screen->ezListenList().has_value());
    EXPECT_TRUE(screen->ezListenList()->empty());
    ASSERT_TRUE(screen->ez_g_iGreyMatrix().has_value());
    EXPECT_EQ(*screen->ez_g_iGreyMatrix(), OrbAPI::MakeGreyMatrix());
    stage->addChild(screen);
    EXPECT_EQ(screen->inits, 2);
    EXPECT_EQ(screen->ezGetMainLoop(), shell);
}

TEST_F(LifecycleTest, ArmingTwiceLeavesOneRegistration) {
    auto screen = std::make_shared<CountingScreen>();
    // Recorded before arming to show that arming keeps a list that already exists. The entry is
    // the given name, an ampersand and the event.
    screen->ezSetListenList(true, *screen, "click", "Kept");
    screen->ezDoCheckAddStage();
    screen->ezDoCheckAddStage();
    EXPECT_EQ(screen->listenerCount("addedToStage"), 1u);
    EXPECT_EQ(*screen->ezListenList(), std::vector<std::string>{"Kept&click"});
    stage->addChild(screen);
    EXPECT_EQ(screen->inits, 1);
}

TEST_F(LifecycleTest, LinesBeforeTheFirstAdditionGoToTheConsoleOnly) {
    auto screen = std::make_shared<EasyUI>();
    EXPECT_TRUE(screen->ezGetPlayerParam().isNull());
    EXPECT_TRUE(HasLine(console,
                        "ezPushDebugMeg No Main : null Proc == ezGetPlayerParam : No "
                        "Find Parame " +
                            kTag + kTag));
    EXPECT_TRUE(debug.empty());
    auto player = std::make_shared<rt::Object>();
    // The shell holds the player data, so it can be found only after the addition has given the
    // screen its shell; the same object comes back, not a copy.
    Publish("g_mPlayerParam", rt::Value(player));
    stage->addChild(screen);
    EXPECT_EQ(screen->ezGetPlayerParam().objectPtr(), player.get());
}

TEST_F(LifecycleTest, HookDefaultsLogAndAnswerEmpty) {
    auto screen = std::make_shared<EasyUI>();
    stage->addChild(screen);
    rt::Json a = screen->ezNotifyUIAction({{"sCommand", "GameListJP"}});
    rt::Json b = screen->ezNotifyUIAction({{"sCommand", "GameListJP"}});
    EXPECT_EQ(a, rt::Json::object());
    EXPECT_EQ(b, rt::Json::object());
    EXPECT_EQ(screen->ezGetClientAreaIndex(), -1);
    // By name, as the shell and the lobby controller call them.
    EXPECT_EQ(screen->callMethod("ezGetClientAreaIndex").toInt(), -1);
    // Called by name without an argument, the hook falls back to false, as its log line shows.
    screen->callMethod("ezResetSelectZone");
    screen->callMethod("ezStageActivate");
    screen->callMethod("ezNotifyZoneAction", {rt::Value(rt::Json{{"proto", "AUTOMATCH"}})});
    EXPECT_TRUE(HasLine(debug, "Proc == ezGetClientAreaIndex : " + kTag + kTag));
    EXPECT_TRUE(HasLine(debug, "Proc == ezResetSelectZone : false" + kTag + kTag));
    EXPECT_TRUE(HasLine(debug, "Proc == ezStageActivate" + kTag));
    EXPECT_TRUE(HasLine(debug, "Proc == ezNotifyZoneAction : " + kTag + kTag));
}

// A screen's lines are built in one buffer kept between lines: a line the shell makes the screen
// push while it handles one, and a shorter line after a longer one, each arrive whole and in turn.
TEST_F(LifecycleTest, LinesBuiltInTheKeptBufferArriveWholeAndInTurn) {
    auto screen = std::make_shared<EasyUI>();
    stage->addChild(screen);
    debug.clear();
    bool nested = false;
    shell->setDynamicMethod("bcPushDebugMeg", [&](const rt::Args& a) {
        debug.push_back(a[0].toString());
        // The line pushed from inside comes back through this same method, so the flag allows one
        // nested push and stops endless recursion.
        if (!nested) {
            nested = true;
            screen->ezPushDebugMeg("Proc == pushed while the shell handles a line");
        }
        return rt::Value();
    });
    screen->ezPushDebugMeg("Proc == the first and longest line of all");
    screen->ezPushDebugMeg("Proc == short");
    screen->ezPushDebugMeg("");
    // The nested line comes second, ahead of the short one, because it is pushed while the first
    // is still being handled. An empty text still gives a line with the tag alone.
    EXPECT_EQ(debug, (std::vector<std::string>{"Proc == the first and longest line of all" + kTag,
                                               "Proc == pushed while the shell handles a line" +
                                                   kTag,
                                               "Proc == short" + kTag, kTag}));
}

}  // namespace
