// Writes the placeholder sprites of the games and the SDK pages as PNG files at the sizes their
// layouts need, so that "set native size" gives the intended size. The rows come from the table
// <asset folder>/Texture/sprites.csv (format in SpriteTable.h); each sprite is drawn in the
// renderer's placeholder style and written to <asset folder>/Texture/<atlas>/<sprite>.png.
// Files this tool wrote for rows that are gone are removed; other PNGs are left alone. The output
// is the same on every run with the same fonts.
//
//   make-sprites <asset folder>
#include "engine/render/PlaceholderArt.h"
#include "tools/sprites/SpriteTable.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool SameBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sprites <asset folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    auto rows = tools::ReadSpriteTable(tools::SpriteTablePath(assets));
    if (!rows) {
        std::fprintf(stderr, "make-sprites: %s\n", rows.error().c_str());
        return 1;
    }
    std::set<fs::path> wanted;
    std::uintmax_t total = 0;
    int changed = 0;
    for (const auto& row : *rows) {
        const fs::path file = assets / (row.ResourcePath() + ".png");
        wanted.insert(file.lexically_normal());
        const auto art = engine::PlaceholderArt::Render(row.sprite, row.Style(), row.width, row.height);
        const auto png = tools::WithSpriteRecord(art->EncodeToPNG(), row.Record());
        if (png.empty()) {
            std::fprintf(stderr, "make-sprites: cannot encode %s\n", row.ResourcePath().c_str());
            return 1;
        }
        total += png.size();
        if (SameBytes(file, png)) continue;
        if (!Write(file, png)) {
            std::fprintf(stderr, "make-sprites: cannot write %s\n", file.string().c_str());
            return 1;
        }
        ++changed;
    }
    // Art of rows that were taken out of the table; hand-made PNGs carry no record and stay.
    std::vector<fs::path> stale;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(assets / "Texture", error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
        if (wanted.contains(it->path().lexically_normal())) continue;
        if (auto facts = tools::ReadPngFacts(it->path()); facts && facts->record) stale.push_back(it->path());
    }
    int removed = 0;
    for (const auto& file : stale) {
        std::error_code ignored;
        if (fs::remove(file, ignored)) ++removed;
    }
    std::printf("make-sprites: %zu sprites (%d rewritten, %d removed), %ju bytes under %s\n", rows->size(), changed,
                removed, total, (assets / "Texture").string().c_str());
    return 0;
}
