/*
 * Runs a screen with two lists, races and results, which share one container, one row vector and
 * one drag gesture. SetZoneListData has to come before SetTableListData, because decoding and
 * pricing the races use the joined ids and prizes it stores. List data is accepted for the
 * selected tab, copied into a shown list and turned into rows whose names carry their record's
 * index, and the touch handlers read that index back. Touches, clock requests and registration
 * changes leave through Report to one callback.
 */
#include "modules/poker/zone/TXHZRaceUI.h"

#include <algorithm>

#include "BasicClient/GameOperation.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbAPI/PacketReader.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHZRaceUI", TXHZRaceUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kRaceRowSymbol = "RaceItem0";
constexpr std::string_view kRankRowSymbol = "RaceItem1";
constexpr std::string_view kRaceRowPrefix = "TableListItem_";
constexpr std::string_view kRankRowPrefix = "RankListItem_";
constexpr std::string_view kLoaderPrefix = "mPicLdr_";
constexpr std::string_view kAvatarFolder = "/OrbImage/personal_images/th/";
constexpr std::string_view kFacebookSize = "/picture?width=200&height=200";

// Used by position: 0 is the price text for no fee, 1 and 2 the captions of the register and enter
// buttons, 3 the card price with &p0, 4 the ending of the start time in the race panel, 5 the
// start of a row's time. Language texts must keep this order.
const std::vector<std::string> kBuiltInRaceTexts = {
    "ฟรี", "ค่าเข้าแข่ง ", "เข้าแข่ง ", "หรือ&p0เพชร", " (ขยายเวลาสมัคร12นาที)", "วันนี้ "};

// Returns at least one piece, even for empty text, and keeps empty pieces: "a==b" split at '='
// gives "a", "" and "b". Callers rely on positions, so nothing may be skipped.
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

std::string ReplaceAll(std::string s, std::string_view from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that itself contains `from` is
    // not replaced again and the loop ends.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Accepts the server's numbers as JSON numbers or as text. "1500 x" gives 1500, "-3" gives -3, and
// text without leading digits gives 0, as do null and the other types.
int64_t WholeOf(const rt::Json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int64_t n = 0;
        const bool neg = !s.empty() && s[0] == '-';
        for (size_t k = neg ? 1 : 0; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
            // 2^58 times ten still fits in int64_t, so stopping above it keeps n from overflowing;
            // further digits are ignored.
            if (n > (int64_t{1} << 58)) break;
            n = n * 10 + (s[k] - '0');
        }
        return neg ? -n : n;
    }
    return 0;
}

// Gives ids one text form for comparison: the string "42", the integer 42 and the float 42.0 all
// become "42". Null becomes empty text.
std::string PlainText(const rt::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_float()) return std::to_string(static_cast<int64_t>(v.get<double>()));
    if (v.is_null()) return {};
    return v.dump();
}

std::string Grouped(int64_t n) {
    return bc::GameOperation::SetBounsFormat(std::to_string(n), ",");
}

std::string TwoDigits(int32_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<T>(o);
}

// A null or non-container parent gives null, so lookups can be nested. Text, Frame and Show do
// nothing on null, which lets the screen run when its artwork lacks a child.
std::shared_ptr<rt::DisplayObject> In(const std::shared_ptr<rt::DisplayObject>& o, const std::string& name) {
    auto c = As<rt::DisplayObjectContainer>(o);
    return c ? c->getChildByName(name) : nullptr;
}

void Text(const std::shared_ptr<rt::DisplayObject>& o, const std::string& s) {
    if (auto t = As<rt::TextField>(o)) t->setText(s);
}

void Frame(const std::shared_ptr<rt::DisplayObject>& o, const rt::Value& f) {
    if (auto mc = As<rt::MovieClip>(o)) mc->gotoAndStop(f);
}

void Show(const std::shared_ptr<rt::DisplayObject>& o, bool b) {
    if (o) o->setVisible(b);
}

// The number right after `prefix` in a name ("Fun2_btn", "TableListItem_12"), or -1.
int32_t NumberAfter(const std::string& name, std::string_view prefix) {
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size()) return -1;
    int64_t n = 0;
    size_t k = prefix.size();
    for (; k < name.size() && name[k] >= '0' && name[k] <= '9'; ++k) {
        n = n * 10 + (name[k] - '0');
        // The limit keeps n small enough for int32_t: 100000 still passes, 100001 gives -1.
        if (n > 100000) return -1;
    }
    return k == prefix.size() ? -1 : static_cast<int32_t>(n);
}

// currentTarget is the object the listener was added to, so its name carries the number whichever
// inner object was touched. Callers must handle the -1 of a foreign name.
int32_t TargetNumber(const rt::Event& e, std::string_view prefix) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    return target ? NumberAfter(target->name(), prefix) : -1;
}

// Which buttons of Fun1 (register), Fun2 (cancel), Fun3 (enter) a state shows; none outside 0-5.
bool StateKnown(int32_t s) {
    return s >= 0 && s <= 5;
}
bool ShowsButton(int32_t iState, int32_t k) {
    // States 2 and 4 are known but show none of the three buttons. Any other k, such as 0 for the
    // information button, is shown in every state.
    if (k == 1) return iState == 1;
    if (k == 2) return iState == 3;
    if (k == 3) return iState == 0 || iState == 5;
    return true;
}

// The result row's badge by the race's name.
int32_t RankBadge(const std::string& sName) {
    // The names are compared whole; the result is a frame number for the row's Type_mc, with 1 for
    // any other name.
    if (sName == "十萬大獎賽") return 5;
    if (sName == "三萬小獎賽") return 4;
    if (sName == "一萬彩金賽") return 3;
    if (sName == "三千彩金賽") return 2;
    return 1;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

TXHZRaceUI::TXHZRaceUI() : domain_(rt::ApplicationDomain::current()) {
    // The domain kept in the initializer is the one current at construction; ShowTableListItems
    // looks up its row symbols there.
    stop();
    g_mRaceUIString = kBuiltInRaceTexts;
    if (auto bg = As<rt::DisplayObjectContainer>(Child("BG_mc"))) bg->setMouseChildren(false);
    if (auto ui = As<rt::InteractiveObject>(Child("UI_mc"))) ui->setMouseEnabled(false);
    // These parts only display something. With the mouse off on them and their children they take
    // no touches of their own.
    for (std::string_view name : {"UI_mc.NowTime_mc", "UI_mc.Title_mc", "UI_mc.TableList_mc.ListMask_mc"}) {
        if (auto o = As<rt::InteractiveObject>(Child(name))) o->setMouseEnabled(false);
        if (auto c = As<rt::DisplayObjectContainer>(Child(name))) c->setMouseChildren(false);
    }
    for (std::string_view panel : {"RaceInfoUI_mc", "RankInfoUI_mc"}) {
        if (auto p = As<rt::DisplayObjectContainer>(Child(panel))) {
            for (const auto& c : p->children())
                if (auto t = As<rt::TextField>(c)) t->setMouseEnabled(false);
            p->setVisible(false);
        }
    }
    // With its children switched off, a tab takes the touch as a whole.
    for (int32_t i = 0; i < g_iZoneTabMax; ++i)
        if (auto tab = As<rt::DisplayObjectContainer>(Child("UI_mc.ZoneTab" + std::to_string(i) + "_mc")))
            tab->setMouseChildren(false);
    for (int32_t i = 0; i < g_iListTabMax; ++i)
        if (auto tab = As<rt::DisplayObjectContainer>(Child("UI_mc.ListTab" + std::to_string(i) + "_mc")))
            tab->setMouseChildren(false);
    // The same mask also serves as the visible window that SetTableListGesture measures the list
    // against.
    if (auto list = Child("UI_mc.TableList_mc.List_mc")) list->setMask(Child("UI_mc.TableList_mc.ListMask_mc"));
}

TXHZRaceUI::~TXHZRaceUI() = default;

void TXHZRaceUI::ezDoInit() {
    ezPushDebugMeg("Proc == ezDoInit" + ezUITag());
}

// -1 means no offset on that axis. The mask grows by twice iOffsetY: a height of 400 with an
// offset of 20 becomes 440. Both changes start from the current values, so a second call adds to
// the first.
void TXHZRaceUI::UIInit(double iOffsetX, double iOffsetY) {
    if (iOffsetX != -1)
        if (auto back = Child("UI_mc.Fun0_btn")) back->setX(back->x() - iOffsetX);
    if (iOffsetY != -1)
        if (auto mask = Child("UI_mc.TableList_mc.ListMask_mc")) mask->setHeight(mask->height() + 2 * iOffsetY);
}

// Selects the race tab without reporting it, so the caller must send the first list itself. That
// list has to come after this call, because SetTableListData ignores data while another tab is
// selected. A value that is no callback clears the stored one.
void TXHZRaceUI::SetUIBtnProc(const rt::Value& mFun) {
    ezPushDebugMeg("Proc == SetUIBtnProc" + ezUITag());
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    SelectListTab(0);
    SetFunListen(true);
}

// Takes down all that listens or ticks: rows, gesture, clock, tabs and both panels. The rows go
// while their vector is still filled, since their listeners are removed through it. The decoded
// records stay until DisposeUI; listening starts again with SetUIBtnProc and the clock with
// UpdateServerTime.
void TXHZRaceUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    RemoveTableListItems();
    ReleaseGesture();
    StopClock();
    SetFunListen(false);
    SetRaceInfoUIStatus(false);
    SetRankInfoUIStatus(false);
    g_mCallBackFun = nullptr;
}

void TXHZRaceUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    // The release above has already disposed of the loaders that belong to result rows; this ends
    // those left without a row.
    for (auto& [i, loader] : g_mPicLoader)
        if (loader) loader->Dispose();
    g_mPicLoader.clear();
    g_mTableListData.clear();
    g_mShowRaceList.clear();
    g_mShowRankList.clear();
    EasyUI::DisposeUI(sName);
}

std::shared_ptr<rt::DisplayObject> TXHZRaceUI::Child(std::string_view sPath) const {
    return child(sPath);
}

void TXHZRaceUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    // The copy keeps the callback alive during the call, since the controller may release this
    // screen from inside it and clear g_mCallBackFun.
    rt::Callback proc = g_mCallBackFun;
    if (!proc) return;
    // Kinds: 0 back, 1 zone tab, 2 result row, 3 button of a race row or the race panel, 4 result
    // panel closed, 5 list tab, 6 server time wanted, 7 registration changed. With null data the
    // callback gets two arguments instead of three.
    rt::Args a = {rt::Value(iKind), rt::Value(iIndex)};
    if (!mData.is_null()) a.push_back(rt::Value(mData));
    proc(a);
}

// ---- the zone's data ---------------------------------------------------------------------------

void TXHZRaceUI::SetZoneListData(int32_t iZoneIndex, int64_t iCoins, const rt::Json& mPayload) {
    ezPushDebugMeg("Proc == SetZoneListData : " + std::to_string(iZoneIndex) + " " +
                   std::to_string(iCoins) + ezUITag());
    // Each zone reply replaces these tables entirely, so a race type missing from the new reply
    // does not keep its old prizes.
    g_mJoinRaceID.clear();
    g_mRacePrizeNameList.clear();
    g_mRacePrizeList.clear();
    g_mRaceTotalPrize.clear();
    const rt::Value lang = ezGetLanguageObj();
    if (!lang.isNull() && !(lang.isJson() && lang.toJson().empty())) {
        const rt::Value v = OrbAPI::RecordField(lang, "ZoneMsg4");
        // The language text holds the entries in one string separated by '=', in the order of
        // kBuiltInRaceTexts. Without it the texts in use stay.
        if (v.isString() && !v.toString().empty()) g_mRaceUIString = SplitAt(v.toString(), '=');
    }
    // A shorter language text keeps the built-in texts it does not reach.
    for (size_t i = g_mRaceUIString.size(); i < kBuiltInRaceTexts.size(); ++i)
        g_mRaceUIString.push_back(kBuiltInRaceTexts[i]);
    const rt::Json payload = mPayload.is_object() ? mPayload : rt::Json::object();
    if (payload.contains("joinraceid") && payload["joinraceid"].is_array())
        for (const rt::Json& id : payload["joinraceid"]) g_mJoinRaceID.push_back(PlainText(id));
    if (payload.contains("race_info") && payload["race_info"].is_array()) {
        for (const rt::Json& entry : payload["race_info"]) {
            if (!entry.is_object()) continue;
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                const std::string& key = it.key();
                // Only keys made of one to six digits are race types. The length limit also keeps
                // std::stoi within range, so it cannot throw.
                if (key.empty() || key.size() > 6 ||
                    !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    continue;
                const int32_t type = std::stoi(key);
                const rt::Json& value = it.value();
                g_mRacePrizeNameList[type] =
                    value.is_object() && value.contains("race_prize_money") &&
                            value["race_prize_money"].is_array()
                        ? value["race_prize_money"]
                        : rt::Json::array();
                // Prizes wait in g_mRacePrizeNameList; SetTableListData moves them here once a
                // race of that type is listed. Until then the type has an empty prize list and no
                // total.
                g_mRacePrizeList[type] = rt::Json::array();
                g_mRaceTotalPrize.erase(type);
            }
        }
    }
    // Also starts the clock. Without a server time it runs from 0:00:00.
    UpdateServerTime(payload.contains("servertime") ? WholeOf(payload["servertime"]) : 0);
}

void TXHZRaceUI::SetTableListData(const rt::Json& mPkt) {
    // A reply that arrives after the player has changed to the results tab is dropped, or it would
    // put race rows under the wrong tab.
    if (g_iListTabIndex != 0) return;
    RemoveTableListItems();
    g_mTableListData.clear();
    if (mPkt.is_object() && mPkt.contains("table_info") && mPkt["table_info"].is_array()) {
        for (const rt::Json& t : mPkt["table_info"]) {
            if (!t.is_string()) continue;
            // Needs g_mJoinRaceID from SetZoneListData: a race sent with state "1" becomes 3 here
            // if its id is in that list.
            TXHZRaceListParam rec = TXHZRaceListParam::Decode(t.get<std::string>(), g_mJoinRaceID);
            const auto prizes = g_mRacePrizeNameList.find(rec.iRaceType);
            if (prizes != g_mRacePrizeNameList.end()) {
                g_mRacePrizeList[rec.iRaceType] = prizes->second;
                // Only positive amounts count: 1000, "500" and -1 give 1500. A type without a
                // prize entry gets no total, and its rows leave Prize_txt untouched.
                int64_t total = 0;
                for (const rt::Json& p : prizes->second)
                    if (const int64_t v = WholeOf(p); v > 0) total += v;
                g_mRaceTotalPrize[rec.iRaceType] = total;
            }
            g_mTableListData.push_back(std::move(rec));
        }
    }
    // Runs for an empty or malformed reply too, so the shown list empties and an open race panel
    // closes.
    BuildShowTableList(0);
}

void TXHZRaceUI::SetRankData(const rt::Json& mList) {
    // The counterpart of the check in SetTableListData: results are taken only while their tab is
    // selected.
    if (g_iListTabIndex != 1) return;
    RemoveTableListItems();
    g_mRankListData.clear();
    if (mList.is_array())
        for (const rt::Json& r : mList) g_mRankListData.push_back(TXHZRaceRankParam::FromJson(r));
    // The last record of the reply becomes the top row. Indexes reported for result rows count in
    // this reversed order.
    std::reverse(g_mRankListData.begin(), g_mRankListData.end());
    BuildShowTableList(1);
}

void TXHZRaceUI::SetRegisterStatus(bool bRegister, const std::string& sRaceID) {
    auto it = std::find_if(g_mShowRaceList.begin(), g_mShowRaceList.end(),
                           [&](const TXHZRaceListParam& r) { return r.sRaceID == sRaceID; });
    // An id that is not listed, or a call during the results tab, changes nothing: neither the
    // joined ids nor the callback are touched.
    if (g_iListTabIndex != 0 || it == g_mShowRaceList.end()) return;
    it->iTableStatus = bRegister ? 3 : 1;
    // The full list has to follow the shown copy, because BuildShowTableList copies it over the
    // shown one.
    for (auto& r : g_mTableListData)
        if (r.sRaceID == sRaceID) r.iTableStatus = it->iTableStatus;
    if (bRegister) {
        // Keeps the joined ids in step, so a later table reply with "1" for this race still
        // decodes as 3.
        g_mJoinRaceID.push_back(sRaceID);
    } else if (auto j = std::find(g_mJoinRaceID.begin(), g_mJoinRaceID.end(), sRaceID); j != g_mJoinRaceID.end()) {
        g_mJoinRaceID.erase(j);
    }
    // The rows are not rebuilt here; kind 7 tells the controller that the state has changed.
    Report(7, 0);
}

// ---- tabs and the list -------------------------------------------------------------------------

void TXHZRaceUI::SelectListTab(int32_t iTab) {
    // This index decides which list data is accepted, so it must be set before the data for the
    // tab is requested.
    g_iListTabIndex = iTab;
    for (int32_t i = 0; i < g_iListTabMax; ++i)
        Frame(Child("UI_mc.ListTab" + std::to_string(i) + "_mc"), rt::Value(i == iTab ? 2 : 1));
    // Frames count from 1; a title clip with fewer frames than tabs stays where it is.
    if (auto title = As<rt::MovieClip>(Child("UI_mc.Title_mc")); title && iTab + 1 <= title->totalFrames())
        title->gotoAndStop(iTab + 1);
}

void TXHZRaceUI::BuildShowTableList(int32_t iTab) {
    if (iTab == 0) {
        g_mShowRaceList = g_mTableListData;
        g_mShowRankList.clear();
        // An open information panel follows its race to its place in the new list, or closes
        // with it: its buttons must not act on whichever race now holds the old row.
        if (g_iRankInfoIndex >= 0) SetRaceInfoUIStatus(true, RaceInfoRow());
    } else {
        g_mShowRankList = g_mRankListData;
        // The list not in use must be empty: ShowTableListItems decides by g_mShowRaceList whether
        // to build race rows or result rows.
        g_mShowRaceList.clear();
    }
    // Rows come first, because the gesture setup compares the height of the filled list with the
    // mask and then switches the row listeners on.
    ShowTableListItems();
    SetTableListGesture();
}

void TXHZRaceUI::RemoveTableListItems() {
    // Must run before the vector is cleared, since SetRowListen reaches the rows through it.
    SetRowListen(false);
    for (size_t i = 0; i < g_mTableListItem.size(); ++i) {
        const auto& row = g_mTableListItem[i];
        // Only result rows have pictures. Vector position, record index and loader key are the
        // same number, so i finds the right loader.
        if (row && row->name().rfind(kRankRowPrefix, 0) == 0) RemovePic(static_cast<int32_t>(i), true);
        // Race rows outside the time window are in the vector but were never added to the list, so
        // they have no parent.
        if (row && row->parent()) row->parent()->removeChild(row.get());
    }
    g_mTableListItem.clear();
}

void TXHZRaceUI::ShowTableListItems() {
    RemoveTableListItems();
    auto list = As<rt::DisplayObjectContainer>(Child("UI_mc.TableList_mc.List_mc"));
    auto domain = domain_.lock();
    // If the domain kept at construction is gone, the current one is tried.
    if (!domain) domain = rt::ApplicationDomain::current();
    if (!list || !domain) return ezPushDebugMeg("Proc == ShowTableListItems : No List" + ezUITag());
    // The window uses the local clock, not the server time shown on the screen.
    const rt::LocalTime now = rt::EventLoop::current().clock().localTime();
    const std::string today = TwoDigits(now.month) + "/" + TwoDigits(now.day);
    // A missing symbol or a failed construction gives null, and the loops below then stop building
    // rows.
    auto make = [&](std::string_view symbol) -> std::shared_ptr<rt::DisplayObject> {
        if (!domain->hasDefinition(symbol)) return nullptr;
        try {
            return domain->instance(symbol);
        } catch (const std::exception& e) {
            ezPushDebugMeg("Proc == ShowTableListItems Error : " + std::string(e.what()) + ezUITag());
            return nullptr;
        }
    };
    if (!g_mShowRaceList.empty()) {
        // Counts the rows left out so far, so the visible ones close up: row 3 with one hidden
        // before it stands at two row heights.
        size_t left = 0;
        for (size_t i = 0; i < g_mShowRaceList.size(); ++i) {
            const TXHZRaceListParam& rec = g_mShowRaceList[i];
            auto row = make(kRaceRowSymbol);
            if (!row) return ezPushDebugMeg("Proc == ShowTableListItems : No RaceItem0" + ezUITag());
            // Measured once, before the texts are filled in, and kept for every later list.
            if (iRowHeight_ <= 0) iRowHeight_ = row->height();
            row->setName(std::string(kRaceRowPrefix) + std::to_string(i));
            FillRaceRow(row, rec);
            // Hidden rows are stored as well; otherwise a row's place in the vector would no
            // longer match its record.
            g_mTableListItem.push_back(row);
            // The twelve-hour window: a start on another date counts as tomorrow.
            const std::string& date = rec.sRacdDate;
            const size_t blank = date.find(' ');
            const std::string day = date.substr(0, blank);
            const std::string time = blank == std::string::npos ? std::string() : date.substr(blank + 1);
            int32_t h = 0;
            // Only the two hour digits count. A time that does not start with two digits is taken
            // as hour 0.
            if (time.size() >= 2 && time[0] >= '0' && time[0] <= '9' && time[1] >= '0' && time[1] <= '9')
                h = (time[0] - '0') * 10 + (time[1] - '0');
            if (day != today) h += 24;
            // At 20 o'clock a race at 06:30 on another date counts as hour 30, ten hours ahead,
            // and is shown; one at 09:00 counts as 33, thirteen ahead, and is not. An earlier hour
            // today gives a negative difference and stays in the list.
            if (h - now.hours <= g_iWindowHours) {
                row->setY(static_cast<double>(i - left) * iRowHeight_);
                list->addChild(row);
            } else {
                ++left;
            }
        }
    } else {
        for (size_t i = 0; i < g_mShowRankList.size(); ++i) {
            auto row = make(kRankRowSymbol);
            if (!row) return ezPushDebugMeg("Proc == ShowTableListItems : No RaceItem1" + ezUITag());
            if (iRowHeight_ <= 0) iRowHeight_ = row->height();
            row->setName(std::string(kRankRowPrefix) + std::to_string(i));
            row->setY(static_cast<double>(i) * iRowHeight_);
            FillRankRow(row, g_mShowRankList[i]);
            g_mTableListItem.push_back(row);
            list->addChild(row);
            // Must follow the push_back, because the picture code finds the row through
            // g_mTableListItem[i].
            LoadPlayerPic(static_cast<int32_t>(i));
        }
    }
}

void TXHZRaceUI::FillRaceRow(const std::shared_ptr<rt::DisplayObject>& row, const TXHZRaceListParam& rec) {
    for (std::string_view name : {"Register_txt", "Name_txt", "Prize_txt", "Time_txt", "Money1_txt", "Money2_txt"})
        if (auto t = As<rt::TextField>(In(row, std::string(name)))) t->setMouseEnabled(false);
    if (auto badge = As<rt::MovieClip>(In(row, "Type_mc"))) {
        badge->setMouseEnabled(false);
        badge->setMouseChildren(false);
    }
    Text(In(row, "Register_txt"), rec.sRacePlayer);
    Text(In(row, "Name_txt"), rec.sRaceName);
    if (const auto total = g_mRaceTotalPrize.find(rec.iRaceType); total != g_mRaceTotalPrize.end())
        Text(In(row, "Prize_txt"), Grouped(total->second));
    // Types 0 to 5 use badge frames 1 to 6 and show just the time of day behind text 5. Any other
    // type leaves the badge alone and shows the full date text.
    if (rec.iRaceType >= 0 && rec.iRaceType <= 5) {
        Frame(In(row, "Type_mc"), rt::Value(rec.iRaceType + 1));
        const size_t blank = rec.sRacdDate.find(' ');
        Text(In(row, "Time_txt"),
             g_mRaceUIString[5] + (blank == std::string::npos ? std::string() : rec.sRacdDate.substr(blank + 1)));
    } else {
        Text(In(row, "Time_txt"), rec.sRacdDate);
    }
    // An unknown state leaves the buttons and price fields as the row symbol has them.
    if (!StateKnown(rec.iTableStatus)) return;
    for (int32_t k = 1; k < g_iTableListItemBtnMax; ++k)
        Show(In(row, "Fun" + std::to_string(k) + "_btn"), ShowsButton(rec.iTableStatus, k));
    Show(In(row, "Fun0_btn"), true);
    // The price appears only while registration is offered; in the other known states both fields
    // are emptied.
    if (rec.iTableStatus == 1) {
        Text(In(row, "Money1_txt"), g_mRaceUIString[1]);
        Text(In(row, "Money2_txt"), rec.iRaceFee == 0 ? g_mRaceUIString[0] : std::to_string(rec.iRaceFee));
    } else {
        Text(In(row, "Money1_txt"), "");
        Text(In(row, "Money2_txt"), "");
    }
}

void TXHZRaceUI::FillRankRow(const std::shared_ptr<rt::DisplayObject>& row, const TXHZRaceRankParam& rec) {
    // The whole row is one button: its parts take no touches, and onRankRow reads the index from
    // the row's own name.
    if (auto c = As<rt::DisplayObjectContainer>(row)) c->setMouseChildren(false);
    Text(In(row, "Name_txt"), rec.sRaceName);
    Text(In(row, "Nickname_txt"), rec.sNickname);
    Text(In(row, "Coin_txt"), std::to_string(rec.iPrize));
    // "yyyy-MM-dd HH:mm:ss" shown as "MM/dd HH:mm".
    const size_t blank = rec.sRaceTime.find(' ');
    const auto date = SplitAt(rec.sRaceTime.substr(0, blank), '-');
    const auto time = SplitAt(blank == std::string::npos ? std::string() : rec.sRaceTime.substr(blank + 1), ':');
    // Each half needs enough parts to be shown. If the date or the time is malformed, its half
    // stays empty and the blank between them remains.
    const std::string shown = (date.size() >= 3 ? date[1] + "/" + date[2] : std::string()) + " " +
                              (time.size() >= 2 ? time[0] + ":" + time[1] : std::string());
    Text(In(row, "Time_txt"), shown);
    Frame(In(row, "Type_mc"), rt::Value(RankBadge(rec.sRaceName)));
    // The frame used while no drawn avatar is needed; LoadProcFinish picks another if the picture
    // cannot be loaded.
    Frame(In(In(row, "PlayerPic_mc"), "Avatar_mc"), rt::Value("avatar999"));
}

// ---- listening ---------------------------------------------------------------------------------

void TXHZRaceUI::SetFunListen(bool bOn) {
    // The flag makes repeated calls harmless, so neither the release nor a second SetUIBtnProc
    // unbalances the listeners.
    if (bOn == bFunListen_) return;
    bFunListen_ = bOn;
    if (auto back = As<rt::SimpleButton>(Child("UI_mc.Fun0_btn")))
        ezSetUIBtnListen(bOn, *back, kClick, rt::Listener(this, &TXHZRaceUI::onFunBtn));
    for (int32_t i = 0; i < g_iZoneTabMax; ++i)
        if (auto tab = As<rt::MovieClip>(Child("UI_mc.ZoneTab" + std::to_string(i) + "_mc")))
            ezSetUIMCListen(bOn, *tab, kClick, rt::Listener(this, &TXHZRaceUI::onZoneTab), true);
    for (int32_t i = 0; i < g_iListTabMax; ++i)
        if (auto tab = As<rt::MovieClip>(Child("UI_mc.ListTab" + std::to_string(i) + "_mc")))
            ezSetUIMCListen(bOn, *tab, kClick, rt::Listener(this, &TXHZRaceUI::onListTab), true);
}

void TXHZRaceUI::SetRowListen(bool bOn) {
    // One flag stands for all rows in the vector. Rows must therefore be added or removed while
    // listening is off; a row added while it is on would stay deaf.
    if (bOn == bRowListen_) return;
    bRowListen_ = bOn;
    for (const auto& row : g_mTableListItem) {
        if (!row) continue;
        // Result rows listen as a whole, race rows through their separate buttons.
        if (row->name().rfind(kRankRowPrefix, 0) == 0) {
            if (auto mc = As<rt::MovieClip>(row))
                ezSetUIMCListen(bOn, *mc, kClick, rt::Listener(this, &TXHZRaceUI::onRankRow), true, false,
                                false, false, 0, row->name());
            continue;
        }
        // The last argument joins row and button name, because Fun0_btn and its siblings repeat in
        // every row.
        for (int32_t k = 0; k < g_iTableListItemBtnMax; ++k)
            if (auto btn = As<rt::SimpleButton>(In(row, "Fun" + std::to_string(k) + "_btn")))
                ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHZRaceUI::onRowBtn), false, false,
                                 {}, 0, false, 0, row->name() + "." + btn->name());
    }
}

void TXHZRaceUI::SetTableListGesture() {
    // The old gesture was set up for the previous content and is dropped before the new height is
    // measured.
    ReleaseGesture();
    auto list = Child("UI_mc.TableList_mc.List_mc");
    auto mask = Child("UI_mc.TableList_mc.ListMask_mc");
    auto layer = Child("UI_mc.TableList_mc");
    // Dragging is needed only when the rows do not fit the mask. A shorter list gets no gesture
    // and goes back to the top.
    if (list && mask && layer && list->height() > mask->height()) {
        g_mVTweenList = std::make_unique<bc::VTweenList>([this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
        // The gesture's callback holds a plain `this`; the expired check stops it from touching a
        // destroyed screen.
        std::weak_ptr<const void> alive = lifetime();
        // A drag never presses a row's button: they are off from its start to its end.
        g_mVTweenList->ListGestureInit(
            list, layer, {mask->x(), mask->y(), mask->width(), mask->height()},
            [this, alive](const std::string& sEvent) {
                if (alive.expired()) return;
                if (sEvent == bc::VTweenList::LIST_GESTURE_START) SetRowListen(false);
                if (sEvent == bc::VTweenList::LIST_GESTURE_END) SetRowListen(true);
            },
            rt::Json{{"iMovePauseLimit", 60}, {"bBoundEffect", false}, {"iResistance", 150}, {"bBitmapMask", false}});
        g_mVTweenList->SetListPos(0);
    } else if (list) {
        list->setY(0);
    }
    // Needed with and without a gesture, since the rows were just built with listening off.
    SetRowListen(true);
}

void TXHZRaceUI::ReleaseGesture() {
    if (!g_mVTweenList) return;
    // If the gesture ends in mid-drag no end event may follow, so the rows are put into a known
    // state here; SetTableListGesture switches them on again.
    SetRowListen(false);
    g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
}

// ---- touches -----------------------------------------------------------------------------------

void TXHZRaceUI::onFunBtn(rt::Event&) {
    Report(0, 0);
}

void TXHZRaceUI::onZoneTab(rt::Event& e) {
    const int32_t t = TargetNumber(e, "ZoneTab");
    if (t < 0) return;
    // The third tab is reported as 3, so the controller sees 0, 1 or 3 and never 2.
    Report(1, t == 2 ? 3 : t);
}

void TXHZRaceUI::onListTab(rt::Event& e) {
    const int32_t t = TargetNumber(e, "ListTab");
    // Touching the tab already selected does nothing, so its list is not cleared and requested
    // again.
    if (t < 0 || t >= g_iListTabMax || t == g_iListTabIndex) return;
    // The old rows go before the tab changes, and the report comes last: the controller may answer
    // at once, and the data is then accepted for the new tab. Until it comes the list is empty.
    RemoveTableListItems();
    ReleaseGesture();
    SelectListTab(t);
    Report(5, t);
}

// Button 3 needs the table to enter, buttons 1 and 2 the race's id and name. Button 0 only opens
// or closes the panel and sends an empty object.
rt::Json TXHZRaceUI::ButtonData(int32_t k, const TXHZRaceListParam& rec) const {
    if (k == 0) return rt::Json::object();
    rt::Json d = {{"sType", rec.iRaceType}};
    if (k == 3) {
        d["sZoneTableID"] = rec.sZoneTableID;
    } else {
        d["sRaceID"] = rec.sRaceID;
        d["sRaceName"] = rec.sRaceName;
    }
    return d;
}

void TXHZRaceUI::onRowBtn(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn || !btn->parent()) return;
    const int32_t k = NumberAfter(btn->name(), "Fun");
    // The button's name gives the action and its parent's name the record. Both are checked, as
    // the shown list may be shorter than the number suggests.
    const int32_t pos = NumberAfter(btn->parent()->name(), kRaceRowPrefix);
    if (k < 0 || k >= g_iTableListItemBtnMax || pos < 0 || static_cast<size_t>(pos) >= g_mShowRaceList.size())
        return;
    const TXHZRaceListParam rec = g_mShowRaceList[static_cast<size_t>(pos)];
    if (k == 0) SetRaceInfoUIStatus(true, pos);
    Report(3, k, ButtonData(k, rec));
}

void TXHZRaceUI::onRankRow(rt::Event& e) {
    const int32_t pos = TargetNumber(e, kRankRowPrefix);
    if (pos < 0 || static_cast<size_t>(pos) >= g_mShowRankList.size()) return;
    SetRankInfoUIStatus(true, pos);
    // The position counts in the shown list, which is the reply in reverse.
    Report(2, pos, rt::Json::object());
}

// ---- the information panel ---------------------------------------------------------------------

std::string TXHZRaceUI::EntryPriceText(const TXHZRaceListParam& rec) const {
    // Without a fee the text is entry 0 and the card price is left out. A fee of 500 with a card
    // price of 3 gives "500" followed by text 3 with &p0 replaced by 3.
    if (rec.iRaceFee <= 0) return g_mRaceUIString[0];
    std::string s = std::to_string(rec.iRaceFee);
    if (rec.iRaceCard > 0) s += ReplaceAll(g_mRaceUIString[3], "&p0", std::to_string(rec.iRaceCard));
    return s;
}

void TXHZRaceUI::SetRaceInfoUIStatus(bool bOpen, int32_t iIndex) {
    auto panel = Child("RaceInfoUI_mc");
    if (!panel) return;
    // The fields are emptied on opening and closing alike, so no value of the race shown before
    // can remain when the new one lacks it.
    Text(In(panel, "Register_txt"), "");
    Text(In(panel, "RegisterCoin_txt"), "");
    Text(In(panel, "RaceTime_txt"), "");
    for (int32_t i = 0; i < g_iRacePrizeMax; ++i) Text(In(panel, "Prize" + std::to_string(i) + "_txt"), "-----");
    // An index outside the list closes the panel even with bOpen true. BuildShowTableList relies
    // on this when RaceInfoRow returns -1 for a race that has gone.
    const bool open = bOpen && iIndex >= 0 && static_cast<size_t>(iIndex) < g_mShowRaceList.size();
    std::string price;
    if (open) {
        const TXHZRaceListParam& rec = g_mShowRaceList[static_cast<size_t>(iIndex)];
        // The index marks the panel as open; the id is what finds the race again after the list
        // has been rebuilt.
        g_iRankInfoIndex = iIndex;
        g_sRaceInfoID = rec.sRaceID;
        const auto prizes = g_mRacePrizeList.find(rec.iRaceType);
        for (int32_t i = 0; i < g_iRacePrizeMax && prizes != g_mRacePrizeList.end(); ++i) {
            if (static_cast<size_t>(i) >= prizes->second.size()) break;
            const rt::Json& p = prizes->second[static_cast<size_t>(i)];
            // A prize of 0 or an empty one keeps the dashes set above. Prizes past g_iRacePrizeMax
            // are not shown.
            if (PlainText(p) != "0" && !PlainText(p).empty())
                Text(In(panel, "Prize" + std::to_string(i) + "_txt"), Grouped(WholeOf(p)));
        }
        Text(In(panel, "Register_txt"), rec.sRacePlayer);
        price = EntryPriceText(rec);
        Text(In(panel, "RegisterCoin_txt"), price);
        Text(In(panel, "RaceTime_txt"), rec.sRacdDate + g_mRaceUIString[4]);
        Text(In(panel, "Name_txt"), rec.sRaceName);
        if (StateKnown(rec.iTableStatus))
            for (int32_t k = 1; k < g_iRaceInfoUIBtnMax; ++k)
                Show(In(panel, "Fun" + std::to_string(k) + "_btn"), ShowsButton(rec.iTableStatus, k));
    } else {
        g_iRankInfoIndex = -1;
        g_sRaceInfoID.clear();
    }
    // A simple button has a separate display object for each state, so the caption is written into
    // all three. It is expected as the second child; a state without a text field there is
    // skipped.
    auto caption = [&](const char* name, const std::string& s) {
        if (auto btn = As<rt::SimpleButton>(In(panel, name)))
            for (const auto& state : {btn->upState(), btn->overState(), btn->downState()})
                if (auto c = As<rt::DisplayObjectContainer>(state); c && c->numChildren() > 1)
                    if (auto t = As<rt::TextField>(c->getChildAt(1))) t->setText(s);
    };
    caption("Fun1_btn", g_mRaceUIString[1] + price);
    caption("Fun3_btn", g_mRaceUIString[2] + price);
    // Refreshing an open panel must not register its buttons a second time, so listeners change
    // only when the panel really opens or closes.
    if (open != bRaceInfoListen_) {
        bRaceInfoListen_ = open;
        for (int32_t k = 0; k < g_iRaceInfoUIBtnMax; ++k)
            if (auto btn = As<rt::SimpleButton>(In(panel, "Fun" + std::to_string(k) + "_btn")))
                ezSetUIBtnListen(open, *btn, kClick, rt::Listener(this, &TXHZRaceUI::onRaceInfoBtn), false, false,
                                 {}, 0, false, 0, "RaceInfoUI_mc." + btn->name());
    }
    panel->setVisible(open);
}

// Searches by race id, because the stored index may point to another race after a new list. Gives
// -1 when the panel is closed or the race is no longer listed.
int32_t TXHZRaceUI::RaceInfoRow() const {
    if (g_iRankInfoIndex < 0) return -1;
    for (size_t i = 0; i < g_mShowRaceList.size(); ++i)
        if (g_mShowRaceList[i].sRaceID == g_sRaceInfoID) return static_cast<int32_t>(i);
    return -1;
}

void TXHZRaceUI::onRaceInfoBtn(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    const int32_t k = NumberAfter(btn->name(), "Fun");
    // Has to be read before the panel closes, since closing clears both the index and the id.
    const int32_t pos = RaceInfoRow();
    if (k < 0) return;
    rt::Json data = rt::Json::object();
    // Closing with button 0, or pressing any button after the race has left the list, reports an
    // empty object.
    if (k > 0 && pos >= 0 && static_cast<size_t>(pos) < g_mShowRaceList.size())
        data = ButtonData(k, g_mShowRaceList[static_cast<size_t>(pos)]);
    // The panel is closed before the report, so a controller that opens it again from the callback
    // is not overruled.
    SetRaceInfoUIStatus(false);
    Report(3, k, data);
}

// ---- the result panel --------------------------------------------------------------------------

void TXHZRaceUI::SetRankInfoUIStatus(bool bOpen, int32_t iIndex) {
    auto panel = Child("RankInfoUI_mc");
    if (!panel) return;
    Text(In(panel, "Register_txt"), "");
    Text(In(panel, "StartTime_txt"), "");
    Text(In(panel, "RaceTime_txt"), "");
    const bool open = bOpen && iIndex >= 0 && static_cast<size_t>(iIndex) < g_mShowRankList.size();
    // Slot n - 1 holds place n. The pointers lead into the record in g_mShowRankList, which must
    // not change before the texts below are written.
    std::vector<const rt::Json*> places(g_iRacePrizeMax, nullptr);
    if (open) {
        const TXHZRaceRankParam& rec = g_mShowRankList[static_cast<size_t>(iIndex)];
        Text(In(panel, "Name_txt"), rec.sRaceName);
        Text(In(panel, "Register_txt"), std::to_string(rec.iSignIn));
        Text(In(panel, "StartTime_txt"), rec.sRaceTime);
        Text(In(panel, "RaceTime_txt"), rec.sTakeTime);
        for (const rt::Json& p : rec.mRank) {
            const int64_t n = p.contains("number") ? WholeOf(p["number"]) : 0;
            // Numbers outside 1 to g_iRacePrizeMax are ignored; if a number occurs twice, the
            // later entry wins.
            if (n >= 1 && n <= g_iRacePrizeMax) places[static_cast<size_t>(n - 1)] = &p;
        }
    }
    for (int32_t i = 0; i < g_iRacePrizeMax; ++i) {
        const rt::Json* p = places[static_cast<size_t>(i)];
        // A place absent from the result shows dashes, while a place without a "prize" shows the
        // amount 0. Closing the panel resets all places to dashes.
        Text(In(panel, "Prize" + std::to_string(i) + "_txt"),
             p ? Grouped(p->contains("prize") ? WholeOf((*p)["prize"]) : 0) : "    -----");
        Text(In(panel, "Nickname" + std::to_string(i) + "_txt"),
             p ? (p->contains("nickname") ? PlainText((*p)["nickname"]) : std::string()) : "          -----");
    }
    if (open != bRankInfoListen_) {
        bRankInfoListen_ = open;
        if (auto btn = As<rt::SimpleButton>(In(panel, "Fun0_btn")))
            ezSetUIBtnListen(open, *btn, kClick, rt::Listener(this, &TXHZRaceUI::onRankInfoBtn), false, false, {},
                             0, false, 0, "RankInfoUI_mc.Fun0_btn");
    }
    panel->setVisible(open);
}

void TXHZRaceUI::onRankInfoBtn(rt::Event&) {
    // As with the race panel, closing comes before the report so that the callback can open it
    // again.
    SetRankInfoUIStatus(false);
    Report(4, 0);
}

// ---- result pictures ---------------------------------------------------------------------------

void TXHZRaceUI::RemovePic(int32_t iIndex, bool bDispose) {
    // The cast turns a negative index into a huge one, so this test rejects it too.
    if (static_cast<size_t>(iIndex) < g_mTableListItem.size())
        Frame(In(In(g_mTableListItem[static_cast<size_t>(iIndex)], "PlayerPic_mc"), "Avatar_mc"),
              rt::Value("avatar999"));
    const auto it = g_mPicLoader.find(iIndex);
    if (it == g_mPicLoader.end() || !it->second) return;
    auto loader = it->second;
    // Listeners go first, so that nothing raised by the unloading can reach LoadProcFinish.
    loader->removeEventListenersOf(this);
    loader->Unload();
    // Without bDispose the emptied loader stays in the map for the next load of this row; with it
    // the loader is ended and its entry removed.
    if (bDispose) {
        if (auto* parent = loader->parent()) parent->removeChild(loader.get());
        loader->Dispose();
        g_mPicLoader.erase(it);
    }
}

void TXHZRaceUI::LoadPlayerPic(int32_t iIndex) {
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= g_mShowRankList.size()) return;
    const TXHZRaceRankParam& rec = g_mShowRankList[static_cast<size_t>(iIndex)];
    auto paths = ezAs<MobileLobby::LobbyData::LobbyPathList>(ezGetLobbyPathList());
    if (!paths) return;
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    // Server values reach the address only through the one picture-address check.
    std::string address;
    // A Facebook id takes precedence over the avatar code. If it is not all digits the address
    // stays empty; the avatar picture is not tried, and the drawn avatar is used instead.
    if (!rec.sFacebookID.empty()) {
        if (OrbAPI::IsDigits(rec.sFacebookID))
            address = OrbAPI::BuildPicture(paths->sFBPersonalPic, {rec.sFacebookID}, kFacebookSize, hosts);
    } else if (rec.sAvatar.size() == 4 && OrbAPI::IsDigits(rec.sAvatar)) {
        // Only the last two of the four digits count, without a leading zero: "0012" gives
        // avt_12.jpg and "0007" gives avt_7.jpg.
        const std::string n = rec.sAvatar[2] != '0' ? rec.sAvatar.substr(2, 2) : rec.sAvatar.substr(3, 1);
        address = OrbAPI::BuildPicture("http://" + (orb ? orb->sPatchIP : std::string()) + std::string(kAvatarFolder),
                                       {"avt_" + n + ".jpg"}, "", hosts);
    }
    // A reference into the map, creating the entry on first use; the loader's name carries the row
    // index back to the load events.
    auto& loader = g_mPicLoader[iIndex];
    if (!loader) {
        loader = std::make_shared<bc::PicLoader>();
        loader->setName(std::string(kLoaderPrefix) + std::to_string(iIndex));
    }
    // Clears an earlier load and its listeners. Without this a reused loader would have each
    // listener twice.
    RemovePic(iIndex, false);
    // A record without a player id loads nothing and keeps the frame just set by RemovePic.
    if (rec.iHstID == 0) return;
    // With no usable address the row goes straight to the drawn avatar, the same way as after a
    // failed load.
    if (address.empty()) return LoadProcFinish(iIndex, false);
    loader->addEventListener(bc::PicLoader::PIC_LOAD_COMPLETE, rt::Listener(this, &TXHZRaceUI::onPicComplete));
    loader->addEventListener(bc::PicLoader::PIC_LOAD_ERROR, rt::Listener(this, &TXHZRaceUI::onPicFailed));
    loader->addEventListener(bc::PicLoader::PIC_LOAD_TIMEOUT, rt::Listener(this, &TXHZRaceUI::onPicFailed));
    loader->Load("Pic_" + std::to_string(rec.iHstID), address, true, true, true, false, 0, 2, 20);
}

void TXHZRaceUI::onPicComplete(rt::Event& e) {
    LoadProcFinish(TargetNumber(e, kLoaderPrefix), true);
}

void TXHZRaceUI::onPicFailed(rt::Event& e) {
    // An error and a timeout end alike. A name without a number gives -1, for which no loader is
    // kept.
    LoadProcFinish(TargetNumber(e, kLoaderPrefix), false);
}

void TXHZRaceUI::LoadProcFinish(int32_t iIndex, bool bOk) {
    const auto it = g_mPicLoader.find(iIndex);
    if (it == g_mPicLoader.end() || !it->second) return;
    auto loader = it->second;
    // One load gives one result: an event arriving after it no longer reaches this screen.
    loader->removeEventListenersOf(this);
    if (static_cast<size_t>(iIndex) >= g_mTableListItem.size()) return;
    auto pic = In(g_mTableListItem[static_cast<size_t>(iIndex)], "PlayerPic_mc");
    auto avatar = As<rt::MovieClip>(In(pic, "Avatar_mc"));
    // The loader may report no width of its own; then the width of its content is used, and if
    // that is 0 too the scale stays unchanged.
    double w = loader->width();
    if (w <= 0)
        if (auto content = loader->GetSwfControl()) w = content->width();
    if (w > 0) {
        // The measured width already includes the present scale, hence the factor. If g_iPicWidth
        // were 50, a loader 100 wide at scale 0.5 would get 0.25. Both axes take this value, which
        // keeps the proportions.
        const double scale = g_iPicWidth / w * loader->scaleX();
        loader->setScaleX(scale);
        loader->setScaleY(scale);
    }
    if (bOk) {
        if (auto holder = As<rt::DisplayObjectContainer>(In(pic, "Pic_mc"))) holder->addChild(loader);
        if (avatar) avatar->gotoAndStop("avatar999");
        return;
    }
    if (auto* parent = loader->parent()) parent->removeChild(loader.get());
    if (!avatar) return;
    // The drawn avatar is the frame labelled with the player's code. Without a code or a matching
    // label the clip goes to avatar1000.
    const std::string code = static_cast<size_t>(iIndex) < g_mShowRankList.size()
                                 ? g_mShowRankList[static_cast<size_t>(iIndex)].sAvatar
                                 : std::string();
    const std::string label = "avatar" + code;
    if (!code.empty() && avatar->hasLabel(label)) {
        avatar->gotoAndStop(label);
    } else {
        avatar->gotoAndStop("avatar1000");
    }
}

// ---- the clock ---------------------------------------------------------------------------------

void TXHZRaceUI::UpdateServerTime(int64_t iSeconds) {
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again. With a day of 86400 seconds, -1 becomes 86399 and 90000 becomes 3600.
    g_iServerTime = ((iSeconds % g_iDaySeconds) + g_iDaySeconds) % g_iDaySeconds;
    ShowServerTime();
    g_iDoUpdateServerCount = 0;
    // The next request is due after g_iResyncTicks plus a random 0 to g_iResyncSpread ticks, drawn
    // anew with each server time.
    g_iDoUpdateServerTime =
        g_iResyncTicks + std::uniform_int_distribution<int32_t>(0, g_iResyncSpread)(g_mRandom);
    // A running timer is stopped before it is started again below; after StopClock there is none
    // and a new one is made.
    if (!g_mTimerControl) {
        g_mTimerControl = std::make_unique<zone::TXHGTimerControl>(
            [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); }, nullptr, ezOwnerKey());
    } else {
        g_mTimerControl->SetTimerStatus(false, 0);
    }
    g_mTimerControl->SetTimerStatus(
        true, g_iClockCountdown, 0, 1, [this](const rt::Json&) { TimeCtrlUpdate(); },
        [this](const rt::Json&) { TimeCtrlFinish(); });
}

// Each tick moves the clock on by one second and wraps at the end of the day. The count is reset
// before the report, so an unanswered request is repeated after the same number of ticks.
void TXHZRaceUI::TimeCtrlUpdate() {
    g_iServerTime = (g_iServerTime + 1) % g_iDaySeconds;
    ShowServerTime();
    if (++g_iDoUpdateServerCount >= g_iDoUpdateServerTime) {
        g_iDoUpdateServerCount = 0;
        Report(6, 0);
    }
}

void TXHZRaceUI::TimeCtrlFinish() {
    // The countdown has run out, so its last tick is counted here and the server time requested.
    // The clock then stands until UpdateServerTime starts it again.
    if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
    g_iServerTime = (g_iServerTime + 1) % g_iDaySeconds;
    ShowServerTime();
    Report(6, 0);
    g_iDoUpdateServerCount = 0;
}

void TXHZRaceUI::ShowServerTime() {
    // The hour is not padded, but minutes and seconds are: 32707 shows as 9:05:07.
    const int64_t h = g_iServerTime / 3600;
    const int64_t m = g_iServerTime % 3600 / 60;
    const int64_t s = g_iServerTime % 60;
    Text(Child("UI_mc.NowTime_mc.Time_txt"), std::to_string(h) + ":" + TwoDigits(static_cast<int32_t>(m)) + ":" +
                                                 TwoDigits(static_cast<int32_t>(s)));
}

// Stops the timer before disposing of it, so no tick reaches the screen afterwards. Does nothing
// when no clock is running.
void TXHZRaceUI::StopClock() {
    if (!g_mTimerControl) return;
    g_mTimerControl->SetTimerStatus(false, 0);
    g_mTimerControl->Dispose(ezUITag());
    g_mTimerControl.reset();
}

void TXHZRaceUI::bindMembers(rt::ClassBinder<TXHZRaceUI>& b) {
    using C = TXHZRaceUI;
    // These methods and fields are reached by name, so the strings must stay as callers use them.
    // The defaults fill the last arguments: UIInit moves nothing, and RemovePic keeps the loader
    // for reuse.
    b.method("UIInit", &C::UIInit, {-1.0, -1.0})
        .method("SetUIBtnProc", &C::SetUIBtnProc)
        .method("SetZoneListData", &C::SetZoneListData)
        .method("SetTableListData", &C::SetTableListData)
        .method("SetRankData", &C::SetRankData)
        .method("SetRegisterStatus", &C::SetRegisterStatus)
        .method("UpdateServerTime", &C::UpdateServerTime)
        .method("RemovePic", &C::RemovePic, {false})
        .field("g_iListTabIndex", &C::g_iListTabIndex)
        .field("g_iServerTime", &C::g_iServerTime);
}

}  // namespace modules::poker
