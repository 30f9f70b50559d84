#include "runtime/render/StageRenderer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

#include <cairo.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/TextDrawing.h"

namespace rt {

namespace {

void setSource(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                          (rgb & 0xff) / 255.0, alpha);
}

uint32_t premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) | pre(p & 0xff);
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    auto un = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
    return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

// Applies `m` when the result still has an area: an object scaled to nothing along an axis (a
// progress bar at 0) draws nothing, and handing cairo such a matrix would put the context in an
// error state that silently drops everything drawn after it in the frame.
bool applyMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm, current, product;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_get_matrix(cr, &current);
    cairo_matrix_multiply(&product, &cm, &current);
    if (cairo_matrix_invert(&product) != CAIRO_STATUS_SUCCESS) return false;
    cairo_transform(cr, &cm);
    return true;
}

class Painter {
public:
    Painter(cairo_t* cr, const RenderOptions& options) : cr_(cr), options_(options) {}

    void paint(const DisplayObject& d) {
        if (!d.visible() || d.alpha() <= 0) return;
        cairo_save(cr_);
        if (!applyMatrix(cr_, d.matrix())) {
            cairo_restore(cr_);
            return;
        }
        if (const auto& mask = d.mask()) clipToMask(d, *mask);
        bool group = d.alpha() < 1;
        if (group) cairo_push_group(cr_);
        paintContent(d);
        if (group) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, d.alpha());
        }
        cairo_restore(cr_);
    }

    // The object's content and children in its own coordinates (BitmapData.draw ignores the
    // source's own place and look).
    void paintUntransformed(const DisplayObject& d) { paintContent(d); }

    void paintChildren(const DisplayObjectContainer& c) {
        // A child in use as a mask is not drawn: it only clips the object it masks.
        for (const auto& child : c.children())
            if (!child->isMask()) paint(*child);
    }

private:
    void clipToMask(const DisplayObject& owner, const DisplayObject& mask) {
        // The mask's bounds in the owner's coordinates: enough to see what a mask hides.
        Rectangle r = mask.getBounds(&owner);
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);
    }

    void paintContent(const DisplayObject& d) {
        if (const auto* bmp = dynamic_cast<const Bitmap*>(&d)) {
            paintBitmap(*bmp);
            return;
        }
        if (const auto* shape = dynamic_cast<const Shape*>(&d)) {
            paintGraphics(shape->graphics());
            return;
        }
        if (const auto* button = dynamic_cast<const SimpleButton*>(&d)) {
            if (auto state = button->currentState()) paint(*state);
            return;
        }
        if (paintTextField(cr_, d)) return;
        paintTextLine(cr_, d);
        if (const auto* sprite = dynamic_cast<const Sprite*>(&d)) paintGraphics(sprite->graphics());
        if (d.isContainer()) paintChildren(static_cast<const DisplayObjectContainer&>(d));
        if (options_.clipBoxes && dynamic_cast<const MovieClip*>(&d)) paintClipBox(d);
    }

    void paintClipBox(const DisplayObject& d) {
        Rectangle r = d.localBounds();
        if (r.isEmpty()) return;
        cairo_save(cr_);
        cairo_rectangle(cr_, r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1);
        cairo_set_line_width(cr_, 1);
        setSource(cr_, 0x00ff66, 0.6);
        cairo_stroke(cr_);
        cairo_restore(cr_);
        if (!d.name().empty()) paintLabel(cr_, d.name(), r.x + 2, r.y + 1, 9, 0x00ff66);
    }

    void paintBitmap(const Bitmap& bmp) {
        const auto& data = bmp.bitmapData();
        if (!data || data->disposed()) return;
        int32_t w = data->width(), h = data->height();
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(img);
        unsigned char* base = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img);
        const auto& px = data->pixels();
        for (int32_t y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * stride);
            for (int32_t x = 0; x < w; ++x) {
                uint32_t p = px[static_cast<size_t>(y) * w + x];
                row[x] = premultiply(data->transparent() ? p : (p | 0xff000000u));
            }
        }
        cairo_surface_mark_dirty(img);
        cairo_set_source_surface(cr_, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_),
                                 bmp.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_paint(cr_);
        cairo_surface_destroy(img);
    }

    void paintGraphics(const Graphics& g) {
        // Replays the commands: a fill collects the shapes drawn until endFill (or the next fill);
        // strokes are drawn as each shape is added.
        bool filling = false;
        uint32_t fillColor = 0;
        double fillAlpha = 1;
        bool stroking = false;
        uint32_t lineColor = 0;
        double lineAlpha = 1, lineWidth = 1;
        std::vector<cairo_path_t*> pending;

        auto strokeCurrent = [&] {
            if (!stroking) return;
            cairo_save(cr_);
            setSource(cr_, lineColor, lineAlpha);
            cairo_set_line_width(cr_, lineWidth > 0 ? lineWidth : 1);
            cairo_stroke_preserve(cr_);
            cairo_restore(cr_);
        };
        auto addShape = [&](const std::function<void()>& trace) {
            cairo_new_path(cr_);
            trace();
            strokeCurrent();
            if (filling) pending.push_back(cairo_copy_path(cr_));
            cairo_new_path(cr_);
        };
        auto flushFill = [&] {
            if (filling && !pending.empty()) {
                cairo_save(cr_);
                cairo_new_path(cr_);
                for (cairo_path_t* p : pending) cairo_append_path(cr_, p);
                cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
                setSource(cr_, fillColor, fillAlpha);
                cairo_fill(cr_);
                cairo_restore(cr_);
            }
            for (cairo_path_t* p : pending) cairo_path_destroy(p);
            pending.clear();
        };
        // An open path from moveTo/lineTo/curveTo, traced as one shape when it ends.
        std::vector<std::function<void()>> segs;
        auto endPath = [&] {
            if (!segs.empty()) {
                addShape([&] {
                    for (const auto& seg : segs) seg();
                });
            }
            segs.clear();
        };

        double curX = 0, curY = 0;
        for (const GraphicsCommand& c : g.commands()) {
            switch (c.kind) {
                case GraphicsCommand::Kind::BeginFill:
                    endPath();
                    flushFill();
                    filling = true;
                    fillColor = c.color;
                    fillAlpha = c.alpha;
                    break;
                case GraphicsCommand::Kind::EndFill:
                    endPath();
                    flushFill();
                    filling = false;
                    break;
                case GraphicsCommand::Kind::LineStyle:
                    endPath();
                    stroking = !std::isnan(c.thickness);
                    lineColor = c.color;
                    lineAlpha = c.alpha;
                    lineWidth = c.thickness;
                    break;
                case GraphicsCommand::Kind::MoveTo:
                    endPath();
                    curX = c.x;
                    curY = c.y;
                    segs.push_back([this, x = c.x, y = c.y] { cairo_move_to(cr_, x, y); });
                    break;
                case GraphicsCommand::Kind::LineTo:
                    if (segs.empty()) {
                        segs.push_back([this, x = curX, y = curY] { cairo_move_to(cr_, x, y); });
                    }
                    segs.push_back([this, x = c.x, y = c.y] { cairo_line_to(cr_, x, y); });
                    curX = c.x;
                    curY = c.y;
                    break;
                case GraphicsCommand::Kind::CurveTo: {
                    if (segs.empty()) {
                        segs.push_back([this, x = curX, y = curY] { cairo_move_to(cr_, x, y); });
                    }
                    // A quadratic segment as the cubic cairo draws.
                    double x0 = curX, y0 = curY, qx = c.x, qy = c.y, x1 = c.x2, y1 = c.y2;
                    segs.push_back([=, this] {
                        cairo_curve_to(cr_, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0),
                                       x1 + 2.0 / 3 * (qx - x1), y1 + 2.0 / 3 * (qy - y1), x1, y1);
                    });
                    curX = x1;
                    curY = y1;
                    break;
                }
                case GraphicsCommand::Kind::Rect:
                    endPath();
                    addShape([&] { cairo_rectangle(cr_, c.x, c.y, c.x2, c.y2); });
                    break;
                case GraphicsCommand::Kind::RoundRect:
                    endPath();
                    addShape([&] { roundRect(c.x, c.y, c.x2, c.y2, c.radius / 2); });
                    break;
                case GraphicsCommand::Kind::Circle:
                    endPath();
                    addShape([&] {
                        cairo_new_sub_path(cr_);
                        cairo_arc(cr_, c.x, c.y, c.radius, 0, 2 * std::numbers::pi);
                        cairo_close_path(cr_);
                    });
                    break;
                case GraphicsCommand::Kind::Ellipse:
                    endPath();
                    addShape([&] {
                        if (c.x2 <= 0 || c.y2 <= 0) return;
                        cairo_save(cr_);
                        cairo_translate(cr_, c.x + c.x2 / 2, c.y + c.y2 / 2);
                        cairo_scale(cr_, c.x2 / 2, c.y2 / 2);
                        cairo_new_sub_path(cr_);
                        cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
                        cairo_close_path(cr_);
                        cairo_restore(cr_);
                    });
                    break;
                case GraphicsCommand::Kind::Wedge:
                    endPath();
                    addShape([&] {
                        double a0 = c.startAngle * std::numbers::pi / 180;
                        double a1 = (c.startAngle + c.arcAngle) * std::numbers::pi / 180;
                        cairo_move_to(cr_, c.x, c.y);
                        if (c.arcAngle >= 0)
                            cairo_arc(cr_, c.x, c.y, c.radius, a0, a1);
                        else
                            cairo_arc_negative(cr_, c.x, c.y, c.radius, a0, a1);
                        cairo_close_path(cr_);
                    });
                    break;
            }
        }
        endPath();
        flushFill();
    }

    void roundRect(double x, double y, double w, double h, double r) {
        r = std::min({r, w / 2, h / 2});
        if (r <= 0) {
            cairo_rectangle(cr_, x, y, w, h);
            return;
        }
        const double pi = std::numbers::pi;
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
        cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
        cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
        cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr_);
    }

    cairo_t* cr_;
    const RenderOptions& options_;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws into a fresh surface; the caller destroys it.
cairo_surface_t* renderSurface(const DisplayObject& object, int32_t width, int32_t height,
                               const RenderOptions& options) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    setSource(cr, options.background & 0xffffff, ((options.background >> 24) & 0xff) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Painter painter(cr, options);
    if (const auto* stage = dynamic_cast<const Stage*>(&object)) {
        painter.paintChildren(*stage);
    } else {
        // Place the object as it stands: the transforms of its ancestors, then its own.
        const DisplayObject* up = object.parent();
        bool shown = true;
        double alpha = 1;
        for (const DisplayObject* a = up; a; a = a->parent()) {
            shown = shown && a->visible();
            alpha *= a->alpha();
        }
        if (shown && alpha > 0 && (!up || applyMatrix(cr, up->concatenatedMatrix()))) {
            if (alpha < 1) cairo_push_group(cr);
            painter.paint(object);
            if (alpha < 1) {
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, alpha);
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

std::shared_ptr<BitmapData> renderToBitmap(const DisplayObject& object, int32_t width,
                                           int32_t height, const RenderOptions& options) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    cairo_surface_t* surface = renderSurface(object, width, height, options);
    auto out = std::make_shared<BitmapData>(width, height, true, 0);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto& px = out->mutablePixels();
    for (int32_t y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < width; ++x) {
            px[static_cast<size_t>(y) * width + x] = unpremultiply(row[x]);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

bool renderToPng(const DisplayObject& object, const std::filesystem::path& path, int32_t width,
                 int32_t height, std::string* error, const RenderOptions& options) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    cairo_surface_t* surface = renderSurface(object, width, height, options);
    std::vector<unsigned char> png;
    cairo_status_t st = cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    auto failWith = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (st != CAIRO_STATUS_SUCCESS) return failWith(cairo_status_to_string(st));

    std::error_code ec;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
        return failWith("there is no folder " + path.parent_path().string());
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        f.close();
        if (!f) {
            std::filesystem::remove(tmp, ec);
            return failWith("cannot write " + tmp.string());
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return failWith("cannot rename to " + path.string());
    }
    return true;
}

void installBitmapDrawHandler() {
    BitmapData::setDrawHandler([](BitmapData& dest, const DisplayObject& source,
                                  const Matrix& matrix, const Rectangle* clipRect, bool) {
        int32_t w = dest.width(), h = dest.height();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(surface);
        unsigned char* base = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        auto& px = dest.mutablePixels();
        for (int32_t y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * stride);
            for (int32_t x = 0; x < w; ++x)
                row[x] = premultiply(px[static_cast<size_t>(y) * w + x]);
        }
        cairo_surface_mark_dirty(surface);
        cairo_t* cr = cairo_create(surface);
        if (clipRect) {
            cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
            cairo_clip(cr);
        }
        if (applyMatrix(cr, matrix)) {
            RenderOptions options;
            options.clipBoxes = false;
            Painter(cr, options).paintUntransformed(source);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        for (int32_t y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * stride);
            for (int32_t x = 0; x < w; ++x) {
                uint32_t p = unpremultiply(row[x]);
                if (!dest.transparent()) p |= 0xff000000u;
                px[static_cast<size_t>(y) * w + x] = p;
            }
        }
        cairo_surface_destroy(surface);
    });
}

bool writeStageSnapshot(const Stage& stage, const std::filesystem::path& path, std::string* error,
                        const RenderOptions& options) {
    return renderToPng(stage, path, stage.stageWidth(), stage.stageHeight(), error, options);
}

}  // namespace rt
