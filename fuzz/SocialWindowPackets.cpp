// The packets the lobby's social window reads, as the lobby controller hands them over: friend
// and guild list pages, rank boards (their payload JSON text), status and friend notices, the
// gift pool notice and the invitation-code answer, in any order, over the window's own clip
// package. The window keeps its bounds: one row per record of the shown list, a selection on a
// row or none, a gift bar of 0 to 220 px.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"

namespace {

// Both live to the process's end, as the other harnesses' rigs do.
fuzz::ClientRig& Rig() {
    static fuzz::ClientRig* rig = [] {
        auto* made = new fuzz::ClientRig("SocialWindowPackets");
        std::atexit([] { Rig().removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<lobby_screens::SocialUI> Window() {
    static const auto* window = new std::shared_ptr<lobby_screens::SocialUI>([] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_social.json"));
        // A bare root stands first on the stage, as the shell does; it answers no call by name.
        auto root = std::make_shared<rt::MovieClip>();
        root->setName("Main");
        Rig().stage.addChild(root);
        auto made = std::dynamic_pointer_cast<lobby_screens::SocialUI>(
            rt::ClassRegistry::create("SocialUI"));
        Rig().stage.addChild(made);
        return made;
    }());
    return *window;
}

const char* const kProtos[] = {"MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", "MCI2GCT_RSP_MOBILE_GUILD_LIST_PL",
                               "GWY2GCT_RSP_MOBILE_RANK_LIST",       "MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL",
                               "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL",
                               "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL",
                               "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL",   "WEB2GCT_RSP_INVITE_CODE"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto window = Window();
    rt::Json packet = rt::Json::parse(fuzz::utf8Text(data + 2, size - 2), nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) return 0;
    packet["proto"] = kProtos[data[0] % std::size(kProtos)];
    // The page the window is on decides what a list reply may change. Pages change as the tabs
    // change them, through the page switch, and a tab of the current page does nothing.
    static const char* const kPages[] = {"Friend", "Guild", "Rank", "Gift"};
    static const int32_t kIndex[] = {0, 1, 2, 5};
    const size_t page = data[1] % std::size(kPages);
    if (window->g_iSocialIndex != kIndex[page]) window->ShowSocialPage(kPages[page], 0);
    window->ezRevProtocol(packet);
    const auto& rows = window->g_mSocialItems;
    const size_t records = std::max(window->g_mFriendData.size(), window->g_mGuildData.size());
    fuzz::check(rows.size() <= records, "no row without a record");
    const size_t drawn = std::max(rows.size(), window->g_mRankDataItems.size());
    fuzz::check(window->g_iListSelectItem >= -1 &&
                    window->g_iListSelectItem < static_cast<int32_t>(drawn),
                "the selection is a row or none");
    auto bar = window->childAs<rt::DisplayObject>("SocialUI_mc.gift_mc.bar_mc.pool_bar");
    fuzz::check(!bar || (bar->width() >= 0 && bar->width() <= 220), "the gift bar stays in 0..220 px");
    Rig().loop.advance(1000);
    return 0;
}
