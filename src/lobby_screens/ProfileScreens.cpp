#include "lobby_screens/AccountManageUI.h"
#include "lobby_screens/ProfileUI.h"
#include "lobby_screens/ScreenKit.h"
#include "lobby_screens/ServiceUI.h"

namespace lobby_screens {

namespace {

// A member defined in each screen's own file: holding it links that file, and with it the
// screen's registration by class name. Volatile, so no build drops the reference.
void (*volatile const kProfile)(rt::ClassBinder<ProfileUI>&) = &ProfileUI::bindMembers;
void (*volatile const kAccount)(rt::ClassBinder<AccountManageUI>&) = &AccountManageUI::bindMembers;
void (*volatile const kService)(rt::ClassBinder<ServiceUI>&) = &ServiceUI::bindMembers;

}  // namespace

void LinkProfileScreens() {
    (void)kProfile;
    (void)kAccount;
    (void)kService;
}

}  // namespace lobby_screens
