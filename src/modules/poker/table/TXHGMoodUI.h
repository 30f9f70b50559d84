// The emote and quick-chat panel: 24 emote pictures and the quick-chat phrases in one scrolled
// group, one choice per opening, reported to the controller, which sends it. Its phrase list is
// also the table's filter for the talk other players send. It sends no packets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrbAPI/EasyUI.h"
#include "runtime/kernel/Value.h"

namespace bc {
class VTweenList;
}

namespace modules::poker {

class TXHGMoodUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGMoodUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGMoodUI";
    static constexpr int32_t g_iImgPageBtnMax = 24;
    static constexpr int32_t g_iTxtPageBtnMax = 18;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGMoodUI();
    ~TXHGMoodUI() override;
    static void bindMembers(rt::ClassBinder<TXHGMoodUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // Closes at once: the controller's close, a removal from the stage.
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;

    // ---- opening and the talk filter -----------------------------------------------------
    void UIStartAnime(rt::Value mFun);
    // True when the text is exactly one of the phrases (the language table's once one is
    // loaded, also before the first opening).
    bool CheckMsgIsMoodTxt(const std::string& sMsg);

    // ---- state ---------------------------------------------------------------------------
    std::vector<std::string> g_sMoodTxtMsg;
    bool g_bLoadMoodTxtFinish = false;

private:
    void LoadMoodTxt();
    void RefreshPhraseBtns();
    void ArmChoices(bool bOn);
    void ArmClose(bool bOn);
    void StartClose();
    void onFadeInEnd();
    void onMoodClick(rt::Event& e);
    void onPhraseClick(rt::Event& e);
    void onCloseClick(rt::Event& e);
    void onListEvent(const std::string& sType);
    void Report(int32_t iKind, int32_t iIndex, const rt::Json& mData = rt::Json());
    const void* Owner() const;

    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    rt::Callback g_mBtnFunProc;
    bool g_bChoicesArmed = false;
    bool g_bCloseArmed = false;
};

}  // namespace modules::poker
