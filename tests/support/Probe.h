#pragma once
// A test descendant of the control: it shows the protected fields and lets a
// test replace overridable operations.

#include <functional>

#include "quelt/QueltDataEntry.h"

namespace quelt::testing {

class TProbe : public TQueltDataEntry {
    VCL_CLASS(TProbe, TQueltDataEntry)

public:
    const String& StoredOutput() const { return FOutput; }
    TComboBoxStyle HostStyle() const { return GetStyle(); }

    using TQueltDataEntry::Change;
    using TQueltDataEntry::CheckRange;
    using TQueltDataEntry::DoExit;
    using TQueltDataEntry::GetDecChar;
    using TQueltDataEntry::Loaded;
    using TQueltDataEntry::LocalizeString;
    using TQueltDataEntry::LocalStrToFloat;

    // Counts of the overridable operations that ran through this class.
    int setStyleCalls = 0;
    std::function<String()> integerSanitiser;  // replaces ChangeTextToInteger when set

protected:
    void SetStyle(TComboBoxStyle value) override {
        ++setStyleCalls;
        Inherited::SetStyle(value);
    }

public:
    String ChangeTextToInteger() override {
        return integerSanitiser ? integerSanitiser() : Inherited::ChangeTextToInteger();
    }
};

}  // namespace quelt::testing
