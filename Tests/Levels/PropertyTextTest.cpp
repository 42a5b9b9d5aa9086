/*
 * Checks how editor property values become stored text and how that text sets them again, chosen
 * by type code. A Property merely points at storage, so the tests build it over a Fields object or
 * a link slot and then inspect that storage. Plain values go out through PropertyValueToText and
 * back through SetPropertyFromText. Actor links leave by the same writer but return through
 * ResolveReferenceProperty, which needs a map from object id to actor. Text that cannot be used
 * leaves the storage alone, so the starting values serve as markers.
 */
#include "States/LevelEditor/Level/PropertyText.h"

#include "Miscellaneous/Actor.h"
#include "Miscellaneous/Core/Property.h"
#include "Miscellaneous/Core/Vec2.h"
#include "States/LevelEditor/Actors/Interactable/Interactable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>

namespace
{
// The entry with the empty name closes the list, since a property receives just a pointer to the
// array and no count.
const PropertyChoice RopeKinds[] = {{"Chain", 0}, {"Rope", 1}, {"Cable", 2}, {"", 0}};

// One field of every kind a property can point at, each starting at a value no parse produces.
struct Fields
{
    float number = 9.0f;
    int integer = 9;
    Vec2 vector{9.0f, 9.0f};
    float colour[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    bool flag = true;
    int choice = 9;
    std::string text = "keep";
    Actor* link = nullptr;

    bool operator==(const Fields& o) const
    {
        // The colour is compared element by element because == on two arrays would compare their
        // addresses.
        return number == o.number && integer == o.integer && vector == o.vector && colour[0] == o.colour[0] &&
               colour[1] == o.colour[1] && colour[2] == o.colour[2] && colour[3] == o.colour[3] &&
               flag == o.flag && choice == o.choice && text == o.text && link == o.link;
    }

    // The property of type code over this object's field of that kind.
    Property For(int type)
    {
        // The result points into this object, so the Fields must outlive it and must not be moved
        // while it is in use.
        Property property;
        property.name = "Field";
        property.type = type;
        switch (type)
        {
        case Property::Float:
            property.value = &number;
            break;
        case Property::Int:
            property.value = &integer;
            break;
        case Property::Position:
        case Property::Size:
            property.value = &vector;
            break;
        case Property::Colour:
            property.value = colour;
            break;
        case Property::Bool:
            property.value = &flag;
            break;
        case Property::Enumeration:
            property.value = &choice;
            property.choices = RopeKinds;
            break;
        case Property::ActorLink:
            property.value = &link;
            break;
        default:
            // StringChoice lands here, and so do unknown codes such as 9 and -1. They get real
            // storage, so a test of them shows that the code itself is refused and not a null
            // pointer.
            property.value = &text;
            break;
        }
        return property;
    }
};

void SetColour(Fields& fields, float r, float g, float b, float a)
{
    fields.colour[0] = r;
    fields.colour[1] = g;
    fields.colour[2] = b;
    fields.colour[3] = a;
}

// EXPECT_TRUE on a comparison reports no values, so failing tests append this text for both sides.
std::string PrintFields(const Fields& f)
{
    return std::to_string(f.number) + " " + std::to_string(f.integer) + " (" + std::to_string(f.vector.x) +
           "," + std::to_string(f.vector.y) + ") [" + std::to_string(f.colour[0]) + "," +
           std::to_string(f.colour[1]) + "," + std::to_string(f.colour[2]) + "," +
           std::to_string(f.colour[3]) + "] " + std::to_string(f.flag) + " " + std::to_string(f.choice) +
           " '" + f.text + "'";
}

TEST(PropertyTextTest, FormatFloatWritesFixedDecimals)
{
    struct Case
    {
        float value;
        int precision;
        const char* text;
    };
    // A tiny negative value rounds to zero but keeps its sign, giving "-0.000000". With no
    // decimals, 2.5 lies exactly between two integers and goes to the even one, "2".
    const Case cases[] = {
        {32.0f, 6, "32.000000"}, {-0.5f, 6, "-0.500000"},  {0.1f, 6, "0.100000"},
        {1e-7f, 6, "0.000000"},  {-1e-7f, 6, "-0.000000"}, {2.5f, 2, "2.50"},
        {2.5f, 0, "2"},          {1.0f, 3, "1.000"},       {123456.789f, 1, "123456.8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFloat(c.value, c.precision), c.text);
    }
    // The largest float has 39 digits before the point, then the point and six decimals: 46
    // characters that must not be cut short.
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::max(), 6).size(), 39u + 7u);
}

TEST(PropertyTextTest, ValuesBecomeTextByTypeCode)
{
    Fields fields;
    fields.number = 1.0f;
    fields.integer = -3;
    fields.vector = {1.5f, -2.0f};
    // Sets just the first component; the other three keep their 9, which is why the expected text
    // ends in nines.
    fields.colour[0] = 0.25f;
    fields.flag = true;
    fields.choice = 2;
    fields.text = "Cable";
    // An enumeration is written as its number: choice 2 gives "2", not the name "Cable".
    const std::pair<int, const char*> cases[] = {
        {Property::Float, "1.000000"},
        {Property::Int, "-3"},
        {Property::Position, "1.500000,-2.000000"},
        {Property::Size, "1.500000,-2.000000"},
        {Property::Colour, "0.250000,9.000000,9.000000,9.000000"},
        {Property::Bool, "1"},
        {Property::Enumeration, "2"},
        {Property::StringChoice, "Cable"},
        {9, ""},
        {-1, ""},
    };
    for (const auto& [type, text] : cases)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(PropertyValueToText(fields.For(type)), text);
        // Without storage, the text is empty for every code in the table.
        Property empty = fields.For(type);
        empty.value = nullptr;
        EXPECT_EQ(PropertyValueToText(empty), "");
    }
    fields.flag = false;
    EXPECT_EQ(PropertyValueToText(fields.For(Property::Bool)), "0");
}

TEST(PropertyTextTest, TextSetsValuesByTypeCodeAndJunkLeavesThemUnchanged)
{
    struct Case
    {
        int type;
        std::string text;
        std::function<void(Fields&)> change;  // nothing for "unchanged"
    };
    // Used where text is refused, and also where the parsed result equals the starting value. The
    // flag starts true, so "ON", "true" and "1" expect true, while "On", "TRUE" and empty text
    // turn it false.
    const auto unchanged = [](Fields&) {};
    // Empty text means zero for a float, an integer, a colour or a choice, but a lone space is
    // refused. A vector needs two usable parts, whereas a colour fills missing or empty parts with
    // 0, so "1,,3" gives 1, 0, 3, 0. One bad part rejects the whole value: "1,a" does not even set
    // red. Choices are stricter than integers: names match by case and numbers must end the text,
    // so "2 " is refused while the integer "12px" gives 12. A number outside the list, such as -1,
    // is still taken.
    const Case cases[] = {
        {Property::Float, "", [](Fields& f) { f.number = 0.0f; }},
        {Property::Float, " 7.25", [](Fields& f) { f.number = 7.25f; }},
        {Property::Float, "2.5m", [](Fields& f) { f.number = 2.5f; }},
        {Property::Float, "-3", [](Fields& f) { f.number = -3.0f; }},
        {Property::Float, "abc", unchanged},
        {Property::Float, " ", unchanged},
        {Property::Float, "nan", unchanged},
        {Property::Float, "-inf", unchanged},
        {Property::Float, "1e39", unchanged},
        {Property::Int, "", [](Fields& f) { f.integer = 0; }},
        {Property::Int, "12px", [](Fields& f) { f.integer = 12; }},
        {Property::Int, "4.9", [](Fields& f) { f.integer = 4; }},
        {Property::Int, "x", unchanged},
        {Property::Int, "99999999999", unchanged},
        {Property::Position, "3", unchanged},
        {Property::Position, "", unchanged},
        {Property::Position, "3,4",
         [](Fields& f) {
             f.vector = {3.0f, 4.0f};
         }},
        {Property::Position, "3,4,5",
         [](Fields& f) {
             // Parts beyond the second are ignored.
             f.vector = {3.0f, 4.0f};
         }},
        {Property::Position, " 1 , 2",
         [](Fields& f) {
             // Spaces before and after a part do no harm, since each number is read from the start
             // of its part.
             f.vector = {1.0f, 2.0f};
         }},
        {Property::Position, ",5", unchanged},
        {Property::Position, "1,x", unchanged},
        {Property::Position, "1,nan", unchanged},
        {Property::Size, "64,32",
         [](Fields& f) {
             f.vector = {64.0f, 32.0f};
         }},
        {Property::Size, "64", unchanged},
        {Property::Colour, "0.5", [](Fields& f) { SetColour(f, 0.5f, 0.0f, 0.0f, 0.0f); }},
        {Property::Colour, "1,2,3,4,5", [](Fields& f) { SetColour(f, 1.0f, 2.0f, 3.0f, 4.0f); }},
        {Property::Colour, "1,,3", [](Fields& f) { SetColour(f, 1.0f, 0.0f, 3.0f, 0.0f); }},
        {Property::Colour, "", [](Fields& f) { SetColour(f, 0.0f, 0.0f, 0.0f, 0.0f); }},
        {Property::Colour, "1,a", unchanged},
        {Property::Colour, "1,2,3,inf", unchanged},
        {Property::Bool, "ON", unchanged},
        {Property::Bool, "true", unchanged},
        {Property::Bool, "1", unchanged},
        {Property::Bool, "On", [](Fields& f) { f.flag = false; }},
        {Property::Bool, "TRUE", [](Fields& f) { f.flag = false; }},
        {Property::Bool, "", [](Fields& f) { f.flag = false; }},
        {Property::Enumeration, "1", [](Fields& f) { f.choice = 1; }},
        {Property::Enumeration, " -1", [](Fields& f) { f.choice = -1; }},
        {Property::Enumeration, "Rope", [](Fields& f) { f.choice = 1; }},
        {Property::Enumeration, "Cable", [](Fields& f) { f.choice = 2; }},
        {Property::Enumeration, "", [](Fields& f) { f.choice = 0; }},
        {Property::Enumeration, "rope", unchanged},
        {Property::Enumeration, "2 ", unchanged},
        {Property::Enumeration, "1x", unchanged},
        {Property::Enumeration, "99999999999", unchanged},
        {Property::StringChoice, "Cable", [](Fields& f) { f.text = "Cable"; }},
        {Property::StringChoice, "", [](Fields& f) { f.text = ""; }},
        {Property::ActorLink, "obj_1", unchanged},
        {9, "1", unchanged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " text '" + c.text + "'");
        Fields fields;
        // The row's change is applied to a second fresh object, and whole objects are compared, so
        // a write to the wrong field fails as well.
        Fields expected;
        c.change(expected);
        Property property = fields.For(c.type);
        SetPropertyFromText(property, c.text);
        EXPECT_TRUE(fields == expected) << PrintFields(fields) << "\nexpected " << PrintFields(expected);
    }
}

TEST(PropertyTextTest, EnumerationWithoutChoicesTakesOnlyNumbers)
{
    Fields fields;
    Property property = fields.For(Property::Enumeration);
    // With no list there is no name to match, so "Rope" can only be tried as a number and leaves
    // the 9 in place.
    property.choices = nullptr;
    SetPropertyFromText(property, "Rope");
    EXPECT_EQ(fields.choice, 9);
    SetPropertyFromText(property, "2");
    EXPECT_EQ(fields.choice, 2);

    property.value = nullptr;
    SetPropertyFromText(property, "1");
    EXPECT_EQ(fields.choice, 2) << "a property without storage is skipped";
}

TEST(PropertyTextTest, WrittenTextReadsBackToTheSameValue)
{
    Fields written;
    // These values survive six decimals exactly. Something like 1e-7 would be written as zero and
    // break the equality below. Each value also differs from the starting one in Fields, so a
    // skipped type shows up.
    written.number = -12.125f;
    written.integer = std::numeric_limits<int>::min();
    written.vector = {0.5f, -1024.75f};
    SetColour(written, 0.0f, 0.25f, 1.0f, 0.5f);
    written.flag = false;
    written.choice = 1;
    // Strings are taken whole, so this comma must not split the text as it does for vectors and
    // colours.
    written.text = "with, comma";
    Fields read;
    // Steps through the type codes as consecutive integers, so the codes to be covered must lie
    // between Float and StringChoice.
    for (int type = Property::Float; type <= Property::StringChoice; ++type)
    {
        Property property = read.For(type);
        SetPropertyFromText(property, PropertyValueToText(written.For(type)));
    }
    EXPECT_TRUE(read == written) << PrintFields(read) << "\nexpected " << PrintFields(written);
}

TEST(PropertyTextTest, FindsTheFirstStoredPropertyByExactName)
{
    ObjectSnapshot object;
    // The name appears twice with the same case; the earlier entry, with value "1", must win.
    object.properties = {{"Speed", "1"}, {"speed", "2"}, {"Speed", "3"}};
    ASSERT_NE(FindPropertySnapshot(object, "Speed"), nullptr);
    EXPECT_EQ(FindPropertySnapshot(object, "Speed")->value, "1");
    EXPECT_EQ(FindPropertySnapshot(object, "speed")->value, "2");
    EXPECT_EQ(FindPropertySnapshot(object, "SPEED"), nullptr);
    EXPECT_EQ(FindPropertySnapshot(object, ""), nullptr);
}

// Level objects for the links: a lever that counts activations, and a door that is no interactable.
class CountingLever : public Interactable
{
public:
    // The id is the key under which links are stored and looked up, so it must match the one used
    // in the map.
    explicit CountingLever(const std::string& id) : Interactable(nullptr) { objectId = id; }
    void Interact() override { ++interactions; }
    int interactions = 0;
};

class PlainDoor : public Actor
{
public:
    explicit PlainDoor(const std::string& id) : Actor(nullptr) { objectId = id; }
};

class PropertyLinkTest : public ::testing::Test
{
protected:
    // The actors are declared before the map and slots below, which take their addresses during
    // construction.
    CountingLever lever{"obj_lever"};
    PlainDoor door{"obj_door"};
    // The empty id deliberately maps to the door: a link with empty text must still become null,
    // which shows that it is not looked up.
    const std::map<std::string, Actor*> actors = {{"obj_lever", &lever}, {"obj_door", &door}, {"", &door}};

    Actor* anyTarget = &door;             // an Actor* slot, as most links have
    Interactable* interactable = &lever;  // the slot of a link that holds only interactables

    Property AnyLink() { return Link(0, &anyTarget); }
    Property InteractableLink() { return Link(Property::InteractableLink, &interactable); }

    // The slot arrives as a void pointer, so the kind is what tells its real type: Actor* for kind
    // 0, Interactable* for InteractableLink. A kind that does not match the slot would have a
    // pointer stored as the wrong type.
    static Property Link(int kind, void* slot)
    {
        Property property;
        property.name = "Linked Object";
        property.type = Property::ActorLink;
        property.linkKind = kind;
        property.value = slot;
        return property;
    }
};

TEST_F(PropertyLinkTest, LinksResolveByObjectIdAndKindThreeHoldsOnlyInteractables)
{
    struct Case
    {
        const char* id;
        Actor* anyTarget;
        Interactable* interactable;
    };
    // An id that is unknown or differs in case clears the link. The door exists but is no
    // interactable, so the restricted link becomes null while the general one takes it.
    const Case cases[] = {
        {"obj_lever", &lever, &lever}, {"obj_door", &door, nullptr},    {"obj_gone", nullptr, nullptr},
        {"", nullptr, nullptr},        {"OBJ_LEVER", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Both slots are filled again before each row, so an expected null proves that resolving
        // cleared the old target.
        anyTarget = &door;
        interactable = &lever;
        Property any = AnyLink();
        Property onlyInteractable = InteractableLink();
        ResolveReferenceProperty(any, c.id, actors);
        ResolveReferenceProperty(onlyInteractable, c.id, actors);
        EXPECT_EQ(anyTarget, c.anyTarget);
        EXPECT_EQ(interactable, c.interactable);
    }
}

TEST_F(PropertyLinkTest, LinksTravelAsTheTargetsObjectId)
{
    EXPECT_EQ(PropertyValueToText(AnyLink()), "obj_door");
    EXPECT_EQ(PropertyValueToText(InteractableLink()), "obj_lever");
    // An unset link is stored as empty text, which resolves to null again.
    interactable = nullptr;
    EXPECT_EQ(PropertyValueToText(InteractableLink()), "");

    // Written, then resolved against the objects of a loaded level: the link reaches the lever again
    // and activating through it arrives there.
    interactable = &lever;
    const std::string stored = PropertyValueToText(InteractableLink());
    // Clearing the slot after taking the text ensures that the lever found below comes from
    // resolving and not from the earlier assignment.
    interactable = nullptr;
    Property link = InteractableLink();
    ResolveReferenceProperty(link, stored, actors);
    ASSERT_EQ(interactable, &lever);
    interactable->Interact();
    EXPECT_EQ(lever.interactions, 1);
}

TEST_F(PropertyLinkTest, ResolvingLeavesOtherPropertiesAlone)
{
    Fields fields;
    // This property is not an actor link, so the id must not end up in its string even though it
    // names a known actor.
    Property text = fields.For(Property::StringChoice);
    ResolveReferenceProperty(text, "obj_lever", actors);
    EXPECT_EQ(fields.text, "keep");

    Property noSlot = AnyLink();
    // A link without a slot is skipped, and the fixture's own slot keeps the door.
    noSlot.value = nullptr;
    ResolveReferenceProperty(noSlot, "obj_lever", actors);
    EXPECT_EQ(anyTarget, &door);
}
}
