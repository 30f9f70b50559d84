// The demo gateway's part for the social-talk module: the chat service behind the relay envelope
// answers the public channel "mahjong" with a short history (a player's line, a sticker, a day
// separator, a system line), then says a live line in it and pings the channel; the pongs are
// counted. It also keeps one conversation with Malee and a guild talk, echoes the player's private
// and guild lines as the chat notice and the channel lines as the channel's live line, answers the
// friend, guild and rank lists and puts the player in the newbie guild when asked. Requests for other services go to the rule set before this one.
#pragma once

#include <atomic>
#include <memory>

namespace testkit {

class TestGateway;

struct DemoSocialTalkWorld {
    // Counted on the gateway's thread.
    std::shared_ptr<std::atomic<int>> pongs = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> enters = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> said = std::make_shared<std::atomic<int>>(0);  // channel lines
    // The player's nickname, as the echoed lines carry it.
    std::string sNickname = "DemoPlayer";
};

void ScriptDemoSocialTalkReplies(TestGateway& gateway, const DemoSocialTalkWorld& world);

}  // namespace testkit
