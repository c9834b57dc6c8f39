/*
 * Starts a transaction on each active table not already in one, counts posted rows, and after
 * maxRows rows or maxHold of time commits those transactions and starts again; finish or the
 * destructor commits the rest. Tables already in a transaction are never committed here.
 */
#include "tables/TableBatch.h"

#include "tables/TTable.h"

namespace varnolt::tables {

TableBatch::TableBatch(std::vector<TTable*> tables, int maxRows, std::chrono::milliseconds maxHold)
    : tables_(std::move(tables)), maxRows_(maxRows < 1 ? 1 : maxRows), maxHold_(maxHold) {
    begin();
}

TableBatch::~TableBatch() {
    try {
        finish();
    } catch (...) {
        // A destructor cannot report; finish() is called explicitly on the ordinary path.
    }
}

void TableBatch::begin() {
    std::vector<TTable*> started;
    try {
        for (TTable* table : tables_) {
            if (!table->Active() || table->InTransaction()) continue;
            table->StartTransaction();
            started.push_back(table);
        }
    } catch (...) {
        // Commits the transactions already started so that no write lock stays held, then passes
        // the failure on.
        for (TTable* table : started) table->Commit();
        throw;
    }
    owned_ = std::move(started);
    active_ = true;
    pendingRows_ = 0;
    started_ = std::chrono::steady_clock::now();
}

void TableBatch::commit() {
    for (TTable* table : owned_)
        if (table->Active()) table->Commit();
    owned_.clear();
    active_ = false;
}

void TableBatch::rowPosted() {
    if (!active_) return;
    if (++pendingRows_ < maxRows_ && std::chrono::steady_clock::now() - started_ < maxHold_) return;
    commit();
    begin();
}

void TableBatch::finish() {
    if (active_) commit();
}

} // namespace varnolt::tables
