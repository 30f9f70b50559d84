// The names every phone service speaks on the native bridge: extension ids, function names, event
// types and the values of their records. A binding on a phone and the fakes implement these; the
// system's service wrappers call them. Records are JSON objects with the fields named beside them.
#pragma once

#include <string_view>

namespace rt::native {

// Every service answers these two; reading "isSupported" is how a wrapper probes its service.
inline constexpr std::string_view kIsSupported = "isSupported";
inline constexpr std::string_view kGetVersion = "getVersion";

// The all-zero identifier a service gives for "no identifier".
inline constexpr std::string_view kZeroId = "00000000-0000-0000-0000-000000000000";

// The native-service core of the platform, initialised once before any wrapper: init().
namespace core {
inline constexpr std::string_view kId = "rt.core";
}  // namespace core

namespace billing {
inline constexpr std::string_view kId = "rt.billing";
// canMakePayments(), isGetPurchasesSupported(), setup(publicKey, billingType "" | "HUAWEI"),
// queryProducts([ids]), purchase(productId, quantity, applicationUsername), consume(productId),
// finish(purchase record), getPurchases(), getPendingPurchases() -> [records] (synchronous)
inline constexpr std::string_view kSetupSuccess = "billing:setupSuccess";
inline constexpr std::string_view kSetupFailed = "billing:setupFailed";          // code, message
inline constexpr std::string_view kProductsLoaded = "billing:productsLoaded";    // products
inline constexpr std::string_view kProductsFailed = "billing:productsFailed";    // code, message
inline constexpr std::string_view kProductInvalid = "billing:productInvalid";    // code, message
inline constexpr std::string_view kPurchaseUpdated = "billing:purchaseUpdated";  // purchases
inline constexpr std::string_view kPurchaseFailed =
    "billing:purchaseFailed";  // code, message, purchases
inline constexpr std::string_view kConsumeSuccess = "billing:consumeSuccess";
inline constexpr std::string_view kConsumeFailed = "billing:consumeFailed";  // code, message
inline constexpr std::string_view kGetPurchasesComplete =
    "billing:getPurchasesComplete";  // purchases
inline constexpr std::string_view kGetPurchasesFailed =
    "billing:getPurchasesFailed";  // code, message
// Purchase record: productId, quantity, transactionState, transactionId, transactionReceipt,
// developerPayload, transactionDate. Product record: productId, price, priceString, type, title,
// description, currencyCode, countryCode, currencySymbol, locale.
namespace state {
inline constexpr std::string_view kPurchasing = "purchasing";
inline constexpr std::string_view kDeferred = "deferred";
inline constexpr std::string_view kPurchased = "purchased";
inline constexpr std::string_view kFailed = "failed";
inline constexpr std::string_view kRefunded = "refunded";
inline constexpr std::string_view kRestored = "restored";
inline constexpr std::string_view kRemoved = "removed";
inline constexpr std::string_view kCancelled = "cancelled";
inline constexpr std::string_view kNotAllowed = "notAllowed";
}  // namespace state
}  // namespace billing

namespace push {
inline constexpr std::string_view kId = "rt.push";
// setup({serviceType, showInForeground, channel}), getAuthorisationStatus(),
// requestAuthorisation(), register(senderId), getToken()
inline constexpr std::string_view kAuthorisationChanged = "push:authorisationChanged";  // status
inline constexpr std::string_view kRegisterSuccess = "push:registerSuccess";            // token
inline constexpr std::string_view kRegisterFailed = "push:registerFailed";  // code, message
inline constexpr std::string_view kRegisterError = "push:registerError";    // message
inline constexpr std::string_view kTokenChanged = "push:tokenChanged";      // token
inline constexpr std::string_view kNotification =
    "push:notification";  // type, applicationState, startUp, payload, identifier
}  // namespace push

// Permission and tracking states (push and advertising id share them).
namespace authorisation {
inline constexpr std::string_view kNotDetermined = "notDetermined";
inline constexpr std::string_view kAuthorised = "authorized";
inline constexpr std::string_view kDenied = "denied";
inline constexpr std::string_view kRestricted = "restricted";
inline constexpr std::string_view kProvisional = "provisional";
inline constexpr std::string_view kUnknown = "unknown";  // the platform cannot tell
}  // namespace authorisation

// Social sign-ins share one shape: init(appId), login([permissions]), logout(), isLoggedIn(),
// getProfile(), graphRequest(path, [fields]); Facebook also isLoginSupported(), isGraphSupported(),
// enableAdvertiserTracking(); Line also fetchProfile(), verifyToken(), refreshToken(); Apple also
// getCredentialState(userId).
namespace signin {
inline constexpr std::string_view kFacebookId = "rt.facebook";
inline constexpr std::string_view kLineId = "rt.line";
inline constexpr std::string_view kAppleId = "rt.applesignin";
inline constexpr std::string_view kInitFinish = "signin:initFinish";  // loggedIn, profile
inline constexpr std::string_view kSuccess =
    "signin:success";  // userId, accessToken, idToken, authorisationCode, email, name, picture
inline constexpr std::string_view kCancelled = "signin:cancelled";
inline constexpr std::string_view kFailed = "signin:failed";        // code, message
inline constexpr std::string_view kSignedOut = "signin:signedOut";  // the answer to logout()
inline constexpr std::string_view kSignOutFailed = "signin:signOutFailed";  // code, message
inline constexpr std::string_view kGraphResult = "signin:graphResult";      // path, data
inline constexpr std::string_view kGraphFailed = "signin:graphFailed";      // path, code, message
inline constexpr std::string_view kProfileFetched = "signin:profileFetched";
inline constexpr std::string_view kProfileFailed = "signin:profileFailed";  // message
inline constexpr std::string_view kTokenVerified = "signin:tokenVerified";
inline constexpr std::string_view kTokenVerifyFailed = "signin:tokenVerifyFailed";  // message
inline constexpr std::string_view kTokenRefreshed = "signin:tokenRefreshed";
inline constexpr std::string_view kTokenRefreshFailed = "signin:tokenRefreshFailed";  // message
// userId, state (revoked | notFound | authorized | transferred), idToken, authorisationCode,
// email, name
inline constexpr std::string_view kCredentialState = "signin:credentialState";
inline constexpr std::string_view kCredentialFailed = "signin:credentialFailed";  // code, message
}  // namespace signin

namespace ads {
inline constexpr std::string_view kId = "rt.ads";
// init(appId), isNetworkSupported(), load(adUnitId), show(adUnitId), setTestDevices([ids])
inline constexpr std::string_view kLoaded = "ads:loaded";
inline constexpr std::string_view kLoadFailed = "ads:loadFailed";  // code, message
inline constexpr std::string_view kOpened = "ads:opened";
inline constexpr std::string_view kRewarded = "ads:rewarded";  // type, amount
inline constexpr std::string_view kClosed = "ads:closed";
}  // namespace ads

namespace playservices {
inline constexpr std::string_view kId = "rt.playservices";
// availability() -> "success" | "serviceMissing" | "serviceUpdating" |
// "serviceVersionUpdateRequired" | "serviceDisabled" | "serviceInvalid"
}  // namespace playservices

namespace analytics {
inline constexpr std::string_view kGoogleId = "rt.ganalytics";
inline constexpr std::string_view kFirebaseId = "rt.firebase";
// trackScreen(name), trackEvent(category, action, label, value), logEvent(name, {params}),
// setUserId(id), setUserProperty(name, value): recorded, no answer; Firebase also initApp() ->
// true on success, getOptions() -> the configured options as text
}  // namespace analytics

namespace attribution {
inline constexpr std::string_view kId = "rt.attribution";
// init(devKey, appId), start(), trackEvent(name, {values}), setCustomerUserId(id)
inline constexpr std::string_view kConversionData = "attribution:conversionData";  // data
}  // namespace attribution

namespace dialog {
inline constexpr std::string_view kId = "rt.dialog";
// showAlert(title, message, [buttons]) -> the alert's id, dismissAlert(id) -> whether it was up
// (a dismissed alert never answers), showSpinner(text), hideSpinner(), isSpinnerVisible()
inline constexpr std::string_view kClosed = "dialog:closed";  // index, id
}  // namespace dialog

namespace message {
inline constexpr std::string_view kId = "rt.message";
// isMailSupported(), sendMail(subject, body, [to], [cc], [bcc], isHtml),
// requestSmsAuthorisation(), sendSms(number, text)
inline constexpr std::string_view kMailResult =
    "message:mailResult";  // result: sent | saved | cancelled | failed
inline constexpr std::string_view kSmsAuthorisation = "message:smsAuthorisation";  // status
inline constexpr std::string_view kSmsReceived = "message:smsReceived";            // sender, text
}  // namespace message

namespace rater {
inline constexpr std::string_view kId = "rt.rater";
// getInstallerStore(), configure({platform, appId, minLaunches, minEvents, minDays, coolDownDays,
// autoPrompt, sTitle...}), showRatingPrompt(), incrementEventCounter(), incrementLaunchCounter(),
// reset(true), areConditionsMet(), openStorePage(), isReviewSupported(), requestReview()
inline constexpr std::string_view kPromptShown = "rater:promptShown";
inline constexpr std::string_view kPromptClosed = "rater:promptClosed";  // result
}  // namespace rater

namespace battery {
inline constexpr std::string_view kId = "rt.battery";
// getBatteryInfo(): answered by kInfo with level (iOS: a fraction, else percent) and state
// (-1 not supported, 1 not charging, 2 charging, 3 full, 0 unknown)
inline constexpr std::string_view kInfo = "battery:info";
}  // namespace battery

namespace zip {
inline constexpr std::string_view kId = "rt.zip";
// unzip(archivePath, destinationDir, overwrite): full native paths; answered by kComplete or
// kError. The service refuses an archive with an entry that would land outside the destination.
inline constexpr std::string_view kComplete = "zip:complete";
inline constexpr std::string_view kError = "zip:error";  // message
}  // namespace zip

namespace vibration {
inline constexpr std::string_view kId = "rt.vibration";  // vibrate(ms)
}

namespace volume {
inline constexpr std::string_view kId = "rt.volume";
// isMuted(), startMuteWatch(), stopMuteWatch(), getSystemVolume()
inline constexpr std::string_view kMuted = "volume:muted";
inline constexpr std::string_view kUnmuted = "volume:unmuted";
}  // namespace volume

namespace network {
inline constexpr std::string_view kId = "rt.network";
// isReachable(), isWWAN(), getPhoneType(), getNetworkOperatorName(), startMonitor(), stopMonitor()
inline constexpr std::string_view kChange = "network:change";  // reachable, wwan
}  // namespace network

namespace urlmonitor {
inline constexpr std::string_view kId = "rt.urlmonitor";
// start(url), stop()
inline constexpr std::string_view kStatus = "urlmonitor:status";  // url, available
}  // namespace urlmonitor

namespace ipv6 {
inline constexpr std::string_view kId = "rt.ipv6";  // resolve(address) -> "address&&ipv4|ipv6"
}

namespace deviceid {
inline constexpr std::string_view kId = "rt.deviceid";
// getTrackingAuthorisationStatus(), requestTrackingAuthorisation(), getAdvertisingId()
inline constexpr std::string_view kAuthorisationChanged =
    "deviceid:authorisationChanged";                            // status
inline constexpr std::string_view kResult = "deviceid:result";  // id (all-zero when not authorised)
inline constexpr std::string_view kError = "deviceid:error";    // code, message
}  // namespace deviceid

// A web view of the phone's own, laid over the app: init(options) answered by kInitAnswer,
// create(x, y, width, height), loadURL(url), setVisible(show), setViewport(x, y, width, height),
// setX(v), setY(v), setWidth(v), setHeight(v), getLocation(), getUserAgent(), getStatusCode(),
// dispose(). Page events carry code (the platform's, 0 for none) and data (its text).
namespace webview {
inline constexpr std::string_view kId = "rt.webview";
inline constexpr std::string_view kInitAnswer = "webview:init";  // success
inline constexpr std::string_view kLocationChanging = "webview:locationChanging";
inline constexpr std::string_view kLocationChange = "webview:locationChange";
inline constexpr std::string_view kComplete = "webview:complete";
inline constexpr std::string_view kError = "webview:error";
}  // namespace webview

namespace application {
inline constexpr std::string_view kId = "rt.application";
// getDeviceInfo(), getOSInfo(), getDisplayInfo(), getDeviceId(mode), isKeychainSupported(),
// getKeychain(label), setKeychain(label, value), removeKeychain(label), setStage(),
// setDisplayMode(display "normal|fullscreen|immersive", cutout
// "cutout_default|cutout_never|cutout_short_edges"), getDisplayMode() -> {display, cutout},
// getSystemUiVisibility(), setSystemUiVisibility(flags), getKeyboardInfo() -> {y, height, rect},
// showSoftKeyboard(), setStatusBarStyle(style), setStatusBarHidden(hidden), canOpenUrl(url)
}  // namespace application

}  // namespace rt::native
