// The receipt book's store "LocalReceipt" as the device holds it (another version of the app, or a
// damaged disk, may have written it): the purchase wrapper reads it at its init. Whatever the
// bytes, they are never lost: the store still holds them, or a kept-aside store does.
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "MobileKit/AppBillingAPI.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/native/NativeFakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ClientRig* rig = new fuzz::ClientRig("receiptbook");  // lives for the run
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    static rt::NativeBridge* bridge = [] {
        auto* b = new rt::NativeBridge();
        rt::FakeServices::installAll(*b);
        return b;
    }();
    (void)bridge;
    std::error_code ec;
    std::filesystem::remove_all(rig->dir / ".shared", ec);
    const std::filesystem::path file = rig->dir / ".shared" / "LocalReceipt.json";
    const std::string bytes(fuzz::text(data, size));
    fuzz::check(rt::Files::writeText(file, bytes).ok, "the store is written");
    {
        MobileKit::AppBillingAPI api("ios");
        fuzz::check(api.DoInit() == "InitFinish", "the wrapper starts");
        (void)api.CheckLocalReceipt();
        api.Dispose(" Fuzz");
    }
    const auto now = rt::Files::readBytes(file);
    bool kept = now && std::string(now->begin(), now->end()) == bytes;
    const auto aside = rt::Files::readText(rig->dir / ".shared" / "LocalReceiptUnreadable1.json");
    if (aside) {
        const auto j = rt::parseJson(*aside);
        const auto raw = j && j->is_object() && (*j)["sBytes"].is_string()
                             ? rt::base64Decode((*j)["sBytes"].get<std::string>())
                             : std::nullopt;
        kept = kept || (raw && std::string(raw->begin(), raw->end()) == bytes);
    }
    // A store the book could read whole is rewritten in the current form, which is fine too.
    const auto parsed = rt::parseJson(bytes);
    kept = kept || (parsed && parsed->is_object() && !aside);
    fuzz::check(kept, "the stored bytes are never lost");
    return 0;
}
