// A stand-in for the shell around the login controller: the real client core (socket, packet
// queue, watches) with the shell's records published by name and the shell members the
// controller calls recorded. It routes login packets to the controller and, on connection,
// sends the first gateway packet as the shell does. The web and gateway peers are the testkit's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../BasicClient/RecordingClient.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLoginUI.h"
#include "OrbParam.h"
#include "com/utils/Base64.h"
#include "runtime/io/Crypto.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace logintest {

using MobileLobby::MobileLoginUI;
using namespace MobileLobby::LobbyData;

// Adds one override to the recording client, the connection callback. Incoming packets take
// another path: the onPacket hook that LoginFixture::SetUp installs.
class LoginShell : public coretest::RecordingClient {
public:
    // Weak, so this link does not keep a controller alive after the fixture lets go of it. The
    // methods that show a controller set it before adding the controller to the shell.
    std::weak_ptr<MobileLoginUI> login;
    // The call is recorded before the controller is looked up, so a connection made with no
    // controller still shows in calls.
    void bcNetSocketConnected() override {
        calls.push_back("bcNetSocketConnected");
        auto ctl = login.lock();
        if (!ctl) return;
        const rt::Value info = getProperty("g_mMainInfo");
        // With a game change pending, the login packet goes out at once with the key kept in
        // mChangeGameData, or an empty text if it has none. Otherwise the gateway's public key is
        // asked for first.
        if (info.objectPtr()->getProperty("bHaveDoChangeGame").toBool()) {
            const rt::Value data = info.objectPtr()->getProperty("mChangeGameData");
            ctl->Pkt_GCT2GWY_REQ_LOGIN(data.toJson().value("key", ""));
        } else {
            ctl->Pkt_GCT2GWY_REQ_PUBLIC_KEY();
        }
    }
};

// A test scripts the web and gateway peers, edits the records it cares about and then shows the
// controller, because the show already reads them. The records are shared by pointer with the
// shell, so a later edit, such as a new nickname, is seen too.
class LoginFixture : public coretest::CoreFixture {
protected:
    void SetUp() override {
        shell = std::make_shared<LoginShell>();
        // The base fixture's pointer and shell name the same object, one by its base type and one
        // by its full type.
        client = shell;
        stage.addChild(shell);
        shell->bcOpenWatchMan();
        shell->watchRecord()->iRevNormalTimeOut = 40;
        // The settings are loaded before the key is taken from orb->Secrets() further down. The
        // environment and gateway address are set after the load, so the test's values are the
        // ones that stay.
        orb->LoadBuildSettings(OrbParam::ParseBuildSettings(ReadFile(
                                   std::string(CASINO_SOURCE_DIR) + "/assets/build_settings.json")),
                               "Linux");
        orb->sActiveEnv = "QA";
        orb->sGateWayIP = "127.0.0.1";
        // The client's public key is this pair's modulus. GrantedKey encrypts for the same
        // modulus, so both sides of a test speak of one key pair.
        const auto& k = orb->Secrets().rsaKey;
        lobby->sClientPublicKey = k.currentModulus;
        lobby->sPlatform = "ios";
        lobby->sDeviceOS = "iOS 16";
        lobby->sDeviceUDID = "UDID-A";
        lobby->bSupportFBAPI = true;
        player->sDeviceModel = "iPhone 12";
        // Each login address points at the local web peer. A test that expects an answer scripts
        // the same path with web.on, for example "/mobile/cc/imgcheck.php".
        paths->sOrbiconLoginUrl = web.url("/mobile/cc/imgcheck.php");
        paths->sUDIDLoginUrl = web.url("/mobile/cc/androidIdLogin.php");
        paths->sFacebookLoginUrl = web.url("/mobile/cc/facebookapplogin20.php");
        paths->sAppleloginUrl = web.url("/mobile/cc/appleAppLogin.php");
        paths->sAppleQuickloginUrl = web.url("/mobile/cc/appleQuickLogin.php");
        paths->sYahooLoginUrl = web.url("/mobile/cc/yahoo_imgcheck.php");
        paths->sLoginRegistSuccessUrl = web.url("/mobile/mi/loginFinish.html");
        paths->sResetPasswordLinkUrl = web.url("/ci/index.php/th/authcode");
        paths->sResetPasswordLinkUrl_2 = web.url("/ci/index.php/th/password");
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(lobby));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(paths));
        shell->setDynamicProperty("g_mGameParam", rt::Value(game));
        shell->setDynamicProperty("g_mZoneParam", rt::Value(zone));
        shell->setDynamicProperty("g_mMainInfo", rt::Value(mainInfo));
        // Short codes take the place of sentences, so a test can tell from a box's text which
        // message was picked: "M9" means LoginMsg9.
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json{{"LoginMsg0", "M0"},
                                                                       {"LoginMsg1", "M1"},
                                                                       {"LoginMsg3", "M3"},
                                                                       {"LoginMsg4", "M4"},
                                                                       {"LoginMsg5", "M5"},
                                                                       {"LoginMsg6", "M6"},
                                                                       {"LoginMsg9", "M9"},
                                                                       {"LoginMsg10", "M10"}}));
        // Set before a controller exists, so Blocked() reads a plain false until something turns
        // it on.
        mainInfo->setDynamicProperty("bBlockBackKey", rt::Value(false));
        for (const char* name : {"SaveLocalSetting", "StartRecordITLog", "SendReportITLog",
                                 "EnterToLobbyUIProc", "DoSpecialCommand", "ShowStageWebView",
                                 "HideStageWebView", "StopSoundMedia", "DoADAPITrace"})
            Record(name);
        // The hook locks the weak pointer anew for each packet, so a packet that comes after the
        // controller is gone is dropped.
        shell->onPacket = [this](const rt::Json& p) {
            if (auto c = controller.lock()) c->ezRevProtocol(p);
        };
    }
    // The controller leaves its parent before the last fixture pointer to it is released, and the
    // client is dropped after that. The parent is checked because a test may have removed the
    // controller already.
    void TearDown() override {
        if (ctl && ctl->parent()) ctl->parent()->removeChild(ctl.get());
        ctl.reset();
        dropClient();
    }

    // Reads in binary, so a PNG comes through unchanged. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    static std::string ReadFile(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::string s;
        if (!f) return s;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
        return s;
    }

    // Records a shell member's calls as "Name(arg,arg)".
    void Record(const std::string& name) {
        // The name is captured by copy, because the string made in SetUp's loop is gone by the
        // time the member is called. The recorder returns an empty value to its caller.
        shell->setDynamicMethod(name, [this, name](const rt::Args& a) {
            std::string s = name + "(";
            // The comma goes before each argument except the first: no arguments give "Name()",
            // two give "Name(a,b)".
            for (size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + a[i].toString();
            shellCalls.push_back(s + ")");
            return rt::Value();
        });
    }
    // Counts by the start of the recorded text, so a test can leave out trailing arguments.
    // Include the "(" to keep a longer member name with the same start out of the count.
    size_t CallCount(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& c : shellCalls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // The controller on the shell: its show runs now.
    std::shared_ptr<MobileLoginUI> Show() {
        ctl = std::make_shared<MobileLoginUI>();
        // A fixed seed makes the controller's random choices the same on each run. It is set
        // before addChild, which starts the show.
        ctl->g_mRandom = std::make_unique<rt::SeededRandom>(7);
        controller = ctl;
        shell->login = ctl;
        shell->addChild(ctl);
        return ctl;
    }

    // A ticket naming the test gateway.
    std::string Ticket(int64_t id, const std::string& extra = "") const {
        return com::utils::Base64::encode("pass=OTP1&id=" + std::to_string(id) +
                                          "&ip=127.0.0.1&port=" + std::to_string(gateway.port()) +
                                          extra);
    }
    // The web peer's answer for an accepted login: result 101, with the ticket as the part of the
    // url after the "?".
    static std::string WebOk(const std::string& ticket) {
        return rt::Json{{"result", 101}, {"url", "https://web/login.php?" + ticket}}.dump();
    }

    // A session key as the gateway grants it: encrypted for the client's key pair.
    std::string GrantedKey(const std::string& sessionKey) const {
        const auto& k = orb->Secrets().rsaKey;
        // Modulus and exponent are enough to encrypt, so the other parts stay empty. If the key
        // cannot be built or the encryption fails, the method returns an empty string.
        auto key = rt::RsaKey::fromParts({k.currentModulus, k.currentEXP, "", "", "", "", "", ""});
        return key ? key->encryptToHex(sessionKey).value_or("") : "";
    }

    // Plays the gateway: its key, then a login reply granting `sessionKey` for the client's key.
    void ScriptGateway(int64_t id, const std::string& sessionKey, rt::Json extra = {}) {
        gateway.onPacket("GCT2GWY_REQ_PUBLIC_KEY", [](const rt::Json&) {
            return std::vector<std::string>{
                rt::Json{{"proto", "GWY2GCT_RSP_PUBLIC_KEY"}, {"public_key", "GWKEY"}}.dump()};
        });
        // The values are captured by copy, since the handler runs long after ScriptGateway has
        // returned.
        gateway.onPacket("GCT2GWY_REQ_LOGIN", [id, sessionKey, extra](const rt::Json& p) {
            // The session key is encrypted for the modulus found in the login packet, so the
            // client can read it only if it sent its own public key.
            auto key = rt::RsaKey::fromParts(
                {p.value("gct_public_key", ""), "11", "", "", "", "", "", ""});
            // The coin amount is above 4,294,967,295, so a reader that keeps it in 32 bits would
            // lose part of it.
            rt::Json payload = {{"hst_id", id},
                                {"encrypted_session_key", key->encryptToHex(sessionKey).value()},
                                {"hst_nickname", "Nick"},
                                {"continuous_login", 2},
                                {"coin", int64_t{5'000'000'000}},
                                {"point", 7},
                                {"player_level", "3"},
                                {"id_level_ref", {{"4", "วีไอพี 4 ดาว"}, {"1", "วีไอพีทั่วไป"}}},
                                {"id_level", "1"},
                                {"experience", "120"},
                                {"mobile_avatar_id", "a5"},
                                {"player_level_id", 3},
                                {"pic_type", 1}};
            // Merged last, so a field in extra replaces the default of the same name. Left out,
            // extra is not an object and changes nothing.
            if (extra.is_object()) payload.update(extra);
            // The result and payload fields are JSON texts inside the JSON packet, so they are
            // dumped on their own before the whole packet is.
            return std::vector<std::string>{rt::Json{
                {"proto", "GWY2GCT_RSP_LOGIN"},
                {"result", rt::Json{{"result", 0}}.dump()},
                {"payload", payload.dump()},
                {"result_msg", ""}}.dump()};
        });
    }

    // Steps the core's loop until the queued login packets are handled (real time, bounded).
    bool RunUntil(const std::function<bool()>& done) {
        return loop.pumpUntil([&] {
            // A frame is stepped only while packets wait, and before the condition is tested, so
            // done() sees their effect in the same round.
            if (!shell->bc_g_mGCTParam->sPacketBuffer.empty()) stepFrame(1);
            return done();
        });
    }
    bool EnteredLobby() const { return CallCount("EnterToLobbyUIProc(LoginUI)") > 0; }
    bool Blocked() const { return mainInfo->getProperty("bBlockBackKey").toBool(); }
    // Null when no box has been shown yet.
    const coretest::Box* LastBox() const {
        return shell->boxes.empty() ? nullptr : &shell->boxes.back();
    }

    // The peers are declared first and so destroyed after the shell and controller members that
    // talk to them.
    testkit::TestWebServer web;
    testkit::TestGateway gateway;
    std::shared_ptr<LoginShell> shell;
    std::shared_ptr<MobileLoginUI> ctl;
    // The weak twin of ctl, used by the packet hook.
    std::weak_ptr<MobileLoginUI> controller;
    std::vector<std::string> shellCalls;
    std::shared_ptr<OrbParam> orb = std::make_shared<OrbParam>();
    std::shared_ptr<PlayerParam> player = std::make_shared<PlayerParam>();
    std::shared_ptr<LobbyParam> lobby = std::make_shared<LobbyParam>();
    std::shared_ptr<LobbyPathList> paths =
        std::make_shared<LobbyPathList>("QA", "127.0.0.1", "127.0.0.1", "app-storage:/");
    std::shared_ptr<GameParam> game = std::make_shared<GameParam>();
    std::shared_ptr<GameLinkData::ZoneParam> zone = std::make_shared<GameLinkData::ZoneParam>();
    std::shared_ptr<rt::Object> mainInfo = std::make_shared<rt::Object>();
};

}  // namespace logintest
