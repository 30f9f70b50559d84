#include "lobby_screens/ProfilePictures.h"

#include <algorithm>
#include <cctype>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbParam.h"
#include "runtime/io/Encoding.h"
#include "runtime/net/Url.h"

namespace lobby_screens::profile_pictures {

namespace {

bool IsDigits(std::string_view s) {
    return !s.empty() && s.size() <= 20 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// A configured host is given bare ("web.example:443") or as an address.
std::string HostOf(std::string_view sEntry) {
    if (sEntry.empty()) return {};
    const std::string text = sEntry.find("://") == std::string_view::npos
                                 ? "https://" + std::string(sEntry)
                                 : std::string(sEntry);
    auto url = rt::Url::parse(text);
    return url ? Lower(url->host()) : std::string();
}
std::string Checked(std::string sUrl, const Hosts& hosts) {
    return Allowed(sUrl, hosts) ? sUrl : std::string();
}

}  // namespace

Hosts HostsOf(const OrbParam& orb, const MobileLobby::LobbyData::LobbyPathList& paths) {
    Hosts h;
    for (const std::string& entry : {orb.sWebIP, orb.sPatchIP, paths.sFBPersonalPic}) {
        std::string host = HostOf(entry);
        if (!host.empty()) h.hosts.push_back(std::move(host));
    }
    return h;
}

bool Allowed(std::string_view sUrl, const Hosts& hosts) {
    auto url = rt::Url::parse(sUrl);
    if (!url || !url->isHttp() || url->host().empty()) return false;
    const std::string host = Lower(url->host());
    return std::find(hosts.hosts.begin(), hosts.hosts.end(), host) != hosts.hosts.end();
}

std::string AvatarNumber(std::string_view sAvatarCode) {
    if (sAvatarCode.empty()) return {};
    std::string n;
    if (sAvatarCode.size() > 2 && sAvatarCode[2] != '0')
        n = std::string(sAvatarCode.substr(2, 2));
    else if (sAvatarCode.size() > 3)
        n = std::string(sAvatarCode.substr(3, 1));
    return n.empty() ? "0" : n;
}

std::string Facebook(std::string_view sPrefix, std::string_view sFBID, const Hosts& hosts) {
    if (!IsDigits(sFBID)) return {};
    return Checked(std::string(sPrefix) + std::string(sFBID) + "/picture?width=150&height=150",
                   hosts);
}

std::string Avatar(std::string_view sPrefix, std::string_view sNumber, const Hosts& hosts) {
    if (!IsDigits(sNumber)) return {};
    return Checked(std::string(sPrefix) + "avt_" + rt::encodeURIComponent(sNumber) + ".jpg",
                   hosts);
}

std::string Guild(std::string_view sPrefix, int64_t iGuildID, const Hosts& hosts) {
    if (iGuildID < 1) return {};
    return Checked(std::string(sPrefix) + std::to_string(iGuildID % 1000) + "/" +
                       std::to_string(iGuildID) + ".png",
                   hosts);
}

std::string Medal(std::string_view sPrefix, std::string_view sMedalsID, const Hosts& hosts) {
    if (!IsDigits(sMedalsID) || sMedalsID.find_first_not_of('0') == std::string_view::npos)
        return {};
    return Checked(std::string(sPrefix) + rt::encodeURIComponent(sMedalsID) + ".png", hosts);
}

}  // namespace lobby_screens::profile_pictures
