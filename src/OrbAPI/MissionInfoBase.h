// The design the games' mission list views share: a titled step of up to eight mission rows with
// claim buttons, the prize animation of an answered claim (a medal slides in, stays and goes) and
// the level-up panel with the step's final prize. It reports every press through one callback
// and sends nothing itself; each game's class gives only its colours, stay time and text form.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace rt {
class DisplayObject;
}

namespace OrbAPI {

class MissionInfoBase : public EasyUI {
    RT_OBJECT(MissionInfoBase, EasyUI)

public:
    // What a game's list differs in.
    struct Style {
        uint32_t iStatus0Colour;
        uint32_t iStatus2Colour;
        double iStaySeconds;
        bool bThaiForm;     // the congratulation text's form
        bool bInlineFont;   // the inline font on title, row texts and claim buttons
        bool bRowDebug;     // a debug line per shown row
        std::string_view sTag;
    };
    static constexpr uint32_t kBlack = 0x000000;
    static constexpr uint32_t kGrey = 0x999999;

    // ---- lifecycle -------------------------------------------------------------------------
    explicit MissionInfoBase(const Style& style);
    static void bindMembers(rt::ClassBinder<MissionInfoBase>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(style_.sTag); }

    // ---- what the mission view calls -------------------------------------------------------
    using BtnProc = std::function<void(int32_t iKind, int32_t iIndex)>;
    void SetUIBtnCallProc(BtnProc proc);
    void ShowMissionInfoUIData(int32_t iStep, const rt::Json& mData, bool bShowLevelUP,
                               const std::string& sTip = "");
    void SetGetPrizeAnime(int32_t iStep, int32_t iRow, const std::string& sDesc,
                          const std::string& sPrize, double iStartX, double iEndX);
    void CloseAllItemsListen();

    // The congratulation text of a claimed mission in this game's form.
    std::string PrizeText(std::string_view sDesc, std::string_view sPrize) const;
    // A part of the clip by its dotted path of names, or null.
    std::shared_ptr<rt::DisplayObject> ViewAt(std::string_view sPath) const;

    // ---- constants and state ---------------------------------------------------------------
    const int32_t g_iFunItemMax = 8;
    const int32_t g_iFunBtnMax = 1;
    const int32_t g_iLevelUPBtnMax = 1;
    const double g_iMedalsAnimeEndPosX = 42;
    const double g_iMedalsAnimeStayTime;
    BtnProc g_mBtnProc;
    bool g_bShowLevelUP = false;
    std::string g_sLevelUPMsg;
    std::string g_sLevelUPMsgTmp;

private:
    void SetCloseListen(bool bAdd);
    void SetItemListen(int32_t iRow, bool bAdd);
    void SetLevelUPListen(bool bAdd);
    void OnCloseClick(rt::Event& e);
    void OnItemClick(rt::Event& e);
    void OnPress(rt::Event& e);
    void OnSlideOff(rt::Event& e);
    void OnLevelUPClick(rt::Event& e);
    void PrizeAnimeStep(int32_t iStep);
    void HidePrizeAnime();
    void OpenLevelUP();
    void CloseLevelUP();
    void SetCover(bool bShow);
    void StopAnime();

    Style style_;
};

}  // namespace OrbAPI
