#pragma once
#include "engine/core/Asset.h"

#include <memory>
#include <string>

namespace engine {

// A font by name. Every font draws from the system's Noto faces: its own face first when its name
// (or the last segment of its resource path, "Res/Font/NotoSerifThai-Bold") names a Noto file, then
// the fallback chain Latin and Cyrillic (Noto Sans), Thai (Noto Sans Thai), Chinese (Noto Sans CJK
// SC), DejaVu, chosen per character by whether the face has the glyph. Any other name ("Arial")
// is the chain alone.
class Font : public Asset {
public:
    explicit Font(std::string name);

    // The font of that name, made once and shared.
    static std::shared_ptr<Font> Get(const std::string& nameOrPath);
    static std::shared_ptr<Font> Default() { return Get("Arial"); }

    // Internal face number of the named face; -1 when the name is not a Noto file.
    int PrimaryFace() const { return primaryFace_; }
    // True when the font has a glyph for the character in one of its faces.
    bool HasCharacter(char32_t character) const;

private:
    int primaryFace_ = -1;
};

} // namespace engine
