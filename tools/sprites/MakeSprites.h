#pragma once
// What make-sprites does, apart from its command line so that tests can run it on a folder of
// their own: draw every row of <assets>/Texture/sprites.csv and write the PNGs that changed.
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct SpriteRun {
    int sprites = 0;         // rows of the table
    int written = 0;         // files written because they were missing or differed
    int removed = 0;         // generated files of rows that are gone
    std::uintmax_t bytes = 0;  // of the table's files as they are now
    // Real art (a PNG without a sprite record) stands at a row's path: it is kept, never drawn
    // over; one line each, saying so and whether its size differs from the row's.
    std::vector<std::string> kept;
};

// A table that cannot be read fails before any file is touched; a file that cannot be written
// fails with its path (files written before it stay written).
engine::Result<SpriteRun> MakeSprites(const std::filesystem::path& assets);

} // namespace tools
