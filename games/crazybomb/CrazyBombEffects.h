#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "framework/IObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace games {

class Bubble;

// The crazy-bomb board's pooled effects. Each builds its copy of its template ("Prefabs/CrazyBomb/"
// + name) under the HUD's containers on its first take, plays once and gives itself back to its pool.
class Boom : public fw::IObject, public std::enable_shared_from_this<Boom> {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> boomGo;
    float psScaleFloat = 0.1f;
    void Reset() override;
    void Cleanup() override;
    bool IsDestroyed() const override { return built_ && !boomGo; }
    void Init(engine::Vector3 pos);

private:
    bool built_ = false;
};

// The brush's spark: flies from the tapped bubble to one of its colour at speed 5.
class Link : public fw::IObject, public std::enable_shared_from_this<Link> {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> link;
    float psScaleFloat = 0.1f;
    float t = 0;
    void Reset() override;
    void Cleanup() override;
    bool IsDestroyed() const override { return built_ && !link; }
    // `startPos` local in the bubble container, `endPos` a world position.
    void Init(engine::Vector3 startPos, engine::Vector3 endPos, std::shared_ptr<Bubble> bubble);

private:
    bool built_ = false;
};

// The burst of a popped bubble, in its colour (children "0" .. "4").
class RedBurst : public fw::IObject, public std::enable_shared_from_this<RedBurst> {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> bubbleEff;
    float psScaleFloat = 0.08f;
    std::vector<engine::Ref<engine::GameObject>> effs;
    void Reset() override;
    void Cleanup() override;
    bool IsDestroyed() const override { return built_ && !bubbleEff; }
    void Init(engine::Vector3 pos, std::int32_t color);

private:
    bool built_ = false;
};

// The floating text of the points won: flies to the HUD's score, which then counts up.
class Fraction : public fw::IObject, public std::enable_shared_from_this<Fraction> {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> fraction;
    engine::Ref<engine::Text> _fraction;
    void Reset() override;
    void Cleanup() override;
    bool IsDestroyed() const override { return built_ && !fraction; }
    void Init(std::int32_t fraction, engine::Vector3 startPos, std::int32_t totalAdd);

private:
    bool built_ = false;
};

} // namespace games
