// The left list panel's clip: its frames are its pages (closed, win records, three horse pages,
// race history) and each page's frame script shows or hides the win-record list and the back
// button. The table's tabs move it between the pages.
#pragma once

#include <string>

#include "runtime/display/MovieClip.h"

namespace modules::race {

class EQListPanel : public rt::MovieClip {
    RT_OBJECT(EQListPanel, rt::MovieClip)

public:
    EQListPanel() = default;
    static void bindMembers(rt::ClassBinder<EQListPanel>& b);

    // Frame scripts: the win-record list and the back button of a page.
    void PageLook(bool bWinningList, bool bBack);
    // Frame 1 leaves the win-record list as it is.
    void BackLook(bool bBack);
};

}  // namespace modules::race
