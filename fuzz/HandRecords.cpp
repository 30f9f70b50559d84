// The hand's records read from a table packet, with the input as the packet's JSON text: the pot
// list of the pot notice and the table info, the showdown's pots with their winners, and the bet
// suggestion. However broken the packet, each reader gives records within the lists it was sent
// (no entry invented, none read past an end) and amounts that never wrap.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/RecordLists.h"
#include "modules/poker/table/TXHGPotData.h"
#include "modules/poker/table/TXHGResultData.h"
#include "modules/poker/table/TXHGSuggestInfo.h"
#include "runtime/io/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = rt::parseJson(fuzz::text(data, size));
    if (!parsed || !parsed->is_object()) return 0;
    const rt::Json& pkt = *parsed;
    size_t lines = 0;
    OrbAPI::PacketReader r(pkt, [&lines](const std::string&) { ++lines; });

    const auto list = modules::poker::ReadPotList(r);
    const auto pots = pkt.find("pots");
    const size_t sent = pots != pkt.end() && pots->is_array() ? pots->size() : 0;
    fuzz::check(list.mPotData.size() + list.mPotBackData.size() <= std::min<size_t>(sent, 9),
                "no pot invented, and no more than a table's seats");
    int64_t total = 0;
    for (const auto& p : list.mPotData) total = modules::poker::AddAmounts(total, p->iPotChips);
    for (const auto& b : list.mPotBackData)
        total = modules::poker::AddAmounts(total, b->iBackChips);
    fuzz::check(total == list.iTotalPotsChip, "the total is the pots' sum");

    const auto showdown = modules::poker::TXHGResultData::ReadShowdownPots(r);
    fuzz::check(showdown.size() ==
                    std::min(sent, modules::poker::TXHGResultData::kMaxPotEntries),
                "one payout step per pot entry, up to a table's seats");
    int64_t pile = list.iTotalPotsChip;
    for (const auto& winners : showdown) {
        modules::poker::TXHGResultData step;
        for (const auto& w : winners) step.AddWinner(w.iHstID, w.iWinChip, 0, {}, {}, 0);
        pile = step.MakeChipData(pile);
        fuzz::check(step.mWinnerID.size() == step.mWinChip.size() &&
                        step.mWinChip.size() == step.mWinnerPotTotalChip.size(),
                    "the winner lists stay parallel");
    }

    modules::poker::TXHGSuggestInfo suggest;
    suggest.ReadSuggest(r, true);
    fuzz::check(suggest.bIsAI, "the auto-play state is the caller's");
    return 0;
}
