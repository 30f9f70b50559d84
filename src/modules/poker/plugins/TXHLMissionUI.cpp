#include "modules/poker/plugins/TXHLMissionUI.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLMissionUI", TXHLMissionUI);

void TXHLMissionUI::bindMembers(rt::ClassBinder<TXHLMissionUI>& b) {
    b.method("SetMissionData", &TXHLMissionUI::SetMissionData,
             {rt::Value(std::string()), rt::Value(rt::Json(nullptr))});
    b.field("g_iMissionStep", &TXHLMissionUI::g_iMissionStep);
}

void TXHLMissionUI::SetMissionData(int32_t iStep, const rt::Json& mData, const std::string&,
                                   const rt::Json&) {
    g_iMissionStep = iStep;
    g_mMissionData = mData.is_array() ? mData : rt::Json::array();
}

}  // namespace modules::poker
