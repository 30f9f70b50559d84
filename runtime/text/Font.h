// The fonts the runtime offers by name: embedded fonts that the application registers (one Font
// object each) and the device's fonts as the host lists them. Text is drawn in the families the
// shaper maps these names to (Debian's font packages); a font name says what a field asks for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

namespace rt {

class Font : public Object {
    RT_OBJECT(Font, Object)

public:
    explicit Font(std::string name = {}, std::string type = "embedded")
        : fontName_(std::move(name)), fontType_(std::move(type)) {}
    static void bindMembers(ClassBinder<Font>& b);

    const std::string& fontName() const { return fontName_; }
    const std::string& fontType() const { return fontType_; }  // "embedded" or "device"

    // The registered embedded fonts, then (when asked) the device's, in that order.
    static std::vector<std::shared_ptr<Font>> enumerateFonts(bool enumerateDeviceFonts = false);
    static void registerFont(std::shared_ptr<Font> font);
    // The host's list of device font names (the pc build and tests set it; empty by default).
    static void setDeviceFonts(std::vector<std::string> names);
    static void clearRegisteredFonts();

private:
    std::string fontName_;
    std::string fontType_;
};

}  // namespace rt
