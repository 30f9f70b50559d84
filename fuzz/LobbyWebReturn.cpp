// What the lobby reads from outside: the result in a web page's return address (only from the
// operator's own page), and the game menu's contest tags from the gateway's zone list.
#include <string>

#include "FuzzInput.h"
#include "MobileLobby/WebReturnValue.h"
#include "modules/gamemenu/GameListUI.h"
#include "runtime/kernel/Value.h"
#include "runtime/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view in = fuzz::text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        constexpr std::string_view kHost = "https://web.example";
        const auto value =
            MobileLobby::WebReturnValue(in, kHost, "/mobile/mi/afterAvatarChange.html");
        if (value) {
            // Scheme and host are case-blind, so the check reads the parsed address.
            const auto url = rt::Url::parse(in);
            fuzz::check(url && url->scheme() == "https" && url->host() == "web.example" &&
                            url->port() == 443,
                        "a value only from the operator's host");
            fuzz::check(value->find('=') == std::string::npos, "the value ends at the next =");
            fuzz::check(value->size() < in.size(), "the value is part of the address");
        }
        return 0;
    }
    const rt::Json zones = rt::Json::parse(in, nullptr, false);
    const std::vector<std::string> keys = {"TXH", "MAHZON:GUILD", "MAHZON:PLEB", "BIGZON:"};
    const auto tags = modules::gamemenu::GameListUI::ReadRaceTags(zones, keys);
    fuzz::check(tags.size() <= keys.size(), "at most one tag a contest key");
    for (const auto& [code, tag] : tags) {
        fuzz::check(tag.size() >= std::string("比賽中").size() &&
                        tag.compare(tag.size() - std::string("比賽中").size(), std::string::npos,
                                    "比賽中") == 0,
                    "every tag ends the same way");
        fuzz::check(code.find(':') == std::string::npos, "a tag is keyed by the game code");
    }
    return 0;
}
