// The small loading overlay (loading pages 3 and 4). Its frames hold its layouts (1 for wide
// screens, 2 for the others); it fits itself to the screen once when first shown. The shell
// shows, hides and slides it.
#pragma once

#include <string>
#include <string_view>

#include "BasicClient/BasicUI.h"

namespace app {

class Loading2UI : public bc::BasicUI {
    RT_OBJECT(Loading2UI, bc::BasicUI)

public:
    Loading2UI();
    ~Loading2UI() override;
    static void bindMembers(rt::ClassBinder<Loading2UI>& b);

    // Applies the fit again; its move adds to the current position.
    void UIScreenModifyAgain();

    void buDoInit() override;
    void buDoRelease() override;
    void DisposeUI(std::string_view sName);

    const std::string g_sUIName = " Loading2UI";
    bool g_bIsScreenModify = false;

private:
    void RedoScreenFit() override;
    void UIScreenModify();
};

}  // namespace app
