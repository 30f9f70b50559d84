// Static operations that every part of the client shares: placeholder replacement, amount and
// coin texts, random whole numbers, decimals cut to places, date texts, paging counts, the member
// test on packet objects, JSON, Base64, MD5 and the memory reclaim request. It keeps no state the
// system relies on; no instance is made.
#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Value.h"

namespace bc {

class GameOperation {
public:
    GameOperation() = delete;

    // Console lines of these operations are written only while this is set (nothing sets it).
    static inline bool bTraceLog = false;

    // ---- texts and numbers ------------------------------------------------------------------
    // Every match when `bGlobal`, else the first; the replacement's "$" forms are the regex's.
    static std::string ReplaceStr(std::string_view sStr, const std::regex& mPattern,
                                  std::string_view sReplaceStr, bool bGlobal = true);
    static std::string SetBounsFormat(std::string_view sBouns, std::string_view sSymbol);
    static std::string MakeCoinKStr(int64_t iCoin, int64_t iLimit = 10000000, bool bSymbol = false);
    static std::string MakeCoinUnitStr(int64_t iCoin, int64_t iCoinUnit = 1000,
                                       std::string_view sUnit = "K", int64_t iLimit = 10000000,
                                       bool bSymbol = false);
    static std::string RandRange(int32_t iMin, int32_t iMax);
    static double GetFloatValue(double iVal, int32_t iN, bool bCarry = false);
    static std::string GetNowDateTime(int32_t iMode = 0,
                                      const std::vector<std::string>& sSymbol = {});
    static int32_t GetPageDataCount(int32_t iTotalData, int32_t iItemMax, int32_t iNowPage,
                                    int32_t iPageMax);

    // ---- packet objects ---------------------------------------------------------------------
    // A key of a decoded JSON object, or a field or operation of an object's class.
    static bool CheckObjProperty(const rt::Value& mObj, std::string_view sProperty);
    static bool CheckObjProperty(const rt::Json& mObj, std::string_view sProperty);

    // ---- encodings --------------------------------------------------------------------------
    static std::string EncodeBase64(std::string_view sInfo);
    static std::string DecodeBase64(std::string_view sInfo);
    static std::string ComputeMD5Hash(std::string_view sInfo);
    // Compact JSON text; null gives the empty text.
    static std::string EncodeJSON(const rt::Json& mInfo);
    // Null for the empty text; malformed text throws rt::Error.
    static rt::Json DecodeJSON(std::string_view sInfo);

    // ---- resources --------------------------------------------------------------------------
    static void HackClearMemory();
    static void Dispose(std::string_view sName);
};

}  // namespace bc
