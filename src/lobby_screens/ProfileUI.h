// The profile card: the lobby's full-screen card of one player (the logged-in one or another),
// filled from the operator's web player-info record, with the current game's profile plug-in
// drawing the statistics inside it. It asks for the record, shows it, runs the friend, store,
// message-board and avatar actions, steps to the previous or next row of the calling list and
// pages its statistics area. The lobby controller owns it, adds and removes it; the card reaches
// the controller and the shell only by name. The plug-in is a module: its class is compiled in,
// its package is data loaded through a PicLoader.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lobby_screens/FunScreen.h"
#include "lobby_screens/WebRecords.h"

namespace bc {
class PicLoader;
}
namespace rt {
class Gesture;
class TextField;
}

namespace lobby_screens {

class ProfileUI : public FunScreen {
    RT_OBJECT(ProfileUI, FunScreen)

public:
    static constexpr std::string_view kTag = " UI : ProfileUI";
    static constexpr int32_t kButtons = 9;

    // ---- lifecycle -------------------------------------------------------------------------
    ProfileUI();
    ~ProfileUI() override;
    static void bindMembers(rt::ClassBinder<ProfileUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the lobby controller calls -----------------------------------------------------
    void setProfileUI(const std::string& sWorkName, int64_t iHstID, int32_t iBtnStatus = 4,
                      const rt::Value& mObj = {});
    void loadProfileInfoUI();
    void ClearProfileInfoUI(const std::string& sGameType);
    void SendReqProfileData(const std::string& sWorkName, int64_t iHstID, int32_t iMode,
                            bool bUICtrl = false, int32_t iBtnStatus = 4,
                            const rt::Value& mObj = {});
    void CloseProfileUI();
    void ezRevProtocol(const rt::Json& mPktObj) override;

    // ---- card state (read by name) ----------------------------------------------------------
    std::string g_sCallUIName = "Social";
    int64_t g_iPlayerID = 0;
    std::string g_sPlayerFBID = "-1";
    std::string g_sPlayerName;
    std::string g_sAvatarID;
    bool g_bIsFriend = false;
    int32_t g_iSocialBtnStatus = 0;
    std::string g_sPlayerStatus = "0";
    int32_t g_iProfileTimeout = 20;
    rt::Json g_mInfoListData;  // null: no record waits for the plug-in
    int32_t g_iInfoListMode = 0;  // the waiting record's mode
    int64_t g_iInviteFriendT1 = -5000;
    int64_t g_iInviteFriendCD = 5000;
    std::string g_sNowGameType;
    int32_t g_iLoadSWFMode = 1;
    std::unordered_map<std::string, std::shared_ptr<bc::PicLoader>> g_mInfoList_mc;
    std::unordered_map<std::string, bool> g_bLoadInfoList;
    int32_t g_iInfoPage = 0;
    double g_iInfoPagePosY[2] = {86, -144};
    // True while the buttons and the statistics drag are listened to.
    bool g_bArmed = false;

    // The plug-in root of the current game type, or null.
    std::shared_ptr<rt::DisplayObject> InfoListRoot() const;

private:
    void RedoScreenFit() override;
    // ---- access ------------------------------------------------------------------------------
    std::shared_ptr<rt::MovieClip> Clip(std::string_view path) const;
    std::shared_ptr<rt::TextField> Field(std::string_view path) const;
    std::shared_ptr<rt::MovieClip> Button(int32_t i) const;
    std::shared_ptr<rt::DisplayObject> Lobby();
    void Box(const std::string& sText, rt::Callback mFun = nullptr);
    bool IsOwnCard();

    // ---- record ------------------------------------------------------------------------------
    void ApplyRecord(const rt::Json& mRecord);
    // A record that cannot be applied: the loading page goes, and the box's button closes the card.
    void RecordNotApplied(std::string_view sWhere, const std::exception& e);
    void SetButtonVisible();
    void SetSocialBtn();
    void LoadPictures(const WebPlayerInfo& info);
    void onAvatarLoaded(rt::Event& e);
    void onAvatarFailed(rt::Event& e);
    void ShowAvatarFrame();
    void LoadInto(const std::shared_ptr<bc::PicLoader>& mLoader, const std::string& sLabel,
                  const std::string& sUrl);
    void UnloadPictures();

    // ---- buttons -----------------------------------------------------------------------------
    void SetBtnListen(bool bAdd);
    void DoFunAction(int32_t n) override;
    void AddFriend();
    void RemoveFriend();
    void ChangeAvatar();
    void StepRow(bool bPrev);
    void ArmCard(bool bArm);

    // ---- plug-in -----------------------------------------------------------------------------
    void LoadInfoList();
    void SetInfoListListen(bool bAdd);
    void onInfoListComplete(rt::Event& e);
    void onInfoListError(rt::Event& e);
    void onInfoListTimeout(rt::Event& e);
    void InfoListFailed(bool bTimeout);
    void ReleaseInfoList(const std::string& sGameType, bool bKeep);

    // ---- motion ------------------------------------------------------------------------------
    void ScreenModify();
    void StartOpenAnime();
    void StartSlide(bool bPrev);
    void StopTweens();
    void ResetInfoPage();
    void onInfoDrag(rt::Event& e);
    void TurnPage(int32_t iPage);

    bool g_bIsScreenModify = false;
    bool g_bShown = false;      // the card has reached the display since its last release
    bool g_bShownCard = false;  // the open animation ran in this opening
    std::shared_ptr<bc::PicLoader> g_mAvatarLoader, g_mGuildLoader, g_mMedalLoader;
    std::shared_ptr<rt::Gesture> g_mInfoGesture;
    std::shared_ptr<rt::DisplayObject> g_mSnapshot;
    std::string g_sListenType;  // the game type whose plug-in load is listened to
    bool g_bFBPicture = false;
    std::string g_sAvatarFrameCode;  // the avatar code whose frame stands in for a failed picture
    // The stored opening arguments.
    std::string g_sOpenWork;
    int64_t g_iOpenHstID = 0;
    int32_t g_iOpenBtnStatus = 4;
    rt::Value g_mOpenObj;
};

}  // namespace lobby_screens
