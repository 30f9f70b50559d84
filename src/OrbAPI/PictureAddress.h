// Addresses of pictures built from server values (a Facebook uid, an avatar code, a note's
// picture path), shared by the lobby screens and the game modules: numeric ids must be digits,
// path pieces are percent-encoded, and only http(s) addresses on the environment's configured
// hosts are loaded. Each function gives the address to load, or "" for the caller's fallback.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class OrbParam;
namespace MobileLobby::LobbyData {
class LobbyPathList;
}

namespace OrbAPI {

// The hosts a picture built from server values may come from: the environment's web and patch
// hosts and the hosts of the build's picture folders (host or host:port entries).
struct PictureHosts {
    std::vector<std::string> hosts;
};

// The environment's web and patch hosts (as configured: a bare host[:port] or an address) and the
// host of the build's Facebook picture prefix; either source may be missing.
PictureHosts HostsOf(const OrbParam* orb, const MobileLobby::LobbyData::LobbyPathList* paths);

// True when the text is one or more ASCII digits.
bool IsDigits(std::string_view sText);

// Checks a whole address against the hosts; the parsed, normalised address or "".
std::string AllowedPicture(std::string_view sAddress, const PictureHosts& hosts);

// base + each piece percent-encoded (a piece may not be empty) + suffix, then checked.
std::string BuildPicture(std::string_view sBase, const std::vector<std::string>& aPieces,
                         std::string_view sSuffix, const PictureHosts& hosts);

}  // namespace OrbAPI
