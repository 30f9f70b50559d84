#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby_screens/ChatRecord.h"
#include "lobby_screens/ChatRows.h"
#include "lobby_screens/ChatTextAreaUtil.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ClassRegistry.h"

namespace {

using namespace lobby_screens;
namespace rec = lobby_screens::chat_record;

// The lines an area shows, each as text, x, y, colour and size of its first run.
struct ShownLine {
    std::string text;
    double x, y;
    uint32_t color;
    double size;
};
std::vector<ShownLine> Shown(const RichTextArea& area) {
    std::vector<ShownLine> out;
    for (int i = 1; i < area.numChildren(); ++i) {
        auto line = std::dynamic_pointer_cast<rt::TextLine>(area.getChildAt(i));
        if (!line) continue;
        const auto& runs = line->glyphRuns();
        out.push_back({line->text(), line->x(), line->y(),
                       runs.empty() ? 0u : runs[0].format.color,
                       runs.empty() ? 0.0 : runs[0].format.fontSize});
    }
    return out;
}

class ChatRecord : public ::testing::Test {
protected:
    ChatRecord() {
        root->setName("Main");
        stage->addChild(root);
    }
    ~ChatRecord() override {
        ChatTextAreaUtil::stopAndClearFaces();
        ChatTextAreaUtil2::stopAndClearFaces();
    }
    // A row made by name, shown once (which makes its chat view), then given the record.
    std::shared_ptr<ChatRowBG> Row(const std::string& sClass, const std::string& sRecord) {
        auto row = std::dynamic_pointer_cast<ChatRowBG>(rt::ClassRegistry::create(sClass));
        EXPECT_NE(row, nullptr) << sClass;
        if (!row) return row;
        root->addChild(row);
        row->SetText(sRecord);
        return row;
    }
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::MovieClip> root = std::make_shared<rt::MovieClip>();
};

TEST_F(ChatRecord, ReadsColourFields) {
    struct Case {
        const char* field;
        uint32_t want;
    } cases[] = {{"0x42015b", 0x42015b}, {"0xCC66CC", 0xCC66CC}, {"0xffd2", 0xffd2},
                 {"16777215", 0xFFFFFF}, {"12px", 12},           {"", 0},
                 {"gold", 0},            {"0x", 0},              {"0xzz", 0}};
    for (const auto& c : cases) EXPECT_EQ(rec::ReadColor(c.field), c.want) << c.field;
}

TEST_F(ChatRecord, BuildsTheGuildChatRecords) {
    EXPECT_EQ(rec::DateRecord("2024-01-02"),
              "<orb|>0x42015b<orb|><orb|>0x42015b<orb|><orb|>0x817f80<orb|>2024-01-02<orb|>0xffffff");
    EXPECT_EQ(rec::SystemRecord("9:5", "won"),
              "<orb|>0x42015b<orb|>系統<orb|>0xffd200<orb|>9:5<orb|>0xeeb5ff<orb|>won<orb|>0xffffff");
    EXPECT_EQ(rec::TextRecord("Ann", "12:34", "hi"),
              "<orb|>0x42015b<orb|>Ann<orb|>0xffd200<orb|>12:34<orb|>0xeeb5ff<orb|>hi<orb|>0x000000");
    // A player's text never cuts the record: its delimiters are defused.
    const auto f = rec::Split(rec::TextRecord("A<orb|>0x00ff00", "1:2", "x<orb|>0xff0000"));
    ASSERT_EQ(f.size(), 8u);
    EXPECT_EQ(f[2], "A<orb｜>0x00ff00");
    EXPECT_EQ(f[6], "x<orb｜>0xff0000");
    EXPECT_EQ(f[7], "0x000000");
}

TEST_F(ChatRecord, RowsDrawTheirAreasAtTheirOrigins) {
    auto date = Row("ChatDateBG", rec::DateRecord("Monday"));
    ASSERT_TRUE(date && date->g_mChat_mc);
    auto& day = *date->g_mChat_mc;
    EXPECT_TRUE(Shown(*day.textArea2).empty());
    EXPECT_TRUE(Shown(*day.textArea3).empty());
    auto msg = Shown(*day.textArea4);
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].text, "Monday");
    EXPECT_EQ(msg[0].x, 177);  // 73 + 104 from the row's left edge
    EXPECT_EQ(msg[0].color, 0xffffffu);
    EXPECT_EQ(day.textArea2->viewMax, 1);

    auto line = Row("ChatTextBG", rec::TextRecord("Ann", "12:34", "hello"));
    ASSERT_TRUE(line && line->g_mChat_mc);
    auto& chat = *line->g_mChat_mc;
    EXPECT_EQ(chat.textArea2->viewMax, 2);
    const auto name = Shown(*chat.textArea2);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].text, "Ann");
    EXPECT_EQ(name[0].color, 0xffd200u);
    EXPECT_EQ(name[0].x, 20);  // 5 + 15
    const auto time = Shown(*chat.textArea3);
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(time[0].color, 0xeeb5ffu);
    EXPECT_EQ(time[0].size, 8);
    EXPECT_GT(time[0].y, name[0].y);  // the time stands under the name
    const auto text = Shown(*chat.textArea4);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].x, 109);  // 5 + 104
    EXPECT_EQ(text[0].color, 0x000000u);

    // A later show makes no second chat view.
    auto view = line->g_mChat_mc;
    root->removeChild(line.get());
    root->addChild(line);
    EXPECT_EQ(line->g_mChat_mc, view);
}

TEST_F(ChatRecord, PlayerTextsHoldingTheDelimiterStayWhole) {
    auto row = Row("ChatTextBG", rec::TextRecord("Bo<orb|>0x00ff00", "1:2", "a<orb|>0xff0000"));
    ASSERT_TRUE(row && row->g_mChat_mc);
    const auto name = Shown(*row->g_mChat_mc->textArea2);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name[0].text.substr(0, 2), "Bo");
    EXPECT_EQ(name[0].color, 0xffd200u);
    std::string shown;
    for (const auto& l : Shown(*row->g_mChat_mc->textArea4)) {
        shown += l.text;
        EXPECT_EQ(l.color, 0x000000u);
    }
    EXPECT_EQ(shown, "a<orb｜>0xff0000");
    // A record cut by a raw delimiter takes the colour after it, black when it is no number.
    auto cut = Row("ChatSystemBG", "<orb|>0x42015b<orb|>x<orb|>0xffd200<orb|>t<orb|>0xeeb5ff"
                                   "<orb|>part<orb|>rest<orb|>0xffffff");
    const auto part = Shown(*cut->g_mChat_mc->textArea4);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part[0].text, "part");
    EXPECT_EQ(part[0].color, 0u);
}

TEST_F(ChatRecord, ALongNameWrapsOntoTheRowsTheRowAllows) {
    const std::string longName = "Averyveryverylongnickname with more words in it";
    auto text = Row("ChatTextBG", rec::TextRecord(longName, "", "m"));
    EXPECT_EQ(text->g_mChat_mc->textArea2->shownRows().size(), 2u);
    auto date = Row("ChatDateBG", "<orb|>0x42015b<orb|>" + longName + "<orb|>0xffd200");
    EXPECT_EQ(date->g_mChat_mc->textArea2->shownRows().size(), 1u);
}

}  // namespace
