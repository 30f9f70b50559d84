// The lobby art's animated clips that show an amount: the egg coin clip of the hen panel, the
// harvest coin clip of the money tree and the check-in prize clip of the daily check-in panel.
// Their frames call these operations by name (frame actions of the package), so the drawing of
// the digits is here and the timing is the art's. None of them holds anything but its fields.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/MovieClip.h"

namespace lobby_screens {

// The controller's hen panel: frame 1 holds the egg coin clip `chicken_mc`, frame 2 the hen's
// info page. Made by class name over its package symbol; the controller drives both frames.
class ChickenUI : public rt::MovieClip {
    RT_OBJECT(ChickenUI, rt::MovieClip)
};

// Registers the panels the lobby controller makes by class name and that have no behaviour of
// their own, each over the package symbol of its name: the hen panel "ChickenUI" (bar package),
// the public-note board "NoteUI" (the login package's board, the same art the login shows) and
// the free-ticket panel "FreeTicketUI" (bar package). Done at start; a test that replaced one
// calls it again.
void RegisterLobbyPanels();

// Egg coins: the digits right-aligned in Coin1_mc.Num1_mc..Num5_mc after the lead glyph, places
// left of the first non-zero digit blank; amounts above 99999 show 99999.
class EggCoinClip : public rt::MovieClip {
    RT_OBJECT(EggCoinClip, rt::MovieClip)

public:
    static void bindMembers(rt::ClassBinder<EggCoinClip>& b);
    void ShowCoinDigits();

    int64_t iMoney = 0;
};

// Harvest coins: the digits from the left in Coin1_mc.Num1_mc onwards after the lead glyph;
// places beyond the amount's length keep what they showed; amounts above 99999 show 99999.
class HarvestCoinClip : public rt::MovieClip {
    RT_OBJECT(HarvestCoinClip, rt::MovieClip)

public:
    static void bindMembers(rt::ClassBinder<HarvestCoinClip>& b);
    void ShowCoinDigits();

    int64_t iMoney = 0;
};

// Check-in prize: "coin" shows the digits in coin_mc's places coin0 (units) upwards, the group
// laid out for 1 to 5 digits by its frame; any other type shows msg in coin_mc.txt.
class CheckInPrizeClip : public rt::MovieClip {
    RT_OBJECT(CheckInPrizeClip, rt::MovieClip)

public:
    static void bindMembers(rt::ClassBinder<CheckInPrizeClip>& b);
    void ResetPrize();
    void ShowPrize();

    int64_t coin = 0;
    std::string msg;
    std::string type = "coin";
};

}  // namespace lobby_screens
