// Small services of the lobby controller that other parts call by name: the mission prize claim,
// the account-information and leave-guild web replies, the forwarders of the bank packets to the
// bank screen, the lottery widgets, the list of zones running a contest, and the friend list.
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/Protocol.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLobbyUIFields.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "OrbParam.h"

namespace MobileLobby {

using namespace login_text;
using namespace lobby_fields;
using LobbyData::PlayerParam;
using LobbyData::Protocol;

// ---- prize claim --------------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2GWY_REQ_GET_PRIZE(int64_t iActivityID) {
    // Loading page, flag and watch are set before the packet goes out, so that the wait is already
    // in place when a reply comes. Pkt_DBA2GCT_RSP_PLAYERINFO_PL ends it: it stops the watch,
    // changes the loading page and lowers the flag.
    auto orb = As<OrbParam>(ezGetOrbParam());
    ezSetLoadingPage(4);
    g_bCheckPrizeTimeout = true;
    ezStartWatchProcess("Normal", 10, kTag);
    // Without an orb record the claim is still sent, with an empty game type.
    rt::Json pkt = {{"proto", Protocol::GCT2GWY_REQ_GET_PRIZE},
                    {"activity_id", iActivityID},
                    {"game_type", orb ? orb->sGameTypeWeb : std::string()}};
    ezDoSendPktProc(pkt, kTag);
}

// ---- web replies ------------------------------------------------------------------------------

void MobileLobbyUI::Pkt_WEB2GCT_ACCOUNT_INFO(const rt::Json& mPktObj) {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    // The reply names whose account it is; one that names nobody is dropped by the hook.
    auto f = PacketReader::Strict(mPktObj, std::string(Protocol::WEB2GCT_ACCOUNT_INFO));
    // The player is tested first, so the reply's id is read only when there is a record to compare
    // it with.
    if (!player || f.Id("hstid") != player->iHstID) {
        ezPushDebugMeg("Proc == Pkt_WEB2GCT_ACCOUNT_INFO : Not Mine" + std::string(kTag));
        return;
    }
    // The link state comes from the player record, while the rest is passed on as the whole reply.
    CallOn(g_mAccountManageUI_mc, "Account Manage", "SetPlayerInfo",
           {rt::Value(player->sIsAccountLink), rt::Value(mPktObj)});
}

void MobileLobbyUI::Pkt_WEB2GCT_QUIT_GUILD(const rt::Json& mPktObj) {
    auto f = Fields(*this, mPktObj, kTag);
    // Only a result above 0 changes anything: the guild is dropped from the player record and both
    // guild buttons go off. With 0 or less, the player keeps the guild and just sees the reason.
    if (f.Int("result") > 0) {
        if (auto player = As<PlayerParam>(ezGetPlayerParam())) {
            // The player-information handler takes any guild id of 0 or less as no guild, so -1
            // fits its test. The lobby's own last seen guild stays as it was, so the next record
            // can still notice the change.
            player->iGuildID = -1;
            player->bRecruitment = false;
        }
        CallOn(g_mLobbyUI_mc, "Info Bar", "UpdateGuildChatBtn", {rt::Value(false)});
        CallOn(g_mSocialUI_mc, "Social", "ShowRetireGuildBtn", {rt::Value(false)});
    }
    // The box is shown for success and refusal alike, with the text the reply brings.
    ShowBox("Normal", f.Text("reason"));
}

// ---- bank forwarders ----------------------------------------------------------------------------

void MobileLobbyUI::ShowBankPanel() {
    ezPushDebugMeg("Proc == ShowBankPanel" + std::string(kTag));
    // The bank goes on the same layer as the note board. The forwarders below do not add it
    // themselves; they only pass calls to it.
    AddTo(g_mSecondLayer_mc, g_mBank_mc);
}
// This and the following forwarders share one form: write a log line, then call the method of the
// same name on the bank screen. Both the name text and the argument order must match what that
// screen expects, since the compiler checks neither. The log line here leaves the key out.
void MobileLobbyUI::SetBankPublicKey(const std::string& sKey) {
    ezPushDebugMeg("Proc == SetBankPublicKey" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SetBankPublicKey", {rt::Value(sKey)});
}
// Unlike the key or the message texts, the page name is written to the log.
void MobileLobbyUI::SetBankFunPage(const std::string& sPage) {
    ezPushDebugMeg("Proc == SetBankFunPage : " + sPage + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SetBankFunPage", {rt::Value(sPage)});
}
void MobileLobbyUI::SetBankPasswordHint(const rt::Json& mObj) {
    ezPushDebugMeg("Proc == SetBankPasswordHint" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SetBankPasswordHint", {rt::Value(mObj)});
}
void MobileLobbyUI::BankLoginFinish(const rt::Json& mObj) {
    ezPushDebugMeg("Proc == BankLoginFinish" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "BankLoginFinish", {rt::Value(mObj)});
}
void MobileLobbyUI::PasswordRuleTxt(const std::string& sText) {
    ezPushDebugMeg("Proc == PasswordRuleTxt" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "PasswordRuleTxt", {rt::Value(sText)});
}
// The log line carries the type but not the error flag; both reach the bank.
void MobileLobbyUI::SendReqPasswordHint(const std::string& sType, bool bIsError) {
    ezPushDebugMeg("Proc == SendReqPasswordHint : " + sType + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SendReqPasswordHint", {rt::Value(sType), rt::Value(bIsError)});
}
void MobileLobbyUI::ReceiverListDataProc(const rt::Json& mObj) {
    ezPushDebugMeg("Proc == ReceiverListDataProc" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "ReceiverListDataProc", {rt::Value(mObj)});
}
// The limit travels as a 64-bit integer and the rate as a double, so a fraction in the rate is
// kept.
void MobileLobbyUI::SetRevPlayerCoinLimit(int64_t iLimit, double iRate) {
    ezPushDebugMeg("Proc == SetRevPlayerCoinLimit" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SetRevPlayerCoinLimit", {rt::Value(iLimit), rt::Value(iRate)});
}
void MobileLobbyUI::BankTradeFinishProc(const rt::Json& mObj) {
    ezPushDebugMeg("Proc == BankTradeFinishProc" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "BankTradeFinishProc", {rt::Value(mObj)});
}
// Only the call is logged, not the message text.
void MobileLobbyUI::SetWinErrorMeg(const std::string& sText) {
    ezPushDebugMeg("Proc == SetWinErrorMeg" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SetWinErrorMeg", {rt::Value(sText)});
}
// The five values go by position. iTotal and iNet have the same type and stand side by side, so
// swapping them would compile and show up only on the bank screen.
void MobileLobbyUI::SetRevCoinData(const std::string& sNickname, int64_t iTotal, int64_t iNet,
                                   bool bGuild, const std::string& sGuildName) {
    ezPushDebugMeg("Proc == SetRevCoinData" + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "SetRevCoinData",
           {rt::Value(sNickname), rt::Value(iTotal), rt::Value(iNet), rt::Value(bGuild),
            rt::Value(sGuildName)});
}
void MobileLobbyUI::BankPasswordSetFinish(const std::string& sType) {
    ezPushDebugMeg("Proc == BankPasswordSetFinish : " + sType + std::string(kTag));
    CallOn(g_mBank_mc, "Bank", "BankPasswordSetFinish", {rt::Value(sType)});
}

// ---- lottery ---------------------------------------------------------------------------------

void MobileLobbyUI::ShowLotNum(int32_t iCount) {
    // The lottery calls keep no state in this class: each one hands its value straight to the info
    // bar.
    CallOn(g_mLobbyUI_mc, "Info Bar", "ShowLotNum", {rt::Value(iCount)});
}

void MobileLobbyUI::ActivityGetLot(const rt::Json& mNotice) {
    CallOn(g_mLobbyUI_mc, "Info Bar", "ActivityGetLot", {rt::Value(mNotice)});
}

void MobileLobbyUI::ShowGetLotNum(int64_t iAmount) {
    CallOn(g_mLobbyUI_mc, "Info Bar", "ShowGetLotNum", {rt::Value(iAmount)});
}

// Closing touches two screens: the social screen is told to clear its talk message first, then the
// info bar closes its own part.
void MobileLobbyUI::CloseGetLot() {
    CallOn(g_mSocialUI_mc, "Social", "clearTalkMsg");
    CallOn(g_mLobbyUI_mc, "Info Bar", "CloseGetLot");
}

// ---- activity zones ---------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2GWY_REQ_ACTIVITY_ZONE_LIST() {
    // The request holds nothing but its protocol name. Its answer is dropped if the game list is
    // not loaded when it arrives, so the list should be loaded before asking.
    ezDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_ACTIVITY_ZONE_LIST}}, kTag);
}

void MobileLobbyUI::Pkt_GWY2GCT_RSP_ACTIVITY_ZONE_LIST(const rt::Json& mPktObj) {
    // This test also guards the loader pointer, which is used further down without a check of its
    // own.
    if (!IsLoaded(Module::GameList)) {
        ezPushDebugMeg("Proc == Pkt_GWY2GCT_RSP_ACTIVITY_ZONE_LIST : No Game List" +
                       std::string(kTag));
        return;
    }
    // The packet is constant, so the command name is added to a copy. The game list then gets one
    // object with both the command and the reply's fields.
    rt::Json command = mPktObj;
    command["sCommand"] = "ActivityZoneList";
    CallOn(g_mGameListUI_pldr->GetSwfControl(), "Game List", "ezNotifyUIAction",
           {rt::Value(command)});
}

// ---- friend list ----------------------------------------------------------------------------

void MobileLobbyUI::Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL(const std::string& sLabel,
                                                          int32_t iSort) {
    // Two packets are nested: the inner one, with its own protocol name, is turned into JSON text
    // and carried in the payload field of the outer community request. With "FRIEND" and -1, the
    // outer label_type is "FRIEND" and the payload text holds sort_type -1.
    rt::Json payload = {{"proto", Protocol::GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL},
                        {"sort_type", iSort}};
    ezDoSendPktProc(rt::Json{{"proto", Protocol::GCT2GWY_REQ_COMMUNITY_LIST},
                             {"label_type", sLabel},
                             {"payload", payload.dump()}},
                    kTag);
}

// The reply replaces the whole list, not just changed rows, in this class, the lobby record and
// the shell. All three must be set together or they would disagree. An empty reply leaves
// g_FriendArray empty, so the next player-information record asks again.
void MobileLobbyUI::Pkt_MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL(rt::Json& mPktObj) {
    rt::Json friends = Fields(*this, mPktObj, kTag).Array("friends");
    const auto count = static_cast<int32_t>(friends.size());
    g_FriendArray = friends;
    if (auto lobby = As<LobbyData::LobbyParam>(ezGetLobbyParam())) {
        lobby->aFriendList = friends;
        lobby->iFriendsNum = count;
    }
    SetShellField("g_saveFriend", rt::Value(friends));
    SetShellField("g_saveFnum", rt::Value(count));
    // The packet is taken by non-constant reference so that this command name is there for whoever
    // reads it after this call. The keyed write is done only on an object.
    if (mPktObj.is_object()) mPktObj["sCommand"] = "ActivityFRIENDList";
}

bool MobileLobbyUI::isFriend(int64_t iHstID) const {
    // Ids are compared as text, so 42 is looked for as "42". Rows that are not objects or have no
    // id are passed over, and before the first list arrives the answer is false for everyone. The
    // search walks the list from the start on each call.
    for (const auto& row : g_FriendArray)
        if (row.is_object() && row.contains("id") && TextOf(row, "id") == std::to_string(iHstID))
            return true;
    return false;
}

}  // namespace MobileLobby
