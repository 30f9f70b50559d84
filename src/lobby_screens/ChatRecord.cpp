/*
 * Builds and reads delimited chat records. The builders defuse each text handed to them and join
 * it with fixed colours; Split, Field and ReadColor take a record apart again and accept short or
 * malformed ones without failing.
 */
#include "lobby_screens/ChatRecord.h"

namespace lobby_screens::chat_record {

namespace {

constexpr std::string_view kSystemName = "系統";

// Empty fields keep their place, as positions carry the meaning: "" and "a" give "<orb|>a".
std::string Join(std::initializer_list<std::string_view> fields) {
    std::string out;
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) out += kDelimiter;
        out += f;
        first = false;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::string> Split(std::string_view sRecord) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = sRecord.find(kDelimiter, start);
        if (at == std::string_view::npos) {
            // The rest is added even when empty, so the result has at least one field, and
            // "a<orb|>" gives "a" and "".
            out.emplace_back(sRecord.substr(start));
            return out;
        }
        out.emplace_back(sRecord.substr(start, at - start));
        start = at + kDelimiter.size();
    }
}

std::string Field(const std::vector<std::string>& aFields, size_t iIndex) {
    return iIndex < aFields.size() ? aFields[iIndex] : std::string();
}

uint32_t ReadColor(std::string_view sField) {
    uint64_t value = 0;
    if (sField.starts_with("0x")) {
        for (char c : sField.substr(2)) {
            const int d = HexDigit(c);
            if (d < 0) break;
            // Reading stops at the first character that is no digit, so "0x42zz" gives 0x42. The
            // mask keeps the low 32 bits of longer numbers: "0x1ffffffff" gives 0xffffffff.
            value = (value * 16 + static_cast<uint64_t>(d)) & 0xFFFFFFFFu;
        }
    } else {
        for (char c : sField) {
            if (c < '0' || c > '9') break;
            value = (value * 10 + static_cast<uint64_t>(c - '0')) & 0xFFFFFFFFu;
        }
    }
    return static_cast<uint32_t>(value);
}

std::string Defuse(std::string_view sText) {
    std::string out;
    size_t start = 0;
    for (size_t at; (at = sText.find(kDelimiter, start)) != std::string_view::npos;
         start = at + kDelimiter.size()) {
        out += sText.substr(start, at - start);
        out += kDefusedDelimiter;
    }
    out += sText.substr(start);
    return out;
}

// Channel, name and date stay empty but present, so the text still lands in field 6.
std::string DateRecord(std::string_view sText) {
    return Join({"", "0x42015b", "", "0x42015b", "", "0x817f80", Defuse(sText), "0xffffff"});
}

std::string SystemRecord(std::string_view sTime, std::string_view sText) {
    return Join({"", "0x42015b", kSystemName, "0xffd200", Defuse(sTime), "0xeeb5ff",
                 Defuse(sText), "0xffffff"});
}

// Unlike the fixed system name, the nickname is passed in and so is defused too.
std::string TextRecord(std::string_view sNickname, std::string_view sTime,
                       std::string_view sText) {
    return Join({"", "0x42015b", Defuse(sNickname), "0xffd200", Defuse(sTime), "0xeeb5ff",
                 Defuse(sText), "0x000000"});
}

}  // namespace lobby_screens::chat_record
