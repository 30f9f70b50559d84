// Players' chat texts and the chat records built from them: the split into text runs and faces,
// and the record's fields and colours. A player's text put into a record must come back whole,
// in its own field, whatever delimiters it holds; the pieces of a split keep every character
// but those of the faces and of the tokens dropped.
#include <string>

#include "FuzzInput.h"
#include "lobby_screens/ChatRecord.h"
#include "lobby_screens/ChatTextAreaUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace rec = lobby_screens::chat_record;
    const std::string_view in = fuzz::text(data, size);
    size_t kept = 0;
    for (const auto& piece : lobby_screens::SplitChatText(in)) {
        fuzz::check(piece.bFace ? piece.iFace >= 0 && piece.iFace <= 31 : !piece.text.empty(),
                    "a piece is a face 0 to 31 or a text");
        kept += piece.text.size();
    }
    fuzz::check(kept <= in.size(), "a split adds no text");
    for (const auto& field : rec::Split(in)) (void)rec::ReadColor(field);

    const auto fields = rec::Split(rec::TextRecord(in, in, in));
    fuzz::check(fields.size() == 8, "a built record keeps its eight fields");
    fuzz::check(fields[2] == rec::Defuse(in) && fields[6] == fields[2],
                "a player's text stays in its field");
    return 0;
}
