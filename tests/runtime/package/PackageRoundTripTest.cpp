#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/anim/Tween.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/media/Sound.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

// The demo's root class: it sees its first frame's children in its constructor, adds a frame
// script, and is called by the clips' drawn actions by name.
class DemoRoot : public rt::MovieClip {
    RT_OBJECT(DemoRoot, rt::MovieClip)
public:
    static void bindMembers(rt::ClassBinder<DemoRoot>& b) {
        b.method("OnDemoEnd", &DemoRoot::OnDemoEnd);
        b.method("OnBlinkDone", &DemoRoot::OnBlinkDone);
    }
    DemoRoot() {
        ballInConstructor = getChildByName("Ball_mc") != nullptr;
        addFrameScript(2, [this] {
            ++frameTwoRuns;
            rt::TweenOptions o;
            o.ease = rt::Ease::linear();
            rt::Tween::to(getChildByName("Panel_mc"), 0.5, {{"alpha", 0.25}}, o);
        });
    }
    void OnDemoEnd(std::string why) { ends.push_back(why + "@" + std::to_string(currentFrame())); }
    void OnBlinkDone() { ++blinkDone; }

    bool ballInConstructor = false;
    int frameTwoRuns = 0;
    int blinkDone = 0;
    std::vector<std::string> ends;
};
RT_REGISTER_CLASS("DemoRoot", DemoRoot);

rt::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return rt::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PackageRoundTrip : public testpkg::PackageTest {};

TEST_F(PackageRoundTrip, BuiltDemoLoadsAsItsClassAndPlays) {
    // The build packed the source; the packer and the in-process packing agree.
    rt::Bytes built = readFile(CASINO_BINARY_DIR "/assets/packages/testkit_demo.pkg");
    ASSERT_FALSE(built.empty()) << "the build did not pack the demo";
    rt::Bytes packedHere =
        rt::PackageReader::packSource(CASINO_SOURCE_DIR "/assets/packages/testkit_demo.json");
    EXPECT_EQ(rt::PackageReader::readPacked(built)->symbols().size(),
              rt::PackageReader::readPacked(packedHere)->symbols().size());

    rt::LoaderContext own;
    own.applicationDomain =
        rt::ApplicationDomain::createChild(std::make_shared<rt::ApplicationDomain>(nullptr));
    auto loader = loadBytes(built, own);
    ASSERT_EQ(events, "open progress init complete ") << errorText;
    auto root = std::dynamic_pointer_cast<DemoRoot>(loader->content());
    ASSERT_NE(root, nullptr) << "the root symbol is the registered class";
    EXPECT_TRUE(root->ballInConstructor);
    stage->addChild(loader);

    // first frame: children from the package, of the kinds drawn
    EXPECT_EQ(root->totalFrames(), 4);
    EXPECT_NE(root->childAs<rt::Bitmap>("Ball_mc.Pic"), nullptr);
    auto title = root->childAs<rt::TextField>("Title_txt");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hello table");
    EXPECT_EQ(title->textColor(), 0xffffffu);
    auto ok = root->childAs<rt::SimpleButton>("Ok_btn");
    ASSERT_NE(ok, nullptr);
    auto upState = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ok->upState());
    ASSERT_NE(upState, nullptr);
    auto label = std::dynamic_pointer_cast<rt::TextField>(upState->getChildAt(1));
    ASSERT_NE(label, nullptr) << "button states hold indexed children";
    EXPECT_EQ(label->text(), "OK");
    // Each state is made from its own list: over holds the face and the label, down and hit the
    // face alone.
    auto childrenOf = [](const std::shared_ptr<rt::DisplayObject>& state) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(state);
        return c ? c->numChildren() : -1;
    };
    EXPECT_EQ(childrenOf(ok->overState()), 2);
    EXPECT_EQ(childrenOf(ok->downState()), 1);
    EXPECT_EQ(childrenOf(ok->hitTestState()), 1);
    EXPECT_EQ(root->getChildByName("Blink_mc"), nullptr);

    auto ball = root->getChildByName("Ball_mc");
    auto frameMs = [&](int n) { loop.advance(34 * n); };
    frameMs(1);  // frame 1 entered
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_EQ(ball->x(), 40);
    frameMs(1);
    ASSERT_EQ(root->currentFrame(), 2);
    EXPECT_EQ(root->frameTwoRuns, 1);
    EXPECT_EQ(root->getChildByName("Ball_mc"), ball) << "a child that persists keeps its identity";
    EXPECT_EQ(ball->x(), 60);
    auto badge = root->getChildByName("Badge_mc");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(root->getChildByName("Blink_mc"), nullptr);

    frameMs(2);  // frame 4: the drawn actions stop the clip and call it by name
    EXPECT_EQ(root->currentFrame(), 4);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_EQ(root->ends, std::vector<std::string>{"end@4"});
    EXPECT_EQ(root->getChildByName("Badge_mc"), nullptr) << "a child that leaves is removed";
    EXPECT_EQ(badge->parent(), nullptr);

    frameMs(10);  // the blink runs to its last frame: stop, hide, call its parent
    auto blink = root->childAs<rt::MovieClip>("Blink_mc");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->currentFrame(), 3);
    EXPECT_FALSE(blink->isPlaying());
    EXPECT_FALSE(blink->visible());
    EXPECT_EQ(root->blinkDone, 1);
    EXPECT_EQ(root->currentFrame(), 4);
    EXPECT_EQ(root->ends.size(), 1u);

    loop.advance(500);  // the frame script's tween has run out
    EXPECT_DOUBLE_EQ(root->getChildByName("Panel_mc")->alpha(), 0.25);

    // The package's sound is known by its class name in the package's domain.
    EXPECT_NE(loader->contentLoaderInfo().applicationDomain()->newSound("DemoDing"), nullptr);
    EXPECT_NE(rt::SoundRegistry::shared().create("DemoDing"), nullptr);
    EXPECT_TRUE(loader->contentLoaderInfo().applicationDomain()->hasDefinition("OkButton"));
}

}  // namespace
