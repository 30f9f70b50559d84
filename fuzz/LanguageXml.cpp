// A language file's text through the shell's language reader (the runtime's XML reader, then the
// "&&" and "&gn" rules), and the table it fills written out as the texts screens show.
#include <string>

#include "FuzzInput.h"
#include "app/LanguageFile.h"
#include "runtime/io/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Json table = rt::Json::object();
    if (!app::ReadLanguageText(std::string(fuzz::text(data, size)), "Game", table)) {
        fuzz::check(table.is_object() && table.empty(), "a refused text leaves the table as it was");
        return 0;
    }
    fuzz::check(table.is_object(), "the table stays an object");
    for (const auto& [key, value] : table.items()) {
        fuzz::check(value.is_string(), "every entry is a text");
        fuzz::check(value.get_ref<const std::string&>().find("&&") == std::string::npos,
                    "no \"&&\" survives the line-break rule");
        (void)key;
    }
    (void)rt::dumpJson(table);
    return 0;
}
