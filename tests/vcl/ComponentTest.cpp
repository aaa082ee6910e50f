#include "vcl/core/Component.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace {

// The owner finds its components by name, whatever the letter case, through
// every change of name and owner, and never finds one that has gone.
TEST(ComponentNames, FollowRenamesRemovalsAndFrees)
{
    TComponent owner(nullptr);
    auto* first = new TComponent(&owner);
    auto* second = new TComponent(&owner);
    first->SetName("Label1");
    second->SetName("Combo1");
    EXPECT_EQ(owner.FindComponent("LABEL1"), first);
    EXPECT_EQ(owner.FindComponent("combo1"), second);
    EXPECT_EQ(owner.FindComponent(""), nullptr);

    first->SetName("label1");  // a change of case keeps the component under its name
    EXPECT_EQ(owner.FindComponent("Label1"), first);
    EXPECT_EQ(first->Name(), "label1");
    first->SetName("Caption");
    EXPECT_EQ(owner.FindComponent("Label1"), nullptr);
    EXPECT_EQ(owner.FindComponent("caption"), first);
    EXPECT_THROW(second->SetName("CAPTION"), EComponentError);
    EXPECT_EQ(owner.FindComponent("Combo1"), second);

    TComponent other(nullptr);
    other.InsertComponent(second);
    EXPECT_EQ(owner.FindComponent("Combo1"), nullptr);
    EXPECT_EQ(other.FindComponent("Combo1"), second);
    EXPECT_EQ(owner.ComponentCount(), 1);

    delete first;
    EXPECT_EQ(owner.FindComponent("Caption"), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ComponentNames, AnOwnerRefusesASecondComponentOfAName)
{
    TComponent owner(nullptr);
    TComponent stranger(nullptr);
    (new TComponent(&owner))->SetName("Panel");
    auto* namesake = new TComponent(&stranger);
    namesake->SetName("PANEL");
    EXPECT_THROW(owner.InsertComponent(namesake), EComponentError);
    EXPECT_EQ(namesake->Owner(), &stranger);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

}
