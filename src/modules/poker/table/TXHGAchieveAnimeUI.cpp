// The achievement clip's two parts, shown and played from their second pictures.
#include "modules/poker/table/TXHGAchieveAnimeUI.h"

#include <stdexcept>

#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGAchieveAnimeUI", TXHGAchieveAnimeUI);

namespace {

// Turns a missing clip into an exception that names its path, so the play methods can use the
// result without a null test.
std::shared_ptr<rt::MovieClip> Part(const rt::DisplayObjectContainer& self, std::string_view path) {
    auto mc = self.childAs<rt::MovieClip>(path);
    if (!mc) throw std::runtime_error("no " + std::string(path));
    return mc;
}

}  // namespace

TXHGAchieveAnimeUI::TXHGAchieveAnimeUI() {
    // With both off, neither the clip nor its children take clicks while it lies over other
    // controls.
    setMouseEnabled(false);
    setMouseChildren(false);
}

void TXHGAchieveAnimeUI::bindMembers(rt::ClassBinder<TXHGAchieveAnimeUI>& b) {
    b.method("HideAll", &TXHGAchieveAnimeUI::HideAll)
        .method("PlayLevelUp", &TXHGAchieveAnimeUI::PlayLevelUp)
        .method("PlayAchievement", &TXHGAchieveAnimeUI::PlayAchievement);
}

void TXHGAchieveAnimeUI::HideAll() {
    // Unlike the play methods, this skips a part the clip lacks.
    for (std::string_view part : {"LevelUpAnime_mc", "AchieveAnime_mc"}) {
        if (auto mc = childAs<rt::MovieClip>(part)) mc->setVisible(false);
    }
}

void TXHGAchieveAnimeUI::PlayLevelUp(int32_t iLevelID) {
    auto part = Part(*this, "LevelUpAnime_mc");
    // The level number is the picture number, so level 7 stops at picture 7. Both lookups come
    // before the part is shown, so a missing one throws with the part's visibility unchanged.
    Part(*this, "LevelUpAnime_mc.Level_mc")->gotoAndStop(rt::Value(iLevelID));
    part->setVisible(true);
    part->gotoAndPlay(rt::Value(2));
}

void TXHGAchieveAnimeUI::PlayAchievement(const std::string& sAchievement, const std::string& sMsg) {
    auto part = Part(*this, "AchieveAnime_mc");
    auto medal = Part(*this, "AchieveAnime_mc.Anime_mc.Achieve_mc");
    // Checked before the medal moves, so an unknown label leaves the previous medal in place.
    if (!medal->hasLabel(sAchievement)) throw std::runtime_error("no medal " + sAchievement);
    medal->gotoAndStop(rt::Value(sAchievement));
    auto text = childAs<rt::TextField>("AchieveAnime_mc.Anime_mc.Msg_txt");
    if (!text) throw std::runtime_error("no Msg_txt");
    text->setText(sMsg);
    // Shown only after the medal and the text are set, so the animation never starts with the last
    // achievement's contents.
    part->setVisible(true);
    part->gotoAndPlay(rt::Value(2));
}

}  // namespace modules::poker
