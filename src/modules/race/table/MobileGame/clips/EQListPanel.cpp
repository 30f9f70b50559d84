/*
 * Sets the visibility of two parts of the panel; a part the clip lacks is skipped.
 */
#include "modules/race/table/MobileGame/clips/EQListPanel.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("myList_mc", EQListPanel);

void EQListPanel::bindMembers(rt::ClassBinder<EQListPanel>& b) {
    b.method("PageLook", &EQListPanel::PageLook).method("BackLook", &EQListPanel::BackLook);
}

void EQListPanel::PageLook(bool bWinningList, bool bBack) {
    if (auto list = getChildByName("winningList")) list->setVisible(bWinningList);
    // The back button goes through BackLook, which a page that must not touch the list calls
    // alone.
    BackLook(bBack);
}

void EQListPanel::BackLook(bool bBack) {
    if (auto back = getChildByName("backBtn_mc")) back->setVisible(bBack);
}

}  // namespace modules::race
