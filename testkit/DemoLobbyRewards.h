// The reward half of the demo world: the web service's daily check-in, daily missions and chest
// claim pages, and the gateway's lucky wheel (its state and its spins), so that the pc demo's
// lobby can show the check-in panel, the missions panel and the wheel. The world is one small
// script: today's check-in is still to do until the first check-in request, three spins are left
// and each spin wins the first slot's prize.
#pragma once

#include "testkit/DemoWeb.h"
#include "testkit/TestGateway.h"

namespace testkit {

// Replaces any earlier rules for these pages and for GCT2GWY_REQ_GAME2_DBAINFO; a payload other
// than the wheel's gets the lobby's friend-gift notice with status "disable", as before. Call it
// after ScriptDemoLobbyReplies.
void InstallDemoLobbyRewards(DemoWeb& web, TestGateway& gateway);

}  // namespace testkit
