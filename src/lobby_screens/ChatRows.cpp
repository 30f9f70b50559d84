/*
 * Registers the three row kinds by name and gives each row one chat view, made in ezDoInit, to
 * which SetText hands its records.
 */
#include "lobby_screens/ChatRows.h"

#include "lobby_screens/ScreenKit.h"

namespace lobby_screens {

namespace {

const ScreenRegistration<ChatDateBG> kDateRow("ChatDateBG");
const ScreenRegistration<ChatSystemBG> kSystemRow("ChatSystemBG");
const ScreenRegistration<ChatTextBG> kTextRow("ChatTextBG");

}  // namespace

void ChatRowBG::bindMembers(rt::ClassBinder<ChatRowBG>& b) {
    b.method("SetText", &ChatRowBG::SetText);
}

void ChatRowBG::ezDoInit() {
    EasyUI::ezDoInit();
    // A repeated init keeps the existing view and what it has drawn.
    if (g_mChat_mc) return;
    g_mChat_mc = std::make_shared<ChatExample2>();
    g_mChat_mc->Init(x_, y_, 0, kChatHeight);
    g_mChat_mc->textArea2->viewMax = nameRows_;
    addChild(g_mChat_mc);
}

void ChatRowBG::SetText(const std::string& sMsg) {
    if (g_mChat_mc) g_mChat_mc->myText(sMsg);
}

}  // namespace lobby_screens
