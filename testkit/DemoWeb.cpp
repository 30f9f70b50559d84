#include "testkit/DemoWeb.h"

namespace testkit {

DemoWeb::DemoWeb(const std::filesystem::path& patchFolder) : patch_(patchFolder, kPatchPrefix) {
    web_.on("/", Reply::html("<html><title>Demo web host</title><body>demo</body></html>"));
    web_.on("/ping", Reply::text("ok"));
    // The web view's first page leads to the close page, which hands the app back its fields.
    web_.on(kWelcomePage, Reply::html("<html><title>Welcome</title><body>"
                                      "<a href=\"close.html?go=lobby\">Back to the lobby</a>"
                                      "<form action=\"close.html\" method=\"get\">"
                                      "<input name=\"go\" value=\"store\"></form></body></html>"));
    web_.on(kClosePage, Reply::html("<html><title>Close</title><body>closing</body></html>"));
}

std::string DemoWeb::webHost() const {
    std::string u = web_.url("/");
    u.pop_back();
    return u;
}

std::string DemoWeb::patchHost() const {
    std::string u = patch_.url("/");
    u.pop_back();
    return u;
}

}  // namespace testkit
