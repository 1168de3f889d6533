#pragma once
#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
// Shared by the copies of one request; filled by Resources when the request is done.
struct ResourceRequestState {
    std::string path;
    int kind = 0;
    std::int64_t askedInFrame = 0;
    float progress = 0;
    bool done = false;
    std::shared_ptr<Asset> asset;
};
}  // namespace detail

// An asynchronous Resources load, done on a later frame than the one that asked. A cheap handle:
// copies share one request. Awaitable in a coroutine with `co_await request`.
class ResourceRequest {
public:
    ResourceRequest() = default;

    bool IsDone() const { return !state_ || state_->done; }
    // 0 until done, then 1.
    float Progress() const { return IsDone() ? 1.0f : state_->progress; }
    // The asset once done; null while loading or when nothing of the asked type is at the path.
    std::shared_ptr<Asset> GetAsset() const { return state_ ? state_->asset : nullptr; }
    template <class T>
    std::shared_ptr<T> GetAsset() const { return std::dynamic_pointer_cast<T>(GetAsset()); }
    const std::string& Path() const;

private:
    friend class Resources;
    explicit ResourceRequest(std::shared_ptr<detail::ResourceRequestState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::ResourceRequestState> state_;
};

} // namespace engine
