// The candidate cards, their choice markers and dimming, and the choice's countdown.
#include "modules/poker/table/TXHGSelectCardUI.h"

#include <algorithm>

#include "modules/poker/table/CardCodes.h"
#include "modules/poker/table/GameAPI/TXHGTimerControl.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGSelectCardUI", TXHGSelectCardUI);

namespace {

// Card(2) gives "Card2_mc"; onCardClick goes through the same names to find k from a touched clip.
std::string Card(int32_t k) { return "Card" + std::to_string(k) + "_mc"; }

}  // namespace

TXHGSelectCardUI::TXHGSelectCardUI() {
    // Read before any touch can raise a card, since onCardClick compares y with it to tell resting
    // cards from raised ones. The first card's y serves for all four; without that clip it stays
    // 0.
    if (auto c = child("Card0_mc")) g_iCardDefPosY = c->y();
    // Markers, text and animation are kept from taking touches meant for the cards.
    for (std::string_view n : {"Select0_mc", "Select1_mc", "Time_txt", "Anime_mc"}) {
        if (auto c = childAs<rt::InteractiveObject>(n)) c->setMouseEnabled(false);
        if (auto c = childAs<rt::DisplayObjectContainer>(n)) c->setMouseChildren(false);
    }
    for (int32_t k = 0; k < g_iCardsMax; ++k)
        if (auto c = childAs<rt::MovieClip>(Card(k))) c->setMouseChildren(false);
    g_mTimerControl = std::make_unique<TXHGTimerControl>(
        [this](const std::string& s) { ezPushDebugMeg(s + ezUITag()); }, nullptr, Owner());
}

// Defined here because the header only forward-declares TXHGTimerControl, and unique_ptr needs the
// complete type to delete it.
TXHGSelectCardUI::~TXHGSelectCardUI() = default;

void TXHGSelectCardUI::bindMembers(rt::ClassBinder<TXHGSelectCardUI>& b) {
    b.method("SetUIStatus", &TXHGSelectCardUI::SetUIStatus, {rt::Json(), rt::Value()});
}

// Opening while already open is allowed for: the lists and callback are replaced, and ArmCard
// skips clips that already listen. Closing leaves the lists and callback in place until the next
// opening replaces them.
void TXHGSelectCardUI::SetUIStatus(bool bShow, const rt::Json& mInfo, rt::Value mFun) {
    if (!bShow) {
        for (std::string_view n : {"Select0_mc", "Select1_mc"})
            if (auto c = child(n)) c->setVisible(false);
        if (auto a = childAs<rt::MovieClip>("Anime_mc")) a->gotoAndStop(rt::Value(1));
        ArmCards(false);
        if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
        setVisible(false);
        return;
    }
    // Only real cards are offered: a code outside the deck could be chosen and sent back.
    std::vector<std::string> cards;
    if (mInfo.is_object() && mInfo.contains("mCards") && mInfo["mCards"].is_array()) {
        for (const auto& c : mInfo["mCards"]) {
            // A code sent as a JSON number becomes its digits, so 12 is tested as "12".
            const std::string code = c.is_string() ? c.get<std::string>() : c.dump();
            // Refused codes leave no gap: if only the second of four is refused, the others fill
            // clips 0 to 2 and clip 3 is hidden.
            if (IsCardCode(code)) {
                cards.push_back(code);
            } else {
                ezPushDebugMeg(NotACardLine("Proc == SetUIStatus", code) + ezUITag());
            }
        }
    }
    const int64_t iTime = mInfo.is_object() && mInfo.contains("iTime") &&
                                  mInfo["iTime"].is_number_integer()
                              ? mInfo["iTime"].get<int64_t>()
                              : 0;
    if (auto a = childAs<rt::MovieClip>("Anime_mc")) a->gotoAndStop(rt::Value(1));
    for (std::string_view n : {"Select0_mc", "Select1_mc"})
        if (auto c = child(n)) c->setVisible(false);
    setVisible(true);
    g_mBtnProc = mFun.toCallback();
    g_mAllCards = std::move(cards);
    g_mSelectCards.clear();
    for (int32_t k = 0; k < g_iCardsMax; ++k) {
        auto card = childAs<rt::MovieClip>(Card(k));
        if (!card) continue;
        // The last choice may have left this clip dimmed or raised, so both are undone even if it
        // gets no card now.
        if (auto mask = card->childAs<rt::MovieClip>("Mask_mc")) mask->gotoAndStop(rt::Value(1));
        card->setY(g_iCardDefPosY);
        // Fewer candidates than clips: the extra clips stay out of the choice.
        const bool has = static_cast<size_t>(k) < g_mAllCards.size();
        card->setVisible(has);
        if (has) {
            const std::string& code = g_mAllCards[static_cast<size_t>(k)];
            // A valid code can still lack a frame label in this clip. It then shows frame 1 and is
            // logged, but can be chosen like the others.
            if (card->hasLabel(code)) {
                card->gotoAndStop(rt::Value(code));
            } else {
                card->gotoAndStop(rt::Value(1));
                ezPushDebugMeg("Proc == SetUIStatus Error : No Card " + code + ezUITag());
            }
        }
        ArmCard(k, has);
    }
    if (auto t = childAs<rt::TextField>("Time_txt")) t->setText(std::to_string(iTime));
    // Both callbacks capture this, so the timer must be stopped before the panel goes; closing and
    // DisposeUI do that.
    if (g_mTimerControl)
        g_mTimerControl->SetTimerStatus(
            true, static_cast<double>(iTime), 0, 1, [this](const rt::Json& m) { onTick(m); },
            [this](const rt::Json&) { Finish(true); });
}

void TXHGSelectCardUI::ArmCards(bool bOn) {
    for (int32_t k = 0; k < g_iCardsMax; ++k) ArmCard(k, bOn);
}

void TXHGSelectCardUI::ArmCard(int32_t k, bool bOn) {
    auto card = childAs<rt::MovieClip>(Card(k));
    // g_mArmed mirrors the registered listeners, so repeated calls neither add nor remove one
    // twice. A missing clip returns before its flag changes. k must be 0 to 3, as the index isn't
    // checked.
    if (!card || g_mArmed[static_cast<size_t>(k)] == bOn) return;
    g_mArmed[static_cast<size_t>(k)] = bOn;
    ezSetUIMCListen(bOn, *card, rt::MouseEvent::CLICK,
                    rt::Listener(this, &TXHGSelectCardUI::onCardClick), true);
}

void TXHGSelectCardUI::onCardClick(rt::Event& e) {
    auto* card = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    // Once two cards are chosen, further touches do nothing, so a complete choice can't be taken
    // back.
    if (!card || g_mSelectCards.size() >= static_cast<size_t>(g_iSelectCardsMax)) return;
    int32_t k = -1;
    for (int32_t i = 0; i < g_iCardsMax; ++i)
        if (card->name() == Card(i)) k = i;
    if (k < 0 || static_cast<size_t>(k) >= g_mAllCards.size()) return;
    const std::string& code = g_mAllCards[static_cast<size_t>(k)];
    // The height is the card's state. Both heights are computed from g_iCardDefPosY, so the exact
    // comparison holds: with a rest y of 200, one touch moves the card to 190 and adds its code,
    // the next returns it to 200 and removes the code.
    if (card->y() == g_iCardDefPosY) {
        card->setY(g_iCardDefPosY - 10);
        g_mSelectCards.push_back(code);
    } else {
        card->setY(g_iCardDefPosY);
        auto it = std::find(g_mSelectCards.begin(), g_mSelectCards.end(), code);
        if (it != g_mSelectCards.end()) g_mSelectCards.erase(it);
    }
    // Drawn before any report, because the callback may close or reopen the panel.
    RedrawChoice();
    if (g_mSelectCards.size() == static_cast<size_t>(g_iSelectCardsMax)) {
        Finish(false);
    } else {
        Report(0, 0, rt::Json::object());
    }
}

// Works out markers and dimming afresh from g_mSelectCards, so lowering a card needs no undo step
// of its own.
void TXHGSelectCardUI::RedrawChoice() {
    std::vector<std::shared_ptr<rt::DisplayObject>> markers = {child("Select0_mc"),
                                                                child("Select1_mc")};
    for (auto& m : markers)
        if (m) m->setVisible(false);
    size_t next = 0;
    const bool full = g_mSelectCards.size() == static_cast<size_t>(g_iSelectCardsMax);
    for (int32_t k = 0; k < g_iCardsMax && static_cast<size_t>(k) < g_mAllCards.size(); ++k) {
        auto card = childAs<rt::MovieClip>(Card(k));
        if (!card) continue;
        auto mask = card->childAs<rt::MovieClip>("Mask_mc");
        if (mask) mask->gotoAndStop(rt::Value(1));
        const std::string& code = g_mAllCards[static_cast<size_t>(k)];
        const bool chosen =
            std::find(g_mSelectCards.begin(), g_mSelectCards.end(), code) != g_mSelectCards.end();
        if (chosen) {
            // Markers follow card position, not touch order: if card 3 and then card 1 are chosen,
            // Select0_mc goes to card 1 and Select1_mc to card 3.
            if (next < markers.size() && markers[next]) {
                markers[next]->setX(card->x());
                markers[next]->setVisible(true);
            }
            ++next;
        } else if (full && mask) {
            // Dimming waits for the full choice; with one card raised the others still look open.
            mask->gotoAndStop(rt::Value(2));
        }
    }
}

void TXHGSelectCardUI::onTick(const rt::Json& mInfo) {
    const int64_t t = mInfo.value("iTime", int64_t{0});
    // A negative time leaves the text as it is, while a tick without iTime counts as 0.
    if (t < 0) return;
    if (auto txt = childAs<rt::TextField>("Time_txt")) txt->setText(std::to_string(t));
    // The tick for 4 leaves Anime_mc on frame 1 and the one for 3 moves it to frame 2, where it
    // stays until SetUIStatus resets it.
    if (t <= 3)
        if (auto a = childAs<rt::MovieClip>("Anime_mc")) a->gotoAndStop(rt::Value(2));
}

// Sends the final report, reached from the second chosen card or the countdown's end. If nothing
// is chosen at the end, no report goes out and the cards stay armed.
void TXHGSelectCardUI::Finish(bool bTimeout) {
    if (bTimeout) {
        if (auto txt = childAs<rt::TextField>("Time_txt")) txt->setText("0");
        if (g_mSelectCards.empty()) return;
    } else if (g_mTimerControl) {
        // A complete choice is final: the countdown's end must not send it again.
        g_mTimerControl->SetTimerStatus(false, 0);
    }
    // Disarmed before reporting, so that no touch alters a choice already sent.
    ArmCards(false);
    rt::Json cards = rt::Json::array();
    // Codes go out in the order they were touched; after a timeout the list holds one.
    for (const auto& c : g_mSelectCards) cards.push_back(c);
    Report(1, 0, rt::Json{{"bIsTimeout", bTimeout}, {"mCards", cards}});
}

void TXHGSelectCardUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    // Closing comes first, as it disarms the cards and stops the timer while the timer still
    // exists.
    SetUIStatus(false, rt::Json(), rt::Value());
    g_mBtnProc = nullptr;
    if (g_mTimerControl) g_mTimerControl->Dispose(ezUITag());
    g_mTimerControl.reset();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

// Kind 0 is a change along the way with empty data, kind 1 the final choice. The callback is
// copied so that a handler which disposes the panel, and so clears g_mBtnProc, doesn't destroy the
// function being run.
void TXHGSelectCardUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    rt::Callback fn = g_mBtnProc;
    if (!fn) return;
    fn({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}), rt::Value(mData)});
}

// Without an owner key the panel's own address is used, so the timer gets a non-null key.
const void* TXHGSelectCardUI::Owner() const {
    return ezOwnerKey() ? ezOwnerKey() : static_cast<const rt::Object*>(this);
}

}  // namespace modules::poker
