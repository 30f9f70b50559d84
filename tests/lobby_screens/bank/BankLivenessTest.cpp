// Every reply the bank server can send to each bank request that waits, and the silence and the
// closed connection, walked through the real bank screen with its art, the lobby's own art, the
// shell's real box and loading pages: after each, with the clock past every watch, the player can
// act, and the screen is the one the bank's rules name.
#include "BankFixture.h"

#include <functional>

#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "testkit/Liveness.h"

namespace banktest {
namespace {

using testkit::TestGateway;

// The lobby's bar and service menu, which the bank slides over and back to.
void LoadLobbyArt() {
    static const bool loaded = [] {
        for (const char* pkg : {"lobby_infobar", "lobby_profile"})
            rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
                std::string(CASINO_SOURCE_DIR) + "/assets/packages/" + pkg + ".json"));
        return true;
    }();
    (void)loaded;
}

class BankLiveness : public BankFixture {
public:
    // What the rows of the table below reach.
    using BankFixture::bank;
    using BankFixture::gateway;
    using BankFixture::peer;
    using BankFixture::RunUntil;
    using BankFixture::Steps;

protected:
    void SetUp() override {
        LoadLobbyArt();
        BankFixture::SetUp();
        if (HasFatalFailure()) return;
        ShowRealViews();
        root->g_mMainInfo->bFirstGoBank = false;  // no first-visit help over the keypad
        peer.SetReceivers({{2001, "Bo", 1}});
        peer.SetLimit(200000);
        peer.SetCountDown(5);
    }

public:
    // ---- a player's fingers ----------------------------------------------------------------
    void Touch(const std::string& path) {
        auto o = bank->childAs<rt::DisplayObject>(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(testkit::TouchControl(stage, *o)) << path << " is not in reach";
    }
    void TouchType(const std::string& digits) {
        const std::string faces = Faces();
        for (char d : digits) {
            const size_t key = faces.find(d);
            ASSERT_NE(key, std::string::npos) << "no face shows " << d;
            Touch("Password_mc.PassNum" + std::to_string(key) + "_btn");
        }
    }
    // The service menu's bank button, as the player reaches it from the lobby's bar.
    void TouchEnter() {
        lobby->callMethod("EnterBankUI");
        Steps();
    }
    // Until the keypad shows the peer's last layout, at the end of the bank's slide.
    void WaitKeypad() {
        ASSERT_TRUE(RunUntil([&] {
            return bank->g_sWorkPageName == "PasswordPage" && !peer.Layouts().empty() &&
                   Faces() == peer.Layouts().back();
        }));
        loop.advance(600);
        Steps();
    }
    void TouchLogIn(const std::string& digits = "135790") {
        WaitKeypad();
        if (HasFatalFailure()) return;
        TouchType(digits);
        Touch("Password_mc.PWFun1_btn");
    }
    void ToCommands() {
        peer.SetPassword(kPlayer, "enter_bank", "135790");
        TouchEnter();
        TouchLogIn();
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "CommandPage"; }));
        Steps();
    }
    void ToWaitWindow() {
        ToCommands();
        Touch("Command_mc.CommandFun0_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
        Steps();
        Touch("NameList_mc.LisBar_mc.0.namelist_btn");
        Touch("NameList_mc.NameListFun0_btn");
        ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "EnterMoneyPage"; }));
        for (int n : {5, 0, 0, 0}) Touch("EnterMoney_mc.InputNum" + std::to_string(n) + "_btn");
        Touch("EnterMoney_mc.EnterMoneyFun0_btn");
        ASSERT_EQ(bank->g_sWorkPageName, "SendMegPage");
        Touch("MegWin_mc.Fun0_btn");
    }

    // ---- what the server says instead ------------------------------------------------------
    // The reply to `proto` becomes what `change` makes of the peer's own replies.
    void Instead(const std::string& proto,
                 std::function<std::vector<std::string>(std::vector<std::string>)> change) {
        auto before = testkit::RuleBefore(gateway, proto);
        gateway.onPacket(proto, [before, change](const rt::Json& p) { return change(before(p)); });
    }
    static std::vector<std::string> Silence(std::vector<std::string>) { return {}; }
    static std::vector<std::string> NotJson(std::vector<std::string>) { return {"{\"proto\": "}; }
    // The reply with its result text not readable as JSON.
    static std::vector<std::string> ResultNotJson(std::vector<std::string> out) {
        for (auto& t : out) {
            auto j = rt::Json::parse(t, nullptr, false);
            if (!j.is_object()) continue;
            j["result"] = "{result: ";
            t = j.dump();
        }
        return out;
    }
    // The request goes unanswered and the gateway closes the connection while it waits.
    void SilenceOn(const std::string& proto) { Instead(proto, Silence); }
    void CloseWhenAsked(const std::string& proto) {
        ASSERT_TRUE(RunUntil([&] { return !Sent(proto).empty(); })) << proto;
        gateway.closeClient();
        ASSERT_TRUE(loop.pumpUntil([&] { return !root->bcGetSocketConnected(); }));
    }

    // ---- the end of a row ------------------------------------------------------------------
    // The clock past every watch the bank and the shell keep (the longest is the core's packet
    // watch and the reconnect), the sockets pumped on the way.
    void PastEveryWatch() {
        for (int i = 0; i < 1200; ++i) {
            loop.advance(100);
            loop.pumpUntil([&] { return !root->bc_g_mGCTParam->sPacketBuffer.empty(); }, 1);
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
    }
};

struct Row {
    const char* name;
    std::function<void(BankLiveness&)> run;
    // The lobby's screen the rules name ("Bank" or "Service"; null where the shell's own box
    // takes over: a lost connection, a result the core refuses), the bank's page when the bank
    // is shown, and what must let the player act (a part of the check's answer).
    const char* lobbyScreen;
    const char* page;
    const char* how;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class BankRows : public BankLiveness, public ::testing::WithParamInterface<Row> {};

TEST_P(BankRows, ThePlayerCanActOnTheScreenTheRulesName) {
    const Row& row = GetParam();
    row.run(*this);
    if (HasFatalFailure()) return;
    PastEveryWatch();
    if (row.lobbyScreen) {
        EXPECT_EQ(lobby->GetNowWorkName(), row.lobbyScreen);
        // The bank shows while it is the lobby's screen, on the page named (none before a
        // layout came).
        const bool shown = std::string(row.lobbyScreen) == "Bank";
        EXPECT_EQ(bank->stage() && bank->visible(), shown);
        if (shown) {
            EXPECT_EQ(bank->g_sWorkPageName, row.page);
        }
    }
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find(row.how), std::string::npos) << live.how;
}

const char* const kEnter = "GCT2GWY_REQ_ENTER_BANK";
const char* const kHint = "GCT2GWY_REQ_PASSWORD_HINT";
const char* const kLogin = "GCT2GWY_REQ_BANK_LOGIN";
const char* const kSetPass = "GCT2GWY_REQ_BANK_SET_PASS";
const char* const kFirstList = "GCT2GWY_REQ_ENTER_TRANSFER_SEND";
const char* const kLimit = "GCT2GWY_REQ_TRANSFER_LIMIT";
const char* const kSendCoin = "GCT2GWY_REQ_SEND_COIN";

// A control of the bank screen (its close button at least).
const char* const kBank = "/BankUI/";
const char* const kBox = "a message box with its button";

const Row kRows[] = {
    // Entering.
    {"EnterRefused", [](BankLiveness& t) {
         t.peer.RefuseNext(kEnter, "the bank is closed");
         t.TouchEnter();
     }, "Service", "", kBox},
    {"EnterResultNotJson", [](BankLiveness& t) {
         t.Instead(kEnter, BankLiveness::ResultNotJson);
         t.TouchEnter();
     }, nullptr, "", kBox},
    {"EnterReplyNotJson", [](BankLiveness& t) {
         t.Instead(kEnter, BankLiveness::NotJson);
         t.TouchEnter();
     }, "Service", "", kBox},
    {"EnterNoReply", [](BankLiveness& t) {
         t.Instead(kEnter, BankLiveness::Silence);
         t.TouchEnter();
     }, "Service", "", kBox},
    {"EnterConnectionClosed", [](BankLiveness& t) {
         t.SilenceOn(kEnter);
         t.TouchEnter();
         t.CloseWhenAsked(kEnter);
     }, nullptr, "", kBox},
    // The layout of a password already set.
    {"HintRefused", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.peer.RefuseNext(kHint, "no layout now");
         t.TouchEnter();
     }, "Bank", "", kBank},
    {"HintNoReply", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.Instead(kHint, BankLiveness::Silence);
         t.TouchEnter();
     }, "Bank", "", kBank},
    // The login.
    {"LoginRefused", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.TouchEnter();
         t.TouchLogIn("246802");
     }, "Bank", "PasswordPage", kBank},
    {"LoginRefusedAndNoNewLayout", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.TouchEnter();
         t.WaitKeypad();
         t.Instead(kHint, BankLiveness::Silence);
         t.TouchType("246802");
         t.Touch("Password_mc.PWFun1_btn");
     }, "Bank", "PasswordPage", kBank},
    {"LoginResultNotJson", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.Instead(kLogin, BankLiveness::ResultNotJson);
         t.TouchEnter();
         t.TouchLogIn();
     }, nullptr, "", kBox},
    {"LoginNoReply", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.Instead(kLogin, BankLiveness::Silence);
         t.TouchEnter();
         t.TouchLogIn();
     }, "Bank", "PasswordPage", kBank},
    {"LoginConnectionClosed", [](BankLiveness& t) {
         t.peer.SetPassword(kPlayer, "enter_bank", "135790");
         t.SilenceOn(kLogin);
         t.TouchEnter();
         t.TouchLogIn();
         t.CloseWhenAsked(kLogin);
     }, nullptr, "", kBox},
    // The first password.
    {"SetPasswordRefused", [](BankLiveness& t) {
         t.peer.RefuseNext(kSetPass, "too simple");
         t.TouchEnter();
         t.WaitKeypad();
         for (int i = 0; i < 2; ++i) {
             t.TouchType("123456");
             t.Touch("Password_mc.PWFun1_btn");
         }
     }, "Bank", "PasswordPage", kBank},
    {"SetPasswordNoReply", [](BankLiveness& t) {
         t.Instead(kSetPass, BankLiveness::Silence);
         t.TouchEnter();
         t.WaitKeypad();
         for (int i = 0; i < 2; ++i) {
             t.TouchType("123456");
             t.Touch("Password_mc.PWFun1_btn");
         }
     }, "Bank", "PasswordPage", kBank},
    // A transfer.
    {"ReceiverListRefused", [](BankLiveness& t) {
         t.peer.RefuseNext(kFirstList, "no list now");
         t.ToCommands();
         t.Touch("Command_mc.CommandFun0_btn");
     }, "Bank", "FinishMegPage", kBank},
    {"ReceiverListNoReply", [](BankLiveness& t) {
         t.Instead(kFirstList, BankLiveness::Silence);
         t.ToCommands();
         t.Touch("Command_mc.CommandFun0_btn");
     }, "Bank", "CommandPage", kBank},
    {"LimitRefused", [](BankLiveness& t) {
         t.peer.RefuseNext(kLimit, "no limit now");
         t.ToCommands();
         t.Touch("Command_mc.CommandFun0_btn");
         ASSERT_TRUE(t.RunUntil([&] { return t.bank->g_sWorkPageName == "NameListPage"; }));
         t.Steps();
         t.Touch("NameList_mc.LisBar_mc.0.namelist_btn");
         t.Touch("NameList_mc.NameListFun0_btn");
     }, "Bank", "FinishMegPage", kBank},
    {"SendCoinRefused", [](BankLiveness& t) {
         t.peer.RefuseNext(kSendCoin, "over the limit");
         t.ToWaitWindow();
     }, "Bank", "FinishMegPage", kBank},
    {"SendCoinNoReply", [](BankLiveness& t) {
         t.Instead(kSendCoin, BankLiveness::Silence);
         t.ToWaitWindow();
     }, "Bank", "WaitMegPage", kBank},
    {"TransferHeldAndNeverEnded", [](BankLiveness& t) {
         t.peer.SetTransferEnd(testkit::TestBankPeer::TransferEnd::Hold);
         t.ToWaitWindow();
     }, "Bank", "WaitMegPage", kBank},
    {"SendCoinConnectionClosed", [](BankLiveness& t) {
         t.SilenceOn(kSendCoin);
         t.ToWaitWindow();
         t.CloseWhenAsked(kSendCoin);
     }, nullptr, "", kBox},
    // The bank's own notices while the bank shows.
    {"IdleKick", [](BankLiveness& t) {
         t.ToCommands();
         t.peer.IdleKick();
     }, "Service", "", kBox},
    {"OfferPayloadNotJson", [](BankLiveness& t) {
         t.ToCommands();
         t.gateway.send(rt::Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"},
                                 {"seq", "S-1"},
                                 {"payload", "{\"hst_nickname_sender\": "}}
                            .dump());
     }, "Bank", "CommandPage", kBank},
    {"OfferPayloadNotAnObject", [](BankLiveness& t) {
         t.ToCommands();
         t.gateway.send(rt::Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"},
                                 {"seq", "S-1"},
                                 {"payload", "[1, 2]"}}
                            .dump());
     }, "Bank", "CommandPage", kBank},
};

INSTANTIATE_TEST_SUITE_P(Replies, BankRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.name; });

// ---- what some of these replies leave besides a way on -------------------------------------

TEST_F(BankLiveness, ARefusedLayoutWritesNothingIntoThePrompt) {
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    TouchEnter();
    WaitKeypad();
    // A refused login's reason stays; the layout asked for after it is refused too.
    peer.RefuseNext(kHint, "hint refused");
    TouchType("246802");
    Touch("Password_mc.PWFun1_btn");
    ASSERT_TRUE(RunUntil([&] { return peer.LoginsRefused() == 1; }));
    Steps(40);
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "รหัสผ่านไม่ถูกต้อง");
    EXPECT_TRUE(Visible("Password_mc.Passwords_txt"));
}

TEST_F(BankLiveness, AReceiverReplyOfThousandsMakesThePagesRowsOnly) {
    Instead(kFirstList, [](std::vector<std::string> out) {
        for (auto& t : out) {
            auto j = rt::Json::parse(t, nullptr, false);
            rt::Json list = rt::Json::array();
            for (int i = 0; i < 20000; ++i)
                list.push_back({{"hst_id", 3000 + i}, {"hst_nickname", "r" + std::to_string(i)}, {"type", 1}});
            j["receiver_list"] = list;
            j["total"] = 20000;
            t = j.dump();
        }
        return out;
    });
    ToCommands();
    Touch("Command_mc.CommandFun0_btn");
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "NameListPage"; }));
    auto layer = bank->childAs<rt::DisplayObjectContainer>("NameList_mc.LisBar_mc");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->numChildren(), testkit::TestBankPeer::kPageSize);
    // The rows are the list's first; the pick reads the kept list.
    Touch("NameList_mc.LisBar_mc.1.namelist_btn");
    EXPECT_TRUE(Armed("NameList_mc.NameListFun0_btn"));
}

TEST_F(BankLiveness, AKeyThatCannotEncryptSendsNoLoginAndLeavesWithABox) {
    // The bank hands over a key that is no modulus, in its enter and its layout replies.
    for (const char* proto : {kEnter, kHint}) {
        Instead(proto, [](std::vector<std::string> out) {
            for (auto& t : out) {
                auto j = rt::Json::parse(t, nullptr, false);
                if (j.contains("public_key")) j["public_key"] = "not a key";
                t = j.dump();
            }
            return out;
        });
    }
    peer.SetPassword(kPlayer, "enter_bank", "135790");
    TouchEnter();
    TouchLogIn();
    Steps(40);
    EXPECT_TRUE(Sent("GCT2GWY_REQ_BANK_LOGIN").empty()) << "a login with an empty cipher";
    ASSERT_FALSE(root->boxes.empty());
    EXPECT_EQ(root->boxes.back().sMeg, lobby_screens::BankUI::kUnavailableText);
    EXPECT_EQ(Sent("GCT2GWY_NTF_BANK_LOGOUT").size(), 1u);
    PastEveryWatch();
    EXPECT_EQ(lobby->GetNowWorkName(), "Service");
    const testkit::Liveness live = testkit::CheckLiveness(*root, stage);
    EXPECT_TRUE(live.canAct) << live.why;
    EXPECT_NE(live.how.find(kBox), std::string::npos) << live.how;
}

TEST_F(BankLiveness, AnUnreadableOfferKeepsTheSessionAndAsksNothing) {
    UseRealBanner();
    ToCommands();
    for (const char* payload : {"{\"hst_nickname_sender\": ", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(payload);
        gateway.send(rt::Json{{"proto", "GWY2GCT_REQ_RECEIVE_COIN"}, {"seq", "S-1"}, {"payload", payload}}
                         .dump());
        Steps(40);
        EXPECT_TRUE(gateway.clientConnected());
        EXPECT_EQ(root->releases, 0);
        EXPECT_FALSE(CoinAsked());
    }
    // The next good offer is asked as ever.
    peer.SendOffer("Bo", 10000, 9000);
    ASSERT_TRUE(RunUntil([&] { return CoinAsked(); }));
    EXPECT_EQ(bank->g_sWorkPageName, "CommandPage");
}

}  // namespace
}  // namespace banktest
