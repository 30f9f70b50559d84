#include "lobby_screens/ChatTextAreaUtil.h"

namespace lobby_screens {

namespace {

constexpr double kFaceWidth = 24;
constexpr double kFaceHeight = 12;
constexpr std::string_view kTokenKinds = "<,ivp";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of a bracketed token at `at`: "[", a kind character, one or more characters other
// than "[" up to the nearest "]"; 0 when none starts there.
size_t TokenAt(std::string_view s, size_t at) {
    if (at + 2 >= s.size() || s[at] != '[') return 0;
    if (kTokenKinds.find(s[at + 1]) == std::string_view::npos) return 0;
    // At least one character other than "[" before the nearest closing bracket.
    if (s[at + 2] == '[') return 0;
    for (size_t i = at + 3; i < s.size(); ++i) {
        if (s[i] == ']') return i - at + 1;
        if (s[i] == '[') return 0;
    }
    return 0;
}

// Face N of a token "[<" one or two digits "]"; -1 when the token is no face token.
int32_t FaceOf(std::string_view token) {
    if (token.size() < 4 || token.size() > 5 || token[1] != '<') return -1;
    const std::string_view digits = token.substr(2, token.size() - 3);
    int32_t n = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

void SplitChatInto(std::string_view content, const rt::ElementFormat& format,
                   const std::shared_ptr<rt::EventDispatcher>& mirror,
                   std::vector<std::shared_ptr<FaceLoader>>& faces, ChatElements& out) {
    for (const ChatPiece& piece : SplitChatText(content)) {
        if (!piece.bFace) {
            out.push_back(std::make_shared<rt::TextElement>(piece.text, format, mirror));
            continue;
        }
        auto face = std::make_shared<FaceLoader>(kFaceWidth, kFaceHeight);
        face->load(FaceLoader::FaceUrl(piece.iFace));
        faces.push_back(face);
        // Height 0: a face adds no height to its line.
        out.push_back(std::make_shared<rt::GraphicElement>(face, kFaceWidth, 0,
                                                           rt::GraphicAlign::Top, format));
    }
}

rt::ElementFormat ChatFormat(uint32_t color, double size) {
    rt::ElementFormat f;
    f.fontName = std::string(ChatTextAreaUtil::kFontName);
    f.fontSize = size;
    f.color = color;
    return f;
}

void ReleaseFaces(std::vector<std::shared_ptr<FaceLoader>>& faces) {
    while (!faces.empty()) {
        auto face = faces.back();
        faces.pop_back();
        face->Release();
    }
}

std::vector<ChatPiece> SplitChatText(std::string_view content) {
    std::vector<ChatPiece> out;
    size_t textStart = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart)
            out.push_back({false, -1, std::string(content.substr(textStart, end - textStart))});
    };
    for (size_t i = 0; i < content.size();) {
        const size_t len = TokenAt(content, i);
        if (len == 0) {
            ++i;
            continue;
        }
        flushText(i);
        const std::string_view token = content.substr(i, len);
        const int32_t face = FaceOf(token);
        if (face < 0) {
            out.push_back({false, -1, std::string(token)});
        } else if (face <= FaceLoader::kFaceMax) {
            out.push_back({true, face, {}});
        }  // faces above the last one vanish
        i += len;
        textStart = i;
    }
    flushText(content.size());
    return out;
}

}  // namespace lobby_screens
