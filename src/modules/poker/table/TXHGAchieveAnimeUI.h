// The bottom bar's level-up and achievement clip: two parts, each played from its second picture
// and hidden again by its own last-picture script. It only shows what it is told and reports
// nothing; the bar puts it on its animation layer and takes it off.
#pragma once

#include <cstdint>
#include <string>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGAchieveAnimeUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGAchieveAnimeUI, OrbAPI::EasyUI)

public:
    TXHGAchieveAnimeUI();
    static void bindMembers(rt::ClassBinder<TXHGAchieveAnimeUI>& b);
    std::string ezUITag() const override { return " TXHGAchieveAnimeUI"; }

    // ---- the two parts -------------------------------------------------------------------
    void HideAll();
    // The level-up part at the level's picture; throws when the clip lacks a part.
    void PlayLevelUp(int32_t iLevelID);
    // The achievement part with the medal labelled sAchievement; throws for an unknown medal.
    void PlayAchievement(const std::string& sAchievement, const std::string& sMsg);
};

}  // namespace modules::poker
