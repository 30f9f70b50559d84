// The operator's store replies as the web sends them (any bytes: a proxy's page, a cut body, a
// newer server's fields): the product ids, the transaction id and the shipment, each read by the
// store's one reader. None throws; a usable transaction id is never "0" or empty; a shipment
// confirms only through a list it really carries.
#include "FuzzInput.h"
#include "MobileKit/StoreWeb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace sw = MobileKit::StoreWeb;
    const std::string_view reply = fuzz::text(data, size);
    if (const auto ids = sw::ReadProductIdReply(reply))
        fuzz::check(ids->product_list.is_array(), "a product list is a list");
    if (const auto tx = sw::ReadTransactionReply(reply)) {
        if (tx->bOpen)
            fuzz::check(!tx->transactionId.empty() && tx->transactionId != "0",
                        "an open transaction has an id");
    }
    if (const auto shipped = sw::ReadShipmentReply(reply)) {
        if (shipped->successTransactionId)
            fuzz::check(reply.find("successTransactionId") != std::string_view::npos,
                        "confirmed ids come from the reply's list");
    }
    return 0;
}
