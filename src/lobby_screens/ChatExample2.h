// The views that draw a chat record with the chat kit: the chat view (channel and name, date, and
// the message with faces, in three areas side by side) and the banners' one-area mood line. They
// are plain display containers: what they draw comes only from the record given to myText, and a
// click on their texts does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lobby_screens/RichTextArea.h"
#include "runtime/display/Sprite.h"

namespace lobby_screens {

class ChatExample2 : public rt::Sprite {
    RT_OBJECT(ChatExample2, rt::Sprite)

public:
    static constexpr double kNameWidth = 120;
    static constexpr double kDateWidth = 120;
    static constexpr double kMessageWidth = 330;
    static constexpr double kMessageX = 104;

    ChatExample2();

    // ---- building and drawing ------------------------------------------------------------
    // Makes the three areas with their backgrounds at (mx, my), mheight high (mwidth unused).
    void Init(double mx, double my, double mwidth, double mheight);
    // Draws the 8-field record: name area, date area, message area, one append each.
    void myText(std::string_view msg);
    void insertNameRichText(std::string_view sChannel, uint32_t uChannelColor,
                            std::string_view sName, uint32_t uNameColor);
    void insertDateRichText(std::string_view sDate, uint32_t uDateColor);
    void insertRichText2(std::string_view msg, uint32_t umsgColor);

    std::shared_ptr<RichTextArea2> textArea2;
    std::shared_ptr<RichTextArea3> textArea3;
    std::shared_ptr<RichTextArea4> textArea4;

private:
    std::shared_ptr<rt::EventDispatcher> clicks_;  // heard by nobody
};

class MoodMsg : public rt::Sprite {
    RT_OBJECT(MoodMsg, rt::Sprite)

public:
    MoodMsg();
    void Init(double mx, double my, double mwidth, double mheight);
    // Draws the short record's text (field 2) in its colour (field 3), with faces.
    void myText(std::string_view msg);
    void insertRichText2(std::string_view msg, uint32_t umsgColor);

    std::shared_ptr<RichTextArea2> textArea2;

private:
    std::shared_ptr<rt::EventDispatcher> clicks_;
};

// Adds a transparent background of the size to a fresh area and sets its drawing origin.
void SetUpArea(RichTextArea& area, double mx, double my, double width, double height,
               double originX, double originY);

}  // namespace lobby_screens
