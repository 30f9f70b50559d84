// Markup from servers and language files in a text field's htmlText: parsed into formatted runs,
// laid out, and read back as text and as markup. Markup the field writes must read back to the
// same text, and markup the writer makes from runs must read back to the same runs' formats.
#include <memory>

#include "FuzzInput.h"
#include "runtime/kernel/Utf16.h"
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
    tf->setHtmlText(markup);
    fuzz::check(tf->text() == text, "htmlText written by the field reads back to the same text");

    const auto runs = rt::parseHtmlText(fuzz::text(data, size), rt::CharStyle{});
    std::u16string all;
    for (const auto& run : runs) {
        all += run.text;
        for (const std::string* value : {&run.style.font, &run.style.url, &run.style.target})
            fuzz::check(rt::utf16::isValidUtf8(*value), "attribute values read as UTF-8");
    }
    const auto again = rt::parseHtmlText(rt::toHtmlText(runs), rt::CharStyle{});
    std::u16string allAgain;
    for (const auto& run : again) allAgain += run.text;
    fuzz::check(allAgain == all, "written runs read back to the same text");
    // Run by run: where a run of text starts, the format read back is the one written.
    size_t at = 0, atAgain = 0, i = 0;
    for (const auto& run : runs) {
        if (run.text.empty()) continue;
        while (i < again.size() && atAgain + again[i].text.size() <= at)
            atAgain += again[i++].text.size();
        if (i < again.size())
            fuzz::check(again[i].style.font == run.style.font &&
                            again[i].style.url == run.style.url &&
                            again[i].style.target == run.style.target,
                        "written runs read back to the same face, link and target");
        at += run.text.size();
    }
    return 0;
}
