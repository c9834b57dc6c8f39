#pragma once
// Groups the rows that a long import posts into a few transactions, so that a run of thousands of
// rows does not wait for the disk after every row. The write lock of each table is taken in the
// order given and held for at most `maxRows` posted rows or `maxHold` of work, whichever comes
// first, then released (other users get their turn) and taken again. Whatever happens, the rows
// already posted stay: the destructor commits what is pending.
#include <chrono>
#include <vector>

namespace varnolt::tables {

class TTable;

class TableBatch {
public:
    explicit TableBatch(std::vector<TTable*> tables, int maxRows = 20000,
                        std::chrono::milliseconds maxHold = std::chrono::milliseconds(200));
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;

    // Call after each posted row; commits and starts again when the limits are reached.
    void rowPosted();
    // Commits what is pending and ends the batch.
    void finish();

private:
    void begin();
    void commit();

    std::vector<TTable*> tables_;
    std::vector<TTable*> owned_; // the tables whose transaction this batch started
    int maxRows_;
    std::chrono::milliseconds maxHold_;
    std::chrono::steady_clock::time_point started_;
    int pendingRows_ = 0;
    bool active_ = false;
};

} // namespace varnolt::tables
