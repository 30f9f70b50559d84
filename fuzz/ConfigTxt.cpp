// "Config.txt" as the install folder holds it, read by the core at start-up: the text loader
// fetches it, the core decodes it and applies every key to its records, or shows the release box.
#include <memory>

#include "ClientRig.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("config");  // lives for the run
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    rig->writeFile("Config.txt", data, size);
    auto client = std::make_shared<bc::BasicClient>();
    rig->stage.addChild(client);
    // The configuration is read once the screen size has stayed still (1.5 s).
    client->bcDetectMobileSize();
    rig->loop.advance(1600);
    rig->stage.removeChild(client.get());
    return 0;
}
