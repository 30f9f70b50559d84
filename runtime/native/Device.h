// Who and where the application runs: the device's maker string, system name and languages, the
// application's id and version from its descriptor, memory figures, network interface address
// families, and the application's lifecycle as the host raises it (activate, deactivate, invoke
// by an incoming link, window closing on pc, exit, keep-awake, running in the background).
// The host and tests set what a real device would report; nothing here asks the phone's services
// (those go through the native bridge).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/io/Memory.h"
#include "runtime/kernel/EventDispatcher.h"

namespace rt {

class Device {
public:
    enum class Platform { Pc, Ios, Android };

    // The maker strings the system tells platforms by: the pc form contains "Windows", the iOS form
    // contains "iOS", Android's is exactly "Android Linux".
    static constexpr std::string_view kMakerPc = "RT Windows";
    static constexpr std::string_view kMakerIos = "RT iOS";
    static constexpr std::string_view kMakerAndroid = "Android Linux";

    // platform (pc with "Windows 10" until the host says otherwise)
    static void setPlatform(Platform p);  // also sets that platform's maker string and system name
    static Platform platform();
    static std::string manufacturer();
    static void setManufacturer(std::string maker);
    // "Windows 7", "Windows 8", "Windows 10" on pc; "iPhone OS 16.4"; "Android 13"
    static std::string os();
    static void setOS(std::string name);
    static std::string runtimeVersion();  // "WIN 1,0,0,0", "IOS ...", "AND ..."

    // languages, most preferred first ("th", "en", "zh-Hant")
    static std::vector<std::string> languages();
    static std::string language();  // the first, or "en"
    static void setLanguages(std::vector<std::string> codes);

    // memory (the process's own figures) and a request to give freed memory back
    static MemoryFigures memory() { return memoryFigures(); }
    static bool reclaim() { return reclaimMemory(); }

    // network interfaces of this machine (getifaddrs), with their address families
    struct InterfaceAddress {
        std::string address;
        std::string ipVersion;  // "IPv4" or "IPv6"
        int32_t prefixLength = -1;
    };
    struct NetworkInterface {
        std::string name;
        bool active = false;
        std::vector<InterfaceAddress> addresses;
    };
    static std::vector<NetworkInterface> networkInterfaces();

    // back to the defaults (tests)
    static void reset();
};

// An incoming link or launch: the arguments (the link's URL first) and why the app was invoked.
class InvokeEvent : public Event {
public:
    static constexpr std::string_view INVOKE = "invoke";
    InvokeEvent(std::vector<std::string> args, std::string invokeReason)
        : Event(std::string(INVOKE)), arguments(std::move(args)), reason(std::move(invokeReason)) {}
    std::vector<std::string> arguments;
    std::string reason;  // "launch", "standard", "openUrl"
};

class Application : public EventDispatcher {
    RT_OBJECT(Application, EventDispatcher)

public:
    static constexpr std::string_view CLOSING = "closing";  // cancelable, pc window only
    static constexpr std::string_view EXITING = "exiting";

    static Application& current();

    // identity from the descriptor ("app:/application.json" unless a path is given):
    // {"id", "versionNumber", "versionLabel", "name"}. False with the reason for a bad file.
    bool loadDescriptor(const std::optional<std::filesystem::path>& file = std::nullopt,
                        std::string* error = nullptr);
    const std::string& applicationID() const { return id_; }
    const std::string& versionNumber() const { return version_; }
    const std::string& versionLabel() const { return versionLabel_; }
    const std::string& name() const { return name_; }

    // lifecycle raised by the host
    void raiseActivate();
    void raiseDeactivate();
    bool active() const { return active_; }
    // An invoke heard by nobody is kept and delivered to the first listener that listenInvoke adds,
    // as a launch link arrives before the application has started listening.
    void raiseInvoke(std::vector<std::string> arguments, std::string reason = "standard");
    void listenInvoke(Listener listener);
    // The user closes the pc window: "closing" (cancelable); when nobody prevents it the
    // application exits. True when it exits.
    bool raiseWindowClosing();

    // exit: "exiting", then the host's exit handler (by default the current loop quits)
    void exit(int32_t code = 0);
    std::optional<int32_t> exitCode() const { return exitCode_; }
    void setExitHandler(std::function<void(int32_t)> handler) { exitHandler_ = std::move(handler); }

    // device settings the application asks for
    void setKeepAwake(bool on) { keepAwake_ = on; }
    bool keepAwake() const { return keepAwake_; }
    void setExecuteInBackground(bool on) { background_ = on; }
    bool executeInBackground() const { return background_; }

    // back to a fresh application (tests)
    void reset();

    static void bindMembers(ClassBinder<Application>& b);

private:
    Application() = default;

    std::string id_;
    std::string version_;
    std::string versionLabel_;
    std::string name_;
    bool active_ = true;
    bool keepAwake_ = false;
    bool background_ = false;
    std::optional<int32_t> exitCode_;
    std::function<void(int32_t)> exitHandler_;
    std::vector<std::unique_ptr<InvokeEvent>> pendingInvokes_;
};

}  // namespace rt
