// The player card a seat touch opens: name, levels, coins, the play statistics with the best
// winning hand, the seat's picture, and the gift, friend, silence and unsilence buttons. It
// reports the buttons; the controller sends the requests. It sends no packets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace bc {
class VTweenList;
}
namespace rt {
class Bitmap;
}

namespace modules::poker {

class TXHGPlayerInfoUITH : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGPlayerInfoUITH, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGPlayerInfoUITH";
    static constexpr int32_t g_iListInfoMax = 11;
    static constexpr int32_t g_iListCardsMax = 5;
    static constexpr int32_t g_iFunBtnMax = 5;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGPlayerInfoUITH();
    ~TXHGPlayerInfoUITH() override;
    static void bindMembers(rt::ClassBinder<TXHGPlayerInfoUITH>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // Closes at once.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening -------------------------------------------------------------------------
    // mInfo: the reply's fields with decodePL, is_pic, avatar_code, mode, is_ban, is_add,
    // is_gift_cd; the seat's picture copy comes beside it as mBitmap, since a record of data
    // cannot carry a picture.
    void UIStartAnime(const rt::Json& mInfo, rt::Value mFun, rt::Value mFormat, rt::Value mBitmap);
    void ShowGiftBtn();

    // ---- state ---------------------------------------------------------------------------
    int64_t g_iHstID = 0;
    double g_iPicWidth = 58;

private:
    void onFadeInEnd();
    void ArmAll(bool bOn);
    void StartClose();
    void onBtnClick(rt::Event& e);
    void onBackdropClick(rt::Event& e);
    void ShowStrip(std::string_view sKey);
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData);
    const void* Owner() const;

    std::shared_ptr<rt::Bitmap> g_mBitmap;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    rt::Callback g_mBtnFunProc;
    bool g_bArmed = false;
};

}  // namespace modules::poker
