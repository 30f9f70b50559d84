#include "gameLibs/LbSocialTalkProto.h"

namespace gameLibs {

void LbSocialTalkProto::bindMembers(rt::ClassBinder<LbSocialTalkProto>& b) {
#define CASINO_SOCIAL_TALK_SET(name) b.constant(#name, std::string(name));
    CASINO_SOCIAL_TALK_NAMES(CASINO_SOCIAL_TALK_SET)
#undef CASINO_SOCIAL_TALK_SET
}

const std::shared_ptr<LbSocialTalkProto>& LbSocialTalkProto::Table() {
    static const std::shared_ptr<LbSocialTalkProto> table(new LbSocialTalkProto());
    return table;
}

}  // namespace gameLibs
