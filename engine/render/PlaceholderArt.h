#pragma once
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// Legible stand-in pictures for sprites whose art does not exist here, drawn from the sprite's name
// at the size they appear on screen. The style table, first match by word of the name (words split
// at '_', '-', spaces, case changes and digits):
//   "bg" / "background"              a full gradient panel
//   "btn" / "button"                 a pill labelled with the name's last other word ("btn_pause")
//   "bubble" / "ball" + number       a circle coloured by the number, labelled with it
//   "star" + number                  a star coloured by the number (a gold star without one)
//   "coin" / "gold"                  a gold circle with "$"
//   "mask" / "white" / "dim" / "black" / "shade"   plain white, for the tint to colour
//   "bar" / "progress" / "slider" / "fill"        a pill without a label
//   "frame" / "panel" / "dialog" / "popup" / "board" / "window"   a light panel, name at the top
//   "icon"                           a rounded square with the initials of the other words
//   anything else                    a neutral rounded rectangle with the name
// Colours come from a fixed palette by number or by a stable hash of the name, so the same name at
// the same size gives the same pixels in every run.
class PlaceholderArt {
public:
    enum class Shape { Panel, Pill, Circle, Star, Plain, RoundedRect };
    struct Style {
        Shape shape = Shape::RoundedRect;
        Color32 fill;
        std::string label;
        bool labelAtTop = false;
    };

    static Style StyleFor(const std::string& name);
    // The art at about that size in pixels (sizes are rounded up to steps of 4, at most 2048), cached.
    static std::shared_ptr<Texture2D> Get(const std::string& name, int width, int height);
    // The art of `style` at exactly that size (at least 1 x 1), not cached: the sprite generator
    // writes it as the files under assets/, so that committed art and drawn art are one style.
    static std::shared_ptr<Texture2D> Render(const std::string& name, const Style& style, int width, int height);
    static void ClearCache();
};

} // namespace engine
