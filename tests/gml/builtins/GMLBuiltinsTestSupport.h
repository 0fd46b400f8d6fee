#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "tests/gml/runtime/GMLTestSupport.h"

namespace gmltest {

// One row of a built-in family's table: a call made fresh for the row, and the value it must give (the kind
// included, so an int result is told from a real one).
struct BuiltinRow {
    const char* name;
    gml::GMLVarHandle (*call)();
    Expected expected;
};

inline std::ostream& operator<<(std::ostream& out, const BuiltinRow& row) { return out << row.name; }
inline std::string RowName(const testing::TestParamInfo<BuiltinRow>& info) { return info.param.name; }

// The value runtime's pools and hooks around every row, with the check that the row gave back every cell.
class BuiltinTable : public GMLValueTest, public testing::WithParamInterface<BuiltinRow> {
protected:
    void RunRow()
    {
        gml::GMLVarHandle result = GetParam().call();
        ExpectValue(*result, GetParam().expected);
    }
};

} // namespace gmltest
