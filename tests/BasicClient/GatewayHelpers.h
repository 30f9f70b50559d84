// What the core's tests do with the test gateway: connect a core to it and read the server-log
// lines it received. Shared by every fixture that talks to a gateway, so a fix lands everywhere.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicClient/BasicClient.h"
#include "runtime/kernel/EventLoop.h"
#include "testkit/TestGateway.h"

namespace coretest {

// Connects the core and waits (in real time) for its connected event and for the gateway to
// accept this very connection: after a reconnect the gateway may still hold the old one.
inline void connectCore(bc::BasicClient& client, rt::EventLoop& loop, testkit::TestGateway& gw) {
    const size_t accepted = gw.connectionCount();
    client.bcDoSocketConnect(false, "127.0.0.1", gw.port());
    ASSERT_TRUE(loop.pumpUntil([&] { return client.bcGetSocketConnected(); }));
    ASSERT_TRUE(gw.waitForConnections(loop, accepted + 1));
}

// Every log packet (GCT2GWY_REQ_LOG) the gateway received, in order, and their "msg" texts.
inline std::vector<rt::Json> reportPackets(const testkit::TestGateway& gw) {
    std::vector<rt::Json> out;
    for (const auto& t : gw.received()) {
        auto j = rt::Json::parse(t, nullptr, false);
        if (j.is_object() && j.value("proto", "") == "GCT2GWY_REQ_LOG") out.push_back(j);
    }
    return out;
}

inline std::vector<std::string> reportLines(const testkit::TestGateway& gw) {
    std::vector<std::string> out;
    for (const auto& j : reportPackets(gw)) out.push_back(j.value("msg", ""));
    return out;
}

// Waits until at least `n` log lines arrived, then a little longer so that a line too many
// would show; returns them all.
inline std::vector<std::string> awaitReportLines(rt::EventLoop& loop, testkit::TestGateway& gw,
                                                 size_t n) {
    EXPECT_TRUE(loop.pumpUntil([&] { return reportLines(gw).size() >= n; }))
        << "log lines: " << reportLines(gw).size() << " of " << n;
    loop.pumpUntil([] { return false; }, 50);
    return reportLines(gw);
}

}  // namespace coretest
