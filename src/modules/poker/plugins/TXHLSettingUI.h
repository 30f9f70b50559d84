// The poker game's settings view: the music, effect and voice switches and the leave button.
// It is built, shown and released by its package's document; it reaches the shell only by name.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::poker {

class TXHLSettingUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHLSettingUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : TXHLSettingUI";
    static void bindMembers(rt::ClassBinder<TXHLSettingUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }
};

}  // namespace modules::poker
