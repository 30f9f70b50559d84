/*
 * Builds two in-process web servers and fills them with fixed replies. Construction puts the patch
 * folder on one and the static pages on the other, in plain or TLS form. ServeLobbyStartUp is a
 * separate later call that adds the lobby's routes: it gathers the file names and their replies
 * first, then publishes the list built from them. File routes are read through one helper into
 * memory, while the patch folder itself is handed to the server.
 */
#include "testkit/DemoWeb.h"

#include <fstream>
#include <sstream>

#include "runtime/kernel/Value.h"

namespace testkit {

namespace {

// Binary mode keeps zips and other packed files byte for byte. A file that cannot be opened raises
// no error here: the result is an empty string, and so an empty body is served.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes are a copy taken at this call, so a file changed on disk later must be registered
// again to be served anew.
Reply FileReply(const std::filesystem::path& file, const std::string& contentType) {
    Reply bytes;
    bytes.body = ReadBytes(file);
    bytes.contentType = contentType;
    return bytes;
}

}  // namespace

DemoWeb::DemoWeb(const std::filesystem::path& patchFolder)
    : web_(std::make_unique<TestWebServer>()), patch_(std::make_unique<TestWebServer>()) {
    patch_->serveFolder(kPatchPrefix, patchFolder);
    AddPages();
}

DemoWeb::DemoWeb(const std::filesystem::path& patchFolder, const TlsFiles& tls)
    : web_(std::make_unique<TestWebServer>(tls)), patch_(std::make_unique<TestWebServer>(tls)) {
    patch_->serveFolder(kPatchPrefix, patchFolder);
    AddPages();
}

void DemoWeb::AddPages() {
    web_->on("/", Reply::html("<html><title>Demo web host</title><body>demo</body></html>"));
    web_->on("/ping", Reply::text("ok"));
    // The web view's first page leads to the close page, which hands the app back its fields.
    web_->on(kWelcomePage, Reply::html("<html><title>Welcome</title><body>"
                                       "<a href=\"close.html?go=lobby\">Back to the lobby</a>"
                                       "<form action=\"close.html\" method=\"get\">"
                                       "<input name=\"go\" value=\"store\"></form></body></html>"));
    // Both ways off the welcome page land here by relative address: the link as
    // close.html?go=lobby, the form, being a GET, as close.html?go=store. That holds only while
    // the two page constants share a folder.
    web_->on(kClosePage, Reply::html("<html><title>Close</title><body>closing</body></html>"));
    // The guild site's personal pages (a player's message board and profile), one page for all:
    // the page itself picks the player and the board from the address's fragment.
    web_->on(kGuildSitePage, Reply::html("<html><title>Message board</title><body>"
                                         "<h1>Message board</h1><p>No messages yet.</p>"
                                         "</body></html>"));
}

// These names already contain the lobby folder, so a caller adds only kPatchPrefix to get the
// route.
std::vector<std::string> DemoWeb::DemoPatchFiles() {
    return {std::string(kLobbyFolder) + "DemoNotice.txt",
            std::string(kLobbyFolder) + "DemoRules.txt"};
}

void DemoWeb::ServeLobbyStartUp(const std::filesystem::path& languageZip,
                                const std::string& appVersion, const std::string& webGameType,
                                const std::vector<PatchFile>& extra) {
    const std::string lobby = std::string(kPatchPrefix) + kLobbyFolder;
    ServePatchFile(lobby + "LangMsgIOS.zip", languageZip, "application/zip");

    rt::Json dataList = rt::Json::array();
    const std::vector<std::string> files = DemoPatchFiles();
    for (const std::string& file : files) {
        dataList.push_back({{"iVer", kListVer}, {"sFile", file}});
        patch_->on(std::string(kPatchPrefix) + file,
                   Reply::text("Demo lobby data: " + file.substr(file.rfind('/') + 1) + "\n"));
    }
    // Here sFile lacks the lobby folder, unlike the demo names above. One joined name feeds both
    // the list entry and the route, which keeps them in step: "a.zip" is listed as
    // "VAZider/TH/a.zip" and served at "/MobilePatch/VAZider/TH/a.zip".
    for (const PatchFile& file : extra) {
        const std::string listed = std::string(kLobbyFolder) + file.sFile;
        dataList.push_back({{"iVer", kListVer}, {"sFile", listed}});
        ServePatchFile(std::string(kPatchPrefix) + listed, file.file);
    }
    const rt::Json list = {{"iOSNewVer", appVersion},
                           {"AndroidNewVer", appVersion},
                           {"iOSMsg", ""},
                           {"UpdateMsg", ""},
                           {"iOSUpdateLink", ""},
                           {"UpdateLink", ""},
                           {"RDName", rt::Json::array()},
                           {"SignalList", {300, 600, 900, 1200}},
                           {"NoSupportDevice", rt::Json::array()},
                           {"Deposid", 0},
                           {"IOSDeposid", 0},
                           {"ListVer", kListVer},
                           {"DataList", dataList}};
    patch_->on(lobby + "PatchList.txt", Reply::text(list.dump()));

    const rt::Json note = {
        {"1", {{"level", "A"}, {"content", "Welcome to the demo world on 127.0.0.1."}}},
        {"2", {{"level", "B"}, {"content", "The lobby files were patched before this screen."}}}};
    // The note goes on the web host, not the patch host; a webGameType of "7" gives
    // "/rank/announce/mobile_7.txt".
    web_->on(std::string(kNoteFolder) + "mobile_" + webGameType + ".txt", Reply::text(note.dump()));
}

void DemoWeb::ServePatchFile(const std::string& path, const std::filesystem::path& file,
                             const std::string& contentType) {
    patch_->on(path, FileReply(file, contentType));
}

void DemoWeb::ServeWebFile(const std::string& path, const std::filesystem::path& file,
                           const std::string& contentType) {
    web_->on(path, FileReply(file, contentType));
}

std::string DemoWeb::Host(const TestWebServer& server) const {
    std::string u = server.tls() ? server.url("/", "localhost") : server.url("/");
    // Drops the slash that url("/") ends with, since the route constants begin with one: host plus
    // kClosePage then joins without a double slash.
    u.pop_back();
    return u;
}

std::string DemoWeb::webHost() const {
    return Host(*web_);
}

std::string DemoWeb::patchHost() const {
    return Host(*patch_);
}

}  // namespace testkit
