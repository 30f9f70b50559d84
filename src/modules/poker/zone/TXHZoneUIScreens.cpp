// The zone's screens: showing and hiding them by work name, the slides, the report handlers of
// every screen and panel, the jackpot winners request, the guild rank page, the play-now label and
// play now, and the zone list's jackpot counter.
#include <algorithm>
#include <cstdlib>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "modules/poker/zone/TXHZoneUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/io/Encoding.h"
#include "runtime/net/Url.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SettingParam;

// Used when the configured path is missing or not plain. It ends in "?" because the query is
// appended to it directly; a configured path has to end in a way that lets "guildID=" follow.
constexpr const char* kGuildRankPath = "/rank/sb/realtime/pokerGuild/index.html?";

// The child clip of each work name.
std::string ClipOf(const std::string& sWork) {
    return sWork + "_mc";
}

}  // namespace

// ---- one screen on or off ----------------------------------------------------------------------

void TXHZoneUI::SetUIVisibleStatus(const std::string& sName, bool bShow) {
    // The common switch for the screens. Showing wires up the report handler, hiding releases the
    // view, and the clip's own visibility changes last. It lifts the lobby mask on each call, so a
    // caller that wants the mask must set it afterwards, as ChangeUIPosAnime does.
    ezPushDebugMeg("Proc == SetUIVisibleStatus : " + sName + " " + (bShow ? "true" : "false") +
                   g_sUIName);
    ezSetLobbyMaskStatus(false);
    // The name changes on show but not on hide, so hiding other screens leaves the current one
    // recorded. ShowNowZoneUI relies on this to tell whether the player comes from the zone list.
    if (bShow) g_sNowWorkName = sName;
    auto clip = ViewAt(ClipOf(sName));
    if (sName == "ZoneList") {
        if (bShow) {
            // The zone list belongs to none of the slots 0 to 3, so the choice is reset to -1.
            SetChosenSlot(-1);
            // Back on the zone list, a play now that never reached its table list is over.
            g_bPlayNowEvent = false;
            EndPlayNowListWatch();
            ShowPlayNowBlind();
            CallView("ZoneList_mc", "UIInit", {Reporter("ZoneListUIBtnProc")});
        } else {
            CallView("ZoneList_mc", "ezDoRelease");
        }
        // The lobby's own screen follows the zone list: it is shown with it and hidden with it.
        CallLobby("SetUIVisibleStatus", {rt::Value("Lobby"), rt::Value(bShow)});
    } else if (sName == "TableUI" || sName == "RaceUI") {
        if (bShow) {
            // The handler name is built from the work name, so "RaceUI" reports to
            // "RaceUIBtnProc". A screen added to this branch must follow the same naming for its
            // clip and its handler.
            CallView(ClipOf(sName), "SetUIBtnProc", {Reporter(sName + "BtnProc")});
            // A slide back leaves the clip a full stage width to the right. Without this reset, a
            // screen shown again without a slide would stay out of view.
            if (clip) clip->setX(0);
        } else {
            CallView(ClipOf(sName), "ezDoRelease");
        }
    } else if (sName == "GuildWarUI") {
        if (bShow) {
            // The guild bonus comes from the stored login reply. A missing field or one that is
            // not a number counts as 0, while without a login object the view's earlier bonus is
            // not touched at all.
            const rt::Value login = OrbAPI::RecordField(ezGetMainInfo(), "mLogin2");
            if (login.isJson() && login.toJson().is_object()) {
                const rt::Json l = login.toJson();
                const int64_t bonus =
                    l.contains("jackpot_pkguild") && l["jackpot_pkguild"].is_number()
                        ? l["jackpot_pkguild"].get<int64_t>()
                        : 0;
                CallView("GuildWarUI_mc", "SetFirstWinnerBonus", {rt::Value(bonus)});
            }
            CallView("GuildWarUI_mc", "ShowWinnerBonus");
            CallView("GuildWarUI_mc", "SetUIBtnProc", {Reporter("GuildWarUIBtnProc")});
            if (clip) clip->setX(0);
        } else {
            CallView("GuildWarUI_mc", "ezDoRelease");
        }
    } else if (sName == "WaitTableUI") {
        // This view takes show and hide through one call. The match info it gets was stored by
        // GuildWarUIBtnProc just before the match table was requested.
        CallView("WaitTableUI_mc", "SetUIStatus",
                 {rt::Value(bShow), rt::Value(g_sGuildMatchInfo), Reporter("WaitTableUIBtnProc")});
        // Hiding the waiting screen hands the music player the no-sound entry. ShowPrevZoneUI
        // hides this screen for slots 0 to 3 even if it was not up, so each of those changes stops
        // the music too.
        if (!bShow && g_mBGMPlayer)
            g_mBGMPlayer->CallSoundMediaPlay(std::string(bc::SoundMedia::kNoSound), 0, false);
    }
    // Runs for every name, after the view has been set up or released. A missing clip is skipped,
    // though the work name has been recorded by then.
    if (clip) clip->setVisible(bShow);
}

void TXHZoneUI::SetZoneListStatus(bool bShow) {
    SetUIVisibleStatus("ZoneList", bShow);
}
void TXHZoneUI::SetTableUIStatus(bool bShow) {
    SetUIVisibleStatus("TableUI", bShow);
}
void TXHZoneUI::SetRaceUIStatus(bool bShow) {
    SetUIVisibleStatus("RaceUI", bShow);
}
void TXHZoneUI::SetGuildWarUIStatus(bool bShow) {
    SetUIVisibleStatus("GuildWarUI", bShow);
}
void TXHZoneUI::SetWaitTableUIStatus(bool bShow) {
    SetUIVisibleStatus("WaitTableUI", bShow);
}

// ---- slides ------------------------------------------------------------------------------------

void TXHZoneUI::ChangeUIPosAnime(const std::string& sTarget, const std::string& sOther,
                                 bool bBack) {
    // Slides one screen across the other. Forward, the target comes in from the right in 0.5
    // seconds; back, the old screen leaves to the right in 0.8 seconds while the target stands
    // still. The target is switched on first and the other is hidden when the slide ends, so both
    // are visible during the motion.
    ZoneDebugMsg("Proc == ChangeUIPosAnime : " + sTarget + " " + sOther + " " +
                 (bBack ? "true" : "false"));
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // The slide covers the stage width in scaled units: a width of 1000 at scale 1.5 gives 1500.
    // Without the parameter record it is 0, and the screens change without visible movement.
    const double distance = gct ? gct->iMobileStageW * gct->iMobileScale : 0;
    auto moving = ViewAt(ClipOf(bBack ? sOther : sTarget));
    // A slide still running on this clip is stopped first, or two tweens would set its x at the
    // same time.
    if (moving) rt::Tween::killTweensOf(moving.get());
    rt::TweenOptions options;
    options.owner = ezOwnerKey();
    std::weak_ptr<const void> alive = lifetime();
    const std::string hide = sOther;
    // Runs after this method has returned, so it holds its own copy of the name and tests the
    // lifetime token before using this. Hiding the old screen also lifts the mask, because
    // SetUIVisibleStatus clears it on each call.
    options.onComplete = [this, alive, hide] {
        if (!alive.expired()) SetUIVisibleStatus(hide, false);
    };
    SetUIVisibleStatus(sTarget, true);
    if (bBack) {
        // The mask has to be set after the target was shown, since that call has just cleared it.
        // It stays up during the slide until the completion callback hides the old screen.
        ezSetLobbyMaskStatus(true, 1);
        options.ease = rt::Ease::linear();
        if (moving) rt::Tween::to(moving, 0.8, {{"x", distance}}, std::move(options));
        ezHackClearMemory();
    } else {
        // Showing the target has just put a table, race or guild screen at x 0. Moving it to the
        // right edge therefore has to come after that call, or the slide would start at its end
        // position.
        if (moving) moving->setX(distance);
        ezSetLobbyMaskStatus(true, 1);
        options.ease = rt::Ease::quadOut();
        if (moving) rt::Tween::to(moving, 0.5, {{"x", 0}}, std::move(options));
    }
}

void TXHZoneUI::ShowPrevZoneUI() {
    ZoneDebugMsg("Proc == ShowPrevZoneUI : " + std::to_string(g_iClientAreaIndex));
    // Changes screens without a slide. Slots 0 and 1 share the table screen, 2 is the race screen
    // and 3 the guild screen; with another value, such as -1, nothing changes. The other screens
    // are hidden before the right one is shown, and hiding the zone list also hides the lobby
    // screen behind it.
    switch (g_iClientAreaIndex) {
        case 0:
        case 1:
            SetZoneListStatus(false);
            SetRaceUIStatus(false);
            SetGuildWarUIStatus(false);
            SetWaitTableUIStatus(false);
            SetTableUIStatus(true);
            break;
        case 2:
            SetZoneListStatus(false);
            SetTableUIStatus(false);
            SetGuildWarUIStatus(false);
            SetWaitTableUIStatus(false);
            SetRaceUIStatus(true);
            break;
        case 3:
            SetZoneListStatus(false);
            SetTableUIStatus(false);
            SetRaceUIStatus(false);
            SetWaitTableUIStatus(false);
            SetGuildWarUIStatus(true);
            break;
        default:
            break;
    }
}

void TXHZoneUI::ShowNowZoneUI() {
    // The slide is for coming from the zone list. From another screen the change is made at once,
    // by switching the screens on and off.
    if (g_sNowWorkName != "ZoneList") return ShowPrevZoneUI();
    const int32_t slot = g_iClientAreaIndex;
    const std::string target = slot == 0 || slot == 1 ? "TableUI"
                               : slot == 2            ? "RaceUI"
                               : slot == 3            ? "GuildWarUI"
                                                      : "";
    // An empty name means the chosen slot is outside 0 to 3. Going on would ask for a clip that is
    // just called "_mc", so the call is logged and dropped.
    if (target.empty()) {
        ZoneDebugMsg("Proc == ShowNowZoneUI : No Slot " + std::to_string(slot));
        return;
    }
    ChangeUIPosAnime(target, "ZoneList", false);
}

// ---- report handlers ---------------------------------------------------------------------------

void TXHZoneUI::SameSlotEnter(int32_t iIndex) {
    // The race, guild and zone list handlers test this themselves to keep a tap on the current
    // slot silent. The table screen's handler does not, so this test is what stops it from
    // entering the same slot again.
    if (iIndex == g_iClientAreaIndex) return;
    SetChosenSlot(iIndex);
    // Entering a slot by hand ends a play now that is still waiting.
    g_bPlayNowEvent = false;
    DoEnterZone(iIndex);
}

void TXHZoneUI::BackFromZoneScreen(int32_t iMarker) {
    // The marker does two jobs: it selects the screen that slides out and is the number logged
    // when a zone is left. 5 is the table screen, 6 the race screen, and other values, such as the
    // 7 sent by the guild screen, mean the guild screen.
    const std::string work = iMarker == 5 ? "TableUI" : iMarker == 6 ? "RaceUI" : "GuildWarUI";
    // The leave notice goes out just when a zone was entered. The slide back runs in both cases,
    // so the player can return to the list even if the entry did not succeed.
    if (g_iEnterZoneID != -1) {
        AddErrorLog(iMarker);
        Pkt_GCT2GWY_NTF_LEAVE_ZONE(true);
    }
    ChangeUIPosAnime("ZoneList", work, true);
}

void TXHZoneUI::ZoneListUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    ZoneDebugMsg("Proc == ZoneListUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    // Whatever the zone list reports, the newbie layer is put away first, even when the tap is
    // then ignored because the slot is already chosen.
    if (auto layer = ViewAt("NewbieLayer_mc")) layer->setVisible(false);
    switch (iKind) {
        case 0:
            if (iIndex == g_iClientAreaIndex) return;
            PlayBtnSound();
            SameSlotEnter(iIndex);
            break;
        case 1:
            Pkt_GCT2GWY_REQ_COMMUNITY_LIST();
            break;
        case 2:
            PlayNowEvent();
            break;
        case 3:
            Pkt_GCT2GWY_ACTION_XYZ(1);
            break;
        default:
            break;
    }
}

void TXHZoneUI::TableUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    ZoneDebugMsg("Proc == TableUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayBtnSound();
    if (iKind == 0 && iIndex == 0) {
        BackFromZoneScreen(5);
    } else if (iKind == 0 && iIndex == 1) {
        auto list = TableListData();
        // Without rows there is nothing to pick from, and front() on an empty list would be
        // undefined, so the tap ends here.
        if (!list || list->mRows.empty()) return;
        const int32_t want = mData.is_object() && mData.contains("iMatchTableIndex") &&
                                     mData["iMatchTableIndex"].is_number_integer()
                                 ? mData["iMatchTableIndex"].get<int32_t>()
                                 : -1;
        auto& rows = list->mRows;
        // Sorts the rows of the list itself, not a copy, by number of players. The search below
        // then stops at the emptiest table with the wanted blind. With players 5, 2 and 7 at
        // blinds 100, 200 and 200, a wish for 200 picks the table with 2 players. Tables with
        // equal players keep their order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a->iPlayers < b->iPlayers; });
        auto it = std::find_if(rows.begin(), rows.end(),
                               [want](const auto& r) { return r->iBlind == want; });
        // If no row has the wanted blind, or the report brought no whole number and want is -1
        // with no such row, the table with the fewest players is taken whatever its blind.
        SendJoinForPick(it != rows.end() ? *it : rows.front());
    } else if (iKind == 0 && iIndex == 2) {
        Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
    } else if (iKind == 1) {
        SameSlotEnter(iIndex);
    } else if (iKind == 2) {
        // The level is remembered as well as sent, because refreshes from the table and race
        // screens and the reloads after a refused registration or quit ask for this same level.
        g_iTableListLevel = iIndex;
        Pkt_GCT2GWY_REQ_TABLE_LIST(g_iEnterZoneID, g_iTableListLevel);
    } else if (iKind == 6) {
        const bool hasID = mData.is_object() && mData.contains("sTableID") &&
                           (mData["sTableID"].is_string() || mData["sTableID"].is_number());
        // The ID may be text or a number. Numbers are dumped, so 123 becomes "123"; text must not
        // take that way, as dump would put quotes around it. Other kinds give an empty ID, which
        // leads to the message with code 1.
        const std::string id = !hasID                          ? std::string()
                               : mData["sTableID"].is_string() ? mData["sTableID"].get<std::string>()
                                                               : mData["sTableID"].dump();
        if (g_iEnterZoneID != -1 && !id.empty()) {
            Pkt_GCT2GWY_REQ_JOIN_TABLE(id);
        } else {
            ezSetMegBoxStatus(true, "Normal",
                              ZoneText("ZoneMsg6") + "(Code : 1)[" + std::to_string(g_iEnterZoneID) +
                                  "_" + id + "]",
                              0);
        }
    }
}

void TXHZoneUI::GuildWarUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    ZoneDebugMsg("Proc == GuildWarUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    if (iKind == 1) {
        if (iIndex == g_iClientAreaIndex) return;
        PlayBtnSound();
        return SameSlotEnter(iIndex);
    }
    PlayBtnSound();
    if (iKind == 0 && iIndex == 0) {
        BackFromZoneScreen(7);
    } else if (iKind == 0 && iIndex == 1) {
        OpenRealTimeRank(g_iNowZoneIndex);
    } else if (iKind == 2) {
        const rt::Json option = mData.is_object() ? mData : rt::Json::object();
        OrbAPI::PacketReader r(option, [this](const std::string& s) { ZoneDebugMsg(s); },
                               "GuildWarUIBtnProc");
        // Stored before the match request, because the waiting screen shows this text when it
        // opens.
        g_sGuildMatchInfo = r.Text("sInfo");
        Pkt_GCT2GWY_REQ_MATCH_TABLE(g_iEnterZoneID, r.Int32("iOpt"));
    }
}

void TXHZoneUI::PanelBtnProc(int32_t, int32_t, const rt::Json&) {
    PlayBtnSound();
}

// ---- panels ------------------------------------------------------------------------------------

void TXHZoneUI::SetJPRuleUIStatus(bool bShow, int32_t iPage, const rt::Json& mData) {
    if (bShow) {
        // The panel sits inside the zone list's clip, so it is reached by a dotted path and is
        // visible just while the zone list is.
        CallView("ZoneList_mc.JPRuleUI_mc", "UIStartAnime",
                 {rt::Value(iPage), Reporter("JPRuleUIBtnProc"), rt::Value(mData)});
    } else {
        CallView("ZoneList_mc.JPRuleUI_mc", "ezDoRelease");
    }
}

void TXHZoneUI::SetEventNoticeUIStatus(bool bShow) {
    if (bShow) {
        CallView("EventNotice_mc", "UIStartAnime", {rt::Value(0), Reporter("EventNoticeUIBtnProc")});
    } else {
        CallView("EventNotice_mc", "ezDoRelease");
    }
}

void TXHZoneUI::Pkt_GCT2GWY_REQ_COMMUNITY_LIST() {
    // As with the zone packets, the inner request is dumped to text and carried in the payload
    // field. The watch started after sending is ended by the rank list reply, which opens the rule
    // panel with the data.
    const rt::Json payload = {{"proto", g_mTXHZoneProtocol->GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL},
                              {"sort_type", 45}};
    ezDoSendPktProc({{"proto", g_mTXHZoneProtocol->GCT2GWY_REQ_COMMUNITY_LIST},
                     {"label_type", "TXH_RANK"},
                     {"payload", payload.dump()}},
                    g_sUIName);
    ezStartWatchRevPacket(true);
}

void TXHZoneUI::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST_TXH(const rt::Json& mPktObj) {
    ezKillWatchRevPacket(false);
    SetJPRuleUIStatus(true, 0, mPktObj);
}

std::string TXHZoneUI::RealTimeRankUrl() {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (!orb || !gct || !player) return {};
    // The page's path comes from the language file: only a plain path on the web host is used.
    std::string path = g_sGuildRankUrl;
    // The path is joined straight onto the host, so it must start with a slash: "host" followed by
    // ".x/p" would otherwise name a different host. The characters that can mark a user part, a
    // port or a second host are refused too, and the built-in path takes over.
    const bool plain = !path.empty() && path.front() == '/' && path.find("//") == std::string::npos &&
                       path.find('@') == std::string::npos && path.find('\\') == std::string::npos &&
                       path.find(':') == std::string::npos;
    if (!plain) {
        ZoneDebugMsg("Proc == RealTimeRankUrl : Built-in Path");
        path = kGuildRankPath;
    }
    const std::string scheme = orb->sActiveEnv == "OL" ? "https://" : "http://";
    // The player ID is free text and is encoded, so a "&" or "#" in it cannot cut the query short.
    // The guild ID is a number and needs no encoding.
    const std::string url = scheme + orb->sWebIP + path + "guildID=" + std::to_string(player->iGuildID) +
                            "&hstID=" + rt::encodeURIComponent(gct->sPlayerID) + "#!/rank";
    const auto parsed = rt::Url::parse(url);
    std::string web = orb->sWebIP;
    std::transform(web.begin(), web.end(), web.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The finished address is parsed again and its host compared with the configured one in lower
    // case. The second comparison covers a setting that includes a port, where the host alone
    // would not match. If neither fits, an empty address is returned and no page is opened.
    const bool onWebHost =
        parsed && !web.empty() &&
        (parsed->host() == web || parsed->host() + ":" + std::to_string(parsed->port()) == web);
    if (!onWebHost) {
        ZoneDebugMsg("Proc == RealTimeRankUrl : Not On The Web Host");
        return {};
    }
    return url;
}

void TXHZoneUI::OpenRealTimeRank(int32_t iSlot) {
    if (!ezGetMainLoop()) return;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    const std::string url = RealTimeRankUrl();
    // Everything that can fail is tested before the loading page goes up, so an early return does
    // not leave it on the screen.
    if (!gct || url.empty()) return;
    ezSetLoadingPage(4);
    CallShell("ShowStageWebView", {rt::Value(url), rt::Value(0.0), rt::Value(0.0),
                                   rt::Value(gct->iMobileStageW), rt::Value(gct->iMobileStageH),
                                   rt::Value("Rank_" + std::to_string(iSlot))});
}

// ---- play now ----------------------------------------------------------------------------------

void TXHZoneUI::ShowPlayNowBlind() {
    auto label = std::dynamic_pointer_cast<rt::TextField>(ViewAt("ZoneList_mc.PlayNowBlind_txt"));
    if (!label) {
        ZoneDebugMsg("Proc == ShowPlayNowBlind : No PlayNowBlind_txt");
        return;
    }
    // A saved blind name wins over the player's coins. The label is worked out anew each time the
    // zone list is shown, so a changed balance or a newly saved name appears on the way back.
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    if (setting && setting->mExtendParam.contains("sPlayNowBlindName") &&
        setting->mExtendParam["sPlayNowBlindName"].is_string()) {
        label->setText(setting->mExtendParam["sPlayNowBlindName"].get<std::string>());
        return;
    }
    const int64_t coins = PlayCoin();
    // Small balances have fixed labels: 999 coins give "2/4", while 1000 to 9999 give "10/20".
    if (coins < 10000) {
        label->setText(coins < 1000 ? "2/4" : "10/20");
        return;
    }
    struct Row {
        const char* sName;
        int64_t t;
    };
    static constexpr Row kRows[] = {
        {"50/100", 10000}, {"200/400", 40000}, {"500/1000", 100000}, {"2000/4000", 400000}};
    const int64_t k = coins / 200;
    // The rows rise from low to high and are read from the end, so the first hit is the highest
    // row that fits. For 8,000,000 coins k is 40000, which gives "200/400". The index is tested
    // before it is lowered, so the unsigned counter runs from 3 to 0 without wrapping inside the
    // loop.
    for (size_t i = std::size(kRows); i-- > 0;) {
        if (k >= kRows[i].t) {
            label->setText(kRows[i].sName);
            return;
        }
    }
}

void TXHZoneUI::PlayNowEvent() {
    ZoneDebugMsg("Proc == PlayNowEvent");
    // Marks the entry as a play now. The slot is therefore entered directly below and not through
    // SameSlotEnter, which would clear this flag again.
    g_bPlayNowEvent = true;
    const int64_t coins = PlayCoin();
    auto setting = ezAs<SettingParam>(ezGetLocalSetting());
    int32_t zone = 0;
    int32_t table = -1;
    // The saved place counts when both the zone and the table are present as whole numbers. With
    // one of them missing neither is used, so a table index is not paired with a zone it does not
    // belong to.
    const bool saved = setting && setting->mExtendParam.contains("iTableLocation") &&
                       setting->mExtendParam.contains("iZoneLocation") &&
                       setting->mExtendParam["iTableLocation"].is_number_integer() &&
                       setting->mExtendParam["iZoneLocation"].is_number_integer();
    // Under 10000 coins the player goes to zone 0 with table -1, even if a place was saved. From
    // 10000 on the saved place is used, or zone 1 with table -1 if there is none.
    if (coins >= 10000) {
        if (saved) {
            zone = setting->mExtendParam["iZoneLocation"].get<int32_t>();
            table = setting->mExtendParam["iTableLocation"].get<int32_t>();
        } else {
            zone = 1;
        }
    }
    // The chosen zone and table go into the zone info before the zone is entered, so they are
    // already in place for whatever the entry starts.
    WriteZoneInfo("ReadyGoToZone", zone);
    WriteZoneInfo("ReadyGoToTable", table);
    SetChosenSlot(zone);
    ezSetLoadingPage(2, "");
    DoEnterZone(zone);
}

// ---- the zone list's jackpot counter -------------------------------------------------------------

void TXHZoneUI::SetJPAndDisplay(bool bAnime) {
    const rt::Value login = OrbAPI::RecordField(ezGetMainInfo(), "mLogin2");
    // The jackpot starts at 0 and stays there if the login reply or the field is missing or not a
    // number. A fraction is cut off, so 1234.9 is shown as 1234.
    int64_t value = 0;
    if (login.isJson()) {
        const rt::Json l = login.toJson();
        if (l.is_object() && l.contains("jackpot_txh") && l["jackpot_txh"].is_number())
            value = l["jackpot_txh"].is_number_integer() ? l["jackpot_txh"].get<int64_t>()
                                                         : static_cast<int64_t>(l["jackpot_txh"].get<double>());
    }
    auto counter = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("ZoneList_mc.Bonus_mc"));
    if (!counter) {
        ZoneDebugMsg("Proc == SetJPAndDisplay : No Bonus_mc");
        return;
    }
    // The counter object is a member and outlives this call, while the clip it draws into is
    // looked up afresh each time. The owner key ties what it starts to this module.
    g_mBonusCounter.Show(*counter, value, bAnime, ezOwnerKey());
}

}  // namespace modules::poker
