#include "modules/dice/plugins/DCELProfileInfo.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::dice {

RT_REGISTER_CLASS("DCELProfileInfo", DCELProfileInfo);

void DCELProfileInfo::bindMembers(rt::ClassBinder<DCELProfileInfo>& b) {
    b.method("SetProfileInfo", &DCELProfileInfo::SetProfileInfo);
    b.method("ClearProfileInfo", &DCELProfileInfo::ClearProfileInfo);
    b.field("g_mProfileInfo", &DCELProfileInfo::g_mProfileInfo);
}

void DCELProfileInfo::SetProfileInfo(const rt::Json& mData) { g_mProfileInfo = mData; }

void DCELProfileInfo::ClearProfileInfo() { g_mProfileInfo = nullptr; }

}  // namespace modules::dice
