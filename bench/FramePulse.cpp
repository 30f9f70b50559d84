// One frame pulse over a busy table screen: 2,000 display objects on the stage, 200 of them
// playing timeline clips (each placing a named child per frame) and 200 running tweens.
// The time per iteration is the time per frame; the frame budget at 30 fps is 33.3 ms. The text
// cases below measure text layout (and drawing) on a screen full of fields.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Tween.h"
#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"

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

// Frame changes of the poker table's own clips, whose frames each place their own art: a card
// going through its 52 faces (a picture and two labels a face, its mask kept) and a seat light
// blinking (a shape on every other frame). The time per iteration is one card face and one light
// frame.
void BM_FrameChangeRealClips(benchmark::State& state) {
    std::ifstream in(CASINO_BINARY_DIR "/assets/packages/TableMain.pkg", std::ios::binary);
    const rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto domain = rt::ApplicationDomain::createChild();
    domain->addPackage(rt::PackageReader::readPacked(bytes));
    auto card = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("TXHGDNCard"));
    auto light = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("TXHGJPLight"));
    if (!card || !light || card->currentLabels().size() < 52) {
        state.SkipWithError("the table's card or light clip is missing");
        return;
    }
    std::vector<rt::Value> faces;
    for (const rt::FrameLabel& l : card->currentLabels()) faces.emplace_back(l.name);
    size_t next = 0;
    int32_t frame = 1;
    for (auto _ : state) {
        card->gotoAndStop(faces[next]);
        next = (next + 1) % faces.size();
        frame = 3 - frame;
        light->gotoAndStop(rt::Value(frame));
    }
    state.counters["children"] = card->numChildren() + light->numChildren();
}

BENCHMARK(BM_FrameChangeRealClips)->Unit(benchmark::kNanosecond);

// A text-heavy screen: 300 text fields of Thai and Latin (a third of them wrapped), 30 of which
// get a new counter text every frame and are measured, as a lobby's balance and timers are. The
// second case also draws the whole stage, as the pc window does each frame.
constexpr int kTextFields = 300;
constexpr int kCounters = 30;

struct TextScene {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(960, 540, &loop);
    std::vector<std::shared_ptr<rt::TextField>> fields;
    int64_t tick = 0;

    TextScene() {
        stage->setFrameRate(50);
        const char* samples[] = {
            "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88 "
            "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB9\x88\xE0\xB8\x99",
            "Welcome back, player 1024",
            "\xE0\xB8\xAA\xE0\xB8\xB1\xE0\xB9\x88\xE0\xB8\x87\xE0\xB8\x8B\xE0\xB8\xB7\xE0\xB9\x89"
            "\xE0\xB8\xAD 99 coins",
        };
        for (int i = 0; i < kTextFields; ++i) {
            auto tf = std::make_shared<rt::TextField>();
            tf->setDefaultTextFormat(rt::TextFormat("_sans", 12 + i % 4 * 2, 0xFFFFFF));
            tf->setX(i % 6 * 160.0);
            tf->setY(i / 6 * 10.0);
            tf->setWidth(150);
            tf->setHeight(40);
            if (i % 3 == 0) {
                tf->setWordWrap(true);
                tf->setMultiline(true);
            }
            tf->setText(samples[i % 3]);
            stage->addChild(tf);
            fields.push_back(tf);
        }
        loop.advance(20);
    }

    // One frame: the counters change (every other frame to the same text they had), then the
    // screen reads their widths.
    double frame() {
        ++tick;
        double total = 0;
        for (int i = 0; i < kCounters; ++i) {
            auto& tf = fields[static_cast<size_t>(i * (kTextFields / kCounters))];
            tf->setText(std::to_string(1000000 + (tick / 2) * 37 + i) + " \xE0\xB8\xBF");
            total += tf->textWidth();
        }
        loop.advance(20);
        return total;
    }
};

void BM_FramePulseText(benchmark::State& state) {
    TextScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.frame());
    state.counters["fields"] = kTextFields;
}

void BM_FramePulseTextDrawn(benchmark::State& state) {
    TextScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.frame());
        benchmark::DoNotOptimize(rt::renderToBitmap(*scene.stage, 960, 540));
    }
    state.counters["fields"] = kTextFields;
}

BENCHMARK(BM_FramePulseText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePulseTextDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
