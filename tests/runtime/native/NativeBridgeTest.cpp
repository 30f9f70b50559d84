#include <gtest/gtest.h>

#include "runtime/kernel/Events.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/native/NativeBridge.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"

namespace n = rt::native;

namespace {

class NativeBridgeTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    rt::NativeBridge bridge;
};

// What a wrapper does first: make a context and ask whether its service is supported.
std::string probe(rt::NativeBridge& bridge, std::string_view id) {
    auto ctx = bridge.createExtensionContext(id);
    if (!ctx) return "missing";
    try {
        return ctx->call(n::kIsSupported).toBool() ? "supported" : "not supported";
    } catch (const rt::Error&) {
        return "missing";
    }
}

}  // namespace

TEST_F(NativeBridgeTest, NotSupportedAndMissingAreDistinctOutcomes) {
    EXPECT_EQ(probe(bridge, n::ads::kId), "missing") << "nothing installed";
    rt::FakeServices::installAll(bridge);
    EXPECT_EQ(probe(bridge, n::ads::kId), "supported");

    rt::FakeServices::find(bridge, n::ads::kId)->state()["supported"] = false;
    EXPECT_EQ(probe(bridge, n::ads::kId), "not supported");

    // An extension whose native part lacks the probe itself fails the probe with an error.
    rt::FakeServices::find(bridge, n::battery::kId)->lack(std::string(n::kIsSupported));
    EXPECT_EQ(probe(bridge, n::battery::kId), "missing");

    rt::FakeServices::install(bridge, rt::Json{{n::vibration::kId, "missing"}});
    EXPECT_EQ(probe(bridge, n::vibration::kId), "missing");
}

TEST_F(NativeBridgeTest, CallsFailAsErrorsNeverCrash) {
    auto fake = std::make_shared<rt::ScriptedExtension>("x.test");
    fake->fail("explode", "the service fell over", 42);
    bridge.install("x.test", fake);
    auto ctx = bridge.createExtensionContext("x.test");
    ASSERT_TRUE(ctx);
    struct Case {
        std::string function;
        int32_t id;
    };
    for (const Case& c :
         {Case{"explode", 42}, Case{"noSuchThing", rt::ExtensionContext::kNoSuchFunction}}) {
        try {
            ctx->call(c.function);
            ADD_FAILURE() << c.function << " did not fail";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.errorID(), c.id) << c.function;
        }
    }
    ctx->dispose();
    EXPECT_THROW(ctx->call(n::kIsSupported), rt::Error);
    EXPECT_EQ(fake->countOf("explode"), 1u);
}

TEST_F(NativeBridgeTest, ScriptedAnswersEventsAndDelaysFollowTheManualClock) {
    rt::Json script = rt::Json::parse(R"({
      "x.svc": {
        "state": {"level": 3},
        "functions": {
          "echo": {"result": {"first": "$0", "level": "$state.level"}},
          "next": {"answers": [1, 2]},
          "ask": {"result": null, "events": [
            {"after": 100, "status": {"code": "asked", "level": "$0"}},
            {"after": 250, "type": "x:done", "data": {"arg": "$1"}}]}
        }
      }
    })");
    ASSERT_TRUE(rt::FakeServices::install(bridge, script));
    auto ctx = bridge.createExtensionContext("x.svc");
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->call("echo", {"hi"}).toJson(), (rt::Json{{"first", "hi"}, {"level", 3}}));
    EXPECT_EQ(ctx->call("next").toInt(), 1);
    EXPECT_EQ(ctx->call("next").toInt(), 2);
    EXPECT_EQ(ctx->call("next").toInt(), 2) << "the last answer repeats";

    std::vector<std::string> seen;
    ctx->addEventListener(
        rt::StatusEvent::STATUS, rt::Listener([&](rt::Event& e) {
            auto* s = dynamic_cast<rt::StatusEvent*>(&e);
            seen.push_back(s->code + "/" + s->level + "@" + std::to_string(loop.getTimer()));
        }));
    ctx->addEventListener(
        "x:done", rt::Listener([&](rt::Event& e) {
            auto* s = dynamic_cast<rt::ServiceEvent*>(&e);
            seen.push_back("done " + s->text("arg") + "@" + std::to_string(loop.getTimer()));
        }));
    ctx->call("ask", {"warning", "b"});
    loop.advance(99);
    EXPECT_TRUE(seen.empty());
    loop.advance(200);
    EXPECT_EQ(seen, (std::vector<std::string>{"asked/warning@100", "done b@250"}));
}

TEST_F(NativeBridgeTest, RestartDisposesContextsAndDropsTheirPendingAnswers) {
    rt::FakeServices::installAll(bridge);
    auto ctx = bridge.createExtensionContext(n::battery::kId);
    int answers = 0;
    ctx->addEventListener(n::battery::kInfo, rt::Listener([&](rt::Event&) { ++answers; }));
    ctx->call("getBatteryInfo");
    EXPECT_EQ(bridge.liveContexts(), 1u);
    bridge.restart();
    EXPECT_TRUE(ctx->disposed());
    EXPECT_EQ(bridge.liveContexts(), 0u);
    loop.advance(1000);
    EXPECT_EQ(answers, 0);
}
