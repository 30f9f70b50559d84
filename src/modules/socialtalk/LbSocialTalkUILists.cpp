// The friend list (talk page) and the guild member list (guild page): paged intake from the
// list replies, rows, sorting, the drag-and-throw scroller and the row click.
#include <algorithm>
#include <cmath>

#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/SocialData/SocialEntry.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/anim/Ease.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

using gameLibs::SocialData::iFriendParam;
using gameLibs::SocialData::iGuildParam;
using MobileLobby::LobbyData::PlayerParam;
using MobileLobby::LobbyData::SocialData::SocialEntry;

namespace {

// The built-in status names, joined by "&": code N is entry N (1-based).
constexpr std::string_view SocialMsg24 =
    "ออกจากระบบ&ล็อบบี้มาจง&เล่นมาจง&ล็อบบี้บิ๊กทู&เล่นบิ๊กทู&ล็อบบี้สล็อต&เล่นสล็อต&ล็อบบี้ไฮโล&"
    "เล่นไฮโล&ล็อบบี้ยิงปลา&ล็อบบี้โป๊กเกอร์&เล่นโป๊กเกอร์&大廳&遊戲中&象棋大廳&象棋遊戲中&"
    "暗棋大廳&暗棋遊戲中&麻將大廳&麻將遊戲中&水果盤大廳&水果盤遊戲中&龍虎大廳&龍虎遊戲中&"
    "ล็อบบี้แข่งม้า&เล่นแข่งม้า&百家樂大廳&百家樂遊戲中&骰寶大廳&骰寶遊戲中&捕魚大廳&捕魚遊戲中&"
    "拉霸大廳&拉霸遊戲中&賓果大廳&賓果遊戲中&刮刮樂大廳&刮刮樂遊戲中&彈珠大廳&彈珠遊戲中&"
    "41&42&43&44&45&46&47&48&49&50&51&52&53&54";

std::string Digits(int64_t v) { return std::to_string(v); }

// The field a sort key compares.
double SortValue(const rt::Object& r, int32_t iKey) {
    // Fields are read by property name, which lets one function serve both friend and guild
    // records.
    auto num = [&](std::string_view field) { return r.getProperty(field).toDouble(); };
    switch (iKey) {
        case 0:
            return num("iSortNo");
        case 1:
        case 4:
            return num("iLevel");
        case 2:
            return num("iCoin");
        case 3:
            return num("iLoginTime");
        default:
            // An unknown key makes every record equal, and the stable sort in DoSocialSort then
            // leaves the order as it was.
            return 0;
    }
}

}  // namespace

std::vector<std::string> LbSocialTalkUI::StatusNames() {
    // The empty first entry shifts the names so that code N can be used directly as the index:
    // "A&B" gives "", "A", "B", and code 1 is "A".
    std::vector<std::string> out = {""};
    std::string_view rest = SocialMsg24;
    for (size_t at = rest.find('&'); ; at = rest.find('&')) {
        // On the last name find returns npos, so substr takes everything that is left. The break
        // has to come after this line or the last name would be lost.
        out.emplace_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest = rest.substr(at + 1);
    }
    return out;
}

std::string LbSocialTalkUI::GetLoginTime(int64_t iMinutes) {
    return SocialEntry::LoginTimeText(iMinutes);
}

// ---- intake -----------------------------------------------------------------------------------

void LbSocialTalkUI::setFriendListNew(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r = Read(mPktObj);
    // A reply that arrives after the player has left the talk page is dropped whole: neither the
    // total nor the records are kept, and only the spinner is stopped.
    if (g_iSocialIndex != 0) {
        ShowSpinner(false);
        return;
    }
    g_getFriendListBo = true;
    g_iFriendMax = r.Int("total");
    if (SubPage("mcTalk") == 1)
        if (auto count = Part<rt::TextField>("mcTalk.txtPeopleCount"))
            count->setText("(" + Digits(g_iFriendMax) + "คน)");
    const int64_t own = OwnID();
    std::vector<std::shared_ptr<rt::Object>> records;
    for (const rt::Json& entry : r.Array("friends")) {
        if (!entry.is_object()) continue;
        auto rec = iFriendParam::FromEntry(entry);
        // The player is never part of the own friend list.
        if (rec->iHstID == own) continue;
        // iSortNo is what sort key 0 compares, so sorting by that key groups friends by their
        // "game1" value.
        rec->iSortNo = static_cast<int32_t>(SocialEntry::Int(entry, "game1"));
        records.push_back(rec);
    }
    // The records of each page are handed on with the page number and the final flag. Drawing
    // waits until the final page is in.
    RevSocialPageData("Friend", records, r.Int32("no"), r.Flag("final"));
    ShowSpinner(false);
}

void LbSocialTalkUI::setGuildListNew(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r = Read(mPktObj);
    ShowSpinner(false);
    g_getGuildListBo = true;
    g_iTotalGuildMember = r.Int("total");
    if (g_iTotalGuildMember == 0) {
        // No members: the player has no guild.
        if (CurrentPage() == 1) GoSubPage("mcGuild", 1);
        return;
    }
    const int64_t own = OwnID();
    std::vector<std::shared_ptr<rt::Object>> records;
    for (const rt::Json& entry : r.Array("member")) {
        if (!entry.is_object()) continue;
        auto rec = iGuildParam::FromEntry(entry);
        rec->iSortNo = static_cast<int32_t>(SocialEntry::Int(entry, "game1"));
        // The player's own title is taken before the page check below, so it is refreshed even
        // when the member list is not open.
        if (rec->iHstID == own) g_Guild_Member_Title = rec->sPostName;
        records.push_back(rec);
    }
    // Unless the member list is showing, the records are discarded here and do not count as a
    // received page.
    if (g_iSocialIndex != 1 || SubPage("mcGuild") != 2) return;
    if (auto count = Part<rt::TextField>("mcGuild.txtGuildPeopleCount"))
        count->setText("(" + Digits(g_iTotalGuildMember) + "คน)");
    const bool bFinal = r.Flag("final");
    RevSocialPageData("Guild", records, r.Int32("no"), bFinal);
    // RevSocialPageData only clears the rows for the "Guild" label. This sort, by key 0 and
    // descending, is what draws the member list.
    if (bFinal) DoSocialSort(0, false);
}

// Collects the pages of one list and starts the drawing step on the final one. The label picks
// both the counter and the target list, so it must match the type of the records.
void LbSocialTalkUI::RevSocialPageData(const std::string& sLabel,
                                       const std::vector<std::shared_ptr<rt::Object>>& aRecords,
                                       int32_t iPageNo, bool bFinal) {
    const bool bFriend = sLabel == "Friend";
    int32_t& count = bFriend ? g_iFriendDataCount : g_iGuildDataCount;
    // Guards against a page delivered twice. With the count at 0, page 1 is accepted and the count
    // becomes 1; a second page 1 then fails 1 < 1 and is logged and dropped.
    if (count < iPageNo) {
        for (const auto& rec : aRecords) {
            if (bFriend) {
                // A record of the wrong type fails the cast and is left out. The stored lists
                // therefore hold no null pointers, which the sort and the row click depend on.
                if (auto f = std::dynamic_pointer_cast<iFriendParam>(rec)) g_mFriendData.push_back(f);
            } else if (auto g = std::dynamic_pointer_cast<iGuildParam>(rec)) {
                g_mGuildData.push_back(g);
            }
        }
        ++count;
    } else {
        Line("Proc == RevSocialPageData : Drop " + sLabel + " page " + std::to_string(iPageNo));
    }
    // Checked outside the branch above, so a final page that was dropped as a repeat still redraws
    // the list and stops the spinner.
    if (bFinal) {
        SetSocialPageStatus(true, sLabel);
        ShowSpinner(false);
    }
}

// Returns the records in stored order. Row i must show record i, because onSocialItemClick uses
// the row's number as an index into the same list. Any index other than 0 or 1 gives an empty
// result.
std::vector<std::shared_ptr<rt::Object>> LbSocialTalkUI::CurrentRecords() const {
    std::vector<std::shared_ptr<rt::Object>> out;
    if (g_iSocialIndex == 0) out.assign(g_mFriendData.begin(), g_mFriendData.end());
    if (g_iSocialIndex == 1) out.assign(g_mGuildData.begin(), g_mGuildData.end());
    return out;
}

// The scroller's handlers look the panel up anew each time, so they follow g_iSocialIndex instead
// of keeping a pointer to a panel.
std::shared_ptr<rt::MovieClip> LbSocialTalkUI::ListPanel() const {
    if (g_iSocialIndex == 0) return Part("mcTalk.OrbSocialPage_mc");
    if (g_iSocialIndex == 1) return Part("mcGuild.OrbSocialPage_mc");
    if (g_iSocialIndex == 2) return Part("mcMessage");
    return nullptr;
}

// ---- drawing ----------------------------------------------------------------------------------

void LbSocialTalkUI::SetSocialPageStatus(bool bShow, const std::string& sLabel) {
    if (!bShow) return;
    try {
        // The sort buttons are off while rows are being replaced and come back once the friend
        // list is drawn. Taking the listeners away first also keeps them from being added twice.
        if (g_iSocialIndex == 0) SetSocialPageBtnListen(false);
        RemoveSocialPageItems();
        // Friend records are drawn only while the talk page is current; for other labels or pages
        // the rows have just been cleared and nothing replaces them here.
        if (sLabel == "Friend" && g_iSocialIndex == 0) {
            // The conversation list is on: the records wait undrawn.
            if (SubPage("mcTalk") == 2) return;
            ShowSocialPageItems(CurrentRecords());
            SetSocialPageBtnListen(true);
            if (auto level = Part("mcTalk.OrbSocialPage_mc.Fun1_mc")) level->setVisible(true);
        }
        if (g_iSocialIndex == 0)
            if (auto panel = Part("mcTalk.OrbSocialPage_mc")) panel->setVisible(true);
    } catch (const std::exception& e) {
        Line("Proc == SetSocialPageStatus Error : " + std::string(e.what()));
    }
}

void LbSocialTalkUI::ShowSocialPageItems(const std::vector<std::shared_ptr<rt::Object>>& aRecords) {
    // Row numbers point to other records after a redraw, so an earlier selection no longer means
    // anything.
    g_iListSelectItem = -1;
    RemoveSocialPageItems();
    for (size_t i = 0; i < aRecords.size(); ++i)
        AddSocialPageItem(static_cast<int32_t>(i), aRecords[i]);
    // The height of the first row is taken as the pitch of the whole list. With no first row, no
    // scroller is set up.
    if (!g_mSocialItems.empty() && g_mSocialItems[0])
        SetListGesture(g_mSocialItems[0]->height(), static_cast<int32_t>(g_mSocialItems.size()));
}

// Fills slot iIndex, building the row if the slot is empty and reusing it otherwise. If the row
// cannot be built the slot stays null, which is why the other methods test each slot.
void LbSocialTalkUI::AddSocialPageItem(int32_t iIndex, const std::shared_ptr<rt::Object>& mRecord) {
    if (!mRecord) return;
    const auto at = static_cast<size_t>(iIndex);
    if (g_mSocialItems.size() <= at) g_mSocialItems.resize(at + 1);
    auto& row = g_mSocialItems[at];
    if (!row) {
        auto domain = rt::ApplicationDomain::current();
        if (!domain || !domain->hasDefinition(kListItemSymbol)) return;
        row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kListItemSymbol));
        if (!row) return;
        // Makes the row itself the target of a click. Otherwise the target could be an inner field
        // such as "Nickname_txt", from whose name onSocialItemClick would read number 0.
        row->setMouseChildren(false);
    }
    // The row joins a layer only when its own list is the open subpage. Without a layer it is
    // still filled and kept in g_mSocialItems, merely not shown.
    std::shared_ptr<rt::MovieClip> layer;
    if (g_iSocialIndex == 0 && SubPage("mcTalk") == 1)
        layer = Part("mcTalk.OrbSocialPage_mc.ListLayer_mc");
    if (g_iSocialIndex == 1 && SubPage("mcGuild") == 2)
        layer = Part("mcGuild.OrbSocialPage_mc.ListLayer_mc");
    if (layer) layer->addChild(row);
    // Rows are stacked by index at their own height: with a height of 30, row 4 goes to y = 120.
    row->setY(iIndex * row->height());
    // onSocialItemClick reads the number after the underscore, so prefix and index have to stay in
    // this form.
    row->setName("btn_" + std::to_string(iIndex));
    auto text = [&](std::string_view part, const std::string& s) {
        if (auto f = row->childAs<rt::TextField>(part)) f->setText(s);
    };
    const std::string status = mRecord->getProperty("sStatus").toString();
    if (!status.empty() && std::all_of(status.begin(), status.end(), ::isdigit) &&
        status.size() < 4) {
        // At most three digits get this far, so stoul cannot overflow. A code beyond the end of
        // g_sGame1List leaves the field as it was.
        const size_t code = std::stoul(status);
        if (code < g_sGame1List.size()) text("Status_txt", g_sGame1List[code]);
    }
    text("Nickname_txt", mRecord->getProperty("sName").toString());
    // The same field shows the post name in the guild list and the level in the friend list.
    text("Level_txt", g_iSocialIndex == 1 ? mRecord->getProperty("sPostName").toString()
                                          : Digits(mRecord->getProperty("iLevel").toInt()));
    text("Coin_txt", Digits(static_cast<int64_t>(mRecord->getProperty("iCoin").toDouble())));
    text("Time_txt",
         GetLoginTime(static_cast<int64_t>(mRecord->getProperty("iLoginTime").toDouble())));
}

void LbSocialTalkUI::RemoveSocialPageItems() {
    // The scroller acts on the layer that holds these rows, so it is taken down before they are
    // removed.
    ReleaseListGesture();
    for (auto& row : g_mSocialItems) {
        if (!row) continue;
        row->setMouseEnabled(false);
        if (row->parent()) row->parent()->removeChild(row.get());
    }
    g_mSocialItems.clear();
}

// ---- sorting ----------------------------------------------------------------------------------

void LbSocialTalkUI::DoSocialSort(int32_t iKey, bool bAscending) {
    auto sortBy = [&](auto& list) {
        // The sort is stable, so ties keep their previous order: sorting by coins and then by
        // level leaves equal levels ordered by coins. Strict comparison in both directions is
        // needed, as std::stable_sort requires it.
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            const double va = SortValue(*a, iKey), vb = SortValue(*b, iKey);
            return bAscending ? va < vb : va > vb;
        });
    };
    if (iKey == 1) {
        sortBy(g_mFriendData);
    } else if (iKey == 4) {
        sortBy(g_mGuildData);
    } else if (g_iSocialIndex == 0) {
        sortBy(g_mFriendData);
    } else if (g_iSocialIndex == 1) {
        sortBy(g_mGuildData);
    }
    // The redraw is not optional: clicks use row numbers as list indexes, and old rows would open
    // the wrong records after a sort.
    ShowSocialPageItems(CurrentRecords());
}

// Besides adding or removing the click listener, this puts each sort button back to frame 1, its
// state with no sort direction.
void LbSocialTalkUI::SetSocialPageBtnListen(bool bAdd) {
    for (int32_t i = 0; i < g_iSocialPageBtnMax; ++i) {
        auto btn = Part("mcTalk.OrbSocialPage_mc.Fun" + std::to_string(i) + "_mc");
        if (!btn) continue;
        btn->gotoAndStop(rt::Value(1));
        ezSetUIMCListen(bAdd, *btn, rt::MouseEvent::CLICK,
                        rt::Listener(this, &LbSocialTalkUI::onSocialPageBtnClick), bAdd);
    }
}

// Resets the other buttons so that only the chosen one shows a direction.
void LbSocialTalkUI::SetSocialBtnSelect(int32_t iIndex) {
    for (int32_t i = 0; i < g_iSocialPageBtnMax; ++i)
        if (i != iIndex)
            if (auto btn = Part("mcTalk.OrbSocialPage_mc.Fun" + std::to_string(i) + "_mc"))
                btn->gotoAndStop(rt::Value(1));
}

void LbSocialTalkUI::onSocialPageBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!btn) return;
    const std::string& name = btn->name();
    if (name.size() < 6 || name.rfind("Fun", 0) != 0) return;
    // atoi stops at the underscore: "Fun2_mc" leaves "2_mc" and gives 2. The number is passed on
    // as the sort key.
    const int32_t index = std::atoi(name.substr(3).c_str());
    CallShell("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
    // The button's frame is the only record of the direction: 2 means ascending, 3 descending. A
    // click on frame 1 or 3 sorts ascending, a click on 2 turns it round. The other buttons need
    // no reset in that case, as the click that led to frame 2 already did it.
    if (btn->currentFrame() == 2) {
        DoSocialSort(index, false);
        btn->gotoAndStop(rt::Value(3));
    } else {
        DoSocialSort(index, true);
        btn->gotoAndStop(rt::Value(2));
        SetSocialBtnSelect(index);
    }
}

// ---- the scroller -----------------------------------------------------------------------------

LbSocialTalkUI::Throw LbSocialTalkUI::ThrowOf(double iY, double iOffset, double iSeconds,
                                              double iPitch, double iTop, double iBottom) {
    // Works out how far a released list glides on. The sign of iOffset gives the direction, and
    // the target never passes the limit on that side. It only computes; onListMoveEnd runs the
    // tween.
    Throw out;
    // A drag of more than 0.4 seconds, or one without a direction, does not glide, and the default
    // Throw is returned.
    if (iSeconds > 0.4 || iOffset == 0) return out;
    const int32_t rows = iSeconds <= 0.2 ? 10 : 5;
    out.bThrow = true;
    // With y -1000, pitch 30, a bottom of -2000 and an upward drag of 0.15 seconds, the target is
    // -1000 - 10 * 30 = -1300.
    out.iTarget = iOffset > 0 ? std::min(iY + rows * iPitch, iTop)
                              : std::max(iY - rows * iPitch, iBottom);
    out.iSeconds = rows == 10 ? 1 : 2;
    // Short ways are covered quickly. From y -100 with pitch 30 and top 54, a fast downward throw
    // wants 200 but is held at 54; that is 154, less than 9 * 30 = 270, so it takes 0.3 seconds.
    // The 300 of the case above keeps its full second.
    if (std::abs(out.iTarget - iY) < 9 * iPitch) out.iSeconds = 0.3;
    return out;
}

void LbSocialTalkUI::SetListGesture(double iHeight, int32_t iCount) {
    // Ends the previous gesture first, so its listeners do not stay active beside the new ones.
    ReleaseListGesture();
    g_iTotalListItems = iCount;
    // This pitch sets the length of a throw in onListMoveEnd and the row numbers in
    // CheckSocialItemStatus.
    g_iListMoveHeight = iHeight;
    auto panel = ListPanel();
    auto layer = panel ? panel->childAs<rt::MovieClip>("ListLayer_mc") : nullptr;
    if (!layer) return;
    if (g_iSocialIndex == 2) {
        // The rank page's second header row pushes its list down.
        const bool bSecondRow = g_rankShowPage == 1;
        g_iListStartPosY = bSecondRow ? 78 : 55;
        for (std::string_view part : {"ListMask_mc", "DragArea_mc"}) {
            if (auto area = panel->childAs<rt::DisplayObject>(part)) {
                // Position and height change together so that the lower edge stays put: 79 + 232
                // and 54 + 257 are both 311.
                area->setY(bSecondRow ? 79 : 54);
                area->setHeight(bSecondRow ? 232 : 257);
            }
        }
        layer->setY(g_iListStartPosY);
    } else {
        g_iListStartPosY = g_iPageListStartPosY;
        layer->setY(g_iListStartPosY);
        SetSocialItemsListen(true, 0);
    }
    g_mGesture = std::make_shared<rt::TransformGesture>(layer);
    // A short list does not move at all.
    if (iCount >= g_iPageListLines) SetTouchGestureListener(true);
}

// Adds and removes the same three listeners through one path, so what was added is also what gets
// removed. Does nothing without a gesture.
void LbSocialTalkUI::SetTouchGestureListener(bool bAdd) {
    if (!g_mGesture) return;
    ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_BEGAN,
                     rt::Listener(this, &LbSocialTalkUI::onListMoveBegan), "g_mGesture");
    ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_CHANGED,
                     rt::Listener(this, &LbSocialTalkUI::onListMoveChanged), "g_mGesture");
    ezSetUIObjListen(bAdd, *g_mGesture, rt::GestureEvent::GESTURE_ENDED,
                     rt::Listener(this, &LbSocialTalkUI::onListMoveEnd), "g_mGesture");
}

// May be called repeatedly, since it returns at once when no gesture exists. The listeners go
// before dispose, while the gesture object is still there to take them off.
void LbSocialTalkUI::ReleaseListGesture() {
    if (!g_mGesture) return;
    SetTouchGestureListener(false);
    g_mGesture->dispose();
    g_mGesture.reset();
}

void LbSocialTalkUI::onListMoveBegan(rt::Event& e) {
    auto* g = e.as<rt::GestureEvent>();
    auto panel = ListPanel();
    auto layer = panel ? panel->childAs<rt::MovieClip>("ListLayer_mc") : nullptr;
    auto area = panel ? panel->childAs<rt::DisplayObject>("DragArea_mc") : nullptr;
    if (!g || !layer) return;
    // Turns the rows' mouse off for the drag and also stops a running throw. It has to come before
    // the reads below, so that the layer's y is no longer being changed by the tween.
    SetListListen(false);
    g_iListMoveBeganT = rt::EventLoop::current().getTimer();
    // Kept until the drag ends, when ThrowOf uses its sign as the direction.
    g_iListDirectPosY = g->offsetY;
    g_iListPrevPosY = layer->y();
    const double areaH = area ? area->height() : 0;
    // The y at which the layer's end meets the end of the drag area. With start 54, area height
    // 257 and layer height 600 it is 54 + 257 - 600 = -289.
    const double low = g_iListStartPosY + areaH - layer->height();
    const double x = area ? area->x() : layer->x();
    // The rectangle limits the layer's own position: width 0 allows vertical movement only, and in
    // the example y runs from -289 over 343 to 54. Using min and abs keeps the rectangle valid
    // when the layer is shorter than the area and low lies below the start.
    layer->startDrag(false, rt::Rectangle{x, std::min(low, g_iListStartPosY), 0,
                                          std::abs(g_iListStartPosY - low)});
}

void LbSocialTalkUI::onListMoveChanged(rt::Event&) {}

void LbSocialTalkUI::onListMoveEnd(rt::Event&) {
    auto panel = ListPanel();
    auto layer = panel ? panel->childAs<rt::MovieClip>("ListLayer_mc") : nullptr;
    auto area = panel ? panel->childAs<rt::DisplayObject>("DragArea_mc") : nullptr;
    if (!layer) return;
    layer->stopDrag();
    if (listThrow_) listThrow_->kill();
    // Only the friend list attaches missing rows around the new position.
    if (g_iSocialIndex == 0) CheckSocialItemStatus();
    // The timer counts in milliseconds, while ThrowOf expects seconds.
    const double seconds =
        static_cast<double>(rt::EventLoop::current().getTimer() - g_iListMoveBeganT) / 1000.0;
    const double areaH = area ? area->height() : 0;
    const Throw t = ThrowOf(layer->y(), g_iListDirectPosY, seconds, g_iListMoveHeight,
                            g_iListStartPosY, g_iListStartPosY + areaH - layer->height());
    if (!t.bThrow) {
        // The rows stay off for another 0.3 seconds, so letting go of the list is not taken for a
        // click on a row.
        rt::Tween::delayedCall(0.3, [this] { SetListListen(true); }, {}, Owner());
        return;
    }
    rt::TweenOptions o;
    o.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out);
    o.owner = Owner();
    // With a throw, the rows take clicks again only when the list has come to rest.
    o.onComplete = [this] { SetListListen(true); };
    // The handle is kept so that SetListListen can stop the glide when a new drag begins.
    listThrow_ = rt::Tween::to(layer, t.iSeconds, {{"y", t.iTarget}}, o);
}

// Common switch for the rows of whichever list is current. It ends a throw in either direction, so
// calling it while the list glides stops the list where it is.
void LbSocialTalkUI::SetListListen(bool bEnable) {
    if (listThrow_) {
        listThrow_->kill();
        listThrow_.reset();
    }
    if (g_iSocialIndex == 2) {
        SetRankItemsListen(bEnable, 0);
        return;
    }
    SetSocialItemsListen(bEnable, 0);
}

void LbSocialTalkUI::SetSocialItemsListen(bool bEnable, int32_t iFirst) {
    for (size_t i = static_cast<size_t>(std::max(0, iFirst)); i < g_mSocialItems.size(); ++i) {
        if (!g_mSocialItems[i]) {
            Line("Proc == SetSocialItemsListen : No Item " + std::to_string(i));
            continue;
        }
        g_mSocialItems[i]->setMouseEnabled(bEnable);
    }
}

void LbSocialTalkUI::SetRankItemsListen(bool bEnable, int32_t iFirst) {
    auto layer = Part("mcMessage.ListLayer_mc");
    if (!layer) return;
    // Rank rows are found by name, counting up until a number is missing. The names must be
    // consecutive, as rows after a gap would not be reached.
    for (int32_t i = std::max(0, iFirst);; ++i) {
        auto row = layer->childAs<rt::DisplayObject>("RankDataItem_" + std::to_string(i));
        if (!row) break;
        if (auto* item = dynamic_cast<rt::InteractiveObject*>(row.get())) item->setMouseEnabled(bEnable);
    }
}

// Puts friend rows near the visible part back on the layer if they have no parent. It never takes
// rows off.
void LbSocialTalkUI::CheckSocialItemStatus() {
    auto layer = Part("mcTalk.OrbSocialPage_mc.ListLayer_mc");
    if (!layer || g_iListMoveHeight <= 0) return;
    // Turns the scroll distance into a row number. With a start of 54, pitch 30 and y at -40, the
    // quotient -94 / 30 is about -3.13, floor makes it -4, and k is 4. The guard above keeps the
    // pitch from being zero.
    const auto k = static_cast<int32_t>(
        std::abs(std::floor((layer->y() - g_iPageListStartPosY) / g_iListMoveHeight)));
    const int32_t last = std::min(static_cast<int32_t>(g_mSocialItems.size()), k + g_iSocialCheckCount);
    // The range begins g_iSocialShowCount rows before k and ends g_iSocialCheckCount after it, cut
    // to the existing rows at both ends.
    for (int32_t i = std::max(0, k - g_iSocialShowCount); i < last; ++i) {
        auto& row = g_mSocialItems[static_cast<size_t>(i)];
        if (!row) continue;
        if (!row->parent()) layer->addChild(row);
        row->setCacheAsBitmap(true);
    }
}

// ---- the row click ----------------------------------------------------------------------------

void LbSocialTalkUI::onSocialItemClick(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    const std::string& name = target->name();
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return;
    // Takes the number after the first underscore, so "btn_7" selects row 7.
    const int32_t index = std::atoi(name.substr(cut + 1).c_str());
    g_iListSelectItem = index;
    CallShell("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
    if (g_iSocialIndex == 0) {
        // The list may be shorter than the number suggests, so it is checked before the record is
        // read. g_iListSelectItem has already been set by then.
        if (index < 0 || static_cast<size_t>(index) >= g_mFriendData.size()) return;
        const auto& rec = *g_mFriendData[static_cast<size_t>(index)];
        g_hstName = rec.sName;
        // A friend's voice number of 0 is replaced by 1000; the guild branch below stores the
        // number unchanged.
        g_VoiceNo = rec.VoiceNo == 0 ? 1000 : rec.VoiceNo;
        g_selectPictype = rec.pic_type;
        g_selectFacebook = rec.facebook_id;
        // The selected friend's details are stored before this check, but the info window opens,
        // and g_iHstID changes, only on subpage 1.
        if (SubPage("mcTalk") != 1) return;
        auto panel = Part("mcTalk.mcPlayerInfo");
        if (!panel) return;
        panel->gotoAndStop(rt::Value(2));
        panel->setVisible(true);
        if (auto inv = panel->childAs<rt::MovieClip>("mcInfoWindowInvFriend"))
            inv->gotoAndStop(rt::Value(2));
        if (auto talk = panel->childAs<rt::MovieClip>("mcInfoWindowTalk"))
            talk->gotoAndStop(rt::Value(1));
        if (auto field = panel->childAs<rt::TextField>("txtName")) field->setText(g_hstName);
        g_iHstID = rec.iHstID;
        LoadMyPic(g_iHstID);
    } else if (g_iSocialIndex == 1) {
        // For a guild member the click only stores the selection; no window is opened here.
        if (index < 0 || static_cast<size_t>(index) >= g_mGuildData.size()) return;
        const auto& rec = *g_mGuildData[static_cast<size_t>(index)];
        g_hstName = rec.sName;
        g_VoiceNo = rec.VoiceNo;
        g_selectPictype = rec.pic_type;
        g_selectFacebook = rec.facebook_id;
    } else if (g_iSocialIndex == 2) {
        strtLoadingTime();
        auto* row = dynamic_cast<rt::DisplayObjectContainer*>(target);
        // The rank page does not go through a record list here: the nickname is read from the
        // clicked row's text and used to ask for that player's details. An empty name sends no
        // request.
        auto nick = row ? row->childAs<rt::TextField>("Nickname_txt") : nullptr;
        if (nick && !nick->text().empty())
            Pkt_GCT2GWY_REQ_COMMUNITY_LIST_PLAYER_INFO("PLAYER_INFO", {nick->text()});
    }
}

}  // namespace modules::socialtalk
