// The coin store's screen: the product rows with their ticker line, the close and records
// buttons, and the offer panels. It decides nothing about products: the store controller fills
// it and hears every pick through the one selection function it hands over at a visit's start
// (a row tap as (row, 0), an offer button as (button, 1)).
// StoreBannerUI is the one-button banner shown above the partner's web pay pad; its button
// closes the pay pad through the lobby.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"

namespace bc {
class VTweenList;
}

namespace lobby_screens {

class StoreUI : public OrbAPI::EasyUI {
    RT_OBJECT(StoreUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : StoreUI";
    static constexpr double kMsgFadeTime = 0.3;
    static constexpr double kMsgHoldTime = 5;
    static constexpr int32_t kRowOverlap = 8;
    using SelectFun = std::function<void(int32_t iIndex, int32_t iMode)>;

    // ---- lifecycle -------------------------------------------------------------------------
    StoreUI();
    ~StoreUI() override;
    static void bindMembers(rt::ClassBinder<StoreUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the controller shows -----------------------------------------------------------
    void SetStoreSelectProc(const std::string& sSourceUI = "", SelectFun mSelectFun = {});
    // Removes every row; with bShow builds one row per record, in order, and starts the ticker.
    void SetStoreSelectData(bool bShow, const rt::Json& mProducts = rt::Json::array(),
                            const std::vector<std::string>& sMsgList = {});
    void SetSuperDiscountStatus(bool bShow);
    void SetVIPSuperDiscountStatus(bool bShow);
    void SetNewbieDiscountStatus(bool bShow);
    void SetSpecialRefillStatus(bool bShow, const std::string& sText = "");
    // The screen shows no balance; the call is kept for the controller's road.
    void UpdatePlayerCoin(int64_t iCoin);

    // The price a row shows: a fraction of zeros is dropped ("35.00" -> "35"), any other kept.
    static std::string PriceText(std::string_view sPrice);

    // ---- fields read by name ---------------------------------------------------------------
    std::string g_sSourceUI;
    std::vector<std::string> g_sMsgAnimeList;
    int32_t g_iMsgAnimeStep = 0;
    int32_t g_iMsgAnimeStepMax = 0;
    bool g_bIsScreenModify = false;

    // The rows on show, by index (for tests and the demo).
    const std::map<int32_t, std::shared_ptr<rt::MovieClip>>& Rows() const { return g_mProductItems; }

private:
    std::shared_ptr<rt::MovieClip> Clip(const std::string& sPath) const;
    std::string Lang(std::string_view sKey);
    void UIScreenModify();
    void AddProductListItem(int32_t i, const rt::Json& mRecord);
    void RemoveRows();
    void SetRowsListen(bool bOn);
    void onListGesture(const std::string& sEvent);
    void onRowClick(rt::Event& e);
    void SetListBtnListen(bool bOn);
    void onListBtnClick(rt::Event& e);
    void SetPanelStatus(bool bShow, int32_t iFrame);
    void SetPanelBtnListen(const std::string& sPanel, bool bOn);
    void onPanelBtnClick(rt::Event& e);
    void StartMsgAnime(const std::vector<std::string>& sMsgList);
    void ShowMsgStep();
    void StopMsgAnime();

    SelectFun g_mSelectFun;
    std::map<int32_t, std::shared_ptr<rt::MovieClip>> g_mProductItems;
    std::unique_ptr<bc::VTweenList> g_mListGesture;
    bool g_bRowsListen = false;
};

class StoreBannerUI : public OrbAPI::EasyUI {
    RT_OBJECT(StoreBannerUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : StoreBannerUI";
    StoreBannerUI();
    static void bindMembers(rt::ClassBinder<StoreBannerUI>&) {}
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    bool g_bIsScreenModify = false;

private:
    void SetBtnListen(bool bOn);
    void onBannerClick(rt::Event& e);
};

}  // namespace lobby_screens
