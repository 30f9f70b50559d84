// A manual-clock loop with a stage, and packages packed in memory from a manifest text.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/package/Loader.h"
#include "runtime/package/PackageArchive.h"

namespace testpkg {

inline rt::Bytes pack(const std::string& manifest, std::map<std::string, rt::Bytes> media = {}) {
    media["manifest.json"] = rt::Bytes(manifest.begin(), manifest.end());
    return rt::PackageArchive::write(media);
}

// Levels L0..L<levels-1>, each placing `wide` children of the next; the last places nothing.
inline std::string nestedManifest(int levels, int wide) {
    std::string m = R"({"root": "L0", "symbols": {)";
    for (int l = 0; l < levels; ++l) {
        m += "\"L" + std::to_string(l) + "\": {\"children\": [";
        for (int i = 0; l + 1 < levels && i < wide; ++i)
            m += std::string(i ? "," : "") + "{\"symbol\": \"L" + std::to_string(l + 1) + "\"}";
        m += l + 1 < levels ? "]}," : "]}";
    }
    return m + "}}";
}

class PackageTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(320, 200, &loop);

    // Loads bytes into a new loader and runs the loop until it has answered; the last event type
    // seen is kept in `outcome`.
    std::shared_ptr<rt::Loader> loadBytes(rt::Bytes bytes, rt::LoaderContext context = {}) {
        auto loader = std::make_shared<rt::Loader>();
        watch(*loader);
        loader->loadBytes(std::move(bytes), std::move(context));
        loop.runUntilIdle();
        return loader;
    }
    void watch(rt::Loader& loader) {
        for (const char* type :
             {"complete", "ioError", "securityError", "init", "progress", "open", "unload"}) {
            loader.contentLoaderInfo().addEventListener(type, rt::Listener([this](rt::Event& e) {
                                                            events += e.type() + " ";
                                                            if (auto* err = e.as<rt::ErrorEvent>())
                                                                errorText = err->text;
                                                        }));
        }
    }
    std::string events;
    std::string errorText;
};

}  // namespace testpkg
