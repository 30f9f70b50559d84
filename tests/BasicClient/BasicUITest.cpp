/*
 * Puts views derived from bc::BasicUI on the stage, takes them off again, and checks which hooks
 * ran, what was logged and what the listener book holds. The views are children of the fixture's
 * stage, so addChild and removeChild trigger the hooks; the tests don't call them directly. One
 * view records its hooks in a vector, another throws from its set-up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "BasicClient/BasicUI.h"
#include "tests/OrbAPI/ShellDouble.h"

namespace {

// Ends the expected log lines below, so a line written under another class tag doesn't match.
const std::string kTag(bc::BasicUI::kClassTag);

class CountingView : public bc::BasicUI {
    RT_OBJECT(CountingView, bc::BasicUI)
public:
    std::vector<std::string> hooks;
    void buDoInit() override { hooks.push_back("init"); }
    void buDoRelease() override { hooks.push_back("release"); }
    void onClick(rt::Event&) {}
};

using BasicUITest = ShellDouble;

TEST_F(BasicUITest, ShowHideShowRunsTheHooksInOrderWithOneRoot) {
    auto view = std::make_shared<CountingView>();
    view->buPushDebugMeg("made");
    EXPECT_TRUE(HasLine(console, "buPushDebugMeg No Main : null made" + kTag));
    // The view isn't on the stage yet: construction alone must not run a hook, and a debug message
    // finds no main root, hence the "null" above.
    EXPECT_TRUE(view->hooks.empty());

    stage->addChild(view);
    auto root = view->buGetMainRoot();
    EXPECT_EQ(root, shell);
    stage->removeChild(view.get());
    stage->addChild(view);
    // A view can be shown again after a release; the second addChild must set it up afresh, so
    // init appears twice around one release.
    EXPECT_EQ(view->hooks, (std::vector<std::string>{"init", "release", "init"}));
    EXPECT_EQ(view->buGetMainRoot(), root);
    EXPECT_TRUE(HasLine(debug, "Event == onAddedUI" + kTag));
}

class FailingView : public bc::BasicUI {
    RT_OBJECT(FailingView, bc::BasicUI)
public:
    void buDoInit() override { throw std::runtime_error("no frame \"c9\""); }
};

TEST_F(BasicUITest, ASetUpThatThrowsLeavesTheViewHiddenWithOneLineAndTheErrorGoesOn) {
    auto view = std::make_shared<FailingView>();
    // The error leaves addChild, so the caller sees it, but only after the view has been hidden
    // and the line logged.
    EXPECT_THROW(stage->addChild(view), std::runtime_error);
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(HasLine(debug, "Proc == buDoInit Error : no frame \"c9\" : closed while opening" + kTag));
}

TEST_F(BasicUITest, DisposedViewRunsNoHookAndKeepsItsBook) {
    auto view = std::make_shared<CountingView>();
    stage->addChild(view);
    view->buSetListenList(true, *view, "click", "Left");
    view->buDisposeUI(" LoadingUI");
    EXPECT_TRUE(HasLine(debug, "Proc == buDisposeUI :  LoadingUI" + kTag));
    stage->removeChild(view.get());  // disposed while shown: no further release
    stage->addChild(view);
    // Only the first addChild left a hook. After the dispose, neither removeChild nor the second
    // addChild adds one, and the main root stays null.
    EXPECT_EQ(view->hooks, std::vector<std::string>{"init"});
    EXPECT_EQ(view->buGetMainRoot(), nullptr);
    // A book entry is the target's name and the event type joined by "&"; disposing the view
    // doesn't erase it.
    EXPECT_EQ(view->buListenList(), std::vector<std::string>{"Left&click"});
    EXPECT_EQ(view->bu_g_iGreyMatrix().size(), 20u);
    console.clear();
    view->buPrintListenList(" LoadingUI");
    EXPECT_TRUE(HasLine(console, "buPushDebugMeg No Main : null Left&click" + kTag));
}

TEST_F(BasicUITest, DispatcherHelperWritesItsLineBeforeEachDrop) {
    auto view = std::make_shared<CountingView>();
    stage->addChild(view);
    auto btn = std::make_shared<rt::Sprite>();
    btn->setName("Ok_btn");
    view->addChild(btn);
    const rt::Listener click(view.get(), &CountingView::onClick);
    view->buSetUIObjListen(true, *btn, "click", click);
    // Drops the lines from the add, so the count below covers the removal alone.
    debug.clear();
    view->buSetUIObjListen(false, *btn, "click", click);
    // One line for each of the two drops a removal makes.
    EXPECT_EQ(debug, std::vector<std::string>(2, "Proc == buSetUIObjListen OK" + kTag));
    EXPECT_TRUE(view->buListenList().empty());
}

}  // namespace
