// The betting activity at the race table: the banner with its ten lights, envelope icons, help
// and panel, the prize notice, the two ranking pages in the shell's web view; and the player
// record the database server refreshes while the player sits at the table.
#include <algorithm>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/MissionParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "modules/race/table/MobileGame/clips/EQActivityLight.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/net/Url.h"

namespace modules::race {

namespace {

// Stakes are shown modulo this amount, so a total of exactly 10,000,000 reads as 0 and the lights
// start over.
constexpr int64_t kCycle = 10'000'000;
// One light stands for one stage. The remainder stays below kCycle, so at most nine lights are
// ever full and the tenth can only shine.
constexpr int64_t kStage = 1'000'000;
constexpr const char* kFullLight = "s05";
constexpr const char* kBetText = "您本次循環累積押注金額為";
constexpr const char* kRankRecordPath = "/rank/sb/realtime/eqRankScore/realEQRecord.html";
constexpr const char* kRankNowPath = "/rank/sb/realtime/eqRankScore/realEQRankScore.html";

// Null when the banner has no such child or the child is of another class, so callers test the
// result before use.
std::shared_ptr<EQActivityLight> Light(const rt::MovieClip& banner, int32_t n) {
    return std::dynamic_pointer_cast<EQActivityLight>(banner.getChildByName("shining" + std::to_string(n)));
}

// The flag and str are set even when the clip lacks the label; only the jump to the frame is
// skipped then.
void Full(EQActivityLight& light) {
    light.str = kFullLight;
    light.shining = false;
    if (light.hasLabel(kFullLight)) light.gotoAndStop(rt::Value(kFullLight));
}

void Shine(EQActivityLight& light) {
    light.shining = true;
    light.gotoAndPlay(rt::Value(2));
}

}  // namespace

// ---- the banner --------------------------------------------------------------------------------

void EQTableMain::recv_DBA2GCT_RSP_MULTIPLE_INFO_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const int64_t type = r.Int("info_type");
    const rt::Json& infos = r.Array("infos");
    // The empty test has to come before infos[0] is touched. Only the first entry is read, and a
    // packet of another type leaves an existing banner as it was.
    if (!g_newGame || SmallZone() || infos.empty() || !infos[0].is_object() || (type != 6 && type != 7)) return;
    OrbAPI::PacketReader info = r.Inner(infos[0], "infos");
    if (info.Text("game_type") != "EQN") return;
    // 1.
    if (!g_unlimited_mc) {
        // The banner is made once and reused by later packets. The screen offset is added to its x
        // here only, since adding it on each update would push the banner further along every
        // time.
        g_unlimited_mc = Make("unlimited_mc", "g_unlimited_mc");
        if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam()))
            g_unlimited_mc->setX(g_unlimited_mc->x() + gct->iMobileModifyPosX);
    }
    auto& banner = *g_unlimited_mc;
    auto at = [&](std::string_view path) { return At(path, &banner); };
    auto text = [&](std::string_view path, const std::string& s) {
        if (auto t = std::dynamic_pointer_cast<rt::TextField>(at(path))) t->setText(s);
    };
    auto show = [&](std::string_view path, bool b) {
        if (auto d = at(path)) d->setVisible(b);
    };
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(at("msg_mc"));
    // 2.
    if (type == 6) {
        // The same banner may have shown type 7 before, so the panel goes back to frame 1 and both
        // ranking buttons are hidden again.
        if (panel) panel->gotoAndStop(rt::Value(1));
        show("msg_mc.rank_inquiry_btn", false);
        show("msg_mc.now_inquiry_btn", false);
        text("msg_mc.bet_txt1", "累積押注領紅包活動");
        text("msg_mc.bet_txt2",
             "活動期間內，累積下注滿100萬，500萬，1000萬時可各領一個小紅包、中紅包、大紅包, "
             "三個紅包為一個循環. 活動期間內無限循環.");
        // Once the player has pressed OK or a prize notice has come, updates of this type keep the
        // panel closed; the help button can still open it.
        if (unlimited_get) show("msg_mc", false);
    } else {
        const int64_t score = info.OptInt("score");
        const int64_t extra = info.OptInt("extra_score");
        if (unlimited_get) show("msg_mc", false);
        // This follows the hiding above on purpose: a drawn score reopens the panel even after OK
        // was pressed, while a score of 0 leaves it closed or as it was.
        if (score != 0) show("msg_mc", true);
        text("msg_mc.bet_txt1", "積分排名賽活動");
        text("msg_mc.bet_txt2",
             "活動期間內，累積下注滿100萬，500萬，1000萬時可抽選1~5點積分，累積滿1000萬可額外獲得3點積分，"
             "每日依照積分排名給予獎勵。");
        // An empty text is written for a zero score so that the line of an earlier draw does not
        // stay on the panel.
        text("msg_mc.bet_txt3", score != 0 ? "本次抽選積分為" + std::to_string(score) + "點" : "");
        text("msg_mc.bet_txt4", extra != 0 ? "額外加成為" + std::to_string(extra) + "點" : "");
    }
    // 3. - 4.
    banner.setScaleX(0.62);
    banner.setScaleY(0.62);
    // For example, a prize of 12,500,000 leaves 2,500,000, which gives two full stages below. The
    // remainder of a negative number is negative or zero in C++, so max lifts it to 0.
    const int64_t amount = std::max<int64_t>(0, info.Int("prize") % kCycle);
    unlimited_iH = amount / kStage;
    // 5. - 6. a new update fills again from light 1
    rt::Tween::killDelayedCallsTo(rt::CallKey::member(this, &EQTableMain::unlimitedShow));
    for (int32_t n = 1; n <= 10; ++n) {
        if (auto light = Light(banner, n)) {
            light->shining = false;
            light->gotoAndStop(rt::Value(2));
        }
    }
    // The counter holds the last light handled. Light 1 is dealt with here, and unlimitedShow
    // raises the counter before it picks a light, so it goes on with light 2.
    unlimited_shiningTimes = 1;
    if (auto first = Light(banner, 1)) {
        if (unlimited_iH >= 1) {
            Full(*first);
            // The delayed call captures this, so it also holds a weak token of the table's
            // lifetime and does nothing once the table is gone. The member key is what lets a
            // later update or the banner's removal cancel it.
            std::weak_ptr<const void> alive = lifetime();
            rt::Tween::delayedCall(
                0.01, [this, alive] { if (alive.lock()) unlimitedShow(); },
                rt::CallKey::member(this, &EQTableMain::unlimitedShow), ezOwnerKey());
        } else {
            Shine(*first);
        }
    }
    // 7.
    show("coin_icon1", true);
    show("coin_icon2", true);
    // The icons go out at 1,000,000 and 5,000,000 within the cycle: at 2,500,000 the first is
    // hidden and the second stays. Both are shown again just before, because a new cycle may have
    // begun.
    if (amount >= kStage) show("coin_icon1", false);
    if (amount >= 5 * kStage) show("coin_icon2", false);
    // 8. above the race background, the bottom bar and the bet panel
    banner.setVisible(true);
    // Taken off first so that the child count and index 3 below do not include the banner itself.
    // g_unlimited_mc still holds the clip while it has no parent.
    if (banner.parent() == g_GameUI.get()) g_GameUI->removeChild(&banner);
    if (g_GameUI->numChildren() <= 3) {
        g_GameUI->addChild(g_unlimited_mc);
    } else {
        g_GameUI->addChildAt(g_unlimited_mc, 3);
    }
    // 9.
    g_prize = coinAddTS(amount);
    text("msg_mc.bet_txt", kBetText + g_prize);
    // 10.
    auto listen = [&](std::string_view path, void (EQTableMain::*m)(rt::Event&)) {
        if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(at(path)))
            ezSetUIMCListen(true, *c, rt::MouseEvent::CLICK, rt::Listener(this, m), true);
    };
    listen("msg_mc.ok_btn", &EQTableMain::unlimited_ok_Event);
    listen("tip", &EQTableMain::tip_Event);
    if (type == 7) {
        show("msg_mc.rank_inquiry_btn", true);
        show("msg_mc.now_inquiry_btn", true);
        listen("msg_mc.rank_inquiry_btn", &EQTableMain::rank_inquiry_Event);
        listen("msg_mc.now_inquiry_btn", &EQTableMain::now_inquiry_Event);
    }
}

// One step of the filling, which schedules itself until the full stages are used up. With
// unlimited_iH at 2, light 1 is already full; the first call fills light 2, the second finds 3
// above 2, lets light 3 shine and schedules nothing more. A missing light is skipped without
// stopping the run.
void EQTableMain::unlimitedShow() {
    if (!g_unlimited_mc) return;
    ++unlimited_shiningTimes;
    auto light = Light(*g_unlimited_mc, unlimited_shiningTimes);
    if (unlimited_shiningTimes <= unlimited_iH) {
        if (light) Full(*light);
        std::weak_ptr<const void> alive = lifetime();
        rt::Tween::delayedCall(
            0.01, [this, alive] { if (alive.lock()) unlimitedShow(); },
            rt::CallKey::member(this, &EQTableMain::unlimitedShow), ezOwnerKey());
        return;
    }
    if (light) Shine(*light);
}

// Calling it without a banner does nothing. The pending light step is cancelled before the clip is
// dropped, and the next accepted activity packet builds a new banner. unlimited_get and g_prize
// keep their values.
void EQTableMain::RemoveActivityBanner() {
    if (!g_unlimited_mc) return;
    auto off = [&](std::string_view path, void (EQTableMain::*m)(rt::Event&)) {
        if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(At(path, g_unlimited_mc.get())))
            ezSetUIMCListen(false, *c, rt::MouseEvent::CLICK, rt::Listener(this, m));
    };
    off("tip", &EQTableMain::tip_Event);
    off("msg_mc.ok_btn", &EQTableMain::unlimited_ok_Event);
    rt::Tween::killDelayedCallsTo(rt::CallKey::member(this, &EQTableMain::unlimitedShow));
    if (auto* p = g_unlimited_mc->parent()) p->removeChild(g_unlimited_mc.get());
    g_unlimited_mc.reset();
}

void EQTableMain::recv_DBA2GCT_NTF_ACTIVITY_PL(const rt::Json& pkt) {
    if (!g_newGame) return;
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const std::string title = r.Text("activity_title");
    const size_t eq = title.find('=');
    if (eq == std::string::npos) return;
    const std::string prize = title.substr(0, eq);
    // The title reads prize=game, with an optional further part after a second equals sign.
    // Without that sign find gives npos, the length becomes very large, and substr stops at the
    // end of the text, so both forms yield the game.
    const std::string game = title.substr(eq + 1, title.find('=', eq + 1) - eq - 1);
    if (game != "EQN") return;
    // Set before the banner is looked for, so a prize that arrives while there is none still
    // counts when the next update builds one.
    unlimited_get = true;
    if (!g_unlimited_mc) return;
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(At("msg_mc", g_unlimited_mc.get()));
    if (!panel) return;
    // Each of the three envelope names has its own panel frame; an unknown name leaves the frame
    // as it is, and the message is still written and shown.
    if (prize == "紅包100萬") {
        panel->gotoAndStop(rt::Value(2));
    } else if (prize == "紅包500萬") {
        panel->gotoAndStop(rt::Value(3));
    } else if (prize == "紅包千萬") {
        panel->gotoAndStop(rt::Value(4));
    }
    // The field is JSON carried as text, and the words to show are in a msg field inside it.
    const rt::Json msg = r.NeedJsonText("msg");
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(At("get_txt", panel.get())))
        t->setText(r.Inner(msg, "msg").Text("msg"));
    panel->setVisible(true);
}

void EQTableMain::tip_Event(rt::Event&) {
    if (!g_unlimited_mc) return;
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(At("msg_mc", g_unlimited_mc.get()));
    if (!panel) return;
    if (panel->visible()) {
        panel->setVisible(false);
        return;
    }
    // A prize notice may have left the panel on frame 2, 3 or 4, so reopening returns to the
    // betting frame and writes the amount again.
    panel->gotoAndStop(rt::Value(1));
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(At("bet_txt", panel.get()))) t->setText(kBetText + g_prize);
    panel->setVisible(true);
}

void EQTableMain::unlimited_ok_Event(rt::Event&) {
    unlimited_get = true;
    if (g_unlimited_mc) {
        if (auto panel = At("msg_mc", g_unlimited_mc.get())) panel->setVisible(false);
    }
}

// ---- the ranking pages -------------------------------------------------------------------------

std::string EQTableMain::RankPageUrl(std::string_view sPath, const std::string& sQuery) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    const std::string host = orb ? orb->RankPageHost() : std::string();
    // The path brings its own leading slash, and the question mark is added only when there is a
    // query.
    return "https://" + host + std::string(sPath) + (sQuery.empty() ? "" : "?" + sQuery);
}

namespace {

// The shell's method is called by name, so a shell without it gives a debug line and no page. The
// view is placed at 0, 0 with the mobile stage's size; without the parameter record or the shell
// nothing opens.
void OpenRankPage(EQTableMain& t, const std::string& url) {
    // The record page's query is signed with the session key: lines name the page only.
    t.GameDebugMsg("Proc == RankPage : " + rt::addressForLog(url) + " ");
    auto gct = t.ezAs<bc::GCTParameter>(t.ezGetGCTParam());
    auto shell = t.ezGetMainLoop();
    if (!gct || !shell) return;
    if (!shell->tryCallMethod("ShowStageWebView",
                              {rt::Value(url), rt::Value(0), rt::Value(0), rt::Value(gct->iMobileStageW),
                               rt::Value(gct->iMobileStageH), rt::Value("MoreDespoit")}))
        t.GameDebugMsg("Proc == RankPage : No ShowStageWebView ");
}

}  // namespace

void EQTableMain::rank_inquiry_Event(rt::Event&) {
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    // Both id fields of the query carry the player's own id, or 0 when there is no player record.
    const std::string id = std::to_string(player ? player->iHstID : 0);
    const rt::Value key = ezGetSessionKey();
    const rt::Value query = ezMakeWebURLEncode("hstID1=" + id + "&hstID2=" + id + "&game=" + std::string(g_GameType),
                                               key.isNull() ? "" : key.toString());
    OpenRankPage(*this, RankPageUrl(kRankRecordPath, query.isNull() ? "" : query.toString()));
}

void EQTableMain::now_inquiry_Event(rt::Event&) { OpenRankPage(*this, RankPageUrl(kRankNowPath, "")); }

// ---- the player record -------------------------------------------------------------------------

void EQTableMain::Pkt_DBA2GCT_RSP_PLAYERINFO_PL(const rt::Json& pkt) {
    // These two calls come before any reading, so a reply that cannot be read still gets them.
    ezKillWatchProcess();
    ezSetLoadingPage(1);
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    auto lobby = ezAs<MobileLobby::LobbyData::LobbyParam>(ezGetLobbyParam());
    try {
        // In this order; the first field that cannot be read ends the copying.
        auto f = OrbAPI::PacketReader::Strict(pkt, "DBA2GCT_RSP_PLAYERINFO_PL");
        // Thrown inside the try, so missing records only skip the copying. Fields copied before a
        // failure keep their new values: if guild_id cannot be read, nickname and coin are updated
        // and the rest stays old.
        if (!gct || !player || !lobby) throw rt::Error("no records");
        gct->sNickname = f.Text("hst_nickname");
        player->iPlayCoin = f.Int("coin");
        player->iGuildID = f.Int32("guild_id");
        player->sGuildName = f.Text("guild_name");
        player->iGuildPower = f.Int32("guild_power_type");
        // The server's "LEVEL n" is the title of rank n; other texts leave the level.
        const std::string level = f.Text("player_level");
        if (level.rfind("LEVEL ", 0) == 0) {
            const std::string n = level.substr(6);
            // At most two digits are let through, so stoi can neither throw nor overflow. Anything
            // else becomes rank 0, which the range test below refuses.
            const bool digits = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
            const int rank = digits ? std::stoi(n) : 0;
            const rt::Json& titles = lobby->sOrbLevelList;
            // The rank is the index itself, so "LEVEL 7" takes entry 7 and rank 31 needs a list of
            // at least 32 entries.
            if (rank >= 1 && rank <= 31 && titles.is_array() && size_t(rank) < titles.size() &&
                titles[size_t(rank)].is_string())
                player->sPlayerLevel = titles[size_t(rank)].get<std::string>();
        }
        const std::string idLevel = f.Text("id_level");
        const rt::Json members = OrbAPI::RecordField(ezGetMainInfo(), "mMemberList").toJson();
        // An id level missing from the member list keeps the old member title, while sId_level
        // below still takes the new value.
        if (members.is_object() && members.contains(idLevel) && members[idLevel].is_string())
            player->sMemberLevel = members[idLevel].get<std::string>();
        player->sId_level = idLevel;
        player->sPlayerExp = f.Text("experience");
        lobby->iOrbNotification = f.Int32("tab_twinkling_type");
    } catch (const std::exception&) {
        // The copy ignores its own failures.
    }
    // The mission record, only the logged-in player's.
    if (!pkt.contains("misspayload") || pkt["misspayload"].is_null()) return;
    const rt::Json& raw = pkt["misspayload"];
    // The payload may come as text or as an object, and an empty one of either kind means there is
    // no mission to copy.
    if ((raw.is_string() && raw.get_ref<const std::string&>().empty()) || (raw.is_object() && raw.empty())) return;
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const rt::Json mission = r.NeedJsonText("misspayload");
    OrbAPI::PacketReader m = r.Inner(mission, "misspayload");
    const std::optional<int64_t> owner = m.Id("hst_id");
    // The player is tested again because the throw for missing records was caught above and
    // execution went on. The owner must be known and match before the mission record is touched.
    if (!player || !owner || *owner != player->iHstID) {
        GameDebugMsg("Proc == PLAYERINFO misspayload : another player's record ");
        return;
    }
    auto missions = ezAs<MobileLobby::LobbyData::MissionParam>(ezGetMissionParam());
    if (!missions) return;
    missions->iMissionStep = m.Int32("mission_step");
    missions->mMissionList = m.Array("mission");
}

}  // namespace modules::race
