#include "app/Loading2UI.h"

#include "OrbAPI/EasyUI.h"
#include "runtime/package/ClassRegistry.h"

namespace app {

RT_REGISTER_CLASS("Loading2UI", Loading2UI);

Loading2UI::Loading2UI() = default;
Loading2UI::~Loading2UI() = default;

void Loading2UI::bindMembers(rt::ClassBinder<Loading2UI>& b) {
    b.method("UIScreenModifyAgain", &Loading2UI::UIScreenModifyAgain)
        .method("DisposeUI", &Loading2UI::DisposeUI);
}

void Loading2UI::UIScreenModify() {
    auto root = buGetMainRoot();
    if (!root || g_bIsScreenModify) return;
    rt::Value gct = root->getProperty("bc_g_mGCTParam");
    if (gct.isNull()) return;
    screenFit.Keep({this});
    auto field = [&](std::string_view name) { return OrbAPI::RecordField(gct, name); };
    double factor = 1;
    if (field("bIsWidthScreen").toBool()) {
        gotoAndStop(rt::Value(1));
        double dx = field("iMobileModifyPosX").toDouble();
        if (dx != -1) setX(x() + dx);
        factor = field("iMobileStageH").toDouble() / 320.0;
    } else {
        gotoAndStop(rt::Value(2));
        factor = field("iMobileStageW").toDouble() / 480.0;
    }
    setScaleX(factor);
    setScaleY(factor);
    g_bIsScreenModify = true;
}

void Loading2UI::UIScreenModifyAgain() {
    g_bIsScreenModify = false;
    UIScreenModify();
}

void Loading2UI::RedoScreenFit() {
    g_bIsScreenModify = false;
    UIScreenModify();
}

void Loading2UI::buDoInit() {
    buPushDebugMeg("Proc == buDoInit : " + g_sUIName);
    UIScreenModify();
}

void Loading2UI::buDoRelease() {
    buPushDebugMeg("Proc == buDoRelease : " + g_sUIName);
}

void Loading2UI::DisposeUI(std::string_view sName) {
    buPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + g_sUIName);
    buDoRelease();
    buPrintListenList(g_sUIName);
    buDisposeUI(g_sUIName);
}

}  // namespace app
