#pragma once
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are derived from the parent chain on every read; nothing is cached. A RectTransform
// derives its local position from its anchors, so every read and write of the local position goes
// through the two virtual accessors, never through the member.
// Every write of a local value or of the parent marks the transform with a new change stamp, so that
// a reader (the physics layer) learns whether a placement may have moved without decoding it: a
// write that bypasses the setters must call MarkChanged.
class Transform : public Component {
public:
    Transform() : changeStamp_(NextChangeStamp()) {}
    Transform(const Transform& other)
        : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
          localScale_(other.localScale_), changeStamp_(NextChangeStamp()) {}
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Transform>(*this); }
    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkChanged();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        MarkChanged();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        MarkChanged();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkChanged();
    }

    // The stamp of the latest write to this transform or to any of its parents: unchanged means the
    // world placement is as it was. Stamps only grow, across every transform of the program.
    std::uint64_t ChangeStamp() const;
    // The stamp of the latest write to any transform.
    static std::uint64_t LatestChangeStamp() { return changeCounter_; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    // A local direction or offset in world space, scale included (rotation and scale, no position).
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The placement from this object's space to the world, and back.
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    // A parent's placement read once, for writing the world placement of many of its children (the
    // physics write-back of a pile of siblings): SetPositionIn and SetRotationIn give the values that
    // SetPosition and SetRotation give, without deriving every ancestor again for each child.
    // Good while Matches(parent): nothing written to the parent or above it since it was read.
    class ParentSpace {
    public:
        explicit ParentSpace(const Transform* parent);
        bool Matches(const Transform* parent) const {
            return parent == parent_ && (!parent || parent->ChangeStamp() == stamp_);
        }
        Vector3 InverseTransformPoint(Vector3 world) const;
        // The rectangle the parent's children anchor to (a zero rect when it has none).
        const Rect& ChildRect() const { return childRect_; }

    private:
        friend class Transform;
        struct Level {
            Vector3 position;
            Quaternion inverseRotation;
            Vector3 scale;
            bool plain;  // no rotation, unit scale
        };
        const Transform* parent_;
        std::uint64_t stamp_ = 0;
        std::vector<Level> levels_;  // the root first, the parent last
        Quaternion inverseRotation_;
        Rect childRect_;
    };
    // `space` must match this transform's parent.
    void SetPositionIn(const ParentSpace& space, Vector3 world);
    void SetRotationIn(const ParentSpace& space, Quaternion world);
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(LocalRotation() * Quaternion::Euler(eulerDegrees)); }

    Transform* Parent() const;
    // Keeps the world placement when `worldPositionStays`, the local values otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name or by a path of names ("Panel/PlayBtn"), inactive children included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* Root() const;

protected:
    void MarkChanged() { changeStamp_ = NextChangeStamp(); }
    // After SetParent moved this object: a RectTransform re-anchors its subtree here.
    virtual void OnParentChanged() {}
    // The rectangle children anchor to: none for a plain transform.
    virtual Rect ChildRect() const { return {}; }
    // SetLocalPosition for a parent whose placement is known.
    virtual void SetLocalPositionIn(const ParentSpace&, Vector3 p) { SetLocalPosition(p); }

private:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    std::uint64_t changeStamp_;

    static std::uint64_t NextChangeStamp() { return ++changeCounter_; }
    // Grows for the whole run and is never reset: a stamp of an earlier test can never come back.
    static inline std::uint64_t changeCounter_ = 0;
};

} // namespace engine
