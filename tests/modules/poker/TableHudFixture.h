// The poker table on the real shell with its table info applied, the real pop-up panels in the
// design's places (the layers stay recording doubles, whose report callbacks the cases report
// through), the click sounds read off the mixer and a count of the settings saves.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/modules/poker/SeatFixture.h"

namespace pokertest {

class TableHudFixture : public SeatFixture {
protected:
    void SetUp() override {
        SeatFixture::SetUp();
        // The real panels of the table; the layers stay doubles.
        for (const char* cls : {"TXHGFunMenu", "TXHGSystemUI", "TXHGBuyInUI", "TXHGSelectCardUI",
                                "TXHGGuildScoreUI", "TXHTutorialUI"}) {
            const auto& real = doubles.saved.at(cls);
            ASSERT_TRUE(real) << cls;
            rt::ClassRegistry::add(cls, real->factory, real->clipClass);
        }
        auto& lang = root->g_mLanguageObj;
        lang["GameMsg18"] = "coins short";
        lang["GameMsg19"] = "no chances";
        lang["GameMsg20"] = "Table";
        lang["GameMsg21"] = "Blinds";
        lang["GameMsg27"] = "finish the hand first";
        lang["GameMsg31"] = "all in: wait";
        lang["GameMsg44"] = "the table is full";
        root->setDynamicMethod("SaveLocalSetting", [this](const rt::Args&) {
            ++saves;
            root->app::Main::SaveLocalSetting();
            return rt::Value();
        });
    }
    void TearDown() override {
        root->removeDynamicMember("SaveLocalSetting");
        SeatFixture::TearDown();
    }

    // The table of `sType` applied with the player at `iMySeat` (-1 standing) and other players
    // at `others`; the effects channel on so that clicks reach the mixer.
    std::shared_ptr<modules::poker::TXHGameUI> At(int32_t iMySeat, const std::vector<int32_t>& others,
                                                  const std::string& sType = "txhpoker",
                                                  int64_t iCoin = 100000, bool bClicks = true) {
        auto t = Entered();
        rt::Json players = rt::Json::array();
        const rt::Json self = iMySeat == -1 ? Standing(iCoin) : Player(iMySeat, kMe, iCoin);
        if (iMySeat != -1) players.push_back(self);
        for (int32_t seat : others) players.push_back(Player(seat, 10 + seat));
        const size_t autos = Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL").size();
        const size_t sits = Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL").size();
        Apply(Info(Config(sType, 100, 200, 2000), self, players));
        // A standing player at an ordinary table is seated at once (the automatic buy-in
        // setting, then the sit when a seat is free): those requests are in before a case
        // counts its own.
        const bool bCash = sType == "txhpoker" || sType == "txhallin";
        if (iMySeat == -1 && bCash) {
            EXPECT_EQ(Actions("GCT2TXH_NTF_AUTO_BUY_IN_PL", autos + 1).size(), autos + 1);
            if (others.size() < 9) {
                EXPECT_EQ(Actions("GCT2TXH_REQ_BUY_IN_THEN_SIT_PL", sits + 1).size(), sits + 1);
            }
        }
        if (bClicks) t->g_mTXHParam->sSoundEff = "3";
        // The table view's init hands it two callbacks: its reports' and the ring's end.
        const auto init = Calls("DNGameUI_mc.UIInit");
        if (!init.empty() && init.back().args.size() > 2) viewReport = init.back().args[2].toCallback();
        mixer.clearRecords();
        ViewCalls().clear();
        root->lines.clear();
        return t;
    }
    // Back to the lobby, so that the next case enters again.
    void Leave() {
        if (Work() == "GameUI") root->app::Main::EnterToLobbyUIProc("GameUI", true);
        loop.runUntilIdle();
    }
    // A layer's report, as its recording double makes it with the callback it was given.
    void Report(const std::string& sLayer, int32_t iKind, int32_t iIndex, const rt::Json& mData = {}) {
        auto layer = std::dynamic_pointer_cast<ViewDouble>(Table()->ViewAt(sLayer));
        ASSERT_NE(layer, nullptr) << sLayer;
        rt::Callback report = sLayer == "DNGameUI_mc" ? viewReport : layer->report;
        ASSERT_TRUE(report) << sLayer;
        rt::Args args = {rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex})};
        if (!mData.is_null()) args.push_back(rt::Value(mData));
        report(args);
    }
    // A touch on a real panel's button.
    void Press(const std::string& sPath) {
        auto btn = Table()->ViewAt(sPath);
        ASSERT_NE(btn, nullptr) << sPath;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        btn->dispatchEvent(e);
    }
    bool Shows(const std::string& sPath) {
        auto c = Table()->ViewAt(sPath);
        EXPECT_NE(c, nullptr) << sPath;
        return c && c->visible();
    }
    // The effect names played since the last clear.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& r : mixer.records()) {
            // Effects only: the music repeats on its own.
            const std::string prefix = "TXH_SE_";
            if (r.what != rt::MixRecord::What::Play || r.sound.rfind(prefix, 0) != 0) continue;
            out.push_back(r.sound.substr(prefix.size()));
        }
        return out;
    }
    std::vector<std::string> BoxTexts(size_t iFrom) const {
        std::vector<std::string> out;
        for (size_t i = iFrom; i < root->boxes.size(); ++i) out.push_back(root->boxes[i].sMeg);
        return out;
    }
    int saves = 0;
    rt::Callback viewReport;
};

}  // namespace pokertest
