/*
 * Forwards show, auto-show and daily reset requests to page models through one list of named call
 * sets, which registrations fill and the other calls only read.
 */
#include "sdk/core/PageModels.h"

#include <vector>

namespace sdk {
namespace {

// In registration order, so that the daily reset walks the models always in one order.
std::vector<std::pair<std::string, PageModels::Calls>>& Registered() {
    // Being local to the function, the list is built on first use, so static registration objects
    // in other source files can append to it in whatever order they are initialised.
    static std::vector<std::pair<std::string, PageModels::Calls>> models;
    return models;
}

const PageModels::Calls* Find(const std::string& typeName) {
    for (const auto& [name, calls] : Registered())
        if (name == typeName) return &calls;
    return nullptr;
}

}  // namespace

// A repeated name is kept as well: Find returns the first entry, while the daily reset calls both.
void PageModels::Register(std::string typeName, Calls calls) { Registered().emplace_back(std::move(typeName), std::move(calls)); }

void PageModels::Show(const std::string& typeName, std::shared_ptr<SDKViewLifeListener> listener) {
    if (const auto* calls = Find(typeName); calls && calls->show) calls->show(std::move(listener));
}

void PageModels::AutoShow(const std::string& typeName, std::shared_ptr<SDKViewLifeListener> listener) {
    if (const auto* calls = Find(typeName); calls && calls->autoShow) calls->autoShow(std::move(listener));
}

void PageModels::ResetCurrentLevels() {
    for (const auto& [name, calls] : Registered())
        if (calls.setCurrentLevel) calls.setCurrentLevel(0);
}

} // namespace sdk
