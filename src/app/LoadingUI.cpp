#include "app/LoadingUI.h"

#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace app {

RT_REGISTER_CLASS("LoadingUI", LoadingUI);

LoadingUI::LoadingUI() = default;
LoadingUI::~LoadingUI() = default;

void LoadingUI::bindMembers(rt::ClassBinder<LoadingUI>& b) {
    b.method("ShowTipText", &LoadingUI::ShowTipText)
        .method("UIScreenModify", &LoadingUI::UIScreenModify)
        .method("UIScreenModifyAgain", &LoadingUI::UIScreenModifyAgain)
        .method("DisposeUI", &LoadingUI::DisposeUI);
}

void LoadingUI::SetTip(std::string_view sTip) {
    auto tip = childAs<rt::TextField>("Tip_txt");
    if (!tip) {
        buPushDebugMeg("Proc == ShowTipText Error : No Tip_txt" + g_sUIName);
        return;
    }
    tip->setText(sTip);
}

void LoadingUI::ShowTipText(std::string_view sTip) {
    buPushDebugMeg("Proc == ShowTipText : " + std::string(sTip) + g_sUIName);
    SetTip(sTip);
}

void LoadingUI::UIScreenModify() {
    buPushDebugMeg("Proc == UIScreenModify : " + g_sUIName);
}
void LoadingUI::UIScreenModifyAgain() {
    UIScreenModify();
}

void LoadingUI::buDoInit() {
    buPushDebugMeg("Proc == buDoInit : " + g_sUIName);
}

void LoadingUI::buDoRelease() {
    buPushDebugMeg("Proc == buDoRelease : " + g_sUIName);
    SetTip("");
}

void LoadingUI::DisposeUI(std::string_view sName) {
    buPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + g_sUIName);
    buDoRelease();
    buPrintListenList(g_sUIName);
    buDisposeUI(g_sUIName);
}

}  // namespace app
