// The poker zone's first screen: the strip of zone buttons (swiped when it is wider than its
// window), the jackpot counter, the play-now button and the treasure-vault board. It only turns
// taps into reports to the zone controller, which writes its texts and drives its counter.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "BasicClient/HTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHZZoneListUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZZoneListUI, OrbAPI::EasyUI)

public:
    static constexpr int32_t kZoneButtons = 3;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZZoneListUI();
    static void bindMembers(rt::ClassBinder<TXHZZoneListUI>& b);
    // Keeps the report callback, sets up the strip's gesture list and arms the controls.
    void UIInit(const rt::Value& mFun);
    // The war flags of the slots from 3 on: the strip has no button for them.
    void SetZoneWarNow(const rt::Json& mFlags);
    void ezDoInit() override {}
    // Releases the gesture list, disarms every control and drops the callback.
    void ezDoRelease() override;

    // ---- state ---------------------------------------------------------------------------
    rt::Callback g_mBtnFunProc;
    std::unique_ptr<bc::HTweenList> g_mHTweenList;
    bool Listening() const { return g_bListen; }

private:
    void SetListen(bool bOn);
    void Report(int32_t iKind, int32_t iIndex);
    void onZoneBtn(rt::Event& e);
    void onBonus(rt::Event& e);
    void onPlayNow(rt::Event& e);
    void onBoard(rt::Event& e);
    void ReleaseGesture();
    bool g_bListen = false;
};

}  // namespace modules::poker
