// The bank replies the bank screen reads, as the bank server sends them (through the shell, which
// has checked only the result): the login reply, the hint reply, receiver lists, limits,
// completions and offers, in any order, over the screen's own clip package. A reply either
// changes what it names or nothing; the screen keeps its bounds (a page count from the total, the
// receiver on the list, twelve keys at most).
#include <cstdlib>
#include <exception>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "lobby_screens/BankUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"

namespace {

// Both live to the process's end (as the other harnesses' rigs do): destroyed at exit, the screen
// would outlive the display registry it is listed in.
fuzz::ClientRig& Rig() {
    static fuzz::ClientRig* rig = [] {
        auto* made = new fuzz::ClientRig("BankScreenPackets");
        std::atexit([] { Rig().removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<lobby_screens::BankUI> Screen() {
    static const auto* bank = new std::shared_ptr<lobby_screens::BankUI>([] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_bank.json"));
        auto made = std::dynamic_pointer_cast<lobby_screens::BankUI>(
            rt::ClassRegistry::create("BankUI"));
        Rig().stage.addChild(made);
        return made;
    }());
    return *bank;
}

// The harness's own reads of whole numbers: a value that is not a whole number reads 0, as the
// shell's checked reader gives it (a double past 64 bits would not convert).
int64_t Whole(const rt::Json& packet, const char* key) {
    const auto it = packet.is_object() ? packet.find(key) : packet.end();
    return it != packet.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto bank = Screen();
    const rt::Json packet = rt::Json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (packet.is_discarded()) return 0;
    try {
        switch (data[0] % 8) {
        case 0: bank->BankLoginFinish(packet); break;
        case 1: bank->SetBankPasswordHint(packet); break;
        case 2:
            bank->g_sSelectBankFunType = packet.value("remit_type", std::string("send_to_friend"));
            bank->ReceiverListDataProc(packet);
            break;
        case 3: bank->BankTradeFinishProc(packet); break;
        case 4: bank->SetBankFunPage(packet.is_string() ? packet.get<std::string>() : "NameListPage"); break;
        case 5:
            bank->SetRevCoinData(packet.value("hst_nickname_sender", std::string()),
                                 Whole(packet, "coin_transfer"),
                                 Whole(packet, "coin_received"),
                                 packet.value("is_send_to_member", false),
                                 packet.value("guild_name", std::string()));
            break;
        case 6: bank->SetRevPlayerCoinLimit(Whole(packet, "transfer_limit"), 1); break;
        default: bank->SetWinErrorMeg(packet.dump()); break;
        }
    } catch (const rt::Json::exception&) {
        // A value of the wrong kind in this harness's own reads (not the screen's).
    }
    fuzz::check(bank->g_iNameListPageMax >= 0, "a page count is never negative");
    fuzz::check(bank->g_iNameListPageMax == 0 ||
                    bank->g_iNameListPageMax == (int64_t{bank->g_iNameListTotalData} + 11) / 12,
                "the page count follows the total");
    fuzz::check(bank->EnteredKeys() <= 12, "twelve keys at most");
    Rig().loop.advance(1000);
    return 0;
}
