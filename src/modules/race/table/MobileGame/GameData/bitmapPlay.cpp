/*
 * Draws the horse's art clip into two image lists once, in the constructor, then animates by
 * swapping those images into a single bitmap on ENTER_FRAME. wait() and run() each detach the
 * other's loop before adding their own, because both loops share the position k and the flag
 * horseGo. rstop() only clears that flag, while stoprun() and doDel() detach listeners. After
 * doDel() the lists are empty, which makes both loops return before they reach the null bitmap.
 */
#include "modules/race/table/MobileGame/GameData/bitmapPlay.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayEvents.h"

namespace modules::race {

namespace {

// Null when the child is missing or is not a MovieClip; GoTo and Show skip a null part.
std::shared_ptr<rt::MovieClip> Part(rt::MovieClip& horse, const char* name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(horse.getChildByName(name));
}

void GoTo(const std::shared_ptr<rt::MovieClip>& part, int32_t frame) {
    if (part) part->gotoAndStop(frame);
}

void Show(const std::shared_ptr<rt::MovieClip>& part, bool visible) {
    if (part) part->setVisible(visible);
}

}  // namespace

bitmapPlay::bitmapPlay(const std::shared_ptr<rt::MovieClip>& horse, int32_t who, bool,
                       std::shared_ptr<rt::RandomSource> random)
    : _who(who), random_(std::move(random)) {
    // An art clip without the horse's look keeps its frame; the sprite still gets its images.
    const std::string look = "h" + std::to_string(who);
    if (horse->hasLabel(look)) horse->gotoAndStop(look);
    pic1 = Part(*horse, "pic1");
    picGold = Part(*horse, "picGold");
    shadow = Part(*horse, "shadow");
    saddle = Part(*horse, "saddle");
    Show(picGold, false);
    for (int32_t i = 0; i < 4; ++i) {
        // Frames 1, 9, 17 and 25 give the standing images; the gold body is already hidden, so
        // horse 9 stands with pic1 too.
        GoTo(pic1, i * 8 + 1);
        waitArr.push_back(Snapshot(*horse));
    }
    // The ninth horse gallops with its own body and no saddle.
    const bool bGold = who == 9;
    if (bGold) {
        Show(picGold, true);
        Show(pic1, false);
        Show(saddle, false);
    }
    // Eight even frames, 30 to 44, the count runLoop insists on; body, shadow and saddle go to the
    // same frame before each snapshot so they stay in step.
    for (int32_t f = 30; f <= 44; f += 2) {
        GoTo(bGold ? picGold : pic1, f);
        GoTo(shadow, f);
        if (!bGold) GoTo(saddle, f);
        runArr.push_back(Snapshot(*horse));
    }
    mybitmap = std::make_shared<rt::Bitmap>();
    addChild(mybitmap);
}

bitmapPlay::~bitmapPlay() {
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::waitLoop));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::runLoop));
}

void bitmapPlay::bindMembers(rt::ClassBinder<bitmapPlay>& b) {
    using C = bitmapPlay;
    b.method("wait", &C::wait)
        .method("run", &C::run)
        .method("rstop", &C::rstop)
        .method("stoprun", &C::stoprun)
        .method("doDel", &C::doDel);
}

std::shared_ptr<rt::BitmapData> bitmapPlay::Snapshot(rt::MovieClip& horse) const {
    // Bounds in the clip's own coordinates: a right edge of 120.3 gives a width of 121, and an
    // empty clip still gives a 1 by 1 image.
    const rt::Rectangle r = horse.getBounds(&horse);
    const auto w = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(std::max(0.0, r.right()))));
    const auto h = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(std::max(0.0, r.bottom()))));
    auto image = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
    image->draw(horse);
    return image;
}

std::shared_ptr<rt::BitmapData> bitmapPlay::Shown() const {
    return mybitmap ? mybitmap->bitmapData() : nullptr;
}

void bitmapPlay::wait() {
    horseGo = true;
    k = static_cast<int32_t>(random_->nextInRange(0, 3));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::runLoop));
    // Added again, it stays one listener: a second start only resets the position.
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::waitLoop));
}

void bitmapPlay::run() {
    horseGo = true;
    k = static_cast<int32_t>(random_->nextInRange(0, 9));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::waitLoop));
    addEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::runLoop));
}

void bitmapPlay::rstop() {
    horseGo = false;
    // A multiple of 10 lets the standing loop change its image on the first step after horseGo is
    // set again.
    a = 0;
}

void bitmapPlay::stoprun() {
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::runLoop));
}

void bitmapPlay::doDel() {
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::waitLoop));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &bitmapPlay::runLoop));
    waitArr.clear();
    runArr.clear();
    pic1 = picGold = shadow = saddle = nullptr;
    if (mybitmap && mybitmap->parent() == this) removeChild(mybitmap.get());
    mybitmap = nullptr;
}

void bitmapPlay::waitLoop(rt::Event&) {
    if (!horseGo || waitArr.size() < 4) return;
    // A new image every tenth frame: a start at k = 3 shows image 3, then wraps to 0.
    if (a % 10 == 0) {
        if (k >= 4) k = 0;
        mybitmap->setBitmapData(waitArr[size_t(k)]);
        ++k;
    }
    ++a;
}

void bitmapPlay::runLoop(rt::Event&) {
    if (!horseGo || runArr.size() < 8 || slow <= 0) return;
    // k counts display frames, not images: with slow = 2 it runs from 0 to 15, and k = 5 shows
    // image floor(2.5) = 2. With slow = 1 a start of 8 or more wraps to 0.
    if (k >= 8 * slow) k = 0;
    const auto i = std::min<size_t>(7, static_cast<size_t>(std::floor(k / slow)));
    mybitmap->setBitmapData(runArr[i]);
    ++k;
}

}  // namespace modules::race
