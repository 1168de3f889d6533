#pragma once
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <exception>
#include <string>
#include <typeinfo>

namespace engine::detail {

// Runs a life-phase callback; an exception is logged with the component's type and the frame goes on,
// as the engine family does for script exceptions.
template <class Target, class Fn>
void SafeCall(Target* target, const char* phase, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(DemangledName(typeid(*target)) + "." + phase + ": " + e.what());
    } catch (...) {
        Log::Exception(DemangledName(typeid(*target)) + "." + phase + ": unknown exception");
    }
}

} // namespace engine::detail
