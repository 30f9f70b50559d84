// Whether the player can act on what the running shell shows: the check every screen's failure
// tables, the packet harnesses and the demo's summary end with. It reads the display list, the
// shell's records and the core's watches; it never advances the clock. It is not a judge of what
// the screen should be: a case asserts that itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace app {
class Main;
}
namespace rt {
class DisplayObject;
class Stage;
}

namespace testkit {

struct Liveness {
    bool canAct = false;
    // What lets the player act ("the control Close_btn of LobbyUI", "a message box with its button
    // Fun0_btn", "the loading page ends with the reply watch", "the back key changes the screen").
    std::string how;
    // The control or box button that lets the player act, when that is the way on: a case may
    // press it and look again at where it leads.
    std::shared_ptr<rt::DisplayObject> control;
    // For a dead end: the screen the shell says is shown, the loading page or box, and the objects
    // that cover the stage's centre, top first.
    std::string why;
};

// The player can act when one of these holds, tried in this order:
// - a control that takes touches (a listener for a tap, mouse-enabled, a button enabled, visible
//   and not faded out along its whole parent chain, and reached by the stage's hit test at its
//   centre, so nothing covers it) lies in the screen the shell shows or in the shell's overlays
//   (the banner, the gifts, the social-talk module);
// - a message box is shown with such a button;
// - the social-talk window shows its spinner and one of the window's time-outs will hide it;
// - a loading page is shown and a bounded watch will end it (a core watch or the shell's load
//   time-out);
// - the back key changes the screen: as a last resort the check presses it once and compares what
//   shows before and after, so a case calls the check last.
// With `bPressBackKey` false the check changes nothing and leaves the back key untried (a scan
// along a running road).
Liveness CheckLiveness(app::Main& shell, rt::Stage& stage, bool bPressBackKey = true);

// A finger on `control` as a player touches it: down and up at the first of its points the
// stage's hit test reaches (the centre first), so whatever covers it takes the touch instead.
// False, and no touch, when it is not shown or no point of it is reached.
bool TouchControl(rt::Stage& stage, const rt::DisplayObject& control);

// Every control the player can tap now, as the check counts one (a listener for a tap, enabled,
// shown along its chain and reached by the stage's hit test), top of the drawing order first,
// each with its place from the stage down ("Main/g_mMainLayer_mc/MobileLobbyUI/Close_btn").
struct ReachableControl {
    std::shared_ptr<rt::DisplayObject> control;
    std::string path;
};
std::vector<ReachableControl> ReachableControls(const app::Main& shell, rt::Stage& stage);

}  // namespace testkit
