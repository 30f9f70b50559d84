// The coin bank screen of the lobby: one panel of pages (the password keypad, the command menu,
// the receiver list, the amount pad and a message window) around a fixed info line and the close,
// coin-records and help buttons. The lobby controller makes it once by class name, slides it in
// and out and forwards the shell's bank replies to it by name; the screen sends the login,
// password, transfer and logout packets itself. Incoming offers are answered on the real-time
// banner, not here: the screen only marks that one arrived while it was shown.
// The typed entry (key indices or digits) and the decrypted layout are written to no line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Timer.h"

namespace bc {
class VTweenList;
}

namespace lobby_screens {

class BankUI : public OrbAPI::EasyUI {
    RT_OBJECT(BankUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : BankUI";
    // The box of a bank that cannot be used now: its key cannot encrypt the entry, or it never
    // answered the entry.
    static constexpr std::string_view kUnavailableText =
        "ไม่สามารถใช้ธนาคารได้ในขณะนี้ กรุณาลองใหม่อีกครั้ง";
    static constexpr int32_t kBankTexts = 60;
    static constexpr int32_t g_iMegWinFunBtnMax = 6;
    static constexpr int32_t g_iPasswordFunBtnMax = 6;
    static constexpr int32_t g_iPasswordNumBtnMax = 10;
    static constexpr int32_t g_iPasswordMinLen = 6;
    static constexpr int32_t kPasswordMaxLen = 12;
    static constexpr int64_t g_iRetainCoinMax = 10000;
    static constexpr int32_t g_iNameListDataMax = 12;
    static constexpr int64_t g_iMinSendCoin = 1000;
    static constexpr size_t kMoneyDigitsMax = 8;
    static constexpr std::string_view kComboPlaceholder = "請選擇或打字";
    static constexpr std::string_view kOwnTextPlaceholder = "พิมพ์ข้อความ";
    static constexpr uint32_t kOwnTextGrey = 10066329;

    // ---- lifecycle -------------------------------------------------------------------------
    BankUI();
    ~BankUI() override;
    static void bindMembers(rt::ClassBinder<BankUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- the screen (pages, window, login reply, leaving) -----------------------------------
    void SetBankFunPage(const std::string& sPage);
    void BankLoginFinish(const rt::Json& mObj);
    void SendBankLogout();
    // The amount's digits grouped by threes from the right ("1234567" -> "1,234,567").
    static std::string SetMoneyShowFormat(const std::string& sMoney);

    // ---- the keypad ------------------------------------------------------------------------
    void SetBankPasswordHint(const rt::Json& mObj);
    void PasswordRuleTxt(const std::string& sText);
    void SendReqPasswordHint(const std::string& sType, bool bIsError);
    void SetBankPublicKey(const std::string& sKey);
    void BankPasswordSetFinish(const std::string& sType);

    // ---- transfers, receiver list, offers --------------------------------------------------
    void SetWinErrorMeg(const std::string& sText);
    void BankTradeFinishProc(const rt::Json& mObj);
    void ReceiverListDataProc(const rt::Json& mObj);
    void SetRevPlayerCoinLimit(int64_t iLimit, double iRate);
    void CheckConfirmEnable();
    void SetRevCoinData(const std::string& sNickName, int64_t iCoin, int64_t iRealCoin,
                        bool bFormGuild, const std::string& sGuildName);
    void RevCoinAnswer(const std::string& sAnswer);

    // ---- fields read by name ---------------------------------------------------------------
    std::string g_sWorkPageName;
    std::string g_sSelectBankFunType;
    std::string g_sMegWinStatusType;
    std::string g_sErrorMeg;
    bool g_bIsScreenModify = false;
    std::vector<std::string> g_sBankMessageTable;
    int64_t g_iPlayerPoint = 0;
    int64_t g_iPlayerCoin = 0;
    int64_t g_iPlayerChip = 0;
    int32_t g_iGuildNowStatus = 0;
    std::string g_sMyGuildName;
    int32_t g_iGuildMaster = 0;
    int64_t g_iMyGuildTotalCoins = 0;
    std::array<bool, 7> g_bBankFunControl{true, false, false, false, true, true, true};
    bool g_bBankLoginFinish = false;
    bool g_bPasswordError = false;
    // keypad
    std::string g_sBankPublicKey;
    std::vector<std::string> g_iNumSortValue;
    int32_t g_iSetPasswordStatus = 0;
    // transfers
    bool g_bHaveUseFunNow = false;
    bool g_bIsRevicer = false;
    int64_t g_iFriendHstID = -1;
    std::string g_sFriendNickName;
    std::string g_sSendCoinMeg;
    std::string g_sInputMoney;
    int64_t g_iRevFriendLimit = 0;
    int32_t g_iSendRevTimerCount = 0;
    // receiver list
    int32_t g_iNameListTotalData = 0;
    int32_t g_iNameListNowPage = 0;
    int32_t g_iNameListPageMax = 0;
    int32_t g_iSendType = 0;
    int32_t g_SendMsgIndex = 0;
    // the offer kept while the screen was shown
    std::string g_sSendFriendNickName;
    int64_t g_iGetTotalCoin = 0;
    int64_t g_iGetRealCoin = 0;
    bool g_bIsRevGuildCoin = false;
    std::string g_sSendGuildName;

    // The entry's length (the entry itself is not published).
    size_t EnteredKeys() const { return g_sPassword.size(); }

private:
    // ---- access ----------------------------------------------------------------------------
    std::shared_ptr<rt::MovieClip> Clip(const std::string& sPath) const;
    void SetText(const std::string& sPath, const std::string& sText);
    void Show(const std::string& sPath, bool bShow);
    std::string BankText(int32_t i) const;
    std::string Lang(std::string_view sKey);
    rt::Value CallShell(std::string_view sName, const rt::Args& aArgs = {});
    rt::Value CallLobby(std::string_view sName, const rt::Args& aArgs = {});
    rt::Value ShellField(std::string_view sName);
    void SetShellField(std::string_view sName, const rt::Value& v);
    void PlaySE(std::string_view sName);
    std::string Nickname();
    // Arms a control: un-greyed, enabled, the click handler (only when visible, unless `always`).
    void ArmClick(rt::MovieClip& c, const rt::Listener& fn);
    void Disarm(rt::MovieClip& c, const rt::Listener& fn);
    // Greyed (each of R, G, B the mean of the three), enabled off and without handler; visible.
    void GreyOut(rt::MovieClip& c, const rt::Listener& fn);
    // Hidden and without handler.
    void HideKey(rt::MovieClip& c, const rt::Listener& fn);

    // ---- the screen ------------------------------------------------------------------------
    void UIScreenModify();
    void BuildBankTexts();
    void SetScreenBtnListen(bool bAdd);
    void HideAllBankFunPage();
    void MegWinPageStatus(bool bShow);
    void MegWinRuleTxt(const std::string& sText);
    void HideAllMegWinBtn();
    void SetMegWinFunBtnListen(bool bAdd);
    void SetMegWinFunBtnDisabled(int32_t i);
    void ShowBankGuildData();
    void SetBankMegText(int32_t i, const std::string& sText);
    void BankPageStatus(bool bShow);
    void OpenHelp(int32_t iIndex, const std::string& sMsg);
    void onScreenBtn(rt::Event& e);
    void onMegWinBtn(rt::Event& e);

    // ---- the keypad ------------------------------------------------------------------------
    void PasswordPageStatus(bool bShow);
    void SetPasswordNumValue(const std::vector<std::string>& layout);
    static std::vector<std::string> GetHintInfoSort(const std::string& sHint);
    void LayOutFromHint();
    void SetPasswordCtrlMask(bool bOn);
    void EnterPassword(int32_t i);
    void RemovePrevNum();
    void ClearAllNum();
    void ShowMasked();
    void PasswordConfirm();
    void SetBankPassWord(const std::string& sKind);
    void FirstBankPassWordStep(const std::string& sKind);
    void CheckBankPassWordStep(const std::string& sKind);
    std::string GetPassword() const;
    std::string Scrumbled(const std::string& sEntry);
    // The bank's key cannot encrypt an entry: nothing is sent, the bank is left with a box.
    void KeyUnusable();

    void SendBankLogin(const std::string& sKind);
    void SendBankPasswordSet(const std::string& sKind, const std::string& sEntry);
    void PasswordForget();
    void PasswordCancel();
    void SetPWFunBtnListern(bool bAdd);
    void SetPWNumBtnListern(bool bAdd);
    void SetPWFunBtnDisabled(int32_t i);
    void SetPWFunBtnEnable(int32_t i);
    void SendBankSendGulidMember();
    void onPWFun(rt::Event& e);
    void onPWNum(rt::Event& e);
    void onPWNumLook(rt::Event& e);

    // ---- commands and transfers -------------------------------------------------------------
    void CommandPageStatus(bool bShow);
    void CommandBtnClick(int32_t n);
    void SendCoinToOtherFun();
    void DoSendCoin();
    void SendLeaveTransfer();
    void MegWinConfirm();
    void MegWinContinue();
    void CancelToCommandPage();
    void SetTradeTimerStatus(bool bOn);
    void onTradeTimer(rt::Event& e);
    void ReflashMyBankData(int64_t iCoin, int64_t iPoint, int64_t iChip);
    void WriteConfirmTexts();
    void WriteWaitTexts();
    void WriteFinishTexts();
    void onCommandBtn(rt::Event& e);
    static bool IsTransferKind(std::string_view s);

    // ---- receiver list and amount -----------------------------------------------------------
    void GetFriendNameList(const rt::Json& mObj);
    void ReFlashFriendNameList(const rt::Json& mObj);
    void StoreNameList(const rt::Json& mObj);
    void SetPagingKeys();
    void NameListPageStatus(bool bShow);
    void SetNameListData();
    void RemoveNameListBars();
    void NameBtnClick(int32_t iIndex);
    void ChooseTab(int32_t iTab);
    void ChooseRadio(int32_t n);
    std::string GetSendInfoMsg();
    void NameListConfirm();
    void DoGetCoinFormGuild();
    void GetRevPlayerCoinLimit();
    void NameListPrevPage();
    void NameListNextPage();
    void DoReflashNameList();
    void RequestNameListPage();
    void EnterMoneyPageStatus(bool bShow);
    void InputNumBtnClick(int32_t n);
    void ShowInputMoney();
    void EnterMoneyConfirm();
    void ClearMoney();
    void onNameListFun(rt::Event& e);
    void onRadio(rt::Event& e);
    void onOwnText(rt::Event& e);
    void onNameBar(rt::Event& e);
    void onInputNum(rt::Event& e);
    void onEnterMoneyFun(rt::Event& e);

    // keypad entry: key indices, never published or logged
    std::vector<int32_t> g_sPassword;
    std::string g_sSetPasswordCheckTmp;
    // receiver entries of the last list reply and the bars shown for them
    std::vector<rt::Json> g_sFriendNameList;
    std::vector<std::shared_ptr<rt::MovieClip>> g_aNameList;
    std::unique_ptr<bc::VTweenList> g_mNameListScroller;
    std::vector<std::string> g_aInputDigits;
    int32_t g_iTimerStart = 20;  // the count-down's start value of this visit
    std::unique_ptr<rt::Timer> g_mSendRevTimer;
};

}  // namespace lobby_screens
