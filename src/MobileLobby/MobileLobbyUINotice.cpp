// The player-record server's multi-info notices (prizes at entry, friends' gift banners, newbie
// reasons), the deposit hen with its collect request, info page and egg animation, and the
// money-tree harvest.
#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLobbyUIFields.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/text/TextField.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;
using namespace lobby_fields;
using LobbyData::PlayerParam;
using LobbyData::Protocol;

namespace {

std::string ReplaceFirst(std::string s, std::string_view from, const std::string& to) {
    // Only the first match is replaced, so nested calls can fill several equal placeholders in
    // order. A text without the placeholder comes back unchanged.
    const size_t p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

// A field that the servers send as a text or a number, as text; empty when absent.
std::string LooseText(const rt::Json& obj, std::string_view key) {
    return TextOf(obj, key);
}

template <class T>
std::shared_ptr<T> ChildOf(const std::shared_ptr<rt::DisplayObject>& parent,
                           std::string_view name) {
    // A null parent, a parent that cannot hold children and a child of another type all give null,
    // so callers need just one test.
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(parent);
    return box ? std::dynamic_pointer_cast<T>(box->getChildByName(name)) : nullptr;
}

}  // namespace

// ---- multi-info
// ----------------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2DBA_REQ_MULTIPLE_INFO_PL(int32_t iInfoType) {
    // The deferred player info is cancelled before the request goes out. A missing OrbParam does
    // not stop the request; it is then sent with an empty `game_type`.
    CancelDeferredPlayerInfo();
    auto orb = As<OrbParam>(ezGetOrbParam());
    SendDBAInfo(rt::Json{{"proto", Protocol::GCT2DBA_REQ_MULTIPLE_INFO_PL},
                         {"info_type", iInfoType},
                         {"game_type", orb ? orb->sGameType : std::string()}},
                Protocol::GCT2GWY_REQ_DBAINFO);
}

void MobileLobbyUI::Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL(const rt::Json& mPktObj) {
    // A failure ends the record; the packet hook writes the line and closes the prize popup.
    auto f = PacketReader::Strict(mPktObj, std::string(Protocol::DBA2GCT_RSP_MULTIPLE_INFO_PL));
    const int64_t type = f.Int("info_type");
    // `infos` is read only by the types that need it, so a reply of another type is ignored
    // without an error over that field. The pointer leads into the packet's own data and is good
    // only while the handler runs.
    const auto first = [&]() -> const rt::Json* {
        const rt::Json& infos = f.Array("infos");
        if (!infos.is_array() || infos.empty()) {
            ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL : No Infos " +
                           std::to_string(type) + std::string(kTag));
            return nullptr;
        }
        return &infos[0];
    };
    // The lobby must be the current screen and its info bar must exist and be visible; the lobby's
    // name alone is not enough to open a popup over it.
    const bool barShown = g_sNowWorkName == "Lobby" && g_mLobbyUI_mc && g_mLobbyUI_mc->visible();
    if (type == 1) {
        const rt::Json* info = first();
        if (!info) return;
        // Only a field that is present and empty counts as nothing. With both `prize` and
        // `machi_feeback` sent as "" the handler stops below; with `prize` "" and no
        // `machi_feeback` key at all, `hasFeedback` is true and it goes on.
        const bool hasPrize = !info->contains("prize") || TextOf(*info, "prize") != "";
        const bool hasFeedback =
            !info->contains("machi_feeback") || TextOf(*info, "machi_feeback") != "";
        if (!hasPrize && !hasFeedback) {
            ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL : Empty Prize" +
                           std::string(kTag));
            return;
        }
        // This type may also arrive while the prize screen is already current, and then goes to it
        // as well. Type 2 below needs the visible info bar. The first argument, 0 here and 1
        // there, tells the two apart.
        if (barShown || g_sNowWorkName == "Prize")
            CallSelf("EnterPrizeUI", {rt::Value(0), rt::Value(TextOf(*info, "prize")),
                                      rt::Value(TextOf(*info, "machi_feeback"))});
        else
            ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL : Prize Later" +
                           std::string(kTag));
        // The player record is asked for again even when the popup had to wait, because this does
        // not depend on the screen that is showing.
        if (hasFeedback) SendGetPlayerInfo();
    } else if (type == 2) {
        const rt::Json* info = first();
        if (!info) return;
        if (barShown)
            CallSelf("EnterPrizeUI",
                     {rt::Value(1), rt::Value(TextOf(*info, "prize")), rt::Value("")});
        else
            ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_MULTIPLE_INFO_PL : Prize Later" +
                           std::string(kTag));
        SendGetPlayerInfo();
    } else if (type == 5) {
        // The message is built wholly from language texts, so without them nothing is read and
        // nothing is shown.
        if (ezGetLanguageObj().isNull()) return;
        const rt::Json* info = first();
        if (!info) return;
        std::string names;
        auto entry = f.Inner(*info, "infos entry");
        const rt::Json& nicknames = entry.Array("nicknames");
        // Each nickname gets its own brackets, with a separator between them: A and B give
        // ﹝A﹞、﹝B﹞. An entry that is not a text is written as its JSON form and does not fail the
        // packet.
        if (nicknames.is_array())
            for (const auto& n : nicknames)
                names += (names.empty() ? "" : "、") + std::string("﹝") +
                         (n.is_string() ? n.get<std::string>() : n.dump()) + "﹞";
        const int64_t coin = entry.Int("coin");
        // The language text LobbyMsg9 holds an amount to compare with. If it reads "500" and
        // `coin` is 500, the wording of LobbyMsg8 is used; any other amount takes LobbyMsg5. The
        // comparison is between texts, so "0500" or "500 " would not match.
        const std::string key =
            LangText("LobbyMsg9") == std::to_string(coin) ? "LobbyMsg8" : "LobbyMsg5";
        // ReplaceAll goes on searching behind the text it has put in, so a nickname that itself
        // contains "&p0" cannot make it loop.
        std::string text = ReplaceAll(LangText(key), "&p0", names);
        const rt::Value grouped =
            CallShell("bcSetBounsFormat", {rt::Value(std::to_string(coin)), rt::Value(",")});
        text = ReplaceAll(text, "&p1", grouped.toString());
        CallShell("SetRealTimeMsg", {rt::Value(text)});
    } else if (type == 8) {
        const rt::Json* info = first();
        if (!info) return;
        const std::string reason = TextOf(*info, "reason");
        auto zone = As<GameLinkData::ZoneParam>(ezGetZoneParam());
        // The box needs the lobby as the current screen, no newbie guide running and the zone list
        // showing. When one of these fails the reason is kept in `g_newbie`, which ezDoRelease
        // clears.
        if (g_sNowWorkName == "Lobby" && zone && !zone->bNewbieGuide && ZoneListShowing()) {
            ShowNewbieBox(reason);
        } else {
            // Kept for the next player record that finds the zone list showing.
            g_newbie = reason;
        }
    }
}

// ---- the deposit hen -------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL(int64_t iHenID) {
    // -1 is what a hen record without a readable id gives: there is no hen to claim for.
    if (iHenID == -1) {
        ezPushDebugMeg("Proc == Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL : No Hen ID" + std::string(kTag));
        return;
    }
    SendDBAInfo(rt::Json{{"proto", Protocol::GCT2DBA_REQ_CHICKEN_COIN_PL}, {"chicken_id", iHenID}},
                Protocol::GCT2GWY_REQ_DBAINFO);
}

void MobileLobbyUI::Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL(const rt::Json& mPktObj) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    // Thrown before anything is changed; the guard in ezRevProtocol writes the line and drops the
    // packet.
    if (!player) throw rt::Error("records missing");
    auto f = Fields(*this, mPktObj, kTag);
    rt::Json hens = rt::Json::array();
    bool ready = false;
    const rt::Json& texts = f.Array("chicken_pl");
    // An entry may be an object or a JSON text holding one. All entries are parsed before the
    // shell's list is replaced, so one unreadable text drops the packet and leaves the former hens
    // in place.
    for (const auto& t : texts) {
        rt::Json hen = t;
        if (t.is_string()) {
            std::string why;
            auto parsed = rt::parseJson(t.get_ref<const std::string&>(), &why);
            if (!parsed) throw rt::Error("a chicken_pl entry is not JSON: " + why);
            hen = std::move(*parsed);
        }
        // One hen with coins is enough. The `contains` test keeps a hen without the field from
        // being reported as a missing field.
        if (hen.is_object() && hen.contains("coins") && f.Inner(hen, "hen").Int("coins") > 0)
            ready = true;
        hens.push_back(std::move(hen));
    }
    // ShowChickenInfo and the Next button read the hens back from this shell field, so it must
    // stay a JSON array under this name.
    SetShellField("g_aChickenArray", rt::Value(hens));
    // The first argument says whether there is a hen at all, the second whether one has coins to
    // collect. Hens with 0 and 20 coins give true and 2; an empty list gives false and 1.
    CallOn(g_mLobbyUI_mc, "Info Bar", "ShowChicken",
           {rt::Value(!hens.empty()), rt::Value(ready ? 2 : 1)});
    player->iDepositTime = f.Int32("deposit_time");
    // `deposit_time` also carries codes: -3, -4 and -5 select frames 3, 4 and 5, and -2 selects
    // frame 6. Zero and other negative values leave the button's face alone, and positive values
    // are handled below by `deposit_status`.
    switch (player->iDepositTime) {
        case -3:
            ShowSuperPag(3);
            break;
        case -4:
            ShowSuperPag(4);
            break;
        case -5:
            ShowSuperPag(5);
            break;
        case -2:
            ShowSuperPag(6);
            break;
        default:
            break;
    }
    if (player->iDepositTime > 0) {
        // A face that cannot be set leaves the button as it was.
        try {
            // Read strictly on purpose. The lenient reader would turn a missing status into 0, and
            // 0 is a real status that selects frame 2. The exception is caught right here so that
            // the coins and the balance further down are still processed.
            const int64_t status =
                PacketReader::Strict(mPktObj, f.Context()).Int("deposit_status");
            if (status == 0 || status == 1 || status == 2) {
                // Status 0, 1 and 2 select frames 2, 6 and 7, and the shell's `g_iChickStatus`
                // becomes 1 for status 1 only. Any other status changes neither.
                ShowSuperPag(status == 0 ? 2 : status == 1 ? 6 : 7);
                SetShellField("g_iChickStatus", rt::Value(status == 1 ? 1 : 0));
            }
        } catch (const std::exception& e) {
            ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL : " + std::string(e.what()) +
                           std::string(kTag));
        }
    }
    const int64_t coins = f.Int("chicken_coin");
    if (coins > 0) {
        CallShell("PlayLobbySE", {rt::Value("GG")});
        if (auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g_Chicken_mc)) {
            // The panel is shared with the info page, which uses frame 2. It has to be moved to
            // frame 1 before the egg clip is looked up in it.
            AddTo(g_mSecondLayer_mc, panel);
            panel->gotoAndStop(rt::Value(1));
            // The panel's frame 1 holds the egg coin clip: it shows iMoney and ends itself by
            // calling RemoveChicken on this controller.
            if (auto egg = ChildOf<rt::MovieClip>(g_Chicken_mc, "chicken_mc")) {
                egg->gotoAndStop(rt::Value(1));
                // The amount is set after the rewind and before play, so the animation starts with
                // this reply's coins. If the clip has no such property of its own, the value is
                // attached as a dynamic one.
                if (!egg->setProperty("iMoney", rt::Value(coins)))
                    egg->setDynamicProperty("iMoney", rt::Value(coins));
                egg->play();
            } else {
                ezPushDebugMeg("Proc == Pkt_DBA2GCT_RSP_CHICKEN_COIN_PL : No chicken_mc" +
                               std::string(kTag));
            }
        }
    }
    // Without a balance the one the player has stays: no balance is made up.
    player->iPlayCoin = f.Int("player_coin", player->iPlayCoin);
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    UpdateLobbyPlayerInfo(gct ? gct->sNickname : std::string(), player->sPlayerLevel,
                          player->iPlayCoin, player->sMemberLevel, player->sPlayerExp,
                          As<LobbyData::LobbyParam>(ezGetLobbyParam())->iOrbNotification);
}

void MobileLobbyUI::ShowChickenInfo() {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(g_Chicken_mc);
    // This is read again at each call, so the page shows the latest list from the server and not
    // the one it was opened with.
    const rt::Json hens = Shell() ? Shell()->getProperty("g_aChickenArray").toJson() : rt::Json();
    if (!clip || !hens.is_array() || hens.empty()) {
        ezPushDebugMeg("Proc == ShowChickenInfo : No Hen" + std::string(kTag));
        return;
    }
    // The index may come from a longer list or have run past the end through the Next button.
    // Index 2 with two hens goes back to 0, which exists because an empty list has returned above.
    if (g_ChickenIndex < 0 || static_cast<size_t>(g_ChickenIndex) >= hens.size())
        g_ChickenIndex = 0;
    const rt::Json& hen = hens[static_cast<size_t>(g_ChickenIndex)];
    AddTo(g_mSecondLayer_mc, clip);
    // The page is moved to frame 2 before its text fields are looked up. A field that is not found
    // is skipped without a line.
    clip->gotoAndStop(rt::Value(2));
    const auto text = [&](std::string_view name, const std::string& value) {
        if (auto field = ChildOf<rt::TextField>(clip, name)) field->setText(value);
    };
    text("Chicken1_txt", LooseText(hen, "name"));
    // The inner call fills the first "%s" with `left_days` and the outer one fills the next with
    // `deal_days`. With 3 and 7, a text "%s/%s" becomes "3/7".
    text("Chicken2_txt",
         ReplaceFirst(ReplaceFirst(LangText("ChickenMsg0"), "%s", LooseText(hen, "left_days")),
                      "%s", LooseText(hen, "deal_days")));
    text("Chicken3_txt", ReplaceFirst(LangText("ChickenMsg1"), "%s", LooseText(hen, "revcoin")));
    // Next is offered only while another hen follows. With three hens, index 1 gives 2 < 3 and
    // shows it; index 2 gives 3 < 3 and hides it.
    const bool hasNext = hens.size() > 1 && static_cast<size_t>(g_ChickenIndex) + 1 < hens.size();
    SetChickenPageListen(true, hasNext);
}

void MobileLobbyUI::SetChickenPageListen(bool bAdd, bool bNext) {
    auto close = ChildOf<rt::MovieClip>(g_Chicken_mc, "Fun0_mc");
    auto next = ChildOf<rt::MovieClip>(g_Chicken_mc, "Fun1_mc");
    const rt::Listener click(this, &MobileLobbyUI::onChickenBtnClick);
    const rt::Listener down(this, &MobileLobbyUI::onChickenBtnDown);
    const rt::Listener out(this, &MobileLobbyUI::onChickenBtnOut);
    if (close) ezSetUIMCListen(bAdd, *close, rt::MouseEvent::CLICK, click, true);
    if (!next) return;
    // Next is shown and listened to together, so it is never visible without its handlers. On the
    // last hen `bAdd` is true and `bNext` false: Close keeps its handler while Next is hidden and
    // its handlers are taken off.
    const bool on = bAdd && bNext;
    next->setVisible(on);
    ezSetUIMCListen(on, *next, rt::MouseEvent::CLICK, click, true);
    ezSetUIMCListen(on, *next, rt::MouseEvent::MOUSE_DOWN, down, true);
    ezSetUIMCListen(on, *next, rt::MouseEvent::MOUSE_OUT, out, true);
}

void MobileLobbyUI::onChickenBtnDown(rt::Event& e) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(2));
}

void MobileLobbyUI::onChickenBtnOut(rt::Event& e) {
    if (auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget())) mc->gotoAndStop(rt::Value(1));
}

void MobileLobbyUI::onChickenBtnClick(rt::Event& e) {
    auto* mc = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!mc) return;
    // Pressing Next moved it to frame 2, and otherwise only leaving it with the mouse puts it
    // back. Without this it would still look pressed on the following page.
    if (auto next = ChildOf<rt::MovieClip>(g_Chicken_mc, "Fun1_mc"))
        next->gotoAndStop(rt::Value(1));
    const std::string name = mc->name();
    if (name == "Fun0_mc") {
        // The handlers come off while the panel is still in place, and then it is removed. The
        // index goes back to 0 so that the next opening starts with the first hen.
        SetChickenPageListen(false, false);
        RemoveChicken();
        g_ChickenIndex = 0;
    } else if (name == "Fun1_mc") {
        const rt::Json hens = Shell()->getProperty("g_aChickenArray").toJson();
        // The index is advanced first and then tested against the current list, which a reply may
        // have shortened since the page was drawn. With two hens, 0 becomes 1 and the page is
        // redrawn; past the end the button is hidden, and ShowChickenInfo brings the index back to
        // 0 when it runs again.
        ++g_ChickenIndex;
        if (hens.is_array() && static_cast<size_t>(g_ChickenIndex) < hens.size()) {
            ShowChickenInfo();
        } else if (auto next = ChildOf<rt::MovieClip>(g_Chicken_mc, "Fun1_mc")) {
            next->setVisible(false);
        }
    }
}

void MobileLobbyUI::RemoveChicken() {
    // The egg clip is stopped at frame 1 so that it does not play on after the panel has gone. The
    // panel is removed only from the second layer, so calling this when it is not showing does no
    // harm.
    if (auto egg = ChildOf<rt::MovieClip>(g_Chicken_mc, "chicken_mc")) egg->gotoAndStop(rt::Value(1));
    if (g_Chicken_mc && g_Chicken_mc->parent() == g_mSecondLayer_mc.get()) RemoveFrom(g_Chicken_mc);
}

// ---- the money tree
// ------------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2DBA_REQ_COIN_HARVEST_PL() {
    SendDBAInfo(rt::Json{{"proto", Protocol::GCT2DBA_REQ_COIN_HARVEST_PL}},
                Protocol::GCT2GWY_REQ_DBAINFO);
}

void MobileLobbyUI::Pkt_DBA2GCT_RSP_COIN_HARVEST_PL(const rt::Json& mPktObj) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    // Checked before the reply is read, so a missing player record leaves the screen unchanged;
    // the guard in ezRevProtocol reports it.
    if (!player) throw rt::Error("records missing");
    auto f = Fields(*this, mPktObj, kTag);
    player->iPlantTime = f.Int32("planted_time");
    // The info bar gets the harvested amount on its own, while the new balance follows through
    // UpdateLobbyPlayerInfo. A reply without `player_coin` keeps the balance the player already
    // has.
    CallOn(g_mLobbyUI_mc, "Info Bar", "GetPlantMoney", {rt::Value(f.Int("harvest_coin"))});
    player->iPlayCoin = f.Int("player_coin", player->iPlayCoin);
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    UpdateLobbyPlayerInfo(gct ? gct->sNickname : std::string(), player->sPlayerLevel,
                          player->iPlayCoin, player->sMemberLevel, player->sPlayerExp,
                          As<LobbyData::LobbyParam>(ezGetLobbyParam())->iOrbNotification);
    // Set last, after the harvest and the balance have both reached the info bar.
    if (g_mLobbyUI_mc) g_mLobbyUI_mc->setProperty("g_bStopPlane", rt::Value(true));
}

}  // namespace MobileLobby
