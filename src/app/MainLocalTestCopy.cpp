// The desktop test build's copy of the development tree's install files: before the local-file
// decision, the test folder's "External/" replaces the app folder's, so a developer tries the
// lobby and game files of the tree without building a package. The window's closing deletes it.
#include "app/Main.h"
#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"

namespace app {

void Main::CopyLocalTestFiles() {
    const std::string external = g_mLobbyPathList->sLocalExternalPath;
    // Both ends stay under their roots: the test folder is a build setting, not a fixed path.
    const rt::ResolvedPath from =
        rt::Paths::confine(rt::RootKind::Desktop, g_mOrbParam->sLocalAppTestFilePath + external);
    const rt::ResolvedPath to = rt::Paths::confine(rt::RootKind::Install, external);
    if (!from || !to || from.relative.empty() || to.relative.empty()) {
        bcPushDebugMeg("Proc == CopyLocalTestFiles : bad folder" + std::string(kClassTag));
        return;
    }
    if (!rt::Files::isFolder(from.native)) {
        bcPushDebugMeg("Proc == CopyLocalTestFiles : no test folder " + from.relative +
                       std::string(kClassTag));
        return;
    }
    const rt::IoResult copied = rt::Files::copy(from.native, to.native);
    bcPushDebugMeg("Proc == CopyLocalTestFiles : " + from.relative + " -> " + to.relative + " " +
                   (copied ? std::string("OK") : copied.error) + std::string(kClassTag));
}

}  // namespace app
