// The pc build's root object: the shell's root, with what the run reports on in view (the boxes
// it shows, the works the start-up goes through, every debug line, a patch file the storage did
// not take). It changes nothing the shell does; PcRun listens through its callbacks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "OrbParam.h"
#include "app/Main.h"

namespace pc {

// The pc build's root: the shell's root object, with what the run reports on in view.
class PcRoot : public app::Main {
public:
    PcRoot(std::shared_ptr<OrbParam> orbParam, std::function<void(const std::string&)> echo)
        : app::Main(std::move(orbParam)), echo_(std::move(echo)) {}

    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData, bool bQuickClose,
                           const rt::Callback& fn) override {
        if (bShow) {
            ++boxesShown;
            if (onBox) onBox(sType, sMeg);
        }
        app::Main::bcSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuickClose, fn);
    }
    // With --verbose every line reaches the console, also when the build's log echoes none.
    // Every line also shows which work the start-up is in, however briefly it stays there.
    void bcShowDebugMeg(const std::string& sMeg) override {
        app::Main::bcShowDebugMeg(sMeg);
        const auto& log = bc_g_mDebugLog;
        if (echo_ && !(log && log->g_bDebugMeg && log->g_bOpenTrace)) echo_(sMeg);
        // A patch file the storage did not take: the downloader's reason names the file's path.
        constexpr std::string_view kPatchFail = "Proc == PatchFileFail : ";
        constexpr std::string_view kWriteError = "\u5BEB\u6A94\u932F\u8AA4 = ";  // "write error"
        if (onStorageFault && sMeg.find(kPatchFail) != std::string::npos) {
            const size_t at = sMeg.find(kWriteError);
            const size_t end = sMeg.find("&2=");
            if (at != std::string::npos && end != std::string::npos && end > at)
                onStorageFault(sMeg.substr(at + kWriteError.size(), end - at - kWriteError.size()));
        }
        NoteWork();
        if (onLine) onLine(sMeg);
    }
    bool DebugViewReadsLines() const override { return true; }
    // Every debug line, in order (the store's part of the run watches the recovery's answer).
    std::function<void(const std::string&)> onLine;
    void NoteWork() {
        const std::string& work = bc_g_mGCTParam ? bc_g_mGCTParam->sNowWorkName : lastWork_;
        if (work == lastWork_) return;
        lastWork_ = work;
        if (onWork && !work.empty()) onWork(work);
    }

    int boxesShown = 0;
    std::function<void(const std::string&)> onWork;
    std::function<void(const std::string&, const std::string&)> onBox;
    std::function<void(const std::string&)> onStorageFault;

private:
    std::function<void(const std::string&)> echo_;
    std::string lastWork_;
};

}  // namespace pc
