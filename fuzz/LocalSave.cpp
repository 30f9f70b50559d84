// The local save's settings text as the device's store holds it (another version of the app, or a
// damaged disk, may have written it): the shell reads every key back into its records and, when
// the text is not complete or still carries passwords, rewrites it in the current form.
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "app/Main.h"
#include "runtime/io/SharedObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("localsave");  // lives for the run
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    static std::shared_ptr<app::Main> shell = [] {
        auto m = std::make_shared<app::Main>();
        rig->stage.addChild(m);
        return m;
    }();
    {
        auto store = rt::SharedObject::getLocal("Setting");
        fuzz::check(store != nullptr, "the store opens");
        store->data()["setting"] = std::string(fuzz::text(data, size));
        if (store->flush() != rt::FlushStatus::Flushed) return 0;
    }
    shell->bcLoadLocalSetting(shell->bc_g_mLocalSetting->sFileName);
    // Whatever was read, a save written now is whole and keeps no password in its text.
    const rt::Json save = rt::Json::parse(shell->bcMakeLocSettingData(), nullptr, false);
    fuzz::check(save.is_object() && save.size() == 29, "a save has its 29 keys");
    for (const char* key : {"sEncodeMyPassword", "sEncodeUDIDPassword", "sMyPassword",
                            "sUDIDPassword", "sFBAccessToken"})
        fuzz::check(save[key] == "", "no password or token in the settings text");
    return 0;
}
