#include "MobileLobby/WebReturnValue.h"

#include "MobileKit/RuntimeWebViewAPI.h"
#include "runtime/net/Url.h"

namespace MobileLobby {

std::optional<std::string> WebReturnValue(std::string_view sURL, std::string_view sOperatorUrl,
                                          std::string_view sPagePath) {
    auto page = rt::Url::parse(sURL);
    if (!page || page->path() != sPagePath) return std::nullopt;
    // The host is compared on the parsed address: a page elsewhere that only names the
    // operator's address in its own query or user name does not count.
    if (!MobileKit::RuntimeWebViewAPI::IsOperatorPage(sURL, sOperatorUrl, page->lastSegment(),
                                                      false))
        return std::nullopt;
    const size_t q = sURL.find('?');
    if (q == std::string_view::npos) return std::nullopt;
    const std::string_view query = sURL.substr(q + 1);
    const size_t first = query.find('=');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = query.find('=', first + 1);
    return std::string(query.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

}  // namespace MobileLobby
