// The login controller: the module root of the work "LoginUI". On every show it puts the login
// view up, continues a login handed over from a sibling app or replays the saved route, and turns
// the view's presses into login routes (account, device id, Facebook, Yahoo page, Apple), web
// pages and the password reset. Every route ends in the gateway key exchange and login, after
// which the shell enters the lobby. It reaches the shell only by member name, each call checked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/io/Crypto.h"
#include "runtime/net/URLLoader.h"

namespace bc {
class TxtLoader;
class VTweenList;
}  // namespace bc

namespace MobileLobby {

class MobileLoginUI : public OrbAPI::EasyUI {
    RT_OBJECT(MobileLoginUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : MobileLoginUI";
    static constexpr std::string_view LOGIN_FROM_ACCOUNT_PASSWORD = "LOGIN_FROM_ACCOUNT_PASSWORD";
    static constexpr std::string_view LOGIN_FROM_FACEBOOK = "LOGIN_FROM_FACEBOOK";
    static constexpr std::string_view LOGIN_FROM_YAHOO = "LOGIN_FROM_YAHOO";
    static constexpr std::string_view LOGIN_FROM_UDID = "LOGIN_FROM_UDID";
    static constexpr std::string_view LOGIN_FROM_APPLESIGN = "LOGIN_FROM_APPLESIGN";
    static constexpr std::string_view LOGIN_FROM_APPLESIGN_QUICK = "LOGIN_FROM_APPLESIGN_QUICK";

    // ---- lifecycle -------------------------------------------------------------------------
    // `view` is the login screen view, reached by member name; null until the view is built.
    // `noteBoard` is the note board clip of the same package.
    explicit MobileLoginUI(std::shared_ptr<rt::MovieClip> view = nullptr,
                           std::shared_ptr<rt::MovieClip> noteBoard = nullptr);
    ~MobileLoginUI() override;
    static void bindMembers(rt::ClassBinder<MobileLoginUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }
    std::shared_ptr<rt::MovieClip> GetLoginUI() const { return g_mLoginUI; }

    // ---- the view's presses and the web pages ---------------------------------------------
    void BtnCallFunction(int32_t iKind, int32_t iIndex, const std::vector<std::string>& aData);
    void EnterWebGameHelp();
    void EnterCustomerService();
    void EnterPlayerRule();
    void OpenWebBanner();

    // ---- login routes ----------------------------------------------------------------------
    void OrbiconLogin(const std::vector<std::string>& aData) { AccountLogin(aData, true); }
    void HKZendaLogin(const std::vector<std::string>& aData);
    void CheckZendaLoginProc(const std::string& sUrl);
    void CheckHKRegsiterProc(const std::string& sUrl);
    void SetHKLoginDataToOrb(const std::string& sText);
    void UDIDLogin();
    void FaceBookLogin();
    void FBLoginResponse(const std::string& sStatus, const rt::Json& mData);
    void YahooLogin();
    void CheckYahooLoginProc(const std::string& sUrl);
    void GetWebLoginData(const std::string& sCheckSum);
    void GetLoginURLInfo(const std::string& sTicket);
    void AppleSignInFun();
    void AppleSignInCallbackProc(const rt::Json& mResult);
    void AppleLogin();
    void AppleLoginQuick();
    // `length` characters, each a digit, an upper-case or a lower-case letter.
    std::string GetRandomString(int32_t iLength);

    // ---- gateway login ---------------------------------------------------------------------
    void ezRevProtocol(const rt::Json& mPktObj) override;
    void Pkt_GCT2GWY_REQ_PUBLIC_KEY();
    void Pkt_GWY2GCT_RSP_PUBLIC_KEY(const rt::Json& mPktObj);
    void Pkt_GCT2GWY_REQ_LOGIN(const std::string& sKey = "");
    void Pkt_GWY2GCT_RSP_LOGIN(const rt::Json& mPktObj);

    // ---- public note ---------------------------------------------------------------------
    void LoadNoteInfo(const std::string& sFileName);
    // Reads a decoded note file into the level lists and the banner addresses.
    void SetPublicNote(const rt::Json& Note);
    void ShowPublicNote();
    // The note board over the login view; public because the view fits its banner area.
    std::shared_ptr<rt::MovieClip> g_mNoteUI_mc;

    // ---- password reset --------------------------------------------------------------------
    void SendEmail();
    void SendAuthcode();
    void SendPassword();
    int32_t g_RePassWordStatus = 0;

    // The draws of the nonce; tests may give a seeded source.
    std::unique_ptr<rt::RandomSource> g_mRandom = std::make_unique<rt::SecureRandom>();

private:
    // shell access
    rt::Object* Shell() const;
    rt::Value CallShell(std::string_view sName, const rt::Args& aArgs = {});
    rt::Value MainInfo(std::string_view sField);
    void SetMainInfo(const std::string& sField, const rt::Value& v);
    void SetBlockBackKey(bool bBlock) { SetMainInfo("bBlockBackKey", rt::Value(bBlock)); }
    std::string LangText(std::string_view sKey);
    void ShowNormalBox(const std::string& sText, std::string_view sType = "Normal");
    void FailRoute(const std::string& sText);  // box, block cleared, loading page hidden
    void SaveLocalSetting() { CallShell("SaveLocalSetting"); }

    // route steps
    void JudgeAutoLoginProc();
    void AccountLogin(const std::vector<std::string>& aData, bool bStartClock);
    bool IsZenda();
    std::string ZendaKeyPageUrl();
    bool IsZendaHandBack(const std::string& sUrl);
    void LoadHKWebLoginKey(const std::string& sType);
    void DecodeHKLoginURLData(const std::string& sData);
    void GetHKWebLoginData(const rt::Json& mOrbReturn);
    void SwitchDebugPlatform();
    void OrbiconRegister(const std::string& sUrl);
    void SetChangeGameLoginData();
    void ShowRouteLoadingPage();
    void StartRecordITLog() { CallShell("StartRecordITLog"); }
    void WriteLoginDataToFile();
    void LoginFileComplete();
    void LoadWebLoginKey();
    void onHandshakeComplete(rt::Event& e);
    void onHandshakeError(rt::Event& e);
    void FBToOrbLogin();
    void onWebLoginComplete(rt::Event& e);
    void onWebLoginError(rt::Event& e);
    void DecodeLoginURLData(const std::string& sText);
    std::string MakeAppleToken();
    void ConnectGateway(std::string sIP, int32_t iPort);
    void ShowWebPage(const std::string& sUrl, std::string_view sForm, bool bLoadingPage);
    std::string SessionKeyFrom(const std::string& sHex);

    // the shared HTTP loader
    void SetURLLoaderListen(bool bAdd, void (MobileLoginUI::*onComplete)(rt::Event&),
                            void (MobileLoginUI::*onError)(rt::Event&));
    void SendRequest(const std::string& sUrl, std::string_view sMethod, const rt::URLVariables& v);
    void onSendEmailComplete(rt::Event& e);
    void onWebCodeComplete(rt::Event& e);
    void onWebPasswoedComplete(rt::Event& e);
    void onWebLoginError1(rt::Event& e);
    void onWebLoginError2(rt::Event& e);
    void onWebLoginError3(rt::Event& e);
    void EndResetRequest(void (MobileLoginUI::*onComplete)(rt::Event&),
                         void (MobileLoginUI::*onError)(rt::Event&));
    void DecodeResetReply(int32_t iStep, const std::string& sText);
    rt::Value CallView(std::string_view sName, const rt::Args& aArgs = {});

    void SetNoteInfoListen(bool bAdd);
    void onLoadNoteComplete(rt::Event& e);
    void onLoadNoteError(rt::Event& e);
    void DropNoteLoader();
    void SetNoteBtnListen(bool bAdd);
    void onNoteFunBtnDown(rt::Event& e);
    // The open board's text scrolls by drag inside its window; released when the board closes.
    void SetListGesture();
    void ReleaseListGesture();
    std::unique_ptr<bc::VTweenList> g_mListGesture;

    std::shared_ptr<rt::MovieClip> g_mLoginUI;
    std::shared_ptr<bc::TxtLoader> g_mTxtLoader;
    bool g_bSaveAfterLogin = false;
    // The player record's login data before a hand-over copied its own in; put back when the
    // gateway refuses the hand-over, so no later save writes credentials it refused.
    struct HandOverPrior {
        std::string sMyAccount, sMyPassword, sLoginFrom, sFBUid, sFBName, sFBGender,
            sFBAccessToken, sUDIDNickName, sUDIDAccount, sUDIDPassword;
    };
    std::optional<HandOverPrior> g_mHandOverPrior;
    void RestoreHandOverPrior();
    std::shared_ptr<rt::URLLoader> g_mURLLoader;
};

}  // namespace MobileLobby
