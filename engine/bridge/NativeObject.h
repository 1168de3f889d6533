#pragma once
#include <string>
#include <utility>

namespace engine {

// An opaque handle to an object that lives on the device side (the current activity, a context),
// read from a static field and handed back as an argument. The module never looks inside it; a
// default-made handle is the null object.
class NativeObject {
public:
    NativeObject() = default;
    explicit NativeObject(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsNull() const { return name_.empty(); }

    friend bool operator==(const NativeObject&, const NativeObject&) = default;

private:
    std::string name_;
};

} // namespace engine
