/*
 * Declares the columns of the text rows and finds a row by key. Find checks a few remembered facts
 * about the table and calls Reindex when one differs, so the index is built lazily inside const
 * calls.
 */
#include "presentation/general_sheet.h"

#include "numbers/row_schema.h"
#include "numbers/sheet_loader.h"

namespace pixling {

const RowSchema<GeneralData>& GeneralData::Schema() {
    using R = GeneralData;
    static const RowSchema<R> schema{
        Column("key", &R::key).MaxLength(limits::kNameBytes),
        Column("eng", &R::eng).MaxLength(limits::kTextBytes),
        Column("kor", &R::kor).MaxLength(limits::kTextBytes),
        Column("jap", &R::jap).MaxLength(limits::kTextBytes),
    };
    return schema;
}

void General::Reindex() const {
    index_.clear();
    for (const auto& row : dataArray) index_.try_emplace(row->Key(), row.get());  // first wins
    indexedRows_ = dataArray.size();
    indexedFirst_ = dataArray.empty() ? nullptr : dataArray.front().get();
    indexedLast_ = dataArray.empty() ? nullptr : dataArray.back().get();
    indexedKeyChanges_ = GeneralData::KeyChanges();
}

const GeneralData* General::Find(std::string_view key) const {
    // The key counter is shared by all rows, so SetKey on a row of another table also forces a
    // rebuild here. It starts at the maximum value, which makes the first call build the index.
    if (indexedRows_ != dataArray.size() || indexedKeyChanges_ != GeneralData::KeyChanges() ||
        indexedFirst_ != (dataArray.empty() ? nullptr : dataArray.front().get()) ||
        indexedLast_ != (dataArray.empty() ? nullptr : dataArray.back().get())) {
        Reindex();
    }
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second;
}

void RegisterPresentationSheets(engine::Content& content) {
    RegisterSheetLoader<General>(content);
}

}  // namespace pixling
