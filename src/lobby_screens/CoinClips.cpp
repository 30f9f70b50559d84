/*
 * Turns the amounts held in the fields of three clips into frame jumps on their digit places. The
 * two coin clips share CappedDigits() for the text and ShowGlyph() for jumps to frame labels,
 * while the prize clip picks frames by number. bindMembers() publishes fields and methods by name,
 * and a draw method reads the fields afresh on each call, so set the fields first and then draw.
 */
#include "lobby_screens/CoinClips.h"

#include <algorithm>

#include "runtime/text/TextField.h"

namespace lobby_screens {

namespace {

constexpr int64_t kShownMax = 99999;

std::string CappedDigits(int64_t iMoney) {
    return std::to_string(std::clamp<int64_t>(iMoney, 0, kShownMax));
}

// Place 0 is the lead glyph. An empty or unknown label falls back to frame 1, which serves as the
// blank, and a missing place is skipped.
void ShowGlyph(const rt::MovieClip& self, int32_t iPlace, const std::string& sLabel) {
    auto place = self.childAs<rt::MovieClip>("Coin1_mc.Num" + std::to_string(iPlace) + "_mc");
    if (!place) return;
    if (sLabel.empty() || !place->hasLabel(sLabel)) {
        place->gotoAndStop(rt::Value(1));
        return;
    }
    place->gotoAndStop(rt::Value(sLabel));
}

}  // namespace

void EggCoinClip::bindMembers(rt::ClassBinder<EggCoinClip>& b) {
    b.field("iMoney", &EggCoinClip::iMoney).method("ShowCoinDigits", &EggCoinClip::ShowCoinDigits);
}

void EggCoinClip::ShowCoinDigits() {
    ShowGlyph(*this, 0, "wa");
    const std::string digits = iMoney > 0 ? CappedDigits(iMoney) : std::string();
    // The cap of 99999 keeps digits at five characters or fewer; a longer text would wrap this
    // unsigned subtraction. For 120, blank is 2: places 1 and 2 go blank and 3 to 5 get w1, w2,
    // w0. Zero or less blanks all five.
    const size_t blank = 5 - digits.size();
    for (size_t i = 0; i < 5; ++i) {
        const int32_t place = static_cast<int32_t>(i) + 1;
        ShowGlyph(*this, place, i < blank ? std::string() : "w" + digits.substr(i - blank, 1));
    }
}

void HarvestCoinClip::bindMembers(rt::ClassBinder<HarvestCoinClip>& b) {
    b.field("iMoney", &HarvestCoinClip::iMoney)
        .method("ShowCoinDigits", &HarvestCoinClip::ShowCoinDigits);
}

void HarvestCoinClip::ShowCoinDigits() {
    ShowGlyph(*this, 0, "wa");
    // Zero and negative amounts give "0", so place 1 shows w0 here instead of a blank.
    const std::string digits = CappedDigits(iMoney);
    for (size_t i = 0; i < digits.size(); ++i)
        ShowGlyph(*this, static_cast<int32_t>(i) + 1, "w" + digits.substr(i, 1));
}

void CheckInPrizeClip::bindMembers(rt::ClassBinder<CheckInPrizeClip>& b) {
    b.field("coin", &CheckInPrizeClip::coin)
        .field("msg", &CheckInPrizeClip::msg)
        .field("type", &CheckInPrizeClip::type)
        .method("ResetPrize", &CheckInPrizeClip::ResetPrize)
        .method("ShowPrize", &CheckInPrizeClip::ShowPrize);
}

void CheckInPrizeClip::ResetPrize() {
    coin = 0;
    msg.clear();
    type = "coin";
}

void CheckInPrizeClip::ShowPrize() {
    auto group = childAs<rt::MovieClip>("coin_mc");
    if (!group) return;
    if (type != "coin") {
        group->gotoAndStop(rt::Value(6));
        if (auto txt = group->childAs<rt::TextField>("txt")) txt->setText(msg);
        return;
    }
    // The magnitude as unsigned: the lowest 64-bit value has no positive twin.
    const uint64_t magnitude =
        coin < 0 ? uint64_t{0} - static_cast<uint64_t>(coin) : static_cast<uint64_t>(coin);
    const std::string digits = std::to_string(magnitude);
    const auto n = static_cast<int32_t>(digits.size());
    // Six digits or more keep the group's frame and reach the further places by name.
    if (n >= 1 && n <= 5) group->gotoAndStop(rt::Value(6 - n));
    for (int32_t i = 0; i < n; ++i) {
        auto place = group->childAs<rt::MovieClip>("coin" + std::to_string(i));
        if (!place) continue;
        // Digit d sits on frame d + 1, read from the end of the text. For 250 the group stops at
        // frame 3, then coin0 goes to frame 1, coin1 to 6 and coin2 to 3.
        place->gotoAndStop(rt::Value(digits[static_cast<size_t>(n - 1 - i)] - '0' + 1));
    }
}

}  // namespace lobby_screens
