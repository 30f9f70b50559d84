/*
 * Drives the social-talk window by taps, typed text and the Enter key, and checks the packets that
 * reach the test gateway. OnPane brings up one of three panes and ends by forgetting what was
 * sent, so a case counts from zero; SentTexts then reads back that pane's chat lines. Packets
 * arrive asynchronously, so a case waits with WaitSent before it compares, and calls ForgetSent
 * between steps that are counted apart.
 */
#include "SocialTalkFixture.h"
#include "modules/socialtalk/ChatTextTags.h"
#include "runtime/display/DisplayEvents.h"

namespace talktest {
namespace {

using Talk = modules::socialtalk::LbSocialTalkUI;

class Controls : public SocialTalkFixture {
public:
    // The guild id is set before the window opens, because btnGuild leads to the no-guild page
    // without one. A second call in the same case gets the same module, with the state the first
    // pass left in it.
    std::shared_ptr<Talk> OnPane(const std::string& pane) {
        root->g_mPlayerParam->iGuildID = 9;
        auto m = Opened();
        // Text left in a field would otherwise be sent by a later tap or Enter. A pane without the
        // field is skipped.
        for (const char* p : {"mcGuild", "mcTalk", "mcChannel"})
            if (auto input = Part<rt::TextField>(std::string(p) + ".txtEnterText")) input->setText("");
        if (pane == "mcGuild") Tap("btnGuild");
        if (pane == "mcTalk") {
            m->g_hstName = "pal";
            m->g_iHstID = 42;
            m->TalkToShownPlayer();
        }
        if (pane == "mcChannel") Tap("btnChannel");
        ForgetSent();
        return m;
    }
    // The text the pane's sender put on the wire.
    std::vector<std::string> SentTexts(const std::string& pane) {
        std::vector<std::string> out;
        if (pane == "mcChannel") {
            for (const auto& p : Sent("GCT2MGA_NTF_CHANNEL_SPEAK_PL")) out.push_back(p.value("message", ""));
        } else {
            // Guild and private lines share one proto and differ in the channel field, so a line
            // sent to the wrong one of the two is missing from the result.
            for (const auto& p : Sent("GCT2GWY_NTF_CHAT"))
                if (p.value("channel", "") == (pane == "mcGuild" ? "guild" : "private"))
                    out.push_back(p.value("msg", ""));
        }
        return out;
    }
    // 13 is the key code of Enter. It goes to the stage and not to a field, so the module has to
    // find the pane it is meant for.
    void Enter() { stage.keyDown(13); }
};

TEST_F(Controls, ThePageButtonsActByTheirNames) {
    struct Case {
        const char* tap;
        int page;
        const char* sent;  // the first request it sends, "" for none
    };
    const Case cases[] = {
        {"btnRank", 3, "GCT2GWY_REQ_COMMUNITY_LIST"},
        {"btnTalk", 2, "GCT2GWY_REQ_COMMUNITY_LIST"},
        {"btnGuild", 1, ""},  // without a guild: the no-guild page
        {"btnChannel", 5, "GCT2GWY_ACTION_XYZ"},
        {"mcBG", 5, ""},  // a decoration does nothing
    };
    auto m = Opened();
    WaitSent(1);  // the opening's channel entry
    // The rows run in order on one window: mcBG expects page 5 only because btnChannel has just
    // led there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        ForgetSent();
        Tap(c.tap);
        if (*c.sent) WaitSent(1);
        EXPECT_EQ(m->CurrentPage(), c.page);
        const auto sent = AllSent();
        // Only the first packet is compared, by its outer proto, so a relayed request shows as
        // GCT2GWY_ACTION_XYZ whatever it carries inside.
        EXPECT_EQ(sent.empty() ? std::string() : sent[0].value("proto", ""), c.sent);
    }
    EXPECT_EQ(m->SubPage("mcGuild"), 1);
    // A click that fails on the way (a row without its record) ends quietly; the window goes on.
    m->aTalkPersonListData = rt::Json::array({42});
    rt::MouseEvent click{std::string(rt::MouseEvent::CLICK)};
    m->g_iSocialIndex = 0;
    auto bad = Part("mcTalk.mcTalkTank");
    // The clip borrows the name of row 0, whose entry in the list data is the number 42 instead of
    // a record object. The name is put back because Part looks clips up by name.
    bad->setName("TalkPersonListUnit_0");
    bad->dispatchEvent(click);
    bad->setName("mcTalkTank");
    Tap("btnClose");
    EXPECT_FALSE(m->g_mcTalkMain->visible());
}

TEST_F(Controls, EachPaneSendsFiftyUnitsAndItsStickers) {
    for (const std::string pane : {"mcGuild", "mcTalk", "mcChannel"}) {
        SCOPED_TRACE(pane);
        auto m = OnPane(pane);
        auto input = Part<rt::TextField>(pane + ".txtEnterText");
        const size_t channelRows = m->aChannelTalkPersonListUnit.size();
        // Sixty units go in and fifty are sent. The field is emptied whole, so the last ten are
        // dropped and not kept for the next line.
        input->setText(std::string(60, 'a'));
        Tap(pane + ".btnSend");
        EXPECT_EQ(input->text(), "");
        Tap(pane + ".btnSend");  // empty: nothing
        // Picking a sticker clears this text without sending it. The expected list therefore has
        // two entries, the cut line and the sticker.
        input->setText("typed, then dropped");
        Tap(pane + ".btnPic");
        ASSERT_TRUE(Part(pane + ".PicPanel")->visible());
        Tap(pane + ".PicPanel.mcIconMove.pic_7");
        EXPECT_FALSE(Part(pane + ".PicPanel")->visible());
        EXPECT_EQ(input->text(), "");
        // Each pane sends two lines; the private pane adds a read time after each, so 2 + 2 = 4
        // packets.
        WaitSent(pane == "mcTalk" ? 4 : 2);
        EXPECT_EQ(SentTexts(pane), (std::vector<std::string>{std::string(50, 'a'), kMarker + "貼圖7"}));
        // A line shows only when the server sends it back: this gateway echoes nothing.
        EXPECT_EQ(m->aChannelTalkPersonListUnit.size(), channelRows) << "no row for an unconfirmed line";
        if (pane == "mcTalk") {
            const auto read = Sent("GCT2MGA_NTF_CHAT_READTIME_PL");
            EXPECT_EQ(read.size(), 2u) << "each private line is followed by the read time";
        }
    }
}

TEST_F(Controls, EnterSendsThePaneShownAndStopsAtAnEmptyGuildInput) {
    auto m = OnPane("mcGuild");
    Enter();
    EXPECT_TRUE(AllSent().empty());
    Type("mcGuild.txtEnterText", "hello");
    Enter();
    WaitSent(1);
    EXPECT_EQ(SentTexts("mcGuild"), std::vector<std::string>{"hello"});
    // The search bar of the friend list: a player's name.
    Tap("btnTalk");
    ASSERT_EQ(m->SubPage("mcTalk"), 1);
    Tap("mcTalk.btnSearchOpen");
    Type("mcTalk.mcTopBar.enter_txt", "somchai");
    // Opening the friend list sends a request of the same proto, which would spoil the count of
    // one below if it were not forgotten.
    ForgetSent();
    Enter();
    WaitSent(1);
    const auto asked = Sent("GCT2GWY_REQ_COMMUNITY_LIST");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["payload"], "[\"somchai\"]");
    EXPECT_EQ(Text("mcTalk.mcTopBar.enter_txt"), "");
    // Also while the window is hidden, on the channel pane.
    Tap("btnChannel");
    Type("mcChannel.txtEnterText", "still");
    m->controlWindow(false);
    ForgetSent();
    Enter();
    WaitSent(1);
    EXPECT_EQ(SentTexts("mcChannel"), std::vector<std::string>{"still"});
}

TEST_F(Controls, TheGuardsCutAFieldPastFiftyAndRefuseTheInput) {
    for (const std::string pane : {"mcGuild", "mcTalk"}) {
        SCOPED_TRACE(pane);
        auto m = OnPane(pane);
        if (pane == "mcTalk") Tap("mcTalk.txtEnterText");
        auto input = Part<rt::TextField>(pane + ".txtEnterText");
        // setText does not pass the input guard, only Type does. The guard looks at the length
        // before the new character: 51 is past fifty, so the field is cut to 50 and b is refused.
        input->setText(std::string(51, 'a'));
        Type(pane + ".txtEnterText", "b");
        EXPECT_EQ(input->text(), std::string(50, 'a')) << "cut, the typed character dropped";
        // Exactly 50 is not past the limit, so c goes in and the field may stand at 51 until the
        // next input.
        Type(pane + ".txtEnterText", "c");
        EXPECT_EQ(input->text(), std::string(50, 'a') + "c") << "50 takes the input";
        // A pair across the cut stays whole.
        input->setText(std::string(49, 'a') + "😀x");
        Type(pane + ".txtEnterText", "d");
        EXPECT_EQ(input->text(), std::string(49, 'a'));
    }
}

TEST_F(Controls, QuickPhrasesArePerGameTypeAndStoredFromAnyPane) {
    auto m = OnPane("mcGuild");
    root->g_mOrbParam->sGameType = "TXHZON";
    Tap("mcGuild.btnPic");
    Tap("mcGuild.PicPanel.picSwitch1");
    const std::string field = "mcGuild.PicPanel.mcTxtPanel.sendtxt_";
    EXPECT_EQ(Text(field + "0"), "สวัสดีครับ") << "the built-in phrases first";
    // The 55 units are cut only on the wire: the packet has 50, while saveTxt2 keeps all 55 and
    // the channel pane shows them in full.
    Part<rt::TextField>(field + "2")->setText(std::string(55, 'q'));
    Tap("mcGuild.PicPanel.mcTxtPanel.btnSend2");
    WaitSent(1);
    EXPECT_EQ(SentTexts("mcGuild"), std::vector<std::string>{std::string(50, 'q')});
    auto& ext = root->bc_g_mLocalSetting->mExtendParam;
    EXPECT_EQ(ext["saveTxt2"], std::string(55, 'q'));
    EXPECT_EQ(ext["saveTxt0"], "สวัสดีครับ");
    // The channel pane shows the same five.
    Tap("btnChannel");
    Tap("mcChannel.btnPic");
    Tap("mcChannel.PicPanel.picSwitch1");
    EXPECT_EQ(Text("mcChannel.PicPanel.mcTxtPanel.sendtxt_2"), std::string(55, 'q'));
    // Another game type reads its own record: the defaults; back again, the stored ones.
    root->g_mOrbParam->sGameType = "DCEZON";
    root->bcLoadLocalSetting(root->bc_g_mLocalSetting->sFileName);
    Part<rt::TextField>("mcChannel.PicPanel.mcTxtPanel.sendtxt_2")->setText("edited, not sent");
    // Leaving the phrase page and coming back runs its filling again, so an edit that gets
    // overwritten would show here.
    Tap("mcChannel.PicPanel.picSwitch0");
    Tap("mcChannel.PicPanel.picSwitch1");
    EXPECT_EQ(Text("mcChannel.PicPanel.mcTxtPanel.sendtxt_2"), "edited, not sent")
        << "no phrases for this game: the fields keep what they show";
    root->g_mOrbParam->sGameType = "TXHZON";
    root->bcLoadLocalSetting(root->bc_g_mLocalSetting->sFileName);
    Tap("mcChannel.PicPanel.picSwitch1");
    EXPECT_EQ(Text("mcChannel.PicPanel.mcTxtPanel.sendtxt_2"), std::string(55, 'q'));
}

TEST_F(Controls, TheGuildInvitationGoesOutFromTheLeadingPostsOnly) {
    for (const char* post : {"", "成員", "將軍"}) {
        SCOPED_TRACE(post);
        auto m = OnPane("mcChannel");
        m->g_Guild_Member_Title = post;
        m->g_iHstID = 55;
        auto info = Part("mcChannel.mcPlayerInfo");
        info->setVisible(true);
        Tap("mcChannel.mcPlayerInfo.mcInfoWindowInvGuild.btnInfoWindowInvGuild");
        if (std::string(post) == "將軍") WaitSent(1);
        const auto sent = Sent("GCT2GWY_NTF_INVITE");
        EXPECT_EQ(sent.size(), std::string(post) == "將軍" ? 1u : 0u);
        Tap("mcChannel.mcPlayerInfo.btnInfoWindowCLose");
        EXPECT_FALSE(info->visible());
    }
}

TEST_F(Controls, AnAnswerDeletesOnlyAnEntryOfTheLoadedHistory) {
    auto m = OnPane("mcTalk");
    // The deletion names its entry by this text, so it must come back unchanged, fraction
    // included.
    const std::string at = "2026-12-30T10:00:00.5";
    DeliverOne({{"proto", "MGA2GCT_RSP_CHAT_HISTORY_PL"},
                {"result", 0},
                {"text", rt::Json::array({rt::Json{
                             {"name", "pal"},
                             {"hst_id_to", 42},
                             {"messages", rt::Json::array({rt::Json{
                                              {"text", "x" + kMarker + "好友邀請"}, {"created_dt", at}, {"isMe", false}}})}}})}});
    auto row = std::dynamic_pointer_cast<rt::MovieClip>(m->aTalkPersonUnit.front());
    ASSERT_EQ(row->currentFrame(), 4);
    ForgetSent();
    TapObject(*row->childAs<rt::DisplayObject>("btnYes"));
    WaitSent(2);
    const auto answer = Sent("GCT2GWY_RSP_INVITE");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0]["type"], "friend");
    EXPECT_EQ(answer[0]["accept"], true);
    EXPECT_EQ(answer[0]["inviter_id"], 42);
    EXPECT_FALSE(row->childAs<rt::DisplayObject>("btnYes")->visible());
    EXPECT_FALSE(row->childAs<rt::DisplayObject>("btnNo")->visible());
    const auto deleted = Sent("GCT2MGA_NTF_DELETE_CHAT_HISTORY_PL");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0]["created_dt"], at);
    // A live invitation is answered and deletes nothing.
    DeliverOne({{"proto", "GWY2GCT_NTF_CHAT"}, {"channel", "private"}, {"from_nickname", "pal"},
                {"channel_name", ""}, {"msg", "x" + kMarker + "好友邀請"}});
    // Live lines are appended, so the new invitation is the last row. Its packet has no created_dt
    // by which a stored entry could be named.
    auto live = std::dynamic_pointer_cast<rt::MovieClip>(m->aTalkPersonUnit.back());
    ASSERT_EQ(live->currentFrame(), 4);
    ForgetSent();
    TapObject(*live->childAs<rt::DisplayObject>("btnNo"));
    WaitSent(1);
    EXPECT_EQ(Sent("GCT2GWY_RSP_INVITE").size(), 1u);
    EXPECT_EQ(Sent("GCT2MGA_NTF_DELETE_CHAT_HISTORY_PL").size(), 0u);
}

}  // namespace
}  // namespace talktest
