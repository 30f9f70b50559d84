/*
 * Turns two JSON records from the web service into plain structs. The small pf helpers wrap the
 * strict packet reader, and the Opt helpers put a fallback in front of them for fields that may be
 * missing. The two Read functions choose field by field which kind to use, so that choice decides
 * whether an absent field is an error or a default. No state is kept between calls.
 */
#include "lobby_screens/WebRecords.h"

#include "OrbAPI/PacketReader.h"
#include "runtime/kernel/Error.h"

namespace lobby_screens {

namespace {

// A web record that does not read whole is refused by the caller: the strict reader throws.
namespace pf {
using OrbAPI::PacketReader;
bool Has(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "web record").Has(key);
}
std::string Text(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "web record").Text(key);
}
int64_t Int(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "web record").Int(key);
}
int32_t Int32(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "web record").Int32(key);
}
bool Flag(const rt::Json& r, std::string_view key) {
    return PacketReader::Strict(r, "web record").Flag(key);
}
}  // namespace pf

// Absent and null both give the fallback, but a present value still goes through the strict
// accessor. Has is tested first so that at() is only reached for a key that exists.
std::string OptText(const rt::Json& r, std::string_view key, std::string fallback = {}) {
    if (!pf::Has(r, key) || r.at(std::string(key)).is_null()) return fallback;
    return pf::Text(r, key);
}
int64_t OptInt(const rt::Json& r, std::string_view key, int64_t fallback) {
    if (!pf::Has(r, key) || r.at(std::string(key)).is_null()) return fallback;
    return pf::Int(r, key);
}

}  // namespace

WebPlayerInfo ReadWebPlayerInfo(const rt::Json& mRecord) {
    if (!mRecord.is_object()) throw rt::Error("WEB2GCT_RSP_PLAYERINFO : not an object");
    WebPlayerInfo info;
    // The key's presence alone marks a refusal. Returning here keeps a refusal without "id" or
    // "mode" from throwing below.
    if (pf::Has(mRecord, "verifiedMsg")) {
        info.bRefused = true;
        return info;
    }
    info.iId = pf::Int(mRecord, "id");
    info.iMode = pf::Int32(mRecord, "mode");
    info.sName = OptText(mRecord, "name");
    info.sFBID = OptText(mRecord, "fb_id", "-1");
    // An empty text joins absent and null, so all three read as "-1".
    if (info.sFBID.empty()) info.sFBID = "-1";
    info.sAvatarID = OptText(mRecord, "avatar_id");
    info.sLevel = OptText(mRecord, "level");
    info.bIsFriend = pf::Has(mRecord, "is_friend") && pf::Flag(mRecord, "is_friend");
    // A null coin counts as no balance. iCoin is 0 both then and for a real zero, so only this
    // flag tells them apart.
    info.bHasCoin = pf::Has(mRecord, "coin") && !mRecord.at("coin").is_null();
    info.iCoin = OptInt(mRecord, "coin", 0);
    info.iGuildID = OptInt(mRecord, "guild_id", 0);
    info.bDefaultGuildPic = OptText(mRecord, "guild_type") != "normal";
    info.sMedalsID = OptText(mRecord, "medals_id");
    // "0" stands for no medals and ends up the same as an absent field.
    if (info.sMedalsID == "0") info.sMedalsID.clear();
    return info;
}

WebAccountInfo ReadWebAccountInfo(const rt::Json& mRecord) {
    if (!mRecord.is_object()) throw rt::Error("WEB2GCT_ACCOUNT_INFO : not an object");
    WebAccountInfo info;
    info.iHstID = OptInt(mRecord, "hstid", -1);
    info.sAccount = OptText(mRecord, "account");
    info.sPassword = OptText(mRecord, "password");
    info.sNickname = OptText(mRecord, "nickname");
    info.bHasNickname = !info.sNickname.empty();
    info.sPhone = OptText(mRecord, "phone");
    info.sUsername = OptText(mRecord, "username");
    info.sEmail = OptText(mRecord, "email");
    info.sCid = OptText(mRecord, "cid");
    info.sReason = OptText(mRecord, "reason");
    return info;
}

}  // namespace lobby_screens
