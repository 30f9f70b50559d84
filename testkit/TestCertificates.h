// A private certificate authority made inside a test, and a server certificate it signs for the
// given host names, so https can be shown to check both the chain and the host. Test use only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/TestWebServer.h"

namespace testkit {

struct TestCertificates {
    std::filesystem::path caFile;    // the authority's certificate (PEM), for the client to trust
    std::filesystem::path certFile;  // the server's certificate (PEM)
    std::filesystem::path keyFile;   // the server's private key (PEM)

    TlsFiles serverFiles() const { return {certFile, keyFile}; }

    // Writes the three files into `folder`; the server certificate names only `dnsNames`.
    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificates make(const std::filesystem::path& folder,
                                 const std::vector<std::string>& dnsNames = {"localhost"});
};

}  // namespace testkit
