// Packets as the lobby hands them to the race zone: the zone list with its payload text and its
// entries, the enter-zone reply with its result and reason texts, and the jackpot notice. The
// first byte picks a packet name (or keeps the input's own), the rest is the packet's JSON text,
// or, when it is not an object, the text of its nested fields. Nothing may crash, the zone ids
// come only from a zone list, and the packet pause only from a yes for the zone being entered.
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "BasicClient/Parameters/GCTParameter.h"
#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "modules/race/zone/MobileZoneEQ.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("racezone");
    static std::shared_ptr<app::Main> shell = [] {
        auto m = std::make_shared<app::Main>();
        rig->stage.addChild(m);
        m->g_mOrbParam->sGameType = "SLTEQ";
        return m;
    }();
    static std::shared_ptr<rt::ApplicationDomain> domain = [] {
        auto d = rt::ApplicationDomain::createChild();
        d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                    "/assets/packages/race_zone.json"));
        return d;
    }();
    static std::shared_ptr<modules::race::MobileZoneEQ> zone = [] {
        rt::ApplicationDomain::Scope scope(domain);
        auto z = std::make_shared<modules::race::MobileZoneEQ>();
        shell->addChild(z);
        return z;
    }();
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size < 1) return 0;
    static constexpr std::array<const char*, 3> kNames = {
        "GWY2GCT_RSP_ZONE_LIST", "GWY2GCT_RSP_ENTER_ZONE", "GWY2GCT_NTF_JACKPOT"};
    const std::string text(fuzz::text(data + 1, size - 1));
    rt::Json packet = rt::Json::parse(text, nullptr, false);
    if (packet.is_discarded() || !packet.is_object()) {
        packet = rt::Json{{"payload", text}, {"result", text}, {"zone_id", text},
                          {"type", text},    {"jp_money", text}};
    }
    const size_t pick = data[0] % (kNames.size() + 1);
    if (pick < kNames.size()) packet["proto"] = kNames[pick];
    const std::string proto = packet.value("proto", rt::Json()).is_string() ? packet["proto"].get<std::string>() : "";
    auto& gct = *shell->bc_g_mGCTParam;
    gct.bPausePktRun = false;
    // A zone is being entered, so a yes for it may hand over.
    zone->g_iEnterZoneID = 31;
    const int32_t big = zone->g_ZoneID, small = zone->g_ZoneID_0;
    try {
        if (proto == "GWY2GCT_NTF_JACKPOT")
            zone->ezUpdateJackpot(packet);
        else
            zone->ezRevProtocol(packet);
    } catch (const std::exception&) {
        // The lobby's packet guard: the handler stopped on a field it could not read.
    }
    for (int i = 0; i < 3; ++i) rig->stage.pulse();
    fuzz::check(proto == "GWY2GCT_RSP_ZONE_LIST" || (zone->g_ZoneID == big && zone->g_ZoneID_0 == small),
                "only a zone list sets the zone ids");
    fuzz::check(!gct.bPausePktRun || proto == "GWY2GCT_RSP_ENTER_ZONE",
                "only the enter-zone reply pauses the packets");
    gct.bPausePktRun = false;
    gct.bPauseMainLoopCheck = false;
    return 0;
}
