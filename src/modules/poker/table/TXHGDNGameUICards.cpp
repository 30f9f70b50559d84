// The table layer's cards: the board and its staggered flop, the deck and the deal, the face-down
// pair at each seat, my two large cards with their hand-type label, the hand-strength bar, and
// hands shown face up at the seats. Card codes and hand-type keys come from the server and are
// used only as picture labels; one the art lacks leaves its clip empty and the rest goes on.
#include <cmath>
#include <utility>

#include "modules/poker/table/ClipNames.h"
#include "modules/poker/table/TXHGDNGameUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

namespace {

constexpr int32_t kBoardCards = 5;
constexpr double kFlopStagger = 0.15;
constexpr double kShowPopScale = 1.4;
constexpr double kShowPopSeconds = 1;

std::string Indexed(std::string_view head, int32_t i, std::string_view tail = "_mc") {
    return IndexedName(head, i, tail);
}

std::vector<std::string> Codes(const rt::Json& mCards) {
    std::vector<std::string> out;
    if (!mCards.is_array()) return out;
    for (const rt::Json& c : mCards) out.push_back(c.is_string() ? c.get<std::string>() : std::string());
    return out;
}

}  // namespace

// ---- helpers -----------------------------------------------------------------------------------

void TXHGDNGameUI::ShowCardCode(rt::MovieClip& mCard, const std::string& sCode) {
    // One pass over the card's labels finds the picture's frame; a frame number needs no search.
    if (!sCode.empty()) {
        for (const rt::FrameLabel& l : mCard.currentLabels()) {
            if (l.name != sCode) continue;
            mCard.gotoAndStop(rt::Value(int64_t{l.frame}));
            return;
        }
    }
    DebugMsg("Proc == ShowCardCode Error : no picture for the card " + sCode);
    mCard.gotoAndStop(rt::Value(int64_t{1}));
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::TableItem() const {
    if (NoteStands(g_mKeptItem.note, this)) return g_mKeptItem.clip.lock();
    return Keep(g_mKeptItem, *this, "PlayerTableItem_mc");
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::ItemClip(KeptClips& kept, std::string_view sHead,
                                                      int32_t iPos) const {
    if (iPos < 0 || iPos >= kSeatsMax) return nullptr;
    auto item = TableItem();
    if (!item) return nullptr;
    KeptClip& k = kept[static_cast<size_t>(iPos)];
    if (NoteStands(k.note, item.get())) return k.clip.lock();
    return Keep(k, *item, Indexed(sHead, iPos));
}

void TXHGDNGameUI::CancelFlopSteps() {
    rt::Tween::killDelayedCallsTo(rt::CallKey{this, "flop"});
}

// ---- the board ---------------------------------------------------------------------------------

void TXHGDNGameUI::SetPublicCardsStatus(bool bShow, const rt::Json& mCards, int32_t iMode) {
    const std::vector<std::string> codes = Codes(mCards);
    // Each board card and its face are looked up several times a street: kept while unchanged.
    auto board = [this](int32_t i) { return KeptChild(g_mKeptBoard, "PublicCard", i); };
    auto faceOf = [this](int32_t i, const std::shared_ptr<rt::MovieClip>& card) {
        return KeptChildOf(g_mKeptBoardFaces[static_cast<size_t>(i)], card, "Card_mc");
    };
    // A card whose face is set below keeps its face until then: a face shown again stays as it
    // is, not emptied and drawn afresh.
    auto faceFollows = [&](int32_t i) { return bShow && i < static_cast<int32_t>(codes.size()); };
    auto empty = [&](int32_t i, const std::shared_ptr<rt::MovieClip>& card) {
        card->gotoAndStop(rt::Value("start"));
        if (faceFollows(i)) return;
        if (auto face = faceOf(i, card)) face->gotoAndStop(rt::Value(int64_t{1}));
    };
    auto face = [&](int32_t i, const std::shared_ptr<rt::MovieClip>& card, const std::string& code) {
        if (auto f = faceOf(i, card)) ShowCardCode(*f, code);
    };
    // A pending flop step would replay a card the later street has already set.
    CancelFlopSteps();
    if (iMode == 0 || iMode == 1) {
        for (int32_t i = 0; i < kBoardCards; ++i) {
            if (auto card = board(i)) empty(i, card);
        }
        if (!bShow) return;
        for (int32_t i = 0; i < kBoardCards && i < static_cast<int32_t>(codes.size()); ++i) {
            auto card = board(i);
            if (!card) continue;
            face(i, card, codes[static_cast<size_t>(i)]);
            if (iMode == 0) {
                card->gotoAndStop(rt::Value("end"));
            } else if (i == 0) {
                card->gotoAndPlay(rt::Value("run"));
            } else {
                std::weak_ptr<rt::MovieClip> held = card;
                rt::Tween::delayedCall(
                    i * kFlopStagger,
                    [held] {
                        if (auto c = held.lock()) c->gotoAndPlay(rt::Value("run"));
                    },
                    rt::CallKey{this, "flop"});
            }
        }
        return;
    }
    const int32_t dealt = iMode == 2 ? 3 : 4;
    if (auto card = board(dealt)) empty(dealt, card);
    if (!bShow) return;
    for (int32_t i = 0; i < kBoardCards && i < static_cast<int32_t>(codes.size()); ++i) {
        auto card = board(i);
        if (!card) continue;
        face(i, card, codes[static_cast<size_t>(i)]);
        if (i != dealt && i + 1 < static_cast<int32_t>(codes.size())) card->gotoAndStop(rt::Value("end"));
    }
    if (auto card = board(dealt)) card->gotoAndPlay(rt::Value("run"));
}

void TXHGDNGameUI::SetPublicCardsAnime(int32_t iCard, const std::string& sLabel) {
    if (iCard < 0 || iCard >= kBoardCards) return;
    auto card = Clip(Indexed("PublicCard", iCard));
    if (!card) return;
    ShowLabel(*card, sLabel, sLabel == "run" || sLabel == "scale");
}

// ---- the deal and the seats' pairs -------------------------------------------------------------

void TXHGDNGameUI::DoDealCardsAnime(bool bShow, bool bQuick) {
    auto deck = Clip("PlayerTableItem_mc.TablePoker_mc");
    if (deck) deck->gotoAndStop(1);
    if (bShow) {
        for (int32_t i = 0; i < g_iAvatarMax; ++i) {
            auto seat = Seat(i);
            // Seated and not dimmed as waiting for the next hand.
            if (!seat || !seat->visible() || seat->alpha() != 1) continue;
            auto pair = ItemClip(g_mKeptHandCards, "HandCard", LayoutPos(i));
            if (!pair) continue;
            if (bQuick) {
                pair->gotoAndStop(rt::Value("a2"));
            } else {
                pair->gotoAndPlay(rt::Value("a1"));
            }
        }
        if (deck && !bQuick) deck->gotoAndPlay(2);
    }
    if (deck) deck->setVisible(bShow);
}

void TXHGDNGameUI::SetPlayerCardsAnimeStatus(int32_t iIndex, const std::string& sLabel, bool bIsMe) {
    const int32_t p = LayoutPos(iIndex);
    if (p < 0) return;
    auto pair = ItemClip(g_mKeptHandCards, "HandCard", p);
    const bool bMine = iIndex == 0 && bIsMe;
    // My large cards are looked up only for my own seat's call; they may show after it.
    if (bMine) SettleMyFaces();
    auto mine = bMine ? Clip("MyCard_mc") : nullptr;
    const bool bStill = sLabel == "a0" || sLabel == "a2";
    if (bStill) {
        if (bMine && mine) ShowLabel(*mine, sLabel);
        if (pair) ShowLabel(*pair, sLabel);
        return;
    }
    if (bMine) {
        if (sLabel == "a1") {
            // My cards come up once; a second deal never replays them.
            const std::string at = mine ? mine->currentLabel() : "";
            if (mine && (at == "a0" || at == "a4")) ShowLabel(*mine, sLabel, true);
            return;
        }
        if (mine && sLabel != "a4") ShowLabel(*mine, sLabel, true);
    }
    if (pair) ShowLabel(*pair, sLabel, true);
}

// ---- my cards, the bar and the labels ----------------------------------------------------------

void TXHGDNGameUI::SetMyHandCardsStatus(const rt::Json& mCards) {
    const std::vector<std::string> codes = Codes(mCards);
    // The first pictures owed since the reset: a face set now replaces the one they would empty
    // (the masks stay on every picture, and the card's other children are nobody's handles).
    g_bMyFacesClearOwed = false;
    for (int32_t k = 0; k < 2; ++k) {
        auto card = Clip("MyCard_mc.CardAnime_mc." + Indexed("HandCard", k));
        if (!card) continue;
        if (codes.size() != 2) {
            card->gotoAndStop(rt::Value(int64_t{1}));
            SetMyHandCardsMask(false, k);
        } else {
            ShowCardCode(*card, codes[static_cast<size_t>(k)]);
        }
    }
}

void TXHGDNGameUI::SettleMyFaces() {
    if (!std::exchange(g_bMyFacesClearOwed, false)) return;
    for (int32_t k = 0; k < 2; ++k) {
        if (auto card = Clip("MyCard_mc.CardAnime_mc." + Indexed("HandCard", k)))
            card->gotoAndStop(rt::Value(int64_t{1}));
    }
}

void TXHGDNGameUI::SetMyHandCardsMask(bool bDim, int32_t iCard) {
    if (iCard < 0 || iCard >= 2) return;
    if (auto mask = Clip("MyCard_mc.CardAnime_mc." + Indexed("HandCard", iCard) + ".Mask_mc"))
        mask->gotoAndStop(bDim ? 2 : 1);
}

void TXHGDNGameUI::SetCardPowerBar(bool bShow, int32_t iRate) {
    auto bar = Clip("PowerBar_mc");
    if (!bar) return;
    // A hidden bar's picture is never seen: the next showing sets it.
    if (!bShow) {
        bar->setVisible(false);
        return;
    }
    int32_t level = static_cast<int32_t>(std::floor(iRate / 10.0));
    level = level <= 0 ? 1 : level > 10 ? 10 : level;
    ShowLabel(*bar, "b" + std::to_string(level));
    bar->setVisible(true);
}

void TXHGDNGameUI::SetPlayerCardStyleStatus(bool bShow, int32_t iIndex, bool bIsMe,
                                            const std::string& sType) {
    if (bShow && sType.empty()) return;
    if (iIndex == 0 && bIsMe) {
        auto label = Clip("MyCard_mc.CardStyle_mc");
        if (!label) return;
        label->setVisible(bShow);
        if (!bShow) return;
        std::string name;
        if (g_mTXHParam && g_mTXHParam->mCardsTypeName.is_object()) {
            const rt::Json& names = g_mTXHParam->mCardsTypeName;
            auto it = names.find(sType);
            if (it != names.end() && it->is_string()) name = it->get<std::string>();
        }
        if (name.empty()) DebugMsg("Proc == SetPlayerCardStyleStatus Error : no name for " + sType);
        if (auto txt = label->childAs<rt::TextField>("Msg_txt")) txt->setText(name);
        return;
    }
    const int32_t p = LayoutPos(iIndex);
    auto label = ItemClip(g_mKeptCardStyles, "CardStyle", p);
    if (!label) return;
    if (bShow) Unmark(g_mPairShownClear, p);
    label->setVisible(bShow);
    if (auto win = label->childAs<rt::MovieClip>("WinAnime_mc")) {
        win->gotoAndStop(1);
        if (auto type = win->childAs<rt::MovieClip>("Type_mc")) type->gotoAndStop(1);
    }
    if (auto style = label->childAs<rt::MovieClip>("Style_mc")) {
        if (bShow) {
            ShowLabel(*style, sType);
        } else {
            style->gotoAndStop(1);
        }
    }
}

void TXHGDNGameUI::SetPlayerCardResult(bool bShow, int32_t iIndex, const rt::Json& mInfo) {
    const int32_t p = LayoutPos(iIndex);
    // Hiding a pair the last hiding left as it is changes nothing (the seats of a hand start
    // that showed no cards).
    if (!bShow && MarkStays(g_mPairShownClear, p, TableItem().get())) return;
    auto pair = ItemClip(g_mKeptShowCards, "ShowCard", p);
    if (!pair) return;
    // The cards' pictures change below, and their masks with them.
    Unmark(g_mPairMaskClear, p);
    const bool bWasShown = pair->visible();
    rt::Tween::killTweensOf(pair.get());
    pair->setScaleX(1);
    pair->setScaleY(1);
    const std::vector<std::string> codes =
        mInfo.is_object() ? Codes(mInfo.value("mCards", rt::Json::array())) : std::vector<std::string>();
    for (int32_t k = 0; k < 2; ++k) {
        auto card = pair->childAs<rt::MovieClip>(Indexed("Card", k));
        if (!card) continue;
        // Straight to the face asked: the same face again is left as it is.
        if (bShow && static_cast<size_t>(k) < codes.size()) {
            ShowCardCode(*card, codes[static_cast<size_t>(k)]);
        } else {
            card->gotoAndStop(rt::Value(int64_t{1}));
        }
    }
    if (bShow) {
        DimOwedMasks(p, *pair);
        if (auto down = ItemClip(g_mKeptHandCards, "HandCard", p)) down->gotoAndStop(rt::Value("a0"));
        const bool bQuick = mInfo.is_object() && mInfo.value("bAnimeQuick", false);
        if (!bQuick && !bWasShown) {
            pair->setScaleX(kShowPopScale);
            pair->setScaleY(kShowPopScale);
            rt::TweenOptions o;
            o.ease = rt::Ease::elastic(rt::EaseKind::Out);
            rt::Tween::to(pair, kShowPopSeconds, {{"scaleX", 1}, {"scaleY", 1}}, o);
        }
    }
    pair->setVisible(bShow);
    const std::string type = mInfo.is_object() && mInfo.contains("sCardSytle") && mInfo["sCardSytle"].is_string()
                                 ? mInfo["sCardSytle"].get<std::string>()
                                 : std::string();
    if (type.empty()) {
        SetPlayerCardStyleStatus(false, iIndex, false, "");
    } else {
        SetPlayerCardStyleStatus(bShow, iIndex, false, type);
    }
    if (bShow) {
        Unmark(g_mPairShownClear, p);
    } else {
        MarkClear(g_mPairShownClear, p, *pair);
    }
}

void TXHGDNGameUI::DimOwedMasks(int32_t iPos, rt::MovieClip& mPair) {
    if (!MarkStays(g_mPairDimOwed, iPos, mPair.parent())) return;
    Unmark(g_mPairDimOwed, iPos);
    for (int32_t k = 0; k < 2; ++k) {
        auto card = mPair.childAs<rt::MovieClip>(Indexed("Card", k));
        if (auto mask = card ? card->childAs<rt::MovieClip>("Mask_mc") : nullptr) mask->gotoAndStop(2);
    }
}

void TXHGDNGameUI::ShowAllPlayerHandCards(bool bClear, bool bQuick) {
    if (bClear) {
        if (auto label = Clip("MyCard_mc.CardStyle_mc")) label->setVisible(false);
        for (int32_t i = 0; i < g_iAvatarMax; ++i) SetPlayerCardResult(false, i);
    }
    // Seated and still in the hand: my cards show at my seat like everyone else's.
    if (const MySeatState me = MySeatNow(); me.iSeatID >= 0 && me.sFinalBetAction != "FOLD") {
        if (auto cards = Clip("MyCard_mc")) cards->gotoAndStop(rt::Value("a0"));
        if (auto label = Clip("MyCard_mc.CardStyle_mc")) label->setVisible(false);
    }
    if (!g_mChipChangeList.is_array()) return;
    for (size_t i = 0; i < g_mChipChangeList.size() && static_cast<int32_t>(i) < g_iAvatarMax; ++i) {
        const rt::Json& entry = g_mChipChangeList[i];
        if (!entry.is_object() || entry.value("bNoShowCard", false)) continue;
        const rt::Json hand = entry.value("mHandCards", rt::Json::array());
        if (!hand.is_array() || hand.empty()) continue;
        SetPlayerCardResult(true, static_cast<int32_t>(i),
                            {{"mCards", hand},
                             {"sCardSytle", entry.value("sHandCardsType", std::string())},
                             {"iCardPower", entry.value("iCardPower", -1)},
                             {"bAnimeQuick", bQuick}});
    }
}

// ---- what the seats' operations ask of the cards -----------------------------------------------

void TXHGDNGameUI::ClearSeatCards(int32_t iIndex, bool bIsMe) {
    if (bIsMe) {
        SetMyHandCardsStatus();
        SetPlayerCardsAnimeStatus(0, "a0", true);
        SetPlayerCardStyleStatus(false, 0, true);
        return;
    }
    SetPlayerCardResult(false, iIndex);
    SetPlayerCardsAnimeStatus(iIndex, "a0");
}

void TXHGDNGameUI::FoldCards(int32_t iIndex, bool bInstant, bool bIsMe) {
    if (!bIsMe) {
        SetPlayerCardsAnimeStatus(iIndex, bInstant ? "a0" : "a4");
        return;
    }
    SetCardPowerBar(false);
    SetPlayerCardStyleStatus(false, 0, true);
    SetMyHandCardsMask(true, 0);
    SetMyHandCardsMask(true, 1);
    SetPlayerCardsAnimeStatus(iIndex, "a4", true);
}

void TXHGDNGameUI::ResetCards() {
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        SetPlayerCardsAnimeStatus(i, "a0");
        SetPlayerCardResult(false, i);
    }
    if (auto mine = Clip("MyCard_mc")) mine->gotoAndStop(rt::Value("a0"));
    DoDealCardsAnime(false);
    SetCardPowerBar(false);
    SetPlayerCardStyleStatus(false, 0, true);
    // My large cards are hidden at "a0": their masks are lifted now, their first pictures are
    // owed until they are drawn or moved, and the next hand's cards draw them over at once.
    if (auto anime = Clip("MyCard_mc.CardAnime_mc"); anime && !anime->visible()) {
        g_bMyFacesClearOwed = true;
        SetMyHandCardsMask(false, 0);
        SetMyHandCardsMask(false, 1);
    } else {
        SetMyHandCardsStatus();
    }
    SetPublicCardsStatus(false);
}

// ---- by name -----------------------------------------------------------------------------------

void TXHGDNGameUI::BindCardMembers(rt::ClassBinder<TXHGDNGameUI>& b) {
    using C = TXHGDNGameUI;
    const rt::Value none;
    b.method("SetPublicCardsStatus", &C::SetPublicCardsStatus, {none, int64_t{0}})
        .method("SetPublicCardsAnime", &C::SetPublicCardsAnime)
        .method("DoDealCardsAnime", &C::DoDealCardsAnime, {false})
        .method("SetPlayerCardsAnimeStatus", &C::SetPlayerCardsAnimeStatus, {false})
        .method("SetMyHandCardsStatus", &C::SetMyHandCardsStatus, {none})
        .method("SetMyHandCardsMask", &C::SetMyHandCardsMask)
        .method("SetCardPowerBar", &C::SetCardPowerBar, {int64_t{0}})
        .method("SetPlayerCardStyleStatus", &C::SetPlayerCardStyleStatus,
                {int64_t{0}, false, ""})
        .method("SetPlayerCardResult", &C::SetPlayerCardResult, {int64_t{0}, none})
        .method("ShowAllPlayerHandCards", &C::ShowAllPlayerHandCards, {false, true})
        .field("g_mChipChangeList", &C::g_mChipChangeList);
}

}  // namespace modules::poker
