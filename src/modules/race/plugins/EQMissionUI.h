// The race game's mission view: the step's mission list, prize claims and the step's end display.
// It is built, shown and released by its package's document; it reaches the shell only by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"

namespace modules::race {

class EQMissionUI : public OrbAPI::EasyUI {
    RT_OBJECT(EQMissionUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view kTag = " UI : EQMissionUI";
    static void bindMembers(rt::ClassBinder<EQMissionUI>& b);
    std::string ezUITag() const override { return std::string(kTag); }

    // ---- what the mission document passes on ---------------------------------------------
    void SetMissionData(int32_t iStep, const rt::Json& mData, const std::string& sAddMsg = "",
                        const rt::Json& sTipMsg = nullptr);

    // The player's mission step as last given (-1 until one is), and its records.
    int32_t g_iMissionStep = -1;
    rt::Json g_mMissionData = rt::Json::array();
};

}  // namespace modules::race
