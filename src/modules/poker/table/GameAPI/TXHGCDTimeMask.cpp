/*
 * Shows a countdown by masking a ring clip with a shape that loses a growing wedge as time passes.
 * Create builds the mask and attaches it to the ring; StartRun draws the full shape, notes the
 * start time and adds a frame handler, which calls DoUpdate to redraw and report the current step.
 * At the total time the shape is cleared, the handler removed and the finish function called.
 * g_mShape exists only while attached, and StartRun, DoUpdate and SetMaskPos do nothing without
 * it.
 */
#include "modules/poker/table/GameAPI/TXHGCDTimeMask.h"

#include <cmath>
#include <numbers>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/kernel/OwnerScope.h"

namespace modules::poker {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr uint32_t kMaskColor = 0xFF0000;

}  // namespace

std::shared_ptr<TXHGCDTimeMask> TXHGCDTimeMask::Create(std::shared_ptr<rt::DisplayObject> mRingClip,
                                                       RecordFun mFinishFun, LineFun mDebugFun,
                                                       LineFun mReportFun, const void* owner) {
    // Attaching is a second step because it calls shared_from_this, which does not work inside a
    // constructor.
    auto mask = std::make_shared<TXHGCDTimeMask>(std::move(mFinishFun), std::move(mDebugFun),
                                                 std::move(mReportFun), owner);
    mask->Attach(std::move(mRingClip));
    return mask;
}

TXHGCDTimeMask::TXHGCDTimeMask(RecordFun mFinishFun, LineFun mDebugFun, LineFun mReportFun,
                               const void* owner)
    : loop_(rt::EventLoop::current()),
      owner_(rt::ownerOrCurrent(owner)),
      g_mFinishFun(std::move(mFinishFun)),
      g_mDebugFun(std::move(mDebugFun)),
      g_mReportFun(std::move(mReportFun)) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

TXHGCDTimeMask::~TXHGCDTimeMask() {
    SetFrameListen(false);
}

void TXHGCDTimeMask::bindMembers(rt::ClassBinder<TXHGCDTimeMask>& b) {
    b.property("running", &TXHGCDTimeMask::running);
}

void TXHGCDTimeMask::Attach(std::shared_ptr<rt::DisplayObject> mRingClip) {
    if (!mRingClip) {
        Debug("Proc == TXHGCDTimeMask Error : no ring clip");
        return;
    }
    g_mShape = std::make_shared<rt::Shape>();
    addChild(g_mShape);
    rt::DisplayObjectContainer* parent = mRingClip->parent();
    // Measured in the parent's coordinates, because the mask becomes a child of that same parent.
    // The half sizes are taken only here; SetMaskPos moves the mask but does not resize it.
    const rt::Rectangle r = mRingClip->getBounds(parent);
    g_iW = r.width / 2;
    g_iH = r.height / 2;
    // Top left, bottom left, bottom right, top right, with y growing downwards; DoUpdate and
    // EdgePoint rely on this order.
    g_aCorners = {{-g_iW, -g_iH}, {-g_iW, g_iH}, {g_iW, g_iH}, {g_iW, -g_iH}};
    g_aAngles.clear();
    for (const rt::Point& p : g_aCorners) g_aAngles.push_back(std::atan2(p.y, p.x));
    // Keeps the angles falling from entry to entry: for a square ring the top-left corner goes
    // from -3π/4 to 5π/4, ahead of 3π/4, π/4 and -π/4.
    g_aAngles[0] += kTwoPi;
    // A fifth angle without a corner, for the stretch of the top edge before the top-right corner
    // is passed.
    g_aAngles.push_back(kStartAngle);
    mRingClip->setMask(g_mShape);
    g_mRingClip = std::move(mRingClip);
    CenterOn(*g_mRingClip);
    if (parent) parent->addChildAt(shared_from_this(), parent->getChildIndex(g_mRingClip.get()) + 1);
}

void TXHGCDTimeMask::CenterOn(const rt::DisplayObject& mRingClip) {
    const rt::Rectangle r = mRingClip.getBounds(mRingClip.parent());
    setX(r.x + r.width / 2);
    setY(r.y + r.height / 2);
}

void TXHGCDTimeMask::StartRun(double iTime, bool bRun, RecordFun mUpdateFun, int32_t iSteps,
                              rt::Json mExtendInfo) {
    if (!g_mShape) return;
    g_mUpdateFun = std::move(mUpdateFun);
    g_iTotalTime = iTime;
    g_mExtendInfo = std::move(mExtendInfo);
    g_aStepTimes.clear();
    // Start time of each step in milliseconds: 12000 in 3 steps gives 0, 4000 and 8000. With no
    // steps the list stays empty and the status stays 0.
    for (int32_t k = 0; k < iSteps; ++k) g_aStepTimes.push_back(iTime / iSteps * k);
    g_iStatus = 0;
    // The clock starts here even when bRun is false; the ring then stays full until SetMaskPos
    // with bRestart adds the frame handler.
    g_iBeginTime = loop_.getTimer();
    g_bIsRun = true;
    rt::Graphics& g = g_mShape->graphics();
    g.clear();
    g.beginFill(kMaskColor);
    g.drawRect(-g_iW, -g_iH, 2 * g_iW, 2 * g_iH);
    g.endFill();
    SetFrameListen(false);
    if (bRun) SetFrameListen(true);
}

void TXHGCDTimeMask::DoUpdate() {
    if (!g_mShape) return;
    const double e = static_cast<double>(loop_.getTimer() - g_iBeginTime);
    const double left = (g_iTotalTime - e) / 1000;
    if (e >= g_iTotalTime) {
        // Removes the frame handler before the finish call, so one run finishes once. A total time
        // of 0 also ends here, before the division below.
        DoCDTimeFinish();
        if (g_mFinishFun) {
            RecordFun finish = g_mFinishFun;  // the callback may dispose the mask
            finish({{"mExtendInfo", g_mExtendInfo}, {"iLeftTime", left}});
        }
        return;
    }
    const double a = kTwoPi * e / g_iTotalTime + kStartAngle;
    rt::Graphics& g = g_mShape->graphics();
    g.clear();
    g.beginFill(kMaskColor);
    // Outlines what is left: from the centre to the top middle, through the corners the hand has
    // not passed, to the hand's point on the edge and back. On a square ring at angle 0, three
    // corners are still ahead and entry 3 puts the point at (g_iW, 0).
    g.moveTo(0, 0);
    g.lineTo(0, -g_iH);
    for (size_t i = 0; i < g_aAngles.size(); ++i) {
        if (g_aAngles[i] > a) {
            g.lineTo(g_aCorners[i].x, g_aCorners[i].y);
            continue;
        }
        const rt::Point p = EdgePoint(i, a);
        g.lineTo(p.x, p.y);
        break;
    }
    g.lineTo(0, 0);
    g.endFill();

    if (!g_aStepTimes.empty()) {
        const size_t last = g_aStepTimes.size() - 1;
        // The last step has no end time in the list, so it is tested apart. With starts 0, 4000
        // and 8000, an elapsed 5000 gives status 1 and 9000 gives 2.
        if (e >= g_aStepTimes[last]) {
            g_iStatus = static_cast<int32_t>(last);
        } else {
            for (size_t k = 0; k < last; ++k) {
                if (g_aStepTimes[k] <= e && e <= g_aStepTimes[k + 1]) {
                    g_iStatus = static_cast<int32_t>(k);
                    break;
                }
            }
        }
    }
    if (g_mUpdateFun) {
        // Called through a copy, since the callback may dispose the mask or start a new run, which
        // replaces the member.
        RecordFun update = g_mUpdateFun;
        update({{"iStatus", g_iStatus}, {"mExtendInfo", g_mExtendInfo}, {"iLeftTime", left}});
    }
}

// A point at angle a has y / x = tan(a), so fixing the coordinate of the edge gives the other one.
// The entry must be the first whose angle is not above a, as that tells which edge the hand is on.
rt::Point TXHGCDTimeMask::EdgePoint(size_t iEntry, double a) const {
    switch (iEntry) {
        case 1:  // left edge
            return {-g_iW, std::tan(a) * -g_iW};
        case 2:  // bottom edge
            return {g_iH / std::tan(a), g_iH};
        case 3:  // right edge
            return {g_iW, std::tan(a) * g_iW};
        default:  // top edge, before the top-left corner or after the top-right one
            return {-g_iH / std::tan(a), -g_iH};
    }
}

// Ends the run without calling the finish function; the shape stays attached, so StartRun can be
// used again.
void TXHGCDTimeMask::DoCDTimeFinish() {
    if (!g_mShape) return;
    g_mShape->graphics().clear();
    SetFrameListen(false);
    g_bIsRun = false;
}

void TXHGCDTimeMask::SetMaskPos(std::shared_ptr<rt::DisplayObject> mRingClip, bool bRestart) {
    if (!mRingClip) {
        Debug("Proc == SetMaskPos Error : no ring clip");
        return;
    }
    if (!g_mShape) return;
    if (mRingClip != g_mRingClip) {
        // The old ring gives up the shape before the new one takes it.
        if (g_mRingClip) g_mRingClip->setMask(nullptr);
        mRingClip->setMask(g_mShape);
        g_mRingClip = std::move(mRingClip);
    }
    CenterOn(*g_mRingClip);
    // Only a running ring goes on: a stopped or finished one would otherwise finish again at
    // once and show the time-out of a turn that is over.
    if (bRestart && g_bIsRun) {
        // Renews only the frame handler; the start time stays, so the countdown goes on from where
        // it was.
        SetFrameListen(false);
        SetFrameListen(true);
    }
}

void TXHGCDTimeMask::SetFrameListen(bool bAdd) {
    if (!bAdd) {
        if (frameHandler_) loop_.removeFrameHandler(frameHandler_);
        frameHandler_ = 0;
        return;
    }
    // An id of 0 means no handler, so adding twice still leaves one.
    if (frameHandler_) return;
    // Run as the owner too, so that what the records' callbacks schedule stays the owner's.
    rt::OwnerScope scope(owner_);
    // The weak pointer keeps the loop from holding the mask alive, while the lock inside the
    // handler keeps it alive until DoUpdate returns, even if a callback disposes it.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    frameHandler_ = loop_.addFrameHandler(
        [weak] {
            if (auto self = weak.lock()) static_cast<TXHGCDTimeMask&>(*self).DoUpdate();
        },
        owner_);
}

void TXHGCDTimeMask::Dispose(std::string_view sName) {
    Debug("Proc == Dispose  Name : " + std::string(sName));
    auto keep = weak_from_this().lock();  // the parent may hold the last reference
    if (rt::DisplayObjectContainer* p = parent()) p->removeChild(this);
    SetFrameListen(false);
    if (g_mShape) {
        g_mShape->graphics().clear();
        removeChild(g_mShape.get());
        g_mShape.reset();
    }
    if (g_mRingClip) {
        // Without its mask the ring is drawn whole again.
        g_mRingClip->setMask(nullptr);
        g_mRingClip.reset();
    }
    g_bIsRun = false;
    g_mFinishFun = nullptr;
    g_mUpdateFun = nullptr;
    g_mDebugFun = nullptr;
    g_mReportFun = nullptr;
}

void TXHGCDTimeMask::Debug(const std::string& sMeg) const {
    if (g_mDebugFun) g_mDebugFun(sMeg);
}

}  // namespace modules::poker
