/*
 * Checks the battery, mute switch, network and URL wrappers over fake services. A test plants
 * state in a fake or changes it, then compares what the callbacks recorded. Battery and URL
 * answers arrive when the clock advances, while mute and network changes are reported within the
 * call that makes them. Repeated requests are a shared theme: battery and URL checks answer the
 * latest caller, and a second network start adds no second listener.
 */
#include <gtest/gtest.h>

#include "MobileKit/BatteryAPI.h"
#include "MobileKit/NetworkInfoAPI.h"
#include "MobileKit/VolumeAPI.h"
#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct DeviceMonitorsTest : ::testing::Test, NativeFixture {};

TEST_F(DeviceMonitorsTest, BatteryRecordsByPlatformAndState) {
    // iOS levels are fractions and are scaled up, so 0.5 becomes 50 and 1.0 becomes 100, while
    // Android levels are percentages already and 80 stays 80. States without a name of their own,
    // such as 0 and 7, share the text "Unknow", spelled that way in the record.
    struct Case {
        const char* os;
        double level;
        int64_t state;
        double percent;
        const char* type;
    } cases[] = {
        {"ios", 0.5, 2, 50, "Charging"},  {"android", 80, 1, 80, "NotCharging"},
        {"android", 100, 3, 100, "Full"}, {"android", 10, -1, 10, "NotSupported"},
        {"ios", 1.0, 0, 100, "Unknow"},   {"android", 5, 7, 5, "Unknow"},
    };
    for (const Case& c : cases) {
        rt::Json r = MobileKit::BatteryAPI::MakeRecord(c.os, c.level, c.state);
        EXPECT_DOUBLE_EQ(r["iBatteryLevel"].get<double>(), c.percent) << c.os << c.state;
        EXPECT_EQ(r["iBatteryStateIndex"], c.state);
        EXPECT_EQ(r["sBatteryStateType"], c.type);
    }
    // Through the service: two requests before the answer give one report, to the second.
    fake(n::battery::kId)->state()["level"] = 0.5;
    MobileKit::BatteryAPI api("ios", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    int first = 0;
    std::vector<rt::Json> second;
    api.GetBatteryInfo([&first](rt::Json) { ++first; });
    api.GetBatteryInfo([&second](rt::Json r) { second.push_back(r); });
    loop.advance(100);
    EXPECT_EQ(first, 0);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_DOUBLE_EQ(second[0]["iBatteryLevel"].get<double>(), 50);
}

TEST_F(DeviceMonitorsTest, MuteSwitchReportsChangesOnIosOnly) {
    auto volume = fake<rt::FakeVolume>(n::volume::kId);
    std::vector<std::string> states;
    MobileKit::VolumeAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    ios.SetMuteSwitchMonitor(true,
                             [&states](rt::Json r) { states.push_back(r["sVolumeStateType"]); });
    volume->setMuted(true);
    volume->setMuted(true);
    // The event is raised by hand with the state unchanged. Together with the doubled
    // setMuted(true) it must still give one "Mute", because the wrapper reports a change of state
    // and not each signal.
    volume->raise(std::string(n::volume::kMuted));
    volume->setMuted(false);
    EXPECT_EQ(states, (std::vector<std::string>{"Mute", "Unmute"}));
    // Both callbacks write to the same states vector, so the iOS monitor has to end before the
    // Android silence below can prove anything.
    ios.Dispose(" Test");

    states.clear();
    MobileKit::VolumeAPI android("android", lines());
    ASSERT_EQ(android.DoInit(), "InitFinish");
    android.SetMuteSwitchMonitor(
        true, [&states](rt::Json r) { states.push_back(r["sVolumeStateType"]); });
    volume->setMuted(true);
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(android.GetMuteSwitchInfo());
}

TEST_F(DeviceMonitorsTest, NetworkMonitorReportsAtOnceAndOnEachChange) {
    auto network = fake<rt::FakeNetwork>(n::network::kId);
    network->setNetwork(true, true);
    MobileKit::NetworkInfoAPI api("ios", lines());
    std::vector<std::pair<std::string, rt::Json>> reports;
    auto record = [&reports](std::string s, rt::Json r) { reports.emplace_back(s, r); };
    // Started before DoInit, the monitor answers at once with StartError and a null record.
    api.SetStartMonitor(true, record);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "StartError");
    EXPECT_TRUE(reports[0].second.is_null());

    reports.clear();
    ASSERT_EQ(api.DoInit(), "InitFinish");
    api.SetStartMonitor(true, record);
    // Each start reports the current network straight away, so two starts give two reports. The
    // single report after the later change shows that they did not leave two listeners behind.
    api.SetStartMonitor(true, record);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].second["bIsReachable"], true);
    EXPECT_EQ(reports[0].second["bIsWWAN"], true);
    EXPECT_EQ(reports[0].second["sNetInfo"], "");
    reports.clear();
    network->setNetwork(false, false);
    ASSERT_EQ(reports.size(), 1u);  // one listener
    EXPECT_EQ(reports[0].first, "NetworkChange");
    EXPECT_EQ(reports[0].second["bIsReachable"], false);
}

}  // namespace

#include "MobileKit/URLStatusMonitor.h"

namespace {

TEST_F(DeviceMonitorsTest, OnlyTheLastURLCheckCompletes) {
    fake(rt::native::urlmonitor::kId)->state()["urls"] = {{"http://down.test", false}};
    MobileKit::URLStatusMonitor monitor;
    std::vector<std::string> done;
    monitor.CheckURLStatus("http://up.test", [&done](bool ok) { done.push_back(ok ? "up" : "-"); });
    // This check begins before the clock has moved, so the first one is still open and its
    // callback is dropped. "down" is then the only entry.
    monitor.CheckURLStatus("http://down.test",
                           [&done](bool ok) { done.push_back(ok ? "up" : "down"); });
    loop.advance(100);
    EXPECT_EQ(done, std::vector<std::string>{"down"});
}

// The answer's own handler ends the check and frees the monitor's context while that context is
// still dispatching the answer; a completion may start the next check from inside it.
TEST_F(DeviceMonitorsTest, TheAnswerMayEndTheCheckAndStartTheNextFromItsCompletion) {
    // A shared pointer lets the completion release the monitor itself. Both lambdas capture it by
    // reference, so the variable has to outlive the clock advance.
    auto monitor = std::make_shared<MobileKit::URLStatusMonitor>();
    std::vector<std::string> done;
    monitor->CheckURLStatus("http://up.test", [&](bool ok) {
        // The second check starts while the first answer is still being handled, and its own
        // answer arrives within the same 100 ms advance. "up" is recorded after this call returns
        // and still comes first, so the new check does not complete inside the call that starts
        // it.
        monitor->CheckURLStatus("http://again.test", [&](bool again) {
            done.push_back(again ? "again" : "-");
            monitor.reset();  // the last owner lets go inside the completion
        });
        done.push_back(ok ? "up" : "-");
    });
    loop.advance(100);
    EXPECT_EQ(done, (std::vector<std::string>{"up", "again"}));
}

}  // namespace
