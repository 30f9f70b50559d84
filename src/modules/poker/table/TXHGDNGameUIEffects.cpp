// The table layer's social and reward effects: gift flights from the giver's seat to the
// receivers, emotes and speech bubbles over a seat, the treasure raid's soldiers flying into the
// chest, guild-war point badges and the winner's laurel. Everything here is drawn on the layer's
// own clips; what plays by itself (a gift's or an emote's animation) is the package's.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGDNGameUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

constexpr std::string_view kGiftSymbol = "TXHGiftAnimeUI";
constexpr std::string_view kRaiderSymbol = "TXHGRaiderAnime";
constexpr std::string_view kRaiderName = "RaiderAnimation";
constexpr std::string_view kRaiderKey = "raider";
constexpr std::string_view kNoGift = "gn";
constexpr double kEffectScale = 0.66;
// A gift leaves and lands this far right of and below a seat's corner.
constexpr double kGiftOffsetX = 11.4;
constexpr double kGiftOffsetY = 25;
constexpr double kGiftFlySeconds = 0.6;
constexpr double kBubbleStartScale = 0.5;
constexpr double kBubbleGrowSeconds = 1;
constexpr double kBubbleStaySeconds = 4;
constexpr double kBubbleFadeSeconds = 0.3;
// The soldiers' common starting point before the screen fit.
constexpr double kRaiderStartX = 257;
constexpr double kRaiderStartY = 172;
constexpr double kRaiderFirst = 0.1;
constexpr double kRaiderStagger = 0.2;
constexpr double kRaiderArrive = 1.06;
constexpr double kRaiderClear = 3.5;
constexpr double kChestBumpScale = 1.8;
constexpr double kChestBumpSeconds = 0.1;

rt::TweenOptions Options(const void* owner, rt::Ease ease, std::function<void()> done = {},
                         double delay = 0) {
    rt::TweenOptions o;
    o.ease = std::move(ease);
    o.owner = owner;
    o.onComplete = std::move(done);
    o.delay = delay;
    return o;
}

}  // namespace

// ---- gifts -------------------------------------------------------------------------------------

void TXHGDNGameUI::MakeGiftAnime() {
    auto domain = rt::ApplicationDomain::current();
    g_mDomain = domain;
    g_mGiftAnime.clear();
    for (int32_t i = 0; i < g_iGiftAnimeMax; ++i) {
        std::shared_ptr<TXHGiftAnimeUI> holder;
        try {
            holder = std::dynamic_pointer_cast<TXHGiftAnimeUI>(domain->instance(kGiftSymbol));
        } catch (const std::exception& e) {
            DebugMsg("Proc == MakeGiftAnime Error : " + std::string(e.what()));
        }
        if (holder) {
            holder->setName("GiftAnime" + std::to_string(i) + "_mc");
            holder->setScaleX(kEffectScale);
            holder->setScaleY(kEffectScale);
            holder->setMouseEnabled(false);
            holder->setMouseChildren(false);
            ShowLabel(*holder, std::string(kNoGift));
        }
        // The list keeps its eight places, so target j always has holder j.
        g_mGiftAnime.push_back(holder);
    }
}

void TXHGDNGameUI::ResetGiftAnime(bool bOffLayer) {
    for (const auto& holder : g_mGiftAnime) {
        if (!holder) continue;
        rt::Tween::killTweensOf(holder.get());
        ShowLabel(*holder, std::string(kNoGift));
        if (bOffLayer && holder->parent()) holder->parent()->removeChild(holder.get());
    }
}

void TXHGDNGameUI::SetGiftAnime(bool bShow, const rt::Json& mGift) {
    try {
        auto layer = Clip("GiftAnimeLayer_mc");
        if (!bShow) {
            ResetGiftAnime(true);
            if (layer) layer->setVisible(false);
            return;
        }
        if (!mGift.is_object()) return;
        // The controller's record: a field it lacks is a failure, never seat 0 or gift 0.
        OrbAPI::PacketReader r = OrbAPI::PacketReader::Strict(mGift, "gift");
        const rt::Json& list = r.Array("iTargetIndex");
        if (list.empty()) return;
        const int32_t source = r.Int32("iSourceIndex");
        const std::string label =
            "g" + std::to_string(r.Int("iGiftType")) + "_" + std::to_string(r.Int("iGiftNo"));
        // Everything is checked before any holder moves: a bad record draws nothing.
        auto corner = [this](int32_t i) {
            auto seat = ValidIndex(i) ? Seat(i) : nullptr;
            if (!seat) throw std::runtime_error("no seat " + std::to_string(i));
            return Point{seat->x() + kGiftOffsetX, seat->y() + kGiftOffsetY};
        };
        const Point from = corner(source);
        std::vector<Point> to;
        for (const rt::Json& t : list) {
            if (to.size() >= g_mGiftAnime.size()) break;  // a table has at most eight others
            if (!t.is_number_integer()) throw std::runtime_error("a target is no show index");
            to.push_back(corner(static_cast<int32_t>(t.get<int64_t>())));
        }
        if (!layer) throw std::runtime_error("no GiftAnimeLayer_mc");
        ResetGiftAnime(false);
        layer->setVisible(false);
        for (size_t j = 0; j < to.size(); ++j) {
            const auto& holder = g_mGiftAnime[j];
            if (!holder) continue;
            if (!holder->hasLabel(label)) throw std::runtime_error("no gift picture " + label);
            if (holder->parent() != layer.get()) layer->addChild(holder);
            holder->gotoAndStop(rt::Value(label));
            holder->setX(from[0]);
            holder->setY(from[1]);
            rt::Tween::to(holder, kGiftFlySeconds, {{"x", to[j][0]}, {"y", to[j][1]}},
                          Options(ezOwnerKey(), rt::Ease::linear()));
        }
        layer->setVisible(true);
    } catch (const std::exception& e) {
        DebugMsg("Proc == SetGiftAnime Error : " + std::string(e.what()));
    }
}

// ---- emotes and speech bubbles -----------------------------------------------------------------

void TXHGDNGameUI::ShowMoodEffect(int32_t iIndex, int32_t iMood) {
    auto anime = ValidIndex(iIndex) ? SeatAnime(iIndex) : nullptr;
    auto holder = anime ? anime->childAs<rt::MovieClip>("MoodEff_mc") : nullptr;
    if (!holder) {
        DebugMsg("Proc == ShowMoodEffect Error : No Seat " + std::to_string(iIndex));
        return;
    }
    if (iMood < 0) {
        holder->gotoAndStop(rt::Value(int64_t{1}));
        return;
    }
    ShowLabel(*holder, "m" + std::to_string(iMood));
}

void TXHGDNGameUI::ShowMoodMessage(int32_t iIndex, const std::string& sMsg) {
    auto anime = ValidIndex(iIndex) ? SeatAnime(iIndex) : nullptr;
    auto bubble = anime ? anime->childAs<rt::MovieClip>("MoodMsg_mc") : nullptr;
    if (!bubble) {
        DebugMsg("Proc == ShowMoodMessage Error : No Seat " + std::to_string(iIndex));
        return;
    }
    rt::Tween::killTweensOf(bubble.get());
    if (sMsg.empty()) {
        bubble->setVisible(false);
        return;
    }
    bubble->setScaleX(kBubbleStartScale);
    bubble->setScaleY(kBubbleStartScale);
    bubble->setAlpha(1);
    if (auto txt = bubble->childAs<rt::TextField>("Msg_txt")) txt->setText(sMsg);
    bubble->setVisible(true);
    rt::Tween::to(bubble, kBubbleGrowSeconds, {{"scaleX", 1}, {"scaleY", 1}},
                  Options(ezOwnerKey(), rt::Ease::elastic(rt::EaseKind::Out)));
    std::weak_ptr<rt::MovieClip> held = bubble;
    rt::Tween::to(bubble, kBubbleFadeSeconds, {{"alpha", 0}},
                  Options(ezOwnerKey(), rt::Ease::linear(),
                          [held] {
                              if (auto b = held.lock()) b->setVisible(false);
                          },
                          kBubbleStaySeconds));
}

// ---- the treasure raid -------------------------------------------------------------------------

int32_t TXHGDNGameUI::CountDisplayRaider(int64_t iCount) {
    switch (iCount) {
        case 2: return 2;
        case 5: return 3;
        case 10: return 4;
        case 15: return 5;
        case 40: return 6;
        default: return 1;
    }
}

std::shared_ptr<rt::DisplayObject> TXHGDNGameUI::RaiderChestBtn() const {
    auto* owner = parent();
    return owner ? owner->child("DownUI_mc.Raiderfun_mc.Chest_btn") : nullptr;
}

void TXHGDNGameUI::SetRaiderAnimeStatus() {
    const int64_t count = g_mTXHParam ? g_mTXHParam->iPlayerRaiderCountForAnime : 0;
    // No soldier flies for no count (nor for a count below none).
    if (count <= 0) return;
    if (g_iRaiderAnimeCount > 0) StopRaiderAnime();
    if (auto btn = RaiderChestBtn()) btn->setVisible(false);
    if (auto chest = Clip("ChestAnime_mc")) chest->setVisible(true);
    const int32_t n = CountDisplayRaider(count);
    g_iRaiderAnimeCount = n;
    std::weak_ptr<const void> alive = lifetime();
    auto later = [this, alive](double seconds, std::function<void()> fn) {
        rt::Tween::delayedCall(
            seconds,
            [alive, fn = std::move(fn)] {
                if (!alive.expired()) fn();
            },
            rt::CallKey{this, std::string(kRaiderKey)}, ezOwnerKey());
    };
    later(kRaiderFirst, [this] { Report(10, 10); });
    for (int32_t k = 0; k < n; ++k) {
        later(kRaiderFirst + kRaiderStagger * k, [this, k] { RaiderAnimeDisplay(k); });
        later(kRaiderArrive + kRaiderStagger * k, [this] { RaiderAnimeEnd(); });
    }
    later(kRaiderClear, [this, n] { RaiderAnimeClear(n); });
}

void TXHGDNGameUI::RaiderAnimeDisplay(int32_t iIndex) {
    auto layer = Clip("RaiderAnimeLayer_mc");
    auto domain = g_mDomain.lock();
    if (!layer || !domain) {
        DebugMsg("Proc == RaiderAnimeDisplay Error : No Layer");
        return;
    }
    std::shared_ptr<rt::MovieClip> raider;
    try {
        raider = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kRaiderSymbol));
    } catch (const std::exception& e) {
        DebugMsg("Proc == RaiderAnimeDisplay Error : " + std::string(e.what()));
    }
    if (!raider) return;
    const double fixX = g_iRaiderLocationfix.size() > 0 ? g_iRaiderLocationfix[0] : 0;
    const double fixY = g_iRaiderLocationfix.size() > 1 ? g_iRaiderLocationfix[1] : 0;
    raider->setName(std::string(kRaiderName) + std::to_string(iIndex));
    raider->setScaleX(kEffectScale);
    raider->setScaleY(kEffectScale);
    raider->setX(kRaiderStartX - fixX);
    raider->setY(kRaiderStartY + 2 * fixY);
    raider->setMouseEnabled(false);
    raider->setMouseChildren(false);
    layer->addChild(raider);
}

void TXHGDNGameUI::RaiderAnimeEnd() {
    Report(10, 11);
    auto chest = Clip("ChestAnime_mc");
    if (!chest) return;
    rt::Tween::killTweensOf(chest.get());
    std::weak_ptr<rt::MovieClip> held = chest;
    const void* owner = ezOwnerKey();
    const rt::Ease strongIn = rt::Ease::of(rt::EaseFamily::Quint, rt::EaseKind::In);
    rt::Tween::to(chest, kChestBumpSeconds, {{"scaleX", kChestBumpScale}, {"scaleY", kChestBumpScale}},
                  Options(owner, strongIn, [held, owner, strongIn] {
                      if (auto c = held.lock())
                          rt::Tween::to(c, kChestBumpSeconds, {{"scaleX", 1}, {"scaleY", 1}},
                                        Options(owner, strongIn));
                  }));
}

void TXHGDNGameUI::RaiderAnimeClear(int32_t iCount) {
    if (auto layer = Clip("RaiderAnimeLayer_mc")) {
        for (int32_t k = 0; k < iCount; ++k) {
            if (auto raider = layer->child(std::string(kRaiderName) + std::to_string(k)))
                layer->removeChild(raider.get());
        }
    }
    g_iRaiderAnimeCount = 0;
    ezHackClearMemory();
    if (auto chest = Clip("ChestAnime_mc")) chest->setVisible(false);
    if (auto btn = RaiderChestBtn()) btn->setVisible(true);
}

void TXHGDNGameUI::StopRaiderAnime() {
    rt::Tween::killDelayedCallsTo(rt::CallKey{this, std::string(kRaiderKey)});
    if (auto layer = Clip("RaiderAnimeLayer_mc")) {
        while (layer->numChildren() > 0) layer->removeChild(layer->getChildAt(0).get());
    }
    if (auto chest = Clip("ChestAnime_mc")) {
        rt::Tween::killTweensOf(chest.get());
        chest->setScaleX(1);
        chest->setScaleY(1);
        chest->setVisible(false);
    }
    if (g_iRaiderAnimeCount > 0) {
        if (auto btn = RaiderChestBtn()) btn->setVisible(true);
    }
    g_iRaiderAnimeCount = 0;
}

// ---- guild-war points and laurels --------------------------------------------------------------

void TXHGDNGameUI::SetPlayerGuildWarPoint(int32_t iIndex, int64_t iPoint, bool bPop) {
    auto anime = ValidIndex(iIndex) ? SeatAnime(iIndex) : nullptr;
    // Only guild-war tables keep the badge.
    auto badge = anime ? anime->childAs<rt::MovieClip>("GuildPoint_mc") : nullptr;
    if (!badge) return;
    rt::Tween::killTweensOf(badge.get());
    if (iPoint < 0) {
        badge->setVisible(false);
        return;
    }
    if (auto txt = badge->childAs<rt::TextField>("Point_txt")) txt->setText(std::to_string(iPoint));
    const double start = bPop && iPoint > 0 ? kBubbleStartScale : 1;
    badge->setScaleX(start);
    badge->setScaleY(start);
    if (start != 1)
        rt::Tween::to(badge, kBubbleGrowSeconds, {{"scaleX", 1}, {"scaleY", 1}},
                      Options(ezOwnerKey(), rt::Ease::elastic(rt::EaseKind::Out)));
    badge->setVisible(true);
}

void TXHGDNGameUI::SetPlayerLaurelEffect(bool bOn, int32_t iIndex) {
    auto anime = ValidIndex(iIndex) ? SeatAnime(iIndex) : nullptr;
    auto laurel = anime ? anime->childAs<rt::MovieClip>("WinLaurel_mc") : nullptr;
    if (!laurel) {
        DebugMsg("Proc == SetPlayerLaurelEffect Error : No Seat " + std::to_string(iIndex));
        return;
    }
    if (!bOn) {
        laurel->gotoAndStop(rt::Value(int64_t{1}));
    } else if (laurel->currentFrame() == 1) {
        // A laurel already running carries on.
        laurel->gotoAndPlay(rt::Value(int64_t{2}));
    }
    laurel->setVisible(bOn);
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGDNGameUI::BindEffectMembers(rt::ClassBinder<TXHGDNGameUI>& b) {
    using C = TXHGDNGameUI;
    const rt::Value none;
    b.method("SetGiftAnime", &C::SetGiftAnime, {none})
        .method("ShowMoodEffect", &C::ShowMoodEffect)
        .method("ShowMoodMessage", &C::ShowMoodMessage)
        .method("SetRaiderAnimeStatus", &C::SetRaiderAnimeStatus)
        .method("SetPlayerGuildWarPoint", &C::SetPlayerGuildWarPoint, {true})
        .method("SetPlayerLaurelEffect", &C::SetPlayerLaurelEffect)
        .field("g_iRaiderLocationfix", &C::g_iRaiderLocationfix);
}

}  // namespace modules::poker
