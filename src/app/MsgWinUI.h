// The application's one modal message box: a text (with an optional link at its end), a set of
// buttons chosen by a button mode, and the picture of the "AndroidOSMsg" type. It reports every
// press and the back key to the shell's DoMsgBoxBtnProc with its type and data, and runs the
// caller's callback for the confirming buttons 0 and 1. It never closes itself: the shell does.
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

class MsgWinUI : public bc::BasicUI {
    RT_OBJECT(MsgWinUI, bc::BasicUI)

public:
    MsgWinUI();
    ~MsgWinUI() override;
    static void bindMembers(rt::ClassBinder<MsgWinUI>& b);

    // ---- showing -------------------------------------------------------------------------
    // Shows the box filled with the arguments, or hides it (the other arguments then ignored).
    void SetMsgWinStatus(bool bShow, std::string_view sType = "", std::string_view sMeg = "",
                         int32_t iBtnMode = 0, const rt::Value& mData = {},
                         rt::Callback mFun = nullptr);
    // The device back key while the box is up.
    void BackKeyProc();
    void UIScreenModifyAgain();

    // ---- lifecycle -----------------------------------------------------------------------
    void buDoInit() override;
    void buDoRelease() override;
    void DisposeUI(std::string_view sName);

    // ---- state ---------------------------------------------------------------------------
    static constexpr int32_t g_iFunBtnMax = 8;
    const std::string g_sUIName = " UI : MsgWinUI";
    bool g_bIsScreenModify = false;
    std::string g_sType;
    int32_t g_iBtnMode = 0;
    rt::Value g_mDataObj;
    rt::Callback g_mFunProc;
    std::string g_sLinkURL;
    // "Noraml" is how the table kicks and the friend and guild screens spell an ordinary notice.
    const std::vector<std::string> g_sBackKeyAllowType = {"Normal", "Noraml"};

private:
    void RedoScreenFit() override;
    void UIScreenModify();
    void SetFunBtnListen(bool bAdd);
    void SetLinkText(std::string_view sMeg);
    void ShowControls();
    void onFunBtnClick(rt::Event& e);
    void onLinkClick(rt::Event& e);
    void CallShell(std::string_view name, rt::Args args = {});
    void DebugLine(const std::string& text);

    std::shared_ptr<rt::MovieClip> Window() const;
    std::shared_ptr<rt::TextField> MsgText() const;
    std::shared_ptr<rt::DisplayObject> Picture() const;
    std::shared_ptr<rt::SimpleButton> PushButton(int32_t i) const;  // Fun0_btn .. Fun6_btn
    std::shared_ptr<rt::MovieClip> ClipButton() const;              // Fun7_btn
};

// The parts of a message text that ends with a link: "message&data=label_address".
struct MsgLink {
    std::string message;
    std::string label;
    std::string address;
    bool hasLink = false;
};
MsgLink SplitMsgLink(std::string_view sMeg);
// A text from a page or a packet, made safe to show: its "&data=" marks are broken by a zero-width
// space, so the box shows them as words and never turns them into a link.
std::string PlainMsgText(std::string_view sMeg);

}  // namespace app
