#pragma once

namespace fw {

// A pooled object of ObjectPoolUtils<T>: Reset prepares it each time it is handed out (the first
// time it also builds what it shows), Cleanup releases what it shows each time it is given back.
class IObject {
public:
    virtual ~IObject() = default;
    virtual void Reset() = 0;
    virtual void Cleanup() = 0;
};

} // namespace fw
