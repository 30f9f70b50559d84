/*
 * Shows a race citation that grows into place and closes at a button press. UIStartAnime stores
 * the callback, draws the badge, texts and background, and starts the tween; the buttons are armed
 * only when the tween completes. A press reports its index and then runs ezDoRelease, which stops
 * the tween, disarms the buttons, hides the clip and drops the callback.
 */
#include "modules/poker/table/TXHGCitationAnime.h"

#include "OrbAPI/PacketReader.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGCitationAnime", TXHGCitationAnime);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr double kStartScale = 0.5;
constexpr double kShownScale = 0.7;
constexpr double kGrowSeconds = 0.3;
// The iType value for a citation without a prize; any other value is drawn with one.
constexpr int32_t kNoPrize = 2;

std::string FunName(int32_t i) { return "Fun" + std::to_string(i) + "_btn"; }

}  // namespace

TXHGCitationAnime::TXHGCitationAnime() {
    stop();
    for (std::string_view name : {"RaceName_txt", "Prize_txt"}) {
        if (auto t = childAs<rt::TextField>(name)) t->setMouseEnabled(false);
    }
    if (auto badge = childAs<rt::MovieClip>("Rank_mc")) {
        badge->setMouseEnabled(false);
        badge->setMouseChildren(false);
    }
    if (auto bg = childAs<rt::MovieClip>("BG_mc")) bg->setMouseChildren(false);
}

void TXHGCitationAnime::bindMembers(rt::ClassBinder<TXHGCitationAnime>& b) {
    b.method("UIStartAnime", &TXHGCitationAnime::UIStartAnime, {rt::Value()});
}

void TXHGCitationAnime::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGCitationAnime::ezDoRelease() {
    // Killed first, as a tween still growing would arm the buttons of a hidden citation when it
    // completed.
    rt::Tween::killTweensOf(this);
    SetBtnListen(false);
    setVisible(false);
    g_mCallBackFun = nullptr;
}

void TXHGCitationAnime::DisposeUI(std::string_view sName) {
    ezDoRelease();
    EasyUI::DisposeUI(sName);
}

// ---- opening -----------------------------------------------------------------------------------

void TXHGCitationAnime::UIStartAnime(const rt::Json& mData, const rt::Value& mFun) {
    // A value that isn't a callback clears the previous one; a press then only closes the
    // citation.
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    // Without the language table the citation keeps what its last showing drew.
    if (!ezGetLanguageObj().isNull()) {
        OrbAPI::PacketReader r(
            mData, [this](const std::string& s) { ezPushDebugMeg("Proc == UIStartAnime : " + s + ezUITag()); },
            "citation");
        // For example, iType 1 with iRank 3 shows the badge frame "r3", the prize text and
        // background frame 1. With iType 2 the badge goes to its first frame, the prize is hidden
        // and the background goes to frame 3.
        const bool bPrize = r.Int("iType") != kNoPrize;
        const int64_t iRank = r.Int("iRank");
        auto badge = childAs<rt::MovieClip>("Rank_mc");
        auto name = childAs<rt::TextField>("RaceName_txt");
        auto prize = childAs<rt::TextField>("Prize_txt");
        auto bg = childAs<rt::MovieClip>("BG_mc");
        if (badge) {
            // A rank the art has no badge for shows the empty first picture.
            const std::string label = "r" + std::to_string(iRank);
            if (bPrize && badge->hasLabel(label)) {
                badge->gotoAndStop(rt::Value(label));
            } else {
                if (bPrize) ezPushDebugMeg("Proc == UIStartAnime : No Badge " + label + ezUITag());
                badge->gotoAndStop(rt::Value(int64_t{1}));
            }
        }
        if (name) {
            name->setText(r.Text("sRaceName"));
            name->setVisible(true);
        }
        if (prize) {
            // Without a prize the text isn't read, and the hidden field keeps its old content.
            if (bPrize) prize->setText(r.Text("sPrize"));
            prize->setVisible(bPrize);
        }
        if (bg) bg->gotoAndStop(rt::Value(int64_t{bPrize ? 1 : 3}));
    }
    // A new showing may begin while the last one is still growing or already armed. Both are
    // undone here, so the buttons stay dead until this growth ends and aren't armed twice.
    rt::Tween::killTweensOf(this);
    SetBtnListen(false);
    setAlpha(1);
    // The last showing may have left the scale at 0.7, so each one starts again from 0.5.
    setScaleX(kStartScale);
    setScaleY(kStartScale);
    setVisible(true);
    rt::TweenOptions grow;
    grow.ease = rt::Ease::of(rt::EaseFamily::Expo, rt::EaseKind::Out);
    grow.owner = ezOwnerKey();
    // The buttons take touches once it has grown.
    grow.onComplete = [this] { SetBtnListen(true); };
    // The completion handler holds a bare pointer to this object, so the tween must not outlive
    // it; ezDoRelease, which DisposeUI also runs, kills it.
    rt::Tween::to(this, kGrowSeconds, {{"scaleX", kShownScale}, {"scaleY", kShownScale}}, grow);
}

// ---- touches -----------------------------------------------------------------------------------

void TXHGCitationAnime::SetBtnListen(bool bOn) {
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (auto btn = childAs<rt::SimpleButton>(FunName(i)))
            ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGCitationAnime::onFunBtnClick));
    }
}

void TXHGCitationAnime::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) {
        if (btn->name() != FunName(i)) continue;
        // The local copy keeps the callback alive during the call, even if it closes the citation
        // and so clears the member. The report also has to come before ezDoRelease, which drops
        // the callback.
        if (rt::Callback proc = g_mCallBackFun)
            proc({rt::Value(int64_t{0}), rt::Value(int64_t{i}), rt::Value(rt::Json::object())});
        ezDoRelease();
        return;
    }
}

}  // namespace modules::poker
