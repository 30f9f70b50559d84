/*
 * Shows patch progress on a view whose children are looked up by name at each call, so a missing
 * text or marker costs only that piece of the display. buDoInit fits the view to the stage,
 * empties the bar and stores the marker's starting x, which UpdatePatchBar later measures from.
 * The fit runs once until RedoScreenFit clears its flag.
 */
#include "MobileLobby/PatchUI.h"

#include "OrbAPI/EasyUI.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace MobileLobby {

RT_REGISTER_CLASS("PatchUI", PatchUI);

namespace {

template <class T>
std::shared_ptr<T> PanelChild(rt::MovieClip& view, std::string_view name) {
    auto panel = view.childAs<rt::DisplayObjectContainer>("PatchUI_mc");
    return panel ? panel->childAs<T>(name) : nullptr;
}

}  // namespace

PatchUI::PatchUI() = default;
PatchUI::~PatchUI() = default;

void PatchUI::bindMembers(rt::ClassBinder<PatchUI>& b) {
    b.method("ShowPatchMsg", &PatchUI::ShowPatchMsg)
        .method("UpdatePatchBar", &PatchUI::UpdatePatchBar)
        .method("ShowWorkMsg", &PatchUI::ShowWorkMsg)
        .method("DisposeUI", &PatchUI::DisposeUI)
        .field("g_bIsScreenModify", &PatchUI::g_bIsScreenModify)
        .field("g_JinX", &PatchUI::g_JinX);
}

void PatchUI::ShowPatchMsg(std::string_view sMsg) {
    if (auto txt = PanelChild<rt::TextField>(*this, "PatchStatus_txt")) {
        txt->setText(sMsg);
    } else {
        buPushDebugMeg("Proc == ShowPatchMsg Error : No PatchStatus_txt" + g_sUIName);
    }
}

// With g_JinX at 100, a fraction of 0.5 puts the marker at 100 + 140.375 + 10 = 250.375 on frame
// 1. At 1 it stands at 380.75 on frame 2, without the extra 10.
void PatchUI::UpdatePatchBar(double fFraction) {
    if (auto mask = PanelChild<rt::DisplayObject>(*this, "BarMask_mc")) mask->setScaleX(fFraction);
    auto jin = PanelChild<rt::MovieClip>(*this, "Jin_mc");
    if (!jin) return;
    jin->setX(g_JinX + fFraction * kBarLength);
    if (fFraction >= 1) {
        jin->gotoAndStop(2);
    } else {
        jin->gotoAndStop(1);
        jin->setX(jin->x() + 10);
    }
}

void PatchUI::ShowWorkMsg(std::string_view sMsg) {
    if (auto txt = PanelChild<rt::TextField>(*this, "WorkStatus_txt")) {
        txt->setText(sMsg);
        txt->setVisible(false);
    }
}

void PatchUI::SetCallFun(rt::Callback mFun) {
    g_mBtnFun = std::move(mFun);
}

// The flag is set only at the end, so a call made before the root or its parameters exist can be
// repeated. Keep comes before the changes because the offset is added to the current position. On
// a wide 1200 by 540 stage the scale is 2 and x moves by (1200 - 960) / 2 = 120.
void PatchUI::UIScreenModify() {
    auto root = buGetMainRoot();
    if (!root || g_bIsScreenModify) return;
    rt::Value gct = root->getProperty("bc_g_mGCTParam");
    if (gct.isNull()) return;
    screenFit.Keep({this});
    auto field = [&](std::string_view name) { return OrbAPI::RecordField(gct, name); };
    const double w = field("iMobileStageW").toDouble();
    const double h = field("iMobileStageH").toDouble();
    if (field("bIsWidthScreen").toBool()) {
        gotoAndStop(1);
        const double scale = h / 270.0;
        setScaleX(scale);
        setScaleY(scale);
        if (field("iMobileModifyPosX").toDouble() != -1) setX(x() + (w - 480.0 * scale) / 2);
    } else {
        gotoAndStop(2);
        const double scale = w / 480.0;
        setScaleX(scale);
        setScaleY(scale);
        if (field("iMobileModifyPosY").toDouble() != -1) setY(y() + (h - 270.0 * scale) / 2);
    }
    g_bIsScreenModify = true;
}

void PatchUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    UIScreenModify();
}

void PatchUI::buDoInit() {
    buPushDebugMeg("Proc == buDoInit : " + g_sUIName);
    // A fitted view that is initialised again stops here, so g_JinX is not read again from a
    // marker that has already moved.
    if (g_bIsScreenModify) return;
    UIScreenModify();
    if (auto mask = PanelChild<rt::DisplayObject>(*this, "BarMask_mc")) mask->setScaleX(0);
    if (auto jin = PanelChild<rt::DisplayObject>(*this, "Jin_mc")) g_JinX = jin->x();
    if (auto txt = PanelChild<rt::DisplayObject>(*this, "WorkStatus_txt")) txt->setVisible(false);
}

void PatchUI::buDoRelease() {
    buPushDebugMeg("Proc == buDoRelease : " + g_sUIName);
}

void PatchUI::DisposeUI(std::string_view sName) {
    buPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + g_sUIName);
    buDoRelease();
    g_mBtnFun = nullptr;
    buPrintListenList(g_sUIName);
    buDisposeUI(g_sUIName);
}

}  // namespace MobileLobby
