// The table's side features the servers drive: the jackpot counter with its balance, seat lights
// and winners list; the treasure raid's button, progress, winner banner and weekly panel; the
// treasure chest with its countdown and opening; and the level-up and achievement packets that
// wait in their queue for the end of the hand's result.
#include <algorithm>
#include <exception>
#include <utility>

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

// The raider button's inner bar is this long; full at x = -23.
constexpr double kRaiderBarLength = 46;
constexpr double kRaiderBarFullX = -23;
// How long the winner banner stays up before SetRaiderStatus's timer hands the button back to
// DisplayRaiderButton.
constexpr int64_t kRaiderBannerMs = 7000;
// The rank rows asked for, and all the raid panel's page shows.
constexpr size_t kRankRows = 100;
// Of a raid notice's lists the table uses the first flight and the banner's name and prize.
constexpr size_t kFlightsUsed = 1;
// Index 0 is the winner's name and index 1 the prize, the order in which SetRaiderStatus fills its
// two text fields.
constexpr size_t kBannerTexts = 2;
// The chest's coin clip has one layout frame for each count of digits, 1 to 5.
constexpr int64_t kChestCoinMax = 99999;

// The returned function holds the bare table pointer, so it must not outlive the table. The
// handlers here keep to that by making their readers as locals.
OrbAPI::PacketReader::DebugSink Sink(TXHGameUI* ui) {
    return [ui](const std::string& s) { ui->GameDebugMsg(s); };
}

// Minutes are not carried into hours, and seconds are padded to two digits: 65 gives "1:05", 3725
// gives "62:05", and a negative count gives "0:00".
std::string ChestTimeText(int32_t iSeconds) {
    const int32_t s = std::max(iSeconds, 0);
    const int32_t sec = s % 60;
    return std::to_string(s / 60) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
}

}  // namespace

// ---- the jackpot -------------------------------------------------------------------------------

void TXHGameUI::SetJPBonusData(int64_t iAmount, bool bAnime) {
    try {
        // A missing or hidden counter is left alone. The balance itself is not lost by that, since
        // the balance notice stores it before it calls here.
        auto bonus = ViewAt("UpUI_mc.Bonus_mc");
        if (!bonus || !bonus->visible()) return;
        CallView("UpUI_mc.Bonus_mc", "InGameRunBonusAnime", rt::Value(iAmount), rt::Value(bAnime));
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == SetJPBonusData Error : " + std::string(e.what()));
    }
}

void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_JP_BALANCE_PL(const rt::Json& mPktObj) {
    try {
        TXHParam& p = *g_mTXHParam;
        // Match tables and tables with a big blind under 100 ignore the notice altogether: neither
        // the stored jackpot nor the shell's record changes.
        if (p.sTableType == "txhrace" || p.sTableType == "txhguild" || p.iBigBlind < 100) return;
        OrbAPI::PacketReader r(mPktObj, Sink(this));
        if (!r.Has("jp_balance")) return GameDebugMsg("Pkt == SRV2GCT_NTF_SHOW_JP_BALANCE_PL Error");
        // A balance that cannot be read keeps the last one.
        const int64_t balance = r.Int("jp_balance", p.iJackpot);
        p.iJackpot = balance;
        // The zone's counter shows it from the shell's record after the return to the lobby.
        rt::Value login = OrbAPI::RecordField(ezGetMainInfo(), "mLogin2");
        // A failed write to the login record is only logged, and the table's own counter is still
        // updated below.
        if (!login.set("jackpot_txh", rt::Value(balance)))
            GameDebugMsg("Pkt == SRV2GCT_NTF_SHOW_JP_BALANCE_PL Error : No mLogin2");
        SetJPBonusData(balance, true);
    } catch (const std::exception& e) {
        GameDebugMsg("Pkt == SRV2GCT_NTF_SHOW_JP_BALANCE_PL Error" + std::string(e.what()));
    }
}

void TXHGameUI::showJPPlayerLights() {
    // Leaving here also leaves g_saveLights as it was, so the first call after the counter becomes
    // visible still sees the change in players and sets the lights.
    auto bonus = ViewAt("UpUI_mc.Bonus_mc");
    if (!bonus || !bonus->visible()) return;
    // Gives null for a missing view as well as for one that is not a MovieClip, so each use below
    // tests the result first.
    auto clip = [this](const std::string& name) {
        return std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("UpUI_mc.Bonus_mc." + name));
    };
    // The lights are shing0_mc to shing4_mc, so a sixth player and beyond add nothing.
    const int32_t n = std::min(GetTotalPlayers(), 5);
    // When the count grows, the lights already on are started again too, so that they play
    // together: going from 2 to 4 restarts 0 and 1 along with 2 and 3. An unchanged count enters
    // neither branch.
    if (n > g_saveLights) {
        for (int32_t i = 0; i < n; ++i) {
            if (auto light = clip("shing" + std::to_string(i) + "_mc")) {
                light->setVisible(true);
                light->gotoAndPlay(2);
            }
        }
    } else if (n < g_saveLights) {
        // Starts at the first light without a player: falling from 4 to 2 hides lights 2, 3 and 4
        // and leaves 0 and 1 playing.
        for (int32_t i = n; i < 5; ++i)
            if (auto light = clip("shing" + std::to_string(i) + "_mc")) light->setVisible(false);
    }
    // Timeline frames count from 1, so no players is frame 1 and five players are frame 6.
    if (auto count = clip("showSitPlayer_mc")) count->gotoAndStop(n + 1);
    g_saveLights = n;
    auto ring = clip("LightRound_mc");
    auto all = clip("AllLights_mc");
    if (n == 5) {
        if (auto mark = clip("mark_mc")) mark->setVisible(false);
        if (ring) ring->gotoAndPlay(2);
        // Once per run of deals with five players.
        if (g_showAllLights) {
            // Cleared here and set again below as soon as fewer than five are counted. Without it
            // each call with a full table would restart the AllLights_mc animation.
            g_showAllLights = false;
            if (all) {
                all->setVisible(true);
                all->gotoAndPlay(2);
            }
        }
        return;
    }
    // Arms the five-player animation for the next time the table fills up.
    g_showAllLights = true;
    if (ring) ring->gotoAndStop(1);
    if (all) all->setVisible(false);
}

void TXHGameUI::Pkt_SRV2GCT_NTF_PLAYER_GOT_JP_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    TXHParam& p = *g_mTXHParam;
    p.iGotJPChip = r.Int("jp_got");
    p.iGotJPBonus = r.Int("jp_bonus");
    // The list is emptied first, so the banners of an earlier win do not pile up under this one.
    p.iGotbanners.clear();
    for (const rt::Json& text : r.Array("banner"))
        if (text.is_string()) p.iGotbanners.push_back(text.get<std::string>());
    // No more ids are taken than the table has player records, however long the packet's list is.
    for (const rt::Json& id : r.List("hst_ids", g_mPlayerData.size())) {
        // An entry that is not an integer becomes 0 and goes through the same lookup as the
        // others. The seat test after it also turns away a record that holds no seated player.
        const int64_t hst = id.is_number_integer() ? id.get<int64_t>() : 0;
        const int32_t index = GetTablePlayerIndex(hst, 0);
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) {
            GameDebugMsg("Pkt == SRV2GCT_NTF_PLAYER_GOT_JP_PL Error " + id.dump());
            continue;
        }
        // The index has been checked by now, so the seat's record can be read. My own record takes
        // its chips from there, and the flag marks the win as mine; other winners set neither.
        if (hst == p.iMyHstID) {
            g_mMyDataTmp->iChip = g_mPlayerData[static_cast<size_t>(index)]->iChip;
            p.bGetJackpot = true;
        }
    }
}

void TXHGameUI::Pkt_GCT2GWY_REQ_COMMUNITY_LIST() {
    // The watch runs from before the send until Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH stops it.
    ezStartWatchRevPacket(true);
    // The inner request travels as JSON text inside the gateway's packet, hence the dump below:
    // the gateway packet has its own proto, and the payload carries a second one.
    const rt::Json payload = {{"proto", g_mGameProtocol->GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL},
                              {"sort_type", 45}};
    ezDoSendPktProc({{"proto", g_mGameProtocol->GCT2GWY_REQ_COMMUNITY_LIST},
                     {"label_type", "TXH_RANK"},
                     {"payload", payload.dump()}},
                    ezUITag());
}

void TXHGameUI::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH(const rt::Json& mPktObj) {
    // Must come before the table type test, or a reply at a txhrace table would return with the
    // watch still running.
    ezKillWatchRevPacket(false);
    const std::string& type = g_mTXHParam->sTableType;
    if (type == "txhrace") return;
    // The rule panel opens on page 1 at a txhguild table and on page 0 at the others that get this
    // far.
    const int64_t page = type == "txhguild" ? 1 : 0;
    if (!tryCallMethod("SetJPRuleUIStatus", {rt::Value(true), rt::Value(page), rt::Value(mPktObj)}))
        GameDebugMsg("Proc == Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH : No SetJPRuleUIStatus");
}

// ---- the treasure raid -------------------------------------------------------------------------

void TXHGameUI::DisplayRaiderButton() {
    auto raider = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("DownUI_mc.Raiderfun_mc"));
    if (!raider) return GameDebugMsg("Proc == DisplayRaiderButton Error : No Raiderfun_mc");
    // The whole "or" is the condition: fewer than five players, or a big blind of 4, gives frame
    // 2. Six players at a big blind of 4 therefore still get frame 2, and at any other blind frame
    // 1.
    raider->gotoAndStop(GetTotalPlayers() < 5 || g_mTXHParam->iBigBlind == 4 ? 2 : 1);
}

void TXHGameUI::SetRaiderStatus(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    // Set before anything is read, so from the first notice on Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL
    // lets its request through.
    p.bRaiderAlreadyGet = true;
    // Kept for the raid panel, which reads its plain fields: its lists only as far as they are
    // used, and no list the table does not read, however long the notice's.
    rt::Json kept = rt::Json::object();
    if (mPktObj.is_object()) {
        // Arrays are left out in this pass; the two that the table uses are added, shortened, in
        // the next loop.
        for (const auto& [key, value] : mPktObj.items())
            if (!value.is_array()) kept[key] = value;
        for (const auto& [key, used] : {std::pair{"flying_bots", kFlightsUsed},
                                        std::pair{"winner_banner", kBannerTexts}}) {
            if (!mPktObj.contains(key) || !mPktObj[key].is_array()) continue;
            rt::Json& list = kept[key] = rt::Json::array();
            for (const rt::Json& e : r.Head(mPktObj[key], used, key)) list.push_back(e);
        }
    }
    // The new copy replaces the old one whole, so fields that only an earlier notice carried do
    // not linger.
    p.mRaiderObj = std::move(kept);
    const double total = r.Number("total_bots");
    const double target = r.Number("target_bots");
    // No target gives an empty bar rather than a division by zero.
    const double progress = target > 0 ? std::clamp(total / target, 0.0, 1.0) : 0.0;
    if (auto bar = ViewAt("DownUI_mc.Raiderfun_mc.Progress_mc.Progress_mc")) {
        // The bar is moved, not scaled. With 30 of 120 bots progress is 0.25 and x is -23 - 46 *
        // 0.75 = -57.5; an empty bar sits at -69 and a full one at -23. The clamp above keeps x in
        // that range when the total passes the target.
        bar->setX(kRaiderBarFullX - kRaiderBarLength * (1 - progress));
    } else {
        GameDebugMsg("Proc == SetRaiderStatus Error : No Progress_mc");
    }
    const rt::Json& flying = r.Array("flying_bots");  // its first entry only
    if (!flying.empty()) {
        p.bRaiderBOTPlay = true;
        OrbAPI::PacketReader first = r.Inner(flying[0], "flying_bots");
        p.iPlayerRaiderCountForAnime = first.Int32("bots");
    }
    // The fallback of -1 tells an absent count from a real 0: without the field the last count
    // stays, while 0 is stored.
    const int64_t mine = r.OptInt("my_bots", -1);
    // Cut to the 32-bit maximum before the cast, so a huge count cannot wrap round to a negative
    // one.
    if (mine >= 0) p.iPlayerRaiderCount = static_cast<int32_t>(std::min<int64_t>(mine, INT32_MAX));
    // A notice without a banner ends here, having updated the progress and counts only; the
    // button's frame and a running banner timer are not touched.
    if (!r.Has("winner_banner")) return;
    const rt::Json& list = r.Array("winner_banner");
    if (list.empty()) return;
    PlayGameSE("RaiderOpenChest");
    auto raider = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("DownUI_mc.Raiderfun_mc"));
    if (!raider) return;
    // The banner frame is selected before the texts inside RaiderWin_mc are looked up, since a
    // clip's children can depend on the frame it shows.
    raider->gotoAndStop(3);
    auto text = [&](const char* name, size_t at) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(
            ViewAt(std::string("DownUI_mc.Raiderfun_mc.RaiderWin_mc.TxtGroup_mc.") + name));
        if (!t) return GameDebugMsg(std::string("Proc == SetRaiderStatus Error : No ") + name);
        // A missing or non-string entry blanks the field, so the name or prize of the previous
        // winner cannot stay beside the new one.
        t->setText(at < list.size() && list[at].is_string() ? list[at].get<std::string>()
                                                            : std::string());
    };
    text("Name_txt", 0);
    text("Prize_txt", 1);
    auto& loop = rt::EventLoop::current();
    // A banner that arrives while another is up gets its full time: with notices at 0 and 5
    // seconds the button returns at 12 seconds, not at 7.
    if (g_iRaiderResetTimer) loop.clearTimeout(g_iRaiderResetTimer);
    const rt::Callback reset = Guarded([this] {
        // The id is forgotten first, because this timer has fired and a later banner must not try
        // to cancel it.
        g_iRaiderResetTimer = 0;
        // The frame is worked out afresh here, as players may have come or gone while the banner
        // was up.
        DisplayRaiderButton();
    });
    g_iRaiderResetTimer = loop.setTimeout([reset] { reset({}); }, kRaiderBannerMs, ezOwnerKey());
}

void TXHGameUI::Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL(const rt::Json& mPktObj) {
    SetRaiderStatus(mPktObj);
}

void TXHGameUI::Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL() {
    // The panel shows the last pot-bots notice: without one there is nothing to show.
    if (!g_mTXHParam->bRaiderAlreadyGet)
        return GameDebugMsg("Pkt == GCT2TXH_REQ_WEEKLY_POT_BOTS_PL Error : No Raider");
    // The reply is cut to the same kRankRows, so the request and the panel agree on the length.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2TXH_REQ_WEEKLY_POT_BOTS_PL}, {"rows", int64_t{kRankRows}}});
}

void TXHGameUI::Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL(const rt::Json& mPktObj) {
    // The panel keeps the reply: each week's ranking goes to it only as far as its rows go.
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    rt::Json weekly = rt::Json::object();
    if (mPktObj.is_object()) {
        for (const auto& [key, value] : mPktObj.items()) {
            // Only an object with a top_rank is treated as a week; anything else is passed on
            // unchanged.
            if (!value.is_object() || !value.contains("top_rank")) {
                weekly[key] = value;
                continue;
            }
            rt::Json& week = weekly[key] = rt::Json::object();
            for (const auto& [field, v] : value.items()) {
                // The ranking is skipped here and filled in below, so the full list is never
                // copied.
                if (field != "top_rank") week[field] = v;
            }
            OrbAPI::PacketReader wr = r.Inner(value, key);
            rt::Json& rows = week["top_rank"] = rt::Json::array();
            for (const rt::Json& row : wr.List("top_rank", kRankRows)) rows.push_back(row);
        }
    }
    if (!tryCallMethod("SetRaiderUIStatus", {rt::Value(true), rt::Value(weekly)}))
        GameDebugMsg("Proc == Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL : No SetRaiderUIStatus");
}

// ---- the treasure chest ------------------------------------------------------------------------

void TXHGameUI::ShowTreasureTime() {
    // Only draws the current g_countdown. Callers change the count first and then call this.
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt("DownUI_mc.Chestfun_mc.time_txt")))
        t->setText(ChestTimeText(g_countdown));
}

// Drops the running timer, if there is one, and starts another for the seconds in g_countdown, so
// two timers never count the same value down. With nothing left to count it only does the first
// half, which is how TresureTimer ends the countdown.
void TXHGameUI::RestartTreasureTimer() {
    if (g_timeTreasure) {
        g_timeTreasure->stop();
        g_timeTreasure->removeEventListener(rt::Timer::TIMER,
                                            rt::Listener(this, &TXHGameUI::TresureTimer));
        g_timeTreasure.reset();
    }
    if (g_countdown <= 0) {
        // A negative count is turned into 0 here, so callers that give a negative value a meaning
        // of its own must test it before calling.
        g_countdown = 0;
        return;
    }
    // The module's owner key: its release stops the chest with everything else it scheduled.
    g_timeTreasure = std::make_shared<rt::Timer>(1000, g_countdown, nullptr, ezOwnerKey());
    // The timer ticks once a second and repeats g_countdown times: 90 seconds give 90 ticks, the
    // last of which brings the count to 0.
    g_timeTreasure->addEventListener(rt::Timer::TIMER, rt::Listener(this, &TXHGameUI::TresureTimer));
    g_timeTreasure->start();
}

void TXHGameUI::DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    g_countdown = r.Int32("next_open_seconds");
    auto chest = ViewAt("DownUI_mc.Chestfun_mc");
    // A negative time hides the chest, and 0 shows it unless the big blind is 10. A positive time
    // leaves it as it is until the first tick sets it. Both tests stand before
    // RestartTreasureTimer, which would turn the negative value into 0.
    if (chest && g_countdown < 0) chest->setVisible(false);
    if (chest && g_countdown == 0) chest->setVisible(g_mTXHParam->iBigBlind != 10);
    RestartTreasureTimer();
    ShowTreasureTime();
}

void TXHGameUI::TresureTimer(rt::Event&) {
    // A tick may still arrive once the table is being released; it must not touch the count or the
    // views then.
    if (g_bIsRelease) return;
    --g_countdown;
    if (g_countdown <= 0) {
        g_countdown = 0;
        // With the count at 0 this call only stops the timer and drops it.
        RestartTreasureTimer();
    }
    ShowTreasureTime();
    // Repeated on each tick, so a chest hidden by an earlier notice comes back with the first
    // second of a new countdown, except at a big blind of 10.
    if (auto chest = ViewAt("DownUI_mc.Chestfun_mc")) chest->setVisible(g_mTXHParam->iBigBlind != 10);
}

void TXHGameUI::GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL() {
    // The request is dumped to text because it travels as the payload of the gateway packet built
    // in the next method.
    GCT2GWY_REQ_GAME2_DBAINFO_ACTION(
        rt::Json{{"proto", g_mGameProtocol->GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL}}.dump());
}

void TXHGameUI::GCT2GWY_REQ_GAME2_DBAINFO_ACTION(const std::string& sPayload) {
    ezDoSendPktProc({{"proto", g_mGameProtocol->GCT2GWY_REQ_GAME2_DBAINFO}, {"payload", sPayload}},
                    ezUITag());
}

void TXHGameUI::DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL(const rt::Json& mPktObj) {
    try {
        OrbAPI::PacketReader r(mPktObj, Sink(this));
        // A result that cannot be read comes back as -1, a failure, so it ends in the message box
        // and the chest stays shut.
        const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
        if (!result.ok()) {
            ezSetMegBoxStatus(true, "", OrbAPI::PacketReader::TextForLang(result.mReason, "th"), 0);
            return;
        }
        // The amount is put on the coin clip before the opening animation starts, so the old
        // digits are not seen in it.
        TurnCoinInChestDisplay(r.Int("get_treasure_chest_coin"));
        auto chest = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("DownUI_mc.Chestfun_mc"));
        if (chest) chest->gotoAndPlay(2);
        g_countdown = r.Int32("next_open_seconds");
        // Here 0 hides the chest as well, unlike in the countdown notice. The test uses the value
        // just read, before RestartTreasureTimer changes a negative one.
        if (chest && g_countdown <= 0) chest->setVisible(false);
        RestartTreasureTimer();
        ShowTreasureTime();
    } catch (const std::exception& e) {
        GameDebugMsg("Pkt == DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL Error : " + std::string(e.what()));
    }
}

void TXHGameUI::TurnCoinInChestDisplay(int64_t iCoins) {
    // Keeps the text between one and five digits: -5 becomes "0" and 123456 becomes "99999".
    const std::string digits = std::to_string(std::clamp<int64_t>(iCoins, 0, kChestCoinMax));
    const int32_t n = static_cast<int32_t>(digits.size());
    auto coin = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("DownUI_mc.Chestfun_mc.coin_mc"));
    if (!coin) return GameDebugMsg("Proc == TurnCoinInChestDisplay Error : No coin_mc");
    // The layouts run backwards, five digits on frame 1 and one digit on frame 5. An amount of 320
    // has three digits and takes frame 3.
    coin->gotoAndStop(6 - n);
    for (int32_t i = 0; i < n; ++i) {
        auto digit = std::dynamic_pointer_cast<rt::MovieClip>(
            ViewAt("DownUI_mc.Chestfun_mc.coin_mc.Num" + std::to_string(i) + "_mc"));
        // Digit 0 is on frame 1, so each digit is shown one frame higher. For 320, Num0 goes to
        // frame 4, Num1 to 3 and Num2 to 1, the leftmost digit first.
        if (digit) digit->gotoAndStop(digits[static_cast<size_t>(i)] - '0' + 1);
    }
}

// ---- level-ups and achievements: queued until the hand's pots are paid ---------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_LEVEL_UP_PL(const rt::Json& mPktObj) {
    // Nothing is shown from here, the packet only joins the queue. Without a schedule it is
    // dropped.
    if (g_mAchieveAnimeSchedule) g_mAchieveAnimeSchedule->AddAnimeList(mPktObj, false);
}

void TXHGameUI::Pkt_SRV2GCT_NTF_ACHIEVEMENT_PL(const rt::Json& mPktObj) {
    if (g_mAchieveAnimeSchedule) g_mAchieveAnimeSchedule->AddAnimeList(mPktObj, false);
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindRewardMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // These strings are what by-name callers use, so a renamed method must keep its string. The
    // two chest handlers are each bound twice, with and without the Pkt_ prefix. ShowTreasureTime,
    // RestartTreasureTimer and TresureTimer are left unbound, since they are steps of the
    // handlers.
    b.method("SetJPBonusData", &C::SetJPBonusData)
        .method("showJPPlayerLights", &C::showJPPlayerLights)
        .method("DisplayRaiderButton", &C::DisplayRaiderButton)
        .method("SetRaiderStatus", &C::SetRaiderStatus)
        .method("Pkt_GCT2GWY_REQ_COMMUNITY_LIST", &C::Pkt_GCT2GWY_REQ_COMMUNITY_LIST)
        .method("Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH", &C::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH)
        .method("Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL", &C::Pkt_GCT2TXH_REQ_WEEKLY_POT_BOTS_PL)
        .method("Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL", &C::Pkt_TXH2GCT_RSP_WEEKLY_POT_BOTS_PL)
        .method("DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL",
                &C::DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL)
        .method("Pkt_DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL",
                &C::DBA2GCT_NTF_TREASURE_CHEST_COUNTDOWN_PL)
        .method("GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL", &C::GCT2DBA_REQ_OPEN_TREASURE_CHEST_PL)
        .method("GCT2GWY_REQ_GAME2_DBAINFO_ACTION", &C::GCT2GWY_REQ_GAME2_DBAINFO_ACTION)
        .method("DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL", &C::DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL)
        .method("Pkt_DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL", &C::DBA2GCT_RSP_OPEN_TREASURE_CHEST_PL)
        .method("TurnCoinInChestDisplay", &C::TurnCoinInChestDisplay)
        .method("Pkt_SRV2GCT_NTF_SHOW_JP_BALANCE_PL", &C::Pkt_SRV2GCT_NTF_SHOW_JP_BALANCE_PL)
        .method("Pkt_SRV2GCT_NTF_PLAYER_GOT_JP_PL", &C::Pkt_SRV2GCT_NTF_PLAYER_GOT_JP_PL)
        .method("Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL", &C::Pkt_TXH2GCT_NTF_POT_WINNER_BOTS_PL)
        .method("Pkt_SRV2GCT_NTF_LEVEL_UP_PL", &C::Pkt_SRV2GCT_NTF_LEVEL_UP_PL)
        .method("Pkt_SRV2GCT_NTF_ACHIEVEMENT_PL", &C::Pkt_SRV2GCT_NTF_ACHIEVEMENT_PL)
        .field("g_countdown", &C::g_countdown);
}

}  // namespace modules::poker
