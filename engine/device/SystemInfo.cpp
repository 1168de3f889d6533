/*
 * Keeps the device's model, identifier and system text in one shared state. The model doubles as
 * the device name.
 */
#include "engine/device/SystemInfo.h"

#include "engine/crypto/Crypto.h"

namespace engine {
namespace {

struct SystemState {
    std::string model = SystemInfo::kDefaultModel;
    std::string uniqueId;  // empty: derived from the model
    std::string os = "Android OS 13 / API-33";
};

SystemState& State() {
    static SystemState state;
    return state;
}

}  // namespace

// Refers to the shared string, so a later SetDeviceModel or Reset changes what the caller sees;
// copy it to keep the old text.
const std::string& SystemInfo::DeviceModel() { return State().model; }
const std::string& SystemInfo::DeviceName() { return State().model; }

std::string SystemInfo::DeviceUniqueIdentifier() {
    const auto& s = State();
    // Worked out on each call, so a new model also changes the identifier as long as none has been
    // set.
    return s.uniqueId.empty() ? crypto::Md5Hex("device:" + s.model) : s.uniqueId;
}

const std::string& SystemInfo::OperatingSystem() { return State().os; }
int SystemInfo::SystemMemorySize() { return 4096; }

void SystemInfo::SetDeviceModel(std::string model) { State().model = std::move(model); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { State().uniqueId = std::move(id); }
void SystemInfo::SetOperatingSystem(std::string text) { State().os = std::move(text); }
void SystemInfo::Reset() { State() = SystemState{}; }

} // namespace engine
