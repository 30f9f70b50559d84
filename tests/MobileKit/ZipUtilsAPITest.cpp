/*
 * Tests an unzip wrapper against a fake of the phone's unzip service, with real archives built in
 * a temporary storage folder. The wrapper checks paths and entry names itself and passes on only
 * what it accepts; the service then extracts and answers later, once the loop's time is advanced.
 * The outcome reaches the caller as the text "Complete" or "Error". DoInit has to succeed first,
 * since without it a request gets no answer at all.
 */
#include "MobileKit/ZipUtilsAPI.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <filesystem>

#include "NativeFixture.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"

namespace {

namespace fs = std::filesystem;
namespace n = rt::native;

struct ZipUtilsAPITest : ::testing::Test, NativeFixture {
    fs::path base;
    // Holds one text for each completion heard. The tests compare the whole list, so a second or
    // missing answer shows as well.
    std::vector<std::string> results;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "zipapi-XXXXXX").string();
        base = ::mkdtemp(tmpl.data());
        fs::create_directories(base / "storage");
        rt::Paths::setStorageRoot(base / "storage");
    }
    void TearDown() override { fs::remove_all(base); }

    // An archive in storage holding the named entries, each with its own name as content.
    void Archive(const std::string& file, const std::vector<std::string>& names) {
        int err = 0;
        // Truncating matters because the cases write the same a.zip again and again; entries of an
        // earlier case would otherwise remain in it.
        zip_t* z = zip_open((base / "storage" / file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(z);
        for (const std::string& name : names) {
            // With 0 as the last argument libzip neither copies nor frees the buffer. The names
            // must stay alive until zip_close, which is why the loop refers to the caller's
            // strings instead of copying them.
            zip_source_t* src = zip_source_buffer(z, name.data(), name.size(), 0);
            ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        // libzip reads the sources and writes the archive only in this call, so errors in the
        // content show up here.
        ASSERT_EQ(zip_close(z), 0);
    }
    std::function<void(std::string)> keep() {
        return [this](std::string s) { results.push_back(s); };
    }
};

// The hostile names are refused by the wrapper itself, before the phone's service is asked.
TEST_F(ZipUtilsAPITest, HostileEntriesAndPathsWriteNothing) {
    auto zip = fake(n::zip::kId);
    MobileKit::ZipUtilsAPI api("android", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    // Three cases have a bad entry beside a good one, the others a bad source or target. A single
    // bad entry must stop the whole archive: "ok.txt" may not be extracted either.
    struct Case {
        std::vector<std::string> entries;
        const char* source;
        const char* target;
    } cases[] = {
        {{"ok.txt", "../evil.txt"}, "a.zip", "out"},
        {{"ok.txt", "/abs.txt"}, "a.zip", "out"},
        {{"ok.txt", "sub\\win.txt"}, "a.zip", "out"},
        {{"ok.txt"}, "a.zip", "../out"},
        {{"ok.txt"}, "a.zip", "/tmp/out"},
        {{"ok.txt"}, "../a.zip", "out"},
        {{"ok.txt"}, "a.zip", "C:/out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.back() + " " + c.source + " " + c.target);
        results.clear();
        Archive("a.zip", c.entries);
        api.UnZipFile(c.source, c.target, keep());
        // Gives a service answer time to arrive, so a second result after the refusal would be
        // noticed.
        loop.advance(100);
        EXPECT_EQ(results, std::vector<std::string>{"Error"});
        // The service was never asked, so the "Error" came from the wrapper alone.
        EXPECT_EQ(zip->countOf("unzip"), 0u);
        EXPECT_FALSE(fs::exists(base / "storage" / "out"));
        EXPECT_FALSE(fs::exists(base / "evil.txt"));
        EXPECT_FALSE(fs::exists(base / "out"));
    }
    results.clear();
    // The accepted case uses a target two folders deep and an entry in a subfolder, none of which
    // exist beforehand.
    Archive("a.zip", {"ok.txt", "sub/two.txt"});
    api.UnZipFile("a.zip", "out/deep", keep());
    EXPECT_TRUE(results.empty()) << "the service answers later";
    loop.advance(100);
    EXPECT_EQ(results, std::vector<std::string>{"Complete"});
    EXPECT_EQ(rt::Files::readText(base / "storage" / "out" / "deep" / "sub" / "two.txt"),
              "sub/two.txt");
    ASSERT_EQ(zip->countOf("unzip"), 1u);
    // The service is given full device paths, although the caller passed names relative to
    // storage.
    EXPECT_EQ(zip->argsOf("unzip")[0],
              (rt::Json{(base / "storage" / "a.zip").string(),
                        (base / "storage" / "out" / "deep").string(), true}));
}

// The extraction goes through the phone's unzip service: its presence and support decide the
// init status, its answer the completion, and a closed service hears nothing.
TEST_F(ZipUtilsAPITest, TheServiceDecidesInitAndEveryCompletion) {
    Archive("a.zip", {"ok.txt"});
    auto zip = fake(n::zip::kId);
    // The two failures are kept apart: a service that is present but not supported gives
    // "InitError0", and one that is not installed gives "InitError1".
    zip->state()["supported"] = false;
    MobileKit::ZipUtilsAPI unsupported("android", lines());
    EXPECT_EQ(unsupported.DoInit(), "InitError0");
    // An unready wrapper drops the request without a word. It does not even report "Error", so a
    // caller must go by the result of DoInit.
    unsupported.UnZipFile("a.zip", "out", keep());
    zip->state()["supported"] = true;
    bridge.uninstall(n::zip::kId);
    MobileKit::ZipUtilsAPI missing("android", lines());
    EXPECT_EQ(missing.DoInit(), "InitError1");
    missing.UnZipFile("a.zip", "out", keep());
    loop.advance(100);
    EXPECT_TRUE(results.empty()) << "an unready wrapper never completes";
    // The test still holds the fake, so the same one, with its state, goes back into the bridge.
    bridge.install(std::string(n::zip::kId), zip);

    MobileKit::ZipUtilsAPI api("ios", lines());
    ASSERT_EQ(api.DoInit(), "InitFinish");
    // A failure in the service reaches the caller as the same "Error" as a refusal by the wrapper.
    zip->state()["unzipFails"] = true;
    api.UnZipFile("a.zip", "out", keep());
    loop.advance(100);
    EXPECT_EQ(results, std::vector<std::string>{"Error"});

    zip->state()["unzipFails"] = false;
    results.clear();
    api.UnZipFile("a.zip", "out", keep());
    // Closing only drops the completion; the extraction already handed to the service is not
    // called back.
    api.CloseService();
    loop.advance(100);
    EXPECT_TRUE(results.empty()) << "closed: the end is not heard";
    EXPECT_TRUE(fs::exists(base / "storage" / "out" / "ok.txt")) << "but it ran";

    std::vector<std::string> first;
    api.UnZipFile("a.zip", "again", [&first](std::string s) { first.push_back(s); });
    // The wrapper keeps one completion, not one for each request. Two extractions are started
    // here, yet only one "Complete" arrives, and it goes to the later caller. No new DoInit was
    // needed after CloseService.
    api.UnZipFile("a.zip", "again", keep());  // replaces the completion
    loop.advance(100);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(results, std::vector<std::string>{"Complete"}) << "the first end goes to the newer";
}

}  // namespace
