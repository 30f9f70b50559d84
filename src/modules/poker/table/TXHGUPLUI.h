// The table's top-left bar (`UpLeftUI_mc`): the table's number or the tournament's name, the
// blinds, the network signal and the button that opens the table menu. It shows what the
// controller sets and reports the button; it never decides what the texts or the signal are.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGUPLUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGUPLUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGUPLUI";

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGUPLUI();
    static void bindMembers(rt::ClassBinder<TXHGUPLUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // Unregisters and hides the menu button.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- what the controller sets --------------------------------------------------------
    // Keeps the report callback and arms the menu button, which reports (0, 0).
    void SetUIInit(const rt::Value& mBtnProc);
    // `iNumber` is the table's id (a number or a text); a non-empty `sLabel` takes its place.
    void SetGameInfo(const rt::Value& iNumber, const std::string& sBlind,
                     const std::string& sLabel);
    // Shows the signal picture labelled "n0" (best) to "n4".
    void SetNetSignal(const std::string& sFrame);

    rt::Callback g_mBtnProc;

private:
    void onFunBtnClick(rt::Event& e);
};

}  // namespace modules::poker
