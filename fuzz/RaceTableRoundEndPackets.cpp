// Packets of the race round's end and the table's periphery as the gateway hands them to the
// table: the settlement's rows and ticket list (a list or the empty text), the jackpot label's
// pool as a number or a text, the auto-play and coupon answers' cell arrays, the race history and
// win lists, the activity packets with their nested JSON texts, and the player record. The first
// byte picks a packet name (or keeps the input's own), the rest is the packet's JSON text, or,
// when it is not an object, the text of its fields. Nothing may crash; the chips shown stay within
// the counter and the lights within the strip.
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/anim/Owned.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("raceroundend");
    static std::shared_ptr<app::Main> shell = [] {
        auto m = std::make_shared<app::Main>();
        rig->stage.addChild(m);
        return m;
    }();
    static std::shared_ptr<rt::ApplicationDomain> domain = [] {
        auto d = rt::ApplicationDomain::createChild();
        d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                    "/assets/packages/race_TableMain.json"));
        return d;
    }();
    static std::shared_ptr<modules::race::EQTableMain> table = [] {
        rt::ApplicationDomain::Scope scope(domain);
        auto t = std::make_shared<modules::race::EQTableMain>();
        shell->addChild(t);
        t->init();
        t->g_newGame = true;  // past the first betting window
        return t;
    }();
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size < 1) return 0;
    static constexpr std::array<const char*, 11> kNames = {
        "EQN2CLT_NTF_SHOW_RESULT_PL",      "EQN2CLT_NTF_JACKPOT_WATERLINE_PL", "EQN2CLT_RSP_PLAYER_AUTO_BETALL_PL",
        "EQN2CLT_RSP_START_AFS_PL",        "EQN2CLT_RSP_STOP_AFS_PL",          "EQN2CLT_RSP_START_USE_TICKET_PL",
        "EQN2CLT_NTF_EVENT_RECORD_PL",     "EQN2CLT_NTF_PRIZE_REC_PL",         "DBA2GCT_RSP_MULTIPLE_INFO_PL",
        "DBA2GCT_NTF_ACTIVITY_PL",         "DBA2GCT_RSP_PLAYERINFO_PL"};
    const std::string text = fuzz::utf8Text(data + 1, size - 1);
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"bet_payoffs", text}, {"ticket_payoffs", text}, {"jackpot_waterline", text},
                          {"in_bet_moneys", text}, {"records", text}, {"prize_recs", text},
                          {"infos", text}, {"activity_title", text}, {"msg", text}, {"misspayload", text}};
    }
    const size_t pick = data[0] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    try {
        table->ezRevProtocol(packet);
    } catch (const std::exception&) {
        // The core's packet guard: the handler stopped on a field it could not read.
    }
    // The reveal and the light steps are the table's own work; none of it outlives the input.
    rt::killOwned(table->ezOwnerKey());
    const bool settled = packet.value("proto", rt::Json()) == "EQN2CLT_NTF_SHOW_RESULT_PL";
    fuzz::check(!settled || table->g_totalChip <= 99999999, "a settlement holds the chips at the counter's top");
    fuzz::check(table->unlimited_iH >= 0 && table->unlimited_iH <= 9, "the full lights stay within the strip");
    return 0;
}
