/*
 * Creates a throwaway certificate authority and a server certificate signed by it, and writes them
 * as PEM files. The whole path runs in make: two P-256 keys, the common fields from makeCert, the
 * extensions, the signature, then the files. Names and extensions must be in place before
 * X509_sign, because the signature covers them. A failure caught by check throws
 * std::runtime_error. The authority's own key is not written out, so nothing more can be signed
 * with it once make returns.
 */
#include "testkit/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace testkit {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Extension values are worked out through this context: "hash" is computed from the public key
    // of cert, and "keyid" copies the key identifier of issuer.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert makeCert(EVP_PKEY* key, const std::string& commonName, long serial) {
    Cert cert(X509_new());
    check(cert != nullptr, "new certificate");
    // Versions count from zero: 2 means X.509 v3, the version that carries extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Backdated by an hour so that a clock slightly behind still accepts it; it ends seven days
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    return cert;
}

void writeKey(const std::filesystem::path& p, EVP_PKEY* key) {
    FILE* f = std::fopen(p.c_str(), "wb");
    check(f != nullptr, "open key file");
    // The result is kept so that the file is closed before check can throw. No cipher is given, so
    // the key is stored unencrypted.
    bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    check(ok, "write key");
}

void writeCert(const std::filesystem::path& p, X509* cert) {
    FILE* f = std::fopen(p.c_str(), "wb");
    check(f != nullptr, "open certificate file");
    bool ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
    check(ok, "write certificate");
}

}  // namespace

TestCertificates TestCertificates::make(const std::filesystem::path& folder,
                                        const std::vector<std::string>& dnsNames) {
    std::filesystem::create_directories(folder);
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    check(caKey && serverKey, "key generation");

    Cert ca = makeCert(caKey.get(), "Test Authority", 1);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server's authority key identifier is copied from this one, so it must be added before
    // the server's extensions are built.
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "sign authority");

    Cert server = makeCert(serverKey.get(), dnsNames.empty() ? "server" : dnsNames.front(), 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    std::string san;
    // The names a.test and b.test give "DNS:a.test,DNS:b.test". With no names the text stays empty
    // and the extension is left out below.
    for (const auto& n : dnsNames) san += (san.empty() ? "DNS:" : ",DNS:") + n;
    addExtension(server.get(), ca.get(), NID_basic_constraints, "CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    if (!san.empty()) addExtension(server.get(), ca.get(), NID_subject_alt_name, san);
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "sign server");

    TestCertificates out{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    writeCert(out.caFile, ca.get());
    writeCert(out.certFile, server.get());
    writeKey(out.keyFile, serverKey.get());
    return out;
}

}  // namespace testkit
