#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "framework/IObject.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace games {

// The cash rain's pooled pieces: a falling item, a score pop and a shield flash. Each is a copy of
// its object template of the game's folder ("Prefabs/" + game + "/" + name), built on its first
// take and kept, hidden, in its pool between uses. The pools live for the whole run: a piece whose
// copy died with an earlier scene is dropped by the pool and a new one is made. Each piece gives
// itself back when it is done; a give-back scheduled for an earlier use is dropped.
class CashRainPiece : public fw::IObject {
public:
    engine::Ref<engine::GameObject> item;
    bool IsDestroyed() const override { return hadItem_ && !item; }

protected:
    // On the first take only: the copy of the template `name`, hidden until its Init.
    void Build(const char* name);
    // Puts the copy under `parent` as its last child (drawn on top) at `position`, shown.
    void Place(engine::Vector3 position, engine::Transform* parent, float scale);
    bool Shown() const;
    std::uint64_t use_ = 0;  // one more on every take
    bool built_ = false;
    bool hadItem_ = false;
};

// A falling item of one of the four kinds: the template's children, in kind order, each a picture
// that counts a tap the moment the finger goes down on it.
class DropObj : public CashRainPiece, public std::enable_shared_from_this<DropObj> {
public:
    using ClickEvent = std::function<void(int, const std::shared_ptr<DropObj>&)>;

    int itemIndex = 0;
    ClickEvent clickEvent;
    // The running fall; the fall holds the item, not the other way round.
    std::weak_ptr<engine::Tweener> _tweener;

    void Reset() override;
    void Cleanup() override;
    // Falls linearly from `formPos` to `toPos` over `time` seconds under `parent`, showing the kind
    // `itemIndex`; at the bottom runs `endEvent` (when still shown) and goes back to its pool.
    void Init(engine::Vector3 formPos, engine::Vector3 toPos, int itemIndex, float time, engine::Transform* parent,
              ClickEvent clickEvent, std::function<void()> endEvent);
    // Where the item is now, in its parent's units.
    engine::Vector3 Position() const;

private:
    void StopFall();
};

// A score pop: "+points" (or the negative number) that rises 20 units in 0.5 s.
class CashRainGrade : public CashRainPiece, public std::enable_shared_from_this<CashRainGrade> {
public:
    engine::Ref<engine::Text> grade;

    void Reset() override;
    void Cleanup() override;
    void Init(engine::Vector3 formPos, int _grade, engine::Transform* parent, std::function<void()> endEvent);
    // The pop's text: "+10", "0", "-50".
    static std::string TextOf(int _grade);
};

// The shield's flash over an item it absorbed: grows from half size in 0.3 s, stays 0.25 s.
class CashRainProtect : public CashRainPiece, public std::enable_shared_from_this<CashRainProtect> {
public:
    void Reset() override;
    void Cleanup() override;
    void Init(engine::Vector3 formPos, engine::Transform* parent, std::function<void()> endEvent);
};

// Empties the three pools, as leaving the game does.
void ClearCashRainPools();

} // namespace games
