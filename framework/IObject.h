#pragma once

namespace fw {

// A pooled object of ObjectPoolUtils<T>: Reset prepares it each time it is handed out (the first
// time it also builds what it shows), Cleanup releases what it shows each time it is given back.
// IsDestroyed says whether the scene object it shows has been destroyed (with its scene, say): the
// pool then drops it and makes a new one instead of handing it out. A pooled object that shows no
// scene object answers false.
class IObject {
public:
    virtual ~IObject() = default;
    virtual void Reset() = 0;
    virtual void Cleanup() = 0;
    virtual bool IsDestroyed() const = 0;
};

} // namespace fw
