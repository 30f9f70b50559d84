/*
 * Turns marked-up help text into coloured rich text and drives the two-frame panel that shows it.
 * Open jumps to the shown frame, fills the text, attaches a scroller and arms the close button;
 * closing undoes this and returns to frame 1. The layout number and the text must be written
 * before Open, which reads them once. The scroller is released on closing, on reopening and on
 * destruction. The combo box is independent of the panel and reads its text from its own child
 * field.
 */
#include "lobby_screens/BankHelpPanel.h"

#include "BasicClient/VTweenList.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

RT_REGISTER_CLASS("BankHelpPanel", BankHelpPanel);
RT_REGISTER_CLASS("BankComboBox", BankComboBox);

BankHelpPanel::BankHelpPanel() {
    stop();
}

BankHelpPanel::~BankHelpPanel() {
    ReleaseListGesture();
}

// Pieces end at '|', and the first '#' in a piece splits text from colour: "Hi#FF0000|Yo#00FF00"
// gives "Hi" in FF0000, then "Yo" in 00FF00. A piece without '#' keeps its whole text with an
// empty colour, and an empty message gives one empty font tag.
std::string BankHelpPanel::HelpRichText(std::string_view sMsg) {
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t bar = sMsg.find('|', from);
        const std::string_view piece =
            sMsg.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        const size_t hash = piece.find('#');
        const std::string_view text = piece.substr(0, hash);
        const std::string_view colour =
            hash == std::string_view::npos ? std::string_view() : piece.substr(hash + 1);
        out += "<font color='#" + std::string(colour) + "'>" + std::string(text) + "</font>";
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    return out;
}

void BankHelpPanel::Open() {
    // The frame jump comes before the child lookups, so they see what frame 2 holds.
    gotoAndStop(rt::Value(2));
    auto info = childAs<rt::MovieClip>("info_mc");
    if (info) {
        info->gotoAndStop(rt::Value(iIndex));
        if (auto field = info->childAs<rt::TextField>("bankinfo_txt"))
            field->setHtmlText(HelpRichText(sMsg));
    }
    SetListGesture();
    if (auto close = childAs<rt::InteractiveObject>("close_btn")) {
        // Removing first keeps a repeated Open from stacking a second close handler.
        close->removeEventListener(rt::MouseEvent::CLICK,
                                   rt::Listener(this, &BankHelpPanel::onCloseBankFun));
        close->addEventListener(rt::MouseEvent::CLICK,
                                rt::Listener(this, &BankHelpPanel::onCloseBankFun));
    }
}

void BankHelpPanel::SetListGesture() {
    ReleaseListGesture();
    auto info = childAs<rt::DisplayObject>("info_mc");
    if (!info) return;
    scroller_ = std::make_unique<bc::VTweenList>();
    // shared_from_this needs a panel already owned by a shared_ptr, so this cannot run from the
    // constructor.
    scroller_->ListGestureInit(info, shared_from_this(),
                               {107, 56, 252, 140});
}

void BankHelpPanel::ReleaseListGesture() {
    // The null check lets every caller release without knowing whether a scroller exists.
    if (!scroller_) return;
    scroller_->Dispose("BankHelpPanel");
    scroller_.reset();
}

void BankHelpPanel::onCloseBankFun(rt::Event&) {
    ReleaseListGesture();
    if (auto close = childAs<rt::InteractiveObject>("close_btn"))
        close->removeEventListener(rt::MouseEvent::CLICK,
                                   rt::Listener(this, &BankHelpPanel::onCloseBankFun));
    // Leaving frame 2 comes last, while close_btn can still be found above; IsOpen turns false
    // here.
    gotoAndStop(rt::Value(1));
}

std::string BankComboBox::GetShowSelectItemName() const {
    auto t = childAs<rt::TextField>("SelectName_txt");
    return t ? t->text() : std::string();
}

void BankComboBox::RemoveSelectAllAddListern() {
    // The bank arms none of the drop-down's own handlers; its menu is closed.
    if (auto menu = childAs<rt::DisplayObject>("SelectMenu_mc")) menu->setVisible(false);
}

}  // namespace lobby_screens
