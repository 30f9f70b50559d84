// Tournament play at the table: the countdown before the start, the race clock and the rank box,
// the notices in the bottom bar's message line, eliminations, the two-step re-buy with its panel,
// the prize citation, the fee failure, and the invitation to a starting tournament whose notice
// can take the player there through the zone.
#include <algorithm>
#include <exception>
#include <span>

#include "BasicClient/GameOperation.h"
#include "GameLinkData/ZoneParam.h"
#include "OrbAPI/PacketReader.h"
#include "OrbParam.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/HtmlText.h"

namespace modules::poker {

namespace {

// Turns the server's tournament packets into table state and into calls on the bottom bar, the
// seats and the citation. Most handlers first check that the packet concerns this race or this
// player, then update g_mTXHParam, the player's own record and his seat's record, and redraw last.
// The re-buy runs as a conversation: an answer of -136 brings the price and opens the panel, the
// panel's confirm sends that price, and the next answer settles the chips. The remaining chances,
// bIsBeenOut and the list of eliminated places decide whether its button and panel stay. An
// invitation opens the race notice, and accepting it is written into the zone's record.
constexpr int64_t kFeeFailLeaveMs = 5000;
constexpr int64_t kTipCloseMs = 10000;
// In seconds, as the message line takes them, while the two values above are milliseconds for the
// event loop.
constexpr double kNoticeSeconds = 7;
constexpr double kShortNoticeSeconds = 2;
// The blind texts of a race info read into the message line.
constexpr size_t kBlindInfoLines = 2;

// The returned function keeps the bare controller pointer, so it may only be used while the
// controller lives; here it goes to readers that are local to a method.
OrbAPI::PacketReader::DebugSink Sink(TXHGameUI* ui) {
    return [ui](const std::string& s) { ui->GameDebugMsg(s); };
}

// Guild-war tables are not races by this test; a handler that serves both has to name "txhguild"
// itself.
bool IsRace(const TXHParam& p) { return p.sTableType == "txhrace"; }

}  // namespace

// ---- texts -------------------------------------------------------------------------------------

std::string TXHGameUI::ColouredText(std::string_view sKey, const std::map<int, std::string>& mValues) {
    // A template is a text, an equals sign and a colour. With "#0&p0#1 starts=FFCC00" and value 0
    // set to "Cup" the result is "<font color='#FFCC00'>Cup</font> starts". Without an equals sign
    // the whole string is the text.
    const std::string raw = GameText(sKey);
    const size_t eq = raw.find('=');
    const std::string text = raw.substr(0, eq);
    const std::string colour = eq == std::string::npos ? std::string() : raw.substr(eq + 1);
    // One pass over the template: what is filled in is never read again as markup.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "#0" opens the colour and "#1" closes it; a "#" before anything else is copied as it
        // stands. The extra step of i passes over the digit.
        if (text[i] == '#' && i + 1 < text.size() && (text[i + 1] == '0' || text[i + 1] == '1')) {
            out += text[i + 1] == '0' ? "<font color='#" + colour + "'>" : std::string("</font>");
            ++i;
            continue;
        }
        // Placeholders have one digit, so values 0 to 9 can be named and "&p12" means value 1
        // followed by "2".
        if (text[i] == '&' && i + 2 < text.size() && text[i + 1] == 'p' && text[i + 2] >= '0' &&
            text[i + 2] <= '9') {
            auto it = mValues.find(text[i + 2] - '0');
            // A placeholder without a value falls through and is copied literally, which keeps the
            // gap visible in the text.
            if (it != mValues.end()) {
                // The value goes in unescaped, so a caller passing free text has to escape it
                // first, as SetRaceInfo does with the race name.
                out += it->second;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---- race info and the rank box ----------------------------------------------------------------

void TXHGameUI::SetRaceInfo(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    // A packet without race_id reads as -1. Packets for another race, or arriving at a table that
    // is no race, are logged and change nothing.
    const int64_t race = r.Int("race_id", -1);
    if (!IsRace(p) || race != p.iRaceID) {
        return GameDebugMsg("Proc == SetRaceInfo Error : " + std::to_string(race) + " " +
                            std::to_string(p.iRaceID));
    }
    const int64_t countdown = r.Int("count_down_race_time");
    std::string rank;
    // A positive countdown means that the race has not started: the wait is shown and the rank is
    // set against total_player_count. Otherwise the race clock runs and the rank is set against
    // "amount".
    if (countdown > 0) {
        const std::string stay = ColouredText("GameMsg4", {{0, rt::escapeHtml(p.sRaceName)}});
        CallView("DownUI_mc", "SetStayRaceTime", rt::Value(stay), rt::Value(countdown));
        rank = r.Text("rank") + " / " + r.Text("total_player_count");
    } else {
        // At race_time 0 the message line is called without arguments before a blind text may fill
        // it; the other order would act on the new text.
        if (r.Int("race_time") == 0) CallView("DownUI_mc", "SetRaceMessage");
        // The message line holds a line or two: the increase and the next step.
        const std::span<const rt::Json> blinds = r.List("blind_info", kBlindInfoLines);
        if (!blinds.empty()) {
            std::string text;
            for (const rt::Json& b : blinds) {
                if (!text.empty()) text += "\n";
                // An entry that is not a string is shown as its JSON text, so it is not lost and
                // does not throw.
                text += b.is_string() ? b.get<std::string>() : b.dump();
            }
            CallView("DownUI_mc", "SetRaceMessage", rt::Value(text), rt::Value(kNoticeSeconds),
                     rt::Value(int64_t{1}), rt::Value(int64_t{g_mUIInfo->iRaceMsgFontSize[0]}));
            PlayGameSE("Race1");
        }
        // Sent without arguments, in contrast to the timed call in the countdown branch, before
        // the race clock is set.
        CallView("DownUI_mc", "SetStayRaceTime");
        CallView("UpRightUI_mc", "SetRaceTime", rt::Value(true), rt::Value(r.Number("race_time")));
        rank = r.Text("rank") + " / " + r.Text("amount");
    }
    SetRaceInfoUIInit(
        {{"sRank", rank},
         {"sPrize", bc::GameOperation::SetBounsFormat(std::to_string(r.Int("prize_coin")), ",")},
         {"sTip", r.Text("tip")},
         {"bIsWeb", false}});
}

void TXHGameUI::Pkt_SRV2GCT_NTF_RACE_INFO_PL(const rt::Json& mPktObj) { SetRaceInfo(mPktObj); }

// ---- the prize citation ------------------------------------------------------------------------

void TXHGameUI::WinRacePrize(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    // Match types from 8 upwards get no citation from this packet.
    if (!IsRace(p) || p.iMatchType >= 8) return;
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const rt::Json& winners = r.Array("winners");
    if (winners.empty()) return GameDebugMsg("Proc == WinRacePrize Error : No Winner");
    rt::Json entry;
    try {
        // The winner's entry may be an object or a string holding one. A string that cannot be
        // decoded is logged, and nothing on the table has changed by then.
        entry = winners[0].is_string()
                    ? OrbAPI::PacketReader::DecodeObject(winners[0].get<std::string>(), "winners")
                    : winners[0];
    } catch (const std::exception& e) {
        return GameDebugMsg("Proc == WinRacePrize Error : " + std::string(e.what()));
    }
    // Done before the winner is compared with the player, so the re-buy button and panel close
    // even when the prize went to somebody else.
    CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
    SetRaceBuyUIStatus(false);
    OrbAPI::PacketReader w = r.Inner(entry, "winners");
    const int64_t id = w.Int("hst_id");
    const std::string nickname = w.Text("nickname");
    if (id != p.iMyHstID) {
        return GameDebugMsg("Proc == SetRoundResultData Player Error 2 : " + std::to_string(id) +
                            " " + nickname);
    }
    const int64_t coins = w.Int("prize_money");
    const int32_t rank = w.Int32("number");
    const int64_t gems = w.Int("prize_card");
    // The prize is kept in the player's own record and, if he is found at the table, in his seat's
    // record too, as the two are separate objects.
    g_mMyDataTmp->iWinRacePrize = coins;
    g_mMyDataTmp->iWinRaceNo = rank;
    g_mMyDataTmp->iWinRaceCard = gems;
    const int32_t index = GetTablePlayerIndex(id, 0);
    if (index != -1) {
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        seat.iWinRacePrize = coins;
        seat.iWinRaceNo = rank;
        seat.iWinRaceCard = gems;
    }
    const bool bLang = HasLanguage();
    // Without a loaded language the fixed words stand in, so the citation still names its prize.
    const std::string coinWord = bLang ? GameText("GameMsg22") : "金幣";
    const std::string gemWord = bLang ? GameText("GameMsg25") : "寶石";
    std::string prize;
    // Type and sound start as those of a finish without a prize and change only if coins or gems
    // were won. Rank 3 with 5000 coins gives type 0 and "Race7", rank 8 with the same coins type 1
    // and "Race8", and rank 3 with nothing stays at type 2 and "Race9".
    int32_t type = 2;
    std::string sound = "Race9";
    if (coins > 0 || gems > 0) {
        if (coins > 0) {
            prize = TXHParam::SetCoinUnitShow(coins) + " " + coinWord;
            // With both prizes the gems go on a second line; gems alone take the first.
            if (gems > 0) prize += "\n" + TXHParam::SetCoinUnitShow(gems) + " " + gemWord;
        } else {
            prize = TXHParam::SetCoinUnitShow(gems) + " " + gemWord;
        }
        type = rank <= 5 ? 0 : 1;
        sound = rank <= 5 ? "Race7" : "Race8";
    }
    PlayGameSE(sound);
    CallView("DNGameUI_mc", "UpdateTablePlayerChip", rt::Value(int64_t{0}),
             rt::Value(g_mMyDataTmp->iChip));
    SetCitationAnimeStatus(true, {{"iRank", rank},
                                  {"sNickname", nickname},
                                  {"sRaceName", p.sRaceName},
                                  {"sPrize", prize},
                                  {"iType", type}});
    // A cited player who still has a seat is taken off the list of eliminated places. The list
    // holds show indices, so the seat's iShowIndex is what must be compared.
    if (g_mMyDataTmp->iSeatID != -1 && index != -1) {
        auto& out = p.mRaceOutPlayerIndex;
        const int32_t show = g_mPlayerData[static_cast<size_t>(index)]->iShowIndex;
        out.erase(std::remove(out.begin(), out.end(), show), out.end());
    }
}

void TXHGameUI::Pkt_SRV2GCT_NTF_RACE_WINNER_PRIZE_PL(const rt::Json& mPktObj) {
    WinRacePrize(mPktObj);
}

// ---- eliminations and notices ------------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_PLAYER_ELIMINATE(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    if (p.sTableType != "txhrace" && p.sTableType != "txhguild") return;
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    // Each packet replaces the list, so it names only the places from the latest one.
    p.mRaceOutPlayerIndex.clear();
    // No more ids are read than there are seat records.
    for (const rt::Json& id : r.List("hst_ids", g_mPlayerData.size())) {
        // An id that is not an integer becomes 0 and goes through the same lookup as the others.
        const int64_t hst = id.is_number_integer() ? id.get<int64_t>() : 0;
        const int32_t index = GetTablePlayerIndex(hst, 0);
        // The index must be tested before it is used, as -1 would reach outside the list. Ids
        // without a seat are logged and the rest are still handled.
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) {
            GameDebugMsg("Pkt == SRV2GCT_NTF_PLAYER_ELIMINATE Error : " + id.dump());
            continue;
        }
        // For the player himself bIsBeenOut is set as well; the re-buy answer uses it to choose
        // its text and to keep the button hidden.
        if (hst == p.iMyHstID) {
            p.bIsBeenOut = true;
            CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
            SetRaceBuyUIStatus(false);
        }
        p.mRaceOutPlayerIndex.push_back(g_mPlayerData[static_cast<size_t>(index)]->iShowIndex);
    }
}

void TXHGameUI::Pkt_SRV2GCT_NTF_FINAL_TABLE_PL(const rt::Json& mPktObj) {
    if (!IsRace(*g_mTXHParam)) return;
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    PlayGameSE("Race6");
    // The third argument is 1 here and 0 in the two table-change notices below.
    CallView("DownUI_mc", "SetRaceMessage", rt::Value(GetShowMessage(r.Object("message"))),
             rt::Value(kShortNoticeSeconds), rt::Value(int64_t{1}),
             rt::Value(int64_t{g_mUIInfo->iRaceMsgFontSize[0]}));
}

void TXHGameUI::Pkt_SRV2GCT_NTF_MERGE_TABLE_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    // Unlike the final-table notice, this one does not test the table type.
    CallView("DownUI_mc", "SetRaceMessage", rt::Value(GetShowMessage(r.Object("message"))),
             rt::Value(kShortNoticeSeconds), rt::Value(int64_t{0}),
             rt::Value(int64_t{g_mUIInfo->iRaceMsgFontSize[0]}));
}

void TXHGameUI::Pkt_SRV2GCT_NTF_BALANCE_TABLE_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const rt::Json& banner = r.Array("banner");
    // Only the first banner line is shown; a missing or non-text one gives an empty message.
    const std::string text = !banner.empty() && banner[0].is_string() ? banner[0].get<std::string>() : "";
    CallView("DownUI_mc", "SetRaceMessage", rt::Value(text), rt::Value(kNoticeSeconds),
             rt::Value(int64_t{0}), rt::Value(int64_t{g_mUIInfo->iRaceMsgFontSize[0]}));
}

void TXHGameUI::Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    // The reason stays readable for five seconds before the player is taken from the table.
    ezSetMegBoxStatus(true, "Normal", GetShowMessage(result.mReason), 0);
    auto& loop = rt::EventLoop::current();
    // A second failure restarts the wait: with packets at 0 and 3 seconds the player leaves at 8.
    if (g_iFeeLeaveTimer) loop.clearTimeout(g_iFeeLeaveTimer);
    // Under the module's owner key: a release before then cancels this leave.
    const rt::Callback leave = Guarded([this] {
        // Cleared first, so that nothing later tries to cancel a timer that has already fired.
        g_iFeeLeaveTimer = 0;
        DoKickOutGame("");
    });
    g_iFeeLeaveTimer = loop.setTimeout([leave] { leave({}); }, kFeeFailLeaveMs, ezOwnerKey());
}

void TXHGameUI::Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL(const rt::Json&) {
    // This packet and the three after it are only logged; they change nothing at the table.
    GameDebugMsg("Pkt == SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL");
}
void TXHGameUI::Pkt_SRV2GCT_NTF_SURVIVED_PL(const rt::Json&) {
    GameDebugMsg("Pkt == SRV2GCT_NTF_SURVIVED_PL");
}
void TXHGameUI::Pkt_SRV2GCT_NTF_STOP_SURVIVED_PL(const rt::Json&) {
    GameDebugMsg("Pkt == SRV2GCT_NTF_STOP_SURVIVED_PL");
}
void TXHGameUI::Pkt_SRV2GCT_NTF_CONGRATS_WINNER_PL(const rt::Json&) {
    GameDebugMsg("Pkt == SRV2GCT_NTF_CONGRATS_WINNER_PL");
}

// ---- the re-buy --------------------------------------------------------------------------------

void TXHGameUI::Pkt_GCT2SRV_REQ_RACE_REBUYIN_PL(int64_t iCoins) {
    // The amount is the price in coins, not the chips bought. The panel passes
    // iRaceBuyInCoinLimit, which a -136 answer refreshes.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_REQ_RACE_REBUYIN_PL},
                       {"hst_id", g_mTXHParam->iMyHstID},
                       {"coins", iCoins}});
}

void TXHGameUI::RefreshMyRaceChips() {
    const TXHParam& p = *g_mTXHParam;
    TXHGPlayerData& me = *g_mMyDataTmp;
    // Without a seat there is no chip display to bring up to date.
    if (me.iSeatID == -1) return;
    const int32_t index = GetTablePlayerIndex(me.iHstID, 0);
    // The bets are written to my seat's record, not to my own.
    bool bAllIn = false;
    // The own record is the source and the seat's record the copy, so me must be updated before
    // this method is called.
    if (index != -1) {
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        seat.iChip = me.iChip;
        seat.iCoin = me.iCoin;
        bAllIn = seat.sFinalBetAction == "ALLIN";
    }
    // In a running hand the display depends on the stage. At iGameStatus 7 the result chip is set;
    // before that an all-in seat is left untouched and only a seat that is not all-in is redrawn.
    // The records are updated in each case.
    if (me.sStatus == "SIT_PLAYING") {
        if (p.iGameStatus == 7) {
            const int64_t show = index != -1 ? g_mPlayerData[static_cast<size_t>(index)]->iShowIndex : 0;
            CallView("DNGameUI_mc", "UpdateMyResultChip", rt::Value(show), rt::Value(me.iChip));
        } else if (!bAllIn) {
            CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(me.iChip));
        }
        return;
    }
    CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(me.iChip));
}

void TXHGameUI::Pkt_SRV2GCT_RSP_RACE_REBUYIN_PL(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    // Answers about other players, or at a table that is no race, are ignored without a log line.
    if (!IsRace(p) || r.Int("hst_id") != p.iMyHstID) return;
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    TXHGPlayerData& me = *g_mMyDataTmp;
    const bool bLang = HasLanguage();
    switch (result.iResult) {
        case 0: {
            // -1 marks a missing field, so the present chips stay; a true 0 is taken over.
            const int64_t chips = r.Int("chips_in_table", -1);
            if (chips != -1) me.iChip = chips;
            me.iCoin = r.Int("balance", me.iCoin);
            p.iRaceBuyInCount = r.Int32("left_chances");
            RefreshMyRaceChips();
            break;
        }
        // The offer: it carries the coin price, the chips to be had and the remaining chances.
        // Missing prices keep their earlier values.
        case -136: {
            p.iRaceBuyInCoinLimit = r.Int("coins", p.iRaceBuyInCoinLimit);
            p.iRaceBuyInChipLimit = r.Int("chips", p.iRaceBuyInChipLimit);
            p.iRaceBuyInCount = r.Int32("left_chances");
            // Without texts there is no dialog to show, but the button is still brought up to date
            // after the switch.
            if (!bLang) break;
            // With 2 chances, a price of 1000 and a balance of 1500 the panel opens; with a
            // balance of 800 a message appears and the panel closes, though the chances remain.
            // With 0 chances another message appears and the button goes too.
            if (p.iRaceBuyInCount > 0 && me.iCoin >= p.iRaceBuyInCoinLimit) {
                const std::string text = ColouredText(
                    p.bIsBeenOut ? "GameMsg43" : "GameMsg13",
                    {{0, TXHParam::SetCoinUnitShow(p.iRaceBuyInCoinLimit)},
                     {1, TXHParam::SetCoinUnitShow(me.iCoin)},
                     {2, std::to_string(p.iRaceBuyInCount)},
                     {3, TXHParam::SetCoinUnitShow(p.iRaceBuyInChipLimit)}});
                SetRaceBuyUIStatus(true, text, 1);
            } else if (p.iRaceBuyInCount > 0) {
                ezSetMegBoxStatus(true, "Normal", GameText("GameMsg18"), 0);
                SetRaceBuyUIStatus(false);
            } else {
                ezSetMegBoxStatus(true, "Normal", GameText("GameMsg19"), 0);
                CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
                SetRaceBuyUIStatus(false);
            }
            break;
        }
        case -137:
            // Both this result and the next set the chances to 0, which makes the code after the
            // switch hide the button and close the panel; only this one has a sound.
            PlayGameSE("Race5");
            p.iRaceBuyInCount = 0;
            break;
        case -138:
            p.iRaceBuyInCount = 0;
            break;
        case -139:
            p.iRaceBuyInCount = r.Int32("left_chances");
            break;
        case -141:
        // Both results take over the chips and show a tip, which differs only in its number, 2 or
        // 3.
        case -142: {
            me.iChip = r.Int("chips_in_table", me.iChip);
            CallView("DNGameUI_mc", "SetMyAbnormalActionTip", rt::Value(true),
                     rt::Value(int64_t{result.iResult == -141 ? 2 : 3}));
            auto& loop = rt::EventLoop::current();
            // A new tip cancels the older one's timer, which would otherwise close the new tip too
            // early.
            if (g_iTipCloseTimer) loop.clearTimeout(g_iTipCloseTimer);
            const rt::Callback close = Guarded([this] {
                g_iTipCloseTimer = 0;
                closeAbnormalActionTip();
            });
            g_iTipCloseTimer = loop.setTimeout([close] { close({}); }, kTipCloseMs, ezOwnerKey());
            RefreshMyRaceChips();
            break;
        }
        default:
            ezSetMegBoxStatus(true, "Normal", GetShowMessage(result.mReason), 0);
            break;
    }
    // Runs after any result, so the button follows the chances just read. An eliminated player's
    // button stays hidden even with chances left, but his panel is not closed here.
    if (p.iRaceBuyInCount > 0) {
        CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(!p.bIsBeenOut));
    } else {
        CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
        SetRaceBuyUIStatus(false);
    }
}

// Closing goes to the one-argument form, and the text and mode play no part.
void TXHGameUI::SetRaceBuyUIStatus(bool bOpen, const std::string& sText, int32_t iMode) {
    if (!bOpen) return SetRaceBuyUIStatus(false);
    CallView("DownUI_mc.RaceBuy_mc", "SetUIStatus", rt::Value(true), rt::Value(sText),
             rt::Value(int64_t{iMode}), Reporter("RaceBuyUIBtnProc"), rt::Value(false));
}

void TXHGameUI::RaceBuyUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json&) {
    PlayGameSE("Btn");
    TXHParam& p = *g_mTXHParam;
    // Any report from the panel clears the mark, whatever its kind, so a later answer with chances
    // left can show the button again.
    p.bIsBeenOut = false;
    if (iKind != 0) return;
    if (iIndex == 0 || iIndex == 1) {
        const int32_t index = GetTablePlayerIndex(p.iMyHstID, 0);
        // -1 stands for a player who was not found and so is looked up in the list like any other
        // place.
        const int32_t show = index != -1 ? g_mPlayerData[static_cast<size_t>(index)]->iShowIndex : -1;
        const auto& out = p.mRaceOutPlayerIndex;
        // Declining takes the re-buy away only from a player who has no seat or is listed as
        // eliminated; one still in play keeps the button for later.
        if (g_mMyDataTmp->iSeatID == -1 || std::find(out.begin(), out.end(), show) != out.end()) {
            CallView("DownUI_mc", "SetRaceReBuyInBtnStatus", rt::Value(false));
            SetRaceBuyUIStatus(false);
        }
    } else if (iIndex == 2) {
        // The confirm leaves the panel as it is; the answer to the request decides what becomes of
        // it.
        Pkt_GCT2SRV_REQ_RACE_REBUYIN_PL(p.iRaceBuyInCoinLimit);
    }
}

// ---- the invitation and its notice -------------------------------------------------------------

void TXHGameUI::SetAutoJoinRaceTableID(const std::string& sTableID) {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    // Without a usable zone record the invitation is only logged and nothing is kept.
    if (!zone || !zone->mZoneInfo.is_object())
        return GameDebugMsg("Proc == SetAutoJoinRaceTableID Error : " + sTableID);
    // Table and wish are written together, so the flag never stands without the table it refers
    // to.
    zone->mZoneInfo["sRaceTableID"] = sTableID;
    zone->mZoneInfo["bDoAutoJoinRace"] = true;
}

void TXHGameUI::Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE(const rt::Json& mPktObj) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!orb) return GameDebugMsg("Pkt == Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE Error 1");
    // The invitation is shown only while the game screen is the current work; in any other state
    // it is logged and dropped.
    if (OrbAPI::RecordField(ezGetGCTParam(), "sNowWorkName").toString() != "GameUI")
        return GameDebugMsg("Pkt == Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE Error 2");
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    rt::Json texts = rt::Json::object();
    // Texts by language come from i18n_string when msg is empty. Otherwise msg is itself JSON text
    // whose "reason" holds the texts as JSON text again, so two rounds of decoding are needed.
    if (r.OptText("msg").empty()) {
        texts = r.JsonText("i18n_string");
    } else {
        const rt::Json msg = r.JsonText("msg");
        texts = r.Inner(msg, "msg").JsonText("reason");
    }
    std::string text = OrbAPI::PacketReader::TextForLang(texts, orb->sDevLang);
    const int64_t seconds = r.Int("seconds");
    // With time left only the part before the first bar is shown: "Starts soon|Started" at 30
    // seconds gives "Starts soon", and at 0 the whole text is kept. A text without a bar is
    // unchanged, as find then gives npos.
    if (seconds > 0) text = text.substr(0, text.find('|'));
    SetRaceNoticeUIStatus(true, {{"iTime", seconds}, {"iTableID", r.Text("table_id")}, {"sMsg", text}});
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindRaceMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    using RaceBuy = void (C::*)(bool, const std::string&, int32_t);
    // The cast picks the three-argument overload. The defaults, an empty text and mode 0, let a
    // call by name close the panel with false alone.
    b.method("SetRaceBuyUIStatus", static_cast<RaceBuy>(&C::SetRaceBuyUIStatus),
             {std::string(), int64_t{0}})
        .method("RaceBuyUIBtnProc", &C::RaceBuyUIBtnProc, {rt::Json()})
        .method("SetAutoJoinRaceTableID", &C::SetAutoJoinRaceTableID)
        .method("SetRaceInfo", &C::SetRaceInfo)
        .method("WinRacePrize", &C::WinRacePrize)
        .method("Pkt_GCT2SRV_REQ_RACE_REBUYIN_PL", &C::Pkt_GCT2SRV_REQ_RACE_REBUYIN_PL)
        .method("Pkt_SRV2GCT_NTF_RACE_INFO_PL", &C::Pkt_SRV2GCT_NTF_RACE_INFO_PL)
        .method("Pkt_SRV2GCT_NTF_RACE_WINNER_PRIZE_PL", &C::Pkt_SRV2GCT_NTF_RACE_WINNER_PRIZE_PL)
        .method("Pkt_SRV2GCT_NTF_PLAYER_ELIMINATE", &C::Pkt_SRV2GCT_NTF_PLAYER_ELIMINATE)
        .method("Pkt_SRV2GCT_NTF_FINAL_TABLE_PL", &C::Pkt_SRV2GCT_NTF_FINAL_TABLE_PL)
        .method("Pkt_SRV2GCT_NTF_MERGE_TABLE_PL", &C::Pkt_SRV2GCT_NTF_MERGE_TABLE_PL)
        .method("Pkt_SRV2GCT_NTF_BALANCE_TABLE_PL", &C::Pkt_SRV2GCT_NTF_BALANCE_TABLE_PL)
        .method("Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL", &C::Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_FAIL_PL)
        .method("Pkt_SRV2GCT_RSP_RACE_REBUYIN_PL", &C::Pkt_SRV2GCT_RSP_RACE_REBUYIN_PL)
        .method("Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE", &C::Pkt_ZON2GCT_NTF_PREPARE_TO_START_RACE)
        .method("Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL",
                &C::Pkt_SRV2GCT_NTF_RACE_SERVICE_FEE_SUCCESS_PL)
        .method("Pkt_SRV2GCT_NTF_SURVIVED_PL", &C::Pkt_SRV2GCT_NTF_SURVIVED_PL)
        .method("Pkt_SRV2GCT_NTF_STOP_SURVIVED_PL", &C::Pkt_SRV2GCT_NTF_STOP_SURVIVED_PL)
        .method("Pkt_SRV2GCT_NTF_CONGRATS_WINNER_PL", &C::Pkt_SRV2GCT_NTF_CONGRATS_WINNER_PL);
}

}  // namespace modules::poker
