// The beginner's offer at the table (the bottom bar's `NewHandGoing_mc`): shown when a beginner's
// buy-in fails for lack of coins, it offers to leave for a table the zone then picks. Either
// button closes it and reports; leaving is the controller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGNewHandGoing : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGNewHandGoing, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGNewHandGoing";
    static constexpr int32_t g_iFunBtnMax = 2;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGNewHandGoing();
    static void bindMembers(rt::ClassBinder<TXHGNewHandGoing>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    // The buttons' listeners off.
    void ezDoRelease() override;
    // Closed, callback dropped.
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    void SetUIStatus(bool bOpen, const rt::Value& mFun = {});

    rt::Callback g_mCallBackFun;

private:
    void SetBtnListen(bool bOn);
    void onFunBtnClick(rt::Event& e);
};

}  // namespace modules::poker
