/*
 * Lays out an eight-slot wheel, runs its countdown and turns it onto a given prize. setLuckWheel
 * records a type and an amount per slot, and startGame searches those records for the slot to stop
 * at, so a layout has to come before a spin. A start tap asks the main loop for a spin and disarms
 * itself; the end of a spin, the end of the countdown or a layout with zero seconds arms it again.
 * g_bStartArmed and g_bBGArmed mirror the attached listeners, and g_iCountdownTimer holds the
 * running interval, or 0.
 */
#include "lobby_screens/LuckyRoulette.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

RT_REGISTER_CLASS("LuckyRoulette", LuckyRoulette);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;
constexpr std::string_view kUp = rt::MouseEvent::MOUSE_UP;
constexpr double kDesignW = 700;
constexpr double kDesignH = 400;

// The placeholders a slot shows before the first info reply: icon frame and amount frame.
constexpr std::array<int32_t, LuckyRoulette::kSlots> kIconFrames = {1, 2, 3, 4, 1, 2, 3, 4};
// SetAmount uses the digit count as the frame number, so slots 0 to 3 start on the one-digit
// layout and slots 4 to 7 on the layouts for two to five digits.
constexpr std::array<int32_t, LuckyRoulette::kSlots> kAmountFrames = {1, 1, 1, 1, 2, 3, 4, 5};

const rt::Ease& SpinCurve() {
    static const rt::Ease ease =
        rt::Ease::bezier({{0, 0.421, 0.656}, {0.656, 0.891, 0.94}, {0.94, 0.989, 1}});
    return ease;
}

// Gives null for a null parent, for a missing child and for a child that is not a MovieClip, so
// callers need one check for all three.
std::shared_ptr<rt::MovieClip> ClipIn(const rt::DisplayObjectContainer* parent,
                                      const std::string& sName) {
    if (!parent) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(parent->getChildByName(sName));
}

}  // namespace

LuckyRoulette::LuckyRoulette() = default;

LuckyRoulette::~LuckyRoulette() {
    // The interval's callback captures a plain this, so the timer must not outlive the object.
    StopCountdown();
}

void LuckyRoulette::bindMembers(rt::ClassBinder<LuckyRoulette>& b) {
    using C = LuckyRoulette;
    b.method("startGame", &C::startGame)
        .method("addStartEvent", &C::addStartEvent)
        .field("g_sCongratsMsg", &C::g_sCongratsMsg)
        .field("g_iWinIndex", &C::g_iWinIndex);
}

double LuckyRoulette::SpinEase(double t) {
    return SpinCurve()(t);
}

// ---- lifecycle ---------------------------------------------------------------------------------

void LuckyRoulette::ezDoInit() {
    EasyUI::ezDoInit();
    // The flag keeps a repeated init from attaching the tap listeners twice; ezDoRelease clears it
    // so that the next init attaches them again.
    if (!g_bInited) {
        g_bInited = true;
        Placeholders();
        SetTapListen(true);
        addStartEvent(true);
    }
    // Stands outside the guard because ScreenFit gives up while the main loop or the parameters
    // are absent; a later init then tries again.
    ScreenFit();
}

void LuckyRoulette::ezDoRelease() {
    StopCountdown();
    if (g_bInited) {
        SetTapListen(false);
        addStartEvent(false);
        g_bInited = false;
    }
    EasyUI::ezDoRelease();
}

std::shared_ptr<rt::MovieClip> LuckyRoulette::Child(const std::string& sName) const {
    return ClipIn(this, sName);
}

std::shared_ptr<rt::MovieClip> LuckyRoulette::Wheel() const {
    return Child("Roulette_mc");
}

void LuckyRoulette::Placeholders() {
    auto wheel = Wheel();
    if (!wheel) {
        ezPushDebugMeg("Proc == Placeholders : No Roulette_mc");
        return;
    }
    for (int32_t i = 0; i < kSlots; ++i) {
        const std::string k = std::to_string(i);
        if (auto icon = ClipIn(wheel.get(), "icon_" + k)) icon->gotoAndStop(rt::Value(kIconFrames[i]));
        if (auto x = ClipIn(wheel.get(), "x_" + k)) x->gotoAndStop(rt::Value(kAmountFrames[i]));
    }
    if (auto light = wheel->getChildByName("light_0")) light->setVisible(false);
}

// Attaches or detaches the listeners that last from init to release. The start button's click is
// left to addStartEvent, since it is switched on and off in between.
void LuckyRoulette::SetTapListen(bool bAdd) {
    auto arm = [this, bAdd](const std::shared_ptr<rt::MovieClip>& mc, std::string_view sEvt,
                            void (LuckyRoulette::*m)(rt::Event&)) {
        if (!mc) return;
        if (bAdd) {
            mc->addEventListener(sEvt, rt::Listener(this, m));
        } else {
            mc->removeEventListener(sEvt, rt::Listener(this, m));
        }
    };
    auto start = Child("start_mc");
    arm(start, kDown, &LuckyRoulette::onStartDown);
    arm(start, kUp, &LuckyRoulette::onStartUp);
    arm(Child("msg"), kClick, &LuckyRoulette::onMsgClick);
    ArmBackground(bAdd);
}

void LuckyRoulette::ArmBackground(bool bOn) {
    auto bg = Child("BG_mc");
    // Both SetTapListen and SpinEnded ask for the background tap, so a request that matches the
    // current state is dropped and the listener is attached once.
    if (!bg || bOn == g_bBGArmed) return;
    g_bBGArmed = bOn;
    if (bOn) {
        bg->addEventListener(kClick, rt::Listener(this, &LuckyRoulette::onBGClick));
    } else {
        bg->removeEventListener(kClick, rt::Listener(this, &LuckyRoulette::onBGClick));
    }
}

void LuckyRoulette::addStartEvent(bool bOn) {
    if (bOn == g_bStartArmed) return;
    auto start = Child("start_mc");
    if (!start) {
        ezPushDebugMeg("Proc == addStartEvent : No start_mc");
        return;
    }
    // Set after start_mc was found, so a call that came before the clip existed does not count as
    // armed and can be repeated.
    g_bStartArmed = bOn;
    const rt::Listener tap(this, &LuckyRoulette::onStartClick);
    if (bOn) {
        start->addEventListener(kClick, tap);
    } else {
        start->removeEventListener(kClick, tap);
    }
}

// ---- the counter, the countdown and the slots ---------------------------------------------------

void LuckyRoulette::setLuckWheel(int32_t iSpinCount, int32_t iSeconds,
                                 const std::vector<app::RewardReplies::WheelPrize>& mPrizes,
                                 const std::string& sCongrats) {
    // An empty message keeps the one from an earlier layout.
    if (!sCongrats.empty()) g_sCongratsMsg = sCongrats;
    g_iSpinSeconds = iSeconds;
    // The old interval goes first; otherwise two of them would tick and the seconds would fall
    // twice as fast.
    StopCountdown();
    auto start = Child("start_mc");
    auto text = [&start](const std::string& sName) {
        return start ? std::dynamic_pointer_cast<rt::TextField>(start->getChildByName(sName))
                     : nullptr;
    };
    if (auto txt = text("txt")) txt->setText("X " + std::to_string(iSpinCount));
    // Zero means a spin is ready now, and -1 starts no countdown and leaves the time text alone. A
    // value such as 90 starts the interval, whose first tick one second later shows 1:29.
    if (iSeconds == 0) {
        if (auto time = text("time_txt")) time->setText("0");
        addStartEvent(true);
    } else if (iSeconds != -1) {
        g_iCountdownTimer =
            rt::EventLoop::current().setInterval([this] { CountdownTick(); }, 1000, this);
    }
    // Entries past the eighth are ignored, and a shorter list leaves the remaining slots as they
    // were.
    const size_t n = std::min<size_t>(mPrizes.size(), kSlots);
    for (size_t i = 0; i < n; ++i) {
        const auto slot = static_cast<int32_t>(i);
        g_sSlotType[i] = mPrizes[i].type;
        g_iSlotAmount[i] = mPrizes[i].amount;
        SetIcon(slot, mPrizes[i]);
        SetAmount(slot, mPrizes[i].amount);
    }
}

void LuckyRoulette::StopCountdown() {
    // The object can be destroyed after the event loop is gone, so the loop is asked for only if
    // there is one. Clearing the id makes a second call harmless.
    if (g_iCountdownTimer && rt::EventLoop::hasCurrent())
        rt::EventLoop::current().clearInterval(g_iCountdownTimer);
    g_iCountdownTimer = 0;
}

void LuckyRoulette::CountdownTick() {
    g_iSpinSeconds -= 1;
    // At zero the start tap is armed and the interval ends, then ShowTime still runs once to put
    // 0:00 on the button.
    if (g_iSpinSeconds <= 0) {
        addStartEvent(true);
        g_iSpinSeconds = 0;
        StopCountdown();
    }
    ShowTime();
}

void LuckyRoulette::ShowTime() {
    auto start = Child("start_mc");
    auto time = start ? std::dynamic_pointer_cast<rt::TextField>(start->getChildByName("time_txt"))
                      : nullptr;
    if (!time) return;
    // Seconds below ten get a leading zero: 65 gives 1:05.
    const int32_t sec = g_iSpinSeconds % 60;
    time->setText(std::to_string(g_iSpinSeconds / 60) + ":" + (sec < 10 ? "0" : "") +
                  std::to_string(sec));
}

void LuckyRoulette::SetIcon(int32_t i, const app::RewardReplies::WheelPrize& mPrize) {
    // The temporary pointer from Wheel() lives until the end of this statement, long enough for
    // the lookup; a missing wheel yields a null icon.
    auto icon = ClipIn(Wheel().get(), "icon_" + std::to_string(i));
    if (!icon) return;
    // A later layout takes away the medal picture of an earlier one.
    icon->removeChildren();
    // Medals share frame 5 and get their picture loaded on top; for other prizes the type itself
    // is the frame label.
    if (mPrize.type == "MEDAL") {
        icon->gotoAndStop(rt::Value(5));
        LoadMedal(i, mPrize.id);
        return;
    }
    try {
        icon->gotoAndStop(rt::Value(mPrize.type));
    } catch (const std::exception& e) {
        // A prize type the editor gave no frame shows the placeholder it has.
        ezPushDebugMeg("Proc == SetIcon : " + mPrize.type + " " + e.what());
    }
}

void LuckyRoulette::LoadMedal(int32_t i, int64_t iID) {
    auto icon = ClipIn(Wheel().get(), "icon_" + std::to_string(i));
    auto paths = ezAs<MobileLobby::LobbyData::LobbyPathList>(ezGetLobbyPathList());
    if (!icon || !paths) return;
    auto pic = std::make_shared<bc::PicLoader>();
    pic->setX(-24);
    pic->setY(-22);
    pic->setScaleX(0.4);
    pic->setScaleY(0.4);
    // The picture joins the icon before loading starts, and removeChildren in SetIcon takes it out
    // again at the next layout.
    icon->addChild(pic);
    const std::string id = std::to_string(iID);
    pic->Load("m" + id, paths->sOrbMedalPic + id + ".png", true, true, true, false, 0, 2, -1);
}

// Shows the amount one digit per clip: 250 picks frame 3 of the x_ clip, then sets num0, num1 and
// num2 to frames 3, 6 and 1, because digit d sits on frame d + 1. The frame is chosen first since
// the num clips are looked up on it.
void LuckyRoulette::SetAmount(int32_t i, int64_t iAmount) {
    auto x = ClipIn(Wheel().get(), "x_" + std::to_string(i));
    if (!x) return;
    const std::string digits = std::to_string(iAmount);
    try {
        // The minus sign would be taken for a digit and give a negative frame, so the catch below
        // handles it with the other misfits by going back to frame 1.
        if (iAmount < 0) throw std::invalid_argument("not a count");
        x->gotoAndStop(rt::Value(static_cast<int32_t>(digits.size())));
        for (size_t j = 0; j < digits.size(); ++j) {
            auto num = ClipIn(x.get(), "num" + std::to_string(j));
            if (!num) throw std::out_of_range("no num" + std::to_string(j));
            num->gotoAndStop(rt::Value(digits[j] - '0' + 1));
        }
    } catch (const std::exception& e) {
        x->gotoAndStop(rt::Value(1));
        ezPushDebugMeg("Proc == SetAmount : slot " + std::to_string(i) + " " + digits + " " +
                       e.what());
    }
}

// ---- the spin ----------------------------------------------------------------------------------

void LuckyRoulette::startGame(const std::string& sType, int64_t iAmount) {
    // Looks for the slot whose type and amount both match, from the last to the first. If slots 2
    // and 6 hold the same prize the wheel stops at 6; with no match the index stays 0.
    g_iWinIndex = 0;
    for (int32_t k = kSlots - 1; k >= 0; --k) {
        if (g_sSlotType[static_cast<size_t>(k)] == sType &&
            g_iSlotAmount[static_cast<size_t>(k)] == iAmount) {
            g_iWinIndex = k;
            break;
        }
    }
    SpinTo(g_iWinIndex);
    addStartEvent(false);
}

void LuckyRoulette::SpinTo(int32_t k) {
    auto wheel = Wheel();
    if (!wheel) return;
    // The target is an absolute angle, so the wheel has to start from 0 to make its full turns.
    // Slot 3 ends at 1800 - 135 = 1665 degrees, which is four turns and 225 degrees.
    wheel->setRotation(0);
    if (auto shine = Child("shing_mc")) shine->gotoAndStop(rt::Value(1));
    rt::TweenOptions opt;
    opt.ease = SpinCurve();
    // A new spin replaces a running one, whose ending then never runs.
    opt.onComplete = [this, alive = lifetime()] {
        // The token tells whether this object still exists when the tween finishes; without the
        // check the callback could use a destroyed object.
        if (!alive.expired()) SpinEnded();
    };
    rt::Tween::to(wheel, kSpinSeconds, {{"rotation", SpinEnd(k)}}, opt);
}

// Arms the taps again, plays the shine, shows the message after one second and puts the shine back
// on its rest frame after three.
void LuckyRoulette::SpinEnded() {
    addStartEvent(true);
    ArmBackground(true);
    auto shine = Child("shing_mc");
    if (shine) shine->gotoAndPlay(rt::Value(2));
    if (!g_sCongratsMsg.empty()) {
        rt::Tween::delayedCall(
            1,
            [this, alive = lifetime()] {
                if (!alive.expired()) ezSetMegBoxStatus(true, "Normal", g_sCongratsMsg, 0);
            },
            {}, this);
    }
    rt::Tween::delayedCall(
        3,
        [this, alive = lifetime()] {
            if (alive.expired()) return;
            if (auto s = Child("shing_mc")) s->gotoAndStop(rt::Value(1));
        },
        {}, this);
}

// ---- taps --------------------------------------------------------------------------------------

void LuckyRoulette::onStartClick(rt::Event&) {
    if (auto msg = Child("msg")) msg->setVisible(false);
    if (auto shell = ezGetMainLoop()) {
        if (!shell->tryCallMethod("send_GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL"))
            ezPushDebugMeg("Proc == onStartClick : No send_GCT2DBA_REQ_LUCKY_WHEEL_SPIN_PL");
    }
    // Disarmed at once so that a second tap cannot ask for another spin while the first is under
    // way.
    addStartEvent(false);
}

void LuckyRoulette::onStartDown(rt::Event&) {
    if (auto start = Child("start_mc")) start->gotoAndStop(rt::Value(2));
}

void LuckyRoulette::onStartUp(rt::Event&) {
    if (auto start = Child("start_mc")) start->gotoAndStop(rt::Value(1));
}

void LuckyRoulette::onBGClick(rt::Event&) {
    // Hides the overlay without releasing it, so the listeners and a running countdown stay in
    // place.
    setVisible(false);
}

void LuckyRoulette::onMsgClick(rt::Event&) {
    if (auto msg = Child("msg")) msg->setVisible(false);
}

// ---- screen fit --------------------------------------------------------------------------------

void LuckyRoulette::RedoScreenFit() {
    g_bFitted = false;
    ScreenFit();
}

void LuckyRoulette::ScreenFit() {
    // The centring below adds to the current position, so a second pass without this flag would
    // shift the wheel again.
    if (g_bFitted) return;
    auto p = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!ezGetMainLoop() || !p) return;
    g_bFitted = true;
    screenFit.Keep({this});
    // The resized screen in the units of the layer the wheel sits in: that layer is already
    // scaled with the client's root, and fitting it to the screen's pixels again would scale the
    // wheel twice, past the screen's edges.
    double layerScale = 1;
    if (const rt::DisplayObject* layer = parent()) {
        const rt::Matrix m = layer->concatenatedMatrix();
        // The length of the matrix's first column is the horizontal scale even if the layer is
        // rotated. A zero length keeps the factor at 1 and avoids a division by zero.
        const double sx = std::hypot(m.a, m.b);
        if (sx > 0) layerScale = sx;
    }
    const double w = p->iMobileResizeW / layerScale;
    const double h = p->iMobileResizeH / layerScale;
    double scale = 1;
    // The tighter side sets the scale and the other is centred: a 1000 x 400 area gives scale 1
    // and moves the wheel right by (1000 - 700) / 2 = 150.
    if (w / kDesignW > h / kDesignH) {
        scale = h / kDesignH;
        if (w > kDesignW * scale) setX(x() + (w - kDesignW * scale) / 2);
    } else {
        scale = w / kDesignW;
        if (h > kDesignH * scale) setY(y() + (h - kDesignH * scale) / 2);
    }
    setScaleX(scale);
    setScaleY(scale);
}

}  // namespace lobby_screens
