#include "testkit/DemoLobbyProfile.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "runtime/io/Encoding.h"
#include "testkit/DemoProfilePlugin.h"

namespace testkit {

namespace {

std::optional<int64_t> FieldOf(std::string_view info, std::string_view key) {
    const std::string needle = std::string(key) + "=";
    size_t at = 0;
    while ((at = info.find(needle, at)) != std::string_view::npos) {
        if (at == 0 || info[at - 1] == '&') break;
        at += needle.size();
    }
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view v = info.substr(at + needle.size());
    v = v.substr(0, v.find('&'));
    int64_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
    return n;
}

}  // namespace

rt::Json DemoProfileRecord(int64_t iOwnID, int64_t iHstID, int32_t iMode) {
    const bool own = iOwnID == iHstID;
    return {{"proto", "WEB2GCT_RSP_PLAYERINFO"},
            {"id", iHstID},
            {"name", own ? "Demo" : "Player" + std::to_string(iHstID)},
            {"fb_id", "-1"},
            {"avatar_id", own ? "1002" : "1011"},
            {"is_friend", false},
            {"level", "書生"},
            {"coin", own ? 1000000 : 250000},
            {"guild_id", 0},
            {"medals_id", 0},
            {"member", "VIP 1"},
            {"exp", "1200/5000"},
            {"time", own ? 0 : 95},
            {"mode", iMode},
            {"payload",
             {{"event", 120}, {"wins", 40}, {"losses", 80}, {"max_winmoney", 50000}}}};
}

std::optional<ProfileQuery> ReadProfileQuery(std::string_view sRawQuery) {
    if (sRawQuery.rfind("data=", 0) != 0) return std::nullopt;
    std::string_view signedPart = sRawQuery.substr(5);
    std::string text(signedPart.substr(0, signedPart.find('&')));
    if (auto decoded = rt::decodeURIComponent(text)) text = *decoded;
    const std::string body = text.substr(0, text.find('|'));
    auto bytes = rt::base64Decode(body);
    if (!bytes) return std::nullopt;
    const std::string info(bytes->begin(), bytes->end());
    auto own = FieldOf(info, "hstID1");
    auto id = FieldOf(info, "hstID2");
    auto mode = FieldOf(info, "mode");
    if (!own || !id || !mode) return std::nullopt;
    return ProfileQuery{*own, *id, static_cast<int32_t>(*mode)};
}

bool InstallDemoLobbyProfile(DemoWeb& web, const std::string& sModulePath,
                             const std::filesystem::path& pluginPackage) {
    RegisterDemoProfilePlugin();
    web.web().on(kDemoProfilePath, [](const LoggedRequest& req) {
        auto q = ReadProfileQuery(req.query);
        if (!q) return Reply::text(R"({"proto":"WEB2GCT_RSP_PLAYERINFO","verifiedMsg":"bad query"})");
        Reply r = Reply::text(DemoProfileRecord(q->iOwnID, q->iHstID, q->iMode).dump());
        r.contentType = "application/json; charset=utf-8";
        return r;
    });
    std::ifstream in(pluginPackage, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reply file = Reply::text(std::move(bytes));
    file.contentType = "application/octet-stream";
    web.patch().on(sModulePath, file);
    return true;
}

}  // namespace testkit
