// Packets as the shell hands them to the social-talk module, with its window made on the channel
// page: the dispatcher's page conditions and every handler of the channel, the lists, the player
// panel and the small answers. The first byte picks the page shown (and the sub-page), the second
// a packet name (or keeps the input's own), the rest is the packet's JSON text or, when it is not
// an object, the text of its fields. No packet may make the module fail, and the channel never
// holds more than 201 rows. The rank page's reply is among them.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("socialtalk");
    static std::shared_ptr<app::Main> shell = [] {
        rt::ApplicationDomain::application()->addPackage(
            rt::PackageReader::readSource(CASINO_SOURCE_DIR "/assets/packages/socialtalk.json"));
        auto m = std::make_shared<app::Main>();
        rig->stage.addChild(m);
        return m;
    }();
    static std::shared_ptr<modules::socialtalk::LbSocialTalkUI> talk = [] {
        auto t = std::make_shared<modules::socialtalk::LbSocialTalkUI>();
        shell->addChild(t);
        t->controlWindow(true);
        return t;
    }();
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size < 2) return 0;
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
    talk->ezRevProtocol(packet);
    if (talk->aChannelTalkPersonListUnit.size() > 201) std::abort();
    // A full channel starts again, as its next enter reply would.
    if (talk->aChannelTalkPersonListUnit.size() > 200) talk->clearChannelPersonListTalk();
    // The chat views have no row limit; live lines would only grow them.
    if (talk->aTalkPersonUnit.size() > 200) {
        talk->clearPersonTalk();
        talk->aTalkPersonUnit.clear();
    }
    if (talk->aGuildTalkPersonListUnit.size() > 200) talk->clearGuildPersonListTalk();
    rig->loop.runUntilIdle();
    return 0;
}
