// The table layer: the table file contract, the cursor, searches, the editing cycle and its events,
// transactions and locks.
#include "TableTestSupport.h"

#include "shared/Errors.h"
#include "tables/TDatabase.h"
#include "tables/TableBatch.h"

#include <gtest/gtest.h>

#include <functional>

namespace varnolt::tables {
namespace {

using testing::RawFile;
using testing::TempFolder;

// Three text or integer columns and one index over Nom. The default file name matches the file
// that the fixture creates.
TableDefinition itemsDefinition(const std::string& fileName = "Items.db") {
    TableDefinition definition;
    definition.fileName = fileName;
    definition.columns = {{"Nom", "TEXT", false}, {"Qty", "INTEGER", false}, {"Note", "TEXT", false}};
    definition.indexes = {{{"Nom"}, true, false}};
    return definition;
}

// Each test gets a fresh folder holding an empty Items table file. table_ points at that file's
// full path and is not opened yet.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = folder_ / "Items.db";
        createTableFile(path_, itemsDefinition());
        table_.SetTableName(path_);
    }
    // Tests that shorten the lock wait with setLockWaitTime rely on this to set it back to 10000
    // for the tests that follow.
    void TearDown() override { setLockWaitTime(10000); }

    // One full insert cycle: Append, set Nom and Qty, then Post. Note is left unset.
    void append(const std::string& nom, std::int64_t qty) {
        table_.Append();
        table_.FieldByName("Nom").SetAsString(nom);
        table_.FieldByName("Qty").SetAsInteger(qty);
        table_.Post();
    }

    std::vector<std::string> names() {
        std::vector<std::string> out;
        // Walks from First until Eof. The cursor is left at Eof, which stays on the last row.
        for (table_.First(); !table_.Eof(); table_.Next()) out.push_back(table_.FieldByName("Nom").AsString());
        return out;
    }

    TempFolder folder_;
    std::string path_;
    TTable table_{"tabItems"};
};

TEST_F(TableTest, RowsComeBackInInsertionOrder) {
    table_.Open();
    // An empty table is at Eof as soon as it opens.
    EXPECT_TRUE(table_.Eof()) << "an empty table is at its end";
    EXPECT_TRUE(table_.IsEmpty());
    append("b", 1);
    append("a", 2);
    append("c", 3);
    // Closing and reopening checks that the rows survive in the file and keep their insertion
    // order.
    table_.Close();

    table_.Open();
    EXPECT_EQ(table_.RecordCount(), 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(table_.Eof());
    // Eof does not move the cursor past the last row, so field reads still give that row.
    EXPECT_EQ(table_.FieldByName("Nom").AsString(), "c") << "Next at the last row stays on it";
}

TEST(TableFileContract, FilesAreFoundAndCheckedAsOneTableDatabases) {
    TempFolder folder;
    // Created under these exact names so that the cases below can ask for them in another letter
    // case or without an extension.
    createTableFile(folder / "NETKEYS.db", itemsDefinition("NETKEYS.db"));
    createTableFile(folder / "ModifDB.db", itemsDefinition("ModifDB.db"));
    {
        // RawFile writes through plain SQL, bypassing the table layer. The braces end both objects
        // before the database opens the files.
        RawFile renamed(folder / "Renamed.db");
        renamed.exec("CREATE TABLE \"AnyName\" (\"Nom\" TEXT)");
        renamed.exec("INSERT INTO \"AnyName\" VALUES ('kept')");
        RawFile twoTables(folder / "Two.db");
        twoTables.exec("CREATE TABLE a (x); CREATE TABLE b (y)");
    }
    // 4096 bytes of 'x' are not a database file, so opening it must fail.
    testing::writeFile(folder / "Garbage.db", std::string(4096, 'x'));

    // The table names below are resolved against the directory set on this database.
    TDatabase database("DB_Test");
    database.DatabaseName = "TEST";
    database.SetDirectory(folder.path());

    struct Case {
        std::string tableName;
        std::string failureNames; // empty: opens
    };
    const std::vector<Case> cases = {
        {"NetKeys.DB", ""},       // letter case of the file ignored
        {"ModifDB", ""},          // no extension: ".db" added
        {"Renamed.db", ""},       // the table's name inside the file does not matter
        {"Two.db", "Two.db"},     // more than one table
        {"Missing.db", "Missing.db"},
        {"Garbage.db", "Garbage.db"},
    };
    for (const Case& c : cases) {
        TTable table("tabCase");
        table.SetDatabase(&database);
        table.SetTableName(c.tableName);
        // An empty failureNames means the open must succeed. Otherwise Open must throw an
        // EDatabaseError whose message contains that file name.
        if (c.failureNames.empty()) {
            EXPECT_NO_THROW(table.Open()) << c.tableName;
            continue;
        }
        try {
            table.Open();
            ADD_FAILURE() << c.tableName << " opened";
        } catch (const EDatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(c.failureNames), std::string::npos) << error.what();
        }
    }
    // Opening Renamed.db must leave its row intact for a reader outside the table layer.
    EXPECT_EQ(testing::tableRows(folder / "Renamed.db", {"Nom"}), (std::vector<std::vector<std::string>>{{"kept"}}));
}

// The tables folder is open to every workstation: a link planted at a table's name must not make
// the table layer read or write the file it points to. A folder reached through a link still opens.
TEST(TableFileContract, ALinkPlantedAtATableNameIsRefusedAndWhatItPointsToStaysUntouched) {
    TempFolder folder;
    // The concatenations below treat the returned folder as ending in a delimiter.
    const std::string tables = folder.folder("NetDB");
    const std::string outside = folder.folder("outside");
    createTableFile(outside + "Items.db", itemsDefinition());
    // Snapshot of the outside file, compared at the end to prove nothing wrote through the link.
    const std::string outsideBytes = testing::readFile(outside + "Items.db");
    std::filesystem::create_symlink(outside + "Items.db", tables + "Linked.db");
    // This link leads to a file that does not exist. Opening through it must not create that file.
    std::filesystem::create_symlink(outside + "Absent.db", tables + "Dangling.db");
    // This link is to a folder, and a table inside it must still open, so only a link at the table
    // file's own name is refused.
    std::filesystem::create_directory_symlink(outside, folder / "ReachedThroughALink");

    struct Case {
        std::string directory;
        std::string tableName;
        std::string reason; // empty: opens
    };
    const std::vector<Case> cases = {
        {tables, "Linked.db", "symbolic link"},
        {tables, "Dangling.db", "does not exist"},
        {folder / "ReachedThroughALink", "Items.db", ""},
    };
    for (const Case& c : cases) {
        TDatabase database("DB_Network");
        database.DatabaseName = "VLNET";
        database.SetDirectory(c.directory);
        TTable table("tabCase");
        table.SetDatabase(&database);
        table.SetTableName(c.tableName);
        if (c.reason.empty()) {
            EXPECT_NO_THROW(table.Open()) << c.tableName;
            continue;
        }
        try {
            // If Open wrongly succeeds, the Append and Post would try to write through the link,
            // and ADD_FAILURE then marks the case.
            table.Open();
            table.Append();
            table.FieldByName("Nom").SetAsString("planted");
            table.Post();
            ADD_FAILURE() << c.tableName << " opened";
        } catch (const EDatabaseError& error) {
            // The message must name both the table and the reason for refusing it.
            const std::string message = error.what();
            EXPECT_NE(message.find(c.tableName), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_EQ(testing::readFile(outside + "Items.db"), outsideBytes);
    // Neither the target of the dangling link nor a journal beside it may appear.
    EXPECT_FALSE(std::filesystem::exists(outside + "Absent.db"));
    EXPECT_FALSE(std::filesystem::exists(outside + "Absent.db-journal"));
}

// A table file lies in a folder every workstation can write, so it may be replaced by a file that
// carries triggers besides its table: none of them runs when the system writes the table. Here one
// would delete every row the system posts, another one would change the rows it edits.
TEST(TableFileContract, TriggersOfAPlantedTableFileNeverRun) {
    TempFolder folder;
    const std::string path = folder / "Items.db";
    createTableFile(path, itemsDefinition());
    {
        RawFile raw(path);
        // The table's name inside the file is read from sqlite_master instead of assumed, then
        // quoted for the trigger SQL.
        const std::string table = "\"" + raw.column("SELECT name FROM sqlite_master WHERE type = 'table'").at(0) + "\"";
        // Emptied would delete every row after an insert, and Changed would overwrite Note after
        // any update. If either trigger ran, the final rows below would differ.
        raw.exec("CREATE TRIGGER Emptied AFTER INSERT ON " + table + " BEGIN DELETE FROM " + table + "; END;"
                 "CREATE TRIGGER Changed AFTER UPDATE ON " + table + " BEGIN UPDATE " + table +
                 " SET Note = 'planted'; END;");
    }
    TTable items;
    items.SetTableName(path);
    items.Open();
    items.Append();
    items.FieldByName("Nom").SetAsString("kept");
    items.Post();
    items.First();
    items.Edit();
    items.FieldByName("Note").SetAsString("edited");
    items.Post();
    items.Close();
    // Exactly one row, with Note "edited", shows that neither trigger ran.
    EXPECT_EQ(testing::tableRows(path, {"Nom", "Note"}), (std::vector<std::vector<std::string>>{{"kept", "edited"}}));
}

// The rollback journal is written beside the table file, in the same folder: a link planted at a
// journal's name (leading nowhere or to an outside file) is removed, never written through or read,
// and the table is written.
TEST(TableFileContract, ALinkPlantedAtAJournalNameIsRemovedAndTheTableIsWritten) {
    // The test runs twice: once with links leading nowhere, once with links to an existing outside
    // file.
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to an outside file");
        TempFolder folder;
        const std::string tables = folder.folder("NetDB");
        const std::string outside = folder.folder("outside");
        createTableFile(tables + "Items.db", itemsDefinition());
        if (!dangling) testing::writeFile(outside + "journal", "outside file");
        // Links are planted at all three names that SQLite uses beside a database: the rollback
        // journal, the write-ahead log and shared memory.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            std::filesystem::create_symlink(outside + "journal", tables + "Items.db" + suffix);

        TTable items;
        items.SetTableName(tables + "Items.db");
        items.Open();
        items.Append();
        items.FieldByName("Nom").SetAsString("kept");
        items.Post();
        items.Close();
        EXPECT_EQ(testing::tableRows(tables + "Items.db", {"Nom"}), (std::vector<std::vector<std::string>>{{"kept"}}));
        // After the write, each planted link is gone.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(std::filesystem::is_symlink(tables + "Items.db" + suffix)) << suffix;
        // A dangling link must not be followed to create its target. A link to an existing file
        // must leave that file's content unchanged.
        if (dangling) EXPECT_FALSE(std::filesystem::exists(outside + "journal"));
        else EXPECT_EQ(testing::readFile(outside + "journal"), "outside file");
    }
}

TEST(TableFileContract, AFolderThatDoesNotExistIsReportedByTheDatabase) {
    TempFolder folder;
    TDatabase database("DB_Network");
    database.DatabaseName = "VLNET";
    // This directory is never created, so Open must throw.
    database.SetDirectory(folder / "NetDB");
    TTable table("tabGroupe");
    table.SetDatabase(&database);
    table.SetTableName("Groupes.db");
    EXPECT_THROW(table.Open(), EDatabaseError);
    // A database whose directory was never set must also make Open throw.
    TTable unconfigured("tabGroupe");
    TDatabase none("DB_None");
    unconfigured.SetDatabase(&none);
    unconfigured.SetTableName("Groupes.db");
    EXPECT_THROW(unconfigured.Open(), EDatabaseError);
}

TEST_F(TableTest, LocateFollowsWindows1252CaseRulesAndTakesTheFirstRowInTableOrder) {
    table_.Open();
    append("Paris", 1);
    append("Comptabilit\xE9", 2);
    append("\xC9" "cole", 3);
    append("paris", 4);
    append("Ma\xEEtre", 5);
    append("COMPTABILIT\xC9", 6);

    struct Case {
        std::string needle;
        TLocateOptions options;
        int expectedQty; // 0: not found
    };
    // Without options the match is case-sensitive, so "PARIS" finds nothing, while "paris" finds
    // Qty 4. With loCaseInsensitive, "PARIS" finds Qty 1, the first match in table order.
    // "Comptabilite" never matches, because accents are not ignored. An empty needle matches no
    // row.
    const std::vector<Case> cases = {
        {"Paris", 0, 1},
        {"PARIS", 0, 0},
        {"PARIS", loCaseInsensitive, 1},
        {"paris", 0, 4},
        {"comptabilit\xE9", loCaseInsensitive, 2},
        {"COMPTABILIT\xC9", 0, 6},
        {"Comptabilite", loCaseInsensitive, 0},
        {"\xE9" "COLE", loCaseInsensitive, 3},
        {"MA\xCETRE", loCaseInsensitive, 5},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        // The cursor is reset before each case, so a found row comes from that case alone.
        table_.First();
        const bool found = table_.Locate("Nom", c.needle, c.options);
        EXPECT_EQ(found, c.expectedQty != 0) << c.needle;
        if (found) {
            EXPECT_EQ(table_.FieldByName("Qty").AsInteger(), c.expectedQty) << c.needle;
        }
    }

    // Leaves the cursor on the "paris" row, Qty 4, so the failed search after it can be checked
    // against that row.
    ASSERT_TRUE(table_.Locate("Nom", "paris"));
    EXPECT_FALSE(table_.Locate("Nom", "Lyon", loCaseInsensitive));
    EXPECT_EQ(table_.FieldByName("Qty").AsInteger(), 4) << "a failed search leaves the cursor";
}

// Several fields at once: each must match (texts by the options, numbers exactly, an empty value
// only an empty field); the first such row in table order is taken.
TEST_F(TableTest, LocateOnSeveralFieldsMatchesThemAll) {
    // Rows in order: 1 Paris/1, 2 paris/2, 3 Comptabilit\xE9/2, 4 PARIS/2, 5 Lyon with a null Qty.
    table_.Open();
    append("Paris", 1);
    append("paris", 2);
    append("Comptabilit\xE9", 2);
    append("PARIS", 2);
    table_.Append();
    table_.FieldByName("Nom").SetAsString("Lyon");
    table_.Post();

    struct Case {
        std::vector<FieldValue> key; // Nom, Qty
        TLocateOptions options;
        std::int64_t expectedRow; // 0: not found
    };
    // Traces: "PARIS",2 without options matches only row 4, but with loCaseInsensitive, row 2
    // comes first. "Lyon" with an empty FieldValue matches row 5's null Qty. "Lyon" with 0 matches
    // nothing, so null is not treated as zero.
    const std::vector<Case> cases = {
        {{std::string("paris"), std::int64_t{2}}, 0, 2},
        {{std::string("PARIS"), std::int64_t{2}}, 0, 4},
        {{std::string("PARIS"), std::int64_t{2}}, loCaseInsensitive, 2},
        {{std::string("PARIS"), std::int64_t{1}}, loCaseInsensitive, 1},
        {{std::string("Paris"), std::int64_t{3}}, loCaseInsensitive, 0},
        {{std::string("COMPTABILIT\xC9"), std::int64_t{2}}, loCaseInsensitive, 3},
        {{std::string("COMPTABILIT\xC9"), std::int64_t{2}}, 0, 0},
        {{std::string("Lyon"), FieldValue{}}, 0, 5},
        {{std::string("Lyon"), std::int64_t{0}}, 0, 0},
    };
    for (const Case& c : cases) {
        table_.First();
        const bool found = table_.Locate("Nom;Qty", c.key, c.options);
        EXPECT_EQ(found, c.expectedRow != 0) << std::get<std::string>(c.key[0]);
        if (found) {
            // The bookmark is compared with the insertion position, 1 to 5.
            EXPECT_EQ(table_.GetBookmark(), c.expectedRow) << std::get<std::string>(c.key[0]);
        }
    }
    // The number of key values must equal the number of fields named, or Locate throws.
    EXPECT_THROW(table_.Locate("Nom;Qty", std::vector<FieldValue>{std::string("Paris")}), EDatabaseError);
    // A field name the table lacks also throws.
    EXPECT_THROW(table_.Locate("Nom;Prix", std::vector<FieldValue>{std::string("Paris"), std::int64_t{1}}),
                 EDatabaseError);
}

TEST_F(TableTest, TextsAreUtf8InTheFileAndRawWindows1252BytesReadBack) {
    table_.Open();
    append("Comptabilit\xE9", 1);
    table_.Close();
    RawFile raw(path_);
    // The byte 0xE9 is stored as the UTF-8 pair C3 A9.
    EXPECT_EQ(raw.column("SELECT Nom FROM Items"), (std::vector<std::string>{"Comptabilit\xC3\xA9"}));

    // A raw Windows-1252 byte written straight into the file must read back unchanged. It must
    // also match, in either letter case.
    raw.insertRawText("Items", "Nom", "Caf\xE9");
    table_.Open();
    ASSERT_TRUE(table_.Locate("Nom", "Caf\xE9"));
    // The row written by insertRawText has no Qty, so it reads as null.
    EXPECT_TRUE(table_.FieldByName("Qty").IsNull());
    table_.First();
    ASSERT_TRUE(table_.Locate("Nom", "CAF\xC9", loCaseInsensitive));
    EXPECT_EQ(table_.FieldByName("Nom").AsString(), "Caf\xE9");
}

TEST_F(TableTest, InsertEditPostCancelDeleteAndTheirEvents) {
    std::vector<std::string> events;
    // Post stores the Qty that AfterInsert sets.
    table_.AfterInsert = [&](TTable& t) {
        events.push_back("AfterInsert");
        t.FieldByName("Qty").SetAsInteger(7);
    };
    table_.BeforePost = [&](TTable& t) {
        // BeforePost sees dsInsert for a new row; any other state is logged as an edit.
        events.push_back(t.State() == TDataSetState::dsInsert ? "BeforePost(insert)" : "BeforePost(edit)");
    };
    table_.AfterCancel = [&](TTable&) { events.push_back("AfterCancel"); };
    table_.Open();

    table_.Insert();
    table_.FieldByName("Nom").SetAsString("first");
    table_.Post();
    EXPECT_EQ(table_.FieldByName("Qty").AsInteger(), 7) << "the value set after insertion is stored";

    table_.Edit();
    table_.FieldByName("Qty").SetAsInteger(8);
    table_.Post();

    table_.Insert();
    table_.FieldByName("Nom").SetAsString("dropped");
    table_.Cancel();
    EXPECT_EQ(table_.RecordCount(), 1);
    EXPECT_EQ(table_.FieldByName("Nom").AsString(), "first") << "Cancel returns to the row before";
    // Cancelling an insert fires AfterCancel but never BeforePost.
    EXPECT_EQ(events, (std::vector<std::string>{"AfterInsert", "BeforePost(insert)", "BeforePost(edit)",
                                                "AfterInsert", "AfterCancel"}));

    // After Post the table is back in browse mode, so setting a field throws.
    EXPECT_THROW(table_.FieldByName("Nom").SetAsString("x"), EDatabaseError) << "not in edit or insert mode";

    // Clearing the handler stops append from forcing Qty to 7 and from logging events.
    table_.AfterInsert = nullptr;
    append("second", 2);
    append("third", 3);
    table_.First();
    // Rows are now first, second and third. Deleting "first" moves the cursor to "second".
    table_.Delete();
    EXPECT_EQ(table_.FieldByName("Nom").AsString(), "second") << "Delete moves to the next row";
    EXPECT_FALSE(table_.Eof());
    table_.Locate("Nom", "third");
    // Deleting the last row leaves the table at Eof.
    table_.Delete();
    EXPECT_TRUE(table_.Eof());
    EXPECT_EQ(names(), (std::vector<std::string>{"second"}));
}

TEST_F(TableTest, AFailingAfterInsertLeavesNoPendingRow) {
    table_.AfterInsert = [](TTable&) { throw EDatabaseError("counter unavailable"); };
    table_.Open();
    // When AfterInsert throws, Insert throws too, and the table returns to browse mode without a
    // pending row.
    EXPECT_THROW(table_.Insert(), EDatabaseError);
    EXPECT_EQ(table_.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table_.RecordCount(), 0);
}

TEST_F(TableTest, FieldsByNameAndPositionConvertLikeTheDataAccessComponents) {
    table_.Open();
    table_.Insert();
    // Lowercase "nom" still finds Nom. Fields(2) is Note.
    table_.FieldByName("nom").SetAsString("12");
    table_.Fields(2).SetAsString("abc");
    table_.Post();

    EXPECT_EQ(table_.Fields(0).FieldName(), "Nom");
    // The text "12" converts to 12, but "abc" throws EConvertError. The null Qty reads as 0 and as
    // an empty text.
    EXPECT_EQ(table_.Fields(0).AsInteger(), 12);
    EXPECT_THROW(table_.Fields(2).AsInteger(), EConvertError);
    EXPECT_TRUE(table_.Fields(1).IsNull());
    EXPECT_EQ(table_.Fields(1).AsInteger(), 0);
    EXPECT_EQ(table_.Fields(1).AsString(), "");
    EXPECT_THROW(table_.FieldByName("Missing"), EDatabaseError);
    // With three columns, position 3 is out of range.
    EXPECT_THROW(table_.Fields(3), EDatabaseError);
}

TEST(TableIdentifiers, QuotesInNamesAndValuesStayData) {
    TempFolder folder;
    {
        RawFile raw(folder / "odd.db");
        // Doubled quotes are SQL escapes: the table is we"ird and the column is na"me.
        raw.exec("CREATE TABLE \"we\"\"ird\" (\"na\"\"me\" TEXT)");
    }
    // The value holds quotes, a semicolon and a comment marker. It must be stored and found as
    // plain data.
    const std::string value = "O'Brien\"; DROP TABLE \"we\"\"ird\"; --";
    TTable table;
    table.SetTableName(folder / "odd.db");
    table.Open();
    table.Insert();
    table.FieldByName("na\"me").SetAsString(value);
    table.Post();
    table.First();
    EXPECT_TRUE(table.Locate("na\"me", value));
    // The case-insensitive search folds only the letters; the quotes and semicolons must still
    // match exactly.
    EXPECT_TRUE(table.Locate("na\"me", "o'BRIEN\"; drop TABLE \"WE\"\"IRD\"; --", loCaseInsensitive));
    table.Close();
    // The value is unchanged in the file, and the table still exists.
    EXPECT_EQ(testing::tableRows(folder / "odd.db", {"na\"me"}), (std::vector<std::vector<std::string>>{{value}}));
}

TEST(TableKeys, FindKeySearchesThePrimaryKeyExactly) {
    TempFolder folder;
    const std::string path = testing::createSchemaTable(folder.path(), "NetKeys.DB");
    TTable keys;
    keys.SetTableName(path);
    keys.Open();
    // "NoGroupe" finds its row, whose Ctr is 0. The lowercase key finds nothing, so FindKey
    // compares case-sensitively.
    ASSERT_TRUE(keys.FindKey({"NoGroupe"}));
    EXPECT_EQ(keys.FieldByName("Ctr").AsInteger(), 0);
    EXPECT_FALSE(keys.FindKey({"nogroupe"}));
}

TEST_F(TableTest, ABatchKeepsThePostedRowsWhenTheWorkFails) {
    table_.Open();
    auto work = [&] {
        // Five rows are posted with rowPosted after each, then the work throws while the batch is
        // still alive.
        TableBatch batch({&table_}, 3);
        for (int i = 0; i < 5; ++i) {
            append("row" + std::to_string(i), i);
            batch.rowPosted();
        }
        throw EConvertError("bad input");
    };
    EXPECT_THROW(work(), EConvertError);
    EXPECT_FALSE(table_.InTransaction());
    // All five rows are committed and visible to another connection, and no transaction is left
    // open.
    EXPECT_EQ(testing::tableRows(path_, {"Nom"}).size(), 5u) << "seen from another connection";
}

TEST_F(TableTest, AWriteTransactionHoldsOtherWritersOff) {
    // A short lock wait lets the blocked StartTransaction give up quickly.
    setLockWaitTime(100);
    table_.Open();
    TTable other("tabOther");
    other.SetTableName(path_);
    other.Open();

    // table_ now holds a write transaction with a pending row. The error for the second writer
    // must name the lock and the file.
    table_.StartTransaction();
    append("mine", 1);
    try {
        other.StartTransaction();
        ADD_FAILURE() << "a second writer got in";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("locked by another user"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Items.db"), std::string::npos) << error.what();
    }
    table_.Commit();
    // After Commit, the other writer can start. Rollback ends its empty transaction, and it sees
    // the committed row.
    EXPECT_NO_THROW(other.StartTransaction());
    other.Rollback();
    EXPECT_EQ(other.RecordCount(), 1);
}

TEST_F(TableTest, AnExclusiveOpenKeepsOthersOut) {
    setLockWaitTime(100);
    // Exclusive is set before Open. Another Open throws while the table is held and succeeds after
    // Close.
    table_.Exclusive = true;
    table_.Open();
    TTable other;
    other.SetTableName(path_);
    EXPECT_THROW(other.Open(), EDatabaseError);
    table_.Close();
    EXPECT_NO_THROW(other.Open());
}

TEST(TableIndexes, EnsureIndexAddsOneIndexOnlyWhenNoneServesTheSearch) {
    TempFolder folder;
    {
        RawFile raw(folder / "bare.db");
        // The table starts with an index on GUID only.
        raw.exec("CREATE TABLE t (\"Nom\" TEXT, \"GUID\" TEXT)");
        raw.exec("CREATE INDEX existing ON t (\"GUID\")");
    }
    TTable table;
    table.SetTableName(folder / "bare.db");
    table.Open();
    // The first call adds a NOCASE index on Nom, and the second adds nothing. GUID is already
    // served by the existing index. All three calls return true, so true means an index serves the
    // search, not that one was added.
    EXPECT_TRUE(table.ensureIndex("Nom", true));
    EXPECT_TRUE(table.ensureIndex("Nom", true));
    EXPECT_TRUE(table.ensureIndex("GUID", false));
    table.Close();
    RawFile raw(folder / "bare.db");
    // Ordered by name, exactly two indexes remain: the existing one and the one added for Nom.
    EXPECT_EQ(raw.column("SELECT sql FROM sqlite_master WHERE type = 'index' ORDER BY name"),
              (std::vector<std::string>{"CREATE INDEX existing ON t (\"GUID\")",
                                        "CREATE INDEX \"ix_t_Nom_nocase\" ON \"t\" (\"Nom\" COLLATE NOCASE)"}));
}

} // namespace
} // namespace varnolt::tables
