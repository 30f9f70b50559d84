// A first-in first-out queue of timed animations: each entry is shown for a fixed time through
// the show function, then hidden, and the next one follows. The queue owns its list and its one
// timer; it does not own the entries' contents. Its timer belongs to whoever made the queue.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/kernel/Timer.h"
#include "runtime/kernel/Value.h"

namespace modules::poker {

class TXHGAnimeSchedule {
public:
    using PlayFun = std::function<void(bool bShow, const rt::Json& mEntry)>;
    using DebugFun = std::function<void(const std::string&)>;

    TXHGAnimeSchedule(double iDoAnimeTime, PlayFun mPlayAnimeFun, DebugFun mDebugFun = {});
    ~TXHGAnimeSchedule();
    TXHGAnimeSchedule(const TXHGAnimeSchedule&) = delete;
    TXHGAnimeSchedule& operator=(const TXHGAnimeSchedule&) = delete;

    void AddAnimeList(const rt::Json& mEntry, bool bAutoStart = true);
    void PlayAnime();
    void StopAnime(bool bClear = false);
    size_t GetAnimeListLength() const { return g_mAnimeList.size(); }
    void Dispose(std::string_view sName);

    double g_iDoAnimeTime;
    bool g_bIsRun = false;

private:
    void Start();
    void onTimer(rt::Event& e);

    PlayFun g_mPlayAnimeFun;
    DebugFun g_mDebugFun;
    std::deque<rt::Json> g_mAnimeList;
    std::shared_ptr<rt::Timer> timer_;
};

}  // namespace modules::poker
