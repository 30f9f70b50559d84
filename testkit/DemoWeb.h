// The web and patch half of the demo world: a web server with the pages of a normal session (the
// web view's welcome, hand-back and close pages, a health check and the login screen's public
// note) and a patch server over a folder of patch files (the build's packed assets) that also
// serves the lobby's start-up files (the zipped language file, the lobby patch list and the files
// it names), both on 127.0.0.1. The pc build's demo points the client at these hosts; later work
// adds its own routes through web().
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testkit/TestWebServer.h"

namespace testkit {

class DemoWeb {
public:
    // Patch files are served from `patchFolder` under "/MobilePatch/". With `tls` both servers
    // speak https and their hosts are named "localhost", the name the certificate carries.
    explicit DemoWeb(const std::filesystem::path& patchFolder);
    DemoWeb(const std::filesystem::path& patchFolder, const TlsFiles& tls);

    // "http://127.0.0.1:<port>" (or "https://localhost:<port>"), no trailing slash
    std::string webHost() const;
    std::string patchHost() const;
    TestWebServer& web() { return *web_; }
    TestWebServer& patch() { return *patch_; }

    // A lobby file beyond the demo's texts: its path below the lobby folder and the file whose
    // bytes are served there.
    struct PatchFile {
        std::string sFile;
        std::filesystem::path file;
    };
    // The lobby's start-up road: the language zip at its place, a patch list whose newest app
    // version is `appVersion` (so no update is offered) and whose data set names the demo's
    // patch files and `extra`, and the login screen's note for the web game type `webGameType`.
    void ServeLobbyStartUp(const std::filesystem::path& languageZip, const std::string& appVersion,
                           const std::string& webGameType,
                           const std::vector<PatchFile>& extra = {});
    // The bytes of `file`, read now, at `path` of the patch host (or of the web host).
    void ServePatchFile(const std::string& path, const std::filesystem::path& file,
                        const std::string& contentType = "application/octet-stream");
    void ServeWebFile(const std::string& path, const std::filesystem::path& file,
                      const std::string& contentType);
    // The patch list's files, as the list names them below "/MobilePatch/".
    static std::vector<std::string> DemoPatchFiles();

    static constexpr const char* kPatchPrefix = "/MobilePatch/";
    static constexpr const char* kLobbyFolder = "VAZider/TH/";
    static constexpr const char* kWelcomePage = "/mobile/mi/mobile_redirect.html";
    static constexpr const char* kClosePage = "/mobile/mi/close.html";
    static constexpr const char* kGuildSitePage = "/ci/index.php/guild";
    static constexpr const char* kNoteFolder = "/rank/announce/";
    static constexpr int kListVer = 1;

private:
    void AddPages();
    std::string Host(const TestWebServer& server) const;

    std::unique_ptr<TestWebServer> web_;
    std::unique_ptr<TestWebServer> patch_;
};

}  // namespace testkit
