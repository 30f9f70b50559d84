// One soldier of the table's treasure raid: a clip that plays its flight into the chest once
// and stays on its last picture. The table view makes one per soldier shown, puts it on its
// raider layer and takes it off when the raid clears; the clip reports nothing.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGRaiderAnime : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGRaiderAnime, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGRaiderAnime";

    // ---- lifecycle (the hooks only write their lines) ----------------------------------------
    TXHGRaiderAnime() = default;
    static void bindMembers(rt::ClassBinder<TXHGRaiderAnime>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
};

}  // namespace modules::poker
