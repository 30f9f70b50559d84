// A manual-clock loop and a bridge with every scripted phone service installed, for the native
// wrapper tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/Kernel.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"

struct NativeFixture {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    // The loop takes the clock when it is built, so the clock has to be declared before it.
    rt::EventLoop loop{clock};
    rt::NativeBridge bridge;
    std::vector<std::string> debug;

    // Everything is installed at the start; a test that needs a service to be absent uninstalls
    // it.
    NativeFixture() { rt::FakeServices::installAll(bridge); }

    template <class T = rt::ScriptedExtension>
    std::shared_ptr<T> fake(std::string_view id) {
        return rt::FakeServices::find<T>(bridge, id);
    }
    // The returned function keeps a pointer to this fixture, so a wrapper must not log after the
    // fixture is gone.
    std::function<void(const std::string&)> lines() {
        return [this](const std::string& l) { debug.push_back(l); };
    }
    // Compares whole lines, not parts of them.
    bool HasLine(const std::string& text) const {
        for (const auto& l : debug)
            if (l == text) return true;
        return false;
    }
};
