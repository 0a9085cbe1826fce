#include "core/writing/recent_documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace recent = penvox::recent;
using List = std::vector<std::string>;

TEST(RecentDocuments, NewestFirstEachOnceAtMostTen) {
    const struct {
        List before;
        std::string path;
        List after;
    } cases[] = {
        {{}, "/a.txt", {"/a.txt"}},
        {{"/a.txt", "/b.txt"}, "/c.txt", {"/c.txt", "/a.txt", "/b.txt"}},
        {{"/a.txt", "/b.txt", "/c.txt"}, "/b.txt", {"/b.txt", "/a.txt", "/c.txt"}},  // moved to the front
        {{"/a.txt", "", "/b.txt"}, "/a.txt", {"/a.txt", "/b.txt"}},                  // gaps closed
        {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         "/11",
         {"/11", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}},  // the oldest goes
        {{"/a.txt"}, "", {"/a.txt"}},                                     // nothing to remember
    };
    for (const auto& c : cases) EXPECT_EQ(recent::remembered(c.before, c.path), c.after) << c.path;
    EXPECT_EQ(recent::forgotten({"/a.txt", "/b.txt", "", "/c.txt"}, "/b.txt"), (List{"/a.txt", "/c.txt"}));
}

}  // namespace
