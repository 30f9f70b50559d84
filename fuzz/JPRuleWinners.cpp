// The jackpot winners page's rows read from the rank reply, with the input as the reply's JSON
// text. However broken the reply, the rows are at most thirty, none is invented beyond the
// players sent, each time is cut to its eleven units and each card code to its two characters.
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "modules/poker/table/TXHGJPRuleUI.h"
#include "runtime/io/JsonText.h"
#include "runtime/kernel/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = rt::parseJson(fuzz::text(data, size));
    if (!parsed) return 0;
    using modules::poker::TXHGJPRuleUI;
    const auto rows = TXHGJPRuleUI::ReadWinners(*parsed, [](const std::string&) {});
    if (!rows) return 0;
    fuzz::check(rows->size() <= static_cast<size_t>(TXHGJPRuleUI::g_iRecordMax), "thirty rows");
    const auto payload = parsed->is_object() && parsed->contains("rank_payload") &&
                                 (*parsed)["rank_payload"].is_string()
                             ? rt::parseJson((*parsed)["rank_payload"].get<std::string>())
                             : std::nullopt;
    fuzz::check(payload && payload->is_object() && (*payload)["players"].is_array() &&
                    rows->size() <= (*payload)["players"].size(),
                "rows only from a players list");
    for (const auto& row : *rows) {
        fuzz::check(rt::utf16::length(row.sTime) <= 11, "the time is cut");
        for (const auto& code : row.mCards) fuzz::check(code.size() <= 2, "a card code is two");
    }
    return 0;
}
