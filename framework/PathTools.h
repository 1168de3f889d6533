#pragma once
#include <string>
#include <vector>

namespace fw {

// The web cache's layout: every downloaded file lives at <data folder>/WebCache/<suffix>/<hash>.<suffix>
// and is read back through "file:///" + that path. The suffix comes from the address, so it is
// kept to a short alphanumeric word ("bin" otherwise): an address can never name folders of its
// own. The hash is the stable 32-bit text hash as a signed decimal, the same in every run.
class PathTools {
public:
    static const std::vector<std::string> sufTypes;

    // The cache root.
    static std::string persistentPath();
    // The streaming assets + "/Cache".
    static std::string StreamPath();
    static std::string GetSuffix(const std::string& url);
    // Creates the suffix folder when it is missing.
    static std::string GetSavePath(const std::string& url);
    static std::string GetLoadPath(const std::string& url);
    static std::string GetFileName(const std::string& url);
    static void CreatePath(const std::string& path);
    // 5 and 13 (Android): StreamPath + "/Android/"; 9 (iOS): StreamPath + "/IOS/"; else "".
    static std::string GetAssetOutPath(int target);

    // The suffix used when an address gives none that is safe as a folder name.
    static constexpr const char* kFallbackSuffix = "bin";
};

} // namespace fw
