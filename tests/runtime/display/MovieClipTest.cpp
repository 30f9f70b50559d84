#include <gtest/gtest.h>

#include "DisplayFixture.h"

namespace {

using MovieClipTest = DisplayFixture;

rt::ChildPlacement at(int32_t depth, std::string name, std::string symbol, double x = 0) {
    rt::ChildPlacement p;
    p.depth = depth;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.x = x;
    return p;
}

// Five frames, labels "intro" (1) and "loop" (3); a light on frames 1-4 that moves on frame 3,
// a star that enters on frame 2 and leaves on frame 4, a different symbol under the light's depth
// name on frame 5.
std::shared_ptr<rt::Timeline> sampleTimeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 5;
    t->labels = {{"intro", 1}, {"loop", 3}};
    t->frames.resize(5);
    t->frames[0].children = {at(1, "myLight_mc1", "Light", 10)};
    t->frames[1].children = {at(1, "myLight_mc1", "Light", 10), at(2, "Star_mc", "Star")};
    t->frames[2].children = {at(1, "myLight_mc1", "Light", 30), at(2, "Star_mc", "Star")};
    t->frames[3].children = {at(1, "myLight_mc1", "Light", 30)};
    t->frames[4].children = {at(1, "myLight_mc1", "Dark", 30)};
    return t;
}

rt::FrameAction act(rt::FrameAction::Kind kind) {
    rt::FrameAction a;
    a.kind = kind;
    return a;
}

struct Made {
    std::vector<std::string> symbols;
    rt::SymbolFactory factory() {
        return [this](const std::string& s) -> std::shared_ptr<rt::DisplayObject> {
            symbols.push_back(s);
            if (s == "Missing") return nullptr;
            return std::make_shared<rt::MovieClip>();
        };
    }
};

rt::SymbolFactory plainClips() {
    return [](const std::string&) { return std::make_shared<rt::MovieClip>(); };
}

TEST_F(MovieClipTest, PlaysOneFramePerPulseAndWrapsAfterTheLast) {
    Made made;
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(sampleTimeline(), made.factory());
    stage->addChild(clip);
    std::vector<int32_t> seen;
    clip->addEventListener("enterFrame",
                           listen([&](rt::Event&) { seen.push_back(clip->currentFrame()); }));
    frames(6);
    // the first pulse shows frame 1 (its entry runs then), later pulses move on
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(clip->currentLabel(), "intro");
}

TEST_F(MovieClipTest, TimelineChildrenComeGoAndKeepTheirIdentity) {
    Made made;
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(sampleTimeline(), made.factory());
    auto light = clip->getChildByName("myLight_mc1");
    ASSERT_NE(light, nullptr);
    light->setAlpha(0.5);  // code's change survives frames that do not animate alpha

    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildByName("myLight_mc1"), light);
    auto star = clip->getChildByName("Star_mc");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(clip->getChildIndex(star.get()), 1);  // above the lower depth

    clip->gotoAndStop("loop");
    EXPECT_EQ(clip->getChildByName("myLight_mc1"), light);
    EXPECT_EQ(clip->getChildByName("Star_mc"), star);
    EXPECT_DOUBLE_EQ(light->x(), 30);
    EXPECT_DOUBLE_EQ(light->alpha(), 0.5);

    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("Star_mc"), nullptr);
    EXPECT_EQ(star->parent(), nullptr);

    clip->gotoAndStop(5);  // another symbol at the depth is another instance
    auto dark = clip->getChildByName("myLight_mc1");
    EXPECT_NE(dark, light);
    EXPECT_EQ(made.symbols, (std::vector<std::string>{"Light", "Star", "Dark"}));

    // Children added by code stay on top and are never touched by the timeline.
    auto mine = make("mine");
    clip->addChild(mine);
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildAt(clip->numChildren() - 1), mine);
    EXPECT_EQ(clip->getChildIndex(clip->getChildByName("Star_mc").get()), 1);
}

// The timeline knows its children by their entries, not by the names code gives them.
// A placed child that code moved to another container is that container's from then on: the
// frames that end it, or a new timeline, leave it where the code put it.
TEST_F(MovieClipTest, AChildMovedAwayByCodeStaysWhereItWasPut) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(sampleTimeline(), plainClips());
    clip->gotoAndStop(2);
    auto star = clip->getChildByName("Star_mc");
    auto light = clip->getChildByName("myLight_mc1");
    ASSERT_TRUE(star && light);
    auto other = std::make_shared<rt::MovieClip>();
    other->addChild(star);
    clip->gotoAndStop(4);  // the star's depth ends here
    EXPECT_EQ(star->parent(), other.get());
    other->addChild(light);
    clip->setTimeline(sampleTimeline(), plainClips());
    EXPECT_EQ(light->parent(), other.get());
    EXPECT_NE(clip->getChildByName("myLight_mc1"), nullptr) << "the new timeline places its own";
}

TEST_F(MovieClipTest, AChildRenamedByCodeStaysAndIsFoundByItsNewName) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(sampleTimeline(), plainClips());
    auto light = clip->getChildByName("myLight_mc1");
    ASSERT_NE(light, nullptr);
    light->setName("Renamed_mc");

    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("Renamed_mc"), light);
    EXPECT_EQ(clip->getChildByName("myLight_mc1"), nullptr);
    EXPECT_DOUBLE_EQ(light->x(), 30);
    EXPECT_NE(clip->getChildByName("Star_mc"), nullptr);

    clip->gotoAndStop(5);  // another symbol at its depth: a new child of the timeline's name
    EXPECT_EQ(light->parent(), nullptr);
    EXPECT_EQ(clip->getChildByName("Renamed_mc"), nullptr);
    auto dark = clip->getChildByName("myLight_mc1");
    ASSERT_NE(dark, nullptr);
    EXPECT_NE(dark, light);
    EXPECT_EQ(clip->numChildren(), 1);
}

// A leaving child's listener may move its clip's playhead while the clip is still taking its
// children off: the inner move's leavers and arrivals must not leave the outer one reading entries
// they removed, and no child the timeline placed stays twice or stays after both moves let it go.
TEST_F(MovieClipTest, ALeaversListenerThatMovesThePlayheadLeavesTheClipWhole) {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 3;
    t->frames.resize(3);
    t->frames[0].children = {at(1, "A_mc", "A"), at(2, "B_mc", "B")};
    t->frames[2].children = {at(3, "C_mc", "C")};
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(t, plainClips());
    stage->addChild(clip);
    auto a = clip->getChildByName("A_mc");
    auto b = clip->getChildByName("B_mc");
    ASSERT_TRUE(a && b);
    int moves = 0;
    a->addEventListener(std::string(rt::Event::REMOVED), rt::Listener([&](rt::Event&) {
                            ++moves;
                            clip->gotoAndStop(rt::Value(int64_t{3}));
                        }));
    clip->gotoAndStop(rt::Value(int64_t{2}));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    // Frame 2 places nothing: the outer move, which ends last, takes off what the inner one placed.
    EXPECT_EQ(clip->numChildren(), 0);
    clip->gotoAndStop(rt::Value(int64_t{1}));
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_NE(clip->getChildByName("A_mc"), a) << "a child that left comes back as a fresh object";
    EXPECT_TRUE(clip->getChildByName("B_mc"));
}

TEST_F(MovieClipTest, ANewTimelineChildGoesAboveTheHighestOfTheLowerDepths) {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 2;
    t->frames.resize(2);
    t->frames[0].children = {at(1, "a", "A"), at(2, "b", "B"), at(4, "d", "D")};
    t->frames[1].children = {at(1, "a", "A"), at(2, "b", "B"), at(3, "c", "C"), at(4, "d", "D")};
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(t, plainClips());
    clip->addChild(make("mine"));
    // Code lifts the lowest depth's child over the others: it, not depth 2's, is the one to top.
    clip->setChildIndex(clip->getChildByName("a").get(), 2);
    clip->gotoAndStop(2);
    std::vector<std::string> names;
    for (const auto& c : clip->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c", "mine"}));
}

TEST_F(MovieClipTest, FirstFramesRunInCreationOrderPastClipsThatLeftTheWaitEarlier) {
    std::vector<int> ran;
    std::vector<std::shared_ptr<rt::MovieClip>> clips;
    auto madeNow = [&](int id) {
        auto c = std::make_shared<rt::MovieClip>();
        c->addFrameScript(1, [&ran, id] { ran.push_back(id); });
        clips.push_back(c);
    };
    for (int i = 0; i < 300; ++i) madeNow(i);
    // Most go before their first frame, some enter it at once; enough to tidy the waiting list.
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 != 2)
            clips[static_cast<size_t>(i)].reset();
        else if (i % 7 == 0)
            clips[static_cast<size_t>(i)]->gotoAndStop(1);
        else
            expected.push_back(i);
    }
    madeNow(300);
    expected.push_back(300);
    ran.clear();
    frames(1);
    EXPECT_EQ(ran, expected);
    ran.clear();
    madeNow(301);
    madeNow(302);
    frames(1);
    EXPECT_EQ(ran, (std::vector<int>{301, 302}));
}

TEST_F(MovieClipTest, GotoByLabelOrNumberAndTheUnknownLabelError) {
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(sampleTimeline(), plainClips());
    EXPECT_TRUE(clip->hasLabel("loop"));
    EXPECT_FALSE(clip->hasLabel("Loop"));

    clip->gotoAndStop(4);
    EXPECT_EQ(clip->currentLabel(), "loop");   // nearest before
    EXPECT_EQ(clip->currentFrameLabel(), "");  // none on the frame itself
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5);  // clamped
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndPlay("intro");
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrameLabel(), "intro");

    try {
        clip->gotoAndStop("nowhere");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.errorID(), 2109);
        EXPECT_EQ(e.name(), "ArgumentError");
    }
    EXPECT_EQ(clip->currentFrame(), 1);  // the failed jump moved nothing
    EXPECT_TRUE(clip->isPlaying());
    // the same through calls by name
    EXPECT_THROW(clip->callMethod("gotoAndPlay", {"nowhere"}), rt::Error);
    clip->callMethod("gotoAndStop", {3});
    EXPECT_EQ(clip->getProperty("currentFrame").toInt(), 3);
}

// Forty labels, a second "L7" after the first, found with the table of names a package's
// timeline makes, without it, and with labels given after the table was made.
TEST_F(MovieClipTest, AJumpByLabelFindsTheFirstOfItsNameWithOrWithoutTheTable) {
    auto labelled = [] {
        auto t = std::make_shared<rt::Timeline>();
        t->totalFrames = 50;
        for (int32_t f = 1; f <= 40; ++f) t->labels.push_back({"L" + std::to_string(f - 1), f});
        t->labels.push_back({"L7", 45});
        return t;
    };
    struct Case {
        const char* how;
        std::function<void(rt::Timeline&)> setUp;
    };
    const Case cases[] = {
        {"walked", [](rt::Timeline&) {}},
        {"from the table", [](rt::Timeline& t) { t.indexLabels(); }},
        {"given after the table",
         [](rt::Timeline& t) {
             t.indexLabels();
             t.labels.push_back({"late", 48});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto t = labelled();
        c.setUp(*t);
        const bool late = t->labels.back().name == "late";
        auto clip = std::make_shared<rt::MovieClip>();
        clip->setTimeline(t, plainClips());
        for (int32_t f = 1; f <= 40; ++f) {
            clip->gotoAndStop("L" + std::to_string(f - 1));
            ASSERT_EQ(clip->currentFrame(), f);
        }
        clip->gotoAndStop("L7");
        EXPECT_EQ(clip->currentFrame(), 8);  // the first of the name
        EXPECT_TRUE(clip->hasLabel("L39"));
        EXPECT_FALSE(clip->hasLabel("L40"));
        EXPECT_FALSE(clip->hasLabel(""));
        EXPECT_EQ(clip->hasLabel("late"), late);
        if (late) {
            clip->gotoAndStop("late");
            EXPECT_EQ(clip->currentFrame(), 48);
        }
        const int32_t before = clip->currentFrame();
        EXPECT_THROW(clip->gotoAndStop("L40"), rt::Error);
        EXPECT_THROW(clip->gotoAndPlay("l0"), rt::Error);
        EXPECT_EQ(clip->currentFrame(), before);
    }
}

TEST_F(MovieClipTest, FrameScriptsRunOnEntryAndTheClassicReplaceRule) {
    auto t = sampleTimeline();
    t->frames[2].actions = {act(rt::FrameAction::Kind::Play)};
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(t, plainClips());
    stage->addChild(clip);
    std::vector<int32_t> ran;
    // "on reaching frame 3 the clip stops and hides itself" (replaces the drawn play action)
    clip->addFrameScript(3, [&] {
        ran.push_back(clip->currentFrame());
        clip->stop();
        clip->setVisible(false);
    });
    clip->addFrameScript(1, [&] { ran.push_back(1); });
    frames(5);
    EXPECT_EQ(ran, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->visible());
    EXPECT_FALSE(clip->isPlaying());

    clip->gotoAndStop(3);  // the frame shown: nothing runs again
    EXPECT_EQ(ran.size(), 2u);
    clip->gotoAndStop(1);
    EXPECT_EQ(ran.size(), 3u);  // a jump runs the target's script at once
}

TEST_F(MovieClipTest, DrawnFrameActionsRunByName) {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 4;
    t->frames.resize(4);
    rt::FrameAction call = act(rt::FrameAction::Kind::CallAncestor);
    call.ancestor = 2;
    call.method = "SetLightDone";
    call.args = {7};
    t->frames[1].actions = {call};
    t->frames[2].actions = {act(rt::FrameAction::Kind::Hide), act(rt::FrameAction::Kind::Stop)};

    auto screen = make("screen"), layer = make("layer");
    int64_t got = 0;
    screen->setDynamicMethod("SetLightDone", [&](const rt::Args& a) {
        got = a.at(0).toInt();
        return rt::Value();
    });
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setTimeline(t, {});
    screen->addChild(layer);
    layer->addChild(clip);
    stage->addChild(screen);
    frames(5);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->visible());
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(MovieClipTest, AClassSeesItsTimelineInItsConstructor) {
    struct LightClip : rt::MovieClip {
        int32_t framesSeen = 0;
        bool childSeen = false;
        LightClip() {
            framesSeen = totalFrames();
            childSeen = getChildByName("myLight_mc1") != nullptr;
            gotoAndStop(2);  // moving the playhead here replaces the first-frame entry
        }
    };
    Made made;
    std::shared_ptr<LightClip> clip;
    {
        rt::MovieClip::PendingTimeline pending(sampleTimeline(), made.factory());
        clip = std::make_shared<LightClip>();
    }
    auto plain = std::make_shared<rt::MovieClip>();  // the pending timeline was taken once
    EXPECT_EQ(clip->framesSeen, 5);
    EXPECT_TRUE(clip->childSeen);
    EXPECT_EQ(plain->totalFrames(), 1);
    EXPECT_FALSE(clip->entryPending());
    frames(2);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(MovieClipTest, StopAllMovieClipsStopsTheSubtree) {
    auto outer = std::make_shared<rt::MovieClip>();
    outer->setTimeline(sampleTimeline(), plainClips());
    auto inner = std::make_shared<rt::MovieClip>();
    inner->setTimeline(sampleTimeline(), plainClips());
    auto holder = make("holder");
    outer->addChild(holder);
    holder->addChild(inner);
    outer->stopAllMovieClips();
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    auto light = std::dynamic_pointer_cast<rt::MovieClip>(outer->getChildByName("myLight_mc1"));
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->isPlaying());
}

TEST_F(MovieClipTest, AnErrorInOneScriptLeavesTheOthersRunning) {
    std::vector<std::string> uncaught;
    loop.uncaughtErrorEvents().addEventListener(
        "uncaughtError", listen([&](rt::Event& e) {
            uncaught.push_back(e.as<rt::UncaughtErrorEvent>()->message);
            e.preventDefault();
        }));
    auto bad = std::make_shared<rt::MovieClip>(), good = std::make_shared<rt::MovieClip>();
    bad->setTimeline(sampleTimeline(), plainClips());
    good->setTimeline(sampleTimeline(), plainClips());
    bad->addFrameScript(2, [] { throw rt::Error("broken"); });
    int goodRuns = 0;
    good->addFrameScript(2, [&] { ++goodRuns; });
    frames(2);
    EXPECT_EQ(goodRuns, 1);
    EXPECT_EQ(uncaught, std::vector<std::string>{"broken"});
}

}  // namespace
