// The social-talk module's packet vocabulary. The module writes its packet names as literals; this
// table fixes them in one place (each value is its own name) and is readable by name.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/kernel/Object.h"

namespace gameLibs {

#define CASINO_SOCIAL_TALK_NAMES(X)                                                                \
    X(GCT2RDS_REQ_ICONTROL_LIST_PL)                                                                \
    X(RDS2GCT_RSP_ICONTROL_LIST_PL)                                                                \
    X(GCT2MGA_REQ_GUILD_HISTORY_PL) X(MGA2GCT_RSP_GUILD_HISTORY_PL) X(GCT2MGA_REQ_CHAT_HISTORY_PL) \
        X(MGA2GCT_RSP_CHAT_HISTORY_PL) X(GCT2GWY_NTF_CHAT) X(GWY2GCT_NTF_CHAT)                     \
            X(GCT2GWY_REQ_GUILD_LINE) X(GCL2GCT_RSP_GUILD_LINE_PL) X(GCT2MGA_REQ_CHATLIST_PL)      \
                X(MGA2GCT_RSP_CHATLIST_PL) X(GCT2GWY_ACTION_XYZ) X(GCT2SVR_REQ_COMMUNITY_LIST_PL)  \
                    X(SVR2GCT_RSP_COMMUNITY_LIST_PL) X(GCT2GWY_REQ_COMMUNITY_LIST)                 \
                        X(GWY2GCT_RSP_COMMUNITY_LIST) X(MCI2GCT_RSP_GUILD_LIST_PL)                 \
                            X(MCI2GCT_RSP_FRIEND_LIST_PL) X(GCT2MGA_REQ_ENTER_CHANNEL_PL)          \
                                X(GCT2MGA_REQ_CHANGE_CHANNEL_PL) X(GCT2MGA_REQ_CHANNEL_REPORT_PL)

class LbSocialTalkProto : public rt::Object {
    RT_OBJECT(LbSocialTalkProto, rt::Object)

public:
#define CASINO_SOCIAL_TALK_DECLARE(name) static constexpr std::string_view name = #name;
    CASINO_SOCIAL_TALK_NAMES(CASINO_SOCIAL_TALK_DECLARE)
#undef CASINO_SOCIAL_TALK_DECLARE

    // The shared table object, every name readable by name, none writable.
    static const std::shared_ptr<LbSocialTalkProto>& Table();
    static void bindMembers(rt::ClassBinder<LbSocialTalkProto>& b);

private:
    LbSocialTalkProto() = default;
};

}  // namespace gameLibs
