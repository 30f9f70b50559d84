/*
 * Hands the base countdown a debug function that is never empty, while the report function and the
 * owner pass through unchanged, so an empty report function stays empty.
 */
#include "modules/poker/zone/TXHGTimerControl.h"

#include <utility>

#include "runtime/kernel/Console.h"

namespace modules::poker::zone {

namespace {

TXHGTimerControl::LineFun OrTrace(TXHGTimerControl::LineFun mFun) {
    if (mFun) return mFun;
    return [](const std::string& sLine) { rt::trace(sLine + " TXHGTimerControl"); };
}

}  // namespace

TXHGTimerControl::TXHGTimerControl(LineFun mDebugFun, LineFun mReportFun, const void* owner)
    : modules::poker::TXHGTimerControl(OrTrace(std::move(mDebugFun)), std::move(mReportFun), owner) {}

}  // namespace modules::poker::zone
