/*
 * Writes through by-name properties and checks the C++ members, then goes the other way, so that
 * both views must reach the same storage. The step clock is the exception in form: its by-name
 * value is converted between units.
 */
#include "BasicClient/Parameters/GCTParameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GCTParameter, ListsAreSharedByName) {
    bc::GCTParameter p;
    rt::Object& byName = p;
    // Screens add to the lists by name; the core reads its own members.
    for (const char* list : {"sPrevWorkName", "sIgnoreUncaughtError", "mDefLogKeyWordList"}) {
        SCOPED_TRACE(list);
        rt::Value v = byName.getProperty(list);
        ASSERT_TRUE(v.isJsonRef());
        EXPECT_TRUE(v.push("LoginUI"));
    }
    EXPECT_EQ(p.sPrevWorkName, std::vector<std::string>{"LoginUI"});
    EXPECT_EQ(p.sIgnoreUncaughtError, std::vector<std::string>{"LoginUI"});
    EXPECT_EQ(p.mDefLogKeyWordList, std::vector<std::string>{"LoginUI"});

    rt::Value queue = byName.getProperty("sPacketBuffer");
    p.sPacketBuffer.push_back({{"proto", "A"}});
    EXPECT_EQ(queue.at(size_t{0}).at("proto").toString(), "A");  // reads see the live queue
    // Assigning a default-constructed value by name is accepted and empties the list.
    EXPECT_TRUE(byName.setProperty("sPrevWorkName", rt::Value()));
    EXPECT_TRUE(p.sPrevWorkName.empty());
}

TEST(GCTParameter, StepClockIsInSecondsByName) {
    // The member counts milliseconds: 12345 reads by name as 12.345, and writing 2.5 stores 2500.
    bc::GCTParameter p(12345);
    EXPECT_DOUBLE_EQ(p.getProperty("iMainLastTime").toDouble(), 12.345);
    EXPECT_TRUE(p.setProperty("iMainLastTime", 2.5));
    EXPECT_EQ(p.iMainLastTime, 2500);
    // The call still returns true here, so the return value does not tell whether the clock
    // changed.
    EXPECT_TRUE(p.setProperty("iMainLastTime", "NaN"));  // not a time: the clock stays
    EXPECT_EQ(p.iMainLastTime, 2500);
}

}  // namespace
