// One of the table's panels on a stage of the manual clock under a stand-in shell, built from the
// table package's source as the module's domain holds it, with the shell's settings record, its
// language table and its save recorded. The panel is made as module code (an owner key of the
// case's own), so what it schedules can be counted and cancelled as the module's release does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MobileLobby/LobbyData/SettingParam.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace pokertest {

// A report as the panel's callback got it.
struct Report {
    int64_t iKind = 0;
    int64_t iIndex = 0;
    rt::Json mData;  // null when none came
    bool operator==(const Report&) const = default;
};
inline void PrintTo(const Report& r, std::ostream* os) {
    *os << "(" << r.iKind << ", " << r.iIndex << ", " << r.mData.dump() << ")";
}

struct PanelFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(480, 320, &loop);
    std::shared_ptr<rt::ApplicationDomain> domain = [] {
        auto d = rt::ApplicationDomain::createChild();
        d->addPackage(rt::PackageReader::readSource(std::string(CASINO_SOURCE_DIR) +
                                                    "/assets/packages/TableMain.json"));
        return d;
    }();
    rt::ApplicationDomain::Scope scope{domain};
    std::shared_ptr<rt::MovieClip> shell = std::make_shared<rt::MovieClip>();
    std::shared_ptr<MobileLobby::LobbyData::SettingParam> setting =
        std::make_shared<MobileLobby::LobbyData::SettingParam>();
    int owner = 0;  // the module's key
    std::vector<std::string> debug;
    int saves = 0;
    std::vector<Report> reports;

    PanelFixture() {
        shell->setName("Main");
        stage->addChild(shell);
        shell->setDynamicProperty("bc_g_mLocalSetting", rt::Value(setting));
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            debug.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
        shell->setDynamicMethod("SaveLocalSetting", [this](const rt::Args&) {
            ++saves;
            return rt::Value();
        });
    }
    // As the table's release does: each panel is disposed, which ends what its lists and
    // gestures hold of it.
    ~PanelFixture() override {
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

    // A panel of the package's symbol `sClass`, made as the module's code, on the stage.
    template <class T>
    std::shared_ptr<T> Make(const std::string& sClass) {
        // The registration may have been replaced by the table's recording doubles meanwhile.
        rt::ClassRegistry::add(
            sClass, [] { return std::make_shared<T>(); }, true);
        rt::OwnerScope as(&owner);
        auto panel = std::dynamic_pointer_cast<T>(domain->instance(sClass));
        EXPECT_NE(panel, nullptr) << sClass;
        if (panel) shell->addChild(panel);
        return panel;
    }
    // The report callback a panel is given: it records what it gets.
    rt::Value Recorder() {
        return rt::Value(rt::Callback([this](const rt::Args& a) {
            Report r;
            r.iKind = a.size() > 0 ? a[0].toInt() : -1;
            r.iIndex = a.size() > 1 ? a[1].toInt() : -1;
            if (a.size() > 2 && !a[2].isNull()) r.mData = a[2].toJson();
            reports.push_back(r);
            return rt::Value();
        }));
    }
    std::vector<Report> TakeReports() {
        std::vector<Report> out;
        out.swap(reports);
        return out;
    }
    static std::shared_ptr<rt::MovieClip> Clip(const rt::DisplayObjectContainer& c,
                                               const std::string& path) {
        auto mc = c.childAs<rt::MovieClip>(path);
        EXPECT_NE(mc, nullptr) << path;
        return mc;
    }
    static std::string Text(const rt::DisplayObjectContainer& c, const std::string& path) {
        auto txt = c.childAs<rt::TextField>(path);
        EXPECT_NE(txt, nullptr) << path;
        return txt ? txt->text() : "<none>";
    }
};

}  // namespace pokertest
