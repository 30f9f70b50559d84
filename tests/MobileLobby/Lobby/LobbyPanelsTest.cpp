// The lobby's panels made by class name over their packages, with no test screen in their place:
// the hen panel (a hen reply with collected coins shows it, its egg clip draws the amount and its
// last frame takes the panel away through the controller), the public-note board and the
// free-ticket panel.
#include "LobbyShell.h"
#include "lobby_screens/CoinClips.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "tests/lobby_screens/CoinPlaces.h"

namespace lobbytest {
namespace {

class LobbyPanels : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The program's own panels instead of the test screens, over the packages the app loads.
        lobby_screens::RegisterLobbyPanels();
        for (const char* pkg : {"lobby_infobar", "login"})
            rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
                std::string(CASINO_SOURCE_DIR) + "/assets/packages/" + pkg + ".json"));
        Show("PatchBackLobbyUI");
        ASSERT_TRUE(WaitReceived("GCT2GWY_REQ_GAME_LIST"));
        Calls().clear();
    }
    // The hen panel where the controller shows it: on one of its layers.
    std::shared_ptr<lobby_screens::ChickenUI> ShownPanel() const {
        for (int32_t i = 0; i < ctl->numChildren(); ++i) {
            auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ctl->getChildAt(i));
            for (int32_t j = 0; layer && j < layer->numChildren(); ++j)
                if (auto p = std::dynamic_pointer_cast<lobby_screens::ChickenUI>(layer->getChildAt(j)))
                    return p;
        }
        return nullptr;
    }
};

TEST_F(LobbyPanels, TheEggShowsTheCoinsAndEndsThePanel) {
    ASSERT_EQ(ShownPanel(), nullptr);
    const std::string hen = rt::Json{{"id", 8},        {"coins", 40},    {"name", "B"},
                                     {"left_days", 1}, {"deal_days", 7}, {"revcoin", 90}}
                                .dump();
    ctl->ezRevProtocol({{"proto", "DBA2GCT_RSP_CHICKEN_COIN_PL"},
                        {"chicken_pl", {hen}},
                        {"deposit_time", 100},
                        {"deposit_status", 1},
                        {"chicken_coin", 4050},
                        {"player_coin", 1}});
    auto panel = ShownPanel();
    ASSERT_NE(panel, nullptr);  // the real panel, on the layer whose parent is the controller
    ASSERT_EQ(panel->parent()->parent(), ctl.get());
    EXPECT_EQ(panel->currentFrame(), 1);
    auto egg = panel->childAs<lobby_screens::EggCoinClip>("chicken_mc");
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->iMoney, 4050);
    for (int i = 0; i < 200 && egg->currentFrame() < 58; ++i) loop.advance(34);
    ASSERT_EQ(egg->currentFrame(), 58);
    EXPECT_EQ(screentest::CoinPlaces(*egg), (std::vector<std::string>{"wa", "-", "w4", "w0", "w5", "w0"}));
    for (int i = 0; i < 200 && panel->parent(); ++i) loop.advance(34);
    EXPECT_EQ(panel->parent(), nullptr);  // frame 118 called RemoveChicken
    EXPECT_EQ(egg->currentFrame(), 1);
}

TEST_F(LobbyPanels, ThePublicNoteBoardAndTheFreeTicketPanelHaveTheirArt) {
    mainInfo->setDynamicProperty("aAString", rt::Value(rt::Json::array({"<p>Hello</p>"})));
    ctl->ShowPublicNote();
    auto board = std::dynamic_pointer_cast<rt::MovieClip>(ctl->g_mNoteUI_mc);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->parent(), nullptr) << "the board shows";
    auto txt = board->childAs<rt::TextField>("Note_mc.Note_txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_NE(txt->text().find("Hello"), std::string::npos);
    for (const char* name : {"Fun0_mc", "Fun6_mc"}) EXPECT_NE(board->child(name), nullptr) << name;

    ctl->g_freeticketnum = 3;
    ctl->EnterFreeTicketUI();
    auto tickets = std::dynamic_pointer_cast<rt::MovieClip>(ctl->g_FreeTicket);
    ASSERT_NE(tickets, nullptr);
    EXPECT_TRUE(tickets->visible());
    auto count = tickets->childAs<rt::TextField>("FreeTick_mc.ticknum_txt");
    ASSERT_NE(count, nullptr);
    EXPECT_NE(count->text().find('3'), std::string::npos);
    for (const char* name : {"free1_btn", "free2_btn", "free3_btn"})
        EXPECT_NE(tickets->child(std::string("FreeTick_mc.") + name), nullptr) << name;
}

}  // namespace
}  // namespace lobbytest
