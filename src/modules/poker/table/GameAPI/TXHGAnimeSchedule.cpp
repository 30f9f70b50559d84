/*
 * Plays queued entries one at a time. Start takes the front entry, calls the show function and
 * arms a one-shot timer; onTimer hides the entry and calls Start again until the queue is empty.
 * g_bIsRun keeps a newly added entry from cutting short the one on show.
 */
#include "modules/poker/table/GameAPI/TXHGAnimeSchedule.h"

namespace modules::poker {

TXHGAnimeSchedule::TXHGAnimeSchedule(double iDoAnimeTime, PlayFun mPlayAnimeFun,
                                     DebugFun mDebugFun)
    : g_iDoAnimeTime(iDoAnimeTime),
      g_mPlayAnimeFun(std::move(mPlayAnimeFun)),
      g_mDebugFun(std::move(mDebugFun)) {}

TXHGAnimeSchedule::~TXHGAnimeSchedule() {
    // Detaches the listener, which is bound to this object; unlike Dispose, it makes no hide call.
    if (timer_) {
        timer_->stop();
        timer_->removeEventListener(rt::Timer::TIMER,
                                    rt::Listener(this, &TXHGAnimeSchedule::onTimer));
    }
}

void TXHGAnimeSchedule::AddAnimeList(const rt::Json& mEntry, bool bAutoStart) {
    if (g_mDebugFun && mEntry.is_object()) {
        for (auto it = mEntry.begin(); it != mEntry.end(); ++it)
            g_mDebugFun("Proc == AddAnimeList  Param : " + it.key() + " = " + it.value().dump());
    }
    g_mAnimeList.push_back(mEntry);
    if (bAutoStart && !g_bIsRun) Start();
}

void TXHGAnimeSchedule::PlayAnime() {
    if (!g_mAnimeList.empty() && !g_bIsRun) Start();
}

void TXHGAnimeSchedule::Start() {
    // Also sends a hide before each show, so between two entries the function gets hide twice and
    // must accept that.
    StopAnime(false);
    g_bIsRun = true;
    if (g_mAnimeList.empty()) {
        g_bIsRun = false;
        return;
    }
    rt::Json entry = std::move(g_mAnimeList.front());
    g_mAnimeList.pop_front();
    if (g_mPlayAnimeFun) g_mPlayAnimeFun(true, entry);
    if (!timer_) {
        // Seconds become milliseconds here, once: a later change of g_iDoAnimeTime does not reach
        // a timer already made.
        timer_ = std::make_shared<rt::Timer>(g_iDoAnimeTime * 1000, 1);
        timer_->addEventListener(rt::Timer::TIMER,
                                 rt::Listener(this, &TXHGAnimeSchedule::onTimer));
    }
    timer_->reset();
    timer_->start();
}

void TXHGAnimeSchedule::onTimer(rt::Event&) {
    StopAnime(false);
    if (!g_mAnimeList.empty()) Start();
}

// Without bClear the waiting entries stay and PlayAnime goes on with the next; the interrupted one
// is already off the queue.
void TXHGAnimeSchedule::StopAnime(bool bClear) {
    if (timer_) timer_->stop();
    g_bIsRun = false;
    if (g_mPlayAnimeFun) g_mPlayAnimeFun(false, rt::Json());
    if (bClear) g_mAnimeList.clear();
}

void TXHGAnimeSchedule::Dispose(std::string_view) {
    // Must come before the functions are dropped, so that the last hide still reaches the owner.
    StopAnime(true);
    if (timer_) {
        timer_->removeEventListener(rt::Timer::TIMER,
                                    rt::Listener(this, &TXHGAnimeSchedule::onTimer));
        timer_.reset();
    }
    g_mPlayAnimeFun = nullptr;
    g_mDebugFun = nullptr;
}

}  // namespace modules::poker
