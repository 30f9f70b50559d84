// The language file's read as the shell does it when the file has loaded: the patch server's zip,
// its first entry unzipped, the XML parsed and the language table built. Beside it, the least that
// work can cost: the entry inflated straight from the archive and its CRC checked (what `unzip -p`
// does) and a plain pugixml parse of it. The ratio is printed for the shipped file and for a file
// of 2,000 entries made here; the goal is at most 1.3 for both (the table is built in time linear
// in its entries).
#include <benchmark/benchmark.h>

#include <time.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "app/LanguageFile.h"
#include "runtime/io/Zip.h"
#include "runtime/package/PackageArchive.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes shippedZip() {
    std::ifstream in(CASINO_BINARY_DIR "/assets/patch/VAZider/TH/LangMsgIOS.zip", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A language file of `entries` entries in the shipped file's manner (Thai texts, some with the
// line-break and game-name sequences, a few keys given twice), zipped as the build zips it.
Bytes madeZip(int entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n";
    for (int i = 0; i < entries; ++i) {
        const std::string key = "LobbyMsg" + std::to_string(i % 10 == 9 ? i - 5 : i);
        xml += "  <" + key + " id=\"text " + std::to_string(i) + "\">";
        xml += "ข้อความที่ " + std::to_string(i) + " กรุณาลองใหม่อีกครั้ง";
        if (i % 3 == 0) xml += "&&เข้าสู่ &gn ใหม่";
        xml += "</" + key + ">\n";
    }
    xml += "</data>\n";
    return rt::PackageArchive::write({{"LangMsgIOS.xml", Bytes(xml.begin(), xml.end())}});
}

uint32_t le(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
    return v;
}

// The first entry inflated from its place in the archive, found through the central directory,
// with its CRC checked; empty when the CRC is wrong.
std::string inflateFirstEntry(const Bytes& zip) {
    const size_t end = zip.size() - 22;  // no archive comment
    const size_t dir = le(zip, end + 16, 4);
    const uint32_t packed = le(zip, dir + 20, 4);
    const uint32_t size = le(zip, dir + 24, 4);
    const size_t local = le(zip, dir + 42, 4);
    const size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    std::string out(size, '\0');
    z_stream z;
    std::memset(&z, 0, sizeof z);
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = const_cast<Bytes::value_type*>(zip.data() + data);
    z.avail_in = packed;
    z.next_out = reinterpret_cast<Bytes::value_type*>(out.data());
    z.avail_out = size;
    inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (crc32(0L, reinterpret_cast<const Bytef*>(out.data()), size) != le(zip, dir + 16, 4))
        return {};
    return out;
}

// The shell's read: the loader's unzip, then the reader that builds the table.
size_t clientRead(const Bytes& zip) {
    auto text = rt::firstZipText(zip);
    if (!text) return 0;
    rt::Json table = rt::Json::object();
    if (!app::ReadLanguageText(std::move(*text), "VOX", table)) return 0;
    return table.size();
}

size_t plainRead(const Bytes& zip) {
    const std::string text = inflateFirstEntry(zip);
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    return static_cast<size_t>(
        std::distance(doc.document_element().begin(), doc.document_element().end()));
}

void BM_ClientRead(benchmark::State& state, const Bytes& zip) {
    for (auto _ : state) benchmark::DoNotOptimize(clientRead(zip));
}
void BM_PlainRead(benchmark::State& state, const Bytes& zip) {
    for (auto _ : state) benchmark::DoNotOptimize(plainRead(zip));
}

// The calling thread's CPU time: what other processes of a busy machine take is not counted.
double threadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Times the two in alternating chunks on the thread's CPU clock, so a busy machine slows them
// alike, and prints the ratio of the totals and the median of the chunks' ratios (which a chunk
// that met the machine's other work moves least).
void reportRatio(const char* name, const Bytes& zip) {
    constexpr int kChunks = 40;
    const size_t entries = clientRead(zip);
    const int rounds = entries > 500 ? 5 : 100;
    double clientNs = 0;
    double plainNs = 0;
    std::vector<double> ratios;
    for (int c = 0; c < kChunks; ++c) {
        const double t0 = threadNs();
        for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(clientRead(zip));
        const double t1 = threadNs();
        for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(plainRead(zip));
        const double t2 = threadNs();
        clientNs += t1 - t0;
        plainNs += t2 - t1;
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = kChunks * rounds;
    std::printf(
        "language file, %s: %zu bytes zipped, %zu keys: unzip + parse + table %.0f ns; inflate + "
        "CRC + plain pugixml parse %.0f ns (thread CPU); ratio %.2f, median of %d chunks %.2f "
        "(goal <= 1.3)\n",
        name, zip.size(), entries, clientNs / n, plainNs / n, clientNs / plainNs, kChunks,
        ratios[ratios.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    const Bytes shipped = shippedZip();
    const Bytes made = madeZip(2000);
    if (shipped.empty()) {
        std::fprintf(stderr, "the shipped language zip is missing (build language_files)\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_ClientRead/shipped", BM_ClientRead, shipped);
    benchmark::RegisterBenchmark("BM_PlainRead/shipped", BM_PlainRead, shipped);
    benchmark::RegisterBenchmark("BM_ClientRead/2000", BM_ClientRead, made);
    benchmark::RegisterBenchmark("BM_PlainRead/2000", BM_PlainRead, made);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportRatio("the shipped file", shipped);
    reportRatio("2,000 entries", made);
    benchmark::Shutdown();
    return 0;
}
