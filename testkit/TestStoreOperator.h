// The operator's store web services on a test web server: the product ids of a store visit per
// source and OS, new transaction ids, and the receipt shipment of both phone platforms with a
// ledger that credits each operator transaction once (a shipment of an id already credited is
// confirmed again, never credited twice). The ledger can live in a file, so a second process
// finds what the first one credited; a held shipment is credited and then never answered, as a
// reply lost on the way. Thread-safe: the server answers on its own threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "testkit/TestWebServer.h"

namespace testkit {

class TestStoreOperator {
public:
    static constexpr const char* kProductPage = "/mobile/cc/storedPageList.php";
    static constexpr const char* kAppleSpecial = "/mobile/cc/appleCheckProdProxy.php";
    static constexpr const char* kAndroidSpecial = "/mobile/cc/androidCheckProdProxy.php";
    static constexpr const char* kAppleInit = "/gf/orbm_official/restApi/deposit/apple/init";
    static constexpr const char* kAndroidInit = "/gf/orbm_official/restApi/deposit/android/init";
    static constexpr const char* kAppleShipping = "/gf/orbm_official/restApi/deposit/apple/shipping";
    static constexpr const char* kAndroidShipping =
        "/gf/orbm_official/restApi/deposit/android/shipping";
    // The coins a shipment of the phone product `sProductId` credits: what the product list
    // sells under its web id ("101_vexa": product 101, 100,000 coins), 0 for a product not sold.
    static int64_t CoinsOf(const std::string& sProductId);

    // Installs the routes on `web`; with `ledgerFile` the ledger is read from it now and written
    // after every shipment.
    explicit TestStoreOperator(TestWebServer& web, std::filesystem::path ledgerFile = {});

    // Credited and never answered, until set back.
    void HoldShipments(bool hold);
    // Times each operator id was credited (always 1), and the store transactions of records
    // without one that an iOS shipment carried.
    std::map<std::string, int> Credits() const;
    std::vector<std::string> NoIDCredits() const;
    int Shipments() const;
    int64_t Coins() const;

    // A ledger file's content, for a test that prepares or reads one.
    struct Ledger {
        bool hold = false;
        std::map<std::string, int> credits;
        std::vector<std::string> noIdCredits;
        int shipments = 0;
        int64_t coins = 0;
        int nextTransaction = 1;
    };
    static Ledger ReadLedger(const std::filesystem::path& file);
    static void WriteLedger(const std::filesystem::path& file, const Ledger& ledger);

private:
    Reply Ship(const LoggedRequest& req, bool ios);
    void Save();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    Ledger ledger_;
};

}  // namespace testkit
