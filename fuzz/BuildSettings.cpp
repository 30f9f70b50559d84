// The build settings file (assets/build_settings.json) through the settings' own reader and the
// environment rules that apply it, then the settings print (which must name no secret).
#include <string>

#include "FuzzInput.h"
#include "OrbParam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto quiet = [](std::string_view) {};
    const rt::Json settings = OrbParam::ParseBuildSettings(fuzz::text(data, size), quiet);
    fuzz::check(settings.is_object(), "the settings are an object");
    for (const char* os : {"Windows 10", "iPhone OS 16"}) {
        OrbParam p;
        p.LoadBuildSettings(settings, os);
        p.UpdateOrbParam();
        p.PrintParam(quiet);
    }
    return 0;
}
