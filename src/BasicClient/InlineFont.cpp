/*
 * Keeps one font choice in static state and writes it into the default format of text fields.
 * InlineFontInit fills that state; the setters all pass through SetInlineFont, which prefers the
 * font object over the device font name and does nothing while IsSet is false.
 */
#include "BasicClient/InlineFont.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/kernel/Console.h"
#include "runtime/text/TextFormat.h"

namespace bc {

void InlineFont::InlineFontInit(std::shared_ptr<rt::Font> mFont, std::string_view sFontName,
                                DebugFun mDebugFun) {
    // Stored before anything is logged, so the lines below already reach the new sink. An empty
    // function replaces an earlier one too, and Debug then falls back to the trace output.
    g_mDebugFun = std::move(mDebugFun);
    if (mFont) {
        g_mShareFont = std::move(mFont);
        Debug("Proc == InlineFontInit Share Font : " + g_mShareFont->fontName());
        return;
    }
    if (!sFontName.empty()) {
        g_bHaveFont = CheckDeviceFont(sFontName);
        // The name is kept only when the device has it. After a failed search the old name may
        // remain, but the cleared flag keeps SetInlineFont from using it.
        if (g_bHaveFont) g_sFontName = std::string(sFontName);
    }
    Debug("Proc == InlineFontInit Device Font : " + std::string(sFontName) +
          " Have : " + (g_bHaveFont ? "true" : "false"));
}

void InlineFont::Dispose(std::string_view sName) {
    // Logged while the sink is still set; after the resets this line would go to the trace output
    // instead.
    Debug("Proc == Dispose : " + std::string(sName));
    g_mShareFont.reset();
    g_mDebugFun = {};
}

bool InlineFont::IsSet() {
    return g_mShareFont || g_bHaveFont;
}

void InlineFont::SetInlineFont(rt::TextField& mTxt) {
    const std::string text = mTxt.text();
    if (!IsSet()) return;
    // Works on a copy of the field's format, so size, colour and the rest carry over and only the
    // font changes.
    rt::TextFormat format = *mTxt.defaultTextFormat();
    if (g_mShareFont) {
        mTxt.setEmbedFonts(true);
        format.font = g_mShareFont->fontName();
    } else {
        format.font = g_sFontName;
    }
    mTxt.setDefaultTextFormat(format);
    // Given again, the whole text takes the new default format.
    mTxt.setText(text);
}

void InlineFont::SetUIInlineFont(rt::DisplayObject* mObj) {
    if (!IsSet() || !mObj || !mObj->isContainer()) return;
    auto kids = static_cast<rt::DisplayObjectContainer&>(*mObj).children();
    for (const auto& kid : kids) {
        if (auto* txt = dynamic_cast<rt::TextField*>(kid.get())) SetInlineFont(*txt);
    }
}

void InlineFont::SetBtnInlineFont(rt::SimpleButton& mBtn, int32_t iIndex) {
    if (!IsSet()) return;
    for (const auto& state : {mBtn.upState(), mBtn.overState(), mBtn.downState()}) {
        // A state that is no container ends the call; the states before it keep their change.
        if (!state || !state->isContainer()) return;
        auto& box = static_cast<rt::DisplayObjectContainer&>(*state);
        // An index outside this state skips just this state: with index 2, a state of two children
        // is passed over and the next one is still tried.
        if (iIndex < 0 || iIndex >= box.numChildren()) continue;
        if (auto* txt = dynamic_cast<rt::TextField*>(box.getChildAt(iIndex).get()))
            SetInlineFont(*txt);
    }
}

std::vector<std::string> InlineFont::GetDeviceFontInfo() {
    std::vector<std::string> names;
    for (const auto& f : rt::Font::enumerateFonts(true)) names.push_back(f->fontName());
    return names;
}

bool InlineFont::CheckDeviceFont(std::string_view sFontName) {
    for (const auto& f : rt::Font::enumerateFonts(true)) {
        // The match is exact, including upper and lower case.
        if (f->fontName() == sFontName) return true;
    }
    return false;
}

std::string InlineFont::GetShareFontName() {
    const std::string name = g_mShareFont ? g_mShareFont->fontName() : std::string();
    Debug("Proc == GetShareFontName : " + name);
    return name;
}

void InlineFont::Debug(const std::string& sMeg) {
    if (g_mDebugFun) {
        g_mDebugFun(sMeg + g_sClassName);
    } else {
        rt::trace(sMeg + g_sClassName);
    }
}

}  // namespace bc
