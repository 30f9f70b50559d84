// What the shell reads out of a web page's address: the commands of a "close" address's query
// (in the order the page gives them) and the page's own words decoded as a whole address is.
// Pure functions over the address text; whether a page may give commands is the shell's check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct CloseCommand {
    enum class Kind { OpenSave, AutoMatch, AutoBuy };
    Kind kind;
    int32_t iProductID = 0;  // AutoBuy: the product, 0 when the value is not a number
};

// The query after the address's first "?", split at "&" into key "=" value pairs: "go" with
// `sSaveValue` opens the deposit, "go" with `sMatchValue` matches a table, "product_id" buys.
// Other pairs are ignored.
std::vector<CloseCommand> ReadCloseQuery(std::string_view sLocation, std::string_view sSaveValue,
                                         std::string_view sMatchValue);

// Decoding as for a whole address: escapes of reserved characters (";/?:@&=+$,#") stay as they
// are; nullopt for a broken escape or a result that is not UTF-8.
std::optional<std::string> DecodeWholeAddress(std::string_view sText);

}  // namespace app
