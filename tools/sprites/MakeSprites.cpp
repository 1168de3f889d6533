/*
 * Brings the PNGs under an asset folder in line with its sprite table, in two passes. The first
 * goes through the rows: it reads what stands at each path, keeps it if it carries no sprite
 * record, and otherwise renders, tags and writes the picture when its bytes differ. The second
 * walks the Texture folder for tagged PNGs that no row claimed and removes them. Both passes tell
 * the tool's own files by the record ReadPngFacts finds, and the set of wanted paths links them.
 */
#include "tools/sprites/MakeSprites.h"

#include "engine/render/PlaceholderArt.h"
#include "tools/sprites/SpriteTable.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>

namespace tools {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty vector, not nullopt, so MakeSprites sees it as present and keeps
// it.
std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

engine::Result<SpriteRun> MakeSprites(const fs::path& assets) {
    auto rows = ReadSpriteTable(SpriteTablePath(assets));
    if (!rows) return engine::Fail(rows.error());
    SpriteRun run;
    run.sprites = static_cast<int>(rows->size());
    std::set<fs::path> wanted;
    for (const auto& row : *rows) {
        // Normalised here and again in the walk below, so that "./game/Texture/a/b.png" and
        // "game/Texture/a/b.png" compare equal.
        const fs::path file = (assets / (row.ResourcePath() + ".png")).lexically_normal();
        wanted.insert(file);
        const auto old = ReadBytes(file);
        if (old) {
            // Bytes that do not parse as a PNG are kept too, without a size comparison.
            if (auto facts = ReadPngFacts(*old); !facts || !facts->record) {
                std::string line = "kept the art at " + row.ResourcePath();
                if (facts && (facts->width != row.width || facts->height != row.height))
                    line += ": it is " + std::to_string(facts->width) + " x " + std::to_string(facts->height) +
                            ", the table says " + std::to_string(row.width) + " x " + std::to_string(row.height);
                run.kept.push_back(std::move(line));
                run.bytes += old->size();
                continue;
            }
        }
        const auto art = engine::PlaceholderArt::Render(row.sprite, row.Style(), row.width, row.height);
        const auto png = WithSpriteRecord(art->EncodeToPNG(), row.Record());
        if (png.empty()) return engine::Fail("cannot encode " + row.ResourcePath());
        run.bytes += png.size();
        // A missing file is nullopt and never equals png, so it is written. The record is part of
        // the bytes, so an edited row also counts as a difference.
        if (old == png) continue;
        if (!Write(file, png)) return engine::Fail("cannot write " + file.string());
        ++run.written;
    }
    // Art of rows taken out of the table; real art carries no record and stays.
    std::vector<fs::path> stale;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(assets / "Texture", error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
        if (wanted.contains(it->path().lexically_normal())) continue;
        if (auto facts = ReadPngFacts(it->path()); facts && facts->record) stale.push_back(it->path());
    }
    // Removal waits for the walk to end, because deleting entries under a live directory iterator
    // leaves unspecified what it still visits.
    for (const auto& file : stale) {
        std::error_code ignored;
        if (fs::remove(file, ignored)) ++run.removed;
    }
    return run;
}

} // namespace tools
