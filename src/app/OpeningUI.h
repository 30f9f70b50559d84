// The opening clip that plays once at start-up. Its frames hold its layouts (1 for wide screens,
// 2 for the others), drawn for a 480 x 270 design; the inner clip `Opening` is the animation,
// which the shell plays from its frame 2 and removes when start-up has moved on.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace app {

class OpeningUI : public OrbAPI::EasyUI {
    RT_OBJECT(OpeningUI, OrbAPI::EasyUI)

public:
    OpeningUI();
    ~OpeningUI() override;
    static void bindMembers(rt::ClassBinder<OpeningUI>& b);

    void ezDoInit() override;
    void UIScreenModifyAgain();

    const std::string g_sUIName = " UI : OpeningUI";
    bool g_bIsScreenModify = false;

private:
    void RedoScreenFit() override;
    void UIScreenModify();
};

}  // namespace app
