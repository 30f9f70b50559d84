// The social window's friend and guild lists: the list replies and their page intake, the rows
// with their pictures, sorting, the row tap that opens the profile card, the card's walk through
// the list, and the status and friend notices that keep the lists current.
#include <algorithm>
#include <charconv>

#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"
#include "OrbAPI/PacketReader.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "lobby_screens/ProfilePictures.h"
#include "lobby_screens/RewardClips.h"
#include "lobby_screens/ScreenArt.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"

namespace lobby_screens {

namespace {

using namespace reward_clips;
using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SocialData::SocialEntry;

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kAvatarFolder = "/OrbImage/personal_images/th/";
constexpr std::string_view kFacebookSize = "/picture?width=150&height=150";
// The picture is asked for at 150 by 150 and drawn at 0.2, which gives 30 by 30.
constexpr double kPictureScale = 30.0 / 150.0;
// Rows 0 to 20 join the layer when they are made, so a long list does not put every row on the
// display list at once.
constexpr int32_t kFirstOffLayerRow = 21;  // rows from here on join the layer through the window
constexpr int32_t kSortColumns = 5;

// A whole number from the leading digits of a text; nullopt when it starts with none.
std::optional<int64_t> LeadingNumber(std::string_view s) {
    // "12abc" gives 12 and "-3" gives -3, while " 5", "+5" and a number too large for 64 bits give
    // nullopt. A caller that needs the whole text to be a number must check that itself.
    int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

// Turns the entries of a reply into records. Anything but an array gives an empty list, and
// entries that are not objects are skipped. The player's own entry is left out; callers pass 0 as
// the own id when there is no player data.
template <class Row>
std::vector<std::shared_ptr<Row>> Entries(const rt::Json& aEntries, int64_t iOwnID,
                                          std::string_view sGameName) {
    std::vector<std::shared_ptr<Row>> out;
    if (!aEntries.is_array()) return out;
    for (const auto& entry : aEntries) {
        if (!entry.is_object()) continue;
        auto row = Row::FromEntry(entry);
        if (row->iHstID == iOwnID) continue;
        row->iSortNo = SocialUI::StatusSortNumber(row->sStatus, sGameName);
        if constexpr (std::is_same_v<Row, SocialUI::GuildParam>) {
            row->sPostName = SocialEntry::Text(entry, "post");
            // The lobby's guild rows show no picture.
            row->facebook_id.clear();
            row->VoiceNo.clear();
        }
        out.push_back(std::move(row));
    }
    return out;
}

// Page intake: a page whose number is above the pages taken joins the list; others are dropped.
template <class Row>
void TakePage(std::vector<std::shared_ptr<Row>>& list, int32_t& pages,
              const std::vector<std::shared_ptr<Row>>& rows, int64_t no) {
    // With 1 page taken, page 1 is dropped and page 2 joins; page 0 never joins. The count rises
    // by one for each page taken, so it equals the page number only while pages arrive in order
    // from 1.
    if (pages >= no) return;
    list.insert(list.end(), rows.begin(), rows.end());
    ++pages;
}

// Reads by property name, so friend and guild records share one function. Columns 1 and 4 both
// sort by level: one is the friend page's column, the other the guild page's. An unknown column
// makes all keys equal, which leaves the order alone.
int64_t SortKey(const rt::Object& r, int32_t iColumn) {
    switch (iColumn) {
        case 0:
            return r.getProperty("iSortNo").toInt();
        case 1:
        case 4:
            return r.getProperty("iLevel").toInt();
        case 2:
            return r.getProperty("iCoin").toInt();
        case 3:
            return r.getProperty("iLoginTime").toInt();
        default:
            return 0;
    }
}

template <class Row>
void SortRows(std::vector<std::shared_ptr<Row>>& rows, int32_t iColumn, bool bAscending) {
    // Stable, so records with equal keys keep their earlier order: sorting by level and then by
    // status leaves each status group in level order. Both comparisons are strict, as
    // std::stable_sort requires; <= or >= would break it.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const int64_t ka = SortKey(*a, iColumn), kb = SortKey(*b, iColumn);
        return bAscending ? ka < kb : ka > kb;
    });
}

template <class Row>
int32_t IndexOf(const std::vector<std::shared_ptr<Row>>& rows, int64_t iHstID) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->iHstID == iHstID) return static_cast<int32_t>(i);
    return -1;
}

// "SocialItem_12" gives 12. A name without an underscore, or without digits right after the last
// one, gives -1.
int32_t RowNumber(const std::string& sName) {
    const size_t cut = sName.rfind('_');
    if (cut == std::string::npos) return -1;
    const auto n = LeadingNumber(std::string_view(sName).substr(cut + 1));
    return n && *n >= 0 && *n < INT32_MAX ? static_cast<int32_t>(*n) : -1;
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------------

int32_t SocialUI::StatusSortNumber(std::string_view sStatus, std::string_view sGameName) {
    // Text that does not start with a number, or whose number does not fit 32 bits, sorts as 0.
    // For this one game, code 12 becomes 99999 and code 11 becomes 99997, so a descending sort
    // puts 12 first, then 11, then the ordinary codes.
    const auto code = LeadingNumber(sStatus);
    const int64_t n = code && *code >= INT32_MIN && *code <= INT32_MAX ? *code : 0;
    if (sGameName == "TXHZON") {
        if (n == 12) return 99999;
        if (n == 11) return 99997;
    }
    return static_cast<int32_t>(n);
}

// With 5 rows, row 0 gives 1, row 2 gives 0 and row 4 gives 2. A single row is both first and
// last, so that case has to be tested before the other two.
int32_t SocialUI::ProfileBtnStatus(int32_t iRow, int32_t iTotal) {
    const bool first = iRow == 0;
    const bool last = iRow == iTotal - 1;
    if (first && last) return 3;
    if (last) return 2;
    if (first) return 1;
    return 0;
}

// ---- the list page -----------------------------------------------------------------------------

void SocialUI::SetTotalText(const std::string& sText) {
    SetTextIn(Part("SocialUI_mc").get(), "Total_txt", sText);
}

// Old rows go first in either case, so showing the page again rebuilds it from the records. The
// sort buttons are switched off and on again, which also puts their headers back to frame 1.
void SocialUI::SetSocialPageStatus(bool bShow, std::string_view sKind) {
    SetSortBtnListen(false);
    RemoveSocialItems();
    auto page = Part("SocialUI_mc.OrbSocialPage_mc");
    if (bShow) {
        SetRankPageStatus(false);
        SetInvitePageStatus(false);
        // Rows are drawn only when the asked kind is the current page. Otherwise friend rows could
        // appear under another page's index, and taps would look in the wrong list.
        const bool matches = (g_iSocialIndex == 0 && sKind == "Friend") ||
                             (g_iSocialIndex == 1 && sKind == "Guild");
        if (ezGetMainLoop() && matches) {
            ShowSocialPageItems();
            SetSortBtnListen(true);
            if (page) {
                if (auto c1 = page->childAs<rt::DisplayObject>("Fun1_mc")) c1->setVisible(sKind == "Friend");
                if (auto c4 = page->childAs<rt::DisplayObject>("Fun4_mc")) c4->setVisible(sKind == "Guild");
            }
        }
        // Lowers the mask that ShowSocialPage raised. Hiding the page leaves the mask alone, so it
        // stays up while a list is on its way.
        SetLoadingMask(false);
    }
    if (page) page->setVisible(bShow);
}

void SocialUI::RemoveSocialItems() {
    // No row, no selection: the card's walk must not start from a row that is gone.
    g_iListSelectItem = -1;
    ReleaseListGesture();
    for (auto& row : g_mSocialItems) {
        if (!row) continue;
        // The listener is removed before the row is dropped. A row from number 21 on may never
        // have joined the layer and then has no parent.
        Arm(row, kClick, this, &SocialUI::onSocialItemClick, false);
        if (row->parent()) row->parent()->removeChild(row.get());
    }
    g_mSocialItems.clear();
    // pictures_ holds the loaders of the rows on show, so the pictures are unloaded together with
    // their rows.
    for (auto& loader : pictures_) loader->Unload();
    pictures_.clear();
}

// Rebuilds all rows so that row i shows record i. Taps, status notices and the card's walk rely on
// that match, so any change to the order of the records must be followed by a call here. The
// selection is lost in the process.
void SocialUI::ShowSocialPageItems() {
    RemoveSocialItems();
    const bool bFriend = g_iSocialIndex == 0;
    const size_t n = bFriend ? g_mFriendData.size() : g_mGuildData.size();
    for (size_t i = 0; i < n; ++i) {
        const rt::Object& rec = bFriend ? static_cast<const rt::Object&>(*g_mFriendData[i])
                                        : static_cast<const rt::Object&>(*g_mGuildData[i]);
        AddSocialPageItem(static_cast<int32_t>(i), rec, bFriend);
    }
    if (bFriend) {
        SetTotalText("เพื่อน  " + std::to_string(g_iTotalFriends) + "/" + std::to_string(g_iFriendMax));
    } else {
        // Without a positive total the guild line is left blank.
        SetTotalText(g_iTotalGuildMember > 0
                         ? g_sGuildName + "  " + std::to_string(g_iTotalGuildMember) + "ล้าน"
                         : std::string());
    }
    // An empty list gets no scroller. The first row's height serves as the row height for the
    // whole list.
    if (!g_mSocialItems.empty() && g_mSocialItems.front()) {
        SetListGesture(g_mSocialItems.front()->height(), static_cast<int32_t>(g_mSocialItems.size()));
        CheckSocialItemStatus();
    }
}

void SocialUI::AddSocialPageItem(int32_t iIndex, const rt::Object& mRecord, bool bFriend) {
    auto layer = Part("SocialUI_mc.OrbSocialPage_mc.ListLayer_mc");
    if (!layer) {
        ezPushDebugMeg("Proc == AddSocialPageItem : No ListLayer_mc" + ezUITag());
        return;
    }
    // The slot number equals the record number, so the row list grows to fit before the reference
    // to the slot is taken.
    if (g_mSocialItems.size() <= static_cast<size_t>(iIndex)) g_mSocialItems.resize(iIndex + 1);
    auto& row = g_mSocialItems[static_cast<size_t>(iIndex)];
    if (!row) {
        row = std::dynamic_pointer_cast<rt::MovieClip>(
            PackageInstance(rt::ApplicationDomain::application(), "SocialListItem"));
        if (!row) {
            ezPushDebugMeg("Proc == AddSocialPageItem : No SocialListItem" + ezUITag());
            // An empty clip takes the place of the missing art, so the slots after it still line
            // up with their records.
            row = std::make_shared<rt::MovieClip>();
        }
        if (iIndex < kFirstOffLayerRow) layer->addChild(row);
    }
    row->setName("SocialItem_" + std::to_string(iIndex));
    // The spacing comes from the first row: at a height of 44, row 3 sits at y 132. For row 0 the
    // first row is the row itself.
    const double pitch = g_mSocialItems.front() ? g_mSocialItems.front()->height() : row->height();
    row->setY(iIndex * pitch);
    const std::string status = mRecord.getProperty("sStatus").toString();
    const auto code = LeadingNumber(status);
    // The code must be the whole text and lie within the name list: "2" shows its name, while
    // "02", "2x" and unknown codes leave the field blank.
    const bool known = code && *code >= 0 && static_cast<size_t>(*code) < g_sGame1List.size() &&
                       std::to_string(*code) == status;
    SetTextIn(row.get(), "Status_txt", known ? g_sGame1List[static_cast<size_t>(*code)] : "");
    SetTextIn(row.get(), "Nickname_txt", mRecord.getProperty("sName").toString());
    // The same text field shows the level on the friend page and the member's post on the guild
    // page.
    SetTextIn(row.get(), "Level_txt", bFriend ? std::to_string(mRecord.getProperty("iLevel").toInt())
                                              : mRecord.getProperty("sPostName").toString());
    SetTextIn(row.get(), "Coin_txt", std::to_string(mRecord.getProperty("iCoin").toInt()));
    SetTextIn(row.get(), "Time_txt",
              SocialEntry::LoginTimeText(mRecord.getProperty("iLoginTime").toInt()));
    row->setMouseChildren(false);
    Arm(row, kClick, this, &SocialUI::onSocialItemClick, true);
    if (bFriend)
        LoadRowPicture(*row, mRecord.getProperty("facebook_id").toString(),
                       mRecord.getProperty("VoiceNo").toString());
    // Rows are added in rising order, so the background ends at the bottom of the last one: three
    // rows of 40 give 120. This also gives the layer the height of the full list while later rows
    // are not on it yet, and the scroll limit is worked out from that height.
    if (auto bg = layer->childAs<rt::DisplayObject>("BG_mc")) bg->setHeight(row->y() + row->height());
}

// The Facebook id comes first; the avatar is used only when that id is empty. An id that is not
// all digits gives no address and no picture, without falling back to the avatar.
void SocialUI::LoadRowPicture(rt::MovieClip& mRow, const std::string& sFacebook,
                              const std::string& sAvatar) {
    auto holder = ClipIn(&mRow, "avatar_mc");
    if (!holder) return;
    auto paths = ezAs<MobileLobby::LobbyData::LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    // Server values reach an address only through the one picture-address check.
    std::string address, label;
    if (!sFacebook.empty()) {
        // The prefixes keep the two kinds of label apart, so a Facebook id and an avatar with the
        // same text do not share one.
        label = "fb" + sFacebook;
        if (paths && OrbAPI::IsDigits(sFacebook))
            address = OrbAPI::BuildPicture(paths->sFBPersonalPic, {sFacebook}, kFacebookSize, hosts);
    } else if (!sAvatar.empty()) {
        label = "p" + sAvatar;
        const std::string n = profile_pictures::AvatarNumber(sAvatar);
        // The patch host is reached over https, as for every patch file.
        if (orb && OrbAPI::IsDigits(n))
            address = OrbAPI::BuildPicture("https://" + orb->sPatchIP + std::string(kAvatarFolder),
                                           {"avt_" + n + ".jpg"}, "", hosts);
    }
    if (address.empty()) return;
    auto loader = std::make_shared<bc::PicLoader>();
    loader->setScaleX(kPictureScale);
    loader->setScaleY(kPictureScale);
    holder->addChild(loader);
    // The row's holder shows the loader, and this second reference lets RemoveSocialItems unload
    // it later.
    pictures_.push_back(loader);
    loader->Load(label, address, true, true, true, false, 0, 2, -1);
}

// ---- list replies ------------------------------------------------------------------------------

void SocialUI::Pkt_MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL(const rt::Json& mPktObj) {
    // A reply for another page is dropped and leaves the watch of the page shown running: its
    // list may still be on the way, behind the window's mask.
    if (g_iSocialIndex != 0) return;
    ezKillWatchProcess();
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    g_iTotalFriends = f.Int("total");
    g_iFriendMax = f.Int("friend_max");
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // With no player data the own id is 0, so the player's own entry is not filtered out by its
    // real id.
    auto rows = Entries<FriendParam>(f.Array("friends"), player ? player->iHstID : 0, g_sGameName);
    const int64_t no = f.Int("no");
    const bool final = f.Flag("final");
    TakePage(g_mFriendData, g_iFriendDataCount, rows, no);
    RevSocialPageData(true, no, final);
    // Every page that is not the last starts the watch afresh, so the timeout runs from the latest
    // page and not from the request.
    if (!final) ezStartWatchProcess("Social&FRIEND&-1", g_iSocialListTimeout, kTag);
    auto shell = ezGetMainLoop();
    // Carries out the shell's request for the invitation page and then clears the flag, so it
    // happens once. The index is then no longer 0, so later friend pages are dropped until the
    // friend tab asks again.
    if (shell && shell->getProperty("g_InviteFriend").toBool()) {
        ShowSocialPage("Invite");
        ShowNoGuildPage(false);
        ShowRetireGuildBtn(false);
        shell->setProperty("g_InviteFriend", rt::Value(false));
        ezSetLoadingPage(1);
    }
}

// Works like the friend list, but also sorts the records after each page, highest status number
// first.
void SocialUI::Pkt_MCI2GCT_RSP_MOBILE_GUILD_LIST_PL(const rt::Json& mPktObj) {
    if (g_iSocialIndex != 1) return;  // as for the friend list
    ezKillWatchProcess();
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    g_iTotalGuildMember = f.Int("total");
    g_sGuildName = f.Text("guild_name");
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto rows = Entries<GuildParam>(f.Array("member"), player ? player->iHstID : 0, g_sGameName);
    const int64_t no = f.Int("no");
    const bool final = f.Flag("final");
    TakePage(g_mGuildData, g_iGuildDataCount, rows, no);
    RevSocialPageData(false, no, final);
    if (!final) ezStartWatchProcess("Social&GUILD&-1", g_iSocialListTimeout, kTag);
    SortRows(g_mGuildData, 0, false);
    auto page = Part("SocialUI_mc.OrbSocialPage_mc");
    // The final page was already drawn by RevSocialPageData before the sort, so the rows are
    // rebuilt to match the new order. Without this a tap would open the profile of another member.
    if (g_iSocialIndex == 1 && page && page->visible()) ShowSocialPageItems();
}

// Pages before the last change nothing on screen. The finish flag is set before drawing and lets
// the next ShowSocialPage use the records without a request, provided the list is not empty.
void SocialUI::RevSocialPageData(bool bFriend, int64_t, bool bFinal) {
    if (!bFinal) return;
    (bFriend ? g_bFriendDataFinish : g_bGuildDataFinish) = true;
    SetSocialPageStatus(true, bFriend ? "Friend" : "Guild");
    ezSetLoadingPage(1);
}

// ---- sorting -----------------------------------------------------------------------------------

void SocialUI::SetSortBtnListen(bool bOn) {
    if (sortArmed_ == bOn) return;
    sortArmed_ = bOn;
    auto page = Part("SocialUI_mc.OrbSocialPage_mc");
    for (int32_t i = 0; i < kSortColumns; ++i) {
        auto column = page ? ClipIn(page.get(), FunName(i)) : nullptr;
        if (!column) continue;
        column->setMouseChildren(false);
        column->setButtonMode(bOn);
        // The header returns to the unsorted frame only when the buttons are switched on.
        if (bOn) column->gotoAndStop(rt::Value(1));
        Arm(column, kClick, this, &SocialUI::onSocialPageBtnClick, bOn);
    }
}

void SocialUI::onSocialPageBtnClick(rt::Event& e) {
    auto* column = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!column) return;
    const int32_t n = FunNumber(column->name());
    if (n < 0 || n >= kSortColumns) return;
    PlayBtnSE(*this);
    // The header's frame holds the sort state: 1 unsorted, 2 ascending, 3 descending. A first tap
    // goes from 1 to 2, the next from 2 to 3 and a third back to 2, so taps alternate from then
    // on.
    const bool ascending = column->currentFrame() != 2;
    auto page = Part("SocialUI_mc.OrbSocialPage_mc");
    // Other headers are reset only on an ascending tap. A descending tap follows an ascending one
    // on the same header, which has already reset them.
    for (int32_t i = 0; i < kSortColumns && ascending; ++i)
        if (auto other = page ? ClipIn(page.get(), FunName(i)) : nullptr) other->gotoAndStop(rt::Value(1));
    column->gotoAndStop(rt::Value(ascending ? 2 : 3));
    DoSocialSort(n, ascending);
}

void SocialUI::DoSocialSort(int32_t iColumn, bool bAscending) {
    // Column 1 belongs to the friend page and column 4 to the guild page, whatever page is
    // current. Columns 0, 2 and 3 exist on both and follow the current page.
    const bool friends = iColumn == 1 || (iColumn != 4 && g_iSocialIndex == 0);
    if (friends) {
        SortRows(g_mFriendData, iColumn, bAscending);
    } else {
        SortRows(g_mGuildData, iColumn, bAscending);
    }
    // The rows must be rebuilt after the sort, because a row finds its record by number.
    if (g_iSocialIndex == 0 || g_iSocialIndex == 1) ShowSocialPageItems();
}

// ---- the row tap and the card's walk -----------------------------------------------------------

void SocialUI::onSocialItemClick(rt::Event& e) {
    auto* row = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!row) return;
    const int32_t index = RowNumber(row->name());
    const bool bFriend = g_iSocialIndex == 0;
    const size_t n = bFriend ? g_mFriendData.size() : g_mGuildData.size();
    if (index < 0 || static_cast<size_t>(index) >= n || g_iSocialIndex > 1) return;
    g_iListSelectItem = index;
    PlayBtnSE(*this);
    SetListSelectItem(g_iSocialIndex, index);
    const int64_t id = bFriend ? g_mFriendData[index]->iHstID : g_mGuildData[index]->iHstID;
    const std::string status = bFriend ? g_mFriendData[index]->sStatus : g_mGuildData[index]->sStatus;
    CallLobby(*this, "EnterProfileUI",
              {rt::Value("Social"), rt::Value(id),
               rt::Value(ProfileBtnStatus(index, g_iTotalListItems)),
               rt::Value(rt::Json{{"sPlayerStatus", status}})});
}

rt::Json SocialUI::GetPrevProfileData() {
    return WalkProfile(true);
}

rt::Json SocialUI::GetNextProfileData() {
    return WalkProfile(false);
}

// Moves the selection by one and reports the new player. With 3 rows and row 1 selected, next
// selects row 2 and gives button status 2; another next stays there and gives iHstID -1 with
// status 2 again. With nothing selected the index is -1, so next goes to row 0 and previous does
// nothing.
rt::Json SocialUI::WalkProfile(bool bPrev) {
    rt::Json out = {{"iHstID", -1}, {"iBtnStatus", 0}};
    bool moved = false;
    if (bPrev && g_iListSelectItem > 0) {
        --g_iListSelectItem;
        moved = true;
    } else if (!bPrev && g_iListSelectItem < g_iTotalListItems - 1) {
        ++g_iListSelectItem;
        moved = true;
    }
    if (moved) {
        const auto i = static_cast<size_t>(g_iListSelectItem);
        SetListSelectItem(g_iSocialIndex, g_iListSelectItem);
        if (OnRankPage()) {
            const auto tab = static_cast<size_t>(g_iRankSelectIndex);
            // The selection is bounded by the number of listed rows, which can differ from the
            // number of records, so the record index is checked separately. If it is out of range,
            // iHstID stays -1.
            if (tab < g_mRankData.size() && i < g_mRankData[tab].size()) {
                out["iHstID"] = g_mRankData[tab][i]->iHstID;
                // Rank rows pass on no status, so the profile part is null here.
                out["mProfile"] = nullptr;
            }
        } else if (g_iSocialIndex == 0 && i < g_mFriendData.size()) {
            out["iHstID"] = g_mFriendData[i]->iHstID;
            out["mProfile"] = {{"sPlayerStatus", g_mFriendData[i]->sStatus}};
            CheckSocialItemStatus();
        } else if (g_iSocialIndex == 1 && i < g_mGuildData.size()) {
            out["iHstID"] = g_mGuildData[i]->iHstID;
            out["mProfile"] = {{"sPlayerStatus", g_mGuildData[i]->sStatus}};
            CheckSocialItemStatus();
        }
    }
    out["iBtnStatus"] = ProfileBtnStatus(g_iListSelectItem, g_iTotalListItems);
    return out;
}

// Looks in the list of the current page only, so a friend who is missing from the rank board on
// show is not found there.
bool SocialUI::ListHolds(int64_t iHstID) const {
    if (g_iSocialIndex == 0) return IndexOf(g_mFriendData, iHstID) >= 0;
    if (g_iSocialIndex == 1) return IndexOf(g_mGuildData, iHstID) >= 0;
    if (OnRankPage()) {
        const auto tab = static_cast<size_t>(g_iRankSelectIndex);
        return tab < g_mRankData.size() && IndexOf(g_mRankData[tab], iHstID) >= 0;
    }
    return false;
}

// ---- notices -----------------------------------------------------------------------------------

void SocialUI::Pkt_MCI2GCT_NTF_UPDATE_PLAYERSTATUS_PL(const rt::Json& mPktObj) {
    if (g_iSocialIndex != 0 && g_iSocialIndex != 1) return;
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    const auto id = f.Id("hst_id_status");
    if (!id) return;
    const std::string status = f.Text("game1_status");
    const auto code = LeadingNumber(status);
    const bool known = code && *code >= 0 && static_cast<size_t>(*code) < g_sGame1List.size();
    const std::string name = known ? g_sGame1List[static_cast<size_t>(*code)] : std::string();
    auto rewrite = [&](int32_t page, int32_t at) {
        // The text is rewritten only on the page being shown, and only if the row exists; a record
        // can be in the list before its row is made.
        if (g_iSocialIndex != page || at < 0 || static_cast<size_t>(at) >= g_mSocialItems.size()) return;
        if (auto& row = g_mSocialItems[static_cast<size_t>(at)]) SetTextIn(row.get(), "Status_txt", name);
    };
    if (const int32_t at = IndexOf(g_mFriendData, *id); at >= 0) {
        g_mFriendData[at]->sStatus = status;
        g_mFriendData[at]->iSortNo = StatusSortNumber(status, g_sGameName);
        rewrite(0, at);
    }
    if (const int32_t at = IndexOf(g_mGuildData, *id); at >= 0) {
        g_mGuildData[at]->sStatus = status;
        g_mGuildData[at]->iSortNo = StatusSortNumber(status, g_sGameName);
        rewrite(1, at);
    }
}

// Adds the new friend's record and, on the friend page, its row. On the other pages the record
// simply waits for the next time the friend list is drawn.
void SocialUI::Pkt_MAH2GCT_NTF_MOBILE_ADD_FRIEND_FINISH_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    if (f.Int("result") != 0) {
        Box("Normal", Lang("SocialMsg0"));
        return;
    }
    const auto id = f.Id("id");
    if (!id) return;
    auto rec = FriendParam::FromEntry(mPktObj);
    // The record starts with this status whatever the packet says; a later status notice replaces
    // it.
    rec->sStatus = "2";
    rec->iSortNo = StatusSortNumber(rec->sStatus, g_sGameName);
    // A repeated notice for a friend already listed ends here, so no second row appears.
    if (IndexOf(g_mFriendData, rec->iHstID) >= 0) return;
    g_mFriendData.push_back(rec);
    if (g_iSocialIndex == 0) {
        const auto last = static_cast<int32_t>(g_mFriendData.size() - 1);
        // With rows on show a single row is appended, which keeps the selection and the scroll
        // position. With none, the list is built in full, but only while the window is on stage.
        if (!g_mSocialItems.empty()) {
            AddSocialPageItem(last, *rec, true);
            CheckSocialItemStatus();
        } else if (ezGetUIStageStatus()) {
            ShowSocialPageItems();
        }
        if (g_mGesture) {
            const auto rows = static_cast<int32_t>(g_mSocialItems.size());
            // Handles the moment the list fills the page. With 9 lines and 8 rows counted, a ninth
            // friend raises the total to 9 and switches the row listeners on, but dragging stays
            // off until a tenth row, since nine still fit. In other cases the update is left to
            // g_bNeedUpdateList.
            if (g_iTotalListItems < g_iPageListLines && rows >= g_iPageListLines) {
                g_iTotalListItems = rows;
                SetSocialItemsListen(true, 0);
                SetGestureListen(rows >= g_iPageListLines + 1);
            } else {
                g_bNeedUpdateList = true;
            }
        }
    }
    auto lobby = ezGetInterface("LobbyUI");
    // An open profile card is asked for again, but only if the new friend is in the list of the
    // current page.
    if (ezGetMainLoop() && lobby && CallLobby(*this, "GetNowWorkName").toString() == "Profile" &&
        ListHolds(rec->iHstID))
        CallLobby(*this, "GetWebProfileData", {rt::Value("Social"), rt::Value(rec->iHstID), rt::Value(-1)});
}

// Removes the friend's record, rebuilds the friend page and moves an open profile card on to the
// friend who took the removed one's place.
void SocialUI::Pkt_MAH2GCT_NTF_MOBILE_DEL_FRIEND_FINISH_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader f(mPktObj, [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); });
    if (f.Int("result") != 0) {
        Box("Normal", Lang("SocialMsg0"));
        return;
    }
    const auto id = f.Id("id");
    if (!id) return;
    const int32_t p = IndexOf(g_mFriendData, *id);
    if (p >= 0) g_mFriendData.erase(g_mFriendData.begin() + p);
    const bool onProfile = ezGetMainLoop() && ezGetInterface("LobbyUI") &&
                           CallLobby(*this, "GetNowWorkName").toString() == "Profile";
    if (g_iSocialIndex == 0) {
        // After the erase, index p holds the record that followed. Of 5 friends, removing row 2
        // leaves the old row 3 at index 2; removing row 4 leaves nothing at index 4, so there is
        // no next. An id that was not found gives p = -1 and also no next.
        const bool next = p >= 0 && static_cast<size_t>(p) < g_mFriendData.size();
        ShowSocialPageItems();
        if (next) {
            // Rebuilding the rows cleared the selection, so it is set again afterwards.
            g_iListSelectItem = p;
            SetListSelectItem(0, p);
            auto layer = Part("SocialUI_mc.OrbSocialPage_mc.ListLayer_mc");
            auto area = Part("SocialUI_mc.OrbSocialPage_mc.DragArea_mc");
            if (layer && g_iTotalListItems > g_iPageListLines) {
                // The lowest position is where the end of the list meets the end of the drag area.
                // With a start of 40, a row step of 50 and p = 3, row 3 would go to the top at
                // -110. If the layer is 550 high and the area 450, the limit is -60, and the
                // larger value, -60, is used so that no gap opens below the last row.
                const double lowest = -(layer->height() - g_iPageListStartPosY - (area ? area->height() : 0));
                layer->setY(std::max(g_iPageListStartPosY - p * g_iListMoveHeight, lowest));
                CheckSocialItemStatus();
                SetListListen(true);
            }
        }
        if (onProfile) {
            if (next) {
                CallLobby(*this, "GetWebProfileData",
                          {rt::Value("Social"), rt::Value(g_mFriendData[p]->iHstID), rt::Value(2)});
            } else {
                // The removed friend was the last in the list or was not in it, so the card has
                // nobody to move on to and is closed.
                CallLobby(*this, "LeaveProfileUI");
            }
        }
    } else if ((g_iSocialIndex == 1 || g_iSocialIndex == 2) && onProfile && ListHolds(*id)) {
        CallLobby(*this, "GetWebProfileData", {rt::Value("Social"), rt::Value(*id), rt::Value(-1)});
    }
}

}  // namespace lobby_screens
