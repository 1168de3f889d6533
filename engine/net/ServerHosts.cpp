/*
 * Keeps one process-wide base address and a table of per-service overrides behind a single mutex.
 * Each public call takes the lock, and the readers return copies, so no caller holds a reference
 * into the table after the lock is gone.
 */
#include "engine/net/ServerHosts.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct HostState {
    std::mutex mutex;
    std::string base;
    std::map<std::string, std::string> services;
};

HostState& State() {
    static HostState state;
    return state;
}

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

void ServerHosts::SetBaseUrl(std::string url) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.base = WithoutTrailingSlash(std::move(url));
}

std::string ServerHosts::BaseUrl() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.base;
}

void ServerHosts::SetHost(const std::string& service, std::string url) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    url = WithoutTrailingSlash(std::move(url));
    // Tested after stripping, so an address of nothing but slashes also removes the override.
    if (url.empty()) s.services.erase(service);
    else s.services[service] = std::move(url);
}

std::string ServerHosts::Host(const std::string& service) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.services.find(service);
    // The base is looked up at each call, so a later SetBaseUrl reaches all services without an
    // override.
    return it == s.services.end() ? s.base : it->second;
}

void ServerHosts::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.base.clear();
    s.services.clear();
}

} // namespace engine
