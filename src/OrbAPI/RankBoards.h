// The board-number table of the server's rank boards, shared by the social-talk rank page, the
// lobby's rank page and the games' tab data: the index of an entry is the board number sent as
// "sort_type", so order and gaps are wire format. Also the nine rank tabs of the social-talk
// window (title, game-type key, board titles). It holds no state and sends nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace OrbAPI {

inline constexpr int32_t kRankBoardCount = 164;
inline constexpr int32_t kRankTabCount = 9;

// Board number -> entry: a game's short title, an area word where the game has areas, then the
// board title. Entry 0 is empty and names no board; no two entries are equal.
extern const std::array<std::string_view, kRankBoardCount> g_rankNoAr;

// Per tab, in tab order: its title (the overall tab's is empty), its game-type key, its board titles.
extern const std::array<std::string_view, kRankTabCount> g_rankSeleNameAr;
extern const std::array<std::string_view, kRankTabCount> g_rankSeleGameTypeAr;
extern const std::array<std::string_view, 4> g_rankAr0;
extern const std::array<std::string_view, 2> g_rankAr1;
extern const std::array<std::string_view, 2> g_rankAr2;
extern const std::array<std::string_view, 2> g_rankAr3;
extern const std::array<std::string_view, 2> g_rankAr4;
extern const std::array<std::string_view, 2> g_rankAr5;
extern const std::array<std::string_view, 2> g_rankAr6;
extern const std::array<std::string_view, 2> g_rankAr7;
extern const std::array<std::string_view, 2> g_rankAr8;

// ---- Lookups
// The board titles of tab `iTab`; empty outside 0..8.
std::span<const std::string_view> RankTabTitles(int32_t iTab);
// The board whose entry is exactly `sEntry` (a linear scan); 0 when none does.
int32_t RankBoardNumber(std::string_view sEntry);
// The tab whose game-type key is `sKey`; 0 when none is.
int32_t RankTabOfGameType(std::string_view sKey);

}  // namespace OrbAPI
