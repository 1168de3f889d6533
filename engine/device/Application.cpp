/*
 * Keeps the simulated application's settings in one process-wide state object and answers the
 * static getters and setters from it. Frame rate and the request to stop are passed to Runtime,
 * and the data path comes from DataFolder, so those are not held here. LanguageFromCode is the
 * only part with real logic: it normalizes a code and looks it up in a table, but does not change
 * the current language. Access to the state takes no lock.
 */
#include "engine/device/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct ApplicationState {
    SystemLanguage language = SystemLanguage::English;
    bool runInBackground = false;
    std::string version = "1.0.0";
    std::string identifier = "com.minigames.module";
    std::string productName = "MiniGames";
    std::vector<std::string> openedUrls;
    bool quit = false;
};

// The static is built on first use, so the accessors also work when called during the
// initialization of other globals.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

SystemLanguage Application::GetSystemLanguage() { return State().language; }
void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }

Result<SystemLanguage> Application::LanguageFromCode(std::string_view code) {
    std::string c(code);
    // Brings codes to the table's form, so "zh_TW" is looked up as "zh-tw". The unsigned parameter
    // is needed because std::tolower is undefined for negative values other than EOF.
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return ch == '_' ? '-' : std::tolower(ch); });
    struct Entry { const char* code; SystemLanguage language; };
    // Keys must be lowercase with '-', or the normalized code can never equal them. Matching is on
    // the whole key, so the order of entries does not matter.
    static const Entry kCodes[] = {
        {"zh-tw", SystemLanguage::ChineseTraditional}, {"zh-hk", SystemLanguage::ChineseTraditional},
        {"zh-hant", SystemLanguage::ChineseTraditional}, {"zh-cn", SystemLanguage::ChineseSimplified},
        {"zh-hans", SystemLanguage::ChineseSimplified}, {"zh", SystemLanguage::ChineseSimplified},
        {"en", SystemLanguage::English}, {"th", SystemLanguage::Thai}, {"ru", SystemLanguage::Russian},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"pt", SystemLanguage::Portuguese},
        {"es", SystemLanguage::Spanish}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"vi", SystemLanguage::Vietnamese}, {"de", SystemLanguage::German}, {"fr", SystemLanguage::French},
        {"it", SystemLanguage::Italian}, {"ar", SystemLanguage::Arabic}, {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian}, {"pl", SystemLanguage::Polish}, {"nl", SystemLanguage::Dutch},
        {"hi", SystemLanguage::Hindi},
    };
    // The full code is tried first so that a listed region wins. Only then is the region cut off:
    // "pt_BR" becomes "pt-br", is not found, and matches as "pt".
    for (const auto& e : kCodes)
        if (c == e.code) return e.language;
    // A region we do not list ("pt-BR", "en-GB") still names its language.
    if (auto dash = c.find('-'); dash != std::string::npos && c.rfind("zh", 0) != 0)
        for (const auto& e : kCodes)
            if (c.substr(0, dash) == e.code) return e.language;
    // An unlisted Chinese region such as "zh-sg" also ends here, because falling back to plain
    // "zh" would silently choose the simplified script. The message quotes the code as the caller
    // wrote it.
    return Fail("unknown language code '" + std::string(code) + "'");
}

int Application::TargetFrameRate() { return Runtime::TargetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Runtime::SetTargetFrameRate(fps); }
bool Application::RunInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

std::string Application::PersistentDataPath() { return DataFolder::Path().string(); }
// These getters return references into the shared state, so a reference held by a caller shows the
// new text after a setter or Reset. Copy the string to keep the old value.
const std::string& Application::Version() { return State().version; }
const std::string& Application::Identifier() { return State().identifier; }
const std::string& Application::ProductName() { return State().productName; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }

void Application::OpenURL(const std::string& url) {
    State().openedUrls.push_back(url);
    // Without a '?' find returns npos and substr keeps the whole text. The recorded entry above is
    // always complete: "shop?item=3" is stored in full and logged as "shop".
    Log::Info("Application.OpenURL: " + url.substr(0, url.find('?')));
}

const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }

void Application::Quit() {
    // The flag is separate from Runtime's request, so QuitCalled stays true until Reset.
    State().quit = true;
    Runtime::RequestQuit();
}

bool Application::QuitCalled() { return State().quit; }
// Restores every default at once, English included, and empties the list of opened URLs. Runtime's
// frame rate and any quit request already passed on are not touched here.
void Application::Reset() { State() = ApplicationState{}; }

} // namespace engine
