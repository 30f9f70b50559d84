/*
 * Covers the window as a whole: loading, opening and closing, the routing of packets by page, the
 * spinner and the resends, the release, the debug lines and the floating icon. Tests take the
 * module from Module() with the icon alone, or from Opened() with the window made and the channel
 * page shown. Packets leave their mark in module fields, clip frames or sent packets, which the
 * tests read back. Time moves with loop.advance, so time-outs can be checked just before and just
 * after they fall due. Several tests clear the marks of an earlier step first, so that these
 * cannot be taken for the new result.
 */
#include <cmath>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "SocialTalkFixture.h"
#include "runtime/anim/Owned.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/display/Stage.h"

namespace talktest {
namespace {

using Root = SocialTalkFixture;

// The fields are taken by value, so a caller can reuse its own Json for several packets. The proto
// is written last and replaces one already in the fields.
rt::Json Packet(const std::string& proto, rt::Json fields = rt::Json::object()) {
    fields["proto"] = proto;
    return fields;
}

// Module() loads without opening, so g_mcTalkMain is still null while the three packets arrive.
// They are of kinds that set a flag, mark the icon or write a line once the window exists, and
// here none of these traces may appear.
TEST_F(Root, LoadedThroughTheShellItFloatsItsIconAndDropsPacketsUntilTheWindowIsMade) {
    auto m = Module();
    ASSERT_NE(m->g_mcTalkIcon, nullptr);
    EXPECT_TRUE(m->g_mcTalkIcon->visible());
    EXPECT_EQ(m->g_mcTalkIcon->x(), 0);
    EXPECT_EQ(m->g_mcTalkIcon->y(), 200);
    EXPECT_EQ(m->g_mcTalkMain, nullptr);
    const rt::Json unread = Packet(
        "MGA2GCT_RSP_CHATLIST_PL", {{"result", 0}, {"text", rt::Json::array({rt::Json::object()})}});
    Deliver({unread,
             Packet("GWY2GCT_NTF_CHAT", {{"channel", "private"}, {"msg", "hi"}}),
             Packet("MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL", {{"total", 1}, {"no", 1}, {"final", true}})});
    EXPECT_FALSE(m->g_hasFriendMessage);
    EXPECT_FALSE(m->g_getFriendListBo);
    EXPECT_EQ(m->g_mcTalkIcon->currentFrame(), 1) << "a chat notice before the window leaves no mark";
    EXPECT_FALSE(HasLine("Proc == addPersonTalk"));
}

// Every part the module names is in its package, so a renamed part fails here, not for a player.
TEST_F(Root, ThePackageHoldsEveryPageStateAndPartTheModuleNames) {
    auto m = Opened();
    EXPECT_EQ(m->g_mcTalkMain->totalFrames(), 5);
    EXPECT_EQ(m->g_mcTalkIcon->totalFrames(), 2);
    std::vector<std::string> parts = {
        "btnGuild", "btnTalk", "btnRank", "btnChannel", "btnIControl", "btnClose", "mcLoading",
        "mcBigMaskWindow", "mcBigMaskWindow.txtMessage", "mcBigMaskWindow.btnEnter", "mcNewGuild",
        "mcBG", "mcMessage", "mcChannel.mcShowName", "mcChannel.mcChannelName",
        "mcTalk.mcTopBar.enter_txt", "mcTalk.txtPeopleCount", "mcGuild.txtGuildPeopleCount",
        "mcGuild.mcMakeGuild", "mcMessage.ListMask_mc", "mcMessage.DragArea_mc"};
    // The three pages with an input share these parts, so the names are built from page and part.
    // Of the pictures, the first and the last number stand for the row between them.
    for (const char* page : {"mcGuild", "mcTalk", "mcChannel"}) {
        const std::string p = page;
        for (const char* part : {"txtEnterText", "PicPanel.mcBack", "PicPanel.mcIconMaskOne",
                                 "PicPanel.mcIconMove.pic_1", "PicPanel.mcIconMove.pic_24",
                                 "mcTalkTankOne", "mcTalkMaskOne"})
            parts.push_back(p + "." + part);
    }
    for (const char* page : {"mcGuild", "mcTalk"})
        for (const char* part : {"ListLayer_mc", "DragArea_mc", "Fun0_mc", "Fun3_mc"})
            parts.push_back(std::string(page) + ".OrbSocialPage_mc." + part);
    for (const char* page : {"mcGuild", "mcTalk", "mcMessage", "mcChannel"})
        for (const char* part : {"txtName", "mcAvatar", "mcInfoWindowTalk.btnInfoWindowTalk",
                                 "mcInfoWindowInvFriend.btnInfoWindowInvFriend",
                                 "mcInfoWindowInvGuild.btnInfoWindowInvGuild", "btnInfoWindowPlayerInfo",
                                 "btnInfoWindowReport", "btnInfoWindowMark", "btnInfoWindowCLose",
                                 "mcBGPlayerinfo"})
            parts.push_back(std::string(page) + ".mcPlayerInfo." + part);
    // EXPECT, not ASSERT, so that one run lists each missing part and does not stop at the first.
    for (const std::string& part : parts)
        EXPECT_NE(Part<rt::DisplayObject>(part), nullptr) << part;
    // A clip's frames are the looks the module can select by number, so a clip with fewer frames
    // than expected would lack a look.
    struct Frames {
        const char* part;
        int32_t frames;
    };
    for (const Frames f : {Frames{"mcGuild", 3}, Frames{"mcTalk", 3}, Frames{"mcBigMaskWindow", 4},
                           Frames{"mcChannel.mcPlayerInfo", 4}, Frames{"btnTalk", 2},
                           Frames{"mcTalk.OrbSocialPage_mc.Fun0_mc", 3}})
        EXPECT_EQ(Part(f.part)->totalFrames(), f.frames) << f.part;
    // The library clips, each layout with its parts.
    auto domain = rt::ApplicationDomain::current();
    // Made by its symbol name from the library, as it does not stand on the stage and cannot be
    // found by a path like the parts above.
    auto frame = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("LbmcTalkFrame"));
    ASSERT_NE(frame, nullptr);
    const std::vector<std::pair<int, std::vector<const char*>>> layouts = {
        {1, {"txtDate", "seq_txt"}},
        {4, {"txtSpeak", "btnYes", "btnNo", "txtHstId", "txtName", "txtTime"}},
        {5, {"txtName", "mcPic", "txtTime"}},
        {7, {"txtName", "txtSpeak", "BgTxt", "txtTime", "seq_txt"}}};
    for (const auto& [layout, names] : layouts) {
        // The parts differ from layout to layout, so the clip must stand on the frame before its
        // children are looked up.
        frame->gotoAndStop(rt::Value(layout));
        for (const char* n : names) EXPECT_NE(frame->childAs<rt::DisplayObject>(n), nullptr) << n;
    }
    for (const auto& [symbol, names] : std::vector<std::pair<const char*, std::vector<const char*>>>{
             {"iSocialListItem", {"Status_txt", "Nickname_txt", "Level_txt", "Coin_txt", "Time_txt"}},
             {"MSNRankListItem", {"Nickname_txt"}},
             {"LbmcTalkUnit", {"mcAvatar", "mcLine", "mcNew", "txtMsg", "txtName", "txtTime"}}}) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(symbol));
        ASSERT_NE(clip, nullptr) << symbol;
        for (const char* n : names) EXPECT_NE(clip->childAs<rt::DisplayObject>(n), nullptr) << n;
    }
}

TEST_F(Root, TheFirstOpeningShowsTheChannelPageAndEntersMahjong) {
    auto m = Opened();
    ASSERT_NE(m->g_mcTalkMain, nullptr);
    EXPECT_EQ(m->CurrentPage(), 5);
    EXPECT_EQ(m->g_iSocialIndex, 3);
    EXPECT_FALSE(m->g_mcTalkIcon->visible());
    EXPECT_TRUE(m->g_mcTalkMain->visible());
    EXPECT_TRUE(Part("mcChannel")->visible());
    EXPECT_FALSE(Part("mcGuild")->visible());
    EXPECT_FALSE(Part("btnIControl")->visible());
    EXPECT_FALSE(Part("mcChannel.mcChannelName")->visible());
    EXPECT_FALSE(Part("mcBigMaskWindow")->visible());
    // Sent packets arrive with a delay, so the test waits for the first one before it counts.
    WaitSent(1);
    const auto enter = Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0]["channel_name"], "mahjong");
    EXPECT_TRUE(Part("mcLoading")->visible());

    // Closed and opened again on page 5: back to "mahjong", the page kept.
    m->g_NowChannelName = "other";
    m->controlWindow(false);
    EXPECT_TRUE(m->g_mcTalkIcon->visible());
    EXPECT_FALSE(m->g_mcTalkMain->visible());
    m->controlWindow(true);
    EXPECT_EQ(m->g_NowChannelName, "mahjong");
    // The sent packets were not forgotten in between, so two is the total: one request from the
    // first opening and one from the second.
    WaitSent(2);
    EXPECT_EQ(Sent("GCT2MGA_REQ_ENTER_CHANNEL_PL").size(), 2u);
}

TEST_F(Root, ATapOnTheCloseButtonClosesTheWindow) {
    auto m = Opened();
    auto close = Part<rt::DisplayObject>("btnClose");
    // The click goes to the middle of the button's bounds in stage coordinates. It passes through
    // the stage and does not call the handler directly, so the button's place and its listener are
    // tested together.
    const rt::Rectangle box = close->getBounds(&stage);
    stage.click(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_FALSE(m->g_mcTalkMain->visible());
    EXPECT_TRUE(m->g_mcTalkIcon->visible());
}

TEST_F(Root, ThePseudoPacketsOnlyShowAndHideAndTheWindowReopensWhereItWasLeft) {
    auto m = Opened();
    m->GoPage(3);
    // Handed straight to ezRevProtocol, not through the fixture's delivery. The first packet hides
    // icon and window; the second brings back the icon alone, and the window waits for
    // controlWindow. Page 3 and its index 2 survive both.
    m->ezRevProtocol(Packet("OrbLobbyBackToLogin"));
    EXPECT_FALSE(m->g_mcTalkIcon->visible());
    EXPECT_FALSE(m->g_mcTalkMain->visible());
    m->ezRevProtocol(Packet("OrbLobbyLogin"));
    EXPECT_TRUE(m->g_mcTalkIcon->visible());
    EXPECT_FALSE(m->g_mcTalkMain->visible());
    m->controlWindow(true);
    EXPECT_EQ(m->CurrentPage(), 3);
    EXPECT_EQ(m->g_iSocialIndex, 2);
}

// Each route of the dispatcher with the page it needs: taken there, dropped elsewhere.
TEST_F(Root, TheDispatcherHandsEachPacketOnOnlyUnderItsPageCondition) {
    // A case holds a packet, the page and sub page that take it, a place that drops it, and a
    // predicate that looks for the trace of its handling. The same predicate serves both passes:
    // it must be false at the wrong place and true at the right one.
    struct Case {
        const char* name;
        rt::Json packet;
        int page, sub;  // where it is handled
        int otherPage, otherSub;  // where it is dropped (0: no such page)
        std::function<bool(modules::socialtalk::LbSocialTalkUI&, SocialTalkFixture&)> handled;
    };
    // The bare success answer; it is enough for the chat history, which then shows the note that
    // there is no talk yet.
    const rt::Json ok = {{"result", 0}};
    const Case cases[] = {
        {"chat history", Packet("MGA2GCT_RSP_CHAT_HISTORY_PL", ok), 2, 3, 2, 1,
         [](modules::socialtalk::LbSocialTalkUI&, SocialTalkFixture& f) {
             return f.Part("mcTalk.mcNotTalkLog")->visible();
         }},
        {"guild history",
         Packet("MGA2GCT_RSP_GUILD_HISTORY_PL", {{"result", 0}, {"text", {{{"messages", rt::Json::array()}}}}}),
         1, 3, 1, 2,
         [](modules::socialtalk::LbSocialTalkUI& m, SocialTalkFixture&) {
             return m.aGuildTalkPersonListUnit.size() == 1;
         }},
        {"enter reply", Packet("MGA2GCT_RSP_ENTER_CHANNEL_PL",
                               {{"result", 0}, {"chat_history", {{{"nickname", "a"}, {"message", "x"}}}}}),
         5, 1, 2, 1,
         [](modules::socialtalk::LbSocialTalkUI& m, SocialTalkFixture&) {
             return m.aChannelTalkPersonListUnit.size() == 1;
         }},
        {"live line", Packet("GWY2GCT_NTF_CHANNEL_SPEAK", {{"channel_name", "mahjong"}, {"message", "x"}}),
         5, 1, 1, 1,
         [](modules::socialtalk::LbSocialTalkUI& m, SocialTalkFixture&) {
             return m.aChannelTalkPersonListUnit.size() == 1;
         }},
        {"ping", Packet("MGA2GCT_NTF_CHANNEL_PING_PL", {{"channel_name", "mahjong"}}), 5, 1, 2, 2,
         [](modules::socialtalk::LbSocialTalkUI&, SocialTalkFixture& f) {
             return !f.Sent("GCT2MGA_NTF_CHANNEL_PONG_PL").empty();
         }},
        {"report reply", Packet("MGA2GCT_RSP_CHANNEL_REPORT_PL",
                                {{"result", 0}, {"reason", R"({"th":"reported"})"}}),
         5, 1, 3, 1,
         [](modules::socialtalk::LbSocialTalkUI&, SocialTalkFixture& f) {
             return f.Text("mcBigMaskWindow.txtMessage") == "reported";
         }},
        {"speak answer", Packet("MGA2GCT_NTF_CHANNEL_SPEAK_PL", {{"result_msg", R"({"th":"slow down"})"}}),
         5, 1, 1, 3,
         [](modules::socialtalk::LbSocialTalkUI&, SocialTalkFixture& f) {
             return f.Text("mcBigMaskWindow.txtMessage") == "slow down";
         }},
        {"guild list", Packet("MCI2GCT_RSP_MOBILE_GUILD_LIST_PL", {{"total", 3}, {"member", rt::Json::array()}}),
         3, 1, 0, 0,
         [](modules::socialtalk::LbSocialTalkUI& m, SocialTalkFixture&) { return m.g_getGuildListBo; }},
        {"player record", Packet("DBA2GCT_RSP_PLAYERINFO_PL", {{"guild_id", 55}}), 2, 1, 0, 0,
         [](modules::socialtalk::LbSocialTalkUI& m, SocialTalkFixture&) {
             auto player = m.ezAs<MobileLobby::LobbyData::PlayerParam>(m.ezGetPlayerParam());
             return player && player->iGuildID == 55;
         }},
        {"chat refused", Packet("GWY2GCT_NTF_CHAT_RESULT",
                                {{"result", R"({"result":-3,"reason":"{\"th\":\"muted\"}"})"}}),
         2, 1, 0, 0,
         [](modules::socialtalk::LbSocialTalkUI&, SocialTalkFixture& f) {
             return f.Text("mcBigMaskWindow.txtMessage") == "muted";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Opened();
        // Pass 0 tries the place that drops the packet and pass 1 the place that takes it. A case
        // whose otherPage is 0 has no first pass.
        for (int pass = 0; pass < 2; ++pass) {
            const bool bHandled = pass == 1;
            const int page = bHandled ? c.page : c.otherPage;
            if (page == 0) continue;
            // The traces that the predicates look for are reset before each pass: lists, flag,
            // guild id, message text and sent packets. Without this, the result of an earlier case
            // could pass for the handling of this packet.
            m->aChannelTalkPersonListUnit.clear();
            m->clearGuildPersonListTalk();
            m->g_getGuildListBo = false;
            root->g_mPlayerParam->iGuildID = 0;
            if (auto text = Part<rt::TextField>("mcBigMaskWindow.txtMessage")) text->setText("");
            root->lines.clear();
            ForgetSent();
            m->GoPage(page);
            // The sub page belongs to the page opened just before. Pages other than 1 and 2 use
            // mcChannel here.
            m->GoSubPage(page == 1 ? "mcGuild" : page == 2 ? "mcTalk" : "mcChannel",
                         bHandled ? c.sub : c.otherSub);
            DeliverOne(c.packet);
            EXPECT_EQ(c.handled(*m, *this), bHandled) << (bHandled ? "not taken" : "not dropped");
        }
    }
}

// The module's clip helper is the base's without the line for a removal that leaves another
// listener behind; the base still writes it.
TEST_F(Root, ItsClipHelperRemovesQuietlyWhereTheBaseWritesALine) {
    auto m = Opened();
    auto clip = std::make_shared<rt::MovieClip>();
    clip->setName("probe");
    rt::Listener mine([](rt::Event&) {});
    rt::Listener other([](rt::Event&) {});
    // Added directly to the clip, so a listener for the same event remains after mine is removed.
    // That is the situation in which the base writes its line.
    clip->addEventListener(rt::MouseEvent::CLICK, other);
    m->ezSetUIMCListen(true, *clip, rt::MouseEvent::CLICK, mine);
    root->lines.clear();
    m->ezSetUIMCListen(false, *clip, rt::MouseEvent::CLICK, mine);
    EXPECT_FALSE(HasLine("Remove Fail"));
    // The quiet call has already removed the listener, so it is added again to give the base
    // version the same starting point.
    m->ezSetUIMCListen(true, *clip, rt::MouseEvent::CLICK, mine);
    // The qualified name calls the base version and passes by the module's own one.
    m->OrbAPI::EasyUI::ezSetUIMCListen(false, *clip, rt::MouseEvent::CLICK, mine);
    EXPECT_TRUE(HasLine("Remove Fail"));
}

TEST_F(Root, ItsReleaseCancelsOnlyItsOwnWork) {
    auto m = Opened();
    m->sendFriendMember();  // a list check and the opening's spinner time-out run
    const void* key = m->ezOwnerKey();
    // There must be work to cancel, otherwise the zero after the release would prove nothing.
    ASSERT_GT(rt::countOwned(key).total(), 0u);
    bool bOthersRan = false;
    // Scheduled without the module's key, so the release has to leave it alone.
    rt::Tween::delayedCall(1, [&] { bOthersRan = true; });
    m->DisposeUI("test");
    EXPECT_EQ(rt::countOwned(key).total(), 0u);
    EXPECT_EQ(m->g_mcTalkMain, nullptr);
    EXPECT_EQ(m->g_mcTalkIcon, nullptr);
    EXPECT_TRUE(m->g_mFriendData.empty());
    ForgetSent();
    // Far enough to pass both the foreign call after 1 s and the friend list check, which would
    // fall due at 3 s and send the request again if it were still alive.
    loop.advance(4000);
    EXPECT_TRUE(bOthersRan) << "the shell's own work goes on";
    EXPECT_TRUE(AllSent().empty()) << "no resend after the release";
}

TEST_F(Root, AConversationListWithAnUnreadOneMarksTheTalkButtonOffItsOwnPage) {
    auto m = Opened();
    // The message was created at 10:00:01.5 and the last reading was at 10:00:00.0, so the
    // conversation counts as unread.
    const rt::Json unread = Packet("MGA2GCT_RSP_CHATLIST_PL",
                                   {{"result", 0},
                                    {"text", {{{"last_read_dt", "2026-12-30T10:00:00.0"},
                                               {"messages", {{{"created_dt", "2026-12-30T10:00:01.5"}}}}}}}});
    DeliverOne(unread);
    EXPECT_EQ(Part("btnTalk")->currentFrame(), 2);
    EXPECT_TRUE(m->g_hasFriendMessage);
    m->GoPage(2);
    m->GoSubPage("mcTalk", 1);
    DeliverOne(unread);
    EXPECT_EQ(Part("btnTalk")->currentFrame(), 1) << "no mark on the page it points to";
    EXPECT_TRUE(m->g_hasFriendMessage);
    const rt::Json read = Packet("MGA2GCT_RSP_CHATLIST_PL",
                                 {{"result", 0},
                                  {"text", {{{"last_read_dt", "2026-12-30T10:00:01.0"},
                                             {"messages", {{{"created_dt", "2026-12-30T10:00:01.0"}}}}}}}});
    // Back on page 5, where the mark would be allowed, so frame 1 must come from the conversation
    // being read and not from the page.
    m->GoPage(5);
    DeliverOne(read);
    EXPECT_EQ(Part("btnTalk")->currentFrame(), 1);
    EXPECT_FALSE(m->g_hasFriendMessage) << "an equal time is not later";
}

TEST_F(Root, AChatNoticeWhileTheWindowIsOpenMarksTheHiddenIconUntilItsNextRelease) {
    auto m = Opened();
    // The icon is hidden while the window is open, yet it takes the mark at once and carries it
    // until it is seen again.
    DeliverOne(Packet("GWY2GCT_NTF_CHAT", {{"channel", "guild"}, {"msg", "hi"}}));
    EXPECT_EQ(m->g_mcTalkIcon->currentFrame(), 2);
    EXPECT_TRUE(Part("mcNewGuild")->visible()) << "the guild line waits behind the mark";
    m->controlWindow(false);
    DeliverOne(Packet("GWY2GCT_NTF_CHAT", {{"channel", "world"}, {"msg", "hi"}}));
    EXPECT_EQ(m->g_mcTalkIcon->currentFrame(), 2) << "the mark shows after closing";
    // The mark is removed by hand, so that a new one could be seen if the private notice set it on
    // the visible icon.
    m->g_mcTalkIcon->gotoAndStop(rt::Value(1));
    DeliverOne(Packet("GWY2GCT_NTF_CHAT", {{"channel", "private"}, {"msg", "hi"}}));
    EXPECT_EQ(m->g_mcTalkIcon->currentFrame(), 1) << "a visible icon stays plain";
}

// Where nothing reads debug lines (the shipped live build) none is formatted for a view, yet the
// report ring keeps each packet's lines, the core's and the module's, as a view would have had
// them, and the packet ring its text as received.
TEST_F(Root, WithNothingReadingLinesTheReportRingStillKeepsEachPacketsLines) {
    auto m = Opened();
    // Both the view and the debug switch are turned off, since DebugLinesRead must answer false
    // for the case under test; the assertion below makes sure of it.
    root->bViewReadsLines = false;
    root->bc_g_mDebugLog->g_bDebugMeg = false;
    ASSERT_FALSE(root->DebugLinesRead());
    root->lines.clear();
    const rt::Json other = Packet("SOMETHING_ELSE", {{"channel_name", "mahjong"}});
    DeliverOne(other);
    EXPECT_TRUE(root->lines.empty());
    const std::string work = " WN : " + root->bc_g_mGCTParam->sNowWorkName;
    const std::string core(bc::BasicClient::kClassTag);
    // The lines in their order: the core decodes the text, the core dispatches the packet, then
    // the module receives it. Each ends with its class tag and the work name, and the module's
    // line has its UI name in front of the tag.
    const std::vector<std::string> expected = {
        "Proc == bcDecodeJSONString : 0" + core + work,
        "Proc == DoRevPktProc : SOMETHING_ELSE" + core + work,
        "Proc == ezRevProtocol : SOMETHING_ELSE" + std::string(m->g_sUIName) +
            std::string(OrbAPI::EasyUI::kClassTag) + work};
    const auto& ring = root->watchRecord()->sLastDebugMeg;
    // The ring can hold lines from the opening, so the comparison starts at the first decode line
    // found.
    const auto from = std::find(ring.begin(), ring.end(), expected[0]);
    ASSERT_NE(from, ring.end()) << ::testing::PrintToString(ring);
    // At least three lines must follow from there, otherwise the range built below would run past
    // the end of the ring.
    ASSERT_GE(ring.end() - from, 3) << ::testing::PrintToString(ring);
    EXPECT_EQ(std::vector<std::string>(from, from + 3), expected);
    const auto& packets = root->watchRecord()->iPrevRevPacketName;
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(packets.back(), other.dump());
}

TEST_F(Root, AnyPacketHidesTheSpinner) {
    auto m = Opened();
    ASSERT_TRUE(Part("mcLoading")->visible());
    // No route knows this name; that it still hides the spinner shows that the hiding does not
    // depend on a packet being handled.
    DeliverOne(Packet("SOMETHING_ELSE"));
    EXPECT_FALSE(Part("mcLoading")->visible());
    m->callNeedHistory("GUILD");
    EXPECT_TRUE(Part("mcLoading")->visible());
    // 2900 ms lies just before the time-out of 3000 ms, and the further 200 ms lead 100 ms past
    // it.
    loop.advance(2900);
    EXPECT_TRUE(Part("mcLoading")->visible());
    loop.advance(200);
    EXPECT_FALSE(Part("mcLoading")->visible()) << "its own 3 s time-out";
}

TEST_F(Root, AnUnansweredListRequestIsSentOnceMoreAtItsCheck) {
    struct Case {
        const char* label;
        std::function<void(modules::socialtalk::LbSocialTalkUI&)> ask;
        // The time from the request to its check, which is three times as long for the guild list
        // as for the friend list.
        int64_t checkMs;
    };
    const Case cases[] = {
        {"FRIEND", [](auto& m) { m.sendFriendMember(); }, 3000},
        {"GUILD", [](auto& m) { m.sendGuildMember(); }, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto m = Opened();
        // Past the 3000 ms of the opening, so that the spinner seen below belongs to the list
        // request and nothing from the opening hides it.
        loop.advance(3100);  // the opening's own spinner time-out has run
        ForgetSent();
        // Counts by label, so that other packets sent meanwhile do not disturb the result.
        auto asked = [&] {
            size_t n = 0;
            for (const auto& j : AllSent()) n += j.value("label_type", "") == c.label;
            return n;
        };
        c.ask(*m);
        EXPECT_TRUE(Part("mcLoading")->visible());
        // Stops 100 ms before the check, where one request is still right. The next step ends 100
        // ms after it, where the resend must have gone out.
        loop.advance(c.checkMs - 100);
        EXPECT_EQ(asked(), 1u);
        loop.advance(200);
        WaitSent(2);
        EXPECT_EQ(asked(), 2u);
        EXPECT_TRUE(Part("mcLoading")->visible()) << "the spinner stays after a resend";
        // Longer than two more check times of 9000 ms, so a second resend would show up here.
        loop.advance(20000);
        EXPECT_EQ(asked(), 2u) << "one resend only";
        DeliverOne(Packet("SOMETHING_ELSE"));
        EXPECT_FALSE(Part("mcLoading")->visible()) << "a late packet hides it";
    }
}

TEST_F(Root, FourUnansweredFriendRequestsGiveThreeResends) {
    auto m = Opened();
    ForgetSent();
    // The requests go out at 0, 500, 1000 and 1500 ms, so their checks fall at 3000, 3500, 4000
    // and 4500 ms. The loop ends at 2000 ms, and the 5000 ms after it cover the four checks. Three
    // of them send again, which makes 4 + 3 = 7.
    for (int i = 0; i < 4; ++i) {
        m->sendFriendMember();
        loop.advance(500);
    }
    loop.advance(5000);
    WaitSent(7);
    size_t n = 0;
    for (const auto& j : AllSent()) n += j.value("label_type", "") == "FRIEND";
    EXPECT_EQ(n, 7u);
    EXPECT_FALSE(Part("mcLoading")->visible()) << "the fourth check hides the spinner";
}

TEST_F(Root, AnsweredFriendRequestsAreNotSentAgain) {
    auto m = Opened();
    m->GoPage(2);
    m->GoSubPage("mcTalk", 1);
    m->g_iSocialIndex = 0;
    ForgetSent();
    m->sendFriendMember();
    // A complete answer even though it holds no friends: it is packet number 1 and also the final
    // one. An empty list must therefore count as answered.
    DeliverOne(Packet("MCI2GCT_RSP_MOBILE_FRIEND_LIST_PL",
                      {{"total", 0}, {"friends", rt::Json::array()}, {"no", 1}, {"final", true}}));
    // Passes the check at 3000 ms, which finds the answer and sends nothing.
    loop.advance(3500);
    size_t n = 0;
    for (const auto& j : AllSent()) n += j.value("label_type", "") == "FRIEND";
    EXPECT_EQ(n, 1u);
    EXPECT_FALSE(m->g_getFriendListBo) << "the check that found it clears it";
}

// ---- the icon -----------------------------------------------------------------------------

class Icon : public SocialTalkFixture {
protected:
    // Screen pixels per design unit. The mouse works in screen pixels, while the icon's x and y
    // are in design units.
    double Scale() { return root->bc_g_mGCTParam->iMobileScale; }
    // A point slightly inside the icon's corner, in stage coordinates. It is computed anew at each
    // call, because the icon moves and a press must hit it where it stands now.
    rt::Point IconAt() {
        auto icon = Module()->g_mcTalkIcon;
        return icon->localToGlobal({10, 10});
    }
    // A press on the icon, a move by (dx, dy) screen pixels and a release there.
    rt::Point Drag(double dx, double dy) {
        const rt::Point at = IconAt();
        stage.mouseDown(at.x, at.y);
        stage.mouseMove(at.x + dx, at.y + dy);
        stage.mouseUp(at.x + dx, at.y + dy);
        return {at.x + dx, at.y + dy};
    }
};

TEST_F(Icon, APressAndReleaseUnderFiftyScreenPixelsApartOpenTheWindow) {
    auto m = Module();
    // The limit is exclusive: 49 pixels are still a tap, 50 are a move.
    Drag(0, 49);  // a tap
    ASSERT_NE(m->g_mcTalkMain, nullptr);
    EXPECT_TRUE(m->g_mcTalkMain->visible());
    // The window must be closed first, since the icon is hidden while it is open and could not be
    // pressed.
    m->controlWindow(false);
    Drag(0, 50);  // only a move
    EXPECT_FALSE(m->g_mcTalkMain->visible());
    EXPECT_TRUE(m->g_mcTalkIcon->visible());
}

// The middle of the visible width decides the side. The middle itself still belongs to the left,
// where the icon stops at x = 5; on the right it stops with its own width before the edge.
TEST_F(Icon, TheReleaseSnapsTheIconToASideInATwoTenthsSecondMove) {
    auto m = Module();
    auto& gct = *root->bc_g_mGCTParam;
    // The visible width in design units: 480 plus the offset at both sides.
    const double W = 480 + 2 * gct.iMobileModifyPosX;
    ASSERT_GT(gct.iMobileModifyPosX, 0) << "the test stage is wide";
    // Released exactly at W / 2 in design units: the left side.
    const rt::Point at = IconAt();
    stage.mouseDown(at.x, at.y);
    // W / 2 is turned into pixels for the mouse. The 100 pixels downwards exceed the tap limit, so
    // the release cannot open the window, however short the way across is.
    stage.mouseMove(W / 2 * Scale(), at.y + 100);
    stage.mouseUp(W / 2 * Scale(), at.y + 100);
    loop.advance(250);
    EXPECT_DOUBLE_EQ(m->g_mcTalkIcon->x(), 5);
    // Just right of it: the right edge, reached in 0.2 s.
    const rt::Point again = IconAt();
    stage.mouseDown(again.x, again.y);
    // One pixel beyond the middle is enough to change the side.
    stage.mouseMove(W / 2 * Scale() + 1, again.y + 100);
    stage.mouseUp(W / 2 * Scale() + 1, again.y + 100);
    const double right = W - m->g_mcTalkIcon->width();
    // Half of the 200 ms move has passed, so the icon must be under way, strictly between both
    // ends. A jump straight to the edge would fail here.
    loop.advance(100);
    EXPECT_GT(m->g_mcTalkIcon->x(), 5);
    EXPECT_LT(m->g_mcTalkIcon->x(), right);
    loop.advance(150);
    EXPECT_DOUBLE_EQ(m->g_mcTalkIcon->x(), right);
    EXPECT_EQ(m->g_mcTalkMain, nullptr) << "moves open nothing";

    // A tall screen (no horizontal offset): 478 minus the icon's width.
    gct.iMobileModifyPosX = -1;
    const rt::Point tall = IconAt();
    stage.mouseDown(tall.x, tall.y);
    stage.mouseMove(tall.x, tall.y + 100);
    // Released without a sideways move, so the icon, still at the right, snaps to the right edge
    // again, now by the new width.
    stage.mouseUp(tall.x, tall.y + 100);
    loop.advance(250);
    EXPECT_DOUBLE_EQ(m->g_mcTalkIcon->x(), 478 - m->g_mcTalkIcon->width());

    // Without the screen-fit record: as if 550 wide.
    m->ez_g_MainRoot_mc.reset();
    const rt::Point none = IconAt();
    stage.mouseDown(none.x, none.y);
    stage.mouseMove(none.x, none.y + 100);
    stage.mouseUp(none.x, none.y + 100);
    loop.advance(250);
    EXPECT_DOUBLE_EQ(m->g_mcTalkIcon->x(), 550 - m->g_mcTalkIcon->width());
}

// The height is kept between 0 and 280 design units: 300 ends at 280, -10 at 0, and 150 stays.
// Each drag starts where the one before left the icon.
TEST_F(Icon, TheReleaseKeepsTheIconsHeightOnTheScreen) {
    auto m = Module();
    struct Case {
        double toY, expected;
    };
    for (const Case c : {Case{300, 280}, Case{-10, 0}, Case{150, 150}}) {
        SCOPED_TRACE(c.toY);
        // The way is computed in design units from the present height and then turned into screen
        // pixels for the mouse.
        const double dy = (c.toY - m->g_mcTalkIcon->y()) * Scale();
        Drag(0, dy);
        // Read at once without advancing the loop: unlike the move to the side, the correction of
        // the height takes no time.
        EXPECT_NEAR(m->g_mcTalkIcon->y(), c.expected, 1e-6);
        EXPECT_EQ(m->g_mcTalkIcon->currentFrame(), 1);
    }
}

TEST_F(Icon, TheWindowIsFittedToTheVisibleWidthWhereverTheIconWas) {
    auto m = Module();
    auto& gct = *root->bc_g_mGCTParam;
    // The icon snapped to the right edge before the first opening.
    const rt::Point at = IconAt();
    stage.mouseDown(at.x, at.y);
    stage.mouseMove(stage.stageWidth() - 5, at.y + 100);
    stage.mouseUp(stage.stageWidth() - 5, at.y + 100);
    loop.advance(250);
    // Makes sure that the icon really is at the right, since the fit must not depend on its
    // position.
    ASSERT_GT(m->g_mcTalkIcon->x(), 400);
    m->controlWindow(true);
    // The same factor is expected for the window and for the icon, computed from the stage width
    // alone.
    const double scale = gct.iMobileStageW / (480 - 1.55);
    EXPECT_NEAR(m->g_mcTalkMain->scaleX(), scale, 1e-9);
    EXPECT_NEAR(m->g_mcTalkIcon->scaleY(), scale, 1e-9);
    // A second opening must not apply the factor to a window that is already scaled, or it would
    // grow each time.
    m->controlWindow(false);
    m->controlWindow(true);
    EXPECT_NEAR(m->g_mcTalkMain->scaleX(), scale, 1e-9) << "fitted once";
}

// A wide screen is as high as the design: the window widens only, so every pane's input and send
// button stay on the screen where a player can type and tap.
TEST_F(Icon, OnAWideScreenTheInputsAndSendButtonsStayOnTheScreen) {
    ASSERT_TRUE(root->bc_g_mGCTParam->bIsWidthScreen) << "the fixture's stage is a wide phone's";
    // Set before the window is made, so the guild tab is opened by a player who has a guild.
    root->g_mPlayerParam->iGuildID = 9;
    auto m = Module();
    m->controlWindow(true);
    EXPECT_EQ(m->g_mcTalkMain->scaleY(), 1);
    EXPECT_GT(m->g_mcTalkMain->scaleX(), 1);
    struct Pane {
        const char* tab;
        const char* content;
    };
    for (const Pane& p : {Pane{"btnChannel", "mcChannel"}, Pane{"btnGuild", "mcGuild"}}) {
        SCOPED_TRACE(p.content);
        Tap(p.tab);
        for (const char* part : {"txtEnterText", "btnSend", "btnPic"}) {
            auto obj = Part<rt::DisplayObject>(std::string(p.content) + "." + part);
            ASSERT_TRUE(obj) << part;
            // Bounds in stage coordinates include the widening of the window, so they can be
            // compared with the stage size directly. The lower and the right edge are checked,
            // where a stretched window would leave the screen.
            const rt::Rectangle box = obj->getBounds(&stage);
            EXPECT_LE(box.y + box.height, stage.stageHeight()) << part;
            EXPECT_LE(box.x + box.width, stage.stageWidth()) << part;
        }
    }
}

}  // namespace
}  // namespace talktest
