// The name table: exact bucket function, lookups, and the duplicate fault.
#include "texts/name_hash.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

// Buckets worked by hand from the hash rule (signed characters, k halved after an odd next char).
TEST(NameHash, BucketsFollowTheHashRule) {
    cmcHash table(1031);
    // "A": h = 0*2 + 515 + 65 = 580; next is the terminator (even).
    EXPECT_EQ(table.BucketOf("A"), 580);
    // "AA": first h = 580, next 'A' (65, odd) halves k to 257; h = 1160 + 257 + 65 = 1482 -> 451.
    EXPECT_EQ(table.BucketOf("AA"), 451);
    // An empty name stays in bucket 0.
    EXPECT_EQ(table.BucketOf(""), 0);
    // Characters above 127 count as negative: 0 + 515 - 1 = 514.
    EXPECT_EQ(table.BucketOf("\xFF"), 514);
    cmcHash small(3);
    // k = 1; 'C' (67): h = 1 + 67 = 68, next even -> 68 mod 3 = 2.
    EXPECT_EQ(small.BucketOf("C"), 2);
}

TEST(NameHash, FindsWhatWasAdded) {
    cmcHash table;
    EXPECT_EQ(table.Buckets(), 1031);
    table.Add("CL_Null", 0);
    table.Add("CT_Conv", 13);
    ASSERT_NE(table.Find("CT_Conv"), nullptr);
    EXPECT_EQ(table.Find("CT_Conv")->value, 13);
    EXPECT_EQ(table.Find("ct_conv"), nullptr);
}

TEST(NameHashDeathTest, AddingANameTwiceEndsTheProgram) {
    cmcHash table;
    table.Add("CL_Null", 0);
    EXPECT_EXIT(table.Add("CL_Null", 1), testing::ExitedWithCode(3), "Overlapped Hash table.");
}

}  // namespace
}  // namespace klr
