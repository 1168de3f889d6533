#pragma once
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// Stand-in: only texture GETs of local files ("file:///abs/path", also "file:////abs/path"), read
// when sent. The networked request replaces this class in place with the same names; callers must
// not rely on a request finishing within Send. A cheap handle: copies share one request.
class WebRequest {
public:
    static WebRequest GetTexture(std::string url);

    // Starts the request; awaiting or polling an unsent request sends it.
    void Send();
    bool IsDone() const;
    float Progress() const;
    bool Succeeded() const;
    const std::string& Error() const;
    const std::string& Url() const;
    // The downloaded texture once succeeded, else null.
    std::shared_ptr<Texture2D> Texture() const;

private:
    struct State {
        std::string url;
        bool sent = false;
        bool done = false;
        std::string error;
        std::shared_ptr<Texture2D> texture;
    };
    static void SendState(State& state);
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

} // namespace engine
