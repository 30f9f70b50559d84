// The table's social side: quick phrases and moods sent and shown, the mute list, the player card,
// friend requests, the gift shop with its recipient picker and the gifts that fly between seats,
// and the pass-through packets (wall-post echo, medal list, tone). Nobody types free text here:
// only the mood panel's own phrases are shown on a seat.
#include <algorithm>
#include <exception>

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGameUI.h"
#include "runtime/display/Bitmap.h"

namespace modules::poker {

namespace {

// The friend request is a private chat line with this command.
constexpr std::string_view kAddFriendCommand = "/加好友";

// The returned callback keeps the raw ui pointer, so the table must outlive the reader that holds
// it. In this code each reader is a local of a TXHGameUI method that passes its own this, which
// meets that rule.
OrbAPI::PacketReader::DebugSink Sink(TXHGameUI* ui) {
    return [ui](const std::string& s) { ui->GameDebugMsg(s); };
}

}  // namespace

// ---- helpers -----------------------------------------------------------------------------------

bool TXHGameUI::IsSeated(std::string_view sWhere) {
    if (g_mMyDataTmp && g_mMyDataTmp->iSeatID != -1) return true;
    GameDebugMsg("Pkt == " + std::string(sWhere) + " Error : No Seat");
    return false;
}

rt::Value TXHGameUI::MoneyFormatter() {
    // The callback captures nothing, so a panel may keep it without depending on this object's
    // lifetime. A call with no argument formats 0, which avoids reading past the end of the list.
    return rt::Value(rt::Callback([](const rt::Args& a) -> rt::Value {
        return rt::Value(TXHParam::SetCoinUnitShow(a.empty() ? 0 : a[0].toInt()));
    }));
}

// ---- packets out -------------------------------------------------------------------------------

void TXHGameUI::Pkt_GCT2SRV_NTF_TALK_PL(const std::string& sMsg) {
    // Here hst_id is the local player's own id. The text arrives from MoodUIBtnProc, or from a
    // caller that uses the bound name.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_TALK_PL},
                       {"hst_id", g_mTXHParam->iMyHstID},
                       {"talk", sMsg}});
}

void TXHGameUI::Pkt_GCT2SRV_NTF_MOOD_PL(int32_t iMood) {
    if (!IsSeated("GCT2SRV_NTF_MOOD_PL")) return;
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_MOOD_PL},
                       {"hst_id", g_mTXHParam->iMyHstID},
                       {"mood", iMood}});
}

// Two ids travel in this packet: hst_id is the player who sets the ban, and banned_hst_id is the
// one being muted or released. Swapping them would reverse the request.
void TXHGameUI::Pkt_GCT2SRV_NTF_BAN_TALK_PL(int64_t iHstID, bool bEnable) {
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_BAN_TALK_PL},
                       {"hst_id", g_mTXHParam->iMyHstID},
                       {"banned_hst_id", iHstID},
                       {"enable", bEnable}});
}

void TXHGameUI::Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL(int64_t iHstID, const std::string& sNickname) {
    if (!IsSeated("GCT2SRV_REQ_GIFT_STORE_INFO_PL")) return;
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_REQ_GIFT_STORE_INFO_PL},
                       {"target_hst_id", iHstID},
                       {"target_nickname", sNickname}});
}

void TXHGameUI::Pkt_GCT2SRV_NTF_GIFT_PL(int64_t iHstID, int32_t iGiftType, int32_t iGiftNo) {
    if (!IsSeated("GCT2SRV_NTF_GIFT_PL")) return;
    // Unlike the mood and talk packets, hst_id here names the receiver of the gift and not the
    // sender.
    DoSendGamePktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_GIFT_PL},
                       {"hst_id", iHstID},
                       {"gift_type", iGiftType},
                       {"gift_no", iGiftNo}});
    // Runs after the seat check has passed and the packet has been handed over, so a gift refused
    // for want of a seat leaves the cooldown alone.
    CallView("DownUI_mc", "SetSendGiftCDTime");
}

void TXHGameUI::Pkt_GCT2SRV_REQ_PLAYER_INFO_PL(int64_t iHstID) {
    DoSendGamePktProc(
        {{"proto", g_mGameProtocol->GCT2SRV_REQ_PLAYER_INFO_PL}, {"hst_id", iHstID}});
}

void TXHGameUI::Pkt_GCT2SRV_NTF_ADD_FRIEND_PL() {
    DoSendGamePktProc(rt::Json{{"proto", g_mGameProtocol->GCT2SRV_NTF_ADD_FRIEND_PL}});
}

void TXHGameUI::Pkt_GCT2SRV_NTF_CHAT(const std::string& sNickname) {
    // A private line is addressed by nickname, which fills both channel_name and to_nickname. The
    // message is the bare command with nothing appended. It goes out through ezDoSendPktProc with
    // the UI tag, not through DoSendGamePktProc as the table packets do.
    ezDoSendPktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_CHAT},
                     {"channel", "private"},
                     {"channel_name", sNickname},
                     {"to_nickname", sNickname},
                     {"msg", std::string(kAddFriendCommand)}},
                    ezUITag());
}

void TXHGameUI::Pkt_GCT2SRV_NTF_FB_WALL(const rt::Json& mHandID, const rt::Json& mDaPei) {
    ezDoSendPktProc({{"proto", g_mGameProtocol->GCT2SRV_NTF_FB_WALL},
                     {"hand_id", mHandID},
                     {"da_pei", mDaPei}},
                    ezUITag());
}

// ---- talk, moods and tones received ------------------------------------------------------------

void TXHGameUI::DoTalkMsg(const rt::Json& mPktObj) {
    // Reads and view calls run inside the try, so a std::exception raised by a bad packet ends in
    // the debug log and does not reach the packet dispatcher.
    try {
        OrbAPI::PacketReader r(mPktObj, Sink(this));
        const int64_t id = r.Int("hst_id");
        if (id == 0) {
            // A system notice: its texts by language; the banner shows it as plain text.
            const rt::Json texts = r.JsonText("talk");
            // For a notice, talk holds JSON with the texts, and GetShowMessage picks the string to
            // show. For a player's line further down, the same field is read as plain text, so the
            // id has to be tested before talk is read.
            const std::string text = GetShowMessage(texts);
            if (text.empty()) return GameDebugMsg("Proc == DoTalkMsg 1 : No Text");
            if (auto shell = ShellRoot(); !shell || !shell->tryCallMethod("SetRealTimeMsg", {rt::Value(text)}))
                GameDebugMsg("Proc == DoTalkMsg 2 : No SetRealTimeMsg");
            return;
        }
        // Mode 0 looks the player up by hst_id and gives an index into g_mPlayerData, or -1 when
        // there is no match. The -1 test must come before the subscript.
        const int32_t index = GetTablePlayerIndex(id, 0);
        if (index == -1) return;
        const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        if (seat.iSeatID == -1) return;
        const std::string text = r.Text("talk");
        rt::Value isPhrase;
        auto mood = ViewAt("UPFunUI_mc.MoodUI_mc");
        // The mood panel decides whether the text is one of its own phrases and answers through
        // isPhrase. Without a panel nothing can be checked, so the line is dropped and not shown
        // unchecked.
        if (!mood || !mood->tryCallMethod("CheckMsgIsMoodTxt", {rt::Value(text)}, &isPhrase))
            return GameDebugMsg("Proc == DoTalkMsg 3 : No Mood Panel");
        if (!isPhrase.toBool()) return;
        // Views address seats by iShowIndex, the position on screen, which is a different number
        // from the index into g_mPlayerData.
        CallView("DNGameUI_mc", "ShowMoodMessage", rt::Value(int64_t{seat.iShowIndex}),
                 rt::Value(text));
    } catch (const std::exception& e) {
        GameDebugMsg("Proc == DoTalkMsg 3 : " + std::string(e.what()));
    }
}

void TXHGameUI::DoShowMood(const rt::Json& mPktObj) {
    // The effect table's channel-3 sounds, by mood number; other numbers play nothing.
    static constexpr struct {
        // Suffix of the sound name: 3 becomes "Mood3".
        int32_t iSound;
        // Mood numbers that share this sound. Rows with fewer than seven are filled up with -1,
        // because the array has a fixed size.
        int32_t aMoods[7];
    } kMoodSounds[] = {{0, {0, 1, 9, 11, 19, 20, 22}},   {1, {6, 7, 13, 15, -1, -1, -1}},
                       {2, {2, 3, 8, 10, -1, -1, -1}},   {3, {4, 5, 12, 14, 18, 21, 23}},
                       {4, {16, 17, -1, -1, -1, -1, -1}}};
    try {
        OrbAPI::PacketReader r(mPktObj, Sink(this));
        const std::optional<int64_t> id = r.Id("hst_id");
        if (!id) return;
        const int32_t index = GetTablePlayerIndex(*id, 0);
        // The order of the two tests matters: index is compared with -1 first, and the short
        // circuit keeps a missing player from being used as a subscript.
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) return;
        const int32_t mood = r.Int32("mood");
        // Finds the row that lists the mood and plays its sound. Mood 12, for example, stands in
        // the row with iSound 3, so "Mood3" is played. The visual effect below is shown whether or
        // not a row matched.
        for (const auto& s : kMoodSounds) {
            if (std::find(std::begin(s.aMoods), std::end(s.aMoods), mood) != std::end(s.aMoods))
                PlayGameSE("Mood" + std::to_string(s.iSound));
        }
        CallView("DNGameUI_mc", "ShowMoodEffect",
                 rt::Value(int64_t{g_mPlayerData[static_cast<size_t>(index)]->iShowIndex}),
                 rt::Value(int64_t{mood}));
    } catch (const std::exception& e) {
        GameDebugMsg("Pkt == SRV2GCT_NTF_MOOD_PL Error" + std::string(e.what()));
    }
}

// A tone has no effect on the table: the sender is looked up by id and the resulting index is
// written to the debug log. A packet without a usable hst_id is ignored.
void TXHGameUI::DoShowTone(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    if (const auto id = r.Id("hst_id"))
        GameDebugMsg("Proc == DoShowTone : " + std::to_string(GetTablePlayerIndex(*id, 0)));
}

void TXHGameUI::closeAbnormalActionTip() {
    // False hides the tip, and the second argument is passed as 0.
    CallView("DNGameUI_mc", "SetMyAbnormalActionTip", rt::Value(false), rt::Value(int64_t{0}));
}

void TXHGameUI::Pkt_SRV2GCT_NTF_TALK_PL(const rt::Json& mPktObj) { DoTalkMsg(mPktObj); }
void TXHGameUI::Pkt_SRV2GCT_NTF_MOOD_PL(const rt::Json& mPktObj) { DoShowMood(mPktObj); }
void TXHGameUI::Pkt_SRV2GCT_NTF_TONE_PL(const rt::Json& mPktObj) { DoShowTone(mPktObj); }

// ---- the player card ---------------------------------------------------------------------------

void TXHGameUI::ShowPlayerRecord(const rt::Json& mPktObj) {
    // Builds the card's record from the reply plus what the table already knows about the seat,
    // then opens the card. A player who has left, or who has no seat, gets no card.
    try {
        OrbAPI::PacketReader r(mPktObj, Sink(this));
        const std::optional<int64_t> id = r.Id("hst_id");
        if (!id) return;
        const int32_t index = GetTablePlayerIndex(*id, 0);
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) return;
        const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
        // The card gets a copy of the whole packet, so the server's fields pass through and the
        // keys below are added or overwritten.
        rt::Json info = mPktObj;
        // player_score arrives as JSON inside a string. The parsed form goes under its own key,
        // and the original field stays in the record.
        info["decodePL"] = r.JsonText("player_score");
        // Mode tells the card who is looking: 1 for one's own card, 2 for someone else's card
        // while the local player has no seat, 0 for someone else's card while seated. One's own id
        // is tested first, so it wins over the seat test.
        int32_t mode = 0;
        if (*id == g_mTXHParam->iMyHstID) {
            mode = 1;
        } else if (g_mMyDataTmp->iSeatID == -1) {
            mode = 2;
        }
        info["avatar_code"] = seat.sRoleSoundID;
        info["mode"] = mode;
        // These two flags are local state set by PlayerInfoUIBtnProc, not fields of the reply, so
        // a reopened card reflects a ban or friend request made earlier from it.
        info["is_ban"] = seat.bIsBeBan;
        info["is_add"] = seat.bIsBeAdd;
        info["is_gift_cd"] = false;
        SetPlayerInfoUIStatus(true, info);
    } catch (const std::exception& e) {
        GameDebugMsg("Pkt == SRV2GCT_RSP_PLAYER_INFO_PL Error" + std::string(e.what()));
    }
}

void TXHGameUI::Pkt_SRV2GCT_RSP_PLAYER_INFO_PL(const rt::Json& mPktObj) {
    ShowPlayerRecord(mPktObj);
}

void TXHGameUI::SetPlayerInfoUIStatus(bool bOpen, const rt::Json& mInfo) {
    // The call with one argument picks another overload, which does the closing, so this is not
    // recursion.
    if (!bOpen) return SetPlayerInfoUIStatus(false);
    // The seat's loaded picture goes beside the record: a record of data cannot carry one.
    rt::Value bitmap;
    // A record that is not an object, or has no hst_id, gives id 0. If the lookup then finds
    // nobody, the card still opens, just without a picture.
    const int64_t id = mInfo.is_object() ? mInfo.value("hst_id", int64_t{0}) : 0;
    const int32_t index = GetTablePlayerIndex(id, 0);
    if (auto view = ViewAt("DNGameUI_mc"); view && index != -1) {
        // The bitmap is filled through the out pointer. It stays null when the view is absent, the
        // player is unknown or the call sets nothing, and is_pic then becomes false.
        view->tryCallMethod("GetTablePlayerBitmap",
                            {rt::Value(int64_t{g_mPlayerData[static_cast<size_t>(index)]->iShowIndex})},
                            &bitmap);
    }
    rt::Json info = mInfo;
    info["is_pic"] = !bitmap.isNull();
    // The string names the handler for the card's buttons and matches the name registered in
    // BindSocialMembers. Rename both together.
    CallView("DownUI_mc.PlayerInfo_mc", "UIStartAnime", rt::Value(info),
             Reporter("PlayerInfoUIBtnProc"), MoneyFormatter(), bitmap);
}

void TXHGameUI::SetBanlistStatus(int64_t iHstID, bool bBan) {
    // Safe to repeat: an id already listed is not added again, and lifting a ban on an id that is
    // not listed changes nothing. The list therefore gains no duplicates here.
    auto& bans = g_mTXHParam->aBanList;
    auto it = std::find(bans.begin(), bans.end(), iHstID);
    if (bBan && it == bans.end()) bans.push_back(iHstID);
    if (!bBan && it != bans.end()) bans.erase(it);
}

void TXHGameUI::PlayerInfoUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    PlayGameSE("Btn");
    // Buttons are kind 0 with a positive index. Anything else has played the click sound and does
    // nothing more.
    if (iKind != 0 || iIndex <= 0) return;
    OrbAPI::PacketReader r(mData, Sink(this), "PlayerInfoUIBtnProc");
    const std::optional<int64_t> id = r.Id("iHstID");
    if (!id) return;
    const int32_t index = GetTablePlayerIndex(*id, 0);
    if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1)
        return GameDebugMsg("Proc == PlayerInfoUIBtnProc : No Player " + std::to_string(*id));
    // Taken by reference, because the cases below write flags into the live seat that
    // ShowPlayerRecord reads later.
    TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
    switch (iIndex) {
        case 1:
            Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL(seat.iHstID, seat.sNickname);
            break;
        case 2:
            // Marked as soon as the request is made, without waiting for an answer, so the next
            // card for this seat carries is_add as true.
            seat.bIsBeAdd = true;
            Pkt_GCT2SRV_NTF_CHAT(seat.sNickname);
            break;
        case 3:
        case 4: {
            // Buttons 3 and 4 share this path, and bEnabled, not the index, decides between muting
            // and releasing. Three places must agree on the result: the seat's flag, the ban list
            // and the server.
            const bool ban = r.Flag("bEnabled");
            seat.bIsBeBan = ban;
            SetBanlistStatus(seat.iHstID, ban);
            Pkt_GCT2SRV_NTF_BAN_TALK_PL(seat.iHstID, ban);
            break;
        }
        default:
            break;
    }
}

// The id is handed to the score view for its animation. If CallView reports failure, the id is
// logged instead.
void TXHGameUI::Pkt_SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const int64_t id = r.Int("hst_id");
    if (!CallView("GuildScoreUI_mc", "ShowAddFriendAnime", rt::Value(id)))
        GameDebugMsg("Pkt == SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL Error : " + std::to_string(id));
}

// ---- moods and phrases sent --------------------------------------------------------------------

void TXHGameUI::MoodUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    PlayGameSE("Btn");
    // Kind 1 is a mood, where iIndex is itself the mood number to send. Kind 2 is a phrase, where
    // the text comes from sMsg and iIndex is not used.
    if (iKind == 1) {
        CallView("DownUI_mc", "SetSendMoodCDTime");
        Pkt_GCT2SRV_NTF_MOOD_PL(iIndex);
    } else if (iKind == 2) {
        OrbAPI::PacketReader r(mData, Sink(this), "MoodUIBtnProc");
        CallView("DownUI_mc", "SetSendMoodCDTime");
        Pkt_GCT2SRV_NTF_TALK_PL(r.Text("sMsg"));
    }
}

// ---- gifts -------------------------------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_RSP_GIFT_STORE_INFO_PL(const rt::Json& mPktObj) {
    // Done before the result is read, so the gift button is released on a refusal as well as on
    // success.
    CallView("DownUI_mc", "ClearSendGiftBtnCDTime");
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    if (!result.ok()) {
        ezSetMegBoxStatus(true, "Normal", GetShowMessage(result.mReason), 0);
        return;
    }
    const rt::Json prices = r.Array("gift_price");
    // Renames the reply's fields to the keys the gift panel takes. The player count is added so
    // that the panel has it when it opens.
    SetGiftUIStatus(true, rt::Json{{"iHstID", r.Int("target_hst_id")},
                                   {"sNickname", r.Text("target_nickname")},
                                   {"sMemberLevel", r.Text("id_level")},
                                   {"mPriceList", prices},
                                   {"bIsWeb", false},
                                   {"iTotalPlayer", GetTotalPlayers()}});
}

void TXHGameUI::SetGiftUIStatus(bool bOpen, const rt::Json& mData) {
    // Closing goes to the one-argument overload, and mData is ignored.
    if (!bOpen) return SetGiftUIStatus(false);
    CallView("DownUI_mc.GiftUI_mc", "UIStartAnime", rt::Value(mData), Reporter("GiftUIBtnProc"),
             MoneyFormatter());
}

void TXHGameUI::GiftUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    PlayGameSE("Btn");
    OrbAPI::PacketReader r(mData, Sink(this), "GiftUIBtnProc");
    // Kinds 1 and 2 update the total price on the panel and send nothing. Kind 0 covers the action
    // buttons below.
    if (iKind == 1 || iKind == 2) {
        CallView("DownUI_mc.GiftUI_mc", "ShowBuyTotalPrice", rt::Value(r.Int("iPrice")));
        return;
    }
    if (iKind != 0) return;
    // Button 1 opens the store with no message. Buttons 2 to 4 go on to give a gift, and other
    // numbers are ignored.
    if (iIndex == 1) return CallSavePointStore("");
    if (iIndex < 2 || iIndex > 4) return;
    // With one player or none there is nobody to give to. The test stands before the target is
    // read, so it covers both the direct gift and the picker.
    if (GetTotalPlayers() <= 1) {
        ezSetMegBoxStatus(true, "Normal", GameText("GameMsg37"), 0);
        return;
    }
    const int64_t target = r.Int("iTargetID");
    // A target of -2 means that the receiver is still to be chosen: the gift's data goes to the
    // picker, and GiftSelectUIBtnProc sends the packet later. Other values go out unchanged as the
    // receiver's id.
    if (target == -2) return SetGiftSelectUIStatus(true, mData);
    Pkt_GCT2SRV_NTF_GIFT_PL(target, r.Int32("iGiftType"), r.Int32("iGiftNo"));
}

void TXHGameUI::SetGiftSelectUIStatus(bool bOpen, const rt::Json& mGift) {
    if (!bOpen) return SetGiftSelectUIStatus(false);
    OrbAPI::PacketReader r(mGift, Sink(this), "SetGiftSelectUIStatus");
    // Lists the occupied positions that can be picked. Position 0 is left out and the rest move
    // down by one, so players shown at 0, 2 and 5 give the list 1, 4.
    rt::Json have = rt::Json::array();
    for (const auto& seat : g_mPlayerData)
        if (seat && seat->iSeatID != -1 && seat->iShowIndex > 0) have.push_back(seat->iShowIndex - 1);
    // The picker is not opened when it would have no one to offer; a message box appears instead.
    if (have.empty()) {
        ezSetMegBoxStatus(true, "Normal", GameText("GameMsg6"), 0);
        return;
    }
    // The gift's type and number travel with the picker, since GiftSelectUIBtnProc reads the same
    // two keys from the data it is given. mBtnPos supplies the seat positions for the buttons.
    CallView("DownUI_mc.GiftSelectUI_mc", "SetUIStatus", rt::Value(true),
             rt::Value(rt::Json{{"iGiftType", r.Int("iGiftType")},
                                {"iGiftNo", r.Int("iGiftNo")},
                                {"mBtnPos", rt::Json(g_mTXHParam->mPlayerSeatPos)},
                                {"mHavePlayerList", have}}),
             Reporter("GiftSelectUIBtnProc"));
}

void TXHGameUI::GiftSelectUIBtnProc(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    PlayGameSE("Btn");
    if (iKind != 0) return;
    // Mode 1 here, not 0 as elsewhere in this code: iIndex is the picker's number and not a
    // hst_id. The hst_id for the packet is then taken from the seat that was found.
    const int32_t index = GetTablePlayerIndex(iIndex, 1);
    if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1)
        return GameDebugMsg("Proc == GiftSelectUIBtnProc : No Player " + std::to_string(iIndex));
    OrbAPI::PacketReader r(mData, Sink(this), "GiftSelectUIBtnProc");
    // The seat is looked up again at the click because the chosen player may have left while the
    // picker was open.
    Pkt_GCT2SRV_NTF_GIFT_PL(g_mPlayerData[static_cast<size_t>(index)]->iHstID,
                            r.Int32("iGiftType"), r.Int32("iGiftNo"));
}

void TXHGameUI::Pkt_SRV2GCT_NTF_GIFT_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    const OrbAPI::PacketReader::Result result = ReadResultOf(r, "result");
    if (result.ok()) {
        // A receiver of 0 is no one: nothing flies.
        if (r.Int("target_hst_id") == 0) return;
        // From here the gift has a receiver. The early return above also skips the balance update,
        // not just the animation.
        const int64_t source = r.Int("source_hst_id");
        const int32_t index = GetTablePlayerIndex(source, 0);
        if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1)
            return GameDebugMsg("Pkt == SRV2GCT_NTF_GIFT_PL Error : " + std::to_string(source));
        // source_coin is the giver's balance after the gift, not the price. When the field is
        // absent, the seat's present balance is the default, so nothing changes.
        const int64_t coins = r.Int("source_coin", g_mPlayerData[static_cast<size_t>(index)]->iCoin);
        g_mPlayerData[static_cast<size_t>(index)]->iCoin = coins;
        // The local player's balance is also held in g_mMyDataTmp, so a gift of one's own must
        // update both records or they would disagree.
        if (source == g_mTXHParam->iMyHstID) g_mMyDataTmp->iCoin = coins;
        // The whole packet is queued, and the schedule takes what it needs from it. With no
        // schedule the balances above are still updated.
        if (g_mGiftAnimeSchedule) g_mGiftAnimeSchedule->AddAnimeList(mPktObj, true);
        return;
    }
    const std::string reason = GetShowMessage(result.mReason);
    // Result -140 leads to the store, with the server's reason followed by GameMsg29 as its
    // message. Other failures show the reason alone in a message box.
    if (result.iResult == -140) return CallSavePointStore(reason + GameText("GameMsg29"));
    ezSetMegBoxStatus(true, "Normal", reason, 0);
}

// ---- pass-through ------------------------------------------------------------------------------

void TXHGameUI::Pkt_SRV2GCT_NTF_FB_WALL_PL(const rt::Json& mPktObj) {
    // The two fields are copied back to the server untouched. Testing contains first turns a
    // missing field, or a packet that is not an object, into an empty Json instead of indexing a
    // key that is not there.
    const rt::Json hand = mPktObj.is_object() && mPktObj.contains("hand_id") ? mPktObj["hand_id"] : rt::Json();
    const rt::Json pei = mPktObj.is_object() && mPktObj.contains("da_pei") ? mPktObj["da_pei"] : rt::Json();
    Pkt_GCT2SRV_NTF_FB_WALL(hand, pei);
}

void TXHGameUI::Pkt_SRV2GCT_RSP_MEDAL_LIST(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r(mPktObj, Sink(this));
    // The list is parsed just to be counted, and the count goes to the debug log.
    const rt::Json medals = r.JsonText("medals");
    GameDebugMsg("Pkt == SRV2GCT_RSP_MEDAL_LIST : " + std::to_string(medals.size()));
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindSocialMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    using Open = void (C::*)(bool, const rt::Json&);
    // Registers the methods under the string names by which they can be called. A trailing brace
    // list gives defaults for the last parameters, so SetGiftUIStatus can be called by name with
    // just false. The cast to Open is needed where a method is overloaded, since its bare address
    // would be ambiguous. A new button handler belongs here too, under the same spelling that is
    // passed to Reporter.
    b.method("Pkt_GCT2SRV_NTF_TALK_PL", &C::Pkt_GCT2SRV_NTF_TALK_PL)
        .method("Pkt_GCT2SRV_NTF_MOOD_PL", &C::Pkt_GCT2SRV_NTF_MOOD_PL)
        .method("Pkt_GCT2SRV_NTF_BAN_TALK_PL", &C::Pkt_GCT2SRV_NTF_BAN_TALK_PL)
        .method("Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL", &C::Pkt_GCT2SRV_REQ_GIFT_STORE_INFO_PL,
                {int64_t{-1}, std::string()})
        .method("Pkt_GCT2SRV_NTF_GIFT_PL", &C::Pkt_GCT2SRV_NTF_GIFT_PL)
        .method("Pkt_GCT2SRV_REQ_PLAYER_INFO_PL", &C::Pkt_GCT2SRV_REQ_PLAYER_INFO_PL)
        .method("Pkt_GCT2SRV_NTF_ADD_FRIEND_PL", &C::Pkt_GCT2SRV_NTF_ADD_FRIEND_PL)
        .method("Pkt_GCT2SRV_NTF_CHAT", &C::Pkt_GCT2SRV_NTF_CHAT)
        .method("DoTalkMsg", &C::DoTalkMsg)
        .method("DoShowMood", &C::DoShowMood)
        .method("DoShowTone", &C::DoShowTone)
        .method("ShowPlayerRecord", &C::ShowPlayerRecord)
        .method("closeAbnormalActionTip", &C::closeAbnormalActionTip)
        .method("Pkt_SRV2GCT_NTF_TALK_PL", &C::Pkt_SRV2GCT_NTF_TALK_PL)
        .method("Pkt_SRV2GCT_NTF_MOOD_PL", &C::Pkt_SRV2GCT_NTF_MOOD_PL)
        .method("Pkt_SRV2GCT_NTF_TONE_PL", &C::Pkt_SRV2GCT_NTF_TONE_PL)
        .method("Pkt_SRV2GCT_RSP_GIFT_STORE_INFO_PL", &C::Pkt_SRV2GCT_RSP_GIFT_STORE_INFO_PL)
        .method("Pkt_SRV2GCT_NTF_GIFT_PL", &C::Pkt_SRV2GCT_NTF_GIFT_PL)
        .method("Pkt_SRV2GCT_RSP_PLAYER_INFO_PL", &C::Pkt_SRV2GCT_RSP_PLAYER_INFO_PL)
        .method("Pkt_SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL", &C::Pkt_SRV2GCT_NTF_PLAYER_ADD_FRIEND_PL)
        .method("Pkt_SRV2GCT_NTF_FB_WALL_PL", &C::Pkt_SRV2GCT_NTF_FB_WALL_PL)
        .method("Pkt_SRV2GCT_RSP_MEDAL_LIST", &C::Pkt_SRV2GCT_RSP_MEDAL_LIST)
        .method("SetMoodUIStatus", &C::SetMoodUIStatus)
        .method("SetPlayerInfoUIStatus", static_cast<Open>(&C::SetPlayerInfoUIStatus), {rt::Json()})
        .method("SetGiftUIStatus", static_cast<Open>(&C::SetGiftUIStatus), {rt::Json()})
        .method("SetGiftSelectUIStatus", static_cast<Open>(&C::SetGiftSelectUIStatus), {rt::Json()})
        .method("SetBanlistStatus", &C::SetBanlistStatus)
        .method("PlayerInfoUIBtnProc", &C::PlayerInfoUIBtnProc, {rt::Json()})
        .method("MoodUIBtnProc", &C::MoodUIBtnProc, {rt::Json()})
        .method("GiftUIBtnProc", &C::GiftUIBtnProc, {rt::Json()})
        .method("GiftSelectUIBtnProc", &C::GiftSelectUIBtnProc, {rt::Json()});
}

}  // namespace modules::poker
