/*
 * Turns a web address into its place in the cache: GetSuffix picks the folder and extension, and a
 * hash of the whole address gives the name. GetLoadPath goes through GetSavePath, so asking where
 * to read also creates the folder. Nothing here checks that the cached file exists.
 */
#include "framework/PathTools.h"

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fw {
namespace {

constexpr size_t kMaxSuffixLength = 10;

// Without a dot the whole text comes back; a trailing dot gives an empty string.
std::string LastDotPiece(const std::string& url) {
    auto dot = url.rfind('.');
    return dot == std::string::npos ? url : url.substr(dot + 1);
}

bool SafeSuffix(const std::string& suffix) {
    if (suffix.empty() || suffix.size() > kMaxSuffixLength) return false;
    for (char c : suffix)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const std::vector<std::string> PathTools::sufTypes = {"png", "jpg", "apk", "mp3", "ogg", "txt", "json"};

std::string PathTools::persistentPath() { return (engine::DataFolder::Path() / "WebCache").string(); }

std::string PathTools::StreamPath() { return (engine::Resources::Root() / "StreamingAssets").string() + "/Cache"; }

std::string PathTools::GetSuffix(const std::string& url) {
    const std::string last = LastDotPiece(url);
    // A known type may sit anywhere in the last piece, so "png?v=3" gives "png". The match is
    // case-sensitive: "PNG" is not found here but passes SafeSuffix and stays "PNG".
    for (const auto& known : sufTypes)
        if (last.find(known) != std::string::npos) return known;
    return SafeSuffix(last) ? last : kFallbackSuffix;
}

std::string PathTools::GetSavePath(const std::string& url) {
    const std::string suffix = GetSuffix(url);
    const std::string folder = persistentPath() + "/" + suffix;
    CreatePath(folder);
    // The cast makes hashes of 2^31 and above negative, so a name may start with a minus. Changing
    // it would lose track of files already cached.
    const auto hash = static_cast<std::int32_t>(engine::crypto::StableHash32(url));
    return folder + "/" + std::to_string(hash) + "." + suffix;
}

std::string PathTools::GetLoadPath(const std::string& url) { return "file:///" + GetSavePath(url); }

std::string PathTools::GetFileName(const std::string& url) {
    std::string cut = LastDotPiece(url);
    cut.insert(cut.begin(), '.');
    std::string rest = url;
    if (cut.size() > 1) {
        for (auto at = rest.find(cut); at != std::string::npos; at = rest.find(cut, at)) rest.erase(at, cut.size());
    }
    auto slash = rest.rfind('/');
    return slash == std::string::npos ? rest : rest.substr(slash + 1);
}

void PathTools::CreatePath(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return;
    // The error code keeps a failure from throwing; it is only logged, and GetSavePath still
    // returns its path.
    std::filesystem::create_directories(path, ec);
    if (ec) engine::Log::Warning("PathTools: cannot create " + path + ": " + ec.message());
}

std::string PathTools::GetAssetOutPath(int target) {
    if (target == 5 || target == 13) return StreamPath() + "/Android/";
    if (target == 9) return StreamPath() + "/IOS/";
    return "";
}

} // namespace fw
