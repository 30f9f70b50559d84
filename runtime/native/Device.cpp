/*
 * Answers questions about the device from one process-wide state that the host sets, and reads the
 * network interfaces live from the system. The application half is a single object that takes its
 * identity from a JSON descriptor and turns the host's lifecycle calls into events. Invokes that
 * arrive before there is a listener wait in a queue until listenInvoke() empties it. Closing the
 * window leads into exit(), which ends in the host's handler or the current loop's quit.
 */
#include "runtime/native/Device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <bit>
#include <map>

#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/EventLoop.h"

namespace rt {

namespace {

// The initial values double as the defaults that Device::reset() restores by assigning a new
// DeviceState.
struct DeviceState {
    Device::Platform platform = Device::Platform::Pc;
    std::string maker = std::string(Device::kMakerPc);
    std::string os = "Windows 10";
    std::vector<std::string> languages = {"th", "en"};
};

DeviceState& deviceState() {
    static DeviceState s;
    return s;
}

int32_t prefixOf(const sockaddr* mask) {
    if (!mask) return -1;
    int32_t bits = 0;
    if (mask->sa_family == AF_INET) {
        bits = std::popcount(reinterpret_cast<const sockaddr_in*>(mask)->sin_addr.s_addr);
    } else if (mask->sa_family == AF_INET6) {
        for (uint8_t b : reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr.s6_addr)
            bits += std::popcount(b);
    }
    return bits;
}

}  // namespace

// ---- device -------------------------------------------------------------------------------------

void Device::setPlatform(Platform p) {
    // Maker and system name are overwritten here, so setManufacturer() and setOS() have to come
    // after this call to last. The languages are left as they are.
    DeviceState& s = deviceState();
    s.platform = p;
    switch (p) {
        case Platform::Pc:
            s.maker = std::string(kMakerPc);
            s.os = "Windows 10";
            break;
        case Platform::Ios:
            s.maker = std::string(kMakerIos);
            s.os = "iPhone OS 16.4";
            break;
        case Platform::Android:
            s.maker = std::string(kMakerAndroid);
            s.os = "Android 13";
            break;
    }
}

Device::Platform Device::platform() {
    return deviceState().platform;
}
std::string Device::manufacturer() {
    return deviceState().maker;
}
void Device::setManufacturer(std::string maker) {
    deviceState().maker = std::move(maker);
}
std::string Device::os() {
    return deviceState().os;
}
void Device::setOS(std::string name) {
    deviceState().os = std::move(name);
}

// Follows the platform alone; a maker or system name set by hand does not change it.
std::string Device::runtimeVersion() {
    switch (deviceState().platform) {
        case Platform::Ios:
            return "IOS 1,0,0,0";
        case Platform::Android:
            return "AND 1,0,0,0";
        case Platform::Pc:
            break;
    }
    return "WIN 1,0,0,0";
}

std::vector<std::string> Device::languages() {
    return deviceState().languages;
}

std::string Device::language() {
    const auto& l = deviceState().languages;
    // An empty list is allowed by setLanguages(), and front() on it would be undefined, hence the
    // fallback.
    return l.empty() ? std::string("en") : l.front();
}

void Device::setLanguages(std::vector<std::string> codes) {
    deviceState().languages = std::move(codes);
}

// getifaddrs() gives an entry per address, so entries with the same name are merged: an interface
// with one IPv4 and one IPv6 address comes out as one item with two addresses. A failed query
// gives an empty list.
std::vector<Device::NetworkInterface> Device::networkInterfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    std::map<std::string, size_t> byName;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        std::string name = a->ifa_name ? a->ifa_name : "";
        // The map stores the index the new item is about to get. Indexes stay valid when push_back
        // moves the vector's storage, where pointers would not.
        auto [it, added] = byName.emplace(name, out.size());
        if (added) out.push_back(NetworkInterface{name, false, {}});
        NetworkInterface& nif = out[it->second];
        // One entry that is both up and running is enough to mark the whole interface active.
        nif.active = nif.active || ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING));
        // Entries may come without an address; the interface is still listed, as it is for
        // families other than IPv4 and IPv6.
        if (!a->ifa_addr) continue;
        char text[INET6_ADDRSTRLEN] = {};
        int family = a->ifa_addr->sa_family;
        if (family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text,
                      sizeof text);
            nif.addresses.push_back({text, "IPv4", prefixOf(a->ifa_netmask)});
        } else if (family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr,
                      text, sizeof text);
            nif.addresses.push_back({text, "IPv6", prefixOf(a->ifa_netmask)});
        }
    }
    // The list belongs to the caller of getifaddrs(). Names and addresses have been copied into
    // strings by now, so nothing in out points into it.
    freeifaddrs(list);
    return out;
}

void Device::reset() {
    deviceState() = DeviceState{};
}

// ---- application
// ----------------------------------------------------------------------------------

Application& Application::current() {
    static Application app;
    return app;
}

// Identity fields are assigned only after the last check, so a false return leaves the previous
// identity in place.
bool Application::loadDescriptor(const std::optional<std::filesystem::path>& file,
                                 std::string* error) {
    std::filesystem::path where;
    if (file) {
        where = *file;
    } else {
        ResolvedPath r = Paths::resolve("app:/application.json");
        if (!r) {
            if (error) *error = r.error;
            return false;
        }
        where = r.native;
    }
    std::optional<std::string> text = Files::readText(where);
    if (!text) {
        if (error) *error = "cannot read the application descriptor " + where.string();
        return false;
    }
    std::optional<Json> j = parseJson(*text, error);
    if (!j || !j->is_object()) {
        // A text such as [1] can parse and still be no object; the message is filled in only if
        // the parser has not already left its own.
        if (error && error->empty()) *error = "the application descriptor is no JSON object";
        return false;
    }
    JsonReader r(*j, "application descriptor");
    std::string id = r.text("id");
    std::string version = r.text("versionNumber");
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    id_ = std::move(id);
    version_ = std::move(version);
    // The fallbacks read the members assigned just above, so the order matters: id "a" and version
    // "1.2.0" alone give the label "1.2.0" and the name "a".
    versionLabel_ = j->value("versionLabel", version_);
    name_ = j->value("name", id_);
    return true;
}

void Application::raiseActivate() {
    // The flag changes before the event goes out, so a listener that asks active() sees the new
    // state; raiseDeactivate() keeps the same order.
    active_ = true;
    dispatchEvent(Event::ACTIVATE);
}

void Application::raiseDeactivate() {
    active_ = false;
    dispatchEvent(Event::DEACTIVATE);
}

void Application::raiseInvoke(std::vector<std::string> arguments, std::string reason) {
    auto e = std::make_unique<InvokeEvent>(std::move(arguments), std::move(reason));
    // Only listenInvoke() drains the queue. A listener added through addEventListener() hears
    // later invokes but not the ones already waiting.
    if (!hasEventListener(InvokeEvent::INVOKE)) {
        pendingInvokes_.push_back(std::move(e));
        return;
    }
    dispatchEvent(*e);
}

void Application::listenInvoke(Listener listener) {
    addEventListener(InvokeEvent::INVOKE, std::move(listener));
    // The queue is moved to a local first, so a listener that raises or listens for invokes cannot
    // change the vector being walked. Delivery follows the order of arrival.
    auto pending = std::move(pendingInvokes_);
    pendingInvokes_.clear();
    for (auto& e : pending) dispatchEvent(*e);
}

bool Application::raiseWindowClosing() {
    Event closing(std::string(CLOSING), false, true);
    // False from dispatchEvent() means a listener prevented the closing, so the application stays
    // up.
    if (!dispatchEvent(closing)) return false;
    exit(0);
    return true;
}

void Application::exit(int32_t code) {
    // Stored before the event, so "exiting" listeners can already read exitCode(). A handler
    // replaces the loop's quit; with neither handler nor loop, only the code and the event remain.
    exitCode_ = code;
    dispatchEvent(EXITING);
    if (exitHandler_)
        exitHandler_(code);
    else if (EventLoop::hasCurrent())
        EventLoop::current().quit();
}

void Application::reset() {
    // The application is one static object that cannot be made anew, so its fields are put back
    // one by one; a field added to the class needs its line here.
    removeAllEventListeners();
    id_.clear();
    version_.clear();
    versionLabel_.clear();
    name_.clear();
    active_ = true;
    keepAwake_ = false;
    background_ = false;
    exitCode_.reset();
    exitHandler_ = nullptr;
    pendingInvokes_.clear();
}

void Application::bindMembers(ClassBinder<Application>& b) {
    b.method("exit", &Application::exit, {0})
        .property("applicationID", &Application::applicationID)
        .property("versionNumber", &Application::versionNumber)
        .property("keepAwake", &Application::keepAwake, &Application::setKeepAwake)
        .property("executeInBackground", &Application::executeInBackground,
                  &Application::setExecuteInBackground);
}

}  // namespace rt
