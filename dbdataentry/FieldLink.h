#pragma once
// The box's end of its data link: what the data set tells the link goes to
// the box.

#include "quelt/QueltDBDataEntry.h"

namespace quelt {

class TQueltDBDataEntry::Link final : public vcl::TFieldDataLink {
public:
    explicit Link(TQueltDBDataEntry& box) : box_(box) {}

protected:
    void FieldChanged() override { box_.FieldBound(); }
    // A record shown or read again (field null), or one field of it written
    // (by the program, or by another control).
    void RecordChanged(vcl::TField* field) override {
        if (Field() && (!field || field == Field())) box_.RecordShown();
    }
    void UpdateData() override { box_.WriteToField(); }
    void PostRefused(vcl::TField* field) override {
        if (field && field == Field() && DataSet()->PostError()) box_.PostRefused(DataSet()->PostError()->Message());
    }

private:
    TQueltDBDataEntry& box_;
};

}  // namespace quelt
