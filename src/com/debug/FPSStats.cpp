#include "com/debug/FPSStats.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/StyleSheet.h"
#include "runtime/text/TextField.h"

namespace com::debug {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

struct LineStyle {
    const char* name;
    uint32_t color;
};
constexpr LineStyle kLineStyles[] = {{"fps", FPSStats::kFpsColor}, {"ms", FPSStats::kMsColor},
                                     {"mem", FPSStats::kMemColor}, {"max", FPSStats::kMaxColor},
                                     {"brower", 0x00FFFF},         {"free", 0x00FFFF}};

std::string ColorText(uint32_t rgb) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4) s += digits[(rgb >> shift) & 0xF];
    return s;
}

double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

std::string Num(double v) {
    return rt::Value(v).toString();
}

int64_t NowMs() {
    return rt::EventLoop::current().clock().processMs();
}

}  // namespace

FPSStats::FPSStats(bool bGraphLine) : bGraphLine_(bGraphLine), memorySource_(rt::memoryFigures) {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &FPSStats::onAdded));
}

FPSStats::~FPSStats() = default;

void FPSStats::bindMembers(rt::ClassBinder<FPSStats>&) {}

double FPSStats::FrameRate() const {
    if (rt::Stage* s = stage()) return s->frameRate();
    return rt::EventLoop::current().frameRate();
}

void FPSStats::onAdded(rt::Event& e) {
    if (e.target() != this) return;
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &FPSStats::onAdded));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &FPSStats::onRemoved));

    graphics().clear();
    graphics().beginFill(kBackColor, 1);
    graphics().drawRect(0, 0, kWidth, kHeight);
    graphics().endFill();

    auto sheet = std::make_shared<rt::StyleSheet>();
    for (const auto& s : kLineStyles) {
        sheet->setStyle(std::string(".") + s.name, {{"color", ColorText(s.color)},
                                                    {"fontSize", 9},
                                                    {"fontFamily", "_sans"},
                                                    {"leading", -2}});
    }
    text_ = std::make_shared<rt::TextField>();
    text_->setWidth(kWidth);
    text_->setHeight(kTextHeight);
    text_->setSelectable(false);
    text_->setMouseEnabled(false);
    text_->setMultiline(true);
    text_->setStyleSheet(sheet);
    addChild(text_);

    graph_ = std::make_shared<rt::BitmapData>(kWidth, kGraphHeight, false, kOpaque | kBackColor);
    bitmap_ = std::make_shared<rt::Bitmap>(graph_);
    bitmap_->setY(kTextHeight);
    addChildAt(bitmap_, 0);

    lastSampleMs_ = prevFrameMs_ = NowMs();
    frames_ = 0;
    ShowLines();
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FPSStats::onEnterFrame));
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &FPSStats::onClick));
}

void FPSStats::onRemoved(rt::Event& e) {
    if (e.target() != this) return;
    removeEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener(this, &FPSStats::onRemoved));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &FPSStats::onEnterFrame));
    removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &FPSStats::onClick));
    graphics().clear();
    if (text_) removeChild(text_.get());
    if (bitmap_) removeChild(bitmap_.get());
    if (graph_) graph_->dispose();
    text_.reset();
    bitmap_.reset();
    graph_.reset();
    // Shown again, it draws itself afresh.
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener(this, &FPSStats::onAdded));
}

void FPSStats::onEnterFrame(rt::Event&) {
    const int64_t now = NowMs();
    const int64_t frameMs = now - prevFrameMs_;
    if (now - lastSampleMs_ > 1000) {
        lastSampleMs_ = now;
        const rt::MemoryFigures m = memorySource_ ? memorySource_() : rt::MemoryFigures{};
        memory_ = Round2(static_cast<double>(m.inUse) * 9.54e-7);
        memoryMax_ = std::max(memoryMax_, memory_);
        const double rate = FrameRate();
        if (bGraphLine_) {
            privateMemory_ = Round2(static_cast<double>(m.privateBytes) / 1048576.0);
            freeMemory_ = Round2(static_cast<double>(m.free) / 1048576.0);
            DrawGraph(frames_, rate, frameMs);
            browser_ = "Brower: " + Num(privateMemory_);
            free_ = "Free: " + Num(freeMemory_);
        }
        fps_ = "FPS: " + std::to_string(frames_) + " / " + Num(rate);
        mem_ = "MEM: " + Num(memory_);
        max_ = "MAX: " + Num(memoryMax_);
        frames_ = 0;
    }
    ++frames_;
    if (bGraphLine_) ms_ = "MS: " + std::to_string(frameMs);
    prevFrameMs_ = now;
    ShowLines();
}

void FPSStats::DrawGraph(int32_t iFrames, double iFrameRate, int64_t iFrameMs) {
    if (!graph_) return;
    const int32_t column = kWidth - 1;
    graph_->scroll(-1, 0);
    graph_->fillRect({static_cast<double>(column), 0, 1, static_cast<double>(kGraphHeight)},
                     kOpaque | kBackColor);
    const double full = kGraphHeight;
    const double fpsHeight =
        iFrameRate > 0 ? std::min(full, static_cast<double>(iFrames) / iFrameRate * full) : 0;
    const double msHeight = static_cast<double>(iFrameMs) / 2.0;
    const double memHeight = std::min(full, std::sqrt(std::sqrt(memory_ * 5000))) - 2;
    const double maxHeight = std::min(full, std::sqrt(std::sqrt(memoryMax_ * 5000))) - 2;
    // Heights count up from the bottom row; a point outside the graph is not drawn.
    auto plot = [&](double height, uint32_t color) {
        const auto h = static_cast<int32_t>(std::trunc(height));
        graph_->setPixel(column, kGraphHeight - h, color);
    };
    plot(fpsHeight, kFpsColor);
    plot(msHeight, kMsColor);
    plot(memHeight, kMemColor);
    plot(maxHeight, kMaxColor);
}

void FPSStats::ShowLines() {
    if (!text_) return;
    const std::string* lines[] = {&fps_, &ms_, &mem_, &max_, &browser_, &free_};
    std::string markup;
    for (size_t i = 0; i < std::size(lines); ++i) {
        markup += std::string("<p class=\"") + kLineStyles[i].name + "\">" +
                  rt::escapeHtml(*lines[i]) + "</p>";
    }
    text_->setHtmlText(markup);
}

void FPSStats::onClick(rt::Event&) {
    rt::Stage* s = stage();
    if (!s) return;
    const double rate = s->frameRate();
    const bool lower = mouseY() / kHeight > 0.5;
    // A rate of zero would stop the frames for good.
    s->setFrameRate(lower ? std::max(1.0, rate - 1) : rate + 1);
    fps_ = "FPS: " + std::to_string(frames_) + " / " + Num(s->frameRate());
    ShowLines();
}

}  // namespace com::debug
