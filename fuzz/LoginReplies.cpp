// What the login controller reads from outside, driven through the controller on a small shell:
// the public note file, the web hand-back addresses (Yahoo, Zenda key page, Zenda registration),
// the login ticket, the Zenda second-step reply and the gateway's login reply. The first byte of
// an input picks the reader and the player's login source; the rest is the reply as it arrives.
// Whatever the reply, the route must not be left waiting: it either ends with a message box and
// the back key free, or goes on (a gateway connection, a page in the web view, a watched web
// request, the lobby). The network stays untouched: the shell records its connection requests and
// the loop's I/O is never polled while a controller lives.
#include <cstdio>
#include <memory>
#include <string>

#include "BasicClient/DebugLog.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "ClientRig.h"
#include "FuzzInput.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLoginUI.h"
#include "OrbParam.h"

namespace {

using MobileLobby::MobileLoginUI;
using namespace MobileLobby::LobbyData;

constexpr int64_t kPlayer = 55;

class Shell : public bc::BasicClient {
public:
    using bc::BasicClient::watchRecord;
    int boxes = 0;
    bool lastBoxShown = false;
    std::string lastBoxText;
    int32_t page = 0;
    void bcSetMegBoxStatus(bool show, const std::string&, const std::string& text, int32_t,
                           const rt::Value&, bool, const rt::Callback&) override {
        ++boxes;
        lastBoxShown = show;
        lastBoxText = text;
    }
    void bcSetLoadingPage(int32_t status, const std::string&) override { page = status; }
};

std::string ReadFile(const std::string& path) {
    std::string s;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

struct Rig : fuzz::ClientRig {
    Rig() : ClientRig("login") {
        stage.addChild(shell);
        shell->bc_g_mGCTParam->bDebugMode = false;
        // The debug log's overflow saves pile up files a long run would re-read on every save.
        shell->bc_g_mDebugLog->g_bDebugMeg = false;
        orb->LoadBuildSettings(
            OrbParam::ParseBuildSettings(
                ReadFile(std::string(CASINO_SOURCE_DIR) + "/assets/build_settings.json"),
                [](std::string_view) {}),
            "Linux");
        orb->sActiveEnv = "QA";
        orb->sGateWayIP = "127.0.0.1";
        orb->sGateWayLang = "th";
        lobby->sPlatform = "ios";
        lobby->sDeviceOS = "iOS 16";  // no note fetch at show
        lobby->sDeviceUDID = "UDID-A";
        paths->sLoginRegistSuccessUrl = "https://web.example/mobile/mi/loginFinish.html";
        paths->sZendaTestLoginUrl = "https://zenda.example/games/orbicon/index.php/mobile/login?";
        paths->sZendaLoginSuccessUrl = "loginFinish.html";
        paths->sOrbUrlComplete = "https://web.example/";
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mLobbyParam", rt::Value(lobby));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(paths));
        shell->setDynamicProperty("g_mGameParam", rt::Value(std::make_shared<GameParam>()));
        shell->setDynamicProperty("g_mZoneParam",
                                  rt::Value(std::make_shared<GameLinkData::ZoneParam>()));
        shell->setDynamicProperty("g_mMainInfo", rt::Value(mainInfo));
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json{{"LoginMsg5", "M5"}}));
        // The gateway and the web view are the edge: their requests are only counted.
        shell->setDynamicMethod("bcDoSocketConnect", [this](const rt::Args& a) {
            ++connects;
            const int64_t port = a.size() > 2 ? a[2].toInt() : 0;
            fuzz::check(a.size() > 1 && !a[1].toString().empty() && port > 0 && port < 65536,
                        "a gateway connection names an address and a port");
            return rt::Value();
        });
        shell->setDynamicMethod("ShowStageWebView", [this](const rt::Args&) {
            ++pages;
            return rt::Value();
        });
        shell->setDynamicMethod("EnterToLobbyUIProc", [this](const rt::Args&) {
            ++lobbies;
            return rt::Value();
        });
    }

    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    std::shared_ptr<OrbParam> orb = std::make_shared<OrbParam>();
    std::shared_ptr<PlayerParam> player = std::make_shared<PlayerParam>();
    std::shared_ptr<LobbyParam> lobby = std::make_shared<LobbyParam>();
    std::shared_ptr<LobbyPathList> paths =
        std::make_shared<LobbyPathList>("QA", "web.example", "web.example", "app-storage:/");
    std::shared_ptr<rt::Object> mainInfo = std::make_shared<rt::Object>();
    int connects = 0, pages = 0, lobbies = 0;
};

bool Blocked(const Rig& rig) {
    return rig.mainInfo->getProperty("bBlockBackKey").toBool();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig* rig = new Rig;  // lives for the run
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const std::string text(fuzz::text(data + 1, size - 1));
    const int reader = pick % 7;
    static const std::string_view kSources[] = {
        MobileLoginUI::LOGIN_FROM_UDID, MobileLoginUI::LOGIN_FROM_ACCOUNT_PASSWORD,
        MobileLoginUI::LOGIN_FROM_FACEBOOK, MobileLoginUI::LOGIN_FROM_YAHOO};

    // The shell mid-route: the back key blocked, the loading page up, nothing awaited yet.
    rig->orb->sLoginType = (pick & 0x80) ? "Zenda" : "";
    rig->player->sLoginFrom = std::string(kSources[(pick >> 3) % 4]);
    rig->player->iHstID = kPlayer;
    rig->mainInfo->setDynamicProperty("bBlockBackKey", rt::Value(true));
    rig->mainInfo->setDynamicProperty("mChangeGameData", rt::Value(rt::Json::object()));
    rig->shell->watchRecord()->bWatchPacketTimeOut = false;
    rig->shell->page = 4;
    const int boxes = rig->shell->boxes, connects = rig->connects, pages = rig->pages,
              lobbies = rig->lobbies;

    auto ctl = std::make_shared<MobileLoginUI>();
    ctl->g_mRandom = std::make_unique<rt::SeededRandom>(7);
    rig->shell->addChild(ctl);
    rig->shell->watchRecord()->bWatchPacketTimeOut = false;
    rig->mainInfo->setDynamicProperty("bBlockBackKey", rt::Value(true));
    bool mustEnd = true;  // the register hand-back may ignore an address that is not its page
    switch (reader) {
        case 0: {
            const rt::Json note = rt::Json::parse(text, nullptr, false);
            if (!note.is_discarded()) ctl->SetPublicNote(note);
            const std::string& pic = rig->paths->sBannerPicUrl;
            fuzz::check(pic.empty() || pic.rfind(rig->paths->sOrbUrlComplete, 0) == 0,
                        "a banner picture is on the operator's web site");
            for (const char* list : {"aAString", "aBString", "aCString"}) {
                const rt::Value v = rig->mainInfo->getProperty(list);
                if (v.isNull()) continue;
                const rt::Json items = v.toJson();
                fuzz::check(items.is_array(), "a note level list is a list");
                for (const auto& s : items) fuzz::check(s.is_string(), "a note line is text");
            }
            mustEnd = false;
            break;
        }
        case 1:
            rig->player->sLoginFrom = std::string(MobileLoginUI::LOGIN_FROM_YAHOO);
            ctl->CheckYahooLoginProc(text);
            break;
        case 2:
            ctl->GetLoginURLInfo(text);
            break;
        case 3: {
            // Only the login reply: the key reply sends the login request, which needs the live
            // connection this rig does not have.
            const rt::Json pkt = rt::Json::parse(text, nullptr, false);
            if (!pkt.is_object() || pkt.value("proto", rt::Json()) != "GWY2GCT_RSP_LOGIN") {
                mustEnd = false;
                break;
            }
            ctl->ezRevProtocol(pkt);
            break;
        }
        case 4:
            ctl->SetHKLoginDataToOrb(text);
            break;
        case 5:
            ctl->CheckZendaLoginProc(text);
            break;
        default:
            ctl->CheckHKRegsiterProc(text);
            mustEnd = false;
            break;
    }

    const bool boxed = rig->shell->boxes > boxes && rig->shell->lastBoxShown;
    if (boxed) {
        fuzz::check(!Blocked(*rig), "a message box leaves the back key free");
        fuzz::check(!rig->shell->lastBoxText.empty(), "a refusal says something");
    }
    if (rig->lobbies > lobbies) fuzz::check(!boxed, "an accepted login shows no refusal");
    const bool wentOn = rig->connects > connects || rig->pages > pages || rig->lobbies > lobbies ||
                        rig->shell->watchRecord()->bWatchPacketTimeOut;
    if (mustEnd)
        fuzz::check(boxed || wentOn, "a reply either ends the route with a box or goes on");

    // The controller goes before the loop runs, so no request it started ever reaches the network.
    rig->shell->removeChild(ctl.get());
    ctl.reset();
    rig->loop.runUntilIdle();
    return 0;
}
