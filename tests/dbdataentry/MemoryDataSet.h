#pragma once
// A data set whose records are held in memory as the data layer's values, for
// what SQLite cannot keep (an exact decimal of more than 15 digits): the box
// and the field are what is tested, not a database.

#include <vector>

#include "vcl/data/DataSet.h"

namespace quelt::test {

class TMemoryDataSet : public vcl::TDataSet {
    VCL_CLASS(TMemoryDataSet, vcl::TDataSet)

public:
    std::vector<vcl::TFieldDef> columns;
    std::vector<std::vector<vcl::TFieldValue>> rows;

protected:
    std::vector<vcl::TFieldDef> InternalOpen() override { return columns; }
    void InternalClose() override {}
    int InternalRecordCount() override { return static_cast<int>(rows.size()); }
    bool InternalRead(int index, std::vector<vcl::TFieldValue>& values) override {
        if (index < 0 || index >= InternalRecordCount()) return false;
        values = rows[static_cast<std::size_t>(index)];
        return true;
    }
    int InternalPost(const vcl::TPostRequest& request) override {
        std::vector<vcl::TFieldValue> row;
        for (const auto& field : request.fields) row.push_back(field->Value());
        if (request.inserting) {
            rows.push_back(std::move(row));
            return InternalRecordCount() - 1;
        }
        rows[static_cast<std::size_t>(request.index)] = std::move(row);
        return request.index;
    }
    void InternalDelete(int index) override { rows.erase(rows.begin() + index); }
};

}  // namespace quelt::test
