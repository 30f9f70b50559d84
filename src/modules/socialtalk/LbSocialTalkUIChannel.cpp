// The public channel page: the channel's history and live lines as rows, the service's pings,
// and the answers to speaking and reporting.
#include "BasicClient/Parameters/GCTParameter.h"
#include "modules/socialtalk/ChatTextTags.h"
#include "modules/socialtalk/EntryText.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

namespace Tags = ChatTextTags;

namespace {

// A row's name is this prefix plus its index. mcMainTalkMouse looks for the same prefix and reads
// the trailing digits, so "ChanneltalkPersonListUnit_12" taps row 12; both places must keep the
// same spelling.
constexpr std::string_view kRowPrefix = "ChanneltalkPersonListUnit_";
constexpr std::string_view kSystem = "系統";
constexpr std::string_view kSystemShown = "ระบบ";
constexpr uint32_t kOfficial = 0xFFF722;
constexpr uint32_t kSystemColour = 0xFF9600;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr double kDateRowHeight = 22;
constexpr double kStickerRowHeight = 44;
constexpr double kRowGap = 4;

// A part that the row's current frame lacks is skipped, and without iColour the field keeps the
// colour it has.
void SetText(const std::shared_ptr<rt::MovieClip>& mRow, std::string_view sPart,
             const std::string& sText, std::optional<uint32_t> iColour = std::nullopt) {
    if (auto field = mRow->childAs<rt::TextField>(sPart)) {
        field->setText(sText);
        if (iColour) field->setTextColor(*iColour);
    }
}

}  // namespace

// Heights go in steps of text length: 26 units give 20, 27 give 37, and from 47 on the height
// stays at 54 for a live row or 57 for a history row, however long the message is.
double LbSocialTalkUI::ChannelTextHeight(size_t iChars, bool bLive) {
    if (iChars <= 26) return 20;
    if (iChars <= 46) return 37;
    return bLive ? 54 : 57;
}

// Builds one row without placing it. The kind of message picks the frame: 1 for a date, 5 or 6 for
// a sticker, 7 for text. Null comes back when the symbol is missing or is no movie clip, and
// PlaceChannelRow ignores a null row.
std::shared_ptr<rt::MovieClip> LbSocialTalkUI::ChannelRow(const rt::Json& mEntry, int32_t iIndex,
                                                           bool bLive,
                                                           const std::string& sDayLabel) {
    auto domain = rt::ApplicationDomain::current();
    if (!domain || !domain->hasDefinition(kTalkFrameSymbol)) return nullptr;
    auto row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kTalkFrameSymbol));
    if (!row) return nullptr;
    row->setName(std::string(kRowPrefix) + std::to_string(iIndex));
    // A finger anywhere on the line (name, text, bubble, sticker) taps the line.
    row->setMouseChildren(false);
    const std::string nickname = EntryText(mEntry, "nickname");
    const std::string message = EntryText(mEntry, "message");
    // The key is spelled "is_offical" in the data, so the spelling has to stay. An entry without
    // it counts as not official.
    const bool bOfficial = mEntry.is_object() && mEntry.value("is_offical", false) == true;
    // The empty check keeps an entry without a sender from passing as the player's own when
    // OwnNickname() is empty too.
    const bool bOwn = !nickname.empty() && nickname == OwnNickname();
    const Tags::Kind kind =
        Tags::Recognise(message, bLive ? Tags::View::ChannelLive : Tags::View::ChannelHistory);
    double height = 0;
    if (kind == Tags::Kind::DaySeparator) {
        // In each branch the frame is chosen first, so that the lookups after it work on that
        // frame's children.
        row->gotoAndStop(rt::Value(1));
        SetText(row, "txtDate", sDayLabel);
        height = kDateRowHeight;
    } else if (kind == Tags::Kind::Sticker) {
        row->gotoAndStop(rt::Value(bOwn ? 6 : 5));
        // Official senders keep their colour in both views; other names on stickers are yellow
        // when live and white in the history.
        const uint32_t colour = bOfficial ? kOfficial : (bLive ? kYellow : kWhite);
        SetText(row, "txtName", bOwn ? OwnNickname() : nickname, colour);
        // A sticker message without a readable number shows picture 1.
        if (auto pic = row->childAs<rt::MovieClip>("mcPic"))
            pic->gotoAndStop(rt::Value(Tags::StickerNumber(message).value_or(1)));
        if (auto time = row->childAs<rt::DisplayObject>("txtTime")) time->setVisible(false);
        height = kStickerRowHeight;
    } else {
        row->gotoAndStop(rt::Value(7));
        // The system sender wins over official, and official over own. The first two colour both
        // name and text; an own line changes only its name, white in the history and yellow when
        // live, while its text stays white.
        const bool bSystem = nickname == kSystem;
        uint32_t nameColour = kYellow, textColour = kWhite;
        if (bSystem) {
            nameColour = textColour = kSystemColour;
        } else if (bOfficial) {
            nameColour = textColour = kOfficial;
        } else if (bOwn) {
            nameColour = bLive ? kYellow : kWhite;
        }
        const std::string shown = bSystem ? std::string(kSystemShown) : nickname;
        SetText(row, "txtName", shown + ":", nameColour);
        SetText(row, "txtSpeak", message, textColour);
        // The length is counted in UTF-16 units, not bytes. Twenty Thai letters are 60 bytes in
        // UTF-8, which would pick the tallest step instead of 20.
        const double textHeight = ChannelTextHeight(rt::utf16::length(message), bLive);
        if (auto speak = row->childAs<rt::TextField>("txtSpeak")) speak->setHeight(textHeight);
        if (auto bubble = row->childAs<rt::DisplayObject>("BgTxt")) bubble->setHeight(textHeight);
        height = textHeight;
    }
    // The hidden field carries chat_seq with the row, where TapChannelRow reads it back into
    // g_reportSeq.
    SetText(row, "seq_txt", EntryText(mEntry, "chat_seq"));
    if (auto seq = row->childAs<rt::DisplayObject>("seq_txt")) seq->setVisible(false);
    // PlaceChannelRow adds up this property to find the next free position, so a row needs it
    // before it is placed. A one-line text row stores 20 + 4 = 24.
    row->setDynamicProperty("iRowHeight", rt::Value(height + kRowGap));
    return row;
}

// Puts the row under those already listed. After a one-line text row (24) and a sticker row (48)
// the next one lands at y = 72. The list order is therefore the order on screen.
void LbSocialTalkUI::PlaceChannelRow(const std::shared_ptr<rt::MovieClip>& mRow) {
    auto tank = Part("mcChannel.mcTalkTankOne");
    if (!tank || !mRow) return;
    double y = 0;
    for (const auto& row : aChannelTalkPersonListUnit)
        y += row->getProperty("iRowHeight").toDouble();
    mRow->setY(y);
    tank->addChild(mRow);
    aChannelTalkPersonListUnit.push_back(mRow);
}

void LbSocialTalkUI::SetChannelScroller() {
    // The old tween is disposed of before its pointer is replaced. The callbacks below hold a
    // plain this, so they are valid only as long as this object lives.
    if (g_mChannelTalkTween) g_mChannelTalkTween->Dispose(g_sUIName);
    g_mChannelTalkTween =
        std::make_unique<bc::VTweenList>([this](const std::string& l) { Line(l); });
    auto tank = Part("mcChannel.mcTalkTankOne");
    auto page = Part("mcChannel");
    if (!tank || !page) return;
    // While the rows are dragged they take no taps.
    g_mChannelTalkTween->ListGestureInit(tank, page, g_ChannelTalkListDragArea(),
                                         [this](const std::string& s) {
                                             // Only the start state turns taps off; whatever other
                                             // state is reported turns them on again. The tank is
                                             // looked up anew at each call.
                                             if (auto t = Part("mcChannel.mcTalkTankOne"))
                                                 t->setMouseChildren(
                                                     s != bc::VTweenList::LIST_GESTURE_START);
                                         });
}

// The clearing call comes before the check, so it also runs for a history that is empty or no
// array; the panels and the scroller are then left as they are.
void LbSocialTalkUI::setChannel(const rt::Json& aHistory) {
    clearChannelPersonListTalk();
    if (!aHistory.is_array() || aHistory.empty()) return;
    NewStickerPanelScroller("mcChannel", g_ChannelIconDragArea());
    aChannelTalkPersonListData = aHistory;
    for (std::string_view part : {"mcChannel.PicPanel", "mcChannel.mcPlayerInfo"})
        if (auto clip = Part(part)) clip->setVisible(false);
    const rt::LocalTime today = rt::EventLoop::current().clock().localTime();
    // At most kChannelHistoryRows entries are used, counted from the start of the array.
    const size_t count = std::min(aHistory.size(), kChannelHistoryRows);
    for (size_t i = 0; i < count; ++i) {
        const rt::Json& entry = aHistory[i];
        const std::string message = EntryText(entry, "message");
        std::string label;
        // The look-ahead below goes by the full history, not by count, so a separator that is last
        // within the cap still gets its day from the entry after it.
        if (Tags::Recognise(message, Tags::View::ChannelHistory) == Tags::Kind::DaySeparator) {
            // The day comes from the entry after the separator; a closing one shows nothing.
            if (i + 1 >= aHistory.size()) continue;
            label = Tags::DayLabel(Tags::DateOfSpeakTime(EntryText(aHistory[i + 1], "speak_dt")),
                                   today);
        }
        // The index is the number of rows placed so far, not i. If an earlier row could not be
        // built, the name still matches the row's position, which TapChannelRow relies on.
        PlaceChannelRow(ChannelRow(entry, static_cast<int32_t>(aChannelTalkPersonListUnit.size()),
                                   false, label));
    }
    SetChannelScroller();
    auto tank = Part("mcChannel.mcTalkTankOne");
    // Bottom-aligns a tall list: a tank 260 high moves to y = 35, so its last row ends at 295.
    if (tank && tank->height() > 200) tank->setY(295 - tank->height());
}

// The caller's iIndex must be the position the row will get in the list, or a tap on it reads
// another row.
void LbSocialTalkUI::addChannel(const rt::Json& mPktObj, int32_t iIndex) {
    PlaceChannelRow(ChannelRow(mPktObj, iIndex, true, ""));
    const auto& area = g_ChannelTalkListDragArea();
    auto tank = Part("mcChannel.mcTalkTankOne");
    // Once the rows are taller than the drag area, the tank moves up until its lower edge meets
    // the area's, keeping the newest line in view.
    if (tank && tank->height() > area[3]) tank->setY(area[1] + area[3] - tank->height());
}

void LbSocialTalkUI::rev_MGA2GCT_RSP_ENTER_CHANNEL_PL(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r = Read(mPktObj);
    // A missing result reads as -1 and counts as failure. An answer that arrives after the player
    // has left page 5 is dropped.
    if (r.Int("result", -1) != 0 || CurrentPage() != 5) return;
    setChannel(r.Array("chat_history"));
}

void LbSocialTalkUI::rev_MGA2GCT_NTF_CHANNEL_PING_PL(const rt::Json& mPktObj) {
    const std::string name = Read(mPktObj).Text("channel_name");
    // A ping for the current channel is answered with a pong; one for another name leads to the
    // call that EnterChannelPage makes on entry.
    if (name == g_NowChannelName) {
        GCT2MGA_NTF_CHANNEL_PONG_PL(name);
    } else {
        callMgaChannel(name, false);
    }
}

void LbSocialTalkUI::rev_MGA2GCT_NTF_CHANNEL_SPEAK_PL(const rt::Json& mPktObj) {
    const rt::Json texts = Read(mPktObj).JsonText("result_msg");
    // The Thai text goes to messageFun whatever the outcome was; no result code is looked at here.
    messageFun(OrbAPI::PacketReader::TextForLang(texts, "th"));
}

void LbSocialTalkUI::rev_MGA2GCT_RSP_CHANNEL_REPORT_PL(const rt::Json& mPktObj) {
    const rt::Json texts = Read(mPktObj).JsonText("reason");
    messageFun(OrbAPI::PacketReader::TextForLang(texts, "th"));
}

void LbSocialTalkUI::TapChannelRow(int32_t iIndex) {
    // Also stops the -1 that TrailingNumber gives for a name without digits.
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= aChannelTalkPersonListUnit.size()) return;
    const auto& row = aChannelTalkPersonListUnit[static_cast<size_t>(iIndex)];
    // Stored before the name check, so a row without a name still updates the sequence that the
    // report and mark buttons send.
    if (auto seq = row->childAs<rt::TextField>("seq_txt")) g_reportSeq = seq->text();
    auto nameField = row->childAs<rt::TextField>("txtName");
    // The name field shows the sender followed by ":"; the sender is asked for by name alone.
    std::string name = nameField ? nameField->text() : std::string();
    // Sticker rows show the name without ":". find then returns npos and substr keeps the whole
    // name.
    name = name.substr(0, name.find(':'));
    if (name.empty()) return;
    Pkt_GCT2GWY_REQ_COMMUNITY_LIST_PLAYER_INFO("PLAYER_INFO", {name});
    strtLoadingTime();
}

}  // namespace modules::socialtalk
