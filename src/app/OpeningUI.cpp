/*
 * Scales the opening clip to the stage once its parameters are known, by height on a wide screen
 * and by width otherwise. ezDoInit makes the first fit; g_bIsScreenModify blocks further ones
 * until UIScreenModifyAgain or RedoScreenFit lowers it.
 */
#include "app/OpeningUI.h"

#include "runtime/package/ClassRegistry.h"

namespace app {

RT_REGISTER_CLASS("OpeningUI", OpeningUI);

namespace {
// The opening is drawn 270 high, not 320: it fills a 16:9 screen.
constexpr double kDesignW = 480;
constexpr double kDesignH = 270;
}  // namespace

OpeningUI::OpeningUI() = default;
OpeningUI::~OpeningUI() = default;

void OpeningUI::bindMembers(rt::ClassBinder<OpeningUI>& b) {
    b.method("UIScreenModifyAgain", &OpeningUI::UIScreenModifyAgain);
}

void OpeningUI::ezDoInit() {
    ezPushDebugMeg("Proc == ezDoInit : " + rt::Value(x()).toString() + " " +
                   rt::Value(y()).toString() + g_sUIName);
    UIScreenModify();
}

void OpeningUI::UIScreenModify() {
    // Returning before the flag is raised leaves the fit open for a later call.
    if (!ezGetMainLoop() || g_bIsScreenModify) return;
    rt::Value gct = ezGetGCTParam();
    if (gct.isNull()) return;
    screenFit.Keep({this});
    auto field = [&](std::string_view name) { return OrbAPI::RecordField(gct, name); };
    const double stageW = field("iMobileStageW").toDouble();
    const double heightFactor = field("iMobileStageH").toDouble() / kDesignH;
    const double widthFactor = stageW / kDesignW;
    if (field("bIsWidthScreen").toBool()) {
        // Centres the scaled clip: on a 1280 x 540 stage the factor is 2, the clip is 960 wide and
        // moves right by 160. A value of -1 turns the centring off.
        if (field("iMobileModifyPosX").toDouble() != -1)
            setX(x() + (stageW - kDesignW * heightFactor) / 2);
        setScaleX(heightFactor);
        setScaleY(heightFactor);
    } else {
        gotoAndStop(rt::Value(2));
        setScaleX(widthFactor);
        setScaleY(widthFactor);
    }
    g_bIsScreenModify = true;
}

void OpeningUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    // The shell chose the frame of a wide screen when it made the view; a new fit chooses again.
    const rt::Value gct = ezGetGCTParam();
    // UIScreenModify selects frame 2 but never frame 1, so a change to a wide screen needs this
    // step.
    if (!gct.isNull())
        gotoAndStop(rt::Value(OrbAPI::RecordField(gct, "bIsWidthScreen").toBool() ? 1 : 2));
    UIScreenModify();
}

void OpeningUI::UIScreenModifyAgain() {
    g_bIsScreenModify = false;
    UIScreenModify();
}

}  // namespace app
