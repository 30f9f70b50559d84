// A started root object connected to the test gateway, whose packet hook hands the shell's own
// packets to their `Pkt_` handlers by name as the shell's router does, so a scripted gateway
// session runs through the core's real receive path and step loop. The lobby controller, the
// banner view, the guild chat window and the shell operations of other parts are recording
// doubles at the shell's edge; the handlers under test are the real ones.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MobileLobby/LobbyData/Protocol.h"
#include "OrbAPI/EasyUI.h"
#include "ShellFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/Loader.h"
#include "testkit/TestGateway.h"
#include "tests/app/ServedModule.h"
#include "tests/runtime/package/PackageFixture.h"

namespace packettest {

using MobileLobby::LobbyData::Protocol;

struct Call {
    std::string sName;
    rt::Args args;
};

// Records the calls made by name on the objects it listens to; results are given by name.
class CallLog {
public:
    void Listen(rt::Object& obj, const std::string& sOwner,
                std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const std::string name = n;
            const std::string key = sOwner.empty() ? name : sOwner + "." + name;
            obj.setDynamicMethod(name, [this, key](const rt::Args& a) -> rt::Value {
                calls.push_back({key, a});
                auto it = results.find(key);
                return it == results.end() ? rt::Value() : it->second;
            });
        }
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.sName);
        return out;
    }
    size_t Count(const std::string& key) const {
        size_t n = 0;
        for (const auto& c : calls) n += c.sName == key;
        return n;
    }
    // The arguments of the last call of `key`, or none.
    std::optional<rt::Args> Last(const std::string& key) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->sName == key) return it->args;
        return std::nullopt;
    }
    void Clear() { calls.clear(); }

    std::vector<Call> calls;
    std::map<std::string, rt::Value> results;
};

class RoutedMain : public RecordingMain {
public:
    size_t handled = 0;  // packets that reached the hook
    std::vector<std::pair<bool, std::string>> autoLoginArgs;

    void bcRevClientPkt(const rt::Json& pkt) override {
        ++handled;
        const std::string proto = pkt.value("proto", "");
        const std::string handler = "Pkt_" + proto;
        if (Protocol::InList(Protocol::MAIN_RSP_PACKET_LIST, proto) && hasMethod(handler))
            callMethod(handler, {rt::Value(pkt)});
    }
    void bcAutoDoLoginProc(bool bShow, const std::string& sMsg) override {
        autoLoginArgs.emplace_back(bShow, sMsg);
        RecordingMain::bcAutoDoLoginProc(bShow, sMsg);
    }
};

// A table module as the system's are: a module root compiled in and registered by name.
class PacketTestTable : public OrbAPI::EasyUI {
    RT_OBJECT(PacketTestTable, OrbAPI::EasyUI)
public:
    std::vector<rt::Json> jackpots, notices;
    void ezUpdateJackpot(const rt::Json& m) override { jackpots.push_back(m); }
    void ezNotifyGameAction(const rt::Json& m) override { notices.push_back(m); }
};

class PacketSession : public ShellFixture {
protected:
    void SetUp() override {
        root = std::make_shared<RoutedMain>();
        shell().g_mOrbParam->LoadBuildSettings(ShippedSettings(), "Linux");
        stage.addChild(root);
        loop.advance(1600);
        ASSERT_TRUE(root->bcClientIsReady());
        root->bcOpenWatchMan();
        auto& lang = shell().g_mLanguageObj;
        lang["MainMsg2"] = "logged in elsewhere";
        lang["MainMsg3"] = "game server lost";
        lang["RecoveCoin0"] = "%s sends %s coins, you get %s";
        lang["RecoveCoin1"] = "guild fund of %s sends %s, you get %s";
        lang["RecoveCoin2"] = "received %s coins";
        lang["StoreMsg22"] = "super discount";
        // The shell's neighbours, recorded.
        lobby = std::make_shared<rt::Sprite>();
        log.Listen(*lobby, "lobby",
                   {"ResetSelectZone",
                    "SetBankPublicKey",
                    "ShowBankPanel",
                    "SetBankFunPage",
                    "LeaveBankUI",
                    "SetWinErrorMeg",
                    "SetBankPasswordHint",
                    "BankLoginFinish",
                    "PasswordRuleTxt",
                    "SendReqPasswordHint",
                    "ReceiverListDataProc",
                    "SetRevPlayerCoinLimit",
                    "BankPasswordSetFinish",
                    "SetRevCoinData",
                    "BankTradeFinishProc",
                    "UpdateLobbyPlayerInfo",
                    "ShowLotNum",
                    "ShowGetLotNum",
                    "ActivityGetLot",
                    "ezUpdateJackpot",
                    "ezNotifyUIAction",
                    "EnterMobileStore",
                    "GetNowWorkName",
                    "GetLobbyUI",
                    "GetSocialUI"});
        bar = std::make_shared<rt::Sprite>();
        log.Listen(*bar, "bar", {"UpdatePlantTime", "UpdateGuildChatBtn"});
        social = std::make_shared<rt::Sprite>();
        log.Listen(*social, "social", {"showMsg", "ShowNoGuildPage", "ShowSocialPage"});
        log.results["lobby.GetLobbyUI"] = rt::Value(std::static_pointer_cast<rt::Object>(bar));
        log.results["lobby.GetSocialUI"] = rt::Value(std::static_pointer_cast<rt::Object>(social));
        shell().g_mLobbyUI_mc = lobby;
        banner = std::make_shared<rt::Sprite>();
        log.Listen(*banner, "banner",
                   {"SetBankSeq", "AddRealTimerRecoveCoinMsg", "AddRealTimerRedEnvelopMsg",
                    "AddRealTimerMsg"});
        shell().g_mRTMsgUI_mc = banner;
        guildChat = std::make_shared<rt::Sprite>();
        log.Listen(*guildChat, "chat", {"AddGuildMsg", "AddGuildMsgByFront", "SetMsgPos"});
        shell().g_mGuildChat_mc = guildChat;
        log.Listen(*root, "shell",
                   {"SetRealTimeMsg", "AskAddFriend", "NotifyGameAction", "PlayLobbySE"});
        coretest_connect();
    }
    void TearDown() override {
        if (root) root->bcDoSocketClose(false);
    }

    RoutedMain& shell() { return static_cast<RoutedMain&>(*root); }

    void coretest_connect() {
        const size_t accepted = gateway.connectionCount();
        root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, accepted + 1));
    }

    void SetWork(const std::string& sWork) { root->bc_g_mGCTParam->sNowWorkName = sWork; }

    // Sends the packets from the gateway and runs the core's steps until each has reached the
    // packet hook, one per step as the core hands them out.
    void Deliver(std::initializer_list<rt::Json> packets) {
        const size_t target = shell().handled + packets.size();
        for (const auto& p : packets) gateway.send(p.dump());
        auto& p = *root->bc_g_mGCTParam;
        ASSERT_TRUE(loop.pumpUntil([&] {
            return shell().handled + p.sPacketBuffer.size() >= target;
        })) << "queued "
            << p.sPacketBuffer.size();
        for (size_t guard = 0; shell().handled < target && guard < 2 * packets.size() + 2;
             ++guard) {
            p.iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
        ASSERT_EQ(shell().handled, target);
    }
    void Deliver(const rt::Json& packet) { Deliver({packet}); }

    // Pumps the connection and runs a step at a time until `done` holds (bounded).
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            loop.pumpUntil([&] { return !root->bc_g_mGCTParam->sPacketBuffer.empty() || done(); },
                           10);
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
        return done();
    }

    // A result text as the servers write it: JSON text of {result, reason}, the reason itself
    // JSON text keyed by language code.
    static std::string ResultText(int result, const rt::Json& reason = rt::Json::object()) {
        return rt::Json{{"result", result}, {"reason", reason.dump()}}.dump();
    }

    // Loads the registered table module as the current game's and enters the table work.
    std::shared_ptr<PacketTestTable> LoadTable() {
        auto loader = servedTable.Load(
            loop, dir / "served_table",
            R"({"root": "PacketTestTable", "symbols": {"PacketTestTable": {"frames": 1}}})");
        shell().g_mGameUI_mc[shell().g_mOrbParam->sGameType] = loader;
        SetWork("GameUI");
        auto table = std::dynamic_pointer_cast<PacketTestTable>(loader->GetSwfControl());
        EXPECT_NE(table, nullptr);
        return table;
    }

    testapp::ServedModule servedTable;
    testkit::TestGateway gateway;
    CallLog log;
    std::shared_ptr<rt::Sprite> lobby, bar, social, banner, guildChat;
};

}  // namespace packettest
