/*
 * Runs the patch downloader against local servers and checks what reaches the storage folder, what
 * is reported and how many requests were made. A test places files or scripted replies on a
 * server, and Run starts the download and pumps the loop until it completes or fails. A failure
 * text ends in "&1=" and the file name when the file could not be fetched or was refused, and in
 * "&2=" and the name when it could not be written. Tables of cases take a new downloader for each
 * case, so nothing carries over.
 */
#include "MobileKit/PatchControl.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "testkit/TestCertificates.h"
#include "tests/BasicClient/ModuleFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using MobileKit::PatchControl;
using testkit::Reply;
using Framing = testkit::Reply::Framing;

// The address sanitizer is named by a macro under g++ and as a feature under clang.
#if defined(__SANITIZE_ADDRESS__)
#define PATCH_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PATCH_TEST_SANITIZED 1
#endif
#endif

// The process's peak resident size so far, in bytes.
uint64_t PeakRss() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in kilobytes. It is a high-water mark that never falls, so a
    // difference between two readings shows only growth beyond the earlier peak.
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

// A server that announces a file longer than it sends, then closes: a host that stops mid-file.
class HalfFileServer {
public:
    HalfFileServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port stays zero, so the system picks a free one, which getsockname reads back below.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // The socket is already listening here, so a client can connect as soon as the constructor
        // returns, even if the thread has not yet run.
        thread_ = std::thread([this] { Serve(); });
    }
    ~HalfFileServer() {
        // The order matters: the thread must see the flag and end before the socket is closed, or
        // it could still poll and accept on a closed descriptor.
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
            // The short wait lets the loop look at the stop flag again. A blocking accept would
            // keep the destructor waiting in join.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[1024];
            // The request head may arrive in pieces, so reading goes on until the blank line that
            // ends it, or until the client closes.
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            // Counted before the reply is sent, so a client that has seen the reply finds itself
            // in the count.
            ++requests_;
            // Announces 4096 bytes and sends 1000, so 3096 are missing when the connection closes.
            // MSG_NOSIGNAL keeps a client that has already gone from ending the process with a
            // signal.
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
    // This flag and the count below are shared between the server's thread and the test's thread.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

struct PatchControlTest : modtest::ModuleStage {
    fs::path base, storage, served;
    std::unique_ptr<testkit::PatchServer> patch;
    // Held by pointer so that a test can replace the downloader between cases.
    std::unique_ptr<PatchControl> ctrl;
    std::vector<std::string> progress;  // "name step rate" per call
    std::vector<std::string> fails;
    int completes = 0;

    void SetUp() override {
        ModuleStage::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "patchctrl-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        // Storage is a folder inside the temporary one. A write that climbed one level out of it
        // would land in base, where a test can look for it and TearDown removes it.
        storage = base / "storage";
        served = base / "served";
        fs::create_directories(storage);
        rt::Paths::setStorageRoot(storage);
        // Files in the served folder are offered below this address prefix.
        patch = std::make_unique<testkit::PatchServer>(served, "/MobilePatch/");
        ctrl = std::make_unique<PatchControl>();
    }
    void TearDown() override {
        // The downloader goes first and the loop is drained while the server and folders still
        // exist, so no pending work meets something already removed. The base class is torn down
        // last because its loop is needed here.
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
    // Starts one run and waits for its first end, at most for the given bound. A run that reaches
    // the bound leaves no completion and no failure, which the callers' checks then show.
    void Run(const std::string& net, const std::string& write,
             const std::vector<std::string>& files, int64_t boundMs = 5000) {
        ctrl->PatchFile(
            net, write, files, [this] { ++completes; },
            [this](const std::string& m) { fails.push_back(m); },
            [this](const std::string& name, double, double, double rate, int32_t step) {
                // The rate is cut to a whole number, so an entry reads like "note.txt 3 100".
                progress.push_back(name + " " + std::to_string(step) + " " +
                                   std::to_string(static_cast<int>(rate)));
            });
        loop.pumpUntil([&] { return completes > 0 || !fails.empty(); }, boundMs);
        // Lets a second completion or failure arrive, so that a count of one means exactly one.
        loop.runUntilIdle();
    }
    std::string Stored(const std::string& path) {
        // The marker keeps an absent file apart from an empty one.
        return rt::Files::readText(storage / path).value_or("<missing>");
    }
    // A new downloader for the next case of a table, with the record of the last one cleared.
    void Fresh() {
        fails.clear();
        progress.clear();
        completes = 0;
        ctrl->Dispose("next");
        // Work that the old downloader left in the loop runs out before the object is destroyed.
        loop.runUntilIdle();
        ctrl = std::make_unique<PatchControl>();
    }
    // Nothing but the files the test put there: no download is left behind.
    std::vector<std::string> StorageFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(storage))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), storage).string());
        // Folder iteration has no fixed order, so the list is sorted to be comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The spaces on both sides make this match the step alone. Step 1 does not match the rate 100,
    // which stands at the end of the entry with no space after it.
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

    // The part of each name up to and including "TH/" is dropped and the rest goes below the write
    // path: "VAZider/TH/Lang/LangMsg.zip" becomes "TH/LOBBY/Lang/LangMsg.zip". The address keeps
    // the full name.
    Run(patch->url("/MobilePatch/"), "TH/LOBBY/",
        {"VAZider/TH/LobbyModule/GameListUI.swf", "VAZider/TH/Lang/LangMsg.zip",
         "VAZider/TH/note.txt"});

    // The streamed front() is evaluated only when the check fails, and then the list has an entry.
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
    // The files are fetched one after another in the order of the list, each of them once.
    EXPECT_EQ(paths, (std::vector<std::string>{"/MobilePatch/VAZider/TH/LobbyModule/GameListUI.swf",
                                               "/MobilePatch/VAZider/TH/Lang/LangMsg.zip",
                                               "/MobilePatch/VAZider/TH/note.txt"}));
}

TEST_F(PatchControlTest, MissingFileFailsWithCodeOneAfterItsRetriesAndKeepsEarlierFiles) {
    Serve("TXH/TH/GameModule/ZoneUI.swf", std::string("zone"));
    Serve("TXH/TH/GameModule/LobbyBG.swf", std::string("bg"));

    // The second of three files is not on the server. The third is there, so its absence from
    // storage afterwards shows that the run stopped and did not merely fail to find it.
    Run(patch->url("/MobilePatch/TXH/"), "TH/TXH/",
        {"TH/GameModule/ZoneUI.swf", "TH/GameModule/TableMain.swf", "TH/GameModule/LobbyBG.swf"});

    ASSERT_EQ(fails.size(), 1u);
    // The name appears twice: at the front for the reader, and after "&1=" as the value that goes
    // with the code.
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
    // The old text can survive only if the new bytes are kept apart until the file is known to be
    // whole.
    EXPECT_EQ(Stored("TH/LOBBY/big.bin"), "old and whole");
    for (const auto& entry : fs::directory_iterator(storage / "TH/LOBBY"))
        EXPECT_EQ(entry.path().filename(), "big.bin") << "no partial or temporary file is left";
}

TEST_F(PatchControlTest, HostileOrPlacelessPathsFailWithoutAFetch) {
    // The plain forms climb upwards, start at the root, use backslashes or a drive letter, name a
    // folder, lack the "TH" part, hold an empty or dot segment, or are a full address.
    const char* hostile[] = {
        "../TH/x.txt",    "/etc/TH/x.txt",        "VAZider/TH/../../x.txt", "VAZider\\TH\\x.txt",
        "C:/TH/x.txt",    "VAZider/TH/",          "VAZider/LOBBY/x.txt",    "VAZider//TH/x.txt",
        "VAZider/TH/./x", "http://evil/TH/x.txt",
        // Encoded forms that the host, or a later reader of the name, would decode.
        "VAZider/TH/%2e%2e/%2e%2e/x.txt", "VAZider/TH/%2E%2e/x.txt", "VAZider/TH/a%2fb.txt",
        "VAZider/TH/a%5cb.txt", "VAZider/TH/%2e/x.txt", "VAZider/%2e%2e/TH/x.txt",
    };
    for (const char* path : hostile) {
        fails.clear();
        ctrl->Dispose("next");
        ctrl = std::make_unique<PatchControl>();
        Run(patch->url("/MobilePatch/"), "TH/LOBBY/", {path});
        ASSERT_EQ(fails.size(), 1u) << path;
        EXPECT_NE(fails[0].find("&1="), std::string::npos) << path;
    }
    // The names are judged before anything is sent. The count covers the whole table, as does the
    // count of completions, which is not reset between cases.
    EXPECT_EQ(patch->requestCount(), 0u);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(fs::exists(base / "x.txt"));
}

TEST_F(PatchControlTest, UnwritablePlaceFailsWithCodeTwo) {
    Serve("VAZider/TH/Lang", std::string("a file where the folder would go"));
    // The target name is taken by a folder that holds a file, and a file cannot replace such a
    // folder. The download itself succeeds, so the failure belongs to the writing.
    fs::create_directories(storage / "TH/LOBBY/Lang");
    rt::Files::writeText(storage / "TH/LOBBY/Lang/keep.txt", "kept");

    Run(patch->url("/MobilePatch/"), "TH/LOBBY/", {"VAZider/TH/Lang"});

    ASSERT_EQ(fails.size(), 1u);
    // The middle of the text describes the error and may differ between systems, so only the start
    // and the end are compared.
    EXPECT_TRUE(fails[0].starts_with("Lang寫檔錯誤 = ")) << fails[0];
    EXPECT_TRUE(fails[0].ends_with("&2=Lang")) << fails[0];
    EXPECT_EQ(Stored("TH/LOBBY/Lang/keep.txt"), "kept");
}

TEST_F(PatchControlTest, EmptyListStartsNothing) {
    // Calls the downloader directly, because Run would wait out its whole bound for a callback
    // that never comes. An empty list does not even report completion.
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


TEST_F(PatchControlTest, AReplyCutShortIsNeverStoredAsTheFile) {
    const std::string ext = "." + bc::PicLoader::ModuleFileExt();
    const rt::Bytes zipBytes = testpics::makeRawZip(
        {{"LangMsg.xml", "<lang>" + std::string(4000, 'a') + "</lang>"}, {"b.txt", "bbbb"}});
    const rt::Bytes pkgBytes = modtest::ModulePackage("TestModuleRoot");
    const std::string zip(zipBytes.begin(), zipBytes.end());
    const std::string pkg(pkgBytes.begin(), pkgBytes.end());
    const std::string text(5000, 't');
    // With an announced length or with chunks, a cut shows in the transfer itself. A reply that
    // ends with the close has no such mark, so only the content can tell. A zip keeps its
    // directory at the end, so even one missing byte can be found, and the case named a.bin shows
    // that the content decides and not the extension.
    struct Case {
        const char* name;
        std::string file;  // below VAZider/TH/
        std::string body;
        Framing framing;
        // The largest value means that the reply is not cut.
        uint64_t cutAfter;
        bool stored;
    } cases[] = {
        {"announced length, cut", "a.txt", text, Framing::Length, 1000, false},
        {"chunks, cut", "a.txt", text, Framing::Chunked, 1000, false},
        {"announced length, whole", "a.txt", text, Framing::Length, UINT64_MAX, true},
        {"chunks, whole", "a.zip", zip, Framing::Chunked, UINT64_MAX, true},
        {"to the close, whole zip", "a.zip", zip, Framing::Close, UINT64_MAX, true},
        {"to the close, cut zip", "a.zip", zip, Framing::Close, zip.size() / 2, false},
        {"to the close, zip a byte short", "a.zip", zip, Framing::Close, zip.size() - 1, false},
        {"to the close, cut zip of another name", "a.bin", zip, Framing::Close, zip.size() - 30,
         false},
        {"to the close, whole package", "m" + ext, pkg, Framing::Close, UINT64_MAX, true},
        {"to the close, cut package", "m" + ext, pkg, Framing::Close, pkg.size() - 10, false},
        // A kind with no wholeness of its own is taken as it arrives, as before.
        {"to the close, text", "a.txt", text, Framing::Close, 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Empties storage for each case, so the listing at the end can hold only what this case
        // left.
        fs::remove_all(storage);
        fs::create_directories(storage / "TH/LOBBY");
        rt::Files::writeText(storage / ("TH/LOBBY/" + c.file), "old and whole");
        patch->on("/MobilePatch/VAZider/TH/" + c.file, Reply::stream(c.body, c.framing, c.cutAfter));

        Run(patch->url("/MobilePatch/"), "TH/LOBBY/", {"VAZider/TH/" + c.file});

        const std::string stored = Stored("TH/LOBBY/" + c.file);
        if (c.stored) {
            EXPECT_TRUE(fails.empty());
            EXPECT_EQ(completes, 1);
            // The cut text sent to the close is the one stored case that is short: 1000 of its
            // 5000 characters are expected.
            const std::string expected =
                c.cutAfter < c.body.size() ? c.body.substr(0, c.cutAfter) : c.body;
            EXPECT_EQ(stored, expected);
        } else {
            ASSERT_EQ(fails.size(), 1u);
            EXPECT_NE(fails[0].find("&1="), std::string::npos) << fails[0];
            EXPECT_EQ(completes, 0);
            EXPECT_EQ(stored, "old and whole") << "the old version stays";
        }
        EXPECT_EQ(StorageFiles(), std::vector<std::string>{"TH/LOBBY/" + c.file})
            << "no download is left behind";
    }
}

TEST_F(PatchControlTest, AFileOverTheSizeLimitFailsItsStepWithoutGrowingMemory) {
    // Made as it is sent by the patch server: never in the repository, never whole in memory.
    constexpr uint64_t kHuge = uint64_t{200} << 20;
    patch->on("/MobilePatch/VAZider/TH/announced.bin", Reply::generated(kHuge, Framing::Length));
    patch->on("/MobilePatch/VAZider/TH/chunked.bin", Reply::generated(kHuge, Framing::Chunked));
    patch->on("/MobilePatch/VAZider/TH/closed.bin", Reply::generated(kHuge, Framing::Close));
    patch->on("/MobilePatch/VAZider/TH/small.bin", Reply::stream(std::string(4096, 's'),
                                                                 Framing::Chunked));
    // The limits cover each way a body can end. The last case is the exact edge: 4096 bytes
    // against a limit of 4095, so a single byte too many is refused.
    struct Case {
        const char* file;
        int64_t limit;
    } cases[] = {
        {"announced.bin", PatchControl::kDefaultMaxFileBytes},
        {"chunked.bin", 8 << 20},
        {"closed.bin", 4 << 20},
        {"small.bin", 4095},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Fresh();
        const std::string place = std::string("TH/LOBBY/") + c.file;
        rt::Files::writeText(storage / place, "old and whole");
        // Must come after Fresh, because the limit belongs to the downloader that Fresh has just
        // made.
        ctrl->g_iMaxFileBytes = c.limit;
        const size_t before = patch->requestCount();
        const uint64_t peakBefore = PeakRss();

        // Megabytes through the loop: a generous bound for a busy machine.
        Run(patch->url("/MobilePatch/"), "TH/LOBBY/", {std::string("VAZider/TH/") + c.file},
            60000);

        ASSERT_EQ(fails.size(), 1u);
        EXPECT_EQ(fails[0], std::string(c.file) + "檔案讀取錯誤&1=" + c.file);
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(Stored(place), "old and whole");
        // A missing file is tried six times, but a size over the limit would be the same on every
        // try, so one request is all that is made.
        EXPECT_EQ(patch->requestCount(), before + 1) << "a file too large is not fetched again";
        // The bytes go to a file as they come: the peak grows by less than the bytes taken.
        // The address sanitizer keeps freed buffers in its quarantine, so there the peak grows
        // with the bytes read whatever the downloader holds.
#ifndef PATCH_TEST_SANITIZED
        EXPECT_LT(PeakRss() - peakBefore, uint64_t{6} << 20);
#else
        (void)peakBefore;
#endif
    }
    EXPECT_EQ(StorageFiles(), (std::vector<std::string>{"TH/LOBBY/announced.bin",
                                                        "TH/LOBBY/chunked.bin",
                                                        "TH/LOBBY/closed.bin",
                                                        "TH/LOBBY/small.bin"}));
}

TEST_F(PatchControlTest, APatchFileFollowsARedirectOnlyOnItsOwnHost) {
    const fs::path certFolder = base / "tls";
    fs::create_directories(certFolder);
    // The certificate is made for the name localhost, so the secure addresses that are fetched
    // below have to use that name.
    const auto certs = testkit::TestCertificates::make(certFolder, {"localhost"});
    testkit::TestWebServer secureHost(certs.serverFiles());
    // Set on the class and not on one loader, so it holds for every later load until it is
    // cleared.
    rt::URLLoader::setExtraCaFile(certs.caFile);
    testkit::TestWebServer other;
    other.on("/x.txt", Reply::text("from another host"));
    Serve("VAZider/TH/moved.txt", std::string("moved here"));
    patch->on("/MobilePatch/VAZider/TH/same.txt", Reply::redirect("/MobilePatch/VAZider/TH/moved.txt"));
    patch->on("/MobilePatch/VAZider/TH/host.txt", Reply::redirect(other.url("/x.txt", "localhost")));
    patch->on("/MobilePatch/VAZider/TH/port.txt", Reply::redirect(other.url("/x.txt")));
    secureHost.on("/MobilePatch/VAZider/TH/plain.txt", Reply::redirect(other.url("/x.txt")));
    secureHost.on("/MobilePatch/VAZider/TH/same.txt",
                  Reply::redirect(secureHost.url("/MobilePatch/VAZider/TH/ok.txt", "localhost")));
    secureHost.on("/MobilePatch/VAZider/TH/ok.txt", Reply::text("secure and same"));
    // Two redirects are followed: a relative one, and a full address that stays on the same secure
    // host. The refused ones lead to the other server, under either form of its address, and one
    // of them would also leave a secure connection for a plain one.
    struct Case {
        std::string net;
        const char* file;
        std::string stored;  // empty: refused
    } cases[] = {
        {patch->url("/MobilePatch/"), "same.txt", "moved here"},
        {patch->url("/MobilePatch/"), "host.txt", ""},
        {patch->url("/MobilePatch/"), "port.txt", ""},
        {secureHost.url("/MobilePatch/", "localhost"), "plain.txt", ""},
        {secureHost.url("/MobilePatch/", "localhost"), "same.txt", "secure and same"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.net + c.file);
        Fresh();
        const std::string place = std::string("TH/LOBBY/") + c.file;
        // With an old copy in place, a refusal has to leave it untouched, and a followed redirect
        // has to replace it.
        rt::Files::writeText(storage / place, "old");
        Run(c.net, "TH/LOBBY/", {std::string("VAZider/TH/") + c.file});
        if (c.stored.empty()) {
            EXPECT_EQ(fails.size(), 1u);
            EXPECT_EQ(completes, 0) << "a refused file is not counted";
            EXPECT_EQ(Stored(place), "old") << "nor written";
        } else {
            EXPECT_TRUE(fails.empty());
            EXPECT_EQ(completes, 1);
            EXPECT_EQ(Stored(place), c.stored);
        }
    }
    // The redirect is refused before it is followed; dropping the answer afterwards would have
    // left a request in this count.
    EXPECT_EQ(other.requestCount(), 0u) << "no request reached the other host";
    // Cleared for the tests that follow. The loop above uses EXPECT, which does not leave the test
    // on a failure, so this line is still reached.
    rt::URLLoader::setExtraCaFile({});
}

}  // namespace
