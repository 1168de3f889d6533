#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace games {

class PopStarBubble;

// The board's pooled effects, each a copy of its object template under the HUD's star container,
// built on its first take, shown while it plays and hidden in its pool; one whose copy died with
// an earlier scene is dropped by the pool for a new one. Each gives itself back; a give-back scheduled for an earlier use
// of the piece is dropped.
class PopStarEffect : public fw::IObject, public std::enable_shared_from_this<PopStarEffect> {
public:
    bool IsDestroyed() const override { return built_ && hadCopy_ && !Copy(); }
    // Calls `action` after `seconds` unless the piece was taken again meanwhile.
    void AfterThisUse(float seconds, std::function<void(PopStarEffect&)> action);
    // Local scaling and `scale` for every particle system of the copy.
    static void ScaleParticles(engine::GameObject* copy, float scale);
    std::uint64_t use_ = 0;  // one more on every take
    bool built_ = false;     // the first take has built the copy
    bool hadCopy_ = false;   // and there was a container to build it in

protected:
    virtual engine::GameObject* Copy() const = 0;
};

// The bomb's blast: 1.5 s where the bomb went off.
class PopStarBoom : public PopStarEffect {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> boomGo;
    float psScaleFloat = 0.1f;
    void Reset() override;
    void Cleanup() override;
    void Init(engine::Vector3 pos);

protected:
    engine::GameObject* Copy() const override { return boomGo.Get(); }
};

// The brush's spark: flies from the brushed star to each star of its colour at constant speed.
class PopStarLink : public PopStarEffect {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> link;
    float psScaleFloat = 0.1f;
    float t = 0;
    // World units a second: 5 crosses the 612-unit grid in about 1.2 s at the reference screen.
    static constexpr float kSpeed = 5;
    void Reset() override;
    void Cleanup() override;
    void Init(engine::Vector3 startPos, engine::Vector3 endPos, std::shared_ptr<PopStarBubble> popStarBubble);

protected:
    engine::GameObject* Copy() const override { return link.Get(); }
};

// The burst of a popped star, in its colour: children "0" to "4", one shown.
class PopStarRedBurst : public PopStarEffect {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> bubbleEff;
    float psScaleFloat = 0.08f;
    std::vector<engine::Ref<engine::GameObject>> effs;
    void Reset() override;
    void Cleanup() override;
    void Init(engine::Vector3 pos, int color);

protected:
    engine::GameObject* Copy() const override { return bubbleEff.Get(); }
};

// A small star with the points won that flies to the score text in 1 s.
class PopStarEliminationEffAndIntegral : public PopStarEffect {
public:
    engine::Ref<engine::GameObject> eeai;
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> addText;
    engine::Vector3 pos{};
    void Reset() override;
    void Cleanup() override;
    void Init(int x, int y, int integral, int color, bool isEnd);

protected:
    engine::GameObject* Copy() const override { return eeai.Get(); }
};

} // namespace games
