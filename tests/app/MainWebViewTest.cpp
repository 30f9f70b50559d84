/*
 * Opens pages from local test servers in the shell's web view and checks what the shell does with
 * the addresses they lead to. The form name given to ShowStageWebView decides the watch, the
 * loading pages and who hears of a later address. The fixture sets the configured web hosts to the
 * https server and hooks the lobby and login methods, so that their calls land in one list of
 * steps. Ready() has to come before Open(), and Open() before Follow(), which needs a view that
 * already exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MobileKit/RuntimeWebViewAPI.h"
#include "OrbAPI/EasyUI.h"
#include "Shell2Fixture.h"
#include "app/MsgWinUI.h"
#include "runtime/net/URLLoader.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestCertificates.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ServedModule.h"

namespace {

using testkit::Reply;

// A table module's root, for the pages that cover the table while they show.
class WebViewTableRoot : public OrbAPI::EasyUI {
    RT_OBJECT(WebViewTableRoot, OrbAPI::EasyUI)
};
// The module served in the game help test names its root in JSON, so this string and that one must
// agree.
RT_REGISTER_CLASS("WebViewTableRoot", WebViewTableRoot);

// The operator's web host is an https test server named "localhost"; a second, plain server on
// 127.0.0.1 stands for any other site a page may lead to.
class MainWebView : public Shell2Fixture {
protected:
    MainWebView() {
        // The https server uses a certificate made for this test, so the loader must know its CA
        // file before a page is opened.
        rt::URLLoader::setExtraCaFile(certs.caFile);
        for (const char* page :
             {"/mobile/mi/help.html", "/mobile/mi/close.html", "/mobile/mi/afterAvatarChange.html",
              "/mobile/mi/loginFinish.html", "/status_check", "/next.html"})
            web.on(page, Reply::html("<title>page</title>"));
        // The same path as on the operator's host, so that only the host tells the two pages
        // apart.
        other.on("/mobile/mi/close.html", Reply::html("<title>elsewhere</title>"));
        web.on("/gone.html", Reply::html("<title>gone</title>", 404));
        // The port is known only at run time, so the configured hosts are rewritten as
        // "localhost:" plus the port, in both the wan and lan entries of the four environments and
        // for the Zenda login.
        adjust = [this](rt::Json& s) {
            const std::string host = "localhost:" + std::to_string(web.port());
            for (const char* env : {"RR", "RC", "QA", "OL"}) {
                s["hosts"][env]["web"]["wan"] = host;
                s["hosts"][env]["web"]["lan"] = host;
            }
            s["paths"]["sZendaTestLoginHost"] = host;
        };
    }
    // The CA setting outlives the fixture, so it is cleared before the file it names is deleted.
    ~MainWebView() override {
        backend.reset();
        rt::URLLoader::setExtraCaFile({});
        std::filesystem::remove_all(certDir);
    }
    // Starts the shell and gives it a new backend and a new login screen on each call, so a test
    // may call it once per case. The hooked methods only record that they were called.
    Shell2Main& Ready(const std::string& platform = "android") {
        auto& m = Started();
        backendLines.clear();
        backend = std::make_shared<MobileKit::RuntimeWebViewAPI>(
            platform, [this](const std::string& line) { backendLines.push_back(line); });
        m.g_mWebView = backend;
        m.g_mLobbyParam->sPlatform = platform;
        m.g_mLobbyParam->sDeviceOS = "Android 14";
        for (const char* name : {"HiddenStoreBanner", "LeaveProfileUI", "SendGetPlayerInfo",
                                 "EnterMobileStore", "EnterWebMoreDespoit2"})
            Hook(*lobby, name);
        Hook(m, "NotifyZoneAction");
        login = std::make_shared<rt::Sprite>();
        for (const char* name : {"CheckYahooLoginProc", "CheckZendaLoginProc", "CheckRegsiterProc",
                                 "CheckHKRegsiterProc"})
            Hook(*login, name);
        m.g_mLoginUI_mc = login;
        return m;
    }
    std::string Own(const std::string& path) const { return web.url(path, "localhost"); }
    // Opens a page and waits until it shows (or its error box).
    void Open(Shell2Main& m, const std::string& url, const std::string& form) {
        m.ShowStageWebView(url, 10, 20, 100, 50, form);
        // An error box ends the wait too; otherwise a page that fails would hold the pump until it
        // gives up. The caller still has to check which of the two happened.
        ASSERT_TRUE(loop.pumpUntil([&] { return Shown(m) || !m.boxes.empty(); }));
        // Drops the steps of the opening itself, so Steps() afterwards tells only what the
        // followed link caused.
        steps.clear();
    }
    // The user follows a link on the shown page; waits for the page to arrive.
    void Follow(const std::string& url) {
        rt::WebView* view = backend->View();
        ASSERT_NE(view, nullptr);
        // Kept because an idle view proves nothing: before the new load begins it is idle too,
        // still at the old address.
        const std::string before = view->location();
        view->followLink(url);
        // A command page can make the shell drop or replace the view, which counts as arrival.
        // That test has to come first: the old pointer is read through only while the backend
        // still holds it.
        ASSERT_TRUE(loop.pumpUntil([&] {
            return backend->View() != view || (!view->loading() && view->location() != before);
        }));
    }
    // Reads the shell's own record, while ViewVisible() asks the backend; the close test wants the
    // two to agree.
    bool Shown(Shell2Main& m) const { return m.g_mWebStageViewObj["bIsShow"].get<bool>(); }
    bool ViewVisible() const { return backend->View() && backend->View()->visible(); }
    // Views the backend made afresh (a kept view is logged apart).
    long NewViews() const {
        return std::count_if(backendLines.begin(), backendLines.end(), [](const std::string& l) {
            return l.find("CreateWebView : CreateFinish") != std::string::npos &&
                   l.find("(kept)") == std::string::npos;
        });
    }

    // The order matters: the certificates are written into this directory, and the https server
    // below is built from them.
    std::filesystem::path certDir = dir / "certs";
    testkit::TestCertificates certs = testkit::TestCertificates::make(certDir, {"localhost"});
    testkit::TestWebServer web{certs.serverFiles()};
    testkit::TestWebServer other;
    std::shared_ptr<MobileKit::RuntimeWebViewAPI> backend;
    std::vector<std::string> backendLines;
    std::shared_ptr<rt::Sprite> login;
};

TEST_F(MainWebView, APageLoadsWithAWatchAndShowsOnItsRectangleWhenComplete) {
    auto& m = Ready();
    m.ShowStageWebView(Own("/mobile/mi/help.html"), 10, 20, 100, 50, "Achievement");
    // The watch name is "StageWebView&" plus the form, which is how a time-out knows the page it
    // belongs to.
    EXPECT_EQ(m.watchRecord()->sWatchProcess, "StageWebView&Achievement");
    EXPECT_FALSE(Shown(m));
    ASSERT_TRUE(loop.pumpUntil([&] { return Shown(m); }));
    // Page 4 while the web page loads, page 1 once it is complete.
    EXPECT_EQ(m.pages, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(m.watchRecord()->sWatchProcess, "");
    ASSERT_TRUE(ViewVisible());
    EXPECT_EQ(backend->View()->stage(), &stage);
    const double scale = m.bc_g_mGCTParam->iMobileScale;
    // The position is taken as given, while the width grows with the mobile scale.
    EXPECT_EQ(backend->View()->viewPort().x, 10);
    EXPECT_EQ(backend->View()->viewPort().width, 100 * scale);
    EXPECT_EQ(m.GetStageWebViewURL(), Own("/mobile/mi/help.html"));
    // Later pages report only location changes; this form asks for fresh player data.
    EXPECT_FALSE(backend->View()->hasEventListener("complete"));
    Follow(Own("/next.html"));
    EXPECT_EQ(Steps(), "SendGetPlayerInfo");

    // Android opens every page in a fresh view; iOS keeps one.
    EXPECT_EQ(NewViews(), 1);
    // The second open on Android raises the count from 1 to 2. The platform is then switched on
    // the same shell, and the third open leaves it at 2.
    Open(m, Own("/mobile/mi/help.html"), "Banner");
    EXPECT_EQ(NewViews(), 2);
    m.g_mLobbyParam->sPlatform = "ios";
    Open(m, Own("/mobile/mi/help.html"), "Banner");
    EXPECT_EQ(NewViews(), 2);
}

// A native web view (the owner reports the mode "native") covers the whole resized screen
// whatever rectangle the caller gives.
TEST_F(MainWebView, TheNativeModeCoversTheWholeScreen) {
    auto& m = Ready();
    auto owner = std::make_shared<rt::Object>();
    owner->setDynamicMethod("GetWebViewMode", [](const rt::Args&) { return rt::Value("native"); });
    m.scriptedOwner = owner;
    Open(m, Own("/mobile/mi/help.html"), "Banner");
    // Open() asked for 10, 20, 100, 50; none of these may survive in the record.
    const auto& rec = m.g_mWebStageViewObj;
    EXPECT_EQ(rec["iViewX"], 0);
    EXPECT_EQ(rec["iViewY"], 0);
    EXPECT_EQ(rec["iViewW"], m.bc_g_mGCTParam->iMobileResizeW);
    EXPECT_EQ(rec["iViewH"], m.bc_g_mGCTParam->iMobileResizeH);
    EXPECT_EQ(backend->View()->viewPort().width, 812);
}

TEST_F(MainWebView, TheGameHelpPageCoversTheTableUntilItCloses) {
    auto& m = Ready();
    testapp::ServedModule served;
    auto loader = served.Load(
        loop, dir / "served_table",
        R"({"root": "WebViewTableRoot", "symbols": {"WebViewTableRoot": {"frames": 1}}})");
    // The shell looks up its table under the current game type, so the module has to be stored
    // there.
    m.g_mGameUI_mc[m.g_mOrbParam->sGameType] = loader;
    auto table = loader->GetSwfControl();
    ASSERT_NE(table, nullptr);
    // The table is hidden only with this work name and the GameHelp form together; the two cases
    // at the end change one of them each.
    m.bc_g_mGCTParam->sNowWorkName = "GameUI";
    Open(m, Own("/mobile/mi/help.html"), "GameHelp");
    EXPECT_FALSE(table->visible());
    Follow(Own("/mobile/mi/close.html"));
    EXPECT_FALSE(Shown(m));
    EXPECT_TRUE(table->visible());

    // Away from the table, or for a page that does not cover it, the table is left alone.
    m.bc_g_mGCTParam->sNowWorkName = "LobbyUI";
    Open(m, Own("/mobile/mi/help.html"), "GameHelp");
    EXPECT_TRUE(table->visible());
    m.bc_g_mGCTParam->sNowWorkName = "GameUI";
    Open(m, Own("/mobile/mi/help.html"), "Achievement");
    EXPECT_TRUE(table->visible());
}

TEST_F(MainWebView, CloseAddressesAreCommandsOnlyOnTheOperatorsHost) {
    struct Case {
        const char* name;
        std::string link;
        const char* expected;
        int32_t autoBuy;
        bool staysShown;
    };
    // The operator's host and port stand in the query here, so a search through the whole address
    // would find them. Only the host part may decide.
    const std::string foreignLookalike =
        other.url("/mobile/mi/close.html") +
        "?go=chuzhi&product_id=12&via=localhost:" + std::to_string(web.port());
    // A value of -1 means the address had no product_id. With "12" the number is kept, while "abc"
    // still sets 0 and opens nothing. When go asks for the automatic match, the product is noted
    // but the store stays closed.
    const Case cases[] = {
        {"deposit and product", Own("/mobile/mi/close.html?go=chuzhi&product_id=12"),
         "HiddenStoreBanner, EnterMobileStore Lobby", 12, false},
        {"automatic match first", Own("/mobile/mi/close.html?go=peizhuo&product_id=3"),
         "HiddenStoreBanner, NotifyZoneAction {\"proto\":\"AUTOMATCH\"}", 3, false},
        {"product that is not a number", Own("/mobile/mi/close.html?product_id=abc"),
         "HiddenStoreBanner", 0, false},
        {"no query", Own("/mobile/mi/close.html"), "HiddenStoreBanner", -1, false},
        {"avatar page", Own("/mobile/mi/afterAvatarChange.html"),
         "HiddenStoreBanner, LeaveProfileUI, SendGetPlayerInfo", -1, false},
        {"another site", other.url("/mobile/mi/close.html?go=chuzhi&product_id=12"), "", -1, true},
        {"another site naming our host", foreignLookalike, "", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Ready();
        // A value other than 0, so that the reset by the deposit address can be seen.
        m.g_mPlayerParam->iDepositTime = 30;
        Open(m, Own("/mobile/mi/help.html"), "Banner");
        ASSERT_TRUE(Shown(m));
        Follow(c.link);
        EXPECT_EQ(Steps(), c.expected);
        EXPECT_EQ(m.g_iAutoBuy, c.autoBuy);
        EXPECT_EQ(Shown(m), c.staysShown);
        EXPECT_EQ(ViewVisible(), c.staysShown);
        if (std::string(c.name) == "deposit and product") {
            EXPECT_EQ(m.g_mPlayerParam->iDepositTime, 0);
        }
    }
}

TEST_F(MainWebView, LoginHandBackPagesCountOnlyFromTheOperatorsHost) {
    {
        auto& m = Ready();
        Open(m, Own("/mobile/mi/help.html"), "Register");
        Follow(Own("/mobile/mi/loginFinish.html?data=abc"));
        // The login screen gets the address whole, with its query, since the data it needs is in
        // there.
        EXPECT_EQ(Steps(), "CheckRegsiterProc " + Own("/mobile/mi/loginFinish.html?data=abc"));
    }
    {
        auto& m = Ready();
        Open(m, Own("/mobile/mi/help.html"), "YahooLogin");
        // An address with data on another host is passed over, and the form goes on waiting: the
        // next page on the operator's host still ends the login.
        Follow(other.url("/mobile/mi/close.html?data=abc"));
        EXPECT_EQ(Steps(), "");
        Follow(Own("/next.html?data=xyz"));
        EXPECT_EQ(Steps(), "CheckYahooLoginProc " + Own("/next.html?data=xyz"));
        // The hand-back's query carries the login: debug lines show the page without it.
        EXPECT_TRUE(Logged("LocationChange " + Own("/next.html")));
        EXPECT_FALSE(Logged("data=xyz"));
    }
    {
        // The hand-back page reached first ends the Yahoo login on its completion.
        auto& m = Ready();
        // Not opened through Open(), which waits for the page to show and then clears the steps;
        // here the hand-back itself is the step to wait for.
        m.ShowStageWebView(Own("/mobile/mi/loginFinish.html?data=q"), 0, 0, 480, 320, "YahooLogin");
        ASSERT_TRUE(loop.pumpUntil([&] { return !steps.empty(); }));
        EXPECT_EQ(Steps(), "CheckYahooLoginProc " + Own("/mobile/mi/loginFinish.html?data=q"));
    }
}

TEST_F(MainWebView, AZendaFailurePageShowsItsWordsAsPlainText) {
    auto& m = Ready();
    const std::string page =
        Own("/status_check?x=1&message=Bad%20pass%3F&data=tap_https://evil.example/_");
    m.ShowStageWebView(page, 0, 0, 0, 0, "ZendaLoginKey&ams");
    // This form has a watch name of its own, without the "StageWebView&" prefix and without the
    // "&ams" tail.
    EXPECT_EQ(m.watchRecord()->sWatchProcess, "ZendaLoginKey");
    ASSERT_TRUE(loop.pumpUntil([&] { return !m.boxes.empty(); }));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].sType, "Normal");
    // The space is decoded, the escaped "?" stays, and "&data=" never becomes a link.
    EXPECT_EQ(app::SplitMsgLink(m.boxes[0].sMeg).hasLink, false);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning and leaves the rest of the text open.
    EXPECT_EQ(m.boxes[0].sMeg.rfind("Bad pass%3F&", 0), 0u) << m.boxes[0].sMeg;
    EXPECT_EQ(m.pages.back(), 1);
}

TEST_F(MainWebView, ALoadErrorHidesTheViewAndShowsTheErrorBox) {
    {
        auto& m = Ready();
        m.ShowStageWebView(Own("/gone.html"), 0, 0, 480, 320, "Achievement");
        ASSERT_TRUE(loop.pumpUntil([&] { return !m.boxes.empty(); }));
        // A 404 counts as a load error although the server sent a complete page with it, and the
        // id shown is -1 rather than the status.
        EXPECT_EQ(m.boxes[0].sMeg, m.GetShownLanguageText("MainMsg14") + " errorID:-1");
        EXPECT_FALSE(Shown(m));
        EXPECT_EQ(m.pages.back(), 1);
        // The watch must end with the error, or its time-out would later add a second box.
        EXPECT_EQ(m.watchRecord()->sWatchProcess, "");
    }
    {
        // The cookie page never shows, takes no watch or loading page, and still reports failure.
        auto& m = Ready();
        m.ShowStageWebView(Own("/gone.html"), 0, 0, 1, 1, "LoginCookie");
        EXPECT_EQ(m.watchRecord()->sWatchProcess, "");
        EXPECT_TRUE(m.pages.empty());
        ASSERT_TRUE(loop.pumpUntil([&] { return !m.boxes.empty(); }));
        EXPECT_FALSE(ViewVisible());
        EXPECT_TRUE(m.pages.empty());
    }
    {
        // Without a backend nothing happens at all.
        auto& m = Started();
        m.ShowStageWebView(Own("/mobile/mi/help.html"), 0, 0, 480, 320, "Banner");
        EXPECT_TRUE(m.pages.empty());
        EXPECT_EQ(m.GetStageWebViewURL(), "");
    }
}

}  // namespace
