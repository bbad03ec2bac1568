#include "vcl/rtl/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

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

// Counts the program's replacements, so that a cached answer knows it is
// older than the last one.
std::atomic<std::uint64_t>& OverrideGeneration() {
    static std::atomic<std::uint64_t> generation{1};
    return generation;
}

// The environment as it was when the separator was last worked out: its
// array of entries, and the entries of the variables that select the
// locale with their text. setenv, unsetenv and putenv each put a new entry
// in the array or make a new array, and a string handed to putenv may be
// changed in place later, so the environment is the same as far as the
// locale goes when the array holds the same entries and those entries the
// same text. Comparing that reads no variable by name, which is what costs
// in getenv, so the separator can follow the environment at every call.
class EnvironmentSnapshot {
public:
    bool StillCurrent() const {
        // Compared one by one up to the first difference: an array made
        // anew where the old one was (after clearenv) may be shorter, and
        // its closing null differs from the entry kept at that place, so no
        // slot past its end is read.
        if (environ != array_) return false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (array_[i] != entries_[i]) return false;
        }
        for (const ChosenVariable& variable : chosen_) {
            if (variable.entry != nullptr && std::strcmp(variable.entry, variable.text.c_str()) != 0) return false;
        }
        return true;
    }

    void Take() {
        array_ = environ;
        entries_.clear();
        if (array_ != nullptr) {
            std::size_t i = 0;
            do entries_.push_back(array_[i]);
            while (array_[i++] != nullptr);
        }
        for (ChosenVariable& variable : chosen_) {
            variable.entry = EntryOf(variable.prefix);
            variable.text = variable.entry != nullptr ? variable.entry : "";
        }
    }

private:
    struct ChosenVariable {
        const char* prefix;
        const char* entry = nullptr;
        std::string text;
    };

    const char* EntryOf(const char* prefix) const {
        if (array_ == nullptr) return nullptr;
        const std::size_t length = std::strlen(prefix);
        for (char** entry = array_; *entry != nullptr; ++entry) {
            if (std::strncmp(*entry, prefix, length) == 0) return *entry;
        }
        return nullptr;
    }

    char** array_ = nullptr;
    // The array's entries up to and with its closing null.
    std::vector<char*> entries_;
    ChosenVariable chosen_[3] = {{"LC_ALL=", nullptr, {}}, {"LC_NUMERIC=", nullptr, {}}, {"LANG=", nullptr, {}}};
};

// The separator as last worked out on this thread, and what it was worked
// out from. Each thread keeps its own, so that a hit takes no lock; with the
// holds of TLocaleReadOnce alive on the thread and whether the environment
// was compared since the outermost began (one thread-local object, found
// with one look-up).
struct CachedSeparator {
    std::uint64_t overrideGeneration = 0;
    EnvironmentSnapshot environment;
    std::string separator;
    char decimalChar = kPortableDecimal;
    int holdDepth = 0;
    bool readInHold = false;
};

CachedSeparator& ThreadSeparator() {
    thread_local CachedSeparator cached;
    return cached;
}

std::string UncachedUserDecimalSeparator() {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    if (SeparatorOverride()) return *SeparatorOverride();
    return EnvironmentDecimalSeparator();
}

const CachedSeparator& UserSeparator() {
    CachedSeparator& cached = ThreadSeparator();
    const std::uint64_t generation = OverrideGeneration().load(std::memory_order_acquire);
    const bool holding = cached.holdDepth > 0;
    const bool sameOverride = cached.overrideGeneration == generation;
    if (sameOverride && holding && cached.readInHold) return cached;
    cached.readInHold = holding;
    if (sameOverride && cached.environment.StillCurrent()) return cached;
    cached.environment.Take();
    cached.separator = UncachedUserDecimalSeparator();
    cached.decimalChar = DecimalCharOf(cached.separator);
    cached.overrideGeneration = generation;
    return cached;
}

}  // namespace

LCID GetUserDefaultLCID() { return kUserDefaultLCID; }

std::string GetLocaleStr(LCID locale, LCTYPE item, const std::string& defaultValue) {
    if (locale != kUserDefaultLCID) return defaultValue;
    if (item == LOCALE_SDECIMAL) return UserSeparator().separator;
    return defaultValue;
}

void SetUserDecimalSeparator(std::optional<std::string> separator) {
    std::lock_guard<std::mutex> lock(SettingsMutex());
    SeparatorOverride() = std::move(separator);
    OverrideGeneration().fetch_add(1, std::memory_order_release);
}

char DecimalSeparatorChar() { return UserSeparator().decimalChar; }

TLocaleReadOnce::TLocaleReadOnce() {
    CachedSeparator& cached = ThreadSeparator();
    if (cached.holdDepth++ == 0) cached.readInHold = false;
}

TLocaleReadOnce::~TLocaleReadOnce() { --ThreadSeparator().holdDepth; }

// A first byte outside ASCII begins a character of several bytes (or is no
// character of UTF-8 at all), which one decimal byte cannot hold; writing it
// alone would leave a partial character in the text.
char DecimalCharOf(const std::string& separator) {
    if (separator.empty() || static_cast<unsigned char>(separator.front()) >= 0x80) return kPortableDecimal;
    return separator.front();
}

}  // namespace vcl
