/*
 * Records drawing calls as a list of commands and turns them into polygons and line segments when
 * bounds, a hit test or a colour is first asked for. The commands and that flattened form sit in
 * one drawing that copies share. Edits go through own(), which detaches from a shared drawing and
 * drops the flattened form, and then the owner, if there is one, is told. Pen, fill and line style
 * are not kept while recording; flattened() rebuilds them by replaying the commands from the
 * start.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <numbers>


namespace rt {

// The commands turned into polygons: fill runs (filled even-odd, as the classic renderer does when
// shapes of one fill overlap) and stroke segments, each with its drawing order.
struct Graphics::Flattened {
    struct Fill {
        std::vector<std::vector<Point>> polygons;
        uint32_t color;
        double alpha;
        // Fills and strokes draw their numbers from one counter, so colorAt can tell which of them
        // lies on top.
        size_t order;
    };
    struct Stroke {
        Point a, b;
        double width;
        uint32_t color;
        double alpha;
        size_t order;
    };
    std::vector<Fill> fills;
    std::vector<Stroke> strokes;
    // The drawn geometry, with strokes widened by half their width.
    Rectangle bounds;
    Rectangle paint;  // see paintBounds
};

namespace {

constexpr int kArcSegments = 32;

// Appends both end points, so n segments give n + 1 points: a 90 degree corner has 8 segments and
// 9 points. Angle 0 points right and, with y pointing down, positive sweeps run clockwise on
// screen.
void appendArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double startDeg,
               double sweepDeg) {
    int n = std::max(2, static_cast<int>(std::ceil(std::abs(sweepDeg) / 360.0 * kArcSegments)));
    for (int i = 0; i <= n; ++i) {
        double t = (startDeg + sweepDeg * i / n) * std::numbers::pi / 180.0;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

// For boxes x2 and y2 hold width and height, not a second corner. Commands that are not closed
// shapes give an empty polygon, which flattened() skips.
std::vector<Point> shapePolygon(const GraphicsCommand& c) {
    using K = GraphicsCommand::Kind;
    std::vector<Point> p;
    switch (c.kind) {
        case K::Rect:
            p = {{c.x, c.y}, {c.x + c.x2, c.y}, {c.x + c.x2, c.y + c.y2}, {c.x, c.y + c.y2}};
            break;
        case K::RoundRect: {
            // radius and thickness carry the full width and height of the corner ellipse here.
            // They are halved and capped at half the side: an ellipse 30 wide in a box 20 wide
            // gives rx = min(15, 10) = 10.
            double rx = std::min(c.radius / 2, c.x2 / 2), ry = std::min(c.thickness / 2, c.y2 / 2);
            if (rx <= 0 || ry <= 0) {
                p = {{c.x, c.y}, {c.x + c.x2, c.y}, {c.x + c.x2, c.y + c.y2}, {c.x, c.y + c.y2}};
                break;
            }
            // Clockwise from the top right corner; the straight sides come from joining the end of
            // one arc to the start of the next.
            appendArc(p, c.x + c.x2 - rx, c.y + ry, rx, ry, -90, 90);
            appendArc(p, c.x + c.x2 - rx, c.y + c.y2 - ry, rx, ry, 0, 90);
            appendArc(p, c.x + rx, c.y + c.y2 - ry, rx, ry, 90, 90);
            appendArc(p, c.x + rx, c.y + ry, rx, ry, 180, 90);
            break;
        }
        case K::Circle:
            appendArc(p, c.x, c.y, c.radius, c.radius, 0, 360);
            // A full sweep ends where it began. The repeated point goes, as users of the polygon
            // close it themselves and would otherwise get a side of no length.
            p.pop_back();
            break;
        case K::Ellipse:
            appendArc(p, c.x + c.x2 / 2, c.y + c.y2 / 2, c.x2 / 2, c.y2 / 2, 0, 360);
            p.pop_back();
            break;
        case K::Wedge:
            // Starting at the centre makes the closing side run from the arc's end back to it,
            // which gives both straight edges.
            p.push_back({c.x, c.y});
            appendArc(p, c.x, c.y, c.radius, c.radius, c.startAngle,
                      std::clamp(c.arcAngle, -360.0, 360.0));
            break;
        default:
            break;
    }
    return p;
}

// Counts the sides crossed by a ray going right from the point, over all polygons together. With a
// box 2..8 inside a box 0..10, the point (5, 5) crosses one side of each, so it ends up outside:
// the inner box is a hole.
bool insideEvenOdd(const std::vector<std::vector<Point>>& polys, Point q) {
    bool in = false;
    for (const auto& poly : polys) {
        size_t n = poly.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = poly[i];
            const Point& b = poly[j];
            // One end strictly below and the other not: a vertex shared by two sides is not
            // counted twice, and horizontal sides are skipped, so the division never meets zero.
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
    }
    return in;
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point between the ends. A segment of no length uses t = 0, the
    // distance to its single point.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

uint32_t withAlpha(uint32_t color, double alpha) {
    // Alpha goes into the top byte and replaces whatever the colour had there: 0.5 gives 128, and
    // values outside 0..1 are clamped.
    auto a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    return (a << 24) | (color & 0xFFFFFF);
}

}  // namespace

Graphics& Graphics::operator=(const Graphics& other) {
    if (this == &other) return *this;
    // Shares the drawing and its flattened form instead of copying commands; owner_ is left as it
    // was, since it belongs to this object and not to the content.
    drawing_ = other.drawing_;
    if (owner_) owner_->graphicsChanged();
    return *this;
}

// Call this before any change to the commands. It creates a missing drawing and copies one that
// others hold, so their content stays as it was.
Graphics::Drawing& Graphics::own() {
    if (!drawing_) {
        drawing_ = std::make_shared<Drawing>();
    } else if (drawing_.use_count() > 1) {
        drawing_ = std::make_shared<Drawing>(Drawing{drawing_->commands, nullptr});
    }
    // The flattened form describes the old commands. Dropping it may free it, so a reference from
    // flattened() must not be kept across an edit.
    drawing_->cache.reset();
    return *drawing_;
}

void Graphics::add(GraphicsCommand c) {
    own().commands.push_back(c);
    if (owner_) owner_->graphicsChanged();
}

void Graphics::clear() {
    // Read before the reset, so that clearing an empty drawing does not disturb the owner. Other
    // holders of the drawing keep it.
    const bool wasEmpty = empty();
    drawing_.reset();
    if (!wasEmpty && owner_) owner_->graphicsChanged();
}

void Graphics::append(const Graphics& other) {
    if (other.empty()) return;
    if (empty()) {
        // Nothing to merge with, so the drawing is shared until one side edits it.
        drawing_ = other.drawing_;
    } else {
        auto& mine = own().commands;
        // The appended commands replay after the existing ones, so a pen position, fill or line
        // style still in force carries over into them.
        mine.insert(mine.end(), other.drawing_->commands.begin(), other.drawing_->commands.end());
    }
    if (owner_) owner_->graphicsChanged();
}

const std::vector<GraphicsCommand>& Graphics::commands() const {
    // Lives for the whole program, so the returned reference is valid even without a drawing.
    static const std::vector<GraphicsCommand> kNone;
    return drawing_ ? drawing_->commands : kNone;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
    c.color = color;
    c.alpha = alpha;
    add(c);
}

void Graphics::endFill() {
    add({GraphicsCommand::Kind::EndFill});
}

// A NaN thickness turns strokes off until the next style; 0 or less is a hairline.
void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    GraphicsCommand c{GraphicsCommand::Kind::LineStyle};
    c.thickness = thickness;
    c.color = color;
    c.alpha = alpha;
    add(c);
}

void Graphics::moveTo(double x, double y) {
    GraphicsCommand c{GraphicsCommand::Kind::MoveTo};
    c.x = x;
    c.y = y;
    add(c);
}

void Graphics::lineTo(double x, double y) {
    GraphicsCommand c{GraphicsCommand::Kind::LineTo};
    c.x = x;
    c.y = y;
    add(c);
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    GraphicsCommand c{GraphicsCommand::Kind::CurveTo};
    // x and y hold the control point and x2 and y2 the end point, which becomes the new pen
    // position on replay.
    c.x = controlX;
    c.y = controlY;
    c.x2 = anchorX;
    c.y2 = anchorY;
    add(c);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    GraphicsCommand c{GraphicsCommand::Kind::Rect};
    c.x = x;
    c.y = y;
    c.x2 = width;
    c.y2 = height;
    add(c);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    GraphicsCommand c{GraphicsCommand::Kind::RoundRect};
    c.x = x;
    c.y = y;
    c.x2 = width;
    c.y2 = height;
    c.radius = ellipseWidth;
    // A NaN height means corners as high as they are wide. thickness is borrowed for the height,
    // and a round rectangle does not change the line style.
    c.thickness = std::isnan(ellipseHeight) ? ellipseWidth : ellipseHeight;
    add(c);
}

void Graphics::drawCircle(double x, double y, double radius) {
    GraphicsCommand c{GraphicsCommand::Kind::Circle};
    c.x = x;
    c.y = y;
    c.radius = radius;
    add(c);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    GraphicsCommand c{GraphicsCommand::Kind::Ellipse};
    c.x = x;
    c.y = y;
    c.x2 = width;
    c.y2 = height;
    add(c);
}

void Graphics::drawWedge(double x, double y, double radius, double startAngle, double arcAngle) {
    GraphicsCommand c{GraphicsCommand::Kind::Wedge};
    c.x = x;
    c.y = y;
    c.radius = radius;
    c.startAngle = startAngle;
    c.arcAngle = arcAngle;
    add(c);
}

namespace {

// Every point a command may paint: curves lie within their control points, round shapes within
// their boxes, and a stroke's mitred corner reaches at most five widths out (cairo's miter limit
// of 10); a hairline strokes one unit wide.
Rectangle reachOf(const std::vector<GraphicsCommand>& commands) {
    using K = GraphicsCommand::Kind;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, widest = 0;
    // Without this flag the box would start from (0, 0) and take in the origin even when nothing
    // is drawn there.
    bool any = false;
    auto add = [&](double ax, double ay, double bx, double by) {
        // Sorting the corners lets boxes of negative width or height and lines drawn backwards
        // count properly.
        const double l = std::min(ax, bx), t = std::min(ay, by), r = std::max(ax, bx), b = std::max(ay, by);
        if (!any) {
            x0 = l, y0 = t, x1 = r, y1 = b;
            any = true;
            return;
        }
        x0 = std::min(x0, l), y0 = std::min(y0, t), x1 = std::max(x1, r), y1 = std::max(y1, b);
    };
    Point pen{0, 0};
    for (const GraphicsCommand& c : commands) {
        switch (c.kind) {
            case K::BeginFill:
            case K::EndFill:
                break;
            case K::LineStyle:
                // The widest style in the list pads the whole box, whichever commands it applies
                // to, so the result may be larger than needed but not too small for a thinner
                // line.
                if (!std::isnan(c.thickness)) widest = std::max(widest, c.thickness > 0 ? c.thickness : 1.0);
                break;
            case K::MoveTo:
                // Moving the pen paints nothing, so the target counts only once a line or curve
                // starts from it.
                pen = {c.x, c.y};
                break;
            case K::LineTo:
                add(pen.x, pen.y, c.x, c.y);
                pen = {c.x, c.y};
                break;
            case K::CurveTo:
                add(pen.x, pen.y, c.x, c.y);
                add(c.x, c.y, c.x2, c.y2);
                pen = {c.x2, c.y2};
                break;
            case K::Rect:
            case K::RoundRect:
            case K::Ellipse:
                add(c.x, c.y, c.x + c.x2, c.y + c.y2);
                break;
            case K::Circle:
            case K::Wedge: {
                const double r = std::abs(c.radius);
                add(c.x - r, c.y - r, c.x + r, c.y + r);
                break;
            }
        }
    }
    if (!any) return {};
    // A width of 4 pads by 21, so a box 0..10 becomes x = -21 with width 52. The extra 1 applies
    // without strokes too.
    const double pad = widest * 5 + 1;
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace

// Replays the commands once and keeps the result in the drawing, where copies sharing it find it
// too. Without a drawing it returns a shared empty result, whose bounds are zero.
const Graphics::Flattened& Graphics::flattened() const {
    static const Flattened kNothing;
    if (!drawing_) return kNothing;
    if (drawing_->cache) return *drawing_->cache;
    auto f = std::make_shared<Flattened>();
    using K = GraphicsCommand::Kind;
    bool filling = false;
    uint32_t fillColor = 0;
    double fillAlpha = 1;
    // NaN means no line style yet, so lines drawn before the first one add to a fill but leave no
    // stroke.
    double lineWidth = std::nan("");
    uint32_t lineColor = 0;
    double lineAlpha = 1;
    Point pen{0, 0};
    size_t order = 0;
    // Points into f->fills, which grows only at a BeginFill, where the pointer is taken anew.
    Flattened::Fill* run = nullptr;
    std::vector<Point>* path = nullptr;  // the open subpath of the fill run

    auto stroke = [&](Point a, Point b) {
        if (!std::isnan(lineWidth))
            f->strokes.push_back({a, b, lineWidth, lineColor, lineAlpha, order++});
    };
    auto closeRun = [&] {
        run = nullptr;
        path = nullptr;
    };
    // A subpath opens with its first drawn point and takes the current pen as its start, so
    // callers must move the pen after this call and not before.
    auto pathPoint = [&](Point p) {
        if (!run) return;
        if (!path) {
            run->polygons.emplace_back();
            path = &run->polygons.back();
            path->push_back(pen);
        }
        path->push_back(p);
    };

    for (const GraphicsCommand& c : drawing_->commands) {
        switch (c.kind) {
            case K::BeginFill:
                closeRun();
                filling = true;
                fillColor = c.color;
                fillAlpha = c.alpha;
                // The fill takes its number here, before anything drawn inside it, so strokes made
                // during the run lie above it.
                f->fills.push_back({{}, fillColor, fillAlpha, order++});
                run = &f->fills.back();
                break;
            case K::EndFill:
                closeRun();
                filling = false;
                break;
            case K::LineStyle:
                lineWidth = c.thickness;
                lineColor = c.color;
                lineAlpha = c.alpha;
                break;
            case K::MoveTo:
                pen = {c.x, c.y};
                // The next line opens a new polygon in the same fill, so a second outline inside
                // the first cuts a hole.
                path = nullptr;
                break;
            case K::LineTo: {
                Point to{c.x, c.y};
                stroke(pen, to);
                pathPoint(to);
                pen = to;
                break;
            }
            case K::CurveTo: {
                // from keeps the curve's start, because the loop moves pen along with every chord.
                Point ctl{c.x, c.y}, to{c.x2, c.y2}, from = pen;
                constexpr int kSteps = 16;
                for (int i = 1; i <= kSteps; ++i) {
                    double t = double(i) / kSteps, u = 1 - t;
                    // A quadratic curve cut into 16 chords. From (0, 0) with control (10, 20) to
                    // (20, 0), step 8 has t = 0.5 and gives (10, 10).
                    Point q{u * u * from.x + 2 * u * t * ctl.x + t * t * to.x,
                            u * u * from.y + 2 * u * t * ctl.y + t * t * to.y};
                    stroke(pen, q);
                    pathPoint(q);
                    pen = q;
                }
                break;
            }
            default: {
                std::vector<Point> poly = shapePolygon(c);
                if (poly.empty()) break;
                if (filling && run) {
                    // Adding a polygon may move the others in memory, so the open subpath is let
                    // go first. A later line starts a new one from the pen, which shapes do not
                    // move.
                    path = nullptr;
                    run->polygons.push_back(poly);
                }
                for (size_t i = 0; i + 1 < poly.size(); ++i) stroke(poly[i], poly[i + 1]);
                // Shapes get a stroke on their closing side. A path of lines does not, though its
                // fill is closed by the inside test.
                stroke(poly.back(), poly.front());
                break;
            }
        }
    }

    Rectangle b;
    bool any = false;
    // Merges by hand because Rectangle::unite ignores empty boxes, and a fill point with no
    // padding is just that.
    auto grow = [&](Point p, double pad) {
        Rectangle r{p.x - pad, p.y - pad, 2 * pad, 2 * pad};
        if (!any) {
            b = r;
            any = true;
            return;
        }
        double l = std::min(b.x, r.x), t = std::min(b.y, r.y);
        double rr = std::max(b.right(), r.right()), bb = std::max(b.bottom(), r.bottom());
        b = {l, t, rr - l, bb - t};
    };
    for (const auto& fill : f->fills)
        for (const auto& poly : fill.polygons)
            for (const Point& p : poly) grow(p, 0);
    for (const auto& s : f->strokes) {
        grow(s.a, s.width / 2);
        grow(s.b, s.width / 2);
    }
    f->bounds = b;
    // Both boxes are set before the result is stored, so later calls that find the cache get a
    // complete one.
    f->paint = reachOf(drawing_->commands);
    drawing_->cache = f;
    return *f;
}

Rectangle Graphics::paintBounds() const {
    return flattened().paint;
}

Rectangle Graphics::bounds() const {
    return flattened().bounds;
}

bool Graphics::hitTest(Point p, bool shapeFlag) const {
    const Flattened& f = flattened();
    if (!shapeFlag) {
        // Right and bottom edges count as hits here, unlike in Rectangle::contains, and a box
        // without area is not hit.
        return !f.bounds.isEmpty() && p.x >= f.bounds.x && p.x <= f.bounds.right() &&
               p.y >= f.bounds.y && p.y <= f.bounds.bottom();
    }
    // Alpha plays no part: a fully transparent fill is still hit.
    for (const auto& fill : f.fills)
        if (insideEvenOdd(fill.polygons, p)) return true;
    // Thin lines reach at least 0.5 to each side so that a hairline can be hit; a width of 4
    // reaches 2.
    for (const auto& s : f.strokes)
        if (distanceToSegment(p, s.a, s.b) <= std::max(0.5, s.width / 2)) return true;
    return false;
}

// Gives the colour of the topmost fill or stroke at the point, without blending it with what lies
// below, and 0 where nothing was drawn.
uint32_t Graphics::colorAt(Point p) const {
    const Flattened& f = flattened();
    size_t bestOrder = 0;
    uint32_t best = 0;
    bool found = false;
    for (const auto& fill : f.fills) {
        // found is needed because the first item has order 0, which is not above the initial
        // bestOrder. The order is compared first to spare the costlier geometry test.
        if ((!found || fill.order > bestOrder) && insideEvenOdd(fill.polygons, p)) {
            best = withAlpha(fill.color, fill.alpha);
            bestOrder = fill.order;
            found = true;
        }
    }
    for (const auto& s : f.strokes) {
        // For a filled rectangle with a line style the fill has order 0 and its sides 1 to 4, so a
        // point on the edge gives the line's colour.
        if ((!found || s.order > bestOrder) &&
            distanceToSegment(p, s.a, s.b) <= std::max(0.5, s.width / 2)) {
            best = withAlpha(s.color, s.alpha);
            bestOrder = s.order;
            found = true;
        }
    }
    return best;
}

}  // namespace rt
