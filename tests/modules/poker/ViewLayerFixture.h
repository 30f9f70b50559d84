// The table's lower drawing layer on its own: built by its linkage name from the table package
// source inside a module's owner scope, on a manual-clock stage under a stand-in shell (debug
// mode on, a language table), driven by operation name as the controller drives it, with its
// reports and ring time-outs recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "modules/poker/table/TXHGDNGameUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace pokertest {

struct ViewLayer : ::testing::Test {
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
    std::shared_ptr<bc::GCTParameter> gct = std::make_shared<bc::GCTParameter>();
    int moduleKey = 0;  // the table module's owner key
    std::shared_ptr<modules::poker::TXHParam> param = std::make_shared<modules::poker::TXHParam>();
    std::shared_ptr<modules::poker::TXHGDNGameUI> view;
    std::vector<std::string> reports;  // "kind,index" in order
    std::vector<rt::Json> timeouts;
    std::vector<std::string> lines;

    ViewLayer() {
        shell->setName("Main");
        stage->addChild(shell);
        gct->bDebugMode = true;
        shell->setDynamicProperty("bc_g_mGCTParam", rt::Value(gct));
        shell->setDynamicProperty("g_mLanguageObj", rt::Value(rt::Json::object()));
        shell->setDynamicMethod("bcPushDebugMeg", [this](const rt::Args& a) {
            lines.push_back(a.empty() ? "" : a[0].toString());
            return rt::Value();
        });
        view = MakeView();
    }
    std::shared_ptr<modules::poker::TXHGDNGameUI> MakeView() {
        rt::OwnerScope owner(&moduleKey);
        auto made = std::dynamic_pointer_cast<modules::poker::TXHGDNGameUI>(
            domain->instance("TXHGDNGameUI"));
        EXPECT_NE(made, nullptr);
        if (made) stage->addChild(made);
        return made;
    }
    // The controller's set-up: the seat positions of the mode, its report and time-out handlers.
    void Init(int32_t mode, const std::string& type = "txhpoker", int64_t bigBlind = 100) {
        param->sTableType = type;
        param->iBigBlind = bigBlind;
        param->iMatchType = mode == 1 ? 8 : 0;
        param->mPlayerSeatPos = mode == 1 ? param->mRacePlayerSeatPos : param->mNormalPlayerSeatPos;
        Call("UIInit", {rt::Value(int64_t{mode}), rt::Value(std::static_pointer_cast<rt::Object>(param)),
                        rt::Value(rt::Callback([this](const rt::Args& a) {
                            reports.push_back(a[0].toString() + "," + a[1].toString());
                            return rt::Value();
                        })),
                        rt::Value(rt::Callback([this](const rt::Args& a) {
                            timeouts.push_back(a[0].toJson());
                            return rt::Value();
                        }))});
    }
    rt::Value Call(const std::string& op, const rt::Args& args = {}) {
        return view->callMethod(op, args);
    }
    static rt::Value I(int64_t v) { return rt::Value(v); }
    static rt::Value B(bool v) { return rt::Value(v); }
    static rt::Value S(const std::string& v) { return rt::Value(v); }

    std::shared_ptr<rt::MovieClip> Mc(const std::string& path) const {
        auto mc = view->childAs<rt::MovieClip>(path);
        EXPECT_NE(mc, nullptr) << path;
        return mc;
    }
    std::string Text(const std::string& path) const {
        auto txt = view->childAs<rt::TextField>(path);
        EXPECT_NE(txt, nullptr) << path;
        return txt ? txt->text() : "<none>";
    }
    static void Mouse(rt::DisplayObject& obj, std::string_view type) {
        rt::MouseEvent e{std::string(type)};
        obj.dispatchEvent(e);
    }
    // Runs the manual clock in small steps so frames and tweens run as they would.
    void Run(int64_t ms, int64_t step = 10) {
        for (int64_t t = 0; t < ms; t += step) loop.advance(std::min(step, ms - t));
    }
};

}  // namespace pokertest
