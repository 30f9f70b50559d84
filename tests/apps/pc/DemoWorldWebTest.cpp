#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "app/WebQuery.h"
#include "apps/pc/PcDemoWorld.h"
#include "runtime/io/Files.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/net/LoadEvents.h"
#include "runtime/net/URLLoader.h"
#include "testkit/DemoGames.h"
#include "testkit/DemoLobbyProfile.h"
#include "testkit/DemoSocialReplies.h"
#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace {

namespace fs = std::filesystem;

// The demo's web host as the client's own addresses reach it: the path list's avatar folder and
// game-change service over https on the run's servers, loaded with the client's loader.
class DemoWorldWeb : public ::testing::Test {
protected:
    void SetUp() override {
        temp_ = fs::temp_directory_path() / ("demo-world-web-" + std::to_string(::getpid()));
        fs::remove_all(temp_);
        fs::create_directories(temp_ / "packages");
        pc::StartDemoServers(temp_, temp_, [](const std::string&, const std::string&) {},
                             gateway_, web_, certificates_);
        testkit::InstallDemoSocialWeb(*web_, std::string(kPictures));
        testkit::InstallDemoLobbyProfile(*web_);
        auto host = [](std::string url) { return url.substr(url.find("://") + 3); };
        paths_ = std::make_unique<MobileLobby::LobbyData::LobbyPathList>(
            "OL", host(web_->webHost()), host(web_->patchHost()), "");
        loader_.addEventListener("complete", rt::Listener([this](rt::Event&) { ++done_; }));
        loader_.addEventListener("ioError", rt::Listener([this](rt::Event& e) {
            status_ = static_cast<rt::LoadErrorEvent&>(e).status;
            ++done_;
        }));
    }
    void TearDown() override {
        web_.reset();
        gateway_.reset();
        fs::remove_all(temp_);
    }
    // The body of a GET, or "failed <status>".
    std::string Get(const std::string& url) {
        const int before = done_;
        status_ = -1;
        loader_.load(rt::URLRequest(url), rt::LoadPolicy::remote({"localhost"}));
        EXPECT_TRUE(loop_.pumpUntil([&] { return done_ > before; })) << url;
        return status_ == -1 ? loader_.data() : "failed " + std::to_string(status_);
    }

    static constexpr const char* kPictures =
        CASINO_SOURCE_DIR "/assets/patch/OrbImage/personal_images/th";
    fs::path temp_, certificates_;
    std::unique_ptr<testkit::TestGateway> gateway_;
    std::unique_ptr<testkit::DemoWeb> web_;
    std::unique_ptr<MobileLobby::LobbyData::LobbyPathList> paths_;
    rt::EventLoop loop_{std::make_shared<rt::ManualClock>()};
    rt::URLLoader loader_{&loop_};
    int done_ = 0;
    int status_ = -1;
};

// The profile cards and the talk overlay take the built-in avatars from the web host's folder,
// the friend rows and seats from the patch host's: both serve the same pictures.
TEST_F(DemoWorldWeb, BuiltInAvatarsOnTheWebAndPatchHosts) {
    for (const char* n : {"2", "3", "5", "11", "12", "13"}) {
        const std::string file = std::string("avt_") + n + ".jpg";
        const auto raw = rt::Files::readBytes(fs::path(kPictures) / file);
        const std::string bytes = raw ? std::string(raw->begin(), raw->end()) : std::string();
        ASSERT_FALSE(bytes.empty()) << file;
        for (const std::string& address :
             {paths_->sOrbAvatarPic + file, web_->patchHost() + testkit::kDemoAvatarFolder + file}) {
            const std::string got = Get(address);
            EXPECT_TRUE(got == bytes) << address << ": " << got.substr(0, 16);
        }
    }
    // An uploaded picture nobody uploaded is not there.
    EXPECT_EQ(Get(paths_->sOrbAvatarPic + "5/7005.png"), "failed 404");
}

// The game-change notice the shell signs: taken for the player about himself, refused otherwise.
TEST_F(DemoWorldWeb, GameChangeNoticeTakesTheSignedNoticeOfThePlayer) {
    struct Case {
        const char* info;
        const char* answer;
    } cases[] = {
        {"hstID1=10001&hstID2=10001&mode=0&gameType=TXH", "ok"},
        {"hstID1=10001&hstID2=10001&mode=0&gameType=EQN", "ok"},
        {"hstID1=10001&hstID2=10002&mode=0&gameType=TXH", "failed 400"},
        {"hstID1=10001&hstID2=10001&mode=0&gameType=", "failed 400"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(paths_->sWebChangeGameUrl + "?" +
                      app::SignedDataQuery(c.info, "session-key", "salt", false)),
                  c.answer)
            << c.info;
    EXPECT_EQ(Get(paths_->sWebChangeGameUrl + "?data=not-signed"), "failed 400");
}

// Each game's lobby notice where the lobby asks for it after the game's modules, in the note
// format the boards read: entries of a known level with their text.
TEST_F(DemoWorldWeb, LobbyNoticeOfEachGameForEachPlatform) {
    testkit::DemoGames::Serve(*web_, temp_ / "packages", temp_ / "LangMsgIOS.zip", "GameSwf");
    for (const testkit::DemoGame& game : testkit::DemoGames::kGames) {
        for (const char* platform : {"ios", "android", "pc"}) {
            const std::string address = paths_->sNoteLinkUrl + "mobile_" + game.sWebGameType +
                                        "_" + platform + ".txt";
            const rt::Json note = rt::Json::parse(Get(address), nullptr, false);
            ASSERT_TRUE(note.is_object() && !note.empty()) << address;
            for (const auto& [key, entry] : note.items()) {
                const std::string level = entry.value("level", "");
                EXPECT_TRUE(level == "A" || level == "B" || level == "C") << address << " " << key;
                EXPECT_FALSE(entry.value("content", "").empty()) << address << " " << key;
            }
        }
    }
}

}  // namespace
