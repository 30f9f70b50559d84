// The signed query texts of the operator's web services, byte for byte: the "data=" form signed
// with the session key and the shared salt (with or without a time stamp), and the POST form
// signed over the sorted parameters. Pure functions: the caller supplies the salt and the clocks,
// so the same inputs always give the same text. They send nothing and log nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// "data=" + B + "|" + S, with B the Base64 of sInfo + "&sessionkeyhash=" + MD5(session key) and
// S = MD5(key hash + B + salt). With bURLEncode the part after "data=" is escaped.
std::string SignedDataQuery(std::string_view sInfo, std::string_view sSessionKey,
                            std::string_view sSalt, bool bURLEncode);
// The same with "&ts=" + wall-clock milliseconds before the key hash.
std::string SignedDataQueryWithTime(std::string_view sInfo, std::string_view sSessionKey,
                                    std::string_view sSalt, bool bURLEncode, int64_t iWallMs);
// "?nonce=..&timestamp=..&signature=" + MD5("POST&" + URI(address without scheme) + "&" +
// URI(sorted parameters and the two verification texts joined by "&")).
std::string SignedPostQuery(std::string_view sURL,
                            const std::optional<std::vector<std::string>>& mURLParam,
                            int64_t iNonceMs, int64_t iWallMs);

}  // namespace app
