// The client's RSA pair as the shell keeps it (`g_mRASKey`): lower-case hex parts copied from the
// build settings. Only the public parts are reachable by name; the private ones stay C++ members,
// so no record dump, debug line or report can carry them.
#pragma once

#include <string>

#include "runtime/kernel/Object.h"

namespace app {

class RSAKeyRecord : public rt::Object {
    RT_OBJECT(RSAKeyRecord, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<RSAKeyRecord>& b);

    // ---- public parts (by name) ---------------------------------------------------------
    std::string currentModulus;
    std::string currentEXP;

    // ---- private parts (C++ only) -------------------------------------------------------
    std::string currentPrivate, currentP, currentQ, currentDMP1, currentDMQ1, currentCoeff;
};

}  // namespace app
