// A manual-clock stage with a stand-in root object and a display layer, the test web server, and
// module packages packed in memory whose root classes are compiled into this test program and
// registered by name, as the system's modules are. Each root records its init and dispose calls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/EasyUI.h"
#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace modtest {

// What the module roots of this program were asked to do, in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A module root as the system's modules have them: a screen with its own DisposeUI. Its
// constructor makes a picture loader, so the loader belongs to the module's class domain.
class TestModuleRoot : public OrbAPI::EasyUI {
    RT_OBJECT(TestModuleRoot, OrbAPI::EasyUI)
public:
    TestModuleRoot() : inner(std::make_shared<bc::PicLoader>()) {}
    void ezDoInit() override { Calls().push_back("ezDoInit"); }
    void DisposeUI(std::string_view sName) override {
        Calls().push_back("DisposeUI(" + std::string(sName) + ")");
        EasyUI::DisposeUI(sName);
    }
    std::shared_ptr<bc::PicLoader> inner;
};

// A root that only knows Dispose with a caller's name.
class DisposeOnlyRoot : public rt::MovieClip {
    RT_OBJECT(DisposeOnlyRoot, rt::MovieClip)
public:
    static void bindMembers(rt::ClassBinder<DisposeOnlyRoot>& b) {
        b.method("Dispose", &DisposeOnlyRoot::Dispose);
    }
    void Dispose(const std::string& sName) { Calls().push_back("Dispose(" + sName + ")"); }
};

// A root whose DisposeUI fails and whose Dispose takes no name: the release falls through.
class FailingDisposeRoot : public rt::MovieClip {
    RT_OBJECT(FailingDisposeRoot, rt::MovieClip)
public:
    static void bindMembers(rt::ClassBinder<FailingDisposeRoot>& b) {
        b.method("DisposeUI", &FailingDisposeRoot::DisposeUI);
        b.method("Dispose", &FailingDisposeRoot::Dispose);
    }
    void DisposeUI(const std::string&) {
        Calls().push_back("DisposeUI failed");
        throw rt::Error(1, "Error", "broken");
    }
    void Dispose() { Calls().push_back("Dispose()"); }
};

// A root without any dispose operation.
class BareRoot : public rt::MovieClip {
    RT_OBJECT(BareRoot, rt::MovieClip)
};

RT_REGISTER_CLASS("TestModuleRoot", TestModuleRoot);
RT_REGISTER_CLASS("DisposeOnlyRoot", DisposeOnlyRoot);
RT_REGISTER_CLASS("FailingDisposeRoot", FailingDisposeRoot);
RT_REGISTER_CLASS("BareRoot", BareRoot);

// A module package whose root symbol is `root`.
inline rt::Bytes ModulePackage(const std::string& root) {
    return testpkg::pack(R"({"root": ")" + root + R"(", "symbols": {")" + root +
                         R"(": {"frames": 2}}})");
}

inline rt::Bytes Picture(int w = 4, int h = 3) {
    return testpics::makePng(w, h, [](int x, int) { return x < 2 ? 0xffff0000 : 0xff00ff00; });
}

inline testkit::Reply Served(const rt::Bytes& bytes) {
    testkit::Reply r = testkit::Reply::text(std::string(bytes.begin(), bytes.end()));
    r.contentType = "application/octet-stream";
    return r;
}

struct ModuleStage : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    testkit::TestWebServer web;
    rt::Console::Sink previousSink;

    void SetUp() override {
        previousSink = rt::Console::setSink([](std::string_view) {});
        shell->setName("Main");
        stage->addChild(shell);
        stage->addChild(layer);
        Calls().clear();
    }
    void TearDown() override { rt::Console::setSink(previousSink); }
};

}  // namespace modtest
