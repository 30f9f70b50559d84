// The poker table entered on the real shell and waiting for its table info, with builders of the
// server's table info and player records, the gateway's packets delivered through the client's
// own steps, and the game-server requests the table sent read back out of their envelopes.
#pragma once

#include <string>
#include <vector>

#include "tests/modules/poker/TableFixture.h"

namespace pokertest {

class SeatFixture : public TableFixture {
protected:
    static constexpr int64_t kMe = 500;

    void SetUp() override {
        TableFixture::SetUp();
        auto& m = *root;
        m.g_mPlayerParam->iHstID = kMe;
        m.g_mOrbParam->sPatchIP = "patch.test:18444";
        m.g_mLobbyPathList->sFBPersonalPic = "https://graph.pictures.test/";
        auto& lang = m.g_mLanguageObj;
        lang["ZoneMsg10"] = "4=10=20=40=100=200=400=1000=2000=4000";
        lang["ZoneMsg11"] =
            "5/10=5/10=10/20=20/40=50/100=100/200=200/400=500/1000=1000/2000=2000/4000";
        lang["GameMsg16"] = "no free seat";
        lang["GameMsg29"] = " to the store?";
        lang["GameMsg30"] = "stand up?";
        lang["GameMsg32"] = "change table?";
    }

    // The table entered, its sound pack in and its table info asked for; the view's record empty.
    std::shared_ptr<modules::poker::TXHGameUI> Entered() {
        EnterTable();
        EXPECT_TRUE(WaitForSoundPack());
        EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_TABLE_INFO"));
        ViewCalls().clear();
        return Table();
    }

    static rt::Json Player(int32_t iSeat, int64_t iHstID, int64_t iCoin = 100000,
                           int64_t iChip = 2000, const std::string& sStatus = "SIT_PLAYING") {
        return {{"seat_id", iSeat},
                {"status", sStatus},
                {"hst_id", iHstID},
                {"nickname", "p" + std::to_string(iHstID)},
                {"money_in_pocket", iCoin},
                {"money_in_table", iChip},
                {"facebook_id", ""},
                {"bet_limit", 0},
                {"avatar", "1013"}};
    }
    static rt::Json Config(const std::string& sType, int64_t iBigBlind, int64_t iMin, int64_t iMax) {
        return {{"gms_id", 7000000001LL}, {"table_id", 42},        {"zone_label", "zone"},
                {"zone_id", 1},           {"race_id", -1},         {"racename", "cup"},
                {"table_type", sType},    {"match_type", 0},       {"big_blind", iBigBlind},
                {"max_buy_in", iMax},     {"min_buy_in", iMin},    {"fixed_buy_in", -1},
                {"think_time", 15},       {"pocket_cards", 2},     {"raise_limit", ""},
                {"race_player_number", 0}};
    }
    static rt::Json Info(const rt::Json& config, const rt::Json& self, const rt::Json& players) {
        return {{"table_config", config},  {"self", self},          {"players_in_seat", players},
                {"dealer_player", 0},      {"flop_cards", rt::Json::array()},
                {"turn_card", "None"},     {"river_card", "None"},  {"pots", rt::Json::array()},
                {"bets_this_round", rt::Json::array()}};
    }
    // A standing player with these coins.
    static rt::Json Standing(int64_t iCoin) { return Player(-1, kMe, iCoin, 0, "STANDING"); }

    // The gateway's table-info reply, handled by the client's steps.
    void Apply(const rt::Json& info) {
        Deliver({{{"proto", "GWY2GCT_RSP_TABLE_INFO"}, {"table_info", info.dump()}}});
    }
    // A result text as the servers write it.
    static std::string Result(int64_t iResult, const std::string& sThai = "") {
        rt::Json r = {{"result", iResult}};
        if (!sThai.empty()) r["reason"] = rt::Json{{"th", sThai}}.dump();
        return r.dump();
    }

    // The game-server requests sent so far with that inner proto, out of their envelopes; waits a
    // little for at least `iAtLeast` of them.
    std::vector<rt::Json> Actions(const std::string& proto, size_t iAtLeast = 0) {
        std::vector<rt::Json> out;
        auto collect = [&] {
            out.clear();
            for (const rt::Json& env : Sent("GCT2GWY_ACTION")) {
                rt::Json inner = rt::Json::parse(env.value("action", ""), nullptr, false);
                if (inner.is_object() && inner.value("proto", "") == proto) out.push_back(inner);
            }
            return out.size() >= iAtLeast;
        };
        if (iAtLeast > 0) loop.pumpUntil(collect, 1000);
        collect();
        return out;
    }
    static std::vector<ViewCall> Calls(const std::string& sWhoOp) {
        std::vector<ViewCall> out;
        for (const auto& c : ViewCalls())
            if (c.sWho + "." + c.sOp == sWhoOp) out.push_back(c);
        return out;
    }
};

}  // namespace pokertest
