/*
 * Drives the name plates of eight horses from two arrays that are filled by field name. ResetShow
 * wipes both, so they must be filled after it. HideNames then numbers and hides the name clips,
 * PresentHorse reveals one horse per call, and HideName takes its name away again.
 */
#include "modules/race/table/MobileGame/clips/EQShowOP.h"

#include "runtime/package/ClassRegistry.h"

namespace modules::race {

RT_REGISTER_CLASS("myShowOP_mc", EQShowOP);

namespace {

std::shared_ptr<rt::MovieClip> ChildClip(const rt::DisplayObjectContainer& parent, const std::string& name) {
    return std::dynamic_pointer_cast<rt::MovieClip>(parent.getChildByName(name));
}

}  // namespace

void EQShowOP::bindMembers(rt::ClassBinder<EQShowOP>& b) {
    using C = EQShowOP;
    // Index 0 is bound as star1 and rname1, index 7 as star8 and rname8. The lambdas copy i
    // because they run after the loop has ended.
    for (size_t i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        b.computed(
            "star" + n, [i](const C& c) { return rt::Value(c.star[i]); },
            [i](C& c, const rt::Value& v) { c.star[i] = v.toInt(); });
        b.computed(
            "rname" + n, [i](const C& c) { return rt::Value(c.rname[i]); },
            [i](C& c, const rt::Value& v) { c.rname[i] = v.toString(); });
    }
    b.method("ResetShow", &C::ResetShow)
        .method("HideNames", &C::HideNames)
        .method("PresentHorse", &C::PresentHorse)
        .method("HideName", &C::HideName);
}

void EQShowOP::ResetShow() {
    for (auto& n : rname) n.clear();
    star.fill(1);
}

void EQShowOP::HideNames() {
    for (int32_t h = 1; h <= 8; ++h) {
        auto name = ChildClip(*this, "rname_" + std::to_string(h));
        if (!name) continue;
        // The art of name clip 1 already shows the number 1.
        if (h >= 2) {
            if (auto number = ChildClip(*name, "rnumber")) number->gotoAndStop(rt::Value(h));
        }
        name->setVisible(false);
    }
}

void EQShowOP::PresentHorse(int32_t horse) {
    if (horse < 1 || horse > 8) return;
    const std::string n = std::to_string(horse);
    if (auto plate = ChildClip(*this, "nameplate" + n + "_mc")) {
        // The star clip is called star1 on each plate, whatever the horse: horse 8 reads star[7]
        // and moves the star1 inside nameplate8_mc.
        auto stars = ChildClip(*plate, "star1");
        const int64_t rating = star[size_t(horse - 1)];
        if (stars && rating >= 1 && rating <= stars->totalFrames())
            stars->gotoAndStop(rt::Value(rating));
    }
    if (auto name = ChildClip(*this, "rname_" + n)) name->setVisible(true);
}

// The number is not range-checked; one without a name clip changes nothing.
void EQShowOP::HideName(int32_t horse) {
    if (auto name = ChildClip(*this, "rname_" + std::to_string(horse))) name->setVisible(false);
}

}  // namespace modules::race
