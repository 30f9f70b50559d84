// The on-screen debug panel of developer builds: it lists debug lines (with a screen limit),
// pauses, clears and scrolls the list, writes out the receive queue, and mails the newest lines
// with a note to a developer through the shell's mail wrapper. It writes no debug line while it
// takes a line, since its own lines come back to it through the shell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/BasicUI.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/TextField.h"

namespace app {

class DebugView : public bc::BasicUI {
    RT_OBJECT(DebugView, bc::BasicUI)

public:
    DebugView();
    ~DebugView() override;
    static void bindMembers(rt::ClassBinder<DebugView>& b);

    // ---- lines and recipients ------------------------------------------------------------
    void SetMessage(std::string_view sMsg);
    // Sets the developers once: each name becomes an address at g_sMailDomain.
    void SetMailBoxList(std::string_view sOS, const std::vector<std::string>& sNameList);

    // ---- lifecycle -----------------------------------------------------------------------
    void buDoInit() override;
    void buDoRelease() override;
    void DisposeUI(std::string_view sName);

    // ---- state ---------------------------------------------------------------------------
    const std::string g_sUIName = " UI : DebugView";
    const int32_t g_iBarFunBtnMax = 6;
    const int32_t g_iOptMax = 3;
    const int32_t g_iMailFunBtnMax = 2;
    int32_t g_iSelectOpt = -1;
    bool g_bShowUI = false;  // what the next press of the toggle applies
    bool g_bStopLogView = false;
    int32_t g_iMsgLogLimit = 300;
    int32_t g_iMsgLogCount = 0;
    int32_t g_iMailLogLimit = 200;
    std::vector<std::string> g_sMsgList;  // newest lines for the mail
    std::vector<std::string> g_sMailBoxList;
    std::vector<std::string> g_sMailNameList;
    std::string g_sOS;
    std::string g_sSendMailStr;
    // The developers' mail domain, a setting of the build.
    std::string g_sMailDomain = "@rd.example.com";

private:
    void SetMailBoxListByName(std::string_view sOS, const rt::Json& sNameList);
    void SetBarBtnListen(bool bAdd);
    void SetShowUI(bool bShow);
    void SetMailUI(bool bOpen);
    void ClearMessage();
    void StopLogView();
    void SendMail();
    void SelectOpt(int32_t iOpt);
    std::string OptName(int32_t iOpt) const;
    std::string OptAddress(int32_t iOpt) const;
    void onBarBtnClick(rt::Event& e);
    void onMailBtnClick(rt::Event& e);
    void onOptClick(rt::Event& e);
    void DebugLine(const std::string& text);

    std::shared_ptr<rt::MovieClip> Panel() const;
    std::shared_ptr<rt::TextField> MsgText() const;
    std::shared_ptr<rt::SimpleButton> BarButton(int32_t i) const;
    std::shared_ptr<rt::MovieClip> MailUI() const;
    std::shared_ptr<rt::TextField> MailText() const;
    std::shared_ptr<rt::TextField> NoteText() const;
    std::shared_ptr<rt::SimpleButton> MailButton(int32_t i) const;
    std::shared_ptr<rt::MovieClip> Opt(int32_t i) const;
};

}  // namespace app
