// The race game for the liveness tables: the race table fixture with the shell's own views (its
// message box and loading pages drawn from the shell package and shown, not only recorded), and
// pointer input through the stage where a player's finger would land. A row then ends with the
// testkit's liveness check on what the stage really shows.
#pragma once

#include <string>

#include "testkit/Liveness.h"
#include "tests/app/ShellPackage.h"
#include "tests/modules/race/RaceRoundPackets.h"

namespace racetest {

class RaceLivenessFixture : public RaceRoundFixture {
public:
    using ShellFixture::loop;
    using ShellFixture::stage;
    void SetUp() override {
        RaceRoundFixture::SetUp();
        if (HasFatalFailure()) return;
        root->bShowBoxes = true;
        // The shell's box and loading pages as the app carries them, from the shell package read
        // into a domain of this case's own (the application's stays as the other cases have it),
        // in the places the shell's layers give them.
        auto views = ShellPackageDomain();
        auto swap = [&](std::shared_ptr<rt::DisplayObject>& slot, const char* name, rt::Sprite& layer) {
            if (slot && slot->parent()) slot->parent()->removeChild(slot.get());
            slot = views->instance(name);
            slot->setVisible(false);
            layer.addChild(slot);
        };
        swap(root->g_mLoading_mc, "LoadingUI", *root->g_mLoadingLayer_mc);
        swap(root->g_mLoading2_mc, "Loading2UI", *root->g_mLoadingLayer_mc);
        swap(root->g_mMsgBoxUI_mc, "MsgWinUI", *root->g_mMsgBoxLayer_mc);
        root->g_mLanguageObj["ZoneMsg1"] = "no zones yet";
        root->g_mLanguageObj["ZoneMsg2"] = "wrong zone";
    }

    // A finger down and up on `control` where the stage's hit test reaches it; false when
    // something covers it everywhere.
    bool Press(rt::DisplayObject& control) {
        if (!control.stage()) return false;
        const rt::Rectangle box = control.getBounds(&stage);
        constexpr int kGrid = 8;
        for (int i = 0; i <= kGrid; ++i) {
            for (int j = 0; j <= kGrid; ++j) {
                const int k = (i + kGrid / 2) % (kGrid + 1);
                const int l = (j + kGrid / 2) % (kGrid + 1);
                const double x = box.x + box.width * (0.02 + 0.96 * k / kGrid);
                const double y = box.y + box.height * (0.02 + 0.96 * l / kGrid);
                if (x < 0 || y < 0 || x >= stage.stageWidth() || y >= stage.stageHeight()) continue;
                bool reached = false;
                for (const rt::DisplayObject* o = stage.hitTarget(x, y); o && !reached; o = o->parent())
                    reached = o == &control;
                if (!reached) continue;
                stage.mouseDown(x, y);
                stage.mouseUp(x, y);
                return true;
            }
        }
        return false;
    }
    // Frames and the manual clock past every watch the race game arms (the core's packet watch
    // is the longest at 45 s; the profile card's and the shell's loads are shorter).
    void PastEveryWatch(int64_t ms = 60000) {
        for (int64_t at = 0; at < ms; at += 100) {
            loop.advance(100);
            root->bc_g_mGCTParam->iMainLastTime = loop.getTimer() - 150;
            stage.pulse();
        }
    }
    // The shell's box with its text, once its fade-in has run; null when none is shown.
    std::string BoxText() const {
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->g_mMsgBoxUI_mc);
        if (!box || !box->visible() || !box->stage()) return "<no box>";
        return root->boxes.empty() ? "<no text>" : root->boxes.back().sMeg;
    }
    // Presses the box's first button a finger reaches.
    bool PressBoxButton() {
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->g_mMsgBoxUI_mc);
        auto win = box ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box->getChildByName("MsgWin_mc"))
                       : nullptr;
        if (!win) return false;
        for (const char* name : {"Fun0_btn", "Fun1_btn", "Fun2_btn"}) {
            auto button = win->getChildByName(name);
            if (button && button->visible() && Press(*button)) return true;
        }
        return false;
    }
    testkit::Liveness Live() { return testkit::CheckLiveness(*root, stage); }
};

}  // namespace racetest
