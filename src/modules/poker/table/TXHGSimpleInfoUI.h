// The seat summary that shows while a finger rests on a seat's name panel: one box per occupied
// seat with the player's nickname, guild and coins, faded in and out. It takes no touches and
// reports nothing; the controller opens and closes it by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace modules::poker {

class TXHGSimpleInfoUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGSimpleInfoUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGSimpleInfoUI";
    static constexpr int32_t g_iInfoMax = 9;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGSimpleInfoUI();
    static void bindMembers(rt::ClassBinder<TXHGSimpleInfoUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and closing -------------------------------------------------------------
    // mPlayerData: the seat records as a list of {iShowIndex, iSeatID, sNickname, sGuildName,
    // iCoin}; mFormat: the coin formatter (none: plain digits).
    void UIStartAnime(const rt::Json& mPlayerData, rt::Value mFormat);
    void UICloseAnime(bool bQuick);

    // ---- state ---------------------------------------------------------------------------
    std::vector<std::vector<double>> g_mInfoPos;
    std::vector<int32_t> g_mSmallTableMap = {0, 2, 4, 5, 7};

private:
    std::string LangText(std::string_view sKey, std::string_view sFallback);
    const void* Owner() const;
};

}  // namespace modules::poker
