/*
 * Breaks a tree of text and graphic elements into display lines, one per call. The first
 * createTextLine flattens the tree into a list of pieces; each call then picks up where the
 * previous line ended, lets linebreak::nextLine choose the range and builds a TextLine from those
 * pieces. A serial ties lines to the content they came from, so a line made before setContent
 * cannot be used to continue. Finished lines pass mouse events on to the mirrors of the elements
 * under the pointer.
 */
#include "runtime/text/TextBlock.h"

#include <algorithm>

#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/text/LineBreaker.h"
#include "runtime/text/TextShaper.h"

namespace rt {

namespace {
constexpr int32_t kInvalidParameter = 2004;
constexpr double kMaxWidth = 1000000;
// Shared by all blocks, so a serial also tells apart lines that came from different blocks.
uint64_t nextBlockSerial = 0;
bool isBreak(char16_t u) {
    return u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029;
}
}  // namespace

ContentElement::~ContentElement() = default;

std::string_view toString(TextLineCreationResult r) {
    switch (r) {
        case TextLineCreationResult::Success:
            return "success";
        case TextLineCreationResult::Emergency:
            return "emergency";
        case TextLineCreationResult::Complete:
            return "complete";
        case TextLineCreationResult::InsufficientWidth:
            return "insufficientWidth";
    }
    return "success";
}

// ---- TextLine

TextLine::TextLine() = default;

void TextLine::bindMembers(ClassBinder<TextLine>& b) {
    b.property("textWidth", &TextLine::textWidth);
    b.property("textHeight", &TextLine::textHeight);
    b.property("ascent", &TextLine::ascent);
    b.property("descent", &TextLine::descent);
    b.property("textBlockBeginIndex", &TextLine::textBlockBeginIndex);
    b.property("rawTextLength", &TextLine::rawTextLength);
}

std::string TextLine::text() const {
    return text_;
}

Rectangle TextLine::localBounds() const {
    // The origin is the top left corner of the line. The width leaves out blanks hanging at the
    // end, though runs and mirrors may reach beyond it.
    return {0, 0, textWidth_, textHeight()};
}

bool TextLine::hitTestLocal(Point local, bool shapeFlag) const {
    // The whole rectangle counts as hit, gaps between glyphs included; the container test adds
    // children that reach outside it.
    return localBounds().contains(local.x, local.y) ||
           DisplayObjectContainer::hitTestLocal(local, shapeFlag);
}

std::string TextLine::describe() const {
    std::string d = DisplayObjectContainer::describe();
    if (!d.empty()) d += ' ';
    // Quotes and backslashes are escaped and line breaks become blanks, so the description keeps
    // to one line and the end of the text stays recognisable.
    std::string quoted;
    for (char c : text_) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c == '\r' || c == '\n' ? ' ' : c;
    }
    return d + "text=\"" + quoted + "\"";
}

void TextLine::forwardPointer(Event& e) {
    auto* m = e.as<MouseEvent>();
    if (!m) return;
    // The position in this line's coordinates, wherever in the line the event started.
    const Point local = globalToLocal({m->stageX, m->stageY});
    const double lx = e.target() == this ? m->localX : local.x;
    for (const Mirror& mi : mirrors_) {
        // Ranges include their left edge but not the right: with mirrors at 0 to 30 and 30 to 50,
        // x = 30 belongs to the second.
        if (lx < mi.left || lx >= mi.right) continue;
        MouseEvent copy(e.type(), false, false);
        copy.localX = m->localX;
        copy.localY = m->localY;
        copy.stageX = m->stageX;
        copy.stageY = m->stageY;
        copy.buttonDown = m->buttonDown;
        copy.ctrlKey = m->ctrlKey;
        copy.altKey = m->altKey;
        copy.shiftKey = m->shiftKey;
        mi.target->dispatchEvent(copy);
        // One mirror at most gets the event, and returning at once means mirrors_ is not walked
        // further after handlers have run.
        return;
    }
}

// ---- TextBlock

struct TextBlock::Piece {
    linebreak::Atom atom;
    const ContentElement* element = nullptr;
    std::u16string units;  // text pieces; empty for a graphic
    const GraphicElement* graphic = nullptr;
    double ascent = 0;  // of the text's font
    double descent = 0;
};

TextBlock::TextBlock(std::shared_ptr<ContentElement> content) {
    setContent(std::move(content));
}

TextBlock::~TextBlock() = default;

void TextBlock::setContent(std::shared_ptr<ContentElement> content) {
    content_ = std::move(content);
    pieces_.clear();
    flattened_ = false;
    serial_ = ++nextBlockSerial;
    result_ = TextLineCreationResult::Success;
}

void TextBlock::flatten() {
    // Flattening happens once per setContent, so later edits to text or formats inside the
    // elements do not reach the pieces already made.
    flattened_ = true;
    // The lambda receives itself as a parameter because it has to recurse into groups; null
    // elements are skipped.
    auto visit = [this](const ContentElement* el, auto& self) -> void {
        if (!el) return;
        if (auto* g = dynamic_cast<const GroupElement*>(el)) {
            for (const auto& child : g->elements) self(child.get(), self);
        } else if (auto* t = dynamic_cast<const TextElement*>(el)) {
            CharStyle style;
            style.font = t->elementFormat.fontName;
            style.size = t->elementFormat.fontSize;
            style.color = t->elementFormat.color;
            style.bold = t->elementFormat.bold;
            style.italic = t->elementFormat.italic;
            const std::u16string u = utf16::fromUtf8(t->text);
            // Shaped a paragraph at a time; each forced break is a piece of its own.
            size_t p = 0;
            // "<=" lets an empty text, or the empty stretch after a final break, go through once
            // more; the test further down ends the loop.
            while (p <= u.size()) {
                size_t stop = p;
                while (stop < u.size() && !isBreak(u[stop])) ++stop;
                shaping::Paragraph para;
                para.units = std::u16string_view(u).substr(p, stop - p);
                para.spans.push_back({0, stop - p, &style});
                const auto shaped = shaping::shapeParagraph(para);
                // Taken even for an empty paragraph, since the forced break after it needs a
                // height: in "a\r\rb" the second break makes a line of its own.
                const auto& first = shaped->lines().front();
                for (const auto& c : shaped->clusters()) {
                    Piece piece;
                    piece.element = el;
                    // Cluster offsets count from the start of the paragraph, so p turns them into
                    // offsets in the whole text.
                    piece.units = u.substr(p + c.begin, c.end - c.begin);
                    piece.atom.advance = c.advance;
                    piece.atom.space = c.blank;
                    piece.atom.breakBefore = c.breakBefore;
                    piece.ascent = first.ascent;
                    piece.descent = first.descent;
                    pieces_.push_back(std::move(piece));
                }
                if (stop >= u.size()) break;
                Piece brk;
                brk.element = el;
                // "\r\n" is one forced break.
                const size_t len =
                    u[stop] == u'\r' && stop + 1 < u.size() && u[stop + 1] == u'\n' ? 2 : 1;
                brk.units = u.substr(stop, len);
                brk.atom.newline = true;
                brk.ascent = first.ascent;
                brk.descent = first.descent;
                pieces_.push_back(std::move(brk));
                p = stop + len;
            }
        } else if (auto* gr = dynamic_cast<const GraphicElement*>(el)) {
            Piece p;
            p.element = el;
            p.graphic = gr;
            // A negative width counts as zero, which keeps positions along the line from running
            // backwards.
            p.atom.advance = std::max(0.0, gr->elementWidth);
            p.atom.wide = true;  // a break may fall on either side of a graphic
            pieces_.push_back(std::move(p));
        }
    };
    visit(content_.get(), visit);
}

std::shared_ptr<TextLine> TextBlock::createTextLine(const TextLine* previousLine, double width,
                                                    bool fitSomething) {
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(width >= 0 && width <= kMaxWidth))
        throw Error(kInvalidParameter, "ArgumentError", "One of the parameters is invalid.");
    if (previousLine && previousLine->blockSerial_ != serial_)
        throw Error(kInvalidParameter, "ArgumentError", "The previous line is not of this block.");
    if (!flattened_) flatten();
    const size_t begin = previousLine ? previousLine->atomEnd_ : 0;

    std::vector<linebreak::Atom> atoms;
    atoms.reserve(pieces_.size());
    for (const auto& p : pieces_) atoms.push_back(p.atom);
    const linebreak::Line ln = linebreak::nextLine(atoms, begin, width, fitSomething);
    // No line is made in this case or the next, so result_ is what tells the caller whether the
    // text ended or the width was too small. NoRoom can arise only when fitSomething is false.
    if (ln.fit == linebreak::Fit::Complete) {
        result_ = TextLineCreationResult::Complete;
        return nullptr;
    }
    if (ln.fit == linebreak::Fit::NoRoom) {
        result_ = TextLineCreationResult::InsufficientWidth;
        return nullptr;
    }
    result_ = ln.fit == linebreak::Fit::Emergency ? TextLineCreationResult::Emergency
                                                  : TextLineCreationResult::Success;

    auto line = std::make_shared<TextLine>();
    line->blockSerial_ = serial_;
    // The next call starts here. It lies past hanging blanks and the forced break, so the
    // following line does not begin with them.
    line->atomEnd_ = ln.end;
    line->textWidth_ = ln.width;
    // Counts the UTF-16 units before this line. A graphic counts as one, matching the single
    // U+FFFC that stands for it in the text.
    for (size_t i = 0; i < begin; ++i)
        line->beginUnit_ += pieces_[i].graphic ? 1 : pieces_[i].units.size();

    // Text metrics first, so that graphics can stand on the baseline.
    double ascent = 0, descent = 0;
    for (size_t i = begin; i < ln.end; ++i) {
        if (pieces_[i].graphic) continue;
        ascent = std::max(ascent, pieces_[i].ascent);
        descent = std::max(descent, pieces_[i].descent);
    }
    for (size_t i = begin; i < ln.end; ++i) {
        const GraphicElement* g = pieces_[i].graphic;
        if (!g) continue;
        // A baseline graphic stands on the baseline and can only raise the ascent. Any other hangs
        // from the top and pushes the descent down: with a text ascent of 8 and descent of 2, a
        // graphic 15 high makes the descent 7.
        if (g->align == GraphicAlign::Baseline)
            ascent = std::max(ascent, g->elementHeight);
        else
            descent = std::max(descent, g->elementHeight - ascent);
    }
    line->ascent_ = ascent;
    line->descent_ = descent;

    double x = 0;
    for (size_t i = begin; i < ln.end; ++i) {
        const Piece& p = pieces_[i];
        const double adv = p.atom.advance;
        if (p.graphic) {
            line->unitCount_ += 1;
            utf16::appendUtf8(line->text_, 0xFFFC);
            if (p.graphic->graphic) {
                p.graphic->graphic->setX(x);
                p.graphic->graphic->setY(
                    p.graphic->align == GraphicAlign::Top ? 0 : ascent - p.graphic->elementHeight);
                line->addChild(p.graphic->graphic);
            }
        } else {
            // Lengths are in UTF-16 units although text_ is UTF-8: an emoji outside the basic
            // plane adds two here and four bytes there. A "\r\n" break adds two.
            line->unitCount_ += p.units.size();
            const std::string utf8 = utf16::toUtf8(p.units);
            line->text_ += utf8;
            auto& runs = line->runs_;
            // A forced break belongs to the line's text and length but gets no run, as there is
            // nothing to draw.
            if (!p.atom.newline) {
                // Neighbouring clusters of one element join into a single run; a graphic or
                // another element in between starts a new one at the current x.
                if (!runs.empty() && i > begin && pieces_[i - 1].element == p.element &&
                    !pieces_[i - 1].graphic)
                    runs.back().text += utf8, runs.back().width += adv;
                else
                    runs.push_back({utf8, x, adv, p.element->elementFormat});
            }
        }
        if (p.element->eventMirror) {
            auto& ms = line->mirrors_;
            // The exact comparison of doubles works because right was computed from the same x +
            // adv that then became x. Three adjoining pieces of width 10 with one mirror give a
            // single range from 0 to 30.
            if (!ms.empty() && ms.back().target == p.element->eventMirror && ms.back().right == x)
                ms.back().right = x + adv;
            else
                ms.push_back({x, x + adv, p.element->eventMirror});
        }
        x += adv;
    }
    // Lines without mirrors add no listeners, since there is nowhere to pass the events.
    if (!line->mirrors_.empty()) {
        for (auto type : {MouseEvent::CLICK, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
            line->addEventListener(type, Listener(line.get(), &TextLine::forwardPointer));
    }
    return line;
}

}  // namespace rt
