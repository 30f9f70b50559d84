// The one embedded web view: a page really fetched over HTTP, shown in a rectangle of the stage.
// It reports "locationChanging" (cancelable; for links, forms and redirects, not for loadURL),
// "locationChange", "complete" and "error" (WebViewErrorEvent). It draws nothing: the page text is
// kept for tests, which navigate it as a user would with followLink and submitForm. Pages reach
// only http(s) addresses, never files; any other scheme is offered as "locationChanging" so the
// app can take it, and fails as an error when nobody does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Geometry.h"
#include "runtime/kernel/EventDispatcher.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/net/URLLoader.h"

namespace rt {

class Stage;

class LocationChangeEvent : public Event {
public:
    static constexpr std::string_view LOCATION_CHANGING = "locationChanging";
    static constexpr std::string_view LOCATION_CHANGE = "locationChange";
    LocationChangeEvent(std::string_view eventType, std::string url)
        : Event(std::string(eventType), false, eventType == LOCATION_CHANGING),
          location(std::move(url)) {}
    std::string location;
};

// kind as the loader gives it ("http", "refused", "timeout", "policy", ...).
class WebViewErrorEvent : public ErrorEvent {
public:
    static constexpr std::string_view ERROR = "error";
    WebViewErrorEvent(std::string errorKind, int32_t errorCode, int32_t httpStatus,
                      std::string message, std::string url)
        : ErrorEvent(std::string(ERROR), errorCode, std::move(errorKind), std::move(message)),
          code(errorCode),
          status(httpStatus),
          location(std::move(url)) {}
    int32_t code;    // the loader's code
    int32_t status;  // the HTTP status, 0 when none arrived
    std::string location;
};

class WebView : public EventDispatcher {
    RT_OBJECT(WebView, EventDispatcher)

public:
    // lifecycle: shown on `stage` when one is given
    explicit WebView(Stage* stage = nullptr, EventLoop* loop = nullptr);
    ~WebView() override;
    static bool isSupported() { return true; }
    // Stops the page and every report; the view is detached and cannot load again.
    void dispose();
    bool disposed() const { return disposed_; }

    // placement
    Stage* stage() const { return stage_; }
    void setStage(Stage* stage) { stage_ = disposed_ ? nullptr : stage; }  // null detaches
    bool visible() const { return stage_ != nullptr; }
    const Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const Rectangle& pixels) { viewPort_ = pixels; }

    // loading
    void loadURL(std::string_view url);  // the app's own request: no "locationChanging"
    void reload();
    void stop();
    bool loading() const { return loader_ && loader_->loading(); }
    const std::string& location() const { return location_; }
    const std::string& title() const { return title_; }
    const std::string& pageText() const { return page_; }

    // the user's hand (tests): a link or a form on the current page, resolved against it
    void followLink(std::string_view href);
    void submitForm(std::string_view action, const UrlFields& fields,
                    std::string_view method = "POST");

    static constexpr int32_t kMaxRedirects = 5;

    static void bindMembers(ClassBinder<WebView>& b);

private:
    // Offers the address as "locationChanging"; false when a listener took it.
    bool offer(const std::string& url);
    void start(URLRequest request, int32_t redirects);
    void onStatus(Event& e);
    void onComplete(Event& e);
    void onError(Event& e);
    void fail(std::string kind, int32_t code, int32_t status, std::string message, std::string url);

    EventLoop* loop_;
    Stage* stage_;
    Rectangle viewPort_;
    std::unique_ptr<URLLoader> loader_;
    URLRequest current_;
    int32_t redirects_ = 0;
    UrlFields replyHeaders_;
    std::string location_;
    std::string title_;
    std::string page_;
    bool disposed_ = false;
};

}  // namespace rt
