#include "modules/race/plugins/EQMissionUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("EQMissionUI", EQMissionUI);

void EQMissionUI::bindMembers(rt::ClassBinder<EQMissionUI>& b) {
    b.method("SetMissionData", &EQMissionUI::SetMissionData,
             {rt::Value(std::string()), rt::Value(rt::Json(nullptr))});
    b.field("g_iMissionStep", &EQMissionUI::g_iMissionStep);
}

void EQMissionUI::SetMissionData(int32_t iStep, const rt::Json& mData, const std::string&,
                                   const rt::Json&) {
    g_iMissionStep = iStep;
    g_mMissionData = mData.is_array() ? mData : rt::Json::array();
}

}  // namespace modules::race
