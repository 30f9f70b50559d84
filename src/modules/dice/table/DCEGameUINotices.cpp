// The controller's histories and notices: the draw history and the own win history built from
// the server's lists, the time text of their rows, the draw-history query and answer, the system
// message, the activity prize notice and the bet record that fills the bet-record bar. None of
// them changes the round.
#include <cmath>
#include <exception>

#include "OrbAPI/PacketReader.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"

namespace modules::dice {

namespace {

// Keeps empty parts and returns at least one element: "a::b" gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

bool Contains(const std::string& s, const std::string& part) {
    // An empty part counts as not found. Without the test find would match it at position 0, and a
    // blank language text would fit every title.
    return !part.empty() && s.find(part) != std::string::npos;
}

// The whole number a language text holds, or nullopt.
std::optional<int64_t> UnitOf(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    // At least one digit must follow the leading blanks.
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
    int64_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // A number too large for int64 gives no value at all, unlike the reading in DoExchangeBet,
        // which keeps the digits so far.
        if (n > (INT64_MAX - 9) / 10) return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

// A full bar for an exact positive multiple of the unit, else what is left over.
int64_t BarValue(int64_t iRecord, int64_t iUnit) {
    // With a unit of 5000000, a record of 10000000 gives 5000000 (full), 7000000 gives 2000000,
    // and 0 gives 0. The unit must not be zero, which the caller checks for its language value.
    if (iRecord % iUnit == 0) return iRecord > 0 ? iUnit : 0;
    return iRecord % iUnit;
}

}  // namespace

// ---- the histories -----------------------------------------------------------------------------

void DCEGameUI::NoteLongHistory(const rt::Json& mPktObj, std::string_view sKey) {
    // The strict reader that builds the rows has no line of its own for a list cut short.
    if (!mPktObj.is_object()) return;
    const auto it = mPktObj.find(std::string(sKey));
    // A missing list is passed over here and left to the strict reader.
    if (it == mPktObj.end()) return;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // The result is dropped, as the call is made for the log line about a list longer than the
    // rows shown.
    r.Head(*it, kHistoryRowsShown, sKey);
}

// Builds the rows in a local list and moves them in once every row has passed. An exception on the
// way is logged and returned as false, so the list is replaced whole or not at all.
bool DCEGameUI::SetOpenPrizeRecord(const rt::Json& mPktObj) {
    try {
        // A row that cannot be built leaves the history as it was.
        OrbAPI::PacketReader r = OrbAPI::PacketReader::Strict(mPktObj, "SetOpenPrizeRecord");
        NoteLongHistory(mPktObj, "draw_times");
        std::vector<DCEGOpenPrizeData> rows = DCEReadOpenPrizeList(r);
        // Each row must hold exactly iDiceMax dice, and a single row that does not rejects the
        // whole list.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].iDicePoint.size() != static_cast<size_t>(g_mDCEParam->iDiceMax))
                throw std::runtime_error("draw_dice[" + std::to_string(i) + "] is not three dice");
        g_mDCEParam->mOpenPrizeData = std::move(rows);
        return true;
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == SetOpenPrizeRecord Error : " + std::string(e.what()));
        return false;
    }
}

// Works like SetOpenPrizeRecord for the own wins: same strict reading, same dice check, and the
// old list stays on failure.
bool DCEGameUI::SetGetPrizeRecord(const rt::Json& mPktObj) {
    try {
        OrbAPI::PacketReader r = OrbAPI::PacketReader::Strict(mPktObj, "SetGetPrizeRecord");
        NoteLongHistory(mPktObj, "award_times");
        std::vector<DCEGGetPrizeData> rows = DCEReadGetPrizeList(r);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].iDice.size() != static_cast<size_t>(g_mDCEParam->iDiceMax))
                throw std::runtime_error("award_dice[" + std::to_string(i) + "] is not three dice");
        g_mDCEParam->mGetPrizeData = std::move(rows);
        return true;
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == SetGetPrizeRecord Error : " + std::string(e.what()));
        return false;
    }
}

// Mode 1 leaves the format to DCEHistoryTime. Any other mode joins the colon-separated parts
// itself: "05:17:12:30:45" becomes "05/17 12:30:45".
std::string DCEGameUI::GetRoundTimeInfo(int32_t iMode) {
    const std::string& t = g_mDCEParam->sRoundTime;
    if (t.empty()) return {};
    if (iMode == 1) return DCEHistoryTime(t);
    const auto f = Split(t, ':');
    // A part that is not there reads as empty instead of indexing past the end, so a short time
    // text still gives a string with its separators.
    auto at = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    return at(0) + "/" + at(1) + " " + at(2) + ":" + at(3) + ":" + at(4);
}

void DCEGameUI::Pkt_GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL() {
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_ACTION_QUERY_DRAW_HISTORY_PL},
                       {"hst_id", g_mMyData->iHstID}});
}

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_DRAW_HISTORY_PL(const rt::Json& mPktObj) {
    // Redraws only after new rows were accepted, so a rejected answer leaves the display alone.
    if (SetOpenPrizeRecord(mPktObj)) UpdateOpenPrizeUIData();
}

// ---- the system message ------------------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_GAMEPLAY_SYS_MSG_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    SetGameSystemMsg(r.Text("msg"));
}

// A text starting with "@" is a code and is never displayed itself. Other texts, the empty one
// included, go to the main loop's real-time message.
void DCEGameUI::SetGameSystemMsg(const std::string& sMsg) {
    if (!sMsg.empty() && sMsg[0] == '@') {
        // The code runs to the next "@", or to the end if there is none: in "@-101@" the second
        // mark is at 5, so four characters, "-101", are taken.
        const size_t end = sMsg.find('@', 1);
        const std::string code =
            sMsg.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        // Codes other than this one are dropped without a message.
        if (code == "-101" && HasLanguage())
            ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(GameText("GameMsg13")), 0);
        return;
    }
    if (auto shell = ezGetMainLoop()) shell->tryCallMethod("SetRealTimeMsg", {rt::Value(sMsg)});
}

// ---- the activity prize notice -----------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_NTF_ACTIVITY_PL(const rt::Json& mPktObj) {
    if (!HasLanguage()) return;
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    const std::string title = r.Text("activity_title");
    // Titles without this mark are ignored, so no prize window opens for them.
    if (title.find("=DCE") == std::string::npos) return;
    const int32_t code = g_mDCEParam->iGameCode;
    int32_t tier = 0;
    if (code == 1) {
        tier = Contains(title, GameText("GameMsg35")) ? 2 : 0;
    } else if (code == 0 || code == 2) {
        const auto tiers = Split(GameText("GameMsg28"), '=');
        auto has = [&](size_t i) { return i < tiers.size() && Contains(title, tiers[i]); };
        // The highest index is tested first, so a title that holds several of the names gets the
        // highest tier. With no match the tier is 2, not 0.
        tier = has(2) ? 2 : has(1) ? 1 : has(0) ? 0 : 2;
    }
    // The field "msg" holds JSON as text, and the prize is the "msg" inside that, hence the two
    // steps.
    const rt::Json inner = r.JsonText("msg");
    const std::string prize = r.Inner(inner, "msg").Text("msg");
    SetActivityPrizeUIStatus(true, tier, prize);
}

// ---- the bet-record bar ------------------------------------------------------------------------

void DCEGameUI::Pkt_SRV2GCT_RSP_MULTIPLE_INFO_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, [this](const std::string& s) { GameDebugMsg(s); });
    // Only answers of this type feed the bar, and the language texts are needed for the unit
    // below.
    if (r.Int("info_type") != 6 || !HasLanguage()) return;
    DCEParam& p = *g_mDCEParam;
    const rt::Json& infos = r.Array("infos");
    const rt::Json* mine = nullptr;
    // The first entry for this game is used, and entries that are not objects are skipped. If none
    // fits, the bar and its values stay unchanged.
    for (const rt::Json& info : infos)
        if (info.is_object() && info.contains("game_type") && info["game_type"] == "DCE") {
            mine = &info;
            break;
        }
    if (!mine) return;
    const int64_t record = r.Inner(*mine, "infos").Int("prize");
    // Game code 1 has a fixed unit, the others read theirs from the language text.
    std::optional<int64_t> unit =
        p.iGameCode == 1 ? std::optional<int64_t>(5000000) : UnitOf(GameText("GameMsg29"));
    // Without a usable unit the bar stays as it was.
    if (!unit || *unit <= 0)
        return GameDebugMsg("Proc == Pkt_SRV2GCT_RSP_MULTIPLE_INFO_PL : No Unit");
    p.iBetRecord = record;
    p.iBarValue = BarValue(record, *unit);
    // For game code 1 the two values differ by their unit: a record of 12000000 gives 2000000 for
    // the bar and 12000000 for the rule value.
    p.iRuleBarValue = p.iGameCode == 1 ? BarValue(record, 50000000) : p.iBarValue;
    auto bar = ViewAt("DNInfo_mc.BetBar_mc");
    auto mask = ViewAt("DNInfo_mc.BetBar_mc.BarMask_mc");
    // The values above are already stored at this point, so they are kept even when the views are
    // missing.
    if (!bar || !mask)
        return GameDebugMsg("Proc == Pkt_SRV2GCT_RSP_MULTIPLE_INFO_PL : No BetBar_mc");
    // A growth still running would go on writing its own scale over the one set below.
    if (g_mBetBarGrowth) g_mBetBarGrowth->kill();
    g_mBetBarGrowth.reset();
    // The filled share of the bar: 2000000 of 5000000 is 0.4.
    const double scale = static_cast<double>(p.iBarValue) / static_cast<double>(*unit);
    // Only a hidden bar grows from zero. One already on screen jumps to its new scale.
    if (bar->visible()) {
        mask->setScaleY(scale);
        return;
    }
    bar->setVisible(true);
    mask->setScaleY(0);
    if (!g_mBetBarScale) g_mBetBarScale = std::make_shared<DCEGCountValue>();
    // The count object is reused between runs, so it must start from 0 again.
    g_mBetBarScale->value = 0;
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = ezOwnerKey();
    // The tween's callbacks hold the mask weakly. They do not keep it alive, and they do nothing
    // once it is gone.
    std::weak_ptr<rt::DisplayObject> weakMask = mask;
    o.onUpdate = [value = g_mBetBarScale, weakMask] {
        if (auto m = weakMask.lock()) m->setScaleY(value->value);
    };
    // Sets the computed scale itself at the end, so the final state does not depend on the last
    // update step.
    o.onComplete = [weakMask, scale] {
        if (auto m = weakMask.lock()) m->setScaleY(scale);
    };
    g_mBetBarGrowth = rt::Tween::to(g_mBetBarScale, 0.3, {{"value", scale}}, o);
}

}  // namespace modules::dice
