// A stored table's text as it may be found in the settings (written by an older version, edited or
// damaged), read by every reader.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/UtilsTableData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // Settings in memory: a folder that cannot be made keeps them there, and nothing is written.
    static const bool inMemory = [] {
        engine::DataFolder::Set("/proc/minigames-fuzz/cannot-exist");
        return !engine::PlayerPrefs::IsPersistent();
    }();
    (void)inMemory;
    using fw::UtilsTableData;
    engine::PlayerPrefs::SetString("table", fuzz::Text(data, size));
    (void)UtilsTableData::GetIntIntDatasFromCache("table");
    (void)UtilsTableData::GetIntStringDatasFromCache("table");
    (void)UtilsTableData::GetIntLongDatasFromCache("table");
    (void)UtilsTableData::GetStringStringDatasFromCache("table");
    (void)UtilsTableData::GetIntListFromCache("table");
    (void)UtilsTableData::GetLongListFromCache("table");
    return 0;
}
