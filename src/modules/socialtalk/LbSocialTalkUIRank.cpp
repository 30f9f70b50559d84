// The rank page: nine game tabs, up to four board titles per tab, the board asked for by its
// number in the shared table, and the reply drawn as one row per player in the board's look.
#include <charconv>
#include <initializer_list>

#include "OrbAPI/RankBoards.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

using gameLibs::SocialData::RankParam;

namespace {

// Runs the rank page from the choice of a board to its drawn rows. Choosing a tab or title builds
// a board name, AskRankBoard turns it into a number, stores that in g_RankSelectIndex and sends
// the request. The reply is turned into display texts, kept per board in g_mRankData and drawn by
// ShowRankPageItems. RankHeaderLook and RankRowLook decide from the board number which frames and
// fields are used. Rows are drawn only while page 3 is open and g_iSocialIndex is 2, which
// EnterRankPage sets up.
constexpr std::string_view kJackpotTitle = "ผู้ชนะJP";
constexpr std::string_view kRowPrefix = "RankDataItem_";
constexpr double kRankRowHeight = 24;

bool In(int32_t iBoard, std::initializer_list<int32_t> aBoards) {
    for (int32_t b : aBoards)
        if (b == iBoard) return true;
    return false;
}

bool InRange(int32_t iBoard, int32_t iFrom, int32_t iTo) { return iBoard >= iFrom && iBoard <= iTo; }

// A number of the reply as plain decimal text: integers exactly, reals without an exponent.
std::string PlainNumber(const rt::Json& v) {
    // Unsigned values are read separately because one above 9223372036854775807 does not fit
    // int64_t.
    if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<uint64_t>())
                                                             : std::to_string(v.get<int64_t>());
    if (v.is_number_float()) {
        // Without an exponent the largest double needs 309 digits, so 400 characters are enough.
        // With no precision given, to_chars writes the shortest digits that read back to the same
        // value, so 1234.5 stays "1234.5".
        char buf[400];
        const auto res = std::to_chars(buf, buf + sizeof buf, v.get<double>(), std::chars_format::fixed);
        return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string();
    }
    // Text is passed on unchanged; null, booleans, arrays and objects become empty text, which
    // leaves the field of the row blank.
    if (v.is_string()) return v.get<std::string>();
    return {};
}

}  // namespace

// Puts a comma between groups of three digits. The minus sign is taken off first so that it is not
// counted as a digit: "-123456" becomes "-123,456" and not "-,123,456".
std::string LbSocialTalkUI::coinAddTS(std::string_view sText) {
    const bool bMinus = !sText.empty() && sText.front() == '-';
    if (bMinus) sText.remove_prefix(1);
    // Only the integer part is grouped; a fraction keeps its digits after the point.
    const size_t point = sText.find('.');
    const std::string_view whole = sText.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : sText.substr(point);
    std::string out;
    // The first group holds the digits left over: "1234567" has seven, so lead is 1 and the result
    // is "1,234,567". For six digits lead is 3. Empty text also gives 3, which is why the append
    // below limits it to the actual length.
    const size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    out.append(whole.substr(0, std::min(lead, whole.size())));
    for (size_t i = lead; i < whole.size(); i += 3) {
        out.push_back(',');
        out.append(whole.substr(i, 3));
    }
    out.append(fraction);
    return bMinus ? "-" + out : out;
}

// Returns the frame of the header strip mcMenu_0 for a board; 0 means that the board has no strip
// and it stays hidden.
int32_t LbSocialTalkUI::RankHeaderLook(int32_t iBoard) {
    if (iBoard == 81) return 1;
    if (iBoard == 34) return 2;
    if (In(iBoard, {6, 8, 15, 26, 36, 66, 86, 162, 163})) return 3;
    if (iBoard == 32) return 4;
    if (iBoard == 33) return 5;
    if (In(iBoard, {7, 16, 37, 45, 67})) return 6;
    if (In(iBoard, {9, 27})) return 7;
    return 0;
}

// Maps a board to the frame of its row clip and to the value shown in each text field. The first
// matching branch wins, and a board in no branch keeps the defaults of RankLook. The field names
// do not tell what they show: for board 10, Score_txt gets the time, Level_txt the amount and
// Coin_txt the level.
LbSocialTalkUI::RankLook LbSocialTalkUI::RankRowLook(int32_t iBoard) {
    using F = RankField;
    RankLook o;
    // Passing false for rank leaves Rank_txt unwritten, as for boards 47, 51, 82, 90 and 91. The
    // field names are kept as views, so they must be literals or other text that outlives the
    // look.
    auto set = [&](int32_t look, std::vector<std::pair<std::string_view, F>> fields, bool rank = true) {
        o.iLook = look;
        o.aFields = std::move(fields);
        o.bRankNumber = rank;
    };
    if (iBoard == 101) {
        set(1, {{"Coin_txt", F::Level}});
    } else if (In(iBoard, {6, 8, 15, 17, 26, 32, 33, 36, 39, 40, 44, 46, 48, 52, 55, 57, 60, 62, 66,
                           70, 72, 75, 78, 81, 97, 100, 102, 108, 114, 125, 130, 138, 139, 146, 150,
                           162, 163}) ||
               InRange(iBoard, 85, 89)) {
        set(1, {{"Coin_txt", F::Amount}});
    } else if (In(iBoard, {1, 2, 3, 31, 35, 38})) {
        set(2, {{"Score_txt", F::Score}, {"Coin_txt", F::Amount}});
    } else if (In(iBoard, {7, 16, 37, 42, 43, 45, 49, 56, 63, 67, 71, 147, 148, 149})) {
        set(2, {{"Score_txt", F::Time}, {"Coin_txt", F::Amount}});
    } else if (In(iBoard, {90, 91})) {
        set(2, {{"Score_txt", F::Time}, {"Coin_txt", F::Amount}}, false);
    } else if (In(iBoard, {34, 83})) {
        set(2, {{"Score_txt", F::Level}, {"Coin_txt", F::Amount}});
    } else if (iBoard == 65) {
        set(3, {{"Coin_txt", F::Amount}, {"Score_txt", F::Level}, {"Level_txt", F::Score}});
    } else if (In(iBoard, {10, 12})) {
        set(4, {{"Score_txt", F::Time}, {"Level_txt", F::Amount}, {"Coin_txt", F::Level}});
    } else if (iBoard == 47) {
        set(4, {{"Score_txt", F::Time}, {"Level_txt", F::Amount}, {"Coin_txt", F::Level}}, false);
    } else if (iBoard == 92) {
        set(4, {{"Score_txt", F::Time}, {"Level_txt", F::Amount}, {"Coin_txt", F::Score}});
    } else if (In(iBoard, {50, 54, 58, 64, 105, 106, 111, 112, 122, 124}) || InRange(iBoard, 93, 96) ||
               InRange(iBoard, 115, 120) || InRange(iBoard, 127, 129) || InRange(iBoard, 131, 136) ||
               InRange(iBoard, 140, 145) || InRange(iBoard, 151, 153)) {
        set(5, {{"Time_txt", F::Time}, {"Score_txt", F::Score}, {"Level_txt", F::Amount},
                {"Coin_txt", F::Level}});
    } else if (In(iBoard, {9, 27, 41, 53, 73, 74, 79, 80, 98, 99, 103, 104, 109, 110, 121, 123, 126})) {
        set(5, {{"Time_txt", F::Time}, {"Score_txt", F::Score}, {"Level_txt", F::Amount},
                {"Coin_txt", F::Bet}});
    } else if (In(iBoard, {51, 82})) {
        set(6, {{"Coin_txt", F::Amount}, {"Score_txt", F::Level}, {"Level_txt", F::Time}}, false);
    } else if (iBoard == 137) {
        set(7, {{"Score_txt", F::Score}, {"Coin_txt", F::Level}, {"Level_txt", F::Amount}});
    }
    return o;
}

// ---- choosing a board -------------------------------------------------------------------------

void LbSocialTalkUI::AskRankBoard(const std::string& sEntry) {
    const int32_t board = OrbAPI::RankBoardNumber(sEntry);
    if (board == 0) {
        Line("Proc == AskRankBoard : No Board " + sEntry);
        return;
    }
    g_RankSelectIndex = board;
    Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("RANK", board);
}

// Shows the tab as selected and lays out its title buttons, but asks for no board. iTab must
// already be within 0 to kRankTabCount - 1, because it indexes the name table directly; setSocail
// checks this and EnterRankPage passes 0.
void LbSocialTalkUI::SetRankTab(int32_t iTab) {
    const auto titles = OrbAPI::RankTabTitles(iTab);
    g_rankSeleName = std::string(OrbAPI::g_rankSeleNameAr[static_cast<size_t>(iTab)]);
    g_rankAr.assign(titles.begin(), titles.end());
    for (int32_t i = 0; i < OrbAPI::kRankTabCount; ++i)
        if (auto tab = Part("mcMessage.mcRank.TabList_mc.mc_social_" + std::to_string(i)))
            tab->gotoAndStop(rt::Value(i == iTab ? 2 : 1));
    for (int32_t k = 0; k < g_iSocialPageBtnMax; ++k) {
        auto btn = Part("mcMessage.mcRank.mcTitleBtn_" + std::to_string(k));
        if (!btn) continue;
        // Buttons beyond the tab's titles are hidden and their labels cleared. Button 0 starts as
        // the selected one, matching the callers, which ask for the first title.
        const bool bShown = static_cast<size_t>(k) < g_rankAr.size();
        btn->setVisible(bShown);
        btn->gotoAndStop(rt::Value(k == 0 ? 2 : 1));
        if (auto label = btn->childAs<rt::TextField>("label_txt"))
            label->setText(bShown ? g_rankAr[static_cast<size_t>(k)] : std::string());
    }
    // No tab has more than four titles, so the title row never shifts.
    for (std::string_view arrow : {"mcMessage.mcRank.btnLeft", "mcMessage.mcRank.btnRight"})
        if (auto a = Part(arrow)) a->setVisible(false);
}

void LbSocialTalkUI::EnterRankPage() {
    // Both values are needed for the reply: it is dropped unless the current page is 3, and its
    // rows are drawn only while this index is 2.
    g_iSocialIndex = 2;
    GoPage(3);
    for (std::string_view part : {"mcMessage.mcRank.mcMenu_0", "mcMessage.mcRank.mcMenu_1",
                                  "mcMessage.mcPlayerInfo"})
        if (auto clip = Part(part)) clip->setVisible(false);
    auto tabs = Part("mcMessage.mcRank.TabList_mc");
    auto view = Part("mcMessage.mcRank");
    if (tabs && view) {
        // The old tween is disposed of before it is replaced, so that it lets go of the tab list
        // before the new one takes up the same clips.
        if (g_mRankTabTween) g_mRankTabTween->Dispose(g_sUIName);
        g_mRankTabTween = std::make_unique<bc::VTweenList>([this](const std::string& l) { Line(l); });
        g_mRankTabTween->ListGestureInit(tabs, view, g_RankDragArea(),
                                         [this](const std::string& s) { SetRankPersonMoveListen(s); });
    }
    RemoveRankPageItems();
    g_rankSeleTitleName.clear();
    SetRankTab(0);
    AskRankBoard(g_rankSeleName + (g_rankAr.empty() ? std::string() : g_rankAr[0]));
    // The header strip is shown here before the reply arrives; ShowRankPageItems later hides it
    // again or moves it to the board's own frame.
    if (auto head = Part("mcMessage.mcRank.mcMenu_0")) head->setVisible(true);
}

// Switches to another tab and asks for its first board. Numbers out of range are ignored, and the
// old rows are removed at once, so the list stays empty until the reply comes.
void LbSocialTalkUI::setSocail(int32_t iTab) {
    if (iTab < 0 || iTab >= OrbAPI::kRankTabCount) return;
    RemoveRankPageItems();
    for (std::string_view part : {"mcMessage.mcRank.mcMenu_0", "mcMessage.mcRank.mcMenu_1"})
        if (auto clip = Part(part)) clip->setVisible(false);
    g_rankSeleTitleName.clear();
    SetRankTab(iTab);
    AskRankBoard(g_rankSeleName + (g_rankAr.empty() ? std::string() : g_rankAr[0]));
}

// iClick is the position of a title button within the current tab; a click beyond the tab's titles
// is ignored.
void LbSocialTalkUI::rankInit(int32_t iClick) {
    if (iClick < 0 || static_cast<size_t>(iClick) >= g_rankAr.size()) return;
    for (int32_t k = 0; k < g_iSocialPageBtnMax; ++k)
        if (auto btn = Part("mcMessage.mcRank.mcTitleBtn_" + std::to_string(k)))
            btn->gotoAndStop(rt::Value(k == iClick ? 2 : 1));
    RemoveRankPageItems();
    g_rankSeleTitleName.clear();
    const std::string& title = g_rankAr[static_cast<size_t>(iClick)];
    // g_rankSeleTitleName is filled only for the jackpot title and is empty for the others.
    if (title == kJackpotTitle) g_rankSeleTitleName = std::string(kJackpotTitle);
    AskRankBoard(g_rankSeleName + title);
}

// Opens the rank page from elsewhere, on the tab that belongs to sKey and, if iBoard is valid, on
// that board. Tab 0 needs no second step because EnterRankPage has already selected it.
void LbSocialTalkUI::rankChangePage(const std::string& sKey, int32_t iBoard) {
    if (!g_mcTalkMain) return;
    EnterRankPage();
    const int32_t tab = OrbAPI::RankTabOfGameType(sKey);
    if (tab != 0) setSocail(tab);
    // This has to follow the tab change, which sets g_RankSelectIndex to the tab's first board.
    // Number 0 is excluded because it stands for no board.
    if (iBoard > 0 && iBoard < OrbAPI::kRankBoardCount) {
        g_RankSelectIndex = iBoard;
        Pkt_GCT2SVR_REQ_MOBILE_SOCIAL_LIST_PL("RANK", iBoard);
    }
}

// ---- the reply and its rows -------------------------------------------------------------------

void LbSocialTalkUI::Pkt_GWY2GCT_RSP_MOBILE_RANK_LIST(const rt::Json& mPktObj) {
    if (CurrentPage() != 3) return;
    OrbAPI::PacketReader r = Read(mPktObj);
    const rt::Json payload = r.JsonText("rank_payload");
    if (!payload.is_object() || !payload.contains("players") || !payload["players"].is_array())
        throw std::runtime_error("rank_payload holds no players");
    std::vector<std::shared_ptr<RankParam>> rows;
    for (const rt::Json& entry : payload["players"]) {
        if (!entry.is_object() || !entry.contains("coin"))
            throw std::runtime_error("a player without coin");
        auto row = std::make_shared<RankParam>();
        const rt::Json& id = entry.value("id", rt::Json());
        // A missing or non-numeric id becomes 0 instead of rejecting the player; name and score
        // are treated as leniently, with empty text and 0.
        row->iHstID = id.is_number() ? id.get<int64_t>() : 0;
        row->sName = entry.value("name", rt::Json()).is_string() ? entry["name"].get<std::string>() : "";
        // Amounts are turned into grouped text here, once, so drawing only copies them: a coin of
        // 1234567 is stored as "1,234,567". Level and time stay ungrouped.
        row->iCoin = coinAddTS(PlainNumber(entry["coin"]));
        const rt::Json& score = entry.value("score", rt::Json());
        row->iScore = score.is_number() ? static_cast<int32_t>(score.get<int64_t>()) : 0;
        row->sLevel = PlainNumber(entry.value("level", rt::Json()));
        row->sTime = PlainNumber(entry.value("time", rt::Json()));
        if (entry.contains("bet_money")) row->bet_money = coinAddTS(PlainNumber(entry["bet_money"]));
        rows.push_back(row);
    }
    // The rows belong to the board selected now, whatever board the reply names.
    RevRankPageData(g_RankSelectIndex, rows);
    if (g_iSocialIndex == 2) SetRankPageStatus(true, g_RankSelectIndex);
}

void LbSocialTalkUI::RevRankPageData(int32_t iBoard, const std::vector<std::shared_ptr<RankParam>>& aRows) {
    g_mRankData[iBoard] = aRows;
}

// Replaces the drawn rows with those of one board. The old rows and both strips go first, so an
// empty list or a board without a header leaves nothing of the previous board on screen.
void LbSocialTalkUI::ShowRankPageItems(int32_t iBoard, const std::vector<std::shared_ptr<RankParam>>& aRows) {
    g_iListSelectItem = -1;
    RemoveRankPageItems();
    for (std::string_view part : {"mcMessage.mcRank.mcMenu_0", "mcMessage.mcRank.mcMenu_1"})
        if (auto clip = Part(part)) clip->setVisible(false);
    if (const int32_t head = RankHeaderLook(iBoard); head > 0)
        if (auto strip = Part("mcMessage.mcRank.mcMenu_0")) {
            strip->gotoAndStop(rt::Value(head));
            strip->setVisible(true);
        }
    auto layer = Part("mcMessage.ListLayer_mc");
    auto domain = rt::ApplicationDomain::current();
    if (!layer || !domain || !domain->hasDefinition(kRankItemSymbol)) return;
    const RankLook look = RankRowLook(iBoard);
    for (size_t i = 0; i < aRows.size(); ++i) {
        const RankParam& rec = *aRows[i];
        auto row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kRankItemSymbol));
        if (!row) continue;
        // The frame is chosen before the texts are written, because it decides which text fields
        // the row contains. A field that is not found is skipped.
        row->gotoAndStop(rt::Value(look.iLook));
        layer->addChild(row);
        row->setName(std::string(kRowPrefix) + std::to_string(i));
        // Rows are placed by their position in the list, 24 apart: the first at 0, the fourth at
        // 72.
        row->setY(static_cast<double>(i) * kRankRowHeight);
        auto text = [&](std::string_view part, const std::string& s) {
            if (auto f = row->childAs<rt::TextField>(part)) f->setText(s);
        };
        if (look.bRankNumber) text("Rank_txt", std::to_string(i + 1) + ".");
        text("Nickname_txt", rec.sName);
        for (const auto& [field, source] : look.aFields) {
            switch (source) {
                case RankField::Amount: text(field, rec.iCoin); break;
                case RankField::Score: text(field, std::to_string(rec.iScore)); break;
                case RankField::Level: text(field, rec.sLevel); break;
                case RankField::Time: text(field, rec.sTime); break;
                case RankField::Bet: text(field, rec.bet_money); break;
            }
        }
        // With the children off, a press on a text field is reported for the row itself.
        row->setMouseChildren(false);
        // Caching comes after the texts are set, so the bitmap does not have to be drawn again for
        // each of them.
        row->setCacheAsBitmap(true);
        g_mRankItems.push_back(row);
    }
    // The gesture is set only when rows exist, and it is given the number actually created, which
    // can be smaller than the number of records.
    if (!g_mRankItems.empty()) SetListGesture(kRankRowHeight, static_cast<int32_t>(g_mRankItems.size()));
}

// The gesture is released before the rows it moves are taken away. Each row is also removed from
// its parent, since clearing the list alone would leave it on screen. Calling this with no rows
// does no harm.
void LbSocialTalkUI::RemoveRankPageItems() {
    ReleaseListGesture();
    for (auto& row : g_mRankItems)
        if (row && row->parent()) row->parent()->removeChild(row.get());
    g_mRankItems.clear();
}

// iSlot selects the stored rows, while the look comes from g_RankSelectIndex, so the two should
// name the same board, as they do in the reply handler. A board without stored rows is drawn as an
// empty list.
void LbSocialTalkUI::SetRankPageStatus(bool bShow, int32_t iSlot) {
    if (!bShow || !ezGetMainLoop() || g_iSocialIndex != 2) return;
    const auto it = g_mRankData.find(iSlot);
    ShowRankPageItems(g_RankSelectIndex, it == g_mRankData.end() ? std::vector<std::shared_ptr<RankParam>>()
                                                                 : it->second);
}

const std::vector<double>& LbSocialTalkUI::g_RankDragArea() {
    // The list is static because a reference to it is returned, which has to stay valid after the
    // call.
    static const std::vector<double> area = {0, 5, 95, 270};
    return area;
}

}  // namespace modules::socialtalk
