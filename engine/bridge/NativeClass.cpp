/*
 * Fills and searches two name-keyed tables of callables, one for methods and one for fields; each
 * Add call returns the object itself, so registrations can be chained.
 */
#include "engine/bridge/NativeClass.h"

namespace engine {

NativeClass& NativeClass::AddMethod(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
    return *this;
}

NativeClass& NativeClass::AddVoidMethod(std::string name, std::function<void(const std::vector<BridgeArg>&)> method) {
    return AddMethod(std::move(name), [method = std::move(method)](const std::vector<BridgeArg>& args) -> BridgeValue {
        method(args);
        return {};
    });
}

NativeClass& NativeClass::AddField(std::string name, Field field) {
    fields_[std::move(name)] = std::move(field);
    return *this;
}

const NativeClass::Method* NativeClass::FindMethod(std::string_view name) const {
    auto it = methods_.find(name);
    // The pointer leads into the map: adding other names leaves it valid, while adding this name
    // again swaps the callable behind it.
    return it == methods_.end() ? nullptr : &it->second;
}

const NativeClass::Field* NativeClass::FindField(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

} // namespace engine
