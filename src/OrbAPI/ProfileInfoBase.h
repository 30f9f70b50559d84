// The design the games' statistics views share: a page of numbered text slots (and, for poker,
// five card clips) inside a profile card, filled from the web player-info record the card
// received, by the game's slot table (ProfileStats). It reads the record and keeps nothing of it;
// the texts stay until the card clears or fills the view again. Each game's class gives only its
// kind and tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace OrbAPI {

class ProfileInfoBase : public EasyUI {
    RT_OBJECT(ProfileInfoBase, EasyUI)

public:
    enum class Game { Dice, Poker, Race };

    // ---- lifecycle -------------------------------------------------------------------------
    ProfileInfoBase(Game eGame, std::string_view sTag);
    static void bindMembers(rt::ClassBinder<ProfileInfoBase>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    std::string ezUITag() const override { return sTag_; }

    // ---- what the profile document passes on ---------------------------------------------
    // Dice and poker end a fill that fails with a log line; the race view's failure reaches
    // the caller, as ProfileStats::MissingValue.
    void SetProfileInfo(const rt::Json& mData);
    void ClearProfileInfo();

    // ---- state -------------------------------------------------------------------------------
    const int32_t g_iInfoMax;    // the slots cleared: dice 34, poker 35, race 0
    const int32_t g_iCardsMax;   // poker 5, else 0
    bool g_bIsScreenModify = false;

private:
    void SetSlot(int32_t iSlot, const std::string& sText);

    Game eGame_;
    std::string sTag_;
};

}  // namespace OrbAPI
