/*
 * Checks how display containers keep their child lists and which notices go out when children come
 * and go. Most tests build a small tree with the fixture's make, attach record to the objects of
 * interest, change the tree, and compare the shared log of "type:name" lines, where order matters
 * as much as content. The record helper logs an event only at its own target, so bubbling adds no
 * lines. Later tests leave the log aside and check lookups by name, index and dotted path, the
 * error numbers for bad arguments, and access to properties by name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DisplayFixture.h"

namespace {

using ContainerTest = DisplayFixture;

// The notices a move can cause, passed to record as a whole. The array behind a namespace-scope
// initializer_list lives as long as the list itself, so it may be handed on in any test.
const std::initializer_list<std::string_view> kNotes = {"added", "addedToStage", "removed",
                                                        "removedFromStage"};

// Only the object that was moved hears added or removed, since b and c keep their parents. The
// stage notices go to the whole subtree, parent first.
TEST_F(ContainerTest, AddingASubtreeToTheStageNotifiesParentBeforeChildren) {
    auto a = make("a"), b = make("b"), c = make("c");
    a->addChild(b);
    b->addChild(c);
    // Attached after the tree is built, so the notices from building it are not in the log.
    for (auto* o : {a.get(), b.get(), c.get()}) record(*o, kNotes);
    bool stageSetForChildren = false;
    // By the time the first object hears that it arrived, the stage must be set on the whole
    // subtree, so a listener may use its grandchildren at once.
    a->addEventListener("addedToStage", listen([&](rt::Event&) {
                            stageSetForChildren = c->stage() == stage.get();
                        }));

    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"added:a", "addedToStage:a", "addedToStage:b",
                                             "addedToStage:c"}));
    EXPECT_TRUE(stageSetForChildren);

    log.clear();
    // Removal notices go out before anything is detached: the deepest child still has its stage,
    // and a its parent, while c's listener runs. Both are null once removeChild has returned.
    bool stillThere = false;
    c->addEventListener("removedFromStage",
                        listen([&](rt::Event&) { stillThere = c->stage() && a->parent(); }));
    stage->removeChild(a.get());
    EXPECT_EQ(log, (std::vector<std::string>{"removed:a", "removedFromStage:a",
                                             "removedFromStage:b", "removedFromStage:c"}));
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(c->stage(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
}

// Moves skip their notices only while no display object listens: objects destroyed while
// listening, or that never listened, do not hide another's listener.
TEST_F(ContainerTest, NoticesStillReachAListenerAfterOtherListenersWentAway) {
    auto a = make("a");
    stage->addChild(a);
    record(*a, kNotes);
    // Each round destroys one object that still has listeners and one that never had any. If their
    // end were counted wrongly, the container could conclude that nobody listens and skip the
    // notices for a.
    for (int i = 0; i < 3; ++i) {
        auto gone = make("gone");
        gone->addEventListener("removed", listen([](rt::Event&) {}));
        gone->addEventListener("removedFromStage", listen([](rt::Event&) {}));
        make("quiet");
    }
    auto went = make("went");
    // Kept in a variable because adding and removing must name the same listener.
    const rt::Listener once = listen([](rt::Event&) {});
    went->addEventListener("added", once);
    went->removeEventListener("added", once);
    // This object dies after its listener was taken off, so its listener must not be discounted
    // twice, once at the removal and again at the destruction.
    went.reset();
    stage->removeChild(a.get());
    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"removed:a", "removedFromStage:a", "added:a",
                                             "addedToStage:a"}));
}

// Objects that listen to nothing are still reached by a capture listener above them, and by a
// listener given to them while the notices of their subtree run.
TEST_F(ContainerTest, StageNoticesOfQuietObjectsReachCaptureListenersAndLateListeners) {
    // Only root listens at first, from above the subtree that will be moved. The objects a, b and
    // c are left out of record on purpose, as their having no listeners is the condition under
    // test.
    auto root = make("root"), a = make("a"), b = make("b"), c = make("c");
    stage->addChild(root);
    a->addChild(b);
    b->addChild(c);
    for (std::string_view type : {"addedToStage", "removedFromStage"}) {
        // The final argument, true, asks for the capture phase, in which an ancestor hears an
        // event on its way down to the target. That is why the line for c from root comes before
        // c's own line.
        root->addEventListener(type, listen([this](rt::Event& e) {
                                   auto* target = static_cast<rt::DisplayObject*>(e.target());
                                   log.push_back("capture " + e.type() + ":" + target->name());
                               }),
                               true);
    }
    // c listens from the moment a hears it arrived.
    a->addEventListener("addedToStage", listen([&](rt::Event&) { record(*c, {"addedToStage"}); }));
    // c gets its listener while a is being notified and still hears its own notice, so the need to
    // notify an object has to be judged when its turn comes and not before the walk begins. It
    // listens for addedToStage only, so the removal adds nothing of its own for c.
    root->addChild(a);
    root->removeChild(a.get());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "capture addedToStage:a", "capture addedToStage:b", "capture addedToStage:c",
                       "addedToStage:c", "capture removedFromStage:a", "capture removedFromStage:b",
                       "capture removedFromStage:c"}));
}

// A child has one parent at a time, so adding it somewhere takes it out of its old place first.
// The removal notices therefore come before the added ones, even when the old and new parents are
// the same.
TEST_F(ContainerTest, MovingAndReAddingRunBothNotificationsAndPutTheChildOnTop) {
    auto holder = make("holder"), other = make("other"), x = make("x"), y = make("y");
    stage->addChild(holder);
    stage->addChild(other);
    holder->addChild(x);
    holder->addChild(y);
    record(*x, kNotes);

    holder->addChild(x);  // already there: removed and added again, on top
    EXPECT_EQ(log, (std::vector<std::string>{"removed:x", "removedFromStage:x", "added:x",
                                             "addedToStage:x"}));
    // Two children, x and y: x was at index 0 and is now behind y in the list, at index 1, which
    // is the top.
    EXPECT_EQ(holder->getChildIndex(x.get()), 1);

    log.clear();
    other->addChild(x);  // moving between containers on the stage
    EXPECT_EQ(log, (std::vector<std::string>{"removed:x", "removedFromStage:x", "added:x",
                                             "addedToStage:x"}));
    EXPECT_EQ(holder->numChildren(), 1);
    EXPECT_EQ(x->parent(), other.get());

    log.clear();
    auto offStage = make("off");
    // Leaving the stage still sends removedFromStage, but the new parent is not on it, so no
    // addedToStage follows.
    offStage->addChild(x);  // off the stage only the plain notifications go out
    EXPECT_EQ(log, (std::vector<std::string>{"removed:x", "removedFromStage:x", "added:x"}));
}

// Objects with nothing below them hear their own notices; a button's looks hear theirs with it.
TEST_F(ContainerTest, LeavesAndAButtonsLooksHearTheStageNotices) {
    // A shape has no child list and a button holds its looks apart from one, so both need their
    // own way to pass on stage notices. The look hears only the stage notices, after its button,
    // because the moves change the button's parent and not the look's.
    auto shape = make<rt::Shape>("shape");
    auto look = make<rt::Shape>("look");
    auto button = std::make_shared<rt::SimpleButton>(look);
    button->setName("button");
    for (auto* o : {static_cast<rt::DisplayObject*>(shape.get()), static_cast<rt::DisplayObject*>(look.get()),
                    static_cast<rt::DisplayObject*>(button.get())})
        record(*o, kNotes);
    stage->addChild(shape);
    stage->addChild(button);
    stage->removeChild(shape.get());
    stage->removeChild(button.get());
    EXPECT_EQ(log, (std::vector<std::string>{"added:shape", "addedToStage:shape", "added:button",
                                             "addedToStage:button", "addedToStage:look",
                                             "removed:shape", "removedFromStage:shape",
                                             "removed:button", "removedFromStage:button",
                                             "removedFromStage:look"}));
    // Taken off the stage by its own "added" listener: a leaf hears no addedToStage.
    log.clear();
    auto holder = make("holder");
    stage->addChild(holder);
    // Added after record's listener, so "added:shape" is logged before the shape is taken off
    // again. The holder is on the stage, so removedFromStage goes out although addedToStage never
    // did.
    shape->addEventListener("added", listen([&](rt::Event&) { holder->removeChild(shape.get()); }));
    holder->addChild(shape);
    EXPECT_EQ(log, (std::vector<std::string>{"added:shape", "removed:shape", "removedFromStage:shape"}));
}

// A path finds a clip as a clip only when it is one (a class made from a clip counts).
TEST_F(ContainerTest, APathGivesAClipOnlyForAClip) {
    // A derived class, to show that the type test accepts subclasses and does not compare exact
    // types.
    struct Card : rt::MovieClip {};
    auto root = make("root"), sprite = make("sprite");
    auto card = make<Card>("card");
    root->addChild(sprite);
    sprite->addChild(card);
    // The path does lead to an object here, but of the wrong kind. That gives null just as a
    // missing name does, so a caller cannot tell the two apart from the result.
    EXPECT_EQ(root->childAs<rt::MovieClip>("sprite"), nullptr);
    EXPECT_EQ(root->childAs<rt::MovieClip>("sprite.card"), card);
    EXPECT_EQ(root->childAs<rt::MovieClip>("sprite.none"), nullptr);
    EXPECT_EQ(root->childAs<rt::Sprite>("sprite.card"), card) << "other kinds as before";
}

// The container must not trust a child list or count taken before listeners ran, because they may
// remove siblings from it.
TEST_F(ContainerTest, ListenersMayChangeTheListWhileNotificationsRun) {
    auto a = make("a"), b = make("b"), c = make("c");
    a->addChild(b);
    a->addChild(c);
    record(*c, kNotes);
    // b takes its sibling off while the subtree arrives: c must not hear addedToStage.
    b->addEventListener("addedToStage", listen([&](rt::Event&) { a->removeChild(c.get()); }));
    // b is notified before c, and its listener removes c, which already had its stage by then. So
    // c hears that it left the stage without ever hearing that it arrived.
    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"removed:c", "removedFromStage:c"}));
    EXPECT_EQ(a->numChildren(), 1);

    // removeChildren over a list a listener shrinks
    auto d = make("d"), e = make("e");
    a->addChild(d);
    a->addChild(e);
    // The list is b, d, e when it is emptied. Removing d also removes e, so a loop that went on
    // with the old count would reach past the end. The parent check keeps the listener from
    // removing e when it is already gone, which would raise an error.
    d->addEventListener("removed", listen([&](rt::Event&) {
                            if (e->parent()) a->removeChild(e.get());
                        }));
    a->removeChildren();
    EXPECT_EQ(a->numChildren(), 0);
}

// Three kinds of error are told apart by number: 2150 for a child that would end up inside itself,
// 2025 for an object that is not a child, and 2006 for an index out of range. With b as the only
// child, index 1 is already one too far for a removal.
TEST_F(ContainerTest, ErrorsForBadChildrenAndIndexes) {
    auto a = make("a"), b = make("b"), stranger = make("s");
    a->addChild(b);
    struct Case {
        const char* what;
        std::function<void()> call;
        int32_t id;
    };
    std::vector<Case> cases = {
        {"add ancestor", [&] { b->addChild(a); }, 2150},
        {"add itself", [&] { a->addChild(a); }, 2150},
        {"remove stranger", [&] { a->removeChild(stranger.get()); }, 2025},
        {"index of stranger", [&] { a->getChildIndex(stranger.get()); }, 2025},
        {"addChildAt past end", [&] { a->addChildAt(stranger, 5); }, 2006},
        {"removeChildAt past end", [&] { a->removeChildAt(1); }, 2006},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw, which is a failure too. Without it a
            // missing check would pass unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.errorID(), c.id) << c.what;
        }
    }
    // The refused calls must leave the tree as it was; b could otherwise have lost its parent on
    // the way to the error.
    EXPECT_EQ(b->parent(), a.get());
}

// Two children share a name, and fun was added first, so lookups by name and by path return it and
// not dup. A path is walked one name at a time, and a step that finds nothing gives null rather
// than an error, also below a clip without children.
TEST_F(ContainerTest, ChildrenByNameIndexAndDottedPath) {
    auto bar = make("InfoBar_mc"), dup = make("Fun13_mc");
    auto fun = make<rt::MovieClip>("Fun13_mc");
    stage->addChild(bar);
    bar->addChild(fun);
    bar->addChild(dup);
    EXPECT_EQ(bar->getChildByName("Fun13_mc"), fun);  // the first one with the name
    EXPECT_EQ(stage->child("InfoBar_mc.Fun13_mc"), fun);
    EXPECT_EQ(stage->childAs<rt::MovieClip>("InfoBar_mc.Fun13_mc"), fun);
    for (const char* miss :
         {"InfoBar_mc.Nope", "Nope.Fun13_mc", "InfoBar_mc.Fun13_mc.deeper", "", "InfoBar_mc."})
        EXPECT_EQ(stage->child(miss), nullptr) << miss;

    // The order goes from fun, dup to dup, fun, and the swap turns it back, so index 0 is fun
    // again.
    bar->setChildIndex(dup.get(), 0);
    EXPECT_EQ(bar->getChildAt(0), dup);
    bar->swapChildren(dup.get(), fun.get());
    EXPECT_EQ(bar->getChildAt(0), fun);
    EXPECT_TRUE(stage->contains(fun.get()));
    // An object counts as containing itself.
    EXPECT_TRUE(fun->parent()->contains(fun.get()));
    EXPECT_FALSE(fun->contains(bar.get()));
    // The root is the topmost object below the stage, so bar and not the stage itself.
    EXPECT_EQ(fun->root(), bar.get());
}

// A long list looked up again and again finds, after every kind of change to the list or to a
// child's name, the child a scan from the front would find.
TEST_F(ContainerTest, ALongListLookedUpRepeatedlyFollowsEveryChange) {
    auto bar = make("Bar_mc");
    std::vector<std::shared_ptr<rt::Sprite>> kids;
    for (int i = 0; i < 24; ++i) {
        kids.push_back(make("Kid" + std::to_string(i) + "_mc"));
        bar->addChild(kids.back());
    }
    // Asks eight times and returns only the last answer, so an answer that goes wrong after the
    // first lookup is caught as well.
    auto lookups = [&](std::string_view name) {
        std::shared_ptr<rt::DisplayObject> found;
        for (int i = 0; i < 8; ++i) found = bar->getChildByName(name);
        return found;
    };
    // Repeated lookups come before the first change, one for a hit and one for a miss, so that the
    // later cases would expose an answer remembered from here.
    ASSERT_EQ(lookups("Kid20_mc"), kids[20]);
    ASSERT_EQ(lookups("Nope"), nullptr);

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::string name;
        std::function<std::shared_ptr<rt::DisplayObject>()> expected;
    };
    auto twin = make("Kid5_mc");
    // The cases run in this order and build on each other. For "Kid5_mc" the first match goes from
    // twin at the front, to kids[5] once twin is moved last, to twin again after the swap gives it
    // the earlier place, and back to kids[5] when twin is removed. Reordering or dropping a case
    // changes what the following ones should expect.
    const Case cases[] = {
        {"a child renamed away", [&] { kids[3]->setName("Gone"); }, "Kid3_mc",
         [] { return nullptr; }},
        {"a child renamed to a looked-up name", [&] { kids[1]->setName("Kid9_mc"); }, "Kid9_mc",
         [&] { return kids[1]; }},
        {"a namesake added in front", [&] { bar->addChildAt(twin, 0); }, "Kid5_mc",
         [&] { return twin; }},
        {"the front namesake moved behind the first",
         [&] { bar->setChildIndex(twin.get(), bar->numChildren() - 1); }, "Kid5_mc",
         [&] { return kids[5]; }},
        {"two children swapped", [&] { bar->swapChildren(twin.get(), kids[5].get()); },
         "Kid5_mc", [&] { return twin; }},
        {"the first namesake removed", [&] { bar->removeChild(twin.get()); }, "Kid5_mc",
         [&] { return kids[5]; }},
        {"a removed child", [&] { bar->removeChild(kids[20].get()); }, "Kid20_mc",
         [] { return nullptr; }},
        {"a child renamed while off the list",
         [&] {
             // The new name is given while the child has no parent, so the container can learn of
             // it only when the child is added back.
             kids[20]->setName("Back_mc");
             bar->addChild(kids[20]);
         },
         "Back_mc", [&] { return kids[20]; }},
    };
    for (const Case& c : cases) {
        const uint32_t version = bar->childrenVersion();
        c.apply();
        // A handle kept at the old version must be looked up again.
        EXPECT_NE(bar->childrenVersion(), version) << c.change;
        // Read after the change and before the lookups, to show that lookups leave the version
        // alone. If they raised it, kept handles would go stale without cause.
        const uint32_t changed = bar->childrenVersion();
        EXPECT_EQ(lookups(c.name), c.expected()) << c.change;
        EXPECT_EQ(bar->child(c.name), c.expected()) << c.change;
        EXPECT_EQ(bar->childrenVersion(), changed) << "looking up changes nothing: " << c.change;
    }
}

TEST_F(ContainerTest, PropertiesAreReachableByName) {
    auto s = make("s");
    // The value 0.5 is exact in binary and within range for alpha as well, so one number serves
    // all six properties.
    for (const char* p : {"x", "y", "scaleX", "scaleY", "rotation", "alpha"}) {
        ASSERT_TRUE(s->setProperty(p, 0.5)) << p;
        EXPECT_DOUBLE_EQ(s->getProperty(p).toDouble(), 0.5) << p;
    }
    EXPECT_TRUE(s->setProperty("visible", false));
    EXPECT_FALSE(s->visible());
    EXPECT_TRUE(s->setProperty("name", "renamed"));
    EXPECT_EQ(s->name(), "renamed");
    stage->addChild(s);
    // The name was set through the property, and the lookup by a bound method finds it, so both
    // ways reach the same state as the direct calls.
    EXPECT_EQ(stage->callMethod("getChildByName", {"renamed"}).objectPtr(), s.get());
    EXPECT_EQ(stage->getProperty("numChildren").toInt(), 1);
}

}  // namespace
