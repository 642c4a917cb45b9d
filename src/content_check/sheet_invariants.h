#pragma once
// What the game relies on across the rows of a sheet and between sheets, beyond what each
// row's schema checks when it loads: row counts, rows at fixed positions, references from one
// sheet into another.

#include "content_check/content_problem.h"
#include "content_check/content_sheets.h"

namespace pixling {

// Sheets that failed to load are skipped; their problems are already reported.
void CheckSheetInvariants(const ContentSheets& sheets, ContentProblems& problems);

}  // namespace pixling
