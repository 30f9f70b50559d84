// Fetches one text file by URL or path, plain or as the first entry of a zip archive, tries again
// after failures, can give up after a time-out, and ends each load with exactly one of three events
// ("TxtLoadComplete", "TxtLoadError", "TxtLoadTimeout"). The listener then reads GetTxtData.
// It does not parse the text and writes console lines only, never to the debug log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/URLLoader.h"

namespace bc {

class TxtLoader : public rt::EventDispatcher {
    RT_OBJECT(TxtLoader, rt::EventDispatcher)

public:
    static constexpr std::string_view TXT_LOAD_COMPLETE = "TxtLoadComplete";
    static constexpr std::string_view TXT_LOAD_ERROR = "TxtLoadError";
    static constexpr std::string_view TXT_LOAD_TIMEOUT = "TxtLoadTimeout";

    // lifecycle
    explicit TxtLoader(rt::EventLoop* loop = nullptr);
    ~TxtLoader() override;
    static void bindMembers(rt::ClassBinder<TxtLoader>& b);

    // loading
    void Load(const std::string& sFileName, bool bIsZip, int32_t iRetry = 5, bool bReqGet = true,
              bool bZipXMLFile = false, int32_t iTimeout = -1);
    std::string GetTxtData() const { return g_sTxtData; }
    void Unload();
    void Dispose();

    // The listener book names an owner by this when the caller gives no name.
    std::string name;

    // How many attempts the running (or last) load has started, for tests and logs.
    int32_t attempts() const { return attempts_; }

private:
    void startAttempt();
    void onPlainComplete(rt::Event& e);
    void onZipComplete(rt::Event& e);
    void onAttemptFailed(rt::Event& e);
    void onTimeout();
    void finish(std::string_view eventType);
    void closeLoader(std::shared_ptr<rt::URLLoader>& loader);
    void cancelTimeout();
    void reportListeners(const rt::URLLoader* loader, std::string_view which) const;

    rt::EventLoop& loop_;
    std::string g_sClassName = " TxtLoader";
    std::shared_ptr<rt::URLLoader> g_mUrlLoader;
    std::shared_ptr<rt::URLLoader> g_mZip;
    std::string g_sFileName;
    int32_t g_iLoadRetryMax = 5;
    int32_t g_iLoadRetryCnt = 0;
    std::string g_sTxtData;
    bool g_bReqGet = true;
    bool g_bZipXMLFile = false;
    int32_t g_iLoadTimeout = -1;
    rt::EventLoop::TimerId g_iLoadTimerID = 0;
    bool g_bZipMode = false;  // the mode of the running load
    bool g_bCheckEvent = true;
    int32_t attempts_ = 0;
};

}  // namespace bc
