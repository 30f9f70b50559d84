// The controller's panels: the menu and what its presses mean, the two history panels, the gift
// dialog with its three ways out, the two activity dialogs, and the mask of the dialog layer,
// which stays up while any of that layer's dialogs is open.
#include <algorithm>

#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SettingParam.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGActivityPrizeUI.h"
#include "modules/dice/table/DCEGGetPrizeUI.h"
#include "modules/dice/table/DCEGOpenPrizeUI.h"
#include "modules/dice/table/DCEGameFunUI.h"
#include "modules/dice/table/DCEGameUI.h"
#include "modules/dice/table/Game2GiftMsgUI.h"

namespace modules::dice {

namespace {

using namespace MobileLobby::LobbyData;

// Shown when the language table is missing.
constexpr const char* kGiftMemberText =
    "เหรียญของคุณไม่พอสำหรับเดิมพัน&&1. รับเหรียญฟรีจากของขวัญและภารกิจในล็อบบี้&&2. ซื้อเหรียญเพิ่มที่ร้านค้า";
// The same text with a third numbered line. The two are passed on in the order of GameMsg21 and
// GameMsg30, which they replace.
constexpr const char* kGiftText =
    "เหรียญของคุณไม่พอสำหรับเดิมพัน&&1. รับเหรียญฟรีจากของขวัญและภารกิจในล็อบบี้&&2. ซื้อเหรียญเพิ่มที่ร้านค้า&&3. "
    "ลองเล่นเกมอื่นในรายการเกม";

}  // namespace

// ---- the dialog layer's mask -------------------------------------------------------------------

void DCEGameUI::SetDialogOpen(const std::string& sName, bool bOpen) {
    // Each name is held at most once, so opening twice needs only one close, and closing an absent
    // name changes nothing. With GetPrizeUI and ActivityPrize both open, closing one keeps the
    // mask up until the other goes too.
    auto it = std::find(g_sOpenDialogs.begin(), g_sOpenDialogs.end(), sName);
    if (bOpen && it == g_sOpenDialogs.end()) g_sOpenDialogs.push_back(sName);
    if (!bOpen && it != g_sOpenDialogs.end()) g_sOpenDialogs.erase(it);
    if (auto mask = ViewAt("MFunUI0_mc.Mask_mc")) mask->setVisible(!g_sOpenDialogs.empty());
}

// ---- the menu ----------------------------------------------------------------------------------

void DCEGameUI::SetGameFunUIStatus(bool bShow) {
    auto menu = std::dynamic_pointer_cast<DCEGameFunUI>(ViewAt("TableControl_mc.GameFunUI_mc"));
    if (!menu) return GameDebugMsg("Proc == SetGameFunUIStatus : No GameFunUI_mc");
    if (!bShow) return menu->SetUIStatus(false);
    DCEGFunMenuData data;
    data.sBGMusic = g_mDCEParam->sBGMusic;
    // Without a shell or its settings the guild line counts as switched on.
    auto setting = ezGetMainLoop() ? ezAs<SettingParam>(ezGetLocalSetting()) : nullptr;
    data.bGuildLine = setting ? setting->bShowGuildChat : true;
    // The menu keeps this callback and may call it after the controller is gone. The expired test
    // must come first, since g_bIsRelease is itself read through this. The other panels follow the
    // same pattern.
    std::weak_ptr<const void> alive = lifetime();
    menu->SetUIStatus(true, data, [this, alive](int32_t k, int32_t i) {
        if (!alive.expired() && !g_bIsRelease) GameFunUIBtnProc(k, i);
    });
}

// Kind 0 covers the menu's actions and kind 1 its two switches. Other kinds and indexes do nothing
// beyond the button sound.
void DCEGameUI::GameFunUIBtnProc(int32_t iKind, int32_t iIndex) {
    PlayGameSE("SE_Button");
    DCEParam& p = *g_mDCEParam;
    if (iKind == 0) {
        switch (iIndex) {
            case 1: {
                // Without a language table the text already in sLeaveGameMsg is used. With server
                // auto-play running, GameMsg9 takes the place of GameMsg0.
                if (HasLanguage())
                    p.sLeaveGameMsg = GameText(p.iAutoMode == 1 ? "GameMsg9" : "GameMsg0");
                // Confirming only sends the notice. The table is left later, when the server's
                // answer reaches Pkt_SRV2GCT_NTF_LEAVE_TABLE.
                std::function<void()> leave = Guarded([this] { Pkt_GCT2SRV_NTF_LEAVE_TABLE(); });
                ezSetMegBoxStatus(true, "LeaveGame", app::PlainMsgText(p.sLeaveGameMsg), 1, {},
                                  false, [leave](const rt::Args&) {
                                      leave();
                                      return rt::Value();
                                  });
                break;
            }
            case 2:
                SetGetPrizeUIStatus(true);
                break;
            case 3:
                if (auto lobby = ezGetInterface("LobbyUI")) {
                    // An error while opening the help page is logged and goes no further, so the
                    // table carries on.
                    try {
                        lobby->tryCallMethod("EnterWebGameHelp");
                    } catch (const std::exception& e) {
                        GameDebugMsg("Proc == EnterWebGameHelp Error : " + std::string(e.what()));
                    }
                }
                break;
            default:
                break;
        }
        return;
    }
    if (iKind != 1) return;
    // Only "3" turns the sound off; every other level goes up to "3". From "1" the first press
    // gives "3" and the second "0".
    if (iIndex == 1) {
        // The three levels go together.
        const std::string level = p.sBGMusic == "3" ? "0" : "3";
        p.sBGMusic = p.sSoundEff = p.sVoice = level;
        SetAllSoundLevel(Level(level), Level(level), Level(level));
    } else if (iIndex == 2 && ezGetMainLoop()) {
        // Flips the same setting that SetGameFunUIStatus reads when the menu is next opened.
        if (auto setting = ezAs<SettingParam>(ezGetLocalSetting()))
            setting->bShowGuildChat = !setting->bShowGuildChat;
    }
}

// ---- the draw history --------------------------------------------------------------------------

void DCEGameUI::SetOpenPrizeUIStatus(bool bShow, bool) {
    auto panel =
        std::dynamic_pointer_cast<DCEGOpenPrizeUI>(ViewAt("TableControl_mc.OpenPrizeUI_mc"));
    if (!panel) return GameDebugMsg("Proc == SetOpenPrizeUIStatus : No OpenPrizeUI_mc");
    if (!bShow) return panel->SetUIClose();
    std::weak_ptr<const void> alive = lifetime();
    panel->SetUIStart(g_mDCEParam->mOpenPrizeData, [this, alive](int32_t k, int32_t i) {
        if (!alive.expired() && !g_bIsRelease) SetOpenPrizeUIBtnProc(k, i);
    });
}

// The panel reports its presses here only for their sounds: kind 0 for a button, kind 1 for a tab.
// It is not part of the dialog layer, so the mask is not touched.
void DCEGameUI::SetOpenPrizeUIBtnProc(int32_t iKind, int32_t) {
    if (iKind == 0) PlayGameSE("SE_Button");
    if (iKind == 1) PlayGameSE("SE_Tab");
}

// Called by ShowGameResult when the history is already up to date. A missing panel is passed over
// without a log line, unlike in the method that opens it.
void DCEGameUI::UpdateOpenPrizeUIData() {
    if (auto panel =
            std::dynamic_pointer_cast<DCEGOpenPrizeUI>(ViewAt("TableControl_mc.OpenPrizeUI_mc")))
        panel->UpadteUIData(g_mDCEParam->mOpenPrizeData);
}

// ---- the own win history -----------------------------------------------------------------------

void DCEGameUI::SetGetPrizeUIStatus(bool bShow, bool bImmediate) {
    auto panel = std::dynamic_pointer_cast<DCEGGetPrizeUI>(ViewAt("MFunUI0_mc.GetPrizeUI_mc"));
    if (!panel) return GameDebugMsg("Proc == SetGetPrizeUIStatus : No GetPrizeUI_mc");
    // Comes after the panel has been found, so a missing clip cannot raise a mask that no dialog
    // would take down again.
    SetDialogOpen("GetPrizeUI", bShow);
    if (!bShow) return panel->SetUIClose(bImmediate);
    std::weak_ptr<const void> alive = lifetime();
    panel->SetUIStart(g_mDCEParam->mGetPrizeData, bImmediate, [this, alive](int32_t k, int32_t i) {
        if (!alive.expired() && !g_bIsRelease) SetGetPrizeUIBtnProc(k, i);
    });
}

void DCEGameUI::SetGetPrizeUIBtnProc(int32_t iKind, int32_t) {
    if (iKind == 0) {
        PlayGameSE("SE_Button");
        // The close button takes the name off the list, whereas switching tabs leaves the dialog
        // and its mask in place.
        SetDialogOpen("GetPrizeUI", false);
    }
    if (iKind == 1) PlayGameSE("SE_Tab");
}

// ---- the gift dialog ---------------------------------------------------------------------------

void DCEGameUI::SetGame2GiftMsgUIStatus(bool bShow, bool bImmediate) {
    auto gift = std::dynamic_pointer_cast<Game2GiftMsgUI>(ViewAt("MFunUI0_mc.Game2GiftMsgUI_mc"));
    if (!gift) return GameDebugMsg("Proc == SetGame2GiftMsgUIStatus : No Game2GiftMsgUI_mc");
    if (!bShow) {
        SetDialogOpen("Game2GiftMsgUI", false);
        return gift->SetUIClose(bImmediate);
    }
    // Whatever box is up goes first; while the dialog shows, no box comes or goes.
    ezSetMegBoxStatus(false, "", "", 0, {}, true);
    DCEGGiftMsgData data;
    data.iGameCode = g_mDCEParam->iGameCode;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // Without player data the member level counts as 0.
    data.iMemberLVIndex = player ? static_cast<int32_t>(player->iMemberLVIndex) : 0;
    if (HasLanguage()) {
        data.sMsgList = {GameText("GameMsg21"), GameText("GameMsg30")};
    } else {
        data.sMsgList = {kGiftMemberText, kGiftText};
    }
    SetDialogOpen("Game2GiftMsgUI", true);
    std::weak_ptr<const void> alive = lifetime();
    gift->SetUIStart(data, false, [this, alive](int32_t k, int32_t i) {
        if (!alive.expired() && !g_bIsRelease) SetGame2GiftMsgUIBtnProc(k, i);
    });
}

// Index 1 leads to the lobby's store and index 2 to its game list. Any other index only closes the
// dialog, and the player stays at the table.
void DCEGameUI::SetGame2GiftMsgUIBtnProc(int32_t iKind, int32_t iIndex) {
    if (iKind != 0) return;
    PlayGameSE("SE_Button");
    SetDialogOpen("Game2GiftMsgUI", false);
    GameDebugMsg("Proc == SetGame2GiftMsgUIBtnProc : " + std::to_string(iIndex));
    if (iIndex == 1) {
        if (auto game = ezAs<GameParam>(ezGetGameParam()))
            game->bBackToLobbyStore = true;
        else
            GameDebugMsg("Proc == SetGame2GiftMsgUIBtnProc : No GameParam");
    } else if (iIndex == 2) {
        const rt::Value info = ezGetMainInfo();
        if (rt::Object* o = info.objectPtr()) {
            // The record is read as JSON, given one key and written back whole, so its other
            // entries survive. A value that is not an object is replaced by an empty one first,
            // because a key cannot be set on it.
            rt::Json change = OrbAPI::RecordField(info, "mChangeGameData").toJson();
            if (!change.is_object()) change = rt::Json::object();
            change["sGoGameType"] = "gameList";
            o->setProperty("mChangeGameData", rt::Value(change));
        }
    } else {
        return;
    }
    // Unlike the menu's leave button, this does not wait for the server's answer. The lobby's
    // target is set above, as the controller is released inside DoLeaveGame.
    Pkt_GCT2SRV_NTF_LEAVE_TABLE();
    DoLeaveGame();
}

// ---- the activity dialogs ----------------------------------------------------------------------

void DCEGameUI::SetActivityPrizeUIStatus(bool bShow, int32_t iTier, const std::string& sPrize) {
    auto dialog =
        std::dynamic_pointer_cast<DCEGActivityPrizeUI>(ViewAt("MFunUI0_mc.ActivityPrize_mc"));
    if (!dialog) return GameDebugMsg("Proc == SetActivityPrizeUIStatus : No ActivityPrize_mc");
    SetDialogOpen("ActivityPrize", bShow);
    if (!bShow) return dialog->SetUIStatus(false);
    const int32_t kind = g_mDCEParam->iGameCode == 1 ? 1 : 0;
    std::weak_ptr<const void> alive = lifetime();
    dialog->SetUIStatus(true, iTier, sPrize, kind, [this, alive](int32_t k, int32_t i) {
        if (!alive.expired() && !g_bIsRelease) SetActivityPrizeUIBtnProc(k, i);
    });
}

void DCEGameUI::SetActivityPrizeUIBtnProc(int32_t, int32_t) {
    // Whichever button was pressed, the dialog counts as closed, and the mask goes unless another
    // dialog still needs it.
    SetDialogOpen("ActivityPrize", false);
    PlayGameSE("SE_Button");
}

void DCEGameUI::SetActivityRuleUIStatus(bool bShow, const std::string& sText) {
    auto dialog =
        std::dynamic_pointer_cast<DCEGActivityRuleUI>(ViewAt("MFunUI0_mc.ActivityRule_mc"));
    if (!dialog) return GameDebugMsg("Proc == SetActivityRuleUIStatus : No ActivityRule_mc");
    SetDialogOpen("ActivityRule", bShow);
    if (!bShow) return dialog->SetUIStatus(false);
    const int32_t code = g_mDCEParam->iGameCode;
    std::weak_ptr<const void> alive = lifetime();
    // Builds one number from the game code: code 1 gives 101, while code 2 gives 200, as only code
    // 1 adds the extra 1.
    dialog->SetUIStatus(true, sText, code * 100 + (code == 1 ? 1 : 0),
                        [this, alive](int32_t k, int32_t i) {
                            if (!alive.expired() && !g_bIsRelease) ActivityRuleUIBtnProc(k, i);
                        });
}

// Kind and index are ignored here too, since any press on the rule dialog means closing it.
void DCEGameUI::ActivityRuleUIBtnProc(int32_t, int32_t) {
    SetDialogOpen("ActivityRule", false);
    PlayGameSE("SE_Button");
}

}  // namespace modules::dice
