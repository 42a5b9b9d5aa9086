#include "Miscellaneous/Core/Property.h"
#include "Miscellaneous/Core/Array.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const PropertyChoice BlinkModes[] = {{"Steady", 0}, {"Slow", 1}, {"Fast", 2}, {"", 0}};

// An object declaring its editable fields the way an actor does: one descriptor per field, copied
// into its list, each pointing at the field and asking for a rebuild when changed.
struct Lamp
{
    float brightness = 1.0f;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int blink = 0;
    std::string bulb = "Warm";
    int rebuilds = 0;
    Array<Property> properties;

    Lamp()
    {
        Declare("Brightness", Property::Float, &brightness);
        Declare("Colour", Property::Colour, colour);
        Declare("Blink", Property::Enumeration, &blink).choices = BlinkModes;
        Declare("Bulb", Property::StringChoice, &bulb);
    }

    Property& Declare(const std::string& name, int type, void* field)
    {
        Property property;
        property.name = name;
        property.type = type;
        property.value = field;
        property.onChanged.Add([this] { ++rebuilds; });
        properties.Add(property);
        return properties.Get(properties.count - 1);
    }

    Property* Find(const std::string& name)
    {
        for (Property& property : properties)
        {
            if (property.name == name)
            {
                return &property;
            }
        }
        return nullptr;
    }
};

/// What an inspector does with a choice list: the value of a label, walking to the empty one.
int ChoiceValue(const Property& property, const std::string& label, int fallback)
{
    for (const PropertyChoice* choice = property.choices; choice && !choice->label.empty(); ++choice)
    {
        if (choice->label == label)
        {
            return choice->value;
        }
    }
    return fallback;
}
}

TEST(Property, AnEditThroughTheListReachesTheDeclaringFieldAndAsksForARebuild)
{
    Lamp lamp;
    ASSERT_EQ(lamp.properties.count, 4u);

    Property* brightness = lamp.Find("Brightness");
    ASSERT_NE(brightness, nullptr);
    *static_cast<float*>(brightness->value) = 0.25f;
    brightness->onChanged.Invoke();
    EXPECT_EQ(lamp.brightness, 0.25f);
    EXPECT_EQ(lamp.rebuilds, 1);

    Property* colour = lamp.Find("Colour");
    ASSERT_NE(colour, nullptr);
    static_cast<float*>(colour->value)[3] = 0.5f;
    EXPECT_EQ(lamp.colour[3], 0.5f) << "four floats in place";

    Property* blink = lamp.Find("Blink");
    ASSERT_NE(blink, nullptr);
    *static_cast<int*>(blink->value) = ChoiceValue(*blink, "Fast", -1);
    EXPECT_EQ(lamp.blink, 2);
    EXPECT_EQ(ChoiceValue(*blink, "Strobe", -1), -1) << "the list ends at the empty label";

    Property* bulb = lamp.Find("Bulb");
    ASSERT_NE(bulb, nullptr);
    *static_cast<std::string*>(bulb->value) = "Cold";
    bulb->onChanged.Invoke();
    EXPECT_EQ(lamp.bulb, "Cold");
    EXPECT_EQ(lamp.rebuilds, 2);
    EXPECT_EQ(lamp.Find("Nothing"), nullptr);
}

TEST(Property, DescriptorsSurviveTheirListGrowing)
{
    // Enough declarations for the list to move its block several times.
    constexpr int Count = 40;
    int fields[Count] = {};
    int calls[Count] = {};
    Array<Property> properties;
    for (int i = 0; i < Count; ++i)
    {
        Property property;
        property.name = "Field " + std::to_string(i);
        property.type = Property::Int;
        property.value = &fields[i];
        property.category = i % 2 == 0 ? "Even" : "Odd";
        property.onChanged.Add([&calls, i] { ++calls[i]; });
        properties.Add(property);
    }

    ASSERT_EQ(properties.count, static_cast<size_t>(Count));
    for (int i = 0; i < Count; ++i)
    {
        SCOPED_TRACE(i);
        Property& property = properties.Get(static_cast<size_t>(i));
        EXPECT_EQ(property.name, "Field " + std::to_string(i));
        EXPECT_EQ(property.category, i % 2 == 0 ? "Even" : "Odd");
        *static_cast<int*>(property.value) = i * 10;
        property.onChanged.Invoke();
        EXPECT_EQ(fields[i], i * 10);
        EXPECT_EQ(calls[i], 1) << "its own listener, once";
    }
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
