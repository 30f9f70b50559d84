// The application-level events of the phone turned into actions by work name: the app going to
// the background and coming back, the back key, the exit question, an incoming change-game link,
// the desktop window closing, and the answers of the update box and the rating prompt.
#include <algorithm>

#include "app/Main.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"
#include "runtime/native/Device.h"
#include "runtime/native/Navigation.h"
#include "runtime/text/TextField.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// Reads a volume setting kept as text. std::stol takes the leading number, so "80" and "80x" both
// give 80; empty, non-numeric or out-of-range text throws and counts as 0, so a bad setting cannot
// break off a change to or from the background.
int32_t Level(const std::string& text) {
    try {
        return static_cast<int32_t>(std::stol(text));
    } catch (const std::exception&) {
        return 0;
    }
}

// An optional member may be missing, but if present it must be text; a null or a number is
// refused. The test for presence comes first so that only an existing key is looked up.
bool IsTextOrAbsent(const rt::Json& link, const char* key) {
    return !link.contains(key) || link[key].is_string();
}

}  // namespace

Main::~Main() {
    // The application object outlives every root; nothing of ours may stay registered on it.
    rt::Application::current().removeEventListenersOf(this);
    // The stored pointer is followed only while it is still the active stage, since a stage that
    // has gone must not be touched.
    if (g_mKeyStage && rt::Stage::active() == g_mKeyStage)
        g_mKeyStage->removeEventListenersOf(this);
}

void Main::SetStageEventListen(bool bAdd) {
    auto& app = rt::Application::current();
    if (!bAdd) {
        // This takes off every listener of this object on the application, whichever of DEACTIVATE
        // and ACTIVATE is registered at the moment.
        app.removeEventListenersOf(this);
        if (g_mKeyStage && rt::Stage::active() == g_mKeyStage)
            g_mKeyStage->removeEventListenersOf(this);
        // With the pointer cleared, the destructor leaves the stage alone after a release.
        g_mKeyStage = nullptr;
        return;
    }
    // ACTIVATE is not registered here: the two handlers swap themselves, so one of the pair is
    // listened to at a time.
    app.addEventListener(rt::Event::DEACTIVATE, rt::Listener(this, &Main::onStageDeactivate));
    // An invocation that arrived before us (the app was started by a link) is delivered here.
    app.listenInvoke(rt::Listener(this, &Main::onInvoke));
    // listenInvoke registers the handler on its own path, so the listen list gets its entry in a
    // separate call.
    bcSetListenList(true, &app, rt::InvokeEvent::INVOKE, "Application");
    g_mKeyStage = rt::Stage::active();
    if (g_mKeyStage) {
        bcSetUIObjListen(true, g_mKeyStage, rt::KeyboardEvent::KEY_DOWN,
                         rt::Listener(this, &Main::onMobileKeyDown), "Application", false);
    }
    if (g_mOrbParam->biOSLocalGameTest) {
        bcSetUIObjListen(true, &app, rt::Application::CLOSING,
                         rt::Listener(this, &Main::onCloseApplication), "Application", false);
    }
}

// Names the screen that is told of background changes. Any work other than the game or the lobby
// gives null, and so may these two while their screen is not there, so callers must test the
// result.
std::shared_ptr<rt::DisplayObject> Main::StageEventReceiver() {
    const std::string& work = bc_g_mGCTParam->sNowWorkName;
    if (work == "GameUI") return GetInterface("GameUI");
    if (work == "LobbyUI") return g_mLobbyUI_mc;
    return nullptr;
}

// Muting sends 0 to the player and leaves the settings untouched, which is why the return to the
// foreground can restore the volumes from them: a music setting of "70" goes to 0 and back to 70.
void Main::SetSoundVolumes(bool bMute) {
    const auto& s = *bc_g_mLocalSetting;
    const int32_t music = bMute ? 0 : Level(s.sBGMusic);
    const int32_t effects = bMute ? 0 : Level(s.sSoundEff);
    // The 0 only fills the channel's place, as music ignores it. If the method is not found, the
    // effect channels are skipped and a single debug line is written.
    bool ok = tryCallMethod("SetSoundMediaVol", {rt::Value(true), rt::Value(0), rt::Value(music)});
    // Channel 3 keeps its volume.
    for (int32_t channel = 0; ok && channel < 3; ++channel)
        tryCallMethod("SetSoundMediaVol",
                      {rt::Value(false), rt::Value(channel), rt::Value(effects)});
    if (!ok) bcPushDebugMeg(Tagged("Proc == SetSoundVolumes : No SetSoundMediaVol"));
}

// ---- background and foreground -----------------------------------------------------------

void Main::onStageDeactivate(rt::Event&) {
    bcPushDebugMeg(Tagged("Proc == onStageDeactivate"));
    auto& app = rt::Application::current();
    auto& info = *g_mMainInfo;
    // Swapping the listeners pairs the events: a second DEACTIVATE with no ACTIVATE between them
    // does nothing.
    app.removeEventListener(rt::Event::DEACTIVATE, rt::Listener(this, &Main::onStageDeactivate));
    app.addEventListener(rt::Event::ACTIVATE, rt::Listener(this, &Main::onStageActivate));
    // Set before the screen is told, so that a sound it starts from ezStageDeactivate is already
    // refused by PlaySoundMedia.
    info.bAppIsBackground = true;
    SetSoundVolumes(true);
    if (auto receiver = StageEventReceiver()) {
        if (!receiver->tryCallMethod("ezStageDeactivate"))
            bcPushDebugMeg(Tagged("Proc == onStageDeactivate : No ezStageDeactivate"));
    }
    const std::string& platform = g_mLobbyParam->sPlatform;
    if (info.bDoCallAnotherGame) {
        // The flag serves for one deactivation. On Android the client is released; elsewhere the
        // early return leaves bHaveDeactivate unset, so coming back does not start a connection
        // check.
        info.bDoCallAnotherGame = false;
        if (platform == "android") bcClientRelease();
        return;
    }
    // Remembers that there was a connection to lose. Without it onStageActivate leaves the network
    // alone, so a player who was not connected is not put through a login on returning.
    if (bcGetSocketConnected()) info.bHaveDeactivate = true;
    if (platform == "android" && info.bIsNoSupportDevice) {
        app.exit();
        return;
    }
    auto& web = g_mWebStageViewObj;
    // An open web view is closed here unless it was opened for "YahooLogin". A missing "bIsShow"
    // counts as not shown.
    if (platform == "ios" && g_mOrbParam->sActiveEnv == "RR" && web.value("bIsShow", false) &&
        web.value("sFormUI", "") != "YahooLogin") {
        bcKillWatchLoadUI(false);
        bcKillWatchRevPacket(false);
        bcKillWatchProcess();
        tryCallMethod("HideStageWebView");
        if (bc_g_mGCTParam->iLoadingStatus > 1) bcSetLoadingPage(1);
        web["sFormUI"] = "";
    }
}

void Main::onStageActivate(rt::Event&) {
    bcPushDebugMeg(Tagged("Proc == onStageActivate"));
    auto& app = rt::Application::current();
    auto& info = *g_mMainInfo;
    if (rt::Stage* stage = rt::Stage::active()) stage->setFrameRate(info.iClientFPS);
    app.removeEventListener(rt::Event::ACTIVATE, rt::Listener(this, &Main::onStageActivate));
    app.addEventListener(rt::Event::DEACTIVATE, rt::Listener(this, &Main::onStageDeactivate));
    // Cleared before the screen is told, so that music it starts from ezStageActivate is played.
    info.bAppIsBackground = false;
    SetSoundVolumes(false);
    if (auto receiver = StageEventReceiver()) {
        if (!receiver->tryCallMethod("ezStageActivate"))
            bcPushDebugMeg(Tagged("Proc == onStageActivate : No ezStageActivate"));
    }
    if (info.bDontRunClient) info.bHaveDeactivate = false;
    if (!info.bHaveDeactivate) return;
    // Cleared before the connection is judged, so one deactivation leads to at most one check.
    info.bHaveDeactivate = false;
    const std::string& work = bc_g_mGCTParam->sNowWorkName;
    const bool bNet = CheckNetConnected();
    const bool bSocket = bcGetSocketConnected();
    // With network and socket both up, a ping tests whether the connection still works. If either
    // is down, the lobby and the game go to the automatic login even without a network, while
    // other works do so only with one: "LoginUI" without a network just writes a line.
    if (bNet && bSocket) {
        bcSendRspPingCheckNet();
    } else if (bNet || work == "LobbyUI" || work == "GameUI") {
        bcSetMegBoxStatus(false, "", "", 0, {}, true);
        bcAutoDoLoginProc(false, "");
    } else {
        bcPushDebugMeg(Tagged("Proc == onStageActivate : no network in " + work));
    }
}

// ---- back key ------------------------------------------------------------------------------

void Main::onMobileKeyDown(rt::Event& e) {
    auto* key = e.as<rt::KeyboardEvent>();
    if (!key) return;
    const bool bPc = g_mLobbyParam->sPlatform == "pc";
    if (key->keyCode != rt::Keyboard::BACK && !(bPc && key->keyCode == rt::Keyboard::BACKSPACE))
        return;
    // A backspace typed into an input field deletes a character there: it is no back key, or a
    // person mending a password is asked whether to leave the app.
    if (key->keyCode == rt::Keyboard::BACKSPACE)
        if (auto* field = dynamic_cast<rt::TextField*>(e.target());
            field && field->type() == rt::TextFieldType::INPUT)
            return;
    // From here on the press is handled by the app, even when a check below drops it, so the
    // platform's own back action does not follow.
    e.preventDefault();
    auto& info = *g_mMainInfo;
    auto& p = *bc_g_mGCTParam;
    // A copy, because the calls below may change the current work while this press is still being
    // judged.
    const std::string work = p.sNowWorkName;
    info.iBackKeyCDT2 = rt::EventLoop::current().clock().processMs();
    // The gap is measured from the last accepted press; a dropped one does not move iBackKeyCDT1.
    // With a maximum of 500, a press accepted at 1000 makes one at 1400 too soon, while one at
    // 1500 passes.
    if (info.iBackKeyCDT2 - info.iBackKeyCDT1 < info.iBackKeyCDTMax) {
        bcPushDebugMeg(Tagged("Proc == onMobileKeyDown : too soon"));
        return;
    }
    info.iBackKeyCDT1 = info.iBackKeyCDT2;
    // The checks run from the topmost thing down, and the first that applies uses up the press. An
    // open web view comes first, even before the loading block, so it can be closed while a page
    // is loading.
    if (g_mWebStageViewObj.value("bIsShow", false)) {
        tryCallMethod("HideStageWebView");
        if (p.iLoadingStatus > 1) bcSetLoadingPage(1);
        if (g_mLobbyUI_mc) g_mLobbyUI_mc->tryCallMethod("HiddenStoreBanner");
        return;
    }
    // While blocked or loading, the press is swallowed, but the network check still offers the way
    // out. "DoLoadLangError" passes this block so that it reaches the exit question further down.
    if ((info.bBlockBackKey || p.iLoadingStatus > 1) && work != "DoLoadLangError") {
        if (work == "DoCheckNet") AskAPPExitNativeDialog();
        return;
    }
    if (work == "PatchUI" || work == "BackLobbyUI" || work == "PatchBackLobbyUI") return;
    // The box is fetched by its bound name, and the cast gives null when there is none. A visible
    // box takes the press, so the screen beneath does not react as well.
    auto* box = dynamic_cast<rt::DisplayObject*>(getProperty("g_mMsgBoxUI_mc").objectPtr());
    if (box && box->visible()) {
        box->tryCallMethod("BackKeyProc");
        return;
    }
    if (info.bOpenLine) {
        tryCallMethod("LeaveGuildChat");
        return;
    }
    if (work == "LoginUI" || work == "DoLoadLangError") {
        AskAPPExitNativeDialog();
    } else if (work == "LobbyUI" || work == "GameUI") {
        // The screen gets the real key code, so on "pc" a backspace arrives as BACKSPACE and not
        // as BACK.
        auto screen = work == "LobbyUI" ? g_mLobbyUI_mc : GetInterface("GameUI");
        if (screen) screen->tryCallMethod("ezRevMobileKeyEvent", {rt::Value(key->keyCode)});
    }
}

// ---- exit question and dialogs -------------------------------------------------------------

void Main::AskAPPExitNativeDialog() {
    const std::string& work = bc_g_mGCTParam->sNowWorkName;
    // Before the language file the built-in question is all there is.
    const std::string text = work == "DoLoadLangError" || work == "DoCheckNet"
                                 ? g_mMainInfo->MainMsg(12)
                                 : GetShownLanguageText("Comman1");
    // The same declinable box on every platform: a "Release" box would reset the core at once.
    rt::Callback yes = [this](const rt::Args&) {
        // Logout, release and exit start only from this callback; putting up the question changes
        // nothing by itself.
        ExitDialogCallbackProc();
        return rt::Value();
    };
    bcSetMegBoxStatus(true, "Normal", text, 1, {}, false, yes);
}

void Main::ExitDialogCallbackProc() {
    bcPushDebugMeg(Tagged("Proc == ExitDialogCallbackProc"));
    // The logout has to go out before the release, which ends the core and its socket.
    if (bcGetSocketConnected() && !tryCallMethod("Pkt_GCT2GWY_NTF_LOGOUT"))
        bcPushDebugMeg(Tagged("Proc == ExitDialogCallbackProc : No Pkt_GCT2GWY_NTF_LOGOUT"));
    bcClientRelease();
    // On iOS bcClientRelease returns without leaving the application, so this call ends it there;
    // on the other platforms the release has already asked for the exit.
    rt::Application::current().exit();
}

void Main::onAPPDialogUpdateClient() {
    rt::Value url;
    if (!tryCallMethod("MakeAPPStoreUrl",
                       {rt::Value(g_mOrbParam->siOSAppId), rt::Value(g_mOrbParam->sBandleId)},
                       &url)) {
        bcPushDebugMeg(Tagged("Proc == onAPPDialogUpdateClient : No MakeAPPStoreUrl"));
        return;
    }
    rt::Navigation::navigateToURL(url.toString());
}

void Main::RateBoxRateRsp(int32_t iKind, int32_t iChoice, const rt::Value&) {
    bcPushDebugMeg(Tagged("Proc == RateBoxRateRsp : " + std::to_string(iKind) + " " +
                          std::to_string(iChoice)));
    // Other kinds and choices end with the debug line and leave the loading page as it is.
    if (iKind == 1 && (iChoice == 1 || iChoice == 2)) bcSetLoadingPage(1);
}

// ---- incoming link -------------------------------------------------------------------------

bool Main::ChangeGameLinkUsable(const rt::Json& link) {
    // The types are checked before anything is stored, so that later reads of these members as
    // text or number cannot fail on a wrong type. "key" must be there and not be empty.
    if (!link.contains("key") || !link["key"].is_string() || link["key"].get<std::string>().empty())
        return false;
    // An empty "ip" passes here; the comparison with the gateway list in onInvoke decides on it.
    if (!link.contains("ip") || !link["ip"].is_string()) return false;
    // The port must be a JSON integer: 443 passes, while "443" and 443.5 are refused.
    if (!link.contains("port") || !link["port"].is_number_integer()) return false;
    // Read in 64 bits so that the range test sees the real value: cut to 16 bits, 65537 would
    // become 1 and pass.
    const int64_t port = link["port"].get<int64_t>();
    if (port < 1 || port > 65535) return false;
    if (link.contains("id") && !link["id"].is_number()) return false;
    for (const char* key :
         {"serverpublickey", "account", "password", "loginfrom", "fbuid", "fbname", "gender",
          "accesstoken", "udidname", "udidaccount", "udidpassword", "sGoGameType"}) {
        if (!IsTextOrAbsent(link, key)) return false;
    }
    return true;
}

void Main::onInvoke(rt::Event& e) {
    auto* invoke = e.as<rt::InvokeEvent>();
    if (!invoke) return;
    const auto& args = invoke->arguments;
    // Set before the link is examined, so any start with arguments skips the opening in
    // BuildUILayer, even if the link is refused below.
    if (!args.empty()) g_bNoOpening = true;
    if (args.size() >= 2 && args[1] == "com.facebook.Facebook") return;
    if (args.empty()) return;
    const std::string& first = args[0];
    const size_t at = first.find("data=");
    // The link carries a session key: none of it goes to the log.
    if (at == std::string::npos) {
        bcPushDebugMeg(Tagged("Proc == onInvoke : no link data"));
        return;
    }
    // The 5 skips the marker "data=" itself.
    std::string data = first.substr(at + 5);
    // Only the first block counts: "AAAAdata=BBBB" is cut to "AAAA". With no second marker, find
    // gives npos and substr keeps the whole text.
    data = data.substr(0, data.find("data="));
    const auto bytes = rt::base64Decode(data);
    const auto link = bytes ? rt::parseJson(std::string_view(
                                  reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                            : std::nullopt;
    // Failed decoding and failed parsing both leave link empty, so one test covers them. The
    // object test must come before the members are read by name.
    if (!link || !link->is_object()) {
        bcPushDebugMeg(Tagged("Proc == onInvoke : link data is not a record"));
        return;
    }
    if (link->value("status", "") != "ChangeGame") {
        bcPushDebugMeg(Tagged("Proc == onInvoke : not a change of game"));
        return;
    }
    // This check must precede the gateway test, which reads "ip" as text without testing it again.
    if (!ChangeGameLinkUsable(*link)) {
        bcPushDebugMeg(Tagged("Proc == onInvoke : malformed change of game"));
        return;
    }
    const auto hosts = g_mOrbParam->GatewayHosts();
    // The host must equal an entry of the configured list character for character, so a link can
    // choose among known gateways but not bring in a new one.
    if (std::find(hosts.begin(), hosts.end(), (*link)["ip"].get<std::string>()) == hosts.end()) {
        bcPushDebugMeg(Tagged("Proc == onInvoke : gateway of the link refused"));
        return;
    }
    auto& info = *g_mMainInfo;
    // Flag and data are stored before the return to the login starts, so they are in place when
    // that screen comes up.
    info.bIsChangeGame = true;
    info.mChangeGameData = *link;
    // Filled in on the stored copy, so readers find a text under this name whether or not the link
    // had one.
    if (!info.mChangeGameData.contains("sGoGameType")) info.mChangeGameData["sGoGameType"] = "";
    // If no such screen is up, as when the link itself started the app, nothing is left and the
    // stored data simply waits. The debug line is written only when a return was due and its
    // method was not found.
    if (IsScreenWork(bc_g_mGCTParam->sNowWorkName) && !tryCallMethod("BackToLoginUI")) {
        bcPushDebugMeg(Tagged("Proc == onInvoke : No BackToLoginUI"));
    }
}

// ---- desktop window ------------------------------------------------------------------------

void Main::onCloseApplication(rt::Event& e) {
    // The window's own closing is held back so that the removal below is done first; the exit at
    // the end then closes the app.
    e.preventDefault();
    // The copy of the local data in the app folder; the path stays under the install root.
    const rt::ResolvedPath copy =
        rt::Paths::confine(rt::RootKind::Install, g_mLobbyPathList->sLocalExternalPath);
    // An empty relative path would mean the install root itself, which must not be removed. A path
    // that cannot be kept under the root is skipped too, and the app still exits.
    if (copy && !copy.relative.empty()) rt::Files::remove(copy.native);
    rt::Application::current().exit();
}

}  // namespace app
