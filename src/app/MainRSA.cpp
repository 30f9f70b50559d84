// The client's RSA pair (PKCS#1 v1.5 through the runtime, the parts from the build settings), the
// hand-over of the logged-in session to a sibling app by its URL scheme, and the store links.
// Nothing here writes a key, a password or the hand-over link to the debug log.
#include <charconv>

#include "app/Main.h"
#include "runtime/native/Navigation.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// The digits of `text` as a number; 0 when it is not one.
int64_t NumberOr0(std::string_view text) {
    int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

}  // namespace

std::string Main::MakeRSAPublicKey() {
    const auto& k = g_mOrbParam->Secrets().rsaKey;
    auto& r = *g_mRASKey;
    r.currentModulus = k.currentModulus;
    r.currentEXP = k.currentEXP.empty() ? "11" : k.currentEXP;
    r.currentPrivate = k.currentPrivate;
    r.currentP = k.currentP;
    r.currentQ = k.currentQ;
    r.currentDMP1 = k.currentDMP1;
    r.currentDMQ1 = k.currentDMQ1;
    r.currentCoeff = k.currentCoeff;
    std::string error;
    g_mClientKey =
        rt::RsaKey::fromParts({r.currentModulus, r.currentEXP, r.currentPrivate, r.currentP,
                               r.currentQ, r.currentDMP1, r.currentDMQ1, r.currentCoeff},
                              &error);
    // The runtime's reason names no key part, only what is wrong with it.
    bcPushDebugMeg(Tagged("Proc == MakeRSAPublicKey : " +
                          std::string(g_mClientKey ? "ok" : "no usable key pair " + error)));
    return r.currentModulus;
}

std::string Main::RSAEncrypt(const std::string& sPublicKey, const std::string& sInfo) {
    // Whatever key is given, the exponent is ours (17).
    rt::RsaKeyParts parts;
    parts.n = sPublicKey;
    parts.e = g_mRASKey->currentEXP.empty() ? std::string("11") : g_mRASKey->currentEXP;
    auto key = rt::RsaKey::fromParts(parts);
    if (!key) {
        bcPushDebugMeg(Tagged("Proc == RSAEncrypt : the public key is not usable"));
        return "";
    }
    auto hex = key->encryptToHex(sInfo);
    if (!hex) {
        bcPushDebugMeg(Tagged("Proc == RSAEncrypt : encryption failed"));
        return "";
    }
    return *hex;
}

std::optional<std::string> Main::TryRSADecrypt(const std::string& sInfo) {
    // A reply can arrive before the start-up hook has read the pair: read it now.
    if (!g_mClientKey) MakeRSAPublicKey();
    if (!g_mClientKey || !g_mClientKey->hasPrivate()) {
        bcPushDebugMeg(Tagged("Proc == RSADecrypt : no private key"));
        return std::nullopt;
    }
    auto text = g_mClientKey->decryptHex(sInfo);
    if (!text) bcPushDebugMeg(Tagged("Proc == RSADecrypt : not whole blocks with a valid padding"));
    return text;
}

std::string Main::RSADecrypt(const std::string& sInfo) {
    return TryRSADecrypt(sInfo).value_or(std::string());
}

void Main::CallAnotherGame(const std::string& sGameURIName, const std::string& sGameAppStoreLink,
                           const std::string& sGoGameType) {
    const std::string& serverKey = g_mLobbyParam->sServerPublicKey;
    const std::string& sessionKey = bc_g_mLocalSetting->sSessionKey;
    if (serverKey.empty() || sessionKey.empty()) {
        bcPushDebugMeg(Tagged(std::string("Proc == CallAnotherGame : missing ") +
                              (serverKey.empty() ? "sServerPublicKey " : "") +
                              (sessionKey.empty() ? "sSessionKey" : "")));
        return;
    }
    bcPushDebugMeg(Tagged("Proc == CallAnotherGame : build the link"));
    g_mMainInfo->bDoCallAnotherGame = true;
    const auto& player = *g_mPlayerParam;
    const std::string& proxy = g_mMainInfo->sLinkProxyInfo;
    const size_t amp = proxy.find('&');
    rt::Json info = {
        {"status", "ChangeGame"},
        {"serverpublickey", serverKey},
        {"key", RSAEncrypt(serverKey, sessionKey)},
        {"account", player.sMyAccount},
        {"password", bcEncodeBase64(player.sMyPassword)},
        {"id", player.iHstID},
        {"ip", proxy.substr(0, amp)},
        {"port", amp == std::string::npos ? 0 : NumberOr0(std::string_view(proxy).substr(amp + 1))},
        {"loginfrom", player.sLoginFrom},
        {"fbuid", player.sFBUid},
        {"fbname", player.sFBName},
        {"gender", player.sFBGender},
        {"accesstoken", player.sFBAccessToken},
        {"udidname", player.sUDIDNickName},
        {"udidaccount", player.sUDIDAccount},
        {"udidpassword", bcEncodeBase64(player.sUDIDPassword)},
        {"sGoGameType", sGoGameType},
    };
    const std::string link =
        sGameURIName + "://callme?data=" + bcEncodeBase64(bcMakeJSONString(info));

    if (!g_mLobbyUI_mc ||
        !g_mLobbyUI_mc->tryCallMethod("ezNotifyUIAction",
                                      {rt::Value(rt::Json{{"sCommand", "LeaveGameListUI"}})}))
        bcPushDebugMeg(Tagged("Proc == CallAnotherGame : No ezNotifyUIAction"));

    const auto& application = g_mApplicationAPI;
    rt::Value installed;
    const bool answered =
        application &&
        application->tryCallMethod("CanOpenUrl", {rt::Value(sGameURIName + "://callme?data=test")},
                                   &installed);
    if (answered && installed.toBool()) {
        bcPushDebugMeg(Tagged("Proc == CallAnotherGame : open the sibling app"));
        if (g_mLobbyParam->sDeviceOS.find("iOS") != std::string::npos) {
            bcSetMegBoxStatus(false, "", "", 0, {}, true);
            BackToLoginUI(true);
        }
        rt::Navigation::navigateToURL(link);
        return;
    }
    if (g_mOrbParam->bOrbapk) {
        bcPushDebugMeg(Tagged("Proc == CallAnotherGame : open the download page"));
        rt::Navigation::navigateToURL(g_mLobbyPathList->sMobileAPKStoreLinkUrl);
    } else {
        bcPushDebugMeg(Tagged("Proc == CallAnotherGame : open the store page"));
        DoAppStoreDownload(sGameAppStoreLink);
    }
}

void Main::DoAppStoreDownload(const std::string& sLink) {
    bcPushDebugMeg(Tagged("Proc == DoAppStoreDownload : " + sLink));
    g_mMainInfo->bDoCallAnotherGame = false;
    rt::Navigation::navigateToURL(sLink);
}

std::string Main::MakeAPPStoreUrl(const std::string& siOSAppID, const std::string& sBandleID) {
    if (!g_mMainInfo->sUpdateLink.empty()) return g_mMainInfo->sUpdateLink;
    if (g_mLobbyParam->sDeviceOS.find("iOS") != std::string::npos) {
        const rt::Json& paths = g_mOrbParam->PathSettings();
        std::string host = paths.is_object() && paths.contains("sAppStoreWebHost") &&
                                   paths["sAppStoreWebHost"].is_string()
                               ? paths["sAppStoreWebHost"].get<std::string>()
                               : std::string();
        while (!host.empty() && host.back() == '/') host.pop_back();
        return host + "/WebObjects/MZStore.woa/wa/viewSoftware?id=" + siOSAppID + "&mt=8";
    }
    return "market://details?id=" + sBandleID;
}

}  // namespace app
