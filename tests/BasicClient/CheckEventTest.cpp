/*
 * Asks bc::CheckEvent about listeners on a dispatcher, a plain object and null, and compares the
 * console lines it writes. The fixture diverts the console into a vector, so the answers are read
 * as text, in call order.
 */
#include "BasicClient/CheckEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventDispatcher.h"

namespace {

using Lines = std::vector<std::string>;

struct CheckEventTest : ::testing::Test {
    Lines lines;
    rt::Console::Sink previous;
    void SetUp() override {
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previous = rt::Console::setSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override { rt::Console::setSink(previous); }
};

TEST_F(CheckEventTest, AnswersForAnyListenerOfTheTypeAndNeverFails) {
    bc::CheckEvent check;
    rt::EventDispatcher loader;
    // Someone else's listener counts too.
    loader.addEventListener("complete", [](rt::Event&) {});
    rt::Object plain;
    lines.clear();
    check.CheckEventStatus(&loader, "complete", "g_mURLLoader", " PicLoader");
    check.CheckEventStatus(&loader, "ioError", "g_mURLLoader", " PicLoader");
    check.CheckEventStatus(&plain, "complete", "g_mPlain", " PicLoader");
    check.CheckEventStatus(nullptr, "complete", "g_mGone", " PicLoader");
    // Six lines from four calls: the two loader questions fill 0 to 3, then the plain object and
    // null give one error line each.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "==== Check Listen ==== CheckEvent PicLoader");
    EXPECT_EQ(lines[1], "Name : g_mURLLoader Event : complete");
    EXPECT_EQ(lines[3], "==== No Listen ==== CheckEvent PicLoader");
    EXPECT_NE(lines[4].find("Error 1"), std::string::npos) << lines[4];
    EXPECT_NE(lines[5].find("Error 2"), std::string::npos) << lines[5];

    // Built with false, the checker is silent even for null.
    bc::CheckEvent off(false);
    lines.clear();
    off.CheckEventStatus(&loader, "complete", "g_mURLLoader");
    off.CheckEventStatus(nullptr, "complete", "g_mGone");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
