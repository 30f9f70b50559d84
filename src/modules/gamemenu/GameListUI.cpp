/*
 * Runs the game menu: two lists of rows, each row standing for a game that a tap opens. Built-in
 * text entries are split once into the row art and into lookup maps keyed by list ("G1", "G2") and
 * game code; from then on taps, jackpot amounts and contest tags find their row or path through
 * those maps. The maps must therefore be filled before jackpots or tags are written. Requests go
 * out to the shell and the lobby by method name, and the lobby calls back in with amounts, contest
 * lists and path questions.
 */
#include "modules/gamemenu/GameListUI.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "OrbParam.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"
#include "runtime/io/JsonText.h"

namespace modules::gamemenu {

RT_REGISTER_CLASS("GameListUI", GameListUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr uint32_t kBackKey = 16777238;
constexpr uint32_t kBackspaceKey = 8;
// The unscaled size the menu is laid out in; ScreenModify divides the stage size by it to get the
// scale.
constexpr double kDesignW = 570;
constexpr double kDesignH = 270;

// Empty pieces are kept, so field positions stay fixed: "a&&b" gives three pieces, "0&" gives "0"
// and an empty one, and an empty string gives one empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

// The row number of a row clip's name ("Item" + row + "_mc"), or -1.
int32_t RowNumber(std::string_view name) {
    constexpr std::string_view head = "Item", tail = "_mc";
    // The name must be longer than head and tail together, so "Item_mc" with no digit is refused
    // instead of being read as row 0.
    if (name.size() <= head.size() + tail.size() || name.substr(0, head.size()) != head ||
        name.substr(name.size() - tail.size()) != tail)
        return -1;
    // Builds the number digit by digit: for "Item12_mc" n goes 0, 1, 12.
    int32_t n = 0;
    for (char c : name.substr(head.size(), name.size() - head.size() - tail.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The text shown before "比賽中" in a contest tag, by contest kind.
std::string RaceKindText(const std::string& sKind) {
    static const std::unordered_map<std::string, std::string> g_iGame1RaceMsgList = {
        {"CA", "<現金賽>"},    {"CATINY", "<現金賽>"}, {"GUILD", "<軍團賽>"},
        {"ARENA", "<擂台賽>"}, {"PLEB", "<野台賽>"},   {"MASTER", "<盟主賽>"}};
    // An unlisted kind gives an empty string, which leaves the tag as the bare "比賽中".
    auto it = g_iGame1RaceMsgList.find(sKind);
    return it == g_iGame1RaceMsgList.end() ? std::string() : it->second;
}

// Text passes through as it is and a fraction is cut off, so 1234.9 becomes "1234". Integers go
// through dump, which keeps their full digits.
std::string AmountText(const rt::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_float()) return std::to_string(static_cast<int64_t>(v.get<double>()));
    return v.dump();
}

// The list 2 games with a jackpot label: their notice key is the code followed by ":COIN".
const std::vector<std::string>& JackpotCodes() {
    static const std::vector<std::string> codes = {"SLTEQ", "DCEZON", "SLTSQZ", "SLTFRT",
                                                   "SLTFSH"};
    return codes;
}

}  // namespace

// ---- the built-in game tables ---------------------------------------------------------------
// List 1: code & row & short title & badge & path & contest keys & 0 & 0.
// List 2: code & row & title & badge & path & 0 & (empty).

const GameListUI::GameTable& GameListUI::MainTable() {
    // The first entry reads: icon frame MAHZON, row 0, badge frame 1, path MAHJONG, and two
    // contest keys joined by '='. The code must be a frame label of the row's Icon_mc and the row
    // number must match an ItemN_mc clip. Code and path may differ, as with SLTEQ and IOSEQNTW.
    static const GameTable table = {
        {"MAHZON&0&MAH&1&MAHJONG&MAHZON:CA=MAHZON:MASTER&0&0",
         "BIGZON&1&BIG&0&BIG2&BIGZON:ARENA&0&0", "TXHZON&2&TXH&3&TXH&TXH&0&0"},
        {"SLTSQZ&0&สล็อตสควีซ&2&SLTSQZ&0&", "SLTFRT&1&สล็อตผลไม้&0&SLTFRT&0&",
         "DCEZON&2&ไฮโล&3&TRIDIE&0&", "SLTEQ&3&แข่งม้า&3&IOSEQNTW&0&",
         "SLTFSH&4&ยิงปลา&1&SLTFSH&0&", "SLTDRG&5&มังกรทอง&0&SLTDRG&0&"}};
    return table;
}

const GameListUI::GameTable& GameListUI::HKTable() {
    // One game in each list. The second entry has six fields, which is enough because ParamInit
    // needs five.
    static const GameTable table = {{"MAHZON&0&MAH&0&MAHJONG&MAHZON:GUILD=MAHZON:PLEB&0&0"},
                                    {"SLTEQ&0&賽馬&0&IOSEQNTW&0"}};
    return table;
}

// ---- lifecycle ------------------------------------------------------------------------------

GameListUI::GameListUI() {
    setName("GameListUI");
}

GameListUI::~GameListUI() = default;

// The strings are the names other objects use with hasMethod and callMethod, so renaming one here
// cuts off its callers. The {false} stands in when UIStartAnime is called without an argument.
void GameListUI::bindMembers(rt::ClassBinder<GameListUI>& b) {
    using C = GameListUI;
    b.field("g_bIsBtnClick", &C::g_bIsBtnClick)
        .field("g_bFirst", &C::g_bFirst)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify)
        .field("g_iFunBtnMax", &C::g_iFunBtnMax)
        .method("UIStartAnime", &C::UIStartAnime, {false})
        .method("UpdateJP", &C::UpdateJP)
        .method("LoginPart2UpdateJP", &C::LoginPart2UpdateJP)
        .method("UpdatePeople", &C::UpdatePeople);
}

std::shared_ptr<rt::MovieClip> GameListUI::View() const {
    return childAs<rt::MovieClip>("GameListUI_mc");
}

// Returns null when the view or the row is missing. The loops over rows stop at that null, so row
// clips must be numbered from 0 without a gap: with Item0, Item1 and Item3, the last is never
// reached.
std::shared_ptr<rt::MovieClip> GameListUI::Row(int32_t iList, int32_t iRow) const {
    auto view = View();
    if (!view) return nullptr;
    return view->childAs<rt::MovieClip>("List" + std::to_string(iList) + "_mc.Item" +
                                        std::to_string(iRow) + "_mc");
}

// A missing shell or method is logged and gives an empty value, so callers need no check of their
// own. An exception thrown inside the called method still passes through.
rt::Value GameListUI::CallShell(std::string_view sName, const rt::Args& aArgs) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->hasMethod(sName)) {
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No Find Function" + std::string(kTag));
        return {};
    }
    return shell->callMethod(sName, aArgs);
}

rt::Value GameListUI::CallLobby(std::string_view sName, const rt::Args& aArgs) {
    auto lobby = ezGetInterface("LobbyUI");
    if (!lobby || !lobby->hasMethod(sName)) {
        ezPushDebugMeg("Proc == " + std::string(sName) + " : No Lobby" + std::string(kTag));
        return {};
    }
    return lobby->callMethod(sName, aArgs);
}

// May run again on a later showing, so the steps below either replace what an earlier run left or
// are guarded by a flag.
void GameListUI::ezDoInit() {
    ezPushDebugMeg("Proc == ezDoInit" + std::string(kTag));
    ScreenModify();
    // Comes before the jackpot step below, which needs the row map. ParamInit clears g_bFirst once
    // it has found the view, so a run without a view is tried again next time.
    if (g_bFirst) ParamInit();
    // A failure in the requests or the tips is logged and goes no further, so the buttons and
    // lists are still armed below.
    try {
        CallShell("Pkt_GCT2GWY_REQ_CCU");
        CallLobby("Pkt_GCT2GWY_REQ_ACTIVITY_ZONE_LIST");
        for (int32_t list = 0; list < 2; ++list) {
            for (int32_t row = 0; auto item = Row(list, row); ++row) {
                auto tip = item->childAs<rt::MovieClip>("Tip_mc");
                auto text = item->childAs<rt::TextField>("Tip_mc.TipAnime_mc.Tip_txt");
                // One row without its tip ends the whole pass, including the rows and the list
                // after it.
                if (!tip || !text) throw std::runtime_error("row without its tip");
                if (!text->text().empty()) tip->gotoAndPlay(rt::Value(2));
            }
        }
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == ezDoInit Error : " + std::string(e.what()) + std::string(kTag));
    }
    const rt::Value login2 = OrbAPI::RecordField(ezGetMainInfo(), "mLogin2");
    // The second login record is an empty object until it has arrived.
    if (login2.isJson() && login2.toJson().is_object() && !login2.toJson().empty())
        LoginPart2UpdateJP(login2.toJson());
    // Resets the flag that UIStartAnime sets, so a call with true has to come after this method to
    // have effect.
    g_bIsBtnClick = false;
    // Removing first keeps a second run from leaving the back button with two listeners; unlike
    // the rows, it has no armed flag.
    SetFunBtnListen(false);
    SetFunBtnListen(true);
    SetListGesture();
    // Checked here and not through CallShell, so a shell without this method causes no log line.
    if (auto shell = ezGetMainLoop(); shell && shell->hasMethod("CallGAnalytics"))
        shell->callMethod("CallGAnalytics", {rt::Value("遊戲選單"), rt::Value("4")});
    try {
        CallShell("FirebaseSendLogEven", {rt::Value("game manu_stop")});
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == FirebaseSendLogEven Error : " + std::string(e.what()) +
                       std::string(kTag));
    }
}

void GameListUI::ezDoRelease() {
    SetFunBtnListen(false);
    SetRowListen(false);
    ReleaseListGesture();
}

void GameListUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + std::string(kTag));
    // Runs before the base class disposes, because the listeners are removed by looking up the
    // clips in the view.
    ezDoRelease();
    ezPrintListenList(kTag);
    EasyUI::DisposeUI(sName);
}

// ---- screen fitting and the table -----------------------------------------------------------

void GameListUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    ScreenModify();
}

void GameListUI::ScreenModify() {
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    // The flag is set after these checks, so a call that comes before the parameters or the shell
    // exist leaves the fit to a later call.
    if (g_bIsScreenModify || !gct || !ezGetMainLoop()) return;
    g_bIsScreenModify = true;
    auto bg = View() ? View()->child("bg_mc") : nullptr;
    screenFit.Keep({this, bg.get()});
    double scale = 1;
    // Fits the tighter side and stretches the background along the other. With both sizes at 1280
    // x 540, 2.25 > 2, so the scale is 2 and the background width 640, which covers 1280 once
    // scaled. At 1140 x 810, 2 < 3, so the scale is 2 and the height 405. The test for a positive
    // scale avoids dividing by zero while the stage has no size.
    if (gct->iMobileResizeW / kDesignW > gct->iMobileResizeH / kDesignH) {
        scale = gct->iMobileStageH / kDesignH;
        if (bg && scale > 0) bg->setWidth(gct->iMobileStageW / scale);
    } else {
        scale = gct->iMobileStageW / kDesignW;
        if (bg && scale > 0) bg->setHeight(gct->iMobileStageH / scale);
    }
    setScaleX(scale);
    setScaleY(scale);
}

// Chooses a table by the view's Type_txt, writes its entries onto the rows and fills the maps that
// the later lookups use.
void GameListUI::ParamInit() {
    auto view = View();
    if (!view) {
        ezPushDebugMeg("Proc == ParamInit : No View" + std::string(kTag));
        return;
    }
    g_bFirst = false;
    auto type = view->childAs<rt::TextField>("Type_txt");
    const GameTable& table = type && type->text() == "hk" ? HKTable() : MainTable();
    // The contest keys are appended, so without clearing them a second pass would list each one
    // twice.
    g_iGameTypeData.clear();
    g_sGamePathData.clear();
    g_sGame1RaceData.clear();
    for (int32_t list = 0; list < 2; ++list) {
        const std::string key = list == 0 ? "G1" : "G2";
        for (const std::string& entry : list == 0 ? table.aList1 : table.aList2) {
            const std::vector<std::string> f = Split(entry, '&');
            // Guarantees that f[4], the path, exists; the contest field is checked separately
            // below.
            if (f.size() < 5) continue;
            // std::stoi throws on text that is not a number, and ezDoInit calls this method
            // outside its try, so the row field of an entry must be digits.
            const int32_t row = std::stoi(f[1]);
            if (auto item = Row(list, row)) {
                // The frame label also stores the game code: onRowClick reads it back from the
                // icon to learn which game was tapped.
                if (auto icon = item->childAs<rt::MovieClip>("Icon_mc"))
                    icon->gotoAndStop(rt::Value(f[0]));
                if (list == 1)
                    if (auto name = item->childAs<rt::TextField>("Name_txt")) name->setText(f[2]);
                if (auto badge = item->childAs<rt::MovieClip>("IsNew_mc")) {
                    // "0" hides the badge and parks it on frame 1; another value is the frame to
                    // show.
                    const bool shown = f[3] != "0";
                    badge->gotoAndStop(rt::Value(shown ? std::stoi(f[3]) : 1));
                    badge->setVisible(shown);
                }
                // The row itself takes no mouse events but its children do, so a tap's target is a
                // child and onRowClick has to step up to the parent.
                item->setMouseEnabled(false);
                item->setMouseChildren(true);
            }
            // Recorded even if the row clip is missing, so path questions are still answered for
            // that game.
            g_iGameTypeData[key][f[0]] = row;
            g_sGamePathData[key][f[0]] = f[4];
            // "MAHZON:CA=MAHZON:MASTER" adds two keys, while "TXH" adds one without a kind.
            if (list == 0 && f.size() > 5)
                for (const std::string& k : Split(f[5], '=')) g_sGame1RaceData.push_back(k);
        }
    }
}

// ---- scrollers and taps ---------------------------------------------------------------------

void GameListUI::SetListGesture() {
    // Drops the scrollers of an earlier showing before new ones are attached to the same lists.
    ReleaseListGesture();
    auto view = View();
    if (!view) return;
    const rt::Json options = {{"iMovePauseLimit", 60},
                              {"bBoundEffect", false},
                              {"iResistance", 100},
                              {"bBitmapMask", false}};
    const auto debug = [this](const std::string& s) { ezPushDebugMeg(s + std::string(kTag)); };
    const auto listen = [this](const std::string& s) { onListStatus(s); };
    struct ListPlace {
        const char* name;
        double x;
        std::unique_ptr<bc::VTweenList>* gesture;
    };
    for (const ListPlace& p : {ListPlace{"List0_mc", 3, &g_mGame1ListGesture},
                               ListPlace{"List1_mc", 243, &g_mGame2ListGesture}}) {
        auto list = view->child(p.name);
        // A list that fits the visible height gets no scroller. Its pointer stays null, which
        // ReleaseListGesture skips.
        if (!list || list->height() <= g_iGameListHighView) continue;
        *p.gesture = std::make_unique<bc::VTweenList>(debug);
        (*p.gesture)->ListGestureInit(list, view, {p.x, 54, 235, g_iGameListHighView}, listen,
                                      options);
    }
    // Done even when neither list scrolls, since the rows must take taps either way.
    SetRowListen(true);
}

// Each scroller is disposed before its pointer is reset, and resetting makes a second call
// harmless.
void GameListUI::ReleaseListGesture() {
    for (auto* g : {&g_mGame1ListGesture, &g_mGame2ListGesture}) {
        if (!*g) continue;
        (*g)->Dispose(kTag);
        g->reset();
    }
}

void GameListUI::onListStatus(const std::string& sStatus) {
    // A drag never selects a game: the rows take no taps while a list moves.
    if (sStatus == bc::VTweenList::LIST_GESTURE_START) {
        SetRowListen(false);
    } else if (sStatus == bc::VTweenList::LIST_GESTURE_END) {
        SetRowListen(true);
    }
}

// The flag turns a repeated call into a no-op, so drag starts and ends, showings and releases can
// call this in any order without adding a listener twice.
void GameListUI::SetRowListen(bool bAdd) {
    if (bAdd == g_bRowsArmed) return;
    g_bRowsArmed = bAdd;
    const rt::Listener on(this, &GameListUI::onRowClick);
    for (int32_t list = 0; list < 2; ++list) {
        for (int32_t row = 0; auto item = Row(list, row); ++row) {
            ezSetUIMCListen(bAdd, *item, kClick, on);
            item->setMouseChildren(bAdd);
        }
    }
}

void GameListUI::SetFunBtnListen(bool bAdd) {
    auto view = View();
    if (!view) return;
    if (auto back = view->childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bAdd, *back, kClick, rt::Listener(this, &GameListUI::onFunBtnClick));
}

void GameListUI::onRowClick(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    auto* row = target ? target->parent() : nullptr;
    // Accepts a tap when the target's direct parent is an ItemN_mc clip; a target nested deeper is
    // ignored.
    if (!row || RowNumber(row->name()) < 0) return;
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!orb) return;
    CallShell("PlayLobbySE", {rt::Value("BtnSE")});
    auto* item = dynamic_cast<rt::MovieClip*>(row);
    auto icon = item ? item->childAs<rt::MovieClip>("Icon_mc") : nullptr;
    if (!icon) return;
    const std::string code = icon->currentFrameLabel();
    // The list is told by the name of the row's parent, and a name other than List0_mc counts as
    // the second list.
    const std::string key = row->parent() && row->parent()->name() == "List0_mc" ? "G1" : "G2";
    const auto& paths = g_sGamePathData[key];
    auto it = paths.find(code);
    // An unknown code gives an empty path. The tap is still reported below, and the method then
    // stops before entering a game.
    const std::string path = it == paths.end() ? std::string() : it->second;
    if (auto shell = ezGetMainLoop(); shell && shell->hasMethod("CallGAnalytics"))
        shell->callMethod("CallGAnalytics", {rt::Value(code + "_下載"), rt::Value("5")});
    // This special path starts the sibling app instead of entering a game here. Settings that are
    // missing or not text are passed as empty strings.
    if (path == "OPEN") {
        const rt::Json& s = orb->PathSettings();
        const auto text = [&s](const char* k) {
            return s.is_object() && s.contains(k) && s[k].is_string() ? s[k].get<std::string>()
                                                                      : std::string();
        };
        const rt::Value store = CallShell("MakeAPPStoreUrl", {rt::Value(text("sSiblingAppStoreID")),
                                                              rt::Value(text("sSiblingAppBundleID"))});
        // MakeAPPStoreUrl gives an empty value when the shell lacks it, so that case is turned
        // into an empty string before toString is used.
        CallShell("CallAnotherGame",
                  {rt::Value(text("sSiblingAppScheme")),
                   rt::Value(store.isNull() ? std::string() : store.toString())});
        return;
    }
    if (path.empty()) return;
    CallShell("EnterSelectGameProc", {rt::Value(path)});
}

// With g_bIsBtnClick set, the button asks the lobby to close the menu. Otherwise it goes back to
// the login screen, after the settings have been saved.
void GameListUI::onFunBtnClick(rt::Event&) {
    if (ezGetOrbParam().objectPtr()) CallShell("PlayLobbySE", {rt::Value("BtnSE")});
    if (g_bIsBtnClick) {
        LeaveOrLogout();
        return;
    }
    CallLobby("CloseGetLot");
    CallShell("SaveLocalSetting");
    CallShell("BackToLoginUI", {rt::Value(true)});
}

// Sends one command, LeaveGameListUI, and leaves what follows to the lobby.
void GameListUI::LeaveOrLogout() {
    auto lobby = ezGetInterface("LobbyUI");
    if (!lobby || !lobby->hasMethod("ezNotifyUIAction")) {
        ezPushDebugMeg("Proc == LeaveGameListUI : No Lobby" + std::string(kTag));
        return;
    }
    lobby->callMethod("ezNotifyUIAction",
                      {rt::Value(rt::Json{{"sCommand", "LeaveGameListUI"}, {"bIsBtnClick", true}})});
}

// ---- what the lobby calls -------------------------------------------------------------------

void GameListUI::UIStartAnime(bool bIsBtnClick) {
    // Starts no animation here; the stored flag decides what the back button and the back key do.
    g_bIsBtnClick = bIsBtnClick;
}

void GameListUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    auto lobby = ezAs<MobileLobby::LobbyData::LobbyParam>(ezGetLobbyParam());
    // Backspace counts as the back key on the "pc" platform alone. Without the lobby's parameters
    // the platform is unknown and Backspace is ignored.
    const bool backspace = iKeyCode == kBackspaceKey && lobby && lobby->sPlatform == "pc";
    if (iKeyCode != kBackKey && !backspace) return;
    // Differs from the back button when the flag is off: the key asks whether to quit the app, the
    // button returns to login.
    if (g_bIsBtnClick)
        LeaveOrLogout();
    else
        CallShell("AskAPPExitNativeDialog");
}

// A missing or non-text field is read as an empty string, and an unknown command gets an empty
// object back.
rt::Json GameListUI::ezNotifyUIAction(const rt::Json& mCommand) {
    const std::string command =
        mCommand.is_object() && mCommand.contains("sCommand") && mCommand["sCommand"].is_string()
            ? mCommand["sCommand"].get<std::string>()
            : std::string();
    const std::string code = mCommand.is_object() && mCommand.contains("sGameType") &&
                                     mCommand["sGameType"].is_string()
                                 ? mCommand["sGameType"].get<std::string>()
                                 : std::string();
    // Uses find and not operator[], so asking for an unknown list or code adds nothing to the
    // maps.
    const auto pathIn = [this, &code](const char* key) -> std::string {
        auto list = g_sGamePathData.find(key);
        if (list == g_sGamePathData.end()) return {};
        auto it = list->second.find(code);
        return it == list->second.end() ? std::string() : it->second;
    };
    if (command == "ActivityZoneList") {
        try {
            const rt::Json& payload = mCommand.at("payload");
            std::string why;
            // The payload may arrive as JSON text or as a parsed value; both end up as one object.
            // A missing payload or zone_list throws and is logged below, and the tags on screen
            // stay as they were.
            const auto data = payload.is_string()
                                  ? rt::parseJson(payload.get_ref<const std::string&>(), &why)
                                  : std::optional<rt::Json>(payload);
            if (!data) throw rt::Error("payload is not JSON: " + why);
            SetRaceTags(data->at("zone_list"));
        } catch (const std::exception& e) {
            ezPushDebugMeg("Proc == ActivityZoneList Error : " + std::string(e.what()) +
                           std::string(kTag));
        }
        return rt::Json::object();
    }
    if (command == "GetGameAllPath") {
        // The first list is tried before the second: DCEZON is not in G1, so its G2 path TRIDIE is
        // returned.
        std::string path = pathIn("G1");
        if (path.empty()) path = pathIn("G2");
        return {{"sPath", path}};
    }
    if (command == "GetGame2Path") return {{"sPath", pathIn("G2")}};
    return rt::Json::object();
}

// Maps a game code to its tag. With the main table's keys, "MAHZON:CA" gives MAHZON the tag
// "<現金賽>比賽中", and a plain "TXH" gives TXH the tag "比賽中". A list that is not an array gives no
// tags.
std::unordered_map<std::string, std::string> GameListUI::ReadRaceTags(
    const rt::Json& mZoneList, const std::vector<std::string>& aContestKeys) {
    std::unordered_map<std::string, std::string> tags;
    if (!mZoneList.is_array()) return tags;
    for (const rt::Json& zone : mZoneList) {
        if (!zone.is_object() || !zone.contains("zone_name") || !zone["zone_name"].is_string())
            continue;
        const std::string name = zone["zone_name"].get<std::string>();
        const size_t colon = name.find(':');
        const std::string code = name.substr(0, colon);
        const std::string kind = colon == std::string::npos ? std::string() : name.substr(colon + 1);
        if (tags.count(code)) continue;  // the first contest of a game wins
        bool contest = false;
        // The whole name must match. A zone that is no contest leaves no entry, so it does not
        // block a contest of the same game later in the list.
        for (const std::string& k : aContestKeys) contest = contest || k == name;
        if (contest) tags[code] = RaceKindText(kind) + "比賽中";
    }
    return tags;
}

void GameListUI::SetRaceTags(const rt::Json& mZoneList) {
    const auto& rows = g_iGameTypeData["G1"];
    // Clears the old tags first, so a contest missing from the new list loses its tag; an empty
    // list clears the whole column.
    for (const auto& [code, row] : rows)
        if (auto item = Row(0, row))
            if (auto txt = item->childAs<rt::TextField>("Race_txt"))
                txt->setText(std::string());
    for (const auto& [code, tag] : ReadRaceTags(mZoneList, g_sGame1RaceData)) {
        auto it = rows.find(code);
        if (it == rows.end()) continue;
        if (auto item = Row(0, it->second))
            if (auto txt = item->childAs<rt::TextField>("Race_txt")) txt->setText(tag);
    }
}

// Throws when the game has no row or no JP_txt, and the callers differ in how they take it:
// UpdateJP goes on with the next game, LoginPart2UpdateJP stops.
void GameListUI::SetJPText(const std::string& sCode, const std::string& sAmount) {
    const auto& rows = g_iGameTypeData["G2"];
    auto it = rows.find(sCode);
    auto item = it == rows.end() ? nullptr : Row(1, it->second);
    auto txt = item ? item->childAs<rt::TextField>("JP_txt") : nullptr;
    if (!txt) throw std::runtime_error("no jackpot row for " + sCode);
    txt->setText("JP :" + sAmount);
}

void GameListUI::UpdateJP(const rt::Json& mData) {
    if (!mData.is_object()) return;
    for (const std::string& code : JackpotCodes()) {
        // For DCEZON the key is "DCEZON:COIN"; with the main table, a value of 5000 there shows
        // "JP :5000" on row 2 of the second list.
        auto it = mData.find(code + ":COIN");
        if (it == mData.end() || it->is_null()) continue;
        // The try is inside the loop, so a game without a row does not hold back the others.
        try {
            SetJPText(code, AmountText(*it));
        } catch (const std::exception&) {
            // The chosen table has no row for this game.
        }
    }
}

void GameListUI::LoginPart2UpdateJP(const rt::Json& mData) {
    if (!mData.is_object()) return;
    static const std::pair<const char*, const char*> order[] = {{"SLTEQ", "jackpot_eqp"},
                                                                 {"SLTSQZ", "jackpot_sqz"},
                                                                 {"SLTFRT", "jackpot_frt"},
                                                                 {"DCEZON", "jackpot_dce"},
                                                                 {"SLTFSH", "jackpot_fsh"}};
    // Here the try surrounds the loop, so the order matters: the first code without a row ends it.
    // With the HK table SLTEQ is written because it comes first, and an amount for SLTSQZ then
    // stops the rest.
    try {
        for (const auto& [code, key] : order) {
            auto it = mData.find(key);
            if (it == mData.end() || it->is_null()) continue;
            SetJPText(code, AmountText(*it));
        }
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == LoginPart2UpdateJP Error : " + std::string(e.what()) +
                       std::string(kTag));
    }
}

void GameListUI::UpdatePeople(const rt::Json&) {
    // The online counts are asked for at every showing; the menu shows none of them.
}

}  // namespace modules::gamemenu
