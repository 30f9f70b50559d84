#include "app/Main.h"

#include "MobileLobby/LobbyData/Protocol.h"
#include "runtime/display/Stage.h"
#include "runtime/native/Device.h"

namespace app {

namespace {

using MobileLobby::LobbyData::Protocol;

}  // namespace

Main::Main(std::shared_ptr<OrbParam> orbParam)
    : g_mOrbParam(orbParam ? std::move(orbParam) : std::make_shared<OrbParam>()),
      g_mMessageAPI(std::make_shared<MobileKit::MessageAPI>(
          [this](const std::string& line) { bcPushDebugMeg(line); })) {
    if (rt::Stage* s = rt::Stage::active()) {
        s->setScaleMode("noScale");
        s->setAlign("TL");
        s->setQuality("low");
    }
    auto& p = *bc_g_mGCTParam;
    auto& application = rt::Application::current();
    std::string error;
    if (application.versionNumber().empty() && !application.loadDescriptor(std::nullopt, &error)) {
        bcPushDebugMeg("Proc == Main : No Descriptor " + error + std::string(kClassTag));
    }
    if (!application.versionNumber().empty()) {
        p.sClientVer = application.versionNumber();
        p.sReportClientVer = application.versionNumber();
    }
    p.sMapGameVer = "20201111";
    p.bDebugMode = g_mOrbParam->bDebugMode;
    p.sGameName = g_mOrbParam->sGameType + "_Mobile";
    p.sNowWorkName = "";
    p.sGameUIWorkName = "GameUI";
    p.iShowDebugLogMode = 0;
    p.mDefLogKeyWordList = {"bcRevHTTPRsp", "ADMOB", "Test Debug", "大頭照"};
    // The build decides whether the debug log runs and stores; event lines are never kept.
    if (bc_g_mDebugLog) {
        bc_g_mDebugLog->g_bDebugMeg = g_mOrbParam->bDebugLog;
        bc_g_mDebugLog->g_bWriteDebugMsg = g_mOrbParam->bWriteDebugLog;
        bc_g_mDebugLog->g_bProcLog = true;
        bc_g_mDebugLog->g_bUILog = true;
        bc_g_mDebugLog->g_bEventLog = false;
        // The core's constructor wrote before the switches were known; a build that keeps no
        // log keeps none of those lines either.
        if (!bc_g_mDebugLog->g_bWriteDebugMsg) bc_g_mDebugLog->g_sDebugClientMeg.clear();
    }
    g_mMessageAPI->Init();
    g_mLobbyPathList = std::make_shared<MobileLobby::LobbyData::LobbyPathList>(
        g_mOrbParam->sActiveEnv, g_mOrbParam->sWebIP, g_mOrbParam->sPatchIP,
        g_mOrbParam->sLoadAppFilePath, g_mOrbParam->PathSettings());
    // Module files are known by the extension the path table gave their names (".pkg" there too).
    const rt::Json& paths = g_mOrbParam->PathSettings();
    const auto ext = paths.find("sModuleFileExt");
    bc::PicLoader::SetModuleFileExt(ext != paths.end() && ext->is_string() ? ext->get<std::string>()
                                                                          : ".pkg");
    g_mPlayerParam = std::make_shared<MobileLobby::LobbyData::PlayerParam>();
    g_mMainInfo =
        std::make_shared<MainInfo>(g_mOrbParam->sGameChtName, g_mOrbParam->sLoginType == "Zenda",
                                   g_mLobbyPathList->sCustomerServiceURL);
    // The build's frame rate, and the rate the stage then runs at is the one the shell keeps.
    if (rt::Stage* s = rt::Stage::active()) {
        s->setFrameRate(g_mOrbParam->iNormalFPS);
        g_mMainInfo->iClientFPS = s->frameRate();
    } else {
        g_mMainInfo->iClientFPS = g_mOrbParam->iNormalFPS;
    }
    // A game in progress must not be interrupted by the screen going to sleep.
    rt::Application::current().setKeepAwake(true);
    // The customer-service overlay is the shell's from the start; the screens share it.
    RebuildCustomerUI();
    g_mGuildChat_mc = MakeShellClip("GuildChatUI");
    g_mLobbyParam =
        std::make_shared<MobileLobby::LobbyData::LobbyParam>(rt::Device::manufacturer());
    g_mLobbyParam->sPlatform = DevicePlatform();
    g_mLobbyToGame = std::make_shared<GameLinkData::LobbyToGame>();
    g_mPatchUIObj = {"g_mPatchUI_mc", 0, 0, "g_mMainLayer_mc"};
    g_mLoginUIObj = {"g_mLoginUI_mc", 0, 0, "g_mMainLayer_mc"};
    g_mLobbyUIObj = {"g_mLobbyUI_mc", 0, 0, "g_mMainLayer_mc"};
    g_mGameUIObj = {"g_mGameUI_mc", 0, 0, "g_mMainLayer_mc"};
    CreateANECore();
    DetectClientLanguage();
    SetStageEventListen(true);
    bcDetectMobileSize();
}

void Main::bindMembers(rt::ClassBinder<Main>& b) {
    b.field("g_mOrbParam", &Main::g_mOrbParam).field("g_mMessageAPI", &Main::g_mMessageAPI);
    b.method("SetDebugViewMsg", &Main::SetDebugViewMsg);
    bindShellMembers(b);
    bindRoutingMembers(b);
    bindSaveTalkReportMembers(b);
    bindTableModMembers(b);
    bindPacketsMembers(b);
    bindShell2Members(b);
    bindStartUpMembers(b);
    bindLobbyRecordMembers(b);
    bindRewardMembers(b);
}

void Main::bcClientInit() {
    bcPushDebugMeg("Proc == bcClientInit" + std::string(kClassTag));
    for (std::string_view name : Protocol::DONT_CHECK_PACKET_LIST)
        bcAddDontLogPkt(std::string(name));
    for (std::string_view name : Protocol::DISCONNECT_PACKET_LIST)
        bcAddDisconnectPacket(std::string(name));
    bcAddDisconnectPacket(std::string(Protocol::GWY2GCT_RSP_LOGIN));
    bc_g_mGCTParam->sNowWorkName = "Init";
    g_mMediaPlayer = std::make_unique<MobileKit::SoundMediaPlayer>(
        g_mOrbParam->sGameType, [this](const std::string& line) { bcPushDebugMeg(line); });
    BuildUILayer();
}

void Main::SetDebugViewMsg(std::string_view sMsg) {
    if (!bc_g_mGCTParam || !bc_g_mGCTParam->bDebugMode || !g_mDebugView) return;
    g_mDebugView->SetMessage("[" + bcGetLogNowHrMinSec() + "]" + std::string(sMsg));
}

void Main::bcShowDebugMeg(const std::string& sMeg) {
    if (g_mOrbParam && g_mOrbParam->bShowAllMsgToDebugView) SetDebugViewMsg(sMeg);
}

bool Main::DebugViewReadsLines() const {
    return g_mOrbParam && g_mOrbParam->bShowAllMsgToDebugView;
}

}  // namespace app
