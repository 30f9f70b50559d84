// The lobby's social window on the real root object and the real lobby controller, over the
// window's clip package, against the test gateway on the loopback (lists and notices) and the
// test web server (invitation codes, leaving a guild, avatars). The manual clock runs the slides,
// glides and watches; helpers tap and drag as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "lobby_screens/SocialUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Sprite.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

namespace socialtest {

// Builds a running lobby whose social window talks to servers on the loopback, and gives tests the
// means to drive it and look at it. The page builders make reply packets. Deliver sends one
// through the gateway and steps the client until its log shows the packet handled, after which
// Part, Shown and Text read the window. Requests going the other way are read with Asked, which
// keeps its place in the gateway's record between calls. Frames moves the manual clock, while
// Steps runs the client's core without advancing it. The clip package is added once per process,
// and SetUp does this before the lobby is created.
inline void LoadSocialPackage() {
    static const bool loaded = [] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_social.json"));
        return true;
    }();
    (void)loaded;
}

// SetUp gives this id to both the string parameter and the numeric player field, so requests that
// carry the player's id can be checked against one value.
constexpr int64_t kPlayer = 1001;

// One row of a friend, guild or rank reply. The defaults fill every key, so a test names only the
// values it cares about.
inline rt::Json Member(int64_t id, const std::string& name, int32_t game1 = 1, int64_t coin = 0,
                       int64_t time = 5, int32_t lv = 1) {
    return {{"id", id}, {"name", name}, {"coin", coin}, {"lv", lv},      {"time", time},
            {"game1", game1}, {"facebook_id", ""}, {"VoiceNo", ""}, {"post", "P"}};
}
// With final false the client goes on waiting for more pages, so a complete list needs final true
// on its last page. The total is passed separately because it can exceed the rows on this page, as
// in three rows of nine.
inline rt::Json FriendPage(const rt::Json& friends, int no, bool final, int total = 0) {
    return {{"proto", "MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL"}, {"total", total}, {"friend_max", 200},
            {"no", no}, {"final", final}, {"friends", friends}};
}
// Unlike the friend page, the rows sit under "member" and the total is the number of rows on this
// page.
inline rt::Json GuildPage(const rt::Json& members, int no, bool final) {
    return {{"proto", "MCI2GCT_RSP_MOBILE_GUILD_LIST_PL"}, {"total", members.size()},
            {"guild_name", "Dragons"}, {"no", no}, {"final", final}, {"member", members}};
}
// Ids and names count up together: Friends(3) gives ids 100, 101 and 102 named f0, f1 and f2. Pass
// another firstId to keep the ids of two pages apart.
inline rt::Json Friends(int n, int64_t firstId = 100) {
    rt::Json out = rt::Json::array();
    for (int i = 0; i < n; ++i) out.push_back(Member(firstId + i, "f" + std::to_string(i)));
    return out;
}
// The players travel as JSON text inside a string field, hence the dump. An object placed there
// directly would have a different shape from the one the client is given here.
inline rt::Json RankReply(int board, const rt::Json& players) {
    return {{"proto", "GWY2GCT_RSP_MOBILE_RANK_LIST"}, {"rank", board},
            {"rank_payload", rt::Json{{"players", players}}.dump()}};
}

class SocialFixture : public ShellFixture {
protected:
    // The parameters, addresses, texts and recorders are in place before the lobby is created, and
    // the socket is connected last. A failed ASSERT ends only this function, so a derived SetUp
    // has to check HasFatalFailure before it goes on.
    void SetUp() override {
        LoadSocialPackage();
        StartRoot();
        root->bcOpenWatchMan();
        auto& gct = *root->bc_g_mGCTParam;
        gct.sNickname = "Tester";
        gct.sPlayerID = std::to_string(kPlayer);
        root->g_mPlayerParam->iHstID = kPlayer;
        root->g_mPlayerParam->iGuildID = 7;
        root->g_mOrbParam->sGameType = "DCEZON";
        root->g_mOrbParam->sPatchIP = "127.0.0.1:" + std::to_string(web.port());
        root->g_mOrbParam->sWebIP = "127.0.0.1:" + std::to_string(web.port());
        root->g_mLobbyParam->sSocialRankTabData = "Level=34=0&JP=45=7";
        root->bc_g_mLocalSetting->sSessionKey = "social-session-key";
        auto& paths = *root->g_mLobbyPathList;
        paths.sSendInviteCodeUrl = web.url("/mobile/cc/inviteByHstid.php?");
        paths.sRetireGuildLinkUrl = web.url("/gf/orb_guild/doResignationMobile.action?");
        // The profile card's service holds its answers: the card stays as the window leaves it.
        paths.sProfileDataUrl = web.url("/profile?");
        web.on("/profile", testkit::Reply::silence());
        auto& lang = root->g_mLanguageObj;
        // Each text becomes a short mark of its own, SocialMsg21 reading "S21", so a test can tell
        // from a box's text which message was used.
        for (int i = 0; i <= 30; ++i) lang["SocialMsg" + std::to_string(i)] = "S" + std::to_string(i);
        // Must follow the loop, which would otherwise overwrite this entry with "S24".
        lang["SocialMsg24"] = "Out&s2&s3&s4&s5&s6&s7&s8&s9&s10&PokerLobby&PokerTable";
        for (const char* k : {"LobbyMsg4", "MainMsg16", "MainMsg18"}) lang[k] = k;
        Record(*root, "shell", {"PlayLobbySE", "ShowStageWebView", "SendGameInviteMsg"});
        gct.sNowWorkName = "SocialTest";
        lobby = std::make_shared<MobileLobby::MobileLobbyUI>();
        root->g_mLobbyUI_mc = lobby;
        root->addChild(lobby);
        gct.sNowWorkName = "LobbyUI";
        social = std::dynamic_pointer_cast<lobby_screens::SocialUI>(lobby->GetSocialUI());
        ASSERT_TRUE(social);
        root->bcDoSocketConnect(false, "127.0.0.1", gateway.port());
        ASSERT_TRUE(loop.pumpUntil([&] { return root->bcGetSocketConnected(); }));
        ASSERT_TRUE(gateway.waitForConnections(loop, 1));
    }
    void TearDown() override {
        // The root may be null when SetUp stopped early.
        if (root) root->bcDoSocketClose(false);
    }

    // Replaces the named methods with recorders that return an empty value. Each call is kept as
    // who.method(arguments), with commas between arguments and JSON arguments dumped as text.
    void Record(rt::Object& obj, const std::string& who, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const std::string key = who + "." + n;
            obj.setDynamicMethod(n, [this, key](const rt::Args& a) {
                std::string call = key + "(";
                for (size_t i = 0; i < a.size(); ++i)
                    call += (i ? "," : "") + (a[i].isJson() ? a[i].toJson().dump() : a[i].toString());
                calls.push_back(call + ")");
                return rt::Value();
            });
        }
    }
    // Matches only at the start of a recorded call. End the prefix with the opening bracket to
    // count one method and not others whose names begin alike.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    // Frames of the manual clock, 50 ms each.
    void Frames(int64_t ms) {
        // A time that is no multiple of 50 is rounded up to whole frames: 120 runs three frames,
        // 150 ms.
        for (int64_t t = 0; t < ms; t += 50) {
            loop.advance(50);
            stage.pulse();
        }
    }
    // The lobby's friends button: the window slides in on its gift page.
    void Open() {
        lobby->EnterScoial();
        Frames(600);
        ASSERT_EQ(social->parent() != nullptr, true);
    }
    void Close() {
        lobby->LeaveScoial();
        Frames(800);
    }
    // Sends a packet from the gateway and runs the core's steps until the client handled it.
    void Deliver(const rt::Json& pkt) {
        // The count is taken before sending and compared afterwards, so the same kind of packet
        // can be delivered several times in one test without an earlier one passing for the new
        // one.
        const std::string proto = pkt.value("proto", "");
        const size_t before = Handled(proto);
        gateway.send(pkt.dump());
        for (int i = 0; i < 400 && Handled(proto) == before; ++i) Steps(1);
        ASSERT_GT(Handled(proto), before) << proto;
    }
    // Reads the client's log lines. The space required after the name keeps a longer packet name
    // that begins with this one from being counted.
    size_t Handled(const std::string& proto) const {
        const std::string mark = "Proc == DoRevPktProc : " + proto;
        size_t n = 0;
        for (const auto& l : root->lines) n += l.rfind(mark, 0) == 0 && l.size() > mark.size() && l[mark.size()] == ' ';
        return n;
    }
    void Steps(int n = 12) {
        for (int i = 0; i < n; ++i) {
            loop.pumpUntil([&] { return !root->bc_g_mGCTParam->sPacketBuffer.empty(); }, 5);
            // Puts the core's last step 50 ms into the past, so the next pulse sees a step's time
            // gone by although the manual clock was not advanced here.
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 50;
            stage.pulse();
        }
    }
    // The community-list requests the gateway received since the last look, as "LABEL&sort",
    // once `expect` of them are in (or, for none expected, after a short wait).
    std::vector<std::string> Asked(size_t expect = 1) {
        // Each poll rebuilds the list from seen_, so a request is not listed twice however often
        // the gateway is read. A request labelled GUILD without a sort type is given as "GUILD&0".
        std::vector<std::string> out;
        auto read = [&] {
            out.clear();
            const auto all = gateway.received();
            for (size_t i = seen_; i < all.size(); ++i) {
                const rt::Json p = rt::Json::parse(all[i], nullptr, false);
                if (!p.is_object() || p.value("proto", "") != "GCT2GWY_REQ_COMMUNITY_LIST") continue;
                const rt::Json payload = rt::Json::parse(p.value("payload", "{}"), nullptr, false);
                out.push_back(p.value("label_type", "") + "&" +
                              std::to_string(payload.value("sort_type", 0)));
            }
            // The size belongs to the same snapshot as the list, so a packet arriving later stays
            // unseen for the next call.
            return all.size();
        };
        size_t total = read();
        loop.pumpUntil([&] {
            total = read();
            // With none expected this stays false and the whole wait runs, which gives an unwanted
            // request time to show up.
            return expect > 0 && out.size() >= expect;
        }, expect > 0 ? 3000 : 100);
        // Moves past packets of other kinds too. Calling Asked(0) and dropping the result
        // therefore clears the record before a new check.
        seen_ = total;
        return out;
    }
    std::string Watch() const { return root->watchRecord()->sWatchProcess; }
    bool Watching() const { return root->watchRecord()->bWatchProcessTimeOut; }

    // Paths are relative to the window's root clip. The result can be null, so a caller that
    // dereferences it needs a path that exists.
    std::shared_ptr<rt::MovieClip> Part(const std::string& path) const {
        return social->childAs<rt::MovieClip>("SocialUI_mc." + path);
    }
    bool Shown(const std::string& path) const {
        auto p = Part(path);
        return p && p->visible();
    }
    std::string Text(const std::string& path) const {
        auto t = social->childAs<rt::TextField>("SocialUI_mc." + path);
        // A missing field reads differently from an empty one.
        return t ? t->text() : "<none>";
    }
    // Dispatches straight to the object without going through the stage, so neither its position
    // nor anything lying over it matters. Use StageTap where that is part of the test.
    static void Mouse(rt::DisplayObject& obj, std::string_view type) {
        rt::MouseEvent e{std::string(type)};
        obj.dispatchEvent(e);
    }
    static void Tap(rt::DisplayObject& obj) {
        Mouse(obj, rt::MouseEvent::MOUSE_DOWN);
        Mouse(obj, rt::MouseEvent::MOUSE_UP);
        Mouse(obj, rt::MouseEvent::CLICK);
    }
    // A finger's tap where the object is on the stage: it reaches what takes taps there.
    void StageTap(rt::DisplayObject& obj) {
        // The point lies 40 across and 10 down in the object's own coordinates, so the object has
        // to cover it.
        const rt::Point at = obj.localToGlobal({40, 10});
        stage.mouseDown(at.x, at.y);
        stage.mouseUp(at.x, at.y);
    }
    void TapTab(int n) { Tap(*Part("Fun" + std::to_string(n) + "_mc")); }
    // A finger on the stage: pressed on `obj`, moved by dy in `steps` of `stepMs`, released.
    void Drag(rt::DisplayObject& obj, double dy, int steps, int64_t stepMs) {
        const rt::Point at = obj.localToGlobal({40, 10});
        stage.mouseDown(at.x, at.y);
        // The clock moves before each step, giving the drag a speed. With dy -100, 4 steps and 10
        // ms the finger passes -25, -50, -75 and -100 in 40 ms, then lifts at -100.
        for (int s = 1; s <= steps; ++s) {
            loop.advance(stepMs);
            stage.mouseMove(at.x, at.y + dy * s / steps);
        }
        stage.mouseUp(at.x, at.y + dy);
    }
    // The shown friend list of n rows (a fresh window opened on the friend tab).
    void FriendList(int n) {
        Open();
        TapTab(0);
        Deliver(FriendPage(Friends(n), 1, true, n));
    }
    // Counts exact matches over the boxes recorded so far, including ones already closed, unless
    // the test clears the list.
    size_t BoxesWith(const std::string& text) const {
        size_t n = 0;
        for (const auto& b : root->boxes) n += b.sMeg == text;
        return n;
    }

    testkit::TestGateway gateway;
    testkit::TestWebServer web;
    std::shared_ptr<MobileLobby::MobileLobbyUI> lobby;
    std::shared_ptr<lobby_screens::SocialUI> social;
    std::vector<std::string> calls;

private:
    // Index of the first gateway packet Asked has not yet looked at.
    size_t seen_ = 0;
};

}  // namespace socialtest
