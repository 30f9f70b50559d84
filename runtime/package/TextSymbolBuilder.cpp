/*
 * Builds a TextField from a text symbol's settings and returns it as a DisplayObject.
 */
#include "runtime/package/TextSymbolBuilder.h"

#include "runtime/text/TextField.h"

namespace rt {

std::shared_ptr<DisplayObject> buildTextField(const TextSymbol& t) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = t.font;
    format.size = t.size;
    format.color = t.color;
    format.bold = t.bold;
    format.italic = t.italic;
    format.align = t.align;
    field->setDefaultTextFormat(format);
    field->setType(t.input ? TextFieldType::INPUT : TextFieldType::DYNAMIC);
    field->setMultiline(t.multiline);
    field->setWordWrap(t.wordWrap);
    field->setEmbedFonts(t.embedFonts);
    field->setSelectable(t.selectable);
    field->setWidth(t.width);
    field->setHeight(t.height);
    // The text goes in last, once the default format, flags and size are set; t.html decides
    // whether the same string is given as HTML or plain text.
    if (t.html)
        field->setHtmlText(t.text);
    else
        field->setText(t.text);
    return field;
}

}  // namespace rt
