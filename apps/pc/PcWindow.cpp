#include "apps/pc/PcWindow.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "apps/pc/PcSound.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/native/Device.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/text/TextField.h"

namespace pc {

namespace {

// One wheel notch scrolls three lines, as desktop wheels report it.
constexpr int32_t kWheelLinesPerNotch = 3;
// The left button is the one finger a phone would have.
constexpr int32_t kTouchId = 0;

class SdlStageWindow : public StageWindow {
public:
    SdlStageWindow(const WindowSetup& setup, SDL_Window* window)
        : stage_(setup.stage), loop_(setup.loop), window_(window) {
        look_.clipBoxes = setup.outline;
        if (setup.mixer) {
            std::string error;
            sound_ = std::make_unique<SdlSound>(*setup.mixer, error);
            if (!sound_->open()) {
                if (setup.say) setup.say("window: " + error + "; the run goes on without sound");
                sound_.reset();
            }
        }
        // After the stage's own pulse (registered when the stage was made), so each frame shows
        // what that frame's enterFrame listeners did.
        frame_ = loop_.addFrameHandler([this] { OnFrame(); }, this);
        SDL_StartTextInput();
    }

    ~SdlStageWindow() override {
        loop_.removeFrameHandler(frame_);
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        // The video subsystem stays up until the process ends: shutting it down unloads the
        // display libraries, whose own small leftovers the leak checker then cannot name.
    }

    SdlStageWindow(const SdlStageWindow&) = delete;
    SdlStageWindow& operator=(const SdlStageWindow&) = delete;

    const SdlSound* sound() const { return sound_.get(); }

private:
    void OnFrame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Take(e);
        if (sound_) sound_->Pump();
        Present();
    }

    void Take(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // A release lost outside the window ends the old touch first.
                    if (pressed_) stage_.touchEnd(kTouchId, e.button.x, e.button.y);
                    pressed_ = true;
                    stage_.touchBegin(kTouchId, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                    pressed_ = false;
                    stage_.touchEnd(kTouchId, e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed_)
                    stage_.touchMove(kTouchId, e.motion.x, e.motion.y);
                else
                    stage_.mouseMove(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.y != 0)
                    stage_.mouseWheel(stage_.pointerX(), stage_.pointerY(),
                                      e.wheel.y * kWheelLinesPerNotch);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const uint32_t code = RuntimeKeyCode(e.key.keysym.sym);
                if (code == 0) break;
                const uint32_t ch = CharCode(e.key.keysym);
                if (e.type == SDL_KEYDOWN)
                    stage_.keyDown(code, ch);
                else
                    stage_.keyUp(code, ch);
                break;
            }
            case SDL_TEXTINPUT:
                if (auto* field = dynamic_cast<rt::TextField*>(stage_.focus()))
                    field->receiveTextInput(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    stage_.setStageSize(e.window.data1, e.window.data2);
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    rt::Application::current().raiseWindowClosing();
                // The desktop may have lost what the window showed: the kept frame goes up again.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    presentAgain_ = true;
                break;
            default:
                break;  // SDL_QUIT follows a window close, which is handled above
        }
    }

    // The character a key types, for the key events (typed text itself comes as text input).
    static uint32_t CharCode(const SDL_Keysym& key) {
        const int32_t sym = key.sym;
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return 13;
        if (sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_ESCAPE)
            return static_cast<uint32_t>(sym);
        if (sym < 32 || sym > 126) return 0;
        if (sym >= 'a' && sym <= 'z' && (key.mod & KMOD_SHIFT))
            return static_cast<uint32_t>(sym - 32);
        return static_cast<uint32_t>(sym);
    }

    // A frame in which nothing the stage shows changed is not drawn: the window keeps the last.
    void Present() {
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen) return;
        const bool drew = renderer_.drawIfChanged(stage_, screen->w, screen->h, look_);
        if (!drew && !presentAgain_) return;
        const bool whole = presentAgain_;
        presentAgain_ = false;
        const auto& picture = renderer_.frame();
        if (!picture) return;
        // The blit only reads the frame.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(picture->pixels().data()), picture->width(), picture->height(),
            32, picture->width() * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!frame) return;
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        if (whole) {
            SDL_BlitSurface(frame, nullptr, screen, nullptr);
            SDL_UpdateWindowSurface(window_);
        } else {
            // The window still shows the last frame: only the boxes drawn again go up.
            std::vector<SDL_Rect> boxes;
            for (const rt::Rectangle& r : renderer_.lastDamage()) {
                SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                             static_cast<int>(r.height)};
                SDL_Rect to = box;
                SDL_BlitSurface(frame, &box, screen, &to);
                boxes.push_back(box);
            }
            if (!boxes.empty())
                SDL_UpdateWindowSurfaceRects(window_, boxes.data(), static_cast<int>(boxes.size()));
        }
        SDL_FreeSurface(frame);
    }

    rt::Stage& stage_;
    rt::EventLoop& loop_;
    SDL_Window* window_;
    rt::RenderOptions look_;
    rt::FrameRenderer renderer_;
    bool presentAgain_ = false;
    rt::EventLoop::HandlerId frame_ = 0;
    bool pressed_ = false;
    std::unique_ptr<SdlSound> sound_;
};

}  // namespace

uint32_t RuntimeKeyCode(int32_t sdlKey) {
    if (sdlKey >= 'a' && sdlKey <= 'z') return static_cast<uint32_t>(sdlKey - 'a' + 'A');
    if (sdlKey >= '0' && sdlKey <= '9') return static_cast<uint32_t>(sdlKey);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<uint32_t>(112 + sdlKey - SDLK_F1);
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return static_cast<uint32_t>(97 + sdlKey - SDLK_KP_1);
    switch (sdlKey) {
        // The phone's back key; Backspace keeps its own code, which the system takes as the back
        // key on pc and an input field as a deletion.
        case SDLK_ESCAPE:
            return rt::Keyboard::BACK;
        case SDLK_BACKSPACE:
            return rt::Keyboard::BACKSPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return rt::Keyboard::ENTER;
        case SDLK_TAB:
            return 9;
        case SDLK_SPACE:
            return 32;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_INSERT:
            return 45;
        case SDLK_DELETE:
            return 46;
        case SDLK_KP_0:
            return 96;
        case SDLK_MINUS:
            return 189;
        case SDLK_EQUALS:
            return 187;
        case SDLK_COMMA:
            return 188;
        case SDLK_PERIOD:
            return 190;
        case SDLK_SLASH:
            return 191;
        case SDLK_SEMICOLON:
            return 186;
        case SDLK_QUOTE:
            return 222;
        default:
            return 0;
    }
}

const SdlSound* WindowSound(const StageWindow& window) {
    const auto* sdl = dynamic_cast<const SdlStageWindow*>(&window);
    return sdl ? sdl->sound() : nullptr;
}

std::unique_ptr<StageWindow> OpenSdlWindow(const WindowSetup& setup, std::string& error) {
    // Ctrl-C in the terminal stays the terminal's; only the window's own close is a closing.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a desktop SDL falls back to drawing off screen, where nobody sees the window; only
    // a driver asked for by name may be one of those.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("pc", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         setup.stage.stageWidth(), setup.stage.stageHeight(), SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("the window could not be made (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlStageWindow>(setup, window);
}

}  // namespace pc
