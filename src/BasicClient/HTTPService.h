// The core's HTTP request record and its one loader: a GET or form POST under a request tag, the
// answer or failure handed to the core's hooks. One request is in flight at a time; a new request
// abandons the one still pending. Requests have no time-out of their own (the process watch is
// the caller's). It does not build or sign queries: they arrive ready to send.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/kernel/EventLoop.h"
#include "runtime/net/URLLoader.h"

namespace bc {

class HTTPService {
public:
    // What the core hands in: its two hooks and its debug-line operation.
    struct Hooks {
        std::function<void(const std::string& sInfo, const std::string& sMsg)> revHTTPRsp;
        std::function<void(const std::string& sMsg)> revHTTPError;
        std::function<void(const std::string& sLine)> debug;
    };

    explicit HTTPService(Hooks hooks, rt::EventLoop* loop = nullptr);
    ~HTTPService();

    // The request as sent: mode 0 GET (`sInfo` joined with "?"), mode 1 POST with `sInfo` as the
    // form body; other modes are sent as GET.
    static rt::URLRequest MakeRequest(const std::string& sURL, const std::string& sInfo,
                                      int32_t iMode);

    // requests
    void SendHTTPReq(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                     const std::string& sUIName, const std::string& sPktName = "");
    void SendWebService(const std::string& sURL, const std::string& sInfo, int32_t iMode,
                        const std::string& sUIName);

    // the loader's two listeners, and its release (after it no request can be sent)
    void SetHTTPServiceListen(bool bAdd);
    void ReleaseHTTPLoader();

    std::string g_sClassName = " HTTPService";
    std::string sHTTPPktName;
    // A request was sent and neither its reply nor its failure has come back yet.
    bool bHTTPPending = false;
    std::shared_ptr<rt::URLLoader> mURLLoader;

private:
    void onRevHTTPFinish(rt::Event& e);
    void onRevHTTPError(rt::Event& e);
    void debug(const std::string& line) const;

    Hooks hooks_;
    rt::EventLoop& loop_;
};

}  // namespace bc
