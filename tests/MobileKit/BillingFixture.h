// The purchase wrapper over the scripted store, on the manual clock, with a storage root of the
// test's own: a ready wrapper per platform, answers recorded per call, and "restarts" that make a
// new wrapper over the same storage, as the next process would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "MobileKit/AppBillingAPI.h"
#include "NativeFixture.h"
#include "runtime/io/Paths.h"

struct BillingAnswer {
    std::string status;
    rt::Json data;
};

struct BillingFixture : NativeFixture {
    std::filesystem::path storage;
    std::vector<std::string> reports;
    std::shared_ptr<MobileKit::AppBillingAPI> wrapper;

    BillingFixture() {
        static int serial = 0;
        storage = std::filesystem::temp_directory_path() /
                  ("billing_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(storage);
        rt::Paths::setStorageRoot(storage);
    }
    ~BillingFixture() {
        if (wrapper) wrapper->Dispose(" Test");
        wrapper.reset();
        std::error_code ec;
        std::filesystem::remove_all(storage, ec);
    }

    rt::FakeBilling& store() { return *fake<rt::FakeBilling>(rt::native::billing::kId); }

    MobileKit::NativeAPI::StatusCallback Into(std::vector<BillingAnswer>& answers) {
        return [&answers](std::string s, rt::Json d) { answers.push_back({s, d}); };
    }
    // A wrapper with its book loaded and its store service set up.
    MobileKit::AppBillingAPI& Ready(const std::string& os) {
        if (wrapper) wrapper->Dispose(" Test");
        wrapper = std::make_shared<MobileKit::AppBillingAPI>(
            os, lines(), [this](const std::string& l) { reports.push_back(l); });
        EXPECT_EQ(wrapper->DoInit(), "InitFinish");
        std::vector<BillingAnswer> built;
        wrapper->BuildAppBillingService("PUBLIC-KEY", Into(built));
        loop.advance(50);
        EXPECT_EQ(built.size(), 1u);
        return *wrapper;
    }
    // The next process: the old wrapper goes, the store keeps what it holds.
    MobileKit::AppBillingAPI& Restart(const std::string& os) {
        wrapper->Dispose(" Test");
        wrapper.reset();
        bridge.restart();
        return Ready(os);
    }
    static rt::Json Purchase(const std::string& product, const std::string& tx,
                             const std::string& payload,
                             const std::string& state = "purchased") {
        rt::Json r{{"productId", product},
                   {"quantity", 1},
                   {"transactionState", state},
                   {"transactionId", tx},
                   {"transactionReceipt", "receipt-" + tx}};
        if (!payload.empty()) r["developerPayload"] = payload;
        return r;
    }
    std::vector<std::string> BookKeys() const {
        std::vector<std::string> keys;
        for (const auto& [k, v] : wrapper->CheckLocalReceipt()) keys.push_back(k);
        return keys;
    }
    bool HasReport(const std::string& part) const {
        for (const auto& r : reports)
            if (r.find(part) != std::string::npos) return true;
        return false;
    }
};
