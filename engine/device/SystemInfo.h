#pragma once
#include <string>

namespace engine {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// What the simulated device says about itself. The model comes from the program's --device option;
// the unique identifier is a stable hex text derived from the model unless set, so that a run and
// its rerun present the same device to the servers.
class SystemInfo {
public:
    static const std::string& DeviceModel();
    static const std::string& DeviceName();
    static std::string DeviceUniqueIdentifier();
    static const std::string& OperatingSystem();
    static DeviceType GetDeviceType() { return DeviceType::Handheld; }
    static int SystemMemorySize();  // megabytes

    static void SetDeviceModel(std::string model);
    static void SetDeviceUniqueIdentifier(std::string id);
    static void SetOperatingSystem(std::string text);
    static void Reset();

    static constexpr const char* kDefaultModel = "Simulated Phone";
};

} // namespace engine
