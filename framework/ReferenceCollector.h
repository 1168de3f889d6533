#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Asset.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

// One entry of a ReferenceCollector: a key and the object it names. Scene objects are held weakly
// (the scene graph owns them); assets are held here, since the template is their only owner.
struct ReferenceCollectorData {
    std::string key;
    engine::Ref<engine::Object> object;
    std::shared_ptr<engine::Asset> asset;

    engine::Object* Get() const { return asset ? asset.get() : object.Get(); }
};

// Orders entries by key, ordinal (byte-wise) comparison.
class ReferenceCollectorDataComparer {
public:
    int Compare(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const;
    bool operator()(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const { return Compare(x, y) < 0; }
};

// Lets a view find its objects by key instead of by hierarchy path. Template builders fill `data`
// with Add; the look-up follows `data` with the first entry of a key winning, later ones ignored.
class ReferenceCollector : public engine::Component {
public:
    // A copy's entries name the copies of the objects inside the copied tree.
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<ReferenceCollector>(*this); }
    void RemapReferences(const engine::CopyMap& map) override {
        for (auto& entry : data) map.Remap(entry.object);
        OnAfterDeserialize();
    }
    std::vector<ReferenceCollectorData> data;

    void Add(std::string key, engine::Object* object);
    void Add(std::string key, std::shared_ptr<engine::Asset> asset);

    // Null when the key is absent or its object is gone.
    engine::Object* GetObject(const std::string& key) const;
    // Null also when the object is not a T (no conversion between an object and its components).
    template <class T>
    T* Get(const std::string& key) const { return dynamic_cast<T*>(GetObject(key)); }

    virtual void OnBeforeSerialize() {}
    // Rebuilds the look-up from `data`; call it after editing `data` directly.
    virtual void OnAfterDeserialize();

private:
    void Index(const ReferenceCollectorData& entry);
    std::unordered_map<std::string, engine::Ref<engine::Object>> dict_;
};

} // namespace fw
