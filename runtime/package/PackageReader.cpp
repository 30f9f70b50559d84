/*
 * Builds a ClipPackage from a packed zip or from a JSON source with a media folder beside it, and
 * packs such a source into a zip. Both forms end in ClipPackage::fromManifest, given a parsed
 * manifest and media keyed by entry name. A caller that wants the symbol names first can call
 * readManifest() and pass its result to the second readPacked(), which then need not read the
 * manifest entry again. readManifest() and symbolNames() answer faults in the package with
 * nullopt, while the reading and packing calls throw.
 */
#include "runtime/package/PackageReader.h"

#include <fstream>
#include <iterator>
#include <optional>

#include <simdjson.h>

#include "runtime/io/JsonText.h"
#include "runtime/kernel/Error.h"

namespace rt {

namespace {

// A file that cannot be opened gives nullopt, but an empty one gives empty bytes, which
// parseManifest refuses.
std::optional<Bytes> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Json parseManifest(std::span<const uint8_t> text, const std::string& where) {
    // An empty entry has no bytes to point at: its data() may be null, which no reader is handed.
    if (text.empty()) throw Error(2124, "Error", "Bad clip package: " + where + " is not JSON");
    std::optional<Json> j =
        parseJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    if (!j) throw Error(2124, "Error", "Bad clip package: " + where + " is not JSON");
    return std::move(*j);
}

// The media a manifest names, read from the source folder; names are checked before they are
// joined to the folder.
std::map<std::string, Bytes> readSourceMedia(const Json& manifest,
                                             const std::filesystem::path& folder) {
    std::map<std::string, Bytes> media;
    auto syms = manifest.find("symbols");
    if (syms == manifest.end() || !syms->is_object()) return media;
    for (const auto& [name, s] : syms->items()) {
        // Symbols without a usable "file" are passed over without complaint; judging the manifest
        // is left to fromManifest.
        if (!s.is_object() || !s.contains("file") || !s["file"].is_string()) continue;
        std::string file = s["file"].get<std::string>();
        if (!PackageArchive::isSafeEntryName(file)) {
            throw Error(2124, "Error", "Bad clip package: " + name + ": unsafe media name");
        }
        auto bytes = readFile(folder / file);
        if (!bytes)
            throw Error(2124, "Error", "Bad clip package: " + name + ": cannot read " + file);
        // Keys take the form a packed archive uses: for a source "pong.json", "ball.png" is read
        // from "pong/ball.png" and stored as "media/ball.png". Two symbols naming one file share
        // the key.
        media["media/" + file] = std::move(*bytes);
    }
    return media;
}

}  // namespace

std::optional<std::vector<std::string>> PackageReader::symbolNames(std::span<const uint8_t> bytes) {
    std::optional<Manifest> manifest = readManifest(bytes);
    if (!manifest) return std::nullopt;
    return std::move(manifest->names);
}

// A damaged archive, an absent manifest and one without a "symbols" object all give nullopt;
// readPacked on the same bytes throws an error with the reason.
std::optional<PackageReader::Manifest> PackageReader::readManifest(std::span<const uint8_t> bytes) {
    std::optional<Bytes> entry;
    try {
        entry = PackageArchive::readEntry(bytes, kManifestEntry);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (!entry) return std::nullopt;
    // Only the keys are read: simdjson passes over the values without building them.
    const simdjson::padded_string text(reinterpret_cast<const char*>(entry->data()), entry->size());
    // One parser a thread keeps its buffers from one package to the next.
    thread_local simdjson::ondemand::parser parser;
    std::vector<std::string> names;
    bool found = false;
    // Parsing is lazy, so an error can appear at any step and each one is tested. Skipped values
    // are not fully validated: success here does not prove the manifest is valid JSON, which
    // parseManifest decides later.
    auto scan = [&]() -> simdjson::error_code {
        simdjson::ondemand::document doc;
        if (auto e = parser.iterate(text).get(doc)) return e;
        simdjson::ondemand::object top;
        if (auto e = doc.get_object().get(top)) return e;
        for (auto field : top) {
            std::string_view key;
            if (auto e = field.unescaped_key().get(key)) return e;
            if (key != "symbols") continue;
            simdjson::ondemand::object symbols;
            if (auto e = field.value().get_object().get(symbols)) return e;
            found = true;
            for (auto symbol : symbols) {
                std::string_view name;
                if (auto e = symbol.unescaped_key().get(name)) return e;
                // The view points into the parser's buffer, so the name is copied. Names keep
                // document order, and a repeated key is listed twice.
                names.emplace_back(name);
            }
        }
        return simdjson::SUCCESS;
    };
    // An empty "symbols" object counts as found and gives an empty list.
    if (scan() != simdjson::SUCCESS || !found) return std::nullopt;
    return Manifest{std::move(names), std::move(*entry)};
}

// These four bytes open a zip's first local file header. A zip with no entries starts differently
// and does not match.
bool PackageReader::looksPacked(std::span<const uint8_t> b) {
    return b.size() >= 4 && b[0] == 'P' && b[1] == 'K' && b[2] == 3 && b[3] == 4;
}

std::shared_ptr<ClipPackage> PackageReader::readPacked(std::span<const uint8_t> bytes) {
    auto entries = PackageArchive::read(bytes);
    auto it = entries.find(std::string(kManifestEntry));
    if (it == entries.end()) throw Error(2124, "Error", "Bad clip package: no manifest");
    Json manifest = parseManifest(it->second, "manifest");
    // What remains must be media only, and the manifest has to be parsed before its bytes are
    // erased.
    entries.erase(it);
    auto package = ClipPackage::fromManifest(manifest, std::move(entries));
    releaseTree(manifest);  // leaves first, without nlohmann's heap stack
    return package;
}

// The manifest must have been read from these same bytes, or its symbols and the media would not
// belong together. The archive is read first, so its faults are reported ahead of JSON faults, as
// in the other overload.
std::shared_ptr<ClipPackage> PackageReader::readPacked(std::span<const uint8_t> bytes,
                                                       const Manifest& manifest) {
    auto media = PackageArchive::readAllBut(bytes, kManifestEntry);
    Json tree = parseManifest(manifest.text, "manifest");
    auto package = ClipPackage::fromManifest(tree, std::move(media));
    releaseTree(tree);  // leaves first, without nlohmann's heap stack
    return package;
}

std::shared_ptr<ClipPackage> PackageReader::readSource(const std::filesystem::path& source) {
    auto text = readFile(source);
    if (!text) throw Error(2032, "IOError", "Cannot read package source " + source.string());
    Json manifest = parseManifest(*text, source.filename().string());
    // The media folder is the source path without its extension: "lib/pong.json" uses "lib/pong".
    auto media = readSourceMedia(manifest, source.parent_path() / source.stem());
    return ClipPackage::fromManifest(manifest, std::move(media));
}

Bytes PackageReader::packSource(const std::filesystem::path& source) {
    // The package built here is thrown away; the call matters for the errors it throws, before
    // anything is packed.
    readSource(source);  // refuse a broken source at build time
    auto text = readFile(source);
    if (!text) throw Error(2032, "IOError", "Cannot read package source " + source.string());
    Json manifest = parseManifest(*text, source.filename().string());
    auto entries = readSourceMedia(manifest, source.parent_path() / source.stem());
    // The source text is stored byte for byte rather than written out again from the parsed tree,
    // so its key order and formatting survive. It is moved only after parsing is done with it.
    entries[std::string(kManifestEntry)] = std::move(*text);
    return PackageArchive::write(entries);
}

}  // namespace rt
