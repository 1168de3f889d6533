#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Registers an object template (a view or a prefab) under its resource path, as a static object
// beside the view's code:
//   static engine::TemplateRegistration reg("UI/PopStar/UIPopStar", [] { ...; return root; });
// The builder makes a fresh tree and returns its root; it must not keep the root or call Awake-time
// logic itself (Instantiate runs it inside a batch). A path registered twice keeps the first builder.
class TemplateRegistration {
public:
    using Builder = std::function<GameObject*()>;

    TemplateRegistration(std::string path, Builder builder);
    // Unregisters, so a test may register a template for its own scope.
    ~TemplateRegistration();
    TemplateRegistration(const TemplateRegistration&) = delete;
    TemplateRegistration& operator=(const TemplateRegistration&) = delete;

    // The builder under `path`, or an empty function.
    static Builder Find(const std::string& path);
    // Every registered path, sorted.
    static std::vector<std::string> Paths();

private:
    std::string path_;
    bool owner_ = false;
};

} // namespace engine
