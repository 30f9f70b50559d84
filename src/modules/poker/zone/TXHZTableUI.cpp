/*
 * Runs the table list screen: it keeps the tables of the current zone, sorts and filters them,
 * draws one row clip per shown table and reports touches through a single callback.
 * SetZoneListData comes first, because it loads the language lists, the bet options and the
 * suggested blind that SetTableListData and the rows then use. From there ApplyTab sorts the
 * shared list, copies the visible records to g_mShowList, and has ShowRows draw them and
 * RebuildGesture make them scroll and listen. The listening switches remember their state, so
 * listeners go on and come off in pairs.
 */
#include "modules/poker/zone/TXHZTableUI.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "GameLinkData/ZoneParam.h"
#include "OrbAPI/PacketReader.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZTableUI", TXHZTableUI);

namespace {

using Rows = std::vector<std::shared_ptr<TXHZTableListParam>>;
using Rec = std::shared_ptr<TXHZTableListParam>;


// Until a language table is present; the big blinds are one fewer than the names.
const std::vector<std::string> kBuiltInBigBlinds = {"4",   "10",  "20",   "40",  "100",
                                                    "200", "400", "1000", "2000"};
// Names and bring-in ranges are looked up by the same blind index, so the two lists must stay in
// step.
const std::vector<std::string> kBuiltInNames = {"5/10",    "5/10",     "10/20",     "20/40",
                                                "50/100",  "100/200",  "200/400",   "500/1000",
                                                "1000/2000", "2000/4000"};
const std::vector<std::string> kBuiltInBringMoney = {
    "80~400",     "200~1000",   "400~2000",     "800~4000",     "2000~10000",
    "4000~20000", "8000~40000", "20000~100000", "40000~200000", "80000-400000"};

// Keeps empty pieces: "a==b" split at '=' gives "a", "" and "b", and an empty text gives one empty
// entry. Positions matter because the callers use them as blind indexes.
std::vector<std::string> SplitAt(const std::string& s, char c) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(c, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A whole number read from a text's leading digits (none: nothing).
std::optional<int64_t> Whole(const std::string& s) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
    int64_t n = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') break;
        // Stops before the multiplication could overflow: n is at most 2^50 here, so ten times
        // that plus a digit still fits in 64 bits. Further digits are dropped.
        if (n > (int64_t{1} << 50)) break;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// Compares IDs as numbers, since as text "10" would sort before "9".
int64_t TableNumber(const Rec& r) {
    return Whole(r->sZoneTableID).value_or(0);
}

// Stable: records equal in the keys keep the order they had.
void PlayersOrderA(Rows& rows) {
    // Fullest tables first, the higher blind index first among equals. As (players, blind), the
    // rows (2,0) (9,1) (9,3) (0,2) become (9,3) (9,1) (2,0) (0,2).
    std::stable_sort(rows.begin(), rows.end(), [](const Rec& a, const Rec& b) {
        if (a->iPlayers != b->iPlayers) return a->iPlayers > b->iPlayers;
        return a->iBlind > b->iBlind;
    });
    // Moves blind index 0 to the end without disturbing the rest, so the example ends as (9,3)
    // (9,1) (0,2) (2,0).
    std::stable_partition(rows.begin(), rows.end(), [](const Rec& r) { return r->iBlind != 0; });
}

// Emptiest occupied tables first, then tables with nobody seated, then those with blind index 0.
// As (players, blind), the rows (0,2) (2,0) (5,1) (9,3) end as (5,1) (9,3) (0,2) (2,0).
void PlayersOrderB(Rows& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Rec& a, const Rec& b) {
        if (a->iPlayers != b->iPlayers) return a->iPlayers < b->iPlayers;
        return a->iBlind > b->iBlind;
    });
    std::stable_partition(rows.begin(), rows.end(), [](const Rec& r) { return r->iPlayers != 0; });
    // Must run last: the later partition is the stronger key, so a blind index 0 table goes behind
    // even an empty table of another blind.
    std::stable_partition(rows.begin(), rows.end(), [](const Rec& r) { return r->iBlind != 0; });
}

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<T>(o);
}

void Frame(const std::shared_ptr<rt::DisplayObject>& o, const rt::Value& f) {
    if (auto mc = As<rt::MovieClip>(o)) mc->gotoAndStop(f);
}

void Text(const std::shared_ptr<rt::DisplayObject>& o, const std::string& s) {
    if (auto t = As<rt::TextField>(o)) t->setText(s);
}

std::shared_ptr<rt::DisplayObject> In(const std::shared_ptr<rt::DisplayObject>& o,
                                      const std::string& name) {
    auto c = As<rt::DisplayObjectContainer>(o);
    return c ? c->getChildByName(name) : nullptr;
}

// The number after `prefix` in a control's name, or -1.
int32_t NumberAfter(const rt::Event& e, std::string_view prefix) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return -1;
    const std::string& name = target->name();
    // A name that is only the prefix carries no number. "Fun1_btn" with prefix "Fun" leaves
    // "1_btn", from which Whole reads 1.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
    const auto n = Whole(name.substr(prefix.size()));
    // A number of 1000 or more counts as no number, which also keeps the cast in range.
    return n && *n < 1000 ? static_cast<int32_t>(*n) : -1;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

TXHZTableUI::TXHZTableUI() : domain_(rt::ApplicationDomain::current()) {
    stop();
    g_mBlindOptParam = kBuiltInBigBlinds;
    g_mBlindOptName = kBuiltInNames;
    g_mBringMoneyName0 = kBuiltInBringMoney;
    g_mBringMoneyName1 = kBuiltInBringMoney;
    // The frames and the header take no touches; only the controls in them do.
    for (std::string_view name : {"UI_mc", "UI_mc.TableList_mc"})
        if (auto o = As<rt::InteractiveObject>(Child(name))) o->setMouseEnabled(false);
    for (std::string_view name : {"UI_mc.TableList_mc.ListMask_mc", "UI_mc.TableList_mc.BarBG_mc",
                                  "UI_mc.BetMenu_mc.OptMenu_mc.ListBottom_mc"}) {
        if (auto o = As<rt::InteractiveObject>(Child(name))) o->setMouseEnabled(false);
        if (auto c = As<rt::DisplayObjectContainer>(Child(name))) c->setMouseChildren(false);
    }
    if (auto bg = As<rt::DisplayObjectContainer>(Child("BG_mc"))) bg->setMouseChildren(false);
    // The rows show only inside their window.
    if (auto list = Child("UI_mc.TableList_mc.List_mc"))
        list->setMask(Child("UI_mc.TableList_mc.ListMask_mc"));
    SetMenu(false);
}

void TXHZTableUI::SetUIBtnProc(const rt::Value& mFun) {
    ezPushDebugMeg("Proc == SetUIBtnProc" + ezUITag());
    // Anything but a callback clears the stored one. The controls still listen then, but Report
    // returns without calling out.
    g_mBtnFunProc = mFun.isCallback() ? mFun.toCallback() : nullptr;
    SetFunListen(true);
}

void TXHZTableUI::UIInit(double dx, double dy) {
    // The shifts below are relative to the current position and height, so a second run would add
    // them again.
    if (bFitted_) return;
    bFitted_ = true;
    // -1 means the value was not given, matching the defaults set in bindMembers.
    if (dx != -1) {
        if (auto back = Child("UI_mc.Fun0_btn")) back->setX(back->x() - dx);
    }
    if (dy != -1) {
        // RebuildGesture compares the list with this height, so the scroll area follows the change
        // at its next rebuild.
        if (auto mask = Child("UI_mc.TableList_mc.ListMask_mc"))
            mask->setHeight(mask->height() + 2 * dy);
    }
}

void TXHZTableUI::ezDoRelease() {
    // Rows go first, because their listeners are found through the list's children.
    RemoveRows();
    ReleaseGesture();
    SetFunListen(false);
    SetListTabListen(false);
    SetMatchListen(false);
    // Relies on g_mMatchTableOpt still holding the options the menu was opened with, since their
    // count decides which slots lose a listener.
    SetMenu(false);
    g_mBtnFunProc = nullptr;
}

void TXHZTableUI::DisposeUI(std::string_view sName) {
    // Has to come before the lists are cleared: closing the menu needs the option count.
    ezDoRelease();
    // Empties the list object but keeps it, so whoever shares it sees an empty list and not a
    // stale one.
    g_mTableListData->mRows.clear();
    g_mMatchTableOpt.clear();
    g_mShowList.clear();
    EasyUI::DisposeUI(sName);
}

// ---- data from the controller ------------------------------------------------------------------

void TXHZTableUI::SetLvTabIndex(int32_t iLevel) {
    // Only level 1 has its own look; other values use the "z0l0" frame. The zone used for bring-in
    // ranges is g_iZoneTabIndex, which this leaves alone.
    g_iLvTabIndex = iLevel;
    const rt::Value label(iLevel == 1 ? "z0l1" : "z0l0");
    Frame(Child("BG_mc"), label);
    Frame(Child("UI_mc.TableList_mc.BarBG_mc"), label);
}

void TXHZTableUI::LoadLanguageLists() {
    const rt::Value lang = ezGetLanguageObj();
    // Without a language table the lists keep what they hold, at first the built-in texts from the
    // constructor.
    if (lang.isNull() || (lang.isJson() && lang.toJson().empty())) return;
    auto text = [&lang](std::string_view key) {
        const rt::Value v = OrbAPI::RecordField(lang, key);
        return v.isString() ? v.toString() : std::string();
    };
    g_mBlindOptParam = SplitAt(text("ZoneMsg10"), '=');
    g_mBlindOptName = SplitAt(text("ZoneMsg11"), '=');
    g_mBringMoneyName0 = SplitAt(text("ZoneMsg12"), '=');
    g_mBringMoneyName1 = SplitAt(text("ZoneMsg8"), '=');
    g_sAIMatchTableOptName = text("ZoneMsg0");
}

// An index outside the list, such as the -1 of no selection, gives an empty text.
std::string TXHZTableUI::BlindName(int32_t iBlind) const {
    return iBlind >= 0 && static_cast<size_t>(iBlind) < g_mBlindOptName.size()
               ? g_mBlindOptName[static_cast<size_t>(iBlind)]
               : std::string();
}

int32_t TXHZTableUI::SetZoneListData(int32_t iZoneIndex, int64_t iCoins, const rt::Json& mPayload) {
    ezPushDebugMeg("Proc == SetZoneListData : " + std::to_string(iZoneIndex) + ezUITag());
    g_iLvTabIndex = iZoneIndex;
    g_iZoneTabIndex = iZoneIndex;
    // The old rows and the open menu are taken down before the options change. SetMenu counts the
    // current options to remove listeners, so replacing them first could leave some behind.
    RemoveRows();
    SetMenu(false);
    LoadLanguageLists();
    for (int32_t i = 0; i < 4; ++i)
        Frame(Child("UI_mc.ZoneTab" + std::to_string(i) + "_mc"), rt::Value(i == iZoneIndex ? 2 : 1));

    const rt::Json payload = mPayload.is_object() ? mPayload : rt::Json::object();
    OrbAPI::PacketReader r(payload, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); },
                           "enter zone payload");
    // Each option is a blind index, accepted as an integer or as a text with leading digits; other
    // entries are logged and skipped.
    g_mMatchTableOpt.clear();
    for (const rt::Json& v : r.Array("match_base_tai")) {
        if (v.is_number_integer()) {
            g_mMatchTableOpt.push_back(v.get<int32_t>());
        } else if (v.is_string() && Whole(v.get<std::string>())) {
            g_mMatchTableOpt.push_back(static_cast<int32_t>(*Whole(v.get<std::string>())));
        } else {
            ezPushDebugMeg("Proc == SetZoneListData : match_base_tai entry skipped " + v.dump() +
                           ezUITag());
        }
    }
    // Ascending order lets the search below treat neighbours as ranges and the last option as the
    // top one. Menu slots and SelectOption use positions in this sorted list.
    std::sort(g_mMatchTableOpt.begin(), g_mMatchTableOpt.end());

    // An option's big blind; a blind index without one never becomes the suggestion.
    auto bigBlind = [this](size_t i) -> std::optional<int64_t> {
        const int32_t blind = g_mMatchTableOpt[i];
        if (blind < 0 || static_cast<size_t>(blind) >= g_mBlindOptParam.size()) return std::nullopt;
        return Whole(g_mBlindOptParam[static_cast<size_t>(blind)]);
    };
    // The big blind is matched against a thousandth of the coins. With 25000 coins, k is 25; in
    // zone 1 with options 1, 2, 3 and the built-in big blinds 10, 20, 40, the top option fails (25
    // < 40) and the range 20 to 40 fits, so 20 is suggested. That is blind index 2, at position 1.
    const int64_t k = iCoins / 1000;
    const size_t n = g_mMatchTableOpt.size();
    std::optional<int64_t> suggest;
    // Enough coins for the top option selects it in any zone, before the zone's own rule is tried.
    // The big blind is tested for presence before it is read.
    if (n > 0 && bigBlind(n - 1) && k >= *bigBlind(n - 1)) {
        suggest = bigBlind(n - 1);
    } else if (iZoneIndex == 0) {
        suggest = iCoins < 1000 ? 4 : 20;
    } else {
        // Stays 0 when k lies in none of the ranges, for instance below the lowest option's big
        // blind.
        suggest = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            const auto lo = bigBlind(i);
            const auto hi = bigBlind(i + 1);
            if (lo && hi && *lo <= k && k < *hi) {
                suggest = lo;
                break;
            }
        }
    }
    // Turns the big blind back into a blind index, the first one that matches. Entries without
    // leading digits cannot match, because suggest holds a value by now; -1 means none was found.
    int32_t suggestIndex = -1;
    for (size_t i = 0; i < g_mBlindOptParam.size(); ++i) {
        if (Whole(g_mBlindOptParam[i]) == suggest) {
            suggestIndex = static_cast<int32_t>(i);
            break;
        }
    }
    if (auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam())) {
        // Writing by key needs an object, so any other content is replaced first.
        if (!zone->mZoneInfo.is_object()) zone->mZoneInfo = rt::Json::object();
        // Stores the suggested index itself, even if the zone does not offer it and the selection
        // below falls back to another option.
        zone->mZoneInfo["isuggestBlindint"] = suggestIndex;
    }
    // A suggestion that is not among the options selects position 0. With no options at all,
    // SelectOption then records -1.
    const auto at = std::find(g_mMatchTableOpt.begin(), g_mMatchTableOpt.end(), suggestIndex);
    const size_t p = at == g_mMatchTableOpt.end() ? 0 : static_cast<size_t>(at - g_mMatchTableOpt.begin());
    SelectOption(p);
    SetMatchListen(true);
    g_sSuggestBlindName = n > 0 ? BlindName(g_mMatchTableOpt[p]) : std::string();
    // An empty name turns off the row markers in ShowRows. Exactly 10000 coins keeps the
    // suggestion in both zones.
    if ((iZoneIndex == 0 && iCoins > 10000) || (iZoneIndex == 1 && iCoins < 10000))
        g_sSuggestBlindName.clear();
    return iZoneIndex == 0 ? 0 : -1;
}

// Takes a position in the option list, while g_iMatchTableIndex holds the blind index found there.
// With options 1, 2, 3, position 1 stores 2. A position past the end stores -1 and shows the
// automatic match text.
void TXHZTableUI::SelectOption(size_t p) {
    const bool option = p < g_mMatchTableOpt.size();
    g_iMatchTableIndex = option ? g_mMatchTableOpt[p] : -1;
    Text(Child("UI_mc.BetMenu_mc.BetOption_mc.Bet_txt"),
         option ? BlindName(g_iMatchTableIndex) : g_sAIMatchTableOptName);
}

std::shared_ptr<TXHZTableListParam> TXHZTableUI::DecodeTableListData(std::string_view sText) const {
    // The name and range texts are fixed at decoding, so the zone index and language lists must be
    // set before the table list arrives.
    return TXHZTableListParam::Decode(sText, g_mBlindOptName,
                                      g_iZoneTabIndex == 1 ? g_mBringMoneyName1 : g_mBringMoneyName0);
}

void TXHZTableUI::SetTableListData(const rt::Json& mReply) {
    const rt::Json reply = mReply.is_object() ? mReply : rt::Json::object();
    OrbAPI::PacketReader r(reply, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); },
                           "table list");
    // Refilled in place, because the list object is shared; a new one would leave other holders
    // with the old tables.
    Rows& rows = g_mTableListData->mRows;
    rows.clear();
    for (const rt::Json& entry : r.Array("table_info")) {
        if (!entry.is_string()) {
            ezPushDebugMeg("Proc == SetTableListData : table_info entry skipped" + ezUITag());
            continue;
        }
        rows.push_back(DecodeTableListData(entry.get<std::string>()));
    }
    // The flags hold the direction the next ApplyTab will use. Tab 1 starts at true, so a new list
    // opens in PlayersOrderB and the first tap on that tab gives PlayersOrderA. Tabs 2 and 3 keep
    // their flags from the previous list.
    g_bTabDirection[0] = false;
    g_bTabDirection[1] = true;
    Frame(Child("UI_mc.TableList_mc.Tab0_mc"), rt::Value(1));
    Frame(Child("UI_mc.TableList_mc.Tab1_mc"), rt::Value(1));
    ApplyTab(1);
    SetListTabListen(true);
}

// ---- ordering and rows -------------------------------------------------------------------------

void TXHZTableUI::ApplyTab(int32_t iTab) {
    if (iTab < 0 || iTab > 3) return;
    Rows& rows = g_mTableListData->mRows;
    bool& flag = g_bTabDirection[static_cast<size_t>(iTab)];
    // Read before the flip further down: this run uses the old direction and leaves the opposite
    // one for the next tap.
    const bool second = flag;
    switch (iTab) {
        case 0:
            // Tables with the same blind keep their earlier order, so tapping another tab first
            // acts as a secondary sort.
            std::stable_sort(rows.begin(), rows.end(), [second](const Rec& a, const Rec& b) {
                return second ? a->iBlind < b->iBlind : a->iBlind > b->iBlind;
            });
            break;
        case 1:
            if (second) {
                PlayersOrderB(rows);
            } else {
                PlayersOrderA(rows);
            }
            break;
        case 2:
            std::stable_sort(rows.begin(), rows.end(), [second](const Rec& a, const Rec& b) {
                return second ? TableNumber(a) < TableNumber(b) : TableNumber(a) > TableNumber(b);
            });
            break;
        // Tab 3 sorts nothing; its flag is the filter applied below.
        default:
            break;
    }
    // Must come before the filter, which reads the flipped value: when flag 3 goes from false to
    // true, full tables disappear in this same run.
    flag = !second;
    Frame(Child("UI_mc.TableList_mc.Tab" + std::to_string(iTab) + "_mc"), rt::Value(second ? 1 : 2));
    // A separate list of what is on screen. A row's number is its position here, so a tap still
    // finds the right record after the shared list is reordered elsewhere or when full tables are
    // hidden.
    g_mShowList.clear();
    for (const Rec& rec : rows)
        if (!g_bTabDirection[3] || rec->iPlayers < kSeatsMax) g_mShowList.push_back(rec);
    ShowRows();
    // Runs after ShowRows because it measures the filled list and puts the listeners on the new
    // rows.
    RebuildGesture();
}

void TXHZTableUI::RemoveRows() {
    // Done while the rows are still in the list, since SetRowListen finds them through it.
    SetRowListen(false);
    auto list = As<rt::DisplayObjectContainer>(Child("UI_mc.TableList_mc.List_mc"));
    if (!list) return;
    // Counts down, because removing a child shifts the ones after it. The name check leaves other
    // children of the list alone.
    for (int32_t i = list->numChildren() - 1; i >= 0; --i) {
        auto row = list->getChildAt(i);
        if (row && row->name().rfind(kRowPrefix, 0) == 0) list->removeChild(row.get());
    }
}

void TXHZTableUI::ShowRows() {
    RemoveRows();
    auto list = As<rt::DisplayObjectContainer>(Child("UI_mc.TableList_mc.List_mc"));
    auto domain = domain_.lock();
    // The domain is held weakly, so the current one stands in if the one from construction is
    // gone.
    if (!domain) domain = rt::ApplicationDomain::current();
    if (!list || !domain || !domain->hasDefinition(kRowSymbol)) {
        ezPushDebugMeg("Proc == ShowRows : No Row Clip" + ezUITag());
        return;
    }
    const std::string firstName = BlindName(0);
    for (size_t i = 0; i < g_mShowList.size(); ++i) {
        const TXHZTableListParam& rec = *g_mShowList[i];
        std::shared_ptr<rt::DisplayObject> row;
        try {
            row = domain->instance(kRowSymbol);
        } catch (const std::exception& e) {
            // A row that cannot be made ends the filling; the rows added before it stay.
            ezPushDebugMeg("Proc == ShowRows Error : " + std::string(e.what()) + ezUITag());
            return;
        }
        if (!row) return;
        // Measured once from the first row made and reused, so spacing stays even. At a height of
        // 40, row 3 lies at y 120.
        if (iRowHeight_ <= 0) iRowHeight_ = row->height();
        // onRow reads the index back from this name, and RemoveRows and SetRowListen recognise
        // rows by its prefix.
        row->setName(std::string(kRowPrefix) + std::to_string(i));
        row->setY(static_cast<double>(i) * iRowHeight_);
        if (auto c = As<rt::DisplayObjectContainer>(row)) c->setMouseChildren(false);
        Text(In(row, "No_txt"), rec.sZoneTableID);
        Text(In(row, "Blind_txt"), rec.sBlindName);
        Text(In(row, "ChipLimit_txt"), rec.sBringMoney);
        Frame(In(row, "WorkIcon_mc"), rt::Value(rec.sBlindName == firstName ? 2 : 1));
        // Two digits can carry up to 99 players, so the count is limited to the range the frame
        // labels are built for.
        const int32_t seated = std::clamp(rec.iPlayers, 0, kSeatsMax);
        Frame(In(row, "Players_mc"), rt::Value("p" + std::to_string(seated)));
        // The marker needs a free seat as well as the suggested blind, so a full table does not
        // get it.
        const bool suggested = !g_sSuggestBlindName.empty() && rec.sBlindName == g_sSuggestBlindName &&
                               rec.iPlayers < kSeatsMax;
        Frame(In(row, "Suggest_mc"), rt::Value(suggested ? 2 : 1));
        list->addChild(row);
    }
}

void TXHZTableUI::ReleaseGesture() {
    if (!g_mVTweenList) return;
    g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
}

void TXHZTableUI::RebuildGesture() {
    // The old gesture goes first, whether or not the new list needs one.
    ReleaseGesture();
    auto list = Child("UI_mc.TableList_mc.List_mc");
    auto mask = Child("UI_mc.TableList_mc.ListMask_mc");
    auto layer = Child("UI_mc.TableList_mc");
    // Only a list taller than its window gets a gesture; a shorter one is put back to the top, as
    // it may still be scrolled from before.
    if (list && mask && layer && list->height() > mask->height()) {
        g_mVTweenList = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
        std::weak_ptr<const void> alive = lifetime();
        // A drag is never a row tap: the rows are off from its start to its end.
        g_mVTweenList->ListGestureInit(
            list, layer, {mask->x(), mask->y(), mask->width(), mask->height()},
            [this, alive](const std::string& sEvent) {
                // The callback holds a plain pointer to the screen, so it checks first that the
                // screen still exists.
                if (alive.expired()) return;
                if (sEvent == bc::VTweenList::LIST_GESTURE_START) SetRowListen(false);
                if (sEvent == bc::VTweenList::LIST_GESTURE_END) SetRowListen(true);
            },
            rt::Json{{"iMovePauseLimit", 60},
                     {"bBoundEffect", false},
                     {"iResistance", 150},
                     {"bBitmapMask", false}});
        g_mVTweenList->SetListPos(0);
    } else if (list) {
        list->setY(0);
    }
    // RemoveRows left row listening off, so this call reaches the new rows. With the flag still on
    // it would return early and they would get no listener.
    SetRowListen(true);
}

// ---- listening ---------------------------------------------------------------------------------

void TXHZTableUI::SetFunListen(bool bOn) {
    // Repeating the current state does nothing, which keeps adding and removing listeners
    // balanced. The other listening switches begin the same way.
    if (bOn == bFunListen_) return;
    bFunListen_ = bOn;
    for (int32_t i = 0; i < 3; ++i)
        if (auto btn = As<rt::SimpleButton>(Child("UI_mc.Fun" + std::to_string(i) + "_btn")))
            ezSetUIBtnListen(bOn, *btn, "click", rt::Listener(this, &TXHZTableUI::onFunBtn));
    for (int32_t i = 0; i < 4; ++i)
        if (auto tab = As<rt::MovieClip>(Child("UI_mc.ZoneTab" + std::to_string(i) + "_mc")))
            ezSetUIMCListen(bOn, *tab, "click", rt::Listener(this, &TXHZTableUI::onZoneTab), true);
}

void TXHZTableUI::SetListTabListen(bool bOn) {
    if (bOn == bListTabListen_) return;
    bListTabListen_ = bOn;
    for (int32_t i = 0; i < 4; ++i)
        if (auto tab = As<rt::MovieClip>(Child("UI_mc.TableList_mc.Tab" + std::to_string(i) + "_mc")))
            ezSetUIMCListen(bOn, *tab, "click", rt::Listener(this, &TXHZTableUI::onListTab), true);
}

void TXHZTableUI::SetMatchListen(bool bOn) {
    if (bOn == bMatchListen_) return;
    bMatchListen_ = bOn;
    if (auto bet = As<rt::MovieClip>(Child("UI_mc.BetMenu_mc.BetOption_mc"))) {
        bet->setMouseChildren(false);
        ezSetUIMCListen(bOn, *bet, "click", rt::Listener(this, &TXHZTableUI::onBetOption), true);
    }
}

void TXHZTableUI::SetRowListen(bool bOn) {
    if (bOn == bRowListen_) return;
    bRowListen_ = bOn;
    auto list = As<rt::DisplayObjectContainer>(Child("UI_mc.TableList_mc.List_mc"));
    if (!list) return;
    // Covers only the rows in the list at this moment; rows added while listening is on are not
    // picked up.
    for (int32_t i = 0; i < list->numChildren(); ++i) {
        auto row = As<rt::MovieClip>(list->getChildAt(i));
        if (row && row->name().rfind(kRowPrefix, 0) == 0)
            ezSetUIMCListen(bOn, *row, "click", rt::Listener(this, &TXHZTableUI::onRow), true);
    }
}

// Also serves as a refresh: opening an open menu takes each listener off before putting it back.
// Every slot is first hidden and emptied, then the first n are shown again if the menu is to be
// open.
void TXHZTableUI::SetMenu(bool bOpen) {
    const bool wasOpen = g_bMenuOpen;
    g_bMenuOpen = bOpen;
    const std::string menu = "UI_mc.BetMenu_mc.OptMenu_mc.";
    const int32_t n = static_cast<int32_t>(g_mMatchTableOpt.size());
    std::shared_ptr<rt::DisplayObject> lastShown;
    for (int32_t i = 0; i < kOptionSlots; ++i) {
        auto opt = As<rt::MovieClip>(Child(menu + "Opt" + std::to_string(i) + "_mc"));
        if (!opt) continue;
        opt->setMouseChildren(false);
        opt->setVisible(false);
        Text(In(opt, "Bet_txt"), "");
        // The book keeps a listener once: only one that was added is taken off.
        if (wasOpen && i < n) ezSetUIMCListen(false, *opt, "click", rt::Listener(this, &TXHZTableUI::onOption), true);
        if (bOpen && i < n) {
            opt->setVisible(true);
            Text(In(opt, "Bet_txt"), BlindName(g_mMatchTableOpt[static_cast<size_t>(i)]));
            ezSetUIMCListen(true, *opt, "click", rt::Listener(this, &TXHZTableUI::onOption), true);
            lastShown = opt;
        }
    }
    if (auto mask = As<rt::MovieClip>(Child(menu + "Mask_mc"))) {
        // The mask has a single listener, so it changes only when the menu really opens or closes.
        if (wasOpen != bOpen) ezSetUIMCListen(bOpen, *mask, "click", rt::Listener(this, &TXHZTableUI::onMask));
    }
    if (bOpen && n <= kOptionSlots) {
        auto bottom = Child(menu + "ListBottom_mc");
        auto first = Child(menu + "Opt0_mc");
        // The bottom edge overlaps the last shown slot by one pixel: a slot at y 90 with height 30
        // puts it at 119. With no options it sits just above the place of the first slot.
        if (bottom && lastShown) bottom->setY(lastShown->y() + lastShown->height() - 1);
        if (bottom && !lastShown && first) bottom->setY(first->y() - 1);
    }
    if (auto shown = Child("UI_mc.BetMenu_mc.OptMenu_mc")) shown->setVisible(bOpen);
}

// ---- touches -----------------------------------------------------------------------------------

void TXHZTableUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    if (!g_mBtnFunProc) return;
    // Held for the call: the controller may release the screen from inside it.
    rt::Callback report = g_mBtnFunProc;
    rt::Args args = {rt::Value(iKind), rt::Value(iIndex)};
    // The third argument is passed only when there is data. An empty object is not null, so it
    // still counts as data.
    if (!mData.is_null()) args.push_back(rt::Value(mData));
    report(args);
}

void TXHZTableUI::onFunBtn(rt::Event& e) {
    const int32_t i = NumberAfter(e, "Fun");
    // The match button also sends the chosen blind index, which is -1 when the zone has no
    // options.
    if (i == 1) return Report(0, 1, {{"iMatchTableIndex", g_iMatchTableIndex}});
    if (i == 0 || i == 2) Report(0, i, rt::Json::object());
}

void TXHZTableUI::onZoneTab(rt::Event& e) {
    const int32_t i = NumberAfter(e, "ZoneTab");
    if (i >= 0 && i < 4) Report(1, i);
}

void TXHZTableUI::onListTab(rt::Event& e) {
    const int32_t i = NumberAfter(e, "Tab");
    if (i < 0 || i > 3) return;
    // The report goes out while the list still has the order from before the tap.
    Report(3, i);
    ApplyTab(i);
}

void TXHZTableUI::onBetOption(rt::Event&) {
    // While the menu is open, a tap here neither reports nor reopens it.
    if (g_bMenuOpen) return;
    Report(4, 0);
    SetMenu(true);
}

void TXHZTableUI::onOption(rt::Event& e) {
    const int32_t i = NumberAfter(e, "Opt");
    if (!g_bMenuOpen || i < 0 || i >= static_cast<int32_t>(g_mMatchTableOpt.size())) return;
    // Menu and selection are updated before the report, so a receiver reading g_iMatchTableIndex
    // gets the new choice. The reported number is the slot position, not the blind index.
    SetMenu(false);
    SelectOption(static_cast<size_t>(i));
    Report(5, i);
}

void TXHZTableUI::onMask(rt::Event&) {
    if (!g_bMenuOpen) return;
    // Closing by the mask leaves the selection unchanged, so the 0 reported here does not mean
    // that the first option was picked.
    SetMenu(false);
    Report(5, 0);
}

void TXHZTableUI::onRow(rt::Event& e) {
    const int32_t i = NumberAfter(e, kRowPrefix);
    if (i < 0 || static_cast<size_t>(i) >= g_mShowList.size()) {
        ezPushDebugMeg("Proc == onRow : No Row" + ezUITag());
        return;
    }
    // Sends the table's ID with the position, because the position counts shown rows only and need
    // not match the shared list.
    Report(6, i, {{"sTableID", g_mShowList[static_cast<size_t>(i)]->sZoneTableID}});
}

// ---- helpers -----------------------------------------------------------------------------------

std::shared_ptr<rt::DisplayObject> TXHZTableUI::Child(std::string_view sPath) const {
    std::shared_ptr<rt::DisplayObject> at;
    const rt::DisplayObjectContainer* from = this;
    size_t start = 0;
    // Goes down one name per round: "UI_mc.Fun0_btn" finds UI_mc, then Fun0_btn inside it. A
    // missing name, or a step that is not a container, gives null, which the callers check for.
    while (from) {
        const size_t dot = sPath.find('.', start);
        at = from->getChildByName(
            sPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!at || dot == std::string_view::npos) return at;
        from = dynamic_cast<const rt::DisplayObjectContainer*>(at.get());
        start = dot + 1;
    }
    return nullptr;
}

void TXHZTableUI::bindMembers(rt::ClassBinder<TXHZTableUI>& b) {
    using C = TXHZTableUI;
    b.method("SetUIBtnProc", &C::SetUIBtnProc, {rt::Value()})
        .method("UIInit", &C::UIInit, {-1.0, -1.0})
        .method("SetLvTabIndex", &C::SetLvTabIndex)
        .method("SetZoneListData", &C::SetZoneListData)
        .method("SetTableListData", &C::SetTableListData)
        .computed("g_mTableListData", [](const C& self) {
            // Hands out the list object itself, not a copy of its rows, so sorting by either side
            // is seen by both.
            return rt::Value(std::static_pointer_cast<rt::Object>(self.g_mTableListData));
        })
        .field("g_iMatchTableIndex", &C::g_iMatchTableIndex)
        .field("g_sSuggestBlindName", &C::g_sSuggestBlindName);
}

}  // namespace modules::poker
