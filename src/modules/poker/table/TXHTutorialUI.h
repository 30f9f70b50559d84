// The rules tutorial at the table (`UpLeftFunUI_mc.Tutorial_mc`): two pages, a fixed picture and
// a taller one that scrolls, behind two tabs. It shows and hides at once and reports touches;
// the note for new players (`Message_mc`) is the controller's to show and hide.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHTutorialUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHTutorialUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHTutorialUI";
    // Page 2's top position inside the panel.
    static constexpr double g_iPage2Y = 38.5;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHTutorialUI();
    ~TXHTutorialUI() override;
    static void bindMembers(rt::ClassBinder<TXHTutorialUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Hides, puts page 2 back at its top, turns the touches off and drops the callback.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    void SetUIStatus(bool bShow, const rt::Value& mBtnProc);

    // ---- fields read by name -------------------------------------------------------------
    int32_t g_iNowPage = 0;  // kept between openings
    rt::Callback g_mBtnProc;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;

private:
    void ShowPage(int32_t iPage);
    void SetListGesture();
    void SetListen(bool bOn);
    void Report();
    void onCloseClick(rt::Event& e);
    void onTabClick(rt::Event& e);
};

}  // namespace modules::poker
