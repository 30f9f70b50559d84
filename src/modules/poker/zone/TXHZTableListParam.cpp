#include "modules/poker/zone/TXHZTableListParam.h"

namespace modules::poker {

namespace {

// The number in `len` characters from `at`, or -1 when one of them is not a digit.
int32_t Digits(std::string_view s, size_t at, size_t len) {
    int32_t n = 0;
    for (size_t i = at; i < at + len; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

}  // namespace

std::shared_ptr<TXHZTableListParam> TXHZTableListParam::Decode(
    std::string_view sText, const std::vector<std::string>& mBlindNames,
    const std::vector<std::string>& mBringMoney) {
    if (sText.size() != 20) return nullptr;
    auto made = std::make_shared<TXHZTableListParam>();
    TXHZTableListParam& r = *made;
    const int32_t id = Digits(sText, 0, 4);
    r.iBlind = Digits(sText, 4, 2);
    r.iPlayers = Digits(sText, 6, 2);
    r.iWatchMan = Digits(sText, 8, 2);
    r.iThinkTime = Digits(sText, 10, 2);
    r.iHandCardNum = Digits(sText, 12, 2);
    r.iPlayMode = Digits(sText, 14, 1);
    const int32_t password = Digits(sText, 15, 1);
    for (int32_t v : {id, r.iBlind, r.iPlayers, r.iWatchMan, r.iThinkTime, r.iHandCardNum,
                      r.iPlayMode, password})
        if (v < 0) return nullptr;
    r.sZoneTableID = std::to_string(id);
    r.bPassword = password != 0;
    r.sServerID = std::string(sText.substr(16, 4));
    const auto blind = static_cast<size_t>(r.iBlind);
    r.sBlindName = blind < mBlindNames.size() ? mBlindNames[blind] : "未登錄的玩法";
    r.sBringMoney = blind < mBringMoney.size() ? mBringMoney[blind] : "";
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
