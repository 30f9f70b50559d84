/*
 * Checks two things the shell does around play: the load time report it sends by GET to each
 * listed address, and the prompt that asks a guest without a linked account to register.
 * StartRecordITLog opens a measurement and SendReportITLog closes it by sending, unless the switch
 * or the time threshold holds the report back. The tests advance the loop's clock by known amounts
 * and compare the queries that reach a local server. Started may be called several times in one
 * test, and the server and the local save carry over between those roots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MobileKit/ApplicationAPI.h"
#include "ShellFixture.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "testkit/TestWebServer.h"

namespace {

namespace n = rt::native;
using testkit::Reply;

class MainLoadReport : public ShellFixture {
protected:
    // Sets reporting up so that it sends right away: switch on, threshold 0 and two addresses. One
    // report therefore makes two requests, and the counts in the tests go up in twos.
    RecordingMain& Started() {
        StartRoot();
        web.on("/a/report", Reply::text("ok"));
        web.on("/b/report", Reply::text("ok"));
        auto& info = *root->g_mMainInfo;
        info.sReportItLogURL = rt::Json::array({web.url("/a/report"), web.url("/b/report")});
        info.bIsReportITLog = "1";
        info.iNeedReportITLogTime = 0;
        return *root;
    }
    // Pumps until `n` report lines have arrived in all, then a little longer for stray ones.
    std::vector<testkit::LoggedRequest> Received(size_t count) {
        // With a count of 0 the condition holds at once, so only the short wait below remains;
        // that is how tests check that nothing was sent. The result holds all requests since the
        // test began, so callers compare with an earlier count.
        loop.pumpUntil([&] { return web.requestCount() >= count; }, count ? 5000 : 0);
        loop.pumpUntil([] { return false; }, 50);
        return web.requests();
    }
    // Numbers are not padded with zeros: month 4, day 3 at 09:05:07 gives "4/3_9:5:7".
    std::string When() {
        const rt::LocalTime t = loop.clock().localTime();
        return std::to_string(t.month) + "/" + std::to_string(t.day) + "_" +
               std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
               std::to_string(t.seconds);
    }

    testkit::TestWebServer web;
};

TEST_F(MainLoadReport, OneGetLinePerAddressWithTheWholeReportText) {
    rt::NativeBridge bridge;
    rt::FakeServices::installAll(bridge);
    auto app = rt::FakeServices::find<rt::ScriptedExtension>(bridge, n::application::kId);
    // The fake's device data is filled in before DoInit runs, so it is in place whenever the
    // service first reads it.
    app->state()["deviceInfo"]["sName"] = "PhoneX";
    app->state()["deviceInfo"]["sManufacturer"] = "Maker";
    app->state()["deviceInfo"]["sModel"] = "M1";
    app->state()["osInfo"] = {{"sName", "iOS"}, {"sType", "ios"}, {"sVersion", "12.4.1"}};
    auto api = std::make_shared<MobileKit::ApplicationAPI>("ios");
    ASSERT_EQ(api->DoInit(), "InitFinish");

    auto& m = Started();
    m.g_mApplicationAPI = api;
    m.g_mPlayerParam->iHstID = 77;
    m.bc_g_mGCTParam->sClientVer = "2.0.15";
    m.StartRecordITLog("Test");
    // Read before the clock moves, so it names the moment at which the measurement opened.
    const std::string start = When();
    loop.advance(3000);
    m.SendReportITLog("Load_Lang_OK", "Test");
    auto got = Received(2);
    ASSERT_EQ(got.size(), 2u);
    // Sent in list order without waiting, so they may arrive in either order.
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    // Dots in versions are sent as underscores: 2.0.15 becomes 2_0_15 and 12.4.1 becomes 12_4_1.
    // The 3000 ms are exactly the advance above.
    const std::string query = "HstID=77&StartTime=" + start + "&EndTime=" + When() +
                              "&LoadTime=3000ms&Ver=2_0_15&mobileData=name=PhoneX&man=Maker"
                              "&model=M1&OSname=iOS&OStype=ios&OSver=12_4_1&Load_Lang_OK&Akamai";
    EXPECT_EQ(got[0].path, "/a/report");
    EXPECT_EQ(got[1].path, "/b/report");
    for (const auto& r : got) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.query, query);
    }

    // The report closed the measurement: the next one measures from the start of the run and
    // carries only an end time; without an application service the device text is empty.
    m.g_mApplicationAPI.reset();
    m.SendReportITLog("", "Test");
    const auto again = Received(4);
    ASSERT_EQ(again.size(), 4u);
    // Read after the requests have arrived, so the comparison relies on the loop's clock standing
    // still while Received pumps.
    const int64_t sinceStart = loop.clock().processMs();
    // No sorting is needed here: entries 0 and 1 belong to the first report, and both addresses
    // get the same query. The empty name leaves no field of its own behind.
    EXPECT_EQ(again[2].query, "HstID=77&EndTime=" + When() + "&LoadTime=" +
                                  std::to_string(sinceStart) + "ms&Ver=2_0_15&mobileData=&Akamai");
}

TEST_F(MainLoadReport, SwitchAndThresholdDecideAndASkippedReportStaysOpen) {
    struct Case {
        const char* sSwitch;
        bool sent;
    };
    // The switch is a text: empty, blank and zero in either spelling mean off, while "1" and "yes"
    // mean on.
    for (const Case& c : {Case{"0", false}, Case{"", false}, Case{"  ", false}, Case{"0.0", false},
                          Case{"1", true}, Case{"yes", true}}) {
        SCOPED_TRACE(std::string("switch '") + c.sSwitch + "'");
        auto& m = Started();
        // The server is shared by all rows, so each one counts from the number it starts with.
        const size_t before = web.requestCount();
        m.g_mMainInfo->bIsReportITLog = c.sSwitch;
        m.StartRecordITLog();
        m.SendReportITLog("Load_Patch_OK", "Test");
        EXPECT_EQ(Received(c.sent ? before + 2 : 0).size() - before, c.sent ? 2u : 0u);
    }

    auto& m = Started();
    const size_t before = web.requestCount();
    // The threshold is in seconds and a report that just reaches it is sent: 2900 ms is held back,
    // 2900 + 100 = 3000 ms goes out.
    m.g_mMainInfo->iNeedReportITLogTime = 3;
    m.StartRecordITLog();
    loop.advance(2900);
    m.SendReportITLog("Load_Patch_OK", "Test");
    EXPECT_EQ(Received(0).size(), before);
    loop.advance(100);
    m.SendReportITLog("Load_Patch_OK", "Test");
    const auto got = Received(before + 2);
    ASSERT_EQ(got.size(), before + 2);
    // The start time is still there because the skipped report did not close the measurement; a
    // closed one would send only an end time.
    EXPECT_NE(got.back().query.find("&StartTime="), std::string::npos);
    EXPECT_NE(got.back().query.find("&LoadTime=3000ms"), std::string::npos);

    // Before the lobby patch list names any address nothing goes out.
    m.g_mMainInfo->sReportItLogURL = rt::Json::array();
    m.SendReportITLog("Load_Lang_OK", "Test");
    EXPECT_EQ(Received(0).size(), before + 2);
}

TEST_F(MainLoadReport, BindPromptForAnUnlinkedGuestOncePerRunAndDay) {
    struct Case {
        const char* from;
        const char* linked;
        int32_t days;
        size_t boxes;
    };
    // Only the first row meets all conditions. The second has no day of continuous login, and the
    // last two use 6 days so that the link or the kind of login alone holds the prompt back.
    const Case cases[] = {
        {"LOGIN_FROM_UDID", "0", 1, 1},
        {"LOGIN_FROM_UDID", "0", 0, 0},
        {"LOGIN_FROM_UDID", "1", 6, 0},
        {"LOGIN_FROM_ACCOUNT_PASSWORD", "0", 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.linked + " " + std::to_string(c.days));
        auto& m = Started();
        m.g_mPlayerParam->sLoginFrom = c.from;
        m.g_mPlayerParam->sIsAccountLink = c.linked;
        m.g_mPlayerParam->continuousLogin = c.days;
        m.EnterServiceUdidGoUI();
        m.EnterServiceUdidGoUI();  // back from a second table the same day
        ASSERT_EQ(m.boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(m.boxes[0].sType, "EnterServiceUdidGoUI");
            EXPECT_EQ(m.boxes[0].iBtnMode, 1);
            EXPECT_NE(m.boxes[0].sMeg.find("\nท่านสามารถสมัครเป็นสมาชิกถาวร"), std::string::npos);
            EXPECT_TRUE(m.isOpen);
        }
    }

    // The day is kept in the local save: a new run on the same day shows nothing, another day
    // shows it again.
    auto& m = Started();
    m.g_mPlayerParam->sLoginFrom = "LOGIN_FROM_UDID";
    m.g_mPlayerParam->continuousLogin = 2;
    // Brings in the day saved by the rows above, which ran in this same test, so the new root
    // knows that today's prompt was already shown.
    m.LoadLocalSetting();
    m.EnterServiceUdidGoUI();
    EXPECT_TRUE(m.boxes.empty());
    m.bc_g_mLocalSetting->isOpneDay = "2001/1/1";  // as if the last check was on another day
    // Clears the flag for this run, so that only the changed day decides whether the prompt comes
    // again.
    m.isOpen = false;
    m.EnterServiceUdidGoUI();
    EXPECT_EQ(m.boxes.size(), 1u);
}

}  // namespace
