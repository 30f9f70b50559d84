#include "testkit/Liveness.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "app/MainInfo.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace testkit {
namespace {

// What a tap on a phone fires: a control listens to at least one of them.
constexpr std::array<std::string_view, 3> kTapEvents = {
    rt::MouseEvent::CLICK, rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP};

// A player sees nothing below this: a control faded this far out (and not fading) is not on the
// screen.
constexpr double kSeenAlpha = 0.05;

// The shell's own layers and views by their member names: most have no display name.
std::string ShellMemberName(const app::Main& m, const rt::DisplayObject& o) {
    const std::pair<const rt::DisplayObject*, const char*> members[] = {
        {&m, "Main"},
        {m.g_mMainLayer_mc.get(), "g_mMainLayer_mc"},
        {m.g_mMainMaskLayer_mc.get(), "g_mMainMaskLayer_mc"},
        {m.g_mGiftLayer_mc.get(), "g_mGiftLayer_mc"},
        {m.g_mRTMsgLayer_mc.get(), "g_mRTMsgLayer_mc"},
        {m.g_mLoadingLayer_mc.get(), "g_mLoadingLayer_mc"},
        {m.g_mMsgBoxLayer_mc.get(), "g_mMsgBoxLayer_mc"},
        {m.g_mDebugLayer_mc.get(), "g_mDebugLayer_mc"},
        {m.g_mLoading_mc.get(), "g_mLoading_mc"},
        {m.g_mLoading2_mc.get(), "g_mLoading2_mc"},
        {m.g_mMsgBoxUI_mc.get(), "g_mMsgBoxUI_mc"},
        {m.g_mOpeningUI_mc.get(), "g_mOpeningUI_mc"},
        {m.g_mLobbyMask_mc.get(), "g_mLobbyMask_mc"},
        {m.g_mRTMsgUI_mc.get(), "g_mRTMsgUI_mc"},
        {m.g_FriendGift.get(), "g_FriendGift"},
        {m.g_DailyCheckin_mc.get(), "g_DailyCheckin_mc"},
        {m.g_DayMissionUI.get(), "g_DayMissionUI"},
        {m.g_mGuildChat_mc.get(), "g_mGuildChat_mc"},
        {m.g_GiftList_mc.get(), "g_GiftList_mc"},
        {m.g_LuckyRoulette.get(), "g_LuckyRoulette"},
        {m.g_CustomerUI.get(), "g_CustomerUI"},
        {m.g_mSocialTalkUI_main.get(), "g_mSocialTalkUI_main"},
        {m.g_mLoginUI_mc.get(), "g_mLoginUI_mc"},
        {m.g_mLobbyUI_mc.get(), "g_mLobbyUI_mc"},
        {m.g_mPatchUI_mc.get(), "g_mPatchUI_mc"},
    };
    for (const auto& [object, name] : members)
        if (object == &o) return name;
    return {};
}

std::string NameOf(const app::Main& shell, const rt::DisplayObject& o) {
    std::string name = ShellMemberName(shell, o);
    if (name.empty()) name = o.name().empty() ? std::string("(unnamed)") : o.name();
    return name + " (" + std::string(o.className()) + ")";
}

// The object's place from the stage down: "Main/g_mMainLayer_mc/MobileLobbyUI/Close_btn".
std::string PathOf(const app::Main& shell, const rt::DisplayObject& o) {
    std::vector<const rt::DisplayObject*> chain;
    for (const rt::DisplayObject* p = &o; p && p != p->stage(); p = p->parent()) chain.push_back(p);
    std::string out;
    for (size_t i = chain.size(); i-- > 0;) {
        if (!out.empty()) out += "/";
        std::string name = ShellMemberName(shell, *chain[i]);
        if (name.empty()) name = chain[i]->name();
        out += name.empty() ? std::string(chain[i]->className()) : name;
    }
    return out;
}

bool ShownAlongChain(const rt::DisplayObject& o, const rt::Stage& stage) {
    double alpha = 1;
    const rt::DisplayObject* p = &o;
    for (; p && p != &stage; p = p->parent()) {
        if (!p->visible() || p->isMask()) return false;
        // A fade under way (a box just shown fades in) is what the player is about to see.
        if (!rt::Tween::isTweening(p)) alpha *= p->alpha();
    }
    return p == &stage && alpha >= kSeenAlpha;
}

bool ListensForTaps(const rt::DisplayObject& o) {
    if (!o.isInteractive()) return false;
    const auto& io = static_cast<const rt::InteractiveObject&>(o);
    if (!io.mouseEnabled()) return false;
    if (auto* button = dynamic_cast<const rt::SimpleButton*>(&o); button && !button->enabled())
        return false;
    // Every text field listens to its own clicks for its links: a shown text is no control
    // unless the player can type into it, it holds a link, or someone else listens to it.
    if (auto* field = dynamic_cast<const rt::TextField*>(&o)) {
        if (field->type() == rt::TextFieldType::INPUT) return true;
        for (std::string_view type : kTapEvents)
            if (o.hasEventListenerBesides(type, static_cast<const void*>(field))) return true;
        return field->htmlText().find("event:") != std::string::npos;
    }
    for (std::string_view type : kTapEvents)
        if (o.hasEventListener(type)) return true;
    return false;
}

bool IsWithin(const rt::DisplayObject* o, const rt::DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A point of the control, in stage coordinates, where the stage's hit test reaches it; the
// centre first, then points around it (a ring-shaped button is not hit at its centre).
std::optional<rt::Point> ReachedAt(const rt::DisplayObject& control, rt::Stage& stage) {
    // Only the part on the stage can be touched: a window whose list runs far past the stage's
    // edge is sampled where the player sees it.
    const rt::Rectangle screen{0, 0, static_cast<double>(stage.stageWidth()),
                               static_cast<double>(stage.stageHeight())};
    const rt::Rectangle r = control.getBounds(nullptr).intersection(screen);
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    static constexpr std::array<std::array<double, 2>, 9> kPlaces = {{{0.5, 0.5},
                                                                      {0.25, 0.25},
                                                                      {0.75, 0.25},
                                                                      {0.25, 0.75},
                                                                      {0.75, 0.75},
                                                                      {0.5, 0.25},
                                                                      {0.5, 0.75},
                                                                      {0.25, 0.5},
                                                                      {0.75, 0.5}}};
    for (const auto& [fx, fy] : kPlaces) {
        const rt::Point p{r.x + r.width * fx, r.y + r.height * fy};
        if (p.x < 0 || p.y < 0 || p.x >= stage.stageWidth() || p.y >= stage.stageHeight()) continue;
        if (IsWithin(stage.hitTarget(p.x, p.y), control)) return p;
    }
    return std::nullopt;
}

// The first control under `top` a tap can reach, depth first from the top of the drawing order.
const rt::DisplayObject* FindReachable(const rt::DisplayObject& top, rt::Stage& stage) {
    if (!top.visible()) return nullptr;
    if (top.isContainer()) {
        const auto& kids = static_cast<const rt::DisplayObjectContainer&>(top).children();
        // A snapshot: a bounds query never changes the list, but a listener could.
        const std::vector<std::shared_ptr<rt::DisplayObject>> snapshot = kids;
        for (size_t i = snapshot.size(); i-- > 0;)
            if (const auto* found = FindReachable(*snapshot[i], stage)) return found;
    }
    if (ListensForTaps(top) && ShownAlongChain(top, stage) && ReachedAt(top, stage)) return &top;
    return nullptr;
}

// Every reachable control under `top`, top of the drawing order first.
void CollectReachable(const std::shared_ptr<rt::DisplayObject>& top, rt::Stage& stage,
                      std::vector<std::shared_ptr<rt::DisplayObject>>& out) {
    if (!top->visible()) return;
    if (top->isContainer()) {
        const std::vector<std::shared_ptr<rt::DisplayObject>> snapshot =
            static_cast<const rt::DisplayObjectContainer&>(*top).children();
        for (size_t i = snapshot.size(); i-- > 0;) CollectReachable(snapshot[i], stage, out);
    }
    if (ListensForTaps(*top) && ShownAlongChain(*top, stage) && ReachedAt(*top, stage))
        out.push_back(top);
}

bool OnStage(const std::shared_ptr<rt::DisplayObject>& o, const rt::Stage& stage) {
    return o && o->stage() == &stage && ShownAlongChain(*o, stage);
}

// The screen object of the shell's work, or null.
std::shared_ptr<rt::DisplayObject> ShownScreen(app::Main& shell) {
    const std::string& work = shell.bc_g_mGCTParam->sNowWorkName;
    if (work == "LoginUI") return shell.g_mLoginUI_mc;
    if (work == "PatchUI") return shell.g_mPatchUI_mc;
    if (work == "LobbyUI" || work == "BackLobbyUI" || work == "PatchBackLobbyUI")
        return shell.g_mLobbyUI_mc;
    if (work == "GameUI") {
        auto table = shell.TableControl();
        // The controller sits inside its module root: the root is what the stage shows.
        while (table && table->parent() && table->parent() != shell.g_mMainLayer_mc.get() &&
               table->parent() != table->stage())
            table = table->parent()->shared_from_this();
        return table;
    }
    return nullptr;
}

// What the player sees, as a text to compare before and after the back key: the work, the
// loading page, the box, and every shown object's place and frame-independent look.
void Describe(const rt::DisplayObject& o, std::string& out, int depth) {
    if (!o.visible() || depth > 24) return;
    out += o.name();
    out += o.alpha() > 0 ? "+" : "0";
    if (o.isContainer()) {
        out += "[";
        for (const auto& k : static_cast<const rt::DisplayObjectContainer&>(o).children())
            Describe(*k, out, depth + 1);
        out += "]";
    }
    out += ";";
}

std::string ScreenState(app::Main& shell, const rt::Stage& stage) {
    const auto& p = *shell.bc_g_mGCTParam;
    std::string out = p.sNowWorkName + "|" + std::to_string(p.iLoadingStatus) + "|" +
                      (shell.g_mMainInfo->bOpenLine ? "line" : "") + "|";
    Describe(stage, out, 0);
    return out;
}

std::string CoverAtCentre(const app::Main& shell, rt::Stage& stage) {
    const double cx = stage.stageWidth() / 2.0;
    const double cy = stage.stageHeight() / 2.0;
    const rt::DisplayObject* hit = stage.hitTarget(cx, cy);
    if (!hit) return "nothing takes a touch at the stage's centre";
    std::string out =
        "at the stage's centre a touch reaches " + PathOf(shell, *hit) + ", covered by";
    for (const rt::DisplayObject* o = hit; o && o != &stage; o = o->parent()) {
        out += " " + NameOf(shell, *o);
        if (o->alpha() <= 0) out += " at alpha 0";
    }
    return out;
}

// The social-talk module, while its window is shown with its spinner over it, or null.
const modules::socialtalk::LbSocialTalkUI* TalkWaiting(const app::Main& shell,
                                                       const rt::Stage& stage) {
    const auto* talk =
        dynamic_cast<const modules::socialtalk::LbSocialTalkUI*>(shell.g_mSocialTalkUI_main.get());
    if (!talk || !talk->g_mcTalkMain || !ShownAlongChain(*talk->g_mcTalkMain, stage))
        return nullptr;
    return talk->SpinnerShown() ? talk : nullptr;
}

// The ways on that need no key: a box's button, a control of the screen or the overlays, or a
// loading page a watch will end.
Liveness WithoutKeys(app::Main& shell, rt::Stage& stage) {
    Liveness out;
    const auto& p = *shell.bc_g_mGCTParam;
    const std::string& work = p.sNowWorkName;
    if (const auto box = shell.g_mMsgBoxUI_mc; OnStage(box, stage)) {
        if (const auto* button = FindReachable(*box, stage)) {
            out.canAct = true;
            out.how = "a message box with its button " + NameOf(shell, *button);
            out.control = std::const_pointer_cast<rt::DisplayObject>(button->shared_from_this());
            return out;
        }
    }
    // Under a shown loading page or box nothing is reached anyway: the hit test says so.
    if (auto screen = ShownScreen(shell); screen && OnStage(screen, stage)) {
        if (const auto* control = FindReachable(*screen, stage)) {
            out.canAct = true;
            out.how = "the control " + PathOf(shell, *control) + " of " + work;
            out.control = std::const_pointer_cast<rt::DisplayObject>(control->shared_from_this());
            return out;
        }
    }
    // The overlays over every screen: banners and the guild chat, the gift layer's panels, and
    // the social-talk module's icon and window.
    const std::shared_ptr<rt::DisplayObject> overlays[] = {
        shell.g_mRTMsgLayer_mc, shell.g_mGiftLayer_mc, shell.g_mSocialTalkUI_main};
    for (const auto& overlay : overlays) {
        if (!OnStage(overlay, stage)) continue;
        if (const auto* control = FindReachable(*overlay, stage)) {
            out.canAct = true;
            out.how = "the control " + PathOf(shell, *control) + " over " + work;
            out.control = std::const_pointer_cast<rt::DisplayObject>(control->shared_from_this());
            return out;
        }
    }
    // A request of the social-talk window waits behind its spinner: the window's own time-out
    // hides it, as a core watch ends a loading page.
    if (const auto* talk = TalkWaiting(shell, stage); talk && talk->SpinnerTimeOutPending()) {
        out.canAct = true;
        out.how = "the social talk window's spinner ends with its time-out";
        return out;
    }
    if (p.iLoadingStatus > 1) {
        if (shell.bcWatchArmed()) {
            out.canAct = true;
            out.how = "the loading page ends with the core's watch";
        } else if (shell.g_mMainInfo->iCheckProcTimeoutID != 0) {
            out.canAct = true;
            out.how = "the loading page ends with the shell's load time-out";
        }
    }
    return out;
}

}  // namespace

bool TouchControl(rt::Stage& stage, const rt::DisplayObject& control) {
    if (!ShownAlongChain(control, stage)) return false;
    const std::optional<rt::Point> at = ReachedAt(control, stage);
    if (!at) return false;
    stage.touchBegin(0, at->x, at->y);
    stage.touchEnd(0, at->x, at->y);
    return true;
}

std::vector<ReachableControl> ReachableControls(const app::Main& shell, rt::Stage& stage) {
    std::vector<std::shared_ptr<rt::DisplayObject>> found;
    const std::vector<std::shared_ptr<rt::DisplayObject>> layers = stage.children();
    for (size_t i = layers.size(); i-- > 0;) CollectReachable(layers[i], stage, found);
    std::vector<ReachableControl> out;
    out.reserve(found.size());
    for (auto& control : found) out.push_back({control, PathOf(shell, *control)});
    return out;
}

Liveness CheckLiveness(app::Main& shell, rt::Stage& stage, bool bPressBackKey) {
    Liveness out = WithoutKeys(shell, stage);
    if (out.canAct) return out;
    const auto& p = *shell.bc_g_mGCTParam;
    // Read before the key: what the dead end was, not what the key made of it.
    std::string why =
        "dead end on " + (p.sNowWorkName.empty() ? std::string("no work") : p.sNowWorkName);
    if (auto screen = ShownScreen(shell)) {
        why += " (screen " + NameOf(shell, *screen) +
               (OnStage(screen, stage) ? "" : ", not shown on the stage") + ")";
    } else {
        why += " (no screen of its own)";
    }
    if (p.iLoadingStatus > 1) {
        why += "; loading page " + std::to_string(p.iLoadingStatus) +
               " is shown and no watch or time-out will end it";
    }
    if (OnStage(shell.g_mMsgBoxUI_mc, stage))
        why += "; a message box is shown without a button a touch reaches";
    if (TalkWaiting(shell, stage))
        why += "; the social talk window shows its spinner and no time-out will end it";
    why += "; " + CoverAtCentre(shell, stage);

    if (!bPressBackKey) {
        out.why = why + "; the back key was not tried";
        return out;
    }
    // The last resort changes what it finds: the back key, pressed once as a player would (past
    // its repeat guard), counts when it changes the screen to one the player can act on.
    const std::string before = ScreenState(shell, stage);
    shell.g_mMainInfo->iBackKeyCDT1 = -shell.g_mMainInfo->iBackKeyCDTMax - 1000000;
    stage.keyDown(rt::Keyboard::BACK);
    if (ScreenState(shell, stage) != before) {
        Liveness after = WithoutKeys(shell, stage);
        if (after.canAct) {
            out.canAct = true;
            out.how = "the back key leads to " + after.how;
            out.control = after.control;
            return out;
        }
        out.why = why + "; the back key changes the screen to another dead end";
        return out;
    }
    out.why = why + "; the back key changes nothing";
    return out;
}

}  // namespace testkit
