/*
 * Turns the table's text into checked SpriteRow values, and puts into a PNG, or reads back from
 * it, the text chunk that ties it to its row. ParseSpriteTable checks shapes and colours with the
 * helpers Style later applies, so Style can read whatever a parsed row holds. The PNG half works
 * on raw bytes: WithSpriteRecord splices a chunk in behind the header and ReadPngFacts walks the
 * chunks to find it, so the two must agree on keyword and layout.
 */
#include "tools/sprites/SpriteTable.h"

#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace tools {
namespace {

using Shape = engine::PlaceholderArt::Shape;

struct ShapeName { const char* text; Shape shape; };
// The unknown-shape message in ParseSpriteTable spells these names out by hand, so a new entry has
// to be added there as well.
const ShapeName kShapes[] = {{"circle", Shape::Circle}, {"star", Shape::Star},   {"pill", Shape::Pill},
                             {"rounded", Shape::RoundedRect}, {"panel", Shape::Panel}, {"plain", Shape::Plain}};

std::optional<Shape> ShapeNamed(std::string_view name) {
    for (const auto& s : kShapes)
        if (name == s.text) return s.shape;
    return std::nullopt;
}

// The casts matter because isspace is undefined for negative char values. The result is a view
// into the caller's text. Stripping '\r' here is what lets tables with CRLF line ends parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Empty fields are kept, so "ui,coin,64,64,,," gives seven fields, the last three empty. Even an
// empty line would give one field.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> fields;
    while (true) {
        const auto comma = line.find(',');
        fields.emplace_back(Trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

// The end test rejects trailing text such as "64px". Empty text fails in from_chars, and a
// negative number fails the range test.
std::optional<int> Size(const std::string& text) {
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < 1 || v > 2048) return std::nullopt;
    return v;
}

// Reads two hex digits per step: "#FF8000" gives 255, 128, 0 at i = 0, 2, 4, and alpha stays at
// its preset 255. Nine characters add a fourth step that overwrites alpha.
std::optional<engine::Color32> Colour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned v = 0;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, v, 16);
        // The end test catches a pair such as "1G", where from_chars succeeds after one digit.
        if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(v);
    }
    return engine::Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Both names become parts of a file path, so slashes and dots are left out to hold each name to a
// single path component.
bool GoodName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != ' ' && c != '(' && c != ')') return false;
    return true;
}

// CRC-32 as PNG chunks need it, one bit at a time. The subtraction turns the low bit into a mask
// of all ones or all zeros, so the polynomial is applied only when that bit is set.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Changing this would make PNGs already written look untagged, and MakeSprites would then keep
// them as real art.
constexpr std::string_view kKeyword = "sprite";

// Reads four bytes, high byte first, so 00 00 01 00 is 256. The caller must have checked that they
// exist.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool HasSignature(std::span<const std::uint8_t> png) {
    return png.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), png.begin());
}

}  // namespace

// Uses the fields as written, so an empty shape stays empty here even though Style fills it in.
// The line number is left out, so moving a row does not change its PNG.
std::string SpriteRow::Record() const {
    return atlas + "," + sprite + "," + std::to_string(width) + "," + std::to_string(height) + "," + shape + "," +
           colour + "," + label;
}

// The label position is settled last because it depends on the shape after any override. A row
// that gives only a colour keeps the position from the name's style.
engine::PlaceholderArt::Style SpriteRow::Style() const {
    auto style = engine::PlaceholderArt::StyleFor(sprite);
    if (auto s = ShapeNamed(shape)) style.shape = *s;
    if (auto c = Colour(colour)) style.fill = *c;
    if (label == "-") style.label.clear();
    else if (!label.empty()) style.label = label;
    // A row that says what it is draws its label in the middle ("gift_popup" with "Gift" is a gift,
    // not a dialog that names itself at the top); only panels keep their quiet top line.
    if (!shape.empty() || !label.empty()) style.labelAtTop = style.shape == Shape::Panel;
    return style;
}

engine::Result<std::vector<SpriteRow>> ParseSpriteTable(std::string_view text) {
    std::vector<SpriteRow> rows;
    std::set<std::string> paths;
    bool header = true;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = Trim(text.substr(0, newline));
        // Advances before any continue, so each pass consumes a line. Without the npos case, npos
        // + 1 would wrap to 0 and the last line would repeat for ever.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Blank and comment lines count too, so messages match the line numbers an editor shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto at = "line " + std::to_string(lineNumber) + ": ";
        const auto fields = Split(line);
        if (header) {
            header = false;
            // Only the first two column names are compared; the rest of the header is not checked.
            if (fields.size() >= 2 && fields[0] == "atlas" && fields[1] == "sprite") continue;
            return engine::Fail(at + "the first row is the header atlas,sprite,width,height,shape,colour,label");
        }
        if (fields.size() != 7) return engine::Fail(at + "7 fields expected, " + std::to_string(fields.size()) + " found");
        for (const auto& f : fields)
            if (f.find('"') != std::string::npos) return engine::Fail(at + "fields hold no quotes");
        SpriteRow row{fields[0], fields[1], 0, 0, fields[4], fields[5], fields[6], lineNumber};
        if (!GoodName(row.atlas) || !GoodName(row.sprite))
            return engine::Fail(at + "atlas and sprite are names of letters, digits, '_', '-', spaces and brackets");
        const auto width = Size(fields[2]), height = Size(fields[3]);
        if (!width || !height) return engine::Fail(at + "width and height are whole pixels from 1 to 2048");
        row.width = *width;
        row.height = *height;
        if (!row.shape.empty() && !ShapeNamed(row.shape))
            return engine::Fail(at + "unknown shape \"" + row.shape + "\" (circle, star, pill, rounded, panel, plain)");
        if (!row.colour.empty() && !Colour(row.colour)) return engine::Fail(at + "colour is #RRGGBB or #RRGGBBAA");
        // Two rows with one path would draw over each other's file.
        if (!paths.insert(row.ResourcePath()).second) return engine::Fail(at + row.ResourcePath() + " is listed twice");
        rows.push_back(std::move(row));
    }
    // Reached with header still set when the text is empty or holds only comments. A header
    // without rows is a valid, empty table, and MakeSprites then treats tagged PNGs as stale.
    if (header) return engine::Fail("the table has no header");
    return rows;
}

engine::Result<std::vector<SpriteRow>> ReadSpriteTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    auto rows = ParseSpriteTable(text.str());
    if (!rows) return engine::Fail(file.string() + ": " + rows.error());
    return rows;
}

std::filesystem::path SpriteTablePath(const std::filesystem::path& assets) { return assets / "Texture" / "sprites.csv"; }

// Does not look for a record already in place, so a second call would add a second chunk in front
// of the first.
std::vector<std::uint8_t> WithSpriteRecord(std::span<const std::uint8_t> png, const std::string& record) {
    // The header chunk is always first: 8 bytes of signature, then 4 + 4 + 13 + 4 bytes.
    constexpr std::size_t kAfterHeader = 8 + 25;
    if (!HasSignature(png) || png.size() < kAfterHeader) return {png.begin(), png.end()};
    std::string chunk = "tEXt";
    chunk += kKeyword;
    chunk += '\0';
    chunk += record;
    const std::span<const std::uint8_t> chunkBytes(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size());
    std::vector<std::uint8_t> out;
    out.reserve(png.size() + chunk.size() + 8);
    out.assign(png.begin(), png.begin() + kAfterHeader);
    // The length field counts the data without the four type bytes, while the CRC covers both. A
    // 10-character record gives 6 + 1 + 10 = 17 here and a CRC over 21 bytes.
    PutBe32(out, static_cast<std::uint32_t>(chunk.size() - 4));
    out.insert(out.end(), chunkBytes.begin(), chunkBytes.end());
    PutBe32(out, Crc32(chunkBytes));
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

// Chunk CRCs are not checked. If several sprite records are present, the last one before IEND
// wins.
engine::Result<PngFacts> ReadPngFacts(std::span<const std::uint8_t> png) {
    if (!HasSignature(png)) return engine::Fail("not a PNG");
    PngFacts facts;
    bool sawHeader = false, sawEnd = false;
    std::size_t at = kSignature.size();
    while (at + 12 <= png.size()) {
        const std::uint32_t length = Be32(png.data() + at);
        // The loop condition keeps this subtraction from wrapping, and 12 is the length, type and
        // CRC around the data. With 50 bytes and at = 33, a chunk may hold 5 data bytes; 6 fails.
        if (length > png.size() - at - 12) return engine::Fail("a chunk runs past the end");
        const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        const auto* data = png.data() + at + 8;
        if (type == "IHDR" && length >= 8) {
            facts.width = static_cast<int>(Be32(data));
            facts.height = static_cast<int>(Be32(data + 4));
            sawHeader = true;
        } else if (type == "tEXt") {
            const std::string_view text(reinterpret_cast<const char*>(data), length);
            // The size test guarantees that the byte after the keyword exists. A record with no
            // text is still a record, since facts.record is then set to an empty string.
            if (text.size() > kKeyword.size() && text.starts_with(kKeyword) && text[kKeyword.size()] == '\0')
                facts.record = std::string(text.substr(kKeyword.size() + 1));
        } else if (type == "IEND") {
            sawEnd = true;
            break;
        }
        at += 12 + length;
    }
    if (!sawHeader) return engine::Fail("no PNG header");
    // Requiring IEND makes a file cut off between chunks fail instead of passing with partial
    // facts.
    if (!sawEnd) return engine::Fail("the file ends before its end chunk");
    return facts;
}

engine::Result<PngFacts> ReadPngFacts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail("cannot read " + file.string());
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto facts = ReadPngFacts(bytes);
    if (!facts) return engine::Fail(file.string() + ": " + facts.error());
    return facts;
}

} // namespace tools
