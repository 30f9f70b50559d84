// A web page's address as the in-app web view reports it (any page can send the view anywhere):
// the page check of the location rules and the form the debug lines show.
#include <string>

#include "FuzzInput.h"
#include "MobileKit/RuntimeWebViewAPI.h"
#include "runtime/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using MobileKit::RuntimeWebViewAPI;
    const std::string location(fuzz::text(data, size));
    const std::string shown = RuntimeWebViewAPI::LocationForLog(location);
    const size_t cut = location.find_first_of("?#");
    if (cut != std::string::npos) {
        const std::string rest = shown.substr(cut);
        fuzz::check(rest == "?***" || rest == "#***" || rest == "?***#***",
                    "the query and fragment are never shown");
    } else {
        fuzz::check(shown == location, "an address without query or fragment stays as it is");
    }
    const std::string site = "https://www.site.example/mobile/mi/loginFinish.html";
    if (RuntimeWebViewAPI::IsOperatorPage(location, site, "loginFinish.html", false)) {
        auto page = rt::Url::parse(location);
        fuzz::check(page && page->scheme() == "https" && page->host() == "www.site.example",
                    "only the operator's https host passes");
    }
    return 0;
}
