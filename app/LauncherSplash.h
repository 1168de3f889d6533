#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace app {

// The launcher scene's splash: the module's name and what it is doing, drawn until a game loads.
class LauncherSplash : public engine::Behaviour {
public:
    void SetStatus(std::string status) { status_ = std::move(status); }
    const std::string& Status() const { return status_; }

protected:
    void Start() override;

private:
    void Draw() const;
    std::string status_ = "Loading...";
};

} // namespace app
