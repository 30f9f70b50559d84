// A small developer overlay: the frame rate, the frame time and the memory in use, sampled once a
// second, with a scrolling graph of them under the figures. A press on its upper half raises the
// platform's frame rate by one, on its lower half lowers it. It is no view of the program: a
// plain sprite that draws itself while it is on the display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/io/Memory.h"

namespace rt {
class Bitmap;
class BitmapData;
class TextField;
}  // namespace rt

namespace com::debug {

class FPSStats : public rt::Sprite {
    RT_OBJECT(FPSStats, rt::Sprite)

public:
    // ---- layout and colours (0xRRGGBB) ---------------------------------------------------
    static constexpr int32_t kWidth = 70;
    static constexpr int32_t kHeight = 130;
    static constexpr int32_t kTextHeight = 80;
    static constexpr int32_t kGraphHeight = kHeight - kTextHeight;
    static constexpr uint32_t kBackColor = 0x000033;
    static constexpr uint32_t kFpsColor = 0xFFFF00;
    static constexpr uint32_t kMsColor = 0x00FF00;
    static constexpr uint32_t kMemColor = 0x00FFFF;
    static constexpr uint32_t kMaxColor = 0xFF0070;

    // ---- lifecycle -----------------------------------------------------------------------
    explicit FPSStats(bool bGraphLine = true);
    ~FPSStats() override;
    static void bindMembers(rt::ClassBinder<FPSStats>& b);

    // Where the memory figures come from; the process's own by default.
    using MemorySource = std::function<rt::MemoryFigures()>;
    void setMemorySource(MemorySource source) { memorySource_ = std::move(source); }

    // ---- what it shows (for readers and tests) -------------------------------------------
    const std::string& fpsLine() const { return fps_; }
    const std::string& msLine() const { return ms_; }
    const std::string& memLine() const { return mem_; }
    const std::string& maxLine() const { return max_; }
    const std::string& browserLine() const { return browser_; }
    const std::string& freeLine() const { return free_; }
    std::shared_ptr<rt::TextField> text() const { return text_; }
    std::shared_ptr<rt::BitmapData> graph() const { return graph_; }

private:
    void onAdded(rt::Event& e);
    void onRemoved(rt::Event& e);
    void onEnterFrame(rt::Event& e);
    void onClick(rt::Event& e);
    void DrawGraph(int32_t iFrames, double iFrameRate, int64_t iFrameMs);
    void ShowLines();
    double FrameRate() const;

    bool bGraphLine_;
    MemorySource memorySource_;
    std::shared_ptr<rt::TextField> text_;
    std::shared_ptr<rt::BitmapData> graph_;
    std::shared_ptr<rt::Bitmap> bitmap_;
    int32_t frames_ = 0;
    int64_t lastSampleMs_ = 0;
    int64_t prevFrameMs_ = 0;
    double memory_ = 0;
    double memoryMax_ = 0;
    double privateMemory_ = 0;
    double freeMemory_ = 0;
    std::string fps_ = "FPS:";
    std::string ms_ = "MS:";
    std::string mem_ = "MEM:";
    std::string max_ = "MAX:";
    std::string browser_ = "Brower:";
    std::string free_ = "Free:";
};

}  // namespace com::debug
