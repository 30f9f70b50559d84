// The pc build's window (SDL2): presents the stage with the snapshot renderer when it changed and
// turns the desktop's input into the stage's: the left mouse button is the primary touch (and so
// the mouse), the wheel scrolls, keys go out with the runtime's key codes (Escape as the phone's
// back key), typed text reaches a focused input field, a resized window is a new screen size and
// closing the window is the application's window-closing event.
#pragma once

#include <memory>
#include <string>

#include "apps/pc/PcRun.h"

namespace pc {

std::unique_ptr<StageWindow> OpenSdlWindow(const WindowSetup& setup, std::string& error);

class SdlSound;
// The window's sound device, or null while it plays none (muted, or no device opened).
const SdlSound* WindowSound(const StageWindow& window);

// The runtime's key code for an SDL key (0 for keys the runtime has no code for).
uint32_t RuntimeKeyCode(int32_t sdlKey);

}  // namespace pc
