#pragma once
// Shortcuts that tween a transform: position (world and local, whole or one axis), scale, rotation,
// punch and shake. Each tween has the transform as its target, so Tweens::Kill(transform) finds it
// and it stops on its own, without callbacks, once the transform's object is destroyed. A null
// transform gives a tween that is already killed (inert).
#include "engine/anim/Tweens.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

class Transform;

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,           // the shortest way, never more than 180 degrees per axis
    FastBeyond360,  // all the way to the angles given: 720 turns twice
    WorldAxisAdd,   // adds the angles about the world axes to the present rotation
    LocalAxisAdd,   // adds the angles about the object's own axes to the present rotation
};

std::shared_ptr<Tweener> TweenMove(Transform* transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener> TweenMoveX(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenMoveY(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenMoveZ(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenLocalMove(Transform* transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener> TweenLocalMoveX(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenLocalMoveY(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenLocalMoveZ(Transform* transform, float endValue, float duration);

// Local scale.
std::shared_ptr<Tweener> TweenScale(Transform* transform, Vector3 endValue, float duration);
std::shared_ptr<Tweener> TweenScale(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenScaleX(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenScaleY(Transform* transform, float endValue, float duration);
std::shared_ptr<Tweener> TweenScaleZ(Transform* transform, float endValue, float duration);

// Euler angles in degrees, of the world rotation or of the local one.
std::shared_ptr<Tweener> TweenRotate(Transform* transform, Vector3 endValue, float duration,
                                     RotateMode mode = RotateMode::Fast);
std::shared_ptr<Tweener> TweenLocalRotate(Transform* transform, Vector3 endValue, float duration,
                                          RotateMode mode = RotateMode::Fast);

// A punch swings from the present value by `punch` and back, `vibrato` swings a second, each back
// swing `elasticity` (0..1) as far as the one before it, and ends exactly where it began. Local
// position, local scale and local Euler angles.
std::shared_ptr<Tweener> TweenPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                            float elasticity = 1);
std::shared_ptr<Tweener> TweenPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                         float elasticity = 1);
std::shared_ptr<Tweener> TweenPunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                            float elasticity = 1);

// A shake jumps about the present value by up to `strength` per axis, `vibrato` times a second,
// each direction up to `randomness` degrees away from the reverse of the last; with `fadeOut` it
// calms down towards the end. It ends exactly where it began. Draws come from engine::Random.
std::shared_ptr<Tweener> TweenShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                            float randomness = 90, bool fadeOut = true);
std::shared_ptr<Tweener> TweenShakePosition(Transform* transform, float duration, float strength = 1, int vibrato = 10,
                                            float randomness = 90, bool fadeOut = true);
std::shared_ptr<Tweener> TweenShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                         float randomness = 90, bool fadeOut = true);
std::shared_ptr<Tweener> TweenShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                            float randomness = 90, bool fadeOut = true);

} // namespace engine
