#include "Miscellaneous/Core/Property.h"
#include "Miscellaneous/Core/Array.h"

#include <gtest/gtest.h>

TEST(Property, DefaultsAreTheInspectorsNeutralValues)
{
    const Property property;
    EXPECT_EQ(property.name, "");
    EXPECT_EQ(property.linkKind, 0);
    EXPECT_EQ(property.value, nullptr);
    EXPECT_TRUE(property.onChanged.listeners.empty());
    EXPECT_EQ(property.onChanged.nextId, 0);
    EXPECT_EQ(property.category, "General");
    EXPECT_EQ(property.categoryOrder, 100);
    EXPECT_EQ(property.order, 1000);
    EXPECT_TRUE(property.visible);
    EXPECT_EQ(property.min, 0.0f);
    EXPECT_EQ(property.max, 0.0f);
    EXPECT_EQ(property.choices, nullptr);
}

TEST(Property, TypeCodesAreTheStoredNumbers)
{
    EXPECT_EQ(Property::Float, 0);
    EXPECT_EQ(Property::Int, 1);
    EXPECT_EQ(Property::Position, 2);
    EXPECT_EQ(Property::Colour, 3);
    EXPECT_EQ(Property::Size, 4);
    EXPECT_EQ(Property::Bool, 5);
    EXPECT_EQ(Property::ActorLink, 6);
    EXPECT_EQ(Property::Enumeration, 7);
    EXPECT_EQ(Property::StringChoice, 8);
    EXPECT_EQ(Property::InteractableLink, 3);
}

TEST(Property, AddingADescriptorCopiesItsListenersAndNextId)
{
    // An actor declares a property by filling a descriptor and adding a copy to its array; a
    // descriptor reused for the next declaration passes the listeners it collected on.
    float width = 2.0f;
    int rebuilt = 0;
    Property property;
    property.name = "Width";
    property.type = Property::Float;
    property.value = &width;
    property.onChanged.Add([&] { ++rebuilt; });

    Array<Property> properties;
    properties.Add(property);
    property.name = "Height";
    property.onChanged.Add([&] { rebuilt += 10; });
    properties.Add(property);

    ASSERT_EQ(properties.count, 2u);
    properties.Get(0).onChanged.Invoke();
    EXPECT_EQ(rebuilt, 1);
    properties.Get(1).onChanged.Invoke();
    EXPECT_EQ(rebuilt, 12);
    EXPECT_EQ(properties.Get(1).onChanged.nextId, 2);
    EXPECT_EQ(*static_cast<float*>(properties.Get(0).value), 2.0f);
}
