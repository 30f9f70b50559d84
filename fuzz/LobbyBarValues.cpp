// Server values the lobby info bar turns into what it shows and what it loads: the avatar code and
// Facebook uid of the own picture, the experience text, the member level, the activity notice's
// "msg" text and the deposit time. Lines of the input are the values, in that order. The bar runs
// over its package on a stage under a minimal shell; every picture it asks for must be one of the
// configured hosts.
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "FuzzInput.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "lobby_screens/LobbyUI.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/Url.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"

namespace {

using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

struct BarRig {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::ApplicationDomain> domain = rt::ApplicationDomain::createChild();
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<PlayerParam> player = std::make_shared<PlayerParam>();
    std::shared_ptr<OrbParam> orb = std::make_shared<OrbParam>();
    std::shared_ptr<LobbyPathList> paths =
        std::make_shared<LobbyPathList>("QA", "127.0.0.1", "127.0.0.1", "app-storage:/");
    std::shared_ptr<lobby_screens::LobbyUI> bar;

    BarRig() {
        rt::Console::setSink([](std::string_view) {});
        domain->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                         "/assets/packages/lobby_infobar.json"));
        rt::ApplicationDomain::Scope scope(domain);
        bar = std::dynamic_pointer_cast<lobby_screens::LobbyUI>(
            rt::ClassRegistry::create("LobbyUI"));
        stage->addChild(shell);
        shell->setDynamicProperty("g_mPlayerParam", rt::Value(player));
        shell->setDynamicProperty("g_mOrbParam", rt::Value(orb));
        shell->setDynamicProperty("g_mLobbyPathList", rt::Value(paths));
        shell->setDynamicProperty("bc_g_mGCTParam",
                                  rt::Value(std::make_shared<bc::GCTParameter>()));
        orb->sWebIP = "127.0.0.1:18443";
        paths->sOrbAvatarPic = "https://127.0.0.1:18443/OrbImage/th/";
        paths->sFBPersonalPic = "https://graph.facebook.com/";
        shell->addChild(bar);
    }
};

std::vector<std::string> Lines(std::string_view in, size_t n) {
    std::vector<std::string> out;
    while (out.size() + 1 < n) {
        const size_t cut = in.find('\n');
        if (cut == std::string_view::npos) break;
        out.emplace_back(in.substr(0, cut));
        in.remove_prefix(cut + 1);
    }
    out.emplace_back(in);
    out.resize(n);
    return out;
}

void CheckAsked(const BarRig& rig) {
    if (!rig.bar->g_mPicLoader || rig.bar->g_mPicLoader->sFileName.empty()) return;
    auto url = rt::Url::parse(rig.bar->g_mPicLoader->sFileName);
    fuzz::check(url && (url->host() == "127.0.0.1" || url->host() == "graph.facebook.com"),
                "a picture is asked only from a configured host");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept for the whole run and never destroyed: the display registry goes first at exit.
    static BarRig& rig = *new BarRig;
    const auto v = Lines(fuzz::text(data, size), 6);
    rig.player->sAvatarID = v[0];
    rig.player->sFBUid = v[1];
    rig.player->sLoginFrom = "LOGIN_FROM_UDID";
    rig.bar->changeLoadMyPic();
    CheckAsked(rig);
    rig.player->sLoginFrom = "LOGIN_FROM_FACEBOOK";
    rig.bar->changeLoadMyPic();
    CheckAsked(rig);
    rig.bar->UpdatePlayerData("n", "1", 1, v[3], v[2], 0);
    rig.bar->ActivityGetLot({{"msg", v[4]}});
    int64_t seconds = 0;
    std::from_chars(v[5].data(), v[5].data() + v[5].size(), seconds);
    rig.bar->UpdateDepositTime(seconds);
    return 0;
}
