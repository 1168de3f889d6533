// Writes the placeholder sprites of the games and the SDK pages as PNG files at the sizes their
// layouts need, so that "set native size" gives the intended size. The rows come from the table
// <asset folder>/Texture/sprites.csv (format in SpriteTable.h); each sprite is drawn in the
// renderer's placeholder style and written to <asset folder>/Texture/<atlas>/<sprite>.png.
// Files this tool wrote for rows that are gone are removed; real art (a PNG it did not write) is
// never drawn over. The output is the same on every run with the same fonts.
//
//   make-sprites <asset folder>
#include "tools/sprites/MakeSprites.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sprites <asset folder>\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    auto run = tools::MakeSprites(assets);
    if (!run) {
        std::fprintf(stderr, "make-sprites: %s\n", run.error().c_str());
        return 1;
    }
    for (const auto& line : run->kept) std::printf("make-sprites: %s\n", line.c_str());
    std::printf("make-sprites: %d sprites (%d written, %d removed), %ju bytes under %s\n", run->sprites, run->written,
                run->removed, run->bytes, (assets / "Texture").string().c_str());
    return 0;
}
