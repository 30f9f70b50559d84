// The poker zone's daily event notice: a drawn announcement that fades in over a full-screen
// backdrop, scrolls inside its window when it is taller, and closes on its close button or the
// backdrop. The zone controller decides when it opens (once a day); the panel only shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "BasicClient/VTweenList.h"
#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHEventNoticeUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHEventNoticeUI, OrbAPI::EasyUI)

public:
    static constexpr double kFadeSeconds = 0.3;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHEventNoticeUI();
    static void bindMembers(rt::ClassBinder<TXHEventNoticeUI>& b);
    // Opens the panel; the index and the data are not used. Reports (0, 0) when it is closed.
    void UIStartAnime(int32_t iIndex, const rt::Value& mFun, const rt::Json& mData);
    // Closes at once: tweens cancelled, listeners off, hidden, the callback dropped.
    void ezDoRelease() override;

    // ---- state ---------------------------------------------------------------------------
    rt::Callback g_mBtnFunProc;
    std::unique_ptr<bc::VTweenList> g_mVTweenList;
    bool Listening() const { return g_bListen; }

private:
    void SetListen(bool bOn);
    void onClose(rt::Event& e);
    void ReleaseScroller();
    bool g_bListen = false;
};

}  // namespace modules::poker
