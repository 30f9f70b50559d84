// The bank replies the bank screen reads, as the bank server sends them through the shell: the
// login reply, the hint reply, receiver lists, limits, completions, refusals and offers, in any
// order, and the screen's pages as its tabs switch them. The first byte picks the reply (or the
// page switch), the rest is its JSON: a reply without a result text gets the success text, so
// that its fields reach the screen, and an offer's fields go into its payload text. A reply
// either changes what it names or nothing; the screen keeps its bounds (a page count from the
// total, the receiver on the list, twelve keys at most). The screen is the real lobby's, opened
// over the poker game's zone as its button opens it once the bank lets the player in, and fed by
// the core's packet step; after each input the clock runs past the longest watch and the player
// must still be able to act. The last pick of the first byte enters the bank afresh instead, with
// the rest as the bank's answer to the entry.
#include <array>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "ShellRig.h"
#include "lobby_screens/BankUI.h"
#include "modules/poker/zone/TXHZoneUI.h"

namespace {

fuzz::ShellRig& Rig() {
    static fuzz::ShellRig* rig = [] {
        auto* made = fuzz::MakePokerLobbyRig("BankScreenPackets");
        std::atexit([] { Rig().base.removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<MobileLobby::MobileLobbyUI> Lobby() {
    return std::dynamic_pointer_cast<MobileLobby::MobileLobbyUI>(Rig().shell->g_mLobbyUI_mc);
}

// The bank screen on the lobby's stage.
std::shared_ptr<lobby_screens::BankUI> Screen() {
    auto lobby = Lobby();
    auto bank = lobby ? std::dynamic_pointer_cast<lobby_screens::BankUI>(
                            lobby->getProperty("g_mBank_mc").toObject())
                      : nullptr;
    return bank && bank->stage() && bank->visible() &&
                   Rig().shell->bc_g_mGCTParam->sNowWorkName == "LobbyUI"
               ? bank
               : nullptr;
}

const std::string kOk = rt::Json{{"result", 0}}.dump();

// The bank's answers to the entry: in, with a password set, and its hint.
fuzz::ShellRig::Answers BankEntryAnswers() {
    return {{"GCT2GWY_REQ_ENTER_BANK",
             [](const rt::Json&) {
                 return rt::Json{{"proto", "BNK2GCT_RSP_ENTER_BANK_PL"},
                                 {"result", kOk},
                                 {"enter_type", "enter_bank"},
                                 {"password_hint", "00ff"},
                                 {"seq", "1"},
                                 {"transfer_countdown", 0},
                                 {"public_key", ""},
                                 {"is_not_set_password", 0}};
             }},
            {"GCT2GWY_REQ_PASSWORD_HINT", [](const rt::Json&) {
                 return rt::Json{{"proto", "BNK2GCT_RSP_PASSWORD_HINT_PL"},
                                 {"result", kOk},
                                 {"password_hint", "00ff"},
                                 {"is_error", false},
                                 {"type", "enter_bank"},
                                 {"seq", "1"}};
             }}};
}

// By the first byte; the empty name is the player's page switch, and the last the answer to the
// lobby's entry into the bank.
constexpr std::array<const char*, 9> kReplies = {"BNK2GCT_RSP_BANK_LOGIN_PL",
                                                 "BNK2GCT_RSP_PASSWORD_HINT_PL",
                                                 "BNK2GCT_RSP_RECEIVER_LIST_PL",
                                                 "BNK2GCT_NTF_TRANSFER_COMPLETE_PL",
                                                 "",
                                                 "GWY2GCT_REQ_RECEIVE_COIN",
                                                 "DBA2GCT_RSP_TRANSFER_LIMIT_PL",
                                                 "GWY2GCT_RSP_SEND_COIN",
                                                 "BNK2GCT_RSP_ENTER_BANK_PL"};
constexpr const char* kEntry = "BNK2GCT_RSP_ENTER_BANK_PL";

}  // namespace

// The screen entered afresh, with the server's answers to its entry.
static void EnterScreen() {
    auto& rig = Rig();
    fuzz::EnterPokerLobby<modules::poker::TXHZoneUI>(rig);
    if (auto lobby = Lobby()) lobby->SetBankUIStatus(true);
    rig.AnswerRequests(BankEntryAnswers());
}

// The first entry is made before the first input, so that it is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto& rig = Rig();
    if (std::string(kReplies[data[0] % kReplies.size()]) == kEntry) {
        // The entry itself, from a lobby without the bank: the lobby asks to enter and the
        // input is the bank's answer (JSON null: no answer at all; false: the connection
        // closes instead).
        rt::Json answer = rt::Json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
        if (answer.is_discarded()) return 0;
        fuzz::EnterPokerLobby<modules::poker::TXHZoneUI>(rig);
        auto lobby = Lobby();
        if (!lobby) fuzz::Finding("the lobby did not come up");
        lobby->SetBankUIStatus(true);
        if (answer.is_boolean() && !answer.get<bool>()) {
            rig.CloseConnection();
        } else if (!answer.is_null()) {
            if (!answer.is_object()) answer = rt::Json{{"result", answer}};
            if (!answer.contains("enter_type")) answer["enter_type"] = "enter_bank";
            answer["proto"] = kEntry;
            rig.Deliver(answer);
        }
        rig.Settle();
        rig.CheckLive();
        return 0;
    }
    // An input starts on the open bank: a time-out or a leave of the last one has the next enter
    // the lobby and the bank again, and so does a box or a loading page it left.
    if (!rig.Clean() || !Screen()) EnterScreen();
    auto bank = Screen();
    if (!bank) fuzz::Finding("the bank screen did not open");
    rt::Json packet = rt::Json::parse(fuzz::text(data + 1, size - 1), nullptr, false);
    if (packet.is_discarded()) return 0;
    const std::string proto = kReplies[data[0] % kReplies.size()];
    if (proto.empty()) {
        // The player's tab: the page the text names.
        bank->SetBankFunPage(packet.is_string() ? packet.get<std::string>() : "NameListPage");
    } else {
        if (!packet.is_object()) packet = rt::Json{{"msg", packet}};
        // The function the player chose decides what a receiver list is for.
        const auto it = packet.find("remit_type");
        bank->g_sSelectBankFunType =
            it != packet.end() && it->is_string() ? it->get<std::string>() : "send_to_friend";
        if (proto == "GWY2GCT_REQ_RECEIVE_COIN") {
            packet = rt::Json{{"payload", packet.dump()}, {"seq", "2"}};
        } else if (!packet.contains("result")) {
            packet["result"] = kOk;
        }
        packet["proto"] = proto;
        rig.Deliver(packet);
    }
    fuzz::check(bank->g_iNameListPageMax >= 0, "a page count is never negative");
    fuzz::check(bank->g_iNameListPageMax == 0 ||
                    bank->g_iNameListPageMax == (int64_t{bank->g_iNameListTotalData} + 11) / 12,
                "the page count follows the total");
    fuzz::check(bank->EnteredKeys() <= 12, "twelve keys at most");
    rig.Settle();
    rig.CheckLive();
    return 0;
}
