/*
 * Turns one fixed-width text record into a table entry with typed fields and adds its display
 * texts. Decode cuts the text at fixed positions through Digits, then uses the blind index to look
 * up a name and a bring-in range in the two lists its caller passes in. bindMembers exposes the
 * fields by name.
 */
#include "modules/poker/zone/TXHZTableListParam.h"

namespace modules::poker {

namespace {

// The number in the leading digits of the field at `at` (its characters that the text holds);
// a field without a leading digit reads as 0. A leading zero is an ordinary digit.
int32_t Digits(std::string_view s, size_t at, size_t len) {
    int32_t n = 0;
    for (size_t i = at; i < at + len && i < s.size(); ++i) {
        // Stops at the first other character, so "07" gives 7 and "3x" gives 3.
        if (s[i] < '0' || s[i] > '9') break;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

}  // namespace

std::shared_ptr<TXHZTableListParam> TXHZTableListParam::Decode(
    std::string_view sText, const std::vector<std::string>& mBlindNames,
    const std::vector<std::string>& mBringMoney) {
    auto made = std::make_shared<TXHZTableListParam>();
    TXHZTableListParam& r = *made;
    // Going through a number drops leading zeros: "0017" becomes "17". sServerID below keeps its
    // characters as sent.
    r.sZoneTableID = std::to_string(Digits(sText, 0, 4));
    r.iBlind = Digits(sText, 4, 2);
    r.iPlayers = Digits(sText, 6, 2);
    r.iWatchMan = Digits(sText, 8, 2);
    r.iThinkTime = Digits(sText, 10, 2);
    r.iHandCardNum = Digits(sText, 12, 2);
    r.iPlayMode = Digits(sText, 14, 1);
    r.bPassword = Digits(sText, 15, 1) != 0;
    r.sServerID = sText.size() > 16 ? std::string(sText.substr(16, 4)) : std::string();
    // Digits never returns a negative, so the cast cannot wrap; two digits limit the index to 99.
    const auto blind = static_cast<size_t>(r.iBlind);
    if (blind < mBlindNames.size()) {
        r.sBlindName = mBlindNames[blind];
        r.sBringMoney = blind < mBringMoney.size() ? mBringMoney[blind] : std::string();
    } else {
        r.sBlindName = "未登錄的玩法";
        r.sBringMoney = "0";
    }
    return made;
}

void TXHZTableListParam::bindMembers(rt::ClassBinder<TXHZTableListParam>& b) {
    using C = TXHZTableListParam;
    b.field("sZoneTableID", &C::sZoneTableID)
        .field("iBlind", &C::iBlind)
        .field("iPlayers", &C::iPlayers)
        .field("iWatchMan", &C::iWatchMan)
        .field("iThinkTime", &C::iThinkTime)
        .field("iHandCardNum", &C::iHandCardNum)
        .field("iPlayMode", &C::iPlayMode)
        .field("bPassword", &C::bPassword)
        .field("sServerID", &C::sServerID)
        .field("sBlindName", &C::sBlindName)
        .field("sBringMoney", &C::sBringMoney);
}

}  // namespace modules::poker
