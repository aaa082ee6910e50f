#include "vcl/core/Strings.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// A list that counts its change notifications.
class TCountingStrings : public TStrings {
public:
    int Changes = 0;

protected:
    void Changed() override { ++Changes; }
};

TEST(StringsUpdate, ChangesInsideNestedUpdatesNotifyOnceAtTheOutermostEnd)
{
    TCountingStrings lines;
    lines.BeginUpdate();
    lines.BeginUpdate();
    for (int i = 0; i < 100; ++i)
        lines.Add(std::to_string(i));
    lines.Delete(0);
    lines.SetStrings(0, "first");
    lines.EndUpdate();
    EXPECT_EQ(lines.Changes, 0);
    lines.EndUpdate();
    EXPECT_EQ(lines.Changes, 1);
    EXPECT_EQ(lines.Count(), 99);
    EXPECT_EQ(lines[0], "first");
    // Outside an update every change notifies again.
    lines.Add("last");
    EXPECT_EQ(lines.Changes, 2);
}

TEST(StringsUpdate, AnUpdateWithoutChangesOrAnUnmatchedEndNotifiesNothing)
{
    TCountingStrings lines;
    lines.BeginUpdate();
    lines.Clear();
    lines.EndUpdate();
    lines.EndUpdate();
    EXPECT_EQ(lines.Changes, 0);
    // The unmatched end left no count behind: the next change notifies at once.
    lines.Add("a");
    EXPECT_EQ(lines.Changes, 1);
}

}
