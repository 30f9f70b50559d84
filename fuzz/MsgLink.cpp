// A message box text from the servers or the language files, split into the message and its
// "&data=label_address" link as the message box does before it shows them.
#include <string>

#include "FuzzInput.h"
#include "app/MsgWinUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    app::MsgLink link = app::SplitMsgLink(in);
    fuzz::check(in.substr(0, link.message.size()) == link.message,
                "the message is the text's start");
    if (!link.hasLink) {
        fuzz::check(link.message.size() == in.size(), "a text without a link is all message");
        return 0;
    }
    fuzz::check(in.substr(link.message.size()).starts_with("&data="), "the link follows the mark");
    fuzz::check(link.label.find('_') == std::string::npos, "the label ends at the first \"_\"");
    return 0;
}
