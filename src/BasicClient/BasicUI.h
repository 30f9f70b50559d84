// The base class of the shell's simple views (message box, loading overlays, debug view, login and
// patch views): a clip that finds the application's root object when it first reaches the
// display, runs buDoInit on every show and buDoRelease on every hide, and writes its debug lines
// through the root. It gives no guarded access to the shell's records: a view reads the root's
// public members itself. Unlike a screen it cannot be re-armed after buDisposeUI.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/FitMemory.h"
#include "OrbAPI/UIListenBook.h"
#include "runtime/display/MovieClip.h"

namespace bc {

class BasicUI : public rt::MovieClip {
    RT_OBJECT(BasicUI, rt::MovieClip)

public:
    BasicUI();
    ~BasicUI() override;
    static void bindMembers(rt::ClassBinder<BasicUI>& b);

    static constexpr std::string_view kClassTag = " Class : BasicUI";

    // ---- lifecycle -----------------------------------------------------------------------
    // Final release of the base: no more display listeners, no root; book and matrix stay.
    virtual void buDisposeUI(std::string_view sName);
    virtual void buDoInit();
    virtual void buDoRelease();
    virtual void buPushDebugMeg(std::string_view sMeg);

    // ---- listener book and control helpers -----------------------------------------------
    virtual void buSetUIBtnListen(bool bAdd, rt::SimpleButton& mBtn, std::string_view sEvt,
                                  const rt::Listener& mFun, bool bEnabledMode = false,
                                  bool bVisibleMode = false,
                                  const OrbAPI::BtnCaptions& sBtnText = {},
                                  int32_t iBtnTxtLayer = 0, bool bAlphaMode = false,
                                  double iAlpha = 0, std::string_view sBtnName = "");
    virtual void buSetUIMCListen(bool bAdd, rt::MovieClip& mMC, std::string_view sEvt,
                                 const rt::Listener& mFun, bool bButtonMode = false,
                                 bool bEnabledMode = false, bool bVisibleMode = false,
                                 bool bAlphaMode = false, double iAlpha = 0,
                                 std::string_view sMCName = "");
    virtual void buSetUIObjListen(bool bAdd, rt::EventDispatcher& mObj, std::string_view sEvt,
                                  const rt::Listener& mFun, std::string_view sObjName = "",
                                  bool bWeakListen = true);
    virtual void buSetListenList(bool bAdd, const rt::EventDispatcher& mObj, std::string_view sEvt,
                                 std::string_view sObjName = "");
    virtual void buPrintListenList(std::string_view sNowUIName);
    const std::vector<std::string>& buListenList() const { return *book_.book(); }
    const std::vector<double>& bu_g_iGreyMatrix() { return *book_.greyMatrix(); }

    // ---- the root object -----------------------------------------------------------------
    // Weak: the root holds the views. Null before the first show and after buDisposeUI.
    std::shared_ptr<rt::DisplayObject> buGetMainRoot() const { return bu_g_MainRoot_mc.lock(); }
    std::weak_ptr<rt::DisplayObject> bu_g_MainRoot_mc;

    // ---- screen fit ----------------------------------------------------------------------
    // Fits the view again to the stage's present fit (a desktop window was resized): what its
    // fit moved goes back as built, then it fits. The shell calls it by name on the views on
    // the stage; a view shown later does it itself when the stage was fitted anew meanwhile.
    void RefitToStage();

protected:
    // A call by name that begins while the view is closed and throws after showing it leaves a
    // half-open view: it is closed again (see OrbAPI::OpeningGuard).
    bool watchesCallsByName() const override;
    void callByNameThrew(std::string_view name, const std::exception& error) override;
    // A view with a fit of its own keeps in `screenFit` what the fit changes, before it
    // changes it, and redoes the fit here: clear its fit mark and fit.
    virtual void RedoScreenFit() {}
    OrbAPI::FitMemory screenFit;

private:
    void SetUIEventListener(bool bAdd, int32_t iStatus);
    void onAddedUI(rt::Event& e);
    void onRemoveUI(rt::Event& e);

    OrbAPI::UIListenBook book_;
};

}  // namespace bc
