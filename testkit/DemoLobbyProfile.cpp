/*
 * Answers the profile card's web request with made-up but steady figures. A raw query is unpacked
 * in layers (the data value, percent decoding, base64, then key=value fields), and the ids, mode
 * and game code found there select the record. Both web pages share this reader, so a change to
 * the accepted query form affects the profile and the game-change notice alike. Nothing is stored
 * between requests.
 */
#include "testkit/DemoLobbyProfile.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "runtime/io/Encoding.h"

namespace testkit {

namespace {

// Finds a key only at the start of the text or right after '&', so asking for "mode" in
// "xmode=1&mode=2" skips the first match and gives "2". An absent key gives nullopt, while "mode="
// gives an empty view. The view points into info, which must outlive it.
std::optional<std::string_view> TextOf(std::string_view info, std::string_view key) {
    const std::string needle = std::string(key) + "=";
    size_t at = 0;
    while ((at = info.find(needle, at)) != std::string_view::npos) {
        if (at == 0 || info[at - 1] == '&') break;
        at += needle.size();
    }
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view v = info.substr(at + needle.size());
    return v.substr(0, v.find('&'));
}

// Finds the key as TextOf does, then insists on a whole number.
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
    // The number must fill the value to its end: "12" passes, while "12a", an empty value or one
    // too large for 64 bits gives nullopt.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
    return n;
}

}  // namespace

// ---- game plug-ins: each game's figures, as its statistics view reads them
namespace {
rt::Json DemoProfilePayload(std::string_view sWebGameType) {
    rt::Json list = rt::Json::array();
    if (sWebGameType == "DCE") {
        // Gives 21 figures, 1, 4, 7 and so on up to 61.
        for (int i = 0; i < 21; ++i) list.push_back(3 * i + 1);
        return {{"bets", 1280},      {"wins", 512},   {"win_coin", 10000000},
                {"highest_coin", 250000}, {"get_jp", 1}, {"get_gw", 6},
                {"get_winner", 3},   {"win_data", list}};
    }
    if (sWebGameType == "EQN") {
        return {{"rounds", 300},        {"prize_count", 41},      {"wins", 88},
                {"win_money", 640000},  {"max_win", 90000},       {"win_solo", 30},
                {"win_dual", 21},       {"win_gold", 4},          {"win_solo_classic", 12},
                {"win_dual_classic", 9}, {"win_dual_67", 2},      {"win_dual_68", 1},
                {"win_dual_78", 3},     {"fivestar_count", 5},    {"fivestar_money", 75000},
                {"jackpot_count", 1},   {"jackpot_money", 1200000}};
    }
    // Reached for any code other than the two above, an empty one included, so an unknown game
    // still gets a full payload. The list holds 19 figures, 0 to 36.
    for (int i = 0; i < 19; ++i) list.push_back(i * 2);
    return {{"event", 120},       {"wins", 40},          {"losses", 80},
            {"chicken", 12},      {"folds", 30},         {"fold_at_start", 18},
            {"all_In_hands", 9},  {"all_In_wins", 4},    {"all_In_loses", 5},
            {"kills", 7},         {"max_winmoney", 50000}, {"win_data", list},
            {"win_cards", {14, 27, 40, 53, 13}}};
}
}  // namespace
// ---- end of game plug-ins

rt::Json DemoProfileRecord(int64_t iOwnID, int64_t iHstID, int32_t iMode,
                           std::string_view sWebGameType) {
    // Asking about oneself or about another player changes the name, avatar, coins, guild and
    // time, so the two kinds of card can be told apart.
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
            {"guild_name", own ? "" : "Demo Tigers"},
            {"medals_id", 0},
            {"member", "VIP 1"},
            {"exp", "1200/5000"},
            {"time", own ? 0 : 95},
            {"mode", iMode},
            {"payload", DemoProfilePayload(sWebGameType)}};
}

std::optional<ProfileQuery> ReadProfileQuery(std::string_view sRawQuery) {
    if (sRawQuery.rfind("data=", 0) != 0) return std::nullopt;
    std::string_view signedPart = sRawQuery.substr(5);
    // The value is cut at '&' before decoding, so an encoded "%26" inside it can't end it early.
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
    const auto game = TextOf(info, "gameType");
    // A missing gameType becomes an empty string instead of a failure; the ids and the mode are
    // required.
    return ProfileQuery{*own, *id, static_cast<int32_t>(*mode), std::string(game.value_or(""))};
}

void InstallDemoLobbyProfile(DemoWeb& web) {
    web.web().on(kDemoProfilePath, [](const LoggedRequest& req) {
        auto q = ReadProfileQuery(req.query);
        if (!q) return Reply::text(R"({"proto":"WEB2GCT_RSP_PLAYERINFO","verifiedMsg":"bad query"})");
        Reply r = Reply::text(
            DemoProfileRecord(q->iOwnID, q->iHstID, q->iMode, q->sWebGameType).dump());
        r.contentType = "application/json; charset=utf-8";
        return r;
    });
    // The notice only records which game the player went to; the client reads no answer, so the
    // service takes a well-formed notice of the player about himself and refuses any other.
    web.web().on(kDemoGameChangePath, [](const LoggedRequest& req) {
        auto q = ReadProfileQuery(req.query);
        // The reader lets an empty game code through, so it has to be refused here.
        if (!q || q->iOwnID != q->iHstID || q->sWebGameType.empty())
            return Reply::text("bad query", 400);
        return Reply::text("ok");
    });
}

}  // namespace testkit
