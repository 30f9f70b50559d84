#include <gtest/gtest.h>

#include "OrbAPI/EasyUI.h"
#include "tests/OrbAPI/ShellDouble.h"

namespace {

using OrbAPI::EasyUI;

struct Counts {
    int inits = 0, releases = 0, disposes = 0, controllersMade = 0;
};

class Controller : public EasyUI {
    RT_OBJECT(Controller, EasyUI)
public:
    explicit Controller(Counts& c) : counts(c) { ++counts.controllersMade; }
    void ezDoInit() override { ++counts.inits; }
    void ezDoRelease() override { ++counts.releases; }
    void DisposeUI(std::string_view sName) override {
        ++counts.disposes;
        EasyUI::DisposeUI(sName);
    }
    Counts& counts;
};

// A module root as every module file has one: it holds its controller, shows it in ezDoInit,
// takes it off in ezDoRelease and rebuilds it in BuildSWFUI after a release.
class GameRoot : public EasyUI {
    RT_OBJECT(GameRoot, EasyUI)
public:
    explicit GameRoot(Counts& c) : counts(c), controller(std::make_shared<Controller>(c)) {}
    static void bindMembers(rt::ClassBinder<GameRoot>& b) {
        b.method("BuildSWFUI", &GameRoot::BuildSWFUI);
    }
    void BuildSWFUI() {
        if (controller) {
            ezPushDebugMeg("Proc == BuildSWFUI Error : controller still there");
            return;
        }
        controller = std::make_shared<Controller>(counts);
        ezDoCheckAddStage();
    }
    void ezDoInit() override {
        if (controller && controller->parent() != this) addChild(controller);
    }
    void ezDoRelease() override {
        if (controller && controller->parent() == this) removeChild(controller.get());
    }
    void DisposeUI(std::string_view) override {
        ezDoRelease();
        if (controller) {
            controller->DisposeUI(ezUITag());
            controller.reset();
        }
        ezPrintListenList(ezUITag());
        ezDisposeUI(ezUITag());
    }
    Counts& counts;
    std::shared_ptr<Controller> controller;
};

// Stands in for the module loader: the root is its child, and unloading disposes it by name.
struct FakeLoader {
    std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
    std::shared_ptr<GameRoot> Load(Counts& c) {
        auto root = std::make_shared<GameRoot>(c);
        holder->addChild(root);
        return root;
    }
    void Unload() {
        if (auto* p = holder->parent()) p->removeChild(holder.get());
        if (auto content = holder->getChildAt(0)) {
            content->callMethod("DisposeUI", {rt::Value(" PicLoader")});
            holder->removeChild(content.get());
        }
    }
};

using ModuleRootTest = ShellDouble;

TEST_F(ModuleRootTest, ModeOneUnloadsAndLoadsAFreshRoot) {
    auto layer = std::make_shared<rt::Sprite>();
    stage->addChild(layer);
    Counts c;
    for (int visit = 1; visit <= 2; ++visit) {
        FakeLoader loader;
        auto root = loader.Load(c);
        layer->addChild(loader.holder);
        EXPECT_EQ(c.inits, visit);
        EXPECT_EQ(root->controller->ezGetMainLoop(), shell);
        root->callMethod("ezLeaveGameProcess");
        loader.Unload();
        // The removal, then the first step of the controller's DisposeUI.
        EXPECT_EQ(c.releases, 2 * visit);
        EXPECT_EQ(c.disposes, visit);
        EXPECT_EQ(root->ezGetMainLoop(), nullptr);
        EXPECT_EQ(c.controllersMade, visit);
    }
}

TEST_F(ModuleRootTest, ModeZeroKeepsTheFileAndRebuildsThroughBuildSWFUI) {
    auto layer = std::make_shared<rt::Sprite>();
    stage->addChild(layer);
    Counts c;
    FakeLoader loader;
    auto root = loader.Load(c);

    // First entry: BuildSWFUI right after the load finds the controller the constructor made.
    ASSERT_TRUE(root->hasMethod("BuildSWFUI"));
    root->callMethod("BuildSWFUI");
    EXPECT_EQ(c.controllersMade, 1);
    // Not on the stage yet, so the line reaches only the console.
    EXPECT_TRUE(HasLine(console,
                        "ezPushDebugMeg No Main : null Proc == BuildSWFUI Error : "
                        "controller still there" +
                            std::string(EasyUI::kClassTag)));
    layer->addChild(loader.holder);
    EXPECT_EQ(c.inits, 1);

    // Leaving: off the stage, then DisposeUI with the shell's tag; the file stays loaded.
    layer->removeChild(loader.holder.get());
    root->callMethod("DisposeUI", {rt::Value(" UI : Main")});
    EXPECT_EQ(c.releases, 2);
    EXPECT_EQ(c.disposes, 1);
    EXPECT_EQ(root->controller, nullptr);

    // Put back without BuildSWFUI, a disposed root runs nothing.
    layer->addChild(loader.holder);
    EXPECT_EQ(root->ezGetMainLoop(), nullptr);
    layer->removeChild(loader.holder.get());

    // The next entry: BuildSWFUI, then the addition.
    root->callMethod("BuildSWFUI");
    EXPECT_EQ(c.controllersMade, 2);
    layer->addChild(loader.holder);
    EXPECT_EQ(root->ezGetMainLoop(), shell);
    EXPECT_EQ(c.inits, 2);
    EXPECT_EQ(root->controller->ezGetMainLoop(), shell);
}

}  // namespace
