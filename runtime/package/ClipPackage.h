// A clip package: the data of one module's library of symbols, keyed by linkage class name. Each
// symbol is a clip (a timeline of placed children with labels and frame actions), a button (four
// state lists), a text field, a shape (drawing records), a picture or a sound. It is data only:
// frame actions name operations that existing objects already bind; nothing in it is code.
// It builds no display objects (see SymbolBuilder.h) and reads no files (see PackageReader.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/display/NameHash.h"
#include "runtime/display/Timeline.h"
#include "runtime/kernel/Value.h"
#include "runtime/package/PackageArchive.h"

namespace rt {

enum class SymbolKind { Clip, Button, Text, Shape, Picture, Sound };

// One child's state on one frame span.
struct PlacementKey {
    int32_t frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
};

// A child placed on a timeline (or in a button state): the library symbol it instances, the
// frames it exists on and its state at each key frame (held until the next key).
struct Placement {
    std::string name;                // instance name (may be empty)
    std::string symbol;              // linkage name of the library entry
    int32_t from = 1;                // first frame it exists on
    int32_t to = 0;                  // last frame (0: until the end of the timeline)
    std::vector<PlacementKey> keys;  // at least one, at `from`

    // The state in effect on `frame` (the last key at or before it).
    const PlacementKey& keyAt(int32_t frame) const;
    bool existsOn(int32_t frame, int32_t totalFrames) const {
        return frame >= from && frame <= (to > 0 ? to : totalFrames);
    }
};

struct TextSymbol {
    double width = 100, height = 20;  // the box; its place comes from the placement
    std::string text;
    bool html = false;   // `text` is htmlText
    bool input = false;  // type "input" (else "dynamic")
    bool multiline = false, wordWrap = false, embedFonts = false, selectable = true;
    // default format
    std::string font = "_sans";
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false, italic = false;
    std::string align = "left";
};

// One drawing call: a Graphics operation name from the permitted set and its arguments.
struct ShapeRecord {
    std::string op;
    std::vector<double> args;
};

struct ButtonSymbol {
    std::vector<Placement> up, over, down, hit;
};

struct Symbol {
    std::string name;  // linkage class name, the library key
    SymbolKind kind = SymbolKind::Clip;

    // clip
    int32_t totalFrames = 1;
    // A clip's own drawing, under its children, or a shape's drawing; recorded once, shared by
    // every instance. A clip's records may begin by clearing what the instance drew before.
    Graphics graphics;
    bool graphicsClears = false;
    // The children, labels and actions per frame, as clips play them; shared by every instance.
    std::shared_ptr<const Timeline> timeline;

    // A button's states and a text field's box and format, each held apart: most of a library's
    // symbols are the labels and drawings its clips place, and a library is kept while it is used.
    std::unique_ptr<const ButtonSymbol> button;  // buttons only
    std::unique_ptr<const TextSymbol> text;      // text fields only
    // A picture's or sound's bytes are the package's (see ClipPackage::mediaOf).
};

class ClipPackage {
public:
    ClipPackage() = default;
    // The look-up index points into this package's own library.
    ClipPackage(const ClipPackage&) = delete;
    ClipPackage& operator=(const ClipPackage&) = delete;

    // What one instance of a symbol may make, itself and all it places on its frames, nested;
    // and how deep symbols may place each other. A manifest past either is refused.
    static constexpr int64_t kMaxObjectsPerInstance = 100'000;
    static constexpr size_t kMaxNesting = 256;

    // The Graphics operations a shape record may name; anything else is refused when parsing.
    static bool isDrawingOp(std::string_view op);

    // lifecycle: from the manifest JSON and the media bytes by entry name. Throws rt::Error
    // naming the fault (unknown symbol, missing media, unsafe media name, bad frame numbers,
    // symbols that contain each other or would make too many objects).
    static std::shared_ptr<ClipPackage> fromManifest(const Json& manifest,
                                                     std::map<std::string, Bytes> media);

    // library
    const std::string& name() const { return name_; }
    const std::string& rootSymbol() const { return root_; }  // may be empty
    const Symbol* find(std::string_view linkageName) const;
    const std::map<std::string, Symbol, std::less<>>& symbols() const { return symbols_; }
    // The bytes of a picture or sound symbol (empty for other kinds).
    const Bytes& mediaOf(const Symbol& s) const;

private:
    std::string name_;
    std::string root_;
    std::map<std::string, Symbol, std::less<>> symbols_;
    // Every symbol by name, for the look-ups of each child a frame places: the library's names
    // share long prefixes ("Owner#12"), which the ordered map compares over and over.
    std::unordered_map<std::string_view, const Symbol*, NameHasher> byName_;
    std::map<std::string, Bytes> media_;
    // Each picture's and sound's bytes in media_, by symbol.
    std::unordered_map<const Symbol*, const Bytes*> mediaOf_;
};

}  // namespace rt
