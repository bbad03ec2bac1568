// A column of data-aware boxes on a form, one for each field, for the window
// tests of data-aware forms.
#pragma once

#include <initializer_list>

#include "quelt/QueltDBDataEntry.h"
#include "vcl/controls/Form.h"
#include "vcl/data/DataSource.h"

namespace quelt::test {

// A box bound to each field of `source`, named after its field, 30 pixels
// below the one before.
inline void AddBoundBoxes(vcl::TForm* form, vcl::TDataSource* source, std::initializer_list<const char*> fields) {
    int top = 0;
    for (const char* field : fields) {
        auto* box = vcl::New<TQueltDBDataEntry>(form);
        box->Name = field;
        box->Top = top;
        top += 30;
        box->SetParent(form);
        box->SetDataSource(source);
        box->SetDataField(field);
    }
}

}  // namespace quelt::test
