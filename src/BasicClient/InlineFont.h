// Gives the text fields of screens one common font: a font object handed over at start (the
// fields then draw with its embedded glyphs) or a font the device has, chosen by name. Until it
// is initialised every setter leaves the fields exactly as their clips drew them. One
// process-wide state, used from the UI thread only; it is never instantiated.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/text/Font.h"
#include "runtime/text/TextField.h"

namespace bc {

class InlineFont {
public:
    using DebugFun = std::function<void(const std::string&)>;
    InlineFont() = delete;

    // ---- setting up ----------------------------------------------------------------------
    // A font object wins over a device font name; an empty name leaves the device state.
    static void InlineFontInit(std::shared_ptr<rt::Font> mFont, std::string_view sFontName = "",
                               DebugFun mDebugFun = {});
    // Ends shared-font mode; a device font found before stays in force.
    static void Dispose(std::string_view sName);

    // ---- setters -------------------------------------------------------------------------
    static void SetInlineFont(rt::TextField& mTxt);
    // The container's direct text-field children, in child order; deeper ones are not visited.
    static void SetUIInlineFont(rt::DisplayObject* mObj);
    // The text field at `iIndex` of the up, over and down states, in that order.
    static void SetBtnInlineFont(rt::SimpleButton& mBtn, int32_t iIndex);

    // ---- queries -------------------------------------------------------------------------
    static std::vector<std::string> GetDeviceFontInfo();
    static bool CheckDeviceFont(std::string_view sFontName);
    static std::string GetShareFontName();

private:
    static bool IsSet();
    static void Debug(const std::string& sMeg);

    static inline const std::string g_sClassName = " InlineFont";
    static inline std::shared_ptr<rt::Font> g_mShareFont;
    static inline bool g_bHaveFont = false;
    static inline std::string g_sFontName;
    static inline DebugFun g_mDebugFun;
};

}  // namespace bc
