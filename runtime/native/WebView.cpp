/*
 * Loads pages through a URLLoader with its own redirect following switched off, so that a redirect
 * is first offered to listeners, who may cancel it, and then checked before the next request
 * starts. Every load goes through start(); the loader's events then lead to onComplete or onError,
 * which follow the hop, publish the page or report a failure. The current request, its hop count
 * and the reply headers carry over between these callbacks. A listener may dispose the view during
 * an event, so disposed_ is tested again before work continues after one.
 */
#include "runtime/native/WebView.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Searches a lowered copy but cuts from the original; lowering byte by byte keeps the offsets
// equal. For "<TITLE>Hi</TITLE>" start is 6 and end is 9, so substr(7, 2) gives "Hi".
std::string titleOf(const std::string& html) {
    std::string low = lower(html);
    size_t open = low.find("<title");
    if (open == std::string::npos) return {};
    size_t start = low.find('>', open);
    if (start == std::string::npos) return {};
    size_t end = low.find("</title", start);
    if (end == std::string::npos) return {};
    return html.substr(start + 1, end - start - 1);
}

std::string headerValue(const UrlFields& headers, const char* name) {
    for (const auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), name) == 0) return v;
    }
    return {};
}

bool isRedirect(int32_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// loader_ is built from loop_, so loop_ must stay declared before it in the class: members are
// initialised in declaration order.
WebView::WebView(Stage* stage, EventLoop* loop)
    : loop_(loop ? loop : &EventLoop::current()),
      stage_(stage),
      loader_(std::make_unique<URLLoader>(loop_)) {
    loader_->addEventListener(StatusEvent::HTTP_STATUS, Listener(this, &WebView::onStatus));
    loader_->addEventListener(Event::COMPLETE, Listener(this, &WebView::onComplete));
    loader_->addEventListener(ErrorEvent::IO_ERROR, Listener(this, &WebView::onError));
    loader_->addEventListener(ErrorEvent::SECURITY_ERROR, Listener(this, &WebView::onError));
}

WebView::~WebView() = default;

void WebView::dispose() {
    disposed_ = true;
    loader_->close();
    stage_ = nullptr;
    page_.clear();
    title_.clear();
}

// ---- loading -----------------------------------------------------------------------------------

void WebView::loadURL(std::string_view url) {
    if (disposed_) return;
    // The app's own address is loaded without an offer; links, forms and redirects are the ones
    // that raise locationChanging.
    start(URLRequest(std::string(url)), 0);
}

void WebView::reload() {
    // current_ is the last request sent, so after redirects this repeats the final hop, with its
    // method and data.
    if (!disposed_ && !current_.url.empty()) start(current_, 0);
}

void WebView::stop() {
    loader_->close();
}

void WebView::start(URLRequest request, int32_t redirects) {
    request.followRedirects = false;  // each hop is offered as "locationChanging"
    current_ = request;
    redirects_ = redirects;
    // A Location left from an earlier reply would otherwise be taken for this one's in onComplete.
    replyHeaders_.clear();
    loader_->load(request, LoadPolicy::web());
}

// False when a listener cancelled the move or disposed the view meanwhile; in both cases the
// caller must not start a load.
bool WebView::offer(const std::string& url) {
    LocationChangeEvent ev(LocationChangeEvent::LOCATION_CHANGING, url);
    dispatchEvent(ev);
    return !ev.isDefaultPrevented() && !disposed_;
}

void WebView::fail(std::string kind, int32_t code, int32_t status, std::string message,
                   std::string url) {
    WebViewErrorEvent ev(std::move(kind), code, status, std::move(message), std::move(url));
    dispatchEvent(ev);
}

// ---- the user's hand ---------------------------------------------------------------------------

void WebView::followLink(std::string_view href) {
    submitForm(href, {}, "GET");
}

void WebView::submitForm(std::string_view action, const UrlFields& fields,
                         std::string_view method) {
    if (disposed_) return;
    // Until a page has been shown there is no base, so the action has to parse by itself; later a
    // relative one resolves against the page's address.
    auto target = location_.empty() ? Url::parse(action) : Url::resolve(location_, action);
    if (!target) {
        fail("policy", 0, 0, "not an address: " + std::string(action), std::string(action));
        return;
    }
    std::string url = target->text();
    // The offer comes before the scheme check so that the app can catch a link with its own scheme
    // and cancel it; if it does not, the link ends in a "policy" error.
    if (!offer(url)) return;
    if (!target->isHttp()) {
        fail("policy", 0, 0, "no page opens \"" + target->scheme() + "\" addresses", url);
        return;
    }
    URLRequest req(url);
    if (!fields.empty()) {
        URLVariables vars;
        for (const auto& [k, v] : fields) vars.append(k, v);
        req.data = vars;
    }
    req.method = lower(method) == "post" ? "POST" : "GET";
    start(std::move(req), 0);
}

// ---- reports from the loader -------------------------------------------------------------------

void WebView::onStatus(Event& e) {
    if (auto* s = e.as<HttpStatusEvent>()) replyHeaders_ = s->responseHeaders;
}

void WebView::onComplete(Event&) {
    int32_t status = loader_->status();
    std::string location = headerValue(replyHeaders_, "Location");
    // A redirect status without a Location header is not followed: its body is shown as an
    // ordinary page.
    if (isRedirect(status) && !location.empty()) {
        auto next = Url::resolve(loader_->responseURL(), location);
        if (!next) {
            fail("redirect", 0, status, "bad redirect address " + location, location);
            return;
        }
        // redirects_ counts the hops already taken, so hop number kMaxRedirects is still followed
        // and the one after it fails.
        if (redirects_ + 1 > kMaxRedirects) {
            fail("redirect", 0, status, "too many redirects", next->text());
            return;
        }
        if (!offer(next->text())) return;
        if (!next->isHttp()) {
            fail("policy", 0, status, "no page opens \"" + next->scheme() + "\" addresses",
                 next->text());
            return;
        }
        // The app saw the address above; a request goes there only under the redirect rule.
        const auto* fields = std::get_if<URLVariables>(&current_.data);
        const auto* text = std::get_if<std::string>(&current_.data);
        // True only for a POST that carries a non-empty body, since the redirect rule is told
        // whether form data would travel.
        const bool form = current_.method == "POST" &&
                          ((fields && !fields->empty()) || (text && !text->empty()));
        auto from = Url::parse(loader_->responseURL());
        // An empty reason lets the hop through; a page address that does not parse is a reason in
        // itself, so the hop is refused.
        if (std::string why =
                from ? LoadPolicy::redirectRefusal(*from, *next, form) : "bad page address";
            !why.empty()) {
            fail("redirect", 0, status, why, next->text());
            return;
        }
        URLRequest req = current_;
        req.url = next->text();
        // A 303 turns any method into GET, a 301 or 302 only a POST, and the body goes with it.
        // 307 and 308 skip this, so a POST is repeated with its data.
        if (status == 303 || ((status == 301 || status == 302) && req.method == "POST")) {
            req.method = "GET";
            req.data = std::monostate{};
        }
        start(std::move(req), redirects_ + 1);
        return;
    }
    // The page is stored before the events go out, so listeners already read the new location and
    // title.
    location_ = loader_->responseURL();
    page_ = loader_->data();
    title_ = titleOf(page_);
    LocationChangeEvent changed(LocationChangeEvent::LOCATION_CHANGE, location_);
    dispatchEvent(changed);
    if (disposed_) return;
    Event done{std::string(Event::COMPLETE)};
    dispatchEvent(done);
}

void WebView::onError(Event& e) {
    auto* err = e.as<LoadErrorEvent>();
    if (!err) return;
    if (err->kind == "http") {
        // The server's error page is still a page the view shows.
        location_ = loader_->responseURL();
        page_ = loader_->data();
        title_ = titleOf(page_);
        LocationChangeEvent changed(LocationChangeEvent::LOCATION_CHANGE, location_);
        dispatchEvent(changed);
        if (disposed_) return;
    }
    // Kinds other than "http" leave the previous page in place. current_ holds the latest request,
    // so after redirects the error names that hop, not the address first loaded.
    fail(err->kind, err->code, err->status, err->text, current_.url);
}

// ---- calls by name -----------------------------------------------------------------------------

void WebView::bindMembers(ClassBinder<WebView>& b) {
    b.method("loadURL", &WebView::loadURL);
    b.method("reload", &WebView::reload);
    b.method("stop", &WebView::stop);
    b.method("dispose", &WebView::dispose);
    b.property("location", &WebView::location);
    b.property("title", &WebView::title);
}

}  // namespace rt
