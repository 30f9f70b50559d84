// The lobby info bar: the strip over the chosen game's lobby with the player panel, nineteen bar
// buttons, the signal bars, the count of players online and the widgets (deposit offer, money
// tree, deposit hen, lottery, free tickets). It shows what the shell's records and the lobby
// controller tell it and turns presses into the controller's operations, called by name through
// ezGetInterface("LobbyUI"). It owns its picture loaders; it does not own the note board, the
// hen panel or any screen that a button opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/PictureAddress.h"

namespace bc {
class PicLoader;
}

namespace lobby_screens {

class LobbyUI : public OrbAPI::EasyUI {
    RT_OBJECT(LobbyUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : LobbyUI";

    // ---- lifecycle -------------------------------------------------------------------------
    LobbyUI();
    ~LobbyUI() override;
    static void bindMembers(rt::ClassBinder<LobbyUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- buttons, marks and signal ---------------------------------------------------------
    void SetUIListenStatus(bool bOn);
    void SetFunUIPos(int32_t iIndex, double iX, double iY);
    void ezUpdateRspPingInfo(double iPingTime) override;
    void setSignIn(bool bDone);
    void ChoaseMission();
    void UpdateGuildChatLight(bool bOn);
    void UpdateMissionBtnStatus(bool bOn);
    void UpdateNewBtnStatus(int32_t iIndex, bool bOn);
    void UpdateGuildChatBtn(bool bOn);

    // ---- player panel, pictures and banners ------------------------------------------------
    void UpdatePlayerData(const std::string& sNickname = "", const std::string& sLevel = "",
                          int64_t iCoin = -1, const std::string& sMember = "",
                          const std::string& sExp = "", int64_t iTab = -1);
    void changeLoadMyPic();
    void LoadBanner();
    void LoadBanner2();
    void UpdateGameTotalPlayer(int64_t iPlayers);

    // ---- widgets ---------------------------------------------------------------------------
    void UpdateDepositTime(int64_t iSeconds);
    void ShowSuperPag(int32_t iFrame);
    void ShowChicken(bool bVisible, int32_t iFrame);
    void UpdateDownSide();
    void GetPlantMoney(int64_t iCoins);
    void PlaneAniEnd();
    void UpdatePlantTime(bool bRunning, int64_t iSeconds);
    void ShowLotNum(int64_t iTickets);
    void ActivityGetLot(const rt::Json& mNotice);
    void CloseGetLot();
    void ShowGetLotNum(int64_t iAmount);
    void ShowFreeTicket(bool bShow, int64_t iTickets);

    // ---- fields read by name ---------------------------------------------------------------
    int32_t g_iBarFunBtnMax = 19;
    bool g_bIsScreenModify = false;
    std::vector<double> g_iSignalMapping = {100, 300, 600, 1500};
    bool isTodaySignIn = false;
    std::string g_sPICLabel;
    std::string g_sPICLabelTmp;
    bool g_bIsFBLogin = false;
    int64_t g_iActiveID = -1;
    bool g_bStopPlane = false;
    std::vector<double> g_DownSidePos;
    std::shared_ptr<bc::PicLoader> g_mPicLoader, g_mBannerLoader, g_mBannerLoader2;

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> Bar(std::string_view sPath = "") const;
    void UIScreenModify();
    void SetLobbyBarData(const std::string& sNickname, const std::string& sLevel, int64_t iCoin,
                         const std::string& sMember, const std::string& sExp, int64_t iTab);
    void SetBarFunBtnListen(bool bOn);
    void onBarFunBtnDown(rt::Event& e);
    void onBarFunBtnOut(rt::Event& e);
    void onBarFunBtnClick(rt::Event& e);
    void onArrowClick(rt::Event& e);
    void BarFunAction(int32_t iIndex, rt::MovieClip* mBtn);
    void SendLotteryClaim();
    void TakeSignalMapping();
    OrbAPI::PictureHosts Hosts();

    // own picture and banners
    void LoadMyPic(bool bForce);
    void SetPicListen(bool bAdd);
    void onMyPicComplete(rt::Event& e);
    void onMyPicError(rt::Event& e);
    void ShowPicFallback();
    void UnloadMyPic();
    void LoadBannerInto(std::shared_ptr<bc::PicLoader>& loader, const std::string& sUrl,
                        const std::string& sLabel);
    void onBannerComplete(rt::Event& e);
    void onBanner2Complete(rt::Event& e);
    void PlaceBanner(const std::shared_ptr<bc::PicLoader>& loader, double iW, double iH);
    void UnloadBanners();
};

}  // namespace lobby_screens
