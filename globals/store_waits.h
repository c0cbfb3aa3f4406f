#pragma once
// While the record store waits, for another program's lock on a data file
// or for the database server's answer, the other logical threads run: one
// locked file or one slow server never freezes every window. Outside any
// logical thread the store waits on the OS thread, as it does by default.
namespace kv {

// Installs the store's waits that yield the running logical thread.
void letStoreWaitsYield();

}  // namespace kv
