// The games' settings views loaded from their packages onto the real shell: each game's button
// table over the settings record, the button sound heard at the level from before the click, the
// leave button's save and the lobby's slide-out, the dice edition code, the screen fit, the race
// view's account-link branches with its signed request to a web server, and the race module's
// release and rebuild.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "MobileLobby/MobileLobbyUI.h"
#include "OrbAPI/LanguageText.h"
#include "OrbAPI/SettingViewBase.h"
#include "runtime/io/Files.h"
#include "runtime/io/SharedObject.h"
#include "runtime/media/Sound.h"
#include "runtime/text/TextField.h"
#include "tests/modules/plugins/PluginFixture.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

class SettingView : public PluginFixture {
protected:
    // Puts a real mp3 where the client looks for the button sound, so a click has something to
    // play. The base set-up runs first, as it starts the shell and the patch server.
    void SetUp() override {
        PluginFixture::SetUp();
        auto ding = rt::Files::readBytes(CASINO_SOURCE_DIR "/assets/packages/testkit_demo/ding.mp3");
        ASSERT_TRUE(ding);
        const auto to = dir / "install" / "SoundMedia" / "Lobby" / "SE" / "sdHallButton.mp3";
        std::filesystem::create_directories(to.parent_path());
        ASSERT_TRUE(rt::Files::writeBytes(to, *ding));
    }
    // Does not use Loaded, which returns a PluginDocument: the race package has the settings view
    // itself as its top object, while the others have a document that holds the view. Both cases
    // are tried, and null comes back when neither fits. Set the record before calling this, since
    // tests read the button frames as soon as it returns.
    std::shared_ptr<OrbAPI::SettingViewBase> ShownView(const std::string& sPackage, int iMode = 1) {
        loader = std::make_shared<bc::PicLoader>();
        loader->Load("DCEZON_" + sPackage, patch->url("/" + sPackage + ".pkg"), false, false, true,
                     false, iMode, 2, 120);
        EXPECT_TRUE(loop.pumpUntil([&] { return loader->GetSwfControl() != nullptr; }));
        Show();
        auto top = loader->GetSwfControl();
        if (auto doc = std::dynamic_pointer_cast<OrbAPI::PluginDocument>(top))
            return std::dynamic_pointer_cast<OrbAPI::SettingViewBase>(doc->ezController());
        return std::dynamic_pointer_cast<OrbAPI::SettingViewBase>(top);
    }
    static std::shared_ptr<rt::MovieClip> Btn(const std::shared_ptr<OrbAPI::SettingViewBase>& v,
                                              int i) {
        return v->childAs<rt::MovieClip>("FunUI_mc.Fun" + std::to_string(i) + "_mc");
    }
    // The record belongs to the shell and outlives a package, so a value set for one case is still
    // there in the next one unless it is set again.
    MobileLobby::LobbyData::SettingParam& Setting() { return *root->bc_g_mLocalSetting; }
    // The dice settings package with another edition code in its clip.
    void ServeDiceEdition(const std::string& sCode) {
        // Starts from the manifest source, because the code has to be changed before packing. The
        // result is served under its own name, dice_setting_code2.pkg for code 2, and leaves the
        // ordinary dice package as it was.
        std::ifstream in(CASINO_SOURCE_DIR "/assets/packages/dice_setting.json");
        std::stringstream text;
        text << in.rdbuf();
        rt::Json manifest = rt::Json::parse(text.str());
        for (auto& child : manifest["symbols"]["DCELSettingUI"]["children"])
            if (child.value("name", "") == "GameCode_txt") child["text"]["text"] = sCode;
        ASSERT_TRUE(rt::Files::writeBytes(served / ("dice_setting_code" + sCode + ".pkg"),
                                          testpkg::pack(manifest.dump())));
    }
};

TEST_F(SettingView, EachGamesButtonsSwitchTheirValuesAndShowThem) {
    struct Case {
        const char* sPackage;
        int iButton;
        const char* sKey;  // a level, or the guild line
        const char* sBefore;
        const char* sAfter;
    };
    // The same button number means different things in each game: button 1 is the music in poker
    // but the guild line in race, where the music is button 3.
    const Case cases[] = {
        {"poker_setting", 1, "sBGMusic", "3", "0"},   {"poker_setting", 2, "sSoundEff", "0", "3"},
        {"poker_setting", 3, "sVoice", "3", "0"},     {"race_setting", 1, "bShowGuildChat", "1", "0"},
        {"race_setting", 2, "sSoundEff", "3", "0"},   {"race_setting", 3, "sBGMusic", "0", "3"},
        {"dice_setting", 2, "bShowGuildChat", "0", "1"},
        // Anything but "3" is off, and one click turns it on.
        {"poker_setting", 1, "sBGMusic", "1", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sPackage) + " button " + std::to_string(c.iButton));
        // The guild line is a bool in the record and the levels are texts reached by name, so the
        // two helpers below bring both to one text form for the table.
        const bool guild = std::string(c.sKey) == "bShowGuildChat";
        auto set = [&](const char* v) {
            if (guild) Setting().bShowGuildChat = std::string(v) == "1";
            else Setting().setProperty(c.sKey, rt::Value(v));
        };
        auto get = [&] {
            return guild ? std::string(Setting().bShowGuildChat ? "1" : "0")
                         : Setting().getProperty(c.sKey).toString();
        };
        set(c.sBefore);
        auto view = ShownView(c.sPackage);
        ASSERT_NE(view, nullptr);
        // Only the exact level "3" counts as on. In the last case the level is "1", so the button
        // must start on frame 2, and one click gives "3" and frame 1.
        const bool onBefore = std::string(c.sBefore) == (guild ? "1" : "3");
        EXPECT_EQ(Btn(view, c.iButton)->currentFrame(), onBefore ? 1 : 2);
        Click(*Btn(view, c.iButton));
        EXPECT_EQ(get(), c.sAfter);
        EXPECT_EQ(Btn(view, c.iButton)->currentFrame(), onBefore ? 2 : 1);
        loader->Unload();
    }
}

// The levels start mixed, with the effects off. If each level were switched by itself the first
// click would give 030; since the music level decides for all three, it gives 000, and the next
// click gives 333.
TEST_F(SettingView, TheDiceSoundButtonSwitchesEveryLevelByTheMusicLevel) {
    Setting().sBGMusic = "3";
    Setting().sSoundEff = "0";
    Setting().sVoice = "3";
    auto view = ShownView("dice_setting");
    EXPECT_EQ(Btn(view, 1)->currentFrame(), 1);
    Click(*Btn(view, 1));
    EXPECT_EQ(Setting().sBGMusic + Setting().sSoundEff + Setting().sVoice, "000");
    EXPECT_EQ(Btn(view, 1)->currentFrame(), 2);
    Click(*Btn(view, 1));
    EXPECT_EQ(Setting().sBGMusic + Setting().sSoundEff + Setting().sVoice, "333");
    EXPECT_EQ(Btn(view, 1)->currentFrame(), 1);
}

TEST_F(SettingView, TheButtonSoundPlaysAtTheEffectLevelFromBeforeTheClick) {
    rt::SoundMixer mixer{loop};
    Setting().sSoundEff = "0";
    auto view = ShownView("poker_setting");
    // Runs the loop first so that a sound started by the click is recorded, then clears the
    // records, so each call returns only the plays since the one before.
    auto volumes = [&] {
        loop.runUntilIdle();
        std::vector<double> v;
        for (const auto& r : mixer.records())
            if (r.what == rt::MixRecord::What::Play) v.push_back(r.effective);
        mixer.clearRecords();
        return v;
    };
    // The level is "0" when the click comes and "3" after it. The sound must still be started, at
    // volume 0, so one play record is expected and not an empty list.
    Click(*Btn(view, 2));  // effects on: silent
    EXPECT_EQ(volumes(), std::vector<double>{0.0});
    // Now the level before the click is "3", so the sound is heard although the same click turns
    // the effects off.
    Click(*Btn(view, 2));  // effects off: heard
    const auto heard = volumes();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_GT(heard[0], 0);
}

TEST_F(SettingView, LeavingSavesTheRecordThenAsksTheLobbyToSlideTheViewOut) {
    // Leaving hands the slide-out to the lobby, so the shell needs a lobby object here; the log
    // line checked below shows that the request arrived.
    root->g_mLobbyUI_mc = std::make_shared<MobileLobby::MobileLobbyUI>();
    auto view = ShownView("race_setting");
    // Counts saves by their log lines. The count is taken once the view is shown and compared with
    // later ones, so a save made during loading does not matter.
    auto saves = [&] {
        return std::count_if(root->lines.begin(), root->lines.end(), [](const std::string& l) {
            return l.find("Proc == bcSaveLocalSetting :") != std::string::npos;
        });
    };
    const auto before = saves();
    Click(*Btn(view, 3));
    EXPECT_EQ(saves(), before) << "a switch changes the record in memory only";
    // The press shows frame 2 and the click brings frame 1 back. Press and click together must
    // make exactly one save.
    Click(*Btn(view, 0), rt::MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(Btn(view, 0)->currentFrame(), 2);
    Click(*Btn(view, 0));
    EXPECT_EQ(Btn(view, 0)->currentFrame(), 1);
    EXPECT_EQ(saves(), before + 1);
    EXPECT_TRUE(HasLine("Proc == ChangeUIPosAnime : Service Setting"));
    // Reads the stored object itself, so the test does not rest on the log line alone.
    auto store = rt::SharedObject::getLocal("Setting");
    EXPECT_NE(store->data().dump().find("sBGMusic"), std::string::npos);
}

TEST_F(SettingView, TheScreenFitCentresThePanelOnceAndKeepsTheLeaveButtonInPlace) {
    struct Case {
        const char* sPackage;
        const char* sCode;  // dice edition code, or null
        bool bWide;
        double fPanelX, fPanelY, fLeaveX, fLeaveY, fTitleY;
        bool bGuildShown;
    };
    // Leave button at (410, 4) and title at y 4 in each panel; offsets 50 across, 30 down.
    const Case cases[] = {
        {"poker_setting", nullptr, true, 50, 0, 360, 4, 4, true},
        {"dice_setting_code", "0", true, 50, 0, 360, 4, 4, true},
        {"dice_setting_code", "2", true, 50, 0, 410, 4, 4, false},
        {"race_setting", nullptr, false, 0, 30, 410, -26, -26, true},
        {"dice_setting", nullptr, false, 0, 30, 410, -26, -26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sPackage) + (c.sCode ? c.sCode : "") + (c.bWide ? " wide" : " tall"));
        // The package must be on the server before ShownView asks for it.
        if (c.sCode) ServeDiceEdition(c.sCode);
        auto& gct = *root->bc_g_mGCTParam;
        gct.bIsWidthScreen = c.bWide;
        gct.iMobileModifyPosX = c.bWide ? 50 : -1;
        gct.iMobileModifyPosY = 30;
        auto view = ShownView(std::string(c.sPackage) + (c.sCode ? c.sCode : ""));
        ASSERT_NE(view, nullptr);
        // A second fit would add the offsets again, putting the panel at 100 and the leave button
        // at 310, so the unchanged numbers below prove that it ran once.
        Hide();
        Show();  // the fit runs once in the view's life
        auto panel = view->childAs<rt::DisplayObject>("FunUI_mc");
        EXPECT_EQ(panel->x(), c.fPanelX);
        EXPECT_EQ(panel->y(), c.fPanelY);
        EXPECT_EQ(Btn(view, 0)->x(), c.fLeaveX);
        EXPECT_EQ(Btn(view, 0)->y(), c.fLeaveY);
        EXPECT_EQ(view->childAs<rt::DisplayObject>("FunUI_mc.Title_mc")->y(), c.fTitleY);
        // Not each package needs a background clip; the check is skipped where there is none.
        if (auto bg = view->childAs<rt::DisplayObject>("BG_mc")) {
            EXPECT_EQ(bg->x(), 50);
        }
        // Button 2 is the guild line only in the dice game, and edition 2 hides it. In poker and
        // race it is the effects switch, which stays visible.
        EXPECT_EQ(Btn(view, 2)->visible(), c.bGuildShown);
        loader->Unload();
    }
}

TEST_F(SettingView, TheRaceViewAsksForTheAccountLinkOnEveryShowOfALinkedAccount) {
    testkit::TestWebServer web;
    web.on("/orbm_login/login_checkAccountTransfer.action",
           testkit::Reply::text(R"({"proto":"WEB2GCT_ACCOUNT_INFO","hstid":1})"));
    // The address ends in a question mark, and the view's parameters follow it as the query.
    root->g_mLobbyPathList->sAccountLinkInfoUrl =
        web.url("/orbm_login/login_checkAccountTransfer.action?");
    root->bc_g_mLocalSetting->sSessionKey = "session-key-7";
    auto& player = *root->g_mPlayerParam;
    player.iHstID = 4321;
    root->bc_g_mGCTParam->sNickname = "Nok";
    // The place-holder stands twice in the text, so the expected "Link Nok's account, Nok" shows
    // that both are replaced.
    root->g_mLanguageObj["SettingMsg0"] = "Link &p0's account, &p0";
    root->g_mLanguageObj["SettingMsg1"] = "Not linked";
    struct Case {
        const char* sLink;
        const char* sFrom;
        size_t iRequests;  // sent by this show
        const char* sStatus;
    };
    // Only a linked account that came in through Facebook sends the request. An unlinked one from
    // there gets the status text and button 7, and a login by account and password gets neither,
    // whatever its link value.
    const Case cases[] = {
        {"1", "LOGIN_FROM_FACEBOOK", 1, ""},
        {"0", "LOGIN_FROM_FACEBOOK", 0, "Not linked"},
        {"2", "LOGIN_FROM_ACCOUNT_PASSWORD", 0, ""},
        {"0", "LOGIN_FROM_ACCOUNT_PASSWORD", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sLink) + " " + c.sFrom);
        player.sIsAccountLink = c.sLink;
        player.sLoginFrom = c.sFrom;
        // The server keeps counting across the cases, so each case compares with the count from
        // just before its own show.
        const size_t before = web.requestCount();
        auto view = ShownView("race_setting");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->childAs<rt::TextField>("FunUI_mc.Status_txt")->text(), c.sStatus);
        EXPECT_EQ(Btn(view, 7)->visible(), std::string(c.sStatus) == "Not linked");
        if (std::string(c.sStatus) == "Not linked") {
            EXPECT_EQ(view->childAs<rt::TextField>("FunUI_mc.Info_txt")->text(),
                      "Link Nok's account, Nok");
        }
        if (c.iRequests) {
            // The request leaves while the loop runs, so the test waits for it to arrive before it
            // hides the view.
            ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() > before; }));
            // Shown again: asked again.
            Hide();
            Show();
            ASSERT_TRUE(loop.pumpUntil([&] { return web.requestCount() > before + 1; }));
            // The last request is the one from the second show, so the checks below also cover a
            // repeated request.
            const auto req = web.requests().back();
            EXPECT_EQ(req.method, "GET");
            EXPECT_FALSE(req.query.empty());
            // The query of a signed request must not appear in the shell's debug lines, though the
            // shell runs in debug mode here.
            for (const auto& l : root->lines) EXPECT_EQ(l.find(req.query), std::string::npos) << l;
        } else {
            // There is no event to wait for when nothing is sent, so the loop is given some time
            // and the count must not have moved.
            loop.advance(200);
            EXPECT_EQ(web.requestCount(), before);
        }
        // The button count stays 4 in each branch, also where button 7 is shown.
        EXPECT_EQ(view->g_iFunBtnMax, 4);
        loader->Unload();
    }
    // A language file without the texts shows the fixed text, never "null".
    root->g_mLanguageObj.erase("SettingMsg1");
    // Repeats the unlinked Facebook case, the branch that reads the erased text.
    player.sIsAccountLink = "0";
    player.sLoginFrom = "LOGIN_FROM_FACEBOOK";
    auto view = ShownView("race_setting");
    EXPECT_EQ(view->childAs<rt::TextField>("FunUI_mc.Status_txt")->text(),
              OrbAPI::kMissingLanguageText);
}

TEST_F(SettingView, TheRaceModuleKeptLoadedWorksAgainAfterItsReleaseAndRebuild) {
    // Mode 0 keeps the package loaded. As the race view is the package's top object, release and
    // rebuild work on this same object, and the pointer stays good for the whole test.
    auto view = ShownView("race_setting", 0);
    Setting().sSoundEff = "3";
    // A change of game in the keeping mode: off the display and DisposeUI with the lobby's tag.
    Hide();
    view->DisposeUI(" UI : MobileLobbyUI");
    Show();
    // The released view is back on the display and its button clip is still found, so the
    // unchanged level comes from the missing listener and not from a missing button.
    Click(*Btn(view, 2));
    EXPECT_EQ(Setting().sSoundEff, "3") << "released: no listener";
    Hide();
    // The game is entered again: the lobby rebuilds what it finds loaded.
    EXPECT_TRUE(view->tryCallMethod("BuildSWFUI"));
    // One click must give "0". If the rebuild had added a listener twice, the level would switch
    // twice and end at "3" again.
    Show();
    Click(*Btn(view, 2));
    EXPECT_EQ(Setting().sSoundEff, "0");
    EXPECT_EQ(Btn(view, 2)->currentFrame(), 2);
}

}  // namespace
