// A recording stand-in for the application's root object: the stage's first child, publishing by
// name only the members a test gives it, on a manual-clock loop. Screens and views reach it as
// they reach the real shell.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Display.h"
#include "runtime/kernel/Kernel.h"

struct ShellDouble : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::vector<std::string> debug;    // lines through bcPushDebugMeg
    std::vector<std::string> console;  // the runtime's trace output
    std::vector<std::string> calls;    // "Name(arg,arg)" of recorded shell members
    rt::Console::Sink previousSink;

    void SetUp() override {
        previousSink =
            rt::Console::setSink([this](std::string_view l) { console.emplace_back(l); });
        shell->setName("Main");
        stage->addChild(shell);
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            debug.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
    }
    void TearDown() override { rt::Console::setSink(previousSink); }

    // Publishes a field of the shell.
    void Publish(const std::string& name, rt::Value v) { shell->setDynamicProperty(name, v); }
    // Publishes a member that records its calls and returns `result`.
    void Record(const std::string& name, rt::Value result = {}) {
        shell->setDynamicMethod(name, [this, name, result](const rt::Args& a) {
            std::string s = name + "(";
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) s += ",";
                s += a[i].isCallback() ? "[Function]"
                     : a[i].isJson()   ? a[i].toJson().dump()
                                       : a[i].toString();
            }
            calls.push_back(s + ")");
            return result;
        });
    }
    // A record object with the screen-fit fields of the client parameter record.
    static std::shared_ptr<rt::Object> Fit(bool wide, double w, double h, double dx, double dy) {
        auto gct = std::make_shared<rt::Object>();
        gct->setDynamicProperty("bIsWidthScreen", rt::Value(wide));
        gct->setDynamicProperty("iMobileStageW", rt::Value(w));
        gct->setDynamicProperty("iMobileStageH", rt::Value(h));
        gct->setDynamicProperty("iMobileModifyPosX", rt::Value(dx));
        gct->setDynamicProperty("iMobileModifyPosY", rt::Value(dy));
        return gct;
    }
    bool HasLine(const std::vector<std::string>& lines, const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    bool Called(const std::string& call) const { return HasLine(calls, call); }
};
