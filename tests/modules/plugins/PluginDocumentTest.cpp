// The game plug-in packages loaded from the patch server by the client's own loader and driven as
// the lobby and the profile cards drive them: the view the constructor built, shows and hides
// that reuse it, the release of load mode 1 (the loader unloads) and of load mode 0 (off the
// display and DisposeUI, then BuildSWFUI), and the data calls with and without a view.
#include <gtest/gtest.h>

#include <string>

#include "runtime/text/TextField.h"
#include "tests/modules/plugins/PluginFixture.h"

namespace {

struct Member {
    const char* sPackage;
    const char* sRoot;
    const char* sView;
};
constexpr Member kFamily[] = {
    {"dice_mission", "DCEMission", "DCELMissionUI"},
    {"poker_mission", "TXHMission", "TXHLMissionUI"},
    {"race_mission", "EQNMissionSwfUI", "EQMissionUI"},
    {"dice_profileinfo", "DCEProfileInfo", "DCELProfileInfo"},
    {"poker_profileinfo", "TXHProfileInfo", "TXHLProfileInfo"},
    {"race_profileinfo", "EQNTHProfileInfoSwfUI", "ProfileInfoEQ"},
    {"dice_setting", "DCESetting", "DCELSettingUI"},
    {"poker_setting", "TXHSetting", "TXHLSettingUI"},
};

class PluginDocuments : public PluginFixture {
protected:
    static int32_t StepOf(const std::shared_ptr<OrbAPI::EasyUI>& view) {
        return static_cast<int32_t>(view->getProperty("g_iMissionStep").toInt());
    }
    static rt::Args Mission(int32_t iStep) {
        return {rt::Value(iStep),
                rt::Value(rt::Json::array({rt::Json{{"activity_id", 5}, {"prize_status", 1}}})),
                rt::Value("well done\n\n"), rt::Value(rt::Json::array({"a", "b", "c"}))};
    }
};

TEST_F(PluginDocuments, EachPackageBuildsItsViewAtLoadAndShowsThatOne) {
    for (const Member& m : kFamily) {
        SCOPED_TRACE(m.sPackage);
        auto doc = Loaded(m.sPackage, 1);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->className(), m.sRoot);
        const auto view = doc->ezController();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->className(), m.sView);
        EXPECT_EQ(view->parent(), nullptr);
        // Right after a load BuildSWFUI keeps the constructor's view.
        EXPECT_TRUE(doc->tryCallMethod("BuildSWFUI"));
        EXPECT_EQ(doc->ezController(), view);
        Show();
        EXPECT_EQ(view->parent(), doc.get());
        // The view was made from the package's symbol, with what the package draws.
        EXPECT_GT(view->getBounds(view.get()).width, 0);
        loader->Unload();
        EXPECT_EQ(doc->ezController(), nullptr);
    }
}

TEST_F(PluginDocuments, ShowsAndHidesReuseOneViewAndItsState) {
    auto doc = Loaded("dice_mission", 1);
    const auto view = doc->ezController();
    Show();
    doc->callMethod("SetMissionData", Mission(2));
    Hide();
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(doc->ezController(), view);
    // Forwarded while built but hidden too.
    doc->callMethod("SetMissionData", Mission(3));
    Show();
    EXPECT_EQ(view->parent(), doc.get());
    EXPECT_EQ(StepOf(view), 3);
}

TEST_F(PluginDocuments, ModeOneUnloadDisposesAndLaterCallsAreOnlyLogged) {
    auto doc = Loaded("poker_profileinfo", 1);
    const auto view = doc->ezController();
    Show();
    const rt::Json record = {{"level", "12"}, {"time", 60}};
    auto level = [&] { return view->childAs<rt::TextField>("Info0_txt")->text(); };
    doc->callMethod("SetProfileInfo", {rt::Value(record)});
    EXPECT_EQ(level(), "12");
    doc->callMethod("ClearProfileInfo");
    EXPECT_EQ(level(), "");
    // The profile card changes game: its loader unloads the package.
    loader->Unload();
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(doc->ezController(), nullptr);
    doc->callMethod("SetProfileInfo", {rt::Value(record)});
    EXPECT_EQ(level(), "");
    EXPECT_TRUE(HasLine("Proc == SetProfileInfo Error : No View TXHProfileInfo"));
}

TEST_F(PluginDocuments, ModeZeroKeepsThePackageAndBuildsAFreshViewOnRequest) {
    auto doc = Loaded("race_mission", 0);
    doc->tryCallMethod("BuildSWFUI");
    const auto first = doc->ezController();
    Show();
    doc->callMethod("SetMissionData", Mission(1));
    // A change of game in mode 0: off the display, then DisposeUI with the lobby's tag.
    Hide();
    doc->DisposeUI(" UI : MobileLobbyUI");
    EXPECT_EQ(doc->ezController(), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    doc->DisposeUI(" UI : MobileLobbyUI");  // a second release disposes nothing more
    // Dropped, not held for a later view.
    doc->callMethod("SetMissionData", Mission(2));
    EXPECT_TRUE(HasLine("Proc == SetMissionData Error : No View EQNMissionSwfUI"));
    // Shown without BuildSWFUI: nothing of a view, no hook.
    Show();
    EXPECT_EQ(doc->numChildren(), 0);
    Hide();
    // The game is entered again with the package still loaded.
    EXPECT_TRUE(doc->tryCallMethod("BuildSWFUI"));
    const auto second = doc->ezController();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(StepOf(second), -1);
    doc->callMethod("SetMissionData", Mission(3));
    Show();
    EXPECT_EQ(second->parent(), doc.get());
    EXPECT_EQ(StepOf(second), 3);
    EXPECT_EQ(StepOf(first), 1);
}

}  // namespace
