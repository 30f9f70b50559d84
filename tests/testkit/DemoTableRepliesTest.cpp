#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/DemoLobbyReplies.h"
#include "testkit/DemoTablePanelsReplies.h"
#include "testkit/TestGateway.h"

namespace {

std::vector<std::string> Protos(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(rt::Json::parse(t).value("proto", ""));
    return out;
}

// The table's action as the client wraps it.
rt::Json Action(const std::string& sProto) {
    return {{"proto", "GCT2GWY_ACTION"}, {"action", rt::Json{{"proto", sProto}}.dump()}};
}

// Whoever plays the demo's hand (the scripted player or a person at the window), its completion
// brings the jackpot balance, the gift and the level-up from the gateway itself, once.
TEST(DemoTableReplies, TheFirstHandsCompletionBringsTheJackpotGiftAndLevelUpOnce) {
    testkit::TestGateway gateway;
    testkit::DemoTableWorld table;
    testkit::ScriptDemoTableReplies(gateway, table);
    testkit::ScriptDemoTablePanelReplies(gateway, table);
    const auto rule = gateway.ruleFor("GCT2GWY_ACTION");
    ASSERT_TRUE(rule);
    const auto first = rule(Action("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL"));
    EXPECT_EQ(Protos(first), (std::vector<std::string>{"TXH2GCT_NTF_SHOW_JP_BALANCE_PL",
                                                       "TXH2GCT_RSP_GIFT_PL",
                                                       "DBA2GCT_NTF_LEVEL_UP_PL"}));
    EXPECT_EQ(rt::Json::parse(first[0]).value("jp_balance", int64_t{0}), testkit::kDemoTableJackpot);
    EXPECT_EQ(rt::Json::parse(first[1]).value("target_hst_id", int64_t{0}), table.iPlayerID);
    EXPECT_TRUE(rule(Action("GCT2TXH_NTF_SHOW_SHOWDOWN_COMPLETE_PL")).empty());
}

}  // namespace
