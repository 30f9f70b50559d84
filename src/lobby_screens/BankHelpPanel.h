// The bank's help panel: a help text in the colour markup "text#RRGGBB|text#RRGGBB", shown in
// one of two layouts inside a scrolling box until its close button is pressed. The bank screen
// opens it by writing the layout and the text and calling Open. Closed (frame 1) it shows nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/MovieClip.h"

namespace bc {
class VTweenList;
}

namespace lobby_screens {

class BankHelpPanel : public rt::MovieClip {
    RT_OBJECT(BankHelpPanel, rt::MovieClip)

public:
    BankHelpPanel();
    ~BankHelpPanel() override;

    // The rich text of the markup: each piece in a font tag of its colour, joined as they are.
    static std::string HelpRichText(std::string_view sMsg);

    // ---- opening and closing ---------------------------------------------------------------
    void Open();
    void onCloseBankFun(rt::Event& e);
    bool IsOpen() const { return currentFrame() == 2; }

    int32_t iIndex = 1;
    std::string sMsg;

private:
    void SetListGesture();
    void ReleaseListGesture();
    std::unique_ptr<bc::VTweenList> scroller_;
};

// The purpose drop-down of the receiver list; on the bank screen its menu stays closed and its
// shown text is the page layout's.
class BankComboBox : public rt::MovieClip {
    RT_OBJECT(BankComboBox, rt::MovieClip)

public:
    std::string GetShowSelectItemName() const;
    void RemoveSelectAllAddListern();
};

}  // namespace lobby_screens
