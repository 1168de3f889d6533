/*
 * Runs a template's builder and turns its failures into log lines and a null root. Inspect uses
 * the same path for a short-lived copy, which it destroys inside its own batch.
 */
#include "engine/resources/GameObjectTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <exception>

namespace engine {
namespace {

// "ui/Button" gives "Button"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The Asset base is initialised first, so the name is taken from `path` before it is moved into
// path_.
GameObjectTemplate::GameObjectTemplate(std::string path, TemplateRegistration::Builder builder)
    : Asset(LastSegment(path)), path_(std::move(path)), builder_(std::move(builder)) {}

GameObject* BuildTemplate(const GameObjectTemplate& source) {
    if (!source.builder_) {
        Log::Error("Instantiate: template " + source.path_ + " has no builder");
        return nullptr;
    }
    try {
        GameObject* root = source.builder_();
        if (!root) Log::Error("Instantiate: the builder of " + source.path_ + " returned no object");
        return root;
    } catch (const std::exception& e) {
        Log::Exception("Instantiate: the builder of " + source.path_ + " failed: " + e.what());
    } catch (...) {
        Log::Exception("Instantiate: the builder of " + source.path_ + " failed");
    }
    // Reached only after a caught exception.
    return nullptr;
}

void GameObjectTemplate::Inspect(const std::function<void(GameObject* root)>& inspect) const {
    Runtime::BeginBatch();
    GameObject* root = BuildTemplate(*this);
    if (root) {
        try {
            inspect(root);
        } catch (...) {
            // The same cleanup as on the normal path, before the exception goes on to the caller;
            // otherwise the copy would remain and the batch would stay open.
            Object::DestroyImmediate(root);
            Runtime::EndBatch();
            throw;
        }
        // Destroyed before the batch ends, so none of the copy's components ever wakes up.
        Object::DestroyImmediate(root);
    }
    Runtime::EndBatch();
}

} // namespace engine
