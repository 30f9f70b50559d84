// The think-time ring's radial countdown: a mask over the ring's light clip that clears clockwise
// from 12 o'clock as the time passes, redrawn on every display frame while it runs, with an update
// record each frame and a finish record on the first frame at or after the full time. It shows the
// time only; it decides nothing about the turn. It takes no touches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Value.h"

namespace modules::poker {

class TXHGCDTimeMask : public rt::Sprite {
    RT_OBJECT(TXHGCDTimeMask, rt::Sprite)

public:
    using RecordFun = std::function<void(const rt::Json&)>;
    using LineFun = std::function<void(const std::string&)>;
    // 12 o'clock on screen, where y grows downward and angles grow clockwise.
    static constexpr double kStartAngle = -1.5707963267948966;

    // ---- lifecycle -----------------------------------------------------------------------
    // Masks `mRingClip` and sits just above it in its parent. A missing clip leaves the mask
    // unattached: a debug line, and every later call does nothing. The frame updates belong to
    // `owner` (null: the running code's owner), so that owner's release stops them.
    static std::shared_ptr<TXHGCDTimeMask> Create(std::shared_ptr<rt::DisplayObject> mRingClip,
                                                  RecordFun mFinishFun = {},
                                                  LineFun mDebugFun = {}, LineFun mReportFun = {},
                                                  const void* owner = nullptr);
    // Made by Create only (it needs its own shared pointer to join the parent).
    TXHGCDTimeMask(RecordFun mFinishFun, LineFun mDebugFun, LineFun mReportFun,
                   const void* owner);
    ~TXHGCDTimeMask() override;
    static void bindMembers(rt::ClassBinder<TXHGCDTimeMask>& b);
    void Dispose(std::string_view sName);

    // ---- the countdown -------------------------------------------------------------------
    // Starts over the full ring for iTime ms in iSteps equal phases; bRun redraws every frame.
    void StartRun(double iTime, bool bRun = true, RecordFun mUpdateFun = {}, int32_t iSteps = 0,
                  rt::Json mExtendInfo = {});
    // One redraw, with the update or the finish record.
    void DoUpdate();
    // Hides the whole ring and stops, without a finish record.
    void DoCDTimeFinish();
    // Centres the mask on the ring again after it moved; bRestart goes on with the running time.
    void SetMaskPos(std::shared_ptr<rt::DisplayObject> mRingClip, bool bRestart = false);
    bool running() const { return g_bIsRun; }

    // ---- reading (the view and tests) ----------------------------------------------------
    const std::shared_ptr<rt::Shape>& MaskShape() const { return g_mShape; }
    double HalfWidth() const { return g_iW; }
    double HalfHeight() const { return g_iH; }

private:
    void Attach(std::shared_ptr<rt::DisplayObject> mRingClip);
    void CenterOn(const rt::DisplayObject& mRingClip);
    void SetFrameListen(bool bAdd);
    // Where the ray at angle `a` leaves the rectangle, past boundary entry `iEntry`.
    rt::Point EdgePoint(size_t iEntry, double a) const;
    void Debug(const std::string& sMeg) const;

    rt::EventLoop& loop_;
    const void* owner_;
    std::shared_ptr<rt::DisplayObject> g_mRingClip;
    std::shared_ptr<rt::Shape> g_mShape;
    double g_iW = 0;
    double g_iH = 0;
    std::vector<rt::Point> g_aCorners;
    std::vector<double> g_aAngles;
    double g_iTotalTime = 0;
    int64_t g_iBeginTime = 0;
    bool g_bIsRun = false;
    int32_t g_iStatus = 0;
    std::vector<double> g_aStepTimes;
    rt::Json g_mExtendInfo;
    RecordFun g_mFinishFun;
    RecordFun g_mUpdateFun;
    LineFun g_mDebugFun;
    LineFun g_mReportFun;  // kept for the callers' symmetry; nothing is reported
    rt::EventLoop::HandlerId frameHandler_ = 0;
};

}  // namespace modules::poker
