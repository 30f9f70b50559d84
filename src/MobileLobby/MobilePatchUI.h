// The patch screen's controller: runs the patch downloader over the shell's list of file paths,
// shows the progress on its view, stores the new version of the lobby's or the game's data set
// once every file is written and hands over to the login or back to the lobby. A failure ends in
// the "Relogin" box. One object serves exactly one patch; the shell builds a new one for the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "MobileKit/PatchControl.h"
#include "MobileLobby/PatchUI.h"
#include "OrbAPI/EasyUI.h"

namespace MobileLobby {

class MobilePatchUI : public OrbAPI::EasyUI {
    RT_OBJECT(MobilePatchUI, OrbAPI::EasyUI)

public:
    // ---- lifecycle -------------------------------------------------------------------------
    // Without a view, the view is made from the "PatchUI" symbol of the application's packages.
    explicit MobilePatchUI(std::shared_ptr<PatchUI> mView = nullptr);
    ~MobilePatchUI() override;
    static void bindMembers(rt::ClassBinder<MobilePatchUI>& b);

    // ---- hooks the shell calls -------------------------------------------------------------
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return g_sUIName; }

    // ---- state read by name ----------------------------------------------------------------
    const std::string g_sUIName = " UI : MobilePatchUI";
    int32_t g_iTotalPatchFile = 0;
    std::shared_ptr<PatchUI> g_mPatchUI;
    std::shared_ptr<MobileKit::PatchControl> g_mPatchCtrl;

private:
    void PatchFileProgress(const std::string& sName, double iTotal, double iLoaded, double iRate,
                           int32_t iStep);
    void PatchFileFinish();
    void PatchFileFail(const std::string& sMsg);
    void PatchBtnProc();
    void ReleasePatchCtrl();
    bool IsGamePatch();
    std::string LangText(std::string_view sKey);
    rt::Value CallShell(std::string_view sName, const rt::Args& mArgs = {});
};

}  // namespace MobileLobby
