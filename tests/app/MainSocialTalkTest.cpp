/*
 * Checks how the shell fetches the social-talk module over HTTP, places it among its layers and
 * recovers when the load fails. A local web server hands out a package whose root names a class
 * compiled into this program, so a test can count the modules built and cast to their type. Tests
 * call Started before Serve, since Started works out the path that Serve registers, and then drive
 * the shared loop by hand until the load has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/EasyUI.h"
#include "ShellFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using testkit::Reply;

// The social-talk module's root as a package names it: compiled into this program.
class TestSocialTalkRoot : public OrbAPI::EasyUI {
    RT_OBJECT(TestSocialTalkRoot, OrbAPI::EasyUI)
public:
    TestSocialTalkRoot() { ++Made(); }
    // The count outlasts every instance and every test in the process; Started sets it back to
    // zero, so a test reads the number of modules built since then.
    static int& Made() {
        static int n = 0;
        return n;
    }
    void ezDoInit() override {
        OrbAPI::EasyUI::ezDoInit();
        ++inits;
    }
    int inits = 0;
};
// The string has to equal the root and symbol name in Serve's manifest, or the package would name
// a class that is not registered.
RT_REGISTER_CLASS("TestSocialTalkRoot", TestSocialTalkRoot);

class MainSocialTalk : public ShellFixture {
protected:
    RecordingMain& Started() {
        StartRoot();
        const rt::Json paths = ShippedSettings().value("paths", rt::Json::object());
        const std::string ext = paths.value("sModuleFileExt", ".pkg");
        // The same extension goes to the loader and into the served path, with ".pkg" as the
        // fallback for both.
        bc::PicLoader::SetModuleFileExt(ext);
        file = "/TH/LobbySWF/SocialTalkUI" + ext;
        root->g_mLobbyPathList->sSocialTalkFileName = web.url(file);
        TestSocialTalkRoot::Made() = 0;
        return *root;
    }
    void Serve() {
        const std::string manifest =
            R"({"root": "TestSocialTalkRoot", "symbols": {"TestSocialTalkRoot": {"frames": 1}}})";
        const rt::Bytes bytes = testpkg::pack(manifest);
        Reply r = Reply::text(std::string(bytes.begin(), bytes.end()));
        r.contentType = "application/octet-stream";
        // In the failure test this path already has a failing reply; the one registered last
        // counts.
        web.on(file, r);
    }
    // Runs the loop until the load has ended one way or the other.
    void Settle() {
        // The result of the wait is not checked, so callers have to assert the outcome themselves.
        loop.pumpUntil([&] { return root->g_mSocialTalkUI_main || !root->boxes.empty(); }, 20000);
        loop.runUntilIdle();
    }
    // One of the shell's own layers, put on the root when the start-up has not placed it yet.
    std::shared_ptr<rt::Sprite> Layer(const std::shared_ptr<rt::Sprite>& layer) {
        // A layer that is already on the root keeps its index, which the order checks rely on.
        if (layer->parent() != root.get()) root->addChild(layer);
        return layer;
    }

    testkit::TestWebServer web;
    std::string file;
};

TEST_F(MainSocialTalk, LoadedOnceAndPlacedDirectlyAboveTheMessageBoxes) {
    auto& m = Started();
    Serve();
    auto boxes = Layer(m.g_mMsgBoxLayer_mc);
    auto debug = Layer(m.g_mDebugLayer_mc);
    m.LoadSocialTalkUI();
    m.LoadSocialTalkUI();  // a second login while the first load runs: no second load
    Settle();
    ASSERT_NE(m.g_mSocialTalkUI_main, nullptr);
    EXPECT_EQ(TestSocialTalkRoot::Made(), 1);
    EXPECT_EQ(web.requestCount(), 1u);
    EXPECT_EQ(m.g_mSocialTalkUI_main->parent(), &m);
    // Indices are compared with the box layer and not with fixed numbers: with the boxes at 5 the
    // module must be at 6 and the debug layer above that.
    EXPECT_EQ(m.getChildIndex(m.g_mSocialTalkUI_main.get()), m.getChildIndex(boxes.get()) + 1);
    EXPECT_LT(m.getChildIndex(m.g_mSocialTalkUI_main.get()), m.getChildIndex(debug.get()));
    EXPECT_TRUE(m.g_mSocialTalkUI_main->visible());
    auto module = std::dynamic_pointer_cast<TestSocialTalkRoot>(m.g_mSocialTalkUI_main);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->inits, 1) << "its own set-up runs when it is added";

    // Back to the login screen and in again: hidden, then shown, never loaded again.
    m.EnterSocialTalkUI(false);
    EXPECT_FALSE(m.g_mSocialTalkUI_main->visible());
    m.LoadSocialTalkUI();
    loop.runUntilIdle();
    EXPECT_TRUE(m.g_mSocialTalkUI_main->visible());
    EXPECT_EQ(TestSocialTalkRoot::Made(), 1);
    EXPECT_EQ(web.requestCount(), 1u);
    EXPECT_TRUE(m.boxes.empty());
}

TEST_F(MainSocialTalk, FailuresShowTheirBoxAndTheNextLoginTriesAgain) {
    struct Case {
        const char* name;
        Reply reply;
        const char* box;
        const char* key;
        size_t requests;  // the first attempt and its retries
    };
    // A 404 is an answer, so the loader asks again and at least three requests arrive; a silent
    // server holds the single request open until the time-out.
    const Case cases[] = {
        {"missing", Reply::text("no", 404), "FileNotExist1", "MainMsg5", 3},
        {"silent", Reply::silence(), "Relogin", "MainMsg6", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Started();
        m.g_mLanguageObj["MainMsg5"] = "files missing";
        m.g_mLanguageObj["MainMsg6"] = "game stopped";
        web.on(file, c.reply);
        // The server's counter runs on through both cases, so each case measures from its own
        // start.
        const size_t before = web.requestCount();
        m.LoadSocialTalkUI();
        if (c.requests == 1) {
            // The server takes the request and never answers: the whole load's time-out ends it.
            ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() > before; }));
            // The two steps bracket a limit of about 5 s: no box may be up after 4900 ms, and
            // Settle picks it up after 5100 ms.
            loop.advance(4900);
            EXPECT_TRUE(m.boxes.empty());
            loop.advance(200);
        }
        Settle();
        ASSERT_EQ(m.boxes.size(), 1u);
        EXPECT_EQ(m.boxes[0].sType, c.box);
        EXPECT_EQ(m.boxes[0].sMeg, m.GetLanguageText(c.key) + "(Code:5)");
        EXPECT_EQ(m.boxes[0].iBtnMode, 0);
        // Both pointers have to be empty after a failure, so that the next login starts from
        // nothing.
        EXPECT_EQ(m.g_mSocialTalkUI_pldr, nullptr);
        EXPECT_EQ(m.g_mSocialTalkUI_main, nullptr);
        EXPECT_GE(web.requestCount() - before, c.requests);

        Serve();
        m.LoadSocialTalkUI();
        loop.pumpUntil([&] { return m.g_mSocialTalkUI_main != nullptr; });
        loop.runUntilIdle();
        EXPECT_NE(m.g_mSocialTalkUI_main, nullptr) << "a new login loads from the start";
        // The one box is still that of the failure; the successful load adds none.
        EXPECT_EQ(m.boxes.size(), 1u);
        stage.removeChild(root.get());
        root.reset();
    }
}

TEST_F(MainSocialTalk, SwitchedOffByTheBuildItIsNeverLoaded) {
    auto& m = Started();
    Serve();
    m.g_mOrbParam->bNeedSocialTalkUI = false;
    m.LoadSocialTalkUI();
    // Longer than the time-out in the silent case, so a load begun by mistake would have shown up
    // as a request by now.
    loop.advance(6000);
    EXPECT_EQ(m.g_mSocialTalkUI_pldr, nullptr);
    EXPECT_EQ(web.requestCount(), 0u);
}

}  // namespace
