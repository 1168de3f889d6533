/*
 * Keeps a list of entries and a hash map built from it: Add extends both, OnAfterDeserialize
 * rebuilds the map from the list, and GetObject reads the map alone.
 */
#include "framework/ReferenceCollector.h"

namespace fw {

int ReferenceCollectorDataComparer::Compare(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const {
    int order = x.key.compare(y.key);
    // Reduces the string comparison, whose size is unspecified, to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void ReferenceCollector::Index(const ReferenceCollectorData& entry) {
    // An asset takes precedence over the object, as in the entry's own Get.
    if (entry.asset) dict_.try_emplace(entry.key, engine::Ref<engine::Object>(std::shared_ptr<engine::Object>(entry.asset)));
    else dict_.try_emplace(entry.key, entry.object);
}

void ReferenceCollector::Add(std::string key, engine::Object* object) {
    data.push_back({std::move(key), engine::Ref<engine::Object>(object), nullptr});
    // Indexes the stored entry, because key has been moved from by now.
    Index(data.back());
}

void ReferenceCollector::Add(std::string key, std::shared_ptr<engine::Asset> asset) {
    data.push_back({std::move(key), nullptr, std::move(asset)});
    Index(data.back());
}

engine::Object* ReferenceCollector::GetObject(const std::string& key) const {
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : it->second.Get();
}

void ReferenceCollector::OnAfterDeserialize() {
    // Cleared first, because try_emplace would otherwise keep the old references, such as those to
    // the originals after a copy.
    dict_.clear();
    for (const auto& entry : data) Index(entry);
}

} // namespace fw
