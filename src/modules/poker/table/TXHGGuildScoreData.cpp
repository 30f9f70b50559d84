/*
 * Picks one dash-separated item out of an avatar text and writes the record out as JSON under its
 * field names.
 */
#include "modules/poker/table/TXHGGuildScoreData.h"

namespace modules::poker {

void TXHGGuildScoreData::MakeRoleSoundID(const std::string& sAvatar) {
    sAvatarInfo = sAvatar;
    size_t start = 0;
    // Each pass steps over one dash, so after 19 of them start is at item 19, counted from 0.
    for (int item = 0; item < 19; ++item) {
        const size_t dash = sAvatar.find('-', start);
        if (dash == std::string::npos) return;
        start = dash + 1;
    }
    // With no further dash, find returns npos and substr runs to the end of the text.
    const std::string code = sAvatar.substr(start, sAvatar.find('-', start) - start);
    if (!code.empty()) sRoleSoundID = code;
}

rt::Json TXHGGuildScoreData::ToJson() const {
    return {{"iHstID", iHstID},       {"sNickname", sNickname},     {"bDisconnect", bDisconnect},
            {"iRank", iRank},         {"sCoin", sCoin},             {"iEXP", iEXP},
            {"iScore", iScore},       {"iGWPoint", iGWPoint},       {"sAvatarInfo", sAvatarInfo},
            {"sRoleSoundID", sRoleSoundID}, {"iPicType", iPicType}, {"sPicUrl", sPicUrl}};
}

}  // namespace modules::poker
