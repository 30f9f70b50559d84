// The guild-war result board (`GuildScoreUI_mc`): one row per player of the war with picture,
// rank mark, nickname, guild-war points, experience and score, a countdown to leaving the table,
// an add-friends button and a play-again button. It shows the rows the controller builds and
// reports; the packets and the leave are the controller's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/EasyUI.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"

namespace modules::poker {

class TXHGGuildScoreUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGGuildScoreUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGGuildScoreUI";
    static constexpr int32_t g_iPlayerMax = 5;
    static constexpr int32_t g_iFunBtnMax = 2;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGGuildScoreUI();
    static void bindMembers(rt::ClassBinder<TXHGGuildScoreUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // Makes the countdown the first time the board joins the display.
    void ezDoInit() override;
    // The closing half of SetUIStatus(false): marks' tweens, buttons, countdown, callback.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- what the controller calls -------------------------------------------------------
    // Moves the block of rows up by the screen's vertical fit offset (-1: none).
    void SetUIInit(double iOffsetY);
    // Opens with {iTime, bReconnectTable, mPlayerInfo: rows of iHstID, sNickname, bDisconnect,
    // iRank, iGWPoint, iEXP, iScore, sRoleSoundID, sPicUrl}; closes without.
    void SetUIStatus(bool bOpen, const rt::Json& mData, const rt::Value& mBtnProc);
    // The friendship mark of that player's row; a player without a row is ignored.
    void ShowAddFriendAnime(double iHstID);

    // ---- fields read by name -------------------------------------------------------------
    rt::Callback g_mBtnProc;
    std::unique_ptr<TXHGTimerControl> g_mTimerControl;
    std::array<std::shared_ptr<bc::PicLoader>, g_iPlayerMax> g_mPicLoader;

private:
    std::shared_ptr<rt::MovieClip> Row(int32_t i) const;
    void SetRow(int32_t i, const rt::Json& mRow);
    void LoadPicture(int32_t i, const std::string& sUrl, int64_t iHstID);
    void SetPicListen(int32_t i, bool bOn);
    void ShowDefaultFace(int32_t i);
    void SetBtnListen(int32_t i, bool bOn);
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData);

    void onPicLoad(rt::Event& e);
    void onFunBtnClick(rt::Event& e);

    std::array<double, g_iPlayerMax> g_iRowPosX{};
    std::array<int64_t, g_iPlayerMax> g_iRowHstID{};
    std::array<bool, g_iPlayerMax> g_bRowHasID{};
    std::array<std::string, g_iPlayerMax> g_sRoleSoundID{};
    double iInfoY_ = 0;
};

}  // namespace modules::poker
