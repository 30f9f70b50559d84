#include "app/LoadingPages.h"

#include "runtime/anim/Tween.h"

namespace app {

LoadingPages::LoadingPages(std::shared_ptr<LoadingUI> page, std::shared_ptr<Loading2UI> overlay)
    : page_(std::move(page)), overlay_(std::move(overlay)) {}

void LoadingPages::Show(int32_t iStatus, std::string_view sTip, bool bIsWidthScreen) {
    if (page_) page_->setVisible(false);
    if (overlay_) {
        overlay_->setVisible(false);
        rt::Tween::killTweensOf(overlay_.get());
    }
    switch (iStatus) {
        case 2:
        case 5:
            if (!page_) return;
            page_->gotoAndStop(rt::Value(bIsWidthScreen ? 1 : 3));
            page_->UIScreenModify();
            page_->ShowTipText(sTip);
            page_->setVisible(true);
            break;
        case 3:
            if (!overlay_) return;
            overlay_->setVisible(true);
            rt::Tween::to(overlay_, kSlideSeconds, {{"x", 0}});
            break;
        case 4:
            if (overlay_) overlay_->setVisible(true);
            break;
        default:
            break;
    }
}

}  // namespace app
