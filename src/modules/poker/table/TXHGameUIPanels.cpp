// The table's own pop-up panels: the game menu, the settings, the rules, the buy-in panel, the
// beginners' panel, the pocket-card choice, the jackpot rules and winners, the raider bots, the
// tournament notice the controller makes from its symbol, the seat summary and the guild-war
// board. Each is opened
// and closed by its status operation and answered by its report callback.
#include "GameLinkData/ZoneParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

// Opens and closes the poker table's pop-up panels by sending named calls to view paths, and acts
// on what the player does in them. An opening call hands the panel a picture of the table state,
// mostly from g_mTXHParam, together with a reporter naming the callback to answer. The callback
// gets a kind, an index and optional data, and turns them into a changed setting, a request or a
// departure. Leaving, changing table and standing up share two conditions, and the all-in one has
// to be asked first. The buy-in panel serves two purposes, told apart by a flag that the menu sets
// before opening it.
constexpr std::string_view kRaceNoticeSymbol = "TXHGRaceNoticeUI";

// The layers the guild-war board hides, in this order.
constexpr std::string_view kLayersUnderBoard[] = {"UpUI_mc",     "UpLeftUI_mc",    "UpRightUI_mc",
                                                  "DownUI_mc",   "DNGameUI_mc",    "UpLeftFunUI_mc",
                                                  "BGTableUI_mc", "UPFunUI_mc"};

// A level text flipped between on ("3") and off ("0").
std::string Flipped(const std::string& sLevel) { return sLevel == "3" ? "0" : "3"; }

}  // namespace

// ---- the two conditions --------------------------------------------------------------------------

bool TXHGameUI::IsFreeToLeave() const {
    // Without a seat record the player is only watching, so nothing holds him at the table.
    auto seat = OwnSeatRecord();
    if (!seat) return true;
    const TXHParam& p = *g_mTXHParam;
    int32_t seated = 0;
    // Records stay in the list for empty seats too, with iSeatID -1, so the size of the list
    // cannot stand for the number of seated players.
    for (const auto& s : g_mPlayerData)
        if (s && s->iSeatID != -1) ++seated;
    // One true clause is enough. With SIT_PLAYING, three seated, no fold, 500 chips and
    // iGameStatus 3 the answer is no; a fold, or iGameStatus 7, turns it into yes. The chip clause
    // also lets through a player whose last chip is in the pot, which is why callers ask
    // IsAllInLock first.
    return seat->sStatus != "SIT_PLAYING" || seated <= 1 || seat->sFinalBetAction == "FOLD" ||
           seat->iChip <= 0 || p.iGameStatus >= 7;
}

// Holds for iGameStatus 2 to 6 while the own seat is playing with ALLIN as its last action. The
// menu and the buy-in confirm test it before IsFreeToLeave: an all-in seat with 0 chips counts as
// free there, so the other order would let the player go in mid-hand. Without a seat record the
// answer is false.
bool TXHGameUI::IsAllInLock() const {
    auto seat = OwnSeatRecord();
    const int32_t state = g_mTXHParam->iGameStatus;
    return seat && seat->sStatus == "SIT_PLAYING" && seat->sFinalBetAction == "ALLIN" &&
           state >= 2 && state < 7;
}

// Gives a panel a function for showing amounts in the table's coin units, so the panel needs no
// formatting rule of its own. A call without arguments formats 0.
rt::Value TXHGameUI::CoinFormatter() {
    return rt::Value(rt::Callback([](const rt::Args& a) -> rt::Value {
        return rt::Value(TXHParam::SetCoinUnitShow(a.empty() ? 0 : a[0].toInt()));
    }));
}

// ---- game menu ---------------------------------------------------------------------------------

void TXHGameUI::SetGameFunMenuStatus(bool bOpen) {
    const std::string& type = g_mTXHParam->sTableType;
    const bool bLimited = type == "txhrace" || type == "txhguild";
    // A closing call carries an empty value where an opening one carries the reporter.
    CallView("UpLeftFunUI_mc.GameFunUI_mc", "SetUIStatus", rt::Value(bOpen), rt::Value(bLimited),
             bOpen ? Reporter("GameFunMenuBtnProc") : rt::Value());
    if (!bOpen) return;
    // An item the view does not have is skipped, so a differently built menu does not stop the
    // rest.
    auto show = [this](std::string_view item, bool bShow) {
        if (auto c = ViewAt("UpLeftFunUI_mc.GameFunUI_mc." + std::string(item))) c->setVisible(bShow);
    };
    if (bLimited) {
        // Only leave and settings on tournament and guild-war tables.
        show("Fun4_btn", false);
        show("Fun4Dis_mc", false);
        show("Fun5_btn", false);
        return;
    }
    // Set again on each opening, since an earlier opening on a limited table may have hidden these
    // items.
    show("Fun4Dis_mc", true);
    show("Fun5_btn", true);
    auto seat = OwnSeatRecord();
    // Fun4_btn needs a seat record that is watching or has folded; without a record it is hidden.
    // Fun4Dis_mc is shown either way.
    show("Fun4_btn", seat && (seat->sStatus == "SIT_WATCHING" || seat->sFinalBetAction == "FOLD"));
}

// Only kind 0 carries a choice; other kinds just make the click sound. Each departure goes through
// the same ladder: refused while all-in, done at once when free, and otherwise put to the player
// in a box whose number tells which departure is meant: 1 leave, 3 change table, 0 stand up.
void TXHGameUI::GameFunMenuBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    GameDebugMsg("Proc == GameFunMenuBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayGameSE("Btn");
    if (iKind != 0) return;
    const bool bSeated = HudSeated();
    switch (iIndex) {
        case 0:
            // A player without a seat has no hand to lose and leaves unasked.
            if (!bSeated) return DoKickOutGame("");
            if (IsAllInLock()) return ShowTableBox("GameMsg31");
            // A tournament player is asked even after folding, when IsFreeToLeave would already
            // say yes.
            if (g_mTXHParam->sTableType == "txhrace" || !IsFreeToLeave())
                return ShowLeaveGameMsgBox(1);
            DoKickOutGame("");
            break;
        case 1:
            // No seated test is needed here: without a seat record the lock is false and
            // IsFreeToLeave is true, so a watcher changes table at once.
            if (IsAllInLock()) return ShowTableBox("GameMsg31");
            if (IsFreeToLeave()) return Pkt_GCT2SRV_REQ_CHANGE_TABLE_PL();
            ShowLeaveGameMsgBox(3);
            break;
        case 2:
            // Standing up means nothing without a seat, so the choice is dropped silently.
            if (!bSeated) return;
            if (IsAllInLock()) return ShowTableBox("GameMsg31");
            if (IsFreeToLeave()) return Pkt_GCT2SRV_REQ_STAND_UP_PL();
            ShowLeaveGameMsgBox(0);
            break;
        case 3:
            SetSystemUIStatus(true);
            break;
        case 4:
            // The flag must be set before the player can answer: BuyInUIBtnProc reads it to tell a
            // change of amount from an ordinary buy-in.
            g_mTXHParam->bIsAutoBuyStandSit = true;
            SetBuyInUIStatus(true);
            break;
        case 5:
            SetTutorialUIStatus(true);
            break;
        default:
            break;
    }
}

// ---- settings ----------------------------------------------------------------------------------

void TXHGameUI::SetSystemUIStatus(bool bOpen) {
    const TXHParam& p = *g_mTXHParam;
    rt::Json data = rt::Json::object();
    // A closing call sends an empty record, so the values are gathered only for an opening.
    if (bOpen) {
        data = {{"bShakeEff", p.bShakeEff},
                {"sBGMusic", p.sBGMusic},
                {"sSoundEff", p.sSoundEff},
                {"sVoice", p.sVoice},
                {"bSuggest", false},  // no suggestions switch on phones
                {"bAutoBuyIn", p.bAutoBuyIn},
                {"sBringDefMoney", TXHParam::SetCoinUnitShow(p.iBringDefMoney)}};
    }
    CallView("UpLeftFunUI_mc.SystemUI_mc", "SetUIStatus", rt::Value(bOpen), rt::Value(data),
             bOpen ? Reporter("SystemUIBtnProc") : rt::Value());
}

void TXHGameUI::SystemUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    GameDebugMsg("Proc == SystemUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayGameSE("Btn");
    // This panel reports its switches as kind 1, where the game menu and the buy-in panel use kind
    // 0.
    if (iKind != 1) return;
    TXHParam& p = *g_mTXHParam;
    switch (iIndex) {
        case 0:
            // The panel sends only which switch was touched, not its new state, so the value is
            // flipped from the one held here. The indices follow the order of the cases and must
            // agree with the panel.
            p.bShakeEff = !p.bShakeEff;
            break;
        case 1:
            // Flipped knows two levels: "3" becomes "0", and anything else, including "1" or an
            // empty text, becomes "3".
            p.sBGMusic = Flipped(p.sBGMusic);
            // Music is set with true and channel -1, effects with false and a channel number.
            SetSoundMediaVol(true, -1, Level(p.sBGMusic));
            break;
        case 2:
            p.sSoundEff = Flipped(p.sSoundEff);
            // Six effect channels, 0 to 5, get the same level, so no channel keeps playing at the
            // old one.
            for (int32_t ch = 0; ch <= 5; ++ch) SetSoundMediaVol(false, ch, Level(p.sSoundEff));
            break;
        case 3:
            p.sVoice = Flipped(p.sVoice);
            SetAllRoleSoundVol(Level(p.sVoice));
            break;
        case 4:
            p.bAutoBuyIn = !p.bAutoBuyIn;
            // Sent after the flip, so the notice carries the new choice. This is the one switch
            // here that is also told to the server.
            Pkt_GCT2SRV_NTF_AUTO_BUY_IN(p.bAutoBuyIn);
            break;
        default:
            // An unknown index returns before the save, since nothing has changed.
            return;
    }
    // Reached after each known switch, so a changed setting is stored at once and does not wait
    // for the panel to close.
    SaveGameSetting();
}

// ---- rules -------------------------------------------------------------------------------------

void TXHGameUI::SetTutorialUIStatus(bool bOpen) {
    if (bOpen) {
        CallView("UpLeftFunUI_mc.Tutorial_mc", "SetUIStatus", rt::Value(true),
                 Reporter("TutorialUIBtnProc"));
        return;
    }
    // The message part is hidden before the panel is told to release; a missing part is skipped.
    if (auto message = ViewAt("UpLeftFunUI_mc.Tutorial_mc.Message_mc")) message->setVisible(false);
    CallView("UpLeftFunUI_mc.Tutorial_mc", "ezDoRelease");
}

void TXHGameUI::TutorialUIBtnProc(int32_t, int32_t, const rt::Json&) { PlayGameSE("Btn"); }

// ---- buy-in ------------------------------------------------------------------------------------

void TXHGameUI::SetBuyInUIStatus(bool bOpen) {
    // Closing sends the same number of arguments as opening, with an empty record and empty values
    // for the reporter and the formatter.
    if (!bOpen) {
        CallView("DownUI_mc.BuyInUI_mc", "SetUIStatus", rt::Value(false),
                 rt::Value(rt::Json::object()), rt::Value(), rt::Value());
        return;
    }
    const TXHParam& p = *g_mTXHParam;
    // The blind name as the top-left bar shows it, after its label.
    std::string blind;
    // If the text field is missing or is of another type, the blind name stays empty and the panel
    // still opens.
    if (auto line = std::dynamic_pointer_cast<rt::TextField>(ViewAt("UpLeftUI_mc.Info_mc.Blind_txt"))) {
        const std::string text = line->text();
        // Takes what follows the first colon: "Blind:50/100" gives "50/100". A space after the
        // colon is kept, and a text without a colon gives an empty name.
        const size_t colon = text.find(':');
        blind = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    }
    // The coins come from the player's own record and not from a seat, so the panel can be filled
    // for a player who is not seated.
    const rt::Json data = {{"iCoin", g_mMyDataTmp->iCoin}, {"sBlind", blind},
                           {"iMin", p.iBuyInMin},          {"iMax", p.iBuyInMax},
                           {"iBring", p.iBringDefMoney},   {"bAutoBuyIn", p.bAutoBuyIn},
                           {"iBigBlind", p.iBigBlind}};
    CallView("DownUI_mc.BuyInUI_mc", "SetUIStatus", rt::Value(true), rt::Value(data),
             Reporter("BuyInUIBtnProc"), CoinFormatter());
}

// Index 0 cancels and index 1 confirms, both as kind 0. A confirm takes one of three roads: stand
// up first and keep the amount for later, buy chips on the present seat, or buy in and sit on an
// empty one.
void TXHGameUI::BuyInUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    GameDebugMsg("Proc == BuyInUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayGameSE("Btn");
    if (iKind != 0) return;
    TXHParam& p = *g_mTXHParam;
    const bool bSeated = HudSeated();
    if (iIndex == 0) {
        // Giving up a change of amount must leave the seat as it was, so only the flag is cleared.
        // A player who is not seated has nothing to undo.
        if (p.bIsAutoBuyStandSit) {
            p.bIsAutoBuyStandSit = false;
        } else if (bSeated) {
            // Cancelling the buy-in while seated stands the player up.
            Pkt_GCT2SRV_REQ_STAND_UP_PL();
        }
        return;
    }
    if (iIndex != 1) return;
    // Data that is not an object is read as an empty record, so the reader always works on an
    // object.
    const rt::Json record = mData.is_object() ? mData : rt::Json::object();
    OrbAPI::PacketReader r(record, [this](const std::string& s) { GameDebugMsg(s); }, "buy-in");
    const int64_t value = r.Int("iBuyInValue");
    const bool bAuto = r.Flag("bAutoBuyIn");
    SetBuyInUIStatus(false);
    // The overlay goes up before the roads part; each road below either sends a request or takes
    // the overlay off.
    ezSetLoadingPage(4);
    // A confirm that sends nothing takes its overlay off again.
    auto nothingSent = [this] { ezSetLoadingPage(1); };
    if (p.bIsAutoBuyStandSit) {
        // The change of amount ends here whatever happens: a flag left set would turn a later
        // stand-up into a buy-in, or every later confirm into nothing.
        if (!bSeated) {
            p.bIsAutoBuyStandSit = false;
            return nothingSent();
        }
        // The hand may have moved on while the panel was open, so the all-in lock is asked again
        // at the confirm.
        if (IsAllInLock()) {
            p.bIsAutoBuyStandSit = false;
            nothingSent();
            return ShowTableBox("GameMsg31");
        }
        // The amount is only kept here, as the seat must be given up first. The flag stays set on
        // this road alone, so that the stand-up can be followed by the buy-in; iBringDefMoney is
        // not touched.
        p.iIsAutoBuyInValue = value;
        p.bAutoBuyIn = bAuto;
        // The overlay waits for this stand-up's reply as for the buy-in's: the watch ends it.
        ezStartWatchRevPacket(true);
        Pkt_GCT2SRV_REQ_STAND_UP_PL();
        return;
    }
    // The confirmed amount becomes the default the next opening offers, and the settings panel
    // shows it too.
    p.iBringDefMoney = value;
    p.bAutoBuyIn = bAuto;
    if (bSeated) {
        // A seated player buys chips on his own seat: a full table does not send him away.
        Pkt_GCT2SRV_REQ_BUY_IN_PL(value);
    } else {
        // An answer of -1 means that each seat is taken. Then no request goes out and box 2 puts
        // the matter to the player.
        const int32_t seat = FindTableEmptySeatIndex();
        if (seat == -1) {
            nothingSent();
            return ShowLeaveGameMsgBox(2);
        }
        Pkt_GCT2SRV_REQ_BUY_IN_THEN_SIT_PL(value, seat);
    }
    // Reached only after a buy-in request was sent; the stand-up road and the full table return
    // earlier.
    Pkt_GCT2SRV_NTF_AUTO_BUY_IN(p.bAutoBuyIn);
}

// ---- beginners' panel --------------------------------------------------------------------------

void TXHGameUI::SetNewHandGoingUIStatus(bool bOpen) {
    CallView("DownUI_mc.NewHandGoing_mc", "SetUIStatus", rt::Value(bOpen),
             bOpen ? Reporter("NewHandGoingUIBtnProc") : rt::Value());
}

void TXHGameUI::NewHandGoingUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    GameDebugMsg("Proc == NewHandGoingUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    PlayGameSE("Btn");
    // Only kind 0 with index 0 goes on; any other report ends with the click sound.
    if (iKind != 0 || iIndex != 0) return;
    // The zone seats the player at a table that suits him when it shows again.
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam()))
        zone->mZoneInfo["bAutoRaceintoPoker"] = true;
    // The wish is written to the zone before leaving, because the zone reads it once the table is
    // gone. Without a zone record the player still leaves, just without the wish.
    DoKickOutGame("");
}

// ---- pocket-card choice ------------------------------------------------------------------------

void TXHGameUI::SetSelectCardUIStatus(bool bOpen) { SetSelectCardUIStatus(bOpen, rt::Json()); }

void TXHGameUI::SetSelectCardUIStatus(bool bOpen, const rt::Json& mData) {
    // A close still pending from the pocket cards' arrival must not undo this call.
    if (g_iSelectCardTimer) rt::EventLoop::current().clearTimeout(g_iSelectCardTimer);
    // Set to 0 so that a later call does not clear a timer that no longer exists.
    g_iSelectCardTimer = 0;
    if (!bOpen) {
        CallView("DownUI_mc.SelectCardUI_mc", "SetUIStatus", rt::Value(false),
                 rt::Value(rt::Json::object()), rt::Value());
        return;
    }
    // The game menu is closed first, so it is not left open together with the card choice.
    SetGameFunMenuStatus(false);
    const TXHParam& p = *g_mTXHParam;
    // The panel's record is made in place: the cards are copied into it once.
    rt::Json info = rt::Json::object();
    rt::Json& cards = info["mCards"];
    // A list handed in wins over the stored one, even when it is empty; only a missing or wrongly
    // typed mCards falls back to mChooseCardsList. For data that is not an object the iterator is
    // end(), which selects the fallback.
    const auto given = mData.is_object() ? mData.find("mCards") : mData.end();
    if (given != mData.end() && given->is_array()) {
        cards = *given;
    } else {
        cards = rt::Json::array();
        for (const std::string& c : p.mChooseCardsList) cards.push_back(c);
    }
    info["iTime"] = p.iSelectCardTime;
    CallView("DownUI_mc.SelectCardUI_mc", "SetUIStatus", rt::Value(true), rt::Value(std::move(info)),
             Reporter("SelectCardUIBtnProc"));
}

void TXHGameUI::SelectCardUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    GameDebugMsg("Proc == SelectCardUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    // Kind 0 is only a touch on the panel and makes a sound; the final choice comes as kind 1.
    if (iKind == 0) {
        PlayGameSE("Action14");
        return;
    }
    if (iKind != 1) return;
    const rt::Json record = mData.is_object() ? mData : rt::Json::object();
    OrbAPI::PacketReader r(record, [this](const std::string& s) { GameDebugMsg(s); }, "card choice");
    // A choice made by the clock is silent, but its cards are sent all the same.
    if (!r.Flag("bIsTimeout")) PlayGameSE("Action15");
    // A missing or wrongly typed list goes out as an empty array, so the receiver gets an array in
    // each case.
    rt::Json cards = record.contains("mCards") && record["mCards"].is_array() ? record["mCards"]
                                                                             : rt::Json::array();
    CallFeatureByName("Pkt_GCT2SRV_NTF_MY_POCKET_CARDS_PL", {rt::Value(std::move(cards))});
}

// ---- jackpot rules and winners, raider bots ----------------------------------------------------

void TXHGameUI::SetJPRuleUIStatus(bool bOpen) { SetJPRuleUIStatus(bOpen, 0, rt::Json()); }

// The one-argument form opens page 0 with a null list. Opening and closing use different view
// methods here, UIStartAnime and ezDoRelease, and closing ignores the page and the list.
void TXHGameUI::SetJPRuleUIStatus(bool bOpen, int32_t iPage, const rt::Json& mList) {
    if (!bOpen) {
        CallView("UPFunUI_mc.JPRuleUI_mc", "ezDoRelease");
        return;
    }
    CallView("UPFunUI_mc.JPRuleUI_mc", "UIStartAnime", rt::Value(int64_t{iPage}),
             Reporter("JPRuleUIBtnProc"), rt::Value(mList));
}

void TXHGameUI::JPRuleUIBtnProc(int32_t, int32_t, const rt::Json&) { PlayGameSE("Btn"); }

void TXHGameUI::SetRaiderUIStatus(bool bOpen) { SetRaiderUIStatus(bOpen, rt::Json::object()); }

void TXHGameUI::SetRaiderUIStatus(bool bOpen, const rt::Json& mWeekly) {
    const TXHParam& p = *g_mTXHParam;
    // Both directions send five arguments. Closing replaces the raider record, the reporter and
    // the count with an empty object, an empty value and 0. A null weekly record becomes an empty
    // object, which matters for calls by name, where an absent argument arrives as null.
    CallView("DownUI_mc.RaiderUI_mc", "SetUIStatus", rt::Value(bOpen),
             rt::Value(bOpen ? p.mRaiderObj : rt::Json::object()),
             bOpen ? Reporter("RaiderUIBtnProc") : rt::Value(),
             rt::Value(int64_t{bOpen ? p.iPlayerRaiderCount : 0}),
             rt::Value(mWeekly.is_null() ? rt::Json::object() : mWeekly));
}

void TXHGameUI::RaiderUIBtnProc(int32_t, int32_t, const rt::Json&) { PlayGameSE("Btn"); }

// ---- tournament notice -------------------------------------------------------------------------

void TXHGameUI::SetRaceNoticeUIStatus(bool bOpen) { SetRaceNoticeUIStatus(bOpen, rt::Json()); }

// The notice object is made once and kept in g_mRaceNoticeUI_mc; closing takes it out of the layer
// but does not drop it. Opening needs the layer first, then the object, then its place in the
// layer, and only then UIInit.
void TXHGameUI::SetRaceNoticeUIStatus(bool bOpen, const rt::Json& mData) {
    if (!bOpen) {
        // Made on first use only; until then there is nothing to take out.
        if (!g_mRaceNoticeUI_mc) return;
        // The parent is null when the notice was already taken out, so closing twice is harmless.
        if (auto* parent = g_mRaceNoticeUI_mc->parent()) parent->removeChild(g_mRaceNoticeUI_mc.get());
        g_mRaceNoticeUI_mc->setVisible(false);
        return;
    }
    auto layer =
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt("UPFunUI_mc.RaceNoticeLayer_mc"));
    if (!layer) return GameDebugMsg("Proc == SetRaceNoticeUIStatus Error : No RaceNoticeLayer_mc");
    if (!g_mRaceNoticeUI_mc) {
        // Made as the module's code from the module's own package.
        rt::OwnerScope scope(ezOwnerKey());
        auto domain = rt::ApplicationDomain::current();
        try {
            // The definition is looked up first, so a package without the symbol leads to the log
            // line below and not to an exception. An instance that is no display object leaves the
            // pointer null and ends the same way; the next opening tries again.
            if (domain && domain->hasDefinition(kRaceNoticeSymbol))
                g_mRaceNoticeUI_mc =
                    std::dynamic_pointer_cast<rt::DisplayObject>(domain->instance(kRaceNoticeSymbol));
        } catch (const std::exception& e) {
            GameDebugMsg("Proc == SetRaceNoticeUIStatus Error : " + std::string(e.what()));
        }
        if (!g_mRaceNoticeUI_mc)
            return GameDebugMsg("Proc == SetRaceNoticeUIStatus Error : No TXHGRaceNoticeUI");
        g_mRaceNoticeUI_mc->setName("RaceNoticeUI_mc");
    }
    // A notice that closed itself stays in the layer; its next opening makes its countdown
    // again, so every showing counts down and closes itself.
    if (g_mRaceNoticeUI_mc->parent() != layer.get()) layer->addChild(g_mRaceNoticeUI_mc);
    g_mRaceNoticeUI_mc->setVisible(true);
    PlayGameSE("Race4");
    if (!g_mRaceNoticeUI_mc->tryCallMethod("UIInit", {rt::Value(mData), Reporter("RaceNoticeUIBtnProc")}))
        GameDebugMsg("Proc == SetRaceNoticeUIStatus Error : No UIInit");
}

void TXHGameUI::RaceNoticeUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    GameDebugMsg("Proc == RaceNoticeUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    // The click is played through the shell's lobby sound, unlike the other panels' PlayGameSE. A
    // missing shell or method is logged and the answer is still handled.
    if (auto shell = ShellRoot(); !shell || !shell->tryCallMethod("PlayLobbySE", {rt::Value("BtnSE")}))
        GameDebugMsg("Proc == RaceNoticeUIBtnProc : No PlayLobbySE");
    // The notice closed itself (a button or its countdown's end): it leaves its layer, so the
    // next showing is added afresh and counts down again.
    SetRaceNoticeUIStatus(false);
    // The notice is gone by now for any answer; only kind 0 with index 0 accepts the invitation.
    if (iKind != 0 || iIndex != 0) return;
    const rt::Json record = mData.is_object() ? mData : rt::Json::object();
    OrbAPI::PacketReader r(record, [this](const std::string& s) { GameDebugMsg(s); }, "race notice");
    // Recorded before the seat is looked at, so the wish survives whether the player leaves now or
    // has to finish a hand.
    CallFeatureByName("SetAutoJoinRaceTableID", {rt::Value(r.Text("sTableID"))});
    auto seat = OwnSeatRecord();
    // Playing with at least one other player means a hand may be running, so the player stays and
    // is told. A seated player who is alone goes on to JudgeAutoJoinRace at once.
    if (seat && seat->sStatus == "SIT_PLAYING" && GetTotalPlayers() > 1) {
        // The join stays recorded: the next hand's start leaves for the tournament.
        return ShowTableBox("GameMsg27");
    }
    if (JudgeAutoJoinRace()) DoKickOutGame("");
}

// ---- seat summary ------------------------------------------------------------------------------

void TXHGameUI::SetSimpleInfoUIStatus(bool bOpen, bool bQuick) {
    if (!bOpen) {
        CallView("DownUI_mc.SimpleInfo_mc", "UICloseAnime", rt::Value(bQuick));
        return;
    }
    // Every seat record; the panel shows the occupied ones at their places.
    rt::Json seats = rt::Json::array();
    // Empty places are sent too, with iSeatID -1; only null records are left out.
    for (const auto& s : g_mPlayerData) {
        if (!s) continue;
        seats.push_back({{"iShowIndex", s->iShowIndex}, {"iSeatID", s->iSeatID},
                         {"iHstID", s->iHstID},         {"sNickname", s->sNickname},
                         {"sGuildName", s->sGuildName}, {"iCoin", s->iCoin}});
    }
    CallView("DownUI_mc.SimpleInfo_mc", "UIStartAnime", rt::Value(seats), CoinFormatter());
}

// ---- guild-war board ---------------------------------------------------------------------------

void TXHGameUI::SetGuildScoreUIStatus(bool bOpen) { SetGuildScoreUIStatus(bOpen, rt::Json()); }

void TXHGameUI::SetGuildScoreUIStatus(bool bOpen, const rt::Json& mData) {
    if (!bOpen) {
        // The layers the board hid stay hidden.
        CallView("GuildScoreUI_mc", "SetUIStatus", rt::Value(false), rt::Value(rt::Json::object()),
                 rt::Value());
        return;
    }
    // A layer that is not there is skipped, so the board opens on any layout.
    for (std::string_view layer : kLayersUnderBoard) {
        if (auto l = ViewAt(layer)) l->setVisible(false);
    }
    CallView("GuildScoreUI_mc", "SetUIStatus", rt::Value(true), rt::Value(mData),
             Reporter("GuildScoreUIBtnProc"));
}

void TXHGameUI::GuildScoreUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    GameDebugMsg("Proc == GuildScoreUIBtnProc : " + std::to_string(iKind) + " " +
                 std::to_string(iIndex));
    // The end of the countdown leaves without a click sound, since nobody pressed anything.
    if (iKind == 1 && iIndex == 0) {
        // The board's countdown ran out.
        DoKickOutGame("");
        return;
    }
    if (iKind != 0) return;
    PlayGameSE("Btn");
    // Index 0 sends the friend request and keeps the board open; index 1 asks for a new match
    // first and then leaves this table.
    if (iIndex == 0) {
        CallFeatureByName("Pkt_GCT2SRV_NTF_ADD_FRIEND_PL");
    } else if (iIndex == 1) {
        DoMatchTableAgain();
        DoKickOutGame("");
    }
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindPanelMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // An argument that was not given counts as false, so a call by name without arguments closes
    // the panel.
    auto flag = [](const rt::Args& a, size_t i) { return i < a.size() && a[i].toBool(); };
    // A missing argument or one that is not JSON becomes null; the methods called below accept
    // null as "no data".
    auto json = [](const rt::Args& a, size_t i) {
        return i < a.size() && a[i].isJson() ? a[i].toJson() : rt::Json();
    };
    // The default for the last parameter lets a panel report with just a kind and an index.
    b.method("GameFunMenuBtnProc", &C::GameFunMenuBtnProc, {rt::Json()})
        .method("SystemUIBtnProc", &C::SystemUIBtnProc, {rt::Json()})
        .method("BuyInUIBtnProc", &C::BuyInUIBtnProc, {rt::Json()})
        .method("NewHandGoingUIBtnProc", &C::NewHandGoingUIBtnProc, {rt::Json()})
        .method("SelectCardUIBtnProc", &C::SelectCardUIBtnProc, {rt::Json()})
        .method("JPRuleUIBtnProc", &C::JPRuleUIBtnProc, {rt::Json()})
        .method("RaiderUIBtnProc", &C::RaiderUIBtnProc, {rt::Json()})
        .method("RaceNoticeUIBtnProc", &C::RaceNoticeUIBtnProc, {rt::Json()})
        .method("GuildScoreUIBtnProc", &C::GuildScoreUIBtnProc, {rt::Json()})
        .method("IsFreeToLeave", &C::IsFreeToLeave)
        .method("IsAllInLock", &C::IsAllInLock)
        .method("SetGameFunMenuStatus", &C::SetGameFunMenuStatus)
        .method("SetSystemUIStatus", &C::SetSystemUIStatus)
        .method("SetTutorialUIStatus", &C::SetTutorialUIStatus)
        .method("SetBuyInUIStatus", &C::SetBuyInUIStatus)
        .method("SetNewHandGoingUIStatus", &C::SetNewHandGoingUIStatus)
        .variadic("SetSelectCardUIStatus",
                  [flag, json](C& c, const rt::Args& a) {
                      // These setters are overloaded, so each name is bound to a wrapper that
                      // fills in what is absent. Called with true alone, this one passes null and
                      // the panel shows the stored card list.
                      c.SetSelectCardUIStatus(flag(a, 0), json(a, 1));
                      return rt::Value();
                  })
        .variadic("SetJPRuleUIStatus",
                  [flag, json](C& c, const rt::Args& a) {
                      // The page is optional and starts at 0; the list is the third argument, so a
                      // list can only be given together with a page.
                      const int32_t page = a.size() > 1 ? static_cast<int32_t>(a[1].toInt()) : 0;
                      c.SetJPRuleUIStatus(flag(a, 0), page, json(a, 2));
                      return rt::Value();
                  })
        .variadic("SetRaiderUIStatus",
                  [flag, json](C& c, const rt::Args& a) {
                      c.SetRaiderUIStatus(flag(a, 0), json(a, 1));
                      return rt::Value();
                  })
        .variadic("SetRaceNoticeUIStatus",
                  [flag, json](C& c, const rt::Args& a) {
                      c.SetRaceNoticeUIStatus(flag(a, 0), json(a, 1));
                      return rt::Value();
                  })
        .variadic("SetGuildScoreUIStatus", [flag, json](C& c, const rt::Args& a) {
            c.SetGuildScoreUIStatus(flag(a, 0), json(a, 1));
            return rt::Value();
        });
}

}  // namespace modules::poker
