/*
 * Hides the payout panel's parts in one reset and shows them again by name, one at a time or all
 * eight rows together. ResetPanel() also clears gold, so the flag has to be set between the reset
 * and ShowGoldRows().
 */
#include "modules/race/table/MobileGame/clips/EQAccountPanel.h"

#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::race {

RT_REGISTER_CLASS("派彩結果_101", EQAccountPanel);

void EQAccountPanel::bindMembers(rt::ClassBinder<EQAccountPanel>& b) {
    using C = EQAccountPanel;
    b.field("gold", &C::gold)
        .method("ResetPanel", &C::ResetPanel)
        .method("ShowPart", &C::ShowPart)
        .method("ShowGoldRows", &C::ShowGoldRows);
}

void EQAccountPanel::ResetPanel() {
    for (int r = 1; r <= 8; ++r) {
        auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("row" + std::to_string(r)));
        if (!row) continue;
        row->setVisible(false);
        // Only rows 1 and 2 have their odd1_1 text emptied; the other rows are just hidden.
        if (r <= 2) {
            if (auto t = std::dynamic_pointer_cast<rt::TextField>(row->getChildByName("odd1_1"))) t->setText("");
        }
    }
    for (const char* p : {"jpName", "getcoin9", "getcoin10"})
        if (auto c = getChildByName(p)) c->setVisible(false);
    gold = false;
}

void EQAccountPanel::ShowPart(const std::string& sName) {
    // A name without a child is ignored, so ShowGoldRows can ask for all eight rows even if the
    // art has fewer.
    if (auto c = getChildByName(sName)) c->setVisible(true);
}

void EQAccountPanel::ShowGoldRows() {
    if (!gold) return;
    for (int r = 1; r <= 8; ++r) ShowPart("row" + std::to_string(r));
}

}  // namespace modules::race
