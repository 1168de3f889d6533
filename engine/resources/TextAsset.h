#pragma once
#include "engine/core/Asset.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A text or binary file under the asset root (.json, .csv, .txt, .bytes). Bytes are the file as
// stored; Text drops a leading UTF-8 byte order mark, which no parser of ours expects.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string bytes);

    const std::string& Text() const { return text_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }

private:
    std::string bytes_;
    std::string text_;
};

template <>
struct AssetKindOf<TextAsset> { static constexpr AssetKind value = AssetKind::Text; };

} // namespace engine
