// The pc program as a phone over the fakes, killed while the operator holds the lobby recovery's
// shipment: the next start ships the receipts again, the operator's ledger credits each purchase
// once, the book ends empty and the fake store holds nothing left to consume or finish.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"
#include "runtime/native/NativeFakes.h"
#include "testkit/TestStoreOperator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Operator = testkit::TestStoreOperator;

// The pc program with these arguments, its output into `log` and TMPDIR at `tmp`.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log, const fs::path& tmp) {
    std::vector<std::string> all{std::string(CASINO_BINARY_DIR) + "/pc"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"TMPDIR=" + tmp.string()};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits (real time, bounded) for the process to end; its exit status, or -1 after the bound.
int WaitFor(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::string Read(const fs::path& file) {
    return rt::Files::readText(file).value_or("");
}

rt::Json Record(const std::string& product, const std::string& tx, const std::string& payload) {
    rt::Json r{{"productId", product},
               {"quantity", 1},
               {"transactionState", "purchased"},
               {"transactionId", tx},
               {"transactionReceipt", "receipt-" + tx}};
    if (!payload.empty()) r["developerPayload"] = payload;
    return r;
}

class PcStoreKillTest : public ::testing::TestWithParam<const char*> {
protected:
    PcStoreKillTest() {
        work = fs::temp_directory_path() /
               ("pc-store-kill-" + std::to_string(::getpid()) + "-" + GetParam());
        storage = work / "storage";
        ledger = work / "ledger.json";
        fs::remove_all(work);
        fs::create_directories(work / "tmp");
        fs::create_directories(storage);
    }
    ~PcStoreKillTest() override {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    // The fake store's purchases as the next process reads them.
    rt::Json StoreHolds(bool owned) {
        rt::Paths::setStorageRoot(storage);
        rt::FakeBilling fake;
        fake.state()["purchaseStore"] = true;
        return owned ? fake.owned() : fake.pending();
    }
    rt::Json Book() {
        const auto j = rt::parseJson(Read(storage / ".shared" / "LocalReceipt.json"));
        if (!j || !(*j).contains("sReceipt")) return rt::Json();
        return rt::parseJson((*j)["sReceipt"].get<std::string>()).value_or(rt::Json());
    }

    // The demo as this phone over the test's storage and ledger, for `seconds`.
    std::vector<std::string> Args(const std::string& phone, const char* seconds) const {
        return {"--demo",         "--phone",       phone,       "--storage", storage.string(),
                "--store-ledger", ledger.string(), "--seconds", seconds};
    }

    fs::path work;
    fs::path storage;
    fs::path ledger;
};

TEST_P(PcStoreKillTest, AKilledShipmentIsShippedAgainAndCreditedOnce) {
    const std::string phone = GetParam();
    const bool android = phone == "android";
    // A booked purchase the store charged, and one it charged whose update the client never
    // heard: its operator id was remembered when the purchase started.
    const rt::Json booked = Record("101_vexa", "fake-tx-k1", "OPK1");
    const rt::Json unheard = Record("102_vexa", "fake-tx-k2", "");
    {
        rt::Paths::setStorageRoot(storage);
        rt::FakeBilling fake;
        fake.state()["purchaseStore"] = true;
        fake.setPurchases(android ? rt::Json::array({booked, unheard}) : rt::Json::array(),
                          rt::Json::array({booked, unheard}));
    }
    const rt::Json store{{"sReceipt", rt::Json{{"orbOPK1", booked.dump()}}.dump()},
                         {"siOSTransID", rt::Json{{"102_vexa", {"OPK2"}}}.dump()},
                         {"siOSNoIDReceipt", rt::Json::array()}};
    ASSERT_TRUE(rt::Files::writeText(storage / ".shared" / "LocalReceipt.json", store.dump()));
    Operator::Ledger held;
    held.hold = true;
    Operator::WriteLedger(ledger, held);

    auto with = [&](const char* seconds) { return Args(phone, seconds); };
    const pid_t first = Spawn(with("120"), work / "first.log", work / "tmp");
    ASSERT_GT(first, 0);
    bool shipped = false;
    for (int i = 0; i < 90 * 20 && !shipped; ++i) {
        shipped = Operator::ReadLedger(ledger).shipments > 0;
        if (!shipped) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ASSERT_TRUE(shipped) << Read(work / "first.log");
    // The operator took the shipment and credited it, but the client never heard.
    Operator::Ledger after = Operator::ReadLedger(ledger);
    EXPECT_EQ(after.credits, (std::map<std::string, int>{{"OPK1", 1}, {"OPK2", 1}}));
    EXPECT_EQ(Book().size(), 2u) << Read(work / "first.log");

    after.hold = false;
    Operator::WriteLedger(ledger, after);
    const int status = WaitFor(Spawn(with("40"), work / "second.log", work / "tmp"), 150);
    const std::string log = Read(work / "second.log");
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("pc:   store recovery: Success before the game list (the operator credited "
                       "OPK1 once, OPK2 once; the book holds 0 receipt(s); the fake store holds 0 " +
                       std::string(android ? "unconsumed" : "unfinished") + ")"),
              std::string::npos)
        << log;
    const Operator::Ledger last = Operator::ReadLedger(ledger);
    // The recovery's two shipments, then the demo's store visit buys OP1 and ships it.
    EXPECT_EQ(last.shipments, 3);
    EXPECT_EQ(last.credits, (std::map<std::string, int>{{"OP1", 1}, {"OPK1", 1}, {"OPK2", 1}}));
    // OPK1 and the store visit's OP1 bought product 101, OPK2 product 102.
    EXPECT_EQ(last.coins, 2 * Operator::CoinsOf("101_vexa") + Operator::CoinsOf("102_vexa"))
        << "each credited once, for what it bought";
    EXPECT_EQ(Book(), rt::Json::object());
    EXPECT_TRUE(StoreHolds(android).empty());
}

TEST_P(PcStoreKillTest, AStorePurchaseKilledBeforeItsShipmentIsAnsweredIsCreditedOnce) {
    const std::string phone = GetParam();
    const bool android = phone == "android";
    auto with = [&](const char* seconds) { return Args(phone, seconds); };
    const pid_t first = Spawn(with("120"), work / "first.log", work / "tmp");
    ASSERT_GT(first, 0);
    // The lobby's recovery ships the demo world's charged purchase; from then on the operator
    // holds every shipment, so the store's purchase is credited and never answered.
    auto waitFor = [&](const std::function<bool(const Operator::Ledger&)>& done) {
        for (int i = 0; i < 90 * 20; ++i) {
            if (done(Operator::ReadLedger(ledger))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    const bool recovered = waitFor([](const Operator::Ledger& l) { return l.credits.count("OPDEMO1") > 0; });
    Operator::Ledger l = Operator::ReadLedger(ledger);
    l.hold = true;
    Operator::WriteLedger(ledger, l);
    const bool held = recovered && waitFor([](const Operator::Ledger& x) { return x.credits.count("OP1") > 0; });
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ASSERT_TRUE(held) << Read(work / "first.log");
    EXPECT_EQ(Book().size(), 1u) << "the purchase is booked: " << Read(work / "first.log");
    EXPECT_TRUE(Book().contains("orbOP1"));

    Operator::Ledger after = Operator::ReadLedger(ledger);
    after.hold = false;
    Operator::WriteLedger(ledger, after);
    const int status = WaitFor(Spawn(with("40"), work / "second.log", work / "tmp"), 150);
    const std::string log = Read(work / "second.log");
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("pc:   store recovery: Success before the game list"), std::string::npos) << log;
    const Operator::Ledger last = Operator::ReadLedger(ledger);
    EXPECT_EQ(last.credits.at("OP1"), 1);
    // The demo world's charged purchase and the store's each bought product 101.
    EXPECT_EQ(last.coins, static_cast<int64_t>(last.credits.size()) * Operator::CoinsOf("101_vexa"))
        << "each transaction credited once";
    EXPECT_TRUE(StoreHolds(android).empty());
}

INSTANTIATE_TEST_SUITE_P(Phones, PcStoreKillTest, ::testing::Values("android", "ios"));

}  // namespace
