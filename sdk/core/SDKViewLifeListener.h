#pragma once
#include <functional>
#include <string>

namespace sdk {

// The life events of one SDK page, in this order of slots. The caller that opens a page makes the
// listener and the page holds it (shared), so the listener lives as long as either needs it.
class SDKViewLifeListener {
public:
    virtual ~SDKViewLifeListener() = default;
    virtual void OnShow() = 0;
    virtual void OnOpen() = 0;
    virtual void OnFail(const std::string& error) = 0;
    virtual void OnHide() = 0;
    virtual void OnDestroy() = 0;
};

// A listener for callers that want one callback: each event calls the action with its code
// (OnDestroy 0, OnFail 1, OnHide 2, OnOpen 3, OnShow 4); the codes are what the games count on.
class SDKCallBack : public SDKViewLifeListener {
public:
    explicit SDKCallBack(std::function<void(int)> action) : action_(std::move(action)) {}
    void OnShow() override { Call(4); }
    void OnOpen() override { Call(3); }
    void OnFail(const std::string&) override { Call(1); }
    void OnHide() override { Call(2); }
    void OnDestroy() override { Call(0); }

private:
    void Call(int code) {
        if (action_) action_(code);
    }
    std::function<void(int)> action_;
};

} // namespace sdk
