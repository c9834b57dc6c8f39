// The hash table and the hashed string list behind the INI store's lookups.
#include "shared/THashedStringList.h"
#include "shared/TStringHash.h"

#include <gtest/gtest.h>

namespace varnolt {
namespace {

TEST(TStringHash, HashRotatesLeftByTwoAndXorsEachByte) {
    EXPECT_EQ(TStringHash::HashOf(""), 0u);
    EXPECT_EQ(TStringHash::HashOf("A"), 0x41u);
    EXPECT_EQ(TStringHash::HashOf("AB"), (0x41u << 2) ^ 0x42u);
    // A rotation, not a shift: the top bits come back at the bottom (0xC0 rotated left by 30 bits).
    EXPECT_EQ(TStringHash::HashOf(std::string("\xC0") + std::string(15, '\0')), 0x30u);
    EXPECT_EQ(TStringHash::HashOf("\xFF"), 0xFFu);  // bytes are unsigned
}

TEST(TStringHash, LaterDuplicateIsFoundFirstAndRemoveRevealsTheEarlierOne) {
    TStringHash hash;
    EXPECT_EQ(hash.ValueOf("X"), -1);
    hash.Add("X", 1);
    hash.Add("X", 2);
    // A different key in the same bucket as "A": (0x10 rotated left by 2) ^ 0x01 = 0x41.
    hash.Add(std::string("\x10\x01", 2), 3);  // (0x10 << 2) ^ 0x01 = 0x41
    EXPECT_EQ(TStringHash::HashOf(std::string("\x10\x01", 2)) % 256, TStringHash::HashOf("A") % 256);
    hash.Add("A", 4);
    EXPECT_EQ(hash.ValueOf("X"), 2);
    EXPECT_EQ(hash.ValueOf("A"), 4);
    EXPECT_EQ(hash.ValueOf(std::string("\x10\x01", 2)), 3);
    EXPECT_TRUE(hash.Modify("X", 20));
    EXPECT_EQ(hash.ValueOf("X"), 20);
    hash.Remove("X");
    EXPECT_EQ(hash.ValueOf("X"), 1);
    hash.Remove("X");
    EXPECT_EQ(hash.ValueOf("X"), -1);
    EXPECT_FALSE(hash.Modify("X", 5));
    hash.Clear();
    EXPECT_EQ(hash.ValueOf("A"), -1);
}

TEST(THashedStringList, LookupsIgnoreCaseAndFindTheLastDuplicate) {
    THashedStringList list;
    list.Add("name=1");
    list.Add("NAME=2");
    list.Add("no equals sign");
    list.Add("\xE9t\xE9=summer");
    list.Add("=empty name");
    EXPECT_EQ(list.IndexOfName("Name"), 1);
    EXPECT_EQ(list.IndexOfName("\xC9T\xC9"), 3);
    EXPECT_EQ(list.IndexOfName(""), 4);
    EXPECT_EQ(list.IndexOfName("no equals sign"), -1);  // texts without '=' have no name
    EXPECT_EQ(list.IndexOf("NO EQUALS SIGN"), 2);
    EXPECT_EQ(list.IndexOf("name=1"), 0);
    EXPECT_EQ(list.IndexOf("name"), -1);
}

TEST(THashedStringList, EveryChangeRebuildsTheIndexes) {
    THashedStringList list;
    list.Add("a=1");
    list.Add("b=2");
    ASSERT_EQ(list.IndexOfName("b"), 1);
    ASSERT_EQ(list.IndexOf("a=1"), 0);
    list.Put(0, "c=3");
    EXPECT_EQ(list.IndexOfName("a"), -1);
    EXPECT_EQ(list.IndexOfName("c"), 0);
    EXPECT_EQ(list.IndexOf("a=1"), -1);
    list.Delete(0);
    EXPECT_EQ(list.IndexOfName("b"), 0);
    EXPECT_EQ(list.IndexOf("b=2"), 0);
    list.Add("b=4");
    EXPECT_EQ(list.IndexOfName("b"), 1);
    list.Clear();
    EXPECT_EQ(list.IndexOfName("b"), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(THashedStringList, NameAndValueSplitAtTheFirstEqualsSign) {
    EXPECT_EQ(THashedStringList::NameOf("a=b=c"), "a");
    EXPECT_EQ(THashedStringList::ValueOf("a=b=c"), "b=c");
    EXPECT_EQ(THashedStringList::NameOf("plain"), "");
    EXPECT_EQ(THashedStringList::ValueOf("plain"), "");
    EXPECT_EQ(THashedStringList::ValueOf("a="), "");
}

} // namespace
} // namespace varnolt
