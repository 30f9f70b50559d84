// The patch screen's view: a background and a panel with the progress text, a hidden work-status
// line and a bar whose mask grows while a marker travels along it. It arms no button: a patch
// runs until it completes or fails. Its frames hold the two screen shapes (1 wide, 2 other).
#pragma once

#include <string>
#include <string_view>

#include "BasicClient/BasicUI.h"
#include "runtime/kernel/Value.h"

namespace MobileLobby {

class PatchUI : public bc::BasicUI {
    RT_OBJECT(PatchUI, bc::BasicUI)

public:
    PatchUI();
    ~PatchUI() override;
    static void bindMembers(rt::ClassBinder<PatchUI>& b);

    // ---- what the controller shows ---------------------------------------------------------
    void ShowPatchMsg(std::string_view sMsg);
    // `fFraction` from 0 to 1: the bar's mask and the marker follow it.
    void UpdatePatchBar(double fFraction);
    // The line keeps its text but stays hidden.
    void ShowWorkMsg(std::string_view sMsg);
    void SetCallFun(rt::Callback mFun);

    // ---- lifecycle -------------------------------------------------------------------------
    void buDoInit() override;
    void buDoRelease() override;
    void DisposeUI(std::string_view sName);

    const std::string g_sUIName = " UI : PatchUI";
    bool g_bIsScreenModify = false;
    rt::Callback g_mBtnFun;
    double g_JinX = 0;

    // The marker's travel along the full bar, in design units.
    static constexpr double kBarLength = 280.75;

private:
    void RedoScreenFit() override;
    void UIScreenModify();
};

}  // namespace MobileLobby
