// The design the games' mission views share: the page the lobby slides in for the missions, with
// the mission list (MissionInfoBase) and the fun-ad page shown once every step is done. It takes
// the lobby's mission data, compares each call with the one before to start the prize animation
// and the level-up panel, and turns the list's presses into the lobby's leave and claim calls.
// Each game's class gives only its finished-steps page, its wide-screen fit and its font use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/MissionInfoBase.h"

namespace OrbAPI {

// The fun-ad page: one button that leaves the missions, reported through one callback.
class FunAdBase : public EasyUI {
    RT_OBJECT(FunAdBase, EasyUI)

public:
    explicit FunAdBase(std::string_view sTag) : sTag_(sTag) {}
    static void bindMembers(rt::ClassBinder<FunAdBase>&) {}
    std::string ezUITag() const override { return sTag_; }
    using BtnProc = std::function<void(int32_t iIndex)>;
    void SetUIBtnCallProc(BtnProc proc = nullptr);
    void ezDoInit() override {}
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    const int32_t g_iFunBtnMax = 1;
    BtnProc g_mBtnProc;

private:
    void SetListen(bool bAdd);
    void OnClick(rt::Event& e);
    void OnPress(rt::Event& e);
    void OnOut(rt::Event& e);
    std::string sTag_;
};

class MissionViewBase : public EasyUI {
    RT_OBJECT(MissionViewBase, EasyUI)

public:
    enum class Finished { FunAd, List };
    enum class WideButtons { Always, UnlessCode2, Never };
    struct Style {
        Finished eFinished;
        WideButtons eWideButtons;
        bool bInlineFont;
        bool bGameCode;  // the clip carries GameCode_txt
        std::string_view sTag;
    };

    // ---- lifecycle -------------------------------------------------------------------------
    explicit MissionViewBase(const Style& style);
    static void bindMembers(rt::ClassBinder<MissionViewBase>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(style_.sTag); }

    // ---- what the mission document passes on ---------------------------------------------
    void SetMissionData(int32_t iStep, const rt::Json& mData, const std::string& sAddMsg = "",
                        const rt::Json& sTipMsg = nullptr);

    // ---- the list's and the fun-ad page's presses ----------------------------------------
    void MissionInfoBtnProc(int32_t iKind, int32_t iIndex);
    void FunADBtnProc(int32_t iIndex);

    std::shared_ptr<MissionInfoBase> List() const;
    std::shared_ptr<FunAdBase> FunAd() const;

    // ---- state -------------------------------------------------------------------------------
    int32_t g_iMissionStep = -1;
    rt::Json g_mMissionList = rt::Json::array();
    rt::Json g_sMissionStepTip = rt::Json::array();
    int32_t g_iPrizeMissionIndex = -1;
    bool g_bGetPrizeFinish = false;
    bool g_bIsScreenModify = false;
    int32_t g_iGameCode = 0;

private:
    void ShowList(bool bShow);
    void ShowFunAd(bool bShow);
    void FinishedChoice();
    void UIScreenModify();
    std::string TipFor(int32_t iStep, bool bTipsPassed) const;
    void PlayButtonSound();

    Style style_;
};

}  // namespace OrbAPI
