// The strip of short banners above every screen: incoming coin transfers, red envelopes and
// invitations that wait 20 s for an answer, and broadcast and mood lines that are only read. One
// banner shows at a time; the others wait in two single slots and three bounded queues, served by
// a fixed priority. The shell makes the one view at start-up, feeds it and tells it the work; the
// answers go back through the shell. Its tweens belong to the view and die with its release.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "lobby_screens/ChatExample2.h"
#include "runtime/anim/Tween.h"
#include "runtime/anim/ValueHolder.h"

namespace lobby_screens {

class RealTimeMsgUI : public OrbAPI::EasyUI {
    RT_OBJECT(RealTimeMsgUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : RealTimeMsgUI";
    enum class Banner { Coin, RedEnvelop, Invite, Broadcast, Mood };
    static constexpr std::array<const char*, 5> kClipNames = {
        "RecoveCoin_mc", "RedEnvelop_mc", "InviteMsg_mc", "RealTimeMsg_mc", "RealTimeMsg2_mc"};

    RealTimeMsgUI();
    ~RealTimeMsgUI() override;
    static void bindMembers(rt::ClassBinder<RealTimeMsgUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- lifecycle -------------------------------------------------------------------------
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- what the shell feeds ------------------------------------------------------------------
    void AddRealTimerMsg(bool bInvite, const std::string& sMsg);
    void AddRealTimerMsg2(const std::string& sRecord);
    void AddRealTimerRecoveCoinMsg(const std::string& sMsg);
    void AddRealTimerRedEnvelopMsg(const std::string& sMsg, int32_t iTerm);
    void SetBankSeq(const std::string& sSeq);

    // ---- modes and placement -------------------------------------------------------------------
    void SetRealTimeMsgAnime(bool bAllow, bool bStartNow = false);
    void SetNowWorkName(const std::string& sWork, bool bDisableInGames = false);
    void SetAllMsgPos(const rt::Value& mPoint);

    // ---- the strip -------------------------------------------------------------------------
    void StartRealTimeMsg();
    void ShowRealTimeMsg();
    void StopRealTimeMsg();

    // ---- state ---------------------------------------------------------------------------------
    std::string g_sRecoveCoinMsg, g_nBankSeq;
    std::string g_sRedEnvelopMsg;
    int32_t g_iTermSeq = -1;
    std::deque<std::string> g_sInviteFriendList, g_sRealTimerMsgList, g_sRealTimerMsgList2;
    std::string g_sInviteMsgTemp;
    bool g_bDoRunRealTimeMsg = false;
    bool g_bIsRunRealTimeMsg = false;
    bool g_bGameRTMsgDisable = false;
    std::string g_sNowWorkName;
    double g_iGameY = kGameY;

    static constexpr size_t g_iInviteFriendMax = 5;
    static constexpr size_t g_iRealTimerMsgMax = 20;
    static constexpr size_t g_iRealTimerMsgMax2 = 20;
    static constexpr int32_t g_iQuestionTime = 20;
    static constexpr double g_iRealTimeMsgAnimeTime = 0.5;
    static constexpr double g_iShowMsgTime = 5;
    static constexpr double kParkY = 360;
    static constexpr double kShownY = 297;
    static constexpr double kGameY = 297;

    // What shows now (none while idle), and the seconds left of its question.
    std::optional<Banner> ShownBanner() const { return shown_; }
    int32_t SecondsLeft() const { return secondsLeft_; }
    std::shared_ptr<rt::MovieClip> Clip(Banner b) const;
    std::shared_ptr<MoodMsg> MoodView() const { return mood_; }

private:
    struct Invitation {
        int64_t iHstID = 0;
        std::string sNickname;
        int64_t iKeyTime = 0;
        std::string sReqType;
        std::string sText;
    };
    bool Accepts() const;
    bool InGame() const { return g_sNowWorkName == "GameUI"; }
    std::optional<Invitation> ReadInvitation(const std::string& sJson);
    std::string Language(std::string_view sKey);
    void Enter(Banner b, const std::string& sText);
    void HoldQuestion();
    void CountdownTick();
    void CloseQuestion(Banner b);
    void Answer(Banner b, int32_t iButton);
    void ArmButtons(Banner b, bool bOn);
    void onButtonClick(rt::Event& e);
    void onButtonDown(rt::Event& e);
    void onButtonUp(rt::Event& e);
    void Park();
    void FitToScreen();
    void LetTouchesThrough();
    void CallShell(std::string_view sName, const rt::Args& args);
    void PlaySound(std::string_view sName);

    std::optional<Banner> shown_;
    std::optional<Invitation> invitation_;
    int32_t secondsLeft_ = 0;
    int64_t lastDecrease_ = 0;
    std::shared_ptr<rt::ValueHolder> clock_ = std::make_shared<rt::ValueHolder>();
    std::shared_ptr<MoodMsg> mood_;
    std::array<double, 5> defaultX_{}, defaultY_{};
    double parkY_ = kParkY, shownY_ = kShownY, defaultGameY_ = kGameY;
    bool fitted_ = false;
    std::array<bool, 5> armed_{};
};

}  // namespace lobby_screens
