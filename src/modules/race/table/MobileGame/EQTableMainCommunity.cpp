// The table's community: the table menu's entry points (zone players, rank boards, the guild
// message toggle, the guild chat button), the zone-player list with its sorts, drag and row
// taps, the rank pages drawn from the gateway's boards with their cache and scrolling, and the
// profile requests whose records bring the profile card to the top.
#include <algorithm>
#include <cmath>
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "modules/race/table/MobileGame/EQProfileUI.h"
#include "modules/race/table/MobileGame/EQSocialUI.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/RankTabs.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Gestures.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/io/Encoding.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/net/Url.h"
#include "runtime/package/ApplicationDomain.h"

namespace modules::race {

using MobileLobby::LobbyData::LobbyParam;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SocialData::RankParam;

namespace {

constexpr const char* kPlayerPage = "SocialUI_mc.OrbSocialPage_mc.";
// The limit of 33 rows below rests on this pitch: with the layer at -500, index 32 lies at 32 *
// 23.6 - 500 = 255.2, inside the area that ends at 276, while index 33 would lie at 278.8.
// Changing the pitch means working the limit out again.
constexpr double kRowPitch = 23.6;
// The drag holds the row layer at y -500 at most, so of rows this far apart none past the 33rd
// ever comes into the list's area (248 high from y 28): a longer list is read that far.
constexpr size_t kPlayerRowsReached = 33;

// Without an event loop the time is 0, so the press and drag durations computed from it come out
// as 0 as well.
int64_t NowMs() { return rt::EventLoop::hasCurrent() ? rt::EventLoop::current().getTimer() : 0; }

// The index after the "_" of the tapped clip's name, looking up from the clip that was hit.
int32_t TappedIndex(const rt::Event& e, std::string_view sPrefix) {
    // The player list listens on the whole layer, so currentTarget would be the layer for every
    // row. The row is found from the clip that was hit, climbing through its parents.
    for (auto* d = dynamic_cast<rt::DisplayObject*>(e.target()); d; d = d->parent()) {
        const std::string& n = d->name();
        if (n.rfind(sPrefix, 0) == 0) return LeadingWhole(std::string_view(n).substr(sPrefix.size()));
    }
    // No ancestor has the prefix, so the tap was not on a row; callers treat a negative index as
    // nothing selected.
    return -1;
}

// A null start gives null, so callers test only the result.
std::shared_ptr<rt::MovieClip> Child(const std::shared_ptr<rt::MovieClip>& from, std::string_view path) {
    return from ? from->childAs<rt::MovieClip>(path) : nullptr;
}

void SetTextOf(rt::DisplayObjectContainer& row, std::string_view name, const std::string& text) {
    if (auto t = row.childAs<rt::TextField>(name)) t->setText(text);
}

// A Big5 stroke run: from `code` on, `strokes` strokes.
struct StrokeRun {
    // A run has no end of its own: it lasts until the next entry's code, and the last one until
    // the table's end constant.
    uint16_t code;
    int8_t strokes;
};

// Codes must stay in rising order, because InRuns() stops at the first one above the character.
// The stroke counts need not rise.
constexpr StrokeRun kFrequent[] = {
    {0xA440, 1},  {0xA442, 2},  {0xA454, 3},  {0xA4A1, 4},  {0xA4FE, 5},  {0xA5E0, 6},  {0xA6EA, 7},
    {0xA8C3, 8},  {0xAB45, 9},  {0xADBC, 10}, {0xB0AE, 11}, {0xB3C3, 12}, {0xB6C3, 13}, {0xB9AC, 14},
    {0xBBF5, 15}, {0xBEA7, 16}, {0xC075, 17}, {0xC24F, 18}, {0xC35F, 19}, {0xC455, 20}, {0xC4D7, 21},
    {0xC56B, 22}, {0xC5C8, 23}, {0xC5F1, 24}, {0xC655, 25}, {0xC665, 26}, {0xC66C, 27}, {0xC676, 28},
    {0xC679, 29}, {0xC67D, 30}, {0xC67E, 32}};
// The last code that counts as part of this table. Without the limit, any higher code would take
// the strokes of the last run.
constexpr uint16_t kFrequentEnd = 0xC67E;
constexpr StrokeRun kRare[] = {
    {0xC940, 2},  {0xC945, 3},  {0xC94D, 4},  {0xC963, 5},  {0xC9AB, 6},  {0xCA5A, 7},  {0xCBB1, 8},
    {0xCDDD, 9},  {0xD0C8, 10}, {0xD44B, 11}, {0xD851, 12}, {0xDCB1, 13}, {0xE0F0, 14}, {0xE4E6, 15},
    {0xE8F4, 16}, {0xECB9, 17}, {0xEFB7, 18}, {0xF1EB, 19}, {0xF3FD, 20}, {0xF5C0, 21}, {0xF6D6, 22},
    {0xF7D0, 23}, {0xF8A5, 24}, {0xF8EE, 25}, {0xF96B, 26}, {0xF9A2, 27}, {0xF9BA, 28}, {0xF9C6, 33},
    {0xF9C7, 29}, {0xF9CC, 30}, {0xF9D0, 31}, {0xF9D1, 32}, {0xF9D2, 33}, {0xF9D3, 35}, {0xF9D4, 36},
    {0xF9D5, 48}};
constexpr uint16_t kRareEnd = 0xF9D5;
// These codes lie outside both run ranges and are matched exactly, one entry for each character.
constexpr StrokeRun kSingles[] = {
    {0xA259, 9},  {0xA25A, 10}, {0xA25B, 11}, {0xA25C, 11}, {0xA25D, 13}, {0xA25E, 16},
    {0xA25F, 13}, {0xA260, 8},  {0xA261, 15}, {0xC6A1, 13}, {0xF9D6, 13}, {0xF9D7, 16},
    {0xF9D8, 13}, {0xF9D9, 16}, {0xF9DA, 9},  {0xF9DB, 12}, {0xF9DC, 14}};

template <size_t N>
int32_t InRuns(const StrokeRun (&runs)[N], uint16_t code) {
    // For 0xA450 in kFrequent the entries 0xA440 and 0xA442 are passed, 0xA454 is higher and ends
    // the loop, and the result is 2. A code below the first entry gives 0.
    int32_t strokes = 0;
    for (const StrokeRun& r : runs) {
        if (code < r.code) break;
        strokes = r.strokes;
    }
    return strokes;
}

// The table's rank headings: Rank_mc shown (0 hidden), then Score_mc, Name_mc, Coin_mc.
std::array<int32_t, 4> BoardHeadings(int32_t iRank) {
    // The numbers after the first are frames of the heading clips, and they have to agree with
    // what ShowRankPageItems() writes in the columns. Board 7 hides the rank heading and has its
    // own Score and Coin headings, because its rows put coins and a time there.
    switch (iRank) {
        case 0: case 34: return {1, 1, 1, 1};
        case 4: return {1, 2, 2, 4};
        case 5: return {1, 2, 1, 4};
        case 6: return {1, 4, 1, 5};
        case 7: return {0, 3, 1, 6};
        default: return {1, 2, 1, 4};
    }
}

}  // namespace

// ---- construction and release ------------------------------------------------------------------

void EQTableMain::MakeCommunity() {
    // The cast gives null when the clip made is of another class, which is why the methods using
    // GameRank_mc test it first.
    GameRank_mc = std::dynamic_pointer_cast<EQSocialUI>(Make("EQSocialUI", "GameRank_mc"));
    playerList = Make("PlayerUI", "playerList");
    g_GameProfileUI = std::dynamic_pointer_cast<EQProfileUI>(Make("EQProfileUI", "g_GameProfileUI"));
    // The mask limits what is seen of the row layer, so rows dragged beyond the list's area do not
    // show.
    if (auto layer = Child(playerList, std::string(kPlayerPage) + "ListLayer_mc"))
        if (auto mask = Child(playerList, std::string(kPlayerPage) + "ListMask_mc")) layer->setMask(mask);
}

// The gesture goes first, while the layer it works on still exists, then the rows and children,
// then the three clips themselves. The members are reset only after each clip has left its parent.
void EQTableMain::ReleaseCommunity() {
    ReleaseListGesture();
    if (playerList) {
        if (auto layer = Child(playerList, std::string(kPlayerPage) + "ListLayer_mc")) {
            layer->stopDrag();
            removeAllChild(*layer);
        }
        removeAllChild(*playerList);
    }
    if (g_GameProfileUI) removeAllChild(*g_GameProfileUI);
    // These are plain pointers that own nothing, so the shared pointers must outlive the loop
    // below.
    const std::array<rt::DisplayObject*, 3> made = {GameRank_mc.get(), playerList.get(), g_GameProfileUI.get()};
    for (rt::DisplayObject* d : made)
        if (d && d->parent()) d->parent()->removeChild(d);
    GameRank_mc.reset();
    playerList.reset();
    g_GameProfileUI.reset();
    g_mRankData.clear();
    // The finished flags go together with the rows; a flag left set would make the next answer for
    // that board be ignored.
    g_bRankDataFinish.clear();
    g_mRankDataItems.clear();
    g_mRankTabItems.clear();
}

void EQTableMain::SetCommunityListen(bool bAdd) {
    auto listen = [&](std::string_view path, void (EQTableMain::*m)(rt::Event&)) {
        // A missing control is passed over here, unlike the other listener lists, where it throws
        // and ends the pass.
        if (auto clip = Clip(path)) ezSetUIMCListen(bAdd, *clip, rt::MouseEvent::CLICK, rt::Listener(this, m), bAdd);
    };
    listen("backPanel_mc.zonePlayer_btn", &EQTableMain::zonePlayerMouseEvent);
    listen("backPanel_mc.ranking_btn", &EQTableMain::rankingMouseEvent);
    listen("backPanel_mc.soundGuild_mc", &EQTableMain::soundGuildMouseEvent);
    listen("enterGuild_Btn", &EQTableMain::EnterGuildMouseEvent);
}

// ---- the table menu's guild controls -----------------------------------------------------------

void EQTableMain::soundGuildMouseEvent(rt::Event&) {
    auto toggle = Clip("backPanel_mc.soundGuild_mc");
    auto setting = ezAs<MobileLobby::LobbyData::SettingParam>(ezGetLocalSetting());
    if (!toggle) return;
    // Frame 1 means the messages are shown. A tap there moves to frame 2 and stores false in the
    // setting; a tap on frame 2 does the reverse.
    const bool shown = toggle->currentFrame() == 1;
    toggle->gotoAndStop(rt::Value(shown ? 2 : 1));
    if (setting) setting->bShowGuildChat = !shown;
}

void EQTableMain::EnterGuildMouseEvent(rt::Event&) {
    auto shell = ezGetMainLoop();
    // The chat belongs to the shell, so the table only asks for it by name and logs when the shell
    // or the method is not there.
    if (!shell || !shell->tryCallMethod("EnterGuildChatUI")) GameDebugMsg("Proc == EnterGuildMouseEvent : No EnterGuildChatUI");
}

// ---- the zone-player list ----------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> EQTableMain::PlayerLayer() const {
    return Child(playerList, std::string(kPlayerPage) + "ListLayer_mc");
}

void EQTableMain::LoadingMask(bool bShow) {
    if (auto m = Child(playerList, "SocialUI_mc.LoadingMask_mc")) m->setVisible(bShow);
}

void EQTableMain::zonePlayerMouseEvent(rt::Event&) {
    auto close = Child(playerList, "SocialUI_mc.Fun4_mc");
    if (close) ezSetUIMCListen(true, *close, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::playerListClose), true);
    playerList->setVisible(true);
    // Set before the request, because an answer arriving while the flag is false is dropped.
    g_bPlayerListOpen = true;
    addChild(playerList);
    send_GCT2GWY_REQ_COMMUNITY_LIST();
}

void EQTableMain::send_GCT2GWY_REQ_COMMUNITY_LIST() {
    const rt::Json inner = {{"sort_type", 0}, {"sort_sp", 1}, {"page", 0}, {"proto", "GCT2SVR_REQ_COMMUNITY_LIST_PL"}};
    // The inner request travels as text inside the outer packet's payload, so it is dumped here
    // and not nested as an object.
    send_GCT2GWY_REQ_COMMUNITY_LIST_Action(inner.dump());
}

void EQTableMain::send_GCT2GWY_REQ_COMMUNITY_LIST_Action(const std::string& sPayload) {
    ezDoSendPktProc({{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"}, {"label_type", "PLAYERS"}, {"payload", sPayload}},
                    g_sUIName);
}

void EQTableMain::Pkt_ZON2GCT_RSP_PLAYERS_LIST_PL(const rt::Json& pkt) {
    // An answer for a list the player has closed is dropped: it would fill a hidden panel.
    if (!g_bPlayerListOpen) {
        GameDebugMsg("Proc == Pkt_ZON2GCT_RSP_PLAYERS_LIST_PL : list closed, dropped");
        return;
    }
    // playerListClose() leaves the loading mask up, so a list opened again stays covered until
    // this answer.
    LoadingMask(false);
    recv_PlayerList(pkt);
}

void EQTableMain::RemovePlayerRows() {
    auto layer = PlayerLayer();
    if (!layer) return;
    // Running from the end keeps the remaining indexes valid, as each removal shifts the children
    // after it. Children whose names do not start with friend_ stay in the layer.
    for (int32_t i = layer->numChildren() - 1; i >= 0; --i) {
        auto c = layer->getChildAt(i);
        if (c && c->name().rfind("friend_", 0) == 0) layer->removeChild(c.get());
    }
}

// Builds the list in three arrays that share the row index: the records, the player ids and the
// friend flags. Whatever moves an entry in one has to move it in all three, since taps and the
// profile card look up ids by row position.
void EQTableMain::recv_PlayerList(const rt::Json& pkt) {
    g_isPlayList = true;
    PlayerIDListArr.clear();
    PlayerFriendListArr.clear();
    auto bind = [&](const char* b, void (EQTableMain::*m)(rt::Event&)) {
        if (auto c = Child(playerList, std::string(kPlayerPage) + b)) {
            // With the children out of the way, a tap on the button's text or picture counts as a
            // tap on the button.
            c->setMouseChildren(false);
            ezSetUIMCListen(true, *c, rt::MouseEvent::CLICK, rt::Listener(this, m), true);
        }
    };
    bind("Fun1_mc", &EQTableMain::game_levelSort);
    bind("Fun2_mc", &EQTableMain::coinSort);
    bind("Fun3_mc", &EQTableMain::guild_nameSort);
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    PlayerListArr = rt::Json::array();
    for (const rt::Json& p : r.List("players", kPlayerRowsReached)) PlayerListArr.push_back(p);
    // The count is of the rows kept, at most kPlayerRowsReached, and not of the players the server
    // sent. The profile card's previous and next buttons go by it.
    g_iTotalListItems = static_cast<int32_t>(PlayerListArr.size());
    // An answer replaces the rows present.
    RemovePlayerRows();
    auto layer = PlayerLayer();
    for (size_t i = 0; i < PlayerListArr.size(); ++i) {
        auto row = Make("friend_list_mc", "friend_" + std::to_string(i));
        auto tap = Make("btn", "btn_" + std::to_string(i));
        row->addChild(tap);
        // Row 2 lies at 47.2. The position is fixed by index, and sorting rewrites the texts
        // instead of moving rows.
        row->setY(static_cast<double>(i) * kRowPitch);
        OrbAPI::PacketReader p = r.Inner(PlayerListArr[i], "players");
        PlayerIDListArr.push_back(p.Int("hst_id"));
        PlayerFriendListArr.push_back(p.OptFlag("isFriend"));
        // After the loop this is the index of the last row, from which the drag and snap limits
        // are worked out.
        g_yPosPlayer = static_cast<int32_t>(i);
        if (layer) layer->addChild(row);
    }
    // The texts are filled in a separate pass so that SortPlayers() can write them again without
    // rebuilding the clips.
    WritePlayerRows();
    if (!layer) return;
    layer->setY(40);
    // Only the press is armed here. Move, release, out and click are added by the press itself and
    // taken off again when it ends.
    ezSetUIMCListen(true, *layer, rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &EQTableMain::SD1PlayerEvent));
}

void EQTableMain::WritePlayerRows() {
    auto layer = PlayerLayer();
    if (!layer) return;
    for (size_t k = 0; k < PlayerListArr.size(); ++k) {
        // Rows are found by name: friend_k shows record k, whatever the order of the records.
        auto row = layer->childAs<rt::MovieClip>("friend_" + std::to_string(k));
        if (!row) continue;
        OrbAPI::PacketReader p(PlayerListArr[k], [](const std::string&) {}, "players");
        SetTextOf(*row, "Nickname_txt", p.Text("nickname"));
        SetTextOf(*row, "Level_txt", p.Text("game_level"));
        SetTextOf(*row, "Coin_txt", p.Text("coin"));
        SetTextOf(*row, "Guild_txt", p.Text("guild_name"));
    }
}

// Sorts the records with their ids and friend flags by the given key, then writes the rows again.
// For rising order, the keys 3, none, 1 become 3, 1, none after the first exchange and 1, 3, none
// after the second.
void EQTableMain::SortPlayers(const std::function<std::optional<int64_t>(const rt::Json&)>& key) {
    const size_t n = PlayerListArr.size();
    std::vector<std::optional<int64_t>> keys;
    // Each key is worked out once and then moves with its record, so the comparisons do not read
    // the records again.
    for (const auto& p : PlayerListArr) keys.push_back(key(p));
    // The side arrays are brought to the list's length so that the swaps below stay within them.
    PlayerIDListArr.resize(n, 0);
    PlayerFriendListArr.resize(n, false);
    // An exchange sort: equal keys never change places. A row without a key goes after every row
    // with one in either order, so one unknown level cannot split the list into unsorted runs.
    for (size_t a = 0; a < n; ++a) {
        // An empty list never reaches this line, so n - 1 cannot wrap around.
        for (size_t b = n - 1; b > a; --b) {
            // A row without a key never moves up, and a row with a key passes it in either
            // direction.
            if (!keys[b]) continue;
            const bool swap = !keys[b - 1] || (g_desc ? *keys[b - 1] < *keys[b] : *keys[b - 1] > *keys[b]);
            if (!swap) continue;
            std::swap(keys[b - 1], keys[b]);
            std::swap(PlayerListArr[b - 1], PlayerListArr[b]);
            std::swap(PlayerIDListArr[b - 1], PlayerIDListArr[b]);
            // Swapped by hand through a plain bool, which also works where the container returns
            // proxies for its elements, as std::vector<bool> does.
            const bool f = PlayerFriendListArr[b - 1];
            PlayerFriendListArr[b - 1] = PlayerFriendListArr[b];
            PlayerFriendListArr[b] = f;
        }
    }
    // All three sort buttons share this flag, so each tap reverses the order of the tap before it,
    // even when that was on another column.
    g_desc = !g_desc;
    WritePlayerRows();
}

void EQTableMain::game_levelSort(rt::Event&) {
    SortPlayers([this](const rt::Json& p) -> std::optional<int64_t> {
        const std::string level = p.is_object() && p.contains("game_level") && p["game_level"].is_string()
                                      ? p["game_level"].get<std::string>() : std::string("\x01");
        // The key is the level's place in g_sOrbLevelList, so levels sort by rank and not by
        // spelling.
        for (size_t i = 0; i < g_sOrbLevelList.size(); ++i)
            if (g_sOrbLevelList[i] == level) return static_cast<int64_t>(i);
        // A level not in the list has no key and ends up below every known one.
        return std::nullopt;
    });
}

void EQTableMain::coinSort(rt::Event&) {
    SortPlayers([](const rt::Json& p) -> std::optional<int64_t> {
        OrbAPI::PacketReader r(p, [](const std::string&) {}, "players");
        return r.Int("coin");
    });
}

void EQTableMain::guild_nameSort(rt::Event&) {
    SortPlayers([](const rt::Json& p) -> std::optional<int64_t> {
        OrbAPI::PacketReader r(p, [](const std::string&) {}, "players");
        return GuildKey(r.OptText("guild_name"));
    });
}

// Names sort by length first and by strokes second. The tables go up to 48 strokes, so one or two
// characters give at most 48, three give 100 to 196, four start at 1100, five at 11100 and six or
// more at 111100. Three characters with 5 and 8 strokes in the first two give 5 + 100 + 8 = 113.
int64_t EQTableMain::GuildKey(std::string_view sName) {
    // The characters as the client counts them (UTF-16 units, a surrogate pair as two).
    std::vector<std::string> chars;
    for (size_t i = 0; i < sName.size();) {
        const unsigned char c = static_cast<unsigned char>(sName[i]);
        // The length comes from the UTF-8 lead byte. A byte that cannot start a character counts
        // as one character, so the loop moves on with any input.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        chars.emplace_back(sName.substr(i, len));
        // The empty entry is the second half of the surrogate pair: it adds to the length and has
        // 0 strokes.
        if (len == 4) chars.emplace_back();
        i += len;
    }
    const size_t L = chars.size();
    if (L == 0) return 0;
    auto s = [&](size_t k) { return static_cast<int64_t>(getTraditionalStrokes(chars[k])); };
    int64_t key = s(0);
    // From the second character on, each one counts only when another follows it, so the last
    // character of a name of two to five does not affect the key.
    if (L > 2) key += 100 + s(1);
    if (L > 3) key += 1000 + s(2);
    if (L > 4) key += 10000 + s(3);
    if (L > 5) key += 100000 + s(4);
    return key;
}

// A character with no Big5 code, or with a code outside the tables, gives 0, so a Latin name sorts
// by its length alone.
int32_t EQTableMain::getTraditionalStrokes(std::string_view sChar) {
    if (sChar.empty()) return 0;
    const std::optional<uint16_t> code = rt::big5Code(sChar);
    if (!code) return 0;
    const uint16_t c = *code;
    // The single codes are tried first because the range tests below would give 0 for them.
    for (const StrokeRun& r : kSingles)
        if (r.code == c) return r.strokes;
    if (c >= 0xA440 && c <= kFrequentEnd) return InRuns(kFrequent, c);
    if (c >= 0xC940 && c <= kRareEnd) return InRuns(kRare, c);
    return 0;
}

// One handler takes the whole gesture. The press starts the drag and arms the other events, moving
// watches the limits, and release or leaving the layer ends it, with a glide after a quick
// release.
void EQTableMain::SD1PlayerEvent(rt::Event& e) {
    auto layer = PlayerLayer();
    if (!layer) return;
    const std::string type = e.type();
    // bTap decides whether the click listener goes too. It stays on a release, because the click
    // comes after it; it goes when the drag hit a limit or the pointer left the layer.
    auto drop = [&](bool bTap) {
        layer->stopDrag();
        for (std::string_view ev : {rt::MouseEvent::MOUSE_MOVE, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT})
            ezSetUIMCListen(false, *layer, ev, rt::Listener(this, &EQTableMain::SD1PlayerEvent));
        if (bTap) ezSetUIMCListen(false, *layer, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::onPlayerItemClick));
    };
    if (type == rt::MouseEvent::MOUSE_DOWN) {
        g_iPlayerPressT = NowMs();
        ListEnterYpos = layer->y();
        // A slide still running would pull the layer against the finger, so it is ended before the
        // drag begins.
        rt::Tween::killTweensOf(layer.get());
        // The width of 0 holds the layer at its x. It can move between y -500 and y 500.
        layer->startDrag(false, rt::Rectangle{layer->x(), -500, 0, 1000});
        for (std::string_view ev : {rt::MouseEvent::MOUSE_MOVE, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT})
            ezSetUIMCListen(true, *layer, ev, rt::Listener(this, &EQTableMain::SD1PlayerEvent));
        ezSetUIMCListen(true, *layer, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::onPlayerItemClick));
    } else if (type == rt::MouseEvent::MOUSE_MOVE) {
        ListLayerYpos = layer->y();
        // From 10 units of movement on, the gesture is a scroll, and the click that follows the
        // release must not open a profile.
        if (std::abs(ListLayerYpos - ListEnterYpos) >= 10)
            ezSetUIMCListen(false, *layer, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::onPlayerItemClick));
        const bool bottom = ListLayerYpos <= -17.0 * g_yPosPlayer;
        // Crossing a limit ends the drag at once, before the release. At the top, a layer pulled
        // to 45 or lower slides back to 38.
        if (bottom || ListLayerYpos >= 45) {
            drop(true);
            MovePlayerLayer(bottom ? -458 : 38, 0.5, false);
        }
    } else if (type == rt::MouseEvent::MOUSE_UP) {
        g_iPlayerReleaseT = NowMs();
        const double t = static_cast<double>(g_iPlayerReleaseT - g_iPlayerPressT) / 1000;
        const double d = layer->y() - ListEnterYpos;
        drop(false);
        // The glide grows with distance and quickness: 40 units in 0.5 s go on for 40 * 0.5 * 1 *
        // 1 = 20 more, lasting 0.5 s. A press longer than 0.7 s leaves the layer where it was
        // released.
        if (t <= 0.7) MovePlayerLayer(layer->y() + d * 0.5 * (1.5 - t) * (1.5 - t), t, true);
    } else if (type == rt::MouseEvent::MOUSE_OUT) {
        drop(true);
        leaveTime();
    }
}

void EQTableMain::MovePlayerLayer(double y, double seconds, bool bThenSnap) {
    auto layer = PlayerLayer();
    if (!layer) return;
    rt::TweenOptions o;
    o.owner = ezOwnerKey();
    if (bThenSnap) {
        // The slide may end after the table is gone. The weak pointer lets the callback see that
        // and do nothing.
        std::weak_ptr<const void> alive = lifetime();
        o.onComplete = [this, alive] {
            if (alive.lock()) leaveTime();
        };
    }
    // The owner key marks the slide as this table's own.
    rt::Tween::to(layer, seconds, {{"y", y}}, o);
}

// Runs after a glide, or when the pointer leaves the layer, and slides a layer beyond either limit
// back to its resting place: one at 60 goes to 38. Between the limits it does nothing.
void EQTableMain::leaveTime() {
    auto layer = PlayerLayer();
    if (!layer) return;
    if (layer->y() <= -15.0 * g_yPosPlayer) {
        MovePlayerLayer(-458, 0.5, false);
    } else if (layer->y() >= 40) {
        MovePlayerLayer(38, 0.5, false);
    }
}

void EQTableMain::onPlayerItemClick(rt::Event& e) {
    // A hit may land on the tap clip or elsewhere in the row, so both names are tried. They carry
    // the same index.
    const int32_t index = TappedIndex(e, "btn_") >= 0 ? TappedIndex(e, "btn_") : TappedIndex(e, "friend_");
    if (index < 0 || index >= static_cast<int32_t>(PlayerIDListArr.size())) return;
    // Tells the profile card's previous and next steps to walk the player list and not the rank
    // board.
    g_isPlayList = true;
    g_iListSelectItem = index;
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
    // The id is taken by row position, which stays right after a sort because SortPlayers() moves
    // the ids with the records.
    SendReqProfileData("Social", PlayerIDListArr[size_t(index)], 0);
}

void EQTableMain::playerListClose(rt::Event&) {
    auto layer = PlayerLayer();
    if (layer) {
        // The slide and the drag are ended before the rows go, so that nothing keeps moving an
        // empty layer.
        rt::Tween::killTweensOf(layer.get());
        layer->stopDrag();
    }
    RemovePlayerRows();
    if (auto close = Child(playerList, "SocialUI_mc.Fun4_mc"))
        ezSetUIMCListen(false, *close, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::playerListClose));
    // Raised now for the next opening, which then shows the mask until its answer arrives.
    LoadingMask(true);
    if (playerList->parent() == this) removeChild(playerList.get());
    // From here a late answer to the list request is dropped.
    g_bPlayerListOpen = false;
    g_isPlayList = false;
}

// ---- neighbours for the profile card -----------------------------------------------------------

int32_t EQTableMain::GetProfileBtnStatus(int32_t i) const {
    // Tells the card which neighbours exist: 3 for a list of one, 2 on the last row, 1 on the
    // first and 0 in between. With five rows, index 0 gives 1, index 2 gives 0 and index 4 gives
    // 2.
    const int32_t n = g_iTotalListItems;
    if (i == n - 1 && i == 0) return 3;
    if (i == n - 1) return 2;
    if (i == 0) return 1;
    if (n == 1) return 3;
    return 0;
}

// Moves the selection one row on in whichever list was tapped last and returns that player's id.
// At the end of the list the selection stays and iHstID remains -1, so the caller must test it.
rt::Json EQTableMain::GetNextProfileData() {
    rt::Json out = {{"iHstID", -1}, {"iBtnStatus", 0}, {"mProfile", nullptr}};
    if (g_isPlayList) {
        // Two limits are checked because the total is shared by the player list and the rank
        // boards, while the id array belongs to the player list alone.
        if (g_iListSelectItem < g_iTotalListItems - 1 && g_iListSelectItem + 1 < int32_t(PlayerIDListArr.size())) {
            ++g_iListSelectItem;
            out["iHstID"] = PlayerIDListArr[size_t(g_iListSelectItem)];
            out["is_friend"] = bool(PlayerFriendListArr[size_t(g_iListSelectItem)]);
            out["mProfile"] = {{"sPlayerStatus", "2"}};
        }
    } else if (g_iListSelectItem < g_iTotalListItems - 1) {
        const auto& rows = g_mRankData[g_iRankSelectIndex];
        if (g_iListSelectItem + 1 < int32_t(rows.size())) {
            ++g_iListSelectItem;
            // On a rank board the highlight moves with the selection; the player list has no
            // highlight to move.
            SetListSelectItem(2, g_iListSelectItem);
            out["iHstID"] = rows[size_t(g_iListSelectItem)]->iHstID;
        }
    }
    // Worked out after the step, so it describes the row now selected.
    out["iBtnStatus"] = GetProfileBtnStatus(g_iListSelectItem);
    return out;
}

rt::Json EQTableMain::GetPrevProfileData() {
    rt::Json out = {{"iHstID", -1}, {"iBtnStatus", 0}, {"mProfile", nullptr}};
    if (g_isPlayList) {
        if (g_iListSelectItem > 0 && g_iListSelectItem - 1 < int32_t(PlayerIDListArr.size())) {
            --g_iListSelectItem;
            out["iHstID"] = PlayerIDListArr[size_t(g_iListSelectItem)];
            out["is_friend"] = bool(PlayerFriendListArr[size_t(g_iListSelectItem)]);
        }
    } else if (g_iListSelectItem > 0) {
        // The rows come from the stored board, so the step needs no new request for the list.
        const auto& rows = g_mRankData[g_iRankSelectIndex];
        if (g_iListSelectItem - 1 < int32_t(rows.size())) {
            --g_iListSelectItem;
            SetListSelectItem(2, g_iListSelectItem);
            out["iHstID"] = rows[size_t(g_iListSelectItem)]->iHstID;
            out["mProfile"] = rt::Json::object();
        }
    }
    out["iBtnStatus"] = GetProfileBtnStatus(g_iListSelectItem);
    return out;
}

rt::Json EQTableMain::GetSocialProfileData(bool bPrev) {
    // Without the rank page the result is a null value and not an object, even when the player
    // list is the one in use.
    if (!GameRank_mc) return nullptr;
    return bPrev ? GetPrevProfileData() : GetNextProfileData();
}

void EQTableMain::SetCloseProfileUI() {
    if (g_GameProfileUI && g_GameProfileUI->parent() == this) removeChild(g_GameProfileUI.get());
}

// ---- profile requests --------------------------------------------------------------------------

void EQTableMain::SendReqProfileData(const std::string& sWorkName, int64_t iHstID, int32_t iMode, bool bUICtrl) {
    auto shell = ezGetMainLoop();
    if (!shell || g_bReleased) {
        GameDebugMsg("Proc == SendReqProfileData Error : UI Not Add");
        return;
    }
    // The loading page goes up before the records are checked, so a return below this line has to
    // put it back to 1.
    ezSetLoadingPage(4);
    // An empty name keeps the caller recorded by the request before.
    if (!sWorkName.empty()) g_sCallUIName = sWorkName;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    if (!player || !orb || !paths) {
        GameDebugMsg("Proc == SendReqProfileData Error : no records");
        ezSetLoadingPage(1);
        return;
    }
    const std::string info = "hstID1=" + std::to_string(player->iHstID) + "&hstID2=" + std::to_string(iHstID) +
                             "&lang=" + orb->sDevLang + "&mode=" + std::to_string(iMode) +
                             "&gameType=" + orb->sGameTypeWeb;
    const rt::Value key = ezGetSessionKey();
    const rt::Value query = ezMakeWebURLEncode(info, key.isNull() ? "" : key.toString());
    const std::string url = paths->sProfileDataUrl + (query.isNull() ? "" : query.toString());
    // The watch starts before the request is sent, and the profile answer ends it. The name built
    // here records who asked and whether the card's own controls did.
    ezStartWatchProcess("Profile&" + g_sCallUIName + (bUICtrl ? "&Ctrl" : "&Normal"), g_iProfileTimeout, g_sUIName);
    GameDebugMsg("Proc == SendReqProfileData : " + rt::addressForLog(url));
    if (!shell->tryCallMethod("bcSendHTTPReq", {rt::Value(url), rt::Value(""), rt::Value(0), rt::Value(g_sUIName),
                                                rt::Value("GCT2WEB_REQ_PLAYERINFO")}))
        GameDebugMsg("Proc == SendReqProfileData : No bcSendHTTPReq");
}

void EQTableMain::Pkt_WEB2GCT_RSP_PLAYERINFO(const rt::Json& pkt) {
    // The watch and the loading page end before the card is tested, so they do not stay up when
    // there is no card to show.
    ezKillWatchProcess();
    ezSetLoadingPage(1);
    if (!g_GameProfileUI) return;
    g_GameProfileUI->setX(0);
    // On top again: the card's stop and start run before it takes the record.
    addChild(g_GameProfileUI);
    g_GameProfileUI->ezRevProtocol(pkt);
    // Only the field's presence matters; the text shown is the client's own.
    if (pkt.is_object() && pkt.contains("verifiedMsg") && ezGetMainLoop())
        ezSetMegBoxStatus(true, "Normal", LangText("ProfileMsg1"), 0);
}

void EQTableMain::Pkt_WEB2GCT_RSP_INVITE_CODE(const rt::Json& pkt) {
    // The lobby has had the reply first: its social screen, once it has been shown, ends the
    // small overlay. When the overlay is still up nobody took it, and the table ends it.
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // Status 1 or lower means the overlay is already down, so the reply was handled and must not
    // show its message twice.
    if (!gct || gct->iLoadingStatus <= 1) return;
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    ezKillWatchProcess();
    ezSetLoadingPage(1);
    ezSetMegBoxStatus(true, "Normal", r.Text("reason"), 0);
}

// ---- rank boards -------------------------------------------------------------------------------

void EQTableMain::rankingMouseEvent(rt::Event&) {
    if (!GameRank_mc) return;
    // The three lists are filled side by side, entry i of each describing tab i, so they are
    // cleared together as well.
    g_sRankTabName.clear();
    g_iRankNo.clear();
    g_iKindType.clear();
    auto lobby = ezAs<LobbyParam>(ezGetLobbyParam());
    for (const RankTab& t : ReadRankTabs(lobby ? lobby->sSocialRankTabData : std::string())) {
        g_sRankTabName.push_back(t.sName);
        g_iRankNo.push_back(t.iRankNo);
        g_iKindType.push_back(t.iKind);
    }
    ShowRankTabItems(g_sRankTabName);
    // The tab clips must exist before they can be armed, so this follows ShowRankTabItems(), which
    // builds them anew.
    SetRankPageBtnListen(true);
    addChild(GameRank_mc);
    if (auto close = GameRank_mc->Clip("Fun4_mc"))
        ezSetUIMCListen(true, *close, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::backGame), true);
}

void EQTableMain::backGame(rt::Event&) {
    if (!GameRank_mc) return;
    if (GameRank_mc->parent() == this) removeChild(GameRank_mc.get());
    // Undoes what rankingMouseEvent() armed. The board rows stay stored for the next opening.
    if (auto close = GameRank_mc->Clip("Fun4_mc"))
        ezSetUIMCListen(false, *close, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::backGame));
}

void EQTableMain::ShowRankTabItems(const std::vector<std::string>& names) {
    // The table's own column lies under the panel's in the same strip and takes no taps.
    SetRankPageBtnListen(false);
    for (auto& item : g_mRankTabItems)
        if (item && item->parent()) item->parent()->removeChild(item.get());
    g_mRankTabItems.clear();
    auto strip = GameRank_mc ? GameRank_mc->Clip("OrbRank_mc.TabList_mc") : nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        auto item = Make("RankTabItem", "RankTabItem_" + std::to_string(i));
        item->setMouseChildren(false);
        // Tabs stack by their own height, so item 2 lies two heights down.
        item->setY(static_cast<double>(i) * item->height());
        SetTextOf(*item, "Name_txt", names[i]);
        if (auto bg = item->childAs<rt::MovieClip>("BG_mc")) bg->gotoAndStop(rt::Value(1));
        if (strip) strip->addChildAt(item, 0);
        g_mRankTabItems.push_back(item);
    }
}

void EQTableMain::SetRankPageBtnListen(bool bAdd, bool bOnlyRemove) {
    for (auto& item : g_mRankTabItems) {
        // bOnlyRemove leaves the tabs' frames alone; otherwise each goes back to frame 1, the
        // unselected look.
        if (!bOnlyRemove)
            if (auto bg = item->childAs<rt::MovieClip>("BG_mc")) bg->gotoAndStop(rt::Value(1));
        ezSetUIMCListen(bAdd, *item, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::onTableTabClick), bAdd);
    }
}

void EQTableMain::onTableTabClick(rt::Event&) {
    // The panel's column covers this one; a tap that reaches it does nothing.
    GameDebugMsg("Proc == onTableTabClick : covered by the panel's tabs");
}

void EQTableMain::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(const rt::Json& pkt) {
    // The watch and the mask end first, so that an answer that cannot be read does not leave the
    // page covered.
    ezKillWatchProcess();
    if (GameRank_mc) GameRank_mc->SetLoadingMask(false);
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const int32_t rank = r.Int32("rank");
    std::vector<std::shared_ptr<RankParam>> rows;
    try {
        // The board is JSON text inside a field of the packet and is parsed a second time here. A
        // failure lands in the catch below.
        const rt::Json payload = r.NeedJsonText("rank_payload");
        const rt::Json& players = payload.contains("players") && payload["players"].is_array() ? payload["players"]
                                                                                               : rt::Json::array();
        for (const rt::Json& p : players)
            if (p.is_object()) rows.push_back(RankParam::FromEntry(p));
    } catch (const std::exception& e) {
        // A board that cannot be read draws an empty page.
        GameDebugMsg(std::string("Proc == Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST : ") + e.what());
        // Set before the page is drawn, because SetRankItemsListen() looks at this index to decide
        // whether the rows take taps. The stored boards are left untouched on this path.
        g_iRankSelectIndex = rank;
        ShowRankPageItems(rank, {});
        return;
    }
    g_iRankSelectIndex = rank;
    // A board filled once is drawn from the stored rows, and later answers for it are not used
    // until the caches are cleared.
    if (g_bRankDataFinish[rank]) {
        GameDebugMsg("Proc == Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST : board " + std::to_string(rank) + " kept");
    } else {
        g_mRankData[rank].clear();
        // An empty answer does not mark the board as finished, so the next one can still fill it.
        if (!rows.empty()) {
            g_mRankData[rank] = rows;
            g_bRankDataFinish[rank] = true;
        }
    }
    ShowRankPageItems(rank, g_mRankData[rank]);
}

// The gesture and the listeners are released while the rows still exist; after the clear there
// would be nothing left to take them off.
void EQTableMain::RemoveRankPageItems() {
    ReleaseListGesture();
    SetRankItemsListen(false);
    for (auto& row : g_mRankDataItems)
        if (row && row->parent()) row->parent()->removeChild(row.get());
    g_mRankDataItems.clear();
}

void EQTableMain::ShowRankPageItems(int32_t iRank, const std::vector<std::shared_ptr<RankParam>>& rows) {
    // A new page starts with no row selected, and the index from the board before would point at a
    // different player.
    g_iListSelectItem = -1;
    RemoveRankPageItems();
    if (!GameRank_mc) return;
    const auto h = BoardHeadings(iRank);
    if (auto c = GameRank_mc->Clip("OrbRank_mc.Rank_mc")) {
        c->setVisible(h[0] != 0);
        c->gotoAndStop(rt::Value(1));
    }
    const char* heads[] = {"OrbRank_mc.Score_mc", "OrbRank_mc.Name_mc", "OrbRank_mc.Coin_mc"};
    for (int i = 0; i < 3; ++i)
        if (auto c = GameRank_mc->Clip(heads[i])) c->gotoAndStop(rt::Value(h[size_t(i) + 1]));
    auto layer = GameRank_mc->Clip("OrbRank_mc.ListLayer_mc");
    for (size_t i = 0; i < rows.size(); ++i) {
        const RankParam& row = *rows[i];
        auto item = Make("RankListItem", "RankDataItem_" + std::to_string(i));
        if (layer) layer->addChild(item);
        item->setY(static_cast<double>(i) * item->height());
        // The rank shown is the row's place in the answer, so the entries must arrive already in
        // order.
        SetTextOf(*item, "Rank_txt", std::to_string(i + 1) + ".");
        SetTextOf(*item, "Nickname_txt", row.sName);
        std::string score = std::to_string(row.iScore), coin = std::to_string(row.iCoin);
        int32_t allow = 1;
        // Boards 0 and 34 show the level in the score column. Board 6 leaves that column blank,
        // and board 7 has coins there and a time in the coin column, matching the headings set
        // above.
        if (iRank == 0 || iRank == 34) {
            score = row.sLevel;
        } else if (iRank == 4) {
            allow = 2;
        } else if (iRank == 6) {
            score.clear();
        } else if (iRank == 7) {
            score = std::to_string(row.iCoin);
            coin = row.sTime;
        }
        SetTextOf(*item, "Score_txt", score);
        SetTextOf(*item, "Coin_txt", coin);
        if (auto a = item->childAs<rt::MovieClip>("Allow_mc")) a->gotoAndStop(rt::Value(allow));
        item->setMouseChildren(false);
        g_mRankDataItems.push_back(item);
    }
    // An empty board gets no gesture. Otherwise this call also arms the taps, so it has to come
    // after all the rows are in the list.
    if (!g_mRankDataItems.empty()) SetListGesture(g_mRankDataItems[0]->height(), static_cast<int32_t>(rows.size()));
}

void EQTableMain::SetRankItemsListen(bool bAdd, int32_t) {
    // Rows of boards 4 and 11 take no taps, so no profile opens from them.
    const bool tappable = g_iRankSelectIndex != 4 && g_iRankSelectIndex != 11;
    for (auto& row : g_mRankDataItems) {
        // Taken off before it is put on, so a row is left with the listener on or off whatever its
        // state was before.
        ezSetUIMCListen(false, *row, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::onRankItemClick));
        row->setMouseEnabled(false);
        if (!bAdd || !tappable) continue;
        ezSetUIMCListen(true, *row, rt::MouseEvent::CLICK, rt::Listener(this, &EQTableMain::onRankItemClick), true);
        row->setMouseEnabled(true);
    }
}

void EQTableMain::onRankItemClick(rt::Event& e) {
    const int32_t index = TappedIndex(e, "RankDataItem_");
    const auto& rows = g_mRankData[g_iRankSelectIndex];
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return;
    g_isPlayList = false;
    // The player list writes the same count, so it is set again here before the profile card uses
    // it.
    g_iTotalListItems = static_cast<int32_t>(rows.size());
    SetListSelectItem(2, index);
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")});
    SendReqProfileData("Social", rows[size_t(index)]->iHstID, 0);
}

void EQTableMain::SetListSelectItem(int32_t, int32_t iIndex) {
    g_iListSelectItem = iIndex;
    // Board 4 records the selection but leaves its rows' backgrounds as they are.
    if (g_iRankSelectIndex == 4) return;
    for (size_t i = 0; i < g_mRankDataItems.size(); ++i)
        if (auto bg = g_mRankDataItems[i]->childAs<rt::MovieClip>("BG_mc"))
            bg->gotoAndStop(rt::Value(static_cast<int32_t>(i) == iIndex ? 2 : 1));
}

// ---- rank list scrolling -----------------------------------------------------------------------

void EQTableMain::SetListGesture(double h, int32_t n) {
    // An earlier gesture is released first, so two never act on the same layer.
    ReleaseListGesture();
    g_iTotalListItems = n;
    g_iListMoveHeight = std::floor(h);
    auto layer = GameRank_mc ? GameRank_mc->Clip("OrbRank_mc.ListLayer_mc") : nullptr;
    if (!layer) return;
    layer->setY(g_iPageListStartPosY);
    // Taps are armed even for a short list, while dragging is armed below only from
    // g_iPageListLines rows on.
    SetRankItemsListen(true);
    g_mGesture = std::make_shared<rt::TransformGesture>(layer);
    if (n >= g_iPageListLines) SetTouchGestureListener(true);
}

void EQTableMain::ReleaseListGesture() {
    if (!g_mGesture) return;
    // This needs the gesture object, so it comes before the dispose and the reset.
    SetTouchGestureListener(false);
    g_mGesture->dispose();
    g_mGesture.reset();
}

void EQTableMain::SetTouchGestureListener(bool bAdd) {
    if (!g_mGesture) return;
    ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_BEGAN, rt::Listener(this, &EQTableMain::onListMoveBegan), "RankList");
    ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_CHANGED, rt::Listener(this, &EQTableMain::onListMoveChanged), "RankList");
    ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_ENDED, rt::Listener(this, &EQTableMain::onListMoveEnd), "RankList");
}

void EQTableMain::SetListListen(bool bOn) { SetRankItemsListen(bOn); }

void EQTableMain::onListMoveBegan(rt::Event& e) {
    auto layer = GameRank_mc ? GameRank_mc->Clip("OrbRank_mc.ListLayer_mc") : nullptr;
    auto area = GameRank_mc ? GameRank_mc->Clip("OrbRank_mc.DragArea_mc") : nullptr;
    if (!layer || !area) return;
    // Taps are off for the whole drag, or the release would open a profile. onListMoveEnd() turns
    // them on again after a delay or at the end of the glide.
    SetListListen(false);
    g_iListMoveBeganT = NowMs();
    auto* g = e.as<rt::GestureEvent>();
    // The sign gives the direction: above 0 the list moves down towards its start, below 0 up
    // towards its end. An event of another type gives 0, which means no glide.
    g_iListDirectPosY = g ? g->offsetY : 0;
    g_iListPrevPosY = layer->y();
    // The y at which the layer's bottom meets the area's bottom. An area at 100 of height 300 with
    // a layer of 500 gives -100, so the layer may move between -100 and 100. For a layer of 200 it
    // is 200, and std::min keeps the rectangle's upper edge at 100.
    const double top = area->y() + area->height() - layer->height();
    layer->startDrag(false, rt::Rectangle{area->x(), std::min(top, area->y()), 0, std::abs(area->y() - top)});
}

void EQTableMain::onListMoveChanged(rt::Event&) { GameDebugMsg("Proc == onListMoveChanged : "); }

void EQTableMain::onListMoveEnd(rt::Event&) {
    auto layer = GameRank_mc ? GameRank_mc->Clip("OrbRank_mc.ListLayer_mc") : nullptr;
    auto area = GameRank_mc ? GameRank_mc->Clip("OrbRank_mc.DragArea_mc") : nullptr;
    if (!layer || !area) return;
    // Any slide is ended and the drag stopped before the position is read, so the glide starts
    // from where the layer really is.
    rt::Tween::killTweensOf(layer.get());
    layer->stopDrag();
    const double y = layer->y(), H = layer->height(), D = area->height(), h = g_iListMoveHeight;
    const double t = static_cast<double>(NowMs() - g_iListMoveBeganT) / 1000;
    std::weak_ptr<const void> alive = lifetime();
    // Runs later from a timer or a tween, so it checks that the table is still there before it
    // touches the rows.
    auto tapsOn = [this, alive] {
        if (alive.lock()) SetListListen(true);
    };
    // A slow drag, or one without a direction, gets no glide. The list stays where it was dropped
    // and only the taps come back after the delay.
    if (t > g_iListMoveSpeedData[1] || g_iListDirectPosY == 0) {
        rt::Tween::delayedCall(g_iListMoveTimeData[0], tapsOn, {}, ezOwnerKey());
        return;
    }
    // Two speed classes: up to entry 0 is fast, and from there up to entry 1 is normal. Each has
    // its own number of rows and its own time.
    const bool fast = t <= g_iListMoveSpeedData[0];
    const double rows = fast ? g_iListMoveLineData[0] : g_iListMoveLineData[1];
    double settle = fast ? g_iListMoveTimeData[1] : g_iListMoveTimeData[2];
    double target;
    if (g_iListDirectPosY > 0) {
        // Moving down stops at the start position, where the first row is at the top.
        target = std::min(y + rows * h, g_iPageListStartPosY);
    } else {
        // The lowest y allowed: with a layer of 500, a start of 40 and an area of 300 it is -160,
        // where the layer's bottom lies at 340, the same as 40 + 300.
        target = std::max(y - rows * h, -(H - g_iPageListStartPosY - D));
    }
    // When the distance left is less than the fast row count minus one row, for example close to
    // an end of the list, the time of entry 0 is used in place of the chosen one.
    if (std::abs(target - y) < (g_iListMoveLineData[0] - 1) * h) settle = g_iListMoveTimeData[0];
    rt::TweenOptions o;
    // Expo with Out starts quickly and slows towards the target, like a list running out of speed.
    o.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out);
    o.owner = ezOwnerKey();
    o.onComplete = tapsOn;
    rt::Tween::to(layer, settle, {{"y", target}}, o);
}

}  // namespace modules::race
