// Events of text fields: "link" (a click on an <a href="event:..."> run; `text` is what follows
// "event:") and "textInput" (typed text about to enter an input field; cancelable, and a cancelled
// input leaves the field unchanged).
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/Event.h"

namespace rt {

class TextEvent : public Event {
public:
    static constexpr std::string_view LINK = "link";
    static constexpr std::string_view TEXT_INPUT = "textInput";

    TextEvent(std::string type, bool bubbles, bool cancelable, std::string textValue)
        : Event(std::move(type), bubbles, cancelable, Value(textValue)),
          text(std::move(textValue)) {}

    std::string text;
};

}  // namespace rt
