// Chips added while seated, on the demo run with its player held at the poker zone's list: the
// real table module and its buy-in panel under the real shell, answered by the demo world's
// table and wallet. The server asks him to buy chips; he confirms the panel it opens, and what
// the table answers shows at his seat or in the shell's box.
#include <functional>
#include <memory>
#include <string>

#include "app/MsgWinUI.h"
#include "modules/poker/table/TXHGame.h"
#include "modules/poker/table/TXHGameUI.h"
#include "modules/poker/table/TXHParam.h"
#include "modules/poker/zone/TXHZTableUI.h"
#include "runtime/text/TextField.h"
#include "tests/apps/pc/HeldAtZoneList.h"

namespace {

using modules::poker::TXHGameUI;

class TableAddChips : public HeldAtZoneList {
protected:
    bool RunUntil(const std::function<bool()>& done, int64_t ms = 20000) {
        for (int64_t t = 0; t < ms && !run->Done(); t += 50) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    std::shared_ptr<TXHGameUI> Table() {
        auto module = std::dynamic_pointer_cast<OrbAPI::ModuleRoot>(Root().GetInterface("GameUI"));
        return module ? module->ezControllerAs<TXHGameUI>() : nullptr;
    }
    bool Settled() { return Root().bc_g_mGCTParam->iLoadingStatus <= 1; }
    std::shared_ptr<app::MsgWinUI> ShownBox() {
        auto box = std::dynamic_pointer_cast<app::MsgWinUI>(Root().g_mMsgBoxUI_mc);
        return box && box->stage() && box->visible() ? box : nullptr;
    }
    std::string BoxText() {
        auto box = ShownBox();
        auto text = box ? box->childAs<rt::TextField>("MsgWin_mc.MsgWin_txt") : nullptr;
        return text ? text->text() : std::string();
    }
    bool Press(const std::string& path) {
        auto t = Table();
        auto c = t ? t->ViewAt(path) : nullptr;
        return c && c->visible() && run->PressControl(*c);
    }
    bool PressBox(int32_t iButton) {
        auto box = ShownBox();
        auto button = box ? box->child("MsgWin_mc.Fun" + std::to_string(iButton) + "_btn") : nullptr;
        return button && button->visible() && run->PressControl(*button);
    }
    int32_t MySeat() {
        auto t = Table();
        return t && t->g_mMyDataTmp ? t->g_mMyDataTmp->iSeatID : -1;
    }
    int64_t SeatChips() {
        auto t = Table();
        const int32_t seat = MySeat();
        return seat < 0 ? -1 : t->g_mPlayerData[static_cast<size_t>(seat)]->iChip;
    }
    std::string ChipText() {
        auto t = Table();
        auto text = t ? std::dynamic_pointer_cast<rt::TextField>(t->ViewAt("DNGameUI_mc.MyChip_mc.Chip_txt")) : nullptr;
        return text ? text->text() : std::string();
    }
    size_t Sent(const std::string& proto) {
        size_t n = 0;
        for (const std::string& text : gateway->received()) n += text.find(proto) != std::string::npos;
        return n;
    }
    // The coins the world's servers hold for him, as the lobby's player record reports them.
    int64_t WorldCoins() {
        const auto record = gateway->ruleFor("GCT2GWY_REQ_PLAYERINFO")(rt::Json{{"proto", "GCT2GWY_REQ_PLAYERINFO"}});
        return record.empty() ? -1 : rt::Json::parse(record.front()).value("coin", int64_t{-1});
    }
};

TEST_F(TableAddChips, ChipsAddedShowAtHisSeatAndTheTablesRefusalsShowTheirReasons) {
    // He sent coins to a friend before: 5,000 are left, so the table seats him with its minimum.
    const testkit::TestGateway::Reply send = gateway->ruleFor("GCT2GWY_REQ_SEND_COIN");
    ASSERT_TRUE(send);
    send({{"proto", "GCT2GWY_REQ_SEND_COIN"}, {"remit_type", "send_to_friend"}, {"coin_transfer", WorldCoins() - 5000}});
    ASSERT_EQ(WorldCoins(), 5000);
    auto zone = Zone();
    ASSERT_TRUE(run->PressControl(*zone->ViewAt("ZoneList_mc.List_mc.Fun0_btn")));
    ASSERT_TRUE(RunUntil([&] {
        auto* list = dynamic_cast<modules::poker::TXHZTableUI*>(zone->ViewAt("TableUI_mc").get());
        return Settled() && zone->g_sNowWorkName == "TableUI" && list && list->x() == 0 && !list->g_mShowList.empty();
    })) << Tail();
    auto row = zone->ViewAt("TableUI_mc.UI_mc.TableList_mc.List_mc.TableListItem_0");
    ASSERT_TRUE(row && run->PressControl(*row));
    ASSERT_TRUE(RunUntil([&] { return Table() && MySeat() != -1 && Settled(); }, 60000))
        << "on " << Root().bc_g_mGCTParam->sNowWorkName << " under loading page " << Root().bc_g_mGCTParam->iLoadingStatus
        << ", box \"" << BoxText() << "\", sits asked " << Sent("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL");
    const modules::poker::TXHParam& p = *Table()->g_mTXHParam;
    ASSERT_EQ(p.iBuyInMin, 2000);
    ASSERT_EQ(p.iBuyInMax, 20000);
    ASSERT_EQ(WorldCoins(), 3000);

    // Each time the server asks him to buy chips and he confirms the panel at its minimum or
    // maximum: the panel closes, and the answer shows.
    struct Case {
        const char* sName;
        const char* sAmount;    // the panel's minimum or maximum button
        bool bBox;              // a box tells why the chips were not added
        const char* sReason;    // what the box says first (English or Thai, as the language is)
        const char* sReasonTh;
        int64_t iChips;         // at his seat after it
        int64_t iCoins;
    };
    for (const Case& c : {Case{"added", "Fun3_btn", false, "", "", 4000, 1000},
                          Case{"coins short", "Fun3_btn", true, "You do not have enough coins", "เหรียญไม่พอ", 4000, 1000},
                          Case{"past the maximum", "Fun2_btn", true, "Your chips would pass", "ชิปบนโต๊ะจะเกิน", 4000, 1000}}) {
        SCOPED_TRACE(c.sName);
        const size_t asked = Sent("GCT2TXH_REQ_BUY_IN_PL");
        gateway->send(rt::Json{{"proto", "TXH2GCT_NTF_PLEASE_BUY_IN_PL"}}.dump());
        ASSERT_TRUE(RunUntil([&] { return Press("DownUI_mc.BuyInUI_mc." + std::string(c.sAmount)); }, 5000));
        Steps(2);
        ASSERT_TRUE(Press("DownUI_mc.BuyInUI_mc.Fun1_btn"));
        ASSERT_TRUE(RunUntil([&] { return Sent("GCT2TXH_REQ_BUY_IN_PL") > asked && Settled(); }, 5000));
        Steps(10);
        auto panel = Table()->ViewAt("DownUI_mc.BuyInUI_mc");
        EXPECT_FALSE(panel && panel->visible());
        EXPECT_EQ(SeatChips(), c.iChips);
        EXPECT_EQ(Table()->g_mMyDataTmp->iCoin, c.iCoins);
        EXPECT_EQ(WorldCoins(), c.iCoins);
        EXPECT_EQ(ChipText(), modules::poker::TXHParam::SetCoinUnitShow(c.iChips));
        ASSERT_EQ(ShownBox() != nullptr, c.bBox) << BoxText();
        if (!c.bBox) continue;
        const std::string text = BoxText();
        EXPECT_TRUE(text.rfind(c.sReason, 0) == 0 || text.rfind(c.sReasonTh, 0) == 0) << text;
        // The box's last button closes it (the store's offer has two: its cancel).
        const int32_t last = ShownBox()->g_iBtnMode == 0 ? 0 : 2;
        ASSERT_TRUE(PressBox(last)) << "the box's button";
        ASSERT_TRUE(RunUntil([&] { return !ShownBox(); }, 3000));
        EXPECT_NE(MySeat(), -1) << "he lost his seat";
    }
    const testkit::Liveness live = Live();
    EXPECT_TRUE(live.canAct) << live.why;
}

}  // namespace
