// The store screen's rows as the operator's web describes its products (any JSON: a newer server's
// fields, texts where numbers stood, numbers past every frame), over the screen's own clip
// package. Every record of the list becomes one row; a row's marks and coin picture stand on a
// frame their clips have; the price shown is the price given or the part before its fraction of
// zeros, with its line breaks as a text field keeps them: "\r" is a field's only break, so each
// "\r\n" and "\n" of the price shows as "\r".
#include <cstdlib>
#include <string>
#include <string_view>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "lobby_screens/StoreUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"

namespace {

// Both live to the process's end, as the other harnesses' rigs do.
fuzz::ClientRig& Rig() {
    static fuzz::ClientRig* rig = [] {
        auto* made = new fuzz::ClientRig("StoreScreenRows");
        std::atexit([] { Rig().removeFolder(); });
        return made;
    }();
    return *rig;
}

std::shared_ptr<lobby_screens::StoreUI> Screen() {
    static const auto* screen = new std::shared_ptr<lobby_screens::StoreUI>([] {
        rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
            std::string(CASINO_SOURCE_DIR) + "/assets/packages/lobby_store.json"));
        auto made = std::dynamic_pointer_cast<lobby_screens::StoreUI>(rt::ClassRegistry::create("StoreUI"));
        Rig().stage.addChild(made);
        return made;
    }());
    return *screen;
}

// The text as a field keeps it: "\r\n" and "\n" become "\r".
std::string AsFieldKeepsIt(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? '\r' : text[i];
    }
    return out;
}

void CheckFrame(const std::shared_ptr<rt::MovieClip>& clip, const char* what) {
    if (clip) fuzz::check(clip->currentFrame() >= 1 && clip->currentFrame() <= clip->totalFrames(), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto screen = Screen();
    const rt::Json list = rt::Json::parse(fuzz::utf8Text(data, size), nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.size() > 64) return 0;
    screen->SetStoreSelectData(true, list, {"ticker"});
    fuzz::check(screen->Rows().size() == list.size(), "one row per record");
    for (const auto& [i, row] : screen->Rows()) {
        CheckFrame(row->childAs<rt::MovieClip>("Hot_mc"), "the row mark stands on a frame it has");
        CheckFrame(row->childAs<rt::MovieClip>("price_mc.Hot_mc"), "the price mark stands on a frame it has");
        CheckFrame(row->childAs<rt::MovieClip>("CoinPic_mc"), "the coin picture stands on a frame it has");
        const rt::Json& rec = list[static_cast<size_t>(i)];
        if (rec.is_object() && rec.contains("price") && rec["price"].is_string()) {
            const std::string given = AsFieldKeepsIt(rec["price"].get<std::string>());
            const std::string shown = row->childAs<rt::TextField>("price_mc.price_txt")->text();
            fuzz::check(given.rfind(shown, 0) == 0,
                        "the price shown is the price given (its breaks as the field keeps them), "
                        "or its front");
        }
    }
    screen->SetStoreSelectData(false);
    fuzz::check(screen->Rows().empty(), "the rows go");
    return 0;
}
