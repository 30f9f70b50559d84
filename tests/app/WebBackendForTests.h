// The web-view backend's named operations (CreateWebView, LoadURL, SetVisibleStatus,
// SetPosAndSize, the two listen switches, GetLocation, ResetWebView) over the runtime's real web
// view, for the shell's tests while the runtime backend of the native-services kit lacks them.
// Pages are really fetched; reports carry the backend's data object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/native/WebView.h"

// Puts closures under the operation names on a bare sprite, so that code holding the sprite can
// drive a real web view by name. CreateWebView stores the report callback and builds the view; the
// other operations act on that view, and its events return through the callback while the matching
// listen switch is on. ResetWebView drops the view, the callback and both switches, so a later
// CreateWebView starts afresh. The closures capture this object, so it must outlive any call made
// through the sprite, and the stage and loop must outlive it.
class WebBackendForTests {
public:
    WebBackendForTests(rt::Stage& stage, rt::EventLoop& loop) : stage_(stage), loop_(loop) {
        auto& o = *object;
        o.setDynamicMethod("CreateWebView", [this](const rt::Args& a) {
            calls.push_back("CreateWebView");
            // The second argument replaces the callback even when the view already exists; with
            // fewer arguments the callback is emptied and later reports go nowhere.
            report_ = a.size() > 1 ? a[1].toCallback() : rt::Callback();
            if (!view) Make();
            return rt::Value("CreateFinish");
        });
        o.setDynamicMethod("LoadURL", [this](const rt::Args& a) {
            const rt::Json obj = a.empty() || !a[0].isJson() ? rt::Json() : a[0].toJson();
            if (!view || !obj.is_object() || !obj.contains("sURL")) {
                // Sent whatever the listen switches say, unlike the reports that come from the
                // view's own events.
                Report("LoadURLError", Data(false));
            } else {
                view->loadURL(obj["sURL"].get<std::string>());
            }
            return rt::Value();
        });
        o.setDynamicMethod("SetVisibleStatus", [this](const rt::Args& a) {
            if (view) view->setStage(a[0].toBool() ? &stage_ : nullptr);
            return rt::Value();
        });
        o.setDynamicMethod("SetPosAndSize", [this](const rt::Args& a) {
            double v[4];
            for (size_t i = 0; i < 4; ++i) {
                v[i] = i < a.size() ? a[i].toDouble() : -1;
                // -1 stands for a missing argument, so three arguments, or an explicit (0, 0, 100,
                // -1), leave the view port as it was.
                if (v[i] == -1) return rt::Value();
            }
            if (view) view->setViewPort({v[0], v[1], v[2], v[3]});
            return rt::Value();
        });
        o.setDynamicMethod("SetWebViewLoadURLListen", [this](const rt::Args& a) {
            loadListen = a[0].toBool();
            return rt::Value();
        });
        o.setDynamicMethod("SetWebViewChangeListen", [this](const rt::Args& a) {
            changeListen = a[0].toBool();
            return rt::Value();
        });
        o.setDynamicMethod("GetLocation", [this](const rt::Args&) {
            return rt::Value(view ? view->location() : std::string());
        });
        o.setDynamicMethod("ResetWebView", [this](const rt::Args&) {
            calls.push_back("ResetWebView");
            loadListen = changeListen = false;
            if (view) view->dispose();
            view.reset();
            report_ = nullptr;
            return rt::Value();
        });
    }

    std::shared_ptr<rt::Sprite> object = std::make_shared<rt::Sprite>();
    std::unique_ptr<rt::WebView> view;
    bool loadListen = false, changeListen = false;
    // Logs only creations and resets, in call order; a repeated CreateWebView is logged though it
    // keeps the existing view.
    std::vector<std::string> calls;

private:
    rt::Json Data(bool filled) const {
        rt::Json d = {{"iCode", -1},      {"sData", ""},       {"sLocation", ""},
                      {"sUserAgent", ""}, {"iStatusCode", -1}, {"sTitle", ""}};
        if (filled && view) {
            d["sLocation"] = view->location();
            d["sTitle"] = view->title();
        }
        return d;
    }
    void Report(const char* status, const rt::Json& data) {
        // Called through a copy, because the receiver may itself call ResetWebView or
        // CreateWebView, which overwrite report_ while the callback is still running.
        rt::Callback fn = report_;
        if (fn) fn({rt::Value(status), rt::Value(data)});
    }
    void Make() {
        view = std::make_unique<rt::WebView>(nullptr, &loop_);
        view->addEventListener("locationChange", rt::Listener([this](rt::Event&) {
                                   // The switch is read when the event fires, so it can be turned
                                   // on or off after the view is made.
                                   if (changeListen) Report("LocationChange", Data(true));
                               }));
        view->addEventListener("complete", rt::Listener([this](rt::Event&) {
                                   if (loadListen) Report("Complete", Data(true));
                               }));
        view->addEventListener("error", rt::Listener([this](rt::Event&) {
                                   if (loadListen) Report("Error", Data(false));
                               }));
    }

    rt::Stage& stage_;
    rt::EventLoop& loop_;
    rt::Callback report_;
};
