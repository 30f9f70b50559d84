#include "MobileKit/PatchControl.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "tests/BasicClient/ModuleFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using MobileKit::PatchControl;

// A server that announces a file longer than it sends, then closes: a host that stops mid-file.
class HalfFileServer {
public:
    HalfFileServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HalfFileServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[1024];
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            ++requests_;
            std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                "Content-Length: 4096\r\nConnection: close\r\n\r\n" +
                std::string(1000, 'x');
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::shutdown(c, SHUT_RDWR);
            ::close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

struct PatchControlTest : modtest::ModuleStage {
    fs::path base, storage, served;
    std::unique_ptr<testkit::PatchServer> patch;
    std::unique_ptr<PatchControl> ctrl;
    std::vector<std::string> progress;  // "name step rate" per call
    std::vector<std::string> fails;
    int completes = 0;

    void SetUp() override {
        ModuleStage::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "patchctrl-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        storage = base / "storage";
        served = base / "served";
        fs::create_directories(storage);
        rt::Paths::setStorageRoot(storage);
        patch = std::make_unique<testkit::PatchServer>(served, "/MobilePatch/");
        ctrl = std::make_unique<PatchControl>();
    }
    void TearDown() override {
        if (ctrl) ctrl->Dispose("test");
        loop.runUntilIdle();
        patch.reset();
        fs::remove_all(base);
        ModuleStage::TearDown();
    }
    void Serve(const std::string& path, const rt::Bytes& bytes) {
        fs::create_directories((served / path).parent_path());
        ASSERT_TRUE(rt::Files::writeBytes(served / path, bytes));
    }
    void Serve(const std::string& path, const std::string& text) {
        Serve(path, rt::Bytes(text.begin(), text.end()));
    }
    void Run(const std::string& net, const std::string& write,
             const std::vector<std::string>& files) {
        ctrl->PatchFile(
            net, write, files, [this] { ++completes; },
            [this](const std::string& m) { fails.push_back(m); },
            [this](const std::string& name, double, double, double rate, int32_t step) {
                progress.push_back(name + " " + std::to_string(step) + " " +
                                   std::to_string(static_cast<int>(rate)));
            });
        loop.pumpUntil([&] { return completes > 0 || !fails.empty(); });
        loop.runUntilIdle();
    }
    std::string Stored(const std::string& path) {
        return rt::Files::readText(storage / path).value_or("<missing>");
    }
    bool SawStep(int32_t step) const {
        for (const auto& p : progress)
            if (p.find(" " + std::to_string(step) + " ") != std::string::npos) return true;
        return false;
    }
};

TEST_F(PatchControlTest, WritesEachFileBelowTheWritePathAndReportsEveryStep) {
    const rt::Bytes module = modtest::ModulePackage("TestModuleRoot");
    const rt::Bytes zip = testpics::makeRawZip({{"LangMsg.xml", "<lang><a>1</a></lang>"}});
    Serve("VAZider/TH/LobbyModule/GameListUI.swf", module);
    Serve("VAZider/TH/Lang/LangMsg.zip", zip);
    Serve("VAZider/TH/note.txt", std::string("new"));
    rt::Files::writeText(storage / "TH/LOBBY/note.txt", "old");

    Run(patch->url("/MobilePatch/"), "TH/LOBBY/",
        {"VAZider/TH/LobbyModule/GameListUI.swf", "VAZider/TH/Lang/LangMsg.zip",
         "VAZider/TH/note.txt"});

    EXPECT_TRUE(fails.empty()) << fails.front();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(rt::Files::readBytes(storage / "TH/LOBBY/LobbyModule/GameListUI.swf"), module);
    EXPECT_EQ(rt::Files::readBytes(storage / "TH/LOBBY/Lang/LangMsg.zip"), zip);
    EXPECT_EQ(Stored("TH/LOBBY/note.txt"), "new") << "an older copy is replaced";
    for (int32_t step : {0, 1, 2}) EXPECT_TRUE(SawStep(step)) << step;
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "note.txt 3 100") << "the last report names the count";
    std::vector<std::string> paths;
    for (const auto& r : patch->requests()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/MobilePatch/VAZider/TH/LobbyModule/GameListUI.swf",
                                               "/MobilePatch/VAZider/TH/Lang/LangMsg.zip",
                                               "/MobilePatch/VAZider/TH/note.txt"}));
}

TEST_F(PatchControlTest, MissingFileFailsWithCodeOneAfterItsRetriesAndKeepsEarlierFiles) {
    Serve("TXH/TH/GameModule/ZoneUI.swf", std::string("zone"));
    Serve("TXH/TH/GameModule/LobbyBG.swf", std::string("bg"));

    Run(patch->url("/MobilePatch/TXH/"), "TH/TXH/",
        {"TH/GameModule/ZoneUI.swf", "TH/GameModule/TableMain.swf", "TH/GameModule/LobbyBG.swf"});

    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0], "TableMain.swf檔案讀取錯誤&1=TableMain.swf");
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Stored("TH/TXH/GameModule/ZoneUI.swf"), "zone");
    EXPECT_FALSE(fs::exists(storage / "TH/TXH/GameModule/TableMain.swf"));
    EXPECT_FALSE(fs::exists(storage / "TH/TXH/GameModule/LobbyBG.swf")) << "the run stops";
    EXPECT_EQ(patch->requestCount(), 1u + 6u) << "one fetch, then six tries of the missing file";
}

TEST_F(PatchControlTest, HostStoppingMidFileLeavesTheOldFileWhole) {
    HalfFileServer half;
    rt::Files::writeText(storage / "TH/LOBBY/big.bin", "old and whole");

    Run(half.url("/MobilePatch/"), "TH/LOBBY/", {"VAZider/TH/big.bin"});

    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0], "big.bin檔案讀取錯誤&1=big.bin");
    EXPECT_GE(half.requests(), 1) << "the file was started";
    EXPECT_EQ(Stored("TH/LOBBY/big.bin"), "old and whole");
    for (const auto& entry : fs::directory_iterator(storage / "TH/LOBBY"))
        EXPECT_EQ(entry.path().filename(), "big.bin") << "no partial or temporary file is left";
}

TEST_F(PatchControlTest, HostileOrPlacelessPathsFailWithoutAFetch) {
    const char* hostile[] = {
        "../TH/x.txt",    "/etc/TH/x.txt",        "VAZider/TH/../../x.txt", "VAZider\\TH\\x.txt",
        "C:/TH/x.txt",    "VAZider/TH/",          "VAZider/LOBBY/x.txt",    "VAZider//TH/x.txt",
        "VAZider/TH/./x", "http://evil/TH/x.txt",
    };
    for (const char* path : hostile) {
        fails.clear();
        ctrl->Dispose("next");
        ctrl = std::make_unique<PatchControl>();
        Run(patch->url("/MobilePatch/"), "TH/LOBBY/", {path});
        ASSERT_EQ(fails.size(), 1u) << path;
        EXPECT_NE(fails[0].find("&1="), std::string::npos) << path;
    }
    EXPECT_EQ(patch->requestCount(), 0u);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(fs::exists(base / "x.txt"));
}

TEST_F(PatchControlTest, UnwritablePlaceFailsWithCodeTwo) {
    Serve("VAZider/TH/Lang", std::string("a file where the folder would go"));
    fs::create_directories(storage / "TH/LOBBY/Lang");
    rt::Files::writeText(storage / "TH/LOBBY/Lang/keep.txt", "kept");

    Run(patch->url("/MobilePatch/"), "TH/LOBBY/", {"VAZider/TH/Lang"});

    ASSERT_EQ(fails.size(), 1u);
    EXPECT_TRUE(fails[0].starts_with("Lang寫檔錯誤 = ")) << fails[0];
    EXPECT_TRUE(fails[0].ends_with("&2=Lang")) << fails[0];
    EXPECT_EQ(Stored("TH/LOBBY/Lang/keep.txt"), "kept");
}

TEST_F(PatchControlTest, EmptyListStartsNothing) {
    ctrl->PatchFile(
        patch->url("/MobilePatch/"), "TH/LOBBY/", {}, [this] { ++completes; },
        [this](const std::string& m) { fails.push_back(m); },
        [this](const std::string& n, double, double, double, int32_t) { progress.push_back(n); });
    loop.runUntilIdle();
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(fails.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(patch->requestCount(), 0u);
}

}  // namespace
