// The chat kit's text operations: text formats, the split of a chat text into text runs and faces
// ("[<N]" for emoticon N, 0 to 31), and the list of faces a split made since the list was last
// cleared. Two twins differ only in their default size and in owning separate face lists. They
// reach no shell record; the screens that hold the chat areas choose which twin makes a group.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "lobby_screens/FaceLoader.h"
#include "runtime/text/TextBlock.h"

namespace lobby_screens {

using ChatElements = std::vector<std::shared_ptr<rt::ContentElement>>;

// One piece of a chat text: a run of text, or face N.
struct ChatPiece {
    bool bFace = false;
    int32_t iFace = -1;
    std::string text;
    bool operator==(const ChatPiece&) const = default;
};

// The pieces of a chat text in order: bracketed tokens cut out, faces up to 31 kept as faces,
// faces 32 to 99 dropped, every other token and the text between as text, empty pieces dropped.
std::vector<ChatPiece> SplitChatText(std::string_view content);

// The formats, splits and face list of one default size; the two kits are its instances.
rt::ElementFormat ChatFormat(uint32_t color, double size);
void SplitChatInto(std::string_view content, const rt::ElementFormat& format,
                   const std::shared_ptr<rt::EventDispatcher>& mirror,
                   std::vector<std::shared_ptr<FaceLoader>>& faces, ChatElements& out);
void ReleaseFaces(std::vector<std::shared_ptr<FaceLoader>>& faces);

template <int Size>
class ChatTextKit {
public:
    static constexpr uint32_t kDefaultColor = 0xD8E5C6;
    static constexpr double kDefaultSize = Size;
    static constexpr std::string_view kFontName = "宋体";

    // ---- formats -------------------------------------------------------------------------
    // One font description serves regular and bold text, so bold changes nothing.
    static rt::ElementFormat createFormat(uint32_t color = kDefaultColor, double size = kDefaultSize,
                                          bool = false) {
        return ChatFormat(color, size);
    }

    // ---- splitting -----------------------------------------------------------------------
    // Appends the elements of `content`: runs in `ucontentcolor` at the default size (clicks
    // mirrored to `eventDP` when given), faces as 24 x 12 boxes that start loading at once.
    static void getContentArrColor(std::string_view content, uint32_t ucontentcolor,
                                   ChatElements& groupVector,
                                   std::shared_ptr<rt::EventDispatcher> eventDP = nullptr) {
        SplitChatInto(content, createFormat(ucontentcolor), eventDP, faceVec, groupVector);
    }
    static void getContentArr(std::string_view content, ChatElements& groupVector) {
        SplitChatInto(content, createFormat(), nullptr, faceVec, groupVector);
    }

    // ---- faces ---------------------------------------------------------------------------
    // Releases every face of the list and empties it; the faces stay in their lines.
    static void stopAndClearFaces() { ReleaseFaces(faceVec); }
    static inline std::vector<std::shared_ptr<FaceLoader>> faceVec;
};

// The chat views' kit at 12 pt, and its twin at 8 pt (the dates), each with its own face list.
using ChatTextAreaUtil = ChatTextKit<12>;
using ChatTextAreaUtil2 = ChatTextKit<8>;

}  // namespace lobby_screens
