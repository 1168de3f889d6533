/*
 * Keeps one shared instance per supported number convention and a process-wide pointer to the one
 * in use. A name is reduced to its language code and matched to an instance, whose address is then
 * stored. The instances are function-local statics built on first use, so switching only swaps a
 * pointer and needs no lock.
 */
#include "engine/text/Culture.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cctype>

namespace engine {

namespace {

const Culture& Indonesian() {
    // Comma and dot swap roles here: 1234.5 with grouping reads 1.234,5.
    static const Culture culture("id", ",", ".", "-", Culture::PercentPattern::NumberPercent);
    return culture;
}

const Culture& Chinese() {
    static const Culture culture("zh", ".", ",", "-", Culture::PercentPattern::NumberPercent);
    return culture;
}

const Culture& English() {
    static const Culture culture("en", ".", ",", "-", Culture::PercentPattern::NumberPercent);
    return culture;
}

std::atomic<const Culture*>& CurrentSlot() {
    static std::atomic<const Culture*> current{&Culture::Invariant()};
    return current;
}

// "id-ID", "ID", "zh_CN" -> "id", "zh".
std::string LanguageOf(std::string_view name) {
    std::string language;
    for (char c : name) {
        if (c == '-' || c == '_') break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

} // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                 std::string negativeSign, PercentPattern percentPattern)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      groupSeparator_(std::move(groupSeparator)),
      negativeSign_(std::move(negativeSign)),
      percentPattern_(percentPattern) {}

const Culture& Culture::Invariant() {
    static const Culture culture("", ".", ",", "-", PercentPattern::NumberSpacePercent);
    return culture;
}

const Culture& Culture::Get(std::string_view name) {
    const std::string language = LanguageOf(name);
    // Also reached by a name that starts with a separator, such as "_CN"; no warning is logged.
    if (language.empty()) return Invariant();
    // "in" is the old code for Indonesian that some devices still report.
    if (language == "id" || language == "in") return Indonesian();
    if (language == "zh") return Chinese();
    if (language == "en") return English();
    Log::Warning("Culture: unknown culture \"" + std::string(name) + "\", using the invariant culture");
    return Invariant();
}

const Culture& Culture::Current() { return *CurrentSlot().load(std::memory_order_acquire); }

void Culture::SetCurrent(std::string_view name) { SetCurrent(Get(name)); }

// Only the address is stored. Release pairs with the acquire in Current, so a reading thread sees
// a fully built culture.
void Culture::SetCurrent(const Culture& culture) { CurrentSlot().store(&culture, std::memory_order_release); }

// previous_ is initialised before the body switches, so nested scopes unwind correctly in reverse
// order.
ScopedCulture::ScopedCulture(std::string_view name) : previous_(Culture::Current()) { Culture::SetCurrent(name); }

ScopedCulture::~ScopedCulture() { Culture::SetCurrent(previous_); }

} // namespace engine
