// The table layer's cards on the manual clock: the board's four modes with the flop's 0.15 s
// stagger, unknown card codes and hand-type keys, the hand-strength bar, the face-down pairs and
// my large cards, hands shown face up, the deal and the fold.
#include <functional>
#include <new>

#include "runtime/text/TextField.h"
#include "tests/modules/poker/ViewLayerFixture.h"

namespace pokertest {
namespace {

using Json = rt::Json;

std::string Board(ViewLayer& t, int i) { return t.Mc("PublicCard" + std::to_string(i) + "_mc")->currentLabel(); }
std::string Face(ViewLayer& t, const std::string& card) { return t.Mc(card)->currentLabel(); }

TEST_F(ViewLayer, BoardModesDealTheFlopStaggeredAndLaterStreetsOneCard) {
    Init(0);
    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KH", "7D"}), I(1)});
    EXPECT_EQ(Board(*this, 0), "run");
    EXPECT_EQ(Board(*this, 1), "start");
    EXPECT_EQ(Face(*this, "PublicCard2_mc.Card_mc"), "7D") << "the code is set at once";
    Run(140);
    EXPECT_EQ(Board(*this, 1), "start");
    Run(50);  // the next frame at or after 0.15 s
    EXPECT_EQ(Board(*this, 1), "run");
    EXPECT_EQ(Board(*this, 2), "start");
    // The turn comes while the third flop card still waits: it is set still and never replays.
    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KH", "7D", "2C"}), I(2)});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Board(*this, i), "end") << i;
    EXPECT_EQ(Board(*this, 3), "run");
    Run(150);
    EXPECT_EQ(Board(*this, 2), "end") << "the flop's pending step was cancelled";
    Run(1000);
    EXPECT_EQ(Board(*this, 2), "end");
    EXPECT_EQ(Board(*this, 3), "end") << "the dealt card turns face up and rests";
    EXPECT_EQ(Board(*this, 4), "start");
    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KH", "7D", "2C", "TS"}), I(3)});
    EXPECT_EQ(Board(*this, 4), "run");
    EXPECT_EQ(Face(*this, "PublicCard4_mc.Card_mc"), "TS");
    // A hide in the turn's mode empties only its card.
    Call("SetPublicCardsStatus", {B(false), rt::Value(Json{}), I(2)});
    EXPECT_EQ(Board(*this, 3), "start");
    EXPECT_EQ(Face(*this, "PublicCard3_mc.Card_mc"), "");
    EXPECT_EQ(Face(*this, "PublicCard4_mc.Card_mc"), "TS");

    // Joined after the river: five cards still, without animation; one unknown code leaves only
    // its own card empty.
    lines.clear();
    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"QH", "??", "3S", "4D", "5C"})});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Board(*this, i), "end") << i;
    EXPECT_EQ(Mc("PublicCard1_mc.Card_mc")->currentFrame(), 1);
    EXPECT_EQ(Face(*this, "PublicCard4_mc.Card_mc"), "5C");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("??") != std::string::npos; }));
    Call("SetPublicCardsStatus", {B(false)});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Board(*this, i), "start") << i;
}

// A new instance of `symbol` put where `old` stands in its parent, under its name; `old` leaves.
std::shared_ptr<rt::MovieClip> PutInPlace(ViewLayer& t, rt::MovieClip& old, const char* symbol) {
    auto* parent = old.parent();
    auto made = std::dynamic_pointer_cast<rt::MovieClip>(t.domain->instance(symbol));
    EXPECT_TRUE(parent && made) << symbol;
    if (!parent || !made) return made;
    const int32_t at = parent->getChildIndex(&old);
    parent->removeChild(&old);
    made->setName(old.name());
    parent->addChildAt(made, at);
    return made;
}

// The board's cards and their faces are found again once they are not the ones named any more:
// a face or a board card put in place of another between two streets is the one drawn.
TEST_F(ViewLayer, BoardCardsPutInPlaceBetweenStreetsAreTheOnesDrawn) {
    Init(0);
    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KH", "7D"}), I(1)});
    // A new face in card 2, and a new card 3 on the layer where the old one was.
    auto oldFace = Mc("PublicCard2_mc.Card_mc");
    auto newFace = PutInPlace(*this, *oldFace, "TXHGDNCard");
    auto oldCard3 = Mc("PublicCard3_mc");
    auto newCard3 = PutInPlace(*this, *oldCard3, "TXHGDNPublicCard");
    // A renamed face leaves its place to the one now named so.
    auto card1 = Mc("PublicCard1_mc");
    Mc("PublicCard1_mc.Card_mc")->setName("Old_mc");
    auto namedNow = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("TXHGDNCard"));
    namedNow->setName("Card_mc");
    card1->addChild(namedNow);

    Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", "KH", "7D", "2C"}), I(2)});
    EXPECT_EQ(newFace->currentLabel(), "7D");
    EXPECT_EQ(oldFace->currentLabel(), "7D") << "off the board, left as it was";
    EXPECT_EQ(namedNow->currentLabel(), "KH");
    EXPECT_EQ(newCard3->currentLabel(), "run");
    EXPECT_EQ(Face(*this, "PublicCard3_mc.Card_mc"), "2C");
    EXPECT_EQ(oldCard3->currentLabel(), "start");
    EXPECT_EQ(oldCard3->childAs<rt::MovieClip>("Card_mc")->currentFrame(), 1);
}

// The same for the seats' cards: a pair put in place of another, or a whole card layer put in
// place of the old one, is the one drawn.
TEST_F(ViewLayer, SeatCardsPutInPlaceAreTheOnesDrawn) {
    Init(0);
    Call("SetPlayerCardsAnimeStatus", {I(3), S("a2")});
    Call("SetPlayerCardsAnimeStatus", {I(4), S("a2")});
    auto oldPair = Mc("PlayerTableItem_mc.HandCard3_mc");
    auto newPair = PutInPlace(*this, *oldPair, "TXHGDNSeatCards");
    Call("SetPlayerCardsAnimeStatus", {I(3), S("a0")});
    EXPECT_EQ(newPair->currentLabel(), "a0");
    EXPECT_EQ(oldPair->currentLabel(), "a2") << "off the layer, left as it was";

    auto oldItem = Mc("PlayerTableItem_mc");
    auto newItem = PutInPlace(*this, *oldItem, "TXHGDNTableItem");
    Call("SetPlayerCardsAnimeStatus", {I(4), S("a2")});
    EXPECT_EQ(newItem->childAs<rt::MovieClip>("HandCard4_mc")->currentLabel(), "a2");
    Call("SetPlayerCardsAnimeStatus", {I(4), S("a0")});
    EXPECT_EQ(oldItem->childAs<rt::MovieClip>("HandCard4_mc")->currentLabel(), "a2");
}

// A card layer made where a freed one was, with as many changes to its children, is another
// layer: its pair is the one drawn, not the one kept from the freed layer.
TEST_F(ViewLayer, ACardLayerMadeAtAFreedOnesAddressIsANewOne) {
    Init(0);
    // Each layer is made in the one place, the next one once the last is gone.
    alignas(rt::MovieClip) static unsigned char place[sizeof(rt::MovieClip)];
    auto make = [&] {
        std::shared_ptr<rt::MovieClip> item(new (place) rt::MovieClip,
                                            [](rt::MovieClip* mc) { mc->~MovieClip(); });
        auto pair = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance("TXHGDNSeatCards"));
        pair->setName("HandCard3_mc");
        item->addChild(pair);
        item->setName("PlayerTableItem_mc");
        return item;
    };
    auto art = Mc("PlayerTableItem_mc");
    const int32_t at = view->getChildIndex(art.get());
    view->removeChild(art.get());
    auto first = make();
    view->addChildAt(first, at);
    Call("SetPlayerCardsAnimeStatus", {I(3), S("a2")});
    ASSERT_EQ(Mc("PlayerTableItem_mc.HandCard3_mc")->currentLabel(), "a2");

    const std::weak_ptr<rt::MovieClip> gone = first;
    view->removeChild(first.get());
    first.reset();
    ASSERT_TRUE(gone.expired());
    view->addChildAt(make(), at);
    Call("SetPlayerCardsAnimeStatus", {I(3), S("a2")});
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard3_mc")->currentLabel(), "a2");
}

// A pair shown since its last hiding and lifting, with no type label and still popping up, is
// hidden by the next hiding and brought to full size by the next lifting.
TEST_F(ViewLayer, APairShownSinceItsLastHidingIsHiddenAndLiftedAgain) {
    Init(0);
    const std::string pair = "PlayerTableItem_mc.ShowCard3_mc";
    Call("SetWinPlayerHandCardsMask", {B(false)});
    Call("SetPlayerCardResult", {B(false), I(3)});
    Call("SetPlayerCardResult", {B(true), I(3), rt::Value(Json{{"mCards", {"9S", "9H"}}})});
    ASSERT_TRUE(Mc(pair)->visible());
    ASSERT_NE(Mc(pair)->scaleX(), 1) << "popping up";
    Call("SetWinPlayerHandCardsMask", {B(false)});
    EXPECT_DOUBLE_EQ(Mc(pair)->scaleX(), 1);
    Call("SetPlayerCardResult", {B(false), I(3)});
    EXPECT_FALSE(Mc(pair)->visible());
}

// A face asked again keeps what it draws (its picture's pieces are the same objects); another
// code, a hide, an unknown code or a street that empties the card still change it.
TEST_F(ViewLayer, AFaceAskedAgainIsKeptAndEveryOtherAskChangesIt) {
    Init(0);
    auto rank = [this](const std::string& face) { return Mc(face)->child("Rank_txt"); };
    auto text = [this](const std::string& face) {
        auto t = Mc(face)->childAs<rt::TextField>("Rank_txt");
        return t ? t->text() : std::string("-");
    };
    const std::string seat = "PlayerTableItem_mc.ShowCard3_mc.Card1_mc";
    auto showSeat = [this](const char* a, const char* b) {
        Call("SetPlayerCardResult", {B(true), I(3), rt::Value(Json{{"mCards", {a, b}}})});
    };
    const std::string board = "PublicCard1_mc.Card_mc";
    auto flop = [this](const char* c1, int64_t mode) {
        Call("SetPublicCardsStatus", {B(true), rt::Value(Json{"AS", c1, "7D"}), I(mode)});
    };
    struct Case {
        const char* what;
        std::string face;
        std::function<void()> first, again;
        bool bKept;
        const char* label;  // the face's label after `again`
    };
    const std::vector<Case> cases = {
        {"seat, same card", seat, [&] { showSeat("9S", "9H"); }, [&] { showSeat("2C", "9H"); }, true, "9H"},
        {"seat, other card", seat, [&] { showSeat("9S", "9H"); }, [&] { showSeat("9S", "KH"); }, false, "KH"},
        {"seat, hidden with its cards", seat, [&] { showSeat("9S", "9H"); },
         [&] { Call("SetPlayerCardResult", {B(false), I(3), rt::Value(Json{{"mCards", {"9S", "9H"}}})}); },
         false, ""},
        {"seat, unknown code", seat, [&] { showSeat("9S", "9H"); }, [&] { showSeat("9S", "??"); }, false, ""},
        {"board, flop again", board, [&] { flop("KH", 1); }, [&] { flop("KH", 1); }, true, "KH"},
        {"board, joined again", board, [&] { flop("KH", 1); }, [&] { flop("KH", 0); }, true, "KH"},
        {"board, other flop", board, [&] { flop("KH", 1); }, [&] { flop("QC", 1); }, false, "QC"},
        {"board, emptied", board, [&] { flop("KH", 1); },
         [&] { Call("SetPublicCardsStatus", {B(false), rt::Value(Json{}), I(1)}); }, false, ""},
    };
    for (const Case& c : cases) {
        c.first();
        auto before = rank(c.face);
        ASSERT_TRUE(before) << c.what;
        c.again();
        EXPECT_EQ(Face(*this, c.face), c.label) << c.what;
        EXPECT_EQ(rank(c.face) == before, c.bKept) << c.what;
        if (*c.label) {
            EXPECT_EQ(text(c.face), std::string(1, c.label[0])) << c.what;
        }
        Call("SetPlayerCardResult", {B(false), I(3)});
        Call("SetPublicCardsStatus", {B(false)});
    }
}

// A code the art lacks takes a card that showed another back to its empty picture.
TEST_F(ViewLayer, AnUnknownCodeEmptiesACardThatShowedOne) {
    Init(0);
    for (const char* unknown : {"??", "", "AX"}) {
        Call("SetMyHandCardsStatus", {rt::Value(Json{"AH", "AD"})});
        ASSERT_EQ(Face(*this, "MyCard_mc.CardAnime_mc.HandCard1_mc"), "AD");
        Call("SetMyHandCardsStatus", {rt::Value(Json{"AH", unknown})});
        EXPECT_EQ(Mc("MyCard_mc.CardAnime_mc.HandCard1_mc")->currentFrame(), 1) << unknown;
        EXPECT_EQ(Face(*this, "MyCard_mc.CardAnime_mc.HandCard0_mc"), "AH") << unknown;
    }
}

TEST_F(ViewLayer, PowerBarLevels) {
    Init(0);
    struct Case {
        int64_t rate;
        const char* picture;
    };
    for (const Case& c : {Case{0, "b1"}, Case{9, "b1"}, Case{19, "b1"}, Case{20, "b2"}, Case{99, "b9"},
                          Case{100, "b10"}, Case{150, "b10"}, Case{-5, "b1"}}) {
        Call("SetCardPowerBar", {B(true), I(c.rate)});
        EXPECT_EQ(Mc("PowerBar_mc")->currentLabel(), c.picture) << c.rate;
        EXPECT_TRUE(Mc("PowerBar_mc")->visible());
    }
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ShowLabel Error") != std::string::npos;
    })) << "every level is a picture of the bar";
    Call("SetCardPowerBar", {B(false)});
    EXPECT_FALSE(Mc("PowerBar_mc")->visible());
    // Shown again after the hiding: at the level asked, whatever it showed before.
    Call("SetCardPowerBar", {B(true), I(55)});
    EXPECT_EQ(Mc("PowerBar_mc")->currentLabel(), "b5");
    EXPECT_TRUE(Mc("PowerBar_mc")->visible());
}

TEST_F(ViewLayer, FaceDownPairsMyLargeCardsAndTheFold) {
    Init(0);
    auto mine = Mc("MyCard_mc");
    Call("SetMyHandCardsStatus", {rt::Value(Json{"AH", "AD"})});
    EXPECT_EQ(Face(*this, "MyCard_mc.CardAnime_mc.HandCard1_mc"), "AD");
    Call("SetPlayerCardsAnimeStatus", {I(0), S("a1"), B(true)});
    EXPECT_EQ(mine->currentLabel(), "a1");
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard0_mc")->currentLabel(), "a0") << "my small pair stays";
    Run(500);
    EXPECT_EQ(mine->currentLabel(), "a2");
    Call("SetPlayerCardsAnimeStatus", {I(0), S("a1"), B(true)});
    EXPECT_EQ(mine->currentLabel(), "a2") << "a second deal never replays my cards";

    // My fold: the bar and my label go, both cards dim, my small pair is thrown in.
    Call("SetCardPowerBar", {B(true), I(50)});
    Call("TablePlayerFold", {I(0), B(false), B(true)});
    EXPECT_FALSE(Mc("PowerBar_mc")->visible());
    EXPECT_EQ(Mc("MyCard_mc.CardAnime_mc.HandCard0_mc.Mask_mc")->currentFrame(), 2);
    EXPECT_EQ(Mc("MyCard_mc.CardAnime_mc.HandCard1_mc.Mask_mc")->currentFrame(), 2);
    EXPECT_EQ(mine->currentLabel(), "a2");
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard0_mc")->currentLabel(), "a4");
    EXPECT_EQ(Mc("Player0_mc.Image_mc.FoldMask_mc")->currentFrame(), 2);
    // One code or three clear both cards and undim them.
    for (const Json& cards : {Json::array({"AH"}), Json{"AH", "AD", "AC"}}) {
        Call("SetMyHandCardsMask", {B(true), I(0)});
        Call("SetMyHandCardsStatus", {rt::Value(cards)});
        EXPECT_EQ(Mc("MyCard_mc.CardAnime_mc.HandCard0_mc")->currentFrame(), 1) << cards.dump();
        EXPECT_EQ(Mc("MyCard_mc.CardAnime_mc.HandCard0_mc.Mask_mc")->currentFrame(), 1) << cards.dump();
    }
    Call("SetMyHandCardsMask", {B(true), I(2)});  // no third card: nothing happens

    // Another seat's fold throws its pair in, or drops it at once.
    Call("SetPlayerCardsAnimeStatus", {I(3), S("a2")});
    Call("TablePlayerFold", {I(3)});
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard3_mc")->currentLabel(), "a4");
    Run(600);
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard3_mc")->currentLabel(), "a0");
    Call("SetPlayerCardsAnimeStatus", {I(4), S("a2")});
    Call("TablePlayerFold", {I(4), B(true)});
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard4_mc")->currentLabel(), "a0");
    Call("SetPlayerCardsAnimeStatus", {I(9), S("a2")});  // outside the layout: nothing
}

// My large cards after the reset between hands: whatever comes first of the next hand (its cards,
// a dimming, a showing without new cards) finds them as the reset left them, first pictures with
// the masks lifted, and the next cards show with their masks lifted too.
TEST_F(ViewLayer, MyLargeCardsMeetTheNextHandAsTheResetLeftThem) {
    const std::string card0 = "MyCard_mc.CardAnime_mc.HandCard0_mc";
    const std::string card1 = "MyCard_mc.CardAnime_mc.HandCard1_mc";
    struct Case {
        const char* what;
        std::function<void()> next;
        int32_t iFace0, iFace1, iMask0, iMask1;  // frames; 0 for a face other than the first
        const char* sFace0;
    } cases[] = {
        {"the next cards, dealt in",
         [&] {
             Call("SetMyHandCardsStatus", {rt::Value(Json{"KS", "QS"})});
             Call("SetPlayerCardsAnimeStatus", {I(0), S("a1"), B(true)});
         },
         0, 0, 1, 1, "KS"},
        {"the same cards again", [&] { Call("SetMyHandCardsStatus", {rt::Value(Json{"AH", "AD"})}); }, 0, 0, 1, 1, "AH"},
        {"a dimming, then the cards",
         [&] {
             Call("SetMyHandCardsMask", {B(true), I(0)});
             Call("SetMyHandCardsStatus", {rt::Value(Json{"KS", "QS"})});
         },
         0, 0, 2, 1, "KS"},
        {"a showing without cards", [&] { Call("SetPlayerCardsAnimeStatus", {I(0), S("a2"), B(true)}); }, 1, 1, 1, 1, ""},
        {"a dimming, then a showing",
         [&] {
             Call("SetMyHandCardsMask", {B(true), I(1)});
             Call("SetPlayerCardsAnimeStatus", {I(0), S("a2"), B(true)});
         },
         1, 1, 1, 2, ""},
    };
    Init(0);
    for (const Case& c : cases) {
        // A hand in which I was dealt and folded: both masks dimmed, my cards thrown in.
        Call("SetMyHandCardsStatus", {rt::Value(Json{"AH", "AD"})});
        Call("SetPlayerCardsAnimeStatus", {I(0), S("a1"), B(true)});
        Run(500);
        Call("TablePlayerFold", {I(0), B(false), B(true)});
        Run(500);
        Call("ResetHandUI");
        EXPECT_FALSE(Mc("MyCard_mc.CardAnime_mc")->visible()) << c.what;
        c.next();
        for (const auto& [path, frame] : {std::pair{card0, c.iFace0}, std::pair{card1, c.iFace1}}) {
            if (frame != 0) {
                EXPECT_EQ(Mc(path)->currentFrame(), frame) << c.what << " " << path;
            } else {
                EXPECT_NE(Mc(path)->currentFrame(), 1) << c.what << " " << path;
            }
        }
        if (c.iFace0 == 0) {
            EXPECT_EQ(Face(*this, card0), c.sFace0) << c.what;
        }
        EXPECT_EQ(Mc(card0 + ".Mask_mc")->currentFrame(), c.iMask0) << c.what;
        EXPECT_EQ(Mc(card1 + ".Mask_mc")->currentFrame(), c.iMask1) << c.what;
        Call("SetMyHandCardsMask", {B(false), I(0)});
        Call("SetMyHandCardsMask", {B(false), I(1)});
    }
}
// The reset's clear of my large cards where the layer shows them or lacks my face-up pair: the
// first pictures come at once when the cards show, and the masks are lifted by the reset itself.
TEST_F(ViewLayer, MyLargeCardsShownOrWithoutMyPairAreClearedByTheResetItself) {
    const std::string card0 = "MyCard_mc.CardAnime_mc.HandCard0_mc";
    Init(0);
    for (const bool bShown : {true, false}) {
        Call("SetMyHandCardsStatus", {rt::Value(Json{"AH", "AD"})});
        Call("SetMyHandCardsMask", {B(true), I(0)});
        Call("SetMyHandCardsMask", {B(true), I(1)});
        if (bShown) {
            Mc("MyCard_mc.CardAnime_mc")->setVisible(true);
        } else if (auto pair = Mc("PlayerTableItem_mc.ShowCard0_mc")) {
            pair->parent()->removeChild(pair.get());
        }
        Call("ResetHandUI");
        EXPECT_EQ(Mc(card0 + ".Mask_mc")->currentFrame(), 1) << bShown;
        EXPECT_EQ(Mc("MyCard_mc.CardAnime_mc.HandCard1_mc.Mask_mc")->currentFrame(), 1) << bShown;
        if (bShown) {
            EXPECT_EQ(Mc(card0)->currentFrame(), 1) << "shown cards are cleared at once";
        }
        Mc("MyCard_mc.CardAnime_mc")->setVisible(false);
    }
}


TEST_F(ViewLayer, DealGoesToSeatedPlayersInTheHandOnly) {
    Init(0);
    for (int i : {1, 2, 6}) {
        Call("SetTablePlayer", {B(true), I(i), I(100)});
    }
    Call("SetAvatarMask", {B(true), I(2)});  // waiting for the next hand
    Call("DoDealCardsAnime", {B(true)});
    EXPECT_TRUE(Mc("PlayerTableItem_mc.TablePoker_mc")->visible());
    EXPECT_EQ(Mc("PlayerTableItem_mc.TablePoker_mc")->currentFrame(), 2);
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard1_mc")->currentLabel(), "a1");
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard6_mc")->currentLabel(), "a1");
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard2_mc")->currentLabel(), "a0");
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard3_mc")->currentLabel(), "a0");
    Call("DoDealCardsAnime", {B(false)});
    EXPECT_FALSE(Mc("PlayerTableItem_mc.TablePoker_mc")->visible());
    Call("ResetHandUI");
    Call("DoDealCardsAnime", {B(true), B(true)});
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard1_mc")->currentLabel(), "a2");
    EXPECT_EQ(Mc("PlayerTableItem_mc.TablePoker_mc")->currentFrame(), 1);
}

TEST_F(ViewLayer, FaceUpHandsLabelsAndTheFiveSeatLayout) {
    param->mCardsTypeName = Json{{"FLUSH", "Flush"}};
    Init(1, "txhguild");
    // Show index 3 of five seats draws at layout position 5.
    Call("SetPlayerCardsAnimeStatus", {I(3), S("a2")});
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard5_mc")->currentLabel(), "a2");
    Call("SetPlayerCardResult", {B(true), I(3), rt::Value(Json{{"mCards", {"9S", "9H"}}, {"sCardSytle", "FLUSH"},
                                                               {"iCardPower", 40}, {"bAnimeQuick", false}})});
    auto pair = Mc("PlayerTableItem_mc.ShowCard5_mc");
    EXPECT_TRUE(pair->visible());
    EXPECT_EQ(Face(*this, "PlayerTableItem_mc.ShowCard5_mc.Card1_mc"), "9H");
    EXPECT_EQ(Mc("PlayerTableItem_mc.HandCard5_mc")->currentLabel(), "a0");
    EXPECT_DOUBLE_EQ(pair->scaleX(), 1.4);
    Run(1010);
    EXPECT_DOUBLE_EQ(pair->scaleX(), 1);
    EXPECT_TRUE(Mc("PlayerTableItem_mc.CardStyle5_mc")->visible());
    EXPECT_EQ(Mc("PlayerTableItem_mc.CardStyle5_mc.Style_mc")->currentLabel(), "FLUSH");
    // Shown again while visible: no pop; an empty key hides the label; an unknown key leaves
    // the label's blank picture.
    Call("SetPlayerCardResult", {B(true), I(3), rt::Value(Json{{"mCards", {"9S", "9H"}}, {"sCardSytle", ""}})});
    EXPECT_DOUBLE_EQ(pair->scaleX(), 1);
    EXPECT_FALSE(Mc("PlayerTableItem_mc.CardStyle5_mc")->visible());
    Call("SetPlayerCardStyleStatus", {B(true), I(3), B(false), S("NO_SUCH_HAND")});
    EXPECT_TRUE(Mc("PlayerTableItem_mc.CardStyle5_mc")->visible());
    EXPECT_EQ(Mc("PlayerTableItem_mc.CardStyle5_mc.Style_mc")->currentFrame(), 1);
    Call("SetPlayerCardStyleStatus", {B(true), I(4), B(false), S("")});  // an empty key: nothing
    EXPECT_FALSE(Mc("PlayerTableItem_mc.CardStyle7_mc")->visible());

    // My label names the hand from the language's names; a key it lacks gives an empty name.
    Call("SetPlayerCardStyleStatus", {B(true), I(0), B(true), S("FLUSH")});
    EXPECT_TRUE(Mc("MyCard_mc.CardStyle_mc")->visible());
    EXPECT_EQ(Text("MyCard_mc.CardStyle_mc.Msg_txt"), "Flush");
    Call("SetPlayerCardStyleStatus", {B(true), I(0), B(true), S("TWO_PAIR")});
    EXPECT_EQ(Text("MyCard_mc.CardStyle_mc.Msg_txt"), "");

    // All hands from the showdown's chip-change list: with clear a seat that must not show is
    // hidden; without it such a seat is left as it was.
    view->g_mChipChangeList = Json::array();
    for (int i = 0; i < 5; ++i) {
        view->g_mChipChangeList.push_back(
            {{"bNoShowCard", i == 3}, {"mHandCards", i == 2 ? Json::array() : Json{"2H", "3H"}},
             {"sHandCardsType", "FLUSH"}, {"iCardPower", 10}});
    }
    Call("ShowAllPlayerHandCards", {B(false)});
    EXPECT_TRUE(Mc("PlayerTableItem_mc.ShowCard5_mc")->visible()) << "left as it was";
    EXPECT_EQ(Face(*this, "PlayerTableItem_mc.ShowCard5_mc.Card0_mc"), "9S");
    EXPECT_TRUE(Mc("PlayerTableItem_mc.ShowCard7_mc")->visible());
    EXPECT_DOUBLE_EQ(Mc("PlayerTableItem_mc.ShowCard7_mc")->scaleX(), 1) << "quick: no pop";
    EXPECT_FALSE(Mc("PlayerTableItem_mc.ShowCard4_mc")->visible()) << "no cards in the hand";
    Call("ShowAllPlayerHandCards", {B(true)});
    EXPECT_FALSE(Mc("PlayerTableItem_mc.ShowCard5_mc")->visible());
    EXPECT_TRUE(Mc("PlayerTableItem_mc.ShowCard7_mc")->visible());
    // The hand reset hides every face-up pair and label.
    Call("ResetHandUI");
    EXPECT_FALSE(Mc("PlayerTableItem_mc.ShowCard7_mc")->visible());
    EXPECT_FALSE(Mc("PlayerTableItem_mc.CardStyle7_mc")->visible());
    EXPECT_FALSE(Mc("MyCard_mc.CardStyle_mc")->visible());
}

// A hand reset skips a face-up pair that the last reset left hidden and that nothing drew on
// since; every drawing on the pair, and a new pair clip under the same name, makes the next
// reset hide it again, with its type label, its cards' first pictures and their masks.
TEST_F(ViewLayer, AHandResetHidesEveryPairSomethingDrewOnSinceTheLastReset) {
    param->mCardsTypeName = Json{{"FLUSH", "Flush"}};
    Init(0);
    const std::string pair = "PlayerTableItem_mc.ShowCard3_mc";
    const Json shown = {{"mCards", {"9S", "9H"}}, {"sCardSytle", "FLUSH"}, {"bAnimeQuick", true}};
    const struct {
        const char* name;
        std::function<void()> draw;
    } drawings[] = {
        {"the pair shown",
         [&] {
             Call("SetPlayerCardResult", {B(true), I(3), rt::Value(shown)});
         }},
        {"its type label alone",
         [&] {
             Call("SetPlayerCardStyleStatus", {B(true), I(3), B(false), S("FLUSH")});
         }},
        {"the showdown's masks",
         [&] {
             Call("SetWinPlayerHandCardsMask",
                  {B(true), rt::Value(Json{5}), rt::Value(Json{Json{"2H", "3H"}})});
         }},
        {"a new pair under the same name",
         [&] {
             auto items = Mc("PlayerTableItem_mc");
             items->removeChild(Mc(pair).get());
             auto fresh = std::make_shared<rt::MovieClip>();
             fresh->setName("ShowCard3_mc");
             items->addChild(fresh);
         }},
    };
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.name);
        Call("ResetHandUI");
        Call("ResetHandUI");
        d.draw();
        Call("ResetHandUI");
        EXPECT_FALSE(Mc(pair)->visible());
        EXPECT_DOUBLE_EQ(Mc(pair)->scaleX(), 1);
        EXPECT_FALSE(Mc("PlayerTableItem_mc.CardStyle3_mc")->visible());
        EXPECT_EQ(Mc("PlayerTableItem_mc.CardStyle3_mc.Style_mc")->currentFrame(), 1);
        for (const char* card : {".Card0_mc", ".Card1_mc"}) {
            auto face = view->childAs<rt::MovieClip>(pair + card);
            if (!face) continue;  // the new pair has no cards
            EXPECT_EQ(face->currentFrame(), 1);
            EXPECT_EQ(Mc(pair + card + ".Mask_mc")->currentFrame(), 1);
        }
    }
    // The masks' lifting lifts my large cards' too, my seat's pair skipped or not.
    Call("ResetHandUI");
    Call("TablePlayerFold", {I(0), B(true), B(true)});
    Call("SetWinPlayerHandCardsMask", {B(false)});
    for (const char* card : {"HandCard0_mc", "HandCard1_mc"}) {
        const std::string mask = std::string("MyCard_mc.CardAnime_mc.") + card + ".Mask_mc";
        EXPECT_EQ(Mc(mask)->currentFrame(), 1);
    }
}

}  // namespace
}  // namespace pokertest
