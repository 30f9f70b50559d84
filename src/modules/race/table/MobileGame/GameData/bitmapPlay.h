// One horse of the race as a sprite: four standing and eight galloping images drawn once from a
// fresh horse art clip, shown one at a time by a standing or a galloping loop that steps once per
// display frame. It never shows the layered art itself and does not move: the horse's motion
// model places it on the track and starts, freezes and resumes its gallop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/io/Crypto.h"

namespace modules::race {

class bitmapPlay : public rt::Sprite {
    RT_OBJECT(bitmapPlay, rt::Sprite)

public:
    // ---- lifecycle -------------------------------------------------------------------------
    // Draws the images of horse `who` (1 to 9) from `horse`, which it moves between frames; the
    // sprite keeps nothing of the art but its part references. `random` picks the loops' start
    // positions. Every caller pre-renders, so `preRender` only stands for the design's argument.
    bitmapPlay(const std::shared_ptr<rt::MovieClip>& horse, int32_t who, bool preRender,
               std::shared_ptr<rt::RandomSource> random);
    ~bitmapPlay() override;
    static void bindMembers(rt::ClassBinder<bitmapPlay>& b);
    // Detaches both loops, drops the images and the part references and the image view.
    void doDel();

    // ---- loops -----------------------------------------------------------------------------
    void wait();     // standing loop from a random image
    void run();      // galloping loop from a random position
    void rstop();    // freezes on the image shown; the loop stays attached
    void stoprun();  // detaches the galloping loop, the image stays

    // ---- state the callers read and write --------------------------------------------------
    std::vector<std::shared_ptr<rt::BitmapData>> waitArr;  // 4 standing images
    std::vector<std::shared_ptr<rt::BitmapData>> runArr;   // 8 galloping images
    std::shared_ptr<rt::Bitmap> mybitmap;
    double slow = 1;  // display frames per galloping image
    int32_t k = 0;
    int32_t a = 0;
    bool horseGo = true;
    int32_t _who = 0;
    std::string type;
    std::shared_ptr<rt::MovieClip> pic1, picGold, shadow, saddle;

    // The image shown now (null before a loop showed one).
    std::shared_ptr<rt::BitmapData> Shown() const;

private:
    void waitLoop(rt::Event&);
    void runLoop(rt::Event&);
    std::shared_ptr<rt::BitmapData> Snapshot(rt::MovieClip& horse) const;

    std::shared_ptr<rt::RandomSource> random_;
};

}  // namespace modules::race
