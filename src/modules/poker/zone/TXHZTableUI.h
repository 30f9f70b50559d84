// The table list screen of the two ordinary poker zones: one row per table of the entered zone
// (number, blinds, bring-in range, players, the suggestion mark), four list tabs that sort and
// filter the rows, four zone tabs, the smart-match menu of the blinds the zone offers and the
// quick-join button. It never talks to the server: the zone controller hands it the entry payload
// and each table list, reads and reorders its record list, and hears every touch as a report.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"
#include "modules/poker/zone/TXHZTableListParam.h"

namespace rt {
class ApplicationDomain;
}

namespace modules::poker {

class TXHZTableUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHZTableUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kRowSymbol = "TableListItem";
    static constexpr std::string_view kRowPrefix = "TableListItem_";
    static constexpr int32_t kOptionSlots = 9;
    static constexpr int32_t kSeatsMax = 9;  // the most players a table seats

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZTableUI();
    static void bindMembers(rt::ClassBinder<TXHZTableUI>& b);
    // Keeps the report callback; the function buttons and the zone tabs listen.
    void SetUIBtnProc(const rt::Value& mFun);
    // The screen fit: the back button moves left by dx, the rows' window grows by 2 x dy.
    void UIInit(double dx = -1, double dy = -1);
    void ezDoInit() override {}
    // Rows removed, gesture list released, every listener off, menu closed, callback dropped.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- data from the controller --------------------------------------------------------
    void SetLvTabIndex(int32_t iLevel);
    // The zone-entry payload: blind lists, lit zone tab, match options and the suggestion
    // (written to the zone record). Answers the table level: 0 for slot 0, -1 otherwise.
    int32_t SetZoneListData(int32_t iZoneIndex, int64_t iCoins, const rt::Json& mPayload);
    // A table list reply: its records in players order B, shown, the list tabs live.
    void SetTableListData(const rt::Json& mReply);
    std::shared_ptr<TXHZTableListParam> DecodeTableListData(std::string_view sText) const;

    // ---- state ---------------------------------------------------------------------------
    // The records in their current order; the controller reads and reorders this very object.
    std::shared_ptr<TXHZTableList> g_mTableListData = std::make_shared<TXHZTableList>();
    std::vector<std::shared_ptr<TXHZTableListParam>> g_mShowList;
    std::vector<std::string> g_mBlindOptParam;  // big blinds, as the language text has them
    std::vector<std::string> g_mBlindOptName;
    std::vector<std::string> g_mBringMoneyName0;
    std::vector<std::string> g_mBringMoneyName1;
    std::string g_sAIMatchTableOptName = "智慧配桌";
    int32_t g_iZoneTabIndex = 0;
    int32_t g_iLvTabIndex = 0;
    std::array<bool, 4> g_bTabDirection{};
    std::vector<int32_t> g_mMatchTableOpt;
    int32_t g_iMatchTableIndex = -1;
    std::string g_sSuggestBlindName;
    bool g_bMenuOpen = false;
    rt::Callback g_mBtnFunProc;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;

private:
    void LoadLanguageLists();
    std::string BlindName(int32_t iBlind) const;
    void SelectOption(size_t p);
    void ApplyTab(int32_t iTab);
    void ShowRows();
    void RemoveRows();
    void RebuildGesture();
    void ReleaseGesture();
    void SetFunListen(bool bOn);
    void SetListTabListen(bool bOn);
    void SetMatchListen(bool bOn);
    void SetRowListen(bool bOn);
    void SetMenu(bool bOpen);
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData = rt::Json());
    std::shared_ptr<rt::DisplayObject> Child(std::string_view sPath) const;
    void onFunBtn(rt::Event& e);
    void onZoneTab(rt::Event& e);
    void onListTab(rt::Event& e);
    void onBetOption(rt::Event& e);
    void onOption(rt::Event& e);
    void onMask(rt::Event& e);
    void onRow(rt::Event& e);

    std::weak_ptr<rt::ApplicationDomain> domain_;
    double iRowHeight_ = 0;
    bool bFunListen_ = false;
    bool bListTabListen_ = false;
    bool bMatchListen_ = false;
    bool bRowListen_ = false;
    bool bFitted_ = false;
};

}  // namespace modules::poker
