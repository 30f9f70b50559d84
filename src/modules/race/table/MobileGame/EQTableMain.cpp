// The controller's lifecycle: construction of every display object, the start-up chain (layout,
// screen fit, the six sound modules one after another, the staged build, the packet pause lifted,
// the match request), the race loop's fixed steps, the signal bar, the keys and the release.
#include "modules/race/table/MobileGame/EQTableMain.h"

#include "modules/race/table/MobileGame/EQCoinRoller.h"

#include <cmath>
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "runtime/anim/Owned.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQTableMain", EQTableMain);

namespace {

constexpr int64_t kStepMs = 20;  // the race loop's fixed step

// Holds a pointer to member rather than a clip, so the table in ezDoInit can be written as plain
// data and applied to this controller in one loop. The one scale goes to both axes; a clip that
// needs uneven axes is corrected after the loop.
struct Placement {
    std::shared_ptr<rt::MovieClip> EQTableMain::*field;
    double scale, x, y;
};

}  // namespace

// ---- construction ------------------------------------------------------------------------------

EQTableMain::EQTableMain() {
    // Made outside a module (a test's own instance), the controller is its own owner key.
    if (!ezOwnerKey()) SetOwnerKey(this);
    stop();
    GameDebugMsg("Proc == TableMain : ");
    g_GameStage = std::make_shared<rt::Sprite>();
    g_GameStage->setName("g_GameStage");
    g_GameUI = std::make_shared<rt::Sprite>();
    g_GameUI->setName("g_GameUI");
    // The first argument is the library symbol, the second the instance name. Make never returns
    // null, so ezDoInit and the screen fit can move these clips without checking them.
    raceBG_mc = Make("myRaceBG_mc", "raceBG_mc");
    bottomInterface_mc = Make("mybottomInterface_mc", "bottomInterface_mc");
    betPanel_mc = Make("myBetPanel_mc", "betPanel_mc");
    betChip_mc = Make("myBetChip_mc", "betChip_mc");
    jackpot_mc = Make("myJackpot_mc", "jackpot_mc");
    signal_mc = Make("mySignal_mc", "signal_mc");
    betTime_mc = Make("myBetTime_mc", "betTime_mc");
    playerPanel_mc = Make("myPlayerPanel_mc", "playerPanel_mc");
    SetPlayerPanelFrames();
    ticketList_mc = Make("myticketList_mc", "ticketList_mc");
    enterGuild_Btn = Make("myEnterGuild_btn", "enterGuild_Btn");
    backHome_btn = Make("myBackHome_btn", "backHome_btn");
    list_mc = Make("myList_mc", "list_mc");
    mark = Make("myBigMark", "mark");
    backPanel_mc = Make("myBackPanel_mc", "backPanel_mc");
    g_Message = Make("myShowmessage_mc", "g_Message");
    g_Account = Make("myAccount_mc", "g_Account");
    RaceMap1600_mc = Make("myRaceMap1600_mc", "RaceMap1600_mc");
    dummy_mc = Make("myDummy_mc", "dummy_mc");
    showOP_mc = Make("myShowOP_mc", "showOP_mc");
    startTime = Make("myStartTime", "startTime");
    replay_mc = Make("myReplay_mc", "replay_mc");
    ShowReplay = Make("myShowReplay", "ShowReplay");
    classicICON = Make("myClassicICON", "classicICON");
    light_mc1 = Make("myLight_mc1", "light_mc1");
    g_mark_A = Make("g_MaskA", "g_mark_A");
    MakeCommunity();  // the rank panel, the zone-player overlay and the profile card
    // The loaders are only created and labelled here. Loading starts at the end of ezDoInit and
    // runs through them one by one, so kSoundModules needs an entry for each loader, in the same
    // order.
    for (size_t i = 0; i < g_mBGMLoader.size(); ++i) {
        g_mBGMLoader[i] = std::make_shared<bc::PicLoader>();
        g_mBGMLoader[i]->setName(kSoundModules[i].sLabel);
    }
    // The race loop's step clock starts with the controller.
    if (rt::EventLoop::hasCurrent()) g_LastTime = rt::EventLoop::current().getTimer();
}

EQTableMain::~EQTableMain() {
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::enterloop));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::Doloop));
}

std::shared_ptr<rt::MovieClip> EQTableMain::Make(std::string_view sSymbol, const std::string& sName) {
    std::shared_ptr<rt::MovieClip> made;
    auto domain = rt::ApplicationDomain::current();
    if (domain && domain->hasDefinition(sSymbol))
        made = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(sSymbol));
    if (!made) {
        GameDebugMsg("Proc == TableMain Error : No " + std::string(sSymbol));
        made = std::make_shared<rt::MovieClip>();
    }
    made->setName(sName);
    return made;
}

void EQTableMain::bindMembers(rt::ClassBinder<EQTableMain>& b) {
    using C = EQTableMain;
    b.method("CloseLoadingPage", &C::CloseLoadingPage)
        .method("DoLeaveGame", &C::DoLeaveGame)
        .method("UIScreenModify", &C::UIScreenModify)
        .method("MessageShow", &C::MessageShow)
        .method("setGameMsg0", &C::setGameMsg0)
        .method("removeRace", &C::removeRace);
}

void EQTableMain::GameDebugMsg(const std::string& sMeg) { ezPushDebugMeg(sMeg + ezUITag()); }

// Runs one start-up group and logs a std::exception under the group's name, so the groups after it
// still run. What the group did before the throw stays done: if coin3 is missing, coin1 and coin2
// are set and coin4 to coin8 are left alone.
void EQTableMain::Guard(std::string_view sGroup, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == " + std::string(sGroup) + " Error : " + e.what());
    }
}

// ---- the view ----------------------------------------------------------------------------------

std::shared_ptr<rt::DisplayObject> EQTableMain::At(std::string_view sPath,
                                                   const rt::DisplayObject* from) const {
    // The first segment names one of the controller's own objects wherever it stands.
    std::shared_ptr<rt::DisplayObject> at;
    // Walks a dotted path one segment per pass. For "betTime_mc.timeLeft_3" the first pass takes
    // "betTime_mc" and moves start to 11, and the second looks up "timeLeft_3" among that clip's
    // children. When `from` is given, even the first segment is a child name, as with "raceMap1"
    // inside RaceMap1600_mc.
    size_t start = 0;
    while (start <= sPath.size()) {
        const size_t dot = sPath.find('.', start);
        const std::string_view part =
            sPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!at && !from) {
            // Roots are matched against these literal names and not through the display list, so a
            // path works before its clip has been added anywhere; ezDoInit relies on this for
            // g_Message. A field absent from the table, such as dummy_mc, cannot start a path. The
            // table can be static because member pointers carry no instance.
            static const std::pair<std::string_view, std::shared_ptr<rt::MovieClip> EQTableMain::*>
                roots[] = {{"raceBG_mc", &EQTableMain::raceBG_mc},
                           {"bottomInterface_mc", &EQTableMain::bottomInterface_mc},
                           {"betPanel_mc", &EQTableMain::betPanel_mc},
                           {"betChip_mc", &EQTableMain::betChip_mc},
                           {"jackpot_mc", &EQTableMain::jackpot_mc},
                           {"signal_mc", &EQTableMain::signal_mc},
                           {"betTime_mc", &EQTableMain::betTime_mc},
                           {"playerPanel_mc", &EQTableMain::playerPanel_mc},
                           {"ticketList_mc", &EQTableMain::ticketList_mc},
                           {"enterGuild_Btn", &EQTableMain::enterGuild_Btn},
                           {"backHome_btn", &EQTableMain::backHome_btn},
                           {"list_mc", &EQTableMain::list_mc},
                           {"mark", &EQTableMain::mark},
                           {"backPanel_mc", &EQTableMain::backPanel_mc},
                           {"g_Message", &EQTableMain::g_Message},
                           {"g_Account", &EQTableMain::g_Account},
                           {"RaceMap1600_mc", &EQTableMain::RaceMap1600_mc},
                           {"showOP_mc", &EQTableMain::showOP_mc},
                           {"startTime", &EQTableMain::startTime},
                           {"replay_mc", &EQTableMain::replay_mc},
                           {"ShowReplay", &EQTableMain::ShowReplay},
                           {"classicICON", &EQTableMain::classicICON},
                           {"light_mc1", &EQTableMain::light_mc1}};
            for (const auto& [n, f] : roots)
                if (n == part) at = this->*f;
            // Covers both an unknown name and a listed field that is still null.
            if (!at) return nullptr;
        } else {
            // Once a segment has been found, `at` takes over and `from` is no longer used. A text
            // field or other non-container in the middle of a path fails the cast and ends the
            // walk with null.
            auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(at ? at.get() : from);
            at = c ? c->getChildByName(part) : nullptr;
            if (!at) return nullptr;
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return at;
}

// Null means either that the path leads nowhere or that the object there is not a MovieClip; Text
// does the same for text fields. SetText, Show and Frame turn that null into an exception.
std::shared_ptr<rt::MovieClip> EQTableMain::Clip(std::string_view sPath) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(At(sPath));
}

std::shared_ptr<rt::TextField> EQTableMain::Text(std::string_view sPath) const {
    return std::dynamic_pointer_cast<rt::TextField>(At(sPath));
}

// Cells count from 1, so cell 1 is "btn1"; a number outside 1 to kCells gives null without a
// lookup.
std::shared_ptr<rt::MovieClip> EQTableMain::Cell(int32_t iCell) const {
    if (iCell < 1 || iCell > kCells) return nullptr;
    return Clip("betPanel_mc.btn" + std::to_string(iCell));
}

// Throws instead of skipping a missing object, as Show and Frame do, so callers need a Guard or a
// try block around it, and the rest of that block is not run.
void EQTableMain::SetText(std::string_view sPath, const std::string& sText) {
    auto t = Text(sPath);
    if (!t) throw rt::Error("no text " + std::string(sPath));
    t->setText(sText);
}

void EQTableMain::Show(std::string_view sPath, bool bVisible) {
    auto d = At(sPath);
    if (!d) throw rt::Error("no clip " + std::string(sPath));
    d->setVisible(bVisible);
}

void EQTableMain::Frame(std::string_view sPath, const rt::Value& frame) {
    auto c = Clip(sPath);
    if (!c) throw rt::Error("no clip " + std::string(sPath));
    c->gotoAndStop(frame);
}

std::string EQTableMain::LangText(std::string_view sKey) {
    const rt::Value lang = ezGetLanguageObj();
    return OrbAPI::RecordField(lang, sKey).toString();
}

// Without a zone record the answer is false, so the chip amounts, chip frames and zone message all
// take the ordinary branch.
bool EQTableMain::SmallZone() {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    return zone && zone->EQ_smallzone;
}

// Gives 0 when either record is missing, and also when the lobby answers with a negative index, so
// callers can compare the result without testing for an error value.
int32_t EQTableMain::LevelRank() {
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    auto lobby = ezAs<MobileLobby::LobbyData::LobbyParam>(ezGetLobbyParam());
    if (!player || !lobby) return 0;
    return std::max(0, lobby->GetLevelIndex(player->sPlayerLevel));
}

// ---- start-up ----------------------------------------------------------------------------------

void EQTableMain::ezDoInit() {
    // The flag is set before any work, so a second call does nothing, even if the first one
    // stopped partway. Without it the clips would be placed again and the sound chain would be
    // started twice.
    if (g_bStarted) return;
    g_bStarted = true;
    GameDebugMsg("Proc == DoInit : ");
    Guard("DoInit SetRealTimeMsgAnime", [&] {
        if (auto shell = ezGetMainLoop()) shell->tryCallMethod("SetRealTimeMsgAnime", {rt::Value(true)});
    });
    // 3. scales and places
    const Placement places[] = {{&EQTableMain::raceBG_mc, 0.5, 240, 160},
                                {&EQTableMain::bottomInterface_mc, 0.5, 240, 320},
                                {&EQTableMain::betPanel_mc, 0.5, 6, -2},
                                {&EQTableMain::betChip_mc, 0.5, 0, 320},
                                {&EQTableMain::jackpot_mc, 0.5, 463.5, 318},
                                {&EQTableMain::signal_mc, 1, 464, 301},
                                {&EQTableMain::betTime_mc, 0.5, 365, 130},
                                {&EQTableMain::playerPanel_mc, 0.5, 0, 320},
                                {&EQTableMain::ticketList_mc, 0.5, 130, 50},
                                {&EQTableMain::enterGuild_Btn, 0.5, 22, 237.5},
                                {&EQTableMain::backHome_btn, 0.5, 1.3, 63},
                                {&EQTableMain::list_mc, 0.5, -300, -20},
                                {&EQTableMain::mark, 1, 0, 0},
                                {&EQTableMain::backPanel_mc, 0.5, 0, 160.5},
                                {&EQTableMain::g_Message, 0.5, 240, 160},
                                {&EQTableMain::RaceMap1600_mc, 2, 0, 0},
                                {&EQTableMain::dummy_mc, 1, 0, 0},
                                {&EQTableMain::showOP_mc, 1, 70, -35},
                                {&EQTableMain::startTime, 1, 420, 320},
                                {&EQTableMain::replay_mc, 1, 0, 0},
                                {&EQTableMain::ShowReplay, 1, 480, 320},
                                {&EQTableMain::light_mc1, 1, 0, 0}};
    // This has to come before UIScreenModify, which shifts the clips relative to the positions set
    // here and does not set absolute ones.
    for (const Placement& p : places) {
        auto& c = this->*p.field;
        c->setScaleX(p.scale);
        c->setScaleY(p.scale);
        c->setX(p.x);
        c->setY(p.y);
    }
    // Must follow the loop, which has just set both axes to 1. On a screen that is not wide, set43
    // later replaces this value with 1.4.
    light_mc1->setScaleY(1.2);
    g_Account->setScaleX(0.5);
    g_Account->setScaleY(0.5);
    Guard("DoInit Message", [&] {
        Show("g_Message.txt_1", false);
        Show("g_Message.txt_2", false);
    });
    // 4. the UI layer
    for (auto* c : {&raceBG_mc, &bottomInterface_mc, &betPanel_mc, &betChip_mc, &jackpot_mc,
                    &signal_mc, &betTime_mc})
        g_GameUI->addChild(*c);
    Guard("DoInit ChipCounter", [&] {
        for (int i = 1; i <= 8; ++i) {
            auto digit = std::dynamic_pointer_cast<EQCoinRoller>(At("playerPanel_mc.coin" + std::to_string(i)));
            if (!digit) throw rt::Error("no coin" + std::to_string(i));
            digit->num = "0";
            digit->checkStop = true;
            // coin1 stops at 1 and coin2 to coin8 at the blank position, although num is "0" on
            // all eight.
            digit->StopAt(i == 1 ? 1 : EQCoinRoller::kBlank);
        }
    });
    // Children draw in the order they are added, so the player panel lies over the seven layers
    // above, and the later additions lie over it, with mark on top of them all.
    g_GameUI->addChild(playerPanel_mc);
    betTime_mc->setVisible(false);
    g_GameUI->addChild(ticketList_mc);
    g_GameUI->addChild(enterGuild_Btn);
    Guard("DoInit Guild", [&] {
        auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
        if (!player) throw rt::Error("no player record");
        // A guild id of zero or less hides the button. With no player record the group throws
        // before this line and the button keeps its visibility.
        if (player->iGuildID <= 0) enterGuild_Btn->setVisible(false);
    });
    g_GameUI->addChild(backHome_btn);
    g_GameUI->addChild(list_mc);
    g_GameUI->addChild(mark);
    // 5.
    g_GameStage->setScaleX(0.5);
    g_GameStage->setScaleY(0.5);
    Guard("DoInit AFS", [&] { Show("playerPanel_mc.AFS_mc", false); });
    // 6. the screen fit adds the UI layer, the menu panel and the message panel
    UIScreenModify();
    // 8.
    backPanel_mc->setVisible(false);
    ticketList_mc->setVisible(false);
    backHome_btn->setVisible(false);
    Guard("DoInit Track", [&] {
        const std::pair<const char*, double> pieces[] = {{"raceMap1", -100}, {"raceMap2", 1400},
                                                         {"raceMap2_1", 2197}, {"raceMap3", 3697},
                                                         {"raceMap4", 5197}};
        // The positions are in RaceMap1600_mc's own coordinates, 1500, 797, 1500 and 1500 apart.
        // The clip's scale of 2 doubles them in its parent, so raceMap2 at 1400 lies 2800 from the
        // clip's origin there.
        for (const auto& [n, x] : pieces) {
            auto piece = At(n, RaceMap1600_mc.get());
            if (!piece) throw rt::Error(std::string("no ") + n);
            piece->setX(x);
            piece->setY(0);
        }
    });
    ShowReplay->setVisible(false);
    Guard("DoInit MessageLook", [&] {
        Clip("g_Message.ok")->setX(-72);
        Show("g_Message.cannel", false);
    });
    replay_mc->setVisible(false);
    showOP_mc->setVisible(false);
    playerPanel_mc->gotoAndStop(3);
    Guard("DoInit PlayerPanel", [&] {
        Frame("playerPanel_mc.exchang_btn", rt::Value(2));
        Show("playerPanel_mc.autoPlay_btn", false);
    });
    betTime_mc->setX(365);
    Guard("DoInit changeCoinBtnTxt", [&] { changeCoinBtnTxt(SmallZone()); });
    classicICON->setVisible(false);
    // 9.
    Guard("DoInit Digits", [&] {
        Clip("betTime_mc.timeLeft_3")->gotoAndPlay(rt::Value("5"));
        Clip("betTime_mc.timeLeft_4")->gotoAndPlay(rt::Value("4"));
    });
    // Rebuilt from empty so that the index equals the digit: entry 7 is "7".
    g_NumberString.clear();
    for (int d = 0; d <= 9; ++d) g_NumberString.push_back(std::to_string(d));
    mark->setVisible(false);
    startTime->setVisible(false);
    g_Account->setVisible(false);
    // In the small zone this repeats the frame changeCoinBtnTxt has already given bet1; in other
    // zones, where that method returns at once, it is what puts bet1 on frame 2.
    Guard("DoInit Chip", [&] { Frame("betChip_mc.bet1", rt::Value(SmallZone() ? 4 : 2)); });
    list_mc->setVisible(false);
    Guard("DoInit History", [&] {
        auto rows = At("list_mc.historyPanel_mc.raceList");
        if (!rows) throw rt::Error("no raceList");
        // Empties the thirty history rows, whose children are numbered from 1, such as "win1",
        // "odd1" and "dodd1". A missing cell is passed over, while a missing raceList ends the
        // group.
        for (int r = 1; r <= 30; ++r) {
            for (const char* f : {"win", "odd", "dodd"}) {
                auto t = std::dynamic_pointer_cast<rt::TextField>(At(f + std::to_string(r), rows.get()));
                if (t) t->setText("");
            }
            if (auto gold = At("gold" + std::to_string(r), rows.get())) gold->setVisible(false);
        }
    });
    // 10. - 12.
    WorkOutGamePath();
    // enterloop only polls the finished flag, so it does not matter whether the loads end at once
    // or many frames later. The game path has to be worked out before the first load, because each
    // file name is built on it.
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::enterloop));
    LoadSoundModule(0);
}

// Outside the small zone the chip and exchange amounts keep their existing values. Inside it the
// amounts are replaced before any clip is touched, so a missing button ends the method with the
// new amounts already in force.
void EQTableMain::changeCoinBtnTxt(bool bSmallZone) {
    if (!bSmallZone) return;
    g_chipBtn = {5, 10, 50, 100, 500};
    g_exBtn = {100, 1000, 5000, 20000, 100000};
    // Read after g_chipBtn is replaced, so the chosen chip becomes 5. The loop below matches it by
    // putting bet1 on frame 4 and the other four on frame 3.
    g_chip = g_chipBtn[0];
    for (int i = 1; i <= 5; ++i) Frame("betChip_mc.bet" + std::to_string(i), rt::Value(i == 1 ? 4 : 3));
    changCoinTxt();
}

void EQTableMain::WorkOutGamePath() {
    g_GamePath.clear();
    try {
        const rt::Value paths = ezGetLobbyPathList();
        auto list = ezAs<MobileLobby::LobbyData::LobbyPathList>(paths);
        if (list) {
            // No separator is added after this path, so it must already end with one before the
            // module folder is appended.
            g_GamePath = list->sExternalGamePath;
        } else {
            auto orb = ezAs<OrbParam>(ezGetOrbParam());
            if (!orb) throw rt::Error("no OrbParam");
            const rt::Value info = ezGetMainInfo();
            std::string lang = OrbAPI::RecordField(info, "sPsycheLangPath").toString();
            if (lang.empty()) lang = OrbAPI::RecordField(info, "sPatchLangPath").toString();
            // The pieces are joined as they stand, so the first two must bring their own trailing
            // slash: "a/", "b/" and "c" give "a/b/c/", and the default folder then makes it
            // "a/b/c/GameSwf/".
            g_GamePath = orb->sLoadAppFilePath + lang + orb->sNowGamePath + "/";
        }
    } catch (const std::exception& e) {
        rt::Console::trace(std::string("2.:") + e.what());
        // A failure drops any partial path; the module folder is still appended below, leaving a
        // relative path such as "GameSwf/".
        g_GamePath.clear();
    }
    // The module folder the shell names, where the patch step writes the game's module files.
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    g_GamePath += (orb && !orb->sGameSWFPath.empty() ? orb->sGameSWFPath : std::string("GameSwf")) + "/";
}

// Only one load may run at a time, and index must equal g_one: the two result handlers find the
// loader through g_one and not through the event.
void EQTableMain::LoadSoundModule(int index) {
    auto& loader = g_mBGMLoader[static_cast<size_t>(index)];
    const std::string file = g_GamePath + kSoundModules[static_cast<size_t>(index)].sFile;
    // rfind with position 0 is a prefix test. Web addresses skip the storage lookup, while any
    // other path must resolve under the storage root before it reaches the loader.
    const bool bUrl = file.rfind("http://", 0) == 0 || file.rfind("https://", 0) == 0;
    if (!bUrl && !rt::Paths::resolve(file, rt::RootKind::Storage)) {
        GameDebugMsg("Proc == LoadSoundModule Error : path refused " + file);
        // Calls the error handler directly, so a refused path advances the chain just like a
        // failed load. The handler calls this method for the next module, so the nesting ends
        // after the sixth at the latest.
        rt::Event refused{std::string(bc::PicLoader::PIC_LOAD_ERROR)};
        onLoaderError(refused);
        return;
    }
    // Attached before Load, so a result raised during the call itself is not missed.
    loader->addEventListener(bc::PicLoader::PIC_LOAD_COMPLETE,
                             rt::Listener(this, &EQTableMain::onLoaderComplete));
    loader->addEventListener(bc::PicLoader::PIC_LOAD_ERROR,
                             rt::Listener(this, &EQTableMain::onLoaderError));
    loader->Load(kSoundModules[static_cast<size_t>(index)].sLabel, file, true, false, true, false, 1);
}

void EQTableMain::onLoaderComplete(rt::Event&) {
    const size_t k = static_cast<size_t>(g_one);
    if (k >= g_mBGMLoader.size()) return;
    // k keeps the finished index while g_one moves on to the next one. The first completion has k
    // 0 and starts module 1; the sixth has k 5, brings g_one to 6 and sets g_loadend. An event
    // that comes after that fails the range check above.
    ++g_one;
    auto& loader = g_mBGMLoader[k];
    loader->removeEventListener(bc::PicLoader::PIC_LOAD_COMPLETE,
                                rt::Listener(this, &EQTableMain::onLoaderComplete));
    loader->removeEventListener(bc::PicLoader::PIC_LOAD_ERROR,
                                rt::Listener(this, &EQTableMain::onLoaderError));
    addChild(loader);
    // With no root the slot in g_mBGM stays null, and PlaySound and SetAllVolume pass over it.
    if (auto root = loader->GetSwfControl()) {
        g_mBGM[k] = root;
        addChild(root);
    }
    if (g_one < 6) {
        LoadSoundModule(g_one);
    } else {
        g_loadend = true;
    }
}

void EQTableMain::onLoaderError(rt::Event&) {
    // A module that cannot load is skipped: its sounds stay silent, the start-up goes on.
    const size_t k = static_cast<size_t>(g_one);
    if (k >= g_mBGMLoader.size()) return;
    // Counts a failure just as a success, so g_one is the number of finished attempts and not of
    // loaded modules. enterloop's test for 6 is therefore met even if all six fail.
    ++g_one;
    auto& loader = g_mBGMLoader[k];
    loader->removeEventListener(bc::PicLoader::PIC_LOAD_COMPLETE,
                                rt::Listener(this, &EQTableMain::onLoaderComplete));
    loader->removeEventListener(bc::PicLoader::PIC_LOAD_ERROR,
                                rt::Listener(this, &EQTableMain::onLoaderError));
    const std::string what = std::string("Proc == onLoaderError : ") + kSoundModules[k].sFile;
    GameDebugMsg(what);
    ezCriticalErrorHappend(what);
    if (g_one < 6) {
        LoadSoundModule(g_one);
    } else {
        g_loadend = true;
    }
}

void EQTableMain::enterloop(rt::Event&) {
    if (!g_loadend || g_one != 6) return;
    // 7 lies outside the load count, so the test above fails on later frames. It is set before the
    // build, so a stage that throws does not make the next frame start again from stage 1.
    g_one = 7;
    // The stages follow one another within this frame, each once and in order.
    for (int stage = 1; stage <= 18 && !g_bReleased; ++stage) RunBuildStage(stage);
}

// Stages 1 to 8 fill mybitmap slots 0 to 7, and stages 9 to 16 call initRaceHorse with 0 to 7, so
// all eight entries exist before the first of those calls. Stage 17 resets the parameters ahead of
// init, and stage 18 swaps the frame listener and asks for the table.
void EQTableMain::RunBuildStage(int stage) {
    if (stage >= 1 && stage <= 8) {
        mybitmap[size_t(stage - 1)] = std::make_shared<bitmapPlay>(Make("myHorse", ""), stage, true, g_random);
        if (stage == 1) addChild(g_mark_A);
    }
    if (stage >= 9 && stage <= 16) initRaceHorse(stage - 9);
    if (stage == 17) {
        ParamInit();
        init();
    }
    if (stage == 18) {
        removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::enterloop));
        // Restarts the step clock set in the constructor. Otherwise Doloop would make up the whole
        // loading time in its first frame: three seconds of loading would be 150 steps.
        if (rt::EventLoop::hasCurrent()) g_LastTime = rt::EventLoop::current().getTimer();
        addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::Doloop));
        send_GCT2GWY_REQ_TABLE_PL();
    }
}

void EQTableMain::ParamInit() {
    GameDebugMsg("Proc == ParamInit : ");
    // Leaves exactly one entry, with the value 0, whatever the list held before.
    g_betCoin.assign(1, 0);
}

void EQTableMain::ClearHandOverPause() {
    // Set before the record is looked up, so ReleaseWork does not try again even when there was no
    // parameter record to change.
    g_bPauseCleared = true;
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!gct) return;
    gct->bPauseMainLoopCheck = false;
    gct->bPausePktRun = false;
}

void EQTableMain::Doloop(rt::Event&) {
    if (!rt::EventLoop::hasCurrent()) return;
    const int64_t now = rt::EventLoop::current().getTimer();
    // Makes up missed time in whole steps. With g_LastTime at 1000 and now at 1065 it runs three
    // steps, stops at 1060 and carries the remaining 5 ms into the next frame. The release flag is
    // tested before each step because a step may end the table.
    while (g_LastTime + kStepMs <= now && !g_bReleased) {
        g_LastTime += kStepMs;
        // Tested per step and not per frame, so a status change in the middle of a catch-up sends
        // the remaining steps to the right method.
        if (g_GameStatus == 3) {
            BetCountdownStep();
        } else {
            RaceStep();
        }
    }
}

void EQTableMain::CloseLoadingPage() {
    ezKillWatchLoadUI(false);
    ezKillWatchRevPacket(false);
    ezSetLoadingPage(1);
}

// Removing a child shifts the others down by one, so index 0 is taken until the container is
// empty; an index that counted up would skip every second child.
void EQTableMain::removeAllChild(rt::DisplayObjectContainer& container) {
    while (container.numChildren() > 0) container.removeChildAt(0);
}

// ---- hooks -------------------------------------------------------------------------------------

void EQTableMain::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    // The back key neither closes a panel nor leaves the table.
    GameDebugMsg("Proc == ezRevMobileKeyEvent : " + std::to_string(iKeyCode));
}

void EQTableMain::ezStageDeactivate() {
    GameDebugMsg("觸發背景模式 Proc == ezStageDeactivate ");
    Mute();
}

void EQTableMain::ezStageActivate() {
    GameDebugMsg("場景運作事件觸發式Proc == ezStageActivate");
    soundOpen();
}

// Writes the packet to the debug log and leaves the jackpot display as it is.
void EQTableMain::ezUpdateJackpot(const rt::Json& mPktObj) {
    GameDebugMsg("Proc == ezUpdateJackpot : " + mPktObj.dump());
}

void EQTableMain::Mute() {
    // The level is saved before it is cleared, and soundOpen puts it back: at 60, Mute saves 60
    // and plays at 0. PlaySound passes the current level, so a sound started in between is silent
    // too.
    g_saveSound = g_soundVolume;
    g_soundVolume = 0;
    SetAllVolume(0);
}

void EQTableMain::soundOpen() {
    g_soundVolume = g_saveSound;
    SetAllVolume(g_soundVolume);
}

void EQTableMain::SetAllVolume(int32_t iLevel) {
    for (auto& m : g_mBGM)
        if (m) m->tryCallMethod("SetVolume", {rt::Value(int64_t{iLevel})});
}

void EQTableMain::PlaySound(Bgm which, const std::string& sName) {
    // The Bgm value is used directly as the slot number, so the enum must keep the order of
    // kSoundModules.
    auto& m = g_mBGM[static_cast<size_t>(which)];
    if (!m) return;
    m->tryCallMethod("CallBGMPlay",
                     {rt::Value(sName), rt::Value(int64_t{g_soundVolume}), rt::Value(false)});
}

// ---- screen fit and signal bar -----------------------------------------------------------------

void EQTableMain::UIScreenModify() {
    GameDebugMsg(std::string("Proc == UIScreenModify : ") + (ezGetMainLoop() ? "Main" : "null") + " " +
                 (g_bIsScreenModify ? "true" : "false"));
    // The fit adds offsets to existing positions, so it may be applied only once. A call made
    // before the main loop exists returns with the flag still false, which leaves the fit open to
    // a later call.
    if (!ezGetMainLoop() || g_bIsScreenModify) return;
    try {
        auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
        if (!gct) throw rt::Error("no GCTParameter");
        if (gct->bIsWidthScreen) {
            // The layout is 480 units wide, and w is the extra width. A stage 568 wide gives 88,
            // and the whole UI layer moves right by that much. g_setW must be set before set169
            // reads it.
            const double w = gct->iMobileStageW - 480;
            g_setW = w;
            g_GameUI->setX(g_GameUI->x() + w);
            g_GameStage->setX(g_GameStage->x() + w);
            setMoblieStageW(w);
            set169(67.5);
        } else {
            // s is the zoom that makes 480 units fill the width, and h the spare height in those
            // units. A 960 by 720 stage gives s 2 and h 360 - 320 = 40, which is a shift of 80
            // after h * s. Here g_setW holds a height, where the wide branch stores a width.
            const double s = gct->iMobileStageW / 480;
            const double h = gct->iMobileStageH / s - 320;
            g_setW = h;
            set43(h);
            g_GameUI->setY(g_GameUI->y() + h * s);
            g_GameStage->setY(g_GameStage->y() + h * s);
            replay_mc->setY(replay_mc->y() - h * s);
        }
        if (SmallZone()) {
            // A rank of 0 or 1 takes GameMsg9, which includes the 0 LevelRank gives when a record
            // is missing.
            setGameMsg0("เขตซ้อมวิ่ง", LangText(LevelRank() > 1 ? "GameMsg0" : "GameMsg9"));
        } else {
            setGameMsg0("เขตโปรม้า", LangText("GameMsg7"));
        }
        // Index 0 puts the UI layer at the back; the menu panel and then the message panel are
        // appended, so both draw over it.
        addChildAt(g_GameUI, 0);
        backPanel_mc->setVisible(false);
        addChild(backPanel_mc);
        g_Message->setVisible(false);
        addChild(g_Message);
        g_bIsScreenModify = true;
    } catch (const std::exception& e) {
        // One guarded block: a failure ends the fit where it happened.
        (void)e;
    }
}

void EQTableMain::setMoblieStageW(double w) {
    // Cancels the UI layer's own shift for its children in the first list. With w at 88, list_mc
    // moves 88 left inside a layer moved 88 right and so stays put, while jackpot_mc and
    // signal_mc, which are not listed, travel with the right edge.
    g_moveGameStageX = w;
    for (auto* c : {&startTime, &ShowReplay, &replay_mc, &mark, &betChip_mc, &raceBG_mc, &list_mc,
                    &playerPanel_mc, &backHome_btn, &enterGuild_Btn})
        (*c)->setX((*c)->x() - w);
    for (auto* c : {&classicICON, &showOP_mc}) (*c)->setX((*c)->x() - w / 2);
    // The message panel sits on the controller and not in the UI layer, so half the extra width
    // centres it: 240 becomes 284 on a stage 568 wide.
    g_Message->setX(g_Message->x() + w / 2);
    // The one clip here that may not exist yet; the others come from Make in the constructor.
    if (playerList) playerList->setX(playerList->x() + w / 2);
}

void EQTableMain::set169(double n) {
    // Applies only when the extra width is above 30. With n at 67.5 the button rises by 57.5, from
    // 63 to 5.5.
    if (g_setW > 30) backHome_btn->setY(backHome_btn->y() - (n - 10));
}

// With h at 40, backHome_btn goes from 63 to 43, g_Message from 160 to 180, the middle of a
// 360-unit height, and betPanel_mc from -2 to -42.
void EQTableMain::set43(double h) {
    backHome_btn->setY(backHome_btn->y() - h / 2);
    g_moveGameStageY = h;
    g_Message->setY(g_Message->y() + h / 2);
    betPanel_mc->setY(betPanel_mc->y() - h);
    raceBG_mc->setY(raceBG_mc->y() - h);
    light_mc1->setY(light_mc1->y() - 1.5 * h);
    light_mc1->setScaleY(1.4);
}

void EQTableMain::ezUpdateRspPingInfo(double iPingTime) {
    GameDebugMsg("Proc == ezUpdateRspPingInfo : " + std::to_string(iPingTime) + " " +
                 std::to_string(g_iSignalMapping.size()));
    // NaN fails every comparison below and would come out as "n4", so it returns here and the last
    // signal picture stays.
    if (std::isnan(iPingTime)) return;
    const char* label = "n4";
    // The first bound that is not exceeded wins, so the four bounds must rise. If the first two
    // were 100 and 200, a ping of 100 would give "n0" and 101 would give "n1"; anything above the
    // fourth keeps "n4".
    if (iPingTime <= g_iSignalMapping[0]) {
        label = "n0";
    } else if (iPingTime <= g_iSignalMapping[1]) {
        label = "n1";
    } else if (iPingTime <= g_iSignalMapping[2]) {
        label = "n2";
    } else if (iPingTime <= g_iSignalMapping[3]) {
        label = "n3";
    }
    try {
        signal_mc->gotoAndStop(rt::Value(label));
    } catch (const std::exception&) {
        rt::Console::trace("訊號壞掉");
    }
}

// ---- release -----------------------------------------------------------------------------------

void EQTableMain::ezDoRelease() { GameDebugMsg("賽馬 Proc == DoRelease : "); }

// The name is only logged; the panel is disposed by its own tag. The community parts and the
// running work are released first, so the listener list is printed after they have gone, and
// ezDisposeUI comes last.
void EQTableMain::DisposeUI(std::string_view sName) {
    GameDebugMsg("Proc == DisposeUI : " + std::string(sName));
    ezDoRelease();
    ReleaseCommunity();
    ReleaseWork();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

void EQTableMain::ReleaseWork() {
    if (g_bReleased) return;
    // Makes a second release do nothing, and is also the flag that stops the stage loop in
    // enterloop and the catch-up loop in Doloop if the release happens inside one of them.
    g_bReleased = true;
    // A table released before its start-up lifted the zone's packet pause lifts it here.
    if (!g_bPauseCleared) ClearHandOverPause();
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::enterloop));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::Doloop));
    UnloadSoundModules();
    // Ends by key the work that runs under this controller; the constructor makes sure there is a
    // key.
    if (rt::EventLoop::hasCurrent()) rt::killOwned(ezOwnerKey());
}

void EQTableMain::UnloadSoundModules() {
    for (size_t i = 0; i < g_mBGMLoader.size(); ++i) {
        if (auto& m = g_mBGM[i]) {
            // The module is told to release its sound while it is still held and attached. The
            // reset afterwards empties the g_mBGM slot itself, since m is a reference, so later
            // volume calls skip it.
            m->tryCallMethod("BGMRelease");
            if (auto* p = m->parent()) p->removeChild(m.get());
            m.reset();
        }
        if (auto loader = g_mBGMLoader[i]) {
            // Removed before Unload, so a load still under way cannot call back and start the next
            // module after the release. A loader that never completed was not added to the table,
            // hence the test for a parent.
            loader->removeEventListener(bc::PicLoader::PIC_LOAD_COMPLETE,
                                        rt::Listener(this, &EQTableMain::onLoaderComplete));
            loader->removeEventListener(bc::PicLoader::PIC_LOAD_ERROR,
                                        rt::Listener(this, &EQTableMain::onLoaderError));
            if (auto* p = loader->parent()) p->removeChild(loader.get());
            loader->Unload();
        }
    }
}

}  // namespace modules::race
