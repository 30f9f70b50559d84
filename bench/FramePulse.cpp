// One frame pulse over a busy table screen: 2,000 display objects on the stage, 200 of them
// playing timeline clips (each placing a named child per frame) and 200 running tweens.
// The time per iteration is the time per frame; the frame budget at 30 fps is 33.3 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/anim/Tween.h"
#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"

namespace {

constexpr int kPanels = 20;
constexpr int kClipsPerPanel = 10;
constexpr int kObjects = 2000;
constexpr int kTweens = 200;
constexpr int kClipFrames = 12;

// A clip whose timeline moves one named light across twelve frames.
std::shared_ptr<const rt::Timeline> lightTimeline() {
    auto tl = std::make_shared<rt::Timeline>();
    tl->totalFrames = kClipFrames;
    tl->labels.push_back({"idle", 1});
    for (int f = 0; f < kClipFrames; ++f) {
        rt::TimelineFrame frame;
        rt::ChildPlacement light;
        light.name = "myLight_mc1";
        light.symbol = "Light";
        light.x = 4.0 * f;
        light.alpha = 0.5 + 0.04 * f;
        frame.children.push_back(light);
        tl->frames.push_back(frame);
    }
    return tl;
}

std::shared_ptr<rt::DisplayObject> makeLight(const std::string&) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(0xFFCC00);
    s->graphics().drawCircle(0, 0, 3);
    s->graphics().endFill();
    return s;
}

std::shared_ptr<rt::Shape> makeChip(int i) {
    auto s = std::make_shared<rt::Shape>();
    s->setName("chip" + std::to_string(i));
    s->graphics().beginFill(0x22AA44);
    s->graphics().drawRect(0, 0, 12, 12);
    s->graphics().endFill();
    s->setX(i % 40 * 12.0);
    s->setY(i / 40 * 6.0);
    return s;
}

int countTree(const rt::DisplayObject& obj) {
    int n = 1;
    if (obj.isContainer()) {
        const auto& c = static_cast<const rt::DisplayObjectContainer&>(obj);
        for (int32_t i = 0; i < c.numChildren(); ++i) n += countTree(*c.getChildAt(i));
    }
    return n;
}

void BM_FramePulse(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop(clock);
    auto stage = std::make_shared<rt::Stage>(800, 480, &loop);
    // 50 frames a second puts every pulse exactly 20 ms apart on the manual clock.
    stage->setFrameRate(50);

    auto root = std::make_shared<rt::Sprite>();
    stage->addChild(root);
    auto timeline = lightTimeline();
    std::vector<std::shared_ptr<rt::Shape>> chips;
    int made = 1;  // the root
    for (int p = 0; p < kPanels; ++p) {
        auto panel = std::make_shared<rt::Sprite>();
        root->addChild(panel);
        ++made;
        for (int c = 0; c < kClipsPerPanel; ++c) {
            auto clip = std::make_shared<rt::MovieClip>();
            clip->setTimeline(timeline, makeLight);
            panel->addChild(clip);
            clip->play();
            made += 2;  // the clip and its light
        }
    }
    for (int i = 0; made < kObjects; ++i, ++made) {
        auto chip = makeChip(i);
        std::static_pointer_cast<rt::DisplayObjectContainer>(root->getChildAt(i % kPanels))
            ->addChild(chip);
        chips.push_back(chip);
    }
    for (int i = 0; i < kTweens; ++i) {
        rt::TweenOptions o;
        o.repeat = -1;
        o.yoyo = true;
        rt::Tween::to(chips[static_cast<size_t>(i)], 1.0 + 0.01 * i, {{"x", 300}, {"alpha", 0.2}},
                      o);
    }
    loop.advance(20);  // the first pulse enters every clip's first frame

    const int objects = countTree(*root);
    const size_t tweens = rt::TweenEngine::of(loop).activeCount();
    if (objects != kObjects || tweens != kTweens) {
        state.SkipWithError("the scene is not the intended size");
        return;
    }
    for (auto _ : state) loop.advance(20);
    state.counters["objects"] = objects;
    state.counters["tweens"] = static_cast<double>(tweens);
    state.counters["clips"] = kPanels * kClipsPerPanel;
}

BENCHMARK(BM_FramePulse)->Unit(benchmark::kMicrosecond);

}  // namespace
