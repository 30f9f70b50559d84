// The gateway login of the login controller: connection, key exchange, the login request with
// the session key, and on acceptance the player's first data and the device's login records.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "MobileLobby/MobileLobbyUIFields.h"
#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;

using LobbyData::LobbyParam;
using LobbyData::PlayerParam;
using LobbyData::SettingParam;

namespace {
// Shortens the Thai member level names for display. The whole name must match, so "วีไอพี 3 ดาว"
// becomes "VIP3", while a name not in the table comes back unchanged.
std::string ShortMemberName(const std::string& name) {
    static const std::pair<std::string_view, std::string_view> kNames[] = {{"วีไอพีทั่วไป", "VIP"},
                                                                           {"วีไอพี 3 ดาว", "VIP3"},
                                                                           {"วีไอพี 4 ดาว", "VIP4"},
                                                                           {"วีไอพี 5 ดาว", "VIP5"},
                                                                           {"สุดยอดวีไอพี", "S.VIP"}};
    for (const auto& [sent, shown] : kNames)
        if (name == sent) return std::string(shown);
    return name;
}

}  // namespace

void MobileLoginUI::ConnectGateway(std::string sIP, int32_t iPort) {
    // On iOS the network is asked which address family it needs. If it answers "ipv6", the address
    // it returns replaces the given one, since an IPv4 address cannot be reached directly from an
    // IPv6-only network. In other cases the given address is used.
    if (As<LobbyParam>(ezGetLobbyParam())->sPlatform == "ios" &&
        CallShell("CheckNetConnected").toBool()) {
        rt::Object* core = CallShell("GetANECore").objectPtr();
        if (core && core->hasMethod("GetNetIPInfo")) {
            rt::Value info = core->callMethod("GetNetIPInfo", {rt::Value(sIP)});
            if (OrbAPI::RecordField(info, "sIPVer").toString() == "ipv6")
                sIP = OrbAPI::RecordField(info, "sIP").toString();
        } else {
            ezPushDebugMeg("Proc == ConnectGateway : No GetNetIPInfo" + std::string(kTag));
        }
    }
    // Written after the possible replacement, so the record names the address that is really
    // connected to.
    SetMainInfo("sLinkProxyInfo", rt::Value(sIP + "&" + std::to_string(iPort)));
    CallShell("bcDoSocketConnect", {rt::Value(false), rt::Value(sIP), rt::Value(iPort)});
}

// Entry for the gateway's replies, told apart by their "proto" text. Without a shell the packet is
// logged and dropped, as entering the lobby and most follow-up steps go through it.
void MobileLoginUI::ezRevProtocol(const rt::Json& mPktObj) {
    if (!Shell()) {
        ezPushDebugMeg("Proc == ezRevProtocol : Mobile Login Not Build" + std::string(kTag));
        return;
    }
    const std::string proto = TextOf(mPktObj, "proto");
    if (proto == "GWY2GCT_RSP_PUBLIC_KEY")
        Pkt_GWY2GCT_RSP_PUBLIC_KEY(mPktObj);
    else if (proto == "GWY2GCT_RSP_LOGIN")
        Pkt_GWY2GCT_RSP_LOGIN(mPktObj);
    else
        ezPushDebugMeg("Proc == ezRevProtocol : No Handle " + proto + std::string(kTag));
}

// First step of the gateway login. The reply handler stops the watch started here, stores the
// server's key and sends the login request itself.
void MobileLoginUI::Pkt_GCT2GWY_REQ_PUBLIC_KEY() {
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = "GCT2GWY_REQ_PUBLIC_KEY";
    pkt["hst_id"] = As<PlayerParam>(ezGetPlayerParam())->iHstID;
    ezDoSendPktProc(pkt, kTag);
    ezStartWatchRevPacket(true);
}

void MobileLoginUI::Pkt_GWY2GCT_RSP_PUBLIC_KEY(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(true);
    // The server's key is stored before the login request goes out. That request is sent without a
    // session key argument, so it carries the build's default one.
    As<LobbyParam>(ezGetLobbyParam())->sServerPublicKey =
        lobby_fields::Fields(*this, mPktObj, kTag).Text("public_key");
    Pkt_GCT2GWY_REQ_LOGIN();
}

void MobileLoginUI::Pkt_GCT2GWY_REQ_LOGIN(const std::string& sKey) {
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    StartRecordITLog();
    // Works on a copy, because other code compares sPlatform with lower-case names: "ios" goes out
    // as "IOS" and the record stays as it was. The unsigned char matters, as toupper is undefined
    // for negative values.
    std::string platform = lobby->sPlatform;
    std::transform(platform.begin(), platform.end(), platform.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    rt::Json pkt = rt::Json::object();
    pkt["proto"] = "GCT2GWY_REQ_LOGIN";
    pkt["hst_id"] = As<PlayerParam>(ezGetPlayerParam())->iHstID;
    pkt["game1_or_game2"] = orb->sGameLabel;
    pkt["iframe_in_fb"] = false;
    pkt["one_time_pass"] = lobby->sOneTimePass;
    pkt["language"] = orb->sDevLang;
    pkt["device_type"] = "MOBILE";
    pkt["device_platform"] = platform;
    pkt["gct_public_key"] = lobby->sClientPublicKey;
    pkt["encrypted_session_key"] = sKey.empty() ? orb->Secrets().sDefaultEncryptedSessionKey : sKey;
    ezStartWatchRevPacket(true);
    ezDoSendPktProc(pkt, kTag);
}

// Turns the hex text of the login reply into the session key, using the shell's decryption if it
// has one. An empty result is the only sign of failure, whether the key could not be built or the
// text not decrypted, and the caller then refuses the login.
std::string MobileLoginUI::SessionKeyFrom(const std::string& sHex) {
    if (Shell() && Shell()->hasMethod("RSADecrypt"))
        return CallShell("RSADecrypt", {rt::Value(sHex)}).toString();
    // Until the shell offers its decryption the controller uses the same build key pair.
    const auto& k = As<OrbParam>(ezGetOrbParam())->Secrets().rsaKey;
    auto key = rt::RsaKey::fromParts({k.currentModulus, k.currentEXP, k.currentPrivate, k.currentP,
                                      k.currentQ, k.currentDMP1, k.currentDMQ1, k.currentCoeff});
    if (!key) return {};
    return key->decryptHex(sHex).value_or(std::string());
}

// Handles the login reply in two halves. A refusal undoes a hand-over, shows the reason and
// returns; an acceptance fills the player's records, saves what needs saving and enters the lobby.
void MobileLoginUI::Pkt_GWY2GCT_RSP_LOGIN(const rt::Json& mPktObj) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    auto f = lobby_fields::Fields(*this, mPktObj, kTag);
    const rt::Json payload = f.JsonText("payload");
    const rt::Json result = f.JsonText("result");
    auto p = f.Inner(payload, "payload");
    // Stopped before the outcome is judged, so that neither path leaves the reply watch running.
    ezKillWatchRevPacket(true);
    orb->sPatchGamePath.clear();
    if (auto game = As<LobbyData::GameParam>(ezGetGameParam())) game->bNeedWaitZoneList = false;

    // Accepted means a result of 0 and a payload naming the player who asked. The default of -1
    // keeps a missing result from counting as 0, and the contains test keeps a missing hst_id from
    // matching an iHstID of -1.
    bool accepted = result.contains("result") &&
                    f.Inner(result, "result").Int("result", -1) == 0 &&
                    payload.contains("hst_id") && p.Int("hst_id", -1) == player->iHstID;
    // Without the session key no signed query can be made: such a login fails here.
    std::string sessionKey;
    if (accepted) {
        sessionKey = SessionKeyFrom(TextOf(payload, "encrypted_session_key"));
        if (sessionKey.empty()) {
            ezPushDebugMeg("Proc == Pkt_GWY2GCT_RSP_LOGIN : Session Key Not Decrypted" +
                           std::string(kTag));
            accepted = false;
        }
    }
    if (!accepted) {
        // Cleared first, so the credentials of a refused hand-over are not written by a later
        // login's save.
        g_bSaveAfterLogin = false;
        RestoreHandOverPrior();
        const rt::Json reason = f.Inner(result, "result").JsonText("reason");
        std::string text = lobby_fields::PacketReader::TextForLang(reason, orb->sGateWayLang);
        ezCriticalErrorHappend("登入失敗 : " + f.OptText("result_msg"));
        SetBlockBackKey(false);
        // A refusal without a reason, or an acceptance naming another player, gets the generic box.
        if (text.empty()) text = LangText("LoginMsg5");
        ShowNormalBox(text);
        ezSetLoadingPage(1);
        return;
    }
    CallShell("FirebaseSendLogEven", {rt::Value("continuous_login")});
    const int32_t days = p.Int32("continuous_login");
    // The event name is one higher than the counter: 1 gives "2", 6 gives "7" and 29 gives "30". A
    // counter of 6 is thus logged as continuous_login_7days, and other values send no event.
    const char* event = days == 1 ? "2" : days == 6 ? "7" : days == 29 ? "30" : nullptr;
    if (event) {
        rt::Object* shell = Shell();
        rt::Object* analytics =
            shell ? shell->getProperty("g_mFirebaseAnalyticsAPI").objectPtr() : nullptr;
        // Both the log event and the ad trace depend on the analytics object; without it neither
        // is sent.
        if (analytics) {
            if (analytics->hasMethod("SendLogEvent"))
                analytics->callMethod(
                    "SendLogEvent", {rt::Value(rt::Json{{"name", std::string("continuous_login_") +
                                                                     event + "days"}})});
            CallShell("DoADAPITrace", {rt::Value(std::string("OrbLoginContinuous_") + event)});
        }
    }
    // Only an accepted login ends the connection's expected-close mark; a refusal keeps it, so
    // the gateway's close leaves the refusal box up.
    gct->bSpecialError = false;
    // From here the handed-over data is the player's own, so there is nothing left to put back.
    g_mHandOverPrior.reset();
    CallShell("StopSoundMedia", {rt::Value(true)});
    if (auto setting = As<SettingParam>(ezGetLocalSetting())) setting->sSessionKey = sessionKey;
    gct->sNickname = p.Text("hst_nickname");
    // The mark is moved into a local and cleared, so it counts for this login only. The two
    // branches below can still ask for a save of their own.
    bool bSave = g_bSaveAfterLogin;
    g_bSaveAfterLogin = false;
    // For an account with link state "2" that logs in on this same device, its credentials become
    // the device login's as well. The empty test is needed because two missing device ids would
    // also be equal.
    if (player->sLoginFrom == LOGIN_FROM_ACCOUNT_PASSWORD && player->sIsAccountLink == "2" &&
        !lobby->sLoginUDID.empty() && lobby->sLoginUDID == lobby->sDeviceUDID) {
        player->sUDIDAccount = player->sMyAccount;
        player->sUDIDPassword = player->sMyPassword;
        player->sUDIDNickName = gct->sNickname;
        bSave = true;
    }
    if (player->sLoginFrom == LOGIN_FROM_UDID) {
        player->sUDIDNickName = gct->sNickname;
        if (!lobby->sDeviceUDID.empty() && lobby->sPlatform != "android") {
            rt::Json records = MainInfo("mUIDRecord").toJson();
            // Keeps up to three "player id=device id" entries, oldest first, starting from "0=0"
            // if there is no list. With 0=0, 57=D and 58=D held, player 59 pushes out the first
            // and leaves 57=D, 58=D and 59=D. An entry already in the list changes nothing.
            if (!records.is_array()) records = rt::Json::array({"0=0"});
            const std::string rec =
                std::to_string(p.Int("hst_id")) + "=" + lobby->sDeviceUDID;
            if (std::find(records.begin(), records.end(), rec) == records.end()) {
                if (records.size() >= 3) records.erase(records.begin());
                records.push_back(rec);
            }
            SetMainInfo("mUIDRecord", rt::Value(records));
        }
        // Saved even if the entry was already known, because the nickname above may have changed.
        bSave = true;
    }
    player->continuousLogin = days;
    // One save after the login fields and the day counter are set, so a single write covers them.
    if (bSave) SaveLocalSetting();
    rt::Value change = MainInfo("mChangeGameData");
    // The hand-over data may be an object, changed in place, or plain JSON, which is changed as a
    // copy and must be stored back.
    if (rt::Object* c = change.objectPtr()) {
        if (!c->setProperty("sGoGameType", rt::Value("")))
            c->setDynamicProperty("sGoGameType", rt::Value(""));
    } else if (change.isJson() && change.toJson().is_object()) {
        rt::Json j = change.toJson();
        j["sGoGameType"] = "";
        SetMainInfo("mChangeGameData", rt::Value(j));
    }
    player->iPlayCoin = p.Int("coin");
    player->iPoint = p.Int("point");
    player->sPlayerLevel = p.Text("player_level");
    if (auto zone = As<GameLinkData::ZoneParam>(ezGetZoneParam()); zone && !zone->bNewbieFinish)
        zone->bNewbieGuide = true;
    // New level names are merged into the known list: ids in the reply overwrite, other ids stay.
    // A name that is not text is stored as its JSON text, so 5 becomes "5" and can be read as a
    // string below.
    rt::Json members = MainInfo("mMemberList").toJson();
    if (!members.is_object()) members = rt::Json::object();
    if (payload.contains("id_level_ref") && payload["id_level_ref"].is_object())
        for (const auto& [id, name] : payload["id_level_ref"].items())
            members[id] = ShortMemberName(name.is_string() ? name.get<std::string>() : name.dump());
    SetMainInfo("mMemberList", rt::Value(members));
    player->sId_level = p.Text("id_level");
    // An id that is not in the list gives an empty level name. The name must be set before
    // GetMemberLVIndex below, which looks up the shortened form.
    player->sMemberLevel = members.contains(player->sId_level)
                               ? members[player->sId_level].get<std::string>()
                               : std::string();
    player->sPlayerExp = p.Text("experience");
    player->sAvatarID = p.Text("mobile_avatar_id");
    player->iPlayerLevelID = p.Int32("player_level_id");
    player->iMemberLVIndex = lobby->GetMemberLVIndex(player->sMemberLevel);
    player->iPicType = p.Int32("pic_type");
    SetMainInfo("bFirstLogin", rt::Value(true));
    // Goes last, so the lobby finds the coins, levels and session key of this login already in the
    // records.
    CallShell("EnterToLobbyUIProc", {rt::Value("LoginUI")});
}

}  // namespace MobileLobby
