/*
 * Checks how page addresses are read: decoding of a whole address, where malformed input gives no
 * value, and the close query, whose commands keep their order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/WebCommands.h"

namespace {

using app::CloseCommand;

TEST(WebCommands, PageWordsDecodeAsAWholeAddress) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"Bad%20pass", "Bad pass"},
        {"%E0%B8%81", "ก"},
        {"a%3Fb%26c%3Dd%2B", "a%3Fb%26c%3Dd%2B"},  // reserved characters stay escaped
        {"50%", std::nullopt},
        {"%zz", std::nullopt},
        {"%FF%FE", std::nullopt},  // not UTF-8
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(app::DecodeWholeAddress(c.in), c.out) << c.in;
}

TEST(WebCommands, CloseQueryKeepsThePagesOrder) {
    // Flattens the commands into one string, so that kind, order and product number are compared
    // together.
    auto read = [](const char* url) {
        std::string out;
        for (const CloseCommand& c : app::ReadCloseQuery(url, "chuzhi", "peizhuo")) {
            out += c.kind == CloseCommand::Kind::OpenSave ? "save "
                   : c.kind == CloseCommand::Kind::AutoMatch
                       ? "match "
                       : "buy" + std::to_string(c.iProductID) + " ";
        }
        return out;
    };
    EXPECT_EQ(read("https://h/close.html?go=peizhuo&product_id=12&go=chuzhi"), "match buy12 save ");
    // A product_id that is not wholly a number still gives a buy, with number 0: "7x" gives 0, not
    // 7. Unknown go words and other keys give nothing.
    EXPECT_EQ(read("https://h/close.html?product_id=abc&product_id=7x&go=other&x=1"), "buy0 buy0 ");
    EXPECT_EQ(read("https://h/close.html"), "");
    EXPECT_EQ(read("https://h/close.html?go=%63huzhi#frag"), "save ");
}

}  // namespace
