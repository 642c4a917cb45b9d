#pragma once
// What a row type needs to declare its schema (static const RowSchema<Row>& Schema()), without
// the JSON reading and writing of numbers/row_schema.h, which only the files that define or use
// a schema include.

namespace pixling {

struct SheetProblem;

template <class Row>
class RowSchema;

}  // namespace pixling
