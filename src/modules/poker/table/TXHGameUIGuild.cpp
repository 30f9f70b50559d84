// Guild war at the table: the war's info (prize on the jackpot counter, hand count, banner), the
// points announced on the seats, and the result board that replaces the table at the end, with
// its friend request, new match and countdown leave.
#include <algorithm>
#include <exception>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbAPI/PacketReader.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "modules/poker/table/TXHGGuildScoreData.h"
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

namespace {

constexpr double kBannerSeconds = 2;
constexpr std::string_view kBoardFacebookSize = "/picture?width=200&height=200";
// Goes into sPicUrl in place of an address when SetGuildWarResult could build none for a player.
constexpr std::string_view kDefaultPicture = "Default";

// The sink keeps a bare pointer to the table, so a reader made with it must not outlive the table.
// Here the readers are locals of one handler call.
OrbAPI::PacketReader::DebugSink Sink(TXHGameUI* ui) {
    return [ui](const std::string& s) { ui->GameDebugMsg(s); };
}

}  // namespace

// On a table that is not "txhguild" the packet is only logged, and neither the stored rounds nor
// the view change.
void TXHGameUI::SetGuildWarInfo(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    if (p.sTableType != "txhguild") return GameDebugMsg("Proc == SetGuildWarInfo : " + p.sTableType);
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    SetJPBonusData(r.Int("prize_coin"), true);
    p.iRaceTotalPlayer = r.Int32("total_player_count");
    const std::string hands = r.Text("hand_info");
    // The text "3/10" gives round "3" and maximum "10". Without a slash find returns npos, so
    // substr takes the whole text as the round and the maximum is left empty.
    const size_t slash = hands.find('/');
    p.sNowGuildRound = hands.substr(0, slash);
    p.sGuildRoundMax = slash == std::string::npos ? std::string() : hands.substr(slash + 1);
    CallView("UpRightUI_mc", "SetGuildWarRound", rt::Value(true), rt::Value(hands));
    // Right after a hand start the banner is the large one.
    const bool bLarge = g_mGameProtocol->sPrevProtocolName == "TXH2GCT_NTF_START_HAND_PL";
    // bLarge is sent as 0 or 1 and also picks the font size, so iRaceMsgFontSize needs an entry at
    // both indexes.
    CallView("DownUI_mc", "SetRaceMessage", rt::Value(r.Text("banner_info")),
             rt::Value(kBannerSeconds), rt::Value(int64_t{bLarge ? 1 : 0}),
             rt::Value(int64_t{g_mUIInfo->iRaceMsgFontSize[bLarge ? 1 : 0]}));
}

// The value received replaces the seat's stored points and is not added to them. It stays in
// iGuildWarPoint, from which DoStartHand draws it again at the next hand.
void TXHGameUI::ShowGuildWarPoint(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    for (const rt::Json& entry : r.List("add_points", g_mPlayerData.size())) {
        OrbAPI::PacketReader e = r.Inner(entry, "add_points");
        const int32_t index = GetTablePlayerIndex(e.Int("hst_id"), 0);
        // The -1 test has to come first: cast to size_t, -1 would index far outside the seats. A
        // seat nobody sits in is skipped too.
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) continue;
        TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        seat.iGuildWarPoint = e.Int("add_point");
        CallView("DNGameUI_mc", "SetPlayerGuildWarPoint", rt::Value(int64_t{seat.iShowIndex}),
                 rt::Value(seat.iGuildWarPoint));
    }
}

void TXHGameUI::SetGuildWarResult(const rt::Json& mPktObj) {
    TXHParam& p = *g_mTXHParam;
    if (p.sTableType != "txhguild") return GameDebugMsg("Proc == SetGuildWarResult : " + p.sTableType);
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const OrbAPI::PictureHosts hosts =
        OrbAPI::HostsOf(ezAs<OrbParam>(ezGetOrbParam()).get(),
                        ezAs<MobileLobby::LobbyData::LobbyPathList>(ezGetLobbyPathList()).get());
    // Created as an array, so the board gets an empty list, not null, when no winner could be
    // read.
    rt::Json rows = rt::Json::array();
    // The board has a row for each player of the war's table, no more.
    const size_t shown = static_cast<size_t>(std::max(p.iGuildWarPlayersMax, 0));
    // The bound was raised to at least 0 before its cast to size_t; a player maximum of -1 would
    // otherwise turn into a huge limit.
    for (const rt::Json& text : r.List("winners", shown)) {
        rt::Json entry;
        // A winner comes as an object or as JSON text of one. Text that fails to decode costs only
        // its own row, and the loop goes on with the next winner.
        try {
            entry = text.is_string() ? OrbAPI::PacketReader::DecodeObject(text.get<std::string>(), "winners")
                                     : text;
        } catch (const std::exception& e) {
            GameDebugMsg("Proc == SetGuildWarResult Error : " + std::string(e.what()));
            continue;
        }
        OrbAPI::PacketReader w = r.Inner(entry, "winners");
        TXHGGuildScoreData row;
        row.iHstID = w.Int("hst_id");
        row.sNickname = w.Text("nickname");
        row.bDisconnect = w.Flag("is_disconnected");
        row.iRank = w.Int32("number");
        row.iGWPoint = w.Int("add_point");
        row.sCoin = TXHParam::SetCoinUnitShow(w.Int("left_coins"));
        row.iEXP = w.Int("exp");
        row.iScore = w.Int("score");
        row.MakeRoleSoundID(w.Text("avatar"));
        row.iPicType = w.Int32("pic_type");
        // A Facebook id that is not all digits counts as none.
        const std::string facebook = w.OptText("facebook_id");
        // The Facebook picture wins even when pic_type is 3; the player's own picture is tried
        // only without a usable Facebook id. In the other cases the address stays empty.
        std::string address;
        if (OrbAPI::IsDigits(facebook)) {
            address = OrbAPI::BuildPicture(p.sFBPersonalPic, {facebook}, kBoardFacebookSize, hosts);
        } else if (row.iPicType == 3) {
            // The first part is the id modulo 1000 without leading zeros: id 1234567 gives "567"
            // and "/1234567.png", id 12005 gives "5" and "/12005.png".
            address = OrbAPI::BuildPicture(p.sOrbAvatarPic, {std::to_string(row.iHstID % 1000)},
                                           "/" + std::to_string(row.iHstID) + ".png", hosts);
        }
        row.sPicUrl = address.empty() ? std::string(kDefaultPicture) : address;
        rows.push_back(row.ToJson());
    }
    // The board is opened by one call after the loop, so it receives all its rows together.
    SetGuildScoreUIStatus(true, {{"iTime", r.Int("time")},
                                 {"bReconnectTable", p.bReconnectTable},
                                 {"mPlayerInfo", rows}});
}

void TXHGameUI::Pkt_SRV2GCT_NTF_GUILD_RACE_INFO_PL(const rt::Json& mPktObj) { SetGuildWarInfo(mPktObj); }
void TXHGameUI::Pkt_SRV2GCT_NTF_GUILD_WINNER_PRIZE_PL(const rt::Json& mPktObj) {
    SetGuildWarResult(mPktObj);
}
void TXHGameUI::Pkt_SRV2GCT_NTF_SHOW_ADD_POINT_PL(const rt::Json& mPktObj) { ShowGuildWarPoint(mPktObj); }

// These strings are what callers by name use. Renaming a method in C++ does not change its string,
// so both have to be kept in step with such callers.
void TXHGameUI::BindGuildMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    b.method("SetGuildWarInfo", &C::SetGuildWarInfo)
        .method("SetGuildWarResult", &C::SetGuildWarResult)
        .method("ShowGuildWarPoint", &C::ShowGuildWarPoint)
        .method("Pkt_SRV2GCT_NTF_GUILD_RACE_INFO_PL", &C::Pkt_SRV2GCT_NTF_GUILD_RACE_INFO_PL)
        .method("Pkt_SRV2GCT_NTF_GUILD_WINNER_PRIZE_PL", &C::Pkt_SRV2GCT_NTF_GUILD_WINNER_PRIZE_PL)
        .method("Pkt_SRV2GCT_NTF_SHOW_ADD_POINT_PL", &C::Pkt_SRV2GCT_NTF_SHOW_ADD_POINT_PL);
}

}  // namespace modules::poker
