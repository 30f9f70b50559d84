// The table layer's chips: each seat's bet chip with its action label and amount, the one moving
// chip of a call, raise, check or fold, the sweep of the bets into the pot, the pot pile with its
// size picture, the total-pot label and the all-in clip at a seat.
#include <string>

#include "modules/poker/table/TXHGDNGameUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

// Moves the table's bets as tweens on a few named clips: a bet chip per seat, one moving chip
// shared by the seats, and the pot pile. Methods taking a show index turn it into a layout
// position first, which picks the clip and its start and home points. A flight of the moving chip
// ends by writing its label and amount into the seat's bet chip; the sweep later sends the visible
// bet chips to the pot, and one of them brings the total. Starting an animation first kills the
// clip's running tweens, so a replaced one never carries out its completion step.
constexpr double kChipSeconds = 0.3;
constexpr double kSweepDelay = 0.4;
constexpr double kPopFrom = 0.5;
constexpr double kShrinkTo = 0.2;
// The type pictures of the label-only chips that fade at a sweep ("CHECK" and "FOLD").
constexpr int32_t kFadeTypes[] = {3, 5};

// The delay holds back the whole tween, so `done` runs after delay plus duration: a swept chip
// lands 0.4 + 0.3 = 0.7 seconds after the call.
rt::TweenOptions Linear(std::function<void()> done = {}, double delay = 0) {
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.onComplete = std::move(done);
    o.delay = delay;
    return o;
}

}  // namespace

// ---- addressing --------------------------------------------------------------------------------

int32_t TXHGDNGameUI::ChipPos(int32_t iIndex, std::string_view sWho) {
    const int32_t p = LayoutPos(iIndex);
    if (p < 0) DebugMsg("Proc == " + std::string(sWho) + " Error : No Seat " + std::to_string(iIndex));
    return p;
}

TXHGDNGameUI::Point TXHGDNGameUI::MoveChipTarget(int32_t iPos) const {
    // The position is used as an index unchecked, so a caller must rule out -1 first, as
    // MoveChipFlight does. Only x is shifted: a home of {200, 120} with the label at x 15 gives
    // {215, 120}.
    Point at = g_mNormalChipTargetPos[static_cast<size_t>(iPos)];
    if (auto chip = BetChip(iPos)) {
        if (auto type = chip->child("Type_mc")) at[0] += type->x();
    }
    return at;
}

// ---- bet chips ---------------------------------------------------------------------------------

void TXHGDNGameUI::SetPlayerChipAnime(bool bShow, bool bInstant, int32_t iIndex, int32_t iLook) {
    // BetChip has to answer -1 with null: the return on a missing clip is all that stands between
    // a seat without a position and the array look-ups below.
    const int32_t p = ChipPos(iIndex, "SetPlayerChipAnime");
    auto chip = BetChip(p);
    if (!chip) return;
    rt::Tween::killTweensOf(chip.get());
    if (bShow) {
        ShowLabel(*chip, "s0");
        // A pop-in killed halfway leaves the scale somewhere between 0.5 and 1, so full size is
        // set again before any of the three ways of showing.
        chip->setScaleX(1);
        chip->setScaleY(1);
        const Point& home = g_mNormalChipTargetPos[static_cast<size_t>(p)];
        // The position is set in every branch because a sweep leaves the chip lying at the pot. At
        // once puts it at home, look 1 grows it there from half size, and otherwise it travels
        // from the seat's start point to home.
        if (bInstant) {
            chip->setX(home[0]);
            chip->setY(home[1]);
            if (iLook == 1) ShowLabel(*chip, "s1");
        } else if (iLook == 1) {
            chip->setX(home[0]);
            chip->setY(home[1]);
            ShowLabel(*chip, "s1");
            chip->setScaleX(kPopFrom);
            chip->setScaleY(kPopFrom);
            rt::Tween::to(chip, kChipSeconds, {{"scaleX", 1}, {"scaleY", 1}}, Linear());
        } else {
            const Point& start = g_mNormalChipStartPos[static_cast<size_t>(p)];
            chip->setX(start[0]);
            chip->setY(start[1]);
            rt::Tween::to(chip, kChipSeconds, {{"x", home[0]}, {"y", home[1]}}, Linear());
        }
    }
    // A sweep fades label-only chips to alpha 0, and a killed fade stops partway; without this the
    // chip could be made visible and still not be seen.
    chip->setAlpha(1);
    chip->setVisible(bShow);
}

void TXHGDNGameUI::SetPlayerChipStatus(int32_t iIndex, const std::string& sLabel, int64_t iChips,
                                       bool bShow) {
    const int32_t p = ChipPos(iIndex, "SetPlayerChipStatus");
    if (p < 0) return;
    // A flight in progress ends here without its completion step.
    if (auto move = Clip("MoveChip_mc")) rt::Tween::killTweensOf(move.get());
    auto chip = BetChip(p);
    if (!chip) return;
    if (auto type = chip->childAs<rt::MovieClip>("Type_mc")) ShowLabel(*type, sLabel);
    // -1 keeps the amount already written, while 0 is a real amount and is drawn.
    if (iChips != -1) {
        if (auto txt = chip->childAs<rt::TextField>("Chip_mc.Value_txt")) txt->setText(Money(iChips));
    }
    // False leaves the chip's visibility as it is and does not hide it; hiding is done by
    // SetPlayerChipAnime or the sweep.
    if (bShow) {
        chip->setAlpha(1);
        chip->setVisible(true);
    }
}

// Reads back what is drawn, not a stored value: 0 gives the type label, 1 the amount as formatted
// text. Off the chip's first frame the amount is given as "0", whatever the text field holds. A
// seat without a chip gives an empty string and, unlike the setters, no debug line.
std::string TXHGDNGameUI::GetPlayerChipStatus(int32_t iIndex, int32_t iWhat) {
    auto chip = BetChip(LayoutPos(iIndex));
    if (!chip) return "";
    if (iWhat == 0) {
        auto type = chip->childAs<rt::MovieClip>("Type_mc");
        return type ? type->currentLabel() : "";
    }
    if (iWhat == 1) {
        if (chip->currentFrame() != 1) return "0";
        auto txt = chip->childAs<rt::TextField>("Chip_mc.Value_txt");
        return txt ? txt->text() : "";
    }
    return "";
}

// ---- the moving chip ---------------------------------------------------------------------------

void TXHGDNGameUI::MoveChipFlight(bool bShow, int32_t iIndex, const std::string& sLabel,
                                  int64_t iChips, bool bPop, std::string_view sWho) {
    auto move = Clip("MoveChip_mc");
    if (!move) return;
    rt::Tween::killTweensOf(move.get());
    // A show without a label only stops the flight in progress. A hide goes on, since its label is
    // empty by default, but it still needs an index that has a layout position.
    if (bShow && sLabel.empty()) return;
    const int32_t p = ChipPos(iIndex, sWho);
    if (p < 0) return;
    if (bShow) {
        ShowLabel(*move, sLabel);
        const Point to = MoveChipTarget(p);
        // The step holds the clip weakly, so a pending flight does not keep it alive. Label and
        // amount are captured by copy because the caller's string may be gone when the tween ends.
        std::weak_ptr<rt::MovieClip> held = move;
        auto done = [this, held, iIndex, sLabel, iChips] {
            if (auto m = held.lock()) m->setVisible(false);
            SetPlayerChipStatus(iIndex, sLabel, iChips, true);
        };
        // Both ways end on the same target and the same completion step. The travelling one resets
        // the scale, which a pop stopped halfway would have left below 1.
        if (bPop) {
            move->setX(to[0]);
            move->setY(to[1]);
            move->setScaleX(kPopFrom);
            move->setScaleY(kPopFrom);
            rt::Tween::to(move, kChipSeconds, {{"scaleX", 1}, {"scaleY", 1}}, Linear(done));
        } else {
            const Point& start = g_mNormalChipStartPos[static_cast<size_t>(p)];
            move->setScaleX(1);
            move->setScaleY(1);
            move->setX(start[0]);
            move->setY(start[1]);
            rt::Tween::to(move, kChipSeconds, {{"x", to[0]}, {"y", to[1]}}, Linear(done));
        }
    }
    move->setVisible(bShow);
}

// Travels from the seat's start point. An amount left at -1 passes through to SetPlayerChipStatus,
// which then changes the label alone.
void TXHGDNGameUI::SetPlayerRaiseChipAnime(bool bShow, int32_t iIndex, const std::string& sLabel,
                                           int64_t iChips) {
    MoveChipFlight(bShow, iIndex, sLabel, iChips, false, "SetPlayerRaiseChipAnime");
}

// Grows in at the target without travelling, with -1 handled as for a raise.
void TXHGDNGameUI::SetPlayerFoldAndCheckChipAnime(bool bShow, int32_t iIndex,
                                                  const std::string& sLabel, int64_t iChips) {
    MoveChipFlight(bShow, iIndex, sLabel, iChips, true, "SetPlayerFoldAndCheckChipAnime");
}

// ---- the sweep and the pot ---------------------------------------------------------------------

void TXHGDNGameUI::SetChipsMoveToPotAnime(bool bOn, int64_t iTotal, bool bPop) {
    // Turning off hides the pile at once and sets its amount to 0; the bet chips are not touched.
    if (!bOn) {
        SetChipPotAnime(false, 0, false);
        return;
    }
    auto pot = Clip("ChipPot_mc");
    bool bCarried = false;
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        auto chip = BetChip(LayoutPos(i));
        if (!chip) continue;
        // Killed before the visibility test, so hidden chips lose their pending tweens too.
        rt::Tween::killTweensOf(chip.get());
        if (!chip->visible()) continue;
        std::weak_ptr<rt::MovieClip> held = chip;
        auto hide = [held] {
            if (auto c = held.lock()) c->setVisible(false);
        };
        auto type = chip->childAs<rt::MovieClip>("Type_mc");
        // A chip without a type clip counts as picture 0, which matches neither fading type, so it
        // travels.
        const int32_t picture = type ? type->currentFrame() : 0;
        // Both conditions are needed: a chip of type 3 or 5 that does not stand at "s1" is swept
        // to the pot like a bet.
        const bool bLabelOnly = chip->currentLabel() == "s1" &&
                                (picture == kFadeTypes[0] || picture == kFadeTypes[1]);
        if (bLabelOnly) {
            rt::Tween::to(chip, kChipSeconds, {{"alpha", 0}}, Linear(hide));
            continue;
        }
        ShowLabel(*chip, "run", true);
        std::function<void()> done = hide;
        // Only one chip may carry the total, or the pile would be redrawn and pop once for each
        // chip landing. When every visible chip merely fades, none carries it and the pile is left
        // as it was.
        if (!bCarried) {
            // The first chip that moves brings the total to the pot.
            bCarried = true;
            done = [this, hide, iTotal, bPop] {
                hide();
                SetChipPotAnime(true, iTotal, bPop);
            };
        }
        // Without a pot clip the chip tweens to where it already is, so its completion still runs
        // and hides it.
        const double x = pot ? pot->x() : chip->x();
        const double y = pot ? pot->y() : chip->y();
        rt::Tween::to(chip, kChipSeconds, {{"x", x}, {"y", y}}, Linear(done, kSweepDelay));
    }
}

void TXHGDNGameUI::SetChipPotAnime(bool bShow, int64_t iChips, bool bPop) {
    auto pot = Clip("ChipPot_mc");
    if (!pot) return;
    rt::Tween::killTweensOf(pot.get());
    // The amount is updated on a hide as well, unless it is -99.
    if (iChips != -99) UpdatePotChipValue(iChips);
    if (bShow) {
        pot->setVisible(true);
        // Starting from 1 without a pop matters too, since an earlier shrink leaves the hidden
        // pile at scale 0.2.
        const double from = bPop ? kPopFrom : 1;
        pot->setScaleX(from);
        pot->setScaleY(from);
        if (bPop) rt::Tween::to(pot, kChipSeconds, {{"scaleX", 1}, {"scaleY", 1}}, Linear());
        return;
    }
    if (!bPop) {
        pot->setVisible(false);
        return;
    }
    // The shrink starts from full size even when it cuts off a pop-in.
    pot->setScaleX(1);
    pot->setScaleY(1);
    std::weak_ptr<rt::MovieClip> held = pot;
    rt::Tween::to(pot, kChipSeconds, {{"scaleX", kShrinkTo}, {"scaleY", kShrinkTo}},
                  Linear([held] {
                      if (auto p = held.lock()) p->setVisible(false);
                  }));
}

void TXHGDNGameUI::UpdatePotChipValue(int64_t iChips) {
    auto pot = Clip("ChipPot_mc");
    if (!pot) return;
    if (auto txt = pot->childAs<rt::TextField>("Chip_txt")) txt->setText(Money(iChips));
    ShowLabel(*pot, "c" + GetPotChipsImage(iChips));
}

// Gives the index of the last level the amount reaches, so the list has to be in ascending order.
// With levels {0, 100, 1000}, 500 gives "1" and exactly 1000 gives "2"; an empty list or an amount
// below every level gives "0".
std::string TXHGDNGameUI::GetPotChipsImage(int64_t iChips) {
    int32_t picture = 0;
    for (size_t i = 0; i < g_mPotChipLevelList.size(); ++i) {
        if (static_cast<double>(iChips) >= g_mPotChipLevelList[i]) picture = static_cast<int32_t>(i);
    }
    return std::to_string(picture);
}

void TXHGDNGameUI::SetTotalPotValue(int64_t iChips) {
    auto txt = childAs<rt::TextField>("TotalPot_txt");
    if (!txt) return;
    const rt::Value text = OrbAPI::RecordField(ezGetLanguageObj(), "GameMsg36");
    if (text.isString()) {
        // Every "&p0" of the template, left to right; a plain search (each bet and pot sets the
        // total: a pattern compiled for each call cost more than the rest of the update).
        std::string shown = text.toString();
        const std::string amount = Money(iChips);
        // The search resumes behind the inserted amount, so inserted text is never searched again
        // and the loop ends. In "Pot &p0" the mark is found at 4; with "500" put in, the next
        // search starts at 7.
        for (size_t at = 0; (at = shown.find("&p0", at)) != std::string::npos; at += amount.size())
            shown.replace(at, 3, amount);
        txt->setText(shown);
    } else {
        txt->setText("(底池 : " + Money(iChips) + ")");
    }
}

// On an all-in table a request to show returns without changing anything, while a hide still takes
// effect.
void TXHGDNGameUI::SetTotalPotStatus(bool bShow) {
    auto txt = child("TotalPot_txt");
    if (!txt) return;
    // The all-in tables never show the total.
    if (bShow && g_mTXHParam && g_mTXHParam->sTableType == "txhallin") return;
    txt->setVisible(bShow);
}

void TXHGDNGameUI::SetPlayerAllInAnime(bool bOn, int32_t iIndex) {
    auto anime = SeatAnime(iIndex);
    auto allin = anime ? anime->childAs<rt::MovieClip>("ALLINAnime_mc") : nullptr;
    if (!allin) return;
    if (bOn) {
        // A running clip is not restarted.
        if (allin->currentFrame() == 1) allin->gotoAndPlay(2);
    } else {
        // Going back to frame 1 is also what lets the next call with `bOn` start the clip, as that
        // one plays only from there.
        allin->gotoAndStop(1);
    }
    allin->setVisible(bOn);
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGDNGameUI::BindBetMembers(rt::ClassBinder<TXHGDNGameUI>& b) {
    using C = TXHGDNGameUI;
    // Default arguments are not part of a member pointer's type, so they are given again here for
    // calls by name and must be kept equal to the header's. The three values here stand for
    // bInstant, iIndex and iLook.
    b.method("SetPlayerChipAnime", &C::SetPlayerChipAnime, {false, int64_t{0}, int64_t{0}})
        .method("SetPlayerChipStatus", &C::SetPlayerChipStatus, {false})
        .method("GetPlayerChipStatus", &C::GetPlayerChipStatus, {int64_t{0}})
        .method("SetPlayerRaiseChipAnime", &C::SetPlayerRaiseChipAnime,
                {int64_t{0}, "", int64_t{-1}})
        .method("SetPlayerFoldAndCheckChipAnime", &C::SetPlayerFoldAndCheckChipAnime,
                {int64_t{0}, "", int64_t{-1}})
        .method("SetChipsMoveToPotAnime", &C::SetChipsMoveToPotAnime, {int64_t{0}, true})
        .method("SetChipPotAnime", &C::SetChipPotAnime, {int64_t{0}, true})
        .method("UpdatePotChipValue", &C::UpdatePotChipValue)
        .method("GetPotChipsImage", &C::GetPotChipsImage)
        .method("SetTotalPotValue", &C::SetTotalPotValue, {int64_t{0}})
        .method("SetTotalPotStatus", &C::SetTotalPotStatus)
        .method("SetPlayerAllInAnime", &C::SetPlayerAllInAnime);
}

}  // namespace modules::poker
