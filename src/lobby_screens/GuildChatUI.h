// The guild chat window a player opens over a game: the guild's history, asked page by page from
// the gateway as the player scrolls back, the guild announcements that arrive while it is open,
// and an input bar that sends the player's lines to the guild channel (a sent line shows only
// when a history page brings it). The shell makes the one window with itself, shows it on its
// real-time layer and feeds it; closing drops every row, and every opening starts from the
// newest page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"
#include "lobby_screens/ChatRows.h"

namespace lobby_screens {

class GuildChatUI : public OrbAPI::EasyUI {
    RT_OBJECT(GuildChatUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : GuildChatUI";
    static constexpr std::string_view kSystemSender = "系統";
    static constexpr double kRowPitch = 34;
    static constexpr double kFirstLiveY = 40;
    static constexpr double kFirstPageY = 244 - kRowPitch;
    static constexpr double kListY = 43;
    static constexpr size_t kLiveMax = 200;
    static constexpr size_t kPagingStop = 201;

    GuildChatUI();
    ~GuildChatUI() override;
    static void bindMembers(rt::ClassBinder<GuildChatUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- lifecycle: shown by the shell's EnterGuildChatUI, hidden by LeaveGuildChat ----------
    void ezDoInit() override;
    void ezDoRelease() override;
    // The shell closes the window on the back key itself; packets never reach it.
    void ezRevMobileKeyEvent(uint32_t) override {}
    void ezRevProtocol(const rt::Json&) override {}

    // ---- what the shell calls ----------------------------------------------------------------
    // A live line at the end (guild announcements while open).
    void AddGuildMsg(const std::string& sSender, const std::string& sTime, const std::string& sMsg);
    // One entry of a history page, above the first row.
    void AddGuildMsgByFront(const std::string& sSender, const std::string& sTime,
                            const std::string& sMsg);
    // After a history page: every row laid out again from the top, the list moved by the offset.
    void SetMsgPos(double iX, double iOffset);

    // ---- rows ------------------------------------------------------------------------------
    std::vector<std::shared_ptr<ChatRowBG>> g_aChatList;
    std::vector<double> g_aMsgPosY;
    bool g_bReqNoRsp = false;  // an older page asked, no page since
    double g_iViewX = 10;
    std::unique_ptr<bc::VTweenList> g_mListGesture;

    // The time a row shows: a time cut after its minutes, or (when empty and `bNowWhenEmpty`)
    // the local time now as hours ":" minutes without leading zeros.
    static std::string ShownTime(const std::string& sTime, bool bNowWhenEmpty);
    bool IsOpen() const { return open_; }

private:
    std::shared_ptr<rt::MovieClip> Child(const std::string& sPath) const;
    std::shared_ptr<ChatRowBG> MakeRow(const std::string& sSender, const std::string& sTime,
                                       const std::string& sMsg, double y, bool bFront);
    void AskPage();
    void FitToScreen();
    void ArmControls(bool bOn);
    void onListEvent(const std::string& sEvent);
    void onCloseDown(rt::Event& e);
    void onCloseOut(rt::Event& e);
    void onCloseClick(rt::Event& e);
    void onSendDown(rt::Event& e);
    void onSendUp(rt::Event& e);
    void CallShell(std::string_view sName, const rt::Args& args = {});

    bool open_ = false;
    bool fitted_ = false;
    bool panelCloseArmed_ = false;
    bool armed_ = false;
};

}  // namespace lobby_screens
