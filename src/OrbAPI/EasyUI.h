// The base class of every screen, panel and module root. It finds the application's root object
// (the shell) when it first reaches the stage, runs ezDoInit on every addition to the stage and
// ezDoRelease on every removal, reaches the shell's records and services by member name (each
// access tested first, with a logged fallback), and receives the shell's hooks by name.
// It holds no typed reference to the shell and owns nothing of it.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/FitMemory.h"
#include "OrbAPI/UIListenBook.h"
#include "runtime/display/MovieClip.h"

namespace OrbAPI {

class EasyUI : public rt::MovieClip {
    RT_OBJECT(EasyUI, rt::MovieClip)

public:
    EasyUI();
    ~EasyUI() override;
    static void bindMembers(rt::ClassBinder<EasyUI>& b);

    static constexpr std::string_view kClassTag = " Class : EasyUI";

    // ---- lifecycle -----------------------------------------------------------------------
    // Final release: unregisters the stage handlers, drops the root, the book and the matrix.
    void ezDisposeUI(std::string_view sName);
    virtual void ezDoInit();
    // May run twice in a row (removal, then DisposeUI) and while still on the stage.
    virtual void ezDoRelease();
    // Re-arms a disposed screen (module roots call it from BuildSWFUI).
    void ezDoCheckAddStage();
    // The release convention: ezDoRelease, the book under the screen's tag, ezDisposeUI last;
    // then what was scheduled with the screen itself as owner is cancelled. Screens that hold
    // children release them and then call this.
    virtual void DisposeUI(std::string_view sName);
    // The short tag a screen puts in its own lines (" UI : " and the class name by default).
    virtual std::string ezUITag() const;
    void ezPushDebugMeg(std::string_view sMeg);
    // Whether a line that no error report keeps (any but a "Proc" line) is read by anyone now:
    // the shell's answer; true when there is no shell or it cannot say, as such a line then goes
    // to the console.
    bool ezDebugLinesRead() const;

    // ---- the module the screen belongs to ------------------------------------------------
    // The owner key of the module whose code made this screen (its module root), null for the
    // shell's screens. What the screen's code schedules without naming an owner belongs to that
    // module; pass the key where an owner must be named (rt::killOwned, rt::countOwned).
    const void* ezOwnerKey() const { return ownerKey_; }
    // A call by name into the screen runs as its module's code (or nobody's).
    const void* callOwner() const override { return ownerKey_; }

    // ---- listener book and control helpers -----------------------------------------------
    void ezSetUIObjListen(bool bAdd, rt::EventDispatcher& mObj, std::string_view sEvt,
                          const rt::Listener& mFun, std::string_view sObjName = "",
                          bool bWeakListen = true);
    void ezSetUIBtnListen(bool bAdd, rt::SimpleButton& mBtn, std::string_view sEvt,
                          const rt::Listener& mFun, bool bEnabledMode = false,
                          bool bVisibleMode = false, const BtnCaptions& sBtnText = {},
                          int32_t iBtnTxtLayer = 0, bool bAlphaMode = false, double iAlpha = 0,
                          std::string_view sBtnName = "");
    void ezSetUIMCListen(bool bAdd, rt::MovieClip& mMC, std::string_view sEvt,
                         const rt::Listener& mFun, bool bButtonMode = false,
                         bool bEnabledMode = false, bool bVisibleMode = false,
                         bool bAlphaMode = false, double iAlpha = 0, std::string_view sMCName = "");
    void ezSetListenList(bool bAdd, const rt::EventDispatcher& mObj, std::string_view sEvt,
                         std::string_view sObjName = "");
    void ezPrintListenList(std::string_view sNowUIName);
    // A screen whose clip helper must not report removals that leave a listener behind.
    void ezSetQuietRemovals(bool bQuiet) { book_.SetQuietRemovals(bQuiet); }
    // The book and the grey matrix; null after ezDisposeUI until re-armed.
    const std::optional<std::vector<std::string>>& ezListenList() const { return book_.book(); }
    const std::optional<std::vector<double>>& ez_g_iGreyMatrix() { return book_.greyMatrix(); }
    // The disabled look alone (the enabled mode's grey filter, or none) on a control the screen
    // locks by other means; it changes nothing of what takes taps.
    void ezSetGreyLook(rt::DisplayObject& obj, bool bGrey) { book_.SetGreyLook(obj, bGrey); }

    // ---- own operations ------------------------------------------------------------------
    int32_t ezGetPageMax(int32_t iTotalData, int32_t iItemMax);
    // The root object, or null before the first addition and after ezDisposeUI.
    std::shared_ptr<rt::DisplayObject> ezGetMainLoop() const { return ez_g_MainRoot_mc.lock(); }
    bool ezGetUIStageStatus();

    // ---- the shell's records (null when the shell does not publish them) -----------------
    // Records come as the shell holds them: an object reference (changes are shared) or data.
    rt::Value ezGetLanguageObj();
    rt::Value ezGetOrbParam();
    rt::Value ezGetLobbyPathList();
    rt::Value ezGetPlayerParam();
    rt::Value ezGetMissionParam();
    rt::Value ezGetLobbyParam();
    rt::Value ezGetZoneParam();
    rt::Value ezGetGameParam();
    rt::Value ezGetMainInfo();
    rt::Value ezGetGCTParam();
    rt::Value ezGetLobbyToGame();
    rt::Value ezGetFBAPI();
    rt::Value ezGetLocalSetting();
    rt::Value ezGetSessionKey();  // text, never written to any line; null (with a line) when empty
    // A record as its own class; null when absent or of another class.
    template <class T>
    static std::shared_ptr<T> ezAs(const rt::Value& record) {
        return std::dynamic_pointer_cast<T>(record.toObject());
    }

    // ---- forwarders to the shell and the core --------------------------------------------
    rt::Value ezGetProtocol();
    rt::Value ezMakeWebURLEncode(std::string_view sInfo, std::string_view sSessionKey,
                                 bool bURLEncode = false);
    virtual void ezHackClearMemory();
    virtual std::shared_ptr<rt::DisplayObject> ezGetInterface(std::string_view sName);
    virtual void ezSetLoadingPage(int32_t iStatus, std::string_view sTip = "");
    virtual void ezSetMegBoxStatus(bool bShow, std::string_view sType, std::string_view sMeg,
                                   int32_t iBtnMode, const rt::Value& mData = {},
                                   bool bQuickClose = false, rt::Callback mFun = nullptr);
    virtual void ezStartWatchLoadUI(std::string_view sUIName);
    virtual void ezStartWatchRevPacket(bool bNormal);
    virtual void ezStartWatchProcess(std::string_view sProcess, int32_t iTimer,
                                     std::string_view sUIName);
    virtual void ezKillWatchLoadUI(bool bOk);
    virtual void ezKillWatchRevPacket(bool bOk);
    virtual void ezKillWatchProcess();
    virtual void ezSetLobbyMaskStatus(bool bShow, int32_t iStatus = 0);
    virtual void ezSetDebugViewMsg(std::string_view sMeg);
    virtual void ezCriticalErrorHappend(std::string_view sMsg);
    // The screen's way to send a packet to the gateway.
    virtual void ezDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName);

    // ---- hooks the shell, the lobby controller and module roots call by name -------------
    virtual void ezRevProtocol(const rt::Json& mPktObj);
    virtual void ezUpdateRspPingInfo(double iPingTime);
    virtual void ezSetRealTimeMsg(std::string_view sMeg);
    virtual void ezRevMobileKeyEvent(uint32_t iKeyCode);
    virtual void ezRevFPSInfo(const rt::Json& mInfo);
    virtual void ezStageActivate();
    virtual void ezStageDeactivate();
    virtual void ezUpdateJackpot(const rt::Json& mPktObj);
    virtual void ezUpdateNetConnectStatus(bool bNetwork, bool bSocket);
    virtual rt::Json ezNotifyUIAction(const rt::Json& mCommand);  // empty object: no answer
    virtual void ezDoGetZoneList(bool bOnlyUpdate = false);
    virtual int32_t ezGetClientAreaIndex();
    virtual void ezResetSelectZone(bool bClearArea = false);
    virtual void ezZoneErrorBackToLobby(int32_t iZoneID);
    virtual void ezMatchTableAgainProc();
    virtual void ezBackToWaitTableProc();
    virtual void ezUpdateRaceInfo(std::string_view sInfo);
    virtual void ezUpdateOnlinePlayers(int32_t iCount);
    virtual void ezNotifyZoneAction(const rt::Json& mObj);
    virtual void ezLeaveGameProcess();
    virtual void ezNotifyGameAction(const rt::Json& mObj);

    // ---- JSON through the core -----------------------------------------------------------
    rt::Value ezJSONDecode(std::string_view sInfo);
    std::string ezJSONEncode(const rt::Value& mInfo);

    // ---- screen fit ----------------------------------------------------------------------
    // Fits the screen again to the stage's present fit (a desktop window was resized): what its
    // fit moved goes back as built, then it fits. The shell calls it by name on the screens on
    // the stage; a screen shown later does it itself when the stage was fitted anew meanwhile.
    void RefitToStage();

    // ---- fields read by name -------------------------------------------------------------
    // Weak: the root object holds the screens, not the other way round.
    std::weak_ptr<rt::DisplayObject> ez_g_MainRoot_mc;

protected:
    // A call by name that begins while the screen is closed and throws after showing it leaves a
    // half-open screen: it is closed again (see OpeningGuard).
    bool watchesCallsByName() const override;
    void callByNameThrew(std::string_view name, const std::exception& error) override;
    // Module roots are their own module's key.
    void SetOwnerKey(const void* key) { ownerKey_ = key; }
    // A screen builds its line in LineBuffer() and PushBuiltLine() hands it on with the class
    // tag: the shell only views the line, so its buffer comes back to be built in again.
    std::string& LineBuffer() { return lineBuffer_; }
    void PushBuiltLine();
    // A screen with a fit of its own keeps in `screenFit` what the fit changes, before it
    // changes it, and redoes the fit here: clear its fit mark and fit.
    virtual void RedoScreenFit() {}
    FitMemory screenFit;

private:
    void SetUIEventListener(bool bAdd, int32_t iWhich);
    void onAddedUI(rt::Event& e);
    void onRemoveUI(rt::Event& e);
    // The root when it publishes `member` by name, else null.
    rt::Object* ShellWith(std::string_view member) const;
    // A record field of the root; writes the fallback line when the root lacks it.
    rt::Value Record(std::string_view member, std::string_view fallback);
    void HookLine(std::string_view hook, std::string_view args = "");
    // Where the opening guard writes its line: the screen's own lines, with its tag.
    std::function<void(const std::string&)> GuardLine();

    bool g_bUIAddStage = false;
    UIListenBook book_;
    std::string lineBuffer_;  // see LineBuffer
    const void* ownerKey_;
};

// Reads one field of a record handed over by an accessor, whether object or data.
rt::Value RecordField(const rt::Value& record, std::string_view field);

}  // namespace OrbAPI
