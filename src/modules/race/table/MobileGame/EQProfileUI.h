// The race table's profile card: a player's name, level, coins, avatar, guild and medal pictures
// and the race statistics plug-in, with close, friend, store and guild-loudhailer buttons. The
// table controller makes one per visit, puts it on top of its children for every web player
// record and hands the record over; the card fills itself, loads the plug-in and the pictures and
// opens through its reveal window. It sends no profile request and takes no other packet.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "OrbAPI/EasyUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace bc {
class PicLoader;
}
namespace rt {
class TransformGesture;
}

namespace modules::race {

class EQProfileUI : public OrbAPI::EasyUI {
    RT_OBJECT(EQProfileUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " UI : EQProfileUI";
    EQProfileUI();
    ~EQProfileUI() override;
    static void bindMembers(rt::ClassBinder<EQProfileUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }

    // ---- lifecycle (start and stop run on every addition and removal) ----------------------
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- the record --------------------------------------------------------------------------
    void ezRevProtocol(const rt::Json& mObj) override;
    void CloseProfileUI();

    // ---- the addresses of the record's pictures ("" when a value is refused) -----------------
    std::string AvatarAddress(const rt::Json& mRecord);
    std::string GuildAddress(const rt::Json& mRecord);
    std::string MedalAddress(const rt::Json& mRecord);

    // ---- state -------------------------------------------------------------------------------
    int32_t g_iFunBtnMax = 8;
    int64_t g_iPlayerID = 0;
    std::string g_sPlayerFBID = "-1";
    std::string g_sPlayerName;
    std::string g_sAvatarID;
    bool g_bIsFriend = false;
    int64_t g_iInviteFriendT1 = -5000, g_iInviteFriendCD = 5000;
    int64_t g_iSendJoinGuildT1 = -30000, g_iSendJoinGuildT2 = 0, g_iSendJoinGuildCD = 30000;
    bool g_bIsScreenModify = false;
    std::array<double, 2> g_iInfoPagePosY = {113, -144};
    int32_t g_iInfoPageIndex = 0;
    std::string g_sNowGameType;
    int32_t g_iLoadSWFMode = 1;
    std::map<std::string, std::shared_ptr<bc::PicLoader>> g_mInfoList_mc;
    std::map<std::string, bool> g_bLoadInfoList;
    rt::Json g_mInfoListData;  // the record waiting for the plug-in, or null
    std::shared_ptr<bc::PicLoader> g_mPicLoader, g_mGuildPicLoader, g_mMedalPicLoader;
    std::shared_ptr<rt::TransformGesture> g_mGesture;
    bool g_bIsFBPic = false;
    bool g_bDefaultGuildPic = false;
    bool g_bListen = false;  // input on

    std::shared_ptr<rt::MovieClip> Clip(std::string_view sPath) const;
    std::shared_ptr<rt::TextField> Text(std::string_view sPath) const;

private:
    void SetProfileData(const rt::Json& mRecord);
    void ApplyBtnRule();
    void SetFunBtnListen(bool bAdd);
    void SetUIListen(bool bAdd);
    void onFunBtnClick(rt::Event& e);
    void onFunBtnDown(rt::Event& e);
    void onFunBtnOut(rt::Event& e);
    void AddFriend();
    void GuildCall();
    void UIScreenModify();
    void LoadInfoList();
    void SetInfoListListen(bool bAdd);
    void onLoadInfoListFinish(rt::Event& e);
    void onLoadInfoListError(rt::Event& e);
    void onLoadInfoListTimeout(rt::Event& e);
    void LoadMyPic(const rt::Json& mRecord);
    void onPicComplete(rt::Event& e);
    void onPicError(rt::Event& e);
    void ShowAvatarFrame();
    void LoadPictures(const rt::Json& mRecord);
    void UnloadPictures();
    void ResetInfoPages();
    void onGestureChanged(rt::Event& e);
    void SetChangeUIAnime(bool bOpen);
    void StopAnime(std::initializer_list<const char*> parts);
    void RecordFailed(const std::string& sWhy);
    std::string Lang(std::string_view sKey);
    void Box(const std::string& sText);
    void CallLobby(std::string_view sMethod, const rt::Args& args = {});
    std::shared_ptr<rt::DisplayObject> InfoRoot() const;
    int64_t Now() const;
    std::string g_sListenType;
};

}  // namespace modules::race
