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

namespace rt {

class BitmapData;
class DisplayObject;
class Stage;

struct RenderOptions {
    uint32_t background = 0xff202020;  // 0xAARRGGBB behind everything
    bool clipBoxes = true;             // outline and name every clip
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
