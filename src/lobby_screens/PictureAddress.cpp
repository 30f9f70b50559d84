/*
 * Builds picture addresses and lets through only http addresses whose host the given list allows;
 * an empty string means refused.
 */
#include "lobby_screens/PictureAddress.h"

#include "runtime/io/Encoding.h"
#include "runtime/net/LoadPolicy.h"
#include "runtime/net/Url.h"

namespace lobby_screens {

bool IsDigits(std::string_view sText) {
    if (sText.empty()) return false;
    for (char c : sText)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string AllowedPicture(std::string_view sAddress, const PictureHosts& hosts) {
    auto url = rt::Url::parse(sAddress);
    if (!url || !url->isHttp() || url->host().empty()) return {};
    if (!rt::LoadPolicy::remote(hosts.hosts).allowsUrl(*url)) return {};
    return url->text();
}

std::string BuildPicture(std::string_view sBase, const std::vector<std::string>& aPieces,
                         std::string_view sSuffix, const PictureHosts& hosts) {
    std::string address(sBase);
    for (const auto& piece : aPieces) {
        // Percent-encoding leaves dots unchanged, so these pieces would act as path steps. A slash
        // inside a piece is encoded and cannot add one.
        if (piece.empty() || piece == "." || piece == "..") return {};
        address += rt::encodeURIComponent(piece);
    }
    address += sSuffix;
    // The check runs on the finished address, base and suffix included.
    return AllowedPicture(address, hosts);
}

}  // namespace lobby_screens
