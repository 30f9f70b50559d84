// How the lobby and login controllers read their packets: the shared checked reader, with its
// lines written as the controller's own debug lines. Not a public surface of the controllers.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "OrbAPI/PacketReader.h"

namespace MobileLobby::lobby_fields {

using OrbAPI::PacketReader;

// A plain field that is missing reads as its empty value with one line, and the handler goes on.
inline PacketReader Fields(OrbAPI::EasyUI& ui, const rt::Json& pkt, std::string_view sTag) {
    return PacketReader(pkt, [&ui, tag = std::string(sTag)](const std::string& sLine) {
        ui.ezPushDebugMeg("Proc == " + sLine + tag);
    });
}

// Every occurrence of `from` replaced by `to` (placeholders such as "&p0" in language texts).
inline std::string ReplaceAll(std::string s, std::string_view from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

}  // namespace MobileLobby::lobby_fields
