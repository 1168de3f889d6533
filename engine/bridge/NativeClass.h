#pragma once
#include "engine/bridge/BridgeValue.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A device-side class as the bridge sees it: static methods and static fields by name. The stand-ins
// of the device service and the host app build one each and register it under its full name.
class NativeClass {
public:
    using Method = std::function<BridgeValue(const std::vector<BridgeArg>&)>;
    using Field = std::function<BridgeValue()>;

    // A later method or field of the same name replaces the earlier one.
    NativeClass& AddMethod(std::string name, Method method);
    // For methods with nothing to return.
    NativeClass& AddVoidMethod(std::string name, std::function<void(const std::vector<BridgeArg>&)> method);
    NativeClass& AddField(std::string name, Field field);

    const Method* FindMethod(std::string_view name) const;
    const Field* FindField(std::string_view name) const;

private:
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, Field, std::less<>> fields_;
};

} // namespace engine
