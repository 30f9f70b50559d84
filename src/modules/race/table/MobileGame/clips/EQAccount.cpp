/*
 * Resets the settlement panel and reveals its prizes from three fields set from outside:
 * jpNameStr, showJP and showBliss. ResetAccount() clears those fields, so they have to be set
 * after it and before PrizeReveal() reads them. Parts are looked up by name at each call, and a
 * missing one is skipped.
 */
#include "modules/race/table/MobileGame/clips/EQAccount.h"

#include "modules/race/table/MobileGame/clips/EQJPAnime.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::race {

RT_REGISTER_CLASS("myAccount_mc", EQAccount);

void EQAccount::bindMembers(rt::ClassBinder<EQAccount>& b) {
    using C = EQAccount;
    b.field("jpNameStr", &C::jpNameStr)
        .field("showJP", &C::showJP)
        .field("showBliss", &C::showBliss)
        .method("ResetAccount", &C::ResetAccount)
        .method("PlayPayout", &C::PlayPayout)
        .method("PrizeReveal", &C::PrizeReveal);
}

std::shared_ptr<rt::MovieClip> EQAccount::Part(const char* sName) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(getChildByName(sName));
}

void EQAccount::ResetAccount() {
    for (const char* p : {"bliss_mc", "showJP_mc", "account", "showStarList"})
        if (auto c = Part(p)) c->setVisible(false);
    if (auto list = Part("showStarList")) {
        for (const char* n : {"starPlayer1", "starPlayer2", "starPlayer3"})
            if (auto t = std::dynamic_pointer_cast<rt::TextField>(list->getChildByName(n))) t->setText("");
    }
    jpNameStr.clear();
    showJP = false;
    showBliss = false;
}

void EQAccount::PlayPayout() {
    if (auto account = Part("account")) account->gotoAndPlay(rt::Value(2));
}

void EQAccount::PrizeReveal() {
    auto jp = std::dynamic_pointer_cast<EQJPAnime>(Part("showJP_mc"));
    // showJP only makes the clip visible; playing it depends on jpNameStr below, so a visible
    // animation needs both.
    if (showJP && jp) jp->setVisible(true);
    if (showBliss) {
        if (auto bliss = Part("bliss_mc")) {
            bliss->setVisible(true);
            bliss->gotoAndPlay(rt::Value(2));
        }
    }
    if (jpNameStr.empty() || !jp) return;
    // The name is handed over before the clip starts, so it is in place when frame 2 plays.
    jp->jpNameS = jpNameStr;
    jp->gotoAndPlay(rt::Value(2));
    const bool bJP = jpNameStr == kJP;
    // Any other prize name plays the animation but leaves the star list, the banner and the ticket
    // label as they are.
    if (!bJP && jpNameStr != kFiveStar) return;
    // Selects frame 2 for JP and frame 1 for the five-star prize; the list's visibility is not
    // changed here.
    if (auto list = Part("showStarList")) list->gotoAndStop(rt::Value(bJP ? 2 : 1));
    if (auto banner = std::dynamic_pointer_cast<rt::MovieClip>(jp->getChildByName("jpNameShow_mc")))
        banner->gotoAndPlay(rt::Value(2));
    if (auto account = Part("account")) {
        if (auto label = account->getChildByName("jpName")) label->setVisible(true);
    }
}

}  // namespace modules::race
