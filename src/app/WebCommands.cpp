#include "app/WebCommands.h"

#include <charconv>

#include "runtime/kernel/Utf16.h"
#include "runtime/net/Url.h"

namespace app {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int32_t ProductOr0(std::string_view value) {
    int32_t id = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    return ec == std::errc() && end == value.data() + value.size() ? id : 0;
}

}  // namespace

std::vector<CloseCommand> ReadCloseQuery(std::string_view sLocation, std::string_view sSaveValue,
                                         std::string_view sMatchValue) {
    std::vector<CloseCommand> out;
    const size_t q = sLocation.find('?');
    if (q == std::string_view::npos) return out;
    std::string_view query = sLocation.substr(q + 1);
    query = query.substr(0, query.find('#'));
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        const size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        const std::string value =
            eq == std::string_view::npos ? std::string() : rt::percentDecode(pair.substr(eq + 1));
        if (key == "go" && value == sSaveValue) {
            out.push_back({CloseCommand::Kind::OpenSave});
        } else if (key == "go" && value == sMatchValue) {
            out.push_back({CloseCommand::Kind::AutoMatch});
        } else if (key == "product_id") {
            out.push_back({CloseCommand::Kind::AutoBuy, ProductOr0(value)});
        }
        start = end + 1;
    }
    return out;
}

std::optional<std::string> DecodeWholeAddress(std::string_view sText) {
    constexpr std::string_view kReserved = ";/?:@&=+$,#";
    std::string out;
    for (size_t i = 0; i < sText.size(); ++i) {
        if (sText[i] != '%') {
            out += sText[i];
            continue;
        }
        if (i + 2 >= sText.size()) return std::nullopt;
        const int hi = HexDigit(sText[i + 1]), lo = HexDigit(sText[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const char c = static_cast<char>(hi * 16 + lo);
        if (kReserved.find(c) != std::string_view::npos) {
            out.append(sText.substr(i, 3));
        } else {
            out += c;
        }
        i += 2;
    }
    if (!rt::utf16::isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace app
