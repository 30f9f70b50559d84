/*
 * Gathers the hosts that pictures may come from out of the settings and the lobby paths, then lets
 * an address through only when it is an HTTP address the load policy accepts for those hosts. A
 * refused address comes back as empty text, which callers must treat as no picture.
 */
#include "OrbAPI/PictureAddress.h"

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "runtime/io/Encoding.h"
#include "runtime/net/LoadPolicy.h"
#include "runtime/net/Url.h"

namespace OrbAPI {

namespace {
// An entry given as an address counts for its host and port; a bare entry stands as it is.
std::string HostEntry(const std::string& sEntry) {
    if (sEntry.find("://") == std::string::npos) return sEntry;
    auto url = rt::Url::parse(sEntry);
    // An address that cannot be parsed yields empty text, which `add` in `HostsOf` leaves out of
    // the list.
    if (!url || url->host().empty()) return {};
    return url->host() + ":" + std::to_string(url->port());
}
}  // namespace

// Either pointer may be null; its entries are then left out.
PictureHosts HostsOf(const OrbParam* orb, const MobileLobby::LobbyData::LobbyPathList* paths) {
    PictureHosts hosts;
    auto add = [&](std::string h) {
        if (!h.empty()) hosts.hosts.push_back(std::move(h));
    };
    if (orb) {
        add(HostEntry(orb->sWebIP));
        add(HostEntry(orb->sPatchIP));
    }
    // The Facebook prefix names the picture service: any port on its host.
    if (paths)
        if (auto url = rt::Url::parse(paths->sFBPersonalPic)) add(url->host());
    return hosts;
}

bool IsDigits(std::string_view sText) {
    // Empty text is not a number here; signs and points fail too, but length is not limited.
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
        // Encoding leaves dots unchanged, so these pieces would survive as path steps. A slash
        // needs no such test: "a/b" becomes "a%2Fb".
        if (piece.empty() || piece == "." || piece == "..") return {};
        address += rt::encodeURIComponent(piece);
    }
    address += sSuffix;
    // The check runs on the finished address, so the base and suffix are covered too.
    return AllowedPicture(address, hosts);
}

}  // namespace OrbAPI
