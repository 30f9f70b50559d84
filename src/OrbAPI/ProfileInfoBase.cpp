/*
 * Puts a player's record into the text fields and card clips of a statistics view. SetProfileInfo
 * picks the fill for the game and hands it callbacks; the fill decides which slot gets which text,
 * and the callbacks find the child by its name. A child the design lacks is skipped without a log
 * line.
 */
#include "OrbAPI/ProfileInfoBase.h"

#include "BasicClient/InlineFont.h"
#include "OrbAPI/ProfileStats.h"
#include "runtime/text/TextField.h"

namespace OrbAPI {

namespace stats = profile_stats;

// Race gets 0 because its slot numbers have gaps; ClearProfileInfo walks kRaceSlots for it
// instead.
ProfileInfoBase::ProfileInfoBase(Game eGame, std::string_view sTag)
    : g_iInfoMax(eGame == Game::Dice    ? stats::kDiceSlots
                 : eGame == Game::Poker ? stats::kPokerSlots
                                        : 0),
      g_iCardsMax(eGame == Game::Poker ? stats::kPokerCards : 0),
      eGame_(eGame),
      sTag_(sTag) {}

void ProfileInfoBase::bindMembers(rt::ClassBinder<ProfileInfoBase>& b) {
    using C = ProfileInfoBase;
    b.method("SetProfileInfo", &C::SetProfileInfo)
        .method("ClearProfileInfo", &C::ClearProfileInfo)
        .field("g_bIsScreenModify", &C::g_bIsScreenModify);
}

void ProfileInfoBase::ezDoInit() {
    if (eGame_ == Game::Race) {
        ezPushDebugMeg("Proc == ezDoInit" + sTag_);
        return;
    }
    if (ezGetOrbParam().isNull()) {
        ezPushDebugMeg("Proc == DoInit Error : No Lobby" + sTag_);
        return;
    }
    // The flag is set only once a lobby is there, so a show without one leaves the font work to
    // the next show.
    if (g_bIsScreenModify) return;
    g_bIsScreenModify = true;
    if (eGame_ == Game::Dice) bc::InlineFont::SetUIInlineFont(this);
}

void ProfileInfoBase::ezDoRelease() { ezPrintListenList(sTag_); }

void ProfileInfoBase::SetSlot(int32_t iSlot, const std::string& sText) {
    // Slot 7 is the child "Info7_txt".
    if (auto t = childAs<rt::TextField>("Info" + std::to_string(iSlot) + "_txt")) t->setText(sText);
}

void ProfileInfoBase::ClearProfileInfo() {
    if (eGame_ == Game::Race) {
        for (int32_t slot : stats::kRaceSlots) SetSlot(slot, "");
        return;
    }
    for (int32_t i = 0; i < g_iInfoMax; ++i) SetSlot(i, "");
}

void ProfileInfoBase::SetProfileInfo(const rt::Json& mData) {
    const auto shell = ezGetMainLoop();
    if (!shell) {
        ezPushDebugMeg("Proc == SetProfileInfo Error : UI Not Add" + sTag_);
        return;
    }
    auto write = [this](int32_t iSlot, const std::string& sText) { SetSlot(iSlot, sText); };
    if (eGame_ == Game::Race) {
        // ezDoInit returns early for race, so the inline font is set here, on each fill.
        bc::InlineFont::SetUIInlineFont(this);
        stats::FillRace(mData, write);
        return;
    }
    // Emptied first, so that a fill that stops halfway leaves blanks and not the previous player's
    // figures.
    ClearProfileInfo();
    int32_t step = 0;
    try {
        if (eGame_ == Game::Dice) {
            // The callback holds the root weakly and locks it for each call, so it does not keep
            // the root alive.
            std::weak_ptr<rt::DisplayObject> weak = shell;
            auto group = [weak](const std::string& sDigits) -> std::optional<std::string> {
                auto root = weak.lock();
                rt::Value v;
                if (!root || !root->tryCallMethod("bcSetBounsFormat",
                                                  {rt::Value(sDigits), rt::Value(",")}, &v))
                    return std::nullopt;
                return v.toString();
            };
            // Without the method FillDice gets a null Grouping and writes neither of the two coin
            // slots.
            const bool grouping = shell->hasMethod("bcSetBounsFormat");
            stats::FillDice(mData, write, grouping ? stats::Grouping(group) : nullptr, step);
        } else {
            stats::FillPoker(
                mData, write,
                [this](int32_t iCard, const rt::Json& mFrame) {
                    auto card = childAs<rt::MovieClip>("Card" + std::to_string(iCard) + "_mc");
                    if (card) card->gotoAndStop(rt::Value(mFrame));
                },
                step);
        }
    } catch (const stats::MissingValue&) {
        // The step tells where the record fell short: for dice, 0 is one of the player's own
        // lines, 1 a figure of slots 6 to 12, 2 the win_data list. Slots written before that keep
        // their text.
        ezPushDebugMeg("Proc == SetProfileInfo Error : Web Data Error = " + std::to_string(step) +
                       sTag_);
    }
}

}  // namespace OrbAPI
