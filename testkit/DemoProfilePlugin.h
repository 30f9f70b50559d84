// The demo game's profile plug-in: the module that draws a player's statistics inside the lobby's
// profile card. Its class is compiled in and registered under the root symbol name of its package
// (assets/packages/demo_profile_plugin.json), which the patch server serves as the game's
// "ProfileInfo" module file; the package is data only. The card calls it by name:
// SetProfileInfo (the web player-info record), ClearProfileInfo, BuildSWFUI and DisposeUI.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Value.h"

namespace testkit {

class DemoProfilePlugin : public rt::MovieClip {
    RT_OBJECT(DemoProfilePlugin, rt::MovieClip)

public:
    static constexpr std::string_view kRootSymbol = "DemoProfilePlugin";

    DemoProfilePlugin();
    static void bindMembers(rt::ClassBinder<DemoProfilePlugin>& b);

    // ---- what the profile card calls by name -----------------------------------------------
    // Fills the statistics from "level", "member", "guild_name", "exp", "time" and "payload";
    // a missing or mistyped key leaves its line blank.
    void SetProfileInfo(const rt::Value& mRecord);
    void ClearProfileInfo();
    void BuildSWFUI();
    void DisposeUI(const std::string& sName);

    // The filled share (0 to 1) of the experience bar for an "exp" text "now/max"; a maximum of 0
    // or one that is not a number gives an empty bar.
    static double ExpShare(std::string_view sExp);
    // The last-login line of a "time" value in minutes (-1: three months or more).
    static std::string TimeLine(const rt::Json& mTime);

    bool bReleased = false;
};

// Registers the plug-in's class under its root symbol name (idempotent).
void RegisterDemoProfilePlugin();

}  // namespace testkit
