// The gift target panel's seat buttons.
#include "modules/poker/table/TXHGSelectGiftUI.h"

#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGSelectGiftUI", TXHGSelectGiftUI);

namespace {

// Btn(0) gives "Fun0_btn"; onBtnClick compares against the same names to find the button's number.
std::string Btn(int32_t k) { return "Fun" + std::to_string(k) + "_btn"; }

}  // namespace

// The buttons start hidden, in step with g_mArmed, which starts all false.
TXHGSelectGiftUI::TXHGSelectGiftUI() {
    for (int32_t k = 0; k < g_iFunBtnMax; ++k)
        if (auto b = child(Btn(k))) b->setVisible(false);
}

void TXHGSelectGiftUI::bindMembers(rt::ClassBinder<TXHGSelectGiftUI>& b) {
    using C = TXHGSelectGiftUI;
    b.method("SetUIStatus", &C::SetUIStatus, {rt::Json(), rt::Value()})
        .method("SetPlayerBtnStatus", &C::SetPlayerBtnStatus);
}

// Opening sets every button again from mInfo, so seats left since the last opening lose theirs.
// Closing disarms all buttons and drops the callback.
void TXHGSelectGiftUI::SetUIStatus(bool bShow, const rt::Json& mInfo, rt::Value mFun) {
    if (!bShow) {
        for (int32_t k = 0; k < g_iFunBtnMax; ++k) SetPlayerBtnStatus(false, k);
        g_mBtnProc = nullptr;
        setVisible(false);
        return;
    }
    setVisible(true);
    g_mBtnProc = mFun.toCallback();
    // A missing or non-integer field reads as -1, the same value the members start with.
    auto num = [&](const char* k) {
        return mInfo.is_object() && mInfo.contains(k) && mInfo[k].is_number_integer()
                   ? mInfo[k].get<int32_t>()
                   : -1;
    };
    g_iGiftType = num("iGiftType");
    g_iGiftNo = num("iGiftNo");
    g_mPosList = mInfo.is_object() && mInfo.contains("mBtnPos") && mInfo["mBtnPos"].is_array()
                     ? mInfo["mBtnPos"]
                     : rt::Json::array();
    const rt::Json have =
        mInfo.is_object() && mInfo.contains("mHavePlayerList") && mInfo["mHavePlayerList"].is_array()
            ? mInfo["mHavePlayerList"]
            : rt::Json::array();
    // A button shows only if its seat is occupied and has a usable position. mHavePlayerList is
    // matched with k itself, but the position comes from entry k + 1: a list of [0, 2] shows
    // buttons 0 and 2 at mBtnPos[1] and mBtnPos[3]. Entry 0 is not read, so all eight buttons need
    // nine entries.
    for (int32_t k = 0; k < g_iFunBtnMax; ++k) {
        bool occupied = false;
        for (const auto& h : have)
            if (h.is_number_integer() && h.get<int64_t>() == k) occupied = true;
        const size_t at = static_cast<size_t>(k) + 1;
        const bool placed = at < g_mPosList.size() && g_mPosList[at].is_array() &&
                            g_mPosList[at].size() >= 2 && g_mPosList[at][0].is_number() &&
                            g_mPosList[at][1].is_number();
        if (occupied && placed && static_cast<size_t>(k) < g_mPosList.size()) {
            SetPlayerBtnStatus(true, k);
            if (auto b = child(Btn(k))) {
                b->setX(g_mPosList[at][0].get<double>());
                b->setY(g_mPosList[at][1].get<double>());
            }
        } else {
            SetPlayerBtnStatus(false, k);
        }
    }
}

void TXHGSelectGiftUI::SetPlayerBtnStatus(bool bEnable, int32_t iIndex) {
    // The method is also bound by name, so the index is checked here before it reaches g_mArmed.
    if (iIndex < 0 || iIndex >= g_iFunBtnMax) return;
    auto btn = childAs<rt::SimpleButton>(Btn(iIndex));
    if (!btn) return;
    btn->setVisible(bEnable);
    // Visibility is set on every call, but the listener changes only when the state does, which
    // keeps it from being registered twice.
    if (g_mArmed[static_cast<size_t>(iIndex)] == bEnable) return;
    g_mArmed[static_cast<size_t>(iIndex)] = bEnable;
    ezSetUIBtnListen(bEnable, *btn, rt::MouseEvent::CLICK,
                     rt::Listener(this, &TXHGSelectGiftUI::onBtnClick));
}

void TXHGSelectGiftUI::onBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    int32_t k = -1;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i)
        if (btn->name() == Btn(i)) k = i;
    // A click that still arrives for a disarmed button is ignored.
    if (k < 0 || !g_mArmed[static_cast<size_t>(k)]) return;
    // Copied because the handler may close the panel, which clears g_mBtnProc while the call is
    // running.
    rt::Callback fn = g_mBtnProc;
    const rt::Json data{{"iGiftType", g_iGiftType}, {"iGiftNo", g_iGiftNo}};
    // The index sent is the show index, so button 2 reports 3.
    if (fn) fn({rt::Value(int64_t{0}), rt::Value(int64_t{k + 1}), rt::Value(data)});
    // Closing follows the report, since it drops the callback.
    SetUIStatus(false, rt::Json(), rt::Value());
}

void TXHGSelectGiftUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    // Closing first removes the buttons' listeners before the base clean-up runs.
    SetUIStatus(false, rt::Json(), rt::Value());
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

}  // namespace modules::poker
