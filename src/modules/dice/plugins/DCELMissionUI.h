// The dice game's mission view: the step's mission list, prize claims and the step's end display.
// It is built, shown and released by its package's document; it reaches the shell only by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::dice {

class DCELMissionUI : public OrbAPI::EasyUI {
    RT_OBJECT(DCELMissionUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : DCELMissionUI";
    static void bindMembers(rt::ClassBinder<DCELMissionUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the mission document passes on ---------------------------------------------
    void SetMissionData(int32_t iStep, const rt::Json& mData, const std::string& sAddMsg = "",
                        const rt::Json& sTipMsg = nullptr);

    // The player's mission step as last given (-1 until one is), and its records.
    int32_t g_iMissionStep = -1;
    rt::Json g_mMissionData = rt::Json::array();
};

}  // namespace modules::dice
