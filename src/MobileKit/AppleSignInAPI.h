// Sign in with Apple (iOS only): a sign-in giving the Apple user id, identity token and code, and
// the credential state of a known user id. Refused requests answer "NoSupportError" at once; both
// requests share one callback slot. Debug lines never hold the credential.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class AppleSignInAPI : public NativeAPI {
    RT_OBJECT(AppleSignInAPI, NativeAPI)

public:
    explicit AppleSignInAPI(std::string sOS, DebugFunction mDebugFun = {},
                            DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<AppleSignInAPI>& b);

    // ---- sign-in -------------------------------------------------------------------------
    using RecordCallback = std::function<void(rt::Json)>;
    // mParam: a scope list ("Email", "FullName"); other entries ask for nothing.
    void LoginWithAppleId(RecordCallback mCallbackFun = {}, rt::Value mParam = rt::Value());
    // "GetUserStateSuccess" with sUserState, or "GetUserStateError".
    void GetCredentialStateForUser(std::string sUser, RecordCallback mCallbackFun = {});
    void CloseService();

protected:
    void Release() override;

private:
    void Deliver(rt::Json record);
    void StopSignInListening();
    void StopCredentialListening();
    RecordCallback g_mCallbackProc;
};

}  // namespace MobileKit
