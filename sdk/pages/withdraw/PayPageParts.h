#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class GameObject;
class InputField;
class Text;
}

// The pieces the payout and card page templates are built of, in one look: a dimmed screen, a
// light card, dark texts that follow the player's language by key, green and grey buttons.
namespace sdk::paypage {

inline const engine::Color Ink{0.16f, 0.17f, 0.22f, 1};
inline const engine::Color Card{0.97f, 0.97f, 0.99f, 1};
inline const engine::Color Accent{0.13f, 0.65f, 0.38f, 1};
inline const engine::Color Quiet{0.55f, 0.57f, 0.63f, 1};

// A page's canvas root that keeps the whole page on screen: matched to the screen's width on phones,
// to its height on wider screens (tablets), where a tall page would lose its top and bottom.
engine::GameObject* PageRoot(const std::string& name);
// A full-screen shade that also keeps taps off what lies below.
engine::GameObject* Shade(engine::GameObject* root, float alpha = 0.6f);
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color);
// A text that takes no taps; with a key it shows the key's text in the player's language.
engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize, const std::string& key, engine::Color color = Ink, const std::string& text = "");
// A press-scaling button with a label of a language key, shrunk to fit its button when it must.
engine::GameObject* Button(engine::GameObject* parent, const std::string& name, const std::string& key,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color = Accent);
// An input field with a placeholder of a language key.
engine::InputField* Input(engine::GameObject* parent, const std::string& name, const std::string& placeholderKey,
                          engine::Vector2 position, engine::Vector2 size);

} // namespace sdk::paypage
