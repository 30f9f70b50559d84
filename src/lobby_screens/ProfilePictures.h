// The picture addresses of the profile card, built from the web record's values ("fb_id",
// "avatar_id", "guild_id", "medals_id"): numeric ids must be digits, path pieces are
// percent-encoded, and only http(s) addresses on the environment's configured hosts are loaded.
// Each function gives the address to load, or an empty text when the card shows its fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/PictureAddress.h"

namespace lobby_screens::profile_pictures {

// The same hosts as every picture built from server values.
using Hosts = OrbAPI::PictureHosts;
// True when `sUrl` parses as an http(s) address whose host is one of `hosts`.
bool Allowed(std::string_view sUrl, const Hosts& hosts);

// The built-in avatar number of an avatar code: the third and fourth characters when the third
// is not "0", else the fourth alone; an empty result counts as "0"; an empty code gives "".
std::string AvatarNumber(std::string_view sAvatarCode);

// prefix + fb id + "/picture?width=150&height=150"; the id must be digits.
std::string Facebook(std::string_view sPrefix, std::string_view sFBID, const Hosts& hosts);
// prefix + "avt_" + number + ".jpg"; the number must be digits.
std::string Avatar(std::string_view sPrefix, std::string_view sNumber, const Hosts& hosts);
// prefix + (id modulo 1000) + "/" + id + ".png"; the id must be 1 or more.
std::string Guild(std::string_view sPrefix, int64_t iGuildID, const Hosts& hosts);
// prefix + medal id + ".png"; the id must be digits and not 0.
std::string Medal(std::string_view sPrefix, std::string_view sMedalsID, const Hosts& hosts);

}  // namespace lobby_screens::profile_pictures
