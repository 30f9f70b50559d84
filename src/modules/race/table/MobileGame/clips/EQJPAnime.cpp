/*
 * Clears the prize and hides its banner, then shows the banner frame that matches jpNameS. A name
 * written before ResetJP runs is lost, so it has to be set between the two scripts.
 */
#include "modules/race/table/MobileGame/clips/EQJPAnime.h"

#include "modules/race/table/MobileGame/clips/EQAccount.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("中JP動畫_110", EQJPAnime);

void EQJPAnime::bindMembers(rt::ClassBinder<EQJPAnime>& b) {
    using C = EQJPAnime;
    b.field("jpNameS", &C::jpNameS).method("ResetJP", &C::ResetJP).method("SettleBanner", &C::SettleBanner);
}

void EQJPAnime::ResetJP() {
    jpNameS.clear();
    if (auto banner = getChildByName("jpNameShow_mc")) banner->setVisible(false);
}

// A name that is neither prize leaves the banner's frame and visibility as they were.
void EQJPAnime::SettleBanner() {
    auto banner = std::dynamic_pointer_cast<rt::MovieClip>(getChildByName("jpNameShow_mc"));
    if (!banner) return;
    if (jpNameS == EQAccount::kJP) {
        banner->gotoAndStop(rt::Value(1));
        banner->setVisible(true);
    } else if (jpNameS == EQAccount::kFiveStar) {
        banner->gotoAndStop(rt::Value(2));
        banner->setVisible(true);
    }
}

}  // namespace modules::race
