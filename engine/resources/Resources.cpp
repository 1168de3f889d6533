#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/resources/AssetLoaders.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#ifndef MINIGAMES_ASSET_DIR
#define MINIGAMES_ASSET_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

const std::string& ResourceRequest::Path() const {
    static const std::string none;
    return state_ ? state_->path : none;
}

namespace {

struct ResourcesState {
    fs::path root = MINIGAMES_ASSET_DIR;
    std::map<std::pair<std::string, AssetKind>, std::shared_ptr<Asset>> cache;
    std::vector<std::shared_ptr<detail::ResourceRequestState>> pending;
    std::uint64_t hookedGeneration = 0;
    std::uint64_t loadCount = 0;
    // Names of pictures drawn as placeholder art that have been logged; each is logged once.
    std::set<std::string> placeholdersLogged;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

struct Extension { std::string text; AssetKind kind; };

// The kinds that registered loaders make, in the search order of their files.
constexpr AssetKind kLoadedKinds[] = {AssetKind::Texture, AssetKind::Sprite, AssetKind::Audio};

// Every known file extension with the kind it holds, in search order: the tables that resources
// reads itself, then the files of the registered loaders by kind.
const std::vector<Extension>& Extensions() {
    static const std::vector<Extension> extensions = [] {
        std::vector<Extension> out = {
            {".json", AssetKind::Text}, {".csv", AssetKind::Text}, {".txt", AssetKind::Text}, {".bytes", AssetKind::Text}};
        for (AssetKind kind : kLoadedKinds)
            if (const auto* loader = AssetLoaders::Find(kind))
                for (const auto& ext : loader->extensions) out.push_back({ext, kind});
        return out;
    }();
    return extensions;
}

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Any: return "asset";
        case AssetKind::Text: return "TextAsset";
        case AssetKind::Template: return "GameObjectTemplate";
        default: break;
    }
    const auto* loader = AssetLoaders::Find(kind);
    return loader ? loader->typeName.c_str() : "asset";
}

// The kind whose files hold `kind`: a sprite's files are its texture's.
AssetKind FileKind(AssetKind kind) {
    const auto* loader = AssetLoaders::Find(kind);
    return loader && loader->fromBase ? loader->baseKind : kind;
}

// Resource paths come from code; a path that climbs out of the root or is absolute names nothing.
bool Addressable(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return false;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return true;
}

std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The first file for `path` whose extension gives `kind` (any kind for Any).
std::optional<fs::path> FindFile(const std::string& path, AssetKind kind) {
    for (const auto& ext : Extensions()) {
        if (kind != AssetKind::Any && ext.kind != FileKind(kind)) continue;
        fs::path file = State().root / (path + ext.text);
        if (IsFile(file)) return file;
    }
    return std::nullopt;
}

// What is at `path` when anything of any type is asked for.
std::optional<AssetKind> Probe(const std::string& path) {
    if (!Addressable(path)) return std::nullopt;
    if (TemplateRegistration::Find(path)) return AssetKind::Template;
    for (const auto& ext : Extensions())
        if (IsFile(State().root / (path + ext.text))) return ext.kind;
    return std::nullopt;
}

std::shared_ptr<Asset> Find(const std::string& path, AssetKind kind);

std::shared_ptr<Asset> Make(const std::string& path, AssetKind kind) {
    if (kind == AssetKind::Template) {
        auto builder = TemplateRegistration::Find(path);
        return builder ? std::make_shared<GameObjectTemplate>(path, std::move(builder)) : nullptr;
    }
    if (kind == AssetKind::Text) {
        auto file = FindFile(path, kind);
        if (!file) return nullptr;
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            Log::Error("Resources.Load: cannot read " + path);
            return nullptr;
        }
        return std::make_shared<TextAsset>(LastSegment(path), bytes.str());
    }
    const auto* loader = AssetLoaders::Find(kind);
    auto file = FindFile(path, kind);
    if (!loader || !file) return nullptr;
    if (loader->fromBase) {
        // Shares the asset that a load of the base kind at the same path gives (a sprite its texture).
        auto base = Find(path, loader->baseKind);
        return base ? loader->fromBase(std::move(base), LastSegment(path)) : nullptr;
    }
    if (!loader->fromFile) return nullptr;
    auto asset = loader->fromFile(*file, LastSegment(path));
    if (!asset) {
        Log::Error("Resources.Load: " + path + ": " + asset.error());
        return nullptr;
    }
    return *asset;
}

std::shared_ptr<Asset> Find(const std::string& path, AssetKind kind) {
    if (!Addressable(path)) return nullptr;
    if (kind == AssetKind::Any) {
        auto there = Probe(path);
        return there ? Find(path, *there) : nullptr;
    }
    auto& cache = State().cache;
    auto key = std::make_pair(path, kind);
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second->IsDestroyed()) return it->second;
        cache.erase(it);
    }
    auto asset = Make(path, kind);
    // Missing art is drawn from the sprite's name, so every screen stays playable; a path that holds
    // something else (a table, a template) is a caller's mistake and stays null.
    const auto* loader = asset ? nullptr : AssetLoaders::Find(kind);
    if (loader && loader->placeholder && !Probe(path)) {
        asset = loader->placeholder(LastSegment(path));
        // Once, not per load or frame: the list of art still to be made, not noise.
        if (State().placeholdersLogged.insert(path).second)
            Log::Warning("Resources.Load: no picture at " + path + ", drawing placeholder art for " + LastSegment(path));
    }
    if (asset) cache[key] = asset;
    return asset;
}

void LogMiss(const std::string& path, AssetKind kind) {
    if (Probe(path)) Log::Warning("Resources.Load: " + path + " holds no " + KindName(kind));
    else Log::Warning("Resources.Load: nothing at " + path);
}

void CompletePending() {
    auto& pending = State().pending;
    auto due = pending;
    std::erase_if(pending, [](const auto& s) { return Time::FrameCount() > s->askedInFrame; });
    for (const auto& request : due) {
        if (Time::FrameCount() <= request->askedInFrame) continue;
        request->asset = Find(request->path, static_cast<AssetKind>(request->kind));
        if (!request->asset) LogMiss(request->path, static_cast<AssetKind>(request->kind));
        request->progress = 1;
        request->done = true;
    }
}

}  // namespace

std::shared_ptr<Asset> Resources::Load(const std::string& path, AssetKind kind) {
    ++State().loadCount;
    auto asset = Find(path, kind);
    if (!asset) LogMiss(path, kind);
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& path, AssetKind kind) {
    auto& state = State();
    ++state.loadCount;
    if (!path.empty() && !Addressable(path)) return {};

    // (resource path, kind of what is there), sorted by path.
    std::set<std::pair<std::string, AssetKind>> found;
    const std::string prefix = path.empty() ? std::string() : path + "/";
    for (const auto& registered : TemplateRegistration::Paths())
        if (registered == path || registered.starts_with(prefix)) found.emplace(registered, AssetKind::Template);
    auto addFile = [&](const std::string& resourcePath, const std::string& extension) {
        for (const auto& ext : Extensions())
            if (extension == ext.text) found.emplace(resourcePath, ext.kind);
    };
    if (!path.empty())
        for (const auto& ext : Extensions())
            if (IsFile(state.root / (path + ext.text))) addFile(path, ext.text);
    std::error_code ec;
    fs::path folder = state.root / path;
    if (fs::is_directory(folder, ec)) {
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            fs::path relative = it->path().lexically_relative(state.root);
            std::string extension = relative.extension().string();
            addFile(relative.replace_extension().generic_string(), extension);
        }
    }

    std::vector<std::shared_ptr<Asset>> out;
    auto take = [&](const std::string& at, AssetKind what) {
        if (auto asset = Find(at, what); asset && std::find(out.begin(), out.end(), asset) == out.end())
            out.push_back(std::move(asset));
    };
    for (const auto& [at, there] : found) {
        if (kind == AssetKind::Any || kind == there) take(at, there);
        // A file also gives what is made from its asset: a picture its sprite.
        for (AssetKind made : kLoadedKinds) {
            const auto* loader = AssetLoaders::Find(made);
            if (loader && loader->fromBase && loader->baseKind == there && (kind == AssetKind::Any || kind == made))
                take(at, made);
        }
    }
    return out;
}

ResourceRequest Resources::LoadAsync(const std::string& path, AssetKind kind) {
    auto& state = State();
    ++state.loadCount;
    if (state.hookedGeneration != Runtime::Generation()) {
        Runtime::AddHook(FramePhase::FrameStart, CompletePending);
        state.hookedGeneration = Runtime::Generation();
    }
    auto request = std::make_shared<detail::ResourceRequestState>();
    request->path = path;
    request->kind = static_cast<int>(kind);
    request->askedInFrame = Time::FrameCount();
    state.pending.push_back(request);
    return ResourceRequest(std::move(request));
}

void Resources::SetRoot(const fs::path& root) {
    State().root = root.empty() ? fs::path(MINIGAMES_ASSET_DIR) : root;
    ClearCache();
}

fs::path Resources::Root() { return State().root; }
void Resources::ClearCache() {
    State().cache.clear();
    State().placeholdersLogged.clear();
}
std::uint64_t Resources::LoadCount() { return State().loadCount; }

void Resources::ResetForTests() {
    auto& state = State();
    state.root = MINIGAMES_ASSET_DIR;
    state.cache.clear();
    state.pending.clear();
}

} // namespace engine
