#include "modules/dice/plugins/DCELMissionUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELMissionUI", DCELMissionUI);

void DCELMissionUI::bindMembers(rt::ClassBinder<DCELMissionUI>& b) {
    b.method("SetMissionData", &DCELMissionUI::SetMissionData,
             {rt::Value(std::string()), rt::Value(rt::Json(nullptr))});
    b.field("g_iMissionStep", &DCELMissionUI::g_iMissionStep);
}

void DCELMissionUI::SetMissionData(int32_t iStep, const rt::Json& mData, const std::string&,
                                   const rt::Json&) {
    g_iMissionStep = iStep;
    g_mMissionData = mData.is_array() ? mData : rt::Json::array();
}

}  // namespace modules::dice
