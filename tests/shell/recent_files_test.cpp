// The recent-file list: case-insensitive without duplicates, bounded, and display names.
#include "shell/recent_files.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

std::vector<std::string> Items(const cmcRecent& r) {
    std::vector<std::string> v;
    for (int i = 0; i < r.Count(); ++i) v.push_back(r.Item(i));
    return v;
}

TEST(RecentFiles, AddingKeepsOneEntryPerNameWithinCapacity) {
    cmcRecent r(3);
    r.AddBack("/a/one.hcf");
    r.AddBack("/a/two.hcf");
    r.AddFront("/A/ONE.hcf");  // same file in other letter case: moves to the front as added
    EXPECT_EQ(Items(r), (std::vector<std::string>{"/A/ONE.hcf", "/a/two.hcf"}));
    r.AddBack("/a/three.hcf");
    r.AddFront("/a/four.hcf");  // drops the last
    EXPECT_EQ(Items(r), (std::vector<std::string>{"/a/four.hcf", "/A/ONE.hcf", "/a/two.hcf"}));
    r.AddBack("/a/Four.hcf");  // moves to the back
    EXPECT_EQ(Items(r), (std::vector<std::string>{"/A/ONE.hcf", "/a/two.hcf", "/a/Four.hcf"}));
    r.Remove("/A/TWO.HCF");
    EXPECT_EQ(Items(r), (std::vector<std::string>{"/A/ONE.hcf", "/a/Four.hcf"}));
    r.AddFront("");
    r.AddBack("");
    EXPECT_EQ(r.Count(), 2);  // an empty name is no file
    r.Clear();
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.Item(0), "");
}

TEST(RecentFiles, DisplayNames) {
    cmcRecent r(10);
    r.AddBack("/radios/site1.hcf");
    r.AddBack("/other/site2.hcf");
    r.AddBack("plain.hcf");
    EXPECT_EQ(r.DisplayName(0, "/radios"), "site1.hcf");
    EXPECT_EQ(r.DisplayName(0, "/radios/"), "site1.hcf");
    EXPECT_EQ(r.DisplayName(1, "/radios/"), "/other/site2.hcf");
    EXPECT_EQ(r.DisplayName(0, "/radios/sub"), "/radios/site1.hcf");
    EXPECT_EQ(r.DisplayName(2, ""), "plain.hcf");
    EXPECT_EQ(r.DisplayName(3, "/radios"), "");
    EXPECT_EQ(r.DisplayName(-1, "/radios"), "");
}

}  // namespace
}  // namespace klr
