// The login screen view: the artwork with the row of login and service buttons, the account panel
// and its two fields, the rules tick, the banner button and the forgot-password panel. It holds
// no login logic: every press that matters goes through one callback to its owner, the login
// controller, which calls back a few operations here (texts, reset-panel pages). By itself it
// fits the artwork to the screen, lifts above the Android soft keyboard and blinks the logo.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/BasicUI.h"
#include "runtime/io/Crypto.h"

namespace rt {
class TextField;
}
namespace bc {
class PicLoader;
}

namespace MobileLobby {

class LoginUI : public bc::BasicUI {
    RT_OBJECT(LoginUI, bc::BasicUI)

public:
    using BtnCallFun = std::function<void(int32_t, int32_t, const std::vector<std::string>&)>;

    // ---- lifecycle -------------------------------------------------------------------------
    LoginUI();
    ~LoginUI() override;
    static void bindMembers(rt::ClassBinder<LoginUI>& b);
    void buDoInit() override;
    void buDoRelease() override;
    void DisposeUI(std::string_view sName);

    // ---- the owner's surface ---------------------------------------------------------------
    void SetBtnCallFunction(BtnCallFun fn) { g_mBtnCallFun = std::move(fn); }
    // The same for a caller by name: the callback gets (kind, index, [account, password]).
    void SetBtnCallback(rt::Callback fn);
    void SetAccountAndPWTxt(const std::string& sAccount, const std::string& sPassword,
                            const std::string& sNotice = "", const std::string& sClientVer = "",
                            bool bIsIPv4 = true);
    void SetOrbLoginUIStatus(bool bShow);
    // Loads the note's banner picture into the banner area and fits both banner areas to it.
    void LoadBanner();

    // ---- the forgot-password panel ---------------------------------------------------------
    void send_mcEvent();
    void setPasswordCheck();
    void setCode();
    void setPassword();
    void RsendEmailOK();
    void RsendCodeOK();
    void RsendPasswordOK();
    void checkPasswordFunction();

    // ---- fields read by name ---------------------------------------------------------------
    int32_t g_iFunBtnMax = 16;
    int32_t g_iOrbLoginBtnMax = 4;
    std::string g_sUIName = " UI : LoginUI";
    bool g_bIsScreenModify = false;
    std::string g_CAPTCHA;
    std::map<std::string, double> g_mOrbLoginInputOffset;
    // The package's logo (its eyes blink) and background, put into their holders at each showing.
    std::shared_ptr<rt::MovieClip> g_mLogo_mc;
    std::shared_ptr<rt::MovieClip> g_mBG_mc;
    // The display runtime's four version numbers shown in the version line.
    std::string g_sRuntimeVersion = "1.0.0.0";
    // The draws of the on-screen check code; tests may give a seeded source.
    std::unique_ptr<rt::RandomSource> g_mRandom = std::make_unique<rt::SecureRandom>();

private:
    void RedoScreenFit() override;
    rt::Value Root(std::string_view member) const;
    std::shared_ptr<rt::MovieClip> Clip(std::string_view path) const;
    std::shared_ptr<rt::TextField> Field(std::string_view path) const;
    std::vector<std::string> Texts() const;
    void ScreenModify();
    void SetFunBtnListen(bool bAdd);
    void SetOrbBtnListen(bool bAdd);
    void onFunBtnEvent(rt::Event& e);
    void onOrbBtnEvent(rt::Event& e);
    void onFieldDown(rt::Event& e);
    void onKeyDown(rt::Event& e);
    bool OtherKeyListener() const;
    void closeMcEvent(rt::Event& e);
    void resetCAPTCHA(rt::Event& e);
    void TextInputEvent(rt::Event& e);
    void checkPasswordEvent(rt::Event& e);
    void DrawCAPTCHA();
    void SetResetListen(bool bAdd);
    void HideResetButtons();
    void PlayBtnSE();

    void onBannerComplete(rt::Event& e);
    void UnloadBanner();

    // the logo's blink: eye 1, eye 2 three seconds later, then again after 3 to 5 s
    void BlinkAfter(double iSeconds, int32_t iEye);
    void StopBlink();
    // the Android soft keyboard: the view moves up by what the keyboard covers of the field
    void SetKeyboardListen(bool bAdd);
    void onKeyboardOpen(rt::Event& e);
    void onKeyboardClose(rt::Event& e);
    void AskKeyboard(bool bEnable, double iInputOffset);
    void onKeyboardReport(const rt::Json& mObj);

    BtnCallFun g_mBtnCallFun;
    std::shared_ptr<bc::PicLoader> g_mBannerLoader;
    bool g_bKeyListen = false;
    bool g_bFunArmed = false;
    bool g_bOrbArmed = false;
    bool g_bKeyboardArmed = false;
};

}  // namespace MobileLobby
