// The settlement panel: the payout panel, the JP win animation, the share animation and the
// star-player list. Its frame scripts reset it, start the payout panel after the entrance and run
// the prize reveal from what the settlement set. It reads no packet: the table fills it.
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQAccount : public rt::MovieClip {
    RT_OBJECT(EQAccount, rt::MovieClip)

public:
    static constexpr const char* kJP = "JP";
    static constexpr const char* kFiveStar = "สลากห้าดาว";

    EQAccount() = default;
    static void bindMembers(rt::ClassBinder<EQAccount>& b);

    // ---- what the settlement sets ----------------------------------------------------------
    std::string jpNameStr;   // the prize the reveal shows; "" for none
    bool showJP = false;     // a ticket payoff is to be shown
    bool showBliss = false;  // a share is to be shown

    // ---- frame scripts -----------------------------------------------------------------------
    // Frame 1: parts hidden, star names emptied, nothing to reveal.
    void ResetAccount();
    // Frame 13: the payout panel plays from its frame 2.
    void PlayPayout();
    // Frame 14: the prize reveal.
    void PrizeReveal();

private:
    std::shared_ptr<rt::MovieClip> Part(const char* sName) const;
};

}  // namespace modules::race
