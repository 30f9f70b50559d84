// The client's banner view over its own package, made as the shell makes it and put on the shell's
// banner layer, where it shows over every screen.
#pragma once

#include <memory>

#include "app/Main.h"
#include "lobby_screens/RealTimeMsgUI.h"
#include "runtime/package/ClassRegistry.h"
#include "tests/lobby_screens/chat/ChatShell.h"

namespace chattest {

// Null when the class is missing.
inline std::shared_ptr<lobby_screens::RealTimeMsgUI> PutRealBanner(app::Main& m) {
    AddChatPackage();
    auto view = std::dynamic_pointer_cast<lobby_screens::RealTimeMsgUI>(
        rt::ClassRegistry::create("RealTimeMsgUI"));
    if (!view) return nullptr;
    m.g_mRTMsgLayer_mc->addChild(view);
    m.g_mRTMsgUI_mc = view;
    return view;
}

}  // namespace chattest
