// Loading and unloading the engine: builds every table and event in a fixed order, once.
#pragma once

namespace zentu {

// Idempotent. Cell masks, the full line tables and the column-set tables are compile-time data;
// this records the table mask, builds the per-request line lists, maps the transposition table,
// readies the events and seeds the random generator.
void InitializeLibrary();
// Stops a running request and waits for it, then releases the tables; a later InitializeLibrary
// starts afresh.
void FinalizeLibrary();

}  // namespace zentu
