/*
 * Holds two program-wide font lists, one grown by registration and one replaced whole from names,
 * and hands out joined copies.
 */
#include "runtime/text/Font.h"

namespace rt {

namespace {

// Built on first use and returned by reference, so callers change the list itself.
std::vector<std::shared_ptr<Font>>& embedded() {
    static std::vector<std::shared_ptr<Font>> fonts;
    return fonts;
}

std::vector<std::shared_ptr<Font>>& device() {
    static std::vector<std::shared_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

void Font::bindMembers(ClassBinder<Font>& b) {
    b.property("fontName", &Font::fontName).property("fontType", &Font::fontType);
}

std::vector<std::shared_ptr<Font>> Font::enumerateFonts(bool enumerateDeviceFonts) {
    std::vector<std::shared_ptr<Font>> out = embedded();
    if (enumerateDeviceFonts) out.insert(out.end(), device().begin(), device().end());
    return out;
}

void Font::registerFont(std::shared_ptr<Font> font) {
    // Null is ignored; a font registered twice is listed twice.
    if (font) embedded().push_back(std::move(font));
}

void Font::setDeviceFonts(std::vector<std::string> names) {
    // Fonts already handed out live on through their shared pointers.
    device().clear();
    for (auto& n : names) device().push_back(std::make_shared<Font>(std::move(n), "device"));
}

void Font::clearRegisteredFonts() {
    embedded().clear();
}

}  // namespace rt
