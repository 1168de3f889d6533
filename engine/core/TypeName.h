#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// Full, readable type names for logs ("games::UIPopStar").
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() { return DemangledName(typeid(T)); }

} // namespace engine
