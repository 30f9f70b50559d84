#include "MobileLobby/MobileLobbyUI.h"
#include "lobby_screens/ScreenKit.h"

namespace MobileLobby {

void MobileLobbyUI::bindProfileScreens(rt::ClassBinder<MobileLobbyUI>&) {
    // The screens are made by name, so nothing else in the program refers to their files.
    lobby_screens::LinkProfileScreens();
}

}  // namespace MobileLobby
