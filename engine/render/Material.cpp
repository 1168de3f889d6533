/*
 * Stores each property as a four-component vector with a stamp from one counter per material, so
 * stamps of different materials can't be compared. Floats and vectors share the same names and
 * storage.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::Write(const std::string& name, Vector4 value) {
    Property& property = properties_[name];
    property.value = value;
    // Incremented before use, so the first write gets 1 and 0 stays free for "never". Writing an
    // unchanged value advances the stamp too.
    property.writtenAt = ++writes_;
}

// Replaces the whole vector: setting 5 over (1, 2, 3, 4) leaves (5, 0, 0, 0).
void Material::SetFloat(const std::string& name, float value) { Write(name, {value, 0, 0, 0}); }

float Material::GetFloat(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? 0.0f : it->second.value.x;
}

void Material::SetVector(const std::string& name, Vector4 value) { Write(name, value); }

Vector4 Material::GetVector(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? Vector4::zero() : it->second.value;
}

bool Material::HasProperty(const std::string& name) const { return properties_.count(name) > 0; }

std::uint64_t Material::WrittenAt(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? 0 : it->second.writtenAt;
}

} // namespace engine
