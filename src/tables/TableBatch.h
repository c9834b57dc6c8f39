#pragma once
// Groups the rows that a long import posts into a few transactions, so that a run of thousands of
// rows does not wait for the disk after every row. The write lock of each table is taken in the
// order given, held for at most `rowsPerTransaction` posted rows, then released and taken again.
// Whatever happens, the rows already posted stay: the destructor commits what is pending.
#include <vector>

namespace varnolt::tables {

class TTable;

class TableBatch {
public:
    explicit TableBatch(std::vector<TTable*> tables, int rowsPerTransaction = 500);
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;

    // Call after each posted row; commits and starts again every `rowsPerTransaction` rows.
    void rowPosted();
    // Commits what is pending and ends the batch.
    void finish();

private:
    void begin();
    void commit();

    std::vector<TTable*> tables_;
    std::vector<TTable*> owned_; // the tables whose transaction this batch started
    int rowsPerTransaction_;
    int pendingRows_ = 0;
    bool active_ = false;
};

} // namespace varnolt::tables
