// The info bar's pictures against the test web server: the own picture placed in the panel or
// the built-in avatar after its retries, and the note-board banner fitted once into its area.
#include "BasicClient/PicLoader.h"
#include "lobby_screens/LobbyUI.h"
#include "testkit/TestWebServer.h"
#include "tests/lobby_screens/ScreenShell.h"
#include "tests/runtime/package/TestPictures.h"

namespace screentest {
namespace {

using lobby_screens::LobbyUI;

testkit::Reply Png(int w, int h) {
    const auto bytes = testpics::makePng(w, h, [](int, int) { return 0xff00ff00; });
    testkit::Reply r = testkit::Reply::text(std::string(bytes.begin(), bytes.end()));
    r.contentType = "image/png";
    return r;
}

struct LobbyUIPictureTest : ScreenShell {
    testkit::TestWebServer web;
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<LobbyUI> bar = Make<LobbyUI>("LobbyUI");

    LobbyUIPictureTest() {
        orb->sWebIP = "127.0.0.1:" + std::to_string(web.port());
        paths->sOrbAvatarPic = web.url("/OrbImage/th/");
        stage->addChild(lobby);
        lobby->addChild(layer);
    }
    size_t Asked(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : web.requests()) n += r.path == path;
        return n;
    }
    rt::MovieClip& Pic() { return *bar->childAs<rt::MovieClip>("InfoBar_mc.Fun0_mc.Pic_mc"); }
};

TEST_F(LobbyUIPictureTest, OwnPictureIsPlacedOrFallsBackToTheBuiltInAvatar) {
    web.on("/OrbImage/th/avt_3.jpg", Png(8, 8));
    web.on("/OrbImage/th/avt_5.jpg", testkit::Reply::text("no", 404));
    player->sAvatarID = "0003";
    layer->addChild(bar);  // the show asks for the picture
    ASSERT_TRUE(loop.pumpUntil([&] { return bar->g_sPICLabel == "p77"; }));
    EXPECT_EQ(Pic().currentLabel(), "avatar999");
    EXPECT_EQ(bar->g_mPicLoader->parent(), &Pic());
    EXPECT_EQ(bar->g_mPicLoader->scaleX(), 0.25);
    EXPECT_EQ(Pic().scaleX(), 1);

    bar->UpdatePlayerData();  // the same picture is not asked again
    loop.runUntilIdle();
    EXPECT_EQ(web.requestCount(), 1u);

    player->sAvatarID = "0005";
    bar->changeLoadMyPic();
    ASSERT_TRUE(loop.pumpUntil([&] { return bar->g_sPICLabelTmp.empty(); }));
    EXPECT_EQ(web.requestCount(), 4u);  // three attempts
    EXPECT_TRUE(bar->g_sPICLabel.empty());
    EXPECT_EQ(Pic().currentLabel(), "avatar0005");
    EXPECT_EQ(Pic().scaleX(), 1.25);
    EXPECT_EQ(bar->g_mPicLoader->parent(), nullptr);

    // A hide unloads the picture, so the next show asks for it again.
    player->sAvatarID = "0003";
    layer->removeChild(bar.get());
    layer->addChild(bar);
    ASSERT_TRUE(loop.pumpUntil([&] { return bar->g_sPICLabel == "p77"; }));
    EXPECT_EQ(web.requestCount(), 5u);
}

TEST_F(LobbyUIPictureTest, BannerIsFittedOnceIntoTheNoteBoardArea) {
    auto note = std::make_shared<rt::MovieClip>();
    auto btn = std::make_shared<rt::MovieClip>();
    auto area = std::make_shared<rt::MovieClip>();
    btn->setName("Fun6_mc");
    area->setName("AD_mc");
    note->addChild(btn);
    btn->addChild(area);
    lobby->setDynamicProperty("g_mNoteUI_mc", rt::Value(note));
    web.on("/banner.png", Png(262, 164));
    paths->sBannerPicUrl = web.url("/banner.png");
    player->sAvatarID = "0003";
    web.on("/OrbImage/th/avt_3.jpg", Png(8, 8));
    layer->addChild(bar);

    bar->LoadBanner();
    ASSERT_TRUE(loop.pumpUntil([&] { return bar->g_mBannerLoader->parent() == area.get(); }));
    EXPECT_EQ(bar->g_mBannerLoader->width(), 131);
    EXPECT_EQ(bar->g_mBannerLoader->height(), 82);

    bar->LoadBanner();
    ASSERT_TRUE(loop.pumpUntil([&] { return Asked("/banner.png") == 2; }));
    ASSERT_TRUE(loop.pumpUntil([&] { return bar->g_mBannerLoader->GetSwfControl() != nullptr; }));
    EXPECT_EQ(bar->g_mBannerLoader->scaleX(), 0.5);

    // An address off the configured hosts is never asked.
    paths->sBannerPicUrl = "http://elsewhere.example/banner.png";
    bar->LoadBanner();
    loop.runUntilIdle();
    EXPECT_EQ(web.requestCount(), 3u);  // the own picture and the banner twice
}

}  // namespace
}  // namespace screentest
