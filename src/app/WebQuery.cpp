#include "app/WebQuery.h"

#include <algorithm>

#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/Utf16.h"

namespace app {

namespace {

std::string Signed(const std::string& sPlain, const std::string& sKeyHash, std::string_view sSalt,
                   bool bURLEncode) {
    const std::string b = rt::base64Encode(std::string_view(sPlain));
    std::string signedPart = b + "|" + rt::md5Hex(sKeyHash + b + std::string(sSalt));
    return "data=" + (bURLEncode ? rt::escape(signedPart) : signedPart);
}

// The address without its scheme: between the first "://" and the next one, or all after it.
std::string WithoutScheme(std::string_view sURL) {
    const size_t first = sURL.find("://");
    if (first == std::string_view::npos) return std::string(sURL);
    std::string_view rest = sURL.substr(first + 3);
    return std::string(rest.substr(0, rest.find("://")));
}

}  // namespace

std::string SignedDataQuery(std::string_view sInfo, std::string_view sSessionKey,
                            std::string_view sSalt, bool bURLEncode) {
    const std::string k = rt::md5Hex(sSessionKey);
    return Signed(std::string(sInfo) + "&sessionkeyhash=" + k, k, sSalt, bURLEncode);
}

std::string SignedDataQueryWithTime(std::string_view sInfo, std::string_view sSessionKey,
                                    std::string_view sSalt, bool bURLEncode, int64_t iWallMs) {
    const std::string k = rt::md5Hex(sSessionKey);
    return Signed(std::string(sInfo) + "&ts=" + std::to_string(iWallMs) + "&sessionkeyhash=" + k, k,
                  sSalt, bURLEncode);
}

std::string SignedPostQuery(std::string_view sURL,
                            const std::optional<std::vector<std::string>>& mURLParam,
                            int64_t iNonceMs, int64_t iWallMs) {
    const std::string nonce = "nonce=" + std::to_string(iNonceMs);
    const std::string timestamp = "timestamp=" + std::to_string(iWallMs);
    std::vector<std::string> list;
    if (mURLParam) {
        list = *mURLParam;
        list.push_back(nonce);
        list.push_back(timestamp);
        std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            return rt::utf16::compare(a, b) < 0;
        });
    } else {
        list = {nonce, timestamp};
    }
    std::string joined;
    for (const auto& item : list) joined += (joined.empty() ? "" : "&") + item;
    const std::string toSign =
        "POST&" + rt::encodeURI(WithoutScheme(sURL)) + "&" + rt::encodeURI(joined);
    return "?" + nonce + "&" + timestamp + "&signature=" + rt::md5Hex(toSign);
}

}  // namespace app
