// The controller's side of the think-time ring: starting and stopping it on a seat with the own
// turn's cue, and what the ring's end does on the player's own seat. The view draws the ring.
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/anim/Tween.h"

namespace modules::poker {

void TXHGameUI::SetPlayerThinkTime(bool bShow, int32_t iShowIndex) {
    // A stop also cancels a start that is still waiting for its delay.
    rt::Tween::killDelayedCallsTo(rt::CallKey::member(this, &TXHGameUI::SetPlayerThinkTime));
    const TXHParam& p = *g_mTXHParam;
    if (bShow && g_mMyDataTmp->iSeatID != -1 && iShowIndex == 0) {
        if (p.bShakeEff) {
            auto shell = ShellRoot();
            if (!shell || !shell->tryCallMethod("DoVibration", {rt::Value(int64_t{500})}))
                GameDebugMsg("Proc == SetPlayerThinkTime : No DoVibration");
        }
        PlayGameSE("Action16");
    }
    CallView("DNGameUI_mc", "SetTimerLight", rt::Value(bShow), rt::Value(int64_t{p.iThinkTime}),
             rt::Value(int64_t{iShowIndex}), rt::Value(false));
}

void TXHGameUI::PlayerThinkTimeFinish(const rt::Json& mRecord) {
    int64_t index = -1;
    if (mRecord.is_object() && mRecord.contains("mExtendInfo") &&
        mRecord["mExtendInfo"].is_object()) {
        const rt::Json& info = mRecord["mExtendInfo"];
        if (info.contains("iIndex") && info["iIndex"].is_number_integer())
            index = info["iIndex"].get<int64_t>();
    }
    const int32_t mine = g_mMyDataTmp->iSeatID;
    if (index == 0 && mine != -1 && UsableSeatID(mine, "PlayerThinkTimeFinish") &&
        g_mPlayerData[static_cast<size_t>(mine)]->sStatus != "SIT_WATCHING") {
        CallView("DNGameUI_mc", "SetMyAbnormalActionTip", rt::Value(true), rt::Value(int64_t{0}));
    }
    SetPlayerThinkTime(false, 0);
}

}  // namespace modules::poker
