// The full-screen loading page with one line of tip text (loading pages 2 and 5). Its frames hold
// its layouts (1 for wide screens, 3 for the others); the shell picks the frame, sizes the page
// and decides when it shows.
#pragma once

#include <string>
#include <string_view>

#include "BasicClient/BasicUI.h"

namespace app {

class LoadingUI : public bc::BasicUI {
    RT_OBJECT(LoadingUI, bc::BasicUI)

public:
    LoadingUI();
    ~LoadingUI() override;
    static void bindMembers(rt::ClassBinder<LoadingUI>& b);

    void ShowTipText(std::string_view sTip);
    // The page is stretched by the shell once; these change nothing visible.
    void UIScreenModify();
    void UIScreenModifyAgain();

    void buDoInit() override;
    void buDoRelease() override;
    void DisposeUI(std::string_view sName);

    const std::string g_sUIName = " LoadingUI";

private:
    void SetTip(std::string_view sTip);
};

}  // namespace app
