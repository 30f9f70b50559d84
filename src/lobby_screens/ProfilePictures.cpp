/*
 * Turns player, avatar, guild and medal ids into picture addresses, checking the id first and
 * leaving the host check to the shared helpers; a refused id gives an empty string.
 */
#include "lobby_screens/ProfilePictures.h"

namespace lobby_screens::profile_pictures {

using OrbAPI::AllowedPicture;
using OrbAPI::BuildPicture;
using OrbAPI::IsDigits;

bool Allowed(std::string_view sUrl, const Hosts& hosts) {
    return !AllowedPicture(sUrl, hosts).empty();
}

// Reads the number from the third and fourth characters, dropping a leading zero: ab12 gives 12
// and ab07 gives 7. A code too short to hold one gives 0, and an empty code stays empty.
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
    return BuildPicture(sPrefix, {std::string(sFBID)}, "/picture?width=150&height=150", hosts);
}

std::string Avatar(std::string_view sPrefix, std::string_view sNumber, const Hosts& hosts) {
    if (!IsDigits(sNumber)) return {};
    return BuildPicture(sPrefix, {"avt_" + std::string(sNumber) + ".jpg"}, "", hosts);
}

std::string Guild(std::string_view sPrefix, int64_t iGuildID, const Hosts& hosts) {
    if (iGuildID < 1) return {};
    // The folder is the id's remainder by 1000: guild 12345 is found under 345/12345.png.
    return BuildPicture(sPrefix, {std::to_string(iGuildID % 1000)},
                        "/" + std::to_string(iGuildID) + ".png", hosts);
}

// An id made up entirely of zeros counts as no medal.
std::string Medal(std::string_view sPrefix, std::string_view sMedalsID, const Hosts& hosts) {
    if (!IsDigits(sMedalsID) || sMedalsID.find_first_not_of('0') == std::string_view::npos)
        return {};
    return BuildPicture(sPrefix, {std::string(sMedalsID)}, ".png", hosts);
}

}  // namespace lobby_screens::profile_pictures
