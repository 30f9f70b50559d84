// One row of a rank board on the lobby's social screen and on the race table's rank pages: data
// only; which columns a board shows belongs to the screen that draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/kernel/Object.h"

namespace MobileLobby::LobbyData::SocialData {

class RankParam : public rt::Object {
    RT_OBJECT(RankParam, rt::Object)

public:
    // ---- fields ------------------------------------------------------------------------
    int64_t iHstID = 0;
    std::string sName;
    int64_t iCoin = 0;
    int32_t iScore = 0;
    std::string sLevel;
    std::string sTime;

    // Fills a row from one list entry of the packet.
    static std::shared_ptr<RankParam> FromEntry(const rt::Json& entry);

    static void bindMembers(rt::ClassBinder<RankParam>& b);
};

}  // namespace MobileLobby::LobbyData::SocialData
