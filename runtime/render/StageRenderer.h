// A look at the stage: draws a display subtree (or the whole stage) into a picture, the one drawing
// that the pc window shows and snapshots write, so that tests and people see what a screen shows.
// Vector drawing is replayed, bitmaps are drawn, text fields draw their own shaped lines (Pango)
// and every clip may get a thin box with its name, since the art drawn in the editor is not part
// of the packages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class BitmapData;
class DisplayObject;
class MovedPlaces;
class PictureCache;
class Stage;

struct RenderOptions {
    uint32_t background = 0xff202020;  // 0xAARRGGBB behind everything
    bool clipBoxes = true;             // outline and name every clip
    bool operator==(const RenderOptions&) const = default;
};

// Keeps its picture: one bitmap per size with the drawing surface laid over its pixels, drawn
// again only when the stage changed (Stage::changeCount) or the size or look asked for did, and
// then only where it changed: the old and new places of each object that moved, changed, came
// or went, a few boxes round them, the rest of the picture kept as it was. The pixels are those
// of a whole drawing. The pc window keeps one and presents its frame; a frame with nothing
// changed costs a comparison.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the stage at width x height unless it, the size and the look are as they were at
    // the last frame; true when it drew. Draws only the changed areas when it drew the stage's
    // last frame at this size and look; a new size or look, the stage's own size or focus, or
    // clip outlines draw it whole.
    bool drawIfChanged(const Stage& stage, int32_t width, int32_t height,
                       const RenderOptions& options = {});
    // Draws all of it regardless, as renderToBitmap does, into the kept picture.
    void draw(const DisplayObject& object, int32_t width, int32_t height,
              const RenderOptions& options = {});
    // The last frame drawn (straight ARGB, as renderToBitmap gives it); null before the first.
    const std::shared_ptr<BitmapData>& frame() const { return frame_; }
    // The boxes the last drawing of a stage painted (the whole picture when it drew it all;
    // none when nothing it shows had moved).
    const std::vector<Rectangle>& lastDamage() const { return lastDamage_; }

private:
    void keepPicture(int32_t width, int32_t height);
    void drawStage(const Stage& stage, int32_t width, int32_t height, const RenderOptions& options,
                   bool part);

    std::unique_ptr<PictureCache> pictures_;  // the pictures of the last frame, as cairo reads them
    std::unique_ptr<MovedPlaces> moved_;      // where the containers that moved last frame stood
    std::shared_ptr<BitmapData> frame_;
    uint32_t* pixels_ = nullptr;  // frame_'s pixels, written without counting as a change
    const Stage* stage_ = nullptr;
    uint64_t drawnAt_ = 0;  // the stage's change count when the frame was drawn
    uint64_t ownAt_ = 0;    // its own count, without pictures
    uint64_t drawnFrame_ = 0;
    uint64_t picturesAt_ = 0;  // BitmapData::pixelChanges() when the frame was drawn
    uint64_t serialAt_ = 0;    // DisplayObject::changeSerial() then
    std::vector<Rectangle> lastDamage_;
    RenderOptions look_;
};

// Draws `object` as it stands on its stage (its concatenated transform, its visibility and alpha
// down the tree) into a width x height picture; a Stage draws all its children.
std::shared_ptr<BitmapData> renderToBitmap(const DisplayObject& object, int32_t width,
                                           int32_t height, const RenderOptions& options = {});
// As renderToBitmap, written as a PNG (atomically: a temporary file, then a rename). False, with
// the reason in `error`, when the file cannot be written; a missing folder is not created.
bool renderToPng(const DisplayObject& object, const std::filesystem::path& path, int32_t width,
                 int32_t height, std::string* error = nullptr, const RenderOptions& options = {});
// Makes BitmapData::draw of display objects use this renderer on the calling thread (vector
// drawing antialiased, text shaped) instead of the display list's plain sampler.
void installBitmapDrawHandler();
// The pc build's snapshot: the whole stage at its own size.
bool writeStageSnapshot(const Stage& stage, const std::filesystem::path& path,
                        std::string* error = nullptr, const RenderOptions& options = {});

}  // namespace rt
