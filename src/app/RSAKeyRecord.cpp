#include "app/RSAKeyRecord.h"

namespace app {

void RSAKeyRecord::bindMembers(rt::ClassBinder<RSAKeyRecord>& b) {
    b.field("currentModulus", &RSAKeyRecord::currentModulus)
        .field("currentEXP", &RSAKeyRecord::currentEXP);
}

}  // namespace app
