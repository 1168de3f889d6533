#include "engine/resources/TemplateRegistration.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {
namespace {

// Static registrations run before main in any order and may outlive ordinary statics at exit,
// so the registry is made on first use and never destroyed.
std::map<std::string, TemplateRegistration::Builder>& Registry() {
    static auto* registry = new std::map<std::string, TemplateRegistration::Builder>();
    return *registry;
}

}  // namespace

TemplateRegistration::TemplateRegistration(std::string path, Builder builder) : path_(std::move(path)) {
    auto& registry = Registry();
    if (!builder) {
        Log::Error("TemplateRegistration: " + path_ + " has no builder");
        return;
    }
    if (registry.count(path_)) {
        Log::Error("TemplateRegistration: " + path_ + " is registered twice; the first builder stays");
        return;
    }
    registry.emplace(path_, std::move(builder));
    owner_ = true;
}

TemplateRegistration::~TemplateRegistration() {
    if (owner_) Registry().erase(path_);
}

TemplateRegistration::Builder TemplateRegistration::Find(const std::string& path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    return it == registry.end() ? Builder{} : it->second;
}

std::vector<std::string> TemplateRegistration::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, builder] : Registry()) out.push_back(path);
    return out;
}

} // namespace engine
