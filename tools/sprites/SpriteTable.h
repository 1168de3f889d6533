#pragma once
// The table of placeholder sprites that make-sprites draws and writes as PNG files at
// <assets>/Texture/<atlas>/<sprite>.png, the resource path "Texture/<atlas>/<sprite>" the games and
// pages load them by. One row a sprite, comma-separated, '#' starts a comment line:
//
//   atlas,sprite,width,height,shape,colour,label
//
// width and height are the sprite's pixels, so that "set native size" gives the size the layout
// wants. shape, colour and label may be left empty: they are then what the placeholder style gives
// the sprite's name (engine/render/PlaceholderArt.h). shape is one of circle, star, pill, rounded,
// panel, plain; colour is #RRGGBB or #RRGGBBAA; a label of "-" draws no label. Fields hold no
// commas or quotes.
//
// Every written PNG carries its row in a text chunk, so a check can tell a file drawn from an older
// table from a current one.
#include "engine/core/Result.h"
#include "engine/render/PlaceholderArt.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct SpriteRow {
    std::string atlas;
    std::string sprite;
    int width = 0;
    int height = 0;
    std::string shape;   // as written; empty: from the name
    std::string colour;  // as written; empty: from the name
    std::string label;   // as written; empty: from the name, "-": none
    int line = 0;        // in the table, for messages

    std::string ResourcePath() const { return "Texture/" + atlas + "/" + sprite; }
    // The row's fields joined by commas, as the PNG's text chunk holds them.
    std::string Record() const;
    // What the row draws: the name's style with the row's shape, colour and label over it; a row
    // that gives a shape or a label has its label in the middle unless it is a panel.
    engine::PlaceholderArt::Style Style() const;
};

// Rows in table order; a malformed row, an unknown shape, a bad colour, a size outside 1 to 2048 or
// a sprite listed twice fails with its line number.
engine::Result<std::vector<SpriteRow>> ParseSpriteTable(std::string_view text);
engine::Result<std::vector<SpriteRow>> ReadSpriteTable(const std::filesystem::path& file);

// The table's place under an asset folder.
std::filesystem::path SpriteTablePath(const std::filesystem::path& assets);

// `png` with a text chunk "sprite" = `record` after its header; unchanged bytes that are no PNG.
std::vector<std::uint8_t> WithSpriteRecord(std::span<const std::uint8_t> png, const std::string& record);

struct PngFacts {
    int width = 0;
    int height = 0;
    std::optional<std::string> record;  // the "sprite" text chunk, when there is one
};
// Size and sprite record of PNG bytes, without decoding the pixels.
engine::Result<PngFacts> ReadPngFacts(std::span<const std::uint8_t> png);
engine::Result<PngFacts> ReadPngFacts(const std::filesystem::path& file);

} // namespace tools
