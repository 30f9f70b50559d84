// The controller's lifecycle: construction, the start, the screen fit, the copy of the shell's
// records, the controls, the background and ping hooks, the release and the disposal.
#include "modules/dice/table/DCEGameUI.h"

#include <cmath>
#include <exception>

#include "BasicClient/GameOperation.h"
#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "BasicClient/Parameters/GCTParameter.h"
#include "modules/dice/table/Game2GiftMsgUI.h"
#include "runtime/anim/Owned.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::dice {

// The registered name has the same text as DCEGame::kControllerSymbol, by which the module root
// asks for its controller. An object made there that is not a DCEGameUI is dropped and a bare
// controller takes its place.
RT_REGISTER_CLASS("DCEGameUI", DCEGameUI);

namespace {

using namespace MobileLobby::LobbyData;

// Empty pieces are kept, so positions stay meaningful: "5==7" gives "5", "" and "7". An empty text
// gives one empty piece, so the result has at least one entry.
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

// The whole number a text starts with (a sign allowed), or nullopt.
std::optional<int64_t> WholeNumber(const std::string& s) {
    // Leading spaces are skipped and reading stops at the first character after the digits: "
    // -12px" gives -12, while "x12" and a lone "-" give nullopt.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
    int64_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // Checked before the multiplication, so that n * 10 + 9 still fits in 64 bits. A number
        // too long for that gives nullopt instead of wrapping.
        if (n > (INT64_MAX - 9) / 10) return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    return neg ? -n : n;
}

// Changes the object's own flag and leaves its children alone, which is why NoTouchChildren exists
// beside it. A null view fails the cast and is skipped, so callers can pass the result of ViewAt
// unchecked.
void NoTouch(const std::shared_ptr<rt::DisplayObject>& d) {
    if (auto i = std::dynamic_pointer_cast<rt::InteractiveObject>(d)) i->setMouseEnabled(false);
}

// Reaches the direct children only and leaves the container's own flag as it was. The chips and
// the bet bar need that: SetFunBtnListen puts their click on the clip itself, not on a part of it.
void NoTouchChildren(const std::shared_ptr<rt::DisplayObject>& d) {
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(d)) {
        for (int32_t i = 0; i < c->numChildren(); ++i) NoTouch(c->getChildAt(i));
    }
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

DCEGameUI::DCEGameUI() {
    // Made outside a module (a test's own instance), the controller is its own owner key, so
    // its release can never cancel someone else's work.
    if (!ezOwnerKey()) SetOwnerKey(this);
    // ParamInit must end the constructor's work with the parameter objects in place, since most
    // methods below dereference g_mDCEParam without a check.
    stop();
    ezPushDebugMeg("Proc == DCEGameUI : Init" + ezUITag());
    ParamInit();
}

DCEGameUI::~DCEGameUI() {
    // CancelTimers asks for the current event loop, so it may run only while there is one. The
    // growth tween is killed on its own, since it must not outlive the controller whatever became
    // of the loop.
    if (rt::EventLoop::hasCurrent()) CancelTimers();
    if (g_mBetBarGrowth) g_mBetBarGrowth->kill();
}

void DCEGameUI::ParamInit() {
    // Made before all else here, because the lines below already write into it through p.
    g_mDCEParam = std::make_unique<DCEParam>();
    g_mMyData = std::make_unique<DCEGPlayerData>();
    g_mGameProtocol = std::make_unique<DCEGameProtocol>();
    DCEParam& p = *g_mDCEParam;
    // The game code is drawn as text in the design. When the field is absent or does not start
    // with a number, the value DCEParam was built with stays.
    if (auto code = WholeNumber(TextAt("GameCode_txt"))) p.iGameCode = static_cast<int32_t>(*code);
    // Captures the bare controller pointer. The helpers that take it are owned by this controller
    // through unique_ptr members, so they go no later than it does.
    auto debug = [this](const std::string& s) { GameDebugMsg(s); };
    g_mBetTimer = std::make_unique<DCEGTimerControl>(debug);
    g_mWaitTimer = std::make_unique<DCEGTimerControl>(debug);
    g_mSoundControl = std::make_unique<DCEGSoundControl>(debug);
    g_mDiceAction = std::make_unique<DCEDiceAction>(debug);
    g_mStepClock = std::make_shared<rt::MovieClip>();
    // These are positions inside BetControlUI_mc. UIScreenModify later moves that whole layer and
    // not these two clips, so the recorded values still hold after the screen fit.
    if (auto c = ViewAt("BetControlUI_mc.MyChip_mc")) p.mTableMyChipPos = {c->x(), c->y()};
    if (auto c = ViewAt("BetControlUI_mc.PlayersChip_mc")) p.mTablePlayerChipPos = {c->x(), c->y()};
    // For game code 2 the menu's guild line switch is hidden here, once; DCEGameFunUI sets only
    // the frame of that switch and so does not bring it back.
    if (p.iGameCode == 2) {
        if (auto guild = ViewAt("TableControl_mc.GameFunUI_mc.Fun2_mc")) guild->setVisible(false);
    }
}

// ---- the start ---------------------------------------------------------------------------------

void DCEGameUI::ezDoInit() {
    GameDebugMsg("Proc == ezDoInit : Start");
    // Without the shell's record nothing below runs: no screen fit, no panel setup and no button
    // listeners.
    if (ezGetOrbParam().isNull()) return;
    const rt::Value gct = ezGetGCTParam();
    UIScreenModify(OrbAPI::RecordField(gct, "iMobileModifyPosX").toDouble(),
                   OrbAPI::RecordField(gct, "iMobileModifyPosY").toDouble(),
                   OrbAPI::RecordField(gct, "bIsWidthScreen").toBool());
    DCEParam& p = *g_mDCEParam;
    // Without a language object the limits, chip values and reserve coin keep the defaults of
    // DCEParam, and the rest of the start still runs.
    if (HasLanguage()) {
        p.sLeaveGameMsg = GameText("GameMsg0");
        const rt::Json& info = [this]() -> const rt::Json& {
            static const rt::Json empty = rt::Json::object();
            auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
            return zone ? zone->mZoneInfo : empty;
        }();
        // Only a numeric index equal to 0 selects the first set of texts. A missing zone, a
        // missing key or a value that is not a number selects the second set.
        const auto slot = info.find("iSelectZoneIndex");
        const bool first = slot != info.end() && slot->is_number() && slot->get<double>() == 0;
        auto pick = [&](const char* a, const char* b) { return GameText(first ? a : b); };
        if (auto limit = WholeNumber(pick("GameParam9", "GameParam10"))) p.iChangeChipLimit = *limit;
        const std::string change = pick("GameParam0", "GameParam1");
        if (!change.empty()) p.sChangeChipList = Split(change, '=');
        const std::string levels = pick("GameParam4", "GameParam5");
        if (!levels.empty()) p.sChipLevelList = Split(levels, '=');
        const std::string chips = pick("GameParam2", "GameParam3");
        if (!chips.empty()) {
            const auto items = Split(chips, '=');
            // Entries match chips by position, and extras beyond the chip list are ignored. An
            // unreadable entry leaves its own chip at the default without shifting the others:
            // "100=x=1000" sets chips 0 and 2 and leaves chip 1.
            for (size_t i = 0; i < items.size() && i < p.iBetChipList.size(); ++i)
                if (auto v = WholeNumber(items[i])) p.iBetChipList[i] = *v;
        }
        // One text holds the reserve for both cases: from "500=2000" the first zone takes 500 and
        // the others 2000. With only one entry the other zones keep the default.
        const auto reserve = Split(GameText("GameParam8"), '=');
        const size_t at = first ? 0 : 1;
        if (at < reserve.size())
            if (auto v = WholeNumber(reserve[at])) p.iReserveCoin = *v;
    }
    // Comes after the texts are read and before the table info is shown, because on its way
    // SetLobbyDataToGame fills iTableID, which SetTableInfoUIData gets below.
    GameUIInit();
    for (int32_t i = 0; i < p.iChipBtnMax && i < static_cast<int32_t>(p.iBetChipList.size()); ++i)
        SetText("DNInfo_mc.Chip" + std::to_string(i) + "_mc.Val_txt",
                std::to_string(p.iBetChipList[static_cast<size_t>(i)]));
    // The limit for a block starts at the last chip value of the list and the selected chip at the
    // first, so the order of the values in the language text matters.
    p.iBlockBetChipMax = p.iBetChipList.back();
    SetNowSelectChip(0);
    p.iNowSelectChip = p.iBetChipList.front();
    SetTableInfoUIData(0, p.iTableID, 0, 0);
    DoBuildRoleSound();
}

void DCEGameUI::GameUIInit() {
    // Layers and displays that must not take taps themselves. Buttons inside them, such as those
    // of TableControl_mc, keep their own flags and go on working. A path the design lacks is
    // skipped without a message.
    for (std::string_view self : {"MFunUI0_mc", "MFunUI1_mc", "TableControl_mc",
                                  "TableControl_mc.Bonus_mc", "TableControl_mc.Info_mc",
                                  "TableControl_mc.Ver_txt", "DNInfo_mc", "DNInfo_mc.Signal_mc",
                                  "DNInfo_mc.GetJPAnime_mc", "DNInfo_mc.JPBonusAnime_mc",
                                  "DNInfo_mc.ScoreUI_mc", "DNInfo_mc.TotalBet_txt",
                                  "DNInfo_mc.PlayerInfo_mc.Chip_txt",
                                  "DNInfo_mc.PlayerInfo_mc.Coin_txt",
                                  "DNInfo_mc.PlayerInfo_mc.BG_mc", "DNInfo_mc.WinChipAnime_mc",
                                  "DNInfo_mc.AutoBet_mc", "DNInfo_mc.ClientAuto_mc",
                                  "TableInfo_mc", "UPAnime_mc", "ErrorMsgBoard_mc",
                                  "BetControlUI_mc.BetUI_mc.TableSkin_mc",
                                  "BetControlUI_mc.MyChip_mc", "BetControlUI_mc.PlayersChip_mc",
                                  "BetControlUI_mc.WinnerChip_mc", "BetControlUI_mc.Table_mc",
                                  "BetControlUI_mc.TableBG_mc"})
        NoTouch(ViewAt(self));
    // Here the parts inside are switched off and the clip named is not, so a tap on a chip's
    // number text or on a piece of the bet bar counts for the whole clip.
    for (std::string_view parent : {"MFunUI0_mc.Mask_mc", "MFunUI1_mc", "DNInfo_mc.WaitBoard_mc",
                                    "DNInfo_mc.ExchangeMask_mc", "DNInfo_mc.BetBar_mc",
                                    "DNInfo_mc.Chip0_mc", "DNInfo_mc.Chip1_mc",
                                    "DNInfo_mc.Chip2_mc"})
        NoTouchChildren(ViewAt(parent));
    // The chips drawn on the blocks let the taps through to the blocks under them.
    for (std::string_view layer : {"BetControlUI_mc.MyChip_mc", "BetControlUI_mc.PlayersChip_mc",
                                   "BetControlUI_mc.WinnerChip_mc"})
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(ViewAt(layer)))
            c->setMouseChildren(false);
    const DCEParam& p = *g_mDCEParam;
    // Each block has a glow, a light and a gold clip that can lie over the tap areas; they are
    // switched off one by one because their names carry the block number.
    for (int32_t i = 0; i < p.iBetBlockMax; ++i) {
        const std::string n = std::to_string(i);
        NoTouch(ViewAt("BetControlUI_mc.BetUI_mc.TableBet" + n + "_mc.Eff_mc"));
        NoTouch(ViewAt("BetControlUI_mc.BetUI_mc.Light" + n + "_mc"));
        NoTouch(ViewAt("BetControlUI_mc.Gold" + n + "_mc"));
    }
    for (std::string_view hidden : {"BetControlUI_mc", "UPAnime_mc", "DNInfo_mc.ExchangeMask_mc",
                                    "DNInfo_mc.BetBar_mc", "ErrorMsgBoard_mc"})
        if (auto d = ViewAt(hidden)) d->setVisible(false);
    // The panels' own start states come with them; the round's displays start clear.
    NobodyBetAnime(0);
    // The panels are closed before the lobby data is copied and the buttons are connected, so no
    // press can meet a half-prepared panel.
    SetGameFunUIStatus(false);
    SetOpenPrizeUIStatus(false, true);
    SetGetPrizeUIStatus(false, true);
    SetGame2GiftMsgUIStatus(false, true);
    SetActivityPrizeUIStatus(false);
    SetActivityRuleUIStatus(false);
    SetChangeChipUIStatus(false);
    SetJPBonusUIStatus(false);
    ShowPlayerBetTime(-99);
    if (auto cup = ClipAt("UPAnime_mc.DiceCupAnime_mc")) cup->gotoAndStop(1);
    if (auto board = ClipAt("DNInfo_mc.WaitBoard_mc")) {
        board->setVisible(true);
        board->gotoAndStop(1);
    }
    // A failure while copying the shell's records is logged and goes no further, so the bet areas
    // and buttons below are still connected.
    try {
        SetLobbyDataToGame();
        // Needs the copy just made: it reads iSignalMapping, which SetLobbyDataToGame fills from
        // the lobby's list. It gives the signal clip a frame before the first real ping arrives.
        ezUpdateRspPingInfo(10);
        auto ver = ViewAt("TableControl_mc.Ver_txt");
        // With "1" the version field stays visible, and its text is replaced only in the
        // environments "RR" and "RC". With any other value the field is hidden.
        if (GameText("GameParam7") == "1") {
            const std::string env = OrbAPI::RecordField(ezGetOrbParam(), "sActiveEnv").toString();
            if (env == "RR" || env == "RC") SetText("TableControl_mc.Ver_txt", "Ver : " + p.sGameVer);
        } else if (ver) {
            ver->setVisible(false);
        }
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == GameUIInit Error : " + std::string(e.what()));
    }
    SetTableBetUIInit();
    SetFunBtnListen(true);
}

void DCEGameUI::SetLobbyDataToGame() {
    // Without the shell there are no records to copy, so the parameters keep the values they have.
    if (!ezGetMainLoop()) {
        GameDebugMsg("Proc == SetLobbyDataToGame : No Main");
        return;
    }
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    if (auto player = ezAs<PlayerParam>(ezGetPlayerParam())) {
        p.iMyHstID = me.iHstID = static_cast<int64_t>(player->iHstID);
        me.iCoin = player->iPlayCoin;
        me.iPlayerLevelID = player->iPlayerLevelID;
    }
    me.iChip = 0;
    me.sNickname = OrbAPI::RecordField(ezGetGCTParam(), "sNickname").toString();
    if (auto setting = ezAs<SettingParam>(ezGetLocalSetting())) {
        p.sBGMusic = setting->sBGMusic;
        p.sSoundEff = setting->sSoundEff;
        p.sVoice = setting->sVoice;
    }
    if (auto lobby = ezAs<LobbyParam>(ezGetLobbyParam())) {
        // The default thresholds are dropped only when the lobby brings a list with entries. An
        // entry that is not a number becomes 0 rather than being left out, so the later ones keep
        // their places.
        if (lobby->iNetSignalList.is_array() && !lobby->iNetSignalList.empty()) {
            p.iSignalMapping.clear();
            for (const rt::Json& t : lobby->iNetSignalList)
                p.iSignalMapping.push_back(t.is_number() ? t.get<double>() : 0.0);
        }
    }
    auto game = ezAs<GameParam>(ezGetGameParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    const std::string sound = game ? game->sRoleSoundPath : std::string("RoleSound/");
    // An external game path, when set, replaces the whole front of the sound path. Otherwise the
    // path is joined from the load folder, the language folder, the game folder and the sound
    // folder, where the psyche language folder wins over the patch one if it is not empty.
    if (paths && !paths->sExternalGamePath.empty()) {
        p.sRoleSoundPath = paths->sExternalGamePath + sound;
    } else {
        const rt::Value orb = ezGetOrbParam();
        const rt::Value info = ezGetMainInfo();
        const std::string psyche = OrbAPI::RecordField(info, "sPsycheLangPath").toString();
        p.sRoleSoundPath = OrbAPI::RecordField(orb, "sLoadAppFilePath").toString() +
                           (psyche.empty() ? OrbAPI::RecordField(info, "sPatchLangPath").toString()
                                           : psyche) +
                           OrbAPI::RecordField(orb, "sNowGamePath").toString() + "/" + sound;
    }
    if (game) p.iGameID = game->iGameID;
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    // The newbie guide shows table 1 whatever the game record says. Otherwise the record's table
    // is used, or 0 without a record.
    p.iTableID = zone && zone->bNewbieGuide ? 1 : (game ? game->iTableID : 0);
}

void DCEGameUI::UIScreenModify(double iOffsetX, double iOffsetY, bool bWideScreen) {
    // The moves below are relative to where each layer stands, so a second run would shift
    // everything twice. The flag is set first and is not cleared here.
    if (g_bIsScreenModify) return;
    g_bIsScreenModify = true;
    const rt::Value gct = ezGetGCTParam();
    auto field = [&](const char* k) { return OrbAPI::RecordField(gct, k).toDouble(); };
    auto move = [this](std::string_view name, double dx, double dy) {
        if (auto layer = ViewAt(name)) {
            layer->setX(layer->x() + dx);
            layer->setY(layer->y() + dy);
        }
    };
    if (auto mask = ViewAt("MFunUI0_mc.Mask_mc")) {
        mask->setWidth(field("iMobileStageW"));
        mask->setHeight(field("iMobileStageH"));
    }
    double bannerY = 254;
    // An offset of -1 means no shift for that direction; the layers then stay as drawn and the
    // banner stays at 254.
    if (bWideScreen && iOffsetX != -1) {
        const double dx = iOffsetX;
        // On a screen wider than 566 scaled units the info and control layers spread apart. With
        // an offset of 50 and iOrgStageW 480, s is 43, so TableInfo_mc moves by 93 and
        // TableControl_mc by 7, while the layers below move by 50. On a narrower one TableInfo_mc
        // moves by 100 and TableControl_mc stays.
        if (field("iMobileResizeW") > 566 * field("iMobileScale")) {
            const double s = std::floor((566 - field("iOrgStageW")) / 2);
            move("TableInfo_mc", dx + s, 0);
            move("TableControl_mc", dx - s, 0);
        } else {
            move("TableInfo_mc", 2 * dx, 0);
        }
        for (std::string_view l : {"MFunUI0_mc", "MFunUI1_mc", "BetControlUI_mc",
                                   "ErrorMsgBoard_mc", "DNInfo_mc", "UPAnime_mc"})
            move(l, dx, 0);
        // The mask and the bet bar are children of layers just moved by dx. Moving them back by dx
        // leaves them where they were on the stage.
        move("MFunUI0_mc.Mask_mc", -dx, 0);
        move("DNInfo_mc.BetBar_mc", -dx, 0);
    } else if (!bWideScreen && iOffsetY != -1) {
        const double dy = iOffsetY;
        for (std::string_view l : {"MFunUI0_mc", "MFunUI1_mc", "UPAnime_mc"}) move(l, 0, dy);
        move("MFunUI0_mc.Mask_mc", 0, -dy);
        // Only the Info and Bonus parts of TableControl_mc go down, so its buttons stay at the
        // top. With an offset of 20 the layers here move by 40, twice as far as the function
        // layers above.
        for (std::string_view l : {"TableControl_mc.Info_mc", "TableControl_mc.Bonus_mc",
                                   "BetControlUI_mc", "ErrorMsgBoard_mc", "DNInfo_mc"})
            move(l, 0, 2 * dy);
        // Cancels the move of its parent BetControlUI_mc, so the table picture keeps its place
        // while the rest of that layer goes down.
        move("BetControlUI_mc.Table_mc", 0, -2 * dy);
        if (auto cup = ViewAt("UPAnime_mc.DiceCupAnime_mc")) {
            cup->setScaleX(1.05);
            cup->setScaleY(1.05);
        }
        // A stored point is not moved along by any layer, so it is corrected by hand with the same
        // 2 * dy. The banner follows too: with an offset of 20 it lands at 294.
        g_mDCEParam->mPlayerChipMoveTarget.y -= 2 * dy;
        bannerY = 254 + 2 * dy;
    }
    try {
        // Done last, so if a call into the shell throws, the layout is already complete and only
        // the banner is affected.
        if (auto shell = ezGetMainLoop()) {
            shell->tryCallMethod("SetRealTimeMsgAnime", {rt::Value(true)});
            shell->tryCallMethod("SetRTMsgPos", {rt::Value(rt::Json{{"x", 0}, {"y", bannerY}})});
        }
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == UIScreenModify Error : " + std::string(e.what()));
    }
}

// ---- controls ----------------------------------------------------------------------------------

void DCEGameUI::SetFunBtnListen(bool bAdd) {
    // Reads the digits after the prefix: "Fun2_btn" with "Fun" gives 2, because atoi stops at the
    // underscore. A name without the prefix gives -1.
    auto number = [](const std::string& name, std::string_view prefix) {
        const size_t at = name.find(prefix);
        return at == std::string::npos ? -1
                                       : std::atoi(name.c_str() + at + prefix.size());
    };
    auto button = [&](std::string_view path, std::function<void(int32_t)> fn) {
        auto b = std::dynamic_pointer_cast<rt::SimpleButton>(ViewAt(path));
        if (!b) return GameDebugMsg("Proc == SetFunBtnListen : No " + std::string(path));
        // The name is copied into the listener, so a click does not need the button object to work
        // out its number.
        const std::string name = b->name();
        std::weak_ptr<const void> alive = lifetime();
        ezSetUIBtnListen(bAdd, *b, "click",
                         rt::Listener([this, alive, fn, name, number](rt::Event&) {
                             // The lifetime must be tested first: g_bIsRelease is a member and may
                             // be read only while the controller exists. After a release the click
                             // is ignored even if the listener is still attached.
                             if (alive.expired() || g_bIsRelease) return;
                             fn(number(name, "Fun"));
                         }));
    };
    for (int32_t i = 0; i < g_mDCEParam->iAuoBetBtnMax; ++i) {
        button("DNInfo_mc.Fun" + std::to_string(i) + "_btn", [this](int32_t n) {
            onAutoBtnClick(n);
        });
    }
    button("TableControl_mc.Fun0_btn", [this](int32_t) {
        PlayGameSE("SE_Button");
        if (auto shell = ezGetMainLoop()) shell->tryCallMethod("EnterGuildChatUI");
    });
    button("TableControl_mc.Fun1_btn", [this](int32_t) {
        PlayGameSE("SE_Button");
        SetGameFunUIStatus(true);
    });
    button("TableControl_mc.Fun2_btn", [this](int32_t) {
        PlayGameSE("SE_Button");
        SetOpenPrizeUIStatus(true);
    });
    button("DNInfo_mc.PlayerInfo_mc.Fun0_btn", [this](int32_t) {
        auto menu = ViewAt("DNInfo_mc.PlayerInfo_mc.ChangeChip_mc");
        // While the chip menu is open, another press neither plays the sound nor opens it again.
        if (menu && menu->visible()) return;
        PlayGameSE("SE_Button");
        SetChangeChipUIStatus(true);
    });
    for (int32_t i = 0; i < g_mDCEParam->iChipBtnMax; ++i) {
        auto chip = ClipAt("DNInfo_mc.Chip" + std::to_string(i) + "_mc");
        // A chip clip missing from the design is passed over, and the remaining chips are still
        // connected.
        if (!chip) continue;
        std::weak_ptr<const void> alive = lifetime();
        ezSetUIMCListen(bAdd, *chip, "click", rt::Listener([this, alive, i](rt::Event&) {
                            if (alive.expired() || g_bIsRelease) return;
                            onChipBtnClick(i);
                        }),
                        true);
    }
    if (auto bar = ClipAt("DNInfo_mc.BetBar_mc")) {
        std::weak_ptr<const void> alive = lifetime();
        ezSetUIMCListen(bAdd, *bar, "click", rt::Listener([this, alive](rt::Event&) {
                            if (alive.expired() || g_bIsRelease) return;
                            // Read at the moment of the tap, so the rule text shows the current
                            // value and not the one from when the listener was set.
                            const int64_t v = g_mDCEParam->iRuleBarValue;
                            std::string text = GameText("GameMsg27");
                            const std::string sep =
                                bc::GameOperation::SetBounsFormat(std::to_string(v), ",");
                            // Replaces every "&p0" in the text. The raw amount is added only after
                            // this loop: with a value of 500 the text handed on ends in "&500",
                            // apart from the formatted amount inside it.
                            for (size_t at; (at = text.find("&p0")) != std::string::npos;)
                                text.replace(at, 3, sep);
                            text += "&" + std::to_string(v);
                            SetActivityRuleUIStatus(true, text);
                        }),
                        true);
    }
}

// ---- background, back key, ping ----------------------------------------------------------------

void DCEGameUI::ezStageDeactivate() {
    GameDebugMsg("Proc == ezStageDeactivate");
    g_mDCEParam->bStageDeactivate = true;
    if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam())) gct->bIsBackgroundMode = true;
    // Mutes the playback without touching the stored levels in DCEParam; ezStageActivate needs
    // those unchanged to bring the sound back.
    SetAllSoundLevel(0, 0, 0);
}

void DCEGameUI::ezStageActivate() {
    GameDebugMsg("Proc == ezStageActivate");
    DCEParam& p = *g_mDCEParam;
    p.bStageDeactivate = false;
    if (auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam())) gct->bIsBackgroundMode = false;
    // Restores the levels from the stored texts, so a level the player had set to "0" stays silent
    // after the return.
    SetAllSoundLevel(Level(p.sBGMusic), Level(p.sSoundEff), Level(p.sVoice));
}

void DCEGameUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    GameDebugMsg("Proc == ezRevMobileKeyEvent : " + std::to_string(iKeyCode));
}

void DCEGameUI::ezUpdateJackpot(const rt::Json&) {}

void DCEGameUI::ezNotifyGameAction(const rt::Json&) {}

void DCEGameUI::ezUpdateRspPingInfo(double iPingTime) {
    const std::vector<double>& t = g_mDCEParam->iSignalMapping;
    // Four thresholds are read below, so a shorter list is reported and the signal clip keeps its
    // frame.
    if (t.size() < 4) {
        GameDebugMsg("Proc == ezUpdateRspPingInfo Error : " + std::to_string(t.size()));
        return;
    }
    std::string frame = "n4";
    for (size_t i = 0; i < 4; ++i) {
        // The first threshold not below the ping wins, so the list has to rise. With 50, 100, 200,
        // 400 a ping of 120 gives "n2", exactly 100 gives "n1", and 500 passes them all and keeps
        // "n4".
        if (iPingTime <= t[i]) {
            frame = "n" + std::to_string(i);
            break;
        }
    }
    if (auto signal = ClipAt("DNInfo_mc.Signal_mc")) signal->gotoAndStop(rt::Value(frame));
}

void DCEGameUI::ezLeaveGameProcess() {
    GameDebugMsg("Proc == ezLeaveGameProcess");
    if (!ezGetMainLoop()) return;
    SaveGameSetting();
}

// The reverse of the copy in SetLobbyDataToGame: the three sound levels go back into the shell's
// setting record first, and then the shell is asked to store it. In the other order the old levels
// would be stored.
void DCEGameUI::SaveGameSetting() {
    auto shell = ezGetMainLoop();
    if (!shell) return;
    const DCEParam& p = *g_mDCEParam;
    if (auto setting = ezAs<SettingParam>(ezGetLocalSetting())) {
        setting->sBGMusic = p.sBGMusic;
        setting->sSoundEff = p.sSoundEff;
        setting->sVoice = p.sVoice;
    }
    if (!shell->tryCallMethod("SaveLocalSetting"))
        GameDebugMsg("Proc == SaveGameSetting : No SaveLocalSetting");
}

void DCEGameUI::ezSetMegBoxStatus(bool bShow, std::string_view sType, std::string_view sMeg,
                                  int32_t iBtnMode, const rt::Value& mData, bool bQuickClose,
                                  rt::Callback mFun) {
    // From its opening until it is closed; its fade-out no longer holds boxes back.
    if (auto gift = std::dynamic_pointer_cast<Game2GiftMsgUI>(ViewAt("MFunUI0_mc.Game2GiftMsgUI_mc"));
        gift && gift->IsOpen()) {
        // The request is dropped, not queued: mFun is not called, and this holds for a request to
        // hide a box as well.
        GameDebugMsg("Proc == ezSetMegBoxStatus : Gift Dialog Shows");
        return;
    }
    EasyUI::ezSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuickClose, std::move(mFun));
}

void DCEGameUI::CloseLoadingPage() {
    ezKillWatchLoadUI(false);
    ezKillWatchRevPacket(false);
    ezSetLoadingPage(1);
}

// ---- release and disposal ----------------------------------------------------------------------

void DCEGameUI::CancelTimers() {
    auto& loop = rt::EventLoop::current();
    if (g_iWaitBoardTimer) loop.clearTimeout(g_iWaitBoardTimer);
    g_iWaitBoardTimer = 0;
}

void DCEGameUI::ezDoRelease() {
    // DisposeUI calls this too, so a table that was already released passes through here a second
    // time. The early return also keeps that call away from members that disposal has reset.
    if (g_bIsRelease) {
        GameDebugMsg("Proc == DoRelease : No Need");
        return;
    }
    CancelTimers();
    StopGameAnime();
    SetGoldWheelAnime(false, 0, {});
    SetGoldWheelJPAime(false);
    SetGoldWheelWinAime(false);
    // Everything this module scheduled, its countdowns included; the shell's work runs on.
    rt::killOwned(ezOwnerKey());
    // A std::function so that it can call itself. It goes down through every container, because
    // stopping a parent clip here does not stop the clips nested in it.
    std::function<void(rt::DisplayObjectContainer&)> stopAll = [&](rt::DisplayObjectContainer& c) {
        for (int32_t i = 0; i < c.numChildren(); ++i) {
            auto child = c.getChildAt(i);
            if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(child)) mc->stop();
            if (auto sub = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) stopAll(*sub);
        }
    };
    stopAll(*this);
    SetAllSoundLevel(0, 0, 0);
    // Must run while the views and g_mDCEParam are still there, since it finds the buttons by path
    // and takes their numbers from the parameters.
    SetFunBtnListen(false);
    SetChangeChipUIStatus(false);
    SetOpenPrizeUIStatus(false, true);
    SetGetPrizeUIStatus(false, true);
    SetGame2GiftMsgUIStatus(false, true);
    SetActivityPrizeUIStatus(false);
    SetActivityRuleUIStatus(false);
    SetJPBonusUIStatus(false);
    if (g_mBetTimer) g_mBetTimer->SetTimerStatus(false, 0);
    if (g_mWaitTimer) g_mWaitTimer->SetTimerStatus(false, 0);
    // Set after the panels are closed and the timers stopped. From here on the listeners of
    // SetFunBtnListen and the callbacks wrapped by Guarded return without doing anything.
    g_bIsRelease = true;
    GameDebugMsg("Proc == DoRelease : Finish");
    ezPrintListenList(ezUITag());
}

void DCEGameUI::DisposeUI(std::string_view sName) {
    GameDebugMsg("Proc == DisposeUI : " + std::string(sName));
    // Release comes first because it still uses the sound control, the timers and the parameters
    // that are taken apart below.
    ezDoRelease();
    bc::GameOperation::Dispose(ezUITag());
    if (g_mSoundControl) g_mSoundControl->Dispose(ezUITag());
    g_mSoundControl.reset();
    for (std::string_view panel :
         {"DNInfo_mc.PlayerInfo_mc", "DNInfo_mc.PlayerInfo_mc.ChangeChip_mc",
          "DNInfo_mc.JPBonusAnime_mc", "MFunUI0_mc.Game2GiftMsgUI_mc", "MFunUI0_mc.GetPrizeUI_mc",
          "BetControlUI_mc.BetUI_mc", "TableControl_mc.OpenPrizeUI_mc", "UPAnime_mc.GoldWheel_mc",
          "TableControl_mc.Bonus_mc", "TableControl_mc.GameFunUI_mc", "MFunUI0_mc.ActivityPrize_mc",
          "MFunUI0_mc.ActivityRule_mc"}) {
        // The call goes by method name, so this file needs no knowledge of each panel's class. It
        // is made while the panels can still be found by path, before ezDisposeUI runs on the
        // controller itself.
        if (auto v = ViewAt(panel)) v->tryCallMethod("DisposeUI", {rt::Value(ezUITag())});
    }
    g_mStepClock.reset();
    if (g_mBetTimer) g_mBetTimer->Dispose(ezUITag());
    if (g_mWaitTimer) g_mWaitTimer->Dispose(ezUITag());
    g_mBetTimer.reset();
    g_mWaitTimer.reset();
    if (g_mDiceAction) g_mDiceAction->Dispose(ezUITag());
    g_mDiceAction.reset();
    // Disposed but not reset, unlike its neighbours: methods such as ezUpdateRspPingInfo
    // dereference it without a check, and a late call must still find an object.
    if (g_mDCEParam) g_mDCEParam->Dispose();
    g_mMyData.reset();
    g_mGameProtocol.reset();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

// ---- debug lines -------------------------------------------------------------------------------

void DCEGameUI::GameDebugMsg(const std::string& sMeg) {
    // Without the shell there is no debug switch to ask, so the line is written regardless. With
    // the shell it is written only in debug mode.
    if (!ezGetMainLoop()) {
        ezPushDebugMeg(sMeg + ezUITag());
        return;
    }
    if (!OrbAPI::RecordField(ezGetGCTParam(), "bDebugMode").toBool()) return;
    ezPushDebugMeg(sMeg + ezUITag());
}

void DCEGameUI::MarqueeDebugMsg(const std::string& sMeg) {
    auto shell = ezGetMainLoop();
    if (!shell || !OrbAPI::RecordField(ezGetGCTParam(), "bDebugMode").toBool()) return;
    shell->tryCallMethod("SetRealTimeMsg", {rt::Value("Debug : " + sMeg)});
}

// ---- helpers -----------------------------------------------------------------------------------

std::string DCEGameUI::GameText(std::string_view sKey) {
    // A missing key or a value that is not a string gives an empty text, which is why callers test
    // for empty and not for null.
    const rt::Value v = OrbAPI::RecordField(ezGetLanguageObj(), sKey);
    return v.isString() ? v.toString() : std::string();
}

bool DCEGameUI::HasLanguage() { return !ezGetLanguageObj().isNull(); }

int32_t DCEGameUI::Level(const std::string& sLevel) const {
    // Turns a stored level into 0 to 100: "80" gives 80, "150" gives 100, and "-5" or a text
    // without a number gives 0.
    const auto v = WholeNumber(sLevel);
    if (!v || *v < 0) return 0;
    return *v > 100 ? 100 : static_cast<int32_t>(*v);
}

std::function<void()> DCEGameUI::Guarded(std::function<void()> fn) {
    // Wraps work that runs later. The weak handle does not keep the controller alive; it only lets
    // the wrapper find out whether it still exists before touching any member.
    std::weak_ptr<const void> alive = lifetime();
    const void* owner = ezOwnerKey();
    return [this, alive, owner, fn = std::move(fn)] {
        if (alive.expired() || g_bIsRelease) return;
        // Holds the controller until fn returns, even if fn drops the last other reference to it.
        // The owner scope files whatever fn schedules under this module's key, so the killOwned
        // call in ezDoRelease can cancel it.
        std::shared_ptr<rt::DisplayObject> keep = shared_from_this();
        rt::OwnerScope scope(owner);
        fn();
    };
}

// Follows a dotted path one child name at a time: "DNInfo_mc.Chip0_mc" looks up DNInfo_mc here and
// then Chip0_mc inside it. A missing name, or a step that is not a container with more path to go,
// gives null, so callers must check the result.
std::shared_ptr<rt::DisplayObject> DCEGameUI::ViewAt(std::string_view sPath) const {
    std::shared_ptr<rt::DisplayObject> at;
    const rt::DisplayObjectContainer* from = this;
    size_t start = 0;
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

std::shared_ptr<rt::MovieClip> DCEGameUI::ClipAt(std::string_view sPath) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(ViewAt(sPath));
}

void DCEGameUI::SetText(std::string_view sPath, const std::string& sText) {
    // A view that is absent and one that is not a text field are treated alike: nothing is written
    // and the path is logged. TextAt, in contrast, returns an empty text without a message.
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt(sPath))) {
        t->setText(sText);
    } else {
        GameDebugMsg("Proc == SetText Error : No " + std::string(sPath));
    }
}

std::string DCEGameUI::TextAt(std::string_view sPath) const {
    auto t = std::dynamic_pointer_cast<rt::TextField>(ViewAt(sPath));
    return t ? t->text() : std::string();
}

}  // namespace modules::dice
