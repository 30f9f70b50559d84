// The shell's packet handlers read their packets through the shared checked reader; its lines
// are the shell's own debug lines.
#pragma once

#include <string>

#include "OrbAPI/PacketReader.h"
#include "app/Main.h"

namespace app {

inline OrbAPI::PacketReader ShellFields(Main& shell, const rt::Json& pkt) {
    return OrbAPI::PacketReader(pkt, [&shell](const std::string& sLine) {
        shell.bcPushDebugMeg("Proc == " + sLine + std::string(Main::kClassTag));
    });
}

}  // namespace app
