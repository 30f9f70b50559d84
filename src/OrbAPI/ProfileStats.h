// What the games' statistics views write into their text slots, read from the web player-info
// record: the slot tables of the dice, poker and race views, the login age and the shares. It
// writes through callbacks and holds nothing; the views own the clips and decide what a failed
// fill means (the dice and poker views log it, the race view passes it to its caller).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/kernel/Value.h"

namespace OrbAPI::profile_stats {

// A value the fill must write is absent (or null): the fill ends there.
struct MissingValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- texts -------------------------------------------------------------------------------------
// A value as its text: numbers in plain decimal, texts untouched, anything else as JSON. Throws
// MissingValue for an absent or null value.
std::string Plain(const rt::Json& mValue);
// The key of an object record; throws MissingValue when `mRecord` is no object or lacks it.
const rt::Json& At(const rt::Json& mRecord, const char* sKey);

enum class Wording { DiceRace, Poker };
// The last-login line of `time` (minutes): never more than three months, -1 being three months.
std::string GetLoginTime(const rt::Json& mTime, Wording eWording);
// "count(share%)", the share taken of `event` and rounded down; "0%" when `event` is 0 or less.
std::string CountWithShare(const rt::Json& mCount, const rt::Json& mEvent);

// ---- fills ---------------------------------------------------------------------------------------
using SlotWriter = std::function<void(int32_t iSlot, const std::string& sText)>;
// The root's digit grouping ("10000000" to "10,000,000"); null when the root does not offer it.
using Grouping = std::function<std::optional<std::string>(const std::string& sDigits)>;
// Shows frame `mFrame` of card clip `iCard` (0 to 4).
using CardWriter = std::function<void(int32_t iCard, const rt::Json& mFrame)>;

// The dice and poker fills run in steps; `iStep` ends at the step reached (3 dice, 4 poker:
// complete). They throw MissingValue at the first value they cannot write.
void FillDice(const rt::Json& mData, const SlotWriter& write, const Grouping& group,
              int32_t& iStep);
void FillPoker(const rt::Json& mData, const SlotWriter& write, const CardWriter& card,
               int32_t& iStep);
// The race fill has no steps; it throws MissingValue at the first value it cannot write.
void FillRace(const rt::Json& mData, const SlotWriter& write);

inline constexpr int32_t kDiceSlots = 34;
inline constexpr int32_t kPokerSlots = 35;
inline constexpr int32_t kPokerCards = 5;
// The race view's slots, in the order it writes them.
inline constexpr int32_t kRaceSlots[] = {0,  1,  3,  4,  10, 11, 12, 13, 14, 20, 21,
                                         22, 23, 24, 25, 26, 27, 30, 31, 32, 33};

}  // namespace OrbAPI::profile_stats
