// A stage on a manual-clock loop at 30 frames per second, and a log of notifications.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"

// A listener from a lambda.
template <class F>
rt::Listener listen(F f) {
    return rt::Listener(rt::Listener::Fn(std::move(f)));
}

struct DisplayFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(800, 480, &loop);
    std::vector<std::string> log;

    // Records "type:name" for each listed type that reaches obj at its target.
    void record(rt::DisplayObject& obj, std::initializer_list<std::string_view> types) {
        for (auto t : types) {
            obj.addEventListener(t, listen([this, &obj](rt::Event& e) {
                                     if (e.target() == &obj)
                                         log.push_back(e.type() + ":" + obj.name());
                                 }));
        }
    }

    template <class T = rt::Sprite>
    std::shared_ptr<T> make(const std::string& name) {
        auto o = std::make_shared<T>();
        o->setName(name);
        return o;
    }

    // A sprite with a filled rectangle, so it takes presses there.
    std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w,
                                    double h) {
        auto s = make(name);
        s->graphics().beginFill(0xFF0000);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        return s;
    }

    // Advances the loop by n frames.
    void frames(int n) { loop.advance(static_cast<int64_t>(n * 1000 / 30) + 1); }
};
