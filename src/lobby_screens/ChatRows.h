// The three rows of the guild chat window (a date line, a system line, a player's line): each an
// editor clip with its own background, holding one chat view made at its first show. A record
// given before that first show finds no chat view and is not kept.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "OrbAPI/EasyUI.h"
#include "lobby_screens/ChatExample2.h"

namespace lobby_screens {

class ChatRowBG : public OrbAPI::EasyUI {
    RT_OBJECT(ChatRowBG, OrbAPI::EasyUI)

public:
    static constexpr double kChatHeight = 240;  // the design height less 80
    static void bindMembers(rt::ClassBinder<ChatRowBG>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    void ezDoInit() override;

    // ---- drawing -------------------------------------------------------------------------
    void SetText(const std::string& sMsg);

    std::shared_ptr<ChatExample2> g_mChat_mc;

protected:
    ChatRowBG(double x, double y, int32_t iNameRows) : x_(x), y_(y), nameRows_(iNameRows) {}

private:
    double x_, y_;
    int32_t nameRows_;
};

class ChatDateBG : public ChatRowBG {
    RT_OBJECT(ChatDateBG, ChatRowBG)
public:
    ChatDateBG() : ChatRowBG(73, 4, 1) {}
};

class ChatSystemBG : public ChatRowBG {
    RT_OBJECT(ChatSystemBG, ChatRowBG)
public:
    ChatSystemBG() : ChatRowBG(5, 2, 2) {}
};

class ChatTextBG : public ChatRowBG {
    RT_OBJECT(ChatTextBG, ChatRowBG)
public:
    ChatTextBG() : ChatRowBG(5, 2, 2) {}
};

}  // namespace lobby_screens
