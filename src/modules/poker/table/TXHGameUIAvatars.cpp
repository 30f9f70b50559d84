// The seats' pictures and voices: which picture address a seat gets, drawing and clearing seats
// in the table view, dropping the cached pictures of players who left, and the voice that speaks
// a seat's action on that seat's own channel.
#include <algorithm>
#include <exception>
#include <vector>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "OrbAPI/PacketReader.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "modules/poker/table/TXHGAvatarData.h"
#include "modules/poker/table/TXHGameUI.h"

namespace modules::poker {

namespace {

// The table asks for its Facebook pictures at this size.
constexpr std::string_view kFacebookSize = "/picture?width=200&height=200";
// The built-in avatar pictures' folder on the patch host.
constexpr std::string_view kAvatarFolder = "/OrbImage/personal_images/th/";
constexpr std::string_view kDefaultPicture = "Default";
constexpr size_t kSeatPictureNotes = 16;

// The built-in avatar number of a four-digit avatar code: the third and fourth characters when
// the third is not "0", else the fourth alone ("1013" 13, "1003" 3, "1000" 0).
std::string AvatarNumber(const std::string& sCode) {
    return sCode[2] != '0' ? sCode.substr(2, 2) : sCode.substr(3, 1);
}

}  // namespace

// ---- the seat model's lookup -------------------------------------------------------------------

int32_t TXHGameUI::GetTablePlayerIndex(int64_t iValue, int32_t iMode) {
    // An empty seat's record holds id 0: id 0 is no player, not the first empty seat.
    if (iMode == 0 && iValue == 0) return -1;
    for (size_t i = 0; i < g_mPlayerData.size(); ++i) {
        const auto& seat = g_mPlayerData[i];
        if (!seat) continue;
        if (iMode == 0 ? seat->iHstID == iValue : seat->iShowIndex == iValue)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// ---- picture addresses -------------------------------------------------------------------------

std::string TXHGameUI::SeatPicture(const TXHGPlayerData& mSeat) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto paths = ezAs<MobileLobby::LobbyData::LobbyPathList>(ezGetLobbyPathList());
    static const std::string kNone;
    const std::string& webIP = orb ? orb->sWebIP : kNone;
    const std::string& patchIP = orb ? orb->sPatchIP : kNone;
    const std::string& pathsFBPic = paths ? paths->sFBPersonalPic : kNone;
    const std::string& fbPic = g_mTXHParam->sFBPersonalPic;
    for (const SeatPictureNote& n : g_mSeatPictureNotes) {
        if (n.sFacebookID == mSeat.sFacebookID && n.sAvatarInfo == mSeat.sAvatarInfo &&
            n.sFBPersonalPic == fbPic && n.bOrb == bool(orb) && n.bPaths == bool(paths) &&
            n.sWebIP == webIP && n.sPatchIP == patchIP && n.sPathsFBPic == pathsFBPic)
            return n.sAddress;
    }
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    std::string address;
    // A Facebook id that is not all digits is no Facebook id: the avatar picture serves.
    if (OrbAPI::IsDigits(mSeat.sFacebookID)) {
        address = OrbAPI::BuildPicture(fbPic, {mSeat.sFacebookID}, kFacebookSize, hosts);
    } else {
        const std::string code =
            mSeat.sAvatarInfo.size() == 4 ? mSeat.sAvatarInfo : mSeat.GetAvatarParam(19);
        if (code.size() >= 4 && OrbAPI::IsDigits(code)) {
            const std::string folder = "https://" + patchIP + std::string(kAvatarFolder);
            address =
                OrbAPI::BuildPicture(folder, {"avt_" + AvatarNumber(code) + ".jpg"}, "", hosts);
        }
    }
    if (address.empty()) address = kDefaultPicture;
    // A full table's seats and a few who came and went; past that the oldest notes go.
    if (g_mSeatPictureNotes.size() >= kSeatPictureNotes)
        g_mSeatPictureNotes.erase(g_mSeatPictureNotes.begin());
    g_mSeatPictureNotes.push_back({mSeat.sFacebookID, mSeat.sAvatarInfo, fbPic, webIP, patchIP,
                                   pathsFBPic, bool(orb), bool(paths), address});
    return address;
}

// ---- drawing and clearing seats ----------------------------------------------------------------

void TXHGameUI::DoLoadAllPlayerPic() {
    // Each seat's address is worked out once, before the clear, so that the view keeps the
    // picture of a seat that shows the same player at the same address.
    struct Drawn {
        int64_t iHstID;
        int32_t index;  // the record drawn, -1 for none
        std::string sFileName;
    };
    std::vector<Drawn> drawn;
    rt::Json keep = rt::Json::array();
    const int32_t seats = g_mTXHParam->iTablePlayersMax;
    for (int32_t i = 0; i < seats && static_cast<size_t>(i) < g_mPlayerData.size(); ++i) {
        const auto& seat = g_mPlayerData[static_cast<size_t>(i)];
        // An empty seat has no seated record to draw.
        if (!seat || seat->iSeatID == -1) continue;
        Drawn d{seat->iHstID, GetTablePlayerIndex(seat->iHstID, 0), {}};
        if (d.index != -1 && g_mPlayerData[static_cast<size_t>(d.index)]->iSeatID != -1) {
            const TXHGPlayerData& shown = *g_mPlayerData[static_cast<size_t>(d.index)];
            d.sFileName = SeatPicture(shown);
            // Filled in place: a braced record would be built and then copied into the list.
            rt::Json& entry = keep.emplace_back(rt::Json::object());
            entry["iIndex"] = shown.iShowIndex;
            entry["iHstID"] = shown.iHstID;
            entry["sFileName"] = d.sFileName;
        } else {
            d.index = -1;
        }
        drawn.push_back(std::move(d));
    }
    CallView("DNGameUI_mc", "ClearAllTablePlayer", rt::Value(std::move(keep)));
    for (const Drawn& d : drawn) {
        if (d.index == -1) {
            GameDebugMsg("Proc == DoLoadPlayerPic Error : No Seat " + std::to_string(d.iHstID));
            continue;
        }
        DrawSeat(*g_mPlayerData[static_cast<size_t>(d.index)], d.sFileName);
    }
}

void TXHGameUI::DoLoadPlayerPic(int64_t iHstID) {
    const int32_t index = GetTablePlayerIndex(iHstID, 0);
    if (index == -1 || g_mPlayerData[static_cast<size_t>(index)]->iSeatID == -1) {
        GameDebugMsg("Proc == DoLoadPlayerPic Error : No Seat " + std::to_string(iHstID));
        return;
    }
    const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
    DrawSeat(seat, SeatPicture(seat));
}

void TXHGameUI::DrawSeat(const TXHGPlayerData& seat, const std::string& sFileName) {
    auto avatar = std::make_shared<TXHGAvatarData>();
    avatar->sFileName = sFileName;
    avatar->iHstID = seat.iHstID;
    avatar->sNickname = seat.sNickname;
    avatar->sRoleSoundID = seat.sRoleSoundID;
    avatar->sStatus = seat.sFinalBetAction == "FOLD" || seat.sFinalBetAction == "ALLIN"
                          ? seat.sFinalBetAction
                          : seat.sStatus;
    avatar->bIsMe = seat.iHstID == g_mTXHParam->iMyHstID;
    if (avatar->bIsMe) {
        SetAIPlayBtnStatus("AICancel");
        CallView("DownUI_mc", "SetSitAndBuyInBtnStatus", rt::Value(false));
        CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(false), rt::Value(int64_t{0}));
    }
    CallView("DNGameUI_mc", "SetTablePlayer", rt::Value(true), rt::Value(int64_t{seat.iShowIndex}),
             rt::Value(seat.iChip), rt::Value(std::static_pointer_cast<rt::Object>(avatar)));
    // My chip counter shows only once the view knows I sit, so it is set after the seat.
    if (avatar->bIsMe)
        CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(seat.iChip), rt::Value(true));
}

void TXHGameUI::DoUnloadPlayerPic(int64_t iHstID) {
    const int32_t index = GetTablePlayerIndex(iHstID, 0);
    if (index == -1) {
        GameDebugMsg("Proc == DoUnloadPlayerPic Error : No Seat " + std::to_string(iHstID));
        return;
    }
    const TXHGPlayerData& seat = *g_mPlayerData[static_cast<size_t>(index)];
    const int32_t show = seat.iShowIndex;
    auto avatar = std::make_shared<TXHGAvatarData>();
    avatar->iHstID = seat.iHstID;
    avatar->bIsMe = seat.iHstID == g_mTXHParam->iMyHstID;
    if (avatar->bIsMe) {
        const std::string& type = g_mTXHParam->sTableType;
        CallView("DownUI_mc", "ResetHandUI");
        SetAIPlayBtnStatus("NoSeat");
        const bool bMatchTable = type == "txhrace" || type == "txhguild";
        CallView("DownUI_mc", "SetSitAndBuyInBtnStatus", rt::Value(!bMatchTable));
        if (type == "txhguild") {
            CallView("DownUI_mc", "SetGuildWarLimitInfo", rt::Value(int64_t{-1}),
                     rt::Value(GameText("GameMsg26")));
        }
        CallView("DNGameUI_mc", "UpdateMyChip", rt::Value(int64_t{0}), rt::Value(false));
        CallView("DNGameUI_mc", "SetMyAllInStatus", rt::Value(false));
        CallView("DNGameUI_mc", "SetCardPowerBar", rt::Value(false), rt::Value(int64_t{0}));
        SetSelectCardUIStatus(false);
        SetGiftUIStatus(false);
        SetGiftSelectUIStatus(false);
        SetMoodUIStatus(false);
    }
    CallView("DNGameUI_mc", "SetTablePlayer", rt::Value(false), rt::Value(int64_t{show}),
             rt::Value(int64_t{-1}), rt::Value(std::static_pointer_cast<rt::Object>(avatar)));
    // The picker's button k stands for show index k + 1 (the player's own seat has none).
    auto picker = ViewAt("DownUI_mc.GiftSelectUI_mc");
    if (picker && picker->visible() && show > 0 && show <= 8) {
        CallView("DownUI_mc.GiftSelectUI_mc", "SetPlayerBtnStatus", rt::Value(false),
                 rt::Value(int64_t{show - 1}));
    }
}

void TXHGameUI::KillLeavePlayerPicCache(const rt::Json& mPlayers) {
    OrbAPI::PacketReader r(
        rt::Json::object(), [this](const std::string& s) { GameDebugMsg(s); },
        "KillLeavePlayerPicCache");
    std::vector<int64_t> present;
    if (mPlayers.is_array()) {
        for (const rt::Json& entry : mPlayers) {
            try {
                // A record sent as an object is read where it is; only a JSON text is decoded.
                rt::Json decoded;
                if (entry.is_string())
                    decoded = OrbAPI::PacketReader::DecodeObject(entry.get<std::string>(),
                                                                 "players_in_seat");
                const rt::Json& record = entry.is_string() ? decoded : entry;
                if (!record.is_object()) continue;
                present.push_back(r.Inner(record, "players_in_seat").Int("hst_id"));
            } catch (const std::exception& e) {
                GameDebugMsg("Proc == KillLeavePlayerPicCache Error : " + std::string(e.what()));
            }
        }
    }
    std::vector<int64_t> gone;
    for (const auto& seat : g_mPlayerData) {
        if (!seat || seat->iHstID <= 0 || seat->iHstID == g_mTXHParam->iMyHstID) continue;
        if (seat->iPicType != 3) continue;
        if (std::find(present.begin(), present.end(), seat->iHstID) != present.end()) continue;
        gone.push_back(seat->iHstID);
    }
    for (int64_t id : gone) CallView("DNGameUI_mc", "ClearPicLoaderCache", rt::Value(id));
}

// ---- voices ------------------------------------------------------------------------------------

void TXHGameUI::PlayRoleSound(int32_t iSeat, const std::string& sName, int32_t iVol) {
    const TXHParam& p = *g_mTXHParam;
    if (p.bStageDeactivate || iSeat == -1) return;
    // A seat the table does not have has no voice (nor a record to read).
    if (iSeat < 0 || iSeat >= p.iTablePlayersMax ||
        static_cast<size_t>(iSeat) >= g_mPlayerData.size() ||
        !g_mPlayerData[static_cast<size_t>(iSeat)]) {
        GameDebugMsg("Proc == PlayRoleSound Error : No Seat " + std::to_string(iSeat));
        return;
    }
    if (!g_mSoundControl) {
        GameDebugMsg("Proc == PlayRoleSound : Error ");
        return;
    }
    const std::string& avatar = g_mPlayerData[static_cast<size_t>(iSeat)]->sAvatarInfo;
    const std::string voice = !avatar.empty() && avatar[0] == 'F' ? "TXH_RS_1001_" : "TXH_RS_1000_";
    g_mSoundControl->PlaySound(voice + sName, p.iRoleChStart + iSeat,
                               iVol == -1 ? Level(p.sVoice) : iVol);
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGameUI::BindAvatarMembers(rt::ClassBinder<TXHGameUI>& b) {
    using C = TXHGameUI;
    b.method("GetTablePlayerIndex", &C::GetTablePlayerIndex, {int64_t{0}})
        .method("DoLoadAllPlayerPic", &C::DoLoadAllPlayerPic)
        .method("DoLoadPlayerPic", &C::DoLoadPlayerPic)
        .method("DoUnloadPlayerPic", &C::DoUnloadPlayerPic)
        .method("KillLeavePlayerPicCache", &C::KillLeavePlayerPicCache)
        .method("PlayRoleSound", &C::PlayRoleSound, {int64_t{-1}});
}

}  // namespace modules::poker
