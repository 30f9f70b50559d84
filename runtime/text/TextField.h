// A text field on the display list: plain or marked-up text with per-character formats, shaped by
// Pango into lines (word wrap with Thai word breaks, alignment, margins, scrolling), with input
// fields that take typed text through cancelable "textInput" and report "change". Lengths and
// indices are UTF-16 units and no edit ever splits a surrogate pair. It draws nothing itself: a
// renderer draws visibleLines(), the same shaped lines the field measures.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/InteractiveObject.h"
#include "runtime/text/StyleSheet.h"
#include "runtime/text/TextEvent.h"
#include "runtime/text/TextFormat.h"

namespace rt {

namespace shaping {
class ShapedParagraph;
}

namespace TextFieldType {
inline constexpr std::string_view DYNAMIC = "dynamic";
inline constexpr std::string_view INPUT = "input";
}  // namespace TextFieldType

namespace TextFieldAutoSize {
inline constexpr std::string_view NONE = "none";
inline constexpr std::string_view LEFT = "left";
inline constexpr std::string_view CENTER = "center";
inline constexpr std::string_view RIGHT = "right";
}  // namespace TextFieldAutoSize

// Whether a restrict pattern ("A-Z0-9", "^\\-", ...) lets a character be typed.
bool restrictAllows(std::string_view pattern, char32_t cp);

class TextField : public InteractiveObject {
    RT_OBJECT(TextField, InteractiveObject)

public:
    TextField();
    ~TextField() override;
    static void bindMembers(ClassBinder<TextField>& b);
    // Gives a field just made the text, formats, box and settings of `source`, as setting them
    // one by one would (a package's fields are copied from one made per symbol); its display
    // state, listeners and layout stay its own.
    void copyContentFrom(const TextField& source);

    // text (line breaks read back as "\r", as the classic runtime gives them)
    std::string text() const;
    void setText(std::string_view text);  // in the default format; drops markup
    std::string htmlText() const;
    void setHtmlText(std::string_view markup);  // parsed from the default format
    void appendText(std::string_view text);
    // Replaces units [begin, end) (widened to whole characters); throws rt::Error 2006 when out
    // of range.
    void replaceText(int32_t beginIndex, int32_t endIndex, std::string_view text);
    void replaceSelectedText(std::string_view text);
    int32_t length() const { return static_cast<int32_t>(units_.size()); }
    std::string getLineText(int32_t lineIndex) const;  // without its line break; "" out of range

    // formats
    std::shared_ptr<TextFormat> defaultTextFormat() const;
    void setDefaultTextFormat(const TextFormat& format);
    void setDefaultTextFormatPtr(std::shared_ptr<TextFormat> format);
    // The fields common to the whole range (the rest unset); -1 means the text's start or end.
    std::shared_ptr<TextFormat> getTextFormat(int32_t beginIndex = -1, int32_t endIndex = -1) const;
    // Paragraph fields (align, leading, margins, indents) apply to every paragraph touched.
    void setTextFormat(const TextFormat& format, int32_t beginIndex = -1, int32_t endIndex = -1);
    uint32_t textColor() const;
    void setTextColor(uint32_t color);  // all text and the default format
    std::shared_ptr<StyleSheet> styleSheet() const { return styleSheet_; }
    void setStyleSheet(std::shared_ptr<StyleSheet> sheet);  // re-reads markup set before

    // settings
    const std::string& type() const;
    void setType(std::string_view t);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool v);
    const std::string& autoSize() const;
    void setAutoSize(std::string_view mode);
    int32_t maxChars() const { return maxChars_; }  // typed text only; 0 is no limit
    void setMaxChars(int32_t v) { maxChars_ = v < 0 ? 0 : v; }
    const std::optional<std::string>& restrict() const { return restrict_; }
    void setRestrict(std::optional<std::string> pattern) { restrict_ = std::move(pattern); }

    // The field's box: setting width or height resizes the box (the scale stays).
    double width() const { return DisplayObject::width(); }
    void setWidth(double v) override;
    double height() const { return DisplayObject::height(); }
    void setHeight(double v) override;

    // measures (the box has a 2 px gutter on each side)
    double textWidth() const;
    double textHeight() const;
    int32_t numLines() const;
    int32_t scrollV() const;  // first shown line, from 1
    void setScrollV(int32_t line);
    int32_t maxScrollV() const;
    int32_t bottomScrollV() const;
    // Unit index of the character at a local point, or -1.
    int32_t getCharIndexAtPoint(double x, double y) const;
    int32_t getLineIndexAtPoint(double x, double y) const;

    // selection and typed input
    int32_t caretIndex() const { return static_cast<int32_t>(selEnd_); }
    int32_t selectionBeginIndex() const { return static_cast<int32_t>(selBegin_); }
    int32_t selectionEndIndex() const { return static_cast<int32_t>(selEnd_); }
    void setSelection(int32_t beginIndex, int32_t endIndex);
    // Text the host's keyboard typed into an input field: "textInput" (cancelable) goes out
    // first; unless cancelled, the text is filtered by restrict and multiline, cut to maxChars,
    // replaces the selection, and "change" follows. False when the field did not change.
    bool receiveTextInput(std::string_view typed);

    // for renderers: the shown text, run by run, in the field's coordinates
    struct PlacedRun {
        std::string text;
        double x = 0;
        double y = 0;  // top of the line
        double baseline = 0;
        double width = 0;
        CharStyle style;
    };
    std::vector<PlacedRun> visibleRuns() const;
    // The shown lines as shaped: each line of its paragraph drawn with its left edge at x and its
    // baseline at `baseline`, in the field's coordinates.
    struct PlacedLine {
        std::shared_ptr<const shaping::ShapedParagraph> paragraph;
        size_t line = 0;
        double x = 0;
        double baseline = 0;
    };
    std::vector<PlacedLine> visibleLines() const;
    // Where the caret stands (a zero-width box the line's height, in the field's coordinates),
    // or nothing when its line is scrolled out of the box.
    std::optional<Rectangle> caretBox() const;

    // display hooks
    Rectangle localBounds() const override;
    bool hitTestLocal(Point local, bool shapeFlag) const override;
    std::string describe() const override;
    bool takesFocusOnPress() const override { return input_; }

private:
    using StylePtr = std::shared_ptr<const CharStyle>;
    struct LineInfo {
        size_t begin = 0;  // units
        size_t end = 0;    // exclusive, without the line break
        double x = 0;
        double y = 0;  // top, before scrolling
        double width = 0;
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        double height() const { return ascent + descent + leading; }
        std::shared_ptr<const shaping::ShapedParagraph> paragraph;
        size_t paragraphBegin = 0;  // the unit the paragraph starts at
        size_t paragraphLine = 0;
    };

    void replaceRange(size_t begin, size_t end, std::u16string_view text, const StylePtr& style);
    void setRuns(std::vector<std::pair<std::u16string, CharStyle>> runs);
    std::pair<size_t, size_t> checkedRange(int32_t beginIndex, int32_t endIndex) const;
    std::u16string shownUnits() const;
    const std::vector<LineInfo>& lines() const;
    void changed();  // text or layout changed: drop the layout, resize when auto-sized
    // True when setting `units` as plain text would leave the field exactly as it is.
    bool showsPlainly(std::u16string_view units) const;
    // The field's own click (links) and key (typing) handling, booked once it can act: when it
    // becomes an input field or a character carries a link.
    void listenOwnEvents();
    void onClick(Event& e);
    void onKeyDown(Event& e);
    void deleteBackOrForward(bool back);
    Value restrictValue() const;  // by name: null when unset
    void setRestrictValue(Value v);

    enum class AutoSize : uint8_t { None, Left, Center, Right };

    std::u16string units_;
    std::vector<StylePtr> styles_;  // one per unit
    // Shared, never changed in place: the text set in it points at it rather than at a copy, and
    // fields that keep the plain default share one.
    StylePtr defaultStyle_;
    std::shared_ptr<StyleSheet> styleSheet_;
    std::optional<std::string> htmlSource_;  // the markup last set, re-read when the sheet changes
    bool input_ = false;  // the type: "input", else "dynamic"
    AutoSize autoSize_ = AutoSize::None;
    bool ownListeners_ = false;
    bool selectable_ = true;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool embedFonts_ = false;
    bool displayAsPassword_ = false;
    int32_t maxChars_ = 0;
    std::optional<std::string> restrict_;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    int32_t scrollV_ = 1;
    size_t selBegin_ = 0;
    size_t selEnd_ = 0;

    mutable bool layoutValid_ = false;
    mutable std::vector<LineInfo> lines_;
    mutable double textWidth_ = 0;
    mutable double textHeight_ = 0;
};

}  // namespace rt
