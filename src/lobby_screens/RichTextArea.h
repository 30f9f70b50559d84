// The chat kit's text areas: a display container that lays groups of chat elements out into rows
// of a fixed width (each row filled to its end), keeps the rows as a history of at most 50 and
// shows a window of a few rows that follows the newest one unless the wheel moved it back. The
// area's first child is its background, whose width is the layout width. An area reaches no shell
// record; its owner gives it the elements (ChatTextAreaUtil) and the drawing origin.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/text/TextBlock.h"

namespace lobby_screens {

// One displayed row: the lines placed on it, each with its x offset within the row.
class myTempText2 {
public:
    virtual ~myTempText2() = default;
    std::shared_ptr<rt::TextLine> nowTextLine;
    double X = 0;
    std::unique_ptr<myTempText2> nextTextLine;

    // Adds a line at the end of the row, its current x as its offset.
    void insertTempText(std::shared_ptr<rt::TextLine> pTextLine);
    // Places every line at y `startY`, x `startX` plus its offset, into `mystage`.
    void showTempText(double startX, double startY, rt::DisplayObjectContainer& mystage);
    void ReleaseAll();
    // The lines of the row in order.
    std::vector<std::shared_ptr<rt::TextLine>> Lines() const;

protected:
    virtual std::unique_ptr<myTempText2> MakeNext() const { return std::make_unique<myTempText2>(); }
};

class myTempText3 : public myTempText2 {
protected:
    std::unique_ptr<myTempText2> MakeNext() const override { return std::make_unique<myTempText3>(); }
};

// Adds the number of lines placed on the row (2 on every row of a message that wraps).
class myTempText4 : public myTempText2 {
public:
    int32_t linecount = 0;

protected:
    std::unique_ptr<myTempText2> MakeNext() const override { return std::make_unique<myTempText4>(); }
};

class RichTextArea : public rt::Sprite {
    RT_OBJECT(RichTextArea, rt::Sprite)

public:
    // ---- fields --------------------------------------------------------------------------
    double startX = 0;
    double startY = 0;
    int32_t space = 7;
    int32_t fontSize = 14;
    int32_t rowHeight = 0;  // when not 0, the layout's row advance
    int32_t viewMax = 5;
    int32_t msgMax = 50;
    int32_t tumbNum = 1;     // the first shown row, counted from 1
    int32_t maxScrollV = 5;  // the first row of the last full window
    double offsetY = 0;
    std::vector<std::unique_ptr<myTempText2>> viewArray;

    // ---- laying out and showing ----------------------------------------------------------
    // Lays the group out into new rows of the history, then shows the window again.
    void appendGroupE(const std::shared_ptr<rt::GroupElement>& groupE, bool newLine = true);
    void showAllText(bool bsChange = false);
    static bool isNewLine(const rt::TextBlock& textBlock);
    // Takes the shown lines off (the background stays) and clears the faces of the area's kit.
    void clearView();
    void clear();
    // One wheel step: negative towards newer rows.
    void scrollWheel(int32_t iDelta);
    // Where each shown row stands: its row number and y (for the screens' own checks).
    struct Shown {
        int32_t iRow;
        double y;
    };
    const std::vector<Shown>& shownRows() const { return shown_; }

protected:
    RichTextArea() = default;
    virtual std::unique_ptr<myTempText2> NewRow() const = 0;
    virtual void ClearFaces() const = 0;
    // y added before showing a row, and the pitch after it.
    virtual double RowShift(const myTempText2&) const { return 0; }
    virtual double Pitch() const { return space + fontSize; }
    // A row made by a wrap (or the row before it): only the message area counts lines.
    virtual void MarkWrapped(myTempText2&) const {}

private:
    bool follow_ = false;
    double lastRowOffset_ = 0;
    std::shared_ptr<rt::TextLine> lastLine_;
    std::vector<Shown> shown_;
};

// The channel-and-name area (and the mood line's): 14 px size, rows 21 px apart.
class RichTextArea2 : public RichTextArea {
    RT_OBJECT(RichTextArea2, RichTextArea)
public:
    RichTextArea2() = default;

protected:
    std::unique_ptr<myTempText2> NewRow() const override { return std::make_unique<myTempText2>(); }
    void ClearFaces() const override;
};

// The date area: as the name area, clearing the 8 pt kit's faces.
class RichTextArea3 : public RichTextArea {
    RT_OBJECT(RichTextArea3, RichTextArea)
public:
    RichTextArea3() = default;

protected:
    std::unique_ptr<myTempText2> NewRow() const override { return std::make_unique<myTempText3>(); }
    void ClearFaces() const override;
};

// The message area: size 12, rows 14 px apart, a row of one line 5 px lower.
class RichTextArea4 : public RichTextArea {
    RT_OBJECT(RichTextArea4, RichTextArea)
public:
    static constexpr double kOneLineShift = 5;
    RichTextArea4() { fontSize = 12; }

protected:
    std::unique_ptr<myTempText2> NewRow() const override { return std::make_unique<myTempText4>(); }
    void ClearFaces() const override;
    double RowShift(const myTempText2& row) const override;
    double Pitch() const override { return space + fontSize - kOneLineShift; }
    void MarkWrapped(myTempText2& row) const override;
};

}  // namespace lobby_screens
