#pragma once

// JSON for every described type: the parser and its sink, documents, records and the writer.

#include "core/json_document.h"  // IWYU pragma: export
#include "core/json_parser.h"    // IWYU pragma: export
#include "core/json_records.h"   // IWYU pragma: export
#include "core/json_writer.h"    // IWYU pragma: export
