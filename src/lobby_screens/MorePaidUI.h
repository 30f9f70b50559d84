// The more-deposit menu: the ways to buy coins besides the bar's deposit button (the store, the
// deposit redirect pages, the web deposit page, the records pages). Each button calls the lobby
// controller by name; the controller owns the menu, adds it and removes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace lobby_screens {

class MorePaidUI : public OrbAPI::EasyUI {
    RT_OBJECT(MorePaidUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : MorePaidUI";

    // ---- lifecycle -------------------------------------------------------------------------
    MorePaidUI();
    static void bindMembers(rt::ClassBinder<MorePaidUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- fields read by name ---------------------------------------------------------------
    bool g_bIsScreenModify = false;
    int32_t g_iFunBtnMax = 8;

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> Panel() const;
    void UIScreenModify();
    void SetBtnListen(bool bOn);
    void onBtnClick(rt::Event& e);
};

}  // namespace lobby_screens
