#pragma once
#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Platforms with the engine family's values; the module always runs as Android.
enum class RuntimePlatform { OSXPlayer = 1, WindowsPlayer = 2, IPhonePlayer = 8, Android = 11, LinuxPlayer = 13 };

// System languages with the engine family's values (LanguagesTool maps them to countries).
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown, Hindi
};

// The running application as the system sees it: platform, language, frame rate, data folder,
// version and identity, URL opening and quitting. The simulated device's language comes from the
// program's --language option; opened URLs are recorded (nothing leaves the machine) for tests.
class Application {
public:
    static RuntimePlatform Platform() { return RuntimePlatform::Android; }
    static bool IsMobilePlatform() { return true; }
    static bool IsPlaying() { return true; }

    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // "en", "zh" (simplified), "zh-TW" / "zh-Hant" (traditional), "th", "ru", "id", "pt", "es", "ja",
    // "ko", "vi", "de", "fr", ... (case-insensitive; "_" works as "-"); unknown codes fail.
    static Result<SystemLanguage> LanguageFromCode(std::string_view code);

    // Forwards to the frame loop's pacing.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);

    // The persistent data folder (engine::DataFolder) as a text path.
    static std::string PersistentDataPath();
    static const std::string& Version();
    static const std::string& Identifier();
    static const std::string& ProductName();
    static void SetVersion(std::string version);
    static void SetIdentifier(std::string identifier);
    static void SetProductName(std::string name);

    // Recorded, and logged without its query (addresses may carry tokens).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    // Asks the frame loop to stop after this frame.
    static void Quit();
    static bool QuitCalled();

    static void Reset();
};

} // namespace engine
