// The bottom bar built from the table package's source on a manual-clock stage, under a stand-in
// shell that keeps the debug lines, beside a stand-in table view, with the table's record and a
// callback that records every report. The bar's work belongs to a test owner key, as a module's
// does, so a case can release it the way the table module does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/poker/table/TXHGDNUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Owned.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace pokertest {

// Sets up a small display tree and lets a case drive the bar and read back what it did. SetUp
// joins shell, table, view and chest before a bar exists; Make then creates the bar, hangs it on
// the table, pulses the stage and, unless told not to, calls SetUIInit with the record and the
// recorder. From there a case acts through Call, Dispatch or Tap, and checks the outcome through
// Take, Shows, Text and HasLine. Make has to run before these helpers reach into the bar, which is
// null until then.
class BottomBar : public ::testing::Test {
protected:
    void SetUp() override {
        shell->setName("Main");
        // A call without arguments is kept as an empty line, so it still counts as a line.
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            lines.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
        stage->addChild(shell);
        shell->addChild(table);
        view->setName("DNGameUI_mc");
        view->setDynamicProperty("g_iRaiderLocationfix", rt::Value(rt::Json::array({0, 0})));
        chest->setName("ChestAnime_mc");
        view->addChild(chest);
        table->addChild(view);
        param->iBigBlind = 100;
        param->sTableType = "txhpoker";
    }

    // Builds the bar as the table module's design does; `setUp` also hands it the record.
    void Make(const std::string& sType = "txhpoker", bool setUp = true,
              rt::Json offsets = rt::Json::array({-1, -1})) {
        // Set before the bar is created, replacing the type SetUp wrote, so the bar meets the
        // case's table type from its construction on.
        param->sTableType = sType;
        {
            // The braces end the scope right after the instance is made; naming, attaching and
            // pulsing below run outside the owner key.
            rt::OwnerScope scope(kOwner);
            bar = std::dynamic_pointer_cast<modules::poker::TXHGDNUI>(domain->instance("TXHGDNUI"));
        }
        // A failed ASSERT leaves Make but not the calling case, which then goes on with a null
        // bar.
        ASSERT_NE(bar, nullptr) << "the design's DownUI_mc is the bar class";
        bar->setName("DownUI_mc");
        table->addChild(bar);
        stage->pulse();  // the first pictures' scripts
        if (setUp) Call("SetUIInit", {rt::Value(offsets), rt::Value(param), Recorder()});
    }
    // A report needs at least two arguments. Arguments 3, 1 and {"a":1} become the text
    // 3,1,{"a":1}; with a null or absent third argument the text is 3,1.
    rt::Value Recorder() {
        return rt::Value(rt::Callback([this](const rt::Args& a) -> rt::Value {
            std::string s = std::to_string(a.at(0).toInt()) + "," + std::to_string(a.at(1).toInt());
            if (a.size() > 2 && !a[2].isNull()) s += "," + a[2].toJson().dump();
            reports.push_back(s);
            return {};
        }));
    }
    rt::Value Call(const std::string& op, const rt::Args& args = {}) {
        return bar->callMethod(op, args);
    }
    // The reports since the last look.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap empties the record, so the next Take holds just what came after this one.
        out.swap(reports);
        return out;
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result; the caller gets null
    // after the failure and must check it.
    std::shared_ptr<rt::DisplayObject> At(const std::string& path) const {
        auto c = bar->child(path);
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    std::shared_ptr<rt::MovieClip> ClipAt(const std::string& path) const {
        auto c = bar->childAs<rt::MovieClip>(path);
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    bool Shows(const std::string& path) const {
        auto c = At(path);
        return c && c->visible();
    }
    std::string Text(const std::string& path) const {
        auto t = bar->childAs<rt::TextField>(path);
        EXPECT_NE(t, nullptr) << path;
        // The marker keeps a missing field distinct from one with empty text.
        return t ? t->text() : "<none>";
    }
    void Dispatch(const std::string& path, std::string_view type) {
        // The event goes straight to the object at the path, so no pointer position is involved.
        auto c = At(path);
        if (!c) return;
        rt::MouseEvent e{std::string(type)};
        c->dispatchEvent(e);
    }
    void Tap(const std::string& path) { Dispatch(path, rt::MouseEvent::CLICK); }
    // Matches any part of a line, among all lines since the case began, as the fixture does not
    // clear them.
    bool HasLine(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Its address is the key, not its value; being static, it is the same for each fixture object.
    static inline const int kOwnerTag = 0;
    const void* kOwner = &kOwnerTag;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    // The stage is given the loop's address, so the loop is declared earlier and is destroyed
    // later.
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::ApplicationDomain> domain = [] {
        auto d = rt::ApplicationDomain::createChild();
        d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                    "/assets/packages/TableMain.json"));
        return d;
    }();
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> table = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> view = std::make_shared<rt::MovieClip>();
    std::shared_ptr<rt::MovieClip> chest = std::make_shared<rt::MovieClip>();
    std::shared_ptr<modules::poker::TXHParam> param = std::make_shared<modules::poker::TXHParam>();
    std::shared_ptr<modules::poker::TXHGDNUI> bar;
    std::vector<std::string> reports;
    std::vector<std::string> lines;
};

}  // namespace pokertest
