#pragma once
#include "engine/math/Vector4.h"
#include "engine/core/Asset.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Named float and vector properties that a graphic draws by, shared by every graphic given the
// material: a change shows on all of them in the next drawing. A property never set reads as 0.
// Each write is stamped, so a graphic that reads one value under two names can take the one
// written last.
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string name) : Asset(std::move(name)) {}

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    Vector4 GetVector(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // When the property was last written, in the order of this material's writes (0: never).
    std::uint64_t WrittenAt(const std::string& name) const;

private:
    struct Property {
        Vector4 value;
        std::uint64_t writtenAt = 0;
    };
    void Write(const std::string& name, Vector4 value);

    std::map<std::string, Property, std::less<>> properties_;
    std::uint64_t writes_ = 0;
};

} // namespace engine
