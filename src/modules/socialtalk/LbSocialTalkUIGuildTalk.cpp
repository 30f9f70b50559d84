// The guild page's talk: the guild's history as rows with day separators, sticker and system
// lines, live guild lines, and the listener every chat list gives its scroller.
#include "modules/socialtalk/ChatTextTags.h"
#include "modules/socialtalk/EntryText.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

namespace Tags = ChatTextTags;

namespace {

// Row names are this prefix plus an index: the message's position for history rows, the caller's
// index for live ones.
constexpr std::string_view kRowPrefix = "GuildtalkPersonListUnit_";
// Compared with the sender name of a history message; a match hides the bubble and whitens the
// text.
constexpr std::string_view kSystem = "系統";
// Must equal the text Tags::DayLabel gives for the current day, because setGuildTalkPersonList
// compares the two to decide whether a separator for today is still needed.
constexpr std::string_view kToday = "วันนี้";
constexpr double kTankTop = 69;
// Once the strip's height is above this, PlaceGuildRow leaves it alone. The test looks at the
// height before the change, so the last growth can go past 270.
constexpr double kStripMax = 270;



// "hh:mm" of "Y-M-DThh:mm:ss.f".
std::string HourMinute(std::string_view created) {
    // For "T09:05:33.0" the part after the T is "09:05:33.0", its second colon is at 5, and the
    // result is "09:05". Without a T the result is empty; without a second colon the whole rest is
    // returned.
    const size_t t = created.find('T');
    if (t == std::string_view::npos) return {};
    std::string_view rest = created.substr(t + 1);
    const size_t second = rest.find(':', rest.find(':') + 1);
    return std::string(rest.substr(0, second));
}

// Keeps the text field and its bubble at the same height. Either part may be absent from the row's
// current layout and is then skipped, so call this after the frame has been chosen.
void SetTextHeight(rt::MovieClip& row, double height) {
    if (auto speak = row.childAs<rt::TextField>("txtSpeak")) {
        speak->setWordWrap(true);
        speak->setMultiline(true);
        speak->setHeight(height);
    }
    if (auto bubble = row.childAs<rt::DisplayObject>("BgTxt")) bubble->setHeight(height);
}

}  // namespace

// Picks one of three fixed heights from the text length in UTF-16 units. The limits are exclusive:
// 40 gives 37, 41 and 60 give 57, and 61 gives 73. setGuildTalkPersonList matches these exact
// values to place the time, so change both together.
double LbSocialTalkUI::GuildSystemHeight(size_t iChars) {
    if (iChars > 60) return 73;
    if (iChars > 40) return 57;
    return 37;
}

// Returns null when there is no domain, the symbol is not defined or the instance is not a
// MovieClip, so callers have to check. The row is only built and named here; PlaceGuildRow puts it
// on screen and into the list.
std::shared_ptr<rt::MovieClip> LbSocialTalkUI::NewGuildRow(int32_t iIndex) {
    auto domain = rt::ApplicationDomain::current();
    if (!domain || !domain->hasDefinition(kTalkFrameSymbol)) return nullptr;
    auto row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kTalkFrameSymbol));
    if (!row) return nullptr;
    row->setName(std::string(kRowPrefix) + std::to_string(iIndex));
    // Mouse events then hit the row itself instead of its inner parts, so switching the row's
    // mouse on and off in SetPersonTalkListen covers everything in it.
    row->setMouseChildren(false);
    return row;
}

// Appends a row under those already listed. Nothing is inserted or re-laid, so rows must arrive in
// the order they are to be read.
void LbSocialTalkUI::PlaceGuildRow(const std::shared_ptr<rt::MovieClip>& mRow, double iHeight,
                                   bool bLive) {
    auto tank = Part("mcGuild.mcTalkTankOne");
    if (!tank || !mRow) return;
    auto strip = tank->childAs<rt::DisplayObject>("mcBack");
    if (bLive && strip && strip->height() <= kStripMax) strip->setHeight(tank->height());
    // The position is the sum of the stored iRowHeight values, not of measured heights. After rows
    // of 37 and 22 the sum is 41 + 26 = 67, which is where the next row goes.
    double y = 0;
    for (const auto& r : aGuildTalkPersonListUnit)
        if (r) y += r->getProperty("iRowHeight").toDouble();
    // The stored height includes a gap of 4, which the sum above relies on. A row listed without
    // this property would not push later rows down as intended.
    mRow->setDynamicProperty("iRowHeight", rt::Value(iHeight + 4));
    mRow->setY(y);
    tank->addChild(mRow);
    aGuildTalkPersonListUnit.push_back(mRow);
    // For history the strip follows the end of the new row: a sticker row of 44 placed at 67 makes
    // it 67 + 44 + 4 = 115 high.
    if (!bLive && strip && strip->height() <= kStripMax) strip->setHeight(y + iHeight + 4);
}

void LbSocialTalkUI::setGuildTalkPersonList(const rt::Json& aText) {
    // Has to come before any new row is placed, since PlaceGuildRow works out positions from
    // whatever is still in aGuildTalkPersonListUnit.
    clearGuildPersonListTalk();
    if (auto tank = Part("mcGuild.mcTalkTankOne")) tank->setY(kTankTop);
    if (!aText.is_array() || aText.empty()) return;
    NewStickerPanelScroller("mcGuild");
    aGuildTalkPersonListData = aText;
    auto tank = Part("mcGuild.mcTalkTankOne");
    if (!tank) return;
    // A strip still higher than kStripMax would fail the test in PlaceGuildRow and keep its old
    // height. Starting from 1 lets it grow with the new rows.
    if (auto strip = tank->childAs<rt::DisplayObject>("mcBack")) strip->setHeight(1);
    g_isTodayGuild = false;
    const std::string own = OwnNickname();
    const rt::LocalTime today = rt::EventLoop::current().clock().localTime();
    const rt::Json& first = aText[0];
    // Only the first element is read. If it has no "messages" array the loop has nothing to do,
    // and the separator for today is the only row drawn.
    const rt::Json messages =
        first.is_object() && first.contains("messages") && first["messages"].is_array() ? first["messages"]
                                                                                       : rt::Json::array();
    for (size_t i = 0; i < messages.size(); ++i) {
        // The try sits inside the loop, so an entry that throws costs only its own row: it is
        // logged, and the following messages are still placed.
        try {
            const rt::Json& m = messages[i];
            const std::string text = EntryText(m, "text");
            const std::string name = EntryText(m, "name");
            const bool isMe = m.is_object() && m.value("isMe", false) == true;
            const std::string time = HourMinute(EntryText(m, "created_dt"));
            std::shared_ptr<rt::MovieClip> row;
            double height = 37;
            switch (Tags::Recognise(text, Tags::View::GuildHistory)) {
                case Tags::Kind::Sticker: {
                    row = NewGuildRow(static_cast<int32_t>(i));
                    // This continue belongs to the for loop, not the switch: it skips
                    // PlaceGuildRow, so a message without a row leaves no gap.
                    if (!row) continue;
                    const bool bOwn = name == own;
                    // Frames 5 and 6 are the sticker layouts, for others and for the player; plain
                    // text uses 2 and 3 in the same way.
                    row->gotoAndStop(rt::Value(bOwn ? 6 : 5));
                    SetPartText(*row, "txtName", bOwn ? own : name);
                    if (auto pic = row->childAs<rt::MovieClip>("mcPic"))
                        pic->gotoAndStop(rt::Value(Tags::StickerNumber(text).value_or(1)));
                    SetPartText(*row, "txtTime", time);
                    height = 44;
                    break;
                }
                case Tags::Kind::FriendInvite:
                case Tags::Kind::GuildInvite: {
                    const bool bFriend =
                        Tags::Recognise(text, Tags::View::GuildHistory) == Tags::Kind::FriendInvite;
                    std::string sentence;
                    if (bFriend) {
                        sentence = Tags::FriendSentence(Tags::View::GuildHistory, isMe, own, name);
                    } else {
                        const auto guild = Tags::GuildName(text);
                        // An invite whose guild name cannot be read from the text is left out
                        // altogether.
                        if (!guild) continue;
                        sentence = Tags::GuildSentence(Tags::View::GuildHistory, isMe, own, name, *guild);
                    }
                    row = NewGuildRow(static_cast<int32_t>(i));
                    if (!row) continue;
                    // The row keeps its first layout, so the sentence shows as the date line does.
                    row->gotoAndStop(rt::Value(1));
                    SetPartText(*row, "txtDate", (isMe ? own : name) + ": " + sentence);
                    SetPartText(*row, "txtName", isMe ? own : name);
                    SetPartText(*row, "txtSpeak", sentence);
                    SetPartText(*row, "txtTime", time);
                    height = 22;
                    break;
                }
                case Tags::Kind::DaySeparator: {
                    // The day comes from the next line; a closing separator has none.
                    if (i + 1 >= messages.size()) continue;
                    row = NewGuildRow(static_cast<int32_t>(i));
                    if (!row) continue;
                    row->gotoAndStop(rt::Value(1));
                    // The separator is labelled with the day of the message after it, measured
                    // against the clock's local day read once before the loop.
                    const std::string label = Tags::DayLabel(
                        Tags::DateOfCreatedTime(EntryText(messages[i + 1], "created_dt")), today);
                    if (label == kToday) g_isTodayGuild = true;
                    SetPartText(*row, "txtDate", label);
                    height = 22;
                    break;
                }
                default: {
                    row = NewGuildRow(static_cast<int32_t>(i));
                    if (!row) continue;
                    const bool bOwn = name == own;
                    row->gotoAndStop(rt::Value(bOwn ? 3 : 2));
                    SetPartText(*row, "txtName", bOwn ? own : name);
                    SetPartText(*row, "txtSpeak", text);
                    SetTextHeight(*row, 37);
                    if (name == kSystem) {
                        if (auto bubble = row->childAs<rt::DisplayObject>("bg_mc")) bubble->setVisible(false);
                        if (auto bubble = row->childAs<rt::DisplayObject>("BgTxt")) bubble->setVisible(false);
                        if (auto speak = row->childAs<rt::TextField>("txtSpeak")) speak->setTextColor(0xFFFFFF);
                        // The same height goes to the bubble and to PlaceGuildRow, so the next row
                        // starts below the whole text.
                        height = GuildSystemHeight(rt::utf16::length(text));
                        SetTextHeight(*row, height);
                        if (auto t = row->childAs<rt::DisplayObject>("txtTime"))
                            t->setY(height == 73 ? 54 : height == 57 ? 38 : 20);
                    }
                    SetPartText(*row, "txtTime", time);
                    break;
                }
            }
            PlaceGuildRow(row, height);
        } catch (const std::exception& e) {
            Line("Proc == setGuildTalkPersonList Error : " + std::string(e.what()));
        }
    }
    // If no separator was labelled as today, one is added after the last message, so that live
    // lines appended later stand under it. Its index, messages.size(), is one past the last
    // message's, so its name cannot clash with a history row.
    if (!g_isTodayGuild) {
        if (auto row = NewGuildRow(static_cast<int32_t>(messages.size()))) {
            row->gotoAndStop(rt::Value(1));
            SetPartText(*row, "txtDate", std::string(kToday));
            PlaceGuildRow(row, 22);
        }
    }
    // The old scroller is disposed before a new one takes its place, so two never work on the same
    // tank.
    if (g_mGuildTalkTween) g_mGuildTalkTween->Dispose(g_sUIName);
    g_mGuildTalkTween = std::make_unique<bc::VTweenList>([this](const std::string& l) { Line(l); });
    if (auto mask = Part("mcGuild.mcTalkMaskOne"))
        g_mGuildTalkTween->ListGestureInit(tank, mask, g_GuildTalkListDragArea(),
                                           [this](const std::string& s) { SetPersonTalkListen(s); });
    // Needs all rows in place, because it reads the tank's height. A tall tank is moved so that
    // its end lies at 305: a height of 400 gives y = -95, which shows the newest rows. A tank of
    // 200 or less stays at kTankTop.
    if (tank->height() > 200) tank->setY(305 - tank->height());
}

void LbSocialTalkUI::addGuildTalk(const rt::Json& mPktObj, int32_t iIndex) {
    // With another page or subpage open the line is not drawn; only the new-message mark lights
    // up.
    if (CurrentPage() != 1 || SubPage("mcGuild") != 3) {
        if (auto mark = Part("mcNewGuild")) mark->setVisible(true);
        return;
    }
    auto row = NewGuildRow(iIndex);
    if (!row) return;
    const std::string own = OwnNickname();
    const std::string from = EntryText(mPktObj, "from_nickname");
    const std::string msg = EntryText(mPktObj, "msg");
    double height = 37;
    // Only stickers get special treatment in live talk. A text of another recognised kind goes
    // through the branches below and is shown as it came.
    if (Tags::Recognise(msg, Tags::View::GuildLive) == Tags::Kind::Sticker) {
        row->gotoAndStop(rt::Value(from == own ? 6 : 5));
        SetPartText(*row, "txtName", from == own ? own : from);
        if (auto pic = row->childAs<rt::MovieClip>("mcPic"))
            pic->gotoAndStop(rt::Value(Tags::StickerNumber(msg).value_or(1)));
        height = 44;
    } else if (from == own) {
        row->gotoAndStop(rt::Value(3));
        SetPartText(*row, "txtName", own);
        SetPartText(*row, "txtSpeak", msg);
        SetTextHeight(*row, 37);
        if (auto t = row->childAs<rt::DisplayObject>("txtTime")) t->setY(20);
    } else {
        row->gotoAndStop(rt::Value(2));
        SetPartText(*row, "txtName", from);
        SetPartText(*row, "txtSpeak", msg);
        // A message of 40 UTF-16 units keeps the height of 37, one of 41 gets 54.
        height = rt::utf16::length(msg) > 40 ? 54 : 37;
        SetTextHeight(*row, height);
    }
    SetPartText(*row, "txtTime", EntryText(mPktObj, "date"));
    PlaceGuildRow(row, height, true);
    auto tank = Part("mcGuild.mcTalkTankOne");
    auto mask = Part("mcGuild.mcTalkMaskOne");
    // Follows the newest line once the tank is higher than 200. With no mask to measure from, a
    // height of 400 gives 69 + 227 - 400 = -104.
    if (tank && tank->height() > 200) tank->setY((mask ? mask->y() : kTankTop) + 227 - tank->height());
}

// Shared by several chat lists, so the current page decides which rows are switched. The strip is
// moved only while the guild talk subpage is open.
void LbSocialTalkUI::SetPersonTalkListen(const std::string& sStatus) {
    const bool bStart = sStatus == bc::VTweenList::LIST_GESTURE_START;
    const bool bEnd = sStatus == bc::VTweenList::LIST_GESTURE_END;
    const int32_t page = CurrentPage();
    auto tank = Part("mcGuild.mcTalkTankOne");
    auto strip = tank ? tank->childAs<rt::DisplayObject>("mcBack") : nullptr;
    const bool bGuildTalk = page == 1 && SubPage("mcGuild") == 3;
    // The strip is a child of the tank and moves with it. Taking the opposite of the tank's y
    // cancels that: with the tank at -95 the strip sits at 95 and appears at 0 in the tank's
    // parent.
    if (bEnd && bGuildTalk && strip) strip->setY(-tank->y());
    if ((sStatus == bc::VTweenList::LIST_GESTURE_TOP || sStatus == bc::VTweenList::LIST_GESTURE_BOTTOM) &&
        bGuildTalk && strip)
        strip->setY(0);
    if (!bStart && !bEnd) return;
    auto rows = [&](auto& list) {
        // Rows ignore the mouse from the start of a gesture until its end, so dragging the list
        // does not also click a row. Empty entries fail the cast and are skipped.
        for (auto& r : list)
            if (auto* io = dynamic_cast<rt::InteractiveObject*>(r.get())) io->setMouseEnabled(bEnd);
    };
    if (page == 2) rows(aTalkPersonListUnit);
    if (page == 1) rows(aGuildTalkPersonListUnit);
    if (page == 5) rows(aChannelTalkPersonListUnit);
}

const std::vector<double>& LbSocialTalkUI::g_GuildTalkListDragArea() {
    // Static, so the returned reference stays valid for a scroller that holds on to it.
    static const std::vector<double> area = {-25, 73, 480, 234};
    return area;
}

}  // namespace modules::socialtalk
