/*
 * Drives rt::Navigation through its static calls and checks the answers it returns, the records it
 * keeps and the lines it prints. The records, the installed schemes and the print switch outlive a
 * single call, so the tests set the schemes they need and clear the records before or after use.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/kernel/Console.h"
#include "runtime/native/Navigation.h"

namespace {

using Kind = rt::NavigationRecord::Kind;

TEST(Navigation, RecordsWhereEachAddressWouldGo) {
    rt::Navigation::clearRecords();
    rt::Navigation::setInstalledSchemes({"orbsibling"});
    struct Case {
        const char* url;
        Kind kind;
        bool opened;
    } cases[] = {
        {"https://web.example/help?x=1", Kind::Browser, true},
        {"itms-apps://apps.apple.com/app/id123", Kind::Store, true},
        {"market://details?id=com.example.game", Kind::Store, true},
        {"https://play.google.com/store/apps/details?id=x", Kind::Store, true},
        {"orbsibling://callme?data=test", Kind::App, true},
        {"notinstalled://callme", Kind::App, false},
        {"file:///etc/passwd", Kind::App, false},
        {"javascript://x", Kind::App, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Navigation::navigateToURL(c.url), c.opened) << c.url;
        // back() on an empty container is undefined, so a missing record has to end the test here.
        ASSERT_FALSE(rt::Navigation::records().empty());
        EXPECT_EQ(rt::Navigation::records().back().kind, c.kind) << c.url;
    }
    // Refused addresses are recorded as well: eight cases leave eight records.
    EXPECT_EQ(rt::Navigation::records().size(), std::size(cases));
}

TEST(Navigation, CanOpenProbesAreAnsweredFromTheInstalledSchemes) {
    rt::Navigation::clearRecords();
    rt::Navigation::setInstalledSchemes({"orbsibling"});
    EXPECT_TRUE(rt::Navigation::canOpenURL("orbsibling://callme?data=test"));
    EXPECT_FALSE(rt::Navigation::canOpenURL("othergame://callme?data=test"));
    EXPECT_TRUE(rt::Navigation::canOpenURL("https://web.example/"));
    ASSERT_EQ(rt::Navigation::records().size(), 3u);
    // Index 1 is the othergame question, so a probe answered with no still leaves a record.
    EXPECT_EQ(rt::Navigation::records()[1].kind, Kind::Probe);
    EXPECT_FALSE(rt::Navigation::records()[1].result);
}

}  // namespace

namespace {

TEST(Navigation, PrintedRequestsShowTheAddressWithoutItsQueryOrFragment) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so the earlier sink has to be back in
    // place before this test returns.
    auto previous = rt::Console::setSink([&](std::string_view line) { lines.emplace_back(line); });
    rt::Navigation::setInstalledSchemes({"orbgame"});
    rt::Navigation::setPrintToConsole(true);
    rt::Navigation::navigateToURL("orbgame://open?data=eyJrZXkiOiJTRUNSRVQifQ==#frag");
    rt::Navigation::navigateToURL("https://example.com/page");
    rt::Navigation::setPrintToConsole(false);
    rt::Console::setSink(previous);
    rt::Navigation::clearRecords();
    ASSERT_EQ(lines.size(), 2u);
    // The empty path is printed as a slash, and the query and the fragment are each replaced by
    // three stars.
    EXPECT_EQ(lines[0], "navigation: app orbgame://open/?***#*** -> yes");
    EXPECT_EQ(lines[1], "navigation: browser https://example.com/page -> yes");
}

}  // namespace
