#pragma once
#include <memory>

namespace fw {

// A plain object made on first use with T's parameterless constructor and kept for the run.
// Main thread only: there is no lock.
template <class T>
class SingerObject {
public:
    static T* Instance() {
        if (!inst_) inst_ = std::make_unique<T>();
        return inst_.get();
    }

private:
    static inline std::unique_ptr<T> inst_;
};

} // namespace fw
