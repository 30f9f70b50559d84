// The poker zone as the player meets it, for the failure tables: the zone module root with every
// screen its own (no recording doubles) in a stand-in lobby screen on the shell's main layer, the
// shell's real message box and loading pages (its own package), replies sent by the test gateway
// over the socket and handed on by the lobby as the lobby controller hands zone packets on, and
// touches on the stage where the player would put a finger. The lobby stand-in is the edge: it
// only hands packets on and records its calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/SimpleButton.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "testkit/Liveness.h"
#include "tests/modules/poker_zone/ZoneFixture.h"

namespace zonetest {

class ZoneLiveFixture : public ZoneFixture {
protected:
    ZoneLiveFixture() {
        // The shell's own views (box, loading pages, mask), once for the program.
        static const bool added = [] {
            rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
                std::string(CASINO_SOURCE_DIR) + "/assets/packages/main_shell.json"));
            return true;
        }();
        (void)added;
    }
    std::vector<std::string> RealScreens() const override {
        return {"TXHZRaceUI", "TXHZGuildWarUI", "TXHZWaitTableUI", "TXHZRaiderUI"};
    }
    void SetUp() override {
        ZoneFixture::SetUp();
        if (HasFatalFailure()) return;
        root->bShowBoxes = true;
        // The start-up road, not run here, takes the opening's logo away.
        if (auto opening = root->g_mOpeningUI_mc; opening && opening->parent())
            opening->parent()->removeChild(opening.get());
        lobby->setName("LobbyUI");
        lobby->setDynamicMethod("ezRevProtocol", [this](const rt::Args& a) {
            ++handedOn;
            if (module) module->callMethod("ezRevProtocol", a);
            return rt::Value();
        });
        root->g_mMainLayer_mc->addChild(lobby);
    }

    // The lobby shows its main screen with the zone root in its zone layer and asks for the
    // zone list; the list of every zone and the silent first entry are answered.
    void Open(const rt::Json& zones = AllZones()) {
        lobby->addChild(module);
        Hook("ezDoGetZoneList");
        Deliver(ZoneList(zones));
        Deliver(EnterReply(0, 11));
        Settle();
    }

    // A packet from the gateway over the socket, run through the core's steps until handed on.
    void Deliver(const rt::Json& pkt) { DeliverText(pkt.dump()); }
    void DeliverText(const std::string& text) {
        const int before = handedOn;
        gateway.send(text);
        auto& p = *root->bc_g_mGCTParam;
        loop.pumpUntil([&] { return !p.sPacketBuffer.empty() || handedOn > before; }, 2000);
        for (int i = 0; i < 40 && !p.sPacketBuffer.empty(); ++i) {
            p.iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }
    // Time passes in frames: tweens end, timers fire, the core's watches count.
    void Advance(int64_t ms) {
        for (int64_t t = 0; t < ms; t += 50) {
            loop.advance(50);
            stage.pulse();
        }
    }
    // Past every slide and fade of the zone and the shell.
    void Settle() { Advance(1500); }
    // Past the longest watch: the core's reply watch, the wait for the table after a join, the
    // automatic join's delay, the return's re-entry.
    void PastEveryWatch() {
        const int64_t normal = root->bcGetRevNormalTimeOut();
        Advance((std::max<int64_t>(normal, 20) + 6) * 1000);
    }
    // The gateway closes the connection while the zone waits.
    void CloseConnection() {
        gateway.closeClient();
        loop.pumpUntil([&] { return !root->bcGetSocketConnected(); }, 3000);
        Settle();
    }

    // A finger on the control, at its middle or else at another place of it a touch reaches:
    // false when nothing of it can be touched (covered, hidden or off the stage).
    bool Touch(rt::DisplayObject* control) {
        if (!control || control->stage() != &stage) return false;
        const rt::Rectangle box = control->getBounds(nullptr);
        constexpr int kGrid = 8;
        std::vector<std::pair<double, double>> spots{{box.x + box.width / 2, box.y + box.height / 2}};
        for (int i = 0; i <= kGrid; ++i)
            for (int j = 0; j <= kGrid; ++j)
                spots.emplace_back(box.x + box.width * (0.02 + 0.96 * i / kGrid),
                                   box.y + box.height * (0.02 + 0.96 * j / kGrid));
        for (const auto& [x, y] : spots) {
            for (const rt::DisplayObject* o = stage.hitTarget(x, y); o; o = o->parent()) {
                if (o != control) continue;
                stage.touchBegin(0, x, y);
                stage.touchEnd(0, x, y);
                return true;
            }
        }
        return false;
    }
    ::testing::AssertionResult TouchZone(const std::string& path) {
        auto control = Zone() ? Zone()->ViewAt(path) : nullptr;
        if (Touch(control.get())) return ::testing::AssertionSuccess();
        auto out = ::testing::AssertionFailure() << path;
        if (!control) return out << " is not in the zone";
        if (control->stage() != &stage) return out << " is not on the stage";
        const rt::Rectangle b = control->getBounds(nullptr);
        const rt::DisplayObject* hit = stage.hitTarget(b.x + b.width / 2, b.y + b.height / 2);
        out << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height << " is covered by";
        for (; hit; hit = hit->parent()) out << " " << hit->name() << "(" << hit->className() << ")";
        out << "; its chain:";
        for (const rt::DisplayObject* o = control.get(); o && o != &stage; o = o->parent()) {
            out << " " << o->name() << (o->visible() ? "" : " hidden") << " a" << o->alpha();
            if (o->isInteractive() && !static_cast<const rt::InteractiveObject*>(o)->mouseEnabled()) out << " no-mouse";
            if (o->isContainer() && !static_cast<const rt::DisplayObjectContainer*>(o)->mouseChildren()) out << " no-children";
        }
        return out;
    }

    // The shell's box while it is shown.
    bool BoxShown() {
        auto box = root->g_mMsgBoxUI_mc;
        if (!box || box->stage() != &stage) return false;
        for (const rt::DisplayObject* o = box.get(); o && o != &stage; o = o->parent())
            if (!o->visible()) return false;
        return true;
    }
    // Closes the shown box with its close button as the player would; false when none is reached.
    bool CloseBox() {
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->g_mMsgBoxUI_mc);
        if (!box) return false;
        auto win = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box->getChildByName("MsgWin_mc"));
        if (!win) return false;
        // The close button of each button mode: 0 alone, 6 beside the store's 5.
        for (const char* name : {"Fun0_btn", "Fun6_btn", "Fun2_btn"}) {
            auto btn = win->getChildByName(name);
            if (btn && btn->visible() && Touch(btn.get())) {
                Settle();
                return true;
            }
        }
        return false;
    }

    // The day's event notice, open at the zone's first show of the day, closed by its button.
    void CloseDaysNotice() {
        if (auto notice = Zone()->ViewAt("EventNotice_mc"); notice && notice->visible()) {
            EXPECT_TRUE(TouchZone("EventNotice_mc.Fun0_btn"));
            Settle();
        }
    }

    int handedOn = 0;  // packets the lobby stand-in handed on to the zone
};

}  // namespace zonetest
