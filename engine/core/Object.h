#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Base of everything the scene graph or the resource loader owns: objects, components, assets.
// Nobody deletes one directly; Destroy marks it and the end of the frame removes it.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int64_t GetInstanceID() const { return instanceId_; }

    // True once destroyed (immediately, or at the end of the frame after Destroy).
    virtual bool IsDestroyed() const { return destroyed_; }

    // Removal at the end of this frame, or after `delaySeconds` of game time.
    static void Destroy(Object* object, float delaySeconds = 0);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(GameObject* object);

protected:
    // For live copies (Instantiate of a live object): the same name, a fresh id, not destroyed.
    Object(const Object& other) : std::enable_shared_from_this<Object>(), name_(other.name_), instanceId_(NextId()) {}

    // Called by DestroyImmediate; components and game objects tear themselves down here.
    virtual void DestroyNow() { destroyed_ = true; }
    void MarkDestroyed() { destroyed_ = true; }

private:
    static std::int64_t NextId();
    std::string name_;
    std::int64_t instanceId_;
    bool destroyed_ = false;
};

} // namespace engine
