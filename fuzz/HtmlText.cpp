// Markup from servers and language files in a text field's htmlText: parsed into formatted runs,
// shaped and laid out (the runs become Pango attributes: faces, sizes, colours), drawn, and read
// back as text and as markup. Markup the field writes must read back to the same text, and
// attribute values are read as valid UTF-8.
#include <memory>

#include "FuzzInput.h"
#include "runtime/display/BitmapData.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto tf = std::make_shared<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat("_sans", 12));
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setHtmlText(fuzz::text(data, size));
    const std::string text = tf->text();
    const std::string markup = tf->htmlText();
    (void)tf->getLineText(0);
    (void)tf->textWidth();
    (void)tf->getCharIndexAtPoint(10, 5);
    (void)rt::renderToBitmap(*tf, 48, 24);
    tf->setHtmlText(markup);
    fuzz::check(tf->text() == text, "htmlText written by the field reads back to the same text");

    // Values are repaired as they are read, so what the runs hold is what the writer gives back.
    const auto runs = rt::parseHtmlText(fuzz::text(data, size), rt::CharStyle{});
    for (const auto& run : runs) {
        for (const std::string* value : {&run.style.font, &run.style.url, &run.style.target})
            fuzz::check(rt::utf16::isValidUtf8(*value), "attribute values read as UTF-8");
    }
    return 0;
}
