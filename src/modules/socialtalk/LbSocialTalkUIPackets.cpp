// The social-talk module's requests: the relay envelope to the chat service, the chat lines,
// the community-list requests and the database and invitation packets.
#include "BasicClient/Parameters/GCTParameter.h"
#include "modules/socialtalk/ChatTextTags.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/kernel/Utf16.h"

namespace modules::socialtalk {

namespace {

// Builds the social-talk panel's outgoing messages as JSON and hands them to sendPackage. Requests
// for the chat service are first wrapped by Relayed, while private and guild chat, community
// lists, database queries and invitations go out unwrapped. Chat text passes through OutgoingText
// on its way. Several methods take their target from shared panel state such as g_NowChannelName,
// g_selectHstID and g_iHstID, so that state has to be set before they are called.
constexpr int kTimeOffset = 480;

}  // namespace

// The marker is removed before the cut, so it uses up none of the units that are kept. Text the
// client builds itself, such as a sticker, comes with bClientTag true and is not stripped, but it
// is cut to the same length.
std::string LbSocialTalkUI::OutgoingText(std::string_view sText, bool bClientTag) {
    const std::string text = bClientTag ? std::string(sText) : ChatTextTags::WithoutMarker(sText);
    // Whole characters only: a pair that the 50th unit would split is left out.
    return rt::utf16::cut(text, kSentUnits);
}

namespace {

// The envelope a request to the chat service travels in.
rt::Json Relayed(const rt::Json& mInner) {
    // The inner request travels as text: dump() turns it into a string under "action", so the
    // result is JSON inside JSON and the receiver has to parse that field a second time.
    return rt::Json{{"proto", "GCT2GWY_ACTION_XYZ"},
                    {"xyz", "MGA"},
                    {"server_id", -1},
                    {"action", mInner.dump()}};
}

}  // namespace

// sKind picks the inner request, which then gets the time offset and the envelope. Only PERSON
// reads iID.
void LbSocialTalkUI::callNeedHistory(const std::string& sKind, int64_t iID) {
    rt::Json inner;
    bool bSpinner = true;
    if (sKind == "ALL_PERSON") {
        inner = {{"proto", "GCT2MGA_REQ_CHATLIST_PL"}};
    } else if (sKind == "PERSON") {
        inner = {{"proto", "GCT2MGA_REQ_CHAT_HISTORY_PL"}, {"hst_id_to", iID}};
    } else if (sKind == "GUILD") {
        inner = {{"proto", "GCT2MGA_REQ_GUILD_HISTORY_PL"}};
    } else if (sKind == "REMOVE") {
        // The target of a removal comes from g_iHstID, which the player information panel sets,
        // and from g_created_dt. Neither the spinner nor the loading timer is started for it.
        inner = {{"proto", "GCT2MGA_NTF_DELETE_CHAT_HISTORY_PL"},
                 {"hst_id_to", g_iHstID},
                 {"created_dt", g_created_dt}};
        bSpinner = false;
    } else {
        // An unknown kind leaves before the spinner is shown, so the panel does not wait on a
        // request that was never sent.
        Line("Proc == callNeedHistory : No Kind " + sKind);
        return;
    }
    inner["timeoffset"] = kTimeOffset;
    if (bSpinner) {
        ShowSpinner(true);
        strtLoadingTime();
    }
    sendPackage(Relayed(inner));
}

void LbSocialTalkUI::callMgaChannel(const std::string& sName, bool) {
    ShowSpinner(true);
    strtLoadingTime();
    sendPackage(Relayed({{"proto", "GCT2MGA_REQ_ENTER_CHANNEL_PL"}, {"channel_name", sName}}));
}

void LbSocialTalkUI::GCT2MGA_NTF_CHAT_READTIME_PL(int64_t iID) {
    sendPackage(Relayed({{"proto", "GCT2MGA_NTF_CHAT_READTIME_PL"}, {"hst_id_to", iID}}));
}

void LbSocialTalkUI::send_GCT2MGA_NTF_CHANNEL_SPEAK_PL(const std::string& sText) {
    sendPackage(Relayed({{"proto", "GCT2MGA_NTF_CHANNEL_SPEAK_PL"},
                         {"channel_name", g_NowChannelName},
                         {"message", OutgoingText(sText)}}));
}

void LbSocialTalkUI::GCT2MGA_NTF_CHANNEL_PONG_PL(const std::string& sName) {
    sendPackage(Relayed({{"proto", "GCT2MGA_NTF_CHANNEL_PONG_PL"}, {"channel_name", sName}}));
}

void LbSocialTalkUI::sendReport(const std::string& sSeq) {
    ShowSpinner(true);
    strtLoadingTime();
    sendPackage(Relayed({{"proto", "GCT2MGA_REQ_CHANNEL_REPORT_PL"},
                         {"channel_name", g_NowChannelName},
                         {"chat_seq", sSeq}}));
}

void LbSocialTalkUI::sendMark(const std::string& sSeq) {
    ShowSpinner(true);
    strtLoadingTime();
    sendPackage(Relayed({{"proto", "GCT2MGA_NTF_CHANNEL_DELETE_PL"},
                         {"channel_name", g_NowChannelName},
                         {"chat_seq", sSeq}}));
    // The channel is entered again after the delete has been handed over; the other order would
    // ask for the channel while the line was still in it.
    callMgaChannel(g_NowChannelName, false);
}

void LbSocialTalkUI::send_GCT2GWY_NTF_CHAT(const std::string& sNickname, const std::string& sText) {
    sendPackage({{"proto", "GCT2GWY_NTF_CHAT"},
                 {"channel", "private"},
                 {"channel_name", ""},
                 {"to_nickname", sNickname},
                 {"msg", OutgoingText(sText)}});
    // The message is addressed by nickname but the read time by id, so g_selectHstID must belong
    // to the same player as sNickname.
    GCT2MGA_NTF_CHAT_READTIME_PL(g_selectHstID);
}

// Guild chat names no receiver: channel_name carries the sender's own nickname and to_nickname is
// the fixed text "NA".
void LbSocialTalkUI::send_GCT2GWY_NTF_CHAT_Guild(const std::string& sText) {
    sendPackage({{"proto", "GCT2GWY_NTF_CHAT"},
                 {"channel", "guild"},
                 {"channel_name", OwnNickname()},
                 {"to_nickname", "NA"},
                 {"msg", OutgoingText(sText)}});
}

// g_iSocialIndex decides the route: 3 speaks in the current channel through the envelope, 1 goes
// to the guild and 0 to the current talk partner. Any other index, such as the 2 set by the rank
// page, sends nothing.
void LbSocialTalkUI::SendSticker(int iNumber) {
    const std::string text = ChatTextTags::StickerText(iNumber);
    const std::string msg = OutgoingText(text, true);
    switch (g_iSocialIndex) {
        case 3:
            sendPackage(Relayed({{"proto", "GCT2MGA_NTF_CHANNEL_SPEAK_PL"},
                                 {"channel_name", g_NowChannelName},
                                 {"message", msg}}));
            break;
        case 1:
            sendPackage({{"proto", "GCT2GWY_NTF_CHAT"},
                         {"channel", "guild"},
                         {"channel_name", OwnNickname()},
                         {"to_nickname", "NA"},
                         {"msg", msg}});
            break;
        case 0:
            sendPackage({{"proto", "GCT2GWY_NTF_CHAT"},
                         {"channel", "private"},
                         {"channel_name", ""},
                         {"to_nickname", sNowTalkPersonName},
                         {"msg", msg}});
            // As with typed private chat, sending also reports the read time, so
            // sNowTalkPersonName and g_selectHstID have to name the same player.
            GCT2MGA_NTF_CHAT_READTIME_PL(g_selectHstID);
            break;
        default:
            break;
    }
}

void LbSocialTalkUI::Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(const std::string& sLabel,
                                                           int32_t iSort) {
    const rt::Json payload = {{"proto", "GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL"}, {"sort_type", iSort}};
    // The inner request is encoded to text under payload, next to the label. The rank page comes
    // through here with the label "RANK" and the board number as iSort.
    sendPackage({{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"},
                 {"label_type", sLabel},
                 {"payload", ezJSONEncode(rt::Value(payload))}});
}

void LbSocialTalkUI::Pkt_GCT2GWY_REQ_COMMUNITY_LIST_PLAYER_INFO(
    const std::string& sLabel, const std::vector<std::string>& aNames) {
    // Here the payload is a plain array of nicknames, without a proto of its own, unlike the list
    // request above.
    sendPackage({{"proto", "GCT2GWY_REQ_COMMUNITY_LIST"},
                 {"label_type", sLabel},
                 {"payload", ezJSONEncode(rt::Value(rt::Json(aNames)))}});
}

void LbSocialTalkUI::Pkt_GCT2DBA_REQ_GUILD_SEQ_PL() {
    sendPackage({{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"},
                 {"payload", ezJSONEncode(rt::Value(rt::Json{{"proto", "GCT2DBA_REQ_GUILD_SEQ_PL"}}))}});
}

void LbSocialTalkUI::Pkt_GCT2DBA_REQ_HST_ID_PL(const std::string& sNickname) {
    const rt::Json payload = {{"proto", "GCT2DBA_REQ_HST_ID_PL"}, {"nickname", sNickname}};
    sendPackage({{"proto", "GCT2GWY_REQ_GAME2_DBAINFO"},
                 {"payload", ezJSONEncode(rt::Value(payload))}});
}

void LbSocialTalkUI::sendInvFriend(int64_t iID) {
    sendPackage({{"proto", "GCT2GWY_NTF_INVITE"},
                 {"inviter_id", OwnID()},
                 {"invitee_id", iID},
                 {"type", "friend"}});
}

// The test reads g_Guild_Member_Title, so a title that is empty or not yet filled in also ends
// here, without a message to the player.
void LbSocialTalkUI::sendInvGuild(int64_t iID) {
    // Only the guild's three leading posts may invite.
    if (g_Guild_Member_Title != "大元帥" && g_Guild_Member_Title != "將軍" &&
        g_Guild_Member_Title != "總管")
        return;
    sendPackage({{"proto", "GCT2GWY_NTF_INVITE"},
                 {"inviter_id", OwnID()},
                 {"invitee_id", iID},
                 {"type", "guild"}});
}

// The roles are turned round compared with sending an invitation: iID is the player who invited
// and the own id is the invitee. A refusal is sent as well, with accept false.
void LbSocialTalkUI::sendInvYesNO(const std::string& sType, int64_t iID, bool bAccept) {
    sendPackage({{"proto", "GCT2GWY_RSP_INVITE"},
                 {"inviter_id", iID},
                 {"invitee_id", OwnID()},
                 {"type", sType},
                 {"accept", bAccept}});
}

}  // namespace modules::socialtalk
