// The runtime's trace output. Lines go to stderr unless a test or the host installs a sink; a
// single filter, set by the application, sees every line first (the place where secrets are
// masked).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Console {
public:
    using Sink = std::function<void(std::string_view line)>;
    using Filter = std::function<std::string(std::string_view line)>;

    static void trace(std::string_view line);
    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
    static void setFilter(Filter filter);
};

inline void trace(std::string_view line) {
    Console::trace(line);
}

}  // namespace rt
