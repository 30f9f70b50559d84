// The packets the lobby's social window reads, as the lobby controller hands them over: friend
// and guild list pages, rank boards (their payload JSON text), status and friend notices, the
// gift pool notice and the invitation-code answer, in any order, over the window's own clip
// package. The window keeps its bounds: one row per record of the shown list, a selection on a
// row or none, a gift bar of 0 to 220 px. The window is the real lobby's, opened over the poker
// game's zone as its button opens it, and fed by the core's packet step through the lobby; after
// each input the clock runs past the longest watch and the player must still be able to act.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "lobby_screens/SocialUI.h"
#include "modules/poker/zone/TXHZoneUI.h"

namespace {

// The lobby of the poker game, whose social window the player opens.
fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = fuzz::MakePokerLobbyRig("SocialWindowPackets");
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<MobileLobby::MobileLobbyUI> Lobby() {
    return std::dynamic_pointer_cast<MobileLobby::MobileLobbyUI>(Rig().shell->g_mLobbyUI_mc);
}

// The window open on the lobby's stage.
std::shared_ptr<lobby_screens::SocialUI> Window() {
    auto lobby = Lobby();
    auto window =
        lobby ? std::dynamic_pointer_cast<lobby_screens::SocialUI>(lobby->GetSocialUI()) : nullptr;
    return window && window->stage() && window->visible() &&
                   Rig().shell->bc_g_mGCTParam->sNowWorkName == "LobbyUI"
               ? window
               : nullptr;
}

const char* const kProtos[] = {"MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", "MCI2GCT_RSP_MOBILE_GUILD_LIST_PL",
                               "GWY2GCT_RSP_MOBILE_RANK_LIST",       "MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL",
                               "MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL",
                               "MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL",
                               "GCT2DBA_NTF_TH_BFF_LOGIN_GIFT_PL",   "WEB2GCT_RSP_INVITE_CODE"};

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    fuzz::EnterPokerLobby<modules::poker::TXHZoneUI>(rig);
    if (auto lobby = Lobby()) lobby->SetSocialUIStatus(true);
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto& rig = Rig();
    // An input starts on the open window: a time-out or a leave of the last one has the next
    // enter the lobby and open it again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Window()) EnterScreen();
    auto window = Window();
    if (!window) fuzz::Finding("the social window did not open");
    rt::Json packet = rt::Json::parse(fuzz::utf8Text(data + 2, size - 2), nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) return 0;
    packet["proto"] = kProtos[data[0] % std::size(kProtos)];
    // The page the window is on decides what a list reply may change. Pages change as the tabs
    // change them, through the page switch, and a tab of the current page does nothing.
    static const char* const kPages[] = {"Friend", "Guild", "Rank", "Gift"};
    static const int32_t kIndex[] = {0, 1, 2, 5};
    const size_t page = data[1] % std::size(kPages);
    if (window->g_iSocialIndex != kIndex[page]) window->ShowSocialPage(kPages[page], 0);
    rig.Deliver(packet);
    const auto& rows = window->g_mSocialItems;
    const size_t records = std::max(window->g_mFriendData.size(), window->g_mGuildData.size());
    fuzz::check(rows.size() <= records, "no row without a record");
    const size_t drawn = std::max(rows.size(), window->g_mRankDataItems.size());
    fuzz::check(window->g_iListSelectItem >= -1 &&
                    window->g_iListSelectItem < static_cast<int32_t>(drawn),
                "the selection is a row or none");
    auto bar = window->childAs<rt::DisplayObject>("SocialUI_mc.gift_mc.bar_mc.pool_bar");
    fuzz::check(!bar || (bar->width() >= 0 && bar->width() <= 220), "the gift bar stays in 0..220 px");
    rig.Settle();
    rig.CheckLive();
    return 0;
}
