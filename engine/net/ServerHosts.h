#pragma once
#include <string>

namespace engine {

// Where the maker's servers are: the one place the program sets (the embedded stand-in servers, or
// the --server option) and the SDK's host table reads. A service without a host of its own is
// reached at the base address. Addresses are kept without a trailing "/". Thread-safe.
class ServerHosts {
public:
    static void SetBaseUrl(std::string url);
    // Empty until the program sets it.
    static std::string BaseUrl();

    // A named service ("game", "sdk", "materials") at an address of its own; empty restores the base.
    static void SetHost(const std::string& service, std::string url);
    static std::string Host(const std::string& service);

    // Forgets every address (tests).
    static void Clear();
};

} // namespace engine
