// The payout panel of the settlement: eight payout rows, the ticket line and the total. Its frame
// scripts hide everything at frame 1 and show the rows, the ticket line and the total as the
// settlement's steps play it from its labels.
#pragma once

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQAccountPanel : public rt::MovieClip {
    RT_OBJECT(EQAccountPanel, rt::MovieClip)

public:
    EQAccountPanel() = default;
    static void bindMembers(rt::ClassBinder<EQAccountPanel>& b);

    bool gold = false;  // show all eight rows

    // ---- frame scripts -----------------------------------------------------------------------
    // Frame 1: rows, ticket label, ticket line and total hidden, multipliers emptied.
    void ResetPanel();
    void ShowPart(const std::string& sName);
    // Frame 15: all eight rows when `gold` is set.
    void ShowGoldRows();
};

}  // namespace modules::race
