// Packets as the shell hands them to the social-talk module, with its window made on the channel
// page: the dispatcher's page conditions and every handler of the channel, the lists, the player
// panel and the small answers. The first byte picks the page shown (and the sub-page), the second
// a packet name (or keeps the input's own), the rest is the packet's JSON text or, when it is not
// an object, the text of its fields. No packet may make the module fail, and the channel never
// holds more than 201 rows. The rank page's reply is among them. The module is the real one, loaded
// by the shell over the real lobby (the poker game's) and fed by the core's packet step; after
// each input the clock runs past the longest watch and the player must still be able to act.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "modules/socialtalk/LbSocialTalkUI.h"

namespace {

// The lobby of the poker game, over which the shell loads the social-talk module.
fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = fuzz::MakePokerLobbyRig("socialtalk");
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

// The module the shell shows, while the lobby is up.
std::shared_ptr<modules::socialtalk::LbSocialTalkUI> Talk() {
    auto& shell = *Rig().shell;
    auto talk =
        std::dynamic_pointer_cast<modules::socialtalk::LbSocialTalkUI>(shell.g_mSocialTalkUI_main);
    return talk && talk->stage() && shell.bc_g_mGCTParam->sNowWorkName == "LobbyUI" ? talk
                                                                                    : nullptr;
}

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    fuzz::EnterPokerLobby<modules::poker::TXHZoneUI>(rig);
    rig.shell->LoadSocialTalkUI();
    if (!rig.base.loop.pumpUntil([] { return Talk() != nullptr; }, 10000))
        fuzz::Finding("the social-talk module did not come up");
    Talk()->controlWindow(true);
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto& rig = Rig();
    // An input starts on the module's window over the lobby: a time-out or a leave of the last
    // one has the next enter the lobby and load the module again, and so does a box or a
    // loading page it left.
    if (!rig.Clean() || !Talk()) EnterScreen();
    auto talk = Talk();
    if (!talk) fuzz::Finding("the social-talk module is not shown");
    static constexpr std::array<const char*, 19> kNames = {
        "MGA2GCT_RSP_CHATLIST_PL",           "MGA2GCT_RSP_CHAT_HISTORY_PL",
        "GWY2GCT_NTF_CHAT",                  "GWY2GCT_NTF_CHAT_RESULT",
        "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", "MCI2GCT_RSP_MOBILE_GUILD_LIST_PL",
        "MGA2GCT_RSP_GUILD_HISTORY_PL",      "DBA2GCT_RSP_HST_ID_PL",
        "DBA2GCT_RSP_GUILD_SEQ_PL",          "MAH2GCT_RSP_INVITE",
        "DBA2GCT_RSP_PLAYERINFO_PL",         "MCI2GCT_RSP_PLAYER_INFO",
        "MGA2GCT_RSP_ENTER_CHANNEL_PL",      "GWY2GCT_NTF_CHANNEL_SPEAK",
        "MGA2GCT_RSP_CHANNEL_REPORT_PL",     "MGA2GCT_NTF_CHANNEL_SPEAK_PL",
        "MGA2GCT_NTF_CHANNEL_PING_PL",       "OrbLobbyLogin",
        "GWY2GCT_RSP_MOBILE_RANK_LIST"};
    static constexpr std::array<int32_t, 4> kPages = {5, 1, 2, 3};
    const int32_t page = kPages[data[0] % kPages.size()];
    talk->GoPage(page);
    talk->g_iSocialIndex = page == 2 ? 0 : page == 1 ? 1 : page == 3 ? 2 : 3;
    talk->GoSubPage(page == 1 ? "mcGuild" : "mcTalk", 1 + (data[0] >> 2) % 3);
    const std::string text(fuzz::text(data + 2, size - 2));
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"result", text},       {"text", text},        {"channel", "private"},
                          {"chat_history", text}, {"channel_name", "mahjong"},
                          {"message", text},      {"nickname", text},    {"friends", text},
                          {"member", text},       {"player_info", text}, {"guild_id", text},
                          {"reason", text},       {"result_msg", text},  {"msg", text},
                          {"rank_payload", text}, {"rank", 81},
                          {"total", 1},           {"no", 1},             {"final", true}};
    }
    const size_t pick = data[1] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    rig.Deliver(packet);
    if (talk->aChannelTalkPersonListUnit.size() > 201) std::abort();
    // A full channel starts again, as its next enter reply would.
    if (talk->aChannelTalkPersonListUnit.size() > 200) talk->clearChannelPersonListTalk();
    // The chat views have no row limit; live lines would only grow them.
    if (talk->aTalkPersonUnit.size() > 200) {
        talk->clearPersonTalk();
        talk->aTalkPersonUnit.clear();
    }
    if (talk->aGuildTalkPersonListUnit.size() > 200) talk->clearGuildPersonListTalk();
    rig.Settle();
    rig.CheckLive();
    return 0;
}
