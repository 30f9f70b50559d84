// A friend row of the social-talk module: data only; the module fills, sorts and draws its rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/kernel/Object.h"

namespace gameLibs::SocialData {

class iFriendParam : public rt::Object {
    RT_OBJECT(iFriendParam, rt::Object)

public:
    // ---- fields ------------------------------------------------------------------------
    int64_t iHstID = 0;
    std::string sName;
    int64_t iCoin = 0;
    int32_t iLevel = 0;
    int64_t iLoginTime = 0;  // minutes since the last login
    std::string sStatus;     // status code as text
    int32_t iSortNo = 0;
    int32_t VoiceNo = 0;  // 1000 + built-in avatar index
    int32_t pic_type = 0;
    std::string facebook_id;

    // Fills a row from one list entry of the packet.
    static std::shared_ptr<iFriendParam> FromEntry(const rt::Json& entry);

    static void bindMembers(rt::ClassBinder<iFriendParam>& b);
};

}  // namespace gameLibs::SocialData
