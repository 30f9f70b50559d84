#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby_screens/GuildChatUI.h"
#include "runtime/text/TextField.h"
#include "tests/lobby_screens/chat/ChatShell.h"

namespace {

using lobby_screens::ChatRowBG;
using lobby_screens::GuildChatUI;
using Calls = std::vector<std::string>;

class GuildChat : public chattest::ChatShell {
protected:
    GuildChat() {
        window = Make<GuildChatUI>("GuildChatUI");
        shell->setDynamicProperty("g_bSetGuildpos", rt::Value(true));
        player->iGuildID = 5;
    }
    void Open() { shell->addChild(window); }
    void Close() { shell->removeChild(window.get()); }
    // A history page as the shell hands it over: its index and date, its entries (newest first),
    // then the layout when the window is open.
    void Page(int32_t index, const std::string& date, const std::vector<std::string>& msgs) {
        player->iGuildChatIndex = index;
        player->sGuildChatDate = date;
        for (const auto& m : msgs) window->AddGuildMsgByFront("Ann", "2024-01-02 12:34:56", m);
        if (window->IsOpen()) {
            window->SetMsgPos(0, static_cast<double>(msgs.size()) * 34);
            shell->setDynamicProperty("g_bSetGuildpos", rt::Value(false));
        }
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& row : window->g_aChatList) {
            std::string text;
            if (row->g_mChat_mc)
                for (const auto& r : row->g_mChat_mc->textArea4->viewArray)
                    for (const auto& l : r->Lines()) text += l->text();
            out.push_back(text);
        }
        return out;
    }
    // Drags the list down past its top and lets it settle there.
    void PullFromTop() {
        stage->mouseDown(200, 120);
        for (int i = 1; i <= 8; ++i) {
            loop.advance(20);
            stage->mouseMove(200, 120 + 20 * i);
        }
        stage->mouseUp(200, 280);
        loop.advance(3000);
    }
    std::shared_ptr<GuildChatUI> window;
};

TEST_F(GuildChat, OpeningAsksTheNewestPageAndClosingDropsEveryRow) {
    Open();
    EXPECT_EQ(Take(), Calls{"Main.Pkt_GCT2GWY_REQ_GUILD_LINE(5,,0)"});
    EXPECT_EQ(player->iGuildChatIndex, 0);
    Page(37, "2024-01-01", {"three", "two", "one"});
    EXPECT_EQ(Messages(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(window->g_aMsgPosY, (std::vector<double>{0, 34, 68}));
    // The rows show their time cut after the minutes.
    ASSERT_NE(window->g_aChatList[0]->g_mChat_mc, nullptr);
    EXPECT_EQ(window->g_aChatList[0]->g_mChat_mc->textArea3->viewArray[0]->Lines()[0]->text(),
              "2024-01-02 12:34");
    EXPECT_TRUE(window->g_aChatList[0]->cacheAsBitmap());

    Close();
    EXPECT_TRUE(window->g_aChatList.empty());
    EXPECT_EQ(window->childAs<rt::MovieClip>("GuildChat_mc.LineList_mc")->y(), 43);
    EXPECT_EQ(player->iGuildChatIndex, -1);
    EXPECT_EQ(player->sGuildChatDate, "");
    // A page that comes late, after the close, adds nothing; the next opening asks the newest.
    Page(12, "2023-12-31", {"late"});
    EXPECT_TRUE(window->g_aChatList.empty());
    Open();
    EXPECT_EQ(Take(), (Calls{"Main.Pkt_GCT2GWY_REQ_GUILD_LINE(5,,0)"}));
}

TEST_F(GuildChat, PagesBackOnlyAtTheTopWithOnePagePending) {
    Open();
    Take();
    PullFromTop();  // the first page is out: its index 0 asks nothing more
    EXPECT_EQ(Take(), Calls{});
    Page(20, "d1", {"b", "a"});
    PullFromTop();
    PullFromTop();  // asked once while the page is out
    EXPECT_EQ(Take(), Calls{"Main.Pkt_GCT2GWY_REQ_GUILD_LINE(5,d1,20)"});
    EXPECT_TRUE(window->g_bReqNoRsp);
    // An empty page ends the wait too, so the top asks again.
    Page(40, "d2", {});
    EXPECT_FALSE(window->g_bReqNoRsp);
    PullFromTop();
    EXPECT_EQ(Take(), Calls{"Main.Pkt_GCT2GWY_REQ_GUILD_LINE(5,d2,40)"});
    Page(0, "", {"z"});
    EXPECT_EQ(Messages(), (std::vector<std::string>{"z", "a", "b"}));
    PullFromTop();  // index 0: the history is complete
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(GuildChat, HoldsTheLiveCapAndStopsPagingAt201Rows) {
    Open();
    Take();
    for (int i = 0; i < 200; ++i) window->AddGuildMsg("系統", "", "m" + std::to_string(i));
    EXPECT_EQ(window->g_aMsgPosY.front(), 40);
    window->AddGuildMsg("系統", "", "new");
    ASSERT_EQ(window->g_aChatList.size(), 200u);
    EXPECT_EQ(Messages().front(), "m1");
    EXPECT_EQ(Messages().back(), "new");

    // A page onto 190 rows adds all of its entries; the top then asks nothing.
    Close();
    Open();
    Take();
    for (int i = 0; i < 190; ++i) window->AddGuildMsg("Bo", "1:2:3", "r");
    std::vector<std::string> page(15, "p");
    Page(60, "d", page);
    EXPECT_EQ(window->g_aChatList.size(), 205u);
    PullFromTop();
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(GuildChat, ShowsTimesAndRowKinds) {
    rt::LocalTime nine;
    nine.year = 2026;
    nine.month = 3;
    nine.day = 4;
    nine.hours = 9;
    nine.minutes = 5;
    clock->setWallStart(loop.clock().fromLocal(nine) - clock->processMs());
    struct Case {
        const char* time;
        bool now;
        const char* want;
    } cases[] = {{"12:34:56", true, "12:34"},
                 {"2024-01-02 12:34:56", true, "2024-01-02 12:34"},
                 {"", true, "9:5"},
                 {"", false, ""},
                 {"12:34", true, "12:34"}};
    for (const auto& c : cases)
        EXPECT_EQ(GuildChatUI::ShownTime(c.time, c.now), c.want) << c.time;

    Open();
    window->AddGuildMsgByFront("", "", "2024-01-02");
    window->AddGuildMsgByFront("系統", "", "mission");
    window->AddGuildMsgByFront("Cy", "", "hi");
    ASSERT_EQ(window->g_aChatList.size(), 3u);
    EXPECT_EQ(window->g_aChatList[0]->className(), "ChatTextBG");
    EXPECT_EQ(window->g_aChatList[1]->className(), "ChatSystemBG");
    EXPECT_EQ(window->g_aChatList[2]->className(), "ChatDateBG");
    EXPECT_EQ(window->g_aMsgPosY, (std::vector<double>{142, 176, 210}));
    EXPECT_EQ(window->g_aChatList[0]->x(), 10);
    // Upper rows stand over lower ones, so the time under a name is not covered by the next row.
    window->AddGuildMsg("Bo", "", "live");
    auto list = window->childAs<rt::MovieClip>("GuildChat_mc.LineList_mc");
    for (size_t i = 1; i < window->g_aChatList.size(); ++i)
        EXPECT_GT(list->getChildIndex(window->g_aChatList[i - 1].get()),
                  list->getChildIndex(window->g_aChatList[i].get()));
    // A text row with no time shows the time now; a date row shows none.
    EXPECT_EQ(window->g_aChatList[0]->g_mChat_mc->textArea3->viewArray[0]->Lines()[0]->text(),
              "9:5");
    EXPECT_TRUE(window->g_aChatList[2]->g_mChat_mc->textArea3->viewArray.empty());
}

TEST_F(GuildChat, SendsWhatIsTypedAndClosesOnEitherButton) {
    Open();
    Take();
    auto field = window->childAs<rt::TextField>("ImputBG_mc.Input_mc.Input_txt");
    auto send = window->childAs<rt::MovieClip>("ImputBG_mc.SendMsg_mc");
    ASSERT_TRUE(field && send);
    for (const char* typed : {"", "\r"}) {
        field->setText(typed);
        Mouse(*send, rt::MouseEvent::MOUSE_DOWN);
        EXPECT_EQ(send->currentFrame(), 2);
        Mouse(*send, rt::MouseEvent::MOUSE_UP);
        EXPECT_EQ(send->currentFrame(), 1);
    }
    EXPECT_EQ(Take(), Calls{});
    field->setText("  hi [<1]  ");
    Mouse(*send, rt::MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(Take(), Calls{"Main.Pkt_GCT2GWY_NTF_CHAT(guild,guild,guild,  hi [<1]  )"});
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(window->g_aChatList.empty());  // a sent line waits for a page

    Tap(*window->childAs<rt::MovieClip>("Title_mc.Fun0_mc"));
    EXPECT_EQ(Take(true), (Calls{"Main.PlayLobbySE(BtnSE,false)", "Main.LeaveGuildChat()"}));
    // Closed: the buttons are disarmed.
    Close();
    field->setText("x");
    Mouse(*send, rt::MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(Take(), Calls{});
}

}  // namespace

namespace {

TEST_F(GuildChat, TheFirstPageShowsTheNewestRowsAndLaterPagesKeepTheViewStill) {
    Open();
    std::vector<std::string> page(20, "old");
    page.front() = "newest";
    Page(20, "d", page);
    auto list = window->childAs<rt::MovieClip>("GuildChat_mc.LineList_mc");
    ASSERT_LT(list->y(), 0);  // moved up from its place at 43
    auto newest = window->g_aChatList.back();
    const double newestY = newest->localToGlobal({0, 0}).y;
    EXPECT_GE(newestY, 34);
    EXPECT_LT(newestY, 34 + 364);  // in the area the list is seen through

    auto inView = window->g_aChatList.front();
    const double before = inView->localToGlobal({0, 0}).y;
    Page(15, "e", std::vector<std::string>(5, "older"));
    EXPECT_EQ(window->g_aChatList.size(), 25u);
    EXPECT_DOUBLE_EQ(inView->localToGlobal({0, 0}).y, before);
}

}  // namespace
