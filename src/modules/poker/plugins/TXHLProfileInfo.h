// The poker game's statistics view inside a profile card, filled from the web player-info record.
// It is built, shown and released by its package's document; it reaches the shell only by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHLProfileInfo : public OrbAPI::EasyUI {
    RT_OBJECT(TXHLProfileInfo, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : TXHLProfileInfo";
    static void bindMembers(rt::ClassBinder<TXHLProfileInfo>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the profile document passes on ---------------------------------------------
    void SetProfileInfo(const rt::Json& mData);
    void ClearProfileInfo();

    // The web player-info record last shown (null when cleared).
    rt::Json g_mProfileInfo;
};

}  // namespace modules::poker
