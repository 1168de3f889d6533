#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/IComponent.h"

#include <any>
#include <string>

namespace fw {

// Shows the older language system's text of `key` on a text element, and again on every
// "OnLanguageChange". View templates carry it; the text element is that of `text` (its own object
// when unset), unless `txt` is given.
class LanguageComponent : public IComponent {
public:
    std::string key;
    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::Text> txt;

    void Init(engine::GameObject* textObject);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLanguageChange(const std::any&);
    void Refresh();
    bool listening_ = false;
};

} // namespace fw
