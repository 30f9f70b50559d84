// The real social panels in the table module on the real shell, the layers still recording
// doubles: each is built from the table's design under the module's owner, offers every operation
// the controller calls on it, takes the controller's closes without an error line, and the
// table's release leaves nothing of them running.
#include <gtest/gtest.h>

#include "modules/poker/table/TXHGBuyGiftUI.h"
#include "modules/poker/table/TXHGMoodUI.h"
#include "modules/poker/table/TXHGPlayerInfoUITH.h"
#include "modules/poker/table/TXHGRaiderUI.h"
#include "modules/poker/table/TXHGSelectCardUI.h"
#include "modules/poker/table/TXHGSelectGiftUI.h"
#include "modules/poker/table/TXHGSimpleInfoUI.h"
#include <map>

#include "runtime/anim/Owned.h"
#include "tests/modules/poker/TableFixture.h"

namespace pokertest {
namespace {

struct Panel {
    const char* cls;
    const char* path;
};
const Panel kPanels[] = {
    {"TXHGSimpleInfoUI", "DownUI_mc.SimpleInfo_mc"},   {"TXHGPlayerInfoUITH", "DownUI_mc.PlayerInfo_mc"},
    {"TXHGBuyGiftUI", "DownUI_mc.GiftUI_mc"},          {"TXHGSelectGiftUI", "DownUI_mc.GiftSelectUI_mc"},
    {"TXHGSelectCardUI", "DownUI_mc.SelectCardUI_mc"}, {"TXHGRaiderUI", "DownUI_mc.RaiderUI_mc"},
    {"TXHGMoodUI", "UPFunUI_mc.MoodUI_mc"},
};

class SocialPanelsTable : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        for (const Panel& p : kPanels) {
            const auto& real = doubles.saved.at(p.cls);
            ASSERT_TRUE(real) << p.cls;
            rt::ClassRegistry::add(p.cls, real->factory, real->clipClass);
        }
    }
};

TEST_F(SocialPanelsTable, OfferTheControllersOperationsAndLeaveNothingRunning) {
    EnterTable();
    auto t = Table();
    const void* key = Module()->ezOwnerKey();
    std::map<std::string, std::shared_ptr<OrbAPI::EasyUI>> panel;
    for (const Panel& p : kPanels) {
        auto ui = std::dynamic_pointer_cast<OrbAPI::EasyUI>(t->ViewAt(p.path));
        ASSERT_NE(ui, nullptr) << p.path;
        EXPECT_EQ(std::string(ui->className()), std::string(p.cls)) << p.path << " is the real panel";
        for (const std::string& op : ViewOperations().at(p.cls))
            EXPECT_TRUE(ui->hasMethod(op)) << p.cls << "." << op;
        EXPECT_EQ(ui->ezOwnerKey(), key) << p.cls << " works for the module";
        panel[p.cls] = ui;
    }
    // The controller's own closes, as a table start makes them.
    t->ResetAllGameData();
    for (const std::string& line : ViewErrors())
        for (const Panel& p : kPanels)
            EXPECT_EQ(line.find(p.path), std::string::npos) << line;

    // Work in flight when the player leaves: fades, the card choice's countdown.
    auto none = rt::Value(rt::Callback([](const rt::Args&) { return rt::Value(); }));
    panel["TXHGMoodUI"]->callMethod("UIStartAnime", {none});
    panel["TXHGBuyGiftUI"]->callMethod(
        "UIStartAnime", {rt::Value(rt::Json{{"iHstID", -1}, {"iTotalPlayer", 3}}), none});
    panel["TXHGPlayerInfoUITH"]->callMethod("UIStartAnime",
                                            {rt::Value(rt::Json{{"hst_id", 5}}), none});
    panel["TXHGSimpleInfoUI"]->callMethod("UIStartAnime", {rt::Value(rt::Json::array())});
    panel["TXHGSelectCardUI"]->callMethod(
        "SetUIStatus",
        {rt::Value(true), rt::Value(rt::Json{{"mCards", {"AS", "KS", "2D", "3C"}}, {"iTime", 5}}),
         none});
    loop.advance(100);
    EXPECT_GT(rt::countOwned(key).total(), 0u);
    root->EnterToLobbyUIProc("GameUI", true);
    loop.runUntilIdle();
    // Nothing is left at once, under the module's key or a panel's own.
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    for (auto& [cls, ui] : panel) {
        EXPECT_EQ(rt::countOwned(static_cast<const rt::Object*>(ui.get())).total(), 0u) << cls;
        EXPECT_EQ(rt::countOwned(ui.get()).total(), 0u) << cls;
    }
    loop.advance(60000);
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    // The controller's release disposes every panel but the raid panel, which its closes
    // leave listening to nothing.
    for (auto& [cls, ui] : panel)
        if (cls != "TXHGRaiderUI") {
            EXPECT_FALSE(ui->ezListenList().has_value()) << cls << " disposed";
        }
    const auto& book = panel["TXHGRaiderUI"]->ezListenList();
    EXPECT_TRUE(!book || book->empty());
}

}  // namespace
}  // namespace pokertest
