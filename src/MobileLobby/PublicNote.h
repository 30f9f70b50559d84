// The operator's public note as both note boards read it (the login screen's and the lobby's):
// the note file's entries sorted into the texts of levels A, B and C with the banner addresses,
// the board's one HTML text, and the number of a board button. It shows nothing itself.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/kernel/Value.h"

namespace MobileLobby::LobbyData {
class LobbyPathList;
}

namespace MobileLobby {

struct PublicNoteLevels {
    rt::Json aA = rt::Json::array(), aB = rt::Json::array(), aC = rt::Json::array();
    // False when an entry that is not an object ended the reading early.
    bool bComplete = true;
};

// Reads the decoded note file and sets the path table's banner page and picture ("" when the
// note names none).
PublicNoteLevels ReadPublicNote(const rt::Json& Note, LobbyData::LobbyPathList& paths);

// All A texts, then all B texts, then all C texts, as one HTML text.
std::string JoinPublicNote(const rt::Json& aA, const rt::Json& aB, const rt::Json& aC);

// The number after "Fun" and before "_mc" in the name of the touched object's parent or, when
// that name holds none, in the object's own name; -1 without one.
int32_t NoteButtonNumber(const rt::DisplayObject& target);

}  // namespace MobileLobby
