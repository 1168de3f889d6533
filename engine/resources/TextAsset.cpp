/*
 * Makes the text once, at construction, as a second copy beside the bytes.
 */
#include "engine/resources/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // Reads bytes_ because the parameter is already moved from; a lone mark gives empty text.
    text_ = bytes_.starts_with(bom) ? bytes_.substr(bom.size()) : bytes_;
}

} // namespace engine
