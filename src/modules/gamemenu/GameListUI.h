// The game menu: the root of the module file the lobby loads once under the label "GameList".
// It drives its one clip `GameListUI_mc` with two scrolled lists of the operator's games, starts
// the game switch on a row tap, and answers the lobby's module commands. It reaches the lobby and
// the shell only by member name; it keeps no record of its own beyond the built-in game table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::gamemenu {

class GameListUI : public OrbAPI::EasyUI {
    RT_OBJECT(GameListUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : GameListUI";
    // The visible height of a list: a taller list scrolls.
    static constexpr double g_iGameListHighView = 266;

    // ---- lifecycle -------------------------------------------------------------------------
    GameListUI();
    ~GameListUI() override;
    static void bindMembers(rt::ClassBinder<GameListUI>& b);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the lobby calls --------------------------------------------------------------
    void UIStartAnime(bool bIsBtnClick = false);
    rt::Json ezNotifyUIAction(const rt::Json& mCommand) override;
    void ezRevMobileKeyEvent(uint32_t iKeyCode) override;
    void UpdateJP(const rt::Json& mData);
    void LoginPart2UpdateJP(const rt::Json& mData);
    void UpdatePeople(const rt::Json& mData);

    // ---- state other modules may read by name ----------------------------------------------
    bool g_bIsBtnClick = false;
    bool g_bFirst = true;
    bool g_bIsScreenModify = false;
    int32_t g_iFunBtnMax = 1;
    // Game code to row and to path, per list ("G1", "G2").
    std::unordered_map<std::string, std::unordered_map<std::string, int32_t>> g_iGameTypeData;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> g_sGamePathData;
    // The contest keys of every list 1 entry.
    std::vector<std::string> g_sGame1RaceData;

    // The built-in tables: entries of fields joined by "&", one list per menu list.
    struct GameTable {
        std::vector<std::string> aList1, aList2;
    };
    static const GameTable& MainTable();
    static const GameTable& HKTable();
    // The contest tag of each game code that runs a contest: from the zone list's names
    // ("code:kind"), only names that are contest keys, the first of a code winning.
    static std::unordered_map<std::string, std::string> ReadRaceTags(
        const rt::Json& mZoneList, const std::vector<std::string>& aContestKeys);

private:
    void RedoScreenFit() override;
    std::shared_ptr<rt::MovieClip> View() const;
    std::shared_ptr<rt::MovieClip> Row(int32_t iList, int32_t iRow) const;
    rt::Value CallShell(std::string_view sName, const rt::Args& aArgs = {});
    rt::Value CallLobby(std::string_view sName, const rt::Args& aArgs = {});
    void ScreenModify();
    void ParamInit();
    void SetListGesture();
    void ReleaseListGesture();
    void SetRowListen(bool bAdd);
    void SetFunBtnListen(bool bAdd);
    void onListStatus(const std::string& sStatus);
    void onRowClick(rt::Event& e);
    void onFunBtnClick(rt::Event& e);
    void LeaveOrLogout();
    void SetRaceTags(const rt::Json& mZoneList);
    void SetJPText(const std::string& sCode, const std::string& sAmount);

    std::unique_ptr<bc::VTweenList> g_mGame1ListGesture, g_mGame2ListGesture;
    bool g_bRowsArmed = false;
};

}  // namespace modules::gamemenu
