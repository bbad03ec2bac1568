#include "vcl/classes/Property.h"

#include <algorithm>
#include <limits>

namespace vcl {
namespace {

template <class T>
const T& Expect(const PropertyValue& value, const char* kindName) {
    // The returned reference points into the given variant and lives no longer than it does.
    if (const T* held = std::get_if<T>(&value)) return *held;
    throw EPropertyError(std::string("Invalid property value: expected ") + kindName);
}

}  // namespace

std::int32_t PropertyTraits<std::int32_t>::FromValue(const PropertyValue& v) {
    std::int64_t value = Expect<std::int64_t>(v, "an integer");
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw EPropertyError("Property value out of range: " + std::to_string(value));
    return static_cast<std::int32_t>(value);
}

Extended PropertyTraits<Extended>::FromValue(const PropertyValue& v) {
    // Whole numbers are accepted for real properties, so the integer is tried first; Expect alone
    // would refuse it.
    if (const auto* whole = std::get_if<std::int64_t>(&v)) return static_cast<Extended>(*whole);
    return Expect<Extended>(v, "a real number");
}

bool PropertyTraits<bool>::FromValue(const PropertyValue& v) { return Expect<bool>(v, "True or False"); }

const String& PropertyTraits<String>::FromValue(const PropertyValue& v) { return Expect<String>(v, "a text"); }

TNotifyEvent PropertyTraits<TNotifyEvent>::FromValue(const PropertyValue& v) {
    return Expect<TNotifyEvent>(v, "an event handler");
}

std::int64_t CheckedOrdinal(const PropertyValue& v, std::size_t memberCount) {
    std::int64_t ordinal = Expect<std::int64_t>(v, "an enumeration member");
    // With memberCount 3, ordinals 0 to 2 pass, while 3 and -1 throw. Testing the sign first keeps
    // negative values out of the unsigned cast.
    if (ordinal < 0 || static_cast<std::uint64_t>(ordinal) >= memberCount)
        throw EPropertyError("Property value out of range: " + std::to_string(ordinal));
    return ordinal;
}

const PropertyInfo* TPersistent::FindProperty(std::string_view name) const {
    auto found =
        std::find_if(published_.begin(), published_.end(), [name](const PropertyInfo* p) { return p->Name() == name; });
    return found == published_.end() ? nullptr : *found;
}

namespace {
// Adds a published property to a list in the host's property order: one
// published again under a name already there takes that one's place.
void PublishInto(std::vector<const PropertyInfo*>& list, const PropertyInfo& property) {
    auto same =
        std::find_if(list.begin(), list.end(), [&](const PropertyInfo* p) { return p->Name() == property.Name(); });
    if (same != list.end())
        *same = &property;
    else
        list.push_back(&property);
}
}  // namespace

std::vector<const PropertyInfo*> WithOwnPublished(std::vector<const PropertyInfo*> inherited,
                                                  const std::vector<const PropertyInfo*>& own) {
    for (const PropertyInfo* property : own) PublishInto(inherited, *property);
    return inherited;
}

void TPersistent::Publish(const PropertyInfo& property) { PublishInto(published_, property); }

}  // namespace vcl
