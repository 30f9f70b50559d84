// The race-starting notice of the zone, shown outside a table: the table's notice with the zone's
// entrance (it grows from half size at (77, 19) to full size at the layer's origin) and the zone's
// countdown. The zone controller makes it in code on the first notice and attaches it to
// `RaceNoticeLayer_mc`; the sound and the joining are the controller's.
#pragma once

#include <string_view>

#include "modules/poker/table/TXHGRaceNoticeUI.h"

namespace modules::poker {

class TXHZRaceNoticeUI : public TXHGRaceNoticeUI {
    RT_OBJECT(TXHZRaceNoticeUI, TXHGRaceNoticeUI)

public:
    static constexpr std::string_view g_sZoneUIName = " TXHZRaceNoticeUI";
    static constexpr double g_iStartX = 77;
    static constexpr double g_iStartY = 19;
    static constexpr double g_iStartScale = 0.5;
    static constexpr double g_iEntranceSeconds = 0.5;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHZRaceNoticeUI() = default;
    static void bindMembers(rt::ClassBinder<TXHZRaceNoticeUI>& b);
    std::string ezUITag() const override { return std::string(g_sZoneUIName); }
    // Joining the display: transparent, half size at (77, 19), with a countdown.
    void ezDoInit() override;

protected:
    void MakeTimer() override;
    void Entrance() override;
};

}  // namespace modules::poker
