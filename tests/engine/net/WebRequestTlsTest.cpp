/*
 * Starts a local HTTPS server with a freshly made certificate that no authority has signed, then
 * requests a page from it and expects a connection error with no body. The server runs on its own
 * thread while the test steps the engine until the request reports that it is done.
 */
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "tests/support/NetWait.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <thread>

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool WriteSelfSigned(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048));
    X509* cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the certificate's own subject. All fields must be set before X509_sign,
    // because the signature covers them.
    X509_set_issuer_name(cert, name);
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certFile.c_str(), "wb");
    FILE* k = std::fopen(keyFile.c_str(), "wb");
    ok = ok && c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(WebRequestTls, ACertificateNobodyVouchesForIsRefused) {
    testsupport::TempDir dir;
    const std::string cert = (dir.Path() / "cert.pem").string(), key = (dir.Path() / "key.pem").string();
    ASSERT_TRUE(WriteSelfSigned(cert, key));
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // listen_after_bind blocks until stop(), hence the thread. Binding first makes the port known
    // before the URL is built.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    engine::testing::Harness game;
    auto request = engine::WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    request.SetTimeout(10).Send();
    // Checks are EXPECT while the thread runs: an ASSERT would return early and destroy a joinable
    // std::thread, which terminates the process.
    EXPECT_TRUE(testsupport::StepUntil(game, [&] { return request.IsDone(); }));
    EXPECT_EQ(request.GetResult(), engine::WebRequest::Result::ConnectionError);
    // Without this, a refused connection could pass as well.
    EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
    EXPECT_TRUE(request.Text().empty());
    server.stop();
    thread.join();
}

} // namespace
