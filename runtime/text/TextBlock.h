// The rich-text line engine: content made of text runs with formats, inline graphics (display
// objects with a size of their own) and groups, laid out one line at a time within a width the
// caller chooses per line. Each line is a display object, measured from its top; the engine keeps
// no list of the lines it made and places nothing: callers position the lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

struct ElementFormat {
    std::string fontName = "_serif";
    double fontSize = 12;
    uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const ElementFormat&) const = default;
};

// ---- content

class ContentElement {
public:
    virtual ~ContentElement();
    ContentElement(const ContentElement&) = delete;
    ContentElement& operator=(const ContentElement&) = delete;

    ElementFormat elementFormat;
    // Pointer events on this element's part of a line are sent on to it as well.
    std::shared_ptr<EventDispatcher> eventMirror;

protected:
    ContentElement(ElementFormat format, std::shared_ptr<EventDispatcher> mirror)
        : elementFormat(std::move(format)), eventMirror(std::move(mirror)) {}
};

class TextElement : public ContentElement {
public:
    explicit TextElement(std::string textValue, ElementFormat format = {},
                         std::shared_ptr<EventDispatcher> mirror = nullptr)
        : ContentElement(std::move(format), std::move(mirror)), text(std::move(textValue)) {}
    std::string text;
};

enum class GraphicAlign {
    Baseline,  // the graphic's bottom on the text baseline
    Top,       // the graphic's top at the line's top
};

class GraphicElement : public ContentElement {
public:
    GraphicElement(std::shared_ptr<DisplayObject> graphicObject, double width, double height,
                   GraphicAlign alignment = GraphicAlign::Baseline, ElementFormat format = {},
                   std::shared_ptr<EventDispatcher> mirror = nullptr)
        : ContentElement(std::move(format), std::move(mirror)),
          graphic(std::move(graphicObject)),
          elementWidth(width),
          elementHeight(height),
          align(alignment) {}
    // Its size in the line is elementWidth x elementHeight, whatever the object draws.
    std::shared_ptr<DisplayObject> graphic;
    double elementWidth;
    double elementHeight;
    GraphicAlign align;
};

class GroupElement : public ContentElement {
public:
    explicit GroupElement(std::vector<std::shared_ptr<ContentElement>> children = {},
                          ElementFormat format = {})
        : ContentElement(std::move(format), nullptr), elements(std::move(children)) {}
    std::vector<std::shared_ptr<ContentElement>> elements;
};

// ---- lines

enum class TextLineCreationResult {
    Success,            // a line ending at a break opportunity, a forced break or the end
    Emergency,          // a line cut at an arbitrary point: no break opportunity fitted
    Complete,           // no line: the content is used up
    InsufficientWidth,  // no line: not even the first character fits
};
std::string_view toString(TextLineCreationResult r);

class TextLine : public DisplayObjectContainer {
    RT_OBJECT(TextLine, DisplayObjectContainer)

public:
    TextLine();
    static void bindMembers(ClassBinder<TextLine>& b);

    // measures: the line's box is (0, 0, textWidth, textHeight); the baseline is at ascent
    double textWidth() const { return textWidth_; }
    double textHeight() const { return ascent_ + descent_; }
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    // UTF-16 units of the content before this line and in it (a graphic counts as one).
    int32_t textBlockBeginIndex() const { return static_cast<int32_t>(beginUnit_); }
    int32_t rawTextLength() const { return static_cast<int32_t>(unitCount_); }
    // The line's text, with U+FFFC where a graphic stands.
    std::string text() const;

    // for renderers: text runs of one format each; graphics are this line's children
    struct GlyphRun {
        std::string text;
        double x = 0;
        double width = 0;
        ElementFormat format;
    };
    const std::vector<GlyphRun>& glyphRuns() const { return runs_; }

    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    std::string describe() const override;

private:
    friend class TextBlock;
    struct Mirror {
        double left, right;
        std::shared_ptr<EventDispatcher> target;
    };
    void forwardPointer(Event& e);

    double textWidth_ = 0;
    double ascent_ = 0;
    double descent_ = 0;
    size_t beginUnit_ = 0;
    size_t unitCount_ = 0;
    std::vector<GlyphRun> runs_;
    std::vector<Mirror> mirrors_;
    std::string text_;
    uint64_t blockSerial_ = 0;
    size_t atomEnd_ = 0;
};

// ---- the block

class TextBlock {
public:
    explicit TextBlock(std::shared_ptr<ContentElement> content = nullptr);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    const std::shared_ptr<ContentElement>& content() const { return content_; }
    // New content starts over: lines made before can no longer be continued.
    void setContent(std::shared_ptr<ContentElement> content);

    // The line after `previousLine` (null: the first line) within `width` (0 to 1000000), or
    // null when the content is used up or nothing fits; textLineCreationResult() tells which.
    // With fitSomething a line takes at least one character however narrow the width. A
    // previous line from another block, or a width out of range, throws rt::Error 2004.
    std::shared_ptr<TextLine> createTextLine(const TextLine* previousLine = nullptr,
                                             double width = 1000000, bool fitSomething = false);
    TextLineCreationResult textLineCreationResult() const { return result_; }

private:
    struct Piece;
    void flatten();

    std::shared_ptr<ContentElement> content_;
    std::vector<Piece> pieces_;
    bool flattened_ = false;
    uint64_t serial_ = 0;
    TextLineCreationResult result_ = TextLineCreationResult::Success;
};

}  // namespace rt
