#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apps/pc/PcRunWorld.h"
#include "apps/player/Controls.h"
#include "runtime/display/BitmapData.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"

namespace pc {

namespace {

// The client's own screens, carried in its install folder as the app carries its own library.
// Each is built when a name of it is first asked for, with those before it: the shell makes the
// chat's views at its start, so they come before the lobby's (no name is in both).
constexpr const char* kShellPackages[] = {"main_shell",    "login",         "patch_ui",
                                          "lobby_rewards", "chat_screens",  "lobby_infobar",
                                          "lobby_profile", "lobby_bank",    "lobby_store",
                                          "lobby_social"};

}  // namespace

// The client fits its screens to the stage at start-up (a phone's screen keeps its size). A
// desktop window can be resized later: the design is then fitted to the new stage afresh and
// each screen fits itself to it, as it would have at a start on a stage of that size.
void PcRun::FitToStage() {
    World& w = *world_;
    if (!w.root) return;
    w.root->FitScreensToStage(w.stage.stageWidth(), w.stage.stageHeight());
}

bool PcRun::OpenWindow() {
    World& w = *world_;
    if (!openWindow_) {
        Fail("the window failed: this program was built without the window library");
        return false;
    }
    std::string error;
    WindowSetup setup{w.stage, w.loop, options_.outline, options_.mute ? nullptr : &w.mixer,
                      [this](const std::string& line) { Say(line); }};
    w.window = openWindow_(setup, error);
    if (!w.window) {
        Fail("the window failed: " + error);
        return false;
    }
    // What the person at the window did, as the stage heard it.
    // While an input field has the focus a key is typing into it (a password too): the line names
    // the field, never the key.
    w.stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
        auto* field = dynamic_cast<rt::TextField*>(world_->stage.focus());
        if (field && field->type() == rt::TextFieldType::INPUT)
            Say("key down in the input field " + field->name());
        else
            Say("key down: " + std::to_string(e.as<rt::KeyboardEvent>()->keyCode));
    });
    w.stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) {
        Say("screen size: " + std::to_string(world_->stage.stageWidth()) + " x " +
            std::to_string(world_->stage.stageHeight()));
    });
    Say("window open: " + std::to_string(w.stage.stageWidth()) + " x " +
        std::to_string(w.stage.stageHeight()));
    return true;
}

void PcRun::ShowPackage() {
    World& w = *world_;
    // The package is data only: its symbols become display objects (or registered classes).
    w.shown = std::make_shared<rt::Loader>();
    w.shown->setName("PackageView");
    const std::string file = options_.package + ".pkg";
    w.packageAddress = w.demoWeb ? w.demoWeb->patchHost() + testkit::DemoWeb::kPatchPrefix + file
                                 : "app:/packages/" + file;
    auto& info = w.shown->contentLoaderInfo();
    info.addEventListener(rt::Event::COMPLETE, [this](rt::Event&) {
        world_->packageShown = true;
        if (auto content = world_->shown->content()) ListenToButtons(*content);
        Say("screen shown: the package " + options_.package + " from " + world_->packageAddress);
    });
    auto failed = [this](rt::Event& e) {
        Fail("the package failed: " + options_.package + " from " + world_->packageAddress + ": " +
             e.as<rt::ErrorEvent>()->text);
    };
    info.addEventListener(rt::ErrorEvent::IO_ERROR, failed);
    info.addEventListener(rt::ErrorEvent::SECURITY_ERROR, failed);
    // While the demo's player plays the client the package is a view above it, not a cover: the
    // presses reach the client's screens through it.
    if (options_.demo && !options_.window) {
        w.shown->setMouseEnabled(false);
        w.shown->setMouseChildren(false);
    }
    w.stage.addChild(w.shown);
    w.shown->load(rt::URLRequest(w.packageAddress));
}

void PcRun::LoadShellPackages() {
    // A package is built when a screen first asks for one of its names: the login screen needs
    // only a few of them. What cannot be read is said by the run that reads it, while it lasts.
    world_->packageReport = std::make_shared<std::function<void(const std::string&)>>(
        [this](const std::string& line) { Say(line); });
    const std::weak_ptr<std::function<void(const std::string&)>> report = world_->packageReport;
    for (const char* name : kShellPackages) {
        const std::filesystem::path file =
            folders_.install / "packages" / (std::string(name) + ".pkg");
        std::ifstream in(file, std::ios::binary);
        auto bytes = std::make_shared<const std::vector<uint8_t>>(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The manifest read for the names is kept for the build, which so unpacks it once.
        std::shared_ptr<rt::PackageReader::Manifest> manifest;
        if (auto read = rt::PackageReader::readManifest(*bytes))
            manifest = std::make_shared<rt::PackageReader::Manifest>(std::move(*read));
        auto add = [bytes, manifest, file, report](rt::ApplicationDomain& domain) {
            try {
                // A name already defined keeps its first definition, so a second run adds
                // nothing.
                domain.addPackage(manifest ? rt::PackageReader::readPacked(*bytes, *manifest)
                                           : rt::PackageReader::readPacked(*bytes));
            } catch (const std::exception& e) {
                if (auto say = report.lock())
                    (*say)("the client's screens " + file.string() + " could not be read: " +
                           e.what());
            }
        };
        auto& application = *rt::ApplicationDomain::application();
        if (manifest)
            application.addPackageWhenNeeded(std::move(manifest->names), std::move(add));
        else
            add(application);  // says at once why it cannot be read
    }
}

void PcRun::ListenToButtons(rt::DisplayObject& object) {
    if (auto* button = AsButton(object)) {
        const std::string name = button->name();
        button->addEventListener(rt::MouseEvent::CLICK,
                                 [this, name](rt::Event&) { Say("clicked the button " + name); });
    }
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object);
    if (!container) return;
    for (int32_t i = 0; i < container->numChildren(); ++i)
        if (auto child = container->getChildAt(i)) ListenToButtons(*child);
}

// Where a person finds a button of the screen in the window, and the colour the client draws
// there, so that a look at the window can be checked against what the client drew.
bool PcRun::TellButtonPlace(rt::DisplayObject& screen) {
    World& w = *world_;
    std::vector<rt::InteractiveObject*> buttons;
    ShownButtons(screen, buttons);
    // The topmost control whose middle a press would reach.
    rt::InteractiveObject* button = nullptr;
    int32_t x = 0, y = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend() && !button; ++it) {
        const rt::Rectangle box = (*it)->getBounds(&w.stage);
        x = static_cast<int32_t>(box.x + box.width / 2);
        y = static_cast<int32_t>(box.y + box.height / 2);
        if (box.width > 0 && Inside(w.stage.hitTarget(x, y), *it)) button = *it;
    }
    // The screen arms its controls once it is up; a later frame looks again.
    if (!button) return false;
    rt::RenderOptions look;
    look.clipBoxes = options_.outline;
    auto picture = rt::renderToBitmap(w.stage, static_cast<int32_t>(w.stage.stageWidth()),
                                      static_cast<int32_t>(w.stage.stageHeight()), look);
    char colour[16];
    std::snprintf(colour, sizeof colour, "0x%06x", picture ? picture->getPixel(x, y) : 0u);
    Say("button " + button->name() + " at " + std::to_string(x) + " " + std::to_string(y) +
        " drawn in " + colour);
    return true;
}

}  // namespace pc
