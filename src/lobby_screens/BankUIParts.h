// Small helpers the bank screen's files share: the number in a control's name, and a checked
// reader of a bank reply whose misses go to the screen's debug lines. No state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/PacketReader.h"

namespace lobby_screens {

// The decimal number between `prefix` and `suffix` of a control's name ("PassNum7_btn" -> 7);
// -1 when the name has another form.
inline int32_t BankKeyNumber(std::string_view sName, std::string_view prefix,
                             std::string_view suffix) {
    if (sName.size() <= prefix.size() + suffix.size() || sName.substr(0, prefix.size()) != prefix ||
        sName.substr(sName.size() - suffix.size()) != suffix)
        return -1;
    const std::string_view digits =
        sName.substr(prefix.size(), sName.size() - prefix.size() - suffix.size());
    if (digits.size() > 4) return -1;
    int32_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

inline OrbAPI::PacketReader BankReader(OrbAPI::EasyUI& ui, const rt::Json& mObj,
                                       std::string context) {
    return OrbAPI::PacketReader(
        mObj, [&ui](const std::string& l) { ui.ezPushDebugMeg(l + ui.ezUITag()); },
        std::move(context));
}

}  // namespace lobby_screens
