// The table layer's showdown: the result played as timed steps over the controller's pot records
// and chip-change list (hands revealed, each pot's winning cards highlighted and its chips flown
// to the winners, lights, the amounts won and the experience counters, eliminations, the final
// wait), the recovery when the seats rotate under the steps, and my own win effects. Only one
// step is ever pending; a stop cancels it without the end report.
#include <algorithm>
#include <charconv>
#include <exception>

#include "modules/poker/table/ClipNames.h"
#include "modules/poker/table/TXHGDNGameUI.h"
#include "modules/poker/table/TXHGPlayerData.h"
#include "modules/poker/table/TXHGResultData.h"
#include "runtime/anim/Tween.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

using Json = rt::Json;

constexpr int32_t kBoardCards = 5;
// The win counter has eight digit clips, so the strings from DisplayWinChipNumber must be empty or
// exactly this long: SetWinChipAnimeStatus indexes them place by place without a length check.
constexpr int32_t kWinPlaces = 8;
// The same contract holds between DisplayEXPNumber and the four clips of the experience counter.
constexpr int32_t kExpPlaces = 4;
// Together with the layer's address this names the pending step. Scheduling and every cancel must
// use the same key, or a cancelled showdown would go on running.
constexpr std::string_view kStepKey = "result";
constexpr std::string_view kWinChipSymbol = "TXHGPotWinChip";

std::string Indexed(std::string_view head, int32_t i, std::string_view tail = "_mc") {
    return IndexedName(head, i, tail);
}

// Reads of the controller's untyped entries: a missing or mistyped field is its default.
int64_t Int(const Json& j, const char* key, int64_t def = 0) {
    if (!j.is_object()) return def;
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (it->is_number_integer()) return it->get<int64_t>();
    // A fractional number is cut toward zero, so 12.9 reads as 12.
    if (it->is_number()) return static_cast<int64_t>(it->get<double>());
    return def;
}
bool Bool(const Json& j, const char* key) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    // Only a real boolean counts: a numeric 1 or the text "true" reads as false.
    return it != j.end() && it->is_boolean() && it->get<bool>();
}
std::string Str(const Json& j, const char* key) {
    if (!j.is_object()) return "";
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A list of show indexes; an entry that is no number stands as -1, so the lists stay parallel.
std::vector<int32_t> Ints(const Json& j) {
    std::vector<int32_t> out;
    if (!j.is_array()) return out;
    for (const Json& v : j) out.push_back(v.is_number() ? static_cast<int32_t>(v.get<double>()) : -1);
    return out;
}
std::vector<std::string> Strs(const Json& j) {
    std::vector<std::string> out;
    if (!j.is_array()) return out;
    // An entry that is no string keeps its slot as empty text, and Has never matches empty text.
    for (const Json& v : j) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}
bool Has(const std::vector<std::string>& list, const std::string& code) {
    // The empty code is refused first. Otherwise a blank entry in a winning list would match a
    // card whose current label is empty and highlight it.
    return !code.empty() && std::find(list.begin(), list.end(), code) != list.end();
}

// A pot record as the steps read it. The record is the controller's: a JSON record reached by
// reference, or a bound record object, read by the field names it was built with.
rt::Value Field(const rt::Value& mRecord, std::string_view sName) {
    // The object test comes first because a bound object answers by property, while plain JSON is
    // reached with at().
    if (auto* obj = mRecord.objectPtr()) return obj->getProperty(sName);
    return mRecord.at(sName);
}

// One pot as plain values. The lists are parallel: entry k of each belongs to the winner whose
// show index is mWinnerIndex[k]. bIsBack marks chips handed back rather than won, and iOverChips
// is what the pot still shows after this record is paid.
struct PotResult {
    bool bIsBack = false;
    std::vector<int32_t> mWinnerIndex;
    std::vector<int64_t> mWinChip;
    std::vector<int64_t> mWinnerPotTotalChip;
    std::vector<std::vector<std::string>> mWinPublicCards;
    std::vector<std::vector<std::string>> mWinHandCards;
    int64_t iOverChips = 0;

    // A winner's entry of a parallel list; a list shorter than the winners gives nothing.
    int64_t Chip(size_t k) const { return k < mWinChip.size() ? mWinChip[k] : 0; }
    int64_t Total(size_t k) const { return k < mWinnerPotTotalChip.size() ? mWinnerPotTotalChip[k] : 0; }
    // Only the first winner's board cards are looked at. A pot without them is paid without a
    // highlight.
    bool HasCards() const { return !mWinPublicCards.empty() && !mWinPublicCards[0].empty(); }
};

std::vector<int64_t> Amounts(const Json& j) {
    std::vector<int64_t> out;
    if (!j.is_array()) return out;
    for (const Json& v : j) {
        out.push_back(v.is_number_integer() ? v.get<int64_t>()
                      : v.is_number()       ? static_cast<int64_t>(v.get<double>())
                                            : 0);
    }
    return out;
}
std::vector<std::vector<std::string>> CodeLists(const Json& j) {
    std::vector<std::vector<std::string>> out;
    if (!j.is_array()) return out;
    for (const Json& v : j) out.push_back(Strs(v));
    return out;
}

// Returns a copy, so later changes to the record do not reach it. A null record gives no winners,
// no cards and no remainder, which lets the pot steps run on an empty g_mNowResult without checks
// of their own.
PotResult ReadResult(const rt::Value& mRecord) {
    PotResult r;
    if (mRecord.isNull()) return r;
    // The table's own records are read as they are; other records by their field names.
    if (const auto* rec = dynamic_cast<const TXHGResultData*>(mRecord.objectPtr())) {
        r.bIsBack = rec->bIsBack;
        r.mWinnerIndex = rec->mWinnerIndex;
        r.mWinChip = rec->mWinChip;
        r.mWinnerPotTotalChip = rec->mWinnerPotTotalChip;
        r.mWinPublicCards = rec->mWinPublicCards;
        r.mWinHandCards = rec->mWinHandCards;
        r.iOverChips = rec->iOverChips;
        return r;
    }
    r.bIsBack = Field(mRecord, "bIsBack").toBool();
    r.mWinnerIndex = Ints(Field(mRecord, "mWinnerIndex").toJson());
    r.mWinChip = Amounts(Field(mRecord, "mWinChip").toJson());
    r.mWinnerPotTotalChip = Amounts(Field(mRecord, "mWinnerPotTotalChip").toJson());
    r.mWinPublicCards = CodeLists(Field(mRecord, "mWinPublicCards").toJson());
    r.mWinHandCards = CodeLists(Field(mRecord, "mWinHandCards").toJson());
    r.iOverChips = Field(mRecord, "iOverChips").toInt();
    return r;
}

// Empties a record where it lives, as the record's own reset does.
void EmptyRecord(rt::Value& mRecord) {
    // The record is shared with whoever supplied it, so emptying it here is visible there too.
    // That is why RunWinChipAnime swaps in a null record before the first step instead of emptying
    // the old one.
    if (auto* obj = mRecord.objectPtr()) {
        obj->tryCallMethod("ResetParam");
        return;
    }
    mRecord.edit([](Json& j) {
        if (!j.is_object()) return;
        for (const char* list : {"mWinnerID", "mWinChip", "mWinnerIndex", "mWinPublicCards",
                                 "mWinHandCards", "mWinnerPotTotalChip"})
            j[list] = Json::array();
        j["iTotalChips"] = 0;
        j["iOverChips"] = 0;
        j["bIsBack"] = false;
    });
}

// Turns either form of list into a queue of values. For the table's own list each queue entry
// points to the same record object, so no pot data is duplicated.
std::vector<rt::Value> Items(const rt::Value& mList) {
    std::vector<rt::Value> out;
    if (const auto* list = dynamic_cast<const TXHGResultList*>(mList.objectPtr())) {
        for (const auto& rec : list->mRecords)
            out.emplace_back(std::static_pointer_cast<rt::Object>(rec));
        return out;
    }
    for (size_t i = 0; i < mList.size(); ++i) out.push_back(mList.at(i));
    return out;
}

// Anything but an array becomes an empty array, so g_mChipChangeList can be sized and indexed by
// the code that follows.
Json Copy(const Json& mList) {
    return mList.is_array() ? mList : Json::array();
}

// The whole text must be one number. "1500" gives 1500, while empty text, "1,500" or an amount too
// large for 64 bits gives 0.
int64_t ParseAmount(const std::string& s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

// The owner tag ties the tween to the layer that starts it; delay is the wait before the tween
// begins.
rt::TweenOptions Linear(const void* owner, double delay = 0) {
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.delay = delay;
    o.owner = owner;
    return o;
}

rt::TweenOptions ElasticOut(const void* owner) {
    rt::TweenOptions o;
    o.ease = rt::Ease::elastic(rt::EaseKind::Out);
    o.owner = owner;
    return o;
}

}  // namespace

// ---- the counters' places ----------------------------------------------------------------------

std::string TXHGDNGameUI::DisplayWinChipNumber(int64_t iChips) {
    // Pads on the left with X for blank places and puts the plus sign right before the first
    // digit. 1500 has four digits, so 8 - 1 - 4 = 3 blanks give "XXX+1500"; 1234567 gives
    // "+1234567". A negative amount gives empty text, which the counter treats as hidden.
    if (iChips < 0) return "";
    const std::string digits = std::to_string(iChips);
    // Eight digits fill every place without the sign; a longer amount would be cut, so it is
    // not shown.
    if (digits.size() == kWinPlaces) return digits;
    // Both length checks must stay ahead of the padding below: the subtraction is unsigned, and
    // with eight or more digits it would wrap to a huge count.
    if (digits.size() > kWinPlaces) return "";
    return std::string(kWinPlaces - 1 - digits.size(), 'X') + "+" + digits;
}

std::string TXHGDNGameUI::DisplayEXPNumber(int64_t iEXP) {
    // Here the digits stand on the left and the blanks follow: 25 becomes "25XX". Five digits or
    // more give empty text, so the counter stays hidden.
    if (iEXP < 0) return "";
    const std::string digits = std::to_string(iEXP);
    if (digits.size() > kExpPlaces) return "";
    return digits + std::string(kExpPlaces - digits.size(), 'X');
}

// ---- start, stop and the step clock ------------------------------------------------------------

void TXHGDNGameUI::SetResultAnimeProc(bool bShow, const rt::Value& mResultList,
                                      const rt::Json& mChipChangeList) {
    // Showing loads both lists and runs the first step at once. Hiding stops the clock and takes
    // the chips in flight off the screen, but keeps the queue and the chip-change list;
    // ResetResultUI clears those.
    auto layer = Clip("WinChipAnime_mc");
    if (!bShow) {
        if (layer) layer->setVisible(false);
        StopWinChipAnime();
        RemoveWinChips();
        return;
    }
    if (layer) layer->setVisible(true);
    g_mResultQueue = Items(mResultList);
    TakeChipChangeList(mChipChangeList);
    // Three opening steps, then three for each pot. With two pots this is 9: steps 0 to 2 open, 3
    // to 5 play the first pot, 6 to 8 the second, 9 shows the amounts, 10 the experience, 11 the
    // eliminations, 12 is the final wait, and reaching 13 ends the run.
    g_iResultPotMax = 3 * static_cast<int32_t>(g_mResultQueue.size()) + 3;
    RunWinChipAnime(0, g_iResultPotMax + 4);
}

void TXHGDNGameUI::TakeChipChangeList(const rt::Json& mChipChangeList) {
    // The table's own list, handed over in the parameters both share, is taken as it is; a list
    // from anywhere else stays its owner's and is copied. The argument is not read afterwards: it
    // then holds this layer's last list.
    if (g_mTXHParam && &mChipChangeList == &g_mTXHParam->mChipChangeList &&
        mChipChangeList.is_array()) {
        // The swap avoids copying the list. It is recognised by address, so a caller passing an
        // equal list from elsewhere gets the copy below.
        g_mChipChangeList.swap(g_mTXHParam->mChipChangeList);
        return;
    }
    g_mChipChangeList = Copy(mChipChangeList);
}

// The step numbers and the null record must be in place before the call below, since the first
// step runs inside it and reads them.
void TXHGDNGameUI::RunWinChipAnime(int32_t iStep, int32_t iEndStep) {
    g_iResultStep = iStep;
    g_iResultEndStep = iEndStep;
    // A fresh empty record: the last one of an earlier showdown is no longer ours to empty.
    g_mNowResult = rt::Value();
    WinChipAnimeStep();
}

void TXHGDNGameUI::StopWinChipAnime() {
    rt::Tween::killDelayedCallsTo(rt::CallKey{this, std::string(kStepKey)});
    // Moving to the end step is what keeps RecoverAnimeStep from reviving a stopped showdown when
    // new data arrives.
    g_iResultStep = g_iResultEndStep;
    EmptyNowResult();
}

void TXHGDNGameUI::WinChipAnimeStep() {
    // RecoverAnimeStep calls this directly, not through the clock. Dropping the pending call first
    // keeps a second chain of steps from running beside this one.
    rt::Tween::killDelayedCallsTo(rt::CallKey{this, std::string(kStepKey)});
    const int32_t s = g_iResultStep;
    // The end: nothing new is scheduled, the last pot record is emptied, the elimination marks go
    // back to their first frame, and the controller gets the end report.
    if (s >= g_iResultEndStep) {
        g_iResultStep = g_iResultEndStep;
        EmptyNowResult();
        RaceShowOutAnime({});
        Report(10, 5);
        return;
    }
    // Advanced before the step runs, so g_iResultStep names the next step, not the current one.
    // RecoverAnimeStep and UpdateMyResultChip rely on this when they decide what has already been
    // shown.
    g_iResultStep = s + 1;
    // Taken before the step because a report inside it may destroy the layer; after that, no
    // member may be touched, not even to see whether the steps were stopped.
    std::weak_ptr<const void> alive = lifetime();
    const double delay = ResultStep(s);
    // A report may have stopped the steps, or the layer may be gone.
    if (alive.expired() || g_bResultPause || g_iResultStep != s + 1) return;
    rt::Tween::delayedCall(
        delay,
        [this, alive] {
            if (!alive.expired()) WinChipAnimeStep();
        },
        rt::CallKey{this, std::string(kStepKey)}, ezOwnerKey());
}

// Carries out one step and returns how many seconds to wait before the next. Steps that have
// nothing to show return 0.1, so the numbering stays the same for folded rounds, returned pots and
// ordinary tables.
double TXHGDNGameUI::ResultStep(int32_t iStep) {
    const int32_t M = g_iResultPotMax;
    const bool bFold = g_mTXHParam && g_mTXHParam->bIsFoldRound;
    if (iStep == 0) {
        if (bFold || !MyEntryShows()) return 0.1;
        const MySeatState me = MySeatNow();
        if (me.iSeatID >= 0 && me.sStatus != "SIT_WATCHING") SetPlayerCardsAnimeStatus(0, "a4", true);
        return 0.1;
    }
    if (iStep == 1) {
        if (bFold) return 0.1;
        ShowAllPlayerHandCards(false, false);
        return 0.3;
    }
    if (iStep == 2) {
        if (!bFold) ShowAllPlayerHandCards();
        if (g_mResultQueue.empty()) return 0.1;
        // Looks at the first pot without taking it off the queue; PotStartStep takes it in the
        // next step. The notice and the longer wait are given only if that pot will bring a
        // highlight.
        const PotResult first = ReadResult(g_mResultQueue.front());
        if (first.bIsBack || !first.HasCards()) return 0.1;
        Report(10, 0);
        return 0.6;
    }
    if (iStep < M) {
        // Start, flight and landing repeat for each pot. Step 7, for example, gives (7 - 3) % 3 =
        // 1, the flight of the second pot.
        switch ((iStep - 3) % 3) {
            case 0:
                return PotStartStep();
            case 1:
                return ChipsFlyStep();
            default:
                return ChipsLandStep(iStep);
        }
    }
    if (iStep == M) {
        // The running totals beside the seats give way here to the sum over all pots. They must be
        // put back to zero because ChipsLandStep adds to whatever text they hold.
        ClearRunningTotals();
        if (auto pot = Clip("ChipPot_mc"); pot && pot->visible()) SetChipPotAnime(false, -99);
        EmptyNowResult();
        for (size_t i = 0; i < g_mChipChangeList.size(); ++i) {
            const int32_t at = static_cast<int32_t>(i);
            // iTotalWinBack covers the whole showdown, not one pot. A seat with 0 shows no
            // counter.
            SetWinChipAnimeStatus(true, at, Int(ChipEntry(at), "iTotalWinBack"));
        }
        if (g_mTXHParam && g_mTXHParam->bRaiderBOTPlay) {
            g_mTXHParam->bRaiderBOTPlay = false;
            if (!tryCallMethod("SetRaiderAnimeStatus"))
                DebugMsg("Proc == WinChipAnimeStep Error : no SetRaiderAnimeStatus");
        }
        Report(10, 2);
        return 3;
    }
    if (iStep == M + 1) {
        // The lights were lit when the last pot landed and go out together with the win counters.
        for (int32_t i : g_mWinLightList) SetPlayerWinLightStatus(false, i);
        for (size_t i = 0; i < g_mChipChangeList.size(); ++i) {
            const int32_t at = static_cast<int32_t>(i);
            SetWinChipAnimeStatus(false, at);
            const Json& entry = ChipEntry(at);
            // An entry without a seat is skipped. When iChip is missing the default of -1 tells
            // SetWinEXPAnimeStatus to leave the seat's chip count alone.
            if (Int(entry, "iSeatID", -1) != -1)
                SetWinEXPAnimeStatus(true, at, Int(entry, "iWinEXP"), Int(entry, "iChip", -1),
                                     Bool(entry, "bIsMe"));
        }
        Report(10, 3);
        return 1.3;
    }
    if (iStep == M + 2) {
        if (!IsMatchTable()) return 0.1;
        // IsMatchTable has already checked that g_mTXHParam is set, so it can be used here
        // directly.
        RaceShowOutAnime(g_mTXHParam->mRaceOutPlayerIndex);
        Report(10, 8);
        return 0.4;
    }
    // The last step holds the finished table for 20 seconds unless a stop comes first; the step
    // after it ends the run.
    Report(10, 4);
    return 20;
}

// ---- the pot steps -----------------------------------------------------------------------------

double TXHGDNGameUI::PotStartStep() {
    // Read before g_mNowResult is replaced, because the comparison of winners further down needs
    // the previous pot.
    const PotResult before = ReadResult(g_mNowResult);
    if (g_mResultQueue.empty()) {
        g_mNowResult = rt::Value();
    } else {
        // The record moves from the queue to g_mNowResult and stays there for the flight and
        // landing steps. An empty queue leaves a null record, which those steps treat as a pot
        // without winners.
        g_mNowResult = g_mResultQueue.front();
        g_mResultQueue.erase(g_mResultQueue.begin());
    }
    const PotResult now = ReadResult(g_mNowResult);
    // Returned chips are no win: no light, no highlight and no hand type. The flight and landing
    // steps still run to bring the chips back.
    if (now.bIsBack) return 0.1;
    for (int32_t w : now.mWinnerIndex) {
        // The list grows over all pots, so a player who wins two of them must be entered once.
        if (std::find(g_mWinLightList.begin(), g_mWinLightList.end(), w) == g_mWinLightList.end())
            g_mWinLightList.push_back(w);
    }
    bool bShown = false;
    if (now.HasCards()) {
        // A second pot of the same winner keeps the first pot's highlight.
        const bool bSame = !before.bIsBack &&
                           std::any_of(now.mWinnerIndex.begin(), now.mWinnerIndex.end(), [&](int32_t w) {
                               // One shared winner is enough. If the previous pot went to 2 and
                               // this one to 2 and 5, the cards stay as they are and the hand type
                               // is not reported again.
                               return std::find(before.mWinnerIndex.begin(), before.mWinnerIndex.end(),
                                                w) != before.mWinnerIndex.end();
                           });
        if (!bSame) {
            ShowResultHighlight(g_mNowResult);
            bShown = true;
        }
    }
    SetWinnerCardStyleBG(Json(now.mWinnerIndex));
    if (bShown && !now.mWinnerIndex.empty()) {
        Json hand = Json::object();
        // The hand type comes from the first winner's chip-change entry, since the pot record
        // itself does not carry it. A missing entry reports empty text.
        hand["sHandCardsType"] = Str(ChipEntry(now.mWinnerIndex[0]), "sHandCardsType");
        Report(10, 1, rt::Value(hand));
    }
    return 1;
}

double TXHGDNGameUI::ChipsFlyStep() {
    const PotResult now = ReadResult(g_mNowResult);
    auto layer = Clip("WinChipAnime_mc");
    auto pot = Clip("ChipPot_mc");
    for (size_t k = 0; k < now.mWinnerIndex.size(); ++k) {
        const int32_t w = now.mWinnerIndex[k];
        // w is the show index, which picks the chip clip; p is the position on screen, which picks
        // the target. They are not interchangeable.
        const int32_t p = LayoutPos(w);
        if (p < 0 || static_cast<size_t>(w) >= g_mPotWinChip.size() || !g_mPotWinChip[static_cast<size_t>(w)])
            continue;
        auto chip = g_mPotWinChip[static_cast<size_t>(w)];
        // Each show index has one chip clip that is reused for every pot it wins, so a leftover
        // tween must be stopped before the clip is put back at the pot.
        rt::Tween::killTweensOf(chip.get());
        if (layer) layer->addChild(chip);
        ShowLabel(*chip, "c" + GetPotChipsImage(now.Chip(k)));
        chip->setX(pot ? pot->x() : 0);
        chip->setY(pot ? pot->y() : 0);
        chip->setVisible(true);
        const Point& to = g_mNormalChipStartPos[static_cast<size_t>(p)];
        rt::Tween::to(chip, 0.3, {{"x", to[0]}, {"y", to[1]}}, Linear(ezOwnerKey()));
    }
    // The pot drops to its remainder as the chips leave it, and is switched off once nothing
    // remains.
    UpdatePotChipValue(now.iOverChips);
    if (now.iOverChips == 0) SetChipPotAnime(false, 0, false);
    if (!now.mWinnerIndex.empty()) Report(10, 7);
    // Slightly longer than the flight of 0.3 seconds, so the chips have arrived before
    // ChipsLandStep removes them.
    return 0.4;
}

double TXHGDNGameUI::ChipsLandStep(int32_t iStep) {
    const PotResult now = ReadResult(g_mNowResult);
    // Show index 0 is mine only when its entry says so; a spectator sees another player there.
    const bool bMine = Bool(ChipEntry(0), "bIsMe");
    for (size_t k = 0; k < now.mWinnerIndex.size(); ++k) {
        const int32_t w = now.mWinnerIndex[k];
        if (w >= 0 && static_cast<size_t>(w) < g_mPotWinChip.size()) {
            if (const auto& chip = g_mPotWinChip[static_cast<size_t>(w)]) {
                rt::Tween::killTweensOf(chip.get());
                if (chip->parent()) chip->parent()->removeChild(chip.get());
            }
        }
        if (!ValidIndex(w)) continue;
        // For a returned pot the record holds the player's full chip count, so it replaces the
        // shown count instead of being added to a running total.
        if (now.bIsBack) {
            if (w == 0 && bMine) {
                UpdateMyChip(now.Total(k));
            } else {
                UpdateTablePlayerChip(w, now.Total(k));
            }
            continue;
        }
        auto temp = KeptChildOf(g_mKeptChipTemps[static_cast<size_t>(w)], Seat(w), "chiptemp_mc");
        if (!temp) continue;
        // The text field itself holds the running total. If it reads "300" and this pot pays 200,
        // it becomes "500", so it must stay plain digits: anything else parses as 0 and the
        // earlier pots would be lost.
        if (auto txt = temp->childAs<rt::TextField>("Chip_mc.Value_txt"))
            txt->setText(std::to_string(ParseAmount(txt->text()) + now.Chip(k)));
        temp->setVisible(true);
    }
    if (now.bIsBack) {
        // Repeats what step 2 does for the first pot: if the next pot brings winning cards, the
        // controller is told now and the wait is longer.
        if (!g_mResultQueue.empty() && ReadResult(g_mResultQueue.front()).HasCards()) {
            Report(10, 0);
            return 0.6;
        }
        return 0.1;
    }
    // This is the landing step of the last pot, step 8 when there are two pots, so the lights of
    // all winners gathered so far come on together.
    if (iStep == g_iResultPotMax - 1) {
        for (int32_t i : g_mWinLightList) SetPlayerWinLightStatus(true, i);
    }
    for (int32_t w : now.mWinnerIndex) {
        if (ValidIndex(w)) tryCallMethod("SetPlayerLaurelEffect", {rt::Value(true), rt::Value(int64_t{w})});
    }
    return 0.3;
}

void TXHGDNGameUI::ShowResultHighlight(const rt::Value& mRecord) {
    const PotResult r = ReadResult(mRecord);
    Json hands = Json::array();
    for (const auto& codes : r.mWinHandCards) hands.push_back(Json(codes));
    // The board is marked with the first winner's cards, while each winner's hand is marked with
    // that winner's own list.
    SetWinPublicCardsMask(true, r.mWinPublicCards.empty() ? Json::array() : Json(r.mWinPublicCards[0]));
    SetWinPlayerHandCardsMask(true, Json(r.mWinnerIndex), hands);
}

// ---- the data handed over again ----------------------------------------------------------------

void TXHGDNGameUI::UpadteGameResult(const rt::Value& mResultList, const rt::Json& mChipChangeList) {
    g_bResultPause = true;
    std::vector<rt::Value> items = Items(mResultList);
    // Keep the record in progress and those not yet started.
    if (items.size() > g_mResultQueue.size()) {
        // The new list holds every pot, the queue only those not started, so d is the number
        // already started. With three pots and the second in progress the queue holds 1 and d is
        // 2; one record is dropped and the second pot comes first again, ready for
        // RecoverAnimeStep to take.
        const size_t d = items.size() - g_mResultQueue.size();
        if (d > 1) items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(d - 1));
    }
    g_mResultQueue = std::move(items);
    g_mChipChangeList = Copy(mChipChangeList);
    rt::Tween::killDelayedCallsTo(rt::CallKey{this, std::string(kStepKey)});
    RecoverAnimeStep();
}

// Rebuilds the picture for the new seating and picks the step to go on with. g_iResultStep names
// the next step here, since WinChipAnimeStep advances it before running one.
void TXHGDNGameUI::RecoverAnimeStep() {
    int32_t s = g_iResultStep;
    const int32_t M = g_iResultPotMax;
    // Ended or stopped: the steps stay ended until the next hand reset.
    if (s >= g_iResultEndStep) return;
    // From 4 on, step 3 has run and a pot was taken, so the record put back at the front of the
    // new list is taken again. Below 4 the queue is left untouched.
    if (s >= 4) {
        if (g_mResultQueue.empty()) {
            g_mNowResult = rt::Value();
        } else {
            g_mNowResult = g_mResultQueue.front();
            g_mResultQueue.erase(g_mResultQueue.begin());
        }
        if (MyEntryShows()) SetPlayerCardsAnimeStatus(0, "a0", true);
        ShowAllPlayerHandCards(true);
        for (int32_t i = 0; i < g_iAvatarMax; ++i) SetPlayerWinLightStatus(false, i);
        // Chips in flight are heading for positions that belonged to the old seating.
        RemoveWinChips();
        const PotResult now = ReadResult(g_mNowResult);
        if (!now.bIsBack) {
            if (now.HasCards()) ShowResultHighlight(g_mNowResult);
            SetWinnerCardStyleBG(Json(now.mWinnerIndex));
        }
        UpdatePotChipValue(now.iOverChips);
        if (now.iOverChips == 0) SetChipPotAnime(false, 0, false);
        if (s <= M) {
            // An interrupted pot is neither flown again nor added up: go on with the next one.
            if (s % 3 == 1) {
                if (!now.bIsBack) {
                    for (int32_t w : now.mWinnerIndex) {
                        if (std::find(g_mWinLightList.begin(), g_mWinLightList.end(), w) ==
                            g_mWinLightList.end())
                            g_mWinLightList.push_back(w);
                    }
                }
                s += 2;
            } else if (s % 3 == 2) {
                s += 1;
            }
        } else {
            // Past the step with the amounts, its counters may stand at the old seats, so they are
            // hidden and the remaining steps go on unchanged.
            for (int32_t i = 0; i < g_iAvatarMax; ++i) SetWinChipAnimeStatus(false, i);
        }
    } else {
        if (MyEntryShows()) SetPlayerCardsAnimeStatus(0, "a0", true);
        // Only when step 2 has already run are the hands open and need showing again; earlier, the
        // coming steps do it.
        if (s == 3) ShowAllPlayerHandCards(true);
    }
    // The pause must be lifted before the call below, which would otherwise run one step and
    // schedule no other.
    g_bResultPause = false;
    g_iResultStep = s;
    WinChipAnimeStep();
}

void TXHGDNGameUI::UpdateMyResultChip(int32_t iIndex, int64_t iChips, bool bKeep) {
    if (!g_mChipChangeList.is_array() || g_mChipChangeList.empty()) return;
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= g_mChipChangeList.size() ||
        !g_mChipChangeList[static_cast<size_t>(iIndex)].is_object()) {
        DebugMsg("Proc == UpdateMyResultChip Error : No Entry " + std::to_string(iIndex));
        return;
    }
    Json& entry = g_mChipChangeList[static_cast<size_t>(iIndex)];
    // Stored even when nothing is redrawn, because the experience step takes the chip count from
    // this entry.
    entry["iChip"] = iChips;
    // Greater than M + 1 in the step numbering means the experience step has run and the winnings
    // are already in my count. Before that they are held back: 5000 chips with 1200 won show as
    // 3800 until that step shows 5000.
    if (g_iResultStep > g_iResultPotMax + 1) {
        UpdateMyChip(iChips);
    } else if (!bKeep) {
        // The winnings still to be shown come on at the experience step.
        UpdateMyChip(iChips - Int(entry, "iTotalWinBack"));
    }
}

// ---- highlights, lights and counters -----------------------------------------------------------

void TXHGDNGameUI::SetWinnerCardStyleBG(const rt::Json& mWinners) {
    const std::vector<int32_t> winners = Ints(mWinners);
    // No winners means reset: the seat backgrounds return to their first frame and the hand-type
    // labels are not touched.
    if (winners.empty()) {
        for (int32_t i = 0; i < kSeatsMax; ++i) {
            if (auto bg = KeptChildOf(g_mKeptSeatBGs[static_cast<size_t>(i)], Seat(i), "PlayerBG_mc"))
                bg->gotoAndStop(1);
        }
        return;
    }
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        const int32_t p = LayoutPos(i);
        auto label = ItemClip(g_mKeptCardStyles, "CardStyle", p);
        if (!label) continue;
        const std::string key = Str(ChipEntry(i), "sHandCardsType");
        auto win = label->childAs<rt::MovieClip>("WinAnime_mc");
        auto type = win ? win->childAs<rt::MovieClip>("Type_mc") : nullptr;
        auto style = label->childAs<rt::MovieClip>("Style_mc");
        const bool bShown = label->visible() && !key.empty();
        if (std::find(winners.begin(), winners.end(), i) != winners.end()) {
            if (!bShown || !win) continue;
            if (type) ShowLabel(*type, key);
            // A win animation that has left its first frame is not started again, so a player
            // winning several pots keeps it running.
            if (win->currentFrame() == 1) {
                win->gotoAndPlay(2);
                if (style) style->gotoAndStop(1);
            }
        } else {
            // A player who did not win this pot loses the win animation of an earlier one and gets
            // the plain hand-type label back.
            if (win) win->gotoAndStop(1);
            if (type) type->gotoAndStop(1);
            if (bShown && style) ShowLabel(*style, key);
        }
    }
}

void TXHGDNGameUI::SetWinPublicCardsMask(bool bOn, const rt::Json& mCards) {
    const std::vector<std::string> codes = Strs(mCards);
    for (int32_t i = 0; i < kBoardCards; ++i) {
        auto card = KeptChild(g_mKeptBoard, "PublicCard", i);
        if (!card) continue;
        auto face = KeptChildOf(g_mKeptBoardFaces[static_cast<size_t>(i)], card, "Card_mc");
        auto mask = face ? face->childAs<rt::MovieClip>("Mask_mc") : nullptr;
        // The label of the face's current frame is the card code that is compared. With the mask
        // on and no codes given, nothing matches and the whole board is dimmed.
        const bool bClear = !bOn || (face && Has(codes, face->currentLabel()));
        if (mask) mask->gotoAndStop(bClear ? 1 : 2);
        // Mask frame 1 is clear and 2 is dimmed. The card clip follows it: matching cards play
        // from "scale", the others stop at "end", and switching off returns all to "start".
        if (!bOn) {
            card->gotoAndStop(rt::Value("start"));
        } else if (bClear) {
            card->gotoAndPlay(rt::Value("scale"));
        } else {
            card->gotoAndStop(rt::Value("end"));
        }
    }
}

void TXHGDNGameUI::SetWinPlayerHandCardsMask(bool bOn, const rt::Json& mWinners,
                                             const rt::Json& mCards, bool) {
    const std::vector<int32_t> winners = Ints(mWinners);
    std::vector<std::vector<std::string>> codes = CodeLists(mCards);
    const auto items = TableItem();
    // A pair hidden and untouched since its reset (first pictures, no label, masks lifted, full
    // size) would only have both masks dimmed: that is owed until it shows, and the marks stay.
    const ClipMarks shown = g_mPairShownClear;
    const ClipMarks lifted = g_mPairMaskClear;
    // The marks are copied before they are dropped, because the loop still has to know which pairs
    // were untouched before this call.
    if (bOn) {
        Unmark(g_mPairShownClear);
        Unmark(g_mPairMaskClear);
    }
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        const int32_t p = LayoutPos(i);
        // A pair whose masks the last lifting left as they are changes nothing.
        if (!bOn && MarkStays(g_mPairMaskClear, p, items.get())) {
            // Lifting the masks settles a dimming that was still owed to a hidden pair; left
            // standing, it could be applied later to a pair that should be clear.
            Unmark(g_mPairDimOwed, p);
            if (i == 0) {
                SetMyHandCardsMask(false, 0);
                SetMyHandCardsMask(false, 1);
            }
            continue;
        }
        auto pair = ItemClip(g_mKeptShowCards, "ShowCard", p);
        if (!pair) continue;
        if (bOn && !pair->visible() && MarkStays(shown, p, items.get()) &&
            MarkStays(lifted, p, items.get())) {
            // The marks were dropped for all pairs above, so a pair that is skipped gets its own
            // back, along with the note that its dimming is still due.
            MarkClear(g_mPairShownClear, p, *pair);
            MarkClear(g_mPairMaskClear, p, *pair);
            MarkClear(g_mPairDimOwed, p, *pair);
            continue;
        }
        // The masks are set below.
        Unmark(g_mPairDimOwed, p);
        // An earlier highlight may still be growing this pair and would overwrite the scale set
        // below.
        rt::Tween::killTweensOf(pair.get());
        const auto at = std::find(winners.begin(), winners.end(), i);
        // j finds the winner's card list by its place among the winners. For a player who did not
        // win it equals the number of winners, and the test against end() keeps it from being
        // used.
        const size_t j = static_cast<size_t>(at - winners.begin());
        bool bAnyClear = false;
        for (int32_t k = 0; k < 2; ++k) {
            auto card = pair->childAs<rt::MovieClip>(Indexed("Card", k));
            auto mask = card ? card->childAs<rt::MovieClip>("Mask_mc") : nullptr;
            const bool bClear = !bOn || (card && at != winners.end() && j < codes.size() &&
                                         Has(codes[j], card->currentLabel()));
            if (mask) mask->gotoAndStop(bClear ? 1 : 2);
            // The pair's size follows its second card.
            const double scale = bOn && bClear ? 0.6 : 1;
            pair->setScaleX(scale);
            pair->setScaleY(scale);
            bAnyClear = bAnyClear || (bOn && bClear);
        }
        // One matching card is enough to enlarge the pair. It grows from 0.6 when the second card
        // matches, and from 1 when only the first does.
        if (bAnyClear) rt::Tween::to(pair, 0.5, {{"scaleX", 1.2}, {"scaleY", 1.2}}, ElasticOut(ezOwnerKey()));
        if (!bOn && i == 0) {
            SetMyHandCardsMask(false, 0);
            SetMyHandCardsMask(false, 1);
        }
        if (!bOn) MarkClear(g_mPairMaskClear, p, *pair);
    }
}

void TXHGDNGameUI::SetPlayerWinLightStatus(bool bOn, int32_t iIndex) {
    auto light = ValidIndex(iIndex)
                     ? KeptChildOf(g_mKeptWinLights[static_cast<size_t>(iIndex)], Seat(iIndex), "WinLight_mc")
                     : nullptr;
    if (!light) return;
    // Going back to the first frame before playing makes a light that is already on start over.
    light->gotoAndStop(1);
    if (bOn) light->gotoAndPlay(2);
    light->setVisible(bOn);
}

void TXHGDNGameUI::SetWinChipAnimeStatus(bool bOn, int32_t iIndex, int64_t iChips) {
    if (!ValidIndex(iIndex)) return;
    const size_t at = static_cast<size_t>(iIndex);
    auto anime = SeatAnime(iIndex);
    auto counter = KeptChildOf(g_mKeptWinChips[at], anime, "WinChip_mc");
    if (!counter) return;
    // A fade left from the previous showing would otherwise run on and hide the new amount.
    rt::Tween::killTweensOf(counter.get());
    if (auto exp = KeptChildOf(g_mKeptWinExps[at], anime, "WinExp_mc")) {
        exp->setVisible(false);
    } else if (auto other = anime->child("WinExp_mc")) {
        other->setVisible(false);
    }
    // Zero, a negative amount and one too long for the places all end as empty text, which hides
    // the counter.
    const std::string places = bOn && iChips > 0 ? DisplayWinChipNumber(iChips) : "";
    counter->setVisible(!places.empty());
    if (places.empty()) return;
    counter->setAlpha(1);
    counter->setScaleX(0.5);
    counter->setScaleY(0.5);
    const double b = static_cast<double>(std::count(places.begin(), places.end(), 'X'));
    for (int32_t d = 0; d < kWinPlaces; ++d) {
        auto num = counter->childAs<rt::MovieClip>(Indexed("Num", d));
        if (!num) continue;
        ShowLabel(*num, std::string("n") + places[static_cast<size_t>(d)]);
        // Places are 17 apart, and each blank moves the row left by half a place to keep the
        // visible part centred. 1500 has three blanks: the sign lands at -30.5 and the last digit
        // at 37.5, with the same middle of 3.5 as a full row from -56 to 63.
        num->setX(-56 + 17 * d - 8.5 * b);
    }
    auto dot0 = counter->child("Dot0_mc");
    auto dot1 = counter->child("Dot1_mc");
    if (dot0) {
        dot0->setX(20 - 8.5 * b);
        // The dots separate thousands and millions. Fewer than four blanks means at least four
        // digits, so the first shows; no blanks means seven or eight digits, so the second shows
        // as well.
        dot0->setVisible(b < 4);
    }
    if (dot1) {
        dot1->setX(-31 - 8.5 * b);
        dot1->setVisible(b == 0);
    }
    rt::Tween::to(counter, 1, {{"scaleX", 0.8}, {"scaleY", 0.8}}, ElasticOut(ezOwnerKey()));
    // During a showdown the next step hides the counter after 3 seconds, before this delay is
    // over; the fade takes effect where no such call comes.
    rt::Tween::to(counter, 0.3, {{"scaleX", 0.5}, {"scaleY", 0.5}, {"alpha", 0}},
                  Linear(ezOwnerKey(), 4.5));
}

void TXHGDNGameUI::SetWinEXPAnimeStatus(bool bOn, int32_t iIndex, int64_t iEXP, int64_t iChips,
                                        bool bIsMe) {
    if (!ValidIndex(iIndex)) return;
    auto counter = KeptChildOf(g_mKeptWinExps[static_cast<size_t>(iIndex)], SeatAnime(iIndex), "WinExp_mc");
    if (counter) rt::Tween::killTweensOf(counter.get());
    // The chip count is brought up to date before the counter is checked, so it is right even when
    // the seat has no experience counter or nothing was earned. 0 is a real count; only a negative
    // value means no change.
    if (bIsMe && iIndex == 0) {
        SetMyAllInStatus(false);
        if (iChips > -1) UpdateMyChip(iChips);
    } else if (iChips > -1) {
        UpdateTablePlayerChip(iIndex, iChips);
    }
    if (!counter) return;
    const std::string places = bOn && iEXP > 0 ? DisplayEXPNumber(iEXP) : "";
    counter->setVisible(!places.empty());
    if (places.empty()) return;
    counter->setX(11);
    counter->setY(12);
    counter->setAlpha(1);
    for (int32_t d = 0; d < kExpPlaces; ++d) {
        auto num = counter->childAs<rt::MovieClip>(Indexed("Num", d));
        if (!num) continue;
        const char c = places[static_cast<size_t>(d)];
        // A blank place uses the label "nn" here, not the "nX" of the win counter.
        ShowLabel(*num, c == 'X' ? std::string("nn") : std::string("n") + c);
    }
    rt::Tween::to(counter, 0.5, {{"y", 0}}, Linear(ezOwnerKey()));
    // The fade starts after 1.8 seconds while the step lasts 1.3, so it plays into the steps that
    // follow.
    rt::Tween::to(counter, 0.3, {{"alpha", 0}}, Linear(ezOwnerKey(), 1.8));
}

void TXHGDNGameUI::RaceShowOutAnime(const std::vector<int32_t>& mList) {
    if (!IsMatchTable()) return;
    auto mark = [this](int32_t i) {
        auto anime = ValidIndex(i) ? SeatAnime(i) : nullptr;
        return anime ? anime->childAs<rt::MovieClip>("RaceOutAnime_mc") : nullptr;
    };
    // An empty list does not mean nothing to do: it puts every mark back to its first frame. The
    // end of the run and the reset use it that way.
    if (mList.empty()) {
        for (int32_t i = 0; i < g_iAvatarMax; ++i) {
            if (auto out = mark(i)) out->gotoAndStop(1);
        }
        return;
    }
    for (int32_t i : mList) {
        if (auto out = mark(i)) out->gotoAndPlay(2);
    }
}

// ---- my own win effects ------------------------------------------------------------------------

void TXHGDNGameUI::SetMyWinAnime(bool bShow, int32_t iKind, int64_t, bool bFlag) {
    auto effects = Clip("MyWinAnime_mc");
    if (!effects) return;
    // All effects are rewound first, so changing from one kind to another leaves no earlier one
    // playing.
    for (int32_t k = 0; k < 5; ++k) {
        if (auto eff = effects->childAs<rt::MovieClip>(Indexed("Eff", k))) eff->gotoAndStop(1);
    }
    if (bShow && iKind == 4) {
        auto banner = [this](const std::string& name) {
            return childAs<rt::TextField>("MyWinAnime_mc.Eff4_mc.Coin_mc." + name);
        };
        // Every text is blanked first, since fewer than four new ones would leave old lines
        // standing.
        for (const char* name : {"show_txt_0", "show_txt_1", "show_txt_2", "show_txt_3", "show_txt_FH"}) {
            if (auto txt = banner(name)) txt->setText("");
        }
        const std::vector<std::string> texts =
            g_mTXHParam ? g_mTXHParam->iGotbanners : std::vector<std::string>();
        for (size_t i = 0; i < texts.size() && i < 4; ++i) {
            // With the flag set the third text goes to its own field and show_txt_2 stays empty.
            const std::string name = bFlag && i == 2 ? "show_txt_FH" : "show_txt_" + std::to_string(i);
            if (auto txt = banner(name)) txt->setText(texts[i]);
        }
    }
    if (bShow && iKind >= 0 && iKind <= 4) {
        if (auto eff = effects->childAs<rt::MovieClip>(Indexed("Eff", iKind))) eff->gotoAndPlay(2);
    }
    effects->setVisible(bShow);
}

// ---- helpers -----------------------------------------------------------------------------------

void TXHGDNGameUI::MakePotWinChips() {
    // The old chips must leave the screen before the list is overwritten, or they would stay there
    // with nothing left to remove them.
    RemoveWinChips();
    g_mPotWinChip.assign(static_cast<size_t>(g_iAvatarMax), nullptr);
    auto domain = rt::ApplicationDomain::current();
    for (auto& chip : g_mPotWinChip) {
        try {
            // If the symbol cannot be built or is no movie clip, the slot stays null; the flight
            // step passes over it and the winner is still paid.
            chip = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kWinChipSymbol));
        } catch (const std::exception& e) {
            DebugMsg("Proc == MakePotWinChips Error : " + std::string(e.what()));
        }
        if (!chip) continue;
        chip->stop();
        // The chips cross the table above other clips and must not take the mouse from them.
        chip->setMouseEnabled(false);
        chip->setMouseChildren(false);
    }
}

// Takes the chips off the screen but keeps the clips in the list, so the next flight can use them
// again.
void TXHGDNGameUI::RemoveWinChips() {
    for (const auto& chip : g_mPotWinChip) {
        if (!chip) continue;
        rt::Tween::killTweensOf(chip.get());
        if (chip->parent()) chip->parent()->removeChild(chip.get());
    }
}

void TXHGDNGameUI::EmptyNowResult() { EmptyRecord(g_mNowResult); }

TXHGDNGameUI::MySeatState TXHGDNGameUI::MySeatNow() const {
    MySeatState out;
    auto* owner = parent();
    // Without a parent or a record the default state is returned, so callers need no check of
    // their own.
    if (!owner) return out;
    const rt::Value held = owner->getProperty("g_mMyDataTmp");
    // The table's own record is read as it is; another record by its field names.
    if (const auto* me = dynamic_cast<const TXHGPlayerData*>(held.objectPtr())) {
        out.iSeatID = me->iSeatID;
        out.sStatus = me->sStatus;
        out.sFinalBetAction = me->sFinalBetAction;
    } else if (auto* other = held.objectPtr()) {
        out.iSeatID = other->getProperty("iSeatID").toInt();
        out.sStatus = other->getProperty("sStatus").toString();
        out.sFinalBetAction = other->getProperty("sFinalBetAction").toString();
    }
    return out;
}

bool TXHGDNGameUI::MyEntryShows() const {
    const Json& entry = ChipEntry(0);
    // True only when show index 0 is my own entry and its cards are not to be kept hidden. A
    // missing entry gives false.
    return Bool(entry, "bIsMe") && !Bool(entry, "bNoShowCard");
}

bool TXHGDNGameUI::IsMatchTable() const {
    return g_mTXHParam && (g_mTXHParam->sTableType == "txhrace" || g_mTXHParam->sTableType == "txhguild");
}

const rt::Json& TXHGDNGameUI::ChipEntry(int32_t iIndex) const {
    static const Json kNothing = Json::object();
    // A list shorter than the seats: a missing entry counts as nothing won.
    if (iIndex < 0 || !g_mChipChangeList.is_array() ||
        static_cast<size_t>(iIndex) >= g_mChipChangeList.size())
        return kNothing;
    // The reference points into the list itself, so it must not be held across anything that
    // replaces or changes g_mChipChangeList.
    const Json& entry = g_mChipChangeList[static_cast<size_t>(iIndex)];
    return entry.is_object() ? entry : kNothing;
}

void TXHGDNGameUI::ClearRunningTotals() {
    for (int32_t i = 0; i < kSeatsMax; ++i) {
        auto temp = KeptChildOf(g_mKeptChipTemps[static_cast<size_t>(i)], Seat(i), "chiptemp_mc");
        if (!temp) continue;
        // The text is set to "0" and not just hidden, because the next pot's chips are added to
        // it.
        if (auto txt = temp->childAs<rt::TextField>("Chip_mc.Value_txt")) txt->setText("0");
        temp->setVisible(false);
    }
}

void TXHGDNGameUI::ResetResultUI() {
    // The clock is stopped first, so no pending step can run on the lists cleared below.
    SetResultAnimeProc(false);
    // Steps stopped before the winnings leave partial totals the next showdown would add to.
    ClearRunningTotals();
    g_mResultQueue.clear();
    g_mChipChangeList = Json::array();
    g_mWinLightList.clear();
    // Lifts a pause left by UpadteGameResult when it found the steps already ended; otherwise the
    // next showdown would halt after its first step.
    g_bResultPause = false;
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        SetPlayerWinLightStatus(false, i);
        SetWinChipAnimeStatus(false, i);
        SetWinEXPAnimeStatus(false, i);
        tryCallMethod("SetPlayerLaurelEffect", {rt::Value(false), rt::Value(int64_t{i})});
    }
    SetWinnerCardStyleBG();
    SetWinPlayerHandCardsMask(false);
    SetWinPublicCardsMask(false);
    SetMyWinAnime(false);
    RaceShowOutAnime({});
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGDNGameUI::BindResultMembers(rt::ClassBinder<TXHGDNGameUI>& b) {
    using C = TXHGDNGameUI;
    const rt::Value none;
    // The values in braces fill the last parameters when a caller by name leaves them out. For
    // SetWinEXPAnimeStatus they are 0, -1 and false: no experience, and the chip count left as it
    // is.
    b.method("SetResultAnimeProc", &C::SetResultAnimeProc, {none, none})
        .method("UpadteGameResult", &C::UpadteGameResult)
        .method("UpdateMyResultChip", &C::UpdateMyResultChip, {false})
        .method("SetMyWinAnime", &C::SetMyWinAnime, {int64_t{0}, int64_t{0}, false})
        .method("SetWinnerCardStyleBG", &C::SetWinnerCardStyleBG, {none})
        .method("SetWinPublicCardsMask", &C::SetWinPublicCardsMask, {none})
        .method("SetWinPlayerHandCardsMask", &C::SetWinPlayerHandCardsMask, {none, none, false})
        .method("SetPlayerWinLightStatus", &C::SetPlayerWinLightStatus)
        .method("SetWinChipAnimeStatus", &C::SetWinChipAnimeStatus, {int64_t{0}})
        .method("SetWinEXPAnimeStatus", &C::SetWinEXPAnimeStatus, {int64_t{0}, int64_t{-1}, false});
}

}  // namespace modules::poker
