// One of the table's social panels built from the table package's source on a manual-clock stage
// under a stand-in shell that keeps the debug lines and may hold a language table. The panel is
// made as module code (a case's own owner key), so what it schedules can be counted and cancelled
// as the module's release does; its reports are recorded as "kind,index[,data]".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Owned.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace pokertest {

class SocialPanel : public ::testing::Test {
protected:
    SocialPanel() {
        shell->setName("Main");
        stage->addChild(shell);
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            lines.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
    }
    // As the table's release does: each panel is disposed, which ends what its lists and
    // gestures hold of it.
    ~SocialPanel() override {
        while (shell->numChildren() > 0) {
            auto panel = shell->getChildAt(shell->numChildren() - 1);
            panel->tryCallMethod("DisposeUI", {rt::Value(" UI : Test")});
            if (panel->parent() == shell.get()) shell->removeChild(panel.get());
        }
        stage->removeChild(shell.get());
    }
    void SetLanguage(rt::Json texts) {
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(std::move(texts)));
    }
    // The package's symbol `sClass` as the module's code makes it, under the name it has in the
    // table's design, on the stage.
    template <class T>
    std::shared_ptr<T> Make(const std::string& sClass, const std::string& sName) {
        // The table's recording doubles may have stood in for the class meanwhile.
        rt::ClassRegistry::add(
            sClass, [] { return std::make_shared<T>(); }, true);
        std::shared_ptr<T> panel;
        {
            rt::OwnerScope as(kOwner);
            panel = std::dynamic_pointer_cast<T>(domain->instance(sClass));
        }
        EXPECT_NE(panel, nullptr) << sClass;
        if (!panel) return panel;
        panel->setName(sName);
        shell->addChild(panel);
        stage->pulse();
        return panel;
    }
    rt::Value Recorder() {
        return rt::Value(rt::Callback([this](const rt::Args& a) -> rt::Value {
            std::string s = std::to_string(a.at(0).toInt()) + "," + std::to_string(a.at(1).toInt());
            if (a.size() > 2 && !a[2].isNull()) s += "," + a[2].toJson().dump();
            reports.push_back(s);
            return {};
        }));
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(reports);
        return out;
    }
    // A by-name call as the controller makes it, run as the module's code.
    rt::Value Call(rt::Object& o, const std::string& op, const rt::Args& args = {}) {
        rt::OwnerScope as(kOwner);
        return o.callMethod(op, args);
    }
    static void Tap(const rt::DisplayObjectContainer& root, const std::string& path) {
        auto c = root.child(path);
        ASSERT_NE(c, nullptr) << path;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        c->dispatchEvent(e);
    }
    static std::string Text(const rt::DisplayObjectContainer& root, const std::string& path) {
        auto t = root.childAs<rt::TextField>(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text() : "<none>";
    }
    static bool Shows(const rt::DisplayObjectContainer& root, const std::string& path) {
        auto c = root.child(path);
        EXPECT_NE(c, nullptr) << path;
        return c && c->visible();
    }
    static int32_t Frame(const rt::DisplayObjectContainer& root, const std::string& path) {
        auto c = root.childAs<rt::MovieClip>(path);
        EXPECT_NE(c, nullptr) << path;
        return c ? c->currentFrame() : -1;
    }
    size_t Running() const { return rt::countOwned(kOwner).total(); }
    // A scrolled list longer than its window is clipped to the window: what lies below the
    // window does not run over the rest of the panel.
    static void ExpectClippedToItsWindow(const rt::DisplayObjectContainer& panel,
                                         const std::string& sList, const std::string& sView) {
        auto list = panel.child(sList);
        auto view = panel.child(sView);
        ASSERT_TRUE(list && view) << sList << " " << sView;
        ASSERT_TRUE(list->mask()) << sList << " runs past its window";
        const rt::Rectangle clip = list->mask()->getBounds(&panel);
        const rt::Rectangle window = view->getBounds(&panel);
        EXPECT_EQ(std::vector<double>({clip.x, clip.y, clip.width, clip.height}),
                  std::vector<double>({window.x, window.y, window.width, window.height}));
        EXPECT_GT(list->getBounds(&panel).bottom(), window.bottom()) << "nothing to clip";
    }

    static inline const int kOwnerTag = 0;
    const void* kOwner = &kOwnerTag;
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::ApplicationDomain> domain = [] {
        auto d = rt::ApplicationDomain::createChild();
        d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                    "/assets/packages/TableMain.json"));
        return d;
    }();
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::vector<std::string> reports;
    std::vector<std::string> lines;
};

}  // namespace pokertest
