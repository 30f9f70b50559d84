// Bytes from the gateway, through the client's whole receive path: a real loopback connection to
// the test gateway, the text socket's framing at zero bytes and its UTF-8 check, the core's JSON
// decoding and receive queue, and the step loop that hands each packet to the core's dispatch
// (keep-alive answers in the core, the rest to the shell's hook). A last packet of our own marks
// the end of the input's bytes.
#include <memory>
#include <string>

#include "ClientRig.h"
#include "FuzzInput.h"
#include "testkit/TestGateway.h"

namespace {

constexpr std::string_view kEnd = "FUZZ_END";

class Client : public bc::BasicClient {
public:
    bool ended = false;
    void bcRevClientPkt(const rt::Json& packet) override {
        if (packet.is_object() && packet.value("proto", std::string()) == kEnd) ended = true;
    }
};

struct Rig : fuzz::ClientRig {
    Rig() : ClientRig("gateway") {}
    testkit::TestGateway gateway;
    // A connection is kept from one input to the next (each input ends its own last text); a
    // client whose connection dropped is replaced by a fresh one.
    std::shared_ptr<Client> client;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig* rig = new Rig;  // lives for the run (the gateway has a thread)
    static const int cleanup = std::atexit([] { rig->removeFolder(); });
    (void)cleanup;
    std::shared_ptr<Client>& client = rig->client;
    if (!client || !client->bcGetSocketConnected()) {
        if (client) {
            client->bcDoSocketClose(false, true);
            rig->stage.removeChild(client.get());
            rig->gateway.waitForClientClosed(rig->loop, 1000);
        }
        client = std::make_shared<Client>();
        rig->stage.addChild(client);
        client->bc_g_mGCTParam->bDebugMode = false;
        const size_t before = rig->gateway.connectionCount();
        client->bcDoSocketConnect(false, "127.0.0.1", rig->gateway.port());
        const bool up = rig->loop.pumpUntil([&] {
            return client->bcGetSocketConnected() && rig->gateway.connectionCount() > before &&
                   rig->gateway.clientConnected();
        });
        fuzz::check(up, "the client connects to the loopback gateway");
    }
    auto& p = *client->bc_g_mGCTParam;
    client->ended = false;

    // A zero byte first ends whatever text the input left open.
    std::string bytes(fuzz::text(data, size));
    bytes += '\0';
    bytes += R"({"proto":")" + std::string(kEnd) + R"("})";
    bytes += '\0';
    rig->gateway.sendRaw(bytes);
    auto queuedEnd = [&] {
        return !p.sPacketBuffer.empty() && p.sPacketBuffer.back().is_object() &&
               p.sPacketBuffer.back().value("proto", std::string()) == kEnd;
    };
    rig->loop.pumpUntil(
        [&] { return queuedEnd() || client->ended || !client->bcGetSocketConnected(); }, 3000);
    // One frame whose steps hand out every queued packet (the steps stop at a failing one).
    const int64_t steps = static_cast<int64_t>(p.sPacketBuffer.size());
    p.iMainLastTime = rig->loop.getTimer() - (steps * 100 - 50);
    rig->stage.pulse();
    return 0;
}
