// The shell's own packets: the shared steps of their handlers (the table rule, the banner, the
// boxes, the lobby controller by name) and the binding of every handler and sender by name.
#include <string>

#include "app/Main.h"
#include "app/MsgWinUI.h"

namespace app {

bool Main::TableTakesNotices() const {
    return bc_g_mGCTParam && bc_g_mGCTParam->sNowWorkName == "GameUI" &&
           g_mOrbParam->bGameRTMsgDisable;
}

void Main::NotifyTable(const rt::Json& mPktObj) {
    const rt::JsonLoan pkt(mPktObj);
    if (!tryCallMethod("NotifyGameAction", {pkt.value()}))
        bcPushDebugMeg("Proc == NotifyGameAction : No Function" + std::string(kClassTag));
}

void Main::ShowBannerLine(const std::string& sMsg) {
    if (!tryCallMethod("SetRealTimeMsg", {rt::Value(sMsg)}))
        bcPushDebugMeg("Proc == SetRealTimeMsg : No Function" + std::string(kClassTag));
}

void Main::ShowPacketBox(const std::string& sType, const std::string& sMsg) {
    // A server's text never becomes a link in the box; only the client's own texts may.
    bcSetMegBoxStatus(true, sType, PlainMsgText(sMsg), 0);
}

void Main::StopPacketWatches() {
    bcKillWatchLoadUI(false);
    bcKillWatchRevPacket(false);
}

std::shared_ptr<rt::Object> Main::ShellMember(std::string_view sName) const {
    return getProperty(sName).toObject();
}

bool Main::CallLobby(std::string_view sName, const rt::Args& args, rt::Value* result) {
    if (g_mLobbyUI_mc && g_mLobbyUI_mc->tryCallMethod(sName, args, result)) return true;
    bcPushDebugMeg("Proc == " + std::string(sName) + " : No Lobby Function" +
                   std::string(kClassTag));
    return false;
}

std::string Main::LobbySubScreen() {
    rt::Value name;
    if (!g_mLobbyUI_mc || !g_mLobbyUI_mc->tryCallMethod("GetNowWorkName", {}, &name)) return {};
    return name.isNull() ? std::string() : name.toString();
}

void Main::RefreshLobbyBar() {
    const auto& player = *g_mPlayerParam;
    CallLobby("UpdateLobbyPlayerInfo",
              {rt::Value(bc_g_mGCTParam->sNickname), rt::Value(player.sPlayerLevel),
               rt::Value(player.iPlayCoin), rt::Value(player.sMemberLevel),
               rt::Value(player.sPlayerExp), rt::Value(g_mLobbyParam->iOrbNotification)});
}

std::string Main::ClientModulus() const {
    // Before the start-up has filled the record, the modulus comes from the build settings.
    if (g_mRASKey && !g_mRASKey->currentModulus.empty()) return g_mRASKey->currentModulus;
    return g_mOrbParam->Secrets().rsaKey.currentModulus;
}

void Main::SendDbaPayload(std::string_view sProto, const rt::Json& mPayload) {
    bcDoSendPktProc(
        rt::Json{{"proto", std::string(sProto)}, {"payload", bcMakeJSONString(mPayload)}}, "Main");
}

std::shared_ptr<MobileLobby::LobbyData::Protocol> Main::GetProtocol() {
    return bcGetProtocol();
}

void Main::bindPacketsMembers(rt::ClassBinder<Main>& b) {
    using C = Main;
    b.field("g_mZoneParam", &C::g_mZoneParam)
        .field("g_sBankSeqCheck", &C::g_sBankSeqCheck)
        .field("g_sBankInfo", &C::g_sBankInfo)
        .field("g_iBankCountDown", &C::g_iBankCountDown)
        .field("g_bNoBankPassword", &C::g_bNoBankPassword)
        .field("g_bNoBankGuildPassword", &C::g_bNoBankGuildPassword);
    b.method("GetProtocol", &C::GetProtocol)
        .method("Pkt_GCT2GWY_NTF_LOGOUT", &C::Pkt_GCT2GWY_NTF_LOGOUT)
        .method("Pkt_GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN",
                &C::Pkt_GWY2GCT_NTF_KICKED_BY_DOUBLE_LOGIN)
        .method("Pkt_GWY2GCT_NTF_GMS_DISCONNECTED", &C::Pkt_GWY2GCT_NTF_GMS_DISCONNECTED)
        .method("Pkt_GWY2GCT_NTF_YOU_ARE_BANNED", &C::Pkt_GWY2GCT_NTF_YOU_ARE_BANNED)
        .method("Pkt_GWY2GCT_NTF_ZON_DISCONNECTED", &C::Pkt_GWY2GCT_NTF_ZON_DISCONNECTED)
        .method("Pkt_GMS2GCT_SYSMSG_PL", &C::Pkt_GMS2GCT_SYSMSG_PL)
        .method("Pkt_GCT2GWY_NTF_ADD_FRIEND", &C::Pkt_GCT2GWY_NTF_ADD_FRIEND)
        .method("Pkt_GWY2GCT_REQ_BE_ADDED_FRIEND", &C::Pkt_GWY2GCT_REQ_BE_ADDED_FRIEND)
        .method("Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND", &C::Pkt_GCT2GWY_RSP_BE_ADDED_FRIEND)
        .method("JudgeShowRateBox", &C::JudgeShowRateBox)
        .method("SendGameInviteMsg", &C::SendGameInviteMsg, {rt::Value()})
        .method("Pkt_GCT2GWY_REQ_ENTER_BANK", &C::Pkt_GCT2GWY_REQ_ENTER_BANK)
        .method("Pkt_BNK2GCT_RSP_ENTER_BANK_PL", &C::Pkt_BNK2GCT_RSP_ENTER_BANK_PL)
        .method("Pkt_GCT2GWY_REQ_PASSWORD_HINT", &C::Pkt_GCT2GWY_REQ_PASSWORD_HINT)
        .method("Pkt_BNK2GCT_RSP_PASSWORD_HINT_PL", &C::Pkt_BNK2GCT_RSP_PASSWORD_HINT_PL)
        .method("Pkt_BNK2GCT_RSP_BANK_LOGIN_PL", &C::Pkt_BNK2GCT_RSP_BANK_LOGIN_PL)
        .method("Pkt_BNK2GCT_RSP_RECEIVER_LIST_PL", &C::Pkt_BNK2GCT_RSP_RECEIVER_LIST_PL)
        .method("Pkt_DBA2GCT_RSP_TRANSFER_LIMIT_PL", &C::Pkt_DBA2GCT_RSP_TRANSFER_LIMIT_PL)
        .method("Pkt_GWY2GCT_RSP_SEND_COIN", &C::Pkt_GWY2GCT_RSP_SEND_COIN)
        .method("Pkt_BNK2GCT_RSP_BANK_SET_PASS_PL", &C::Pkt_BNK2GCT_RSP_BANK_SET_PASS_PL)
        .method("Pkt_GWY2GCT_REQ_RECEIVE_COIN", &C::Pkt_GWY2GCT_REQ_RECEIVE_COIN)
        .method("SetAskBankMenuData", &C::SetAskBankMenuData)
        .method("RevBankCoinAnswer", &C::RevBankCoinAnswer)
        .method("Pkt_BNK2GCT_NTF_TRANSFER_COMPLETE_PL", &C::Pkt_BNK2GCT_NTF_TRANSFER_COMPLETE_PL)
        .method("Pkt_DBA2GCT_NTF_RED_ENVELOPE_PL", &C::Pkt_DBA2GCT_NTF_RED_ENVELOPE_PL)
        .method("RevRedEnvelopAnswer", &C::RevRedEnvelopAnswer)
        .method("Pkt_DBA2GCT_NTF_RED_ENVELOPE_MSG_PL", &C::Pkt_DBA2GCT_NTF_RED_ENVELOPE_MSG_PL)
        .method("Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL", &C::Pkt_GCT2DBA_REQ_CHICKEN_COIN_PL)
        .method("Pkt_GCT2DBA_REQ_LUCKY_DRAW_PL", &C::Pkt_GCT2DBA_REQ_LUCKY_DRAW_PL)
        .method("Pkt_DBA2GCT_RSP_LUCKY_DRAW_PL", &C::Pkt_DBA2GCT_RSP_LUCKY_DRAW_PL)
        .method("Pkt_DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL", &C::Pkt_DBA2GCT_RSP_LUCKY_DRAW_AMOUNT_PL)
        .method("Pkt_DBA2GCT_NTF_ACTIVITY_PL", &C::Pkt_DBA2GCT_NTF_ACTIVITY_PL)
        .method("Pkt_GWY2GCT_NTF_BULLETIN", &C::Pkt_GWY2GCT_NTF_BULLETIN)
        .method("Pkt_GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT", &C::Pkt_GWY2GCT_NTF_SYSTEM_ANNOUNCEMENT)
        .method("Pkt_GWY2GCT_NTF_JACKPOT", &C::Pkt_GWY2GCT_NTF_JACKPOT)
        .method("Pkt_DBA2GCT_RSP_LOGIN_PART_2_PL", &C::Pkt_DBA2GCT_RSP_LOGIN_PART_2_PL)
        .method("Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID",
                &C::Pkt_GCT2GWY_REQ_UPDATE_APP_REGISTER_ID)
        .method("Pkt_GWY2GCT_RSP_UPDATE_APP_REGISTER_ID",
                &C::Pkt_GWY2GCT_RSP_UPDATE_APP_REGISTER_ID)
        .method("Pkt_GCT2GWY_NTF_CHAT", &C::Pkt_GCT2GWY_NTF_CHAT, {""})
        .method("Pkt_GCT2GWY_REQ_LOUDHAILER", &C::Pkt_GCT2GWY_REQ_LOUDHAILER)
        .method("Pkt_GWY2GCT_NTF_LOUDHAILER", &C::Pkt_GWY2GCT_NTF_LOUDHAILER)
        .method("Pkt_GWY2GCT_RSP_LOUDHAILER", &C::Pkt_GWY2GCT_RSP_LOUDHAILER)
        .method("Pkt_GCT2GWY_REQ_CCU", &C::Pkt_GCT2GWY_REQ_CCU)
        .method("Pkt_GWY2GCT_RSP_CCU", &C::Pkt_GWY2GCT_RSP_CCU)
        .method("Pkt_GCT2GWY_REQ_GUILD_LINE", &C::Pkt_GCT2GWY_REQ_GUILD_LINE, {20})
        .method("Pkt_GCL2GCT_RSP_GUILD_LINE_PL", &C::Pkt_GCL2GCT_RSP_GUILD_LINE_PL)
        .method("Pkt_GCT2GWY_REQ_ADD_NEWBIE_GUILD", &C::Pkt_GCT2GWY_REQ_ADD_NEWBIE_GUILD)
        .method("Pkt_DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL", &C::Pkt_DBA2GCT_RSP_ADD_NEWBIE_GUILD_PL)
        .method("Pkt_DBA2GCT_NTF_SUPER_DISCOUNT_PL", &C::Pkt_DBA2GCT_NTF_SUPER_DISCOUNT_PL);
}

}  // namespace app
