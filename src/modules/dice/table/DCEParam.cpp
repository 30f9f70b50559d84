/*
 * Resets the table record between rounds, turns the server's history lists into rows, and picks
 * how each die lies in the cup. The two list readers take their row count from the times and read
 * the other columns at the same index through the checked reader, so a short column gives empty
 * values without shifting later rows. The bet lists share one index, the block, and both resets
 * bring them back to iBetBlockMax entries. The dice picker works apart from the record, on its own
 * table of spots, until its Dispose empties that table.
 */
#include "modules/dice/table/DCEParam.h"

#include <string>

#include "BasicClient/GameOperation.h"

namespace modules::dice {

namespace {

// Gives 50 rising levels: 15 up to 15000, 17 from 20000 to 100000, and 18 from 150000 to 1000000.
std::vector<std::string> DefaultChipLevels() {
    std::vector<std::string> out;
    for (int64_t v = 1000; v <= 15000; v += 1000) out.push_back(std::to_string(v));
    for (int64_t v = 20000; v <= 100000; v += 5000) out.push_back(std::to_string(v));
    for (int64_t v = 150000; v <= 1000000; v += 50000) out.push_back(std::to_string(v));
    return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        // Must come before the step below: npos + 1 wraps to 0 and the search would start over
        // without end. A trailing separator gives an empty last part, so "a:" yields "a" and "".
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A list entry goes through the checked reader like a field, so a missing or mistyped entry reads
// as its empty value with the reader's one line naming the list and the index.
rt::Json EntryRecord(const rt::Json& list, size_t i) {
    rt::Json rec = rt::Json::object();
    if (i < list.size()) rec["entry"] = list[i];
    return rec;
}

int64_t IntAt(OrbAPI::PacketReader& rd, const rt::Json& list, size_t i, const char* what) {
    const rt::Json rec = EntryRecord(list, i);
    return rd.Inner(rec, std::string(what) + "[" + std::to_string(i) + "]").Int("entry");
}

std::vector<int32_t> DiceAt(OrbAPI::PacketReader& rd, const rt::Json& list, size_t i,
                            const char* what) {
    const rt::Json rec = EntryRecord(list, i);
    auto in = rd.Inner(rec, std::string(what) + "[" + std::to_string(i) + "]");
    // `row` is a reference obtained from `in`, so `rec` and `in` are named locals that stay alive
    // through the loop.
    const rt::Json& row = in.Array("entry");
    std::vector<int32_t> dice;
    for (size_t d = 0; d < row.size(); ++d) dice.push_back(static_cast<int32_t>(IntAt(in, row, d, "die")));
    return dice;
}

std::string TextAt(OrbAPI::PacketReader& rd, const rt::Json& list, size_t i, const char* what) {
    const rt::Json rec = EntryRecord(list, i);
    return rd.Inner(rec, std::string(what) + "[" + std::to_string(i) + "]").Text("entry");
}

}  // namespace

// The 29 here equals the default of iBetBlockMax, so the lists can be indexed by block before the
// first reset.
DCEParam::DCEParam()
    : sChipLevelList(DefaultChipLevels()),
      iSecBetList(29, 0),
      iMyBetList(29, 0),
      iMyWinList(29, 0),
      iTotalBetList(29, 0),
      iGoldWheelWinList(29, 0),
      iDiceSideAndPosInfo(3) {}

void DCEParam::ResetParam() {
    iWinBlock.clear();
    iWinChipAnimeStartVal.clear();
    iDiceData.clear();
    iGoldWheelBonusList.clear();
    iDiceSideAndPosInfo.assign(3, {});
    iGoldWheelRate = 0;
    // This total and iTotalBet must be zero before the loop below, which adds the kept bets to
    // them.
    iTotalSecBetChip = 0;
    iTotalBet = 0;
    iGoldWheelTotalWin = 0;
    iNowLeftBetTime = 0;
    iActivityPrize = 0;
    iTotalWin = 0;
    sRoundTime.clear();
    iUpadteChipTmp = -1;
    iUpdateCoinTmp = -1;
    iSendBetPktTimeCount = -1;
    bReceivePersonalInfoPkt = false;
    bHavePersonalInfo = false;
    bFirstReceiveMyBetPkt = false;
    mGetPrizeTmpData.clear();

    const size_t blocks = static_cast<size_t>(iBetBlockMax);
    iSecBetList.assign(blocks, 0);
    iTotalBetList.assign(blocks, 0);
    iMyWinList.assign(blocks, 0);
    iGoldWheelWinList.assign(blocks, 0);
    // Resized, not assigned, so last round's bets survive until the loop decides on them.
    iMyBetList.resize(blocks, 0);
    const bool bNoAuto = iAutoMode == 0 && iAutoBtnMode == 0 && iClientAutoCount == 0;
    // With all three automatic fields at 0 the bets are wiped. iAutoMode 1 with no client count
    // keeps them without queueing; iAutoBtnMode 1 with iAutoMode 0, or a client count of 3, also
    // queues them. Kept bets of 100 and 50 make iTotalBet 150, and iTotalSecBetChip 150 only when
    // queued.
    const bool bResend = (iAutoMode == 0 && iAutoBtnMode == 1) || iClientAutoCount > 0;
    for (size_t i = 0; i < blocks; ++i) {
        if (bNoAuto) {
            iMyBetList[i] = 0;
            continue;
        }
        const int64_t bet = iMyBetList[i];
        iTotalBetList[i] = bet;
        iTotalBet += bet;
        if (bResend) {
            iSecBetList[i] = bet;
            iTotalSecBetChip += bet;
        }
    }
}

void DCEParam::ResetBetParam() {
    const size_t blocks = static_cast<size_t>(iBetBlockMax);
    iSecBetList.assign(blocks, 0);
    iTotalBetList.assign(blocks, 0);
    iMyBetList.assign(blocks, 0);
    iTotalSecBetChip = 0;
    iTotalBet = 0;
}

// Empties the lists but leaves numbers and texts as they were. The per-block lists then have no
// entries to index until a reset sizes them again; the chip lists are not refilled by a reset.
void DCEParam::Dispose() {
    iSignalMapping.clear();
    sChangeChipList.clear();
    sChipLevelList.clear();
    mTablePlayersMax.clear();
    iBetChipList.clear();
    iSecBetList.clear();
    iMyBetList.clear();
    iMyWinList.clear();
    iTotalBetList.clear();
    iGoldWheelBonusList.clear();
    iGoldWheelWinList.clear();
    iDiceData.clear();
    iDiceSideAndPosInfo.clear();
    iWinBlock.clear();
    mGetPrizeTmpData.clear();
    mOpenPrizeData.clear();
    mGetPrizeData.clear();
    iWinChipAnimeStartVal.clear();
}

std::string DCEHistoryTime(const std::string& sServerTime) {
    if (sServerTime.empty()) return {};
    // "05:21:14:30:09" splits into five parts, and parts 2 and 3 give "14:30".
    const auto parts = Split(sServerTime, ':');
    const std::string hour = parts.size() > 2 ? parts[2] : std::string();
    const std::string minute = parts.size() > 3 ? parts[3] : std::string();
    return hour + ":" + minute;
}

int32_t DCEDiceMode(const std::vector<int32_t>& dice) {
    if (dice.size() < 3) return -1;
    // Triples are tested first, so three zeros count as a triple and not as a gold die. The gold
    // test must precede the sum: 4, 2, 0 is mode 3, though its sum of 6 would read as small.
    if (dice[0] == dice[1] && dice[1] == dice[2]) return 2;
    if (dice[2] == 0) return 3;
    const int32_t sum = dice[0] + dice[1] + dice[2];
    if (sum >= 4 && sum <= 10) return 0;
    if (sum >= 11 && sum <= 17) return 1;
    return -1;
}

DCEGOpenPrizeData DCEMakeOpenPrize(const std::string& sServerTime, const std::vector<int32_t>& dice) {
    DCEGOpenPrizeData row;
    row.sTime = DCEHistoryTime(sServerTime);
    row.iDicePoint = dice;
    for (int32_t d : dice) row.iTotalPoint += d;
    row.iDiceMode = DCEDiceMode(dice);
    return row;
}

std::vector<DCEGOpenPrizeData> DCEReadOpenPrizeList(OrbAPI::PacketReader& rd) {
    const rt::Json& times = rd.Array("draw_times");
    const rt::Json& dice = rd.Array("draw_dice");
    std::vector<DCEGOpenPrizeData> out;
    const size_t n = rd.Head(times, kHistoryRowsShown, "draw_times").size();
    // A time without matching dice still makes a row, with total 0 and mode -1.
    for (size_t i = 0; i < n; ++i)
        out.push_back(DCEMakeOpenPrize(TextAt(rd, times, i, "draw_times"),
                                       DiceAt(rd, dice, i, "draw_dice")));
    return out;
}

std::vector<DCEGGetPrizeData> DCEReadGetPrizeList(OrbAPI::PacketReader& rd) {
    const rt::Json& times = rd.Array("award_times");
    const rt::Json& dice = rd.Array("award_dice");
    const rt::Json& wins = rd.Array("award_win_money");
    const rt::Json& gw = rd.Array("award_gw_money");
    std::vector<DCEGGetPrizeData> out;
    const size_t n = rd.Head(times, kHistoryRowsShown, "award_times").size();
    for (size_t i = 0; i < n; ++i) {
        DCEGGetPrizeData row;
        row.sTime = DCEHistoryTime(TextAt(rd, times, i, "award_times"));
        // Skipping drops only this row; the index still advances, so the other columns stay
        // aligned.
        if (row.sTime.empty()) continue;
        row.iDice = DiceAt(rd, dice, i, "award_dice");
        row.iTotalWin = IntAt(rd, wins, i, "award_win_money");
        row.iGoldWheelWin = IntAt(rd, gw, i, "award_gw_money");
        // The total includes the gold wheel's share: 500 with 200 from the wheel leaves 300, and
        // the text "300:200:500".
        row.iBetWin = row.iTotalWin - row.iGoldWheelWin;
        row.sAwardInfo = std::to_string(row.iBetWin) + ":" + std::to_string(row.iGoldWheelWin) + ":" +
                         std::to_string(row.iTotalWin);
        out.push_back(std::move(row));
    }
    return out;
}

void DCEAddGetPrizeRow(std::vector<DCEGGetPrizeData>& list, DCEGGetPrizeData row, int32_t iMax) {
    if (row.sTime.empty()) return;
    // Leaves room for the new row: a limit of 30 keeps 29. The test also stops a negative limit
    // from turning into a huge size.
    const size_t keep = iMax > 0 ? static_cast<size_t>(iMax) - 1 : 0;
    if (list.size() > keep) list.resize(keep);
    list.insert(list.begin(), std::move(row));
}

DCEDiceAction::DCEDiceAction(Log fnDebug, Log fnReport, std::function<double()> fnRandom)
    : fnDebug_(std::move(fnDebug)),
      fnReport_(std::move(fnReport)),
      fnRandom_(std::move(fnRandom)),
      mSpots_{{{24, 47}, {39, 47}, {39, 58}, {29, 53}},
              {{57, 16}, {42, 16}, {72, 16}, {57, 11}},
              {{75, 47}, {85, 47}, {80, 57}, {73, 61}}} {}

int32_t DCEDiceAction::RandomRange(int32_t iMin, int32_t iMax) {
    if (!fnRandom_) return std::stoi(bc::GameOperation::RandRange(iMin, iMax));
    const double r = fnRandom_();
    // The number must stay below 1: for 0 to 3, 0.99 gives 3, but 1.0 would give 4, past the last
    // spot.
    return static_cast<int32_t>(r * (iMax - iMin + 1)) + iMin;
}

std::vector<double> DCEDiceAction::GetDiceSideAndPos(int32_t iDice) {
    // The sign is tested before the cast. After Dispose the table is empty, so each index ends
    // here and gets zeros, without a log line.
    if (iDice < 0 || static_cast<size_t>(iDice) >= mSpots_.size()) {
        if (fnDebug_) fnDebug_("[DCEDiceAction] GetDiceSideAndPos: no die " + std::to_string(iDice));
        return {0, 0, 0};
    }
    const int32_t face = RandomRange(0, kFaceCount - 1);
    const int32_t spot = RandomRange(0, kSpotCount - 1);
    const DCEPoint& p = mSpots_[static_cast<size_t>(iDice)][static_cast<size_t>(spot)];
    return {static_cast<double>(face), p.x, p.y};
}

void DCEDiceAction::Dispose(const std::string& sCaller) {
    // Logged first, because the logger itself is dropped below.
    if (fnDebug_) fnDebug_("[DCEDiceAction] Dispose(" + sCaller + ")");
    mSpots_.clear();
    fnDebug_ = {};
    fnReport_ = {};
}

}  // namespace modules::dice
