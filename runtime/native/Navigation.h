// Leaving the app: an address opened in the system browser, an app store page, or another app by
// its scheme, and the "can open" probe that asks whether an app for a scheme is installed. The
// runtime performs none of them; it records each request so tests can read them, and the pc
// build prints them. Files, data: and script addresses are never handed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct NavigationRecord {
    enum class Kind { Browser, Store, App, Probe };
    Kind kind = Kind::Browser;
    std::string url;
    bool result = false;  // handed over (or, for a probe, the answer)
};

class Navigation {
public:
    // Opens the address outside the app: http(s) in the browser (store hosts as the store),
    // "itms-apps:", "itms:" and "market:" as the store, any other scheme as the app that owns it
    // (only when canOpenURL would say yes). False when nothing was opened.
    static bool navigateToURL(std::string_view url);
    // Whether an installed app opens this address's scheme (http(s) always can).
    static bool canOpenURL(std::string_view url);

    // the fake device's installed app schemes ("lineapp", "fb"); tests and the pc build set them
    static void setInstalledSchemes(std::vector<std::string> schemes);

    // what was asked, in order
    static const std::vector<NavigationRecord>& records();
    static void clearRecords();
    // The pc build writes every request to the console.
    static void setPrintToConsole(bool print);
};

}  // namespace rt
