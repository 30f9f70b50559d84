// Packets the shell handles itself, straight into each of its `Pkt_` handlers by name as the
// router calls them: the input's first byte picks the work and the table's banner switch, the
// rest is the packet's JSON text, given to every handler of the shell's list under its name. A
// handler may refuse a malformed packet only by throwing (the core's packet-error stop takes it
// from there); anything else that goes wrong is a finding.
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "app/Main.h"

namespace {

using MobileLobby::LobbyData::Protocol;

// The shell with its drawing and its re-login left out: what the handlers decide is under test.
class QuietMain : public app::Main {
public:
    void bcSetMegBoxStatus(bool, const std::string&, const std::string&, int32_t, const rt::Value&,
                           bool, const rt::Callback&) override {}
    void bcSetLoadingPage(int32_t, const std::string&) override {}
    void bcAutoDoLoginProc(bool, const std::string&) override {}
};

struct Rig : fuzz::ClientRig {
    Rig() : ClientRig("shellhandlers"), shell(std::make_shared<QuietMain>()) {
        shell->bc_g_mGCTParam->bDebugMode = false;
        shell->g_mLanguageObj["RecoveCoin0"] = "%s %s %s";
        shell->g_mLanguageObj["RecoveCoin2"] = "%s";
    }
    std::shared_ptr<QuietMain> shell;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig* rig = new Rig;
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    if (size == 0) return 0;
    auto& shell = *rig->shell;
    shell.bc_g_mGCTParam->sNowWorkName = (data[0] & 1) ? "GameUI" : "LobbyUI";
    shell.g_mOrbParam->bGameRTMsgDisable = (data[0] & 2) != 0;
    rt::Json packet = rt::Json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (!packet.is_object()) return 0;
    for (std::string_view name : Protocol::MAIN_RSP_PACKET_LIST) {
        const std::string handler = "Pkt_" + std::string(name);
        if (!shell.hasMethod(handler)) continue;
        packet["proto"] = std::string(name);
        try {
            shell.callMethod(handler, {rt::Value(packet)});
        } catch (const std::exception&) {
            // A refused packet: the core stops and reports it.
        }
    }
    return 0;
}
