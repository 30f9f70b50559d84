/*
 * Draws chat records as rich text: a record is split into fields, each text becomes elements in
 * its colour, and the elements enter a text area as one group. The chat view spreads a record over
 * three areas, while the mood line takes fields 2 and 3 into a single one. Init must run before
 * myText, because it makes the areas, and the insert functions draw nothing while their area is
 * null.
 */
#include "lobby_screens/ChatExample2.h"

#include "lobby_screens/ChatRecord.h"
#include "lobby_screens/ChatTextAreaUtil.h"

namespace lobby_screens {

namespace {

using namespace chat_record;

// The offsets are added to the view's own position. For a view at (5, 2) the name starts at (20,
// 7), the date at (20, 22), just below it, and the message at (109, 2).
constexpr double kNameOffsetX = 15;
constexpr double kNameOffsetY = 5;
constexpr double kDateOffsetY = 20;

// One message with its faces, as one group, appended to the area.
void AppendMessage(RichTextArea* area, std::string_view msg, uint32_t color,
                   const std::shared_ptr<rt::EventDispatcher>& clicks) {
    if (!area) return;
    ChatElements group;
    ChatTextAreaUtil::getContentArrColor(msg, color, group, clicks);
    // The elements are moved into the group, so the local list must not be used afterwards.
    area->appendGroupE(std::make_shared<rt::GroupElement>(std::move(group)), true);
}

}  // namespace

void SetUpArea(RichTextArea& area, double mx, double my, double width, double height,
               double originX, double originY) {
    auto background = std::make_shared<rt::Sprite>();
    background->graphics().beginFill(0x000000, 0);
    background->graphics().drawRect(0, 0, width, height);
    background->graphics().endFill();
    background->setX(mx);
    background->setY(my);
    // Index 0 puts the background beneath whatever the area draws later.
    area.addChildAt(background, 0);
    area.startX = originX;
    area.startY = originY;
}

// ---- the chat view ------------------------------------------------------------------------------

ChatExample2::ChatExample2() : clicks_(std::make_shared<rt::EventDispatcher>()) {}

// Call it once for each view: it makes new areas and adds them as children without removing
// earlier ones.
void ChatExample2::Init(double mx, double my, double, double mheight) {
    textArea2 = std::make_shared<RichTextArea2>();
    textArea3 = std::make_shared<RichTextArea3>();
    textArea4 = std::make_shared<RichTextArea4>();
    SetUpArea(*textArea2, mx, my, kNameWidth, mheight, mx + kNameOffsetX, my + kNameOffsetY);
    SetUpArea(*textArea3, mx, my, kDateWidth, mheight, mx + kNameOffsetX, my + kDateOffsetY);
    SetUpArea(*textArea4, mx, my, kMessageWidth, mheight, mx + kMessageX, my);
    addChild(textArea2);
    addChild(textArea3);
    addChild(textArea4);
}

// Texts stand at the even positions, each followed by its colour. A record that is too short gives
// empty texts and colour 0 instead of failing.
void ChatExample2::myText(std::string_view msg) {
    const std::vector<std::string> f = Split(msg);
    insertNameRichText(Field(f, 0), ReadColor(Field(f, 1)), Field(f, 2), ReadColor(Field(f, 3)));
    insertDateRichText(Field(f, 4), ReadColor(Field(f, 5)));
    insertRichText2(Field(f, 6), ReadColor(Field(f, 7)));
}

void ChatExample2::insertNameRichText(std::string_view sChannel, uint32_t uChannelColor,
                                      std::string_view sName, uint32_t uNameColor) {
    if (!textArea2) return;
    ChatElements group;
    group.push_back(std::make_shared<rt::TextElement>(
        std::string(sChannel), ChatTextAreaUtil::createFormat(uChannelColor), clicks_));
    // An empty name adds no element, but the channel is added even when empty, so the group holds
    // at least one element.
    if (!sName.empty())
        group.push_back(std::make_shared<rt::TextElement>(
            std::string(sName), ChatTextAreaUtil::createFormat(uNameColor), clicks_));
    textArea2->appendGroupE(std::make_shared<rt::GroupElement>(std::move(group)), true);
}

void ChatExample2::insertDateRichText(std::string_view sDate, uint32_t uDateColor) {
    if (!textArea3) return;
    ChatElements group;
    // The date uses the second kit, whose default size is 8 and not 12.
    group.push_back(std::make_shared<rt::TextElement>(
        std::string(sDate), ChatTextAreaUtil2::createFormat(uDateColor), clicks_));
    textArea3->appendGroupE(std::make_shared<rt::GroupElement>(std::move(group)), true);
}

void ChatExample2::insertRichText2(std::string_view msg, uint32_t umsgColor) {
    AppendMessage(textArea4.get(), msg, umsgColor, clicks_);
}

// ---- the mood line ------------------------------------------------------------------------------

MoodMsg::MoodMsg() : clicks_(std::make_shared<rt::EventDispatcher>()) {}

void MoodMsg::Init(double mx, double my, double mwidth, double mheight) {
    textArea2 = std::make_shared<RichTextArea2>();
    SetUpArea(*textArea2, mx, my, mwidth, mheight, mx + kNameOffsetX, my + kNameOffsetY);
    addChild(textArea2);
}

// Reads the name positions of the long record, so a record of four fields is enough.
void MoodMsg::myText(std::string_view msg) {
    const std::vector<std::string> f = Split(msg);
    insertRichText2(Field(f, 2), ReadColor(Field(f, 3)));
}

void MoodMsg::insertRichText2(std::string_view msg, uint32_t umsgColor) {
    AppendMessage(textArea2.get(), msg, umsgColor, clicks_);
}

}  // namespace lobby_screens
