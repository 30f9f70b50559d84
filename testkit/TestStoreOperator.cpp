#include "testkit/TestStoreOperator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/net/URLRequest.h"

namespace testkit {

namespace {

std::string FieldText(const rt::Json& obj, const char* key) {
    if (!obj.is_object() || !obj.contains(key) || obj[key].is_null()) return {};
    return obj[key].is_string() ? obj[key].get<std::string>() : obj[key].dump();
}

// The store lists name three products; the special lists name one web id each.
const rt::Json kStoreList = rt::Json::parse(R"([
  {"id": 101, "name": "100,000 Coins", "price": "35", "detailMsg": "", "bonusPct": "", "coinPic": 1, "isHot": 0},
  {"id": 102, "name": "600,000 Coins", "price": "179", "detailMsg": "+10%", "bonusPct": "10%", "coinPic": 2, "isHot": 1},
  {"id": 103, "name": "1,500,000 Coins", "price": "349", "detailMsg": "", "bonusPct": "25%", "coinPic": 3, "isHot": 5}])");

// The coins a shipped record buys: its phone product id starts with the web id of a listed
// product ("101_vexa" is product 101), whose name says how many. Nothing for any other.
int64_t CoinsBought(const rt::Json& record) {
    const std::string product = FieldText(record, "productId");
    const size_t digits = product.find_first_not_of("0123456789");
    const std::string webId = product.substr(0, digits);
    if (webId.empty() || (digits != std::string::npos && product[digits] != '_')) return 0;
    for (const rt::Json& listed : kStoreList) {
        if (FieldText(listed, "id") != webId) continue;
        int64_t coins = 0;
        for (char c : FieldText(listed, "name"))
            if (c >= '0' && c <= '9') coins = coins * 10 + (c - '0');
        return coins;
    }
    return 0;
}

}  // namespace

int64_t TestStoreOperator::CoinsOf(const std::string& sProductId) {
    return CoinsBought(rt::Json{{"productId", sProductId}});
}

TestStoreOperator::TestStoreOperator(TestWebServer& web, std::filesystem::path ledgerFile)
    : file_(std::move(ledgerFile)) {
    if (!file_.empty()) ledger_ = ReadLedger(file_);
    web.on(kProductPage, [](const LoggedRequest& req) {
        rt::Json reply{{"product_list", kStoreList}, {"mbr_info", "Welcome to the store"}};
        if (req.target.find("GOOGLE") != std::string::npos ||
            req.target.find("TELEP") != std::string::npos)
            reply["public_key"] = "";
        return Reply::text(reply.dump());
    });
    for (const char* special : {kAppleSpecial, kAndroidSpecial})
        web.on(special, [](const LoggedRequest&) {
            return Reply::text(rt::Json{{"product_list", {101}}, {"public_key", ""}}.dump());
        });
    for (const char* init : {kAppleInit, kAndroidInit})
        web.on(init, [this](const LoggedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            // A test may have changed the file (the hold) since: its change is kept.
            if (!file_.empty()) ledger_ = ReadLedger(file_);
            const std::string id = "OP" + std::to_string(ledger_.nextTransaction++);
            Save();
            return Reply::text(
                rt::Json{{"status", 200}, {"data", {{"transactionId", id}}}, {"message", ""}}
                    .dump());
        });
    web.on(kAppleShipping, [this](const LoggedRequest& req) { return Ship(req, true); });
    web.on(kAndroidShipping, [this](const LoggedRequest& req) { return Ship(req, false); });
}

Reply TestStoreOperator::Ship(const LoggedRequest& req, bool ios) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_.empty()) ledger_ = ReadLedger(file_);  // a test may have changed the hold
    ++ledger_.shipments;
    const std::optional<std::string> receipt = rt::URLVariables(req.body).get("receipt");
    const std::optional<rt::Json> records = receipt ? rt::parseJson(*receipt) : std::nullopt;
    if (!records || !records->is_array()) {
        Save();
        return Reply::text(rt::Json{{"status", 400}, {"message", "bad receipt"}}.dump());
    }
    rt::Json confirmed = rt::Json::array();
    for (const rt::Json& r : *records) {
        const std::string id = FieldText(r, "developerPayload");
        if (id.empty()) {
            // Only the iOS service takes a receipt without an operator id, by its store id.
            const std::string tx = FieldText(r, "transactionId");
            auto& seen = ledger_.noIdCredits;
            if (ios && std::find(seen.begin(), seen.end(), tx) == seen.end()) {
                seen.push_back(tx);
                ledger_.coins += CoinsBought(r);
            }
            continue;
        }
        if (ledger_.credits[id] == 0) {
            ledger_.credits[id] = 1;
            ledger_.coins += CoinsBought(r);
        }
        confirmed.push_back(id);
    }
    const bool hold = ledger_.hold;
    Save();
    if (hold) return Reply::silence();
    return Reply::text(rt::Json{{"status", 200},
                                {"data",
                                 {{"successTransactionId", confirmed},
                                  {"coin", ledger_.coins},
                                  {"point", 0}}},
                                {"message", ""}}
                           .dump());
}

void TestStoreOperator::HoldShipments(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    ledger_.hold = hold;
    Save();
}

std::map<std::string, int> TestStoreOperator::Credits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ledger_.credits;
}

std::vector<std::string> TestStoreOperator::NoIDCredits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ledger_.noIdCredits;
}

int TestStoreOperator::Shipments() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ledger_.shipments;
}

int64_t TestStoreOperator::Coins() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ledger_.coins;
}

void TestStoreOperator::Save() {
    if (!file_.empty()) WriteLedger(file_, ledger_);
}

TestStoreOperator::Ledger TestStoreOperator::ReadLedger(const std::filesystem::path& file) {
    Ledger l;
    const std::optional<std::string> text = rt::Files::readText(file);
    const std::optional<rt::Json> j = text ? rt::parseJson(*text) : std::nullopt;
    if (!j || !j->is_object()) return l;
    l.hold = j->value("hold", false);
    if (j->contains("credits") && (*j)["credits"].is_object())
        for (auto it = (*j)["credits"].begin(); it != (*j)["credits"].end(); ++it)
            l.credits[it.key()] = it->is_number_integer() ? it->get<int>() : 0;
    if (j->contains("noIdCredits") && (*j)["noIdCredits"].is_array())
        for (const rt::Json& tx : (*j)["noIdCredits"])
            if (tx.is_string()) l.noIdCredits.push_back(tx.get<std::string>());
    l.shipments = j->value("shipments", 0);
    l.coins = j->value("coins", int64_t{0});
    l.nextTransaction = j->value("nextTransaction", 1);
    return l;
}

void TestStoreOperator::WriteLedger(const std::filesystem::path& file, const Ledger& ledger) {
    rt::Json credits = rt::Json::object();
    for (const auto& [id, n] : ledger.credits) credits[id] = n;
    rt::Json j{{"hold", ledger.hold},
               {"credits", credits},
               {"noIdCredits", ledger.noIdCredits},
               {"shipments", ledger.shipments},
               {"coins", ledger.coins},
               {"nextTransaction", ledger.nextTransaction}};
    rt::Files::writeText(file, j.dump(2));
}

}  // namespace testkit
