#include "BasicClient/GameOperation.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "com/utils/Base64.h"
#include "runtime/io/Crypto.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Memory.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Object.h"
#include "runtime/kernel/Utf16.h"

namespace bc {

namespace {

constexpr std::string_view kTag = " GameOperation";

void traceLine(std::string_view line) {
    if (GameOperation::bTraceLog)
        rt::trace(std::string("Proc == ") + std::string(line) + std::string(kTag));
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::mt19937_64& randomEngine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

}  // namespace

std::string GameOperation::ReplaceStr(std::string_view sStr, const std::regex& mPattern,
                                      std::string_view sReplaceStr, bool bGlobal) {
    traceLine("ReplaceStr " + std::string(sStr) + " " + std::string(sReplaceStr));
    auto flags =
        bGlobal ? std::regex_constants::format_default : std::regex_constants::format_first_only;
    return std::regex_replace(std::string(sStr), mPattern, std::string(sReplaceStr), flags);
}

std::string GameOperation::SetBounsFormat(std::string_view sBouns, std::string_view sSymbol) {
    if (bTraceLog) traceLine("SetBounsFormat " + std::string(sBouns) + " " + std::string(sSymbol));
    // Every amount shown passes here: plain ASCII text, one character a byte, is grouped in place.
    if (std::all_of(sBouns.begin(), sBouns.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        const size_t first =
            sBouns.size() > 1 && (sBouns[0] == '-' || sBouns[0] == '+') ? 1 : 0;
        const size_t digits = sBouns.size() - first;
        std::string out;
        out.reserve(sBouns.size() + (digits ? (digits - 1) / 3 : 0) * sSymbol.size());
        out.append(sBouns.substr(0, first));
        for (size_t i = first; i < sBouns.size(); ++i) {
            if (i > first && (sBouns.size() - i) % 3 == 0) out.append(sSymbol);
            out.push_back(sBouns[i]);
        }
        return out;
    }
    // Characters, not bytes, are counted, so a separator never lands inside a letter.
    std::vector<std::string_view> chars;
    size_t pos = 0;
    while (pos < sBouns.size()) {
        size_t start = pos;
        rt::utf16::nextCodePoint(sBouns, pos);
        chars.push_back(sBouns.substr(start, pos - start));
    }
    std::string out;
    // A leading sign stays in front of the groups: "-123456" gives "-123,456".
    size_t first = 0;
    if (chars.size() > 1 && (chars[0] == "-" || chars[0] == "+")) {
        out += chars[0];
        first = 1;
    }
    for (size_t i = first; i < chars.size(); ++i) {
        size_t fromRight = chars.size() - i;
        if (i > first && fromRight % 3 == 0) out += sSymbol;
        out += chars[i];
    }
    return out;
}

std::string GameOperation::MakeCoinKStr(int64_t iCoin, int64_t iLimit, bool bSymbol) {
    return MakeCoinUnitStr(iCoin, 1000, "K", iLimit, bSymbol);
}

std::string GameOperation::MakeCoinUnitStr(int64_t iCoin, int64_t iCoinUnit, std::string_view sUnit,
                                           int64_t iLimit, bool bSymbol) {
    traceLine("MakeCoinUnitStr " + std::to_string(iCoin));
    bool over = iCoin >= iLimit;
    std::string text = std::to_string(over && iCoinUnit != 0 ? floorDiv(iCoin, iCoinUnit) : iCoin);
    if (bSymbol) text = SetBounsFormat(text, ",");
    if (over) text += sUnit;
    return text;
}

std::string GameOperation::RandRange(int32_t iMin, int32_t iMax) {
    traceLine("RandRange " + std::to_string(iMin) + " " + std::to_string(iMax));
    double r = std::uniform_real_distribution<double>(0.0, 1.0)(randomEngine());
    double span = static_cast<double>(iMax) - static_cast<double>(iMin) + 1.0;
    auto value = static_cast<int64_t>(std::floor(r * span)) + iMin;
    return std::to_string(value);
}

double GameOperation::GetFloatValue(double iVal, int32_t iN, bool bCarry) {
    traceLine("GetFloatValue " + std::to_string(iVal) + " " + std::to_string(iN));
    double scale = std::pow(10.0, iN);
    double scaled = iVal * scale;
    double whole = bCarry ? std::floor(scaled + 0.5) : std::floor(scaled);
    return whole / scale;
}

std::string GameOperation::GetNowDateTime(int32_t iMode, const std::vector<std::string>& sSymbol) {
    traceLine("GetNowDateTime " + std::to_string(iMode));
    std::string dateSep = "/", midSep = "_", timeSep = ":";
    if (sSymbol.size() == 3) {
        dateSep = sSymbol[0];
        midSep = sSymbol[1];
        timeSep = sSymbol[2];
    }
    rt::LocalTime t = rt::EventLoop::current().clock().localTime();
    auto s = [](int32_t v) { return std::to_string(v); };
    std::string date = s(t.year) + dateSep + s(t.month) + dateSep + s(t.day);
    std::string monthDay = s(t.month) + dateSep + s(t.day);
    std::string time = s(t.hours) + timeSep + s(t.minutes) + timeSep + s(t.seconds);
    switch (iMode) {
        case 0:
            return date + midSep + time;
        case 1:
            return date;
        case 2:
            return time;
        case 3:
            return monthDay + midSep + time;
        case 4:
            return monthDay;
        default:
            return {};
    }
}

int32_t GameOperation::GetPageDataCount(int32_t iTotalData, int32_t iItemMax, int32_t iNowPage,
                                        int32_t iPageMax) {
    traceLine("GetPageDataCount " + std::to_string(iTotalData));
    if (iTotalData <= 0) return 0;
    if (iNowPage == iPageMax - 1) {
        if (iItemMax == 0) return 0;
        int32_t rest = iTotalData % iItemMax;
        return rest == 0 ? iItemMax : rest;
    }
    return iItemMax;
}

bool GameOperation::CheckObjProperty(const rt::Json& mObj, std::string_view sProperty) {
    return mObj.is_object() && mObj.contains(sProperty);
}

bool GameOperation::CheckObjProperty(const rt::Value& mObj, std::string_view sProperty) {
    if (mObj.isJson()) return CheckObjProperty(mObj.toJson(), sProperty);
    if (rt::Object* o = mObj.objectPtr())
        return o->hasProperty(sProperty) || o->hasMethod(sProperty);
    return false;
}

std::string GameOperation::EncodeBase64(std::string_view sInfo) {
    traceLine("EncodeBase64");
    return com::utils::Base64::encode(sInfo);
}

std::string GameOperation::DecodeBase64(std::string_view sInfo) {
    traceLine("DecodeBase64");
    return com::utils::Base64::decode(sInfo);
}

std::string GameOperation::ComputeMD5Hash(std::string_view sInfo) {
    traceLine("ComputeMD5Hash");
    try {
        return rt::md5Hex(sInfo);
    } catch (...) {
        return {};
    }
}

std::string GameOperation::EncodeJSON(const rt::Json& mInfo) {
    traceLine("EncodeJSON");
    return mInfo.is_null() ? std::string() : rt::dumpJson(mInfo);
}

rt::Json GameOperation::DecodeJSON(std::string_view sInfo) {
    traceLine("DecodeJSON");
    if (sInfo.empty()) return nullptr;
    std::string error;
    auto parsed = rt::parseJson(sInfo, &error);
    if (!parsed) throw rt::Error(0, "SyntaxError", "JSON Parse error: " + error);
    return std::move(*parsed);
}

void GameOperation::HackClearMemory() {
    traceLine("HackClearMemory");
    // No collector to call here: handing freed pages back is the nearest request.
    rt::reclaimMemory();
}

void GameOperation::Dispose(std::string_view sName) {
    traceLine("Dispose " + std::string(sName));
}

}  // namespace bc
