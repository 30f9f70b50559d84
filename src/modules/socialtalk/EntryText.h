// How the social-talk views read a field of a chat entry and write a text part of a row: a text
// or a number as written, anything else (or nothing) as the empty text. No state.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/PacketReader.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

inline std::string EntryText(const rt::Json& mEntry, std::string_view sKey) {
    if (!mEntry.is_object()) return {};
    const auto it = mEntry.find(sKey);
    if (it == mEntry.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

inline void SetPartText(rt::DisplayObjectContainer& mClip, std::string_view sPart, const std::string& sText) {
    if (auto f = mClip.childAs<rt::TextField>(sPart)) f->setText(sText);
}

}  // namespace modules::socialtalk
