/*
 * Passes each line through the optional filter, then to the installed sink, or to stderr with a
 * newline when there is none.
 */
#include "runtime/kernel/Console.h"

#include <cstdio>

namespace rt {

namespace {
// Built on first use, so a trace from another file's static initializer finds it ready.
Console::Sink& sink() {
    static Console::Sink s;
    return s;
}
Console::Filter& filter() {
    static Console::Filter f;
    return f;
}
}  // namespace

void Console::trace(std::string_view line) {
    std::string filtered = filter() ? filter()(line) : std::string(line);
    if (sink()) {
        sink()(filtered);
        return;
    }
    std::fwrite(filtered.data(), 1, filtered.size(), stderr);
    std::fputc('\n', stderr);
}

Console::Sink Console::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void Console::setFilter(Filter f) {
    filter() = std::move(f);
}

}  // namespace rt
