// The dice table's gift dialog: told that the player needs more coins, it shows the text for
// his member level and offers to stay, the store or the game list. It grows in or shows at once,
// and reports the button pressed to one callback after closing itself; the controller acts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"

namespace rt {
class Tween;
}

namespace modules::dice {

// What the dialog is given to show.
struct DCEGGiftMsgData {
    int32_t iGameCode = 0;
    int32_t iMemberLVIndex = 0;
    std::vector<std::string> sMsgList;  // the member text, then the general one
};

class Game2GiftMsgUI : public OrbAPI::EasyUI {
    RT_OBJECT(Game2GiftMsgUI, OrbAPI::EasyUI)

public:
    using Proc = std::function<void(int32_t, int32_t)>;
    static constexpr int32_t kBtnMax = 3;
    static constexpr double kHomeX = 88, kHomeY = 54, kGrowX = 133, kGrowY = 81;

    Game2GiftMsgUI();
    ~Game2GiftMsgUI() override;
    static void bindMembers(rt::ClassBinder<Game2GiftMsgUI>& b);
    std::string ezUITag() const override { return " Game2GiftMsgUI"; }

    void SetUIStart(const DCEGGiftMsgData& mData, bool bImmediate, Proc mFun);
    void SetUIClose(bool bImmediate = false);
    bool IsOpen() const { return visible() && !g_bClosing; }
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

private:
    void SetListen(bool bAdd);
    void StopTween();
    void onBtnClick(rt::Event& e);

    Proc g_mFun;
    bool g_bListen = false;
    bool g_bClosing = false;
    std::shared_ptr<rt::Tween> g_mTween;
};

}  // namespace modules::dice
