/*
 * Checks how rt::EventDispatcher books, orders, skips and drops listeners. A case books listeners
 * on a dispatcher, sends an event through it and reads ping counters or a recorded list of strings
 * to see who ran. The parent pointer in Node forms the chain that the capture and bubble cases
 * walk; without a parent only the target itself is reached. Many handlers capture locals by
 * reference, so the counters, vectors and nodes have to stay alive for every dispatch that reaches
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/Kernel.h"

namespace {

// A dispatcher with a parent, standing in for a display object in a chain.
class Node : public rt::EventDispatcher {
public:
    // The parent is a bare pointer and has to outlive this node. The chain cases declare the root
    // first, so the nodes are destroyed from the leaf upwards.
    explicit Node(std::string n, Node* parent = nullptr) : name(std::move(n)), parent_(parent) {}
    // The dispatcher learns the next link of the chain from this override; null ends the chain.
    rt::EventDispatcher* eventParent() const override { return parent_; }
    void onPing(rt::Event&) { ++pings; }
    std::string name;
    int pings = 0;

private:
    Node* parent_;
};

TEST(EventDispatcherTest, ReAddingTheSameListenerKeepsOne) {
    Node n("n");
    // Lambdas can't be compared, so the Listener object carries the identity. Adding or removing
    // this one again means passing `bare` itself, not a second Listener built from the same
    // lambda.
    rt::Listener bare([&](rt::Event&) { ++n.pings; });
    n.addEventListener("ping", bare);
    n.addEventListener("ping", bare);
    n.addEventListener("ping", rt::Listener(&n, &Node::onPing));
    n.addEventListener("ping", rt::Listener(&n, &Node::onPing));
    // Four adds leave two entries, one bare and one member listener, so the single dispatch below
    // raises pings to 2.
    EXPECT_EQ(n.listenerCount("ping"), 2u);
    n.dispatchEvent("ping");
    EXPECT_EQ(n.pings, 2);
    // A newly built member listener matches the booked one, since object and member are compared.
    // No handle from the add has to be kept.
    n.removeEventListener("ping", rt::Listener(&n, &Node::onPing));
    n.removeEventListener("ping", bare);
    EXPECT_FALSE(n.hasEventListener("ping"));
}

TEST(EventDispatcherTest, ListenersOfOthersAreToldApartFromAnOwnersOwn) {
    Node n("n"), owner("owner"), other("other");
    EXPECT_FALSE(n.hasEventListenerBesides("ping", &owner));
    n.addEventListener("ping", rt::Listener(&owner, &Node::onPing));
    EXPECT_FALSE(n.hasEventListenerBesides("ping", &owner));
    EXPECT_TRUE(n.hasEventListenerBesides("ping", &other));
    // A bare lambda has no owner, so it counts as somebody else's listener whichever owner is
    // asked about.
    const rt::Listener bare([](rt::Event&) {});
    n.addEventListener("ping", bare);
    EXPECT_TRUE(n.hasEventListenerBesides("ping", &owner));
    n.removeEventListener("ping", bare);
    EXPECT_FALSE(n.hasEventListenerBesides("ping", &owner));
    // With nothing booked for the type the answer is false, even for a null owner.
    EXPECT_FALSE(n.hasEventListenerBesides("pong", nullptr));
}

// A short list (copied aside in place) and a long one alike.
TEST(EventDispatcherTest, ListenersChangedDuringDispatch) {
    // The first dispatch meets two listeners with 0 fillers and seven with 5, which covers both
    // ways of copying the list.
    for (int fillers : {0, 5}) {
        Node n("n");
        std::vector<std::string> order;
        rt::Listener second([&](rt::Event&) { order.push_back("second"); });
        rt::Listener added([&](rt::Event&) { order.push_back("added"); });
        // This handler runs in both dispatches. The second time, `second` is already gone and
        // `added` is already booked, so the removal finds nothing and the repeated add keeps one
        // entry.
        n.addEventListener("go", rt::Listener([&](rt::Event&) {
                               order.push_back("first");
                               // removed before its turn: skipped
                               n.removeEventListener("go", second);
                               // added during dispatch: waits for the next one
                               n.addEventListener("go", added);
                           }));
        for (int i = 0; i < fillers; ++i)
            n.addEventListener("go", rt::Listener([&](rt::Event&) { order.push_back("filler"); }));
        n.addEventListener("go", second);
        std::vector<std::string> expected{"first"};
        expected.insert(expected.end(), static_cast<size_t>(fillers), "filler");
        n.dispatchEvent("go");
        EXPECT_EQ(order, expected) << fillers;
        order.clear();
        // In the next dispatch `added` comes after the fillers, because it was booked last at the
        // same priority.
        expected.push_back("added");
        n.dispatchEvent("go");
        EXPECT_EQ(order, expected) << fillers;
    }
}

// A member listener is its object and its member: another member or another object is another
// listener, and each runs its own member on its own object.
TEST(EventDispatcherTest, AMemberListenerIsItsObjectAndItsMember) {
    // Two offers no lifetime, so the dispatcher can't tell when one is gone. Both objects are
    // declared before the node and outlive it.
    struct Two {
        void onPing(rt::Event&) { ++pings; }
        void onPong(rt::Event&) { ++pongs; }
        int pings = 0, pongs = 0;
    };
    Two a, b;
    Node n("n");
    n.addEventListener("go", rt::Listener(&a, &Two::onPing));
    n.addEventListener("go", rt::Listener(&a, &Two::onPing));
    n.addEventListener("go", rt::Listener(&a, &Two::onPong));
    n.addEventListener("go", rt::Listener(&b, &Two::onPing));
    // Four adds make three entries: the second repeats the first, while the other member and the
    // other object each count anew.
    EXPECT_EQ(n.listenerCount("go"), 3u);
    n.dispatchEvent("go");
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(a.pongs, 1);
    EXPECT_EQ(b.pings, 1);
    EXPECT_EQ(b.pongs, 0);
    n.removeEventListener("go", rt::Listener(&a, &Two::onPong));
    n.dispatchEvent("go");
    EXPECT_EQ(a.pings, 2);
    EXPECT_EQ(a.pongs, 1) << "the other member of the same object stays";
    EXPECT_EQ(b.pings, 2);
}

// The object hears once that a type gained its first listener and once that it lost its last,
// however the last one goes and however often the list empties and fills again.
TEST(EventDispatcherTest, TheFirstListenerAndTheLastAreToldOnceEach) {
    struct Told : Node {
        using Node::Node;
        std::vector<std::string> heard;
        // Writes each change as a sign and the type, so the order of gains and losses can be
        // compared as plain strings.
        void listeningChanged(std::string_view type, bool listening) override {
            heard.push_back(std::string(listening ? "+" : "-") + std::string(type));
        }
    };
    Told n("n");
    Node owner("owner");
    const rt::Listener ping(&owner, &Node::onPing);
    for (int round = 0; round < 2; ++round) {
        n.addEventListener("ping", ping);
        n.removeEventListener("ping", ping);
        // The second removal finds an empty list and must stay silent; each round adds just
        // "+ping" and "-ping".
        n.removeEventListener("ping", ping);
    }
    EXPECT_EQ(n.heard, (std::vector<std::string>{"+ping", "-ping", "+ping", "-ping"}));
    n.heard.clear();
    n.addEventListener("ping", ping);
    // Taking listeners off by owner empties the list too, so it has to report the loss like a
    // single removal. The same call further down finds nothing and reports nothing.
    n.removeEventListenersOf(&owner);
    n.addEventListener("ping", ping);
    n.removeEventListener("ping", ping);
    n.removeEventListenersOf(&owner);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"+ping", "-ping", "+ping", "-ping"}));
    n.heard.clear();
    // The last two go during a dispatch: one whose owner is gone, taken off by the other.
    auto gone = std::make_shared<Node>("gone");
    const rt::Listener dead = rt::Listener::weak(gone, &Node::onPing);
    n.addEventListener("ping", ping);
    n.removeEventListener("ping", ping);
    n.addEventListener("pong", dead);
    // Booked only after the next statement has replaced it. The handler captures `last` by
    // reference, so when it runs it takes off the very listener that is running.
    rt::Listener last([](rt::Event&) {});
    last = rt::Listener([&n, &dead, &last](rt::Event&) {
        n.removeEventListener("pong", dead);
        n.removeEventListener("pong", last);
    });
    n.addEventListener("pong", last);
    // The owner dies while its listener is still booked, so the dispatch meets a dead entry first
    // and then the handler that removes both. "-pong" must still be heard once.
    gone.reset();
    n.dispatchEvent("pong");
    EXPECT_FALSE(n.hasEventListener("pong"));
    n.addEventListener("tick", ping);
    n.removeAllEventListeners();
    EXPECT_EQ(n.heard, (std::vector<std::string>{"+ping", "-ping", "+pong", "-pong", "+tick",
                                                 "-tick"}));
}

TEST(EventDispatcherTest, PriorityThenRegistrationOrder) {
    Node n("n");
    std::vector<int> order;
    n.addEventListener("go", rt::Listener([&](rt::Event&) { order.push_back(1); }));
    // The arguments after the listener are the capture flag and the priority. Priority 5 puts this
    // one ahead of the listener added earlier; 1 and 3 share the default and keep their order of
    // adding.
    n.addEventListener("go", rt::Listener([&](rt::Event&) { order.push_back(2); }), false, 5);
    n.addEventListener("go", rt::Listener([&](rt::Event&) { order.push_back(3); }));
    n.dispatchEvent("go");
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST(EventDispatcherTest, WeakListenerDoesNotKeepItsOwnerAlive) {
    Node source("source");
    auto owner = std::make_shared<Node>("owner");
    std::weak_ptr<Node> watch = owner;
    source.addEventListener("ping", rt::Listener::weak(owner, &Node::onPing));
    source.dispatchEvent("ping");
    EXPECT_EQ(owner->pings, 1);
    owner.reset();
    // Expiry shows that the booked listener holds no share of the owner; a strong reference in it
    // would keep the Node alive here.
    EXPECT_TRUE(watch.expired());
    // The dead entry stops counting before any dispatch has had the chance to clear it away.
    EXPECT_FALSE(source.hasEventListener("ping"));
    source.dispatchEvent("ping");  // must not touch the dead owner
    EXPECT_EQ(source.listenerCount("ping"), 0u);
}

// A member listener left booked on a dispatcher that outlives its owner (a scroller freed with
// its wheel listener still on the shell's root): refused with a console line, never called, and
// no longer counted as listening. Owners that keep a lifetime are watched: every rt::Object, and
// any class that offers one.
struct PlainOwner {
    void onPing(rt::Event&) { ++pings; }
    std::weak_ptr<const void> lifetime() const { return life; }
    // Only the reference count matters, not the character. The member holds the sole strong
    // reference, so the weak pointers handed out expire with the owner; a copied PlainOwner would
    // share the mark and keep it alive.
    std::shared_ptr<const void> life = std::make_shared<const char>('\0');
    int pings = 0;
};

TEST(EventDispatcherTest, AListenerWhoseOwnerIsGoneIsRefused) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the former sink is kept and put back before the test
    // ends.
    const rt::Console::Sink before = rt::Console::setSink([&](std::string_view l) {
        lines.emplace_back(l);
    });
    Node source("source");
    auto object = std::make_unique<Node>("owner");
    auto plain = std::make_unique<PlainOwner>();
    source.addEventListener("ping", rt::Listener(object.get(), &Node::onPing));
    source.addEventListener("ping", rt::Listener(plain.get(), &PlainOwner::onPing));
    source.dispatchEvent("ping");
    EXPECT_EQ(object->pings, 1);
    EXPECT_EQ(plain->pings, 1);
    EXPECT_TRUE(lines.empty());
    object.reset();
    plain.reset();
    EXPECT_FALSE(source.hasEventListener("ping"));
    source.dispatchEvent("ping");  // the sanitized build sees any touch of the freed owners
    // An ASSERT, since the next check reads lines[0] and must not run on an empty vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"ping\" listener whose owner is gone is refused"), std::string::npos)
        << lines[0];
    EXPECT_EQ(source.listenerCount("ping"), 0u) << "dropped once refused";
    source.dispatchEvent("ping");
    EXPECT_EQ(lines.size(), 2u) << "one line each";
    rt::Console::setSink(before);
}

TEST(EventDispatcherTest, CaptureTargetAndBubblePhasesAlongTheChain) {
    Node root("root"), mid("mid", &root), leaf("leaf", &mid);
    std::vector<std::string> order;
    auto record = [&](Node& node, bool capture) {
        // `capture` is taken by value because it is a parameter and is gone by the time the
        // handler runs; `order` and `node` outlive the dispatch and are taken by reference.
        node.addEventListener("tap", rt::Listener([&order, &node, capture](rt::Event& e) {
                                  order.push_back(node.name + (capture ? ":capture" : ":") +
                                                  std::to_string(static_cast<int>(e.eventPhase())));
                                  EXPECT_EQ(e.currentTarget(), &node);
                              }),
                              capture);
    };
    for (Node* n : {&root, &mid, &leaf}) {
        record(*n, true);
        record(*n, false);
    }
    // The second argument makes the event bubble; without it the ":3" entries on mid and root
    // would be missing.
    rt::Event tap("tap", true);
    leaf.dispatchEvent(tap);
    EXPECT_EQ(tap.target(), &leaf);
    // Six listeners are booked but five run. Phase 1 goes down from the root, 2 is the target and
    // 3 climbs back; the leaf's capture listener is not called when the leaf is itself the target.
    EXPECT_EQ(order, (std::vector<std::string>{"root:capture1", "mid:capture1", "leaf:2", "mid:3",
                                               "root:3"}));
    EXPECT_TRUE(leaf.willTrigger("tap"));
}

TEST(EventDispatcherTest, StopPropagationFinishesTheCurrentNodeOnly) {
    Node root("root"), leaf("leaf", &root);
    std::vector<std::string> order;
    leaf.addEventListener("tap", rt::Listener([&](rt::Event& e) {
                              order.push_back("leaf1");
                              // Ends the walk along the chain but not the current node's list, so
                              // leaf2 still runs and root does not.
                              e.stopPropagation();
                          }));
    leaf.addEventListener("tap", rt::Listener([&](rt::Event&) { order.push_back("leaf2"); }));
    root.addEventListener("tap", rt::Listener([&](rt::Event&) { order.push_back("root"); }));
    rt::Event tap("tap", true);
    leaf.dispatchEvent(tap);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf1", "leaf2"}));

    order.clear();
    // Clears the leaf only. The root's listener stays booked, so its absence from the second
    // result shows that the immediate stop ends bubbling as well.
    leaf.removeAllEventListeners();
    leaf.addEventListener("tap", rt::Listener([&](rt::Event& e) {
                              order.push_back("only");
                              e.stopImmediatePropagation();
                          }));
    leaf.addEventListener("tap", rt::Listener([&](rt::Event&) { order.push_back("never"); }));
    rt::Event again("tap", true);
    leaf.dispatchEvent(again);
    EXPECT_EQ(order, (std::vector<std::string>{"only"}));
}

TEST(EventDispatcherTest, PreventDefaultOnlyForCancelableEvents) {
    Node n("n");
    n.addEventListener("key", rt::Listener([](rt::Event& e) { e.preventDefault(); }));
    // The third argument makes the event cancelable. dispatchEvent returns false once a handler
    // has prevented the default; for the plain event below the same handler has no effect and the
    // result is true.
    rt::Event cancelable("key", false, true);
    EXPECT_FALSE(n.dispatchEvent(cancelable));
    rt::Event plain("key");
    EXPECT_TRUE(n.dispatchEvent(plain));
}

}  // namespace

namespace {
TEST(EventDispatcherTest, ABareLambdaIsAListener) {
    rt::EventDispatcher d;
    int calls = 0;
    // The lambda converts to a Listener by itself, and the plain EventDispatcher serves without a
    // subclass.
    d.addEventListener("go", [&](rt::Event&) { ++calls; });
    d.dispatchEvent("go");
    EXPECT_EQ(calls, 1);
}
}  // namespace
