// Packets as the gateway sends them, through the shell's router in each work: the login replies'
// result check, the routing's own handlers (the transfer time-out's JSON texts) and the order of
// the modules. The first byte picks the work, the rest is the packet's JSON text. No packet may
// make the router fail (a refused result text is the core's packet error), and only an accepted
// login reply clears the expected-disconnect mark.
#include <array>
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("shellpackets");
    static std::shared_ptr<app::Main> shell = [] {
        auto m = std::make_shared<app::Main>();
        rig->stage.addChild(m);
        // Receivers without the module hooks: the router must only skip them.
        m->g_mLobbyUI_mc = std::make_shared<rt::MovieClip>();
        m->g_mLoginUI_mc = std::make_shared<rt::MovieClip>();
        return m;
    }();
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size == 0) return 0;
    static constexpr std::array<const char*, 6> kWorks = {
        "LoginUI", "LobbyUI", "BackLobbyUI", "GameUI", "PatchBackLobbyUI", "Init"};
    auto& p = *shell->bc_g_mGCTParam;
    p.sNowWorkName = kWorks[data[0] % kWorks.size()];
    rt::Json packet = rt::Json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (packet.is_discarded()) return 0;
    p.bSpecialError = true;
    try {
        shell->bcRevClientPkt(packet);
    } catch (const rt::Error&) {
        // A reply whose result text the checked reader refuses ends as the core's packet error
        // (reported, the queue paused, the connection closed); any other failure is a finding.
        return 0;
    }
    const bool loginReply =
        packet.is_object() && packet.contains("proto") && packet["proto"] == "GWY2GCT_RSP_LOGIN";
    fuzz::check(loginReply || p.bSpecialError, "only a login reply clears the mark");
    return 0;
}
