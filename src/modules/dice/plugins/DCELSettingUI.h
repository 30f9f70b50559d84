// The dice game's settings view: the sound and guild-line switches and the leave button.
// It is built, shown and released by its package's document; it reaches the shell only by name.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::dice {

class DCELSettingUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCELSettingUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : DCELSettingUI";
    static void bindMembers(rt::ClassBinder<DCELSettingUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }
};

}  // namespace modules::dice
