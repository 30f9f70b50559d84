/*
 * Breaks a group of chat elements into lines, gathers these into rows and puts a window of the
 * rows on the display list. appendGroupE adds rows to viewArray and ends in showAllText, which
 * takes the old lines off and places the rows from tumbNum on. Rows keep their lines while these
 * are off the display, so scrolling shows them again without a new layout. The subclasses steer
 * this through NewRow, RowShift, Pitch, MarkWrapped and ClearFaces.
 */
#include "lobby_screens/RichTextArea.h"

#include <algorithm>
#include <cmath>

#include "lobby_screens/ChatTextAreaUtil.h"

namespace lobby_screens {

// ---- rows ---------------------------------------------------------------------------------------

void myTempText2::insertTempText(std::shared_ptr<rt::TextLine> pTextLine) {
    // The first line sits in the row object itself, further ones in nodes chained behind it;
    // linecount is raised on the head only, which is the node RowShift looks at.
    if (!nowTextLine) {
        X = pTextLine->x();
        nowTextLine = std::move(pTextLine);
        if (auto* four = dynamic_cast<myTempText4*>(this)) ++four->linecount;
        return;
    }
    myTempText2* node = this;
    while (node->nextTextLine) node = node->nextTextLine.get();
    node->nextTextLine = MakeNext();
    node->nextTextLine->X = pTextLine->x();
    node->nextTextLine->nowTextLine = std::move(pTextLine);
    if (auto* four = dynamic_cast<myTempText4*>(this)) ++four->linecount;
}

void myTempText2::showTempText(double startX, double startY, rt::DisplayObjectContainer& mystage) {
    for (myTempText2* node = this; node; node = node->nextTextLine.get()) {
        if (!node->nowTextLine) continue;
        node->nowTextLine->setX(startX + node->X);
        node->nowTextLine->setY(startY);
        mystage.addChild(node->nowTextLine);
    }
}

void myTempText2::ReleaseAll() {
    nowTextLine.reset();
    nextTextLine.reset();
}

std::vector<std::shared_ptr<rt::TextLine>> myTempText2::Lines() const {
    std::vector<std::shared_ptr<rt::TextLine>> out;
    for (const myTempText2* node = this; node; node = node->nextTextLine.get())
        if (node->nowTextLine) out.push_back(node->nowTextLine);
    return out;
}

// ---- laying out ---------------------------------------------------------------------------------

namespace {

// A line's width as it stands in its row: with the blank it was broken after, so the next part
// of the row starts after that blank.
double RowWidth(const rt::TextLine& line) {
    double right = line.textWidth();
    for (const auto& run : line.glyphRuns()) right = std::max(right, run.x + run.width);
    return std::floor(right);
}

}  // namespace

bool RichTextArea::isNewLine(const rt::TextBlock& textBlock) {
    const auto r = textBlock.textLineCreationResult();
    return r == rt::TextLineCreationResult::InsufficientWidth ||
           r == rt::TextLineCreationResult::Emergency;
}

void RichTextArea::appendGroupE(const std::shared_ptr<rt::GroupElement>& groupE, bool) {
    rt::TextBlock block(groupE);
    auto background = getChildAt(0);
    const double width = background ? std::floor(background->width()) : 0;
    // Tested before rows are added, while both values still describe the last showing. With 8 rows
    // and viewMax 5, tumbNum 4 equals maxScrollV and follows the new rows; a window scrolled back
    // to 3 does not.
    if (tumbNum == maxScrollV) follow_ = true;

    std::shared_ptr<rt::TextLine> line = width > 0 ? block.createTextLine(nullptr, width) : nullptr;
    myTempText2* row = nullptr;
    bool newRow = true;
    bool wrapped = false;
    double rowX = 0;
    while (line) {
        const double x = newRow ? 0 : rowX;
        if (static_cast<int32_t>(viewArray.size()) >= msgMax && !viewArray.empty()) {
            viewArray.front()->ReleaseAll();
            viewArray.erase(viewArray.begin());
        }
        line->setX(x);
        if (newRow) {
            if (row && wrapped) MarkWrapped(*row);
            offsetY += rowHeight != 0 ? rowHeight : (lastLine_ ? lastLine_->textHeight() + space : 0);
            viewArray.push_back(NewRow());
            row = viewArray.back().get();
        }
        row->insertTempText(line);
        if (wrapped) MarkWrapped(*row);
        lastLine_ = line;
        lastRowOffset_ = offsetY;
        const double rightEnd = x + RowWidth(*line);
        const double left = std::max(0.0, width - rightEnd);
        // The rest is first tried in what is left of this row: at width 200 a line ending at 150
        // leaves 50, and a part that fits starts at x 150.
        auto next = block.createTextLine(line.get(), left);
        if (next) {
            newRow = false;
            rowX = rightEnd;
            line = next;
            continue;
        }
        if (left <= 0 || isNewLine(block)) {
            next = block.createTextLine(line.get(), width);
            if (next) {
                newRow = true;
                wrapped = true;
                // The row just ended is marked too, so the first row of a wrapped message is not
                // taken for a one-line row.
                MarkWrapped(*row);
                line = next;
                continue;
            }
        }
        line.reset();
    }
    showAllText();
}

// ---- showing ------------------------------------------------------------------------------------

void RichTextArea::clearView() {
    while (numChildren() > 1) removeChildAt(numChildren() - 1);
    offsetY = 0;
    lastLine_.reset();
    shown_.clear();
    ClearFaces();
}

void RichTextArea::clear() {
    clearView();
    for (auto& row : viewArray) row->ReleaseAll();
    viewArray.clear();
}

void RichTextArea::showAllText(bool) {
    clearView();
    const int32_t n = static_cast<int32_t>(viewArray.size());
    const int32_t v = viewMax;
    // 8 rows in a window of 5 give 8 - 5 + 1 = 4, showing rows 4 to 8; fewer rows than the window
    // give 0, which is why tumbNum is raised to 1 below.
    maxScrollV = (v > 0 && n >= v) ? n - v + 1 : 0;
    if (follow_) {
        tumbNum = maxScrollV;
        follow_ = false;
    }
    if (tumbNum <= 0) tumbNum = 1;
    if (tumbNum + v > n) {
        tumbNum = maxScrollV;
        if (tumbNum <= 0) tumbNum = 1;
    }
    double y = startY + space;
    for (int32_t i = 0; i < n && i < v; ++i) {
        const int32_t index = tumbNum + i - 1;
        if (index < 0 || index >= n) continue;
        myTempText2& row = *viewArray[static_cast<size_t>(index)];
        // The shift stays in y and so moves the rows below as well: in RichTextArea4 a one-line
        // row takes 5 + 14 = 19 px, a row of a wrapped message 14.
        y += RowShift(row);
        row.showTempText(startX, y, *this);
        shown_.push_back({tumbNum + i, y});
        y += Pitch();
    }
}

void RichTextArea::scrollWheel(int32_t iDelta) {
    // One row per call, whatever the size of the delta; 0 counts as a step to older rows. Reaching
    // maxScrollV makes the next append follow again.
    tumbNum += iDelta < 0 ? 1 : -1;
    if (tumbNum < 1) tumbNum = 1;
    if (tumbNum > maxScrollV) tumbNum = maxScrollV;
    showAllText();
}

// ---- the three areas ----------------------------------------------------------------------------

void RichTextArea2::ClearFaces() const {
    ChatTextAreaUtil::stopAndClearFaces();
}

void RichTextArea3::ClearFaces() const {
    ChatTextAreaUtil2::stopAndClearFaces();
}

void RichTextArea4::ClearFaces() const {
    ChatTextAreaUtil::stopAndClearFaces();
}

double RichTextArea4::RowShift(const myTempText2& row) const {
    const auto* four = dynamic_cast<const myTempText4*>(&row);
    return four && four->linecount <= 1 ? kOneLineShift : 0;
}

void RichTextArea4::MarkWrapped(myTempText2& row) const {
    // Set, not counted: even a last row holding a single line gets 2 and so no shift.
    if (auto* four = dynamic_cast<myTempText4*>(&row)) four->linecount = 2;
}

}  // namespace lobby_screens
