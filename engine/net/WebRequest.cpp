#include "engine/net/WebRequest.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "file:///a/b%20c.png" -> "/a/b c.png"; nullopt for any other scheme or host.
std::optional<std::string> LocalPath(const std::string& url) {
    constexpr std::string_view scheme = "file:///";
    if (url.size() < scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return std::nullopt;
    std::string encoded = url.substr(scheme.size() - 1);
    size_t start = encoded.find_first_not_of('/');
    if (start == std::string::npos) return std::nullopt;
    encoded = "/" + encoded.substr(start);
    std::string path;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 && HexValue(encoded[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    return path;
}

}  // namespace

WebRequest WebRequest::GetTexture(std::string url) {
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    return WebRequest(std::move(state));
}

void WebRequest::Send() { SendState(*state_); }

void WebRequest::SendState(State& s) {
    if (s.sent) return;
    s.sent = true;
    s.done = true;
    auto path = LocalPath(s.url);
    if (!path) {
        s.error = "WebRequest: this build only reads local files (file:///...), not " + s.url;
        return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        s.error = "WebRequest: no file at " + *path;
        return;
    }
    std::filesystem::path file(*path);
    auto texture = Texture2D::LoadFromFile(file, file.stem().string());
    if (!texture) {
        s.error = "WebRequest: " + texture.error();
        return;
    }
    s.texture = *texture;
}

bool WebRequest::IsDone() const {
    SendState(*state_);
    return state_->done;
}

float WebRequest::Progress() const { return state_->done ? 1.0f : 0.0f; }
bool WebRequest::Succeeded() const { return state_->done && state_->error.empty(); }
const std::string& WebRequest::Error() const { return state_->error; }
const std::string& WebRequest::Url() const { return state_->url; }
std::shared_ptr<Texture2D> WebRequest::Texture() const { return Succeeded() ? state_->texture : nullptr; }

} // namespace engine
