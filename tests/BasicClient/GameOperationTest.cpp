/*
 * Pins the exact texts and numbers that static formatting, paging, random, date, hashing and JSON
 * helpers return. The cases sit on the edges where such helpers tend to change: limits met
 * exactly, signs, empty input, multi-byte letters and integers too large for a double. The helpers
 * are called without an instance. The date test passes no clock either: it first builds an event
 * loop on a manual clock, and the expected texts follow that clock.
 */
#include "BasicClient/GameOperation.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>

#include "runtime/kernel/Clock.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Timer.h"

namespace {

using bc::GameOperation;

// Groups of three are counted from the right, so "1234" with "p" splits into "1" and "234".
// Counting must go by character, not byte: the four Thai letters take twelve bytes, and byte
// groups of three would give three separators instead of the one expected.
TEST(GameOperation, GroupsCharactersFromTheRight) {
    struct Case {
        const char* in;
        const char* sep;
        const char* out;
    } cases[] = {
        {"1500", ",", "1,500"},          {"100000", ",", "100,000"}, {"1000000", ",", "1,000,000"},
        {"10000000", ",", "10,000,000"}, {"123", ",", "123"},        {"", ",", ""},
        {"1234", "p", "1p234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameOperation::SetBounsFormat(c.in, c.sep), c.out) << c.in;
    // Letters are never cut: a separator lands between whole characters.
    EXPECT_EQ(GameOperation::SetBounsFormat("กขคง", ","), "ก,ขคง");
    // A leading sign stays in front of the groups.
    EXPECT_EQ(GameOperation::SetBounsFormat("-123456", ","), "-123,456");
    EXPECT_EQ(GameOperation::SetBounsFormat("+1234", ","), "+1,234");
    // The sign is not counted as a character; if it were, "-123" would be four long and become
    // "-,123".
    EXPECT_EQ(GameOperation::SetBounsFormat("-123", ","), "-123");
    EXPECT_EQ(GameOperation::SetBounsFormat("-", ","), "-");
}

// The second argument of MakeCoinKStr is a limit, not a divisor. An amount below it is written
// whole; from the limit on, the amount is divided by 1000 and gets a "K". The default must lie
// above 1000000 and no higher than 10000000. The flag adds the comma groups.
TEST(GameOperation, WritesCoinTextsInThousands) {
    EXPECT_EQ(GameOperation::MakeCoinKStr(1000000), "1000000");
    EXPECT_EQ(GameOperation::MakeCoinKStr(1000000, 10000000, true), "1,000,000");
    EXPECT_EQ(GameOperation::MakeCoinKStr(10000000), "10000K");
    EXPECT_EQ(GameOperation::MakeCoinKStr(10000000, 10000000, true), "10,000K");
    // 1500 / 1000 is cut to 1; the remaining 500 is not shown.
    EXPECT_EQ(GameOperation::MakeCoinKStr(1500, 1000), "1K");
    EXPECT_EQ(GameOperation::MakeCoinKStr(999, 1000), "999");
    // Amounts beyond 32 bits stay exact.
    EXPECT_EQ(GameOperation::MakeCoinKStr(9000000000000LL, 10000000, true), "9,000,000,000K");
    // Here the second argument does divide: 25000000 / 1000000 = 25.
    EXPECT_EQ(GameOperation::MakeCoinUnitStr(25000000, 1000000, "M"), "25M");
}

TEST(GameOperation, CutsDecimalsAndCountsPages) {
    // 1.239 is scaled to 123.9 and cut to 123, giving 1.23.
    EXPECT_DOUBLE_EQ(GameOperation::GetFloatValue(1.239, 2), 1.23);
    EXPECT_DOUBLE_EQ(GameOperation::GetFloatValue(1.239, 2, true), 1.24);
    // The cut goes down, not toward zero: -123.1 becomes -124, hence -1.24 and not -1.23.
    EXPECT_DOUBLE_EQ(GameOperation::GetFloatValue(-1.231, 2), -1.24);
    // Arguments are total, page size, zero-based page and page count. The last of three pages
    // holds 25 - 2 * 10 = 5 entries.
    EXPECT_EQ(GameOperation::GetPageDataCount(25, 10, 2, 3), 5);
    // With an even split the last page is full: 20 % 10 is 0, yet the answer must be 10.
    EXPECT_EQ(GameOperation::GetPageDataCount(20, 10, 1, 2), 10);
    EXPECT_EQ(GameOperation::GetPageDataCount(25, 10, 0, 3), 10);
    EXPECT_EQ(GameOperation::GetPageDataCount(0, 10, 0, 1), 0);
}

TEST(GameOperation, DrawsWholeNumbersWithBothEndsIncluded) {
    EXPECT_EQ(GameOperation::RandRange(5, 5), "5");
    std::set<std::string> seen;
    // With even draws, the chance that one given digit is missing after 2000 tries is 0.9^2000, so
    // the check for ten distinct texts does not fail by bad luck.
    for (int i = 0; i < 2000; ++i) seen.insert(GameOperation::RandRange(0, 9));
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_TRUE(seen.count("0") && seen.count("9"));
}

TEST(GameOperation, ReplacesPlaceholders) {
    std::regex p0("&p0");
    EXPECT_EQ(GameOperation::ReplaceStr("&p0 and &p0", p0, "5"), "5 and 5");
    // The last argument defaults to replacing each match; false stops after the first.
    EXPECT_EQ(GameOperation::ReplaceStr("&p0 and &p0", p0, "5", false), "5 and &p0");
}

TEST(GameOperation, WritesLocalDateTextsWithoutLeadingZeros) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop(clock);
    // 2024-07-05 09:03:07 in Bangkok (UTC+7).
    clock->setTzOffsetMinutes(420);
    // The offset is given both to the clock and to the calendar conversion; if the two differed,
    // the hour in the texts below would shift.
    clock->setWallStart(rt::Clock::fromCalendar({2024, 7, 5, 9, 3, 7, 0, 5}, 420));
    EXPECT_EQ(GameOperation::GetNowDateTime(0), "2024/7/5_9:3:7");
    EXPECT_EQ(GameOperation::GetNowDateTime(1), "2024/7/5");
    EXPECT_EQ(GameOperation::GetNowDateTime(2), "9:3:7");
    EXPECT_EQ(GameOperation::GetNowDateTime(3), "7/5_9:3:7");
    EXPECT_EQ(GameOperation::GetNowDateTime(4), "7/5");
    // An unknown format number yields an empty text, not an error.
    EXPECT_EQ(GameOperation::GetNowDateTime(7), "");
    // The three separators go inside the date, between date and time, and inside the time, in that
    // order.
    EXPECT_EQ(GameOperation::GetNowDateTime(3, {"/", " ", ":"}), "7/5 9:3:7");
    // A list that is too short is ignored as a whole: "-" is not used even for the date part.
    EXPECT_EQ(GameOperation::GetNowDateTime(3, {"-"}), "7/5_9:3:7");
}

TEST(GameOperation, TestsMembersOfPacketsAndObjects) {
    EXPECT_FALSE(GameOperation::CheckObjProperty(rt::Value(), "proto"));
    EXPECT_FALSE(GameOperation::CheckObjProperty(rt::Json{{"seq", 1}}, "proto"));
    EXPECT_TRUE(GameOperation::CheckObjProperty(rt::Json{{"proto", "X"}}, "proto"));
    // An array that contains the text "proto" has no member of that name.
    EXPECT_FALSE(GameOperation::CheckObjProperty(rt::Json::array({"proto"}), "proto"));
    // The loop is created before the timer and stays alive through the checks on it.
    auto loop = std::make_unique<rt::EventLoop>(std::make_shared<rt::ManualClock>());
    auto timer = std::make_shared<rt::Timer>(1000);
    EXPECT_TRUE(GameOperation::CheckObjProperty(rt::Value(timer), "start"));
    EXPECT_FALSE(GameOperation::CheckObjProperty(rt::Value(timer), "nothing"));
}

TEST(GameOperation, HashesAndEncodesUtf8Bytes) {
    // RFC 1321, appendix A.5.
    struct Case {
        const char* in;
        const char* md5;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameOperation::ComputeMD5Hash(c.in), c.md5) << c.in;
    // Thai letters are three bytes each.
    EXPECT_EQ(GameOperation::EncodeBase64("ไทย"), "4LmE4LiX4Lii");
    // Three letters make nine bytes, which fill twelve Base64 characters exactly, so no "="
    // padding appears.
    EXPECT_EQ(GameOperation::DecodeBase64("4LmE4LiX4Lii"), "ไทย");
}

TEST(GameOperation, ReadsAndWritesJson) {
    EXPECT_TRUE(GameOperation::DecodeJSON("").is_null());
    EXPECT_EQ(GameOperation::EncodeJSON(nullptr), "");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; passing through one would change
    // the last digit. The members also keep their insertion order, "proto" before "n".
    EXPECT_EQ(GameOperation::EncodeJSON(rt::Json{{"proto", "A"}, {"n", 9007199254740993LL}}),
              R"({"proto":"A","n":9007199254740993})");
    EXPECT_THROW(GameOperation::DecodeJSON("{nope"), rt::Error);
}

}  // namespace
