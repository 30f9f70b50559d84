// The pc window test, run on a virtual X display. First `pc --window` with no display must refuse
// the window. Then it starts `pc --demo --window`, waits for its window and the login screen the
// demo's start-up leads to, checks that the window shows at a button of that screen the colour
// the client drew there, clicks the button and presses keys through the X test extension (the
// server's own input path), resizes the window (the stage follows), then closes the window as a
// desktop does (WM_DELETE_WINDOW) and expects a clean end. Every wait is bounded; the first
// failure says what did not happen and ends the program it started.
//
// usage: windowprobe PATH_TO_PC
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 30000;

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string pending;
    std::vector<std::string> lines;
};

bool Fail(Child& c, const std::string& why) {
    std::fprintf(stderr, "windowprobe: FAILED: %s\n", why.c_str());
    if (c.pid > 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
        c.pid = -1;
    }
    return false;
}

int64_t MsLeft(Clock::time_point end) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
}

// Reads the program's lines (echoing them) until one contains `text`; false at end of output or
// when the time is up.
bool WaitForLine(Child& c, const std::string& text, int ms = kWaitMs) {
    for (const std::string& l : c.lines)
        if (l.find(text) != std::string::npos) return true;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (MsLeft(end) > 0) {
        pollfd p{c.out, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(MsLeft(end))) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) return false;
        c.pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        bool found = false;
        while ((nl = c.pending.find('\n')) != std::string::npos) {
            std::string line = c.pending.substr(0, nl);
            c.pending.erase(0, nl + 1);
            std::printf("  | %s\n", line.c_str());
            if (line.find(text) != std::string::npos) found = true;
            c.lines.push_back(std::move(line));
        }
        std::fflush(stdout);
        if (found) return true;
    }
    return false;
}

// Checks `ok` every 50 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& ok, int ms = kWaitMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!ok()) {
        if (MsLeft(end) <= 0) return false;
        poll(nullptr, 0, 50);
    }
    return true;
}

Window FindWindow(Display* d, const char* title) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(d, children[i], &name) && name && std::string(name) == title &&
            XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
            found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// An X error (a window that went away between two requests) is an answer, not the end.
int xErrors = 0;
int CountError(Display*, XErrorEvent*) {
    ++xErrors;
    return 0;
}

uint32_t PixelAt(Display* d, Window w, int x, int y) {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xffffffff;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return pixel;
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int da =
            static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (da < -8 || da > 8) return false;
    }
    return true;
}

void PressKey(Display* d, KeySym key) {
    const KeyCode code = XKeysymToKeycode(d, key);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

// Starts pc with `args`; without a display it runs with no way to one.
bool Start(Child& c, const char* pc, std::vector<const char*> args, bool display) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    args.insert(args.begin(), pc);
    args.push_back(nullptr);
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (!display) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        execv(pc, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(fds[1]);
    c.out = fds[0];
    return c.pid > 0;
}

bool WaitForExit(Child& c, int& status) {
    if (!WaitUntil([&] { return waitpid(c.pid, &status, WNOHANG) == c.pid; }, 10000)) return false;
    c.pid = -1;
    return true;
}

bool Run(const char* pc) {
    // Without a display the window is refused, rather than drawn where nobody sees it.
    {
        Child lone;
        int status = 0;
        if (!Start(lone, pc, {"--window", "--seconds", "30"}, false))
            return Fail(lone, "pc could not be started");
        if (!WaitForLine(lone, "pc: failed: the window failed: no display could be opened"))
            return Fail(lone, "pc without a display did not refuse the window");
        if (!WaitForExit(lone, status)) return Fail(lone, "pc without a display did not end");
        close(lone.out);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 1)
            return Fail(lone, "pc without a display ended with status " + std::to_string(status));
    }

    Child c;
    if (!Start(c, pc, {"--demo", "--window", "--seconds", "90"}, true))
        return Fail(c, "pc could not be started");

    Display* d = XOpenDisplay(nullptr);
    if (!d) return Fail(c, "no X display (run under xvfb-run)");
    XSetErrorHandler(CountError);
    int ev = 0, er = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &ev, &er, &major, &minor))
        return Fail(c, "the X server has no XTEST extension");

    if (!WaitForLine(c, "pc: window open: 960 x 540")) return Fail(c, "the window did not open");
    Window w = 0;
    if (!WaitUntil([&] { return (w = FindWindow(d, "pc")) != 0; }))
        return Fail(c, "no viewable window named pc");
    if (!WaitForLine(c, "pc: screen shown: the login screen"))
        return Fail(c, "the demo's start-up did not reach the login screen");
    // pc names a button of the screen, its stage point and the colour it drew there.
    if (!WaitForLine(c, "pc: button ")) return Fail(c, "pc named no button of the login screen");
    char name[64] = {0};
    int buttonX = -1, buttonY = -1;
    unsigned drawn = 0;
    for (const std::string& l : c.lines)
        if (std::sscanf(l.c_str(), "pc: button %63s at %d %d drawn in 0x%x", name, &buttonX,
                        &buttonY, &drawn) == 4)
            break;
    if (buttonX < 0 || buttonY < 0) return Fail(c, "the button line could not be read");

    // The screenshot: the window shows what the client drew at the button.
    if (!WaitUntil([&] {
            w = FindWindow(d, "pc");
            return Near(PixelAt(d, w, buttonX, buttonY), drawn);
        }))
        return Fail(c, "the window does not show the login screen (pixel " +
                           std::to_string(PixelAt(d, w, buttonX, buttonY)) + ", drawn " +
                           std::to_string(drawn) + ")");
    std::printf("windowprobe: the window shows the login screen\n");

    // A click on the button, through the server as a person's would come.
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, -1, rootX + buttonX, rootY + buttonY, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
    if (!WaitForLine(c, std::string("pc: clicked the button ") + name))
        return Fail(c, std::string("the click did not reach the listener of ") + name);

    // Keys: a letter with its own code, Escape as the phone's back key.
    PressKey(d, XK_a);
    if (!WaitForLine(c, "pc: key down: 65")) return Fail(c, "the key A did not reach the stage");
    PressKey(d, XK_Escape);
    if (!WaitForLine(c, "pc: key down: 16777238"))
        return Fail(c, "Escape did not reach the stage as the back key");

    // A resized window is a new screen size, and the stage still shows.
    XResizeWindow(d, w, 800, 600);
    XFlush(d);
    if (!WaitForLine(c, "pc: screen size: 800 x 600"))
        return Fail(c, "the resized window did not resize the stage");

    // Closing the window as a desktop asks a window to close.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XFlush(d);
    if (!WaitForLine(c, "pc: the application exited (code 0)"))
        return Fail(c, "closing the window did not exit the application");
    if (!WaitForLine(c, "pc: ok")) return Fail(c, "the run did not end with ok");
    int status = 0;
    if (!WaitForExit(c, status)) return Fail(c, "pc did not end after its window closed");
    XCloseDisplay(d);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail(c, "pc ended with status " + std::to_string(status));
    std::printf("windowprobe: ok\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowprobe PATH_TO_PC\n");
        return 2;
    }
    return Run(argv[1]) ? 0 : 1;
}
