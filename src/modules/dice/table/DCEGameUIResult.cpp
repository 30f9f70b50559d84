// The controller's result animation: the step machine of the roll, result and error runs on
// one-shot delays under the table's owner key, and what its steps draw and voice: the cup and
// the dice, the result picture, the block lights and gold icons, the winner chips, the chip
// sweeps, the count-up in the player box and the score display.
#include <algorithm>
#include <cmath>
#include <exception>

#include "BasicClient/GameOperation.h"
#include "app/MsgWinUI.h"
#include "modules/dice/table/DCEGGoldWheel.h"
#include "modules/dice/table/DCEGameUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/MovieClip.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCEGCountValue", DCEGCountValue);

// SetPlayerInfoWinChipAnime tweens this field under the name "value", so the name bound here and
// the one in its tween have to stay the same.
void DCEGCountValue::bindMembers(rt::ClassBinder<DCEGCountValue>& b) {
    b.field("value", &DCEGCountValue::value);
}

namespace {

// Gives {1, 2, 3} as "1,2,3" and an empty list as an empty string; SetDiceStatus puts it into its
// error text.
std::string Joined(const std::vector<int32_t>& v) {
    std::string out;
    for (int32_t n : v) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

// Returns a fresh options object on each call, so a caller can set its own owner, autoVisible or
// callbacks without touching another tween.
rt::TweenOptions Linear() {
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    return o;
}

}  // namespace

// ---- the step machine --------------------------------------------------------------------------

void DCEGameUI::RunGameAnime(int32_t iStep, int32_t iStepMax) {
    // Stopping comes first because it sets iGameNowStep to the old maximum, which would overwrite
    // the new start if done later. The first step is then drawn inside this call, without a delay.
    // iStepMax is exclusive: RunGameAnime(21, 40) can reach step 39 but not 40.
    StopGameAnime();
    DCEParam& p = *g_mDCEParam;
    p.iGameNowStep = iStep;
    p.iGameStepMax = iStepMax;
    GameAnimeStep();
}

void DCEGameUI::StopGameAnime() {
    // The loop check lets this be called when no event loop is current, where current() must not
    // be asked for.
    if (g_iStepTimer && rt::EventLoop::hasCurrent()) rt::EventLoop::current().clearTimeout(g_iStepTimer);
    g_iStepTimer = 0;
    // Putting the step at the maximum marks the run as ended, so a GameAnimeStep that still gets
    // called finds nothing to do.
    if (g_mDCEParam) g_mDCEParam->iGameNowStep = g_mDCEParam->iGameStepMax;
}

void DCEGameUI::GameAnimeStep() {
    // Drops a delay that is still pending, so a direct call cannot leave two chains of steps
    // running side by side.
    if (g_iStepTimer) rt::EventLoop::current().clearTimeout(g_iStepTimer);
    g_iStepTimer = 0;
    DCEParam& p = *g_mDCEParam;
    if (p.iGameNowStep >= p.iGameStepMax) return StopGameAnime();
    const int32_t step = p.iGameNowStep;
    // The step is drawn before the counter moves on, so a step can jump by writing iGameNowStep to
    // one less than its target. Step 1 writes 19, the increment below makes it 20, and 20 has no
    // case of its own, so the run passes through it to 21.
    DoGameAnimeStep(step);
    // A step can end in the release of the table. p refers into g_mDCEParam, so neither it nor a
    // new timer may be touched after that.
    if (g_bIsRelease || !g_mDCEParam) return;
    ++p.iGameNowStep;
    // A one-shot delay of the loop's clock, so that the steps keep their exact times; the
    // table's owner key lets a release cut it.
    g_iStepTimer = rt::EventLoop::current().setTimeout(
        Guarded([this] {
            // This timer has fired, so its id is forgotten before GameAnimeStep would try to clear
            // it.
            g_iStepTimer = 0;
            GameAnimeStep();
        }),
        std::llround(p.iGameStepTimer * 1000), ezOwnerKey());
}

void DCEGameUI::DoGameAnimeStep(int32_t iStep) {
    DCEParam& p = *g_mDCEParam;
    DCEGPlayerData& me = *g_mMyData;
    // Each case writes its wait, in seconds, through this reference; GameAnimeStep reads it
    // afterwards and turns it into milliseconds, 3.2 becoming 3200. A step that sets nothing keeps
    // the wait of the step before it.
    double& delay = p.iGameStepTimer;
    // A copy, so the whole step draws the same dice even if something it calls replaces iDiceData.
    const std::vector<int32_t> dice = p.iDiceData;
    // A third die of 0 selects the gold result in steps 27 and 28. A list with fewer than three
    // dice also gives 0 here and takes the same path.
    const int32_t third = dice.size() > 2 ? dice[2] : 0;
    switch (iStep) {
        case 0:
            SetDiceCupAnimeStatus(true, "roll", dice, true);
            PlayGameSE("SE_Dice");
            delay = 1;
            break;
        case 1:
            SetDiceCupAnimeStatus(true, "roll", dice, false);
            // Jumps to the result steps: the next number is 20, which falls to the default case
            // and keeps the 0.1 seconds set here, and 21 follows. With an iStepMax of 20 or less
            // the run ends here instead.
            p.iGameNowStep = 19;
            delay = 0.1;
            break;
        case 21: {
            // The dice as the server sent them, for the result's text.
            std::string text;
            for (int32_t d : dice) text += (text.empty() ? "" : " ") + std::to_string(d);
            SetText("UPAnime_mc.NormalDiceResult_mc.Dice_txt", text);
            // Brings back the auto button that PlayerBetTimeUpdate disabled at one second left.
            // The server's auto mode goes before the client's count, but once a cancel has been
            // sent it no longer holds, and the choice falls to the client count or to the plain
            // buttons.
            if (p.iAutoMode == 1 && !p.bSendCancelAuto) SetAutoBtnStatus(1, true);
            else if (p.iClientAutoCount > 0) SetAutoBtnStatus(2, true);
            else SetAutoBtnStatus(0, true);
            delay = 1.5;
            break;
        }
        case 22:
            PlayGameSE("SE_OpenDice");
            delay = 0.5;
            break;
        case 23: {
            SetDiceCupAnimeStatus(true, "open", dice, true);
            p.iChangeChipStatus = 3;
            auto board = ViewAt("ErrorMsgBoard_mc");
            // The exchange button stays as it is while the error board is showing; if the board's
            // view does not exist, the button is shown.
            if (!(board && board->visible())) SetExchangeBtnStatus(true);
            delay = 1.5;
            break;
        }
        case 24:
        case 25:
        case 26: {
            // Steps 24 to 26 voice one die each. With dice {3, 5, 0} step 25 has index 1 and plays
            // "P5"; a die missing from the list is voiced as "P0".
            const size_t d = static_cast<size_t>(iStep - 24);
            PlayRoleSound("P" + std::to_string(d < dice.size() ? dice[d] : 0));
            delay = 0.5;
            break;
        }
        case 27:
            // Parks the cup on its final open frame before the result picture comes up, in case
            // the played animation has not reached it by itself.
            SetDiceCupAnimeStatus(true, "open", dice, false);
            SetDiceResultStatus(true, third, p.iWinBlock);
            delay = 0.6;
            break;
        case 28:
            // The order of the tests matters. A third die of 0 wins over the triple test, so {0,
            // 0, 0} plays the gold sound and not the triple one. {4, 4, 4} plays the triple pair,
            // and other results are voiced by the first winning block if it lies in 7 to 20;
            // outside that range there is no voice.
            if (third == 0) {
                PlayGameSE("SE_GoldDice");
            } else if (dice.size() > 2 && dice[0] == dice[1] && dice[1] == dice[2]) {
                PlayGameSE("SE_Leopard");
                PlayRoleSound("R0");
            } else if (!p.iWinBlock.empty() && p.iWinBlock[0] >= 7 && p.iWinBlock[0] <= 20) {
                PlayRoleSound("R" + std::to_string(p.iWinBlock[0]));
            }
            // Nothing in this run puts the lights out again; ResetTableAllItemStatus does that
            // when the round is reset.
            ShowAllTableWinBlock();
            delay = 3.2;
            break;
        case 29:
            SetDiceCupAnimeStatus(true, "result", dice, true);
            SetDiceResultStatus(false);
            if (p.iActivityPrize > 0) {
                std::string text = GameText("GameMsg20");
                const std::string prize =
                    bc::GameOperation::SetBounsFormat(std::to_string(p.iActivityPrize), ",");
                // Replaces each "&p0" in the text. The loop ends because the search fails at last,
                // which relies on the formatted prize not containing "&p0" itself.
                for (size_t at; (at = text.find("&p0")) != std::string::npos;) text.replace(at, 3, prize);
                ezSetMegBoxStatus(true, "Normal", app::PlainMsgText(text), 0);
            }
            delay = 0.3;
            break;
        case 30:
            SetDiceCupAnimeStatus(true, "result", dice, false);
            // The chip methods return how long the machine should wait after them, so the wait
            // shrinks to 0.1 seconds when there is nothing to animate.
            delay = PlayersChipMoveAnime(true);
            break;
        case 31:
            PlayersChipMoveAnime(false);
            delay = ShowMyWinChipInTable(true);
            break;
        case 32:
            ShowMyWinChipInTable(false);
            // A rate of 9999 gets its own clip and two seconds to show it. Lower rates were
            // already lit and voiced inside ShowMyWinChipInTable(true) in step 31.
            if (p.iGoldWheelRate == 9999 && p.iGoldWheelTotalWin > 0) {
                SetGetJPAnimeStatus(true);
                delay = 2;
            } else {
                delay = 0.1;
            }
            break;
        case 33:
            // Runs whether or not step 32 showed the clip, so the step needs no memory of that
            // choice.
            SetGetJPAnimeStatus(false);
            delay = MyChipMoveAnime(true);
            break;
        case 34:
            if (p.iTotalWin > 0) {
                // The count runs from the old balance to the new one in one second. The 0.6
                // seconds of this step plus the 0.5 of the fade in step 35 give it 1.1 seconds
                // before step 36 kills it.
                SetPlayerInfoWinChipAnime(true, static_cast<double>(me.iChip),
                                          static_cast<double>(me.iChipTmp), 1);
                PlayGameSE("SE_GetChip");
            }
            if (p.iGoldWheelTotalWin > 0) {
                if (p.iGoldWheelRate == 9999) {
                    SetGoldWheelJPAime(true);
                    PlayGameSE("SE_GWJPShake");
                } else {
                    PlayGameSE("SE_GWLight");
                }
                SetGoldWheelWinAime(true);
            }
            delay = 0.6;
            break;
        case 35:
            MyChipMoveAnime(false);
            // Fades the winners' chips; step 37 calls the same method without a fade to leave the
            // layer hidden.
            delay = SetWinnerChipInTableStatus(false, true);
            break;
        case 36:
            SetPlayerInfoWinChipAnime(false, 0, 0);
            // The balance is only raised here: 500 with a pending 800 becomes 800, while 500 with
            // a pending 300 stays 500. It has to happen before ShowMyMoney, which draws iChip and
            // would otherwise put the old number back over the count-up.
            if (me.iChip < me.iChipTmp) me.iChip = me.iChipTmp;
            ShowMyMoney();
            p.iChangeChipStatus = 4;
            for (int32_t b = 0; b < p.iBetBlockMax; ++b) SetTableGoldIconStatus(false, b);
            SetTotalWinChip(true, p.iTotalWin, true);
            delay = 1;
            break;
        case 37:
            SetWinnerChipInTableStatus(false, false);
            // Skips to the end: the increment gives 40, and a run started with a maximum of 40
            // stops at the next call.
            p.iGameNowStep = 39;
            delay = 0.1;
            break;
        default:
            break;
    }
}

// ---- the cup and the dice ----------------------------------------------------------------------

void DCEGameUI::SetDiceCupAnimeStatus(bool bShow, const std::string& sLabel,
                                      const std::vector<int32_t>& iPoints, bool bAnimate) {
    auto cup = ClipAt("UPAnime_mc.DiceCupAnime_mc");
    if (!cup) return GameDebugMsg("Proc == SetDiceCupAnimeStatus : No DiceCupAnime_mc");
    // Rewinds the clip before anything else, so a hide ends on the first frame and a show starts
    // from a known state.
    cup->gotoAndStop(1);
    if (!bShow) return;
    // The faces and places are set before the cup moves to its label, so the dice are right in the
    // first frame drawn from there.
    SetDiceStatus(iPoints);
    if (bAnimate) {
        cup->gotoAndPlay(rt::Value(sLabel));
    } else {
        // Each animated label has a still partner with "fin" added: "roll" is played, "rollfin" is
        // where it rests.
        cup->gotoAndStop(rt::Value(sLabel + "fin"));
    }
}

// Places up to three dice. Each entry of iDiceSideAndPosInfo holds the side, x and y of one die,
// and the frame is named by face and side: face 4 on side 2 shows "p4_2". Dice beyond the length
// of iPoints keep their last look.
void DCEGameUI::SetDiceStatus(const std::vector<int32_t>& iPoints) {
    const DCEParam& p = *g_mDCEParam;
    for (size_t i = 0; i < iPoints.size() && i < 3; ++i) {
        auto die = ClipAt("UPAnime_mc.DiceCupAnime_mc.DiceCup_mc.Dice" + std::to_string(i) + "_mc");
        const std::vector<double>* spot =
            i < p.iDiceSideAndPosInfo.size() ? &p.iDiceSideAndPosInfo[i] : nullptr;
        const int32_t face = iPoints[i];
        // A missing clip, a missing or short entry and a face outside 0 to 6 are all reported as
        // the same data error. The method stops at the first bad die, so those before it have
        // already been placed.
        if (!die || !spot || spot->size() < 3 || face < 0 || face > 6) {
            std::string spots;
            for (const auto& e : p.iDiceSideAndPosInfo) {
                std::string one;
                // The values are cut to whole numbers for the message, so 12.7 is logged as 12.
                for (double v : e) one += (one.empty() ? "" : ",") + std::to_string(static_cast<int64_t>(v));
                spots += (spots.empty() ? "" : " ") + one;
            }
            const std::string text = "Proc == SetDiceCupAnimeStatus Dice Data Error : " +
                                     Joined(iPoints) + " " + spots;
            MarqueeDebugMsg(text);
            ezCriticalErrorHappend(text);
            return;
        }
        die->gotoAndStop(rt::Value("p" + std::to_string(face) + "_" +
                                   std::to_string(static_cast<int32_t>((*spot)[0]))));
        die->setX((*spot)[1]);
        die->setY((*spot)[2]);
    }
}

// ---- the result picture and the lights ---------------------------------------------------------

void DCEGameUI::SetDiceResultStatus(bool bShow, int32_t iThird, const std::vector<int32_t>& iWin) {
    // An exception in the drawing becomes a debug line here, so the step that called it still
    // finishes and the next delay is still set.
    try {
        auto normal = ClipAt("UPAnime_mc.NormalDiceResult_mc");
        auto gold = ClipAt("UPAnime_mc.WDiceResult_mc");
        auto mask = ClipAt("UPAnime_mc.DiceResultMaskAnime_mc");
        // Both pictures and the mask are hidden first, so the normal and the gold picture are not
        // visible together when the kind of result changes between rounds.
        if (normal) normal->setVisible(false);
        if (gold) gold->setVisible(false);
        if (mask) {
            mask->gotoAndStop(1);
            mask->setVisible(false);
        }
        if (!bShow) return;
        std::vector<int32_t> list = iWin;
        if (mask) mask->setVisible(true);
        // A leading block 0 has no picture frame and is dropped from the copy: {0, 7} is shown as
        // "p7". In the gold picture this also moves the following entries up one place.
        if (!list.empty() && list.front() == 0) list.erase(list.begin());
        if (iThird != 0) {
            // The normal picture shows just the first winning block. When that is not in 1 to 20
            // the frame is left alone, yet the picture is still made visible.
            if (normal && !list.empty() && list.front() >= 1 && list.front() <= 20)
                normal->gotoAndStop(rt::Value("p" + std::to_string(list.front())));
            if (normal) normal->setVisible(true);
        } else if (gold) {
            for (size_t i = 0; i < list.size(); ++i) {
                // A skipped entry does not close the gap: the picture is chosen by the position in
                // the list, so with {7, 25, 9} R0 shows "p7", R1 is left as it was and R2 shows
                // "p9".
                if (list[i] < 1 || list[i] > 20) continue;
                auto pic = std::dynamic_pointer_cast<rt::MovieClip>(
                    gold->getChildByName("R" + std::to_string(i) + "_mc"));
                if (pic) pic->gotoAndStop(rt::Value("p" + std::to_string(list[i])));
            }
            gold->setVisible(true);
        }
        // Starts at frame 2 because frame 1 is where the hide above parks the mask.
        if (mask) mask->gotoAndPlay(2);
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == SetDiceResultStatus Error : " + std::string(e.what()));
    }
}

void DCEGameUI::ShowAllTableWinBlock() {
    // Needs no range check of its own, since SetTableWinBlockStatus ignores block numbers outside
    // the table.
    for (int32_t b : g_mDCEParam->iWinBlock) SetTableWinBlockStatus(true, b);
}

void DCEGameUI::SetTableWinBlockStatus(bool bShow, int32_t iBlock, bool bGlow) {
    // Blocks count from 0 to iBetBlockMax - 1. bGlow picks the effect inside the block's own bet
    // clip; without it the separate light is switched.
    if (iBlock < 0 || iBlock >= g_mDCEParam->iBetBlockMax) return;
    const std::string n = std::to_string(iBlock);
    auto target = ViewAt(bGlow ? "BetControlUI_mc.BetUI_mc.TableBet" + n + "_mc.Eff_mc"
                               : "BetControlUI_mc.BetUI_mc.Light" + n + "_mc");
    if (target) target->setVisible(bShow);
}

void DCEGameUI::SetTableGoldIconStatus(bool bShow, int32_t iBlock, int32_t iMode) {
    auto icon = ClipAt("BetControlUI_mc.Gold" + std::to_string(iBlock) + "_mc");
    if (!icon) return;
    icon->setVisible(bShow);
    if (!bShow) return icon->gotoAndStop(1);
    static const char* kModes[] = {"Start", "Normal", "High"};
    // A mode outside 0 to 2 falls back to "Start" instead of reading past the table of labels.
    icon->gotoAndPlay(rt::Value(kModes[iMode >= 0 && iMode < 3 ? iMode : 0]));
}

// Restarts the icons of the lamps that brought a win, as "High" or "Normal"; bonus lamps without a
// win keep the icon they have.
void DCEGameUI::ShowWinGWAnime(bool bHigh) {
    const DCEParam& p = *g_mDCEParam;
    for (int32_t lamp : p.iGoldWheelBonusList) {
        // Guards the index below, and counts on iGoldWheelWinList holding at least iGWLightMax
        // entries.
        if (lamp < 0 || lamp >= p.iGWLightMax) continue;
        if (p.iGoldWheelWinList[static_cast<size_t>(lamp)] > 0)
            SetTableGoldIconStatus(true, lamp, bHigh ? 2 : 1);
    }
}

// ---- the chips ---------------------------------------------------------------------------------

void DCEGameUI::SetTableWinnerChipStatus(bool bShow, int32_t iBlock, int64_t iAmount, int64_t iMine) {
    auto chip = ClipAt("BetControlUI_mc.WinnerChip_mc.PlayerChip" + std::to_string(iBlock) + "_mc");
    if (!chip) return;
    auto text = std::dynamic_pointer_cast<rt::TextField>(chip->getChildByName("Chip_txt"));
    auto bg = chip->getChildByName("TxtBG_mc");
    // The number and its background are cleared on each call, so a chip that is reused without an
    // own amount does not show the number of an earlier round.
    if (text) {
        text->setText("");
        text->setVisible(false);
    }
    if (bg) bg->setVisible(false);
    if (!bShow || iAmount <= 0) return chip->setVisible(false);
    if (iMine > 0 && text) {
        text->setText(std::to_string(iMine));
        text->setVisible(true);
        if (bg) bg->setVisible(true);
    }
    // The chip's picture follows the whole amount on the block, while the number above is the
    // player's own share.
    chip->gotoAndStop(rt::Value("c" + GetChipsLevel(iAmount)));
    chip->setVisible(true);
}

// Shows, fades or hides the layer of winners' chips and returns the seconds the step machine
// should wait for it.
double DCEGameUI::SetWinnerChipInTableStatus(bool bShow, bool bFade) {
    const DCEParam& p = *g_mDCEParam;
    auto layer = ViewAt("BetControlUI_mc.WinnerChip_mc");
    if (!layer) return 0.1;
    // A fade still running would go on pulling the alpha down after the layer is shown again.
    rt::Tween::killTweensOf(layer.get());
    if (bShow) {
        for (int32_t b : p.iWinBlock) {
            if (b < 0 || b >= p.iBetBlockMax) continue;
            const size_t i = static_cast<size_t>(b);
            if (p.iTotalBetList[i] > 0) SetTableWinnerChipStatus(true, b, p.iTotalBetList[i], p.iMyBetList[i]);
        }
        // An earlier fade leaves the alpha at 0, so being visible alone would not bring the chips
        // back.
        layer->setAlpha(1);
        layer->setVisible(true);
        return 0.1;
    }
    // Without a winning block there is nothing to fade, and the layer is hidden at once with the
    // short wait.
    if (bFade && !p.iWinBlock.empty()) {
        rt::TweenOptions o = Linear();
        o.autoVisible = true;
        o.owner = ezOwnerKey();
        rt::Tween::to(layer, 0.5, {{"alpha", 0}}, std::move(o));
        return 0.5;
    }
    layer->setVisible(false);
    return 0.1;
}

// Sweeps the losing chips off the table. The winning blocks are first emptied in the moving layer
// and redrawn in the winner layer, which stays where it is, so only the other chips appear to
// leave.
double DCEGameUI::PlayersChipMoveAnime(bool bStart) {
    const DCEParam& p = *g_mDCEParam;
    auto layer = ViewAt("BetControlUI_mc.PlayersChip_mc");
    if (!layer) return 0.1;
    if (!bStart) {
        layer->setVisible(false);
        return 0.1;
    }
    rt::Tween::killTweensOf(layer.get());
    for (int32_t b : p.iWinBlock)
        if (b >= 0 && b < p.iBetBlockMax && p.iTotalBetList[static_cast<size_t>(b)] > 0)
            SetTablePlayerChipStatus(false, b, 0);
    SetWinnerChipInTableStatus(true);
    rt::TweenOptions o = Linear();
    o.autoVisible = true;
    o.owner = ezOwnerKey();
    rt::Tween::to(layer, 0.5,
                  {{"x", p.mPlayerChipMoveTarget.x}, {"y", p.mPlayerChipMoveTarget.y},
                   {"scaleX", 0.02}, {"scaleY", 0.02}, {"alpha", 0}},
                  std::move(o));
    PlayGameSE("SE_LoseChip");
    // The sweep takes 0.5 seconds; the remaining 1.5 leave the winners' chips alone on the table
    // before the next step.
    return 2;
}

double DCEGameUI::ShowMyWinChipInTable(bool bAnimate) {
    const DCEParam& p = *g_mDCEParam;
    double result = 0.1;
    for (int32_t b = 0; b < p.iBetBlockMax; ++b) {
        const size_t i = static_cast<size_t>(b);
        const int64_t win = p.iMyWinList[i];
        if (win <= 0) continue;
        if (bAnimate) {
            // The player's win is taken out of the block's total so the two stacks are drawn
            // separately: a total of 1000 with a win of 300 leaves 700 for the others. If nothing
            // is left, as with a total of 300 and a win of 500, the full total is used so the chip
            // does not vanish.
            const int64_t rest = p.iTotalBetList[i] - win;
            SetTableWinnerChipStatus(true, b, rest > 0 ? rest : p.iTotalBetList[i]);
            result = 2;
        }
        // Step 31 calls this with the animation and step 32 without it, so the same chips are
        // redrawn at rest.
        SetTableMyChipStatus(true, b, win, bAnimate);
    }
    // The value 2 is assigned literally above, so the comparison is exact; it means that an
    // animated call found at least one winning block. The still call never gets here and stays
    // silent.
    if (result == 2) {
        PlayGameSE("SE_WinChip");
        if (p.iGoldWheelTotalWin > 0 && p.iGoldWheelRate < 9999) {
            // Rates from 100 to 9998 count as high, so 50 plays the normal sound; 9999 is left to
            // step 32.
            const bool high = p.iGoldWheelRate >= 100;
            ShowWinGWAnime(high);
            PlayGameSE(high ? "SE_PowerGW" : "SE_NormalGW");
        }
    }
    return result;
}

double DCEGameUI::MyChipMoveAnime(bool bStart) {
    const DCEParam& p = *g_mDCEParam;
    auto layer = ViewAt("BetControlUI_mc.MyChip_mc");
    if (!layer) return 0.1;
    if (!bStart) {
        layer->setVisible(false);
        return 0.1;
    }
    rt::Tween::killTweensOf(layer.get());
    // Without a win there are no own chips to sweep, and the step machine moves on after 0.1
    // seconds.
    if (p.iTotalWin <= 0) return 0.1;
    rt::TweenOptions o = Linear();
    o.autoVisible = true;
    o.owner = ezOwnerKey();
    rt::Tween::to(layer, 0.5,
                  {{"x", p.mMyChipMoveTarget.x}, {"y", p.mMyChipMoveTarget.y},
                   {"scaleX", 0.2}, {"scaleY", 0.2}, {"alpha", 0}},
                  std::move(o));
    PlayGameSE("SE_MoveChip");
    // Shorter than the 0.5 seconds of the sweep, so the count-up of step 34 begins just before the
    // chips arrive. The layer is hidden in step 35, another 0.6 seconds later.
    return 0.4;
}

void DCEGameUI::SetGetJPAnimeStatus(bool bShow) {
    auto clip = ClipAt("DNInfo_mc.GetJPAnime_mc");
    if (!clip) return;
    clip->setVisible(bShow);
    if (bShow) clip->gotoAndPlay(2);
    else clip->gotoAndStop(1);
}

// ---- the count-up and the score ----------------------------------------------------------------

void DCEGameUI::SetPlayerInfoWinChipAnime(bool bShow, double iFrom, double iTo, double iSeconds) {
    // An older count would write its numbers into the player box between those of the new one.
    if (g_mCountUp) g_mCountUp->kill();
    g_mCountUp.reset();
    auto glow = ClipAt("DNInfo_mc.WinChipAnime_mc");
    if (glow) glow->setVisible(bShow);
    if (!bShow) {
        if (glow) glow->gotoAndStop(1);
        return;
    }
    if (glow) glow->gotoAndPlay(2);
    if (!g_mCountValue) g_mCountValue = std::make_shared<DCEGCountValue>();
    // The tween is given only its end value, so the start has to be in the object before it is
    // created.
    g_mCountValue->value = iFrom;
    rt::TweenOptions o = Linear();
    o.owner = ezOwnerKey();
    // The update captures this, so it checks the weak lifetime token before touching a member; a
    // table that is being released is left alone too.
    std::weak_ptr<const void> alive = lifetime();
    o.onUpdate = [this, alive] {
        if (!alive.expired() && !g_bIsRelease) AddPlayerInfoChipNumber();
    };
    g_mCountUp = rt::Tween::to(g_mCountValue, iSeconds, {{"value", iTo}}, std::move(o));
}

// Ends the count where it stands. The player box keeps the last number drawn, and iChip is not
// changed.
void DCEGameUI::StopMoneyCountUp() { SetPlayerInfoWinChipAnime(false, 0, 0); }

void DCEGameUI::AddPlayerInfoChipNumber() {
    if (!g_mCountValue) return;
    const double v = g_mCountValue->value;
    // NaN is the one value that differs from itself, and converting it to an integer below would
    // be undefined.
    if (v != v) return GameDebugMsg("Proc == AddPlayerInfoChipNumber : Not A Number");
    SetPlayerInfo("", "", std::to_string(static_cast<int64_t>(v)));
}

void DCEGameUI::SetTotalWinChip(bool bShow, int64_t iAmount, bool bAnimate) {
    auto panel = ClipAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc");
    auto score = ViewAt("DNInfo_mc.ScoreUI_mc");
    if (!panel || !score) return GameDebugMsg("Proc == SetTotalWinChip : No TotalWin_mc");
    // A running fade or rise must not keep moving the panel while its new state is being set.
    rt::Tween::killTweensOf(panel.get());
    // The home position is read once, before this method first moves the panel. On a later call
    // the panel may have been stopped halfway through its rise, and reading it then would shift
    // its home.
    if (!g_bScoreHomeKept) {
        g_iScoreHomeY = panel->y();
        g_bScoreHomeKept = true;
    }
    auto place = [&](int32_t i) {
        return std::dynamic_pointer_cast<rt::MovieClip>(
            panel->getChildByName("Num" + std::to_string(i) + "_mc"));
    };
    // Resets all ten places, so a short number leaves no digits standing from a longer one.
    for (int32_t i = 0; i < 10; ++i)
        if (auto n = place(i)) n->gotoAndStop(1);
    auto money = std::dynamic_pointer_cast<rt::MovieClip>(panel->getChildByName("Money_mc"));
    if (money) money->gotoAndStop(1);
    if (!bShow) {
        panel->setY(g_iScoreHomeY);
        if (bAnimate) {
            rt::TweenOptions o = Linear();
            o.owner = ezOwnerKey();
            std::weak_ptr<const void> alive = lifetime();
            o.onComplete = [this, alive] {
                if (alive.expired()) return;
                // The view is looked up again when the fade ends instead of being held by the
                // callback.
                if (auto s = ViewAt("DNInfo_mc.ScoreUI_mc")) s->setVisible(false);
            };
            rt::Tween::to(panel, 0.3, {{"alpha", 0}}, std::move(o));
        } else {
            panel->setAlpha(0);
            panel->setVisible(false);
            score->setVisible(false);
        }
        return;
    }
    score->setVisible(true);
    // The "p" stands for the separator and is drawn by the frame "np".
    const std::string text = bc::GameOperation::SetBounsFormat(std::to_string(iAmount), "p");
    for (size_t i = 0; i < text.size() && i < 10; ++i)
        if (auto n = place(static_cast<int32_t>(i))) {
            // Places count from the right: for "12p500" Num0 and Num1 show 0, Num2 shows 5, Num3
            // the separator, Num4 shows 2 and Num5 shows 1. At most ten characters are drawn.
            const char c = text[text.size() - 1 - i];
            n->gotoAndStop(rt::Value(c == 'p' ? std::string("np") : "n" + std::string(1, c)));
        }
    // Nothing won keeps frame 1, 1 to 500000 takes frame 2, and 500001 or more takes frame 3.
    if (money) money->gotoAndStop(iAmount < 1 ? 1 : (iAmount <= 500000 ? 2 : 3));
    panel->setVisible(true);
    if (bAnimate) {
        // The panel starts transparent and 65 off its home, and springs back to it within a
        // second.
        panel->setY(g_iScoreHomeY + 65);
        panel->setAlpha(0);
        rt::TweenOptions o;
        o.ease = rt::Ease::elastic(rt::EaseKind::Out);
        o.owner = ezOwnerKey();
        rt::Tween::to(panel, 1, {{"y", g_iScoreHomeY}, {"alpha", 1}}, std::move(o));
    } else {
        panel->setY(g_iScoreHomeY);
        panel->setAlpha(1);
    }
    PlayGameSE(iAmount > 0 ? "SE_Win" : "SE_Lose");
}

void DCEGameUI::SetScoreUIStatus(bool bShow) {
    if (auto s = ViewAt("DNInfo_mc.ScoreUI_mc")) s->setVisible(bShow);
}

// ---- the round's reset of the drawing ----------------------------------------------------------

void DCEGameUI::ResetTableAllItemStatus() {
    const DCEParam& p = *g_mDCEParam;
    // The tweens are killed before the layers are put back; a sweep still running would otherwise
    // carry them off again.
    if (auto panel = ViewAt("DNInfo_mc.ScoreUI_mc.TotalWin_mc")) rt::Tween::killTweensOf(panel.get());
    for (const char* name : {"BetControlUI_mc.MyChip_mc", "BetControlUI_mc.PlayersChip_mc",
                             "BetControlUI_mc.WinnerChip_mc"})
        if (auto l = ViewAt(name)) rt::Tween::killTweensOf(l.get());
    for (int32_t b = 0; b < p.iBetBlockMax; ++b) {
        SetTableMyChipStatus(false, b, 0);
        SetTablePlayerChipStatus(false, b, 0);
        SetTableWinnerChipStatus(false, b, 0);
        SetTableGoldIconStatus(false, b);
        SetTableWinBlockStatus(false, b);
        SetTableWinBlockStatus(false, b, true);
    }
    // Undoes what the sweeps leave behind: a moved place, a scale of 0.02 or 0.2, and an alpha of
    // 0.
    auto home = [](const std::shared_ptr<rt::DisplayObject>& l, const DCEPoint& at) {
        if (!l) return;
        l->setX(at.x);
        l->setY(at.y);
        l->setScaleX(1);
        l->setScaleY(1);
        l->setAlpha(1);
        l->setVisible(true);
    };
    // The winner layer is left out because it is never moved or scaled here;
    // SetWinnerChipInTableStatus restores its alpha when it is next shown.
    home(ViewAt("BetControlUI_mc.MyChip_mc"), p.mTableMyChipPos);
    home(ViewAt("BetControlUI_mc.PlayersChip_mc"), p.mTablePlayerChipPos);
}

// ---- the gold wheel ----------------------------------------------------------------------------

std::shared_ptr<DCEGGoldWheel> DCEGameUI::GoldWheel() const {
    // Gives null both when the view is missing and when it is of another class, so each caller
    // tests the result.
    return std::dynamic_pointer_cast<DCEGGoldWheel>(ViewAt("UPAnime_mc.GoldWheel_mc"));
}

// Mode 0 is the idle wheel, without start sound or callback. Mode 1 runs to the given lamps and
// rate. Any other mode lets the wheel choose the lamps itself.
void DCEGameUI::SetGoldWheelAnime(bool bRun, int32_t iMode, const std::vector<int32_t>& iLamps,
                                  int32_t iRate) {
    auto wheel = GoldWheel();
    if (!wheel) return GameDebugMsg("Proc == SetGoldWheelAnime : No GoldWheel_mc");
    std::weak_ptr<const void> alive = lifetime();
    auto proc = [this, alive](int32_t k, int32_t s) {
        if (!alive.expired() && !g_bIsRelease) GoldWheelAnimeProc(k, s);
    };
    if (iMode == 0) return wheel->GWNormalAnime(bRun);
    PlayGameSE("SE_GWStart");
    if (iMode == 1) {
        // A result left with no lamp on the ring shows its chips and score without the wheel.
        if (!wheel->GWBonusAnime(bRun, iLamps, iRate, -1, proc) && bRun) RunGameAnime(21, 40);
        return;
    }
    // The wheel's own choice replaces the bonus list, which GoldWheelAnimeProc reads when it
    // lights the icons at step 60.
    g_mDCEParam->iGoldWheelBonusList = wheel->GWClientAnime(bRun, proc);
}

// Called by the wheel with its progress. Kind 0 voices the run, and its step 60 lights the icons
// and hands over to the step machine, so the result steps follow the wheel and not a fixed time.
// Kind 1 has sounds and a shake only and starts no steps.
void DCEGameUI::GoldWheelAnimeProc(int32_t iKind, int32_t iStep) {
    const DCEParam& p = *g_mDCEParam;
    if (iKind == 0) {
        switch (iStep) {
            case 0: PlayGameSE("SE_GWRun"); break;
            case 50: PlayGameSE("SE_GWStop"); PlayGameSE("SE_GWRateRun"); break;
            case 59: PlayGameSE("SE_GWRateStop"); break;
            case 60:
                if (!p.iGoldWheelBonusList.empty()) PlayGameSE("SE_TableStar");
                for (int32_t lamp : p.iGoldWheelBonusList)
                    for (int32_t b : SwitchGWListToTableBetPos(lamp)) SetTableGoldIconStatus(true, b, 0);
                RunGameAnime(21, 40);
                break;
            default: break;
        }
        return;
    }
    if (iKind != 1) return;
    switch (iStep) {
        case 50: PlayGameSE("SE_GWRateRun"); break;
        case 51:
            PlayGameSE("SE_GWStart");
            TweenShakeEff(ViewAt("UPAnime_mc.GoldWheel_mc"), 6);
            break;
        case 52: PlayGameSE("SE_GWRateStop"); break;
        case 56: PlayGameSE("SE_GWStop"); break;
        default: break;
    }
}

// Any lamp from 1 to 6 stands for all six of these blocks, so lamp 3 gives {1, 2, 3, 4, 5, 6}.
// Another lamp below iGWLightMax gives the block of the same number, and one outside the range
// gives nothing.
std::vector<int32_t> DCEGameUI::SwitchGWListToTableBetPos(int32_t iLamp) {
    if (iLamp >= 1 && iLamp <= 6) return {1, 2, 3, 4, 5, 6};
    if (iLamp < 0 || iLamp >= g_mDCEParam->iGWLightMax) return {};
    return {iLamp};
}

void DCEGameUI::SetGoldWheelJPAime(bool bShow) {
    auto wheel = GoldWheel();
    if (!wheel) return;
    wheel->GWWinJPAnime(bShow);
    if (bShow) TweenShakeEff(wheel, 6);
}

void DCEGameUI::TweenShakeEff(const std::shared_ptr<rt::DisplayObject>& mObj, int32_t iTimes,
                              std::function<void(const std::vector<rt::Value>&)> mFun,
                              const std::vector<rt::Value>& mArgs) {
    if (!mObj) return;
    rt::Tween::killTweensOf(mObj.get());
    if (iTimes <= 0) return;
    const double x = mObj->x();
    const double y = mObj->y();
    rt::TweenOptions out;
    out.delay = 0.1;
    out.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::InOut);
    // The first pass is not a repeat, so iTimes of 6 needs 5 repeats.
    out.repeat = iTimes - 1;
    out.owner = ezOwnerKey();
    // Both tweens drive x and y of the same object, and the second must not cancel the first when
    // it is created.
    out.overwrite = rt::Overwrite::None;
    if (mFun) {
        std::weak_ptr<const void> alive = lifetime();
        // The arguments are copied, since the callback runs long after the caller's list may be
        // gone. It fires when the passes end, while the tween back to the start still has to run.
        out.onComplete = [this, alive, mFun, args = mArgs] {
            if (!alive.expired() && !g_bIsRelease) mFun(args);
        };
    }
    rt::Tween::fromTo(mObj, 0.1, {{"x", x}, {"y", y}}, {{"x", x - 6}, {"y", y - 6}}, out);
    rt::TweenOptions back;
    // Waits until the shaking is over: for six passes the 0.1 delay plus 6 times 0.1 make 0.7
    // seconds, which is (6 + 1) * 0.1.
    back.delay = (iTimes + 1) * 0.1;
    back.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::InOut);
    back.owner = ezOwnerKey();
    back.overwrite = rt::Overwrite::None;
    rt::Tween::to(mObj, 0.1, {{"x", x}, {"y", y}}, back);
}

void DCEGameUI::SetGoldWheelWinAime(bool bShow) {
    if (auto wheel = GoldWheel()) wheel->GWWinChipAnime(bShow);
}

void DCEGameUI::SetGoldWheelEffectAnime(const std::string& sLabel) {
    if (auto wheel = GoldWheel()) wheel->SetGWEffectAnime(sLabel);
}

}  // namespace modules::dice
