/*
 * Draws a decoded check-in reply on the week panel and hides the panel again on a tap.
 * ShowSignIn() does the work: it relights the days through LitEnd(), writes the texts, then either
 * hides the panel or feeds today's prize to the animated clip. No copy of the reply is kept, so
 * HasSignInData() reads its answer back from the first day's text.
 */
#include "lobby_screens/DailyCheckin.h"

#include <algorithm>

#include "lobby_screens/RewardClips.h"
#include "runtime/package/ClassRegistry.h"

namespace lobby_screens {

RT_REGISTER_CLASS("DailyCheckin", DailyCheckin);

namespace {
using namespace reward_clips;
}  // namespace

DailyCheckin::DailyCheckin() = default;

void DailyCheckin::bindMembers(rt::ClassBinder<DailyCheckin>& b) {
    b.method("dailyCloseFun", &DailyCheckin::dailyCloseFun)
        .method("HasSignInData", &DailyCheckin::HasSignInData);
}

void DailyCheckin::ezDoInit() {
    EasyUI::ezDoInit();
    // The flag keeps a repeated init from adding the tap listener again; ezDoRelease() clears it,
    // so a later init arms the panel anew.
    if (g_bArmed) return;
    g_bArmed = true;
    addEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &DailyCheckin::onPanelClick));
}

void DailyCheckin::ezDoRelease() {
    if (g_bArmed) {
        g_bArmed = false;
        removeEventListener(rt::MouseEvent::CLICK, rt::Listener(this, &DailyCheckin::onPanelClick));
    }
    EasyUI::ezDoRelease();
}

// With today still to do, 3 days signed gives 4, lighting day0 to day3; 0 or a full week of 7
// gives 1, as a new week starts at day0. With today done, 3 gives 3, and 0 still lights one day.
int32_t DailyCheckin::LitEnd(bool bTodayDone, int32_t iDays) {
    if (!bTodayDone) return iDays == 0 || iDays == kDays ? 1 : iDays + 1;
    return iDays == 0 ? 1 : iDays;
}

bool DailyCheckin::HasSignInData() const {
    return !TextOf(ClipIn(this, "day0").get(), "txt").empty();
}

void DailyCheckin::ShowSignIn(const app::RewardReplies::SignIn& mSignIn, const std::string& sText0,
                              const std::string& sText1) {
    // Back to frame 1 first, or days lit by an earlier reply would stay lit when the count drops.
    for (int32_t i = 0; i < kDays; ++i) {
        if (auto day = ClipIn(this, "day" + std::to_string(i))) day->gotoAndStop(rt::Value(1));
    }
    const int32_t d = mSignIn.continusSignedDays;
    const int32_t lit = LitEnd(mSignIn.isTodaySignIn, d);
    // A reply with more prizes than days writes the first seven.
    const auto n = static_cast<int32_t>(std::min<size_t>(mSignIn.signInPrizes.size(), kDays));
    for (int32_t i = 0; i < n; ++i) {
        auto day = ClipIn(this, "day" + std::to_string(i));
        if (!day) {
            ezPushDebugMeg("Proc == ShowSignIn : No day" + std::to_string(i));
            continue;
        }
        SetTextIn(day.get(), "txt", mSignIn.signInPrizes[static_cast<size_t>(i)].prizeMsg);
        if (i < lit) day->gotoAndStop(rt::Value(2));
    }
    SetTextIn(this, "showtxt", sText0);
    SetTextIn(this, "showtxt1", sText1);
    auto anime = ClipIn(this, "showAnime");
    // The days and texts above are written even when the panel is about to hide, which is what
    // HasSignInData() relies on.
    if (mSignIn.isTodaySignIn) {
        if (anime) anime->setVisible(false);
        setVisible(false);
        return;
    }
    setVisible(true);
    const int32_t today = TodaySlot(d);
    if (!anime) return;
    if (today < 0 || static_cast<size_t>(today) >= mSignIn.signInPrizes.size()) {
        // A day count the week has no slot for has no prize to show.
        anime->setVisible(false);
        return;
    }
    const auto t = static_cast<size_t>(today);
    const auto& prize = mSignIn.signInPrizes[t];
    anime->gotoAndStop(rt::Value(1));
    // The prize clip draws the amount's digits, or the text for any other kind, at its frame 6.
    auto set = [&](std::string_view sName, const rt::Value& v) {
        // Tries a declared property first and falls back to a dynamic one, so the values land
        // whether or not the clip's class binds these names.
        if (!anime->setProperty(sName, v)) anime->setDynamicProperty(std::string(sName), v);
    };
    set("coin", rt::Value(prize.prizeAmount));
    set("msg", rt::Value(prize.prizeMsg));
    set("type", rt::Value(prize.prizeType));
    anime->setVisible(true);
    if (auto icon = ClipIn(anime.get(), "showICON_mc")) icon->gotoAndStop(rt::Value(1));
    // Played last, once coin, msg and type are in place for the frames that draw them.
    anime->gotoAndPlay(rt::Value(2));
}

void DailyCheckin::dailyCloseFun() {
    setVisible(false);
}

void DailyCheckin::onPanelClick(rt::Event&) {
    dailyCloseFun();
}

}  // namespace lobby_screens
