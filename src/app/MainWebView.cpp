// The one in-app web view, driven by form name: opening a page with a load watch, the backend's
// reports (completion, location change, errors), the per-form rules and the "close" addresses by
// which the operator's pages ask the client to close them and open the deposit, match a table or
// buy. The backend is whatever the native-services owner built; it is reached by name, and its page
// rules (the operator's pages, addresses as debug lines show them) are the ones the shell applies.
#include <utility>

#include "MobileKit/RuntimeWebViewAPI.h"
#include "app/Main.h"
#include "app/MsgWinUI.h"
#include "app/WebCommands.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Url.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// An empty part counts as no match, although find would report it at position 0; otherwise an
// address left blank in the path list would match any location. Has("ZendaLoginKey&yahoo",
// "ZendaLoginKey") is true, which is how both login-key forms share branches.
bool Has(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

// The address up to its first "?".
std::string_view UpToQuery(std::string_view url) {
    // Without a "?" find gives npos and the whole address comes back. The result is a view into
    // the caller's string and must not outlive it.
    return url.substr(0, url.find('?'));
}

// The forms whose page covers a table module while it shows.
bool CoversTable(std::string_view form) {
    // WebViewComplete hides the table for these forms and HideStageWebView brings it back, so both
    // must use this one list; a form known to only one of them would leave the table hidden or
    // never hide it.
    return form == "GameHelp" || form == "GiftHelp" || form == "MoreDespoit";
}

}  // namespace

// ---- backend --------------------------------------------------------------------------------

rt::Value Main::WebBackendCall(std::string_view sName, const rt::Args& args) {
    // Stays an empty value when there is no backend or it lacks the method. Either case is only
    // logged, so a caller that depends on the outcome has to inspect the value, as
    // ShowStageWebView does with "CreateFinish".
    rt::Value result;
    if (!g_mWebView) {
        bcPushDebugMeg(Tagged("Proc == WebView : No backend for " + std::string(sName)));
    } else if (!g_mWebView->tryCallMethod(sName, args, &result)) {
        bcPushDebugMeg(Tagged("Proc == WebView : backend has no " + std::string(sName)));
    }
    return result;
}

std::shared_ptr<rt::Object> Main::GetStageWebView() {
    return g_mWebView;
}

std::string Main::GetStageWebViewURL() {
    // Returning here keeps a plain query from logging a missing backend.
    if (!g_mWebView) return "";
    return WebBackendCall("GetLocation").toString();
}

void Main::RebuildStageWebView() {
    WebBackendCall("ResetWebView");
}

// ---- opening, showing, hiding -----------------------------------------------------------------

void Main::ShowStageWebView(const std::string& sUrl, double iViewX, double iViewY, double iViewW,
                            double iViewH, const std::string& sFormUI) {
    // Prepares the view and starts the load, but leaves the view hidden: WebViewComplete calls
    // OpenStageWebView once a page has arrived. The rectangle and form name go into
    // g_mWebStageViewObj, where the later reports find them.
    bcPushDebugMeg(Tagged("Proc == ShowStageWebView : " + sFormUI));
    if (!g_mWebView) {
        bcPushDebugMeg(Tagged("Proc == ShowStageWebView : No g_mWebView"));
        return;
    }
    auto& rec = g_mWebStageViewObj;
    auto& p = *bc_g_mGCTParam;
    std::string mode;
    if (auto core = NativeServicesOwner()) {
        rt::Value v;
        if (core->tryCallMethod("GetWebViewMode", {}, &v)) mode = v.toString();
    }
    // In native mode the caller's rectangle is ignored and the view takes the full resized area
    // from 0,0. Otherwise only the size is scaled: a width of 400 at a scale of 1.5 is stored as
    // 600, while x and y are stored as given.
    if (mode == "native") {
        rec["iViewX"] = 0;
        rec["iViewY"] = 0;
        rec["iViewW"] = p.iMobileResizeW;
        rec["iViewH"] = p.iMobileResizeH;
    } else {
        rec["iViewX"] = iViewX;
        rec["iViewY"] = iViewY;
        rec["iViewW"] = iViewW * p.iMobileScale;
        rec["iViewH"] = iViewH * p.iMobileScale;
        // Android and the desktop build open every page in a fresh platform view.
        if (g_mLobbyParam->sPlatform != "ios") RebuildStageWebView();
    }
    // The backend may keep the callback longer than this object lives. The weak handle is tested
    // before anything is reached through the captured pointer.
    const std::weak_ptr<const void> alive = lifetime();
    rt::Callback report = [this, alive](const rt::Args& a) -> rt::Value {
        if (alive.expired()) return {};
        const std::string status = a.empty() ? std::string() : a[0].toString();
        // A missing or non-JSON second argument becomes an empty object, so the report handlers
        // can look up fields without another check.
        const rt::Json obj = a.size() > 1 && a[1].isJson() ? a[1].toJson() : rt::Json::object();
        WebViewCallbackProc(status, obj);
        return {};
    };
    const rt::Value created = WebBackendCall("CreateWebView", {rt::Value(rec), rt::Value(report)});
    // Any other answer ends the call before the loading page and the watch are started, so no
    // time-out is left running for a page that was never requested.
    if (created.toString() != "CreateFinish") {
        bcPushDebugMeg(Tagged("Proc == ShowStageWebView : " + created.toString()));
        return;
    }
    // LoginCookie runs unseen: no loading page and no process watch here, and WebViewComplete does
    // not open the view for it.
    if (sFormUI != "LoginCookie") {
        bcSetLoadingPage(4);
        if (Has(sFormUI, "ZendaLoginKey")) {
            bcStartWatchProcess("ZendaLoginKey", 25, std::string(kClassTag));
        } else {
            // bcWatchProcessTimeout splits this name at "&" and chooses its branch by the first
            // field, so "StageWebView&GameHelp" ends in the StageWebView branch. The prefix must
            // stay equal to the one tested there.
            bcStartWatchProcess("StageWebView&" + sFormUI, g_mOrbParam->iStageWebViewTimeout,
                                std::string(kClassTag));
        }
    }
    // Written before HideStageWebView, which reads the form name to decide about the table. The
    // hide also switches load listening off, so listening has to be switched on after it and
    // before LoadURL, or the page's completion could go unreported.
    rec["sFormUI"] = sFormUI;
    HideStageWebView();
    WebBackendCall("SetWebViewLoadURLListen", {rt::Value(true)});
    rec["sURL"] = sUrl;
    WebBackendCall("LoadURL", {rt::Value(rt::Json{{"sURL", sUrl}})});
}

// Uses the rectangle stored by ShowStageWebView, so that must have run first. Location changes are
// listened to from here on, that is, from the first completed page.
void Main::OpenStageWebView() {
    auto& rec = g_mWebStageViewObj;
    WebBackendCall("SetVisibleStatus", {rt::Value(true)});
    WebBackendCall("SetPosAndSize", {rec["iViewX"], rec["iViewY"], rec["iViewW"], rec["iViewH"]});
    WebBackendCall("SetWebViewChangeListen", {rt::Value(true)});
    rec["bIsShow"] = true;
}

// Works without a backend too: the shown flag is cleared and a covered table restored either way.
// The form name stays in the record, so a second call is possible and finds the table already
// visible.
void Main::HideStageWebView() {
    auto& rec = g_mWebStageViewObj;
    if (g_mWebView) {
        WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
        WebBackendCall("SetWebViewChangeListen", {rt::Value(false)});
        WebBackendCall("SetVisibleStatus", {rt::Value(false)});
    } else {
        bcPushDebugMeg(Tagged("Proc == HideStageWebView : No g_mWebView"));
    }
    rec["bIsShow"] = false;
    bcHackClearMemory();
    const std::string form = rec.value("sFormUI", "");
    if (CoversTable(form) && bc_g_mGCTParam->sNowWorkName == "GameUI") {
        if (auto table = GetInterface("GameUI"); table && !table->visible())
            table->setVisible(true);
    }
}

// ---- reports --------------------------------------------------------------------------------

void Main::WebViewCallbackProc(const std::string& sStatus, const rt::Json& mObj) {
    // The type is checked first because get<std::string> throws on any other JSON type. Without a
    // usable address the location is empty.
    const std::string location =
        mObj.is_object() && mObj.contains("sLocation") && mObj["sLocation"].is_string()
            ? mObj["sLocation"].get<std::string>()
            : std::string();
    bcPushDebugMeg(
        Tagged("Event == WebViewCallbackProc : " + sStatus +
               (location.empty() ? std::string()
                                 : " " + MobileKit::RuntimeWebViewAPI::LocationForLog(location))));
    if (sStatus == "Complete") {
        WebViewComplete(location);
    } else if (sStatus == "LocationChange") {
        WebViewLocationChange(location);
    } else if (sStatus == "Error") {
        // A cancelled load must not reach WebViewError, which would hide the view and stop the
        // watches that now belong to the newer load.
        const bool cancelled = mObj.is_object() && mObj.contains("iCode") &&
                               mObj["iCode"].is_number() && mObj["iCode"].get<int64_t>() == -999;
        if (cancelled) {
            bcPushDebugMeg(Tagged("Event == WebViewCallbackProc : cancelled by a newer load"));
        } else {
            WebViewError(mObj);
        }
    } else if (sStatus == "LoadURLError") {
        // No details are passed on, so outside the login-key forms the box ends in "errorID:-1".
        WebViewError(rt::Json::object());
    }
}

// Answers two questions. With a page given, the location must be that page on one of the
// operator's hosts; with an empty page, any page on those hosts will do.
bool Main::WebCommandsTrusted(const std::string& sLocation, std::string_view sPage) const {
    std::string any;
    if (sPage.empty()) {
        auto page = rt::Url::parse(sLocation);
        if (!page) return false;
        // The address's own last segment stands in as the expected page, which leaves the host to
        // decide. The string is held in a local declared outside this block because sPage is only
        // a view of it.
        any = page->lastSegment();
        sPage = any;
    }
    // The second accepted host follows the active environment: the "OL" login address for "OL",
    // the test login address for anything else.
    const std::string& login = g_mOrbParam->sActiveEnv == "OL"
                                   ? g_mLobbyPathList->sZendaOLLoginUrl
                                   : g_mLobbyPathList->sZendaTestLoginUrl;
    // The client builds only https addresses for its own hosts.
    for (const std::string* host : {&std::as_const(g_mLobbyPathList->sOrbUrlComplete), &login}) {
        if (MobileKit::RuntimeWebViewAPI::IsOperatorPage(sLocation, *host, sPage, false))
            return true;
    }
    return false;
}

// The load and reply watches always end. The process watch is optional, because a login-key form
// may pass through several pages before its result and must still be able to time out.
void Main::StopWebWatches(bool bProcess) {
    bcKillWatchLoadUI(false);
    bcKillWatchRevPacket(false);
    if (bProcess) bcKillWatchProcess();
}

void Main::WebViewComplete(const std::string& sLocation) {
    // The blank page is no result: returning here keeps the view hidden and the watches running
    // for the real page.
    if (sLocation == "about:blank") return;
    auto& rec = g_mWebStageViewObj;
    const std::string form = rec.value("sFormUI", "");
    if (form != "LoginCookie") OpenStageWebView();
    const auto& paths = *g_mLobbyPathList;
    const bool trusted = WebCommandsTrusted(sLocation);
    if (form == "YahooLogin") {
        StopWebWatches(true);
        // The query is cut off before comparing, so the result data after "?" does not matter for
        // the match but is still handed on with the full address.
        if (trusted && UpToQuery(sLocation) == paths.sLoginRegistSuccessUrl) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            if (g_mLoginUI_mc)
                g_mLoginUI_mc->tryCallMethod("CheckYahooLoginProc", {rt::Value(sLocation)});
        }
        return;
    }
    if (Has(form, "ZendaLoginKey")) {
        // For plain "ZendaLoginKey" the process watch survives this page and is stopped below,
        // when the failure or success page is recognised. For "ZendaLoginKey&yahoo" it ends with
        // the first completed page.
        StopWebWatches(form == "ZendaLoginKey&yahoo");
        // Load listening is still on at this point, so the pages that follow go on being reported.
        if (!trusted) return;
        if (WebCommandsTrusted(sLocation, UpToQuery(paths.sZendaLoginFailUrl))) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            bcKillWatchProcess();
            // "&message=" has nine characters, so at + 9 is the first one after "=". From
            // "...&message=Try%20later" this takes "Try%20later". Everything up to the end of the
            // address is taken, and the fixed English text appears when decoding gives no value.
            const size_t at = sLocation.find("&message=");
            const std::string raw = at == std::string::npos ? "" : sLocation.substr(at + 9);
            // The page's words are shown as they are, never as a link.
            bcSetMegBoxStatus(true, "Normal",
                              PlainMsgText(DecodeWholeAddress(raw).value_or("Can't Login ....")),
                              0);
            bcSetLoadingPage(1);
        } else if (WebCommandsTrusted(sLocation, paths.sZendaLoginSuccessUrl)) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            bcKillWatchProcess();
            if (g_mLoginUI_mc)
                g_mLoginUI_mc->tryCallMethod("CheckZendaLoginProc", {rt::Value(sLocation)});
        }
        return;
    }
    // Later pages of the same view report only location changes.
    WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
    // For this form a finished load is the whole job. No loading page was put up for it, so none
    // is taken down.
    if (form == "LoginCookie") {
        HideStageWebView();
        bcKillWatchProcess();
        return;
    }
    bcSetLoadingPage(1);
    StopWebWatches(true);
    // The table is hidden only once the page is there, not when it is requested, so a failed load
    // does not leave an empty stage. HideStageWebView undoes this.
    if (CoversTable(form) && bc_g_mGCTParam->sNowWorkName == "GameUI") {
        if (auto table = GetInterface("GameUI")) table->setVisible(false);
    }
}

// The close addresses are handled first and for any form; the form's own rule then still runs on
// the same location. The form name is copied at the start, so closing the view does not affect
// that choice.
void Main::WebViewLocationChange(const std::string& sLocation) {
    const auto& paths = *g_mLobbyPathList;
    const std::string form = g_mWebStageViewObj.value("sFormUI", "");
    const bool trusted = WebCommandsTrusted(sLocation);
    rt::Object* lobby = LobbyObject();
    auto lobbyCall = [&](std::string_view name, const rt::Args& args = {}) {
        if (!lobby || !lobby->tryCallMethod(name, args))
            bcPushDebugMeg(Tagged("Proc == WebViewLocationChange : No " + std::string(name)));
    };
    auto hide = [&] {
        HideStageWebView();
        bcSetLoadingPage(1);
    };
    const bool close = WebCommandsTrusted(sLocation, paths.sCloseWebPageUrl);
    const bool close2 = WebCommandsTrusted(sLocation, paths.sCloseWebPageUrl2);
    // Here the close address merely occurs somewhere in the text, for instance inside another
    // site's query. It is logged and the view stays open.
    if (!close && !close2 &&
        (Has(sLocation, paths.sCloseWebPageUrl) || Has(sLocation, paths.sCloseWebPageUrl2)))
        bcPushDebugMeg(
            Tagged("Proc == WebViewLocationChange : close address off our pages ignored"));
    if (close) {
        hide();
        lobbyCall("HiddenStoreBanner");
        bool openSave = false;
        for (const CloseCommand& c :
             ReadCloseQuery(sLocation, paths.sCloseAndOpenSavePageUrl, paths.sAutoMatch)) {
            if (c.kind == CloseCommand::Kind::OpenSave) {
                // Opening the store is held back until the loop ends, so a product number later in
                // the same query is already in g_iAutoBuy when OpenSavePoint runs.
                openSave = true;  // after every pair is read
            } else if (c.kind == CloseCommand::Kind::AutoMatch) {
                if (!tryCallMethod("NotifyZoneAction",
                                   {rt::Value(rt::Json{{"proto", "AUTOMATCH"}})}))
                    bcPushDebugMeg(Tagged("Proc == WebViewLocationChange : No NotifyZoneAction"));
            } else {
                // A later product replaces an earlier one: a query that yields 5 and then 7 leaves
                // 7.
                g_iAutoBuy = c.iProductID;
            }
        }
        if (openSave) OpenSavePoint();
    }
    // Unlike the first close address, this one carries no commands. It leaves the profile and asks
    // for the player's data again.
    if (close2) {
        hide();
        lobbyCall("HiddenStoreBanner");
        lobbyCall("LeaveProfileUI");
        lobbyCall("SendGetPlayerInfo");
    }

    const auto login = g_mLoginUI_mc;
    const rt::Value where(sLocation);
    if (form == "YahooLogin") {
        // Here the "?data=" part is the sign of a result, without comparing the page name. Load
        // listening goes off before the hand-over because WebViewComplete can pass the same
        // address to the login screen as well.
        if (trusted && login && Has(sLocation, "?data=")) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            StopWebWatches(true);
            login->tryCallMethod("CheckYahooLoginProc", {where});
        }
    } else if (form == "ZendaLoginKey&yahoo") {
        // Only the yahoo variant is judged on location changes; plain "ZendaLoginKey" gets its
        // result in WebViewComplete. Without a login screen nothing is consumed here.
        if (!trusted || !login) return;
        if (WebCommandsTrusted(sLocation, UpToQuery(paths.sZendaLoginFailUrl))) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            StopWebWatches(true);
            const size_t at = sLocation.find("&message=");
            // Same extraction as in WebViewComplete; the two must stay in step, since either
            // report can arrive with the failure page.
            const std::string raw = at == std::string::npos ? "" : sLocation.substr(at + 9);
            bcSetMegBoxStatus(true, "Normal",
                              PlainMsgText(DecodeWholeAddress(raw).value_or("Can't Login ....")),
                              0);
        } else if (WebCommandsTrusted(sLocation, paths.sZendaLoginSuccessUrl)) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            StopWebWatches(true);
            login->tryCallMethod("CheckZendaLoginProc", {where});
        }
    } else if (form == "Register") {
        if (trusted && login && UpToQuery(sLocation) == paths.sLoginRegistSuccessUrl)
            login->tryCallMethod("CheckRegsiterProc", {where});
    } else if (form == "HKRegister") {
        if (WebCommandsTrusted(sLocation, paths.sZendaLoginSuccessUrl)) {
            WebBackendCall("SetWebViewLoadURLListen", {rt::Value(false)});
            StopWebWatches(true);
            // The view closes even if the login screen is gone; only the hand-over needs that
            // screen.
            hide();
            if (login) login->tryCallMethod("CheckHKRegsiterProc", {where});
        }
    } else if (form == "MoreDespoit" || form == "CustomerService") {
        // Any location change closes these two forms, whatever the new address is.
        hide();
    } else if (form == "Achievement" || form == "MsgBoard" || form == "MobilePad") {
        lobbyCall("SendGetPlayerInfo");
    } else if (form == "RoleSound") {
        lobbyCall("CheckWebChangeRoleSound", {where});
    } else if (form == "AccountLink") {
        lobbyCall("CheckWebAccountLink", {where});
    } else if (form == "GuildRecruitment") {
        if (Has(sLocation, paths.sRecruitmentWebPageUrl)) {
            hide();
            // Set before the lobby call, so the flag is already up while SetSocialUItoGuildAdd
            // runs.
            g_mPlayerParam->bRecruitment = true;
            lobbyCall("SetSocialUItoGuildAdd");
        }
    }
}

// For LoginCookie only the process watch is stopped, and the loading page is left as it is,
// because that form put none up. The error box further down still appears for it.
void Main::WebViewError(const rt::Json& mObj) {
    const std::string form = g_mWebStageViewObj.value("sFormUI", "");
    HideStageWebView();
    bcKillWatchProcess();
    if (form != "LoginCookie") {
        bcKillWatchLoadUI(false);
        bcKillWatchRevPacket(false);
        bcSetLoadingPage(1);
    }
    // After the final release the language table is gone: no box.
    if (g_mMainInfo->bIsRelease) return;
    std::string text = GetShownLanguageText("MainMsg14");
    if (Has(form, "ZendaLoginKey")) {
        text += "(code : 3)";
    } else {
        // A numeric iStatusCode of 404 gives " errorID:404"; a missing or non-numeric one gives "
        // errorID:-1". The login-key forms carry a fixed code instead.
        const int64_t status =
            mObj.is_object() && mObj.contains("iStatusCode") && mObj["iStatusCode"].is_number()
                ? mObj["iStatusCode"].get<int64_t>()
                : -1;
        text += " errorID:" + std::to_string(status);
    }
    bcSetMegBoxStatus(true, "Normal", text, 0);
}

void Main::OpenSavePoint() {
    g_mPlayerParam->iDepositTime = 0;
    OpenStoreByRules();
}

}  // namespace app
