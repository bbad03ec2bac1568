#include "vcl/rtl/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace vcl {
namespace {

// The identifier the host hands out for "the user's locale". It carries no
// settings of its own: they are read from the environment when asked for.
constexpr LCID kUserDefaultLCID = 0x0400;

constexpr char kPortableDecimal = '.';
constexpr const char* kPortableLocaleName = "C";

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// The program's replacement of the user's separator, if any.
std::optional<std::string>& SeparatorOverride() {
    static std::optional<std::string> separator;
    return separator;
}

// The environment variables that select the numeric locale, strongest first;
// an empty value counts as unset.
std::string NumericLocaleNameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return kPortableLocaleName;
}

// Loading a locale reads files, so each name is loaded once and kept until
// the process ends. A name the system cannot load is remembered as such too
// (a null handle); the answer for it is the portable locale's, as for a
// process whose setlocale failed. Callers hold the settings mutex.
class LoadedLocales {
public:
    LoadedLocales() = default;
    LoadedLocales(const LoadedLocales&) = delete;
    LoadedLocales& operator=(const LoadedLocales&) = delete;
    ~LoadedLocales() {
        for (const auto& entry : handles_) {
            if (entry.second != static_cast<locale_t>(nullptr)) freelocale(entry.second);
        }
    }

    locale_t Numeric(const std::string& name) {
        auto found = handles_.find(name);
        if (found != handles_.end()) return found->second;
        const locale_t handle = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
        handles_.emplace(name, handle);
        return handle;
    }

private:
    std::map<std::string, locale_t> handles_;
};

locale_t NumericLocaleNamed(const std::string& name) {
    static LoadedLocales loaded;
    return loaded.Numeric(name);
}

std::string EnvironmentDecimalSeparator() {
    locale_t handle = NumericLocaleNamed(NumericLocaleNameFromEnvironment());
    if (handle == static_cast<locale_t>(nullptr)) return std::string(1, kPortableDecimal);
    const char* radix = nl_langinfo_l(RADIXCHAR, handle);
    return radix != nullptr ? std::string(radix) : std::string(1, kPortableDecimal);
}

std::string UserDecimalSeparator() {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    if (SeparatorOverride()) return *SeparatorOverride();
    return EnvironmentDecimalSeparator();
}

}  // namespace

LCID GetUserDefaultLCID() { return kUserDefaultLCID; }

std::string GetLocaleStr(LCID locale, LCTYPE item, const std::string& defaultValue) {
    if (locale != kUserDefaultLCID) return defaultValue;
    if (item == LOCALE_SDECIMAL) return UserDecimalSeparator();
    return defaultValue;
}

void SetUserDecimalSeparator(std::optional<std::string> separator) {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    SeparatorOverride() = std::move(separator);
}

char DecimalSeparatorChar() { return DecimalCharOf(UserDecimalSeparator()); }

// A first byte outside ASCII begins a character of several bytes (or is no
// character of UTF-8 at all), which one decimal byte cannot hold; writing it
// alone would leave a partial character in the text.
char DecimalCharOf(const std::string& separator) {
    if (separator.empty() || static_cast<unsigned char>(separator.front()) >= 0x80) return kPortableDecimal;
    return separator.front();
}

}  // namespace vcl
