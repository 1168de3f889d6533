/*
 * Resolves a font name to a primary face once, at construction, and shares the fonts made through
 * Get.
 */
#include "engine/render/Font.h"

#include "engine/render/detail/FontLibrary.h"

#include <map>

namespace engine {

Font::Font(std::string name) : Asset(std::move(name)) {
    const std::string& full = Name();
    const auto slash = full.find_last_of('/');
    // Only the last path segment is looked up: "Res/Font/Name" asks for "Name".
    primaryFace_ = detail::FontLibrary::Get().FaceForName(slash == std::string::npos ? full : full.substr(slash + 1));
}

std::shared_ptr<Font> Font::Get(const std::string& nameOrPath) {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    const std::string key = nameOrPath.empty() ? "Arial" : nameOrPath;
    // Keyed by the full text, so a path and its bare name give two Font objects. The map keeps
    // each one alive until the program ends.
    auto& font = fonts[key];
    if (!font) font = std::make_shared<Font>(key);
    return font;
}

bool Font::HasCharacter(char32_t character) const {
    auto& library = detail::FontLibrary::Get();
    const int face = library.FaceFor(character, primaryFace_, false);
    return library.FaceHas(face, character);
}

} // namespace engine
