#include "modules/poker/plugins/TXHLProfileInfo.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHLProfileInfo", TXHLProfileInfo);

void TXHLProfileInfo::bindMembers(rt::ClassBinder<TXHLProfileInfo>& b) {
    b.method("SetProfileInfo", &TXHLProfileInfo::SetProfileInfo);
    b.method("ClearProfileInfo", &TXHLProfileInfo::ClearProfileInfo);
    b.field("g_mProfileInfo", &TXHLProfileInfo::g_mProfileInfo);
}

void TXHLProfileInfo::SetProfileInfo(const rt::Json& mData) { g_mProfileInfo = mData; }

void TXHLProfileInfo::ClearProfileInfo() { g_mProfileInfo = nullptr; }

}  // namespace modules::poker
