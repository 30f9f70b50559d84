#include "modules/race/plugins/ProfileInfoEQ.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("ProfileInfoEQ", ProfileInfoEQ);

void ProfileInfoEQ::bindMembers(rt::ClassBinder<ProfileInfoEQ>& b) {
    b.method("SetProfileInfo", &ProfileInfoEQ::SetProfileInfo);
    b.method("ClearProfileInfo", &ProfileInfoEQ::ClearProfileInfo);
    b.field("g_mProfileInfo", &ProfileInfoEQ::g_mProfileInfo);
}

void ProfileInfoEQ::SetProfileInfo(const rt::Json& mData) { g_mProfileInfo = mData; }

void ProfileInfoEQ::ClearProfileInfo() { g_mProfileInfo = nullptr; }

}  // namespace modules::race
