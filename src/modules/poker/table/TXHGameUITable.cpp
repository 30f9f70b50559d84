// The seat model: the table info that rebuilds the table, the seat records filled from the
// server's player records, seating and emptying a seat, the turn that puts the player's own seat
// at the bottom and the redraw of the running hand after it, and the free-seat choice.
#include <algorithm>
#include <exception>

#include "BasicClient/GameOperation.h"
#include "modules/poker/table/CardCodes.h"
#include "modules/poker/table/RecordLists.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"

namespace modules::poker {

namespace {

// The stages of a hand in which the bets of the round are on the table.
bool Betting(int32_t iStatus) { return iStatus >= 3 && iStatus <= 6; }

// Empty parts are kept: "a==b" split at '=' gives "a", "" and "b", and an empty text gives one
// empty part. The blind lists are matched by position, so dropping an empty part would shift every
// name after it.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Half of the big blind as the blinds line writes it: 5 gives "2.5", 50 gives "25".
std::string HalfText(int64_t iBigBlind) {
    return std::to_string(iBigBlind / 2) + (iBigBlind % 2 != 0 ? ".5" : "");
}

// A list entry that is an object, or JSON text of one; anything else is the empty object.
rt::Json EntryObject(const rt::Json& entry, std::string_view what,
                     const std::function<void(const std::string&)>& debug) {
    if (entry.is_object()) return entry;
    if (entry.is_string()) {
        // Text that cannot be decoded is logged and becomes the empty object, so one bad entry
        // does not end the rebuild of the table.
        try {
            return OrbAPI::PacketReader::DecodeObject(entry.get<std::string>(), what);
        } catch (const std::exception& e) {
            debug("Proc == SetGameTableInfo Error : " + std::string(e.what()));
        }
    } else {
        debug("Proc == SetGameTableInfo Error : " + std::string(what) + " is no object");
    }
    return rt::Json::object();
}

}  // namespace

// ---- checks ------------------------------------------------------------------------------------

bool TXHGameUI::UsableSeatID(int64_t iSeatID, std::string_view sWhere) {
    // A seat of -1 means standing and passes as usable. A caller that goes on to index
    // g_mPlayerData must therefore rule out -1 itself.
    if (iSeatID == -1) return true;
    // The negative test comes before the cast, which would turn a negative id into a huge index.
    // The limit and the list size are both checked because the limit is changed before the list is
    // rebuilt.
    if (iSeatID >= 0 && iSeatID < g_mTXHParam->iTablePlayersMax &&
        static_cast<size_t>(iSeatID) < g_mPlayerData.size() &&
        g_mPlayerData[static_cast<size_t>(iSeatID)])
        return true;
    GameDebugMsg("Proc == " + std::string(sWhere) + " Error : No Seat " + std::to_string(iSeatID));
    return false;
}

// ---- the table info ----------------------------------------------------------------------------

void TXHGameUI::SetGameTableInfo(const rt::Json& mInfo, bool bUpdateOnly) {
    // The order matters throughout: the config picks the layout, the layout gives the seat count,
    // the count sizes the seat and bet lists, and the players, cards, pots and bets are then
    // written into those lists. The game status is derived last from the dealer and the cards.
    GameDebugMsg("Proc == SetGameTableInfo : " + std::string(bUpdateOnly ? "update" : "full"));
    TXHParam& p = *g_mTXHParam;
    auto debug = [this](const std::string& s) { GameDebugMsg(s); };
    OrbAPI::PacketReader r(mInfo, debug, "table_info");
    // The hand data is reset for an update as well as for a full rebuild, since this runs before
    // the early return.
    ResetHandData();

    const rt::Json config = r.Object("table_config");
    {
        OrbAPI::PacketReader c = r.Inner(config, "table_config");
        // The server and table ids must not be made up: a miss keeps the ones the table has.
        p.iGameID = c.Int("gms_id", p.iGameID);
        p.iTableID = c.Int("table_id", p.iTableID);
        p.sZoneName = c.Text("zone_label");
        p.iZoneID = c.Int("zone_id");
        p.iRaceID = c.Int("race_id");
        p.sRaceName = c.Text("racename");
        p.sTableType = c.Text("table_type");
        p.iMatchType = c.Int32("match_type");
        p.iBigBlind = c.Int("big_blind");
        p.iBuyInMax = c.Int("max_buy_in");
        p.iBuyInMin = c.Int("min_buy_in");
        p.iFixedBuyIn = c.Int("fixed_buy_in");
        p.iThinkTime = c.Int32("think_time");
        p.iPocketCards = c.Int32("pocket_cards");
        p.sRaiseLimit = c.Text("raise_limit");
        p.iRacePlayerNumber = c.Int32("race_player_number");
    }
    // A full rebuild leaves the status at 1 or higher, so the function buttons are placed here
    // only while the status is 0. An update does not set the status, so a full info that follows
    // one can place them again.
    if (p.iGameStatus == 0) {
        const rt::Value gct = ezGetGCTParam();
        DoFunUIInit(OrbAPI::RecordField(gct, "iMobileModifyPosX").toDouble(),
                    OrbAPI::RecordField(gct, "iMobileModifyPosY").toDouble());
    }
    if (bUpdateOnly) return;

    CallView("DNGameUI_mc", "SetMySitEffect", rt::Value(false));
    SetCitationAnimeStatus(false);

    if (auto bg = std::dynamic_pointer_cast<rt::MovieClip>(ViewAt("BGTableUI_mc"))) {
        // A txhpoker table with a big blind of 100 or more gets its own background: 50 gives
        // "txhpoker", 100 gives "txhpoker2". The other types use their type name as the frame
        // label.
        const std::string label =
            p.sTableType == "txhpoker" && p.iBigBlind >= 100 ? "txhpoker2" : p.sTableType;
        // A label the clip does not have must not stop the rebuild, so the failure is logged and
        // the old background stays.
        try {
            bg->gotoAndStop(label);
        } catch (const std::exception& e) {
            GameDebugMsg("Proc == SetGameTableInfo Error : background " + label + " " + e.what());
        }
    }

    // Seats and bars by table type.
    auto show = [this](std::string_view path, bool bShow) {
        if (auto v = ViewAt(path)) v->setVisible(bShow);
    };
    // The flag selects the tournament layout, not a fixed number of seats: the count comes from
    // iGuildWarPlayersMax or from the server's race_player_number. A race with a match type below
    // 8 keeps the normal layout.
    bool bFiveSeats = false;
    if (p.sTableType == "txhrace") {
        bFiveSeats = p.iMatchType >= 8;
        CallView("DownUI_mc", "SetSitAndBuyInBtnStatus", rt::Value(false));
        show("UpUI_mc.RaceInfo_mc", true);
        show("UpUI_mc.Bonus_mc", false);
        show("GuildScoreUI_mc", false);
    } else if (p.sTableType == "txhguild") {
        bFiveSeats = true;
        CallView("DownUI_mc", "SetSitAndBuyInBtnStatus", rt::Value(false));
    } else {
        show("GuildScoreUI_mc", false);
    }
    if (p.sTableType != "txhrace") {
        show("UpUI_mc.Bonus_mc", p.iBigBlind >= 100);
        show("UpUI_mc.RaceInfo_mc", false);
        SetRaceBuyUIStatus(false);
        SetCitationAnimeStatus(false);
    }
    // The seat count and the list of places are changed as a pair, since the check below measures
    // one against the other.
    if (bFiveSeats) {
        p.iTablePlayersMax =
            p.sTableType == "txhguild" ? p.iGuildWarPlayersMax : p.iRacePlayerNumber;
        p.mPlayerSeatPos = p.mRacePlayerSeatPos;
    } else {
        p.iTablePlayersMax = p.iNormalPlayersMax;
        p.mPlayerSeatPos = p.mNormalPlayerSeatPos;
    }
    // A tournament's seat count from the server never passes the places of its layout.
    const int32_t places = static_cast<int32_t>(p.mPlayerSeatPos.size());
    // With a layout of five places, a count of 9 is cut to 5, and a count of 0 or less also
    // becomes 5. The lists below would otherwise be sized by a number that has no places to show.
    if (p.iTablePlayersMax <= 0 || p.iTablePlayersMax > places) {
        GameDebugMsg("Proc == SetGameTableInfo Error : seats " + std::to_string(p.iTablePlayersMax));
        p.iTablePlayersMax = places;
    }

    // The default amount to bring is the full maximum for txhpoker and txhwork and half of it for
    // other types, rounded down: a maximum of 2001 gives 1000.
    p.iBringDefMoney = p.sTableType == "txhpoker" || p.sTableType == "txhwork" ? p.iBuyInMax
                                                                               : p.iBuyInMax / 2;
    // The view is handed g_mTXHParam itself, so this comes after the seat count and places are
    // chosen.
    DoDNGameUIInit(bFiveSeats ? 1 : 0);

    const size_t seats = static_cast<size_t>(p.iTablePlayersMax);
    // Fresh records start with the show place equal to the seat number. That holds until the
    // player's own seat is inserted and the places are turned.
    g_mPlayerData.clear();
    for (size_t i = 0; i < seats; ++i) {
        auto seat = std::make_shared<TXHGPlayerData>();
        seat->iShowIndex = static_cast<int32_t>(i);
        g_mPlayerData.push_back(seat);
    }
    // The three lists share the index of g_mPlayerData and must keep its length, because the bets
    // below write to them by seat index without another check.
    g_mTableBetData->sBetStatus.assign(seats, "NONE");
    g_mTableBetData->iBetChip.assign(seats, 0);
    g_mTableBetData->iBlindsStatus.assign(seats, -1);

    // A missing self stays null, and BuildPlayerData then returns without filling any seat. A self
    // that is present but cannot be read becomes an empty object, and the other players are still
    // seated.
    const rt::Json self = mInfo.is_object() && mInfo.contains("self")
                              ? EntryObject(mInfo["self"], "self", debug)
                              : rt::Json();
    BuildPlayerData(self, ListHead(r, "players_in_seat", seats));
    if (self.is_object()) {
        OrbAPI::PacketReader s = r.Inner(self, "self");
        // The own seat goes in after all players are recorded, because inserting it turns the show
        // places of the whole table. A player who is already seated also needs no first sit, so
        // that step is switched off.
        const std::optional<int64_t> seat = s.Id("seat_id");
        if (seat && *seat != -1 && UsableSeatID(*seat, "SetGameTableInfo")) {
            InsertTablePlayerData(self, true);
            p.bFirstSitProc = false;
        }
    }

    // An id of 0 or less names no dealer and leaves the index as it is. The button is drawn after
    // the own seat is inserted, since its place on screen comes from the turned show index.
    const int64_t dealer = r.Int("dealer_player");
    if (dealer > 0) p.iDealPlayerIndex = GetTablePlayerIndex(dealer);
    if (p.iDealPlayerIndex != -1) {
        CallView(
            "DNGameUI_mc", "SetDealerPos", rt::Value(true), rt::Value(true),
            rt::Value(int64_t{g_mPlayerData[static_cast<size_t>(p.iDealPlayerIndex)]->iShowIndex}));
    }

    p.mTableCards = ReadCardList(r, r.Array("flop_cards"), "flop_cards",
                                 [this](const std::string& s) { GameDebugMsg(s); });
    // The turn is added before the river, so the length of mTableCards tells the street: 3 after
    // the flop, 4 after the turn and 5 after the river. The status at the end of this method
    // depends on it.
    for (const char* key : {"turn_card", "river_card"}) {
        // "None" is a street not dealt yet.
        const std::string card = r.Text(key);
        if (IsCardCode(card)) {
            p.mTableCards.push_back(card);
        } else if (card != "None" && !card.empty()) {
            GameDebugMsg(NotACardLine(r.Context() + " " + key, card));
        }
    }
    if (!p.mTableCards.empty()) {
        CallView("DNGameUI_mc", "SetPublicCardsStatus", rt::Value(true),
                 rt::Value(rt::Json(p.mTableCards)), rt::Value(int64_t{0}));
    }

    {
        TXHGPotList pots = ReadPotList(r, "pots", seats);
        p.mPotData = std::move(pots.mPotData);
        p.mPotBackData = std::move(pots.mPotBackData);
        g_mTableBetData->iTotalPotsChip = pots.iTotalPotsChip;
    }
    const int64_t total = g_mTableBetData->iTotalPotsChip;
    if (total > 0) {
        CallView("DNGameUI_mc", "SetChipPotAnime", rt::Value(true), rt::Value(total),
                 rt::Value(false));
        CallView("DNGameUI_mc", "SetTotalPotValue", rt::Value(total));
        CallView("DNGameUI_mc", "SetTotalPotStatus", rt::Value(true));
    }

    for (const rt::Json& entry : r.List("bets_this_round", seats)) {
        const rt::Json bet = EntryObject(entry, "bets_this_round", debug);
        OrbAPI::PacketReader br = r.Inner(bet, "bets_this_round");
        // A bet without a readable player id, or from a player who is not seated, is skipped alone
        // and the remaining bets are still read. The -1 from the lookup has to be ruled out before
        // it is used as an index.
        const std::optional<int64_t> who = br.Id("hst_id");
        if (!who) continue;
        const int32_t index = GetTablePlayerIndex(*who);
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) continue;
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        seat.iMoneyBet = br.Int("money_bet");
        seat.sBetAction = br.Text("bet_action");
        // Money without an action is taken as a bet: "NONE" with 50 becomes "BET" with 50, so the
        // drawing below has an action to show. "NONE" with 0 stays as it is.
        if (seat.sBetAction == "NONE" && seat.iMoneyBet > 0) seat.sBetAction = "BET";
        seat.sFinalBetAction = seat.sBetAction;
        g_mTableBetData->sBetStatus[static_cast<size_t>(index)] = seat.sBetAction;
        g_mTableBetData->iBetChip[static_cast<size_t>(index)] = seat.iMoneyBet;
        // The bet's drawing comes with the betting; the record is right without it.
        if (!tryCallMethod("ShowPlayerActionAnime",
                           {rt::Value(seat.sBetAction), rt::Value(int64_t{index}), rt::Value(true),
                            rt::Value(true), rt::Value(seat.iMoneyBet)}))
            GameDebugMsg("Proc == SetGameTableInfo : No ShowPlayerActionAnime");
    }

    // Tournament and guild tables switch the first sit off because their seats are not chosen by
    // the player here. On other tables the flag keeps the value it had after the own seat was
    // handled.
    if (p.sTableType == "txhrace") {
        CallView("DownUI_mc", "SetSitAndBuyInBtnStatus", rt::Value(false));
        CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(p.iRaceBuyInCount > 0));
        if (p.iRaceBuyInCount <= 0) SetRaceBuyUIStatus(false);
        CallView("UpRightUI_mc", "SetGuildWarRound", rt::Value(false), rt::Value(""));
        p.bFirstSitProc = false;
    } else if (p.sTableType == "txhguild") {
        CallView("UpRightUI_mc", "SetRaceTime", rt::Value(false), rt::Value(int64_t{-1}));
        CallView("UpRightUI_mc", "SetGuildWarRound", rt::Value(true), rt::Value("0/10"));
        p.bFirstSitProc = false;
    } else {
        CallView("UpRightUI_mc", "SetRaceTime", rt::Value(false), rt::Value(int64_t{-1}));
        CallView("UpRightUI_mc", "SetGuildWarRound", rt::Value(false), rt::Value(""));
    }

    if (HasLanguage()) {
        // The two texts are parallel lists. With "10=20=50" and "5/10=10/20=25/50", a big blind of
        // 20 is found at position 1 and named "10/20". The second test guards against a name list
        // that is shorter than the blind list.
        p.mBigBlindList = SplitAt(GameText("ZoneMsg10"), '=');
        p.mBlindNameList = SplitAt(GameText("ZoneMsg11"), '=');
        const auto it =
            std::find(p.mBigBlindList.begin(), p.mBigBlindList.end(), std::to_string(p.iBigBlind));
        const size_t at = static_cast<size_t>(it - p.mBigBlindList.begin());
        if (it != p.mBigBlindList.end() && at < p.mBlindNameList.size()) {
            p.sBlindName = p.mBlindNameList[at];
        } else {
            // A race can have blinds that are not in the list, so its name is built from the
            // number: 25 gives "12.5/25". Other tables get an empty name.
            p.sBlindName = p.sTableType == "txhrace"
                               ? HalfText(p.iBigBlind) + "/" + std::to_string(p.iBigBlind)
                               : std::string();
        }
        if (p.sTableType == "txhrace") {
            CallView("UpLeftUI_mc", "SetGameInfo", rt::Value(p.iTableID), rt::Value(p.sBlindName),
                     rt::Value(p.sRaceName));
        } else {
            CallView("UpLeftUI_mc", "SetGameInfo", rt::Value(p.iTableID), rt::Value(p.sBlindName),
                     rt::Value(""));
        }
    }

    if (g_mMyDataTmp->iSeatID != -1)
        CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(g_mMyDataTmp->iChip), rt::Value(true));
    CallView("DownUI_mc", "ShowGuildLineBtn");

    // A player without a seat is sent through DoFirstSit. Otherwise the pictures are loaded and
    // the loading page is closed here.
    if (p.bFirstSitProc) {
        DoFirstSit();
    } else {
        DoLoadAllPlayerPic();
        CloseLoadingPage();
    }
    p.bTableInfoFinish = true;

    // Without a dealer no hand is running and the status is 1. With one, 3, 4 or 5 open cards give
    // 4, 5 or 6, and any other number gives 3, so a running hand lands in the range that Betting
    // accepts.
    if (p.iDealPlayerIndex == -1) {
        p.iGameStatus = 1;
    } else if (p.mTableCards.size() >= 3 && p.mTableCards.size() <= 5) {
        p.iGameStatus = static_cast<int32_t>(p.mTableCards.size()) + 1;
    } else {
        p.iGameStatus = 3;
    }
    // Inserting the own seat has already redrawn the table once, but before the cards, the bets
    // and this status were set. On a reconnect the redraw is repeated now that
    // RotationPosViewWhenISit can branch on the right status.
    if ((p.sTableType == "txhrace" || p.sTableType == "txhguild") && p.bReconnectTable)
        RotationPosViewWhenISit();

    // The music starts with the first full info while the status is -1. Setting it to 0 keeps
    // later rebuilds from starting another track over it.
    if (p.iBGMStatus == -1) {
        PlayBGM(bc::GameOperation::RandRange(1, 2), -1, true);
        p.iBGMStatus = 0;
    }
    PlayGameSE("Action24");
    if (!tryCallMethod("DisplayRaiderButton"))
        GameDebugMsg("Proc == SetGameTableInfo : No DisplayRaiderButton");
}

// A mode of 1 stands for the tournament layout and 0 for the normal one. The two reporters send
// the view's button presses and the end of the thinking time back to this controller by method
// name.
void TXHGameUI::DoDNGameUIInit(int32_t iSeatMode) {
    CallView("DNGameUI_mc", "UIInit", rt::Value(int64_t{iSeatMode}),
             rt::Value(std::static_pointer_cast<rt::Object>(g_mTXHParam)),
             Reporter("DNGameUIBtnProc"), Reporter("PlayerThinkTimeFinish"));
}

// ---- seat records ------------------------------------------------------------------------------

void TXHGameUI::BuildPlayerData(const rt::Json& mSelf, const rt::Json& mPlayers) {
    // Nothing is changed without a self object, not even the seats that are already filled.
    if (!mSelf.is_object()) return;
    auto debug = [this](const std::string& s) { GameDebugMsg(s); };
    DoSetPlayerData(mSelf, 0);
    // The balances shown before the rebuild, kept for a player still in his seat whose new
    // record cannot give them.
    struct Shown {
        int64_t iHstID, iCoin, iChip;
    };
    std::vector<Shown> shown;
    for (const auto& seat : g_mPlayerData) {
        // An empty slot still adds a row, so the position in this list stays equal to the seat
        // number. The values are copied before ResetParam clears them.
        shown.push_back(seat ? Shown{seat->iHstID, seat->iCoin, seat->iChip} : Shown{0, 0, 0});
        if (seat) seat->ResetParam(true);
    }
    // The seats have been emptied by this point, so a player list that is no array leaves an empty
    // table.
    if (!mPlayers.is_array()) return;
    // An entry of seat -1 fills no seat record.
    for (const rt::Json& entry : mPlayers) {
        // A record sent as an object is read where it lies in the list; only text is decoded.
        rt::Json decoded;
        if (!entry.is_object()) decoded = EntryObject(entry, "players_in_seat", debug);
        const rt::Json& record = entry.is_object() ? entry : decoded;
        // Reads the raw value and accepts only a JSON integer. An id sent as text gives nothing,
        // and the balances are then not carried over.
        auto whole = [&record](const char* key) -> std::optional<int64_t> {
            auto it = record.find(key);
            if (it == record.end() || !it->is_number_integer()) return std::nullopt;
            return it->get<int64_t>();
        };
        const auto s = whole("seat_id");
        const auto id = whole("hst_id");
        // The old balances return only when the same player is in the same seat; a newcomer must
        // not inherit them. They go back before DoSetPlayerData, which uses the present values as
        // its fallback: 500 chips stay 500 if the new money_in_table cannot be read.
        if (s && id && *s >= 0 && static_cast<size_t>(*s) < shown.size() &&
            shown[static_cast<size_t>(*s)].iHstID == *id && g_mPlayerData[static_cast<size_t>(*s)]) {
            TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(*s)];
            seat.iCoin = shown[static_cast<size_t>(*s)].iCoin;
            seat.iChip = shown[static_cast<size_t>(*s)].iChip;
        }
        DoSetPlayerData(record, 1);
    }
}

// Target 0 fills the player's own copy in g_mMyDataTmp, and any other target fills the seat
// record. An own record for a seated player therefore has to pass through here twice, as
// InsertTablePlayerData does.
void TXHGameUI::DoSetPlayerData(const rt::Json& mRecord, int32_t iTarget) {
    OrbAPI::PacketReader r(
        mRecord, [this](const std::string& s) { GameDebugMsg(s); }, "player record");
    const std::optional<int64_t> seatId = r.Id("seat_id");
    // A record with no readable seat, or with a seat the table does not have, is dropped before
    // any field is written.
    if (!seatId || !UsableSeatID(*seatId, "DoSetPlayerData")) return;
    std::shared_ptr<TXHGPlayerData> rec;
    if (iTarget == 0) {
        rec = g_mMyDataTmp;
    } else {
        // The seat check lets -1 through for the player's own copy, which may be standing. A table
        // seat has no record for it, so it returns before the value is used as an index.
        if (*seatId == -1) return;
        rec = g_mPlayerData[static_cast<size_t>(*seatId)];
    }
    rec->iSeatID = static_cast<int32_t>(*seatId);
    rec->sStatus = r.Text("status");
    rec->iHstID = r.Int("hst_id");
    rec->sNickname = r.Text("nickname");
    // A balance that cannot be read (1e300, "NaN") keeps the one shown.
    rec->iCoin = r.Int("money_in_pocket", rec->iCoin);
    rec->iChip = r.Int("money_in_table", rec->iChip);
    rec->sFacebookID = r.Text("facebook_id");
    rec->iBetLimit = r.Int("bet_limit");
    // From here to the guild name, a field is written only if the record has it, so a short record
    // keeps what was known. The fields above are written from every record.
    if (r.Has("avatar")) {
        rec->sAvatarInfo = r.Text("avatar");
        // Gender and role sound come from positions 0 and 19 of the avatar. The avatar text is
        // stored first because GetAvatarParam is given only a position and reads from the record
        // itself.
        rec->sGender = rec->GetAvatarParam(0);
        rec->sRoleSoundID = rec->GetAvatarParam(19);
    }
    if (r.Has("player_level")) rec->sLevel = r.Text("player_level");
    if (r.Has("guild_id")) rec->iGuildID = r.Int("guild_id");
    if (r.Has("win_tie_rate")) rec->iWinTieRate = r.Int32("win_tie_rate");
    if (r.Has("pocketCards")) {
        rec->mHandCards = ReadCardList(r, r.Array("pocketCards"), "pocketCards",
                                       [this](const std::string& s) { GameDebugMsg(s); });
    }
    if (r.Has("pic_type")) rec->iPicType = r.Int32("pic_type");
    if (r.Has("guild_name")) rec->sGuildName = r.Text("guild_name");
    if (iTarget != 0) {
        // The ban mark is put on table seats alone, and this code only sets it: a player who is
        // not in the list keeps the mark his record already has.
        const auto& bans = g_mTXHParam->aBanList;
        if (std::find(bans.begin(), bans.end(), rec->iHstID) != bans.end()) rec->bIsBeBan = true;
    }
}

// ---- seating and emptying ----------------------------------------------------------------------

void TXHGameUI::InsertTablePlayerData(const rt::Json& mRecord, bool bIsMe) {
    OrbAPI::PacketReader r(
        mRecord, [this](const std::string& s) { GameDebugMsg(s); }, "player record");
    const std::optional<int64_t> seatId = r.Id("seat_id");
    // The -1 test has to stand beside UsableSeatID, which accepts -1, since the seat number is
    // used as an index below.
    if (!seatId || *seatId == -1 || !UsableSeatID(*seatId, "InsertTablePlayerData")) return;
    DoSetPlayerData(mRecord, 1);
    // Another player joining changes no show place. He needs only his picture, and the rest of the
    // table stays where it is.
    if (!bIsMe) {
        DoLoadPlayerPic(r.Int("hst_id"));
        return;
    }
    const size_t s = static_cast<size_t>(*seatId);
    const size_t n = g_mPlayerData.size();
    // The own seat keeps no earlier place, so no winner of a running result is matched to it.
    g_mPlayerData[s]->iShowIndex = 0;
    g_mPlayerData[s]->iPrevShowIndex = -1;
    // Places are dealt out in a circle from the own seat. With five seats and the own seat 3,
    // seats 3, 4, 0, 1 and 2 get places 0, 1, 2, 3 and 4. Every slot must hold a record here, as
    // none is checked for null.
    for (size_t k = 1; k < n; ++k) {
        TXHGPlayerData& seat = *g_mPlayerData[(s + k) % n];
        // The old place is saved before it is overwritten; RotationPosViewWhenISit uses it to move
        // the winners of a running result.
        seat.iPrevShowIndex = seat.iShowIndex;
        seat.iShowIndex = static_cast<int32_t>(k);
    }
    // The own copy, the pictures and the redraw come after the turn, because the redraw reads both
    // the new places and the saved ones.
    DoSetPlayerData(mRecord, 0);
    DoLoadAllPlayerPic();
    RotationPosViewWhenISit();
}

void TXHGameUI::RemoveTablePlayerData(const rt::Json& mObj) {
    OrbAPI::PacketReader r(
        mObj, [this](const std::string& s) { GameDebugMsg(s); }, "RemoveTablePlayerData");
    const int64_t hst = r.Int("hst_id");
    // A missing seat reads as -1, so the picture is unloaded but no seat record is emptied.
    const int64_t seatId = r.Int("seat_id", -1);
    // The view clears the seat from the record, so the record is emptied after.
    DoUnloadPlayerPic(hst);
    if (seatId != -1 && UsableSeatID(seatId, "RemoveTablePlayerData"))
        g_mPlayerData[static_cast<size_t>(seatId)]->ResetParam(true);
    // The own copy is separate from the seat record and has to be set to standing by itself, even
    // when the message names no usable seat.
    if (hst == g_mTXHParam->iMyHstID) {
        g_mMyDataTmp->iSeatID = -1;
        g_mMyDataTmp->sStatus = "STANDING";
    }
}

int32_t TXHGameUI::FindTableEmptySeatIndex() {
    const int32_t n =
        std::min(g_mTXHParam->iTablePlayersMax, static_cast<int32_t>(g_mPlayerData.size()));
    if (n <= 0) return -1;
    // RandRange returns its number as text, so it is parsed here. The random start spreads new
    // players over the table in place of filling it from seat 0.
    const int32_t start =
        static_cast<int32_t>(std::stoll(bc::GameOperation::RandRange(0, n - 1)));
    // The walk looks at each seat once from the random start: with five seats and a start of 3 it
    // tries 3, 4, 0, 1 and 2. The result is a seat index, not a show place, and a full table gives
    // -1.
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = (start + k) % n;
        const auto& seat = g_mPlayerData[static_cast<size_t>(i)];
        if (seat && seat->iSeatID == -1) return i;
    }
    return -1;
}

int32_t TXHGameUI::GetTotalPlayers() {
    int32_t count = 0;
    // The whole test is added as 0 or 1, and the null check comes first within it.
    for (const auto& seat : g_mPlayerData) count += seat && seat->iSeatID != -1;
    return count;
}

// ---- the hand after the turn -------------------------------------------------------------------

void TXHGameUI::RotationPosViewWhenISit() {
    // The dealer button and the open cards are redrawn in any status. After that, statuses 3 to 6
    // redraw the running bets, 7 moves the result display, and any other status ends the method.
    TXHParam& p = *g_mTXHParam;
    const auto showOf = [this](size_t i) { return int64_t{g_mPlayerData[i]->iShowIndex}; };
    if (p.iDealPlayerIndex >= 0 && static_cast<size_t>(p.iDealPlayerIndex) < g_mPlayerData.size()) {
        CallView("DNGameUI_mc", "SetDealerPos", rt::Value(true), rt::Value(true),
                 rt::Value(showOf(static_cast<size_t>(p.iDealPlayerIndex))));
    }
    if (!p.mTableCards.empty()) {
        CallView("DNGameUI_mc", "SetPublicCardsStatus", rt::Value(true),
                 rt::Value(rt::Json(p.mTableCards)), rt::Value(int64_t{0}));
    }
    TXHGTableBetData& bets = *g_mTableBetData;
    if (Betting(p.iGameStatus)) {
        // Calls to SetPlayerThinkTime still waiting from before the turn are dropped, so none of
        // them runs over the redrawn table. The timer light is switched on again below for the
        // seat whose turn it is.
        rt::Tween::killDelayedCallsTo(rt::CallKey::member(this, &TXHGameUI::SetPlayerThinkTime));
        if (bets.iTotalPotsChip > 0) {
            CallView("DNGameUI_mc", "SetChipPotAnime", rt::Value(true),
                     rt::Value(bets.iTotalPotsChip), rt::Value(false));
        }
        for (size_t i = 0; i < g_mPlayerData.size(); ++i) {
            TXHGPlayerData& seat = *g_mPlayerData[i];
            const rt::Value show(showOf(i));
            const bool bIsMe = seat.iHstID == p.iMyHstID && seat.iSeatID != -1;
            // Only a seated player who is in the hand and has not folded gets cards and chips. All
            // other seats, empty ones included, go to the clearing branch.
            if (seat.iSeatID != -1 && seat.sStatus == "SIT_PLAYING" &&
                seat.sFinalBetAction != "FOLD") {
                CallView("DNGameUI_mc", "SetPlayerCardsAnimeStatus", show, rt::Value("a2"),
                         rt::Value(bIsMe));
                CallView("DNGameUI_mc", "SetPlayerRaiseChipAnime", rt::Value(false), show,
                         rt::Value(""), rt::Value(int64_t{-1}));
                // A posted blind is turned into a bet of the same size: a blind of 50 gives "BET"
                // with 50. The seat record and the table's bet lists are changed together so that
                // they agree.
                if (seat.iBlindsChip > 0) {
                    seat.sBetAction = "BET";
                    seat.iMoneyBet = seat.iBlindsChip;
                    if (i < bets.sBetStatus.size()) {
                        bets.sBetStatus[i] = "BET";
                        bets.iBetChip[i] = seat.iBlindsChip;
                    }
                }
                // Read after the blind step, which may have changed the action from "CHECK" to
                // "BET".
                const bool bCheck = seat.sBetAction == "CHECK";
                // Money without an action becomes a bet, as in the table info. With no money in
                // this round, a final action of "ALLIN" still needs its sign at the new place,
                // because there is no bet to draw for it.
                if (seat.iMoneyBet > 0) {
                    if (seat.sBetAction == "NONE") {
                        seat.sBetAction = "BET";
                        if (i < bets.sBetStatus.size()) bets.sBetStatus[i] = "BET";
                    }
                } else if (seat.sFinalBetAction == "ALLIN") {
                    CallView("DNGameUI_mc", "SetPlayerAllInAnime", rt::Value(true), show);
                }
                if (seat.iMoneyBet > 0 || bCheck) {
                    // A check's chip item shows only without a blind mark.
                    const bool bFresh = !bCheck || seat.iBlindsStatus == -1;
                    if (!tryCallMethod("ShowPlayerActionAnime",
                                       {rt::Value(seat.sBetAction), rt::Value(int64_t(i)),
                                        rt::Value(bFresh), rt::Value(true),
                                        rt::Value(seat.iMoneyBet)}))
                        GameDebugMsg("Proc == RotationPosViewWhenISit : No ShowPlayerActionAnime");
                } else {
                    CallView("DNGameUI_mc", "SetPlayerChipAnime", rt::Value(false),
                             rt::Value(false), show);
                }
                if (static_cast<int32_t>(i) == p.iNowPlayerIndex) {
                    CallView("DNGameUI_mc", "SetTimerLight", rt::Value(true), rt::Value(int64_t{0}),
                             show, rt::Value(true));
                }
            } else {
                // The place may still show the chips or cards of the seat that was there before
                // the turn, so it is cleared even for an empty seat. A folded player then gets his
                // fold display back.
                CallView("DNGameUI_mc", "SetPlayerChipAnime", rt::Value(false), rt::Value(false),
                         show);
                CallView("DNGameUI_mc", "SetPlayerCardsAnimeStatus", show, rt::Value("a0"),
                         rt::Value(bIsMe));
                if (seat.sFinalBetAction == "FOLD") {
                    CallView("DNGameUI_mc", "TablePlayerFold", show, rt::Value(true),
                             rt::Value(bIsMe));
                }
            }
        }
        return;
    }
    if (p.iGameStatus != 7) return;

    // The result display follows the winners to their new places. A winner whose seat the
    // player has just taken has no place any more: -1, and the view sends him no chips.
    for (const auto& result : p.mGameResultData) {
        // Winners are stored by show place and are rewritten in the results themselves. With five
        // seats and the own seat now 3, the winner at old place 4 moves to 1, while a winner at 3
        // becomes -1. This needs the old places that InsertTablePlayerData saved just before.
        for (int32_t& at : result->mWinnerIndex) {
            int32_t now = -1;
            // A winner already at -1 must skip the search: the own seat's previous place is also
            // -1 and would match, giving the player someone else's win.
            if (at != -1) {
                for (const auto& seat : g_mPlayerData) {
                    if (seat->iPrevShowIndex == at) {
                        now = seat->iShowIndex;
                        break;
                    }
                }
            }
            at = now;
        }
    }
    rt::Json changes = rt::Json::array();
    // The list is filled with one empty object per seat first, because the loop below writes by
    // show place and not in the order of the seats.
    for (size_t i = 0; i < g_mPlayerData.size(); ++i) changes.push_back(rt::Json::object());
    for (size_t i = 0; i < g_mPlayerData.size(); ++i) {
        TXHGPlayerData& seat = *g_mPlayerData[i];
        const rt::Value show(showOf(i));
        const bool bPlaying = seat.sStatus == "SIT_PLAYING";
        // The first flag of the mask call darkens the avatar and the last one goes with a fold.
        // Players still in the hand get neither, folded players get both, and a seat with no part
        // in the hand is darkened without the fold flag.
        if (seat.iSeatID != -1 && bPlaying) {
            if (seat.sFinalBetAction == "FOLD") {
                CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(true), show, rt::Value(true));
            } else {
                CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(false), show, rt::Value(false));
            }
        } else if (seat.sFinalBetAction == "ALLIN") {
            CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(false), show, rt::Value(false));
            CallView("DNGameUI_mc", "SetPlayerAllInAnime", rt::Value(true), show);
        } else if (seat.sStatus == "SIT_PLAY" || bPlaying) {
            CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(false), show, rt::Value(false));
        } else if (seat.sFinalBetAction == "FOLD") {
            CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(true), show, rt::Value(true));
        } else {
            CallView("DNGameUI_mc", "SetAvatarMask", rt::Value(true), show, rt::Value(false));
        }
        const size_t at = static_cast<size_t>(seat.iShowIndex);
        // A negative show place becomes a huge number in the cast and fails this test, so it
        // writes nothing.
        if (at < changes.size()) {
            // For a player who is all in, the no-show flag is passed as false whatever his record
            // says.
            changes[at] = ChipChange(seat, seat.iSeatID == g_mMyDataTmp->iSeatID,
                                     seat.sFinalBetAction == "ALLIN" ? false : seat.bNoShowCard);
        }
        // The saved place is used up once the winners have been moved. Clearing it keeps a later
        // result from being matched to an old turn.
        seat.iPrevShowIndex = -1;
    }
    CallView("DNGameUI_mc", "UpadteGameResult", p.GameResultList(), rt::Value(std::move(changes)));
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindTableMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    // The strings are the names by which reporters and tryCallMethod reach these methods, so they
    // have to match the names used there. The values in braces stand in for trailing arguments
    // left out of a call by name, such as false for bUpdateOnly.
    b.method("SetGameTableInfo", &C::SetGameTableInfo, {false})
        .method("BuildPlayerData", &C::BuildPlayerData)
        .method("DoSetPlayerData", &C::DoSetPlayerData)
        .method("InsertTablePlayerData", &C::InsertTablePlayerData, {true})
        .method("RemoveTablePlayerData", &C::RemoveTablePlayerData)
        .method("FindTableEmptySeatIndex", &C::FindTableEmptySeatIndex)
        .method("GetTotalPlayers", &C::GetTotalPlayers)
        .method("RotationPosViewWhenISit", &C::RotationPosViewWhenISit)
        .method("DoDNGameUIInit", &C::DoDNGameUIInit)
        .method("SetPlayerThinkTime", &C::SetPlayerThinkTime, {int64_t{0}})
        .method("PlayerThinkTimeFinish", &C::PlayerThinkTimeFinish);
}

}  // namespace modules::poker
