#pragma once
// A timeline of tweens and callbacks played as one tween: Append puts a tween after everything so
// far, Join beside the last one added, Insert at a time; intervals and callbacks likewise. Items are
// added before the sequence starts; a tween in a sequence is played, looped and killed by it and
// ignores its own controls. Callbacks on the timeline run when the sequence passes them going
// forward, in timeline order (items at the same time in the order they were added).
#include "engine/anim/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Sequence : public TweenOf<Sequence> {
public:
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
    Sequence& Prepend(const std::shared_ptr<Tween>& tween);
    Sequence& Prepend(Tween& tween) { return Prepend(tween.shared_from_this()); }
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
    Sequence& Insert(float atPosition, const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float atPosition, Tween& tween) { return Insert(atPosition, tween.shared_from_this()); }
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);

    int ItemCount() const { return static_cast<int>(items_.size()); }

private:
    friend class Tweens;
    Sequence();

    struct Item {
        double start = 0;
        double length = 0;                // the tween's delay and all its loops
        std::shared_ptr<Tween> tween;     // or a callback
        TweenCallback callback;
        bool applied = false;             // the tween has been reached at least once
        double last = 0;                  // where it was last put, from its insertion point
    };

    bool CanAdd(const std::shared_ptr<Tween>& tween);
    bool CanChange();
    void AddItem(Item item, bool beforeEqual);
    void Shift(double by);
    void Apply(double previous, int previousLoops, bool callbacks) override;
    void OnKilled() override;
    // Moves the timeline of one loop from `from` to `to` (seconds within the loop).
    void Traverse(double from, double to, bool callbacks, bool includeStart);
    double LocalTime(int loop, float time) const;

    std::vector<Item> items_;  // by start time
    double lastInsert_ = 0;
    bool begun_ = false;
};

} // namespace engine
