#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PacketSession.h"

namespace packettest {
namespace {

using rt::Json;

class BankPackets : public PacketSession {
protected:
    void SetUp() override {
        PacketSession::SetUp();
        shell().g_mOrbParam->sDevLang = "en";
    }
    // Texts of the reasons as the bank writes them, one per language.
    static Json Reason(const std::string& text) { return Json{{"th", "th " + text}, {"en", text}}; }
};

// The whole session as the gateway scripts it: enter, keypad, login, a transfer and its end.
TEST_F(BankPackets, ScriptedSessionKeepsItsValuesAndHandsEachReplyOn) {
    const std::string modulus = shell().g_mOrbParam->Secrets().rsaKey.currentModulus;
    ASSERT_FALSE(modulus.empty());
    gateway.onPacket("GCT2GWY_REQ_ENTER_BANK", [&](const Json& p) {
        EXPECT_EQ(p.value("public_key", ""), modulus);
        return std::vector<std::string>{Json{
            {"proto", "BNK2GCT_RSP_ENTER_BANK_PL"},
            {"result", ResultText(0)},
            {"enter_type", p.value("enter_type", "")},
            {"password_hint", "c0ffee"},
            {"seq", "S1"},
            {"transfer_countdown", 30},
            {"public_key", "b4nk"},
            {"is_not_set_password", false}}.dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_PASSWORD_HINT", [&](const Json& p) {
        EXPECT_EQ(p.value("public_key", ""), modulus);
        EXPECT_FALSE(p.value("is_error", true));
        return std::vector<std::string>{Json{
            {"proto", "BNK2GCT_RSP_PASSWORD_HINT_PL"},
            {"result", ResultText(0)},
            {"password_hint", "beef"},
            {"public_key", "b4nk2"},
            {"is_error", false},
            {"enter_type", "enter_bank"},
            {"seq", "S2"}}.dump()};
    });
    log.results["lobby.GetNowWorkName"] = rt::Value("Bank");
    root->callMethod("Pkt_GCT2GWY_REQ_ENTER_BANK", {"enter_bank"});
    // Two replies, each handed out in a step of its own.
    ASSERT_TRUE(RunUntil([&] { return log.Count("lobby.SetBankPasswordHint") == 1; }));
    EXPECT_EQ(shell().g_sBankInfo, "c0ffee");
    EXPECT_EQ(shell().g_sBankSeqCheck, "S2");
    EXPECT_EQ(shell().g_iBankCountDown, 30);
    EXPECT_FALSE(shell().g_bNoBankPassword);
    EXPECT_EQ(log.Last("lobby.SetBankPublicKey")->at(0).toString(), "b4nk");
    EXPECT_EQ(log.Count("lobby.ShowBankPanel"), 1u);
    ASSERT_EQ(log.Count("lobby.SetBankPasswordHint"), 1u);
    EXPECT_EQ(log.Last("lobby.SetBankPasswordHint")->at(0).toJson().value("password_hint", ""),
              "beef");

    // The bank screen's own requests get these replies; each reaches its forwarder.
    log.Clear();
    Deliver({Json{{"proto", "BNK2GCT_RSP_BANK_LOGIN_PL"},
                  {"result", ResultText(0)},
                  {"login_type", "enter_bank"},
                  {"coin_balance", 9000000000LL}},
             Json{{"proto", "BNK2GCT_RSP_RECEIVER_LIST_PL"},
                  {"result", ResultText(0)},
                  {"remit_type", "send_to_friend"},
                  {"total", 1},
                  {"page", 0},
                  {"receiver_list",
                   Json::array({Json{{"hst_id", 5}, {"hst_nickname", "Bo"}, {"type", 1}}})}},
             Json{{"proto", "DBA2GCT_RSP_TRANSFER_LIMIT_PL"},
                  {"result", ResultText(0)},
                  {"remit_type", "send_to_friend"},
                  {"transfer_limit", 5000000000LL},
                  {"chip_to_coin_rate", 2.5}},
             Json{{"proto", "DBA2GCT_RSP_TRANSFER_LIMIT_PL"},
                  {"result", ResultText(0)},
                  {"remit_type", "point_to_coin"},
                  {"transfer_limit", 1},
                  {"chip_to_coin_rate", 1}},
             Json{{"proto", "GWY2GCT_RSP_SEND_COIN"}, {"result", ResultText(0)}},
             Json{{"proto", "BNK2GCT_RSP_BANK_SET_PASS_PL"},
                  {"result", ResultText(0)},
                  {"password_type", "send_to_member"}},
             Json{{"proto", "BNK2GCT_NTF_TRANSFER_COMPLETE_PL"},
                  {"result", ResultText(0)},
                  {"coin_balance", 8000000000LL},
                  {"guild_balance", 0},
                  {"point_balance", 0}}});
    EXPECT_EQ(log.Count("lobby.BankLoginFinish"), 1u);
    EXPECT_EQ(log.Count("lobby.ReceiverListDataProc"), 1u);
    ASSERT_EQ(log.Count("lobby.SetRevPlayerCoinLimit"), 1u);  // not for "point_to_coin"
    EXPECT_EQ(log.Last("lobby.SetRevPlayerCoinLimit")->at(0).toInt(), 5000000000LL);
    EXPECT_DOUBLE_EQ(log.Last("lobby.SetRevPlayerCoinLimit")->at(1).toDouble(), 2.5);
    EXPECT_EQ(log.Count("lobby.SetWinErrorMeg"), 0u);
    EXPECT_EQ(log.Last("lobby.BankPasswordSetFinish")->at(0).toString(), "send_to_member");
    EXPECT_EQ(log.Count("lobby.BankTradeFinishProc"), 1u);
    EXPECT_EQ(shell().g_mPlayerParam->iPlayCoin, 8000000000LL);
    EXPECT_EQ(log.Count("shell.SetRealTimeMsg"), 0u);  // in the bank screen: no banner line
    EXPECT_TRUE(shell().boxes.empty());
}

TEST_F(BankPackets, EnterBankWithoutPasswordAsksForNoKeypad) {
    Deliver(Json{{"proto", "BNK2GCT_RSP_ENTER_BANK_PL"},
                 {"result", ResultText(0)},
                 {"enter_type", "enter_bank"},
                 {"password_hint", "h"},
                 {"seq", "S"},
                 {"transfer_countdown", 20},
                 {"public_key", "k"},
                 {"is_not_set_password", true}});
    EXPECT_TRUE(shell().g_bNoBankPassword);
    EXPECT_EQ(log.Count("lobby.ShowBankPanel"), 1u);
    root->callMethod("Pkt_GCT2GWY_NTF_LOGOUT");
    auto next = gateway.expectPacket(loop, "GCT2GWY_NTF_LOGOUT");
    ASSERT_TRUE(next);
    for (const auto& text : gateway.received())
        EXPECT_EQ(text.find("GCT2GWY_REQ_PASSWORD_HINT"), std::string::npos);
    // The guild fund's entry turns to its password page.
    Deliver(Json{{"proto", "BNK2GCT_RSP_ENTER_BANK_PL"},
                 {"result", ResultText(0)},
                 {"enter_type", "send_to_member"},
                 {"password_hint", "h"},
                 {"seq", "S"},
                 {"transfer_countdown", 20},
                 {"public_key", "k"},
                 {"is_not_set_password", true}});
    EXPECT_TRUE(shell().g_bNoBankGuildPassword);
    EXPECT_EQ(log.Last("lobby.SetBankFunPage")->at(0).toString(), "GuildPasswordPage");
}

TEST_F(BankPackets, FailedRepliesShowTheirReasonWhereTheBankScreenShowsIt) {
    auto bankScreen = std::make_shared<rt::Sprite>();
    bankScreen->setDynamicProperty("g_bPasswordError", rt::Value(false));
    lobby->setDynamicProperty("g_mBank_mc",
                              rt::Value(std::static_pointer_cast<rt::Object>(bankScreen)));
    struct Case {
        Json pkt;
        const char* place;  // forwarder that shows the reason, or "box"
    };
    auto failed = [](const char* proto, Json more = Json::object()) {
        more["proto"] = proto;
        more["result"] = ResultText(7, Reason(proto));
        return more;
    };
    const Case cases[] = {
        {failed("BNK2GCT_RSP_ENTER_BANK_PL", {{"enter_type", "enter_bank"}}), "box"},
        {failed("BNK2GCT_RSP_ENTER_BANK_PL", {{"enter_type", "send_to_member"}}),
         "lobby.SetWinErrorMeg"},
        // A refused layout shows nothing: the prompt keeps what it says.
        {failed("BNK2GCT_RSP_PASSWORD_HINT_PL"), "nothing"},
        {failed("BNK2GCT_RSP_BANK_LOGIN_PL", {{"login_type", "send_to_member"}}),
         "lobby.PasswordRuleTxt"},
        {failed("BNK2GCT_RSP_RECEIVER_LIST_PL"), "lobby.SetWinErrorMeg"},
        {failed("DBA2GCT_RSP_TRANSFER_LIMIT_PL"), "lobby.SetWinErrorMeg"},
        {failed("GWY2GCT_RSP_SEND_COIN"), "lobby.SetWinErrorMeg"},
        {failed("BNK2GCT_RSP_BANK_SET_PASS_PL"), "lobby.PasswordRuleTxt"},
    };
    shell().g_sBankSeqCheck = "KEEP";
    for (const auto& c : cases) {
        const std::string proto = c.pkt["proto"];
        SCOPED_TRACE(proto + " " + c.place);
        log.Clear();
        shell().boxes.clear();
        Deliver(c.pkt);
        if (std::string(c.place) == "box") {
            ASSERT_EQ(shell().boxes.size(), 1u);
            EXPECT_EQ(shell().boxes[0].sType, "Normal");
            EXPECT_EQ(shell().boxes[0].sMeg, proto);
            EXPECT_EQ(log.Count("lobby.LeaveBankUI"), 1u);
        } else if (std::string(c.place) == "nothing") {
            EXPECT_FALSE(log.Last("lobby.PasswordRuleTxt").has_value());
            EXPECT_TRUE(shell().boxes.empty());
        } else {
            ASSERT_TRUE(log.Last(c.place).has_value());
            EXPECT_EQ(log.Last(c.place)->at(0).toString(), proto);
            EXPECT_TRUE(shell().boxes.empty());
        }
        if (proto == "BNK2GCT_RSP_BANK_LOGIN_PL") {
            // A refused login asks for a new keypad of the login's type.
            const auto again = log.Last("lobby.SendReqPasswordHint");
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(again->at(0).toString(), "send_to_member");
            EXPECT_TRUE(again->at(1).toBool());
        }
        EXPECT_EQ(shell().g_sBankSeqCheck, "KEEP");
    }
    EXPECT_TRUE(bankScreen->getProperty("g_bPasswordError").toBool());
}

TEST_F(BankPackets, IncomingTransferAsksOnTheBannerWithItsThreePlacesFilledOnce) {
    struct Case {
        const char* sender;
        int64_t sent, received;
        bool guild;
        const char* text;
    };
    const Case cases[] = {
        {"Bo", 1000, 950, false, "Bo sends 1000 coins, you get 950"},
        // A nickname with a place of its own cannot capture the amounts.
        {"%s%s", 5000000000LL, 4750000000LL, false,
         "%s%s sends 5000000000 coins, you get 4750000000"},
        {"Mali", 10, 9, true, "guild fund of Mali sends 10, you get 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        log.Clear();
        const Json payload = {{"hst_nickname_sender", c.sender},
                              {"coin_transfer", c.sent},
                              {"coin_received", c.received},
                              {"is_send_to_member", c.guild},
                              {"guild_name", "Tigers"}};
        Deliver(Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"},
                     {"seq", std::string("Q-") + c.sender},
                     {"payload", payload.dump()}});
        EXPECT_EQ(log.Last("banner.SetBankSeq")->at(0).toString(), std::string("Q-") + c.sender);
        EXPECT_EQ(shell().g_sBankSeqCheck, std::string("Q-") + c.sender);
        ASSERT_EQ(log.Count("banner.AddRealTimerRecoveCoinMsg"), 1u);
        EXPECT_EQ(log.Last("banner.AddRealTimerRecoveCoinMsg")->at(0).toString(), c.text);
        EXPECT_EQ(shell().g_iRealCoin, c.received);
        EXPECT_EQ(log.Count("lobby.SetRevCoinData"), 0u);  // not in the bank screen
    }
    // A place beyond the third stays as it is.
    shell().g_mLanguageObj["RecoveCoin0"] = "%s/%s/%s/%s";
    shell().SetAskBankMenuData("A", 1, 2, false, "");
    EXPECT_EQ(log.Last("banner.AddRealTimerRecoveCoinMsg")->at(0).toString(), "A/1/2/%s");
    // The banner's answer goes back with the question's sequence.
    root->callMethod("RevBankCoinAnswer", {"YES", "Q-Mali"});
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_RSP_RECEIVE_COIN",
                                     Json{{"answer", "YES"}, {"seq_check", "Q-Mali"}}));
}

TEST_F(BankPackets, IncomingTransferInTheBankScreenAlsoReachesTheScreen) {
    log.results["lobby.GetNowWorkName"] = rt::Value("Bank");
    const Json payload = {{"hst_nickname_sender", "Bo"},
                          {"coin_transfer", 7},
                          {"coin_received", 6},
                          {"is_send_to_member", false},
                          {"guild_name", ""}};
    Deliver(Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"}, {"seq", "Q"}, {"payload", payload.dump()}});
    const auto args = log.Last("lobby.SetRevCoinData");
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(args->at(0).toString(), "Bo");
    EXPECT_EQ(args->at(2).toInt(), 6);
    EXPECT_EQ(log.Count("banner.AddRealTimerRecoveCoinMsg"), 1u);
    // An empty payload asks nothing; the sequence is still kept.
    log.Clear();
    Deliver(Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"}, {"seq", "Q2"}, {"payload", ""}});
    EXPECT_EQ(shell().g_sBankSeqCheck, "Q2");
    EXPECT_EQ(log.Count("banner.AddRealTimerRecoveCoinMsg"), 0u);
    EXPECT_FALSE(root->bc_g_mGCTParam->bPausePktRun);
}

TEST_F(BankPackets, TransferCompleteOutsideTheBankShowsTheLineUnlessTheTableTakesIt) {
    shell().g_iRealCoin = 950;
    const Json done = {{"proto", "BNK2GCT_NTF_TRANSFER_COMPLETE_PL"},
                       {"result", ResultText(0)},
                       {"coin_balance", 12345},
                       {"guild_balance", 0},
                       {"point_balance", 0}};
    Deliver(done);
    EXPECT_EQ(shell().g_mPlayerParam->iPlayCoin, 12345);
    EXPECT_EQ(log.Last("lobby.UpdateLobbyPlayerInfo")->at(2).toInt(), 12345);
    EXPECT_EQ(log.Last("shell.SetRealTimeMsg")->at(0).toString(), "received 950 coins");
    // At a table with banners off the coins still change, the line goes to the table.
    log.Clear();
    SetWork("GameUI");
    shell().g_mOrbParam->bGameRTMsgDisable = true;
    Json later = done;
    later["coin_balance"] = 20000;
    Deliver(later);
    EXPECT_EQ(shell().g_mPlayerParam->iPlayCoin, 20000);
    EXPECT_EQ(log.Count("shell.SetRealTimeMsg"), 0u);
    EXPECT_EQ(log.Count("shell.NotifyGameAction"), 1u);
    // A failed notice changes nothing.
    log.Clear();
    Deliver(Json{{"proto", "BNK2GCT_NTF_TRANSFER_COMPLETE_PL"},
                 {"result", ResultText(1)},
                 {"coin_balance", 1}});
    EXPECT_EQ(shell().g_mPlayerParam->iPlayCoin, 20000);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(BankPackets, RedEnvelopeHenAndLotteryPackets) {
    Deliver({Json{{"proto", "DBA2GCT_NTF_RED_ENVELOPE_PL"}, {"msg", "grab!"}, {"term", 31}},
             Json{{"proto", "DBA2GCT_NTF_RED_ENVELOPE_MSG_PL"}, {"msg", "you got 5"}},
             Json{{"proto", "DBA2GCT_RSP_LUCKY_DRAW_PL"}, {"total_tickets", 4}},
             Json{{"proto", "DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL"}, {"amount", 2}},
             Json{{"proto", "DBA2GCT_NTF_ACTIVITY_PL"}, {"msg", Json{{"activity_id", 3}}.dump()}}});
    EXPECT_EQ(log.Last("banner.AddRealTimerRedEnvelopMsg")->at(1).toInt(), 31);
    EXPECT_EQ(log.Last("banner.AddRealTimerMsg")->at(1).toString(), "you got 5");
    EXPECT_EQ(log.Last("lobby.ShowLotNum")->at(0).toInt(), 4);
    EXPECT_EQ(log.Last("lobby.ShowGetLotNum")->at(0).toInt(), 2);
    EXPECT_EQ(log.Count("lobby.ActivityGetLot"), 1u);
    // The amount notice is followed by one ticket-count request.
    EXPECT_TRUE(gateway.expectPacket(loop, "GCT2GWY_REQ_GAME2_DBAINFO"));
    root->callMethod("RevRedEnvelopAnswer", {31});
    root->callMethod("Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL", {-1});  // a hen without its id: no claim
    root->callMethod("Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL", {2});
    auto grab = gateway.expectPacket(loop, "GCT2GWY_NTF_RED_ENVELOPE");
    ASSERT_TRUE(grab);
    EXPECT_EQ(Json::parse((*grab)["payload"].get<std::string>()),
              (Json{{"proto", "GCT2DBA_NTF_RED_ENVELOPE_PL"}, {"term", 31}}));
    auto hen = gateway.expectPacket(loop, "GCT2GWY_REQ_DBAINFO");
    ASSERT_TRUE(hen);
    EXPECT_EQ(Json::parse((*hen)["payload"].get<std::string>()),
              (Json{{"proto", "GCT2DBA_REQ_CHICKEN_COIN_PL"}, {"chicken_id", 2}}));
}

}  // namespace
}  // namespace packettest
