// The result a web page hands back to the lobby in its return address: the text between the first
// and second "=" of the query, taken only when the address is exactly the named page on the
// operator's own host over https. It decodes nothing itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace MobileLobby {

// `sOperatorUrl` is the operator's web prefix (scheme and host); `sPagePath` the page's whole
// path ("/mobile/mi/afterAvatarChange.html"). Null for any other address or one without a value.
std::optional<std::string> WebReturnValue(std::string_view sURL, std::string_view sOperatorUrl,
                                          std::string_view sPagePath);

}  // namespace MobileLobby
