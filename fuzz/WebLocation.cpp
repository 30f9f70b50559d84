// A web page's address as the in-app web view reports it: the close address's commands are read
// from its query, and the login failure page's words are decoded and made plain for the box.
#include <string>

#include "FuzzInput.h"
#include "app/MsgWinUI.h"
#include "app/WebCommands.h"
#include "runtime/kernel/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in = fuzz::text(data, size);
    const auto commands = app::ReadCloseQuery(in, "chuzhi", "peizhuo");
    size_t pairs = 1;
    for (char ch : in) pairs += ch == '&';
    fuzz::check(commands.size() <= pairs, "at most one command a pair");
    if (in.find('?') == std::string_view::npos)
        fuzz::check(commands.empty(), "no query, no command");
    const auto words = app::DecodeWholeAddress(in);
    if (words) {
        fuzz::check(rt::utf16::isValidUtf8(*words), "decoded words are UTF-8");
        fuzz::check(words->size() <= in.size(), "decoding never grows the text");
    }
    const std::string shown = app::PlainMsgText(words.value_or(std::string(in)));
    fuzz::check(!app::SplitMsgLink(shown).hasLink, "a page's words never become a link");
    return 0;
}
