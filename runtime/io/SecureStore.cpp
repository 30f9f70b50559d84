/*
 * Keeps labelled texts in one file sealed with AES-256-GCM, its key in a second file in the same
 * folder. Reading goes from the file through Open and parseJson to a map; writing takes the map
 * back through dumpJson and Seal. Nothing is cached between calls: get, set and remove each load
 * the whole store, and a change rewrites it whole. Calls that change the same store therefore have
 * to run one after another, or the later write drops the earlier one's entry.
 */
#include "runtime/io/SecureStore.h"

#include <sys/stat.h>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "runtime/io/Crypto.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Paths.h"

namespace rt {

namespace {

// The sizes fit the cipher: AES-256 takes a 32-byte key, and 12 bytes is GCM's default nonce
// length, so no call has to set it.
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// Names the format, and binds it into each sealed file, so a file of another kind never opens.
constexpr std::string_view kMagic = "KCH1";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// magic, nonce, ciphertext, tag; empty when OpenSSL fails.
Bytes Seal(const std::vector<uint8_t>& key, std::string_view plain) {
    // A new nonce for each seal: GCM loses its protection when one key meets the same nonce twice.
    const std::vector<uint8_t> nonce = secureRandomBytes(kNonceBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes out(kMagic.begin(), kMagic.end());
    out.insert(out.end(), nonce.begin(), nonce.end());
    const size_t head = out.size();
    // GCM ciphertext is as long as its plain text, so 100 bytes give 4 + 12 + 100 + 16 = 132, with
    // the ciphertext starting at 16.
    out.resize(head + plain.size() + kTagBytes);
    int len = 0;
    // The order matters: the magic goes in first with a null output, which makes it authenticated
    // but not encrypted, then the text, and the tag exists only after the final call.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(kMagic.data()),
                          static_cast<int>(kMagic.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + head, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + head + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                            out.data() + head + plain.size()) != 1)
        return {};
    return out;
}

// The plain text, or nullopt when the file is not one this key sealed (or was changed).
std::optional<std::string> Open(const std::vector<uint8_t>& key, const Bytes& sealed) {
    // Anything under 32 bytes is turned away first, as the subtraction for bodySize would wrap
    // around. Exactly 32 is a sealed empty text.
    if (sealed.size() < kMagic.size() + kNonceBytes + kTagBytes ||
        !std::equal(kMagic.begin(), kMagic.end(), sealed.begin()))
        return std::nullopt;
    const uint8_t* nonce = sealed.data() + kMagic.size();
    const uint8_t* body = nonce + kNonceBytes;
    const size_t bodySize = sealed.size() - kMagic.size() - kNonceBytes - kTagBytes;
    std::vector<uint8_t> tag(body + bodySize, body + bodySize + kTagBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(bodySize, '\0');
    int len = 0;
    // `plain` is filled before the tag has been compared. The final call does that comparison, so
    // the text may leave this function only after it succeeds.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(kMagic.data()),
                          static_cast<int>(kMagic.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body,
                          static_cast<int>(bodySize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                            tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len,
                            &len) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace

SecureStore::SecureStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SecureStore::defaultFile() {
    return Paths::storageRoot() / ".keychain" / "keychain.json";
}

// The name is fixed, so stores whose files share a folder also share this key.
std::filesystem::path SecureStore::keyFile() const {
    return file_.parent_path() / "keychain.key";
}

std::optional<std::vector<uint8_t>> SecureStore::key(bool make, IoResult* error) const {
    // A key file of any other length counts as no key.
    if (auto bytes = Files::readBytes(keyFile()); bytes && bytes->size() == kKeyBytes)
        return *bytes;
    // Readers pass false, so looking up a label never creates a key file.
    if (!make) return std::nullopt;
    // A key that is gone or damaged leaves the old entries unreadable; a new one starts afresh.
    std::vector<uint8_t> fresh = secureRandomBytes(kKeyBytes);
    if (IoResult r = Files::writeBytes(keyFile(), fresh, 0600); !r) {
        if (error) *error = r;
        return std::nullopt;
    }
    return fresh;
}

// A missing file is a readable, empty store. A file that exists but fails at any step, from
// reading to parsing, gives an empty map with `readable` false.
std::map<std::string, std::string> SecureStore::readAll(bool* readable) const {
    std::map<std::string, std::string> out;
    *readable = true;
    if (!Files::exists(file_)) return out;
    auto sealed = Files::readBytes(file_);
    auto k = key(false, nullptr);
    auto text = sealed && k ? Open(*k, *sealed) : std::nullopt;
    auto j = text ? parseJson(*text) : std::nullopt;
    if (!j || !j->is_object()) {
        *readable = false;
        return out;
    }
    // Members that are not strings are left out, and so vanish at the next write.
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return out;
}

IoResult SecureStore::writeAll(const std::map<std::string, std::string>& entries) const {
    const auto folder = file_.parent_path();
    // Asked before the folder is created, since afterwards it always exists. A folder that was
    // already there keeps its permissions.
    const bool made = !Files::exists(folder);
    if (IoResult r = Files::createFolders(folder); !r) return r;
    if (made) ::chmod(folder.c_str(), 0700);
    IoResult error;
    // The key is on disk before anything is sealed with it; if it cannot be written, the old store
    // file stays untouched.
    auto k = key(true, &error);
    if (!k) return error;
    Json j = Json::object();
    for (const auto& [label, value] : entries) j[label] = value;
    const Bytes sealed = Seal(*k, dumpJson(j));
    // A successful seal holds at least the magic, nonce and tag, so empty can only mean failure.
    if (sealed.empty())
        return IoResult::failure("the keychain " + file_.string() + " could not be sealed");
    // The file layer's messages name the path only; keep it so.
    return Files::writeBytes(file_, sealed, 0600);
}

// An unreadable store looks the same to the caller as a missing label.
std::optional<std::string> SecureStore::get(std::string_view label) const {
    bool readable = true;
    auto all = readAll(&readable);
    auto it = all.find(std::string(label));
    if (it == all.end()) return std::nullopt;
    return it->second;
}

IoResult SecureStore::set(std::string_view label, std::string_view value) {
    // An unreadable file is replaced: what the keychain holds can be asked for again, and a
    // store that refused every write would never recover.
    bool readable = true;
    auto all = readAll(&readable);
    all[std::string(label)] = std::string(value);
    return writeAll(all);
}

IoResult SecureStore::remove(std::string_view label) {
    bool readable = true;
    auto all = readAll(&readable);
    // An absent label in a readable store succeeds without a write. When the store is unreadable
    // the map is empty too, but the write goes ahead and leaves a fresh, empty store.
    if (all.erase(std::string(label)) == 0 && readable) return {};
    return writeAll(all);
}

}  // namespace rt
