// One gift holder of the table view: a clip with a still first picture ("gn") and one picture per
// gift of the catalogue ("g" + type + "_" + number), each holding that gift's own animation. The
// table view makes eight, flies them from the giver to the receivers and puts them back to "gn";
// the holder itself decides nothing and reports nothing.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHGiftAnimeUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGiftAnimeUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGiftAnimeUI";

    // ---- lifecycle (the hooks only write their lines) ----------------------------------------
    TXHGiftAnimeUI();
    static void bindMembers(rt::ClassBinder<TXHGiftAnimeUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
};

}  // namespace modules::poker
